/*
 * Draws a chosen region of a texture across the rect, and can size the rect to that region's
 * pixels.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

namespace eng {

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture) return;
    // Closing the anchors makes the size delta the whole size; otherwise the anchors' span would
    // add to it.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({std::round(static_cast<float>(texture->width()) * std::fabs(uvRect.width)),
                      std::round(static_cast<float>(texture->height()) * std::fabs(uvRect.height))});
}

void RawImage::PopulateMesh(UiMesh& mesh) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    mesh.AddQuad(r.position(), r.position() + r.size(), uvRect.position(), uvRect.position() + uvRect.size(), drawColor());
}

}  // namespace eng
