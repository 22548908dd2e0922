#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

/// A picture kept on the CPU as RGBA8 rows (row 0 at the bottom, like texture coordinates).
/// Every change bumps version() so the backend knows to upload it again.
/// A render target (isRenderTarget) has no pixels here: a camera draws into it on the GPU.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture() = default;
    Texture(int width, int height, Color fill = Color::Clear());
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::Clear());
    /// A texture a camera renders into (weapon and skin previews); `depth` asks for a depth buffer.
    static std::shared_ptr<Texture> CreateRenderTarget(int width, int height, bool depth = true);

    std::string name;
    std::string assetPath;  // resource path it was loaded or registered under
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    int width() const { return width_; }
    int height() const { return height_; }
    bool isRenderTarget() const { return renderTarget_; }
    bool hasDepth() const { return depth_; }
    /// Changes on every pixel edit or resize; the backend compares it with what it uploaded.
    uint64_t version() const { return version_; }

    /// Resizes; the pixels are cleared to transparent black.
    void Resize(int width, int height);
    /// Colour of a pixel (clamped to the edges; transparent black for an empty texture).
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    /// RGBA8, width*height*4 bytes, rows bottom to top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    /// Replaces all pixels (size must be width*height*4, otherwise ignored and false).
    bool SetPixels(std::vector<uint8_t> rgba);
    /// Direct access for bulk drawing; call Apply() afterwards.
    std::vector<uint8_t>& mutablePixels() { return pixels_; }
    /// Marks the pixels changed (after editing mutablePixels()).
    void Apply() { ++version_; }
    /// Backend bookkeeping: a handle the renderer stores for this texture (0 = not uploaded).
    mutable uint64_t backendHandle = 0;

private:
    int width_ = 0, height_ = 0;
    bool renderTarget_ = false;
    bool depth_ = false;
    uint64_t version_ = 1;
    std::vector<uint8_t> pixels_;
};

}  // namespace eng
