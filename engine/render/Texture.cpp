/*
 * Keeps RGBA8 pictures in CPU memory and describes named sprites cut out of them. Pixel edits
 * raise a version number, so a renderer can compare it with the version it last uploaded. A sprite
 * shares ownership of its texture and turns its pixel rectangle into texture coordinates on
 * request. The atlas maps names to sprites and can hold a draw callback beside a sprite; that
 * callback runs when the name is first looked up, or earlier if everything pending is drawn at
 * once. One mutex guards the pending callbacks.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/util/Log.h"

namespace eng {
namespace {
// Clamps before scaling, so out-of-range colours saturate instead of wrapping; 0.5 gives 127.5,
// which rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.0f)); }
}  // namespace

Texture::Texture(int width, int height, Color fill) {
    Resize(width, height);
    Fill(fill);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    return std::make_shared<Texture>(width, height, fill);
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height, bool depth) {
    // Sets the fields directly instead of calling Resize, which would allocate pixels while
    // renderTarget_ is still false. The empty buffer makes GetPixel return clear and SetPixel and
    // Fill do nothing.
    auto t = std::make_shared<Texture>();
    t->width_ = std::max(width, 1);
    t->height_ = std::max(height, 1);
    t->renderTarget_ = true;
    t->depth_ = depth;
    return t;
}

void Texture::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    if (!renderTarget_) pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    ++version_;
}

Color Texture::GetPixel(int x, int y) const {
    if (width_ <= 0 || height_ <= 0 || pixels_.empty()) return Color::Clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Four bytes per pixel: x = 2, y = 1 in a 4-wide texture starts at byte (1 * 4 + 2) * 4 = 24.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    ++version_;
}

void Texture::Fill(Color c) {
    if (pixels_.empty()) return;
    const uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, &pixels_[i]);
    ++version_;
}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
    if (renderTarget_ || rgba.size() != static_cast<size_t>(width_) * height_ * 4) return false;
    pixels_ = std::move(rgba);
    ++version_;
    return true;
}

// ---------------------------------------------------------------- sprites

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border = border;
    return s;
}

Vector4 Sprite::uv() const {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // Minimum corner, then maximum corner: x = 32 and width = 64 in a 128-wide texture span 0.25
    // to 0.75.
    return {rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h};
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const {
    auto it = sprites_.find(spriteName);
    if (it == sprites_.end()) {
        BB_LOG_WARN("sprite atlas \"{}\" has no sprite \"{}\"", name, spriteName);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(drawing_);
    if (auto d = undrawn_.find(spriteName); d != undrawn_.end()) {
        // Moved out and erased before it runs, so a callback is used at most once. The lock stays
        // held during the call, so a callback must not use this atlas's locking methods:
        // std::mutex is not recursive.
        DrawFn draw = std::move(d->second);
        undrawn_.erase(d);
        if (draw) draw(*it->second);
    }
    return it->second;
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    if (sprite->atlasName.empty()) sprite->atlasName = name;
    std::lock_guard<std::mutex> lock(drawing_);
    // A replacement under the same name must not inherit the old sprite's pending callback.
    undrawn_.erase(sprite->name);
    sprites_[sprite->name] = std::move(sprite);
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite, DrawFn draw) {
    if (!sprite) return;
    // The name is copied first because the move empties sprite. The other Add has to finish before
    // the callback is stored, since it takes the same lock and erases any entry under this name.
    std::string key = sprite->name;
    Add(std::move(sprite));
    std::lock_guard<std::mutex> lock(drawing_);
    undrawn_[key] = std::move(draw);
}

void SpriteAtlas::DrawAll() const {
    std::lock_guard<std::mutex> lock(drawing_);
    for (auto& [n, draw] : undrawn_)
        if (auto it = sprites_.find(n); it != sprites_.end() && draw) draw(*it->second);
    undrawn_.clear();
}

int SpriteAtlas::undrawnCount() const {
    std::lock_guard<std::mutex> lock(drawing_);
    return static_cast<int>(undrawn_.size());
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> out;
    out.reserve(sprites_.size());
    for (const auto& [n, s] : sprites_) out.push_back(n);
    return out;
}

std::vector<std::shared_ptr<Texture>> SpriteAtlas::Textures() const {
    std::vector<std::shared_ptr<Texture>> out;
    for (const auto& [n, s] : sprites_)
        if (s->texture && std::find(out.begin(), out.end(), s->texture) == out.end()) out.push_back(s->texture);
    return out;
}

}  // namespace eng
