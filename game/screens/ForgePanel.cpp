/*
 * Compares a weapon's grade with the next and carries out the upgrade. OnShow stores the weapon id
 * and SetContent rebuilds the whole view from it: currencies, one FillColumn call per grade, and a
 * 3D model for each side. OnConfirmClick checks and pays, refills the view, tells the other
 * screens and closes the dialog. Grades count from 0, so the last one is GradeCount - 1.
 */
#include "game/screens/ForgePanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Define.h"
#include "game/data/Global.h"
#include "game/data/GlobalConfig.h"
#include "game/data/ItemCost.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/PreviewStage.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/WeaponPanel.h"
#include "game/services/NubrixAnalyticsManager.h"
#include "game/services/SDKManager.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/UIManager.h"

using screens::Part;
using screens::SetLanguageText;
using screens::SetShown;

namespace {
// the two holders stand left and right of the weapon screen's, far from the lobby
constexpr eng::Vector3 kCurrentHolder{-1500, 0, 1500};
constexpr eng::Vector3 kNextHolder{1500, 0, 1500};
constexpr eng::Vector3 kCurrentOffset{1, 0, 0};
constexpr eng::Vector3 kNextOffset{-1, 0, 0};

// Ids of the language texts that SetContent puts on the title, the row labels and the two buttons.
constexpr int kTitle = 13, kDamageLabel = 10, kCriticalLabel = 11, kFireRateLabel = 25, kSpecialLabel = 26, kConfirmLabel = 27,
              kCancelLabel = 28;

ForgePanel::Row FindRow(eng::Transform* t, const std::string& row) {
    return {Part<eng::Text>(t, row + "/Name"), Part<eng::Text>(t, row + "/Current"), Part<eng::Image>(t, row + "/Arrow"),
            Part<eng::Text>(t, row + "/Next")};
}

int GradeCount(int weaponID) { return static_cast<int>(GlobalConfig::GetWeaponGradeList(weaponID).size()); }
}  // namespace

void ForgePanel::OnAwake() {
    diamond = Part<eng::Text>(t, "Diamond/Text");
    fragment = Part<eng::Text>(t, "Fragment/Text");
    gold = Part<eng::Text>(t, "Gold/Text");
    fragmentImage = Part<eng::Image>(t, "Fragment/Image");
    weaponArrow = Part<eng::Image>(t, "WeaponArrow");
    damage = FindRow(t, "Damage");
    critical = FindRow(t, "Critical");
    fireRate = FindRow(t, "FireRate");
    special = FindRow(t, "Special");
    specialIcon = Part<eng::Image>(t, "Special/Icon");
    confirmText = Part<eng::Text>(t, "ConfirmButton/Text");
    cancelText = Part<eng::Text>(t, "CancelButton/Text");
    if (auto* b = screens::Attach<ButtonEffect>(t, "ConfirmButton")) b->AddListener([this] { OnConfirmClick(); }, true);
    if (auto* b = screens::Attach<ButtonEffect>(t, "CancelButton")) b->AddListener([this] { OnCancelClick(); }, true);
}

void ForgePanel::OnShow(const PanelArgs& args) {
    // SetContent reads weaponID throughout, so it has to be stored first.
    weaponID = args.Get<int>(0);
    SetContent();
}

void ForgePanel::OnBeginDisable() {
    // closed: the two cameras stop drawing until the dialog opens again
    PreviewStage::PutAway(currentWeapons);
    PreviewStage::PutAway(nextWeapons);
}

// Fills one side of the four rows: the next grade's texts when `next` is true, else the current
// grade's. The grade must not be null, and both callers check that.
void ForgePanel::FillColumn(const WeaponGradeReference* grade, bool next) {
    const Row* rows[] = {&damage, &critical, &fireRate, &special};
    auto put = [&](const Row& row, const std::string& value) {
        // A text the layout lacks is skipped, and the other rows are still filled.
        if (eng::Text* text = next ? row.next : row.current) text->SetText(value);
    };
    put(damage, std::to_string(grade->Attack));
    // CritRate counts tenths of a percent, and the integer division drops the rest: 125 reads
    // "12%".
    put(critical, std::to_string(grade->CritRate / 10) + "%");
    put(fireRate, std::to_string(grade->AttackInterval));
    const WeaponReference* w = GlobalConfig::GetWeaponReference(weaponID);
    const bool isSword = w && w->WeaponType == Define::WeaponType::Sword;
    // A sword's special value is shown as seconds, while other weapons show the bare number.
    put(special, screens::Number(grade->Special) + (isSword ? "s" : ""));
    // The row has a single icon for both columns, so filling the current one is enough.
    if (!next) Global::SetSprite(specialIcon, "Forge", isSword ? "SwordWhirlwind" : "BowArrowRain", false);
    // An earlier showing at the last grade may have hidden these, so they are switched on again.
    if (next)
        for (const Row* row : rows) {
            SetShown(row->arrow, true);
            SetShown(row->next, true);
        }
}

