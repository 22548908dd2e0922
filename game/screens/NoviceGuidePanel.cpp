#include "game/screens/NoviceGuidePanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Define.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/TabBar.h"
#include "game/screens/WeaponPanel.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/UIManager.h"

using screens::Part;
using screens::SetShown;
using Step = Define::NoviceGuideStep;

namespace {
constexpr int kWeaponsLabel = 2, kUpgradeLabel = 12;
constexpr int kCaptions[] = {0, 53, 54, 55, 56, 57, 58};  // by step
// the battle's captions above the hunter, the lobby's over the hunter on the hunt tab, and on the
// weapons tab over the weapon's name and stars, clear of its preview
constexpr float kBattleCaptionY = 400, kLobbyCaptionY = 200, kWeaponsTabCaptionY = 580;

/// Makes `copy` look like `real`: the pictures, labels, sizes and what is shown of every part the
/// two share by name (the tab's picture and red point, the cost row's icons and counts, the bow and
/// sword of the switch).
void Mirror(eng::Transform* copy, const eng::Transform* real) {
    for (eng::Transform* c : copy->children()) {
        eng::Transform* r = real->Find(c->name());
        if (!r) continue;
        c->gameObject()->SetActive(r->gameObject()->activeSelf());
        c->SetLocalScale(r->localScale());
        if (auto* ci = c->gameObject()->GetComponent<eng::Image>())
            if (auto* ri = r->gameObject()->GetComponent<eng::Image>()) {
                ci->sprite = ri->sprite;
                ci->color = ri->color;
            }
        if (auto* ct = c->gameObject()->GetComponent<eng::Text>())
            if (auto* rt = r->gameObject()->GetComponent<eng::Text>()) {
                ct->SetText(rt->text());
                ct->color = rt->color;
            }
        Mirror(c, r);
    }
}

/// Puts `copy` exactly over `real`: same pivot, size and place on the screen.
void Cover(eng::Transform* copy, const eng::Transform* real) {
    auto* c = eng::RectTransform::Of(copy);
    auto* r = eng::RectTransform::Of(const_cast<eng::Transform*>(real));
    if (!c || !r) return;
    c->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    c->SetPivot(r->pivot());
    c->SetSizeDelta({r->rect().width, r->rect().height});
    c->SetPosition(r->position());
}
}  // namespace

bool NoviceGuidePanel::InLobby() { return PlayerSystem::IsCompleteNoviceGuideStage; }

void NoviceGuidePanel::OnAwake() {
    hand = Part<eng::Image>(t, "Hand");
    title = t->Find("Title");
    titleText = Part<eng::Text>(t, "Title/Text");
    mask = t->Find("Mask");
    background = Part<eng::Image>(t, "Background");
    weapons = TabBar::FindTab(t, Define::ButtonType::Weapons);
    upgrade = Part<eng::Text>(t, "UpgradeButton/Text");
    upgradeConsume = t->Find("UpgradeConsume");
    weaponsButton = screens::Attach<ButtonEffect>(t, "WeaponsButton");
    upgradeButton = screens::Attach<ButtonEffect>(t, "UpgradeButton");
    changeWeaponButton = screens::Attach<ButtonEffect>(t, "ChangeWeaponButton");
    if (weaponsButton) weaponsButton->AddListener([this] { OnWeaponsClick(); }, false);
    if (upgradeButton) upgradeButton->AddListener([this] { OnUpgradeClick(); }, true);
    if (changeWeaponButton) changeWeaponButton->AddListener([this] { OnChangeWeaponClick(); }, true);
}

void NoviceGuidePanel::OnRegEvent() {
    PlayerSystem::EventNoviceGuideCompleteStep.Add(this, &NoviceGuidePanel::PlayerSystem_EventNoviceGuideCompleteStep);
}
void NoviceGuidePanel::OnUnregEvent() {
    PlayerSystem::EventNoviceGuideCompleteStep.Remove(this, &NoviceGuidePanel::PlayerSystem_EventNoviceGuideCompleteStep);
}

void NoviceGuidePanel::PlayerSystem_EventNoviceGuideCompleteStep() {
    // The battle raises this at every wave of the guided battle: past the boss's warning the
    // next step would be the lobby's, whose background takes the touches the fight needs.
    if (!InLobby() && step >= Step::BossWarning) return;
    ++step;
    SetContent();
}

