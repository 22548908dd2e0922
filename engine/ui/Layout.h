#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/resources/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

/// Space kept free inside a layout group's rect, in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};
template <>
struct JsonConvert<RectOffset> {
    /// [left, right, top, bottom]
    static bool Read(const Json& j, RectOffset& o, std::string& e);
    static Json Write(const RectOffset& v) { return Json::array({v.left, v.right, v.top, v.bottom}); }
};

/// Something the UI system runs before pointer events and before drawing: fitters first (deepest
/// first: sizes grow from the inside out), then groups (outermost first: places flow inwards).
class LayoutController : public Component {
public:
    enum class Pass { Size = 0, Place = 1 };
    virtual Pass layoutPass() const = 0;
    virtual void ApplyLayout() = 0;
    /// What the controller's content needs along an axis (0 x, 1 y), in canvas units.
    virtual float PreferredSize(int axis) const { return -1.0f; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    RectTransform* rectTransform() const { return RectTransform::Of(this); }
};

/// Overrides how a layout group treats this child.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

/// Shared by the groups: the children it places (active rect transforms not ignoring layout).
class LayoutGroup : public LayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Pass layoutPass() const override { return Pass::Place; }

protected:
    void CollectChildren(std::vector<RectTransform*>& out) const;
    /// Where a block of `required` units starts along an axis, by padding and alignment (y from the top).
    float StartOffset(int axis, float required) const;
    /// Places a child along an axis from the top-left corner: `pos` from the edge, `size` long.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static float ChildPreferred(const RectTransform* child, int axis);
};

/// Places children in a grid of equal cells.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ApplyLayout() override;
    float PreferredSize(int axis) const override;
};

/// Places children one after another along an axis.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;
    void ApplyLayout() override;
    float PreferredSize(int axis) const override;

protected:
    virtual int mainAxis() const = 0;
};
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    int mainAxis() const override { return 0; }
};
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    int mainAxis() const override { return 1; }
};

/// Sizes its rect to what the layout group on the same object needs (scroll view contents).
class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    Pass layoutPass() const override { return Pass::Size; }
    void ApplyLayout() override;
};

/// Runs the layout of one subtree now (after building a list in code, before reading positions).
namespace LayoutRebuilder {
void ForceRebuildLayoutImmediate(RectTransform* root);
}

}  // namespace eng
