/*
 * Paints anti-aliased shapes into a buffer of float colours. A shape is a function giving the
 * signed distance to its edge in design units, negative inside, together with a box that bounds
 * it; the combining functions wrap shapes in new ones. Fill, Stroke and Glow go through Visit,
 * which clips the box to the picture and walks it in tiles, then turn distance into coverage and
 * blend each pixel with Cover. Later calls paint over earlier ones. BleedEdges works on the
 * finished picture, so it belongs after the painting.
 */
#include "content/Raster.h"

#include <algorithm>
#include <cmath>

namespace content {

using eng::math::Clamp01;

Box2 Box2::Union(const Box2& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
// Boxes that do not meet give a min above the max; Visit's loops then do not run if the gap is
// wider than its few pixels of padding.
Box2 Box2::Intersect(const Box2& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }

namespace {
float Len(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vector2 Rot(Vector2 v, float rad) {
    float c = std::cos(rad), s = std::sin(rad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
constexpr float kDeg = 3.14159265358979f / 180.0f;
}  // namespace

namespace shape {

Shape Circle(Vector2 c, float r) {
    return {[c, r](Vector2 p) { return Len(p - c) - r; }, Box2::Around(c, Vector2(r))};
}

Shape Ellipse(Vector2 c, Vector2 radii) {
    // distance of the scaled circle, corrected by the gradient: close enough for anti-aliasing
    return {[c, radii](Vector2 p) {
                // k is 1 on the edge, and dividing k - 1 by the gradient's length turns it back
                // into design units. With radii 4 and 2, the point (6, 0) has k = 1.5 and gradient
                // 0.25, which gives 2.
                Vector2 q = (p - c) / radii;
                float k = Len(q);
                // The gradient is undefined at the centre; the nearest edge there is the smaller
                // radius away.
                if (k < 1e-6f) return -std::min(radii.x, radii.y);
                Vector2 grad = q / (radii * k);
                float g = Len(grad);
                return (k - 1.0f) / std::max(g, 1e-6f);
            },
            Box2::Around(c, radii)};
}

Shape Box(Vector2 c, Vector2 half, float radius, float deg) {
    float rad = deg * kDeg;
    // The half diagonal bounds the box at any angle, so a turned box needs no exact bounds.
    float ext = Len(half);
    radius = std::min(radius, std::min(half.x, half.y));
    return {[c, half, radius, rad](Vector2 p) {
                Vector2 q = Rot(p - c, -rad);
                // The point is turned back instead of the box being turned. The corner radius is
                // taken off the half size here and added again at the end, so the outer size
                // stays: half width 10, radius 2 and x = 13 give 5 - 2 = 3.
                Vector2 d = glm::abs(q) - half + Vector2(radius);
                Vector2 outside = glm::max(d, Vector2(0));
                return Len(outside) + std::min(std::max(d.x, d.y), 0.0f) - radius;
            },
            deg == 0 ? Box2::Around(c, half) : Box2::Around(c, Vector2(ext))};
}

Shape Segment(Vector2 a, Vector2 b, float r) {
    Box2 box{glm::min(a, b) - Vector2(r), glm::max(a, b) + Vector2(r)};
    return {[a, b, r](Vector2 p) {
                Vector2 pa = p - a, ba = b - a;
                float dd = glm::dot(ba, ba);
                // Clamping keeps the nearest point between the ends, which gives round caps. When
                // both ends coincide, h is 0 and the shape is a circle.
                float h = dd > 0 ? Clamp01(glm::dot(pa, ba) / dd) : 0.0f;
                return Len(pa - ba * h) - r;
            },
            box};
}

Shape Polygon(std::vector<Vector2> pts, float round) {
    Box2 box{pts.empty() ? Vector2(0) : pts[0], pts.empty() ? Vector2(0) : pts[0]};
    for (auto& q : pts) box = box.Union({q, q});
    // shrink by the rounding first so that the rounded polygon keeps its size
    auto poly = std::make_shared<std::vector<Vector2>>(std::move(pts));
    // Copies of the shape share one list of points. The points are used as given and `round` is
    // added outside them, hence the expanded box.
    return {[poly, round](Vector2 p) {
                const auto& v = *poly;
                size_t n = v.size();
                // Fewer than three points enclose nothing, and the huge distance means that
                // nothing is painted.
                if (n < 3) return 1e9f;
                float d = glm::dot(p - v[0], p - v[0]);
                float s = 1.0f;
                // j trails i by one, so the first edge is the one that closes the outline. d stays
                // squared until the end to save a root per edge.
                for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    Vector2 e = v[j] - v[i];
                    Vector2 w = p - v[i];
                    float ee = glm::dot(e, e);
                    Vector2 b = w - e * (ee > 0 ? Clamp01(glm::dot(w, e) / ee) : 0.0f);
                    d = std::min(d, glm::dot(b, b));
                    // Each edge crossed by a level ray from p flips the sign, so an odd count
                    // means inside. One end is tested with >= and the other with <, so a corner
                    // level with p is not counted twice.
                    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d) - round;
            },
            box.Expanded(round)};
}

Shape Star(Vector2 c, float outer, float inner, int points, float deg, float round) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between outer and inner; five points give steps of 36 degrees. At deg
        // 0 the first tip points towards -y.
        float a = (deg - 90.0f + 180.0f * i / points) * kDeg;
        // Polygon adds the rounding outside its points, so taking it off here keeps the tips at
        // `outer`.
        float r = (i % 2 == 0 ? outer : inner) - round;
        v.push_back(c + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return Polygon(std::move(v), round);
}

// The band is centred on r: radius 10 with thickness 4 covers 8 to 12.
Shape Ring(Vector2 c, float r, float thickness) {
    float t = thickness * 0.5f;
    return {[c, r, t](Vector2 p) { return std::abs(Len(p - c) - r) - t; }, Box2::Around(c, Vector2(r + t))};
}

Shape Arc(Vector2 c, float r, float thickness, float fromDeg, float toDeg) {
    float t = thickness * 0.5f;
    float a0 = fromDeg * kDeg, a1 = toDeg * kDeg;
    if (a1 < a0) std::swap(a0, a1);
    Vector2 e0 = c + Vector2(std::cos(a0), std::sin(a0)) * r;
    Vector2 e1 = c + Vector2(std::cos(a1), std::sin(a1)) * r;
    return {[c, r, t, a0, a1, e0, e1](Vector2 p) {
                Vector2 q = p - c;
                // atan2 gives -180 to 180 degrees, while an arc may pass that limit. For an arc
                // from 170 to 200, a point at -170 becomes 190 and is found inside.
                float a = std::atan2(q.y, q.x);
                // bring the angle into the arc's turn
                while (a < a0) a += 2 * 3.14159265358979f;
                while (a > a0 + 2 * 3.14159265358979f) a -= 2 * 3.14159265358979f;
                if (a <= a1) return std::abs(Len(q) - r) - t;
                // Beyond the sweep, the nearer end point with radius t forms a round cap.
                return std::min(Len(p - e0), Len(p - e1)) - t;
            },
            Box2::Around(c, Vector2(r + t))};
}

Shape Union(Shape a, Shape b) {
    // The box is worked out before the shapes are moved into the function.
    Box2 box = a.box.Union(b.box);
    return {[a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); }, box};
}

Shape Union(std::vector<Shape> parts) {
    if (parts.empty()) return {[](Vector2) { return 1e9f; }, {}};
    Box2 box = parts[0].box;
    for (auto& s : parts) box = box.Union(s.box);
    auto list = std::make_shared<std::vector<Shape>>(std::move(parts));
    return {[list](Vector2 p) {
                float d = 1e9f;
                for (auto& s : *list) d = std::min(d, s(p));
                return d;
            },
            box};
}

Shape Intersect(Shape a, Shape b) {
    Box2 box = a.box.Intersect(b.box);
    return {[a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); }, box};
}

// Negating b swaps its inside and outside, so max keeps what is in a and not in b. Cutting cannot
// enlarge a, so its box still holds.
Shape Subtract(Shape a, Shape b) {
    Box2 box = a.box;
    return {[a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), -b(p)); }, box};
}

Shape Offset(Shape a, float d) {
    // A negative d shrinks the shape, and the old box is then merely larger than needed.
    Box2 box = a.box.Expanded(std::max(d, 0.0f));
    return {[a = std::move(a), d](Vector2 p) { return a(p) - d; }, box};
}

Shape Transform(Shape a, Vector2 move, float deg, float scale, Vector2 pivot) {
    float rad = deg * kDeg;
    // the box of the moved shape: its four corners turned about the pivot
    Vector2 corners[4] = {a.box.min, {a.box.max.x, a.box.min.y}, a.box.max, {a.box.min.x, a.box.max.y}};
    Box2 box;
    for (int i = 0; i < 4; ++i) {
        Vector2 q = pivot + Rot(corners[i] - pivot, rad) * scale + move;
        box = i == 0 ? Box2{q, q} : box.Union({q, q});
    }
    // The point is taken back through the move, turn and scale, and the distance is scaled up
    // again. At scale 2, a unit circle about the pivot seen from 6 away gives (3 - 1) * 2 = 4. The
    // scale must be above zero.
    return {[a = std::move(a), move, rad, scale, pivot](Vector2 p) {
                Vector2 q = pivot + Rot(p - move - pivot, -rad) / scale;
                return a(q) * scale;
            },
            box};
}

}  // namespace shape

