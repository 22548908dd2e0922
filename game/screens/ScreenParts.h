#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

/// Small pieces every progression screen uses to reach its layout and dress it.
namespace screens {

/// The child at `path` under `t`, or null with one log line naming the layout's path (a layout
/// that lacks a part is a packaging fault; the screen's tests open every screen).
eng::GameObject* Child(const eng::Transform* t, std::string_view path);

/// The component T on the child at `path`, or null (logged as above).
template <class T>
T* Part(const eng::Transform* t, std::string_view path) {
    eng::GameObject* g = Child(t, path);
    return g ? g->GetComponent<T>() : nullptr;
}

/// The child's component T, added when the layout carries none (buttons get their behaviour here).
template <class T>
T* Attach(const eng::Transform* t, std::string_view path) {
    eng::GameObject* g = Child(t, path);
    if (!g) return nullptr;
    if (T* c = g->GetComponent<T>()) return c;
    return g->AddComponent<T>();
}

/// Shows or hides the object of a component or transform (nothing for null).
void SetShown(const eng::Component* c, bool shown);
void SetShown(const eng::Transform* t, bool shown);

/// Sprite `name` of the atlas "SpriteAtlases/<atlas>" on the image; sized to the sprite's own
/// pixels when `nativeSize`. A missing sprite leaves the image as it was (the atlas logs it).
void SetSprite(eng::Image* image, const std::string& atlas, const std::string& name, bool nativeSize);

/// The user-interface text with this language id, in the profile's language.
void SetLanguageText(eng::Text* text, int id);

/// A table's fractional number as a player reads it: "5", "3.5" (no trailing zeros).
std::string Number(double value);

}  // namespace screens