void ForgePanel::SetContent() {
    WeaponPanel::ShowCurrencies(diamond, gold, fragment, fragmentImage, weaponID);

    const int G = PlayerSystem::GetWeaponGrade(weaponID);
    weaponGradeReference = GlobalConfig::GetWeaponGradeReference(weaponID, G);
    // Without a record for this grade, the current column keeps its old texts.
    if (weaponGradeReference) FillColumn(weaponGradeReference, false);
    eng::GameObject* holder = PreviewStage::Holder(currentWeapons, "Prefabs/Models/CurrentWeapons", "CurrentWeapons", kCurrentHolder);
    if (eng::GameObject* inner = PreviewStage::Renew(holder, currentWeapon, "CurrentWeapon"))
        PreviewStage::WeaponModel(inner->transform(), weaponID, G, kCurrentOffset, {0, 0, 0});

    // With five grades, grade 3 is compared with grade 4, while grade 4 has no next one. A missing
    // record for G + 1 takes the same path as the last grade.
    const WeaponGradeReference* nextGrade =
        G < GradeCount(weaponID) - 1 ? GlobalConfig::GetWeaponGradeReference(weaponID, G + 1) : nullptr;
    SetShown(weaponArrow, nextGrade != nullptr);
    if (nextGrade) {
        FillColumn(nextGrade, true);
        eng::GameObject* next = PreviewStage::Holder(nextWeapons, "Prefabs/Models/NextWeapons", "NextWeapons", kNextHolder);
        if (eng::GameObject* inner = PreviewStage::Renew(next, nextWeapon, "CurrentWeapon"))
            PreviewStage::WeaponModel(inner->transform(), weaponID, G + 1, kNextOffset, {0, 0, 0});
    } else {
        // Only the right half is hidden. The row names and current values stay readable at the
        // last grade.
        for (const Row* row : {&damage, &critical, &fireRate, &special}) {
            SetShown(row->arrow, false);
            SetShown(row->next, false);
        }
        PreviewStage::Clear(nextWeapon);
    }

    SetLanguageText(Part<eng::Text>(t, "Title"), kTitle);
    SetLanguageText(damage.name, kDamageLabel);
    SetLanguageText(critical.name, kCriticalLabel);
    SetLanguageText(fireRate.name, kFireRateLabel);
    SetLanguageText(special.name, kSpecialLabel);
    SetLanguageText(confirmText, kConfirmLabel);
    SetLanguageText(cancelText, kCancelLabel);
}

void ForgePanel::OnConfirmClick() {
    // Grade and price are looked up afresh at the click, not taken from what SetContent last
    // showed.
    const int G = PlayerSystem::GetWeaponGrade(weaponID);
    const WeaponGradeReference* gr = GlobalConfig::GetWeaponGradeReference(weaponID, G);
    if (!gr || G >= GradeCount(weaponID) - 1) return;
    // The price belongs to the grade being left, so it is worked out before the grade is raised.
    const auto costs = ItemCost::CostsOf(*gr);
    // Nothing has changed up to here, so a player who cannot pay simply keeps the dialog open.
    if (!ItemCost::CanPay(costs)) return;
    PlayerSystem::SetWeaponGrade(weaponID, G + 1);
    ItemCost::Pay(costs);
    PlayerSystem::OnRefreshWeapon();
    // Runs after both the payment and the new grade, so that the currencies and columns show the
    // result.
    SetContent();
    PlayerSystem::OnRefreshWeaponsRedPoint();
    WeaponPanel::PlayUpgradeEffect(effect);
    PlayerSystem::OnRefreshWeaponPanel();
    // Reports the grade reached, not the one left: forging weapon 202 from grade 1 logs
    // "ClickWeapon_202_Forge_2".
    SDKManager::GetInstance()->SetAnalytics("ClickWeapon_" + std::to_string(weaponID) + "_Forge_" + std::to_string(G + 1));
    NubrixAnalyticsManager::Instance()->LogEventByNubrix("Main", "click", "Forge", "");
    UIManager::ClosePanel<ForgePanel>();
}

void ForgePanel::OnCancelClick() { UIManager::ClosePanel<ForgePanel>(); }
