/*
 * Finds fonts, turns characters into glyph bitmaps packed in one shared atlas, and decodes UTF-8
 * text into the code points this needs. A lookup goes from character to face and glyph index, then
 * to a cached glyph, and only on a miss to FreeType and the packer. When the packer runs out of
 * room it asks for a clear instead of evicting, because places already handed out must hold until
 * the frame ends. Version, generation and dirty rows tell users of the atlas what to upload or lay
 * out again.
 */
#include "platform/sdl/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>

#include "engine/util/Log.h"

namespace eng {

namespace {

/// The file fontconfig offers for `family`, but only when the family it found really is that
/// one (fontconfig always answers with something) or, for `mustHave`, the face covers that character.
std::string MatchFamily(const char* family, const char* lang, FcChar32 mustHave) {
    std::string out;
    FcPattern* pat = FcPatternCreate();
    if (!pat) return out;
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (lang) FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_REGULAR);
    // Fontconfig expects the configuration rules and then the defaults to be applied to a pattern
    // before it is matched.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* m = FcFontMatch(nullptr, pat, &res);
    if (m) {
        FcChar8* file = nullptr;
        FcChar8* got = nullptr;
        FcCharSet* cs = nullptr;
        bool familyOk = FcPatternGetString(m, FC_FAMILY, 0, &got) == FcResultMatch &&
                        FcStrCmpIgnoreCase(got, reinterpret_cast<const FcChar8*>(family)) == 0;
        // With `mustHave` 0 only the family name counts. For the Chinese request, a substitute
        // family is accepted too if it contains U+4E2D.
        bool coverOk = mustHave && FcPatternGetCharSet(m, FC_CHARSET, 0, &cs) == FcResultMatch && FcCharSetHasChar(cs, mustHave);
        // The path belongs to the matched pattern, so it is copied into `out` before that pattern
        // is destroyed.
        if ((familyOk || coverOk) && FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch && file)
            out = reinterpret_cast<const char*>(file);
        FcPatternDestroy(m);
    }
    FcPatternDestroy(pat);
    return out;
}

// Packs the face into bits 56 to 63, the size into 32 to 47 and the glyph index into the low 32.
// Face 1, size 16, index 5 gives 0x0100001000000005.
uint64_t GlyphKey(int face, uint32_t index, int size) {
    return (static_cast<uint64_t>(face & 0xff) << 56) | (static_cast<uint64_t>(size & 0xffff) << 32) | index;
}

}  // namespace

SystemFonts FindSystemFonts() {
    SystemFonts f;
    if (!FcInit()) return f;
    f.latin = MatchFamily("DejaVu Sans", nullptr, 0);
    f.cjk = MatchFamily("WenQuanYi Micro Hei", "zh-cn", 0x4E2D);  // 中
    return f;
}

// Owns one FreeType face. `currentSize` is the pixel size last set on it, 0 before the first, so
// that Rasterise can skip setting the same size again.
struct FontLibrary::Face {
    FT_Face face = nullptr;
    std::string file;
    int currentSize = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

FontLibrary::FontLibrary() : atlas_(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0) library_ = lib;
}

FontLibrary::~FontLibrary() {
    // Faces go before the library: FT_Done_FreeType frees any face still open, and the Face
    // destructors would then release them a second time.
    faces_.clear();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool FontLibrary::Init(const std::string& overridePath, std::string& error) {
    error.clear();
    // Cached lookups hold positions in `faces_`, so a repeated Init must drop them and the atlas
    // together with the faces.
    faces_.clear();
    located_.clear();
    ClearAtlas();
    if (!library_) {
        error = "FreeType could not start; text is not drawn";
        return false;
    }
    auto load = [&](const std::string& path, std::string* why) -> bool {
        FT_Face face = nullptr;
        FT_Error e = FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &face);
        if (e != 0 || !face) {
            if (why) *why = e == FT_Err_Cannot_Open_Resource ? "cannot be opened" : "is not a font FreeType can read";
            return false;
        }
        // Bitmap-only faces are refused: the metrics and kerning below divide by units_per_EM,
        // which has meaning only for scalable faces.
        if (!FT_IS_SCALABLE(face)) {
            FT_Done_Face(face);
            if (why) *why = "is not a scalable font";
            return false;
        }
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        auto f = std::make_unique<Face>();
        f->face = face;
        f->file = path;
        faces_.push_back(std::move(f));
        return true;
    };
    if (!overridePath.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(overridePath, ec)) {
            error = "font " + overridePath + " not found";
            return false;
        }
        std::string why;
        if (!load(overridePath, &why)) {
            error = "font " + overridePath + " " + why;
            return false;
        }
    }
    SystemFonts sys = FindSystemFonts();
    // An override that is itself a system font is not loaded twice. A system face that fails to
    // load is passed over, and only having no face at all is an error.
    if (!sys.latin.empty() && sys.latin != overridePath) load(sys.latin, nullptr);
    if (!sys.cjk.empty() && sys.cjk != overridePath) load(sys.cjk, nullptr);
    if (faces_.empty()) {
        error = "no font found: fontconfig knows neither DejaVu Sans nor WenQuanYi Micro Hei "
                "(install fonts-dejavu-core and fonts-wqy-microhei, or pass --font PATH); text is not drawn";
        return false;
    }
    if (overridePath.empty() && (sys.latin.empty() || sys.cjk.empty()))
        BB_LOG_WARN("fonts: {} not found through fontconfig; using {}", sys.latin.empty() ? "DejaVu Sans" : "WenQuanYi Micro Hei",
                    faces_.front()->file);
    return true;
}

