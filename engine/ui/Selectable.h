#pragma once
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/UiEvent.h"

namespace eng {

/// The tints of a control's states, times colorMultiplier, faded in over fadeDuration seconds.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    bool operator==(const ColorBlock&) const = default;
};
template <>
struct JsonConvert<ColorBlock> {
    static bool Read(const Json& j, ColorBlock& o, std::string& e);
    static Json Write(const ColorBlock& v);
};

/// The base of the controls: an interactable flag and the colour tint of its state
/// (normal, highlighted under a mouse, pressed, selected, disabled) on its target graphic
/// (the graphic on its own object unless one is named).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    NodeRef<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    /// Interactable and active: takes clicks.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
    bool IsPressed() const { return isPointerDown_ && isPointerInside_; }
    SelectionState currentSelectionState() const;
    void SetColors(const ColorBlock& c);
    /// Makes this control the event system's selection.
    void Select();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    /// Links named in data resolve here; derived controls add theirs in ResolveLinks.
    virtual void ResolveLinks(const std::string& file) {}
    void EvaluateAndTransition(bool instant);
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    bool interactable_ = true;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
};

/// A control that runs onClick when a pointer (the mouse's primary button or a finger) goes down
/// and up on it while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    /// Clicks from code (as a tap would, when interactable).
    void Press();

protected:
    void ResolveLinks(const std::string& file) override;
};

}  // namespace eng
