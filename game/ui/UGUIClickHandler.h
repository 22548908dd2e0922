#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"

/// A click receiver with a cool-down, for list items: after a click it refuses clicks for
/// m_iCDTime milliseconds (0: every click counts). Taps with more than one finger do nothing.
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

    /// Clears the callbacks; with isDestroy the handler leaves its object at once.
    void RemoveAllHandler(bool isDestroy);
    UGUIClickHandler* SetCDTime(float seconds);

    void OnPointerClick(eng::PointerEventData& e) override;

private:
    eng::Routine CoolDown(float seconds);
};
