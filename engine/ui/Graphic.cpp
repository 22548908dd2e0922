/*
 * Builds the plain geometry of UI graphics and animates the tint laid over their colour. Quads and
 * fans append to a mesh that may already hold vertices. The CrossFade methods either set the tint
 * at once or record a fade and register it with the UI system. StepFade then moves the tint, which
 * reaches the vertices through drawColor when a mesh is populated.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/render/AssetJson.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void UiMesh::AddQuad(Vector2 mn, Vector2 mx, Vector2 uvMin, Vector2 uvMax, const Color& c) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({{mn.x, mn.y}, {uvMin.x, uvMin.y}, c});
    vertices.push_back({{mn.x, mx.y}, {uvMin.x, uvMax.y}, c});
    vertices.push_back({{mx.x, mx.y}, {uvMax.x, uvMax.y}, c});
    vertices.push_back({{mx.x, mn.y}, {uvMax.x, uvMin.y}, c});
    // Offsetting by base lets quads share one mesh: with 4 vertices present, this adds 4 5 6 and 6
    // 7 4.
    for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
}

void UiMesh::AddFan(uint32_t first, uint32_t count) {
    // Five vertices give three triangles; fewer than three give none, and i + 1 < count avoids
    // unsigned wrap at count 0.
    for (uint32_t i = 1; i + 1 < count; ++i) {
        indices.push_back(first);
        indices.push_back(first + i);
        indices.push_back(first + i + 1);
    }
}

void Graphic::Awake() { RectTransform::Require(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

const Material* Graphic::materialForRendering() const {
    if (material_) return material_.get();
    // looked up once per loaded copy: the renderer asks for every item of every frame
    static std::weak_ptr<Material> cached;
    // The weak pointer does not keep the material alive; once it has expired, the material is
    // loaded again.
    if (auto m = cached.lock()) return m.get();
    InstallRenderLoaders();
    auto m = SharedFrom(Resources::Load<Material>("Materials/Sprite"));
    cached = m;
    return m.get();
}

void Graphic::PopulateMesh(UiMesh& mesh) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    mesh.AddQuad(r.position(), r.position() + r.size(), {0, 0}, {1, 1}, drawColor());
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    Color to = target;
    if (!useAlpha) to.a = tint_.a;
    // Written as a negation so that NaN also lands here; StepFade divides by the duration, so a
    // running fade needs a positive one.
    if (!(duration > 0.0f)) {
        tint_ = to;
        fade_.running = false;
        return;
    }
    fade_ = {tint_, to, 0.0f, duration, ignoreTimeScale, true};
    UiSystem::Get().AddFade(this);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The target takes the current tint's RGB, so a colour fade under way stops at the colour it
    // has reached.
    Color to = tint_;
    to.a = alpha;
    CrossFadeColor(to, duration, ignoreTimeScale, true);
}

bool Graphic::StepFade(float scaledDt, float unscaledDt) {
    if (!fade_.running) return false;
    fade_.time += fade_.ignoreTimeScale ? unscaledDt : scaledDt;
    const float t = math::Clamp01(fade_.time / fade_.duration);
    if (t >= 1.0f) {
        tint_ = fade_.to;  // land exactly on the target
        fade_.running = false;
    } else {
        tint_ = Color::Lerp(fade_.from, fade_.to, t);
    }
    return fade_.running;
}

}  // namespace eng
