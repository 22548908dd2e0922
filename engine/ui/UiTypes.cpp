// The UI's component types, known to data files by name.
#include <iterator>
#include <string_view>

#include "engine/render/AssetJson.h"
#include "engine/resources/Reflection.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace eng {

/// Enums in layouts: their name as written in code ("Filled", "Radial360"), or their number.
template <class E>
struct UiEnumNames;

// Converts an enum to and from JSON through its UiEnumNames table. A name's index in the table is
// the enumerator's value, so the enum has to count up from 0 without gaps and in the same order as
// the names.
template <class E>
struct UiNamedEnum {
    // Accepts a whole number or a name. On failure it fills err, returns false and leaves out
    // untouched, so the value held before stays in place.
    static bool Read(const Json& j, E& out, std::string& err) {
        const auto& names = UiEnumNames<E>::names;
        const int n = static_cast<int>(std::size(names));
        if (j.is_number_integer()) {
            const int v = j.get<int>();
            // The number has to index the name table: with the three RenderMode names, 0 to 2
            // pass, while 3 and -1 are refused.
            if (v < 0 || v >= n) {
                err = "value " + std::to_string(v) + " is out of range";
                return false;
            }
            out = static_cast<E>(v);
            return true;
        }
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // The match is exact, capitals included: "Filled" is found in the Image::Type table at
            // index 3, but "filled" is not found and ends in the error below.
            for (int i = 0; i < n; ++i)
                if (names[i] == s) {
                    out = static_cast<E>(i);
                    return true;
                }
            // The message lists the accepted names, so a typo can be mended from the error alone:
            // "wrap" for a HorizontalWrapMode gives "'wrap' is none of Wrap, Overflow".
            std::string all;
            for (auto name : names) all += (all.empty() ? "" : ", ") + std::string(name);
            err = "'" + s + "' is none of " + all;
            return false;
        }
        err = "expected a name or a number";
        return false;
    }
    // Writes the name where the value has one, otherwise the bare number, so an enum value outside
    // the table is still written and the table is not read past its end.
    static Json Write(const E& v) {
        // Converting to size_t turns a negative value into a huge one, so the single comparison
        // below covers both ends of the table.
        const auto i = static_cast<size_t>(v);
        const auto& names = UiEnumNames<E>::names;
        return i < std::size(names) ? Json(std::string(names[i])) : Json(static_cast<int>(v));
    }
};

// Ties an enum to its names and makes JsonConvert use UiNamedEnum for it. Both are
// specialisations, so it has to be used in the namespace of those templates, and before the
// registrations below need the conversion.
#define BB_UI_ENUM(T, ...)                                                \
    template <>                                                           \
    struct UiEnumNames<T> {                                               \
        static constexpr std::string_view names[] = {__VA_ARGS__};        \
    };                                                                    \
    template <>                                                           \
    struct JsonConvert<T> : UiNamedEnum<T> {};

