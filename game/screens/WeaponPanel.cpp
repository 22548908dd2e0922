/*
 * Draws the weapon tab from the player profile. OnAwake looks up the parts and wires the buttons;
 * SetContent then reads level, grade and balances afresh and rewrites the texts, icons, model and
 * button looks. Two ids are in play: weaponID is the weapon on view, PlayerSystem::WeaponID the
 * one equipped. The damage level is read without a weapon id, the grade per weapon. The upgrade
 * and forge handlers check limit and cost again themselves, since the gray look does not block a
 * click. OnUpdate animates what SetContent decided, through the two isShow flags.
 */
#include "game/screens/WeaponPanel.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/data/Define.h"
#include "game/data/Global.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/ForgePanel.h"
#include "game/screens/PreviewStage.h"
#include "game/screens/ScreenParts.h"
#include "game/services/NubrixAnalyticsManager.h"
#include "game/services/SDKManager.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/UIManager.h"

using screens::Part;
using screens::SetLanguageText;
using screens::SetShown;

namespace {
constexpr eng::Color kShort{1.0f, 0.3f, 0.3f, 1.0f};
constexpr eng::Color kEnough{1.0f, 1.0f, 1.0f, 1.0f};
// the holder stands far behind the lobby, where only its own camera looks
constexpr eng::Vector3 kHolderPosition{0, 0, 1500};
constexpr eng::Vector3 kWeaponEuler{0, 0, -45};

// Ids of language entries, not limits: kMaxLevel is the text shown at the top level, while the top
// itself comes from the length of the config list.
constexpr int kLevelPrefix = 9, kDamageLabel = 10, kCriticalLabel = 11, kUpgradeLabel = 12, kForgeLabel = 13,
              kMaxLevel = 15, kMaxGrade = 16;

// Signed on purpose of the callers' arithmetic: Count(list) - 1 on an empty list is -1, so grade 0
// fails the "below the top" test. An unsigned size would wrap to a huge number and pass it.
int Count(const auto& list) { return static_cast<int>(list.size()); }
}  // namespace

// ------------------------------------------------------------------ cost rows

void CostRow::Find(eng::Transform* panel, const char* name) {
    row = panel->Find(name);
    const std::string base = name;
    text = Part<eng::Text>(panel, base + "/Text");
    for (int i = 0; i < 2; ++i) {
        const std::string slot = base + "/Consume" + std::to_string(i);
        icons[i] = Part<eng::Image>(panel, slot + "/Image");
        counts[i] = Part<eng::Text>(panel, slot + "/Text");
    }
}

void CostRow::ShowCosts(const std::array<ItemCost::Cost, 2>& costs) {
    SetShown(text, false);
    for (int i = 0; i < 2; ++i) {
        const ItemCost::Cost& c = costs[i];
        // The icon's parent is the slot node, so switching it shows or hides the icon and its
        // count together.
        SetShown(icons[i] ? icons[i]->transform()->parent() : nullptr, true);
        if (const ItemReference* item = GlobalConfig::GetItemReference(c.item)) Global::SetSprite(icons[i], "Item", item->Icon, false);
        if (counts[i]) {
            counts[i]->SetText("x" + std::to_string(c.count));
            // Each count is coloured by itself, so one slot can be red while the other stays
            // white.
            counts[i]->color = ItemCost::Covers(costs, c) ? kEnough : kShort;
        }
    }
}

void CostRow::ShowMax(int textId) {
    for (eng::Image* icon : icons) SetShown(icon ? icon->transform()->parent() : nullptr, false);
    SetShown(text, true);
    SetLanguageText(text, textId);
}

// ------------------------------------------------------------------ the weapon screen

