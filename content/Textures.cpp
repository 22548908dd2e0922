// Generated textures: particle sprites, ground markers, the monsters' skins and the render targets
// of the preview cameras.
#include "content/Textures.h"

#include <cmath>
#include <functional>
#include <map>
#include <random>

#include "content/Palette.h"
#include "content/Raster.h"

namespace content {

using namespace shape;

namespace {

// Paints textures on a Canvas from a table of recipes keyed by asset path. BuildTexture makes the
// canvas at the recipe's size, runs its draw function, and hands the result to ToTexture, which
// converts it to bytes. Paths under RenderTextures/ skip all this and get an empty render target.
// Coordinates are design units with y down, and the canvas is always 100 units wide, so its height
// follows from the pixel sizes. Fills are painted in call order, later ones on top.
Vector2 V(float x, float y) { return {x, y}; }

std::shared_ptr<eng::Texture> ToTexture(const Canvas& c, const std::string& path, bool repeat) {
    auto tex = eng::Texture::Create(c.width(), c.height());
    // Keeps what follows the last slash. Without a slash, rfind gives npos, and adding 1 wraps to
    // 0, so the whole path becomes the name.
    tex->name = path.substr(path.rfind('/') + 1);
    tex->assetPath = path;
    tex->wrapMode = repeat ? eng::TextureWrapMode::Repeat : eng::TextureWrapMode::Clamp;
    auto& px = tex->mutablePixels();
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Color p = c.At(x, y);
            // Flips the rows, as the canvas counts down from the top: with a height of 64, canvas
            // row 0 goes to texture row 63. Each pixel takes four bytes.
            size_t o = (static_cast<size_t>(c.height() - 1 - y) * c.width() + x) * 4;
            // Clamping comes first, because a value outside 0 to 1 would wrap round in the cast to
            // a byte. 0.5 becomes 128.
            auto b = [](float v) { return static_cast<uint8_t>(std::lround(eng::math::Clamp01(v) * 255.0f)); };
            px[o] = b(p.r);
            px[o + 1] = b(p.g);
            px[o + 2] = b(p.b);
            px[o + 3] = b(p.a);
        }
    tex->Apply();
    return tex;
}

using Draw = std::function<void(Canvas&)>;

// design box 100 x 100 unless the size says otherwise
struct Recipe {
    // Size in pixels. A 64 x 256 recipe has 0.64 pixels per unit and so a design height of 400.
    int w, h;
    // Sets the wrap mode and also decides whether BuildTexture runs BleedEdges.
    bool repeat;
    Draw draw;
};

void Spots(Canvas& c, Color base, Color spot, Color light, uint32_t seed, int count, float minR, float maxR) {
    c.Fill(Box(V(50, 50), V(50, 50)), Paint::Vertical(Shade(base, 1.1f), base, 0, 100));
    // One generator serves both the spots and the light dots, so changing the count moves the dots
    // as well.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0, 100), r(minR, maxR);
    for (int i = 0; i < count; ++i) {
        // A spot at x = 98 with radius 6 reaches 104; its copy at x = -2 paints the missing part
        // from 0 to 4 on the other side.
        Vector2 p = V(u(rng), u(rng));
        float rr = r(rng);
        // drawn nine times so the pattern tiles
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) c.Fill(Circle(p + V(dx * 100.0f, dy * 100.0f), rr), spot);
    }
    // Half as many light dots, rounded down, painted over the spots with a fixed radius of 2.
    for (int i = 0; i < count / 2; ++i) {
        Vector2 p = V(u(rng), u(rng));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) c.Fill(Circle(p + V(dx * 100.0f, dy * 100.0f), 2.0f), WithAlpha(light, 0.6f));
    }
}

