#pragma once
#include <memory>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace eng {

/// A whole texture (or the part `uvRect` picks) stretched over the rect: the picture a preview
/// camera renders into its target texture, or any plain texture without a sprite.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    /// The part of the texture shown, in normalised texture coordinates (0..1 from the bottom left);
    /// a negative width or height flips it; beyond 0..1 the texture's wrap mode decides.
    Rect uvRect{0, 0, 1, 1};

    const Texture* mainTexture() const override { return texture.get(); }
    /// Size = the shown part of the texture in pixels, anchors closed.
    void SetNativeSize() override;
    void PopulateMesh(UiMesh& mesh) const override;
};

}  // namespace eng