void NoviceGuidePanel::PlaceCopies() {
    const WeaponPanel* panel = eng::FindObjectOfType<WeaponPanel>(true);
    if (!panel) return;  // no lobby here (the battle): the layout's places stand
    const eng::Transform* w = panel->transform();
    struct Pair {
        const ButtonEffect* copy;
        const eng::Transform* real;
    };
    const eng::Transform* lobby = w->parent();
    const Pair pairs[] = {{weaponsButton, lobby ? lobby->Find("WeaponsButton") : nullptr},
                          {upgradeButton, w->Find("UpgradeButton")},
                          {changeWeaponButton, w->Find("ChangeWeaponButton")}};
    for (const Pair& p : pairs)
        if (p.copy && p.real) Cover(p.copy->transform(), p.real);
    if (weaponsButton && pairs[0].real) Mirror(weaponsButton->transform(), pairs[0].real);
    if (const eng::Transform* realConsume = w->Find("UpgradeConsume"); upgradeConsume && realConsume)
        Cover(upgradeConsume, realConsume);
    MirrorCopies();
}

void NoviceGuidePanel::MirrorCopies() {
    const WeaponPanel* panel = eng::FindObjectOfType<WeaponPanel>(true);
    if (!panel) return;
    const eng::Transform* w = panel->transform();
    if (const eng::Transform* realConsume = w->Find("UpgradeConsume"); upgradeConsume && realConsume)
        Mirror(upgradeConsume, realConsume);
    if (const eng::Transform* realChange = w->Find("ChangeWeaponButton"); changeWeaponButton && realChange)
        Mirror(changeWeaponButton->transform(), realChange);
}

void NoviceGuidePanel::OnShow(const PanelArgs&) {
    screens::SetLanguageText(weapons.text.get(), kWeaponsLabel);
    screens::SetLanguageText(weapons.shadow.get(), kWeaponsLabel);
    screens::SetLanguageText(upgrade, kUpgradeLabel);
    if (InLobby()) {
        const bool upgraded = PlayerSystem::IsCompleteNoviceGuideUpgradeWeapon;
        const bool changed = PlayerSystem::IsCompleteNoviceGuideChangeWeapon;
        if (!((upgraded && (changed || step == Step::ChangeWeapon)) || (!upgraded && step == Step::UpgradeWeapon)))
            step = Step::Weapons;
    } else if (step == Step::None) {
        step = Step::TouchScreenMovePlayer;
    }
    SetContent();
}

void NoviceGuidePanel::SetClicksTaken(bool taken) {
    if (background) background->raycastTarget = taken;
}

void NoviceGuidePanel::ShowCaption(int textId, float y) {
    SetShown(title, true);
    if (title) title->SetLocalPosition({0, y, 0});
    screens::SetLanguageText(titleText, textId);
}

void NoviceGuidePanel::ShowMask() {
    SetShown(mask, true);
    if (auto* rt = eng::RectTransform::Of(mask)) {
        rt->SetLocalPosition({0, 0, 0});
        rt->SetSizeDelta({rt->sizeDelta().x, MaskHeight});
    }
}

void NoviceGuidePanel::ShowOnly(const eng::Component* copy) {
    SetShown(weaponsButton, copy == weaponsButton);
    SetShown(upgradeButton, copy == upgradeButton);
    SetShown(upgradeConsume, copy == upgradeButton);
    SetShown(changeWeaponButton, copy == changeWeaponButton);
}

void NoviceGuidePanel::PointAt(const ButtonEffect* copy, bool fromAbove) {
    if (!hand || !copy) return;
    eng::Transform* h = hand->transform();
    SetShown(hand, true);
    // the hand's pivot is its wrist and it points up: turned over, it points down
    const eng::Vector3 at = copy->transform()->localPosition();
    const auto* box = eng::RectTransform::Of(const_cast<eng::Transform*>(copy->transform()));
    const float half = box ? box->rect().height / 2 : 0;
    const auto* handBox = eng::RectTransform::Of(h);
    const float reach = (handBox ? handBox->rect().height : 0) - HandOverlap;
    const float side = fromAbove ? 1.0f : -1.0f;
    const float rest = at.y + side * (half + reach);
    h->SetLocalEulerAngles({0, 0, fromAbove ? 180.0f : 0.0f});
    h->SetLocalPosition({at.x, rest + side * 50, at.z});
    sequence = eng::DOTween::Sequence();
    sequence.Append(eng::DOLocalMoveY(h, rest, 1.0f)).SetLoops(-1, eng::LoopType::Restart).SetTarget(h);
}

