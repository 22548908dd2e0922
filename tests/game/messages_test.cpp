// Calls by name that come from data (animation events, listeners bound in layouts) must reach a
// registered type that takes them: a misspelt method would otherwise do nothing, and say so only
// once the call is made in a running game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Reflection.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "game/RegisterGame.h"
#include "platform/headless/TestProcess.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

/// One component of every registered type, asked (never called) whether it takes a method.
class Receivers {
public:
    Receivers() {
        for (const auto& ti : ComponentRegistry::All())
            if (ti->create) probes_.push_back(ti->create());
    }
    bool AnyTakes(const std::string& method) const {
        for (const auto& c : probes_)
            if (c->AcceptsMessage(method)) return true;
        return false;
    }

private:
    std::vector<std::unique_ptr<Component>> probes_;
};

/// The methods of the listeners bound in a layout: {"target": path, "method": name} entries.
void BoundMethods(const Json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        auto m = j.find("method");
        if (m != j.end() && m->is_string() && j.size() <= 2 && (j.size() == 1 || j.contains("target")))
            out.push_back(m->get<std::string>());
        for (const auto& [key, v] : j.items()) BoundMethods(v, out);
    } else if (j.is_array()) {
        for (const auto& v : j) BoundMethods(v, out);
    }
}

std::vector<std::string> DataFiles(const char* dir) {
    std::vector<std::string> out;
    const fs::path root = Paths::AssetDir();
    if (!fs::exists(root / dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root / dir))
        if (e.is_regular_file() && e.path().extension() == ".json")
            out.push_back(fs::relative(e.path(), root).replace_extension("").string());
    return out;
}

/// "file: method" for every call by name in these clips and layouts that no registered type takes.
std::vector<std::string> Unreceived(const std::vector<std::string>& clips, const std::vector<std::string>& layouts) {
    const Receivers receivers;
    std::vector<std::string> out;
    for (const std::string& path : clips)
        if (const AnimationClip* clip = Resources::Load<AnimationClip>(path))
            for (const AnimationEvent& e : clip->events())
                if (!receivers.AnyTakes(e.functionName)) out.push_back(path + ": " + e.functionName);
    for (const std::string& path : layouts) {
        const Prefab* p = Resources::Load<Prefab>(path);
        if (!p) continue;
        std::vector<std::string> methods;
        BoundMethods(p->root, methods);
        for (const std::string& m : methods)
            if (!receivers.AnyTakes(m)) out.push_back(path + ": " + m);
    }
    return out;
}

}  // namespace

TEST(CallsByName, EveryClipEventAndBoundListenerOfTheShippedDataHasAReceiver) {
    TestProcess proc;
    content::RegisterContent();
    game::RegisterGame();
    std::vector<std::string> layouts = DataFiles("Prefabs");
    for (const std::string& s : DataFiles("Scenes")) layouts.push_back(s);
    EXPECT_EQ(Unreceived(DataFiles("Animations"), layouts), std::vector<std::string>{});
}

TEST(CallsByName, AMethodNoRegisteredTypeTakesIsFound) {
    TestProcess proc;
    content::RegisterContent();
    game::RegisterGame();
    Resources::Register<AnimationClip>(
        "Animations/Test/Open",
        ParseAnimationClip(R"({"name": "Open", "length": 1, "events": [
            {"time": 1, "function": "OnCloseAnimator"}, {"time": 1, "function": "OnCloseAnimatr"}]})",
                           "Animations/Test/Open", "<test>"));
    Resources::Register<Prefab>(
        "Prefabs/Test/Menu",
        ParsePrefab(R"({"name": "Menu", "components": [{"type": "UIPanelBehaviour"}], "children": [
            {"name": "Close", "components": [{"type": "Button",
                "onClick": [{"target": "..", "method": "OnCloseAnimator"}, {"target": "..", "method": "Colse"}]}]}]})",
                    "Prefabs/Test/Menu", "<test>"));
    EXPECT_EQ(Unreceived({"Animations/Test/Open"}, {"Prefabs/Test/Menu"}),
              (std::vector<std::string>{"Animations/Test/Open: OnCloseAnimatr", "Prefabs/Test/Menu: Colse"}));
}

// Invoke by name is checked where the call is made, not seconds later when it is due.
TEST(CallsByName, InvokeOfAMethodTheComponentDoesNotListIsReportedAtOnce) {
    TestProcess proc;
    struct Clock : Component {
        void Tick() {}
        BB_MESSAGES(Clock, Component, BB_MSG(Clock, Tick))
    };
    Clock* c = GameObject::Create("Clock")->AddComponent<Clock>();
    Log::ClearRecent();
    c->Invoke("Tick", 5.0f);
    EXPECT_TRUE(Log::Recent().empty());
    c->InvokeRepeating("Tock", 5.0f, 1.0f);
    EXPECT_TRUE(Log::Contains("has no method 'Tock'"));
}