void Hexes(Canvas& c, Color base, Color line, float size) {
    c.Fill(Box(V(50, 50), V(50, 50)), base);
    // Width of a pointy-topped hexagon, size times the square root of 3. Rows are 1.5 sizes apart,
    // so the rows interlock.
    float w = size * 1.732f;
    // Rows and columns start at -1 and run one past the end, so cells cut by the border are drawn
    // too.
    for (int row = -1; row <= static_cast<int>(100 / (size * 1.5f)) + 1; ++row)
        for (int col = -1; col <= static_cast<int>(100 / w) + 1; ++col) {
            // Odd rows move half a cell sideways. Row -1 counts as odd as well, since -1 % 2 is
            // -1, which is not zero.
            Vector2 ctr = V(col * w + (row % 2 ? w * 0.5f : 0), row * size * 1.5f);
            std::vector<Vector2> pts;
            for (int k = 0; k < 6; ++k) {
                float a = (60.0f * k + 30) * 3.14159265f / 180;
                // Drawn at 92% so neighbours stand apart: for size 14 the gap is about 1.9 units,
                // which the two 2.5 wide strokes close into one line.
                pts.push_back(ctr + V(std::cos(a), std::sin(a)) * (size * 0.92f));
            }
            c.Stroke(Polygon(pts), 2.5f, line);
            // A faint highlight set in from the edge by 35% of the size, 4.9 units for size 14.
            c.Fill(Offset(Polygon(pts), -size * 0.35f), WithAlpha(pal::White, 0.18f));
        }
}

