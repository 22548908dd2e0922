/*
 * Draws whole frames with desktop OpenGL, camera by camera. For each camera it collects the
 * visible items, sorts the opaque ones, and turns them into a queue of commands over shared
 * vertex, index and instance arrays, which Flush uploads and draws in order. GL state goes through
 * a cache (applied_), so code that touches GL directly must clear anyApplied_ afterwards. Textures
 * and meshes get their GL objects on first use, keyed by a handle stamped on the asset, and a
 * periodic sweep frees those whose asset has died. Init must have succeeded before a frame is
 * rendered, and the GL context must stay current through destruction.
 */
#include "platform/sdl/GlRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/util/Log.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/GlShaders.h"
#include "platform/sdl/GlTextCache.h"

namespace eng {

namespace {

// Sizes the light arrays SetupLights sends to the shader, so it has to agree with the shader's own
// arrays; lights beyond it are dropped.
constexpr int kMaxLights = 4;
// At 60 frames a second this is one sweep every two seconds.
constexpr int kSweepEveryFrames = 120;

/// Ids for textures and meshes, unique for the whole process so two renderers never mix them up.
std::atomic<uint64_t> g_nextAssetId{1};
// Stamps the asset on first sight and returns the same number from then on. The counter starts at
// 1, so 0 is free to mean "no id yet".
uint64_t AssetId(uint64_t& handle) {
    if (handle == 0) handle = g_nextAssetId++;
    return handle;
}

// True when the object was not held by a shared_ptr at the time the weak_ptr was taken. An expired
// weak_ptr still refers to its control block and so does not compare equivalent to an empty one,
// which is how Sweep can tell a dead asset from one that was never shared.
template <class T>
bool NeverShared(const std::weak_ptr<T>& w) {
    std::weak_ptr<T> empty;
    return !w.owner_before(empty) && !empty.owner_before(w);
}

GLenum GlFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

// Clamping comes before the cast because a value above 1 would not fit in a byte. The result is
// rounded: 0.5 gives 127.5 and becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

GlVertex MakeVertex(const Vector3& p, const Vector3& n, const Color& c, float u, float v) {
    return GlVertex{p.x, p.y, p.z, n.x, n.y, n.z, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), u, v};
}

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Lighting is decided by exclusion: a shader name not listed here counts as lit, which also gives
// it back-face culling in StateFor when it does not blend.
bool IsLitShader(const std::string& shader) {
    return shader != Shaders::Unlit && shader != Shaders::Sprite && shader != Shaders::Particle &&
           shader != Shaders::ParticleAdditive && shader != Shaders::Fill && shader != Shaders::Gray;
}
bool IsParticleShader(const std::string& shader) {
    return shader == Shaders::Particle || shader == Shaders::ParticleAdditive;
}

}  // namespace

// The GL objects behind one Texture; fbo and depth are used for render targets alone. For pixel
// textures, version, filter and wrap record what was last uploaded, and TextureId compares them
// with the asset to see whether anything changed. The destructor frees the names, so an entry must
// not be copied and must die while the context is current.
struct GlRenderer::TexEntry {
    GLuint id = 0;
    GLuint fbo = 0;
    GLuint depth = 0;
    int width = 0, height = 0;
    uint64_t version = 0;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Clamp;
    std::weak_ptr<const Texture> owner;
    // expired() is also true for a weak_ptr that never had an owner. Without this flag Sweep would
    // drop such an entry each time and the next draw would upload it again.
    bool neverShared = false;
    ~TexEntry() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (depth) glDeleteRenderbuffers(1, &depth);
        if (id) glDeleteTextures(1, &id);
    }
};

// The GL buffers behind one Mesh, with a vertex array that remembers both the vertex layout and
// the per-instance attributes. Queued draw commands hold a plain pointer to the entry, so it must
// outlive the next Flush; RenderFrame therefore sweeps after its last Flush.
struct GlRenderer::MeshEntry {
    GLuint vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    int vertexCount = 0;
    uint64_t version = 0;
    std::weak_ptr<const Mesh> owner;
    bool neverShared = false;
    ~MeshEntry() {
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
    }
};

// The font library is borrowed and may be null, in which case GlyphTexture falls back to the white
// texture.
GlRenderer::GlRenderer(FontLibrary* fonts) : fonts_(fonts) { InitTextCache(); }

// Entries and raw names are released through GL here, and the two programs follow in their own
// destructors, so the context must still be current when the renderer goes away.
GlRenderer::~GlRenderer() {
    textures_.clear();
    meshes_.clear();
    GLuint own[] = {white_, softDisc_, blob_, glyphs_};
    for (GLuint t : own)
        if (t) glDeleteTextures(1, &t);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

// Records attributes 0 to 3 (position, normal, colour, uv) in the vertex array that is bound now,
// reading from the buffer bound to GL_ARRAY_BUFFER now; both must be bound first. Colour bytes are
// normalized, so 255 arrives in the shader as 1.0.
static void SetupVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), reinterpret_cast<void*>(offsetof(GlVertex, u)));
}

// Instance attributes 4..12: model matrix columns, normal matrix columns, tint, uv scale/offset.
constexpr GLuint kFirstInstanceAttrib = 4;
// Four model columns, three normal columns, the tint and the uv transform make 9. With the 4
// vertex attributes that is 13 of the 16 that GL guarantees.
constexpr GLuint kInstanceAttribs = 9;

// Points the instance attributes at the GlInstance that starts `base` bytes into the buffer bound
// to GL_ARRAY_BUFFER. A matrix takes one location per column: model column 2 is location 6, 2 * 4
// * 4 = 32 bytes into the model matrix, and normal column 1 is location 9, 12 bytes into the
// normal matrix.
static void PointInstanceAttribs(size_t base) {
    const GLsizei stride = sizeof(GlInstance);
    auto at = [&](size_t off) { return reinterpret_cast<void*>(base + off); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GlInstance, model) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GlInstance, normal) + c * 3 * sizeof(float)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GlInstance, tint)));
    glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GlInstance, uvST)));
}

// Makes an RGBA8 texture without mipmaps; a null `rgba` allocates storage with undefined contents,
// which is what render targets start from. The new texture stays bound, so a caller in the middle
// of a frame has to clear anyApplied_.
GLuint GlRenderer::MakeTexture(int w, int h, const uint8_t* rgba, bool linear, bool repeat) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return t;
}