Paint Paint::Vertical(Color top, Color bottom, float y0, float y1) {
    Paint p;
    p.a = top;
    p.b = bottom;
    p.p0 = {0, y0};
    p.p1 = {0, y1};
    return p;
}

Paint Paint::Radial(Color inner, Color outer, Vector2 centre, float radius) {
    Paint p;
    p.a = inner;
    p.b = outer;
    p.p0 = centre;
    p.p1 = centre + Vector2(radius, 0);
    p.radial = true;
    return p;
}

// Points are projected on the line from p0 to p1, so Vertical depends on y alone: from 0 to 100, y
// = 25 gives t = 0.25. Beyond the ends the end colours continue.
Color Paint::At(Vector2 p) const {
    if (a == b) return a;
    float t;
    if (radial) {
        t = Len(p - p0) / std::max(Len(p1 - p0), 1e-6f);
    } else {
        Vector2 d = p1 - p0;
        float dd = glm::dot(d, d);
        t = dd > 0 ? glm::dot(p - p0, d) / dd : 0.0f;
    }
    return Mix(a, b, Clamp01(t));
}

// Text that does not parse gives white, and `alpha` multiplies the colour's own alpha.
Color Hex(const char* html, float alpha) {
    auto c = Color::FromHtml(html);
    Color out = c ? *c : Color::White();
    out.a *= alpha;
    return out;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Up to 1, k darkens towards black; above it, the colour moves towards white, a quarter of the way
// at 1.25 and fully at 2. Alpha is kept.
Color Shade(Color c, float k) {
    if (k <= 1) return {c.r * k, c.g * k, c.b * k, c.a};
    float t = Clamp01(k - 1);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Canvas::Canvas(int width, int height, float scale)
    : w_(width), h_(height), scale_(scale), px_(static_cast<size_t>(width * height), Color::Clear()) {}

// Blends over the pixel with alpha kept apart from colour, hence the division by outA.
// Half-covering white over opaque black gives grey 0.5 with alpha 1. x and y are not checked, so
// callers must stay inside the picture.
void Canvas::Cover(int x, int y, Color c, float coverage) {
    float a = c.a * coverage;
    if (a <= 0) return;
    Color& d = px_[static_cast<size_t>(y * w_ + x)];
    if (a == 1.0f) {  // opaque over anything is itself (what the sums below give, without the divisions)
        d = {c.r, c.g, c.b, 1.0f};
        return;
    }
    float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    float k = d.a * (1 - a);
    d = {(c.r * a + d.r * k) / outA, (c.g * a + d.g * k) / outA, (c.b * a + d.b * k) / outA, outA};
}

namespace {
// Shapes are painted in tiles of kTile x kTile pixels. One distance at a tile's centre tells
// whether the whole tile is surely outside (nothing to paint) or surely inside (every pixel fully
// covered, no distance needed per pixel): no shape's distance changes faster than one pixel per
// pixel, and the margin assumes two, as the fill's skip ahead does. The picture is the same.
constexpr int kTile = 8;
}  // namespace

// Calls fn with each tile's inclusive pixel bounds, its centre and a margin in pixels. The box is
// widened by a pixel so that soft edges are not cut off.
template <class F>
void Canvas::Visit(const Box2& box, F&& fn) {
    int x0 = std::max(0, static_cast<int>(std::floor(box.min.x * scale_)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(box.min.y * scale_)) - 1);
    int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(box.max.x * scale_)) + 1);
    int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(box.max.y * scale_)) + 1);
    for (int ty = y0; ty <= y1; ty += kTile)
        for (int tx = x0; tx <= x1; tx += kTile) {
            const int ex = std::min(tx + kTile - 1, x1), ey = std::min(ty + kTile - 1, y1);
            // the tile's centre (design units) and how far its corners are from it (pixels)
            const Vector2 centre((tx + ex + 1) * 0.5f / scale_, (ty + ey + 1) * 0.5f / scale_);
            // Measured between pixel centres: a full tile spans 7 by 7, so reach is about 4.95 and
            // the margin about 9.9.
            const float reach = 0.5f * std::sqrt(static_cast<float>((ex - tx) * (ex - tx) + (ey - ty) * (ey - ty)));
            fn(tx, ty, ex, ey, centre, 2.0f * reach);
        }
}

