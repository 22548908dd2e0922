#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/UiSystem.h"
#include "platform/sdl/GlProgram.h"

namespace eng {

class Camera;
class FontLibrary;
class Light;
class Material;
class Mesh;
class ParticleSystem;
class Renderer;
class Texture;
struct DrawItem;
struct UiCanvasDraw;
struct UiDrawItem;

/// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int vertices = 0;
    int cameras = 0;
    int canvases = 0;
    int textureUploads = 0;
    int meshUploads = 0;
    int instances = 0;  // mesh instances drawn (several share one instanced draw)
};

/// One vertex as the GPU takes it: position, normal, colour, texture coordinate.
struct GlVertex {
    float x, y, z;
    float nx, ny, nz;
    uint8_t r, g, b, a;
    float u, v;
};

/// What each instance of a mesh brings to its draw (columns of the matrices).
struct GlInstance {
    float model[16];
    float normal[9];
    float tint[4];
    float uvST[4];
};

/// How a batch is drawn; consecutive draws with equal state share one draw call.
struct GlDrawState {
    GLuint texture = 0;
    int texMode = 0;  // 0: RGBA, 1: coverage in red (text)
    bool lit = false;
    bool gray = false;
    bool blend = false;
    GLenum src = GL_ONE, dst = GL_ZERO;
    bool zWrite = true;
    bool zTest = true;
    int cull = 2;        // 0 off, 1 front, 2 back
    float fill = 2.0f;   // >= 1: everything
    float cutoff = -1;   // < 0: no alpha test
    bool scissor = false;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    bool mirrored = false;  // a model matrix that turns faces inside out: front faces wind the other way
    bool operator==(const GlDrawState&) const = default;
};

/// Draws what engine/render and engine/ui hold with OpenGL 3.3 core (and nothing GL ES 3.0
/// lacks): every camera in depth order into the screen or its target texture, then the
/// screen-space canvases.
/// Meshes live on the GPU (uploaded once, again only when they change) and are drawn with
/// their model matrices, instanced: one draw for every run of the same mesh in the same state.
/// Sprites, particles, trails and UI are streamed: built on the CPU in world or screen space.
/// Everything is recorded first and sent at a flush: one upload of the streamed vertices and
/// one of the instances, then the draws in recorded order.
class GlRenderer {
public:
    explicit GlRenderer(FontLibrary* fonts);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Compiles the shaders and makes the built-in textures; false with `error` when the GL cannot.
    bool Init(std::string& error);
    /// Draws one frame into the default framebuffer of `width` x `height` pixels.
    void RenderFrame(int width, int height);
    const RenderStats& stats() const { return stats_; }

    /// RGBA8 of the default framebuffer, rows bottom to top.
    std::vector<uint8_t> ReadPixels(int width, int height);
    /// RGBA8 of a render target a camera drew into (rows bottom to top); false when it has none.
    bool ReadTarget(const Texture& target, std::vector<uint8_t>& out, int& width, int& height);

    // ---- the pieces the canvas and text drawing use
    /// The GL texture for an engine texture (uploaded or refreshed when its version changed).
    GLuint TextureId(const Texture* t);
    GLuint WhiteTexture() const { return white_; }
    GLuint GlyphTexture();
    /// Sets up a pixel projection (origin bottom left) over the current viewport.
    void BeginScreenSpace(int width, int height);
    void BeginWorldSpace(const Matrix4& viewProj, const Vector3& cameraPos);
    /// Appends streamed triangles (indices relative to `verts`); equal states in a row share a draw.
    void Append(const GlDrawState& state, const GlVertex* verts, int vertexCount, const uint32_t* indices,
                int indexCount);
    /// A quad a-b-c-d (counter-clockwise).
    void AppendQuad(const GlDrawState& state, const GlVertex quad[4]);
    /// Sends what was recorded since the last flush.
    void Flush();