// Builds the same shader source twice: variant 0 plain, variant 1 with BB_CUTS defined, for draws
// that use a cutoff or a partial fill. ApplyState picks between them for each command. On failure
// `error` holds the reason, and whatever was already created is left to the destructor.
bool GlRenderer::Init(std::string& error) {
    const char* defines[2] = {"", "#define BB_CUTS\n"};
    for (int v = 0; v < 2; ++v) {
        const std::string vs = glsl::Prefixed(glsl::kVertexBody, glsl::Dialect::Desktop330, defines[v]);
        const std::string fs = glsl::Prefixed(glsl::kFragmentBody, glsl::Dialect::Desktop330, defines[v]);
        if (!programs_[v].Build(vs.c_str(), fs.c_str(), error)) return false;
        GLuint p = programs_[v].id();
        // Locations belong to one program and may differ between the two variants. A uniform the
        // GLSL compiler removed yields -1, which the glUniform calls ignore.
        Uniforms& u = variants_[v];
        u.viewProj = glGetUniformLocation(p, "uViewProj");
        u.instanced = glGetUniformLocation(p, "uInstanced");
        u.tex = glGetUniformLocation(p, "uTex");
        u.texMode = glGetUniformLocation(p, "uTexMode");
        u.lit = glGetUniformLocation(p, "uLit");
        u.fill = glGetUniformLocation(p, "uFill");
        u.cutoff = glGetUniformLocation(p, "uCutoff");
        u.gray = glGetUniformLocation(p, "uGray");
        u.ambientMode = glGetUniformLocation(p, "uAmbientMode");
        u.ambSky = glGetUniformLocation(p, "uAmbSky");
        u.ambEquator = glGetUniformLocation(p, "uAmbEquator");
        u.ambGround = glGetUniformLocation(p, "uAmbGround");
        u.lightCount = glGetUniformLocation(p, "uLightCount");
        u.lightPos = glGetUniformLocation(p, "uLightPos");
        u.lightDir = glGetUniformLocation(p, "uLightDir");
        u.lightColor = glGetUniformLocation(p, "uLightColor");
        u.lightParam = glGetUniformLocation(p, "uLightParam");
        u.camPos = glGetUniformLocation(p, "uCamPos");
        u.fog = glGetUniformLocation(p, "uFog");
        u.fogColor = glGetUniformLocation(p, "uFogColor");
    }

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is part of the vertex array's state, so it has to be made while
    // vao_ is bound. Afterwards binding vao_ brings ibo_ along, and Flush counts on that.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    SetupVertexLayout();
    glBindVertexArray(0);
    glGenBuffers(1, &instanceVbo_);

    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white, false, true);
    // a soft round dot for particles without a texture, and the blob shadow's falloff
    const int n = 64;
    std::vector<uint8_t> disc(n * n * 4), blob(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Texel centres are mapped to -1..1: x = 0 gives -0.984 and x = 63 gives 0.984, so the
            // dot is symmetric around the middle of the texture.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            size_t i = (static_cast<size_t>(y) * n + x) * 4;
            disc[i] = disc[i + 1] = disc[i + 2] = 255;
            // The second factor is 1 up to r = 0.75 and then ramps to 0 at the rim, which softens
            // the edge. At r = 0.9 it is 0.4, times 0.1 to the power 0.8 = 0.158, giving an alpha
            // of 0.063 or byte 16.
            disc[i + 3] = Byte(std::pow(a, 0.8f) * std::clamp((1.0f - r) * 4.0f, 0.0f, 1.0f));
            blob[i] = blob[i + 1] = blob[i + 2] = 0;
            // One minus r squared stays dark around the middle and drops towards the rim: r = 0.5
            // still has 0.75, byte 191. The corners, where r is above 1, clamp to 0.
            blob[i + 3] = Byte(std::clamp(1.0f - r * r, 0.0f, 1.0f));
        }
    softDisc_ = MakeTexture(n, n, disc.data(), true, false);
    blob_ = MakeTexture(n, n, blob.data(), true, false);
    glBindTexture(GL_TEXTURE_2D, 0);
    verts_.reserve(16384);
    indices_.reserve(32768);
    if (std::string e = GlErrors(); !e.empty()) {
        error = "setting up the renderer: " + e;
        return false;
    }
    return true;
}

// Creates the atlas texture on first request, as empty storage. Setting glyphVersion_ to 0 makes
// UploadGlyphs send the whole atlas, which happens in Flush before text that uses it is drawn.
GLuint GlRenderer::GlyphTexture() {
    if (!fonts_) return white_;
    if (!glyphs_) {
        glGenTextures(1, &glyphs_);
        glBindTexture(GL_TEXTURE_2D, glyphs_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontLibrary::kAtlasSize, FontLibrary::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glyphVersion_ = 0;
    }
    return glyphs_;
}

// Brings the GL copy of the glyph atlas up to date; equal version numbers mean there is nothing to
// do. Flush calls it before drawing, so glyphs added while text was being queued are in the
// texture by then.
void GlRenderer::UploadGlyphs() {
    if (!fonts_ || fonts_->AtlasVersion() == glyphVersion_) return;
    int y0 = 0, y1 = 0;
    if (glyphVersion_ == 0) {
        y1 = FontLibrary::kAtlasSize;  // first upload: everything
    } else {
        // The range is half open: y0 = 100 and y1 = 132 send 32 full-width rows, starting 100 *
        // kAtlasSize bytes into the atlas at one byte per texel.
        fonts_->DirtyRows(y0, y1);
    }
    if (y1 > y0) {
        glBindTexture(GL_TEXTURE_2D, glyphs_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // the atlas is stored top row first; the texture takes it as is and the glyph quads flip v
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, FontLibrary::kAtlasSize, y1 - y0, GL_RED, GL_UNSIGNED_BYTE,
                        fonts_->AtlasPixels().data() + static_cast<size_t>(y0) * FontLibrary::kAtlasSize);
        anyApplied_ = false;
        ++stats_.textureUploads;
    }
    fonts_->ClearDirty();
    glyphVersion_ = fonts_->AtlasVersion();
}

// Returns the GL name for a texture, creating or refreshing it when the asset has changed since
// the last call. Null gives the white texel. A render target goes through the first branch, which
// is about its size and buffers; other textures have their pixels uploaded in the second.
GLuint GlRenderer::TextureId(const Texture* t) {
    if (!t) return white_;
    uint64_t id = AssetId(t->backendHandle);
    auto& slot = textures_[id];
    if (!slot) {
        slot = std::make_unique<TexEntry>();
        slot->owner = t->weak_from_this();
        slot->neverShared = NeverShared(slot->owner);
    }
    TexEntry& e = *slot;
    int w = std::max(t->width(), 1), h = std::max(t->height(), 1);
    if (t->isRenderTarget()) {
        if (!e.id || e.width != w || e.height != h) {
            // made on first use, which may be a UI picture of it drawn into another target: put that back after
            GLint bound = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
            if (e.fbo) glDeleteFramebuffers(1, &e.fbo);
            if (e.depth) glDeleteRenderbuffers(1, &e.depth);
            if (e.id) glDeleteTextures(1, &e.id);
            // Cleared because a target without depth creates no new renderbuffer below, and the
            // destructor would otherwise delete the old name a second time.
            e.fbo = e.depth = 0;
            e.id = MakeTexture(w, h, nullptr, t->filterMode != FilterMode::Point, t->wrapMode == TextureWrapMode::Repeat);
            glGenFramebuffers(1, &e.fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, e.fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.id, 0);
            if (t->hasDepth()) {
                // Depth and stencil share one renderbuffer, attached at the combined attachment
                // point.
                glGenRenderbuffers(1, &e.depth);
                glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, e.depth);
            }
            // The size is recorded below even when this check fails, so a target the driver
            // refuses is logged once for each size and not on every use.
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                BB_LOG_ERROR("render target '{}' ({}x{}) is not usable by this GL", t->name, w, h);
            } else {
                // a picture shown before its camera first drew (or while it is off) is clear, not left-over memory
                GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
                // glClear is limited by the scissor rectangle and the depth mask, so both are
                // opened first. The scissor switch is put back by hand; the mask is set again by
                // the next ApplyState, since anyApplied_ is cleared.
                glDisable(GL_SCISSOR_TEST);
                glDepthMask(GL_TRUE);
                glClearColor(0, 0, 0, 0);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                if (scissor) glEnable(GL_SCISSOR_TEST);
            }
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
            anyApplied_ = false;  // the texture binding and depth mask changed under the cache
            e.width = w;
            e.height = h;
            ++stats_.textureUploads;
        }
        return e.id;
    }
    // The pixel array must hold exactly width * height * 4 bytes; a 64x32 texture needs 8192.
    // Anything else is replaced by a single white texel, and the width check stops a zero-width
    // texture from passing as 0 == 0.
    bool pixelsOk = t->pixels().size() == static_cast<size_t>(t->width()) * t->height() * 4 && t->width() > 0;
    if (!e.id || e.version != t->version() || e.filter != t->filterMode || e.wrap != t->wrapMode) {
        bool resize = !e.id || e.width != w || e.height != h;
        if (!e.id) glGenTextures(1, &e.id);
        glBindTexture(GL_TEXTURE_2D, e.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        static const uint8_t kWhite[4] = {255, 255, 255, 255};
        const uint8_t* data = pixelsOk ? t->pixels().data() : kWhite;
        int tw = pixelsOk ? t->width() : 1, th = pixelsOk ? t->height() : 1;
        if (resize || !pixelsOk) glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
        else glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tw, th, GL_RGBA, GL_UNSIGNED_BYTE, data);
        // Mipmaps are derived from the base level, so a trilinear texture has them rebuilt after
        // each upload. The other filter modes use a minifying filter that needs no mip levels.
        bool mip = t->filterMode == FilterMode::Trilinear;
        if (mip) glGenerateMipmap(GL_TEXTURE_2D);
        GLint minF = t->filterMode == FilterMode::Point ? GL_NEAREST : (mip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
        GLint wrap = t->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // This is the size of the GL storage, 1x1 after the white fallback, so larger pixels
        // arriving later count as a resize and get new storage.
        e.width = tw;
        e.height = th;
        e.version = t->version();
        e.filter = t->filterMode;
        e.wrap = t->wrapMode;
        ++stats_.textureUploads;
        anyApplied_ = false;  // the texture binding changed under the cache
    }
    return e.id;
}