void WeaponPanel::OnAwake() {
    diamond = Part<eng::Text>(t, "Diamond/Text");
    fragment = Part<eng::Text>(t, "Fragment/Text");
    gold = Part<eng::Text>(t, "Gold/Text");
    name = Part<eng::Text>(t, "Name");
    level = Part<eng::Text>(t, "Level");
    damageName = Part<eng::Text>(t, "Damage/Name");
    damageValue = Part<eng::Text>(t, "Damage/Value");
    criticalName = Part<eng::Text>(t, "Critical/Name");
    criticalPercent = Part<eng::Text>(t, "Critical/Percent");
    fragmentImage = Part<eng::Image>(t, "Fragment/Image");
    bow = Part<eng::Image>(t, "ChangeWeaponButton/Bow");
    sword = Part<eng::Image>(t, "ChangeWeaponButton/Sword");
    upgradeImage = Part<eng::Image>(t, "UpgradeButton");
    forgeImage = Part<eng::Image>(t, "ForgeButton");
    damageSlider = Part<eng::Slider>(t, "Damage/Slider");
    for (int i = 0; i < 4; ++i) stars[i] = Part<eng::Image>(t, "Stars/" + std::to_string(i));
    for (int i = 0; i < 2; ++i) {
        points[i] = Part<eng::Image>(t, "Points/" + std::to_string(i));
        SetShown(points[i], false);
    }
    upgradeConsume.Find(t, "UpgradeConsume");
    forgeConsume.Find(t, "ForgeConsume");
    upgradeText = Part<eng::Text>(t, "UpgradeButton/Text");
    forgeText = Part<eng::Text>(t, "ForgeButton/Text");

    for (const char* arrow : {"ArrowLeftButton", "ArrowRightButton"}) {
        if (auto* b = screens::Attach<ButtonEffect>(t, arrow)) {
            b->AddListener([this] { OnArrowClick(); }, true);
            SetShown(b, false);
        }
    }
    if (auto* b = screens::Attach<ButtonEffect>(t, "ChangeWeaponButton")) b->AddListener([this] { OnChangeWeaponClick(); }, true);
    // Kept in a field, unlike the other buttons, because SetContent and the guide handler show or
    // hide it later.
    upgradeButton = screens::Attach<ButtonEffect>(t, "UpgradeButton");
    if (upgradeButton) upgradeButton->AddListener([this] { OnUpgradeClick(); }, true);
    if (auto* b = screens::Attach<ButtonEffect>(t, "ForgeButton")) b->AddListener([this] { OnForgeClick(); }, true);
}

eng::Routine WeaponPanel::OnStart() {
    weaponID = PlayerSystem::WeaponID;
    // Tells OnBeginEnable that weaponID has been filled in; before this it is still 0, which is
    // neither the bow nor the sword.
    started_ = true;
    SetContent();
    co_return;
}

void WeaponPanel::OnBeginEnable() {
    // the lobby's Damage card raises the same level while the tab is hidden: show it as it is now
    if (started_) SetContent();
}

// Puts the model's holder away with the tab; the next SetContent asks PreviewStage::Holder for it
// again through the same reference.
void WeaponPanel::OnBeginDisable() { PreviewStage::PutAway(weapons); }

void WeaponPanel::OnRegEvent() {
    PlayerSystem::EventRefreshWeaponPanel.Add(this, &WeaponPanel::PlayerSystem_EventRefreshWeaponPanel);
    PlayerSystem::EventNoviceGuideClickUpgradeWeaponButton.Add(
        this, &WeaponPanel::PlayerSystem_EventNoviceGuideClickUpgradeWeaponButton);
    PlayerSystem::EventNoviceGuideClickChangeWeaponButton.Add(
        this, &WeaponPanel::PlayerSystem_EventNoviceGuideClickChangeWeaponButton);
}

// Mirrors OnRegEvent entry for entry. A handler added there needs its Remove here, or the event
// stays bound to this panel.
void WeaponPanel::OnUnregEvent() {
    PlayerSystem::EventRefreshWeaponPanel.Remove(this, &WeaponPanel::PlayerSystem_EventRefreshWeaponPanel);
    PlayerSystem::EventNoviceGuideClickUpgradeWeaponButton.Remove(
        this, &WeaponPanel::PlayerSystem_EventNoviceGuideClickUpgradeWeaponButton);
    PlayerSystem::EventNoviceGuideClickChangeWeaponButton.Remove(
        this, &WeaponPanel::PlayerSystem_EventNoviceGuideClickChangeWeaponButton);
}

