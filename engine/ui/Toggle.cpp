/*
 * Switches a toggle on and off, fades its graphic to match and keeps the toggles of a group
 * exclusive. A toggle registers with its group while enabled; turning it on makes the group turn
 * the others off through the same Set path, which is where the group's rule is applied.
 * registeredIn_ remembers the group that really holds the toggle, apart from the `group` link.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

void Toggle::ResolveLinks(const std::string& file) {
    ResolveNode(graphic, this, file, "Toggle", "graphic");
    ResolveNode(group, this, file, "Toggle", "group");
    PlayEffect(true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.get()) {
        g->RegisterToggle(this);
        registeredIn_ = g;
        // Toggles start on, so of several enabled in turn the last one stays on; the others go off
        // without callbacks.
        if (isOn_) g->NotifyToggleOn(this, false);
    }
    PlayEffect(true);
}

void Toggle::OnDisable() {
    // Uses registeredIn_, because `group` may have been pointed elsewhere since OnEnable.
    if (ToggleGroup* g = registeredIn_.get()) g->UnregisterToggle(this);
    registeredIn_.Reset();
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = registeredIn_.get()) old->UnregisterToggle(this);
    registeredIn_.Reset();
    group = g;
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        registeredIn_ = g;
        if (isOn_) g->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    ToggleGroup* g = group.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // the group keeps one on unless it may be empty
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            // Must be set before the others are told: each asks AnyTogglesOn() in its own Set and
            // can go off only because this one is on.
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return !r.get() || r.get() == t; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
    // A copy, because the callbacks run below may register or unregister toggles.
    const std::vector<Ref<Toggle>> list = toggles_;
    for (const auto& r : list) {
        Toggle* o = r.get();
        if (!o || o == t) continue;
        if (notify) o->SetIsOn(false);
        else o->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff;
    // Lifted for the loop, or Set would turn the last toggle back on.
    allowSwitchOff = true;
    const std::vector<Ref<Toggle>> list = toggles_;
    for (const auto& r : list)
        if (Toggle* t = r.get()) {
            if (notify) t->SetIsOn(false);
            else t->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff = old;
}

void ToggleGroup::OnDestroy() {
    for (const auto& r : toggles_)
        if (Toggle* t = r.get()) t->registeredIn_.Reset();
    toggles_.clear();
}

}  // namespace eng