// Translates a material into the GL state of one draw. A null material means the default one, and
// without even that the result is white and lit. A given override texture, such as a sprite's,
// wins over the material's main texture; with neither, particles get the soft dot and the rest the
// white texel.
GlDrawState GlRenderer::StateFor(const Material* m, const Texture* textureOverride) {
    GlDrawState s;
    if (!m) m = Material::Default().get();
    if (!m) {
        s.texture = white_;
        s.lit = true;
        return s;
    }
    const Texture* tex = textureOverride ? textureOverride : m->mainTexture().get();
    if (tex) s.texture = TextureId(tex);
    else s.texture = IsParticleShader(m->shader) ? softDisc_ : white_;
    s.lit = IsLitShader(m->shader);
    s.gray = m->shader == Shaders::Gray;
    s.src = GlFactor(m->srcBlend());
    s.dst = GlFactor(m->dstBlend());
    s.blend = m->blending();
    s.zWrite = m->zWrite();
    // The values are 0 for no culling, 1 for front faces and 2 for back faces, as ApplyState reads
    // them. Without the property, lit opaque surfaces cull their back faces and everything else
    // shows both sides.
    if (m->HasProperty("_Cull")) s.cull = std::clamp(m->GetInt("_Cull"), 0, 2);
    else s.cull = (s.lit && !s.blend) ? 2 : 0;
    if (m->shader == Shaders::Fill) s.fill = std::clamp(m->GetFloat("_Fill"), 0.0f, 1.0f);
    // A cutoff of 0 or more also makes ApplyState choose the program variant with cuts, so it is
    // set for alpha-tested materials alone.
    if (m->alphaTest()) s.cutoff = m->HasProperty("_Cutoff") ? m->GetFloat("_Cutoff") : 0.5f;
    return s;
}

// Makes one of the two programs current and points u_ at its uniform locations. The -1 given to
// instancedApplied_ matches neither 0 nor 1, so the next SetInstanced sends its uniform again.
void GlRenderer::UseVariant(int v) {
    if (variant_ == v) return;
    glUseProgram(programs_[v].id());
    u_ = &variants_[v];
    variant_ = v;
    anyApplied_ = false;  // the cached uniform values were the other program's
    instancedApplied_ = -1;
}

