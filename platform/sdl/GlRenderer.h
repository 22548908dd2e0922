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
};

/// One vertex as the GPU takes it: position, normal, colour, texture coordinate.
struct GlVertex {
    float x, y, z;
    float nx, ny, nz;
    uint8_t r, g, b, a;
    float u, v;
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
    bool operator==(const GlDrawState&) const = default;
};

/// Draws what engine/render and engine/ui hold with OpenGL 3.3 core: every camera in depth
/// order into the screen or its target texture, then the screen-space canvases.
/// Small meshes, sprites, particles, trails and UI are transformed on the CPU and merged into
/// as few draw calls as their states allow; big meshes keep their own buffers.
class GlRenderer {
public:
    /// Meshes up to this many vertices are merged into batches.
    static constexpr int kBatchVertexLimit = 1024;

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
    /// Appends triangles to the current batch (indices relative to `verts`).
    void Append(const GlDrawState& state, const GlVertex* verts, int vertexCount, const uint32_t* indices,
                int indexCount);
    /// A quad a-b-c-d (counter-clockwise).
    void AppendQuad(const GlDrawState& state, const GlVertex quad[4]);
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
    void DrawStaticMesh(const Mesh& mesh, const Matrix4& model, const GlDrawState& st, const Color& tint,
                        const Vector4& uvST);
    void DrawParticles(const ParticleSystem& ps, const Camera& cam);
    void DrawStrip(const std::vector<Vector3>& pts, const std::vector<float>& widths, const std::vector<Color>& colors,
                   const Material* mat, const Camera& cam);
    void DrawBlobShadows(const std::vector<const Renderer*>& casters);
    void ApplyState(const GlDrawState& s);
    void SetMatrices(const Matrix4& model);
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
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLuint white_ = 0, softDisc_ = 0, blob_ = 0, glyphs_ = 0;
    uint64_t glyphVersion_ = 0;
    struct Uniforms {
        GLint viewProj, model, normalMat, uvST, tex, texMode, tint, lit, fill, cutoff, gray;
        GLint ambientMode, ambSky, ambEquator, ambGround, lightCount, lightPos, lightDir, lightColor, lightParam;
        GLint camPos, fog, fogColor;
    } u_{};
    Matrix4 viewProj_{1.0f};
    Vector3 camPos_{0, 0, 0};
    std::vector<GlVertex> verts_;
    std::vector<uint32_t> indices_;
    GlDrawState batchState_;
    bool haveBatch_ = false;
    GlDrawState applied_;
    bool anyApplied_ = false;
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
};

}  // namespace eng
