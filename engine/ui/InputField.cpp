/*
 * Edits a line or block of text from keyboard input while the field is focused. Selection or a
 * left click starts an edit, OnUpdateSelected applies each frame's keys, and deselection,
 * disabling, Escape or Enter ends it. Text set from code and typed text both pass through Filter,
 * and changes are pushed to the label before listeners hear of them.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Utf8.h"

namespace eng {

void InputField::ResolveLinks(const std::string& file) {
    ResolveNode(textComponent, this, file, "InputField", "textComponent");
    ResolveNode(placeholder, this, file, "InputField", "placeholder");
    // Comes last because it writes through the two links just resolved.
    UpdateLabel();
}

bool InputField::Accepts(char32_t c, std::string_view existing) const {
    if (c == '\n') return lineType == LineType::MultiLineNewline && contentType == ContentType::Standard;
    if (c < 0x20 || c == 0x7F || c == 0xFFFD) return false;
    switch (contentType) {
        case ContentType::Standard: return true;
        // A minus sign fits only at the front, so it is taken only while nothing precedes it.
        case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && existing.empty());
        case ContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && existing.empty()) ||
                   (c == '.' && existing.find('.') == std::string_view::npos);
        case ContentType::Alphanumeric:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}

std::string InputField::Filter(std::string_view in, std::string_view existing) const {
    std::string out(existing);
    size_t count = utf8::Length(out);
    for (size_t pos = 0; pos < in.size();) {
        const char32_t c = utf8::Next(in, pos);
        if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
        // Refused characters do not count towards the limit, and each one is judged against the
        // text built so far: "1.2.3" as a decimal becomes "1.23".
        if (!Accepts(c, out)) continue;
        utf8::Append(out, c);
        ++count;
    }
    return out;
}

void InputField::Set(std::string_view t, bool notify) {
    // Starting from empty text checks every character again, unlike typing, which keeps the
    // existing text as it is.
    std::string v = Filter(t, "");
    if (v == text_) return;
    text_ = std::move(v);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string_view t) { Set(t, true); }
void InputField::SetTextWithoutNotify(std::string_view t) { Set(t, false); }

void InputField::SetCharacterLimit(int n) {
    characterLimit_ = n > 0 ? n : 0;
    // Applies a lower limit to the present text at once: "hello" with limit 3 becomes "hel" and
    // listeners are told. Zero means no limit.
    Set(text_, true);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) {
        label->supportRichText = false;  // a typed "<color=...>" is shown as typed
        label->SetText(text_);
    }
    if (Graphic* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    // A click on a field already focused by selection must stop here, or original_ would be
    // overwritten in mid-edit.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    original_ = text_;
    Input::RequestTextInput(true);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deselects or disables the field does not end
    // the edit twice.
    focused_ = false;
    Input::RequestTextInput(false);
    // Listeners get a copy, since one of them may change text_ during the call.
    const std::string done = text_;
    onEndEdit.Invoke(done);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnUpdateSelected(BaseEventData& e) {
    if (!focused_) return;
    e.Use();
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // put back what it held when the edit began
        Set(original_, true);
        DeactivateInputField();
        EventSystem::current().SetSelectedGameObject(nullptr);
        return;
    }
    // A read-only field skips typing but still reacts to Escape and Enter.
    if (!readOnly) {
        std::string next = text_;
        // Backspace goes before typed text and so frees a place under the limit: "abc" with limit
        // 3 plus "d" gives "abd".
        if (Input::GetKeyTyped(KeyCode::Backspace) && !next.empty()) next = std::string(utf8::DropLast(next));
        const std::string& typed = Input::inputString();
        if (!typed.empty()) next = Filter(typed, next);
        if (next != text_) {
            text_ = std::move(next);
            UpdateLabel();
            onValueChanged.Invoke(text_);
        }
    }
    const bool enter = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
    // In MultiLineNewline fields Enter does not submit, and the edit goes on. Elsewhere onSubmit
    // fires before onEndEdit.
    if (enter && lineType != LineType::MultiLineNewline) {
        const std::string done = text_;
        onSubmit.Invoke(done);
        DeactivateInputField();
        EventSystem::current().SetSelectedGameObject(nullptr);
    }
}

}  // namespace eng