// Brings GL to state `s` by sending just the differences from applied_, or everything when
// anyApplied_ is false. After any direct change to the bound texture, depth mask, scissor or
// similar, that flag has to be cleared, or a needed call is skipped here.
void GlRenderer::ApplyState(const GlDrawState& s) {
    // This must run before `all` is computed, because switching programs clears anyApplied_.
    UseVariant(s.cutoff >= 0 || s.fill < 1.0f ? 1 : 0);
    const bool all = !anyApplied_;
    const GlDrawState& a = applied_;
    if (all || a.texture != s.texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s.texture);
    }
    if (all || a.texMode != s.texMode) glUniform1i(u_->texMode, s.texMode);
    if (all || a.lit != s.lit) glUniform1i(u_->lit, s.lit ? 1 : 0);
    if (all || a.gray != s.gray) glUniform1i(u_->gray, s.gray ? 1 : 0);
    if (all || a.fill != s.fill) glUniform1f(u_->fill, s.fill >= 1.0f ? 2.0f : s.fill);
    if (all || a.cutoff != s.cutoff) glUniform1f(u_->cutoff, s.cutoff);
    // Factors are sent while blending is on. If they change while it is off, nothing is lost:
    // turning it on again is itself a difference and sends them.
    if (all || a.blend != s.blend || a.src != s.src || a.dst != s.dst) {
        if (s.blend) {
            glEnable(GL_BLEND);
            glBlendFunc(s.src, s.dst);
        } else {
            glDisable(GL_BLEND);
        }
    }
    if (all || a.zWrite != s.zWrite) glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
    if (all || a.zTest != s.zTest) s.zTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    if (all || a.cull != s.cull) {
        if (s.cull == 0) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(s.cull == 1 ? GL_FRONT : GL_BACK);
        }
    }
    // Our meshes wind so the right-hand rule gives the outward normal; through a camera that
    // looks along +Z with x to the right, that is clockwise on the screen. A mirrored model
    // matrix turns that round, for culling and for gl_FrontFacing alike.
    if (all || a.mirrored != s.mirrored) glFrontFace(s.mirrored ? GL_CCW : GL_CW);
    if (all || a.scissor != s.scissor || a.sx != s.sx || a.sy != s.sy || a.sw != s.sw || a.sh != s.sh) {
        if (s.scissor) {
            glEnable(GL_SCISSOR_TEST);
            // A negative size is a GL error and would leave the old rectangle in force; clamped to
            // 0 it draws nothing.
            glScissor(s.sx, s.sy, std::max(s.sw, 0), std::max(s.sh, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    }
    // `a` refers to applied_, so this assignment has to come after the last comparison.
    applied_ = s;
    anyApplied_ = true;
}

// Tells the shader whether to read the per-instance attributes. It acts on the program in use, so
// in Flush it follows ApplyState, which may switch programs.
void GlRenderer::SetInstanced(bool on) {
    const int v = on ? 1 : 0;
    if (instancedApplied_ == v) return;
    glUniform1i(u_->instanced, v);
    instancedApplied_ = v;
}

// Queues triangles, joining them to the last command when that one is also streamed geometry in
// the same state. Looking no further back than the last command keeps the drawing order. `v` must
// not point into verts_, which may reallocate here. Empty input adds nothing.
void GlRenderer::Append(const GlDrawState& st, const GlVertex* v, int vc, const uint32_t* idx, int ic) {
    if (vc <= 0 || ic <= 0) return;
    if (cmds_.empty() || cmds_.back().mesh || !(cmds_.back().st == st))
        cmds_.push_back(DrawCmd{st, nullptr, static_cast<uint32_t>(indices_.size()), 0});
    const uint32_t base = static_cast<uint32_t>(verts_.size());
    verts_.insert(verts_.end(), v, v + vc);
    const size_t at = indices_.size();
    indices_.resize(at + static_cast<size_t>(ic));
    uint32_t* out = indices_.data() + at;
    // Indices are shifted to where these vertices landed in the shared array: a second quad after
    // one of 4 vertices turns 0,1,2,0,2,3 into 4,5,6,4,6,7.
    for (int i = 0; i < ic; ++i) out[i] = base + idx[i];
    cmds_.back().count += static_cast<uint32_t>(ic);
}

// The corners must go round the quad in order; both triangles share the diagonal from q[0] to
// q[2].
void GlRenderer::AppendQuad(const GlDrawState& st, const GlVertex q[4]) {
    static const uint32_t kIdx[6] = {0, 1, 2, 0, 2, 3};
    Append(st, q, 4, kIdx, 6);
}

// Moves the instance attributes of the bound vertex array, so the mesh's own vertex array has to
// be bound first.
void GlRenderer::PointInstances(size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    PointInstanceAttribs(firstInstance * sizeof(GlInstance));
}

// Uploads and draws everything queued, in order, then empties the queue while the arrays keep
// their memory. Commands carry neither the camera nor the framebuffer, so it has to run before
// either changes for geometry already queued.
void GlRenderer::Flush() {
    if (cmds_.empty()) {
        verts_.clear();
        indices_.clear();
        instances_.clear();
        return;
    }
    // One upload covers all the text in this flush. It has to come before the draw loop because it
    // rebinds a texture and clears the state cache.
    for (const DrawCmd& c : cmds_)
        if (c.st.texture == glyphs_ && glyphs_) {
            UploadGlyphs();
            break;
        }
    // one upload of each stream per flush; orphaning lets the driver keep drawing from the old storage
    if (!indices_.empty()) {
        // Bound before the uploads because GL_ELEMENT_ARRAY_BUFFER below means the index buffer of
        // the current vertex array, here ibo_.
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(GlVertex)), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(verts_.size() * sizeof(GlVertex)), verts_.data());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                        indices_.data());
    }
    if (!instances_.empty()) {
        // The GL_ARRAY_BUFFER binding is not part of a vertex array, so this leaves the attributes
        // recorded in vao_ untouched.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        const auto bytes = static_cast<GLsizeiptr>(instances_.size() * sizeof(GlInstance));
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances_.data());
    }
    GLuint boundVao = 0;
    for (const DrawCmd& c : cmds_) {
        ApplyState(c.st);
        if (!c.mesh) {
            SetInstanced(false);
            if (boundVao != vao_) glBindVertexArray(boundVao = vao_);
            // GL takes the start as a byte offset into the index buffer: first = 6 becomes 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<size_t>(c.first) * sizeof(uint32_t)));
            stats_.triangles += static_cast<int>(c.count / 3);
        } else {
            SetInstanced(true);
            if (boundVao != c.mesh->vao) glBindVertexArray(boundVao = c.mesh->vao);
            PointInstances(c.first);  // no base instance in GL ES 3.0: the attributes move instead
            glDrawElementsInstanced(GL_TRIANGLES, c.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(c.count));
            stats_.triangles += c.mesh->indexCount / 3 * static_cast<int>(c.count);
            stats_.vertices += c.mesh->vertexCount * static_cast<int>(c.count);
            stats_.instances += static_cast<int>(c.count);
        }
        ++stats_.drawCalls;
    }
    stats_.vertices += static_cast<int>(verts_.size());
    verts_.clear();
    indices_.clear();
    instances_.clear();
    cmds_.clear();
}

// Starts drawing with a new camera. What was queued is flushed first, because it belongs to the
// old matrix. Setting variant_ to -1 forces a real glUseProgram for both programs, even for the
// one that was current.
void GlRenderer::BeginWorldSpace(const Matrix4& viewProj, const Vector3& camPos) {
    Flush();
    viewProj_ = viewProj;
    camPos_ = camPos;
    variant_ = -1;
    for (int v = 1; v >= 0; --v) {  // both programs see the camera; the solid one stays in use
        UseVariant(v);
        glUniformMatrix4fv(u_->viewProj, 1, GL_FALSE, &viewProj[0][0]);
        glUniform3f(u_->camPos, camPos.x, camPos.y, camPos.z);
        // The sampler reads texture unit 0, the unit ApplyState binds to.
        glUniform1i(u_->tex, 0);
    }
}

// Sets up a view measured in pixels with the origin at the bottom left: in a 640x480 target the
// point (320, 240) lands in the centre. Sizes below 1 are raised to 1, since an empty range would
// divide by zero in the projection.
void GlRenderer::BeginScreenSpace(int width, int height) {
    Flush();
    Matrix4 ortho = glm::ortho(0.0f, static_cast<float>(std::max(width, 1)), 0.0f, static_cast<float>(std::max(height, 1)),
                               -1000.0f, 1000.0f);
    BeginWorldSpace(ortho, {0, 0, 0});
}