void WeaponPanel::PlayerSystem_EventRefreshWeaponPanel() { SetContent(); }

void WeaponPanel::PlayerSystem_EventNoviceGuideClickUpgradeWeaponButton() {
    // SetContent hides this button until the guide's upgrade step is marked complete, so it is
    // shown here first. A successful upgrade redraws the tab and applies that flag again.
    SetShown(upgradeButton, true);
    OnUpgradeClick();
}

void WeaponPanel::PlayerSystem_EventNoviceGuideClickChangeWeaponButton() { OnChangeWeaponClick(); }

// Gives 0.9 at clock 0, 1.0 at about 1.57 and 0.9 again at about 3.14, so with a clock in seconds
// one breath takes roughly three seconds.
float WeaponPanel::PulseScale(float clock) { return 0.9f + 0.1f * std::fabs(std::sin(clock)); }

void WeaponPanel::OnUpdate() {
    const float dt = eng::Time::deltaTime();
    // Each clock runs only while its button pulses and is not set back to zero, so a button that
    // lights up again goes on from the phase where it stopped.
    if (isShowUpgradeEffect && upgradeImage) {
        upgradeRadian += dt;
        upgradeImage->transform()->SetLocalScale(eng::Vector3(PulseScale(upgradeRadian)));
    }
    if (isShowForgeEffect && forgeImage) {
        forgeRadian += dt;
        forgeImage->transform()->SetLocalScale(eng::Vector3(PulseScale(forgeRadian)));
    }
    if (eng::GameObject* w = weapon.get()) PreviewStage::TurnByFinger(w->transform());
}

// The flag is written before the null check, so it follows the game state even when the image was
// not found; OnUpdate tests the image again for itself.
void WeaponPanel::SetButtonLook(eng::Image* image, bool highlighted, bool& pulsing) {
    pulsing = highlighted;
    if (!image) return;
    image->SetMaterial(highlighted ? nullptr : eng::Material::Gray());
    // OnUpdate leaves the scale alone once the flag is off. Without this reset the button would
    // stay at the size of its last pulse, such as 0.94.
    if (!highlighted) image->transform()->SetLocalScale({1, 1, 1});
}

