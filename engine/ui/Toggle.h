#pragma once
#include <vector>

#include "engine/ui/Selectable.h"

namespace eng {

class Toggle;

/// Toggles of which at most one is on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    /// Turns the others off (with or without their callbacks).
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    void OnDestroy() override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

/// An on/off control: a click flips isOn and shows or hides its check graphic. In a group, turning
/// one on turns the others off (and the last one cannot be turned off unless the group allows it).
class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    /// The check mark.
    NodeRef<Graphic> graphic;
    NodeRef<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void ResolveLinks(const std::string& file) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void PlayEffect(bool instant);
    bool isOn_ = true;
    Ref<ToggleGroup> registeredIn_;
};


}  // namespace eng
