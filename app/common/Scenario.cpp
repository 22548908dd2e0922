/*
 * Drives the game in a test process by object paths and scripted input. Construction starts the
 * process, then registers the game's parts and sets up a new profile. Gestures go to the process's
 * platform script, and the method then steps frames so the game has run on before the caller looks
 * at the result. Tap first finds the object's screen point and raycasts there, so it reports a
 * covered object instead of pressing whatever lies on top.
 */
#include "app/common/Scenario.h"

#include <algorithm>

#include "app/common/Wiring.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/data/PlayerSystem.h"

namespace app {

namespace {
// Tap, Drag and Hold share this finger, so they are meant to follow one another, not overlap.
constexpr int kFinger = 0;

// Climbs from the object to its root, putting each parent's name in front: a Button in Panel in
// Canvas gives "Canvas/Panel/Button". Null gives an empty string.
std::string PathOf(const eng::GameObject* g) {
    std::string p;
    for (const eng::Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        p = p.empty() ? t->name() : t->name() + "/" + p;
    return p;
}
}  // namespace

eng::TestProcess::Options Scenario::ProcessOptions(const Options& o) {
    eng::TestProcess::Options p;
    p.seed = o.seed;
    p.now = o.now;
    p.language = o.language;
    // A fixed step ties frame counts to game time: 60 frames are one second.
    p.frameTime = 1.0f / 60.0f;
    return p;
}

Scenario::Scenario() : Scenario(Options{}) {}

// process_ is a member, so it exists before the body registers and initialises anything in it.
Scenario::Scenario(const Options& options) : process_(ProcessOptions(options)) {
    RegisterAll();
    PlayerSystem::InitGameData();  // the store is empty: a new profile
}

Scenario::~Scenario() = default;

bool Scenario::LoadScene(const std::string& name) {
    if (!eng::SceneManager::HasScene(name)) return false;
    eng::SceneManager::LoadScene(name);
    Step(1);
    // Checked after a frame has run, so false can also mean that another scene is active by then.
    return eng::SceneManager::ActiveSceneName() == name;
}

void Scenario::Step(int frames) { process_.StepFrames(frames); }
void Scenario::StepSeconds(float seconds) { process_.StepSeconds(seconds); }

bool Scenario::ScreenPointOf(const std::string& path, eng::Vector2& point) const { return ScreenPointOfUi(path, point); }

// Leaves `point` untouched on false. It does not test whether the point is visible or covered; Tap
// does that with its raycast.
bool ScreenPointOfUi(const std::string& path, eng::Vector2& point) {
    eng::GameObject* go = eng::GameObject::Find(path);
    const eng::RectTransform* rect = go ? eng::RectTransform::Of(go) : nullptr;
    const eng::Canvas* canvas = go ? go->GetComponentInParent<eng::Canvas>() : nullptr;
    if (!rect || !canvas) return false;
    eng::UiSystem::Get().UpdateCanvases();  // where it shows now, even before the next frame lays it out
    eng::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // The mean of the corners is the centre even for a rotated rectangle: x of 100, 100, 300 and
    // 300 gives 200.
    const eng::Vector3 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    point = eng::RectTransformUtility::WorldToScreenPoint(canvas->rootCanvas()->eventCamera(), centre);
    return true;
}

Scenario::TapResult Scenario::Tap(const std::string& path) {
    eng::GameObject* target = eng::GameObject::Find(path);
    if (!target) return {false, "no active object \"" + path + "\""};
    eng::Vector2 at;
    if (!ScreenPointOf(path, at)) return {false, "\"" + path + "\" is not on a canvas"};
    const eng::RaycastResult hit = eng::EventSystem::current().Raycast(at);
    eng::GameObject* reached = hit.gameObject.get();
    // reaching it: the hit is the object or inside it; or, when it takes no pointer itself (a label
    // on a button), the object is inside what was hit
    bool inside = reached && reached->transform()->IsChildOf(target->transform());
    const eng::Graphic* own = target->GetComponent<eng::Graphic>();
    // An object that takes pointers itself but lost the hit to its own ancestor still counts as
    // not reached.
    if (!inside && reached && !(own && own->raycastTarget)) inside = target->transform()->IsChildOf(reached->transform());
    if (!inside) {
        const std::string where = "(" + std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.y)) + ")";
        if (!reached) return {false, "a tap on \"" + path + "\" at " + where + " reaches nothing that takes pointers"};
        return {false, "a tap on \"" + path + "\" at " + where + " reaches \"" + PathOf(reached) + "\", which covers it"};
    }
    process_.Platform().Script().Tap(kFinger, at);
    Step(2);
    return {true, {}};
}

// Looks on the object first, then below it. An empty result can mean no object, no text component
// or an empty text.
std::string Scenario::Text(const std::string& path) const {
    eng::GameObject* go = eng::GameObject::Find(path);
    if (!go) return {};
    const eng::Text* t = go->GetComponent<eng::Text>();
    if (!t) t = go->GetComponentInChildren<eng::Text>(true);
    return t ? t->text() : std::string();
}

void Scenario::Drag(eng::Vector2 from, eng::Vector2 to, int frames) {
    process_.Platform().Script().Drag(kFinger, from, to, frames);
    // At least one frame of movement plus two more: 10 steps 12 frames, 0 steps 3.
    Step(std::max(frames, 1) + 2);
}

void Scenario::Hold(eng::Vector2 at, int frames) {
    process_.Platform().Script().Down(kFinger, at).Wait(std::max(frames, 1)).Up(kFinger, at);
    // One frame beyond the wait, for the release: 30 steps 31 frames, and 0 is held as 1 and steps
    // 2.
    Step(std::max(frames, 1) + 1);
}

void Scenario::HoldKey(eng::KeyCode key, int frames) {
    process_.Platform().Script().Key(key, true).Wait(std::max(frames, 1)).Key(key, false);
    Step(std::max(frames, 1) + 1);
}

void Scenario::Press(eng::KeyCode key) {
    process_.Platform().Script().Press(key);
    Step(2);
}

}  // namespace app
