#pragma once
// The shared colours of the art: the UI icons, the skin portraits and the 3D models agree on these.
#include <string>
#include <vector>

#include "content/Raster.h"

namespace content {

namespace pal {
inline const Color Outline = Hex("#3D2B56");
inline const Color Gold = Hex("#FFC83D");
inline const Color GoldDark = Hex("#E8962E");
inline const Color GoldLight = Hex("#FFE98A");
inline const Color Diamond = Hex("#4FD4FF");
inline const Color DiamondDark = Hex("#2A8FE0");
inline const Color Meat = Hex("#D9573B");
inline const Color MeatDark = Hex("#A63A2A");
inline const Color Bone = Hex("#FFF4E0");
inline const Color Wood = Hex("#B8743A");
inline const Color WoodDark = Hex("#7D4A22");
inline const Color Steel = Hex("#DDE7F0");
inline const Color SteelDark = Hex("#93A6BA");
inline const Color Green = Hex("#6DD34A");
inline const Color GreenDark = Hex("#3F9E2E");
inline const Color Blue = Hex("#4EC3F6");
inline const Color BlueDark = Hex("#2B86C8");
inline const Color Red = Hex("#F2514B");
inline const Color RedDark = Hex("#B8312F");
inline const Color Yellow = Hex("#FFD447");
inline const Color Orange = Hex("#FF9F3A");
inline const Color Purple = Hex("#A77BF3");
inline const Color PurpleDark = Hex("#6E4BC2");
inline const Color Pink = Hex("#FF7DA8");
inline const Color Cream = Hex("#FFF7E6");
inline const Color Gray = Hex("#B9BDC7");
inline const Color GrayDark = Hex("#6F7482");
inline const Color White = Hex("#FFFFFF");
}  // namespace pal

/// One hunter skin's look, shared by its portrait and its model.
struct SkinLook {
    std::string name;
    Color tunic, tunicTrim, pants, skin, hair, hat, hatTrim;
    enum class Hat { Hood, Headband, HornHelmet, Cowboy, FurHood, Tricorn, Crown } hat_kind;
};

const std::vector<SkinLook>& SkinLooks();

}  // namespace content
