/*
 * Drives the image, slider, toggle, input field and button through the shared scene and checks
 * both the values they hold and what they show. State changes come from setters or from fed
 * touches, text and keys, which are checked after a frame has been stepped. Expected numbers
 * follow from the box sizes and the screen centre at (540, 960). Most tests carry state from one
 * block to the next, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace eng;
using uitest::Scene;

namespace {
// Sums half the absolute cross product of two edges for each triangle, so winding does not matter.
// Triangles that overlap count twice, which makes a mesh that covers a spot two times fail the
// area check.
float MeshArea(const UiMesh& m) {
    float a = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
                      r = m.vertices[m.indices[i + 2]].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}
}  // namespace

// A 100 x 100 pie: the filled area is the fill amount of the whole at every eighth of a turn,
// and the first quarter of a clockwise sweep from the top is the top-right corner.
TEST(UiImage, RadialFillCoversItsShareAndStartsAtItsOrigin) {
    Scene s;
    Image* img = s.Box("Pie", nullptr, {0, 0}, {100, 100}, false)->GetComponent<Image>();
    img->type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        int origin;
        float fill;
        float area;  // share of the rect
    };
    // On a square, the share of the angle equals the share of the area only at multiples of an
    // eighth of a turn, so the radial cases keep to those. The straight fills grow evenly, which
    // is why 0.3 and 0.6 are fine there.
    const Case cases[] = {
        {Image::FillMethod::Radial360, 2, 0.125f, 0.125f}, {Image::FillMethod::Radial360, 2, 0.25f, 0.25f},
        {Image::FillMethod::Radial360, 0, 0.375f, 0.375f}, {Image::FillMethod::Radial360, 1, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, 3, 0.75f, 0.75f},   {Image::FillMethod::Radial360, 2, 1.0f, 1.0f},
        {Image::FillMethod::Radial360, 2, 0.0f, 0.0f},     {Image::FillMethod::Radial90, 0, 0.5f, 0.5f},
        {Image::FillMethod::Radial180, 0, 0.5f, 0.5f},     {Image::FillMethod::Horizontal, 0, 0.3f, 0.3f},
        {Image::FillMethod::Vertical, 1, 0.6f, 0.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin << " fill " << c.fill);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.fill);
        UiMesh m;
        img->PopulateMesh(m);
        // The whole rect is 10000 square pixels, so a fill of 0.375 must give 3750, within 1.
        EXPECT_NEAR(MeshArea(m), c.area * 10000.0f, 1.0f);
    }

    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = static_cast<int>(Image::Origin360::Top);
    img->fillClockwise = true;
    img->SetFillAmount(0.25f);
    // Points are measured from the pivot at the centre. (25, 40) lies about 32 degrees clockwise
    // from the top, inside the 90 degree sweep; (25, -40) lies about 148 degrees round, outside
    // it.
    EXPECT_TRUE(img->IsFilledAt({25, 40}));    // top right
    EXPECT_FALSE(img->IsFilledAt({-25, 40}));  // top left
    EXPECT_FALSE(img->IsFilledAt({25, -40}));  // bottom right comes later
    img->fillClockwise = false;
    EXPECT_TRUE(img->IsFilledAt({-25, 40}));
    EXPECT_FALSE(img->IsFilledAt({25, 40}));

    // NaN compares false with everything, so a clamp made of plain comparisons can let it through;
    // it has to come out as 0.
    img->SetFillAmount(std::nanf(""));
    EXPECT_EQ(img->fillAmount(), 0.0f) << "a 0/0 power gauge shows empty";
    img->SetFillAmount(7.0f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
}

TEST(UiImage, NativeSizeAndPreserveAspect) {
    Scene s;
    auto tex = Texture::Create(256, 128);
    // The sprite is a 200 x 50 part of a larger texture, so sizes taken from the texture by
    // mistake would show up below.
    auto sprite = Sprite::Create(tex, Rect{0, 0, 200, 50});
    Image* img = s.Box("Icon", nullptr, {0, 0}, {100, 100}, false)->GetComponent<Image>();
    img->sprite = sprite;
    img->preserveAspect = true;
    // The 4:1 sprite is limited by the width: the scale is min(100 / 200, 100 / 50) = 0.5, which
    // gives 100 x 25.
    const Rect r = img->drawingRect();
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.height, 25);
    EXPECT_FLOAT_EQ(r.y, -12.5f) << "centred by the pivot";
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), (Vector2{200, 50}));
}

TEST(UiSlider, ValueClampsMovesTheFillAndReportsChanges) {
    Scene s;
    GameObject* go = s.Box("HpSlider", nullptr, {0, 0}, {400, 40}, false);
    // With a size delta of zero, the width of the fill comes from its anchors alone: 0.572 of 400
    // is 228.8.
    GameObject* fill = s.Box("Fill", go, {0, 0}, {0, 0}, false);
    Slider* slider = go->AddComponent<Slider>();
    slider->fillRect = RectTransform::Of(fill);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    slider->SetValue(0.572f);
    EXPECT_FLOAT_EQ(slider->value(), 0.572f);
    EXPECT_FLOAT_EQ(RectTransform::Of(fill)->anchorMax().x, 0.572f);
    EXPECT_NEAR(RectTransform::Of(fill)->rect().width, 0.572f * 400, 1e-3f);
    slider->SetValue(0.572f);  // no change, no call
    slider->SetValue(3.0f);
    slider->SetValue(std::nanf(""));
    // Four calls leave three entries: the repeated 0.572 is silent, 3 is clamped to the maximum of
    // 1, and NaN becomes 0.
    EXPECT_EQ(seen, (std::vector<float>{0.572f, 1.0f, 0.0f}));

    // The maximum has to be raised first, or 6.6 would be clamped to 1. Whole numbers then round
    // it to 7, which is 0.7 of the range.
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(6.6f);
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);
    EXPECT_EQ(seen.size(), 3u);

    // a filled image as the fill follows by its fill amount
    Image* fillImage = fill->GetComponent<Image>();
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    // 2 of 10 is a fill amount of 0.2. The anchors go back to the full bar, otherwise the fill
    // would be shortened twice.
    slider->SetValue(2);
    EXPECT_FLOAT_EQ(fillImage->fillAmount(), 0.2f);
    EXPECT_EQ(RectTransform::Of(fill)->anchorMax(), (Vector2{1, 1}));

    // pressing on the bar sets the value from where the finger is
    s.Tap(0, {540 + 100, 960});  // three quarters along
    // The bar runs from x = 340 to 740, so a touch at 640 gives 0.75 of 10 = 7.5, rounded to 8.
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    slider->SetInteractable(false);
    // This is the left end of the bar, where a press that was taken would ask for 0.
    s.Tap(0, {540 - 200, 960});
    EXPECT_FLOAT_EQ(slider->value(), 8.0f) << "a bar that is only shown takes no input";
}

TEST(UiToggle, GroupKeepsOneOn) {
    Scene s;
    GameObject* groupGo = GameObject::Create("Group", s.canvasGo->transform());
    auto* group = groupGo->AddComponent<ToggleGroup>();
    Toggle* t[3];
    for (int i = 0; i < 3; ++i) {
        // The boxes sit at -300, 0 and 300, so a tap on the screen's centre lands on T1.
        GameObject* g = s.Box("T" + std::to_string(i), groupGo, {-300.0f + 300.0f * i, 0}, {100, 100}, false);
        t[i] = g->AddComponent<Toggle>();
        // The state is set before joining the group and without notifying, so the group starts
        // with just T0 on.
        t[i]->SetIsOnWithoutNotify(i == 0);
        t[i]->SetGroup(group);
    }
    int changes = 0;
    // Added after the setup, so only changes caused by the taps are counted.
    t[1]->onValueChanged.AddListener([&](bool) { ++changes; });
    s.Tap(-1, {540, 960});  // T1
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_EQ(changes, 1);
    s.Tap(-1, {540, 960});  // the last one on cannot be switched off
    EXPECT_TRUE(t[1]->isOn());
    group->allowSwitchOff = true;
    s.Tap(-1, {540, 960});
    EXPECT_FALSE(t[1]->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(UiInputField, TypingAndTheEndOfAnEdit) {
    Scene s;
    GameObject* go = s.Box("RenameInputField", nullptr, {0, 0}, {400, 80}, false);
    GameObject* label = GameObject::Create("Text", go->transform());
    Text* text = label->AddComponent<Text>();
    auto* field = go->AddComponent<InputField>();
    field->textComponent = text;
    // The limit counts characters, not bytes: the five characters typed first already take nine
    // bytes in UTF-8.
    field->SetCharacterLimit(6);
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    InputFeed::Text("ignored");
    // This frame uses up the text; it must not turn up later when the field gets the focus.
    s.Frame();
    EXPECT_EQ(field->text(), "") << "nothing is typed before the field has focus";

    s.Tap(-1, {540, 960});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputRequested());
    InputFeed::Text("猎人Bob");
    s.Frame();
    // One place is left, so the "b" fits and the "y" is dropped.
    InputFeed::Text("by");  // past the limit of 6 characters
    s.Frame();
    EXPECT_EQ(field->text(), "猎人Bobb");
    InputFeed::Key(KeyCode::Backspace, true);
    s.Frame();
    InputFeed::Key(KeyCode::Backspace, false);
    // Backspace has freed one place, so only the "<" gets in.
    InputFeed::Text("<b>");
    s.Frame();
    EXPECT_EQ(field->text(), "猎人Bob<");
    EXPECT_EQ(text->plainText(), "猎人Bob<") << "the label shows what was typed, tags and all";
    EXPECT_TRUE(ended.empty());
    InputFeed::Key(KeyCode::Return, true);
    s.Frame();
    InputFeed::Key(KeyCode::Return, false);
    s.Frame();
    EXPECT_EQ(ended, (std::vector<std::string>{"猎人Bob<"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputRequested());

    // a click elsewhere ends the edit too; Escape puts the old text back
    s.Tap(-1, {540, 960});
    // The field is already full with six characters, so this adds nothing.
    InputFeed::Text("x");
    s.Frame();
    s.Tap(-1, {10, 10});
    EXPECT_EQ(ended.back(), "猎人Bob<");
    EXPECT_EQ(ended.size(), 2u) << "the limit held; the edit ended once";
    s.Tap(-1, {540, 960});
    // Removes a character so that Escape has something to restore. The edit still counts as ended
    // and is reported a third time.
    InputFeed::Key(KeyCode::Backspace, true);
    s.Frame();
    InputFeed::Key(KeyCode::Backspace, false);
    InputFeed::Key(KeyCode::Escape, true);
    s.Frame();
    EXPECT_EQ(field->text(), "猎人Bob<");
    EXPECT_EQ(ended.size(), 3u);

    // number fields take digits only
    field->contentType = InputField::ContentType::IntegerNumber;
    // The leading minus is kept and the letters are dropped; the four characters left are within
    // the limit of 6.
    field->SetText("-12ab3");
    EXPECT_EQ(field->text(), "-123");
}

TEST(UiButton, ColourBlockTintsThePressAndTheDisabledState) {
    Scene s;
    GameObject* go = s.Box("PlayButton", nullptr, {0, 0}, {300, 100}, false);
    auto* button = go->AddComponent<Button>();
    Image* img = go->GetComponent<Image>();
    ColorBlock cb;
    cb.pressedColor = Color{0.5f, 0.5f, 0.5f, 1};
    cb.disabledColor = Color{0.2f, 0.2f, 0.2f, 0.5f};
    // The checks need one frame to be shorter than this fade and eight frames to be longer.
    cb.fadeDuration = 0.1f;
    button->SetColors(cb);
    InputFeed::PointerDown(0, Scene::Centre());
    s.Frame();
    EXPECT_GT(img->tint().r, 0.5f) << "the tint fades in over the fade duration";
    s.Frame(7);
    EXPECT_EQ(img->tint(), cb.pressedColor);
    EXPECT_EQ(img->drawColor(), cb.pressedColor) << "white image times the tint";
    InputFeed::PointerUp(0, Scene::Centre());
    s.Frame(8);
    EXPECT_EQ(img->tint(), cb.selectedColor) << "a pressed button is the selection";
    button->SetInteractable(false);
    s.Frame(8);
    EXPECT_EQ(img->tint(), cb.disabledColor);
    // a colour block of whites never tints (what press-effect buttons use)
    ColorBlock white;
    white.normalColor = white.highlightedColor = white.pressedColor = white.selectedColor = white.disabledColor = Color::White();
    // With no fade the tint applies at once, so it is checked without a frame. The button is still
    // disabled here, so it is the white disabled colour that shows.
    white.fadeDuration = 0;
    button->SetColors(white);
    EXPECT_EQ(img->tint(), Color::White());
}
