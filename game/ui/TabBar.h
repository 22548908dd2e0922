#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "game/data/Define.h"

namespace eng {
class Image;
class Text;
class Transform;
}  // namespace eng

/// The bar of three tabs at the bottom of the lobby and of the barbecue: weapons, game land and
/// hook, the children "WeaponsButton", "GameLandButton" and "HookButton" of a screen, each with
/// its "Text" and "Image". The chosen tab is raised on the frame "Frame1" with a white label;
/// the others sit lower on "Frame2" with blue labels and blue pictures.
class TabBar {
public:
    struct Tab {
        eng::Ref<eng::Image> frame;
        eng::Ref<eng::Text> text;
        eng::Ref<eng::Image> image;
    };

    /// Finds the three tabs under `screen` (a missing piece is left out and logged).
    void Find(eng::Transform* screen);
    /// Remembers the tab in the profile's ButtonType and styles the bar for it.
    void Select(Define::ButtonType tab);

    const Tab& tab(int index) const { return tabs_[index]; }

    /// The tab objects, in the order of Define::ButtonType.
    static constexpr std::array<const char*, 3> Names = {"WeaponsButton", "GameLandButton", "HookButton"};
    /// The red points on the tabs breathe: every axis of their scale, `seconds` into the screen.
    static float RedPointScale(float seconds);

private:
    std::array<Tab, 3> tabs_;
};
