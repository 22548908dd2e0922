#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

/// Where the system keeps the game's fonts, asked through fontconfig: the Latin face
/// (DejaVu Sans) and the Chinese one (WenQuanYi Micro Hei). Empty paths when not found.
struct SystemFonts {
    std::string latin;
    std::string cjk;
};
SystemFonts FindSystemFonts();

/// One glyph in the atlas at one pixel size: its place in the atlas and how to set it on a line.
struct GlyphInfo {
    int atlasX = 0, atlasY = 0, width = 0, height = 0;  // pixels in the atlas (y down)
    float bearingX = 0, bearingY = 0;                    // from the pen to the bitmap's top-left, y up
    float advance = 0;                                   // pixels
    bool inAtlas = false;                                // false: a space or a glyph that did not fit
};

/// FreeType faces, tried in order for each character (the override or Latin face first, then the
/// Chinese one), with one glyph atlas (8-bit coverage) shared by every size. Sizes are whole pixels.
class FontLibrary {
public:
    static constexpr int kAtlasSize = 2048;
    /// Largest size rasterised as is; bigger text is drawn from this size scaled up.
    static constexpr int kMaxRasterSize = 128;

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Loads `overridePath` (when not empty) as the first face, then the system faces.
    /// False with one clear message in `error` when no face at all could be loaded; a bad
    /// override is an error even when system fonts exist (the player asked for that file).
    bool Init(const std::string& overridePath, std::string& error);
    bool HasFaces() const { return !faces_.empty(); }
    /// The files the faces came from, in lookup order.
    std::vector<std::string> FaceFiles() const;

    /// The glyph for `codepoint` at `pixelSize` (rasterised into the atlas on first use).
    /// Characters no face has come from the first face's "missing" glyph.
    const GlyphInfo& Glyph(char32_t codepoint, int pixelSize);
    /// Kerning between two characters at `pixelSize`, in pixels (0 across faces).
    float Kerning(char32_t left, char32_t right, int pixelSize);
    /// Line metrics of the first face at `pixelSize`, in pixels.
    float Ascender(int pixelSize) const;
    float Descender(int pixelSize) const;  // negative: below the baseline
    float LineHeight(int pixelSize) const;

    /// The atlas: kAtlasSize x kAtlasSize coverage bytes, rows top to bottom.
    const std::vector<uint8_t>& AtlasPixels() const { return atlas_; }
    /// Changes whenever pixels are added or the atlas is cleared.
    uint64_t AtlasVersion() const { return atlasVersion_; }
    /// Rows changed since ClearDirty (y1 exclusive; equal when none).
    void DirtyRows(int& y0, int& y1) const { y0 = dirtyY0_; y1 = dirtyY1_; }
    void ClearDirty() { dirtyY0_ = dirtyY1_ = 0; }
    /// Counts ClearAtlas calls: glyph places from an older generation are stale.
    uint64_t AtlasGeneration() const { return generation_; }
    /// When the atlas ran full this frame; the next BeginFrame clears it and glyphs are rasterised again.
    bool WantsClear() const { return wantsClear_; }
    /// Starts the atlas afresh (between frames only: glyph places laid out earlier become stale).
    void ClearAtlas();
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }

private:
    struct Face;
    struct Located {
        int face = -1;
        uint32_t index = 0;
    };
    Located Locate(char32_t codepoint);
    bool Rasterise(const Located& at, int pixelSize, GlyphInfo& out);
    bool Pack(int w, int h, int& x, int& y);

    void* library_ = nullptr;  // FT_Library
    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<char32_t, Located> located_;
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    std::vector<uint8_t> atlas_;
    uint64_t atlasVersion_ = 1;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    bool wantsClear_ = false;
    int dirtyY0_ = 0, dirtyY1_ = 0;
    uint64_t generation_ = 0;
};

/// Decodes UTF-8; malformed bytes come out as U+FFFD one at a time (never skipping good text).
std::u32string DecodeUtf8(std::string_view text);
/// The same into `out` (replaced; its storage reused).
void DecodeUtf8(std::string_view text, std::u32string& out);

}  // namespace eng
