// The sprite atlases, drawn from vector shapes the first time each is asked for.
#include "content/Atlases.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "content/Icons.h"
#include "content/Palette.h"

namespace content {

using namespace shape;

namespace {

constexpr float kPi = 3.14159265358979f;
Vector2 V(float x, float y) { return {x, y}; }

// One sprite waiting to be drawn. RecipesOf fills these with positional brace lists, so the field
// order here must match those lists. Pack turns each recipe into a sprite and keeps it inside the
// callback that draws it later.
struct Recipe {
    std::string name;
    int w = 128, h = 128;
    // Pack derives the canvas scale as w / designWidth, and the height follows the same scale. A
    // 120 pixel icon with the default 100 units is drawn at 1.2, and a 200 x 140 picture with 100
    // units has 70 units of height to draw in.
    float designWidth = 100;         // the drawing's coordinate width
    // Counted in pixels, not design units. The two agree only where designWidth equals w, as it
    // does for every recipe here with a border.
    eng::Vector4 border{0, 0, 0, 0};  // 9-slice border in pixels
    std::function<void(Canvas&)> draw;
};

// Re-colours a drawing by its brightness between two colours (the blue and dark variants).
std::function<void(Canvas&)> Tinted(std::function<void(Canvas&)> draw, Color dark, Color light) {
    // The drawing and both colours are captured by value because the returned function runs long
    // after Tinted has returned.
    return [draw = std::move(draw), dark, light](Canvas& c) {
        // The scratch canvas has the same size and scale as the target, so the recoloured pixels
        // land exactly where the plain drawing would put them.
        Canvas tmp(c.width(), c.height(), c.scale());
        draw(tmp);
        c.Composite(tmp, [&](Color p) {
            // The weights add up to 1, so a colour with channels in 0..1 gives a brightness in
            // 0..1, with green counting most.
            float l = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
            // The power of 0.8 lifts the middle tones towards the light colour: a brightness of
            // 0.5 becomes about 0.57, while 0 and 1 stay put. Alpha is carried over unchanged,
            // which keeps the silhouette and its soft edges.
            return WithAlpha(Mix(dark, light, std::pow(l, 0.8f)), p.a);
        });
    };
}

// The line width is in design units, so its thickness in pixels depends on the recipe's scale.
void Outlined(Canvas& c, const Shape& s, const Paint& fill, float line = icons::kLine) {
    c.FillOutlined(s, fill, pal::Outline, line);
}

// ---------------------------------------------------------------- Main: tabs and settings
void TabFrame(Canvas& c, Color top, Color bottom) {
    // A box is given by its centre and half sizes: this one covers x 10 to 310 and y 10 to 174.
    // The gradient below uses the same 10 and 174, and the margin of 10 leaves room for the
    // outline of 6.
    Shape f = Box(V(160, 92), V(150, 82), 40);
    Outlined(c, f, Paint::Vertical(top, bottom, 10, 174), 6);
    // Cutting the highlight with the frame keeps it from spilling past the rounded corners if
    // either box is changed.
    c.Fill(Intersect(Box(V(160, 50), V(136, 32), 30), f), WithAlpha(pal::White, 0.25f));
}

void DepotIcon(Canvas& c) {
    icons::Bow(c, V(42, 50), 70);
    icons::Sword(c, V(58, 52), 70);
}

void ArenaIcon(Canvas& c) {
    Shape shield = Polygon({V(50, 8), V(86, 20), V(82, 58), V(50, 92), V(18, 58), V(14, 20)}, 4);
    Outlined(c, shield, Paint::Vertical(Hex("#FF7A5A"), pal::RedDark, 8, 92));
    c.Fill(Offset(Polygon({V(50, 18), V(76, 27), V(73, 56), V(50, 81), V(27, 56), V(24, 27)}, 2), 0), WithAlpha(pal::White, 0.2f));
    icons::Star(c, V(50, 48), 22, true);
}

void GrillIcon(Canvas& c) {
    // The circle covers y 16 to 84 and the box starts at y 50, so only the lower half of the
    // circle is left as the bowl. Its gradient therefore runs from 50 to 84.
    Shape bowl = Intersect(Circle(V(50, 50), 34), Box(V(50, 70), V(36, 20)));
    Shape legs = Union(Segment(V(32, 72), V(24, 94), 3.5f), Segment(V(68, 72), V(76, 94), 3.5f));
    // One outline goes under legs and bowl together, so no dark seam appears where they meet. The
    // bowl is filled after the legs and covers their upper ends.
    c.Fill(Offset(Union(bowl, legs), icons::kLine), pal::Outline);
    c.Fill(legs, pal::GrayDark);
    c.Fill(bowl, Paint::Vertical(Hex("#5A5F70"), Hex("#2F3240"), 50, 84));
    c.Fill(Box(V(50, 52), V(36, 3), 2), pal::Gray);
    // Three flame tips stand on the rim at y 50. The middle one rises to y 30 and the outer two to
    // y 36, since y grows downwards.
    for (float x : {34.f, 50.f, 66.f}) c.Fill(Polygon({V(x - 5, 50), V(x, 36 - (x == 50 ? 6 : 0)), V(x + 5, 50)}, 1), pal::Orange);
    icons::Drumstick(c, V(50, 34), 52);
}

void Speaker(Canvas& c, bool on) {
    Shape sp = Polygon({V(14, 38), V(30, 38), V(50, 20), V(50, 80), V(30, 62), V(14, 62)}, 3);
    Outlined(c, sp, Paint::Vertical(on ? pal::White : pal::Gray, on ? Hex("#D8E6F5") : pal::GrayDark, 20, 80));
    if (on) {
        // Two sound waves with radii 14 and 27, each spanning 45 degrees either side of the
        // speaker's axis.
        for (int i = 0; i < 2; ++i) {
            Shape a = Arc(V(50, 50), 14.0f + i * 13, 6, -45, 45);
            c.Fill(Offset(a, 3), pal::Outline);
            c.Fill(a, pal::White);
        }
    } else {
        // The muted cross takes the place of the waves on the right, so the speaker itself has the
        // same shape in both states.
        Shape x = Union(Segment(V(62, 36), V(86, 64), 5), Segment(V(86, 36), V(62, 64), 5));
        c.Fill(Offset(x, 3), pal::Outline);
        c.Fill(x, pal::Red);
    }
}

void Phone(Canvas& c, bool on) {
    Shape ph = Box(V(50, 50), V(18, 32), 7);
    Outlined(c, ph, Paint::Vertical(on ? pal::White : pal::Gray, on ? Hex("#D8E6F5") : pal::GrayDark, 18, 82));
    c.Fill(Box(V(50, 46), V(12, 20), 3), on ? pal::Blue : pal::GrayDark);
    c.Fill(Circle(V(50, 74), 3), pal::Outline);
    if (on) {
        // The sign mirrors the shake marks about x 50. With s = 1 the zigzag swings between x 76
        // and 82, with s = -1 between 24 and 18.
        for (float s : {-1.f, 1.f}) {
            Shape w = Union(Segment(V(50 + s * 26, 34), V(50 + s * 32, 42), 3), Segment(V(50 + s * 32, 42), V(50 + s * 26, 50), 3));
            Shape w2 = Union(Segment(V(50 + s * 26, 50), V(50 + s * 32, 58), 3), Segment(V(50 + s * 32, 58), V(50 + s * 26, 66), 3));
            c.Fill(Union(w, w2), pal::Outline);
        }
    } else {
        Shape sl = Segment(V(22, 80), V(78, 20), 5);
        c.Fill(Offset(sl, 3), pal::Outline);
        c.Fill(sl, pal::Red);
    }
}

// ---------------------------------------------------------------- Main: the UI kit
void Panel9(Canvas& c, Color top, Color bottom, float alpha) {
    // Covers 6 to 122 on both axes, and the outline of 5 widens that to 1 to 127, just inside the
    // 128 pixel picture. The corner curve ends at 6 + 28 = 34, within the 44 pixel border given in
    // RecipesOf, so stretching the middle doesn't distort it.
    Shape p = Box(V(64, 64), V(58, 58), 28);
    c.Fill(Offset(p, 5), WithAlpha(pal::Outline, alpha));
    c.Fill(p, Paint::Vertical(WithAlpha(top, alpha), WithAlpha(bottom, alpha), 6, 122));
}

void Button9(Canvas& c, Color face) {
    Shape base = Box(V(64, 68), V(58, 54), 30);
    // The face sits 8 units higher than the base: it ends at y 114 and the base at 122, so a
    // darker lip shows below it. The lower curve of the face starts at y 84, 44 pixels above the
    // picture's bottom, which is why the 46 pixel border still contains it. Check that border if
    // the radius or the shift changes.
    Shape top = Box(V(64, 60), V(58, 54), 30);
    c.Fill(Offset(Union(base, top), 5), pal::Outline);
    c.Fill(base, Shade(face, 0.72f));
    c.Fill(top, Paint::Vertical(Shade(face, 1.25f), face, 8, 112));
    c.Fill(Intersect(Box(V(64, 32), V(50, 20), 18), top), WithAlpha(pal::White, 0.28f));
}

void BarTrack(Canvas& c) {
    // With the outline of 3 the track fills the whole 64 x 32 picture. Its 15 pixel borders leave
    // just 2 rows in the middle to stretch vertically.
    Shape b = Box(V(32, 16), V(29, 13), 13);
    c.Fill(Offset(b, 3), pal::Outline);
    c.Fill(b, Hex("#2B2440"));
}

void BarFill(Canvas& c) {
    // One unit smaller than the track's inner box on each side, in a picture of the same size, so
    // laid over the track it leaves a thin rim. Change the two boxes together.
    Shape b = Box(V(32, 16), V(28, 12), 12);
    c.Fill(b, Paint::Vertical(pal::White, Hex("#D6D6D6"), 4, 28));
    c.Fill(Box(V(32, 10), V(24, 3), 3), WithAlpha(pal::White, 0.6f));
}

void VideoIcon(Canvas& c) {
    Shape cam = Box(V(42, 50), V(28, 22), 8);
    Shape lens = Polygon({V(66, 42), V(90, 30), V(90, 70), V(66, 58)}, 2);
    Outlined(c, Union(cam, lens), Paint::Vertical(Hex("#FF8AA0"), pal::RedDark, 28, 72));
    c.Fill(Polygon({V(34, 38), V(54, 50), V(34, 62)}, 2), pal::White);
}

void CloseIcon(Canvas& c) {
    Outlined(c, Circle(V(50, 50), 40), Paint::Vertical(Hex("#FF8A80"), pal::RedDark, 10, 90));
    Shape x = Union(Segment(V(36, 36), V(64, 64), 6), Segment(V(64, 36), V(36, 64), 6));
    c.Fill(x, pal::White);
}

void BackIcon(Canvas& c) {
    Outlined(c, Circle(V(50, 50), 40), Paint::Vertical(Hex("#8EE3FF"), pal::BlueDark, 10, 90));
    Shape a = Union(Segment(V(34, 50), V(66, 50), 6), Union(Segment(V(34, 50), V(50, 34), 6), Segment(V(34, 50), V(50, 66), 6)));
    c.Fill(a, pal::White);
}

void GearIcon(Canvas& c) {
    std::vector<Shape> teeth;
    // Each box is a full bar through the centre and makes two opposite teeth. Eight bars in steps
    // of 22.5 degrees cover half a turn and so give sixteen evenly spaced teeth.
    for (int i = 0; i < 8; ++i) teeth.push_back(Box(V(50, 50), V(8, 40), 3, i * 22.5f));
    // The hole is cut after the bars and the disc are joined; cut from the disc alone, it would be
    // filled again by the bars.
    Shape gear = Subtract(Union(Union(teeth), Circle(V(50, 50), 32)), Circle(V(50, 50), 12));
    Outlined(c, gear, Paint::Vertical(pal::White, pal::SteelDark, 10, 90));
}

void ArrowIcon(Canvas& c, bool right) {
    // The sign mirrors the arrow about x 50: the tip is at x 78 for right and at 22 for left, with
    // the notch at 40 or 60.
    float s = right ? 1.f : -1.f;
    Shape a = Polygon({V(50 - s * 22, 14), V(50 + s * 28, 50), V(50 - s * 22, 86), V(50 - s * 10, 50)}, 4);
    Outlined(c, a, Paint::Vertical(pal::Yellow, pal::Orange, 14, 86));
}

void HandIcon(Canvas& c) {
    Shape palm = Box(V(52, 66), V(22, 20), 10);
    Shape finger = Box(V(40, 34), V(7, 24), 7);
    Shape fingers = Union({Box(V(56, 48), V(6, 10), 6), Box(V(68, 50), V(6, 9), 6), Box(V(78, 56), V(5, 8), 5)});
    Shape thumb = Box(V(30, 66), V(6, 12), 6, 30);
    // All parts are joined before outlining, so the line runs round the whole hand and not between
    // the fingers.
    Outlined(c, Union({palm, finger, fingers, thumb}), Paint::Vertical(pal::White, Hex("#F2E2D0"), 10, 90));
}

void ShineIcon(Canvas& c) {
    // Twelve rays start 30 degrees apart and are 12 degrees wide, which leaves gaps of 18. The
    // radial paint fades them to nothing at radius 50, the edge of the picture, so no hard ends
    // show.
    for (int i = 0; i < 12; ++i) {
        float a = i * 30.0f * kPi / 180;
        float b = (i * 30.0f + 12) * kPi / 180;
        c.Fill(Polygon({V(50, 50), V(50 + std::cos(a) * 50, 50 + std::sin(a) * 50), V(50 + std::cos(b) * 50, 50 + std::sin(b) * 50)}),
               Paint::Radial(WithAlpha(pal::GoldLight, 0.9f), WithAlpha(pal::GoldLight, 0.0f), V(50, 50), 50));
    }
    c.Glow(Circle(V(50, 50), 12), WithAlpha(pal::White, 0.9f), 14);
}

void LogoIcon(Canvas& c) {  // design 200 x 100
    Shape plaque = Box(V(100, 52), V(92, 40), 30);
    Outlined(c, plaque, Paint::Vertical(Hex("#FFB347"), Hex("#E8572E"), 12, 92), 6);
    c.Fill(Intersect(Box(V(100, 30), V(80, 16), 14), plaque), WithAlpha(pal::White, 0.3f));
    Canvas& cc = c;
    icons::Bow(cc, V(70, 52), 62);
    icons::Sword(cc, V(130, 52), 62);
    icons::Star(cc, V(100, 50), 16, true);
}

void JoystickBase(Canvas& c) {
    c.Fill(Circle(V(50, 50), 47), WithAlpha(pal::White, 0.18f));
    c.Stroke(Circle(V(50, 50), 45), 3, WithAlpha(pal::White, 0.7f));
}

void JoystickHandle(Canvas& c) {
    c.Fill(Circle(V(50, 50), 46), WithAlpha(pal::Outline, 0.6f));
    c.Fill(Circle(V(50, 50), 42), Paint::Vertical(pal::White, Hex("#CFE8FF"), 8, 92));
    c.Fill(Circle(V(44, 38), 14), WithAlpha(pal::White, 0.8f));
}

void JoystickDirection(Canvas& c) {  // points right from the middle of the base
    Shape chev = Polygon({V(84, 38), V(97, 50), V(84, 62), V(88, 50)}, 1);
    c.Fill(Offset(chev, 2), WithAlpha(pal::Outline, 0.5f));
    c.Fill(chev, pal::White);
    // The same radius of 45 as the ring stroked in JoystickBase, and both pictures are 256 pixels
    // wide, so the arc lies on the ring when the two are centred on each other. Move them
    // together.
    c.Fill(Arc(V(50, 50), 45, 4, -20, 20), WithAlpha(pal::White, 0.9f));
}

void PowerRing(Canvas& c) {
    c.Fill(Ring(V(50, 50), 44, 10), Paint::Vertical(pal::Yellow, pal::Orange, 4, 96));
}

void RedPoint(Canvas& c) {
    Outlined(c, Circle(V(50, 50), 40), Paint::Vertical(Hex("#FF7A70"), pal::RedDark, 10, 90), 6);
    c.Fill(Box(V(50, 40), V(6, 18), 6), pal::White);
    c.Fill(Circle(V(50, 70), 6), pal::White);
}

void MeatSingle(Canvas& c) { icons::Drumstick(c, V(48, 50), 92); }

// ---------------------------------------------------------------- buffs
void BuffAttack(Canvas& c) {
    icons::Tile(c, Hex("#FF9A8A"), pal::RedDark);
    icons::Sword(c, V(50, 50), 70);
}
void BuffAttackSpeed(Canvas& c) {
    icons::Tile(c, Hex("#FFE58A"), pal::Orange);
    icons::Bolt(c, V(50, 50), 66, pal::Yellow);
}
void BuffCritical(Canvas& c) {
    icons::Tile(c, Hex("#FFB86B"), Hex("#E0622E"));
    // Rings and ticks are built as shapes first, so that the dark outline is laid under all of
    // them at once and never crosses the white.
    Shape ring = Union(Ring(V(50, 50), 24, 7), Ring(V(50, 50), 9, 5));
    Shape cross = Union({Box(V(50, 18), V(3, 10)), Box(V(50, 82), V(3, 10)), Box(V(18, 50), V(10, 3)), Box(V(82, 50), V(10, 3))});
    c.Fill(Offset(Union(ring, cross), 3), pal::Outline);
    c.Fill(Union(ring, cross), pal::White);
}
void BuffMotility(Canvas& c) {
    icons::Tile(c, Hex("#A8F08A"), pal::GreenDark);
    Shape boot = Union(Box(V(50, 40), V(12, 22), 6), Box(V(58, 64), V(22, 10), 8));
    c.Fill(Offset(boot, 4), pal::Outline);
    c.Fill(boot, Paint::Vertical(pal::Wood, pal::WoodDark, 18, 74));
    // Three speed lines behind the boot, at y 36, 45 and 54, with half widths of 12, 10 and 8.
    for (int i = 0; i < 3; ++i) {
        Shape w = Box(V(24, 36.0f + i * 9), V(12.0f - i * 2, 2.5f), 2.5f);
        c.Fill(Offset(w, 2), pal::Outline);
        c.Fill(w, pal::White);
    }
}
void BuffRecover(Canvas& c) {
    icons::Tile(c, Hex("#FFB3CC"), Hex("#E0457A"));
    icons::Heart(c, V(50, 54), 64, pal::Pink);
    Shape plus = Union(Box(V(50, 46), V(4, 12), 2), Box(V(50, 46), V(12, 4), 2));
    c.Fill(plus, pal::White);
}

// ---------------------------------------------------------------- settlement tiles
std::function<void(Canvas&)> Glowing(std::function<void(Canvas&)> icon) {
    // The wrapped drawing is moved into the result, so the glow version owns it and can run at any
    // later time.
    return [icon = std::move(icon)](Canvas& c) {
        c.Glow(Circle(V(50, 50), 30), WithAlpha(pal::GoldLight, 0.7f), 18);
        // The icon is drawn on its own canvas of equal size and scale, then laid over the glow as
        // one finished picture.
        Canvas inner(c.width(), c.height(), c.scale());
        icon(inner);
        c.Composite(inner);
    };
}

// Lists the sprites of one atlas without drawing anything. The draw functions run after this
// returns, so they must own what they use: capture by value, never a local by reference. An
// unknown name gives an empty list, which BuildAtlas reports as null. A new atlas needs a branch
// here and an entry in AtlasNames.
std::vector<Recipe> RecipesOf(const std::string& atlas) {
    using F = std::function<void(Canvas&)>;
    std::vector<Recipe> r;
    // A square picture in 100 design units with no border; the same drawing can therefore be used
    // at several sizes.
    auto icon = [&](const std::string& name, int size, F draw) { r.push_back({name, size, size, 100, {0, 0, 0, 0}, std::move(draw)}); };
    // The design width equals the pixel size, so the drawing's units are pixels and can be
    // compared directly with the border b.
    auto nine = [&](const std::string& name, int size, float b, F draw) {
        r.push_back({name, size, size, static_cast<float>(size), {b, b, b, b}, std::move(draw)});
    };
    const Color blueDark = Hex("#1D6FA8"), blueLight = Hex("#BFEAFF");
    F coin = [](Canvas& c) { icons::Coin(c, V(50, 50), 42); };
    F gem = [](Canvas& c) { icons::Gem(c, V(50, 52), 42, pal::Diamond, pal::DiamondDark); };
    F bow = [](Canvas& c) { icons::Bow(c, V(44, 50), 84); };
    F sword = [](Canvas& c) { icons::Sword(c, V(50, 50), 86); };

    if (atlas == "Main") {
        // Written out in full because the picture isn't square, and its 320 units match its 320
        // pixels.
        r.push_back({"Frame1", 320, 184, 320, {0, 0, 0, 0}, [](Canvas& c) { TabFrame(c, pal::Yellow, pal::Orange); }});
        r.push_back({"Frame2", 320, 184, 320, {0, 0, 0, 0}, [](Canvas& c) { TabFrame(c, Hex("#F2FBFF"), Hex("#BFE7FF")); }});
        icon("WeaponsDepot", 120, DepotIcon);
        icon("WeaponsDepotBlue", 120, Tinted(DepotIcon, blueDark, blueLight));
        icon("GameLand", 120, ArenaIcon);
        icon("GameLandBlue", 120, Tinted(ArenaIcon, blueDark, blueLight));
        icon("Hook", 120, GrillIcon);
        icon("HookBlue", 120, Tinted(GrillIcon, blueDark, blueLight));
        icon("Audio", 110, [](Canvas& c) { Speaker(c, true); });
        icon("AudioShut", 110, [](Canvas& c) { Speaker(c, false); });
        icon("Vibrate", 110, [](Canvas& c) { Phone(c, true); });
        icon("VibrateShut", 110, [](Canvas& c) { Phone(c, false); });
        nine("Panel", 128, 44, [](Canvas& c) { Panel9(c, pal::Cream, Hex("#FFE8C2"), 1); });
        nine("PanelDark", 128, 44, [](Canvas& c) { Panel9(c, Hex("#3C3466"), Hex("#241E44"), 0.88f); });
        nine("ButtonGreen", 128, 46, [](Canvas& c) { Button9(c, pal::Green); });
        nine("ButtonBlue", 128, 46, [](Canvas& c) { Button9(c, pal::Blue); });
        nine("ButtonYellow", 128, 46, [](Canvas& c) { Button9(c, pal::Yellow); });
        nine("ButtonRed", 128, 46, [](Canvas& c) { Button9(c, pal::Red); });
        nine("ButtonGray", 128, 46, [](Canvas& c) { Button9(c, pal::Gray); });
        r.push_back({"Bar", 64, 32, 64, {15, 15, 15, 15}, BarTrack});
        r.push_back({"BarFill", 64, 32, 64, {14, 14, 14, 14}, BarFill});
        icon("RedPoint", 48, RedPoint);
        icon("Circle", 128, [](Canvas& c) { c.Fill(Circle(V(50, 50), 48), pal::White); });
        icon("Gold", 96, coin);
        icon("Diamond", 96, gem);
        icon("Meat", 96, MeatSingle);
        icon("Video", 96, VideoIcon);
        icon("Close", 96, CloseIcon);
        icon("Back", 96, BackIcon);
        icon("Setup", 96, GearIcon);
        icon("ArrowLeft", 80, [](Canvas& c) { ArrowIcon(c, false); });
        icon("ArrowRight", 80, [](Canvas& c) { ArrowIcon(c, true); });
        icon("Hand", 128, HandIcon);
        icon("Shine", 256, ShineIcon);
        // The scale is 512 / 200 = 2.56, which turns the 256 pixel height into the 100 units
        // LogoIcon draws in.
        r.push_back({"Logo", 512, 256, 200, {0, 0, 0, 0}, LogoIcon});
        icon("JoystickBase", 256, JoystickBase);
        icon("JoystickHandle", 128, JoystickHandle);
        icon("JoystickDirection", 256, JoystickDirection);
        icon("PowerRing", 192, PowerRing);
        icon("Heart", 96, [](Canvas& c) { icons::Heart(c, V(50, 54), 86, pal::Red); });
    } else if (atlas == "Skill" || atlas == "Forge") {
        int s = atlas == "Skill" ? 160 : 128;
        icon("SwordWhirlwind", s, icons::Whirlwind);
        icon("BowArrowRain", s, icons::ArrowRain);
    } else if (atlas == "Item" || atlas == "Settlement") {
        int s = atlas == "Item" ? 128 : 160;
        // Both atlases use the same sprite names; Settlement adds the glow and Item keeps the
        // plain drawing. The reference to the atlas name is harmless because wrap is called only
        // while the list is being built.
        auto wrap = [&](F f) { return atlas == "Settlement" ? Glowing(std::move(f)) : f; };
        icon("Gold", s, wrap([](Canvas& c) { icons::CoinStack(c); }));
        icon("BowFragment", s, wrap([](Canvas& c) { icons::Fragment(c, false); }));
        icon("SwordFragment", s, wrap([](Canvas& c) { icons::Fragment(c, true); }));
        icon("Diamond", s, wrap(gem));
        icon("Meat", s, wrap(MeatSingle));
        icon("Exp", s, wrap(icons::ExpBadge));
        if (atlas == "Item") {
            icon("Bow", s, bow);
            icon("Sword", s, sword);
        }
    } else if (atlas == "Scene") {
        // 200 pixels over 100 units gives a scale of 2, so a landscape has 100 x 70 units.
        for (const char* t : {"Jungle", "Volcano", "Canyon", "Tundra", "Isles"})
            r.push_back({t, 200, 140, 100, {0, 0, 0, 0}, [t = std::string(t)](Canvas& c) { icons::Landscape(c, t); }});
    } else if (atlas == "Weapon" || atlas == "Barbecue") {
        icon("Star", 72, [](Canvas& c) { icons::Star(c, V(50, 52), 44, true); });
        icon("StarDark", 72, [](Canvas& c) { icons::Star(c, V(50, 52), 44, false); });
        if (atlas == "Weapon") {
            icon("Bow", 128, bow);
            icon("BowDark", 128, [](Canvas& c) { icons::Bow(c, V(44, 50), 84, true); });
            icon("Sword", 128, sword);
            icon("SwordDark", 128, [](Canvas& c) { icons::Sword(c, V(50, 50), 86, true); });
            icon("Selected", 32, [](Canvas& c) {
                c.Fill(Circle(V(50, 50), 46), pal::Outline);
                c.Fill(Circle(V(50, 50), 34), pal::Yellow);
            });
            icon("Unselected", 32, [](Canvas& c) {
                c.Fill(Circle(V(50, 50), 46), WithAlpha(pal::Outline, 0.6f));
                c.Fill(Circle(V(50, 50), 34), pal::Gray);
            });
        }
    } else if (atlas == "Buff") {
        icon("BuffAttack", 160, BuffAttack);
        icon("BuffAttackSpeed", 160, BuffAttackSpeed);
        icon("BuffCritical", 160, BuffCritical);
        icon("BuffMotility", 160, BuffMotility);
        icon("BuffRecover", 160, BuffRecover);
    } else if (atlas == "Skin") {
        // Each look yields two sprites, such as "Hunter" and "HunterShadow", so a new row in
        // SkinLooks needs no change here. The look is copied into both functions.
        for (const SkinLook& k : SkinLooks()) {
            icon(k.name, 180, [k](Canvas& c) { icons::Portrait(c, k, false); });
            icon(k.name + "Shadow", 180, [k](Canvas& c) { icons::Portrait(c, k, true); });
        }
    } else if (atlas == "Fire") {
        constexpr int kFrames = 8;
        // The frame number is the sprite name, "0" to "7", and also picks the flame's phase out of
        // kFrames.
        for (int i = 0; i < kFrames; ++i) icon(std::to_string(i), 200, [i](Canvas& c) { icons::Flame(c, i, kFrames); });
    }
    return r;
}

// Clamps first, so values outside 0..1 can't wrap round, then rounds to the nearest: 0.5 gives 128
// and 1 gives 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(eng::math::Clamp01(v) * 255.0f + 0.5f); }

/// The sheet of an atlas, filled as its pictures are asked for: each takes the next place on a
/// shelf, bottom up, and the sheet grows (keeping what it holds) when a shelf needs more rows.
/// A scene pays for the sheet it shows, not for the whole set (the Gallery shows a quarter of
/// the sprites; an arena three).
struct Sheet {
    // Left free on every side of a picture, so neighbours are 4 pixels apart and texture filtering
    // doesn't pick up the next picture's colours.
    static constexpr int kPad = 2;
    // Resized in place and never swapped for another object, since every sprite of the atlas is
    // created on it.
    std::shared_ptr<eng::Texture> texture;
    int x = 0, y = 0, shelf = 0;  // the open shelf: next free x, its bottom row, its height so far