// The names and their order are both part of the data format. Renaming one breaks files that spell
// it out, and inserting one in the middle shifts the numbers after it: ScaleWithScreenSize is 1
// now and would become 2 behind a new first entry. New names belong at the end, along with their
// enumerators.
BB_UI_ENUM(RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace")
BB_UI_ENUM(CanvasScaler::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")
BB_UI_ENUM(CanvasScaler::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink")
BB_UI_ENUM(Image::Type, "Simple", "Sliced", "Tiled", "Filled")
BB_UI_ENUM(Image::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")
BB_UI_ENUM(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
           "LowerLeft", "LowerCenter", "LowerRight")
BB_UI_ENUM(FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic")
BB_UI_ENUM(HorizontalWrapMode, "Wrap", "Overflow")
BB_UI_ENUM(VerticalWrapMode, "Truncate", "Overflow")
BB_UI_ENUM(Selectable::Transition, "None", "ColorTint")
BB_UI_ENUM(Toggle::ToggleTransition, "None", "Fade")
BB_UI_ENUM(Slider::Direction, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")
BB_UI_ENUM(InputField::ContentType, "Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric")
BB_UI_ENUM(InputField::LineType, "SingleLine", "MultiLineSubmit", "MultiLineNewline")
BB_UI_ENUM(ScrollRect::MovementType, "Unrestricted", "Elastic", "Clamped")
BB_UI_ENUM(GridLayoutGroup::Corner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight")
BB_UI_ENUM(GridLayoutGroup::Axis, "Horizontal", "Vertical")
BB_UI_ENUM(GridLayoutGroup::Constraint, "Flexible", "FixedColumnCount", "FixedRowCount")
BB_UI_ENUM(ContentSizeFitter::FitMode, "Unconstrained", "MinSize", "PreferredSize")
#undef BB_UI_ENUM

namespace {
// every UI type remembers the file it came from, so links it resolves later can name it
template <class T>
TypeBuilder<T> Remembering(TypeBuilder<T> b) {
    // The callback captures nothing and takes the file from the context it is handed, so one
    // registration serves components from any number of files.
    b.OnLinked([](T& c, const LoadContext& ctx) { RememberLayoutFile(&c, ctx.file); });
    return b;
}

// Fields shared by the horizontal and vertical groups. The builder is taken by value, so the
// result of Register can be passed straight in; nothing is added to it afterwards.
template <class T>
void LineFields(TypeBuilder<T> b) {
    b.Field("padding", &T::padding)
        .Field("childAlignment", &T::childAlignment)
        .Field("spacing", &T::spacing)
        .Field("childControlWidth", &T::childControlWidth)
        .Field("childControlHeight", &T::childControlHeight)
        .Field("childForceExpandWidth", &T::childForceExpandWidth)
        .Field("childForceExpandHeight", &T::childForceExpandHeight)
        .Field("reverseArrangement", &T::reverseArrangement);
}

// Fields shared by Image, RawImage and Text. The builder comes by reference because each caller
// goes on adding its own fields to the same one.
template <class T>
void GraphicFields(TypeBuilder<T>& b) {
    b.Field("color", &T::color).Field("raycastTarget", &T::raycastTarget);
    // The material is reached through accessors, so it needs a Property with its own getter and
    // setter. The word template is required because the type of b depends on T; without it the
    // compiler would read the < as a comparison.
    b.template Property<std::shared_ptr<Material>>(
        "material", [](const T& g) { return g.sharedMaterial(); },
        [](T& g, const std::shared_ptr<Material>& m) { g.SetMaterial(m); });
}

// Fields shared by Button, Toggle, Slider and InputField, added before each type's own.
template <class T>
void SelectableFields(TypeBuilder<T>& b) {
    // Goes through SetInteractable, so loading takes the same path as a change made in code.
    b.template Property<bool>(
        "interactable", [](const T& s) { return s.interactable(); }, [](T& s, const bool& v) { s.SetInteractable(v); });
    b.Field("transition", &T::transition).Field("colors", &T::colors);
    // NodeField is a free function that takes the builder, so it cannot be part of a Field chain
    // and stands as its own statement.
    NodeField(b, "targetGraphic", &T::targetGraphic);
}
}  // namespace

// Registers each UI component under the name data files use, with its readable and writable
// values. Field binds a member directly; Property is used where a value sits behind accessors,
// needs converting or must be stored raw. The strings are the keys in data, so a member can be
// renamed freely as long as its string stays the same. The inner blocks only limit the scope of
// each builder b.
void RegisterUiTypes() {
    ComponentRegistry::Register<RectTransform>("RectTransform")
        .Property<Vector2>("anchorMin", [](const RectTransform& r) { return r.anchorMin(); },
                           [](RectTransform& r, const Vector2& v) { r.SetAnchorMin(v); })
        .Property<Vector2>("anchorMax", [](const RectTransform& r) { return r.anchorMax(); },
                           [](RectTransform& r, const Vector2& v) { r.SetAnchorMax(v); })
        .Property<Vector2>("pivot", [](const RectTransform& r) { return r.pivot(); },
                           [](RectTransform& r, const Vector2& v) { r.SetPivot(v); })
        .Property<Vector2>("sizeDelta", [](const RectTransform& r) { return r.sizeDelta(); },
                           [](RectTransform& r, const Vector2& v) { r.SetSizeDelta(v); })
        .Property<Vector2>("anchoredPosition", [](const RectTransform& r) { return r.anchoredPosition(); },
                           [](RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); });

    {
        // The builder is kept in a variable because NodeField needs it again after the chain.
        auto b = Remembering(ComponentRegistry::Register<Canvas>("Canvas"));
        b.Field("renderMode", &Canvas::renderMode)
            .Field("planeDistance", &Canvas::planeDistance)
            .Field("sortingOrder", &Canvas::sortingOrder)
            .Field("overrideSorting", &Canvas::overrideSorting)
            .Field("scaleFactor", &Canvas::scaleFactor)
            .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
            .Field("receivesEvents", &Canvas::receivesEvents);
        NodeField(b, "worldCamera", &Canvas::worldCamera);
    }
    // This scaleFactor is the scaler's own member, apart from the Canvas field with the same key;
    // the component a key sits in decides which one is set.
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);

    {
        // Of the image's own values only fillAmount goes through a setter; the others are written
        // straight to their members.
        auto b = Remembering(ComponentRegistry::Register<Image>("Image"));
        GraphicFields(b);
        // "type" names the component in data, so the image's own type goes by "imageType"
        b.Field("sprite", &Image::sprite)
            .Field("imageType", &Image::type)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillOrigin", &Image::fillOrigin)
            .Field("fillClockwise", &Image::fillClockwise)
            .Field("preserveAspect", &Image::preserveAspect)
            .Field("fillCenter", &Image::fillCenter)
            .Property<float>("fillAmount", [](const Image& i) { return i.fillAmount(); },
                             [](Image& i, const float& v) { i.SetFillAmount(v); });
    }
    {
        // a camera's target in data is the same resource path as the camera's "targetTexture"
        auto b = Remembering(ComponentRegistry::Register<RawImage>("RawImage"));
        GraphicFields(b);
        // uvRect travels as a Vector4 in the order x, y, width, height, not as two corners: 0.5,
        // 0, 0.5, 1 becomes a Rect at x 0.5 with width 0.5 and full height, the right half of the
        // texture.
        b.Field("texture", &RawImage::texture)
            .Property<Vector4>("uvRect",
                               [](const RawImage& r) { return Vector4{r.uvRect.x, r.uvRect.y, r.uvRect.width, r.uvRect.height}; },
                               [](RawImage& r, const Vector4& v) { r.uvRect = Rect{v.x, v.y, v.z, v.w}; });
    }
    {
        auto b = Remembering(ComponentRegistry::Register<Text>("Text"));
        GraphicFields(b);
        // The string goes through SetText, while the styling values after it are plain members
        // written directly.
        b.Property<std::string>("text", [](const Text& t) { return t.text(); },
                                [](Text& t, const std::string& v) { t.SetText(v); })
            .Field("fontSize", &Text::fontSize)
            .Field("fontStyle", &Text::fontStyle)
            .Field("alignment", &Text::alignment)
            .Field("supportRichText", &Text::supportRichText)
            .Field("lineSpacing", &Text::lineSpacing)
            .Field("horizontalOverflow", &Text::horizontalOverflow)
            .Field("verticalOverflow", &Text::verticalOverflow)
            .Field("font", &Text::font);
    }
    {
        auto b = Remembering(ComponentRegistry::Register<Button>("Button"));
        SelectableFields(b);
        // Only the persistent calls of onClick are exposed to data. Setting them replaces the
        // whole list instead of appending, so loading two calls leaves exactly two, whatever the
        // list held before.
        b.Property<std::vector<PersistentCall>>(
            "onClick", [](const Button& x) { return x.onClick.persistent.calls; },
            [](Button& x, const std::vector<PersistentCall>& v) { x.onClick.persistent.calls = v; });
    }
    {
        auto b = Remembering(ComponentRegistry::Register<Toggle>("Toggle"));
        SelectableFields(b);
        // Uses the setter without notification, so that giving a toggle its starting state is not
        // reported as a change by the user.
        b.Property<bool>("isOn", [](const Toggle& t) { return t.isOn(); },
                         [](Toggle& t, const bool& v) { t.SetIsOnWithoutNotify(v); })
            .Field("toggleTransition", &Toggle::toggleTransition);
        NodeField(b, "graphic", &Toggle::graphic);
        NodeField(b, "group", &Toggle::group);
    }
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    {
        // raw values first, clamped once every field is in (a value may come before its maximum)
        auto b = Remembering(ComponentRegistry::Register<Slider>("Slider"));
        SelectableFields(b);
        // These setters write the members directly. With value 50 listed ahead of maxValue 100, a
        // clamping setter would cut the 50 down to whatever maximum was set before; stored raw, it
        // waits unchanged for the OnLoaded step below. A new property that affects the range
        // should be stored the same way.
        b.Property<float>("minValue", [](const Slider& s) { return s.min_; }, [](Slider& s, const float& v) { s.min_ = v; })
            .Property<float>("maxValue", [](const Slider& s) { return s.max_; }, [](Slider& s, const float& v) { s.max_ = v; })
            .Property<bool>("wholeNumbers", [](const Slider& s) { return s.whole_; },
                            [](Slider& s, const bool& v) { s.whole_ = v; })
            .Property<float>("value", [](const Slider& s) { return s.value_; }, [](Slider& s, const float& v) { s.value_ = v; })
            .Property<Slider::Direction>("direction", [](const Slider& s) { return s.direction_; },
                                         [](Slider& s, const Slider::Direction& v) { s.direction_ = v; });
        NodeField(b, "fillRect", &Slider::fillRect);
        NodeField(b, "handleRect", &Slider::handleRect);
        // Feeds the raw value back through the real setter now that minimum, maximum and
        // wholeNumbers are known. Without this step a value of 150 with a maximum of 100 would
        // stay at 150.
        b.OnLoaded([](Slider& s) { s.SetValueWithoutNotify(s.value_); });
    }
    {
        auto b = Remembering(ComponentRegistry::Register<InputField>("InputField"));
        SelectableFields(b);
        // The text is stored raw because characterLimit and contentType may come after it in the
        // data. A negative characterLimit is stored as 0: -5 gives 0, and 10 stays 10.
        b.Property<std::string>("text", [](const InputField& f) { return f.text(); },
                                [](InputField& f, const std::string& v) { f.text_ = v; })
            .Property<int>("characterLimit", [](const InputField& f) { return f.characterLimit(); },
                           [](InputField& f, const int& v) { f.characterLimit_ = v > 0 ? v : 0; })
            .Field("contentType", &InputField::contentType)
            .Field("lineType", &InputField::lineType)
            .Field("readOnly", &InputField::readOnly);
        NodeField(b, "textComponent", &InputField::textComponent);
        NodeField(b, "placeholder", &InputField::placeholder);
        b.OnLoaded([](InputField& f) {
            // The copy keeps the argument separate from text_, which the setter may overwrite
            // while still reading its input.
            f.SetTextWithoutNotify(std::string(f.text_));  // limit and content type apply to data too
        });
    }
    {
        auto b = Remembering(ComponentRegistry::Register<ScrollRect>("ScrollRect"));
        b.Field("horizontal", &ScrollRect::horizontal)
            .Field("vertical", &ScrollRect::vertical)
            .Field("movementType", &ScrollRect::movementType)
            .Field("elasticity", &ScrollRect::elasticity)
            .Field("inertia", &ScrollRect::inertia)
            .Field("decelerationRate", &ScrollRect::decelerationRate)
            .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
        // Content and viewport are links to other nodes, so they go through NodeField and not
        // through the value chain above.
        NodeField(b, "content", &ScrollRect::content);
        NodeField(b, "viewport", &ScrollRect::viewport);
    }
    ComponentRegistry::Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
    // Has no values to set, but must be registered all the same for data to be able to name it.
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
    // Repeats padding, childAlignment and spacing instead of calling LineFields, which would also
    // bind the childControl, childForceExpand and reverseArrangement members that are not among
    // the grid's fields here.
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("padding", &GridLayoutGroup::padding)
        .Field("childAlignment", &GridLayoutGroup::childAlignment)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    // Both line groups expose identical keys, so a field added to LineFields has to exist in both
    // classes.
    LineFields(ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup"));
    LineFields(ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup"));
    // Both fits use the FitMode names from the table above, so data may hold "PreferredSize" or 2
    // for the same setting.
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace eng