// Sends ambient light, fog and up to kMaxLights lights to both programs. DrawCamera calls it for
// each camera, so a change to the global settings shows from the next camera on.
void GlRenderer::SetupLights() {
    Color sky, eq, ground;
    float k = RenderSettings::ambientIntensity;
    int mode = 1;
    if (RenderSettings::ambientMode == AmbientMode::Flat) {
        sky = eq = ground = RenderSettings::ambientLight;
        mode = 0;
    } else {
        sky = RenderSettings::ambientSkyColor;
        eq = RenderSettings::ambientEquatorColor;
        ground = RenderSettings::ambientGroundColor;
    }
    float pos[kMaxLights * 4] = {}, dir[kMaxLights * 4] = {}, col[kMaxLights * 4] = {}, par[kMaxLights * 4] = {};
    int n = 0;
    // directional lights first: they matter most when there are more than fit
    std::vector<Light*>& lights = lights_;
    RenderWorld::Lights(lights);
    size_t front = 0;
    // Each directional light found is rotated to the end of the front group, which shifts those
    // between by one and keeps the order within both groups: P1 D1 P2 D2 becomes D1 P1 P2 D2, then
    // D1 D2 P1 P2.
    for (size_t i = 0; i < lights.size(); ++i)
        if (lights[i]->type == LightType::Directional) {
            std::rotate(lights.begin() + static_cast<std::ptrdiff_t>(front), lights.begin() + static_cast<std::ptrdiff_t>(i),
                        lights.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            ++front;
        }
    for (Light* l : lights) {
        if (n == kMaxLights) break;
        // A light that is switched off by its intensity does not use up one of the slots.
        if (l->intensity <= 0) continue;
        Vector3 p = l->transform()->position();
        Vector3 d = l->direction();
        // The fourth component carries the kind of light: 0 directional, 1 point, 2 for the rest.
        float w = l->type == LightType::Directional ? 0.0f : (l->type == LightType::Point ? 1.0f : 2.0f);
        pos[n * 4 + 0] = p.x; pos[n * 4 + 1] = p.y; pos[n * 4 + 2] = p.z; pos[n * 4 + 3] = w;
        dir[n * 4 + 0] = d.x; dir[n * 4 + 1] = d.y; dir[n * 4 + 2] = d.z;
        col[n * 4 + 0] = l->color.r * l->intensity;
        col[n * 4 + 1] = l->color.g * l->intensity;
        col[n * 4 + 2] = l->color.b * l->intensity;
        // spotAngle is the full cone, so half of it is used: 60 degrees gives an outer cosine of
        // cos 30 = 0.866 and an inner one of cos 24 = 0.914. The clamp keeps the half angle
        // between 0.5 and 89.5 degrees.
        float half = std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * math::Deg2Rad;
        par[n * 4 + 0] = l->range;
        par[n * 4 + 1] = std::cos(half);
        par[n * 4 + 2] = std::cos(half * 0.8f);
        ++n;
    }
    const int keep = variant_;
    for (int v = 0; v < 2; ++v) {  // the same light for both programs
        UseVariant(v);
        glUniform1i(u_->ambientMode, mode);
        glUniform3f(u_->ambSky, sky.r * k, sky.g * k, sky.b * k);
        glUniform3f(u_->ambEquator, eq.r * k, eq.g * k, eq.b * k);
        glUniform3f(u_->ambGround, ground.r * k, ground.g * k, ground.b * k);
        glUniform1i(u_->lightCount, n);
        // The whole arrays are sent, with zeros in unused slots; the light count tells the shader
        // how many are filled.
        glUniform4fv(u_->lightPos, kMaxLights, pos);
        glUniform4fv(u_->lightDir, kMaxLights, dir);
        glUniform4fv(u_->lightColor, kMaxLights, col);
        glUniform4fv(u_->lightParam, kMaxLights, par);
        if (RenderSettings::fog) {
            glUniform4f(u_->fog, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, 1, 0);
            glUniform3f(u_->fogColor, RenderSettings::fogColor.r, RenderSettings::fogColor.g, RenderSettings::fogColor.b);
        } else {
            glUniform4f(u_->fog, 0, 0, 0, 0);
        }
    }
    // The loop leaves variant 1 in use, so the program that was current before is put back; -1
    // means there was none.
    if (keep >= 0) UseVariant(keep);
}

// Binds the framebuffer to draw into and reports its size. TextureId comes first because it
// creates or resizes the target's framebuffer, and it restores the earlier binding when it does.
// Without a target, or when the texture has no framebuffer, the window is bound.
void GlRenderer::BindTarget(Texture* target, int screenW, int screenH, int& w, int& h) {
    if (target) {
        TextureId(target);
        auto it = textures_.find(target->backendHandle);
        if (it != textures_.end() && it->second->fbo) {
            glBindFramebuffer(GL_FRAMEBUFFER, it->second->fbo);
            w = it->second->width;
            h = it->second->height;
            return;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    w = screenW;
    h = screenH;
}

// Returns the GL buffers of a mesh, filling them when the mesh is new or its version has changed.
// It runs while commands are being queued and not inside Flush's draw loop, whose record of the
// bound vertex array would otherwise be wrong.
GlRenderer::MeshEntry* GlRenderer::MeshBuffers(const Mesh& mesh) {
    uint64_t id = AssetId(mesh.backendHandle);
    auto& slot = meshes_[id];
    if (!slot) {
        slot = std::make_unique<MeshEntry>();
        slot->owner = mesh.weak_from_this();
        slot->neverShared = NeverShared(slot->owner);
    }
    MeshEntry& e = *slot;
    if (e.vao && e.version == mesh.version()) return &e;
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
        SetupVertexLayout();
        // An attribute remembers the buffer bound when its pointer was set, so instanceVbo_ has to
        // be bound for the instance attributes. A divisor of 1 advances them once per instance and
        // not once per vertex.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        for (GLuint a = kFirstInstanceAttrib; a < kFirstInstanceAttrib + kInstanceAttribs; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        PointInstanceAttribs(0);
    }
    glBindVertexArray(e.vao);
    const size_t n = mesh.vertices.size();
    scratch_.resize(n);
    // Normals, colours and uvs may be missing or shorter than the positions; the gaps are filled
    // with an upward normal, white and (0, 0).
    for (size_t i = 0; i < n; ++i) {
        Vector3 nr = i < mesh.normals.size() ? mesh.normals[i] : Vector3{0, 1, 0};
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{0, 0};
        scratch_[i] = MakeVertex(mesh.vertices[i], nr, c, uv.x, uv.y);
    }
    // A leftover index or two is cut off: 8 indices become 6, two whole triangles.
    const size_t tc = mesh.triangles.size() / 3 * 3;
    scratchIdx_.resize(tc);
    for (size_t i = 0; i < tc; i += 3) {
        uint32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (a >= n || b >= n || c >= n) a = b = c = 0;  // a broken index draws nothing rather than crash
        scratchIdx_[i] = a;
        scratchIdx_[i + 1] = b;
        scratchIdx_[i + 2] = c;
    }
    // The vertex buffer is bound again because instanceVbo_ or another buffer may be the current
    // one; the index buffer comes with e.vao.
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(GlVertex)), scratch_.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tc * sizeof(uint32_t)), scratchIdx_.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding cannot end up in this mesh's vertex array.
    glBindVertexArray(0);
    e.indexCount = static_cast<int>(tc);
    e.vertexCount = static_cast<int>(n);
    e.version = mesh.version();
    ++stats_.meshUploads;
    return &e;
}

// Queues one instance of a mesh; Flush draws it. Meshes without vertices or without a whole
// triangle are skipped. `extraTint` multiplies the material's colour and carries the particle
// colour for mesh particles.
void GlRenderer::DrawMesh(const Mesh& mesh, const Matrix4& model, const Material* mat, const Color* extraTint) {
    if (mesh.vertices.empty() || mesh.triangles.size() < 3) return;
    if (!mat) mat = Material::Default().get();
    GlDrawState st = StateFor(mat);
    Color tint = mat ? mat->color() : Color::White();
    if (extraTint) tint = Mul(tint, *extraTint);
    Vector2 sc = mat ? mat->mainTextureScale : Vector2{1, 1};
    Vector2 of = mat ? mat->mainTextureOffset : Vector2{0, 0};
    const glm::mat3 m3(model);
    // A negative determinant means the matrix mirrors, as a scale of (-1, 1, 1) does. The flag is
    // part of the draw state, so mirrored and plain copies end up in separate instanced draws.
    st.mirrored = glm::determinant(m3) < 0;
    MeshEntry* e = MeshBuffers(mesh);
    if (e->indexCount == 0) return;
    // a run of the same mesh in the same state is one instanced draw
    if (cmds_.empty() || cmds_.back().mesh != e || !(cmds_.back().st == st))
        cmds_.push_back(DrawCmd{st, e, static_cast<uint32_t>(instances_.size()), 0});
    // Only the last command can grow, so its instances sit side by side in instances_, from
    // `first` on for `count` entries.
    ++cmds_.back().count;
    GlInstance& in = instances_.emplace_back();
    std::memcpy(in.model, &model[0][0], sizeof in.model);
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale: a scale
    // of (2, 1, 1) turns into (0.5, 1, 1) for normals.
    const glm::mat3 nm = glm::transpose(glm::inverse(m3));
    std::memcpy(in.normal, &nm[0][0], sizeof in.normal);
    in.tint[0] = tint.r;
    in.tint[1] = tint.g;
    in.tint[2] = tint.b;
    in.tint[3] = tint.a;
    in.uvST[0] = sc.x;
    in.uvST[1] = sc.y;
    in.uvST[2] = of.x;
    in.uvST[3] = of.y;
}

