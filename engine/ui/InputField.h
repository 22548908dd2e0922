#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng {

/// A one-line text entry. A click focuses it; while focused it takes the text typed on the
/// keyboard (the input feed's typed text; Backspace removes the last character), and Return,
/// a click elsewhere or losing the selection ends the edit (onEndEdit with the text); Escape
/// ends it and puts back the text it had. Typing goes to the end of the text.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3 };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    /// The label that shows the text (its rich text is turned off), and the hint shown while empty.
    NodeRef<Text> textComponent;
    NodeRef<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    /// Cut to the character limit and to what the content type allows.
    void SetText(std::string_view t);
    void SetTextWithoutNotify(std::string_view t);
    /// 0: no limit. Counted in characters, not bytes.
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int n);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnDisable() override;

protected:
    void ResolveLinks(const std::string& file) override;

private:
    friend void RegisterUiTypes();
    std::string Filter(std::string_view in, std::string_view existing) const;
    bool Accepts(char32_t c, std::string_view existing) const;
    void Set(std::string_view t, bool notify);
    void UpdateLabel();
    std::string text_;
    std::string original_;
    int characterLimit_ = 0;
    bool focused_ = false;
};

}  // namespace eng
