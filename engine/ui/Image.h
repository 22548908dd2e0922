#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace eng {

/// A sprite (or a plain colour without one) in a rect: stretched (Simple), nine-sliced by the
/// sprite's border (Sliced; Tiled draws sliced too), or partly drawn (Filled: a bar that fills
/// left to right, bottom to top, or a pie that sweeps around a corner, an edge or the centre).
class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    /// fillOrigin values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    /// Radial fills: sweep clockwise (on screen) from the origin.
    bool fillClockwise = true;
    /// Simple and Filled: draw the sprite at its aspect ratio inside the rect (placed by the pivot).
    bool preserveAspect = false;
    /// Sliced: draw the middle part too.
    bool fillCenter = true;

    /// 0..1 (Filled only); NaN and out-of-range values are clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);

    /// Size = the sprite's pixel size (at the canvas's reference pixels per unit), anchors closed.
    /// The sprite's texture.
    const Texture* mainTexture() const override { return sprite ? sprite->texture.get() : nullptr; }
    void SetNativeSize() override;
    void PopulateMesh(UiMesh& mesh) const override;
    /// The rect the sprite is drawn in (local space), after preserveAspect.
    Rect drawingRect() const;
    /// Whether a local point is in the drawn part of a filled image (always true for other types).
    bool IsFilledAt(Vector2 localPoint) const;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace eng