// Draws a particle system either as instanced meshes or as quads built here in world space. The
// camera decides the sorting and, for most modes, which way the quads face. A system without a
// material uses one default particle material shared by all.
void GlRenderer::DrawParticles(const ParticleSystem& ps, const Camera& cam) {
    const auto& parts = ps.particles();
    if (parts.empty()) return;
    const Material* mat = ps.material ? ps.material.get() : nullptr;
    if (!mat) {
        static std::shared_ptr<Material> def = Material::Create(Shaders::Particle);
        mat = def.get();
    }
    GlDrawState st = StateFor(mat);
    st.cull = 0;
    Color tint = mat->color();
    Transform* ct = cam.transform();
    Vector3 right = ct->right(), up = ct->up(), fwd = ct->forward();
    Vector3 camPos = ct->position();

    // back to front, so alpha blending looks right; additive blending does not care
    auto& order = particleOrder_;
    order.clear();
    // The key is the depth along the view direction, not the straight distance to the camera. The
    // stored pointers refer to the system's own particles, so that list must not change before the
    // loops below are done.
    for (const Particle& p : parts) order.emplace_back(glm::dot(ps.WorldPosition(p) - camPos, fwd), &p);
    if (st.blend && st.dst != GL_ONE)
        std::sort(order.begin(), order.end(), [](auto& a, auto& b) {
            // ties keep the particles' own order (a plain sort needs no buffer)
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });

    // The particles share mesh and material, so their DrawMesh calls merge into one instanced draw
    // as long as the draw state stays the same.
    if (ps.renderMode == ParticleRenderMode::Mesh && ps.mesh) {
        for (auto& [dist, raw] : order) {
            const Particle* p = static_cast<const Particle*>(raw);
            Vector3 wp = ps.WorldPosition(*p);
            Matrix4 m = glm::translate(Matrix4(1.0f), wp) *
                        glm::mat4_cast(math::AngleAxis(p->rotation, {0, 0, 1})) *
                        glm::scale(Matrix4(1.0f), Vector3(p->size));
            DrawMesh(*ps.mesh, m, mat, &p->color);
        }
        return;
    }
    GlVertex q[4];
    for (auto& [dist, raw] : order) {
        const Particle* p = static_cast<const Particle*>(raw);
        Vector3 wp = ps.WorldPosition(*p);
        float h = p->size * 0.5f;
        Vector3 ax, ay;
        switch (ps.renderMode) {
            case ParticleRenderMode::HorizontalBillboard:
                ax = {1, 0, 0};
                ay = {0, 0, 1};
                break;
            case ParticleRenderMode::VerticalBillboard: {
                // The view direction is flattened to the ground, and crossing world up with it
                // gives the sideways axis: looking along +Z yields +X. The sign check below keeps
                // the picture from being mirrored when the camera's right points the other way.
                Vector3 f = math::Normalized(Vector3{fwd.x, 0, fwd.z});
                ax = math::Normalized(glm::cross(Vector3{0, 1, 0}, f));
                if (glm::dot(ax, right) < 0) ax = -ax;
                ay = {0, 1, 0};
                break;
            }
            case ParticleRenderMode::Stretch: {
                Vector3 vel = p->velocity;
                if (ps.simulationSpace == ParticleSimulationSpace::Local) vel = ps.transform()->TransformDirection(vel);
                // The part of the velocity along the view is removed so the quad stays flat to the
                // camera. If hardly anything is left (squared length below 1e-8), the particle
                // rests or flies along the view, and the camera's up is used.
                Vector3 vdir = vel - fwd * glm::dot(vel, fwd);
                if (glm::dot(vdir, vdir) < 1e-8f) vdir = up;
                // The long axis is scaled by lengthScale: size 0.5 with a scale of 3 gives a quad
                // 0.5 wide and 1.5 long.
                ay = math::Normalized(vdir) * std::max(ps.lengthScale, 0.01f);
                ax = math::Normalized(glm::cross(fwd, math::Normalized(vdir)));
                break;
            }
            default:
                ax = right;
                ay = up;
                break;
        }
        if (p->rotation != 0 && ps.renderMode != ParticleRenderMode::Stretch) {
            // The minus sign makes positive angles turn clockwise on a quad facing the camera: at
            // 90 degrees the right axis points down. Stretched quads are left out because their
            // velocity already sets the direction.
            float r = -p->rotation * math::Deg2Rad;
            float c = std::cos(r), s = std::sin(r);
            Vector3 nx = ax * c + ay * s, ny = -ax * s + ay * c;
            ax = nx;
            ay = ny;
        }
        ax *= h;
        ay *= h;
        Color c = Mul(p->color, tint);
        Vector3 n = -fwd;
        q[0] = MakeVertex(wp - ax - ay, n, c, 0, 0);
        q[1] = MakeVertex(wp + ax - ay, n, c, 1, 0);
        q[2] = MakeVertex(wp + ax + ay, n, c, 1, 1);
        q[3] = MakeVertex(wp - ax + ay, n, c, 0, 1);
        AppendQuad(st, q);
    }
}

// Turns the points in strip_ into a ribbon that faces the camera, with two vertices per point. The
// caller fills strip_ first and may leave `along` at 0, since it is computed here. Fewer than two
// points draw nothing.
void GlRenderer::DrawStrip(const Material* mat, const Camera& cam) {
    const std::vector<StripPoint>& pts = strip_;
    if (pts.size() < 2) return;
    if (!mat) {
        static std::shared_ptr<Material> def = Material::Create(Shaders::Particle);
        mat = def.get();
    }
    GlDrawState st = StateFor(mat);
    st.cull = 0;
    if (st.texture == softDisc_) st.texture = white_;  // a ribbon is not a dot
    Color tint = mat->color();
    Vector3 camPos = cam.transform()->position();
    const size_t n = pts.size();
    // These arrays are also MeshBuffers' work space; their contents count only until Append has
    // copied them.
    scratch_.clear();
    scratchIdx_.clear();
    float total = 0;
    strip_[0].along = 0;
    // Distance is summed along the strip so the texture spreads evenly over its length: segments
    // of 3 and 1 give u = 0, 0.75 and 1.
    for (size_t i = 1; i < n; ++i) strip_[i].along = (total += glm::length(pts[i].p - pts[i - 1].p));
    for (size_t i = 0; i < n; ++i) {
        // The two ends use their single segment; a point between takes the line from its previous
        // to its next neighbour, so both segments meet at one shared edge.
        Vector3 d = i + 1 < n ? pts[i + 1].p - pts[i].p : pts[i].p - pts[i - 1].p;
        if (i > 0 && i + 1 < n) d = pts[i + 1].p - pts[i - 1].p;
        Vector3 toCam = camPos - pts[i].p;
        // Crossing the strip's direction with the direction to the camera gives a sideways vector
        // that turns the ribbon's flat side to the viewer; half the width goes to each side.
        Vector3 side = math::Normalized(glm::cross(d, toCam)) * (pts[i].width * 0.5f);
        Color c = Mul(pts[i].color, tint);
        // The total is 0 when all points coincide, and dividing by it would give no usable u.
        float u = total > 0 ? pts[i].along / total : 0;
        Vector3 nrm = math::Normalized(toCam);
        scratch_.push_back(MakeVertex(pts[i].p - side, nrm, c, u, 0));
        scratch_.push_back(MakeVertex(pts[i].p + side, nrm, c, u, 1));
        if (i + 1 < n) {
            uint32_t b = static_cast<uint32_t>(i * 2);
            // Point i owns vertices 2i and 2i + 1, so the first segment uses 0,2,3 and 0,3,1.
            uint32_t idx[6] = {b, b + 2, b + 3, b, b + 3, b + 1};
            scratchIdx_.insert(scratchIdx_.end(), idx, idx + 6);
        }
    }
    Append(st, scratch_.data(), static_cast<int>(scratch_.size()), scratchIdx_.data(), static_cast<int>(scratchIdx_.size()));
}