void NoviceGuidePanel::SetContent() {
    sequence.Kill();
    switch (step) {
        case Step::TouchScreenMovePlayer: {
            ShowCaption(kCaptions[step], kBattleCaptionY);
            ShowMask();
            ShowOnly(nullptr);
            SetClicksTaken(false);
            if (hand) {
                eng::Transform* h = hand->transform();
                SetShown(hand, true);
                h->SetLocalEulerAngles({0, 0, 0});
                h->SetLocalPosition({0, -300, 0});
                sequence = eng::DOTween::Sequence();
                sequence.Append(eng::DOLocalMoveY(h, -200, 0.5f))
                    .Append(eng::DOLocalMoveX(h, -100, 0.5f))
                    .Append(eng::DOLocalMoveX(h, 100, 1.0f))
                    .SetLoops(-1, eng::LoopType::Restart)
                    .SetTarget(h);
            }
            break;
        }
        case Step::ReleaseScreenAttackMonsters:
        case Step::BossWarning:
            ShowCaption(kCaptions[step], kBattleCaptionY);
            ShowMask();
            ShowOnly(nullptr);
            SetShown(hand, false);
            SetClicksTaken(false);
            if (step == Step::ReleaseScreenAttackMonsters) PlayerSystem::OnRefreshNoviceGuideMonsters();
            Invoke("ClosePanel", [this] { ClosePanel(); }, CaptionTime);
            break;
        case Step::Weapons:
        case Step::UpgradeWeapon:
        case Step::ChangeWeapon: {
            PlaceCopies();  // over the lobby as it is laid out now
            SetShown(mask, false);
            SetClicksTaken(true);
            const ButtonEffect* copy = step == Step::Weapons         ? weaponsButton
                                       : step == Step::UpgradeWeapon ? upgradeButton
                                                                     : changeWeaponButton;
            ShowOnly(copy);
            if (step == Step::Weapons)  // dressed as the chosen tab
                TabBar::Style(weapons, Define::ButtonType::Weapons, true);
            ShowCaption(kCaptions[step], step == Step::Weapons ? kLobbyCaptionY : kWeaponsTabCaptionY);
            PointAt(copy, step == Step::Weapons);
            break;
        }
        default:
            break;
    }
}

void NoviceGuidePanel::ClosePanel() {
    PlayerSystem::IsCanNoviceGuideBossAction = true;
    UIManager::ClosePanel<NoviceGuidePanel>();
}

void NoviceGuidePanel::OnWeaponsClick() {
    step = PlayerSystem::IsCompleteNoviceGuideUpgradeWeapon ? Step::ChangeWeapon : Step::UpgradeWeapon;
    // the lobby opens its weapons tab and shows this guide again, at that step
    PlayerSystem::OnNoviceGuideClickWeaponsButton();
}

void NoviceGuidePanel::OnUpgradeClick() {
    PlayerSystem::SetIsCompleteNoviceGuideUpgradeWeapon(true);
    // the weapon screen shows its upgrade button and presses it: a real upgrade when it can pay
    PlayerSystem::OnNoviceGuideClickUpgradeWeaponButton();
    sequence.Kill();
    SetShown(upgradeButton, false);
    SetShown(upgradeConsume, false);
    SetShown(hand, false);
    SetShown(title, false);
    ShowMask();
    Invoke("ShowChangeWeapon", [this] {
        if (PlayerSystem::IsCompleteNoviceGuideChangeWeapon) {
            // the switch was done before: nothing is left to guide, and the background must not stay
            UIManager::ClosePanel<NoviceGuidePanel>();
            return;
        }
        step = Step::ChangeWeapon;
        SetContent();
    }, UpgradePause);
}

void NoviceGuidePanel::OnChangeWeaponClick() {
    PlayerSystem::SetIsCompleteNoviceGuideChangeWeapon(true);
    UIManager::ClosePanel<NoviceGuidePanel>();
    PlayerSystem::OnNoviceGuideClickChangeWeaponButton();
}

void NoviceGuidePanel::OnUpdate() {
    radian += eng::Time::deltaTime();
    // the weapons tab lays itself out on its first frame, after the guide has shown this step
    if (step == Step::UpgradeWeapon || step == Step::ChangeWeapon) MirrorCopies();
    if (eng::GameObject* dot = weapons.redPoint.get()) dot->transform()->SetLocalScale(eng::Vector3(TabBar::RedPointScale(radian)));
    if (upgradeButton) upgradeButton->transform()->SetLocalScale(eng::Vector3(WeaponPanel::PulseScale(radian)));
}

void NoviceGuidePanel::OnBeginDisable() { sequence.Kill(); }
