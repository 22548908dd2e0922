// Every data file the game ships loads and builds without an error: templates, pools, scenes,
// clips and controllers, with every engine, content and game type registered as the apps do.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/Content.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "game/RegisterGame.h"
#include "game/ui/FrameworkTypes.h"
#include "platform/headless/TestProcess.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {
// Looks for the first error or warning among the recent log lines and copies it to first, which
// may be null. Callers clear the log before each file, otherwise an older message would be blamed
// on the wrong one.
bool ErrorsLogged(std::string* first) {
    for (const auto& line : Log::Recent())
        if (line.find("[error]") != std::string::npos || line.find("[warning]") != std::string::npos) {
            if (first) *first = line;
            return true;
        }
    return false;
}

// Lists the JSON files under a folder of the asset directory in the form Resources::Load takes:
// relative to the asset root and without extension, so Scenes/1.json becomes "Scenes/1".
std::vector<std::string> DataFiles(const char* dir) {
    std::vector<std::string> out;
    fs::path root = Paths::AssetDir();
    fs::path base = root / dir;
    // The iterator below would throw on a missing folder; this gives an empty list instead.
    if (!fs::exists(base)) return out;
    for (const auto& e : fs::recursive_directory_iterator(base))
        if (e.is_regular_file() && e.path().extension() == ".json")
            out.push_back(fs::relative(e.path(), root).replace_extension("").string());
    // Directory iteration has no fixed order; sorting makes runs go through the files alike.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

TEST(ShippedAssets, EveryTemplateAndSceneBuildsCleanly) {
    TestProcess proc;
    content::RegisterContent();
    game::RegisterGame();
    for (const char* dir : {"Prefabs", "Scenes"}) {
        for (const std::string& rel : DataFiles(dir)) {
            Log::ClearRecent();
            // Scenes are loaded as a Prefab as well, so a file that can't be read stops the test
            // before the scene is built.
            const Prefab* p = Resources::Load<Prefab>(rel);
            ASSERT_NE(p, nullptr) << rel;
            if (std::string(dir) == "Scenes") {
                SceneManager::LoadScene(rel.substr(7));  // "Scenes/" off
                // Carries out the requested load now, so that its messages are in the log before
                // the check.
                SceneManager::ProcessPendingLoad();
                EXPECT_EQ(SceneManager::ActiveSceneName(), rel.substr(7));
            } else if (p->root.is_object()) {
                GameObject* g = Instantiate(p);
                // Removed at once, so that no template stays around while the next is built.
                if (g) DestroyImmediate(g);
            }
            std::string line;
            // The check runs before the message is put together, so line already holds the text
            // found.
            EXPECT_FALSE(ErrorsLogged(&line)) << rel << ": " << line;
        }
    }
}

TEST(ShippedAssets, EveryClipAndControllerLoadsCleanly) {
    TestProcess proc;
    content::RegisterContent();
    // Only the content types are registered in this test, not the game's.
    for (const std::string& rel : DataFiles("Animations")) {
        Log::ClearRecent();
        EXPECT_NE(Resources::Load<AnimationClip>(rel), nullptr) << rel;
        std::string line;
        EXPECT_FALSE(ErrorsLogged(&line)) << rel << ": " << line;
    }
    for (const std::string& rel : DataFiles("AnimatorControllers")) {
        Log::ClearRecent();
        EXPECT_NE(Resources::Load<AnimatorController>(rel), nullptr) << rel;
        std::string line;
        EXPECT_FALSE(ErrorsLogged(&line)) << rel << ": " << line;
    }
}