// Callers change the profile first and call this afterwards. A missing level or grade record
// counts as zero attack and critical rate, shows the top text in place of the costs and grays the
// button.
void WeaponPanel::SetContent() {
    const int L = PlayerSystem::GetDamageLevel();
    const int G = PlayerSystem::GetWeaponGrade(weaponID);
    const auto levels = GlobalConfig::GetWeaponLevelList(weaponID);
    const auto grades = GlobalConfig::GetWeaponGradeList(weaponID);

    ShowCurrencies(diamond, gold, fragment, fragmentImage, weaponID);
    weaponLevelReference = GlobalConfig::GetWeaponLevelReference(weaponID, L);
    weaponGradeReference = GlobalConfig::GetWeaponGradeReference(weaponID, G);
    const WeaponLevelReference* lv = weaponLevelReference;
    const WeaponGradeReference* gr = weaponGradeReference;

    // Grade 2 lights stars 0 and 1 and leaves 2 and 3 dark; grade 0 lights none.
    for (int i = 0; i < 4; ++i) Global::SetSprite(stars[i], "Weapon", i < G ? "Star" : "StarDark", false);

    const int attack = (lv ? lv->Attack : 0) + (gr ? gr->Attack : 0);
    if (damageValue) damageValue->SetText(std::to_string(attack));
    // The full bar stands for the sum of the two config attack values: 300 out of 1200 fills a
    // quarter. A sum of zero gives an empty bar instead of a division by zero.
    const int top = GlobalConfig::GetWeaponLevelAttack() + GlobalConfig::GetWeaponGradeAttack();
    if (damageSlider) damageSlider->SetValueWithoutNotify(top > 0 ? static_cast<float>(attack) / top : 0.0f);
    // The two rates add up in tenths of a percent, and the integer division drops the remainder:
    // 125 + 30 = 155 shows as "15%".
    if (criticalPercent)
        criticalPercent->SetText(std::to_string(((lv ? lv->CritRate : 0) + (gr ? gr->CritRate : 0)) / 10) + "%");

    // Levels run up to the length of the list: with 20 entries, level 19 still shows costs and
    // level 20 shows the text.
    if (lv && L < Count(levels)) upgradeConsume.ShowCosts(ItemCost::CostsOf(*lv));
    else upgradeConsume.ShowMax(kMaxLevel);
    // Grades are compared with the length minus one: with five entries, grade 3 still shows costs
    // and grade 4 shows the text.
    if (gr && G < Count(grades) - 1) forgeConsume.ShowCosts(ItemCost::CostsOf(*gr));
    else forgeConsume.ShowMax(kMaxGrade);

    // the model: a new one on every lay-out, in a holder made once
    eng::GameObject* holder = PreviewStage::Holder(weapons, "Prefabs/Models/Weapons", "Weapons", kHolderPosition);
    // The object held in `weapon` is replaced here, so code that turns the model, like OnUpdate,
    // has to read the reference each time and not keep the pointer.
    if (eng::GameObject* inner = PreviewStage::Renew(holder, weapon, "Weapon"))
        PreviewStage::WeaponModel(inner->transform(), weaponID, G, {0, 0, 0}, kWeaponEuler);
    for (int i = 0; i < 2; ++i) Global::SetSprite(points[i], "Weapon", weaponID == i + 1 ? "Selected" : "Unselected", false);

    // These two icons follow the equipped weapon, not weaponID, so browsing with the arrows leaves
    // them as they are.
    const bool wearsSword = PlayerSystem::WeaponID == 2;
    Global::SetSprite(bow, "Weapon", wearsSword ? "BowDark" : "Bow", false);
    Global::SetSprite(sword, "Weapon", wearsSword ? "Sword" : "SwordDark", false);

    // At the level below the top the button is gray, yet a click that can pay still upgrades.
    SetButtonLook(upgradeImage, lv && ItemCost::CanPay(ItemCost::CostsOf(*lv)) && L < Count(levels) - 1,
                  isShowUpgradeEffect);
    // Uses the same limit as OnForgeClick, so for the forge the gray look and a refused click
    // agree, unlike the upgrade button at its last step.
    SetButtonLook(forgeImage, gr && ItemCost::CanPay(ItemCost::CostsOf(*gr)) && G < Count(grades) - 1,
                  isShowForgeEffect);
    SetShown(upgradeButton, PlayerSystem::IsCompleteNoviceGuideUpgradeWeapon);

    if (const WeaponReference* w = GlobalConfig::GetWeaponReference(weaponID))
        if (name) name->SetText(GlobalConfig::Text(w->ChineseName, w->EnglishName));
    if (level)
        level->SetText(GlobalConfig::GetLanguageText(kLevelPrefix) + std::to_string(L) + "/" + std::to_string(Count(levels)));
    SetLanguageText(damageName, kDamageLabel);
    SetLanguageText(criticalName, kCriticalLabel);
    SetLanguageText(upgradeText, kUpgradeLabel);
    SetLanguageText(forgeText, kForgeLabel);
}

void WeaponPanel::ShowCurrencies(eng::Text* diamond, eng::Text* gold, eng::Text* fragment, eng::Image* fragmentImage,
                                 int weaponID) {
    if (diamond) diamond->SetText(std::to_string(PlayerSystem::Diamond));
    if (gold) gold->SetText(std::to_string(PlayerSystem::Gold));
    const bool isSword = weaponID == 2;
    if (fragment) fragment->SetText(std::to_string(isSword ? PlayerSystem::SwordFragment : PlayerSystem::BowFragment));
    Global::SetSprite(fragmentImage, "Item", isSword ? "Sword" : "Bow", false);
}

