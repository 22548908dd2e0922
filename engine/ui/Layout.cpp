/*
 * Sizes and places UI rects: controllers register with the UiSystem while enabled, and their
 * ApplyLayout writes through RectTransform. Groups gather their eligible children afresh on each
 * run and give each a position and size from the parent's left or top edge. Size questions run the
 * other way: ChildPreferred asks a nested controller's PreferredSize, which may ask its own
 * children in turn. Fitters therefore run before groups, and outer groups before inner ones, the
 * order ForceRebuildLayoutImmediate sorts into.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace eng {

// In the object form, sides that are not named keep the value already in `o`; an unknown key or a
// value that is not a number fails the read.
bool JsonConvert<RectOffset>::Read(const Json& j, RectOffset& o, std::string& e) {
    auto num = [&](const Json& v, int& out) {
        if (!v.is_number()) return false;
        out = static_cast<int>(std::lround(v.get<double>()));
        return true;
    };
    if (j.is_array() && j.size() == 4) {
        if (num(j[0], o.left) && num(j[1], o.right) && num(j[2], o.top) && num(j[3], o.bottom)) return true;
    } else if (j.is_object()) {
        bool ok = true;
        for (auto it = j.begin(); it != j.end() && ok; ++it) {
            if (it.key() == "left") ok = num(*it, o.left);
            else if (it.key() == "right") ok = num(*it, o.right);
            else if (it.key() == "top") ok = num(*it, o.top);
            else if (it.key() == "bottom") ok = num(*it, o.bottom);
            else ok = false;
        }
        if (ok) return true;
    }
    e = "expected padding [left, right, top, bottom]";
    return false;
}

// ------------------------------------------------------------------ controller
void LayoutController::Awake() { RectTransform::Require(gameObject()); }
void LayoutController::OnEnable() { UiSystem::Get().Add(this); }
void LayoutController::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->Remove(this);
}

// ------------------------------------------------------------------ group
void LayoutGroup::CollectChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    for (Transform* t : transform()->children()) {
        RectTransform* rt = RectTransform::Of(t);
        if (!rt || !t->gameObject()->activeInHierarchy()) continue;
        if (auto* le = t->gameObject()->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
}

// The alignment puts 0, 0.5 or all of the free room in front of the block. With size 300, padding
// 10 on both sides and a block of 200, 80 is free, so centring starts at 10 + 40 = 50. A centred
// block larger than the room sticks out evenly at both ends.
float LayoutGroup::StartOffset(int axis, float required) const {
    const RectTransform* rt = rectTransform();
    const float size = rt ? rt->rect().size()[axis] : 0.0f;
    const float available = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const int a = static_cast<int>(childAlignment);
    // TextAnchor must stay numbered row by row, three to a row: value 5 gives 5 % 3 = 2, so 1.0
    // across, and 5 / 3 = 1, so 0.5 down.
    const float frac = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + (available - required) * frac;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    // Edge 0 is the left and 3 the top, so y positions here grow downwards although the rect's own
    // y grows upwards.
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? 0 : 3, pos, size);
}

// Asks an enabled LayoutElement first, then the enabled controllers on the child, and falls back
// to the child's current size. A negative answer means no opinion and passes the question on,
// while 0 is a real answer.
float LayoutGroup::ChildPreferred(const RectTransform* child, int axis) {
    const GameObject* g = child->gameObject();
    if (auto* le = g->GetComponent<LayoutElement>(); le && le->enabled()) {
        const float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (p >= 0) return p;
    }
    for (const auto& c : g->components())
        if (auto* lc = dynamic_cast<LayoutController*>(c.get()); lc && lc->enabled()) {
            const float p = lc->PreferredSize(axis);
            if (p >= 0) return p;
        }
    return child->rect().size()[axis];
}

// ------------------------------------------------------------------ grid
void GridLayoutGroup::ApplyLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    static std::vector<RectTransform*> kids;
    CollectChildren(kids);
    const int n = static_cast<int>(kids.size());
    if (n == 0) return;
    const Rect r = rt->rect();
    const float cx = std::max(cellSize.x, 0.0f), cy = std::max(cellSize.y, 0.0f);
    int countX = 1, countY = 1;
    const int fixed = std::max(constraintCount, 1);
    if (constraint == Constraint::FixedColumnCount) {
        countX = fixed;
        // Rounds up so that a part-filled row counts: 5 children in 2 columns give (5 + 1) / 2 = 3
        // rows.
        countY = (n + countX - 1) / countX;
    } else if (constraint == Constraint::FixedRowCount) {
        countY = fixed;
        countX = (n + countY - 1) / countY;
    } else {
        // A row of cells has one gap fewer than cells, so one spacing is added to the room before
        // dividing. Width 320 with cells of 100 and spacing 10 gives 330.001 / 110, so 3 columns;
        // the 0.001 keeps rounding error from losing a cell in an exact fit.
        const float w = r.width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f;
        const float h = r.height - static_cast<float>(padding.vertical()) + spacing.y + 0.001f;
        countX = (cx + spacing.x) > 0 ? std::max(1, static_cast<int>(std::floor(w / (cx + spacing.x)))) : 1;
        countY = (cy + spacing.y) > 0 ? std::max(1, static_cast<int>(std::floor(h / (cy + spacing.y)))) : 1;
    }
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    // perMain is how many cells fill before the next line starts; actualX and actualY are the
    // block's extent for alignment and mirroring. Five children in a row with room for 8 count as
    // 5 across, so they are centred as five.
    int perMain, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMain = countX;
        actualX = std::clamp(countX, 1, n);
        actualY = std::clamp(countY, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = countY;
        actualY = std::clamp(countY, 1, n);
        actualX = std::clamp(countX, 1, (n + perMain - 1) / perMain);
    }
    const Vector2 required{static_cast<float>(actualX) * cx + static_cast<float>(actualX - 1) * spacing.x,
                           static_cast<float>(actualY) * cy + static_cast<float>(actualY - 1) * spacing.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(kids[static_cast<size_t>(i)], 0, start.x + (cx + spacing.x) * static_cast<float>(px), cx);
        SetChildAlongAxis(kids[static_cast<size_t>(i)], 1, start.y + (cy + spacing.y) * static_cast<float>(py), cy);
    }
}

float GridLayoutGroup::PreferredSize(int axis) const {
    std::vector<RectTransform*> kids;  // not shared: sizes of nested groups ask recursively
    CollectChildren(kids);
    const int n = static_cast<int>(kids.size());
    const int fixed = std::max(constraintCount, 1);
    if (axis == 0) {
        // A flexible grid asks for a near-square: 5 children give ceil(2.24) = 3 columns, and
        // cells of 100 with spacing 10 then need 110 * 3 - 10 = 320 plus padding. An empty grid
        // still asks for one column.
        int cols = 1;
        if (constraint == Constraint::FixedColumnCount) cols = fixed;
        else if (constraint == Constraint::FixedRowCount) cols = (n + fixed - 1) / fixed;
        else cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        cols = std::max(cols, 1);
        return static_cast<float>(padding.horizontal()) + (cellSize.x + spacing.x) * static_cast<float>(cols) - spacing.x;
    }
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        rows = (n + fixed - 1) / fixed;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
    } else {
        const RectTransform* rt = rectTransform();
        // The row count follows from the rect's present width, so the width has to be set before
        // the height is asked for.
        const float w = (rt ? rt->rect().width : 0.0f) - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f;
        const int cols = (cellSize.x + spacing.x) > 0 ? std::max(1, static_cast<int>(std::floor(w / (cellSize.x + spacing.x)))) : 1;
        rows = (n + cols - 1) / cols;
    }
    rows = std::max(rows, 1);
    return static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
}

// ------------------------------------------------------------------ horizontal / vertical
void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Static to reuse its memory. ChildPreferred can reach the PreferredSize of nested groups
    // below, which fill vectors of their own and so leave this list intact.
    static std::vector<RectTransform*> kids;
    CollectChildren(kids);
    if (kids.empty()) return;
    if (reverseArrangement) std::reverse(kids.begin(), kids.end());
    const Rect r = rt->rect();
    const int main = mainAxis();
    // Width goes first because a nested flexible grid works out its preferred height from its
    // present width, which this loop may just have set.
    for (int axis = 0; axis < 2; ++axis) {
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        const float inner = r.size()[axis] - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        const int a = static_cast<int>(childAlignment);
        const float frac = axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
        if (axis != main) {
            for (RectTransform* k : kids) {
                float size = control ? (expand ? inner : std::min(ChildPreferred(k, axis), inner)) : k->rect().size()[axis];
                SetChildAlongAxis(k, axis, StartOffset(axis, size), size);
            }
            continue;
        }
        // The early return for no children matters here: size() - 1 is unsigned and would wrap.
        float total = spacing * static_cast<float>(kids.size() - 1);
        for (RectTransform* k : kids) total += control ? ChildPreferred(k, axis) : k->rect().size()[axis];
        const float extra = inner - total;
        // Left-over room is split evenly, and children are not shrunk when they need more than
        // there is. With 320 inside the padding, spacing 10 and three children of 50, total is 170
        // and each share is 50, giving slots of 100 at 0, 110 and 220 past the padding.
        const float share = (expand && extra > 0) ? extra / static_cast<float>(kids.size()) : 0.0f;
        float pos = share > 0 ? static_cast<float>(axis == 0 ? padding.left : padding.top) : StartOffset(axis, total);
        for (RectTransform* k : kids) {
            const float own = control ? ChildPreferred(k, axis) : k->rect().size()[axis];
            if (control) {
                SetChildAlongAxis(k, axis, pos, own + share);
                pos += own + share + spacing;
            } else {
                // the child keeps its size and sits in its share of the room by the alignment
                SetChildAlongAxis(k, axis, pos + share * frac, own);
                pos += own + share + spacing;
            }
        }
    }
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    std::vector<RectTransform*> kids;  // not shared: sizes of nested groups ask recursively
    CollectChildren(kids);
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    if (kids.empty()) return pad;
    float v = 0;
    if (axis == mainAxis()) {
        v = spacing * static_cast<float>(kids.size() - 1);
        for (RectTransform* k : kids) v += ChildPreferred(k, axis);
    } else {
        for (RectTransform* k : kids) v = std::max(v, ChildPreferred(k, axis));
    }
    return v + pad;
}

// ------------------------------------------------------------------ fitter
void ContentSizeFitter::ApplyLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        // Stays negative until something answers. A LayoutElement is asked first, for its minimum
        // in MinSize mode; failing that, both modes use a controller's PreferredSize. With no
        // answer the rect keeps its size.
        float size = -1;
        if (auto* le = GetComponent<LayoutElement>(); le && le->enabled()) {
            const float v = mode == FitMode::MinSize ? (axis == 0 ? le->minWidth : le->minHeight)
                                                     : (axis == 0 ? le->preferredWidth : le->preferredHeight);
            if (v >= 0) size = v;
        }
        if (size < 0)
            for (const auto& c : gameObject()->components())
                if (auto* lc = dynamic_cast<LayoutController*>(c.get()); lc && lc != this && lc->enabled()) {
                    size = lc->PreferredSize(axis);
                    if (size >= 0) break;
                }
        if (size >= 0 && std::fabs(rt->rect().size()[axis] - size) > 1e-4f) rt->SetSizeWithCurrentAnchors(axis, size);
    }
}

// ------------------------------------------------------------------ rebuild now
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    std::vector<LayoutController*> list = root->gameObject()->GetComponentsInChildren<LayoutController>();
    auto depth = [](const Transform* t) {
        int d = 0;
        for (; t; t = t->parent()) ++d;
        return d;
    };
    // Size passes come before Place. Fitters run deepest first, so an outer one measures finished
    // inner sizes; groups run outermost first, so an inner group divides the rect its parent has
    // just given it. Equal depths keep their listed order.
    std::stable_sort(list.begin(), list.end(), [&](const LayoutController* a, const LayoutController* b) {
        if (a->layoutPass() != b->layoutPass()) return a->layoutPass() < b->layoutPass();
        const int da = depth(a->transform()), db = depth(b->transform());
        return a->layoutPass() == LayoutController::Pass::Size ? da > db : da < db;
    });
    for (LayoutController* l : list)
        if (l->isActiveAndEnabled()) l->ApplyLayout();
}

}  // namespace eng
