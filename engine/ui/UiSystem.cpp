/*
 * Keeps the canvases, layout controllers and running fades, and turns the canvases into pointer
 * hits and draw lists. UpdateCanvases fits canvases to the screen before it applies layouts.
 * Raycast and BuildDrawLists sort the drawing canvases back to front and take each one's graphics
 * from a cached walk over its nodes; drawing follows that order, hit testing reverses it. Const
 * methods write the shared cache and scratch lists, so calls from several threads must not
 * overlap.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace eng {

// Null while no Runtime exists, so callers have to check.
UiSystem* UiSystem::Find() { return Runtime::Exists() ? Runtime::Get().FindSystem<UiSystem>() : nullptr; }

void UiSystem::Add(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UiSystem::Remove(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
    // The cached walk is found by the canvas's address and must go with it, or a later canvas at
    // the same address could be given the old entries.
    collected_.erase(std::remove_if(collected_.begin(), collected_.end(), [c](const Collected& k) { return k.canvas == c; }),
                     collected_.end());
}
void UiSystem::Add(LayoutController* l) {
    if (std::find(layouts_.begin(), layouts_.end(), l) == layouts_.end()) layouts_.push_back(l);
}
void UiSystem::Remove(LayoutController* l) { layouts_.erase(std::remove(layouts_.begin(), layouts_.end(), l), layouts_.end()); }
void UiSystem::AddFade(Graphic* g) {
    for (auto& r : fades_)
        if (r.get() == g) return;
    fades_.emplace_back(g);
}

void UiSystem::Update(float dt) {
    const float unscaled = Time::unscaledDeltaTime();
    // Steps each fade exactly once and drops it when StepFade returns false or its graphic is
    // gone.
    fades_.erase(std::remove_if(fades_.begin(), fades_.end(),
                                [&](const Ref<Graphic>& r) {
                                    Graphic* g = r.get();
                                    return !g || !g->StepFade(dt, unscaled);
                                }),
                 fades_.end());
}

namespace {
// Counts the node itself: a root has depth 1.
int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->parent()) ++d;
    return d;
}
}  // namespace

void UiSystem::UpdateCanvases() {
    // a canvas's hooks may add or remove canvases: walk a copy
    std::vector<Canvas*>& canvases = updateCanvases_;
    canvases.assign(canvases_.begin(), canvases_.end());
    // The lookup comes before any use of `c`, since a hook run earlier in this loop may have
    // removed it.
    for (Canvas* c : canvases)
        if (std::find(canvases_.begin(), canvases_.end(), c) != canvases_.end() && c->isActiveAndEnabled()) c->FitToScreen();
    if (layouts_.empty()) return;
    // Passes run in their enum order. Within the Size pass deeper nodes go first, so a parent is
    // sized after its children; in other passes parents go first, so children are placed in a rect
    // already settled.
    std::sort(layouts_.begin(), layouts_.end(), [](const LayoutController* a, const LayoutController* b) {
        if (a->layoutPass() != b->layoutPass()) return a->layoutPass() < b->layoutPass();
        const int da = Depth(a->transform()), db = Depth(b->transform());
        return a->layoutPass() == LayoutController::Pass::Size ? da > db : da < db;
    });
    // Copied after sorting. A controller added by ApplyLayout waits for the next call, and a
    // removed one is skipped by the lookup.
    std::vector<LayoutController*>& layouts = updateLayouts_;
    layouts.assign(layouts_.begin(), layouts_.end());
    for (LayoutController* l : layouts)
        if (std::find(layouts_.begin(), layouts_.end(), l) != layouts_.end() && l->isActiveAndEnabled()) l->ApplyLayout();
}

std::vector<Canvas*> UiSystem::DrawingCanvases() const {
    std::vector<Canvas*> out;
    DrawingCanvases(out);
    return out;
}

void UiSystem::DrawingCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    // A canvas that draws as part of another one is left out; its graphics come with that canvas's
    // walk.
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->drawingCanvas() == c) out.push_back(c);
    auto key = [](const Canvas* c) {
        const Camera* cam = c->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : c->eventCamera();
        // camera canvases draw with their cameras, under every overlay
        return std::make_tuple(cam ? 0 : 1, cam ? cam->depth : 0.0f, c->sortingOrder, c->serial());
    };
    // serials are unique, so this order is total and needs no stable (allocating) sort
    std::sort(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
}

namespace {
// What a component is to the UI, found once per concrete type: dynamic casts across the
// controls' many handler bases are the dearest part of a walk over a busy screen.
enum KindBits : uint8_t { kGraphic = 1, kMask = 2, kRectMask = 4, kCanvas = 8, kImage = 16, kText = 32, kRawImage = 64 };
// typeid gives the concrete type, so the casts run on its first component only and later ones find
// it in the table. The table is static and unlocked: one thread at a time.
uint8_t KindOf(const Component* c) {
    struct Known {
        const std::type_info* type;
        uint8_t kind;
    };
    static std::vector<Known> known;
    const std::type_info* t = &typeid(*c);
    for (const Known& k : known)
        if (k.type == t) return k.kind;
    uint8_t kind = 0;
    if (dynamic_cast<const Graphic*>(c)) kind |= kGraphic;
    if (dynamic_cast<const Mask*>(c)) kind |= kMask;
    if (dynamic_cast<const RectMask2D*>(c)) kind |= kRectMask;
    if (dynamic_cast<const Canvas*>(c)) kind |= kCanvas;
    if (dynamic_cast<const Image*>(c)) kind |= kImage;
    if (dynamic_cast<const Text*>(c)) kind |= kText;
    if (dynamic_cast<const RawImage*>(c)) kind |= kRawImage;
    known.push_back({t, kind});
    return kind;
}

// Appends a node's graphics before its children's, which makes the entry order the drawing order.
// `clip` is an index into `clips`, -1 for none; each clip names its parent, so nested masks form a
// chain.
void Walk(const GameObject* go, bool isRoot, int clip, const Rect& parentRect, UiSystem::Collected& into) {
    std::vector<UiSystem::Entry>& out = into.entries;
    std::vector<UiSystem::Clip>& clips = into.clips;
    if (!go->activeInHierarchy()) return;
    const RectTransform* rt = RectTransform::Of(go->transform());
    // children of a node without a rect see an empty parent rect, as rect() does
    const Rect own = rt ? rt->rectIn(parentRect) : Rect{};
    int childClip = clip;
    bool hideOwnGraphic = false;
    bool anyGraphic = false;
    for (const auto& comp : go->components()) {
        const Component* c = comp.get();
        const uint8_t kind = KindOf(c);
        if (!kind || !c->enabled()) continue;
        // The root is exempt, or a canvas that sorts on its own would end its own walk here. Every
        // other canvas met is recorded with its switch, even when the walk stops, so that
        // Graphics() can notice a change.
        if ((kind & kCanvas) && !isRoot) {
            const bool alone = static_cast<const Canvas*>(c)->overrideSorting;
            into.nested.emplace_back(static_cast<const Canvas*>(c), alone);
            if (alone) return;  // draws on its own
        }
        if ((kind & (kMask | kRectMask)) && rt) {
            clips.push_back({rt, clip, own});
            // Only the children get the new clip; the node's own graphics keep the inherited one.
            childClip = static_cast<int>(clips.size()) - 1;
            if (kind & kMask) {
                const Mask* m = static_cast<const Mask*>(c);
                into.masks.emplace_back(m, m->showMaskGraphic);
                hideOwnGraphic = !m->showMaskGraphic;
            }
        }
        anyGraphic = anyGraphic || (kind & kGraphic);
    }
    // A second loop, because a mask may come after the graphic among the components and
    // hideOwnGraphic must be known first. A hidden graphic is still listed, with `draw` false, so
    // it can be hit.
    if (anyGraphic && rt)
        for (const auto& comp : go->components()) {
            Component* c = comp.get();
            const uint8_t kind = KindOf(c);
            if ((kind & kGraphic) && c->enabled())
                out.push_back({static_cast<Graphic*>(c), static_cast<int>(out.size()), clip, !hideOwnGraphic,
                               (kind & kImage) != 0, (kind & kText) != 0, (kind & kRawImage) != 0, own});
        }
    for (const Transform* ch : go->transform()->children()) Walk(ch->gameObject(), false, childClip, own, into);
}

// inside a convex quad (either winding), edges included; a quad squashed to nothing holds nothing
bool InQuad(const Vector2* q, Vector2 p) {
    // The sign of each cross product tells the side of the edge the point is on; inside, all
    // agree. For the square (0,0), (0,1), (1,1), (1,0) the point (0.5,0.5) gives -0.5 four times,
    // while (2,0.5) gives -2 at the first edge and 1 at the third. A zero, on an edge, counts for
    // neither side.
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = q[i], b = q[(i + 1) & 3];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0) pos = true;
        else if (cross < 0) neg = true;
        if (pos && neg) return false;
    }
    return pos || neg;
}

// the rect's corners on the screen (exact for a flat rect: it shows as a convex quad)
void ScreenQuad(const RectTransform* rt, const Rect& r, const Camera* cam, Vector2 out[4]) {
    Vector3 wc[4];
    rt->WorldCornersOf(r, wc);
    // Without a camera world x and y are taken as screen coordinates.
    for (int i = 0; i < 4; ++i) out[i] = cam ? Vector2(cam->WorldToScreenPoint(wc[i])) : Vector2(wc[i]);
}

bool InsideClips(const std::vector<UiSystem::Clip>& clips, int clip, Vector2 screen, const Camera* cam) {
    // From the innermost clip outwards; the point must lie in all of them. A clip of -1 skips the
    // loop and passes.
    for (int i = clip; i >= 0; i = clips[static_cast<size_t>(i)].parent) {
        const UiSystem::Clip& c = clips[static_cast<size_t>(i)];
        Vector2 q[4];
        ScreenQuad(c.rect, c.local, cam, q);
        if (!InQuad(q, screen)) return false;
    }
    return true;
}

Vector2 ToScreen(const Camera* cam, const Vector3& world) {
    return RectTransformUtility::WorldToScreenPoint(cam, world);
}

Rect ScreenBox(const Vector2* p, int n) {
    // Starts from the first point, so `n` must be at least 1.
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x);
        y0 = std::min(y0, p[i].y);
        x1 = std::max(x1, p[i].x);
        y1 = std::max(y1, p[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rects that do not meet give an empty one, not a negative size: 0..10 and 20..30 become
    // 20..20.
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}
}  // namespace

void UiSystem::CollectGraphics(const Canvas* canvas, std::vector<Entry>& out, std::vector<Clip>& clips) const {
    out.clear();
    clips.clear();
    if (!canvas) return;
    const Collected& k = Graphics(canvas);
    out = k.entries;
    clips = k.clips;
}

const UiSystem::Collected& UiSystem::Graphics(const Canvas* canvas) const {
    // The walk also depends on active and enabled states and on rects, which are not compared
    // here: whatever changes them has to move one of these versions. The result refers into the
    // cache, and a later call for the same canvas may refill it.
    const uint64_t structure = GameObject::StructureVersion(), shapes = RectTransform::ShapeVersion();
    Collected* k = nullptr;
    for (Collected& c : collected_)
        if (c.canvas == canvas) k = &c;
    if (k && k->structure == structure && k->shapes == shapes) {
        // the two plain switches a walk reads are checked by hand
        bool same = true;
        for (const auto& [m, shown] : k->masks) same = same && m->showMaskGraphic == shown;
        for (const auto& [c, own] : k->nested) same = same && c->overrideSorting == own;
        if (same) return *k;
    }
    if (!k) {
        collected_.emplace_back();
        k = &collected_.back();
        k->canvas = canvas;
    }
    k->structure = structure;
    k->shapes = shapes;
    k->entries.clear();
    k->clips.clear();
    k->masks.clear();
    k->nested.clear();
    const Transform* parent = canvas->transform()->parent();
    const RectTransform* prt = parent ? RectTransform::Of(const_cast<Transform*>(parent)) : nullptr;
    // Starts without a clip, so masks above a canvas that draws on its own do not cut it. The
    // parent's rect is passed because the canvas's own rect is computed from it.
    Walk(canvas->gameObject(), true, -1, prt ? prt->rect() : Rect{}, *k);
    return *k;
}

void UiSystem::Raycast(Vector2 screen, std::vector<RaycastResult>& out, bool firstOnly) const {
    out.clear();
    DrawingCanvases(scratchCanvases_);
    const std::vector<Canvas*>& canvases = scratchCanvases_;
    // Last drawn is on top, so both loops run backwards and hits come out front to back; with
    // firstOnly the first hit is the topmost.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas* canvas = *it;
        if (!canvas->receivesEvents) continue;
        Camera* cam = canvas->eventCamera();
        if (cam && !cam->pixelRect().Contains(screen)) continue;
        const Collected& found = Graphics(canvas);
        for (auto e = found.entries.rbegin(); e != found.entries.rend(); ++e) {
            Graphic* g = e->graphic;
            if (!g->raycastTarget) continue;
            const RectTransform* rt = g->rectTransform();
            Vector2 quad[4];
            ScreenQuad(rt, e->rect, cam, quad);
            // The quad and clip tests work on the screen; only a point that passes both is turned
            // into the local one that HitTest needs.
            if (!InQuad(quad, screen)) continue;
            if (!InsideClips(found.clips, e->clip, screen, cam)) continue;
            Vector2 local;
            if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, cam, local)) continue;
            if (!g->HitTest(local)) continue;
            RaycastResult hit;
            hit.gameObject = g->gameObject();
            hit.graphic = g;
            hit.canvas = const_cast<Canvas*>(canvas);
            hit.camera = cam;
            hit.worldPosition = rt->TransformPoint({local, 0.0f});
            hit.screenPosition = screen;
            hit.depth = e->depth;
            out.push_back(std::move(hit));
            if (firstOnly) return;
        }
    }
}

void UiSystem::BuildDrawLists(std::vector<UiCanvasDraw>& out) const {
    DrawingCanvases(scratchCanvases_);
    const std::vector<Canvas*>& canvases = scratchCanvases_;
    // Lists are kept and emptied below, so their vectors' room serves the next frame. Each field
    // has to be set again, as an entry may have belonged to another canvas.
    out.resize(canvases.size());
    for (size_t ci = 0; ci < canvases.size(); ++ci) {
        const Canvas* canvas = canvases[ci];
        UiCanvasDraw& list = out[ci];
        list.canvas = canvas;
        list.camera = canvas->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : canvas->eventCamera();
        list.sortingOrder = canvas->sortingOrder;
        list.items.clear();
        list.vertices.clear();
        list.indices.clear();
        const Camera* cam = list.camera;
        const Collected& found = Graphics(canvas);
        for (const Entry& e : found.entries) {
            if (!e.draw) continue;
            const Graphic* g = e.graphic;
            const RectTransform* rt = g->rectTransform();
            UiDrawItem item;
            item.graphic = g;
            item.color = g->drawColor();
            item.material = g->materialForRendering();
            Vector3 wc[4];
            rt->WorldCornersOf(e.rect, wc);
            for (int i = 0; i < 4; ++i) item.corners[i] = ToScreen(cam, wc[i]);
            item.bounds = ScreenBox(item.corners, 4);
            const Rect r = e.rect;
            // Corner 0 to 3 runs along the width, 0 to 1 along the height.
            const float w = glm::length(item.corners[3] - item.corners[0]);
            const float h = glm::length(item.corners[1] - item.corners[0]);
            // Screen pixels per local unit: a rect 50 units high shown 100 pixels high gives 2.
            // The width stands in for a flat rect, the canvas scale for an empty one, so nothing
            // is divided by zero.
            if (r.height > 1e-6f) item.pixelsPerUnit = h / r.height;
            else if (r.width > 1e-6f) item.pixelsPerUnit = w / r.width;
            else item.pixelsPerUnit = canvas->effectiveScaleFactor();
            for (int c = e.clip; c >= 0; c = found.clips[static_cast<size_t>(c)].parent) {
                const Clip& clip = found.clips[static_cast<size_t>(c)];
                Vector3 mc[4];
                clip.rect->WorldCornersOf(clip.local, mc);
                Vector2 sc[4];
                for (int i = 0; i < 4; ++i) sc[i] = ToScreen(cam, mc[i]);
                const Rect box = ScreenBox(sc, 4);
                // The first box is taken as it is, since clipRect holds nothing useful before;
                // each outer one narrows it: 0..100 and 50..200 leave 50..100.
                item.clipRect = item.clipped ? Intersect(item.clipRect, box) : box;
                item.clipped = true;
            }
            if (e.isText) {
                item.kind = UiDrawItem::Kind::Text;
                item.text = static_cast<const Text*>(g);
                // Text has no mesh here, so it adds no vertices; the renderer works from
                // item.text.
                list.items.push_back(item);
                continue;
            }
            // The flags come from KindOf, which makes these static casts valid.
            item.image = e.isImage ? static_cast<const Image*>(g) : nullptr;
            if (item.image && item.image->sprite) item.sprite = item.image->sprite.get();
            item.rawImage = e.isRawImage ? static_cast<const RawImage*>(g) : nullptr;
            if (item.rawImage) item.uvRect = item.rawImage->uvRect;
            item.texture = g->mainTexture();
            scratchMesh_.Clear();
            g->PopulateMesh(scratchMesh_);
            // Taken before anything is appended. The mesh counts its indices from 0, so they are
            // shifted below: with 4 vertices already in the list, index 2 becomes 6.
            item.firstVertex = static_cast<uint32_t>(list.vertices.size());
            item.firstIndex = static_cast<uint32_t>(list.indices.size());
            const Matrix4& m = rt->localToWorldMatrix();
            for (const UiVertex& v : scratchMesh_.vertices) {
                UiVertex sv = v;
                // Mesh points are local and flat (z = 0): first to world space, then to the
                // screen.
                sv.position = ToScreen(cam, Vector3(m * Vector4(v.position, 0.0f, 1.0f)));
                list.vertices.push_back(sv);
            }
            for (uint32_t idx : scratchMesh_.indices) list.indices.push_back(item.firstVertex + idx);
            item.vertexCount = static_cast<uint32_t>(scratchMesh_.vertices.size());
            item.indexCount = static_cast<uint32_t>(scratchMesh_.indices.size());
            list.items.push_back(item);
        }
    }
}

}  // namespace eng