// Lays a soft dark quad on the ground under each caster, sized by the larger of its horizontal
// extents. Depth is not written, so shadows that overlap do not cut holes into each other.
void GlRenderer::DrawBlobShadows(const std::vector<const Renderer*>& casters) {
    if (casters.empty()) return;
    GlDrawState st;
    st.texture = blob_;
    st.blend = true;
    st.src = GL_SRC_ALPHA;
    st.dst = GL_ONE_MINUS_SRC_ALPHA;
    st.zWrite = false;
    st.cull = 0;
    GlVertex q[4];
    for (const Renderer* r : casters) {
        Bounds b = r->bounds();
        float radius = std::max(b.extents.x, b.extents.z) * 1.3f;
        if (radius <= 0) continue;
        // Characters stand on the ground at y = 0; something far from it (a preview stage) gets
        // its shadow under its own feet.
        float feet = b.min().y;
        float ground = (feet > -0.5f && feet < 4.0f) ? 0.0f : feet;
        float height = std::max(feet - ground, 0.0f);
        // The shadow fades with height: feet at 2 give 0.45 * 0.5 = 0.225, and from 3.2 upwards it
        // stays at 0.45 * 0.2 = 0.09. Outside the band above, the ground is the feet's own height
        // and the shadow has its full 0.45.
        float alpha = 0.45f * std::clamp(1.0f - height / 4.0f, 0.2f, 1.0f);
        // Lifted a little so the quad does not lie at the same depth as the floor and flicker.
        float y = ground + 0.02f;
        Vector3 c{b.center.x, y, b.center.z};
        Color col{0, 0, 0, alpha};
        Vector3 n{0, 1, 0};
        q[0] = MakeVertex(c + Vector3{-radius, 0, -radius}, n, col, 0, 0);
        q[1] = MakeVertex(c + Vector3{radius, 0, -radius}, n, col, 1, 0);
        q[2] = MakeVertex(c + Vector3{radius, 0, radius}, n, col, 1, 1);
        q[3] = MakeVertex(c + Vector3{-radius, 0, radius}, n, col, 0, 1);
        AppendQuad(st, q);
    }
}

// Sends one collected item to the routine for its kind. Particles are checked first; for the rest
// kind() decides the downcast, so a renderer must report the kind that matches its class.
void GlRenderer::DrawItemNow(const DrawItem& item, const Camera& cam) {
    if (item.particles) {
        DrawParticles(*item.particles, cam);
        return;
    }
    Renderer* r = item.renderer;
    if (!r) return;
    const Material* mat = item.material;
    switch (r->kind()) {
        case RendererKind::Trail: {
            auto* tr = static_cast<TrailRenderer*>(r);
            const auto& pts = tr->points();
            if (pts.size() < 2) return;
            strip_.clear();
            for (const auto& pt : pts) strip_.push_back({pt.position, tr->WidthAt(pt.age), tr->ColorAt(pt.age), 0});
            DrawStrip(mat, cam);
            return;
        }
        case RendererKind::Line: {
            auto* lr = static_cast<LineRenderer*>(r);
            const int count = lr->positionCount();
            // A closed line visits its first point once more at the end: 4 points give n = 5, and
            // index 4 % 4 is point 0 again. Width and colour are spread over n - 1 steps, so they
            // reach their end values at that repeated point.
            const bool closed = lr->loop && count > 2;
            const size_t n = static_cast<size_t>(count) + (closed ? 1 : 0);
            strip_.clear();
            for (size_t i = 0; i < n; ++i) {
                float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
                strip_.push_back({lr->WorldPosition(static_cast<int>(i % static_cast<size_t>(count))),
                                  math::LerpUnclamped(lr->startWidth, lr->endWidth, t),
                                  Color::Lerp(lr->startColor, lr->endColor, t), 0});
            }
            DrawStrip(mat, cam);
            return;
        }
        case RendererKind::Sprite: {
            auto* sr = static_cast<SpriteRenderer*>(r);
            if (!sr->sprite) return;
            const Sprite& s = *sr->sprite;
            GlDrawState st = StateFor(mat, s.texture.get());
            st.cull = 0;
            Vector2 size = sr->drawSize();
            Vector2 pivot = s.pivot;
            Vector4 uv = s.uv();
            float u0 = uv.x, v0 = uv.y, u1 = uv.z, v1 = uv.w;
            // Flipping swaps texture coordinates and leaves the corners alone, so the sprite keeps
            // its place around the pivot.
            if (sr->flipX) std::swap(u0, u1);
            if (sr->flipY) std::swap(v0, v1);
            // The pivot is a fraction of the size: (0.5, 0) with a size of 2x4 spans x from -1 to
            // 1 and y from 0 to 4.
            float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
            Color c = Mul(sr->color, mat ? mat->color() : Color::White());
            const Matrix4& m = item.model;
            Vector3 n = math::Normalized(Vector3(m * Vector4(0, 0, -1, 0)));
            // Corners are transformed here on the CPU, so sprites with different matrices but
            // equal state can still share one command.
            auto P = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
            GlVertex q[4] = {MakeVertex(P(x0, y0), n, c, u0, v0), MakeVertex(P(x1, y0), n, c, u1, v0),
                             MakeVertex(P(x1, y1), n, c, u1, v1), MakeVertex(P(x0, y1), n, c, u0, v1)};
            AppendQuad(st, q);
            return;
        }
        case RendererKind::Mesh: {
            Mesh* mesh = static_cast<MeshRenderer*>(r)->mesh();
            if (mesh) DrawMesh(*mesh, item.model, mat, nullptr);
            return;
        }
        case RendererKind::Other: return;
    }
}

