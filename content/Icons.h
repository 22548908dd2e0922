#pragma once
// Icon drawings shared by several atlases. Each draws into a 100 x 100 design box (or the
// canvas's own design size where it says so), centred, with the house outline.
#include "content/Palette.h"
#include "content/Raster.h"

namespace content::icons {

constexpr float kLine = 4.0f;  // outline width in design units

void Coin(Canvas& c, Vector2 centre, float r);
void CoinStack(Canvas& c);
void Gem(Canvas& c, Vector2 centre, float r, Color light, Color dark);
void Drumstick(Canvas& c, Vector2 centre, float size);
void Bow(Canvas& c, Vector2 centre, float size, bool dark = false);
void Sword(Canvas& c, Vector2 centre, float size, bool dark = false);
void Star(Canvas& c, Vector2 centre, float r, bool lit);
void Heart(Canvas& c, Vector2 centre, float size, Color fill);
void Bolt(Canvas& c, Vector2 centre, float size, Color fill);
void Fragment(Canvas& c, bool sword);
void ExpBadge(Canvas& c);
void Whirlwind(Canvas& c);
void ArrowRain(Canvas& c);
/// A rounded tile behind an icon (buff cards, skill buttons).
void Tile(Canvas& c, Color top, Color bottom);
/// Flame frame `i` of `n` (the HUD's skill fire).
void Flame(Canvas& c, int i, int n);
/// Head and shoulders of a skin; `silhouette` paints the locked shadow.
void Portrait(Canvas& c, const SkinLook& look, bool silhouette);
/// A landscape badge for a theme ("Jungle", "Volcano", "Canyon", "Tundra", "Isles").
void Landscape(Canvas& c, const std::string& theme);

}  // namespace content::icons
