#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace eng {
class Image;
}
class ButtonEffect;

/// Small helpers the lobby's screens share for reaching into their layouts.
namespace lobbyui {

/// An 8-bit colour.
constexpr eng::Color Rgb(int r, int g, int b) { return eng::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

/// Says once, in the log, that a layout lacks what the code looks for.
void ReportMissing(const eng::Transform* from, std::string_view path, std::string_view what);

/// The node at `path` under `from`; none (and a log line naming the layout) when it is missing.
eng::Transform* FindNode(eng::Transform* from, std::string_view path);

/// The component on the node at `path`; none (and a log line) when either is missing.
template <class T>
T* Find(eng::Transform* from, std::string_view path) {
    eng::Transform* node = FindNode(from, path);
    if (!node) return nullptr;
    T* c = node->gameObject()->GetComponent<T>();
    if (!c) ReportMissing(from, path, "component");
    return c;
}
/// The button at `path` (a ButtonEffect, added when the layout has a plain node) with its action.
ButtonEffect* Bind(eng::Transform* from, std::string_view path, std::function<void()> action, bool showEffect);

void SetActive(eng::Transform* from, std::string_view path, bool active);

/// Puts slot `slot` of a wheel of six on its circle: at the angle 360 - 60 slot (slot 1 lies up and
/// to the right of slot 0), `radius` from the centre, turned by that angle plus `turn` degrees.
void PlaceOnWheel(eng::Transform* slotTransform, int slot, float radius, float turn);

/// Shows the sprite `name` of the atlas "SpriteAtlases/<atlas>"; at its native size when asked.
void SetSprite(eng::Image* image, std::string_view atlas, std::string_view name, bool nativeSize);

}  // namespace lobbyui