std::vector<std::string> FontLibrary::FaceFiles() const {
    std::vector<std::string> out;
    for (const auto& f : faces_) out.push_back(f->file);
    return out;
}

FontLibrary::Located FontLibrary::Locate(char32_t cp) {
    auto it = located_.find(cp);
    if (it != located_.end()) return it->second;
    Located at;
    for (size_t i = 0; i < faces_.size(); ++i) {
        FT_UInt idx = FT_Get_Char_Index(faces_[i]->face, cp);
        if (idx != 0) {
            at.face = static_cast<int>(i);
            at.index = idx;
            break;
        }
    }
    // Glyph index 0 is the missing-glyph box by font convention. The fallback is cached like a
    // real hit, so an unknown character searches the faces only once.
    if (at.face < 0 && !faces_.empty()) at = {0, 0};  // the first face's "missing" box
    located_.emplace(cp, at);
    return at;
}

// Fills the atlas in shelves, left to right, with a one-pixel gap so neighbours do not bleed into
// each other. On an empty atlas a 10x12 glyph goes to (1,1) and an 8x15 one to (12,1); the next
// shelf then starts at y = 1 + 15 + 1 = 17. Space is never given back except by ClearAtlas.
bool FontLibrary::Pack(int w, int h, int& x, int& y) {
    const int pad = 1;
    if (w + 2 * pad > kAtlasSize || h + 2 * pad > kAtlasSize) return false;
    if (shelfX_ + w + pad > kAtlasSize) {
        shelfY_ += shelfH_ + pad;
        shelfX_ = pad;
        shelfH_ = 0;
    }
    if (shelfY_ + h + pad > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + pad;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

bool FontLibrary::Rasterise(const Located& at, int size, GlyphInfo& out) {
    // Needs a valid face number. Glyph ensures it by returning early without faces, since Locate
    // otherwise falls back to face 0.
    Face& f = *faces_[at.face];
    if (f.currentSize != size) {
        if (FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(size)) != 0) return false;
        f.currentSize = size;
    }
    if (FT_Load_Glyph(f.face, at.index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return false;
    if (FT_Render_Glyph(f.face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    FT_GlyphSlot g = f.face->glyph;
    // FreeType gives the advance in 1/64 pixels: 640 means 10 pixels.
    out.advance = static_cast<float>(g->advance.x) / 64.0f;
    out.bearingX = static_cast<float>(g->bitmap_left);
    out.bearingY = static_cast<float>(g->bitmap_top);
    out.width = static_cast<int>(g->bitmap.width);
    out.height = static_cast<int>(g->bitmap.rows);
    out.inAtlas = false;
    if (out.width == 0 || out.height == 0) return true;  // a space
    int x = 0, y = 0;
    if (!Pack(out.width, out.height, x, y)) {
        // The metrics are already filled in, so the text keeps its spacing even while this glyph
        // has no picture.
        wantsClear_ = true;
        return true;  // drawn next frame, once the atlas is cleared
    }
    for (int row = 0; row < out.height; ++row) {
        // Rows are stepped by pitch, which can differ from the width because of padding.
        const uint8_t* src = g->bitmap.buffer + row * g->bitmap.pitch;
        std::copy(src, src + out.width, atlas_.begin() + static_cast<size_t>(y + row) * kAtlasSize + x);
    }
    // An empty range is replaced, not merged: after ClearDirty both ends are 0, and a minimum with
    // 0 would stretch a change in rows 100 to 112 up to the top of the atlas.
    if (dirtyY1_ <= dirtyY0_) {
        dirtyY0_ = y;
        dirtyY1_ = y + out.height;
    } else {
        dirtyY0_ = std::min(dirtyY0_, y);
        dirtyY1_ = std::max(dirtyY1_, y + out.height);
    }
    out.atlasX = x;
    out.atlasY = y;
    out.inAtlas = true;
    ++atlasVersion_;
    return true;
}

const GlyphInfo& FontLibrary::Glyph(char32_t cp, int size) {
    static const GlyphInfo kNone{};
    if (faces_.empty()) return kNone;
    size = std::clamp(size, 1, kMaxRasterSize);
    Located at = Locate(cp);
    // The key uses the glyph index, not the character, so all characters without a glyph share one
    // box per size.
    uint64_t key = GlyphKey(at.face, at.index, size);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    GlyphInfo info;
    // A glyph FreeType fails on is stored as an empty one, so the failure is not repeated on each
    // use until the atlas is cleared.
    if (!Rasterise(at, size, info)) info = {};
    // a glyph that did not fit is not remembered, so it is tried again after the clear
    if (!info.inAtlas && info.width > 0) {
        // One shared slot serves all glyphs that did not fit, so the returned reference is good
        // only until the next such call; read it at once.
        static GlyphInfo pending;
        pending = info;
        return pending;
    }
    return glyphs_.emplace(key, info).first->second;
}

float FontLibrary::Kerning(char32_t left, char32_t right, int size) {
    if (faces_.empty()) return 0;
    Located a = Locate(left), b = Locate(right);
    if (a.face != b.face || a.face < 0) return 0;
    FT_Face face = faces_[a.face]->face;
    if (!FT_HAS_KERNING(face)) return 0;
    FT_Vector k{0, 0};
    // Unscaled values do not depend on the size last set on the face. At size 20 in a 2000-unit
    // em, -100 units become -1 pixel.
    if (FT_Get_Kerning(face, a.index, b.index, FT_KERNING_UNSCALED, &k) != 0) return 0;
    return static_cast<float>(k.x) * static_cast<float>(size) / static_cast<float>(face->units_per_EM);
}

float FontLibrary::Ascender(int size) const {
    if (faces_.empty()) return static_cast<float>(size) * 0.8f;
    FT_Face f = faces_.front()->face;
    return static_cast<float>(f->ascender) * static_cast<float>(size) / static_cast<float>(f->units_per_EM);
}

float FontLibrary::Descender(int size) const {
    if (faces_.empty()) return static_cast<float>(size) * -0.2f;
    FT_Face f = faces_.front()->face;
    return static_cast<float>(f->descender) * static_cast<float>(size) / static_cast<float>(f->units_per_EM);
}

float FontLibrary::LineHeight(int size) const {
    if (faces_.empty()) return static_cast<float>(size) * 1.15f;
    FT_Face f = faces_.front()->face;
    return static_cast<float>(f->height) * static_cast<float>(size) / static_cast<float>(f->units_per_EM);
}

void FontLibrary::ClearAtlas() {
    std::fill(atlas_.begin(), atlas_.end(), 0);
    // `located_` is kept, because which face holds a character does not depend on the atlas.
    glyphs_.clear();
    shelfX_ = 1;
    shelfY_ = 1;
    shelfH_ = 0;
    wantsClear_ = false;
    dirtyY0_ = 0;
    // The wiped rows must be uploaded too, so the whole height counts as changed.
    dirtyY1_ = kAtlasSize;
    ++atlasVersion_;
    ++generation_;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    DecodeUtf8(s, out);
    return out;
}

void DecodeUtf8(std::string_view s, std::u32string& out) {
    out.clear();
    // Each step consumes at least one byte per character written, so this reserve is enough for
    // the whole text.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        // The lead byte gives the number of continuation bytes, and each adds six bits: E4 B8 AD
        // becomes 0x4000 + 0xE00 + 0x2D = U+4E2D.
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        int extra = 0;
        if (c < 0x80) { cp = c; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { out.push_back(0xFFFD); ++i; continue; }
        bool ok = i + extra < s.size();  // a sequence cut short by the end of the text
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // overlong forms, surrogates and values past U+10FFFF are not characters
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // `kMin` is indexed by the continuation count: C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only the lead byte is given up, so C3 41 yields U+FFFD and then a normal "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

}  // namespace eng
