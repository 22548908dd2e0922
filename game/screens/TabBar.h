#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "game/data/Define.h"

namespace eng {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

/// The bar of three tabs at the bottom of the lobby and of the barbecue: weapons, game land and
/// hook, the children "WeaponsButton", "GameLandButton" and "HookButton" of a screen, each with
/// its "Text", the label's "Shadow" and "Image", the weapons and hook tabs with a "RedPoint". The
/// chosen tab is raised on the frame "Frame1" with a white label over its shadow; the others sit
/// lower on "Frame2" with blue labels and blue pictures. tools/ui_tabs.py lays them out.
class TabBar {
public:
    struct Tab {
        eng::Ref<eng::Image> frame;
        eng::Ref<eng::Text> text;
        eng::Ref<eng::Image> image;
        eng::Ref<eng::Text> shadow;
        eng::Ref<eng::GameObject> redPoint;  // none on the game-land tab
    };

    /// The parts of tab `which` under `screen` (a missing part is left out and logged).
    static Tab FindTab(eng::Transform* screen, Define::ButtonType which);

    /// Finds the three tabs under `screen` (a missing piece is left out and logged).
    void Find(eng::Transform* screen);
    /// Remembers the tab in the profile's ButtonType and styles the bar for it.
    void Select(Define::ButtonType tab);
    /// The tabs' labels in the profile's language.
    void SetLabels();
    /// The weapons tab's red point, as RedPoints::Weapons says now.
    void ShowWeaponsRedPoint();
    /// Every frame: both red points breathe (`seconds` into the screen) and the hook's shows
    /// exactly while grill gold waits.
    void Update(float seconds);

    const Tab& tab(Define::ButtonType which) const { return tabs_[static_cast<size_t>(which)]; }

    /// The tab objects, in the order of Define::ButtonType.
    static constexpr std::array<const char*, 3> Names = {"WeaponsButton", "GameLandButton", "HookButton"};
    /// The scale, on every axis, of a red point `seconds` into its screen.
    static float RedPointScale(float seconds);
    /// Dresses one tab as chosen or not: its frame, its label's colour and height (and its shadow,
    /// shown when chosen), its picture. The guide's copy of the weapons tab is dressed with it too.
    static void Style(const Tab& tab, Define::ButtonType which, bool chosen);

private:
    std::array<Tab, 3> tabs_;
};
