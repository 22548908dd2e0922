/*
 * Turns a sprite and a rect into quads or a pie polygon, and tells whether a point lies in the
 * filled part. Fills are worked out in a unit square laid over the drawing rect, and the same
 * fractions then pick both positions and texture coordinates. PopulateMesh and IsFilledAt share
 * drawingRect and PieOf, so what is drawn and what counts as filled agree; a change to either
 * helper affects both.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {
constexpr float kTwoPi = 2.0f * math::Pi;

// Without a sprite the whole 0..1 texture range is used.
Vector4 UvOf(const Sprite* s) { return s ? s->uv() : Vector4{0, 0, 1, 1}; }

// Falls back to 100 when there is no canvas or its value is not positive, so the result can be
// used as a scale.
float RefPixelsPerUnit(const Image& img) {
    const Canvas* c = img.canvas();
    return c && c->referencePixelsPerUnit > 0 ? c->referencePixelsPerUnit : 100.0f;
}

// Positive angles turn counter-clockwise, with y pointing up.
Vector2 Rotate(Vector2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The pie of a radial fill in the unit square: the centre it turns about, where it starts, and
// how far it may turn (90, 180 or 360 degrees).
struct Pie {
    Vector2 centre;
    float start;  // radians
    float range;  // radians
    float dir;    // +1 counter-clockwise, -1 clockwise
};

// Derives the start angle from the origin, so that either direction sweeps the same area from
// opposite ends. For Radial90 at the bottom left, the bisector (1,1) turned by +45 degrees points
// up, and a clockwise sweep runs from there to the right; counter-clockwise starts at the right
// and runs up.
Pie PieOf(Image::FillMethod method, int origin, bool clockwise) {
    Pie p{};
    p.dir = clockwise ? -1.0f : 1.0f;
    Vector2 startDir{0, 1};
    if (method == Image::FillMethod::Radial360) {
        static const Vector2 dirs[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // bottom, right, top, left
        p.centre = {0.5f, 0.5f};
        // The mask keeps the index within 0..3 for whatever integer fillOrigin holds; 4 wraps to
        // 0.
        startDir = dirs[origin & 3];
        p.range = kTwoPi;
    } else if (method == Image::FillMethod::Radial180) {
        static const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
        static const Vector2 inward[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        p.centre = centres[origin & 3];
        // clockwise starts a quarter turn counter-clockwise of the inward direction, and the other way round
        startDir = Rotate(inward[origin & 3], clockwise ? math::Pi / 2 : -math::Pi / 2);
        p.range = math::Pi;
    } else {
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // BL, TL, TR, BR
        static const Vector2 bisector[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
        p.centre = corners[origin & 3];
        startDir = Rotate(bisector[origin & 3], clockwise ? math::Pi / 4 : -math::Pi / 4);
        p.range = math::Pi / 2;
    }
    // Only the direction counts here, so the bisectors need not have unit length.
    p.start = std::atan2(startDir.y, startDir.x);
    return p;
}

// How far (radians, in the sweep direction) the direction `a` lies past the start.
float SweepOffset(const Pie& p, float a) {
    // Multiplying by dir makes the offset grow along the sweep, and the wrap brings it into one
    // positive turn. With a clockwise start at 90 degrees, direction 0 gives 90, while 135 gives
    // -45 and so 315, which is beyond a quarter pie.
    float d = (a - p.start) * p.dir;
    d = std::fmod(d, kTwoPi);
    if (d < 0) d += kTwoPi;
    return d;
}

// Where a ray from the centre leaves the unit square.
Vector2 Exit(Vector2 c, float angle) {
    Vector2 d{std::cos(angle), std::sin(angle)};
    // a float pi leaves crumbs: a ray along an edge must not seem to leave through it at once
    if (std::fabs(d.x) < 1e-5f) d.x = 0;
    // From the corner (0,0) straight up, the cosine can come out as a tiny negative number; the
    // left edge would then give t = 0 and the ray would end where it began.
    if (std::fabs(d.y) < 1e-5f) d.y = 0;
    // The nearest edge the ray heads towards sets t; a zero component is skipped, which also
    // avoids dividing by it.
    float t = 1e9f;
    if (d.x > 0) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < 0) t = std::min(t, -c.x / d.x);
    if (d.y > 0) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < 0) t = std::min(t, -c.y / d.y);
    if (t > 1e8f) t = 0;
    return {math::Clamp01(c.x + d.x * t), math::Clamp01(c.y + d.y * t)};
}

// The filled pie as a polygon in the unit square, in sweep order starting at the centre.
int PiePolygon(const Pie& p, float fill, Vector2 out[8]) {
    const float sweep = p.range * fill;
    int n = 0;
    // At most seven points are written: the centre, both ends of the arc and four corners. The
    // caller's array must hold them.
    out[n++] = p.centre;
    out[n++] = Exit(p.centre, p.start);
    struct C {
        Vector2 pt;
        float off;
    } cs[4];
    int nc = 0;
    static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vector2& c : corners) {
        const Vector2 d = c - p.centre;
        // A Radial90 pie is centred on a corner, which then has no direction to measure.
        if (glm::length(d) < 1e-6f) continue;
        const float off = SweepOffset(p, std::atan2(d.y, d.x));
        // Corners at either end of the sweep are left out because the two Exit points already
        // stand there. For a clockwise bottom-left quarter pie at half fill, the sweep is 45
        // degrees and its end is the corner (1,1) itself.
        if (off > 1e-6f && off < sweep - 1e-6f) cs[nc++] = {c, off};
    }
    // The corners were collected in table order; the outline must follow the sweep or the fan's
    // triangles would overlap.
    std::sort(cs, cs + nc, [](const C& a, const C& b) { return a.off < b.off; });
    for (int i = 0; i < nc; ++i) out[n++] = cs[i].pt;
    out[n++] = Exit(p.centre, p.start + p.dir * sweep);
    return n;
}
}  // namespace

// Infinity is treated like NaN and gives 0, not 1.
void Image::SetFillAmount(float v) { fillAmount_ = std::isfinite(v) ? math::Clamp01(v) : 0.0f; }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
    // A sprite 200 pixels wide at 50 pixels per unit, with a reference of 100, becomes 400 wide.
    const Vector2 size = sprite->size() * (RefPixelsPerUnit(*this) / ppu);
    // Closing the anchors comes with setting the size delta: between spread anchors it would be
    // added to the stretched size instead of being the size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(size);
}

Rect Image::drawingRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    // Sliced and tiled images keep the full rect even with preserveAspect set.
    if (!preserveAspect || !sprite || (type != Type::Simple && type != Type::Filled)) return r;
    const Vector2 s = sprite->size();
    if (s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = s.x / s.y, rectRatio = r.width / r.height;
    const Vector2 pivot = rt->pivot();
    // The wider sprite keeps the width and loses height. A 200x100 sprite in a 100x100 rect gets
    // height 50, and a pivot y of 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

// Takes the point as a fraction of the drawing rect, so the bands left free by preserveAspect
// count as unfilled.
bool Image::IsFilledAt(Vector2 local) const {
    if (type != Type::Filled) return true;
    const Rect r = drawingRect();
    if (r.width <= 0 || r.height <= 0) return false;
    const Vector2 u{(local.x - r.x) / r.width, (local.y - r.y) / r.height};
    if (u.x < 0 || u.x > 1 || u.y < 0 || u.y > 1) return false;
    const float f = fillAmount_;
    switch (fillMethod) {
        // With origin 1 the bar grows from the far end: a fill of 0.25 covers u.x from 0.75 up.
        case FillMethod::Horizontal: return fillOrigin == 1 ? u.x >= 1.0f - f : u.x <= f;
        case FillMethod::Vertical: return fillOrigin == 1 ? u.y >= 1.0f - f : u.y <= f;
        default: {
            if (f >= 1.0f) return true;
            if (f <= 0.0f) return false;
            const Pie p = PieOf(fillMethod, fillOrigin, fillClockwise);
            const Vector2 d = u - p.centre;
            // The centre has no angle, yet it belongs to every pie that is not empty.
            if (glm::length(d) < 1e-6f) return true;
            return SweepOffset(p, std::atan2(d.y, d.x)) <= p.range * f;
        }
    }
}

void Image::PopulateMesh(UiMesh& mesh) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Color col = drawColor();
    const Vector4 uv = UvOf(sprite.get());
    const Vector2 uvMin{uv.x, uv.y}, uvMax{uv.z, uv.w};
    const Rect r = drawingRect();
    const Vector2 mn = r.position(), mx = r.position() + r.size();

    // Without a border there is nothing to slice, so such images fall through to the single quad
    // below.
    const bool sliced = (type == Type::Sliced || type == Type::Tiled) && sprite && sprite->hasBorder();
    if (sliced) {
        const Vector2 spx = sprite->size();
        const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
        const float unit = RefPixelsPerUnit(*this) / ppu;
        // border: left, bottom, right, top; shrunk together when the rect is smaller than both ends
        Vector4 b = sprite->border * unit;
        for (int axis = 0; axis < 2; ++axis) {
            const float size = axis == 0 ? r.width : r.height;
            float& lo = axis == 0 ? b.x : b.y;
            float& hi = axis == 0 ? b.z : b.w;
            if (lo + hi > size && lo + hi > 0) {
                // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and
                // meet without crossing.
                const float k = std::max(size, 0.0f) / (lo + hi);
                lo *= k;
                hi *= k;
            }
        }
        const float xs[4] = {mn.x, mn.x + b.x, mx.x - b.z, mx.x};
        const float ys[4] = {mn.y, mn.y + b.y, mx.y - b.w, mx.y};
        const Vector4 bu = sprite->border;
        // Texture cuts use the border in sprite pixels, not the shrunk one, so a squeezed corner
        // still shows its whole part of the sprite.
        const float us[4] = {uvMin.x, uvMin.x + (uvMax.x - uvMin.x) * (spx.x > 0 ? bu.x / spx.x : 0),
                             uvMax.x - (uvMax.x - uvMin.x) * (spx.x > 0 ? bu.z / spx.x : 0), uvMax.x};
        const float vs[4] = {uvMin.y, uvMin.y + (uvMax.y - uvMin.y) * (spx.y > 0 ? bu.y / spx.y : 0),
                             uvMax.y - (uvMax.y - uvMin.y) * (spx.y > 0 ? bu.w / spx.y : 0), uvMax.y};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                if (x == 1 && y == 1 && !fillCenter) continue;
                // Skips cells without area, such as those of a side with no border.
                if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
                mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, col);
            }
        return;
    }

    if (type != Type::Filled) {
        mesh.AddQuad(mn, mx, uvMin, uvMax, col);
        return;
    }

    const float f = fillAmount_;
    if (f <= 0.0f) return;
    auto lerp2 = [](Vector2 a, Vector2 b, Vector2 t) { return a + (b - a) * t; };
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Vector2 t0{0, 0}, t1{1, 1};
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // Position and texture are cropped by the same fractions, so the bar uncovers the sprite
        // instead of squeezing it.
        if (fillOrigin == 1) t0[axis] = 1.0f - f;
        else t1[axis] = f;
        mesh.AddQuad(lerp2(mn, mx, t0), lerp2(mn, mx, t1), lerp2(uvMin, uvMax, t0), lerp2(uvMin, uvMax, t1), col);
        return;
    }
    // A full pie is the whole rect, so one quad does.
    if (f >= 1.0f) {
        mesh.AddQuad(mn, mx, uvMin, uvMax, col);
        return;
    }
    Vector2 poly[8];
    const int n = PiePolygon(PieOf(fillMethod, fillOrigin, fillClockwise), f, poly);
    // Taken before the push, because the fan's indices must count from the vertices already in the
    // mesh.
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    // Mapping the unit square onto the rect stretches the pie with it; in a wide rect, half of a
    // quarter pie still ends at the opposite corner.
    for (int i = 0; i < n; ++i) mesh.vertices.push_back({lerp2(mn, mx, poly[i]), lerp2(uvMin, uvMax, poly[i]), col});
    mesh.AddFan(first, static_cast<uint32_t>(n));
}

}  // namespace eng
