#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Canvas;
class Texture;

/// One corner of UI geometry: a position (local rect space, or screen pixels once collected
/// for drawing), a texture coordinate and a colour.
struct UiVertex {
    Vector2 position{0};
    Vector2 uv{0};
    Color color;
};

/// Triangles of a graphic.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    /// A quad from its lower-left and upper-right corners and their texture coordinates.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& c);
    /// A fan around vertex `first` over `count` vertices (a convex or star-shaped polygon).
    void AddFan(uint32_t first, uint32_t count);
};

/// Something a canvas draws and raycasts: a colour, a material, and whether it takes pointer
/// hits (raycastTarget). Adding a graphic gives its object a RectTransform (swapped in:
/// re-read transform() afterwards). Drawing order is hierarchy order: parents first, siblings
/// in order; the last drawn is the top-most for pointers.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    /// The material given to this graphic, or null (the UI draws it with its default sprite material).
    Material* material() const { return material_.get(); }
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    /// Null puts the default back ("no material").
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    void SetMaterial(Material* m) { material_ = SharedFrom(m); }
    /// What the renderer draws with: the own material, else "Materials/Sprite".
    const Material* materialForRendering() const;

    RectTransform* rectTransform() const { return RectTransform::Of(this); }
    /// The nearest canvas above (or on) this object, or null.
    Canvas* canvas() const;

    /// The tint a selectable's colour transition puts on top of `color` (white when none).
    Color tint() const { return tint_; }
    /// Fades the tint to `target` over `duration` seconds (unscaled when ignoreTimeScale); at
    /// once for 0. `useAlpha` false keeps the current tint alpha.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    /// colour x tint: what the vertices carry.
    Color drawColor() const { return color * tint_; }

    /// The texture the geometry samples (null: the material's, else plain white).
    virtual const Texture* mainTexture() const { return nullptr; }
    /// Fits the rect to the natural size of what is drawn (images: the sprite's pixel size).
    virtual void SetNativeSize() {}
    /// The geometry in local rect space; empty for graphics the renderer lays out itself (text).
    virtual void PopulateMesh(UiMesh& mesh) const;
    /// Fine hit test of a point (local rect space) inside the rect; true by default.
    virtual bool HitTest(Vector2 localPoint) const { return true; }

    void Awake() override;

    /// Steps a running tint fade (the UI system calls it).
    bool StepFade(float scaledDt, float unscaledDt);

protected:
    std::shared_ptr<Material> material_;
    Color tint_ = Color::White();

private:
    struct Fade {
        Color from, to;
        float time = 0, duration = 0;
        bool ignoreTimeScale = true;
        bool running = false;
    } fade_;
};

}  // namespace eng
