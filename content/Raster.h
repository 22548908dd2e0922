#pragma once
// A small vector painter for the UI art: shapes are signed distance functions in design units
// (negative inside), painted with anti-aliased edges into an RGBA canvas. Every shape carries the
// box it can touch, so a fill only visits the pixels it may cover.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace content {

using eng::Color;
using eng::Vector2;

struct Box2 {
    Vector2 min{0, 0}, max{0, 0};
    static Box2 Around(Vector2 c, Vector2 half) { return {c - half, c + half}; }
    Box2 Union(const Box2& o) const;
    Box2 Intersect(const Box2& o) const;
    Box2 Expanded(float d) const { return {min - Vector2(d), max + Vector2(d)}; }
};

/// A shape: distance from a point to its edge (negative inside) and the box outside of which the
/// distance is surely positive.
struct Shape {
    std::function<float(Vector2)> d;
    Box2 box;
    float operator()(Vector2 p) const { return d(p); }
};

namespace shape {
Shape Circle(Vector2 c, float r);
Shape Ellipse(Vector2 c, Vector2 radii);
/// A box of half size `half` with rounded corners, turned by `deg` about its centre.
Shape Box(Vector2 c, Vector2 half, float radius = 0, float deg = 0);
/// A line from a to b with round caps of radius r.
Shape Segment(Vector2 a, Vector2 b, float r);
/// A closed polygon (either winding), its corners rounded by `round`.
Shape Polygon(std::vector<Vector2> points, float round = 0);
Shape Star(Vector2 c, float outer, float inner, int points, float deg = 0, float round = 0);
/// A ring of the given radius (middle of the band) and band thickness.
Shape Ring(Vector2 c, float r, float thickness);
/// Part of a ring between two angles (degrees, counter-clockwise from +x, y pointing down on screen
/// so "up" is -90), with round ends.
Shape Arc(Vector2 c, float r, float thickness, float fromDeg, float toDeg);
Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> parts);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
/// Grows (d > 0) or shrinks the shape.
Shape Offset(Shape a, float d);
/// The shape moved, turned (degrees) and scaled about `pivot`.
Shape Transform(Shape a, Vector2 move, float deg = 0, float scale = 1, Vector2 pivot = {0, 0});
}  // namespace shape

/// What a fill paints with: a colour, or a gradient between two points.
struct Paint {
    Color a = Color::White(), b = Color::White();
    Vector2 p0{0, 0}, p1{0, 1};
    bool radial = false;
    Paint() = default;
    Paint(Color c) : a(c), b(c) {}
    /// From `top` at y0 to `bottom` at y1 (design units).
    static Paint Vertical(Color top, Color bottom, float y0, float y1);
    static Paint Radial(Color inner, Color outer, Vector2 centre, float radius);
    Color At(Vector2 p) const;
};

Color Hex(const char* html, float alpha = 1.0f);
Color Mix(Color a, Color b, float t);
Color Shade(Color c, float k);  // k < 1 darker, > 1 lighter (towards white)
Color WithAlpha(Color c, float a);

/// An RGBA picture drawn in design units: `scale` pixels per unit, y pointing down.
class Canvas {
public:
    Canvas(int width, int height, float scale = 1.0f);
    int width() const { return w_; }
    int height() const { return h_; }
    float scale() const { return scale_; }
    /// Size in design units.
    Vector2 size() const { return {w_ / scale_, h_ / scale_}; }

    void Fill(const Shape& s, const Paint& p, float alpha = 1.0f);
    /// The edge band of width `width` centred on the outline.
    void Stroke(const Shape& s, float width, const Paint& p, float alpha = 1.0f);
    /// The shape with an outline of `outline` units all around it (drawn outside the shape).
    void FillOutlined(const Shape& s, const Paint& fill, Color outline, float outlineWidth);
    /// A soft blurred copy of the shape (drop shadows and glows).
    void Glow(const Shape& s, Color c, float softness, float alpha = 1.0f);

    const std::vector<Color>& pixels() const { return px_; }
    Color At(int x, int y) const { return px_[static_cast<size_t>(y * w_ + x)]; }
    /// Colours of transparent pixels are spread from their neighbours so that filtering at the
    /// edges does not bleed black in.
    void BleedEdges();
    /// Draws another canvas of the same size over this one, each pixel passed through `map` first.
    void Composite(const Canvas& src, const std::function<Color(Color)>& map = {});

private:
    void Cover(int x, int y, Color c, float coverage);
    template <class F>
    void Visit(const Box2& box, F&& fn);
    int w_, h_;
    float scale_;
    std::vector<Color> px_;
};

}  // namespace content