    /// Draw state for a material (texture from `textureOverride` when given).
    GlDrawState StateFor(const Material* m, const Texture* textureOverride = nullptr);

private:
    struct TexEntry;
    struct MeshEntry;
    void SetupLights();
    void DrawCamera(Camera& cam, int screenW, int screenH);
    void DrawItemNow(const DrawItem& item, const Camera& cam);
    void DrawMesh(const Mesh& mesh, const Matrix4& model, const Material* mat, const Color* tint);
    MeshEntry* MeshBuffers(const Mesh& mesh);
    void DrawParticles(const ParticleSystem& ps, const Camera& cam);
    /// A camera-facing strip through the points in strip_ (position, width, colour each).
    void DrawStrip(const Material* mat, const Camera& cam);
    void DrawBlobShadows(const std::vector<const Renderer*>& casters);
    void ApplyState(const GlDrawState& s);
    void SetInstanced(bool on);
    void PointInstances(size_t firstInstance);
    void BindTarget(Texture* target, int screenW, int screenH, int& w, int& h);
    void Sweep();
    // canvases (GlCanvas.cpp): camera canvases after their camera's scene, overlays last
    void PrepareCanvases();
    void DrawCanvasesOf(const Camera* camera, int width, int height);
    /// `target`: the render target the list draws into (null: the screen); a picture of it is left out.
    void DrawCanvasList(const UiCanvasDraw& list, const Texture* target);
    void DrawUiText(const UiDrawItem& item);
    /// UI geometry of one canvas is gathered first, then drawn in an order that merges equal
    /// states wherever no item in between overlaps (what is drawn looks the same).
    void UiRecord(const GlDrawState& st, const GlVertex* v, int vn, const uint32_t* idx, int in);
    void UiDrawRecorded();
    void InitTextCache();
    void SweepTextCache();
    void UploadGlyphs();
    GLuint MakeTexture(int w, int h, const uint8_t* rgba, bool linear, bool repeat);

    FontLibrary* fonts_;
    void UseVariant(int v);
    /// 0: solid (never discards, so depth is tested early), 1: with the fill and alpha cuts
    GlProgram programs_[2];
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLuint white_ = 0, softDisc_ = 0, blob_ = 0, glyphs_ = 0;
    uint64_t glyphVersion_ = 0;
    struct Uniforms {
        GLint viewProj, instanced, tex, texMode, lit, fill, cutoff, gray;
        GLint ambientMode, ambSky, ambEquator, ambGround, lightCount, lightPos, lightDir, lightColor, lightParam;
        GLint camPos, fog, fogColor;
    };
    Uniforms variants_[2]{};
    Uniforms* u_ = &variants_[0];
    int variant_ = -1;
    Matrix4 viewProj_{1.0f};
    Vector3 camPos_{0, 0, 0};
    GLuint instanceVbo_ = 0;
    std::vector<GlVertex> verts_;
    std::vector<uint32_t> indices_;
    std::vector<GlInstance> instances_;
    /// A recorded draw: streamed triangles (indices first .. first + count) or `count` instances
    /// of a mesh from instance `first` on.
    struct DrawCmd {
        GlDrawState st;
        MeshEntry* mesh = nullptr;
        uint32_t first = 0, count = 0;
    };
    std::vector<DrawCmd> cmds_;
    GlDrawState applied_;
    bool anyApplied_ = false;
    int instancedApplied_ = -1;
    std::unordered_map<uint64_t, std::unique_ptr<TexEntry>> textures_;
    std::unordered_map<uint64_t, std::unique_ptr<MeshEntry>> meshes_;
    RenderStats stats_;
    int frames_ = 0;
    bool warnedTarget_ = false;
    struct TextCache;
    std::unique_ptr<TextCache> textCache_;
    struct UiCmd {
        GlDrawState st;
        float x0, y0, x1, y1;  // screen box
        uint32_t v0, vn, i0, in;
    };
    std::vector<UiCmd> uiCmds_;
    std::vector<GlVertex> uiVerts_;
    std::vector<uint32_t> uiIdx_;
    std::vector<std::vector<uint32_t>> uiBatches_;
    std::vector<UiCanvasDraw> canvasLists_;
    std::vector<bool> canvasDrawn_;
    std::vector<GlVertex> scratch_;
    std::vector<uint32_t> scratchIdx_;
    // per-frame lists kept warm, so a running frame allocates nothing
    std::vector<Camera*> cams_;
    std::vector<DrawItem> items_;
    std::vector<uint32_t> order_;
    std::vector<uint64_t> keys_;
    std::vector<const Renderer*> shadows_;
    std::vector<Light*> lights_;
    std::vector<std::pair<float, const void*>> particleOrder_;
    struct StripPoint {
        Vector3 p;
        float width;
        Color color;
        float along;
    };
    std::vector<StripPoint> strip_;
};

}  // namespace eng
