/*
 * Keeps a value within a range and mirrors it in the anchors of a fill and a handle. Pointer input
 * becomes a 0..1 share of an area, then a value, and passes through Set, which clamps, redraws and
 * notifies. Changes to the range or rounding go through Set too, so the value keeps fitting them.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace eng {

void Slider::ResolveLinks(const std::string& file) {
    ResolveNode(fillRect, this, file, "Slider", "fillRect");
    ResolveNode(handleRect, this, file, "Slider", "handleRect");
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Fits the stored value to the current range without telling listeners.
    Set(value_, false);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    if (!std::isfinite(v)) v = min_;  // a bar of 0/0 health shows empty, not garbage
    // Sorting the ends lets a range with min above max work.
    v = math::Clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float nv = Clamp(v);
    // An unchanged value can still need redrawing: raising max from 1 to 2 at value 1 moves the
    // bar from full to half.
    if (nv == value_) {
        UpdateVisuals();
        return;
    }
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v) || v == min_) return;
    min_ = v;
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v) || v == max_) return;
    max_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool on) {
    if (on == whole_) return;
    whole_ = on;
    Set(value_, true);
}
void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0.0f;
    return math::InverseLerp(min_, max_, value_);
}

// For a range of 10..20, 0.25 gives 12.5, which whole numbers round to 13.
void Slider::SetNormalizedValue(float v) {
    if (!std::isfinite(v)) return;
    SetValue(min_ + (max_ - min_) * math::Clamp01(v));
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        Image* img = fill->gameObject()->GetComponent<Image>();
        if (img && img->type == Image::Type::Filled) {
            // The anchors stay at full size here, since the image does the cutting.
            img->SetFillAmount(n);
        } else if (reversed()) {
            // At 0.25 a reversed fill spans 0.75..1.
            mn[a] = 1.0f - n;
        } else {
            mx[a] = n;
        }
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // Equal anchors pin the handle to one point, so its length comes from its size delta.
        mn[a] = mx[a] = reversed() ? 1.0f - n : n;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // the area the value maps onto: the handle's parent, else the fill's
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get()) area = h->parentRectTransform();
    if (!area)
        if (RectTransform* f = fillRect.get()) area = f->parentRectTransform();
    if (!area) area = RectTransform::Of(this);
    const Rect r = area->rect();
    const int a = axis();
    if (r.size()[a] <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(), local)) return;
    // The rect's position is its lower corner relative to the pivot: for a centred area 200 wide,
    // local 50 gives (50 + 100) / 200 = 0.75.
    float v = math::Clamp01((local[a] - r.position()[a]) / r.size()[a]);
    SetNormalizedValue(reversed() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    // Asked on each drag event, so switching the slider off stops a drag under way.
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    UpdateDrag(e);
}

}  // namespace eng
