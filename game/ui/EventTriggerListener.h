#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

/// Tints a button's label ("Text") and picture ("Image") children while it is held: both fade in
/// 0.1 s to the button's pressed colour times their colour, and back on release.
class EventTriggerListener : public eng::Component, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    std::function<void(eng::GameObject*)> onDown;
    std::function<void(eng::GameObject*)> onUp;
    /// The label's colour when the effect was switched on.
    eng::Color color = eng::Color::White();

    /// The listener on that object, added when missing.
    static EventTriggerListener* Get(eng::GameObject* go);

    void SetButtonTextEffect();
    void SetButtonTextEffectFalse();

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

    static constexpr float FadeTime = 0.1f;

private:
    void TintDown(eng::GameObject* pressed);
    void TintUp(eng::GameObject* pressed);
    eng::Color imageColor_ = eng::Color::White();  // the picture's colour before the press
};