void WeaponPanel::PlayUpgradeEffect(eng::Ref<eng::GameObject>& effect) {
    // The instance stays in the caller's reference and is replayed, so repeated upgrades do not
    // pile up objects. Position, rotation and scale are set only when it is made.
    if (!effect) {
        effect = eng::InstantiatePath("Prefabs/Effects/Upgrade");
        if (eng::GameObject* e = effect.get()) {
            e->transform()->SetPosition(UpgradeEffectPosition);
            e->transform()->SetEulerAngles(UpgradeEffectEuler);
            e->transform()->SetLocalScale(eng::Vector3(UpgradeEffectScale));
        }
    }
    screens::PlayParticles(effect.get(), {"Dust", "Glow", "Sparks"});
    AudioManager::GetInstance()->SoundPlay("Upgrade", false);
}

void WeaponPanel::OnUpgradeClick() {
    const int L = PlayerSystem::GetDamageLevel();
    const WeaponLevelReference* lv = GlobalConfig::GetWeaponLevelReference(weaponID, L);
    if (!lv || L >= Count(GlobalConfig::GetWeaponLevelList(weaponID))) return;
    // The price belongs to the level being left, so it is worked out before the level is raised:
    // going from 6 to 7 pays what level 6's record asks.
    const auto costs = ItemCost::CostsOf(*lv);
    if (!ItemCost::CanPay(costs)) return;
    PlayerSystem::SetDamageLevel(L + 1);
    ItemCost::Pay(costs);
    // Comes after both the new level and the payment, so the redraw shows the next price and the
    // reduced balances.
    SetContent();
    PlayerSystem::OnRefreshWeaponsRedPoint();
    PlayUpgradeEffect(upgradeEffect);
    // L still holds the old level, so L + 1 is the one just reached: raising it from 6 to 7 with
    // the sword on view logs "ClickWeapon_2_Upgrade_7".
    SDKManager::GetInstance()->SetAnalytics("ClickWeapon_" + std::to_string(weaponID) + "_Upgrade_" + std::to_string(L + 1));
    PlayerSystem::SetDailyMission(Define::DailyMissionType::StrengthenTheWeapon5Times);
    NubrixAnalyticsManager::Instance()->LogEventByNubrix("Main", "click", "Upgrade", "");
}

// Picks the opposite of the equipped weapon, not of the one on view: with the bow equipped and the
// sword on view, a click equips the sword. If the equipped id is neither 1 nor 2, the weapon on
// view is equipped.
void WeaponPanel::OnChangeWeaponClick() {
    // works whether or not the other weapon is owned
    if (PlayerSystem::WeaponID == 1) weaponID = 2;
    else if (PlayerSystem::WeaponID == 2) weaponID = 1;
    PlayerSystem::SetWeaponID(weaponID);
    // Has to follow SetWeaponID, because the bow and sword icons are drawn from the equipped id.
    SetContent();
    PlayerSystem::OnRefreshWeapon();
    SDKManager::GetInstance()->SetAnalytics("ClickSwitch");
    NubrixAnalyticsManager::Instance()->LogEventByNubrix("Main", "click", "Switch", "");
}

// Pays nothing and raises no grade; it only opens ForgePanel for the weapon on view, and returns
// silently at the top grade or when the cost cannot be paid.
void WeaponPanel::OnForgeClick() {
    const int G = PlayerSystem::GetWeaponGrade(weaponID);
    const WeaponGradeReference* gr = GlobalConfig::GetWeaponGradeReference(weaponID, G);
    if (!gr || G >= Count(GlobalConfig::GetWeaponGradeList(weaponID)) - 1) return;
    if (!ItemCost::CanPay(ItemCost::CostsOf(*gr))) return;
    UIManager::ShowPanel<ForgePanel>(weaponID);
}

// Both arrows share this handler, since with two weapons the next and the previous are the same
// one.
void WeaponPanel::OnArrowClick() {
    weaponID = weaponID == 1 ? 2 : 1;
    SetContent();
}
