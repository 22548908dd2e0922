#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace eng {

/// A picture: a rectangle (in pixels) of a texture, with a pivot, a border for sliced drawing
/// and a native size (the rectangle's pixel size).
class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    /// `pivot` is normalised (0.5, 0.5 = centre); `border` is left, bottom, right, top in pixels.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {0, 0, 0, 0});

    std::string name;
    std::string assetPath;         // resource path when registered on its own
    std::string atlasName;         // the atlas it was added to first (for data files)
    std::shared_ptr<Texture> texture;
    Rect rect;                     // pixels inside the texture, origin at the bottom left
    Vector2 pivot{0.5f, 0.5f};     // normalised inside rect
    Vector4 border{0, 0, 0, 0};    // left, bottom, right, top in pixels
    float pixelsPerUnit = 100.0f;  // world-space sprites: pixels per world unit

    /// The native size in pixels (what "set native size" gives an image).
    Vector2 size() const { return {rect.width, rect.height}; }
    /// Texture coordinates of the rect: uMin, vMin, uMax, vMax (0..1).
    Vector4 uv() const;
    /// Size in world units (world-space sprite renderers).
    Vector2 worldSize() const { return size() / pixelsPerUnit; }
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

/// A named set of sprites, usually sharing one texture; loaded as "SpriteAtlases/<Name>".
/// A sprite may be added with a way to draw it: its pixels are then drawn into its texture the
/// first time it is asked for, so a scene pays only for the pictures it shows.
class SpriteAtlas : public std::enable_shared_from_this<SpriteAtlas> {
public:
    using DrawFn = std::function<void(Sprite&)>;
    std::string name;

    /// The sprite called `spriteName` (drawn now if it was not yet), or null (and a log line
    /// naming the atlas and sprite).
    std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;
    /// Adds or replaces a sprite under its own name.
    void Add(std::shared_ptr<Sprite> sprite);
    /// Adds a sprite whose pixels `draw` puts into its texture when it is first asked for.
    void Add(std::shared_ptr<Sprite> sprite, DrawFn draw);
    /// Draws every sprite still waiting (whoever reads the whole texture).
    void DrawAll() const;
    /// Sprites not drawn yet.
    int undrawnCount() const;
    bool Contains(const std::string& spriteName) const { return sprites_.count(spriteName) != 0; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    std::vector<std::string> Names() const;
    /// The textures the sprites live on (the backend uploads these).
    std::vector<std::shared_ptr<Texture>> Textures() const;

private:
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
    mutable std::map<std::string, DrawFn, std::less<>> undrawn_;
    mutable std::mutex drawing_;
};

}  // namespace eng
