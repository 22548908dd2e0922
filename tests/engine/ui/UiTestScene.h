/*
 * Gives each UI test a fresh headless process, one canvas and a log of pointer events. A test adds
 * boxes under the canvas, feeds touches or keys, steps frames, and then reads the log or the
 * components' own state. The pointer helpers step a frame after each feed call, so the checks that
 * follow them see the result. Recorders write through a plain pointer into the scene's log, so the
 * scene must not be copied or moved while they are in use.
 */
#pragma once
// A screen-space canvas on a 1080 x 1920 screen and helpers to put boxes on it and to touch them.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "platform/headless/TestProcess.h"

namespace uitest {

/// Writes every pointer event it receives into a shared log: "down A -1", "click A 0" ...
class Recorder : public eng::Component,
                 public eng::IPointerDownHandler,
                 public eng::IPointerUpHandler,
                 public eng::IPointerClickHandler,
                 public eng::IBeginDragHandler,
                 public eng::IDragHandler,
                 public eng::IEndDragHandler,
                 public eng::IPointerEnterHandler,
                 public eng::IPointerExitHandler {
public:
    // Borrowed from the scene, not owned; while it is null, events are dropped.
    std::vector<std::string>* log = nullptr;
    void Put(const char* what, const eng::PointerEventData& e) {
        if (log) log->push_back(std::string(what) + " " + name() + " " + std::to_string(e.pointerId));
    }
    void OnPointerDown(eng::PointerEventData& e) override { Put("down", e); }
    void OnPointerUp(eng::PointerEventData& e) override { Put("up", e); }
    void OnPointerClick(eng::PointerEventData& e) override { Put("click", e); }
    void OnBeginDrag(eng::PointerEventData& e) override { Put("begin", e); }
    void OnDrag(eng::PointerEventData& e) override { Put("drag", e); }
    void OnEndDrag(eng::PointerEventData& e) override { Put("end", e); }
    void OnPointerEnter(eng::PointerEventData& e) override { Put("enter", e); }
    void OnPointerExit(eng::PointerEventData& e) override { Put("exit", e); }
};

struct Scene {
    // As a member it is running before the constructor body sets the screen size and creates
    // objects.
    eng::TestProcess proc;
    eng::GameObject* canvasGo = nullptr;
    eng::Canvas* canvas = nullptr;
    std::vector<std::string> log;

    Scene() {
        eng::Screen::SetSize(1080, 1920);
        canvasGo = eng::GameObject::Create("Canvas");
        canvas = canvasGo->AddComponent<eng::Canvas>();
        canvasGo->AddComponent<eng::CanvasScaler>();
    }
    /// An image `size` big whose centre is `pos` pixels from the screen's centre.
    eng::GameObject* Box(const std::string& name, eng::GameObject* parent, eng::Vector2 pos, eng::Vector2 size,
                         bool record = true) {
        // A null parent means the canvas. Under another box, `pos` counts from that box's centre:
        // a child at (0, 0) in a box at (-50, 0) lands on screen at (490, 960).
        eng::GameObject* go = eng::GameObject::Create(name, (parent ? parent : canvasGo)->transform());
        go->AddComponent<eng::Image>();
        auto* rt = eng::RectTransform::Of(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        if (record) go->AddComponent<Recorder>()->log = &log;
        return go;
    }
    static eng::Vector2 Centre() { return {540, 960}; }
    void Frame(int n = 1) { proc.StepFrames(n); }
    void Down(int id, eng::Vector2 p) { eng::InputFeed::PointerDown(id, p); Frame(); }
    void Move(int id, eng::Vector2 p) { eng::InputFeed::PointerMove(id, p); Frame(); }
    void Up(int id, eng::Vector2 p) { eng::InputFeed::PointerUp(id, p); Frame(); }
    // Press and release fall in two separate frames.
    void Tap(int id, eng::Vector2 p) { Down(id, p); Up(id, p); }
    /// The log lines that start with `what` ("click", "drag" ...).
    std::vector<std::string> Only(const std::string& what) const {
        std::vector<std::string> out;
        // The added space makes the whole first word match, not just its beginning.
        for (const auto& l : log)
            if (l.rfind(what + " ", 0) == 0) out.push_back(l);
        return out;
    }
};

}  // namespace uitest
