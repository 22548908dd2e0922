/*
 * Fades a button's label and picture to a pressed tint on pointer down and back on pointer up.
 * SetButtonTextEffect stores the label's colour and installs both callbacks. The pointer handlers
 * only forward to whatever callbacks are set, so assigning onDown or onUp elsewhere replaces the
 * tint.
 */
#include "game/ui/EventTriggerListener.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
template <class G>
G* Child(eng::GameObject* go, const char* name) {
    eng::Transform* t = go ? go->transform()->Find(name) : nullptr;
    return t ? t->gameObject()->GetComponent<G>() : nullptr;
}

void FadeTo(eng::Graphic* g, const eng::Color& to, float duration) {
    // The tween may outlive the graphic; the reference then reads as null and both lambdas skip
    // it.
    eng::Ref<eng::Graphic> ref(g);
    // A release can come before the press fade ends. Killing by the target set below keeps two
    // tweens from writing one colour.
    eng::DOTween::Kill(g);
    eng::DOTween::To([ref] { return ref ? ref->color : eng::Color::White(); },
                     [ref](eng::Color c) {
                         if (ref) ref->color = c;
                     },
                     to, duration)
        .SetTarget(g);
}

eng::Color PressedColor(eng::GameObject* go) {
    auto* b = go ? go->GetComponent<eng::Selectable>() : nullptr;
    // White is neutral in the multiplication, so an object without a Selectable keeps its colours.
    return b ? b->colors.pressedColor : eng::Color::White();
}
}  // namespace

EventTriggerListener* EventTriggerListener::Get(eng::GameObject* go) {
    auto* l = go->GetComponent<EventTriggerListener>();
    return l ? l : go->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::SetButtonTextEffect() {
    if (auto* text = Child<eng::Text>(gameObject(), "Text")) color = text->color;
    onDown = [this](eng::GameObject* go) { TintDown(go); };
    onUp = [this](eng::GameObject* go) { TintUp(go); };
}

void EventTriggerListener::SetButtonTextEffectFalse() {
    onDown = nullptr;
    onUp = nullptr;
}

void EventTriggerListener::OnPointerDown(eng::PointerEventData&) {
    if (onDown) onDown(gameObject());
}

void EventTriggerListener::OnPointerUp(eng::PointerEventData&) {
    if (onUp) onUp(gameObject());
}

void EventTriggerListener::TintDown(eng::GameObject* pressed) {
    eng::Color p = PressedColor(pressed);
    // Multiplied per channel: pressed grey 0.8 on a label of (1, 0.5, 0) gives (0.8, 0.4, 0).
    if (auto* text = Child<eng::Text>(pressed, "Text")) FadeTo(text, p * color, FadeTime);
    if (auto* image = Child<eng::Image>(pressed, "Image")) {
        imageColor_ = image->color;
        FadeTo(image, p * image->color, FadeTime);
    }
}

void EventTriggerListener::TintUp(eng::GameObject* pressed) {
    if (auto* text = Child<eng::Text>(pressed, "Text")) FadeTo(text, color, FadeTime);
    // the picture returns to its colour before the press
    if (auto* image = Child<eng::Image>(pressed, "Image")) FadeTo(image, imageColor_, FadeTime);
}