void Canvas::Fill(const Shape& s, const Paint& p, float alpha) {
    Visit(s.box, [&](int tx, int ty, int ex, int ey, Vector2 centre, float margin) {
        const float dc = s(centre) * scale_;
        if (dc - margin > 0.5f) return;  // every pixel at more than half a pixel outside
        // With a margin of 9.9, a centre at -12 pixels leaves every pixel at least 2.1 inside, so
        // the whole tile is covered.
        const bool inside = dc + margin < -0.5f;
        for (int y = ty; y <= ey; ++y)
            for (int x = tx; x <= ex;) {
                const Vector2 q((x + 0.5f) / scale_, (y + 0.5f) / scale_);
                const float d = inside ? -1.0f : s(q) * scale_;  // pixels to the edge
                // Coverage falls from 1 at half a pixel inside to 0 at half a pixel outside, with
                // 0.5 on the edge. An uncovered pixel at d = 10 lets the loop advance by 5.
                const float cov = Clamp01(0.5f - d);
                if (cov > 0) {
                    Color c = p.At(q);
                    c.a *= alpha;
                    Cover(x, y, c, cov);
                    ++x;
                    continue;
                }
                // Outside, the edge is d pixels away, and no shape's distance falls faster than one
                // pixel per pixel (two, to be safe): the pixels before it can be skipped untested.
                x += 1 + (d > 2.5f ? static_cast<int>((d - 0.5f) * 0.5f) : 0);
            }
    });
}

