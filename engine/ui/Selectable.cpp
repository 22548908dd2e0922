/*
 * Keeps a control's pointer, selection and interactable flags and shows the resulting state as a
 * tint on a graphic. Event handlers change a flag and call EvaluateAndTransition, which picks one
 * state by priority and hands it to the virtual DoStateTransition. Awake has to find the target
 * graphic before a tint can show, and OnEnable then applies the first one without a fade. Button
 * adds a click event on top, and the JSON converter reads and writes the colours.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

namespace eng {

// ------------------------------------------------------------------ colour block in data
bool JsonConvert<ColorBlock>::Read(const Json& j, ColorBlock& o, std::string& e) {
    // Entries are written straight into o, so absent keys keep their earlier values and a failed
    // read leaves those before the error changed.
    if (!j.is_object()) {
        e = "expected an object of colours";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        Color* c = nullptr;
        const std::string& k = it.key();
        if (k == "normalColor") c = &o.normalColor;
        else if (k == "highlightedColor") c = &o.highlightedColor;
        else if (k == "pressedColor") c = &o.pressedColor;
        else if (k == "selectedColor") c = &o.selectedColor;
        else if (k == "disabledColor") c = &o.disabledColor;
        if (c) {
            if (!JsonConvert<Color>::Read(*it, *c, e)) {
                // Puts the key in front of the inner message, so the error names the colour that
                // failed.
                e = k + ": " + e;
                return false;
            }
        } else if (k == "colorMultiplier" || k == "fadeDuration") {
            if (!it->is_number()) {
                e = k + ": expected a number";
                return false;
            }
            (k == "colorMultiplier" ? o.colorMultiplier : o.fadeDuration) = it->get<float>();
        } else {
            e = "unknown colour block entry '" + k + "'";
            return false;
        }
    }
    return true;
}

// The keys have to match those in Read, which rejects unknown ones.
Json JsonConvert<ColorBlock>::Write(const ColorBlock& v) {
    Json j = Json::object();
    j["normalColor"] = JsonConvert<Color>::Write(v.normalColor);
    j["highlightedColor"] = JsonConvert<Color>::Write(v.highlightedColor);
    j["pressedColor"] = JsonConvert<Color>::Write(v.pressedColor);
    j["selectedColor"] = JsonConvert<Color>::Write(v.selectedColor);
    j["disabledColor"] = JsonConvert<Color>::Write(v.disabledColor);
    j["colorMultiplier"] = v.colorMultiplier;
    j["fadeDuration"] = v.fadeDuration;
    return j;
}

// ------------------------------------------------------------------ selectable
void Selectable::Awake() {
    RectTransform::Require(gameObject());
    const std::string file = TakeLayoutFile(this);
    // Looks up the registered type so that a derived control is named by its own type.
    const TypeInfo* type = ComponentRegistry::FindFor(this);
    ResolveNode(targetGraphic, this, file, type ? type->name : std::string("Selectable"), "targetGraphic");
    // Only a fallback: it runs after the named link had its chance to resolve.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ResolveLinks(file);
}

// Instant, so a control appears in its right colour instead of fading into it.
void Selectable::OnEnable() { EvaluateAndTransition(true); }

// Clears the flags because a disabled control may miss the matching up, exit or deselect. White
// with no duration takes the tint off the graphic.
void Selectable::OnDisable() {
    isPointerDown_ = false;
    isPointerInside_ = false;
    hasSelection_ = false;
    if (transition == Transition::ColorTint)
        if (Graphic* g = targetGraphic.get()) g->CrossFadeColor(Color::White(), 0.0f, true, true);
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    // Set before the selection is dropped, so handlers that run from that already see the control
    // as disabled.
    interactable_ = on;
    if (!on && Runtime::Exists())
        if (EventSystem* es = Runtime::Get().FindSystem<EventSystem>(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    EvaluateAndTransition(false);
}

// Assigning the colors field alone shows nothing until the next transition; this applies the new
// tint at once.
void Selectable::SetColors(const ColorBlock& c) {
    colors = c;
    EvaluateAndTransition(true);
}

// The order of the tests is the priority. After a click with the pointer still inside, the control
// is Selected, not Highlighted. A held button counts as Pressed even after the pointer leaves,
// whereas IsPressed also wants it inside.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// Flags may change while the control is inactive; OnEnable catches up with them.
void Selectable::EvaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha too: with 2, the default disabled alpha of about 0.5 becomes
    // about 1.
    c = {c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier,
         c.a * colors.colorMultiplier};
    g->CrossFadeColor(c, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::Select() {
    if (!IsInteractable()) return;
    EventSystem::current().SetSelectedGameObject(gameObject());
}

// Selects first, so the final transition is to Pressed. The flag is set even when the control is
// not interactable, but Disabled outranks it.
void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    isPointerDown_ = true;
    EvaluateAndTransition(false);
}

// Does not ask for IsInteractable, so a control switched off during a press still clears its flag.
void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransition(false);
}

// The flag follows the event system's notice rather than Select itself, so selections made
// elsewhere count as well.
void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransition(false);
}

// ------------------------------------------------------------------ button
void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    Press();
}

// Checks interactability here so that clicks from code and from the pointer obey the same rule.
void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::ResolveLinks(const std::string& file) { onClick.persistent.Resolve(transform(), file, "Button onClick"); }

}  // namespace eng