// Draws one camera's view: binds its target, clears its rectangle, sets matrices and lights, then
// queues the collected items and flushes them. A camera whose rectangle rounds to nothing stops
// before any clearing.
void GlRenderer::DrawCamera(Camera& cam, int screenW, int screenH) {
    if (cam.targetTexture && !cam.targetTexture->isRenderTarget()) {
        // a picture texture cannot be drawn into; drawing to the screen instead would cover the game
        if (!warnedTarget_) BB_LOG_WARN("camera '{}': its target texture '{}' is not a render target; the camera draws nothing",
                                        cam.gameObject()->name(), cam.targetTexture->name);
        // One flag serves all cameras, so this warning appears once in the renderer's lifetime and
        // not every frame.
        warnedTarget_ = true;
        return;
    }
    int tw = 0, th = 0;
    Texture* target = cam.targetTexture && cam.targetTexture->isRenderTarget() ? cam.targetTexture.get() : nullptr;
    BindTarget(target, screenW, screenH, tw, th);
    Rect pr = cam.pixelRect();
    int vx = static_cast<int>(std::floor(pr.x)), vy = static_cast<int>(std::floor(pr.y));
    int vw = static_cast<int>(std::lround(pr.width)), vh = static_cast<int>(std::lround(pr.height));
    if (vw <= 0 || vh <= 0) return;
    glViewport(vx, vy, vw, vh);
    // clears obey the viewport only through the scissor
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    anyApplied_ = false;
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            Color c = cam.backgroundColor;
            // The window is cleared opaque, whereas a render target keeps the background's alpha
            // so its picture can be blended later.
            glClearColor(c.r, c.g, c.b, target ? c.a : 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
    glDisable(GL_SCISSOR_TEST);
    BeginWorldSpace(cam.viewProjectionMatrix(), cam.transform()->position());
    SetupLights();
    ++stats_.cameras;

    std::vector<DrawItem>& items = items_;
    RenderWorld::Get().Collect(cam, items);
    shadows_.clear();
    // An object with several materials comes as several items; taking material 0 alone gives it
    // one shadow and not a darker stack of them.
    for (const DrawItem& it : items)
        if (it.renderer && it.renderer->blobShadow && it.materialIndex == 0) shadows_.push_back(it.renderer);

    // Opaque items need no order among themselves (the depth test sorts them out), so within
    // each opaque queue they go by mesh and material: runs of one mesh become one instanced
    // draw. Transparent items keep the world's back-to-front order.
    const size_t n = items.size();
    // Indices are sorted and the items stay put. The mesh ids are worked out once up front, so the
    // comparison does not look them up again; 0 stands for items that are not meshes or not
    // opaque.
    order_.resize(n);
    keys_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        order_[i] = static_cast<uint32_t>(i);
        const DrawItem& it = items[i];
        uint64_t mesh = 0;
        if (it.renderer && it.renderer->kind() == RendererKind::Mesh)
            if (Mesh* m = static_cast<MeshRenderer*>(it.renderer)->mesh()) mesh = AssetId(m->backendHandle);
        keys_[i] = it.queue <= RenderQueue::AlphaTest + 50 ? mesh : 0;
    }
    // Items are cut into runs of equal queue and sorted within a run, so queue order holds: queues
    // 10, 10, 20 make the runs 0..2 and 2..3.
    size_t runStart = 0;
    while (runStart < n) {
        size_t runEnd = runStart + 1;
        const int q = items[runStart].queue;
        while (runEnd < n && items[runEnd].queue == q) ++runEnd;
        if (q <= RenderQueue::AlphaTest + 50)
            std::sort(order_.begin() + static_cast<std::ptrdiff_t>(runStart), order_.begin() + static_cast<std::ptrdiff_t>(runEnd),
                      [&](uint32_t a, uint32_t b) {
                          // Mesh id comes first, then the material's main texture, then the
                          // original position, which leaves no ties and makes the result
                          // repeatable. std::less gives a proper order for unrelated pointers,
                          // where plain < does not promise one.
                          if (keys_[a] != keys_[b]) return keys_[a] < keys_[b];
                          const Material* ma = items[a].material;
                          const Material* mb = items[b].material;
                          const Texture* ta = ma ? ma->mainTexture().get() : nullptr;
                          const Texture* tb = mb ? mb->mainTexture().get() : nullptr;
                          if (ta != tb) return std::less<const Texture*>()(ta, tb);
                          return a < b;
                      });
        runStart = runEnd;
    }

    bool shadowsDrawn = shadows_.empty();
    for (uint32_t i : order_) {
        const DrawItem& it = items[i];
        // Shadows go after the last opaque item, so the ground they darken is there, and before
        // the first transparent one. If there is no transparent item, the call after the loop
        // draws them.
        if (!shadowsDrawn && it.queue > RenderQueue::AlphaTest + 50) {
            DrawBlobShadows(shadows_);
            shadowsDrawn = true;
        }
        DrawItemNow(it, cam);
    }
    if (!shadowsDrawn) DrawBlobShadows(shadows_);
    // Has to happen while this camera's target, viewport and matrices are still set.
    Flush();
}

// Renders one frame into the window: clears it, draws each camera followed by its canvases, then
// the canvases passed no camera. Counters restart here, so stats_ describes the latest frame.
void GlRenderer::RenderFrame(int width, int height) {
    stats_ = RenderStats{};
    // The atlas is cleared before anything is queued this frame, because text quads already queued
    // would point at glyphs that are gone.
    if (fonts_ && fonts_->WantsClear()) fonts_->ClearAtlas();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    anyApplied_ = false;

    std::vector<Camera*>& cams = cams_;
    RenderWorld::Cameras(cams);
    // cameras that draw into textures go first, so what shows their picture this frame sees it fresh
    // (by hand: std::stable_partition takes a buffer from the heap)
    size_t front = 0;
    // The same rotation as in SetupLights: cameras with a render target move to the front, and
    // both groups keep their order.
    for (size_t i = 0; i < cams.size(); ++i)
        if (cams[i]->targetTexture && cams[i]->targetTexture->isRenderTarget()) {
            std::rotate(cams.begin() + static_cast<std::ptrdiff_t>(front), cams.begin() + static_cast<std::ptrdiff_t>(i),
                        cams.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            ++front;
        }
    PrepareCanvases();
    for (Camera* c : cams) {
        DrawCamera(*c, width, height);
        DrawCanvasesOf(c, width, height);
    }
    // The last camera may have left its own target and viewport bound, so the window is set up
    // again for the remaining canvases.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    anyApplied_ = false;
    DrawCanvasesOf(nullptr, width, height);
    Flush();
    glBindVertexArray(0);
    // Runs after the final Flush, when no queued command points at a mesh entry or names a texture
    // that might be freed.
    if (++frames_ % kSweepEveryFrames == 0) {
        Sweep();
        SweepTextCache();
    }
}

// Drops the entries whose asset has died, and their destructors free the GL objects. Entries of
// assets that were never held by a shared_ptr cannot be checked this way and stay until the
// renderer is destroyed.
void GlRenderer::Sweep() {
    for (auto it = textures_.begin(); it != textures_.end();)
        if (!it->second->neverShared && it->second->owner.expired()) it = textures_.erase(it);
        else ++it;
    for (auto it = meshes_.begin(); it != meshes_.end();)
        if (!it->second->neverShared && it->second->owner.expired()) it = meshes_.erase(it);
        else ++it;
}

// Reads the window's back buffer as RGBA with the bottom row first, as GL delivers it. Call it
// before the buffers are swapped, since the back buffer's contents are undefined after that. A
// size of zero or less returns an empty array.
std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) {
    std::vector<uint8_t> px(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
    if (px.empty()) return px;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// Copies a render target's pixels, bottom row first. Returns false and leaves the outputs alone
// when this renderer holds no framebuffer for the texture, for instance because it was not used
// yet. Afterwards the window's framebuffer is bound, not the one from before.
bool GlRenderer::ReadTarget(const Texture& target, std::vector<uint8_t>& out, int& w, int& h) {
    auto it = textures_.find(target.backendHandle);
    if (target.backendHandle == 0 || it == textures_.end() || !it->second->fbo) return false;
    w = it->second->width;
    h = it->second->height;
    out.assign(static_cast<size_t>(w) * h * 4, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, it->second->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

}  // namespace eng
