#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "game/data/ConfigRecords.h"
#include "game/ui/UIPanelBehaviour.h"

namespace eng {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

/// The forge dialog: the weapon's current grade beside the next one (both in 3D, with damage,
/// critical rate, attack interval and special skill), and the forge itself. Opened with one
/// argument, the weapon id.
class ForgePanel : public UIPanelBehaviour {
public:
    /// One stat row: "Name", "Current", "Arrow", "Next" (the special row also has "Icon").
    struct Row {
        eng::Text* name = nullptr;
        eng::Text* current = nullptr;
        eng::Image* arrow = nullptr;
        eng::Text* next = nullptr;
    };

    eng::Text* diamond = nullptr;
    eng::Text* fragment = nullptr;
    eng::Text* gold = nullptr;
    eng::Image* fragmentImage = nullptr;
    eng::Image* weaponArrow = nullptr;
    Row damage, critical, fireRate, special;
    eng::Image* specialIcon = nullptr;
    eng::Text* confirmText = nullptr;
    eng::Text* cancelText = nullptr;
    const WeaponGradeReference* weaponGradeReference = nullptr;
    eng::Ref<eng::GameObject> effect;
    eng::Ref<eng::GameObject> currentWeapons;
    eng::Ref<eng::GameObject> currentWeapon;
    eng::Ref<eng::GameObject> nextWeapons;
    eng::Ref<eng::GameObject> nextWeapon;
    int weaponID = 0;

    void OnAwake() override;
    void OnShow(const PanelArgs& args) override;
    void OnBeginDisable() override;

    void SetContent();
    void OnConfirmClick();
    void OnCancelClick();

private:
    void FillColumn(const WeaponGradeReference* grade, bool next);
};
