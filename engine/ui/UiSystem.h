#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Canvas;
class Mask;
class Camera;
class Sprite;
class Texture;
class Image;
class RawImage;
class Text;
class LayoutController;
struct RaycastResult;

/// One graphic to draw, in drawing order, in screen pixels.
struct UiDrawItem {
    enum class Kind { Mesh, Text };
    Kind kind = Kind::Mesh;
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // set for images (sprite, type, fill)
    const RawImage* rawImage = nullptr;  // set for raw images (texture, uvRect)
    const Text* text = nullptr;    // set for texts: the renderer lays out text->runs() in the rect
    /// The rect's corners on the screen: bottom-left, top-left, top-right, bottom-right.
    Vector2 corners[4];
    Rect bounds;                   // screen box around the corners
    Color color;                   // colour x tint
    const Sprite* sprite = nullptr;
    const Texture* texture = nullptr;    // the sprite's or raw image's texture (null: the material's, else white)
    Rect uvRect{0, 0, 1, 1};             // raw images: the part of the texture shown (normalised)
    const Material* material = nullptr;  // what to draw with (never null)
    bool clipped = false;                // a Mask or RectMask2D above: draw only inside clipRect
    Rect clipRect;
    /// Screen pixels per canvas unit (text: font size x this = pixel size).
    float pixelsPerUnit = 1.0f;
    /// Mesh items: triangles in the list's vertices/indices (positions in screen pixels).
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
};

/// A canvas's draw list: draw its items in order, after the scene of `camera` (or over
/// everything, for overlays).
struct UiCanvasDraw {
    const Canvas* canvas = nullptr;
    const Camera* camera = nullptr;  // null: overlay
    int sortingOrder = 0;
    std::vector<UiDrawItem> items;
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
};

/// The UI's frame work: fits root canvases to the screen and runs layout groups before pointer
/// events (EarlyUpdate) and again after the game's updates (LateUpdate); steps colour fades;
/// gives raycasts and the renderer the graphics in drawing order.
class UiSystem : public Subsystem {
public:
    static UiSystem& Get() { return Runtime::Get().System<UiSystem>(); }
    /// Null when no UI exists yet (and never creates one).
    static UiSystem* Find();
    void EarlyUpdate() override { UpdateCanvases(); }
    void Update(float dt) override;
    void LateUpdate() override { UpdateCanvases(); }

    /// Fits the root canvases and runs the layout groups now.
    void UpdateCanvases();

    /// Canvases that draw on their own (roots and sorting nested ones), lowest first.
    std::vector<Canvas*> DrawingCanvases() const;
    void DrawingCanvases(std::vector<Canvas*>& out) const;

    struct Entry {
        Graphic* graphic;
        int depth;
        int clip;   // index into clips (-1: none)
        bool draw;  // false for a mask's hidden graphic (it still takes hits)
        bool isImage;
        bool isText;
        bool isRawImage;
        Rect rect;  // the graphic's rect, local
    };
    struct Clip {
        const RectTransform* rect;
        int parent;  // enclosing clip (-1: none)
        Rect local;  // its rect, local
    };
    /// The active graphics of a canvas in drawing order, with the masks they sit in.
    void CollectGraphics(const Canvas* canvas, std::vector<Entry>& out, std::vector<Clip>& clips) const;
    /// What a walk over a canvas found, kept for raycasts and draw lists until the UI changes:
    /// an object shown or hidden, a component enabled, added or removed, the hierarchy, a rect's
    /// size, a mask showing its graphic, a nested canvas sorting on its own.
    struct Collected {
        const Canvas* canvas = nullptr;
        uint64_t structure = 0, shapes = 0;
        std::vector<Entry> entries;
        std::vector<Clip> clips;
        std::vector<std::pair<const Mask*, bool>> masks;       // showMaskGraphic as it was read
        std::vector<std::pair<const Canvas*, bool>> nested;    // overrideSorting as it was read
    };
    const Collected& Graphics(const Canvas* canvas) const;

    /// Every graphic hit at a screen point, top-most first (only raycast targets of canvases that
    /// take events). `firstOnly` stops at the top-most.
    void Raycast(Vector2 screen, std::vector<RaycastResult>& out, bool firstOnly) const;

    /// Draw lists for the renderer, bottom canvas first; `out` keeps its capacity between frames.
    void BuildDrawLists(std::vector<UiCanvasDraw>& out) const;

    // registration (components call these)
    void Add(Canvas* c);
    void Remove(Canvas* c);
    void Add(LayoutController* l);
    void Remove(LayoutController* l);
    void AddFade(Graphic* g);

private:
    std::vector<Canvas*> canvases_;
    std::vector<LayoutController*> layouts_;
    std::vector<Ref<Graphic>> fades_;
    std::vector<Canvas*> updateCanvases_;
    std::vector<LayoutController*> updateLayouts_;
    mutable std::vector<Canvas*> scratchCanvases_;
    mutable std::vector<Collected> collected_;  // one a canvas, kept while the UI stays as it was
    mutable UiMesh scratchMesh_;
};

}  // namespace eng
