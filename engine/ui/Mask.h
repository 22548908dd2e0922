#pragma once
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace eng {

/// Clips what its children draw, and where pointers hit them, to its own rect. The graphic on
/// the same object is drawn when showMaskGraphic is set (it takes hits either way).
class Mask : public Component {
public:
    bool showMaskGraphic = true;
    RectTransform* rectTransform() const { return RectTransform::Of(this); }
    void Awake() override { RectTransform::Require(gameObject()); }
};

/// Clips its children to its rect, without a graphic of its own (scroll view viewports).
class RectMask2D : public Component {
public:
    RectTransform* rectTransform() const { return RectTransform::Of(this); }
    void Awake() override { RectTransform::Require(gameObject()); }
};

}  // namespace eng