const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> r = {
        {"Textures/Particles/Soft", {64, 64, false, [](Canvas& c) { c.Glow(Circle(V(50, 50), 4), pal::White, 44); }}},
        {"Textures/Particles/Spark",
         {64, 64, false,
          [](Canvas& c) {
              c.Glow(Circle(V(50, 50), 6), pal::White, 20);
              c.Fill(Star(V(50, 50), 48, 6, 4, 0, 1), pal::White);
          }}},
        {"Textures/Particles/Star", {64, 64, false, [](Canvas& c) { c.Fill(Star(V(50, 50), 46, 20, 5, 0, 4), pal::White); }}},
        {"Textures/Particles/Ring", {128, 128, false, [](Canvas& c) { c.Fill(Ring(V(50, 50), 42, 8), pal::White); }}},
        {"Textures/Particles/Smoke",
         {64, 64, false,
          [](Canvas& c) {
              // The puffs are joined before the glow; separate glows would add up where they
              // overlap.
              c.Glow(Union({Circle(V(42, 54), 16), Circle(V(60, 50), 14), Circle(V(50, 38), 14)}), WithAlpha(pal::White, 0.9f), 12);
          }}},
        {"Textures/Particles/Coin",
         {64, 64, false,
          [](Canvas& c) {
              c.Fill(Circle(V(50, 50), 46), pal::GoldDark);
              // The face sits 3 units above the centre of the dark disc, so the rim shows 7 units
              // at the top and 13 at the bottom.
              c.Fill(Circle(V(50, 47), 36), Paint::Vertical(pal::GoldLight, pal::Gold, 10, 80));
              c.Fill(Star(V(50, 48), 18, 8, 5, 0, 1), pal::GoldDark);
          }}},
        {"Textures/Particles/Diamond",
         {64, 64, false,
          [](Canvas& c) {
              c.Fill(Polygon({V(28, 20), V(72, 20), V(94, 44), V(50, 94), V(6, 44)}, 2), Paint::Vertical(pal::Diamond, pal::DiamondDark, 20, 94));
              // Reuses the outline without its bottom point, so only the part above y = 44 is
              // lightened.
              c.Fill(Polygon({V(28, 20), V(72, 20), V(94, 44), V(6, 44)}), WithAlpha(pal::White, 0.45f));
          }}},
        {"Textures/Particles/Flame",
         {64, 64, false,
          [](Canvas& c) {
              // With y down, the point at y = 4 is the tip at the top, and the circle rounds off
              // the base.
              c.Glow(Union(Circle(V(50, 66), 24), Polygon({V(26, 64), V(50, 4), V(74, 64)}, 4)), pal::White, 10);
          }}},
        {"Textures/Markers/Circle",
         {256, 256, false,
          [](Canvas& c) {
              c.Fill(Circle(V(50, 50), 48), WithAlpha(pal::White, 0.22f));
              // The band runs from radius 45 to 48, flush with the disc beneath.
              c.Fill(Ring(V(50, 50), 46.5f, 3), pal::White);
          }}},
        {"Textures/Markers/Disc",
         {256, 256, false,
          [](Canvas& c) {
              c.Fill(Circle(V(50, 50), 48), Paint::Radial(WithAlpha(pal::White, 0.35f), WithAlpha(pal::White, 0.75f), V(50, 50), 48));
          }}},
        {"Textures/Markers/Strip",
         {64, 256, false,
          [](Canvas& c) {  // design 100 x 400, the strip's length runs up the texture
              c.Fill(Box(V(50, 200), V(48, 198), 10), WithAlpha(pal::White, 0.55f));
              // The stroke is centred on its outline, so this box is 2 units smaller than the fill
              // to keep the 4 wide line inside it.
              c.Stroke(Box(V(50, 200), V(46, 196), 10), 4, pal::White);
              for (int i = 0; i < 6; ++i) {
                  // Six chevrons from y = 360 up to y = 50; the tip of the last one is at y = 20,
                  // still inside the strip.
                  float y = 360 - i * 62.0f;
                  c.Fill(Polygon({V(18, y), V(50, y - 30), V(82, y), V(82, y + 14), V(50, y - 16), V(18, y + 14)}), WithAlpha(pal::White, 0.8f));
              }
          }}},
        {"Textures/Markers/Rectangle",
         {128, 256, false,
          [](Canvas& c) {  // design 100 x 200
              c.Fill(Box(V(50, 100), V(48, 98), 6), WithAlpha(pal::White, 0.25f));
              c.Stroke(Box(V(50, 100), V(46, 96), 6), 4, pal::White);
          }}},
        {"Textures/Markers/WhiteCircle",
         {256, 256, false,
          [](Canvas& c) {
              c.Fill(Circle(V(50, 50), 48), WithAlpha(pal::White, 0.18f));
              c.Fill(Ring(V(50, 50), 46, 4), pal::White);
              c.Fill(Ring(V(50, 50), 36, 1.5f), WithAlpha(pal::White, 0.6f));
          }}},
        {"Textures/Ground/Blob", {64, 64, false, [](Canvas& c) { c.Glow(Circle(V(50, 50), 20), WithAlpha(pal::Outline, 0.5f), 28); }}},
        {"Models/Dinosaur/Textures/Dinosaur",
         {128, 128, true, [](Canvas& c) { Spots(c, Hex("#3E9A3A"), Hex("#2A6E2A"), Hex("#8FD86A"), 7, 14, 4, 9); }}},
        {"Models/Dinosaur/Textures/SmallDinosaur",
         {128, 128, true, [](Canvas& c) { Spots(c, Hex("#62BE43"), Hex("#FFC83D"), Hex("#C8F5A0"), 8, 12, 3, 6); }}},
        {"Models/Snowman/Textures/Snowman",
         {128, 128, true, [](Canvas& c) { Spots(c, Hex("#F4F8FF"), Hex("#DCE8FA"), pal::White, 9, 20, 3, 7); }}},
        {"Models/Snowman/Textures/SmallSnowman",
         {128, 128, true, [](Canvas& c) { Spots(c, Hex("#FFFFFF"), Hex("#E6F2FF"), pal::White, 10, 16, 2, 5); }}},
        {"Models/TurtleShell/Textures/TurtleShell",
         {128, 128, true, [](Canvas& c) { Hexes(c, Hex("#E8E8E8"), Hex("#8A8A8A"), 14); }}},
        {"Models/TurtleShell/Textures/SmallTurtleShell",
         {128, 128, true, [](Canvas& c) { Hexes(c, Hex("#F4F4F4"), Hex("#A0A0A0"), 18); }}},
    };
    return r;
}

}  // namespace

// Lists the painted textures only; render target paths are not in the table.
std::vector<std::string> TexturePaths() {
    std::vector<std::string> out;
    for (auto& [p, r] : Recipes()) out.push_back(p);
    return out;
}

std::shared_ptr<eng::Texture> BuildTexture(const std::string& path) {
    // Tests for the prefix, which is 15 characters long, and asks for a name after it. The bare
    // prefix falls through to the table and gives null.
    if (path.rfind("RenderTextures/", 0) == 0 && path.size() > 15) {
        auto t = eng::Texture::CreateRenderTarget(512, 512, true);
        t->name = path.substr(15);
        t->assetPath = path;
        return t;
    }
    auto it = Recipes().find(path);
    if (it == Recipes().end()) return nullptr;
    const Recipe& r = it->second;
    // The scale comes from the width alone, which is what makes every design 100 units wide.
    Canvas c(r.w, r.h, static_cast<float>(r.w) / 100.0f);
    r.draw(c);
    // Must come before ToTexture, which copies the pixels. Repeating textures are painted over
    // their whole area and skip it.
    if (!r.repeat) c.BleedEdges();
    return ToTexture(c, path, r.repeat);
}

}  // namespace content
