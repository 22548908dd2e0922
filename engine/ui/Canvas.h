#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Rect.h"
#include "engine/ui/NodeRef.h"

namespace eng {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

/// The root of a UI tree. A root canvas in screen space fits its RectTransform to the screen every
/// frame: an overlay canvas lies on the screen itself (world units are screen pixels), a camera
/// canvas stands `planeDistance` in front of its camera and fills its view (without a camera it
/// acts as an overlay). A world-space canvas is left where it is. The size in canvas units is the
/// screen size divided by the scale factor (a CanvasScaler on the object sets it).
/// Canvases draw in order of sortingOrder (camera canvases under overlays); a nested canvas with
/// overrideSorting draws as a canvas of its own.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// The camera of a camera-space canvas ("/UICamera" in data).
    NodeRef<Camera> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    bool overrideSorting = false;
    /// Screen pixels per canvas unit when no CanvasScaler sets it.
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;
    /// Off: pointers pass through this canvas.
    bool receivesEvents = true;

    bool isRootCanvas() const;
    /// The canvas that draws this one: itself when root or sorting on its own.
    Canvas* drawingCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const { return RectTransform::Of(this); }
    /// The camera pointer events and conversions go through (null: overlay, world units = pixels).
    Camera* eventCamera() const;
    /// The scale factor in use (a CanvasScaler's, else scaleFactor).
    float effectiveScaleFactor() const;
    /// The screen area it covers, in pixels.
    Rect pixelRect() const;

    /// Places and sizes the root to the screen (the UI system does it every frame).
    void FitToScreen();
    /// Creation order (ties of sorting).
    uint64_t serial() const { return serial_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string file_;
    bool reportedCamera_ = false;
    uint64_t serial_ = 0;
    int64_t awakeFrame_ = 0;
};

/// How a canvas scales from the reference resolution: with ScaleWithScreenSize the scale is the
/// width ratio, the height ratio, or between them (matchWidthOrHeight 0 = width, 1 = height, by
/// logarithm); Expand takes the smaller ratio, Shrink the larger.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    /// ConstantPixelSize: the factor itself.
    float scaleFactor = 1.0f;

    float ComputeScaleFactor(Vector2 screenSize) const;
};

}  // namespace eng