    /// The bottom-left corner (texture rows run bottom to top) of a new w x h picture.
    std::pair<int, int> Place(int w, int h) {
        const int width = texture->width();
        // Opens a new shelf when the picture and its padding don't fit. At width 1024, 128 pixel
        // pictures take 132 each: seven reach 924, and the eighth would need 1056. The test for x
        // > 0 stops an empty shelf from being closed.
        if (x > 0 && x + w + 2 * kPad > width) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        const std::pair<int, int> at{x + kPad, y + kPad};
        x += w + 2 * kPad;
        // The tallest picture sets the shelf's height, so the next shelf starts above everything
        // on this one.
        shelf = std::max(shelf, h + 2 * kPad);
        // At least 1, because doubling from 0 would never end. From a height of 1, a first picture
        // 184 high needs 188 rows and the sheet grows to 256.
        int height = std::max(texture->height(), 1);
        while (height < y + shelf) height *= 2;
        // Growing happens before the place is returned, so the caller can write its pixels
        // straight away.
        if (height != texture->height()) Grow(height);
        return at;
    }

    void Grow(int height) {
        // rows are kept from the bottom, so every picture placed so far keeps its rectangle
        std::vector<uint8_t> old = std::move(texture->mutablePixels());
        // Only the height changes. The row length stays the same, so the old bytes can be copied
        // back in one run to the start of the larger buffer.
        texture->Resize(texture->width(), height);
        std::copy(old.begin(), old.end(), texture->mutablePixels().begin());
    }
};

// Sets up one sheet and a sprite with a draw callback for each recipe. The callbacks share the
// sheet, so places are given out in the order the sprites are first asked for, not in recipe
// order.
std::shared_ptr<eng::SpriteAtlas> Pack(const std::string& name, std::vector<Recipe> recipes) {
    int width = 1024;
    // Makes the sheet wide enough for the widest picture with its padding. Place relies on this,
    // as it never widens the texture.
    for (auto& r : recipes) width = std::max(width, r.w + 2 * Sheet::kPad);
    auto sheet = std::make_shared<Sheet>();
    // Starts one row high; the first call to Place grows it.
    sheet->texture = eng::Texture::Create(width, 1, eng::Color::Clear());
    sheet->texture->name = "SpriteAtlases/" + name;
    sheet->texture->assetPath = sheet->texture->name;
    auto atlas = std::make_shared<eng::SpriteAtlas>();
    atlas->name = name;
    // Each picture is placed and drawn when it is first asked for; until then its sprite has its
    // size and no place (the atlas hands out only drawn sprites).
    for (Recipe& recipe : recipes) {
        Recipe r = std::move(recipe);
        auto sprite = eng::Sprite::Create(sheet->texture, eng::Rect(0, 0, static_cast<float>(r.w), static_cast<float>(r.h)),
                                          {0.5f, 0.5f}, 100.0f, r.border);
        // The name and border must be read from r before it is moved into the callback below.
        sprite->name = r.name;
        sprite->atlasName = name;
        atlas->Add(sprite, [r = std::move(r), sheet](eng::Sprite& s) {
            Canvas c(r.w, r.h, static_cast<float>(r.w) / r.designWidth);
            r.draw(c);
            c.BleedEdges();
            // May resize the texture, so the pixel buffer is fetched only after this call. A
            // reference or pointer into it taken earlier could be stale.
            const auto [px0, py0] = sheet->Place(r.w, r.h);
            // Only the position changes; the size is the one the sprite was created with, so a
            // layout made before the drawing still holds.
            s.rect = eng::Rect(static_cast<float>(px0), static_cast<float>(py0), static_cast<float>(r.w), static_cast<float>(r.h));
            eng::Texture& tex = *sheet->texture;
            auto& px = tex.mutablePixels();
            const size_t width = static_cast<size_t>(tex.width());
            // With a height of 128 and py0 = 2, canvas row 0 goes to texture row 129 and row 127
            // to texture row 2.
            for (int cy = 0; cy < r.h; ++cy) {
                // canvas rows run top to bottom, texture rows bottom to top
                uint8_t* row = px.data() + ((static_cast<size_t>(py0 + r.h - 1 - cy)) * width + static_cast<size_t>(px0)) * 4;
                for (int cx = 0; cx < r.w; ++cx) {
                    const Color p = c.At(cx, cy);
                    row[cx * 4] = ToByte(p.r);
                    row[cx * 4 + 1] = ToByte(p.g);
                    row[cx * 4 + 2] = ToByte(p.b);
                    row[cx * 4 + 3] = ToByte(p.a);
                }
            }
            // Called once per picture, after its last row is written.
            tex.Apply();
        });
    }
    return atlas;
}

}  // namespace

const std::vector<std::string>& AtlasNames() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> names = {"Main", "Skill", "Item", "Scene", "Weapon", "Barbecue",
                                                   "Forge", "Buff", "Skin", "Settlement", "Fire"};
    return names;
}

