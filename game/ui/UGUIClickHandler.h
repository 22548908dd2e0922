#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

/// A click receiver with a cool-down, for list items: after a click it refuses clicks for
/// m_iCDTime milliseconds of real time (0: every click counts). Taps with more than one finger do
/// nothing. The cool-down is a time stamp, so an item hidden during it clicks again afterwards.
class UGUIClickHandler : public eng::Component, public eng::IPointerClickHandler {
public:
    /// Runs with the clicked object and the pointer event.
    eng::Event<eng::GameObject*, eng::PointerEventData*> onPointerClick;
    bool m_isCanClick = true;
    unsigned m_iCDTime = 1000;

    /// The handler on that object, added when missing (the sound is not used).
    static UGUIClickHandler* Get(eng::GameObject* go);
    static UGUIClickHandler* Get(eng::GameObject* go, const std::string& sound);
    static UGUIClickHandler* Get(eng::Transform* t);
    static UGUIClickHandler* Get(eng::Transform* t, const std::string& sound);

    /// Clears the callbacks; with isDestroy the handler takes no more clicks at once and leaves its
    /// object at the end of the frame (it may be called from its own click callback).
    void RemoveAllHandler(bool isDestroy);
    UGUIClickHandler* SetCDTime(float seconds);

    void OnPointerClick(eng::PointerEventData& e) override;

private:
    double coolUntil_ = 0;  // unscaled time the cool-down ends
};
