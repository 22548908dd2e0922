/*
 * Draws the game's icons, skin portraits and landscape thumbnails as layered vector shapes on a
 * Canvas. Coordinates are laid out for a canvas about 100 units wide with y growing downwards, so
 * a negative y offset moves a part up. Small icons take a centre and a size and are reused inside
 * larger ones, such as the weapon in a fragment or the star on the badge. Later fills cover
 * earlier ones, so the usual order is outline, body, details, highlight, and moving a call changes
 * what is visible.
 */
#include "content/Icons.h"

#include <cmath>

namespace content::icons {

using namespace shape;
namespace {
// Shape angles are in degrees; this converts them where std::cos and std::sin need radians.
constexpr float kPi = 3.14159265358979f;
Vector2 V(float x, float y) { return {x, y}; }
const Color kHighlight = WithAlpha(pal::White, 0.45f);

// the shape with the house outline under it
void Outlined(Canvas& c, const Shape& s, const Paint& fill, float line = kLine) {
    c.FillOutlined(s, fill, pal::Outline, line);
}
}  // namespace

// The face is smaller than the coin and sits slightly high, which leaves a rim that is thicker
// below: with r = 32 about 4.5 units show at the top and 8.3 at the bottom.
void Coin(Canvas& c, Vector2 o, float r) {
    Outlined(c, Circle(o, r), pal::GoldDark);
    c.Fill(Circle(o + V(0, -r * 0.06f), r * 0.8f), Paint::Vertical(pal::GoldLight, pal::Gold, o.y - r, o.y + r * 0.6f));
    c.Fill(shape::Star(o + V(0, -r * 0.04f), r * 0.42f, r * 0.2f, 5, 0, r * 0.04f), Shade(pal::GoldDark, 1.05f));
    c.Fill(Arc(o, r * 0.62f, r * 0.12f, 200, 250), kHighlight);
}

// The larger coin is drawn second so that it overlaps the smaller one behind it.
void CoinStack(Canvas& c) {
    Coin(c, V(62, 38), 26);
    Coin(c, V(40, 60), 32);
}

void Gem(Canvas& c, Vector2 o, float r, Color light, Color dark) {
    // Maps gem units to the canvas: x = 1 is the widest point, r to the right of the centre.
    auto P = [&](float x, float y) { return o + V(x * r, y * r); };
    Shape gem = Polygon({P(-0.55f, -0.62f), P(0.55f, -0.62f), P(1.0f, -0.12f), P(0, 0.9f), P(-1.0f, -0.12f)}, r * 0.04f);
    Outlined(c, gem, Paint::Vertical(Shade(light, 1.2f), dark, o.y - r * 0.6f, o.y + r * 0.9f));
    // The crown facet reuses the upper corners of the gem, so changing the outline means changing
    // this polygon as well. The facets carry no outline of their own.
    c.Fill(Polygon({P(-0.55f, -0.62f), P(0.55f, -0.62f), P(1.0f, -0.12f), P(-1.0f, -0.12f)}), WithAlpha(Shade(light, 1.35f), 0.85f));
    c.Fill(Polygon({P(-0.3f, -0.12f), P(0.3f, -0.12f), P(0, 0.8f)}), WithAlpha(Shade(light, 1.15f), 0.6f));
    c.Fill(Polygon({P(-0.42f, -0.52f), P(-0.12f, -0.52f), P(-0.3f, -0.22f)}), WithAlpha(pal::White, 0.8f));
}

void Drumstick(Canvas& c, Vector2 o, float s) {
    Shape meat = Ellipse(o + V(-s * 0.12f, -s * 0.1f), V(s * 0.36f, s * 0.3f));
    // Turns the meat by -35 degrees about o; the bone is already laid out diagonally and is not
    // turned.
    meat = Transform(meat, V(0, 0), -35, 1, o);
    Shape bone = Segment(o + V(s * 0.1f, s * 0.08f), o + V(s * 0.32f, s * 0.3f), s * 0.07f);
    Shape knobs = Union(Circle(o + V(s * 0.4f, s * 0.3f), s * 0.08f), Circle(o + V(s * 0.32f, s * 0.4f), s * 0.08f));
    // Growing the union rather than each part gives one outline round the whole silhouette, with
    // no dark lines where the bone meets the meat.
    c.Fill(Offset(Union({meat, bone, knobs}), kLine), pal::Outline);
    c.Fill(Union(bone, knobs), pal::Bone);
    c.Fill(meat, Paint::Vertical(pal::Meat, pal::MeatDark, o.y - s * 0.4f, o.y + s * 0.2f));
    // The highlight takes the same turn about the same pivot as the meat, or it would slide off
    // its slope.
    c.Fill(Transform(Ellipse(o + V(-s * 0.2f, -s * 0.22f), V(s * 0.14f, s * 0.07f)), V(0, 0), -35, 1, o), kHighlight);
}

void Bow(Canvas& c, Vector2 o, float s, bool dark) {
    Color wood = dark ? pal::GrayDark : pal::Wood, woodLight = dark ? pal::Gray : Shade(pal::Wood, 1.3f);
    Color string = dark ? pal::Gray : pal::Cream;
    // The arc's centre lies right of o so that the limb, which bulges left, and the string balance
    // around o.
    Vector2 cc = o + V(s * 0.3f, 0);
    float r = s * 0.5f;
    Shape limb = Arc(cc, r, s * 0.1f, 128, 232);
    // The string must end where the limb ends, so these angles repeat the arc's 128 and 232
    // degrees. They are symmetric about 180, which makes the string vertical: both ends lie 0.31 s
    // left of cc, almost exactly at o.x.
    float a0 = 128 * kPi / 180, a1 = 232 * kPi / 180;
    Vector2 e0 = cc + V(std::cos(a0), std::sin(a0)) * r, e1 = cc + V(std::cos(a1), std::sin(a1)) * r;
    Shape str = Segment(e0, e1, s * 0.018f);
    Shape grip = Box(cc + V(-r, 0), V(s * 0.075f, s * 0.11f), s * 0.03f);
    Shape arrow = Segment(cc + V(-r - s * 0.1f, 0), cc + V(-r * 0.05f, 0), s * 0.02f);
    Shape head = Polygon({cc + V(-r - s * 0.2f, 0), cc + V(-r - s * 0.08f, -s * 0.07f), cc + V(-r - s * 0.08f, s * 0.07f)});
    c.Fill(Offset(Union({limb, str, grip, arrow, head}), kLine * 0.9f), pal::Outline);
    // String and arrow go under the limb, and the grip comes last to cover the point where the
    // arrow crosses the bow.
    c.Fill(str, string);
    c.Fill(arrow, dark ? pal::Gray : pal::WoodDark);
    c.Fill(head, dark ? pal::GrayDark : pal::SteelDark);
    c.Fill(limb, Paint::Vertical(woodLight, wood, o.y - r, o.y + r));
    c.Fill(grip, dark ? pal::GrayDark : pal::Red);
}

void Sword(Canvas& c, Vector2 o, float s, bool dark) {
    // The sword is modelled upright, blade towards negative y, in units of s. T then turns every
    // part by 45 degrees about o, so new parts can be placed upright as well.
    auto P = [&](float x, float y) { return o + V(x * s, y * s); };
    Shape blade = Polygon({P(0, -0.47f), P(0.085f, -0.36f), P(0.085f, 0.12f), P(-0.085f, 0.12f), P(-0.085f, -0.36f)}, s * 0.01f);
    Shape guard = Box(P(0, 0.16f), V(s * 0.21f, s * 0.05f), s * 0.03f);
    Shape handle = Box(P(0, 0.3f), V(s * 0.045f, s * 0.11f), s * 0.02f);
    Shape pommel = Circle(P(0, 0.43f), s * 0.065f);
    auto T = [&](Shape sh) { return Transform(std::move(sh), V(0, 0), 45, 1, o); };
    Shape all = T(Union({blade, guard, handle, pommel}));
    c.Fill(Offset(all, kLine * 0.9f), pal::Outline);
    // Only the shape is turned; the gradient still runs straight down the canvas between these y
    // values.
    c.Fill(T(blade), Paint::Vertical(dark ? pal::Gray : pal::White, dark ? pal::GrayDark : pal::SteelDark, o.y - s * 0.4f, o.y + s * 0.2f));
    c.Fill(T(Polygon({P(0, -0.44f), P(0.03f, -0.36f), P(0.03f, 0.1f), P(0, 0.1f)})), WithAlpha(pal::White, dark ? 0.3f : 0.7f));
    c.Fill(T(guard), dark ? pal::GrayDark : pal::Gold);
    c.Fill(T(handle), dark ? pal::GrayDark : pal::WoodDark);
    c.Fill(T(pommel), dark ? pal::Gray : pal::Gold);
}

void Star(Canvas& c, Vector2 o, float r, bool lit) {
    // The shape:: prefix selects the shape builder, since plain Star here names the icon function.
    Shape st = shape::Star(o, r, r * 0.5f, 5, 0, r * 0.1f);
    if (lit) {
        Outlined(c, st, Paint::Vertical(pal::GoldLight, pal::Orange, o.y - r, o.y + r));
        c.Fill(shape::Star(o + V(-r * 0.08f, -r * 0.1f), r * 0.45f, r * 0.22f, 5, 0, r * 0.05f), WithAlpha(pal::White, 0.4f));
    } else {
        Outlined(c, st, Paint::Vertical(Hex("#8E93A3"), Hex("#5E6272"), o.y - r, o.y + r));
    }
}

void Heart(Canvas& c, Vector2 o, float s, Color fill) {
    // Two circles form the lobes and a triangle the point. The triangle's upper corners at 0.45 s
    // stay just inside the circles' outer edge at 0.47 s, which keeps the sides smooth.
    Shape h = Union({Circle(o + V(-s * 0.22f, -s * 0.1f), s * 0.25f), Circle(o + V(s * 0.22f, -s * 0.1f), s * 0.25f),
                     Polygon({o + V(-s * 0.45f, 0), o + V(s * 0.45f, 0), o + V(0, s * 0.45f)}, s * 0.03f)});
    Outlined(c, h, Paint::Vertical(Shade(fill, 1.25f), fill, o.y - s * 0.35f, o.y + s * 0.4f));
    c.Fill(Circle(o + V(-s * 0.26f, -s * 0.16f), s * 0.08f), kHighlight);
}

void Bolt(Canvas& c, Vector2 o, float s, Color fill) {
    auto P = [&](float x, float y) { return o + V(x * s, y * s); };
    // The corners run once round the bolt in order; swapping two of them would make the outline
    // cross itself.
    Shape b = Polygon({P(0.12f, -0.48f), P(-0.28f, 0.06f), P(-0.02f, 0.06f), P(-0.14f, 0.48f), P(0.3f, -0.1f), P(0.04f, -0.1f)}, s * 0.02f);
    Outlined(c, b, Paint::Vertical(Shade(fill, 1.4f), fill, o.y - s * 0.5f, o.y + s * 0.5f));
}

// The shard has fixed canvas coordinates, so unlike the weapon drawn over it, it cannot be moved
// or scaled by arguments.
void Fragment(Canvas& c, bool sword) {
    Shape shard = Polygon({V(50, 6), V(80, 22), V(92, 52), V(74, 90), V(44, 94), V(16, 72), V(10, 38), V(30, 16)}, 3);
    Outlined(c, shard, Paint::Vertical(Hex("#C9A8FF"), pal::PurpleDark, 6, 94));
    c.Fill(Polygon({V(50, 12), V(76, 26), V(56, 40), V(30, 22)}), WithAlpha(pal::White, 0.35f));
    if (sword) Sword(c, V(51, 52), 56);
    else Bow(c, V(48, 52), 58);
}

void ExpBadge(Canvas& c) {
    Outlined(c, Circle(V(50, 50), 40), Paint::Vertical(Hex("#8EE3FF"), pal::BlueDark, 10, 90));
    Star(c, V(50, 52), 26, true);
}

// The background of the skill icons. Box takes half extents, so 44 around 50 spans 6 to 94, the
// same range as the gradient.
void Tile(Canvas& c, Color top, Color bottom) {
    Shape t = Box(V(50, 50), V(44, 44), 18);
    Outlined(c, t, Paint::Vertical(top, bottom, 6, 94));
    // A gloss over the upper half, cut to the tile so that it cannot spill over the edge.
    c.Fill(Intersect(Box(V(50, 30), V(38, 18), 14), t), WithAlpha(pal::White, 0.18f));
}

void Whirlwind(Canvas& c) {
    Tile(c, Hex("#7FD0FF"), Hex("#3A6FD8"));
    for (int i = 0; i < 3; ++i) {
        // Three arcs start 120 degrees apart and sweep 80, leaving gaps of 40. Each radius is 2
        // smaller than the last (30, 28, 26), which gives a slight spiral.
        float a = i * 120.0f;
        c.Fill(Offset(Arc(V(50, 50), 30 - i * 2.0f, 5, a, a + 80), 2.5f), pal::Outline);
        c.Fill(Arc(V(50, 50), 30 - i * 2.0f, 5, a, a + 80), WithAlpha(pal::White, 0.95f));
    }
    // Drawn last so that the sword lies over the swirl.
    Sword(c, V(50, 50), 52);
}

void ArrowRain(Canvas& c) {
    Tile(c, Hex("#FFB27A"), Hex("#D8503A"));
    auto arrow = [&](Vector2 tip, float len) {
        // Unit direction of flight, down and slightly right. Everything else is measured back from
        // the tip: for tip (34, 64) and length 40 the tail lands near (21, 26).
        Vector2 dir = glm::normalize(V(0.35f, 1.0f));
        Vector2 tail = tip - dir * len;
        Vector2 side = V(-dir.y, dir.x);
        // The shaft stops 6 units short of the tip, inside the 11 unit long head, so its end does
        // not poke through the point.
        Shape shaft = Segment(tail, tip - dir * 6.0f, 2.2f);
        Shape head = Polygon({tip, tip - dir * 11.0f + side * 6.0f, tip - dir * 11.0f - side * 6.0f});
        Shape feather = Polygon({tail, tail + dir * 8.0f + side * 5.0f, tail + dir * 12.0f, tail + dir * 8.0f - side * 5.0f});
        c.Fill(Offset(Union({shaft, head, feather}), 3), pal::Outline);
        c.Fill(shaft, pal::Wood);
        c.Fill(head, pal::Steel);
        c.Fill(feather, pal::Red);
    };
    arrow(V(34, 64), 40);
    arrow(V(56, 80), 44);
    arrow(V(76, 58), 38);
}

// Draws frame i of an n-frame loop. n must not be 0, as the phase divides by it.
void Flame(Canvas& c, int i, int n) {
    // One full turn over n frames. The sways use whole multiples of this phase, so frame n would
    // equal frame 0 and the loop closes without a jump.
    float ph = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    Vector2 base = V(50, 72);
    // Builds one tongue of fire around base. Offsets grow with scale, so smaller layers keep the
    // same foot. At scale 1 the tip is at y = 4 and swings from x = 42 to 62 as sway goes from -1
    // to 1.
    auto flame = [&](float scale, float sway) {
        float s = scale;
        return Union({Circle(base, 22 * s),
                      Polygon({base + V(-22 * s, -2 * s), base + V((-10 + sway * 6) * s, -40 * s),
                               base + V((2 + sway * 10) * s, -68 * s), base + V((8 - sway * 4) * s, -40 * s),
                               base + V(22 * s, -2 * s)},
                              3 * s),
                      Polygon({base + V(-20 * s, -8 * s), base + V((-26 - sway * 6) * s, -36 * s), base + V(-6 * s, -22 * s)}, 2 * s),
                      Polygon({base + V(20 * s, -8 * s), base + V((24 + sway * 5) * s, -44 * s), base + V(6 * s, -24 * s)}, 2 * s)});
    };
    // The middle layer sways twice per loop and out of phase, and the core sways against the outer
    // flame, so the layers do not move as one piece.
    float sway = std::sin(ph), sway2 = std::sin(ph * 2 + 1.3f);
    c.Glow(flame(1.05f, sway), WithAlpha(Hex("#FF6A2A"), 0.55f), 10);
    c.Fill(flame(1.0f, sway), Paint::Vertical(Hex("#FF7A2F"), Hex("#E8352A"), 10, 90));
    c.Fill(Transform(flame(0.68f, sway2), V(0, 0), 0, 1, base), Paint::Vertical(Hex("#FFC23A"), Hex("#FF8A2A"), 30, 90));
    c.Fill(Transform(flame(0.38f, -sway), V(0, 0), 0, 1, base), Hex("#FFF3A0"));
}

void Portrait(Canvas& c, const SkinLook& k, bool silhouette) {
    Color shadow = Hex("#3A3850"), rim = Hex("#8C8AA8");
    auto paint = [&](Color col) { return silhouette ? Paint(shadow) : Paint(col); };
    // The box cuts the ellipse to y 72 to 100, leaving only the shoulders.
    Shape body = Intersect(Ellipse(V(50, 100), V(38, 30)), Box(V(50, 86), V(46, 14)));
    Shape head = Circle(V(50, 50), 25);
    Shape hat;
    switch (k.hat_kind) {
        case SkinLook::Hat::Hood:
            // The box cut out of the hood spans x 32 to 68 and y 46 to 78, which leaves the eyes
            // and mouth in view.
            hat = Subtract(Union(Circle(V(50, 46), 30), Polygon({V(22, 54), V(50, 16), V(78, 54)})), Box(V(50, 62), V(18, 16), 10));
            break;
        case SkinLook::Hat::Headband: hat = Box(V(50, 36), V(27, 5), 4); break;
        case SkinLook::Hat::HornHelmet:
            hat = Union({Intersect(Circle(V(50, 48), 29), Box(V(50, 30), V(30, 16))),
                         Polygon({V(24, 30), V(10, 8), V(32, 22)}, 2), Polygon({V(76, 30), V(90, 8), V(68, 22)}, 2)});
            break;
        case SkinLook::Hat::Cowboy:
            hat = Union(Ellipse(V(50, 34), V(40, 7)), Box(V(50, 22), V(20, 13), 8));
            break;
        // The hole sits 6 units lower than the fur, so the ring is 16 thick above the face and
        // only 4 below it.
        case SkinLook::Hat::FurHood: hat = Subtract(Circle(V(50, 48), 33), Circle(V(50, 54), 23)); break;
        case SkinLook::Hat::Tricorn:
            hat = Polygon({V(16, 34), V(50, 10), V(84, 34), V(50, 30)}, 4);
            break;
        case SkinLook::Hat::Crown:
            hat = Polygon({V(27, 34), V(27, 14), V(38, 24), V(50, 8), V(62, 24), V(73, 14), V(73, 34)}, 2);
            break;
    }
    // The silhouette variant shows nothing but the joined outline: a rim 3 units wide around one
    // flat shadow. It returns before the clothes and face are drawn.
    if (silhouette) {
        c.Fill(Offset(Union({body, head, hat}), 3), rim);
        c.Fill(Union({body, head, hat}), shadow);
        return;
    }
    c.Fill(Offset(Union({body, head, hat}), kLine), pal::Outline);
    c.Fill(body, paint(k.tunic));
    c.Fill(Intersect(body, Box(V(50, 80), V(6, 14))), paint(k.tunicTrim));
    c.Fill(head, paint(k.skin));
    // Hair is the top of the head circle down to y = 38. The hat is painted afterwards and hides
    // whatever it covers.
    c.Fill(Intersect(Circle(V(50, 50), 25), Box(V(50, 30), V(26, 8))), paint(k.hair));
    c.Fill(hat, paint(k.hat));
    if (k.hat_kind == SkinLook::Hat::Cowboy || k.hat_kind == SkinLook::Hat::Tricorn || k.hat_kind == SkinLook::Hat::Crown ||
        k.hat_kind == SkinLook::Hat::HornHelmet)
        c.Fill(Intersect(hat, Box(V(50, 32), V(40, 2.5f))), paint(k.hatTrim));
    // The loose end of the headband reaches beyond the hat shape, so it is drawn as a separate
    // piece without an outline.
    if (k.hat_kind == SkinLook::Hat::Headband) c.Fill(Polygon({V(74, 34), V(88, 26), V(84, 40)}, 1), paint(k.hatTrim));
    // face
    c.Fill(Circle(V(41, 52), 3.4f), pal::Outline);
    c.Fill(Circle(V(59, 52), 3.4f), pal::Outline);
    c.Fill(Circle(V(42, 51), 1.2f), pal::White);
    c.Fill(Circle(V(60, 51), 1.2f), pal::White);
    c.Fill(Circle(V(35, 60), 4), WithAlpha(pal::Pink, 0.5f));
    c.Fill(Circle(V(65, 60), 4), WithAlpha(pal::Pink, 0.5f));
    // With y pointing down, 30 to 150 degrees is the lower part of the circle, which reads as a
    // smile.
    c.Fill(Arc(V(50, 58), 6, 2.2f, 30, 150), pal::Outline);
}

void Landscape(Canvas& c, const std::string& theme) {
    Shape frame = Box(V(50, 35), V(46, 31), 12);
    // Scenery may be drawn larger than the picture, which spans x 4 to 96 and y 4 to 66; every
    // piece goes through clip to stay within the rounded frame.
    auto clip = [&](Shape s) { return Intersect(std::move(s), frame); };
    // The default sky serves Jungle and any theme name not matched below; an unknown name also
    // gets the Isles scenery.
    Color skyTop = Hex("#8FE3FF"), skyBottom = Hex("#E6FBFF");
    if (theme == "Volcano") skyTop = Hex("#FF9A6B"), skyBottom = Hex("#FFD9A8");
    if (theme == "Canyon") skyTop = Hex("#FFC77A"), skyBottom = Hex("#FFF0C8");
    if (theme == "Tundra") skyTop = Hex("#A9C8FF"), skyBottom = Hex("#F2F7FF");
    c.Fill(Offset(frame, kLine), pal::Outline);
    c.Fill(frame, Paint::Vertical(skyTop, skyBottom, 4, 50));
    if (theme == "Jungle") {
        c.Fill(clip(Circle(V(24, 78), 34)), Hex("#3FA34D"));
        c.Fill(clip(Circle(V(76, 82), 36)), Hex("#5CC24E"));
        c.Fill(clip(Segment(V(66, 50), V(62, 22), 2.5f)), pal::WoodDark);
        // Palm leaves fan out around the trunk's top at (62, 22). Negative angles point up: -150
        // degrees puts a leaf near (54, 19.5).
        for (float a : {-150.f, -110.f, -70.f, -30.f})
            c.Fill(clip(Ellipse(V(62, 22) + V(std::cos(a * kPi / 180) * 9, std::sin(a * kPi / 180) * 5), V(9, 3.5f))), Hex("#2E8B3A"));
        c.Fill(clip(Circle(V(22, 18), 7)), Hex("#FFF2A0"));
    } else if (theme == "Volcano") {
        c.Fill(clip(Polygon({V(8, 70), V(40, 20), V(60, 20), V(92, 70)}, 2)), Hex("#6B3A3A"));
        c.Fill(clip(Polygon({V(40, 20), V(60, 20), V(56, 30), V(50, 26), V(44, 32)})), Hex("#FF6A2A"));
        c.Fill(clip(Polygon({V(47, 28), V(53, 28), V(58, 66), V(44, 66)})), Hex("#FF8A2A"));
        c.Fill(clip(Circle(V(50, 12), 6)), WithAlpha(Hex("#5A4A4A"), 0.6f));
        c.Fill(clip(Circle(V(58, 6), 5)), WithAlpha(Hex("#5A4A4A"), 0.5f));
    } else if (theme == "Canyon") {
        c.Fill(clip(Box(V(22, 56), V(16, 24), 2)), Hex("#D9763A"));
        c.Fill(clip(Box(V(22, 40), V(16, 3), 1)), Hex("#B85A2A"));
        c.Fill(clip(Box(V(74, 60), V(20, 18), 2)), Hex("#E88A46"));
        c.Fill(clip(Box(V(74, 48), V(20, 3), 1)), Hex("#C06633"));
        // The ground is drawn after the rocks to hide their feet. It reaches y = 74, and the clip
        // ends it at 66.
        c.Fill(clip(Box(V(50, 68), V(46, 6))), Hex("#F2B36B"));
        c.Fill(clip(Circle(V(52, 16), 7)), Hex("#FFF2A0"));
    } else if (theme == "Tundra") {
        c.Fill(clip(Polygon({V(4, 66), V(36, 18), V(66, 66)}, 2)), Hex("#7E9CCB"));
        // The snow cap shares its peak with the mountain at (36, 18), so both must move together.
        c.Fill(clip(Polygon({V(36, 18), V(44, 30), V(38, 28), V(32, 32), V(29, 28)})), pal::White);
        c.Fill(clip(Polygon({V(44, 66), V(72, 28), V(100, 66)}, 2)), Hex("#9AB6E0"));
        c.Fill(clip(Polygon({V(72, 28), V(79, 38), V(72, 36), V(66, 38)})), pal::White);
        c.Fill(clip(Box(V(50, 66), V(46, 6))), pal::White);
        c.Fill(clip(Polygon({V(80, 62), V(86, 44), V(92, 62)})), Hex("#2F7A4A"));
    } else {  // Isles
        // Sea, sand, bush and palm are stacked from back to front, each covering the foot of the
        // one before or standing on it.
        c.Fill(clip(Box(V(50, 58), V(46, 14))), Paint::Vertical(Hex("#3FC1E8"), Hex("#2283C8"), 44, 70));
        c.Fill(clip(Ellipse(V(48, 50), V(24, 8))), Hex("#FFE29A"));
        c.Fill(clip(Circle(V(48, 46), 10)), Hex("#5CC24E"));
        c.Fill(clip(Segment(V(56, 44), V(60, 22), 2)), pal::WoodDark);
        for (float a : {-160.f, -110.f, -60.f, -20.f})
            c.Fill(clip(Ellipse(V(60, 22) + V(std::cos(a * kPi / 180) * 8, std::sin(a * kPi / 180) * 4), V(8, 3))), Hex("#2E8B3A"));
        c.Fill(clip(Ellipse(V(20, 60), V(8, 2))), WithAlpha(pal::White, 0.6f));
        c.Fill(clip(Ellipse(V(80, 64), V(10, 2))), WithAlpha(pal::White, 0.6f));
    }
    // The border is stroked again at the end because the clipped scenery runs right up to the
    // frame's edge.
    c.Stroke(frame, kLine, pal::Outline);
}

}  // namespace content::icons