// The line is centred on the shape's edge, with half its width on either side.
void Canvas::Stroke(const Shape& s, float width, const Paint& p, float alpha) {
    float h = width * 0.5f;
    Visit(s.box.Expanded(h), [&](int tx, int ty, int ex, int ey, Vector2 centre, float margin) {
        // the band is |d| <= h: a tile whose every pixel is more than half a pixel beyond it paints nothing
        if ((std::abs(s(centre)) - h) * scale_ - margin > 0.5f) return;
        for (int y = ty; y <= ey; ++y)
            for (int x = tx; x <= ex; ++x) {
                const Vector2 q((x + 0.5f) / scale_, (y + 0.5f) / scale_);
                float cov = Clamp01(0.5f - (std::abs(s(q)) - h) * scale_);
                if (cov > 0) {
                    Color c = p.At(q);
                    c.a *= alpha;
                    Cover(x, y, c, cov);
                }
            }
    });
}

void Canvas::FillOutlined(const Shape& s, const Paint& fill, Color outline, float outlineWidth) {
    // The enlarged shape goes down first and the fill covers its middle, so the outline lies
    // outside the shape and shows through a translucent fill.
    Fill(shape::Offset(s, outlineWidth), outline);
    Fill(s, fill);
}

void Canvas::Glow(const Shape& s, Color c, float softness, float alpha) {
    // The minimum keeps a softness of zero from dividing by zero below.
    float soft = std::max(softness, 1e-3f);
    Visit(s.box.Expanded(soft), [&](int tx, int ty, int ex, int ey, Vector2 centre, float margin) {
        // Distances are in design units here, so the margin is converted from pixels.
        if (s(centre) - margin / scale_ >= soft) return;  // every pixel a full softness away
        for (int y = ty; y <= ey; ++y)
            for (int x = tx; x <= ex; ++x) {
                const Vector2 q((x + 0.5f) / scale_, (y + 0.5f) / scale_);
                float d = s(q);
                float cov = d <= 0 ? 1.0f : std::max(0.0f, 1.0f - d / soft);
                cov = cov * cov * (3 - 2 * cov);  // smoothstep falloff
                if (cov > 0) Cover(x, y, WithAlpha(c, c.a * alpha), cov);
            }
    });
}

void Canvas::Composite(const Canvas& src, const std::function<Color(Color)>& map) {
    // Pictures of different sizes are not combined, and the call then does nothing.
    if (src.w_ != w_ || src.h_ != h_) return;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Color p = src.At(x, y);
            if (p.a <= 0) continue;
            if (map) p = map(p);
            Cover(x, y, p, 1.0f);
        }
}

// Gives transparent pixels beside the art its colour while their alpha stays 0, so that bilinear
// sampling does not mix the empty pixels' colour into the edges. Two passes carry the colour two
// pixels out.
void Canvas::BleedEdges() {
    // each pass reads the picture as it stood before the pass; only the transparent pixels next
    // to colour change, so they are noted and written after the pass instead of copying it all
    struct Change {
        size_t at;
        Color c;
    };
    std::vector<Change> changes;
    for (int pass = 0; pass < 2; ++pass) {
        changes.clear();
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                const Color& c = px_[static_cast<size_t>(y * w_ + x)];
                if (c.a > 0) continue;
                float r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                        const Color& o = px_[static_cast<size_t>(ny * w_ + nx)];
                        // A transparent neighbour counts once it has a colour, which is how the
                        // second pass builds on the first.
                        if (o.a <= 0 && !(o.r > 0 || o.g > 0 || o.b > 0)) continue;
                        r += o.r;
                        g += o.g;
                        b += o.b;
                        n += 1;
                    }
                if (n > 0) changes.push_back({static_cast<size_t>(y * w_ + x), {r / n, g / n, b / n, 0}});
            }
        for (const Change& ch : changes) px_[ch.at] = ch.c;
    }
}

}  // namespace content
