#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/data/ConfigRecords.h"
#include "game/data/ItemCost.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace eng
class ButtonEffect;

/// One cost slot of an upgrade or forge row: the item's icon and "x<count>", red when the
/// profile cannot cover it. Shared by the weapon screen and the guide's copy of its upgrade row.
struct CostRow {
    eng::Transform* row = nullptr;
    eng::Text* text = nullptr;  // shown at the top level or grade
    std::array<eng::Image*, 2> icons{};
    std::array<eng::Text*, 2> counts{};

    /// Finds "<row>/Text" and "<row>/Consume0|1/Image|Text".
    void Find(eng::Transform* panel, const char* row);
    /// Both slots with the costs (icon of the item, "x" and the count); the text hidden.
    void ShowCosts(const std::array<ItemCost::Cost, 2>& costs);
    /// No slots; the text with language entry `textId` (the top level or grade).
    void ShowMax(int textId);
};

/// The weapons tab of the lobby: the shown weapon in 3D with its stars, damage, critical rate and
/// the costs of the next upgrade and forge; upgrading (the shared damage level), opening the
/// forge, and switching between the bow and the sword. It sits in the lobby layout as its child
/// "WeaponPanel" and is shown with the tab.
class WeaponPanel : public UIPanelBehaviour {
public:
    eng::Text* diamond = nullptr;
    eng::Text* fragment = nullptr;
    eng::Text* gold = nullptr;
    eng::Text* name = nullptr;
    eng::Text* level = nullptr;
    eng::Text* damageName = nullptr;
    eng::Text* damageValue = nullptr;
    eng::Text* criticalName = nullptr;
    eng::Text* criticalPercent = nullptr;
    eng::Image* fragmentImage = nullptr;
    eng::Image* bow = nullptr;
    eng::Image* sword = nullptr;
    eng::Image* upgradeImage = nullptr;
    eng::Image* forgeImage = nullptr;
    eng::Slider* damageSlider = nullptr;
    std::array<eng::Image*, 4> stars{};
    std::array<eng::Image*, 2> points{};
    CostRow upgradeConsume;
    CostRow forgeConsume;
    eng::Text* upgradeText = nullptr;
    eng::Text* forgeText = nullptr;
    /// The preview holder ("Weapons") and the object in it that carries the model ("Weapon").
    eng::Ref<eng::GameObject> weapons;
    eng::Ref<eng::GameObject> weapon;
    eng::Ref<eng::GameObject> upgradeEffect;
    ButtonEffect* upgradeButton = nullptr;
    const WeaponLevelReference* weaponLevelReference = nullptr;
    const WeaponGradeReference* weaponGradeReference = nullptr;
    /// The weapon shown (1 bow, 2 sword); the arrows change it without equipping it.
    int weaponID = 0;
    bool isShowUpgradeEffect = false;
    bool isShowForgeEffect = false;
    float upgradeRadian = 0;
    float forgeRadian = 0;

    void OnAwake() override;
    eng::Routine OnStart() override;
    void OnBeginEnable() override;
    void OnBeginDisable() override;
    void OnUpdate() override;
    void OnRegEvent() override;
    void OnUnregEvent() override;

    /// Lays the screen out for the shown weapon from the profile.
    void SetContent();
    void OnUpgradeClick();
    void OnChangeWeaponClick();
    void OnForgeClick();

    void PlayerSystem_EventRefreshWeaponPanel();
    void PlayerSystem_EventNoviceGuideClickUpgradeWeaponButton();
    void PlayerSystem_EventNoviceGuideClickChangeWeaponButton();

    /// Where the upgrade effect plays in the lobby (by the hero figure), and how it is turned and sized.
    static constexpr eng::Vector3 UpgradeEffectPosition{0, 1, 14.7f};
    static constexpr eng::Vector3 UpgradeEffectEuler{-90, -90, 90};
    static constexpr float UpgradeEffectScale = 1.4f;
    /// Plays the upgrade effect (made once into `effect`) and the sound "Upgrade"; the forge shares it.
    static void PlayUpgradeEffect(eng::Ref<eng::GameObject>& effect);
    /// The highlighted button's breathing: 0.9 + 0.1 |sin(clock)| on every axis.
    static float PulseScale(float clock);
    /// The currency counters of the weapon screens: diamonds, gold, and the fragments of the weapon
    /// shown (the sword's for weapon 2, the bow's otherwise) with their icon. Null parts are skipped.
    static void ShowCurrencies(eng::Text* diamond, eng::Text* gold, eng::Text* fragment, eng::Image* fragmentImage,
                               int weaponID);

private:
    void OnArrowClick();
    void SetButtonLook(eng::Image* image, bool highlighted, bool& pulsing);
    bool started_ = false;
};