// Returns null for a name RecipesOf doesn't know. Each call makes a new atlas with its own sheet
// and keeps no copy, so a caller that wants to reuse the drawn sprites has to hold on to the
// result.
std::shared_ptr<eng::SpriteAtlas> BuildAtlas(const std::string& name) {
    auto recipes = RecipesOf(name);
    if (recipes.empty()) return nullptr;
    return Pack(name, std::move(recipes));
}

const std::vector<SkinLook>& SkinLooks() {
    using H = SkinLook::Hat;
    // Rows are positional, so the seven colours must stay in the field order of SkinLook; swapping
    // two would still compile. The name is also the base of the two sprite names in the Skin
    // atlas.
    static const std::vector<SkinLook> looks = {
        {"Hunter", Hex("#E8B58A"), Hex("#8A5A34"), Hex("#6D4C41"), Hex("#FFD3B0"), Hex("#5D3A1A"), Hex("#4CAF50"), Hex("#2E7D32"), H::Hood},
        {"JungleRanger", Hex("#3FA34D"), Hex("#FFD447"), Hex("#5D4037"), Hex("#C98E63"), Hex("#2E1B0E"), Hex("#8BC34A"), Hex("#FF7043"), H::Headband},
        {"LavaKnight", Hex("#E0492E"), Hex("#FFB74D"), Hex("#424242"), Hex("#FFD3B0"), Hex("#3A2E39"), Hex("#4A3B48"), Hex("#FFB74D"), H::HornHelmet},
        {"CanyonScout", Hex("#F39C3D"), Hex("#8D5524"), Hex("#4E6A8C"), Hex("#E0A878"), Hex("#7B4A22"), Hex("#A0522D"), Hex("#FFE0A0"), H::Cowboy},
        {"FrostArcher", Hex("#6EC6FF"), Hex("#FFFFFF"), Hex("#3F51B5"), Hex("#FFE0C8"), Hex("#E8E8F0"), Hex("#F4F8FF"), Hex("#B3E5FC"), H::FurHood},
        {"IslandCaptain", Hex("#2F5DAA"), Hex("#FFD54F"), Hex("#F5F5F5"), Hex("#D7A27A"), Hex("#3B2A1A"), Hex("#222A3A"), Hex("#FFD54F"), H::Tricorn},
        {"GoldenHunter", Hex("#FFC83D"), Hex("#E53935"), Hex("#8D6E63"), Hex("#FFD3B0"), Hex("#6D4C2A"), Hex("#FFE082"), Hex("#E53935"), H::Crown},
    };
    return looks;
}

}  // namespace content
