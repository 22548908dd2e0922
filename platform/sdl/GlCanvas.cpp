// The UI's part of a frame: each canvas's draw list (screen pixels, bottom canvas first) as
// batched quads and triangles, clipped by scissor to its masks; text laid out with the font atlas.
#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/GlTextCache.h"
#include "platform/sdl/TextLayout.h"

namespace eng {

namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

void GlRenderer::PrepareCanvases() {
    // the lists are rebuilt in place, so their storage stays from frame to frame
    if (UiSystem* ui = UiSystem::Find()) ui->BuildDrawLists(canvasLists_);
    else canvasLists_.clear();
    // One flag per list, all reset here, lets DrawCanvasesOf draw each canvas at most once per
    // preparation.
    canvasDrawn_.assign(canvasLists_.size(), false);
}

// Draws the lists whose camera is exactly `camera`; null selects those without one. Target and
// viewport are set up only when the first match turns up, so a camera without canvases changes no
// GL state here.
void GlRenderer::DrawCanvasesOf(const Camera* camera, int width, int height) {
    bool any = false;
    const Texture* target =
        camera && camera->targetTexture && camera->targetTexture->isRenderTarget() ? camera->targetTexture.get() : nullptr;
    for (size_t i = 0; i < canvasLists_.size(); ++i) {
        if (canvasDrawn_[i] || canvasLists_[i].camera != camera) continue;
        if (!any) {
            // Geometry still waiting belongs to the previous view and must go out before the
            // framebuffer and viewport change.
            Flush();
            // a camera that draws into a texture keeps its target bound; the screen otherwise
            int w = width, h = height;
            if (target) {
                w = target->width();
                h = target->height();
            } else {
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
            }
            glViewport(0, 0, w, h);
            BeginScreenSpace(w, h);
            anyApplied_ = false;
            any = true;
        }
        DrawCanvasList(canvasLists_[i], target);
        canvasDrawn_[i] = true;
        if (!canvasLists_[i].items.empty()) ++stats_.canvases;
    }
    if (any) Flush();
}

// Turns each item into a recorded command, text included, and draws them all at the end. Batching
// can therefore reorder items only within this one canvas.
void GlRenderer::DrawCanvasList(const UiCanvasDraw& list, const Texture* target) {
    for (const UiDrawItem& item : list.items) {
        if (item.kind == UiDrawItem::Kind::Text) {
            DrawUiText(item);
            continue;
        }
        // An item whose ranges reach past the list's arrays is skipped whole, before anything is
        // read from them.
        if (item.indexCount == 0 || item.firstVertex + item.vertexCount > list.vertices.size() ||
            item.firstIndex + item.indexCount > list.indices.size())
            continue;
        const Material* mat = item.material;
        const Texture* tex = item.texture;
        // The item's own texture wins over the material's; with neither, the white texture is
        // bound below.
        if (!tex && mat) tex = mat->mainTexture().get();
        // reading the picture being drawn into is undefined in GL: a preview cannot show itself
        if (target && tex == target) continue;
        GlDrawState st = StateFor(mat, tex);
        if (!tex) st.texture = WhiteTexture();
        st.lit = false;
        // Stacking comes from draw order alone, so depth is neither tested nor written.
        st.zTest = false;
        st.zWrite = false;
        st.cull = 0;
        st.fill = 2.0f;  // images cut their fill into the geometry themselves
        // Opaque materials are switched to ordinary alpha blending, so soft image edges still show
        // what lies behind. A material with a blend of its own, such as additive, keeps it.
        if (!st.blend || (st.src == GL_ONE && st.dst == GL_ZERO)) {
            st.blend = true;
            st.src = GL_SRC_ALPHA;
            st.dst = GL_ONE_MINUS_SRC_ALPHA;
        }
        if (item.clipped) {
            // Rounding outwards keeps partly covered edge pixels: a clip from 10.4 to 20.2 becomes
            // 10 to 21, 11 pixels wide.
            int x0 = static_cast<int>(std::floor(item.clipRect.x)), y0 = static_cast<int>(std::floor(item.clipRect.y));
            int x1 = static_cast<int>(std::ceil(item.clipRect.xMax())), y1 = static_cast<int>(std::ceil(item.clipRect.yMax()));
            if (x1 <= x0 || y1 <= y0) continue;  // clipped away entirely
            st.scissor = true;
            st.sx = x0;
            st.sy = y0;
            st.sw = x1 - x0;
            st.sh = y1 - y0;
        }
        // The material's colour is multiplied into the vertices, where it can differ from item to
        // item within one batch.
        const Color tint = mat ? mat->color() : Color::White();
        scratch_.resize(item.vertexCount);
        for (uint32_t i = 0; i < item.vertexCount; ++i) {
            const UiVertex& v = list.vertices[item.firstVertex + i];
            Color c{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
            scratch_[i] = GlVertex{v.position.x, v.position.y, 0, 0, 0, 1, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a),
                                   v.uv.x, v.uv.y};
        }
        // indices count in the list's vertices; an index outside the item's own draws a degenerate corner
        scratchIdx_.resize(item.indexCount);
        for (uint32_t i = 0; i < item.indexCount; ++i) {
            uint32_t k = list.indices[item.firstIndex + i];
            // Rebases to the item's first vertex. With firstVertex 40 and 4 vertices, 42 becomes
            // 2, while 50 and 12 become 0; the first test also stops the unsigned subtraction from
            // wrapping.
            scratchIdx_[i] = (k >= item.firstVertex && k - item.firstVertex < item.vertexCount) ? k - item.firstVertex : 0;
        }
        UiRecord(st, scratch_.data(), static_cast<int>(item.vertexCount), scratchIdx_.data(), static_cast<int>(item.indexCount));
    }
    UiDrawRecorded();
}

// Copies the geometry, so callers may reuse their scratch arrays at once. The command stores
// offsets instead of pointers because the shared arrays can move as they grow, and its indices
// stay relative to its own first vertex.
void GlRenderer::UiRecord(const GlDrawState& st, const GlVertex* v, int vn, const uint32_t* idx, int in) {
    if (vn <= 0 || in <= 0) return;
    UiCmd c{st, v[0].x, v[0].y, v[0].x, v[0].y, static_cast<uint32_t>(uiVerts_.size()), static_cast<uint32_t>(vn),
            static_cast<uint32_t>(uiIdx_.size()), static_cast<uint32_t>(in)};
    // The bounding box ignores the scissor, so it may be larger than what shows. That can cost a
    // batch but never breaks the order.
    for (int i = 0; i < vn; ++i) {
        c.x0 = std::min(c.x0, v[i].x);
        c.y0 = std::min(c.y0, v[i].y);
        c.x1 = std::max(c.x1, v[i].x);
        c.y1 = std::max(c.y1, v[i].y);
    }
    uiVerts_.insert(uiVerts_.end(), v, v + vn);
    uiIdx_.insert(uiIdx_.end(), idx, idx + in);
    uiCmds_.push_back(c);
}

void GlRenderer::UiDrawRecorded() {
    auto overlap = [](const UiCmd& a, const UiCmd& b) {
        // Strict comparisons let boxes that merely touch count as separate: 0 to 10 and 10 to 20
        // do not overlap, so tiles side by side can still be batched.
        return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
    };
    // each item joins the latest batch of its state that nothing drawn after that batch covers
    for (auto& b : uiBatches_) b.clear();
    size_t used = 0;
    for (uint32_t i = 0; i < uiCmds_.size(); ++i) {
        const UiCmd& c = uiCmds_[i];
        size_t target = SIZE_MAX;
        // Searches from the newest batch back. Take an image, then text, then a second image with
        // the first one's state: if it misses the text, it joins the first batch, and if it
        // overlaps the text, it must open a new one to stay on top.
        for (size_t b = used; b-- > 0;) {
            const UiCmd& head = uiCmds_[uiBatches_[b].front()];
            // State is compared before overlap because covering members of the same batch is
            // harmless: a batch is drawn in recording order, so the newcomer still lands above
            // them.
            if (head.st == c.st) {
                target = b;
                break;
            }
            bool blocked = false;
            for (uint32_t k : uiBatches_[b])
                if (overlap(uiCmds_[k], c)) {
                    blocked = true;
                    break;
                }
            if (blocked) break;
        }
        if (target == SIZE_MAX) {
            if (used == uiBatches_.size()) uiBatches_.emplace_back();
            target = used++;
        }
        uiBatches_[target].push_back(i);
    }
    for (size_t b = 0; b < used; ++b)
        for (uint32_t k : uiBatches_[b]) {
            const UiCmd& c = uiCmds_[k];
            // Commands of one batch reach Append in a row with equal state.
            Append(c.st, uiVerts_.data() + c.v0, static_cast<int>(c.vn), uiIdx_.data() + c.i0, static_cast<int>(c.in));
        }
    uiCmds_.clear();
    uiVerts_.clear();
    uiIdx_.clear();
}

void GlRenderer::InitTextCache() { textCache_ = std::make_unique<TextCache>(); }

void GlRenderer::SweepTextCache() {
    ++textCache_->frame;
    for (auto it = textCache_->entries.begin(); it != textCache_->entries.end();)
        if (textCache_->frame - it->second.lastUsed > 2) it = textCache_->entries.erase(it);
        else ++it;
}

// Lays the text out only when something that shapes it has changed, then builds its quads anew on
// each draw from the cached layout. Position, rotation and tint are applied to the quads, so
// moving or fading a text does not lay it out again.
void GlRenderer::DrawUiText(const UiDrawItem& item) {
    const Text* text = item.text;
    if (!text || !fonts_ || !fonts_->HasFaces()) return;
    const std::vector<TextRun>& runs = text->runs();
    if (runs.empty()) return;
    const RectTransform* rt = text->rectTransform();
    if (!rt) return;
    const Rect local = rt->rect();
    const float ppu = item.pixelsPerUnit > 0 ? item.pixelsPerUnit : 1.0f;
    const float boxW = local.width * ppu, boxH = local.height * ppu;

    TextCache::Entry& e = textCache_->entries[text];
    e.lastUsed = textCache_->frame;
    const int align = static_cast<int>(text->alignment);
    const bool wrap = text->horizontalOverflow == HorizontalWrapMode::Wrap;
    const bool clip = text->verticalOverflow == VerticalWrapMode::Truncate;
    // The stored generation is one above the atlas's, so it is at least 1 and an entry holding 0
    // can never pass as current.
    if (e.generation != fonts_->AtlasGeneration() + 1 || e.runs != runs || e.boxW != boxW || e.boxH != boxH ||
        e.ppu != ppu || e.align != align || e.wrap != wrap || e.clip != clip || e.spacing != text->lineSpacing) {
        static thread_local std::vector<TextRunSpec> specs;  // kept warm: a changing counter allocates nothing
        specs.clear();
        for (const TextRun& r : runs)
            specs.push_back(TextRunSpec{r.text, r.color, static_cast<float>(r.fontSize) * ppu, r.bold, r.italic});
        TextLayoutParams p;
        p.pixelSize = static_cast<float>(text->fontSize) * ppu;
        p.width = boxW;
        p.height = boxH;
        // The alignment value counts across rows of three: 5 gives horizontal 2 and vertical 1.
        p.hAlign = static_cast<TextHAlign>(align % 3);
        p.vAlign = static_cast<TextVAlign>(align / 3);
        p.wrap = wrap;
        p.clipVertical = clip;
        p.lineSpacing = text->lineSpacing;
        LayoutText(*fonts_, specs, p, e.layout);
        e.runs = runs;
        e.boxW = boxW;
        e.boxH = boxH;
        e.ppu = ppu;
        e.align = align;
        e.wrap = wrap;
        e.clip = clip;
        e.spacing = text->lineSpacing;
        // the layout holds atlas places: it is good while the atlas is not cleared
        e.generation = fonts_->AtlasGeneration() + 1;
    }
    if (e.layout.glyphs.empty()) return;

    GlDrawState st;
    st.texture = GlyphTexture();
    st.texMode = 1;
    st.blend = true;
    st.src = GL_SRC_ALPHA;
    st.dst = GL_ONE_MINUS_SRC_ALPHA;
    st.zWrite = false;
    st.zTest = false;
    st.cull = 0;
    // Only the gray setting is taken from the material; texture and blending stay those of text.
    if (item.material) st.gray = StateFor(item.material).gray;
    if (item.clipped) {
        int x0 = static_cast<int>(std::floor(item.clipRect.x)), y0 = static_cast<int>(std::floor(item.clipRect.y));
        int x1 = static_cast<int>(std::ceil(item.clipRect.xMax())), y1 = static_cast<int>(std::ceil(item.clipRect.yMax()));
        if (x1 <= x0 || y1 <= y0) return;
        st.scissor = true;
        st.sx = x0;
        st.sy = y0;
        st.sw = x1 - x0;
        st.sh = y1 - y0;
    }
    // the box's own axes on the screen (it may be turned or scaled by its parents)
    const Vector2 o = item.corners[0];
    // Gives the screen step for one layout pixel. If a box 200 wide spans 100 screen pixels, `ax`
    // is (0.5, 0) and a glyph at x 50 lands 25 pixels from the corner. A box with almost no width
    // or height gets a unit axis instead of a division by zero.
    const Vector2 ax = boxW > 1e-6f ? (item.corners[3] - item.corners[0]) / boxW : Vector2{1, 0};
    const Vector2 ay = boxH > 1e-6f ? (item.corners[1] - item.corners[0]) / boxH : Vector2{0, 1};
    auto P = [&](float x, float y) { return o + ax * x + ay * y; };
    const Color tint = text->tint();
    scratch_.clear();
    scratchIdx_.clear();
    for (const LaidGlyph& g : e.layout.glyphs) {
        Color c{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * tint.a};
        uint8_t r = Byte(c.r), gg = Byte(c.g), b = Byte(c.b), a = Byte(c.a);
        // `g.bold` is the sideways shift of the second stroke: at 1, the glyph is drawn at 0 and
        // again one pixel to the right.
        for (float dx : {0.0f, g.bold}) {
            // The slant moves only the top corners, which leans the quad while its foot stays on
            // the line.
            Vector2 bl = P(g.x0 + dx, g.y0), br = P(g.x1 + dx, g.y0), tr = P(g.x1 + dx + g.slant, g.y1),
                    tl = P(g.x0 + dx + g.slant, g.y1);
            uint32_t base = static_cast<uint32_t>(scratch_.size());
            scratch_.push_back({bl.x, bl.y, 0, 0, 0, 1, r, gg, b, a, g.u0, g.vBottom});
            scratch_.push_back({br.x, br.y, 0, 0, 0, 1, r, gg, b, a, g.u1, g.vBottom});
            scratch_.push_back({tr.x, tr.y, 0, 0, 0, 1, r, gg, b, a, g.u1, g.vTop});
            scratch_.push_back({tl.x, tl.y, 0, 0, 0, 1, r, gg, b, a, g.u0, g.vTop});
            // Two triangles share the diagonal from bottom left to top right.
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) scratchIdx_.push_back(base + k);
            if (g.bold <= 0) break;  // a second, shifted stroke only for bold
        }
    }
    // The whole text becomes one command with one bounding box, so overlap with later items is
    // judged against the full block.
    UiRecord(st, scratch_.data(), static_cast<int>(scratch_.size()), scratchIdx_.data(), static_cast<int>(scratchIdx_.size()));
}

}  // namespace eng
