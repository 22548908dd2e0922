#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace eng {
class Text;
}  // namespace eng
class ButtonEffect;

/// How every screen (the lobby, the progression screens, the barbecue) reaches the parts of its
/// layout and dresses them. Sprites go through Global::SetSprite.
namespace screens {

/// An 8-bit colour.
constexpr eng::Color Rgb(int r, int g, int b) { return eng::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

/// The node at `path` under `t`, or null with one log line naming the layout's path (a layout
/// that lacks a part is a packaging fault; the screens' tests open every screen). Nothing is
/// said when `t` itself is null: whoever lost it has said so.
eng::Transform* Node(const eng::Transform* t, std::string_view path);
/// The object of that node, or null (logged as above).
eng::GameObject* Child(const eng::Transform* t, std::string_view path);

/// The component T on the child at `path`, or null (a missing child or component is logged).
template <class T>
T* Part(const eng::Transform* t, std::string_view path);

/// The child's component T, added when the layout carries none (buttons get their behaviour here).
template <class T>
T* Attach(const eng::Transform* t, std::string_view path) {
    eng::GameObject* g = Child(t, path);
    if (!g) return nullptr;
    if (T* c = g->GetComponent<T>()) return c;
    return g->AddComponent<T>();
}

/// The button at `path` (its ButtonEffect, added when the layout has a plain node) with `action`
/// as a listener, its press effect on when `showEffect`.
ButtonEffect* Bind(const eng::Transform* t, std::string_view path, std::function<void()> action, bool showEffect);

/// Shows or hides the object of a component or transform (nothing for null), or the child at `path`.
void SetShown(const eng::Component* c, bool shown);
void SetShown(const eng::Transform* t, bool shown);
void SetShown(const eng::Transform* t, std::string_view path, bool shown);

/// The user-interface text with this language id, in the profile's language.
void SetLanguageText(eng::Text* text, int id);

/// Plays the particle system of `effect` and those of its children named in `children` (an
/// upgrade's burst plays its "Dust", "Glow" and "Sparks" with it). Nothing for null.
void PlayParticles(eng::GameObject* effect, std::initializer_list<const char*> children = {});

/// A table's fractional number as a player reads it: "5", "3.5" (no trailing zeros).
std::string Number(double value);

namespace detail {
void ReportMissingComponent(const eng::Transform* t, std::string_view path, const std::type_info& type);
}

template <class T>
T* Part(const eng::Transform* t, std::string_view path) {
    eng::GameObject* g = Child(t, path);
    if (!g) return nullptr;
    T* c = g->GetComponent<T>();
    if (!c) detail::ReportMissingComponent(t, path, typeid(T));
    return c;
}

}  // namespace screens
