/*
 * Brings a process up in a fixed order, chooses and opens its first scene, and closes the process
 * down again. StartProcess settles the data folder before anything else, since the file log and
 * profile.db are placed in it, and a folder that cannot be made is the one failure it reports.
 * FirstScene only picks a name and hands problems back through `error`; OpenFirstScene does the
 * loading.
 */
#include "app/common/AppMain.h"

#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/util/Locale.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "engine/util/Random.h"
#include "game/data/Define.h"
#include "game/data/PlayerSystem.h"

namespace app {

std::string StartProcess(const Options& o) {
    if (!o.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::path p = std::filesystem::absolute(o.dataDir, ec);
        // When the absolute path cannot be worked out, the folder is used as it was typed.
        // Otherwise "saves/../p1" started from /home becomes /home/p1.
        eng::Paths::SetDataDir(ec ? o.dataDir : p.lexically_normal().string());
    }
    std::string dir = eng::Paths::DataDir();
    if (!eng::Paths::EnsureDir(dir)) return "cannot create the data folder " + dir;
    eng::Log::InitFileLog(dir);
    eng::Prefs::Open((std::filesystem::path(dir) / "profile.db").string());
    // Tests whether a seed was given, not its value, so --seed 0 still gives a repeatable run.
    if (o.seed) eng::Random::Seed(*o.seed);
    else eng::Random::Seed(std::random_device{}());
    if (!o.lang.empty()) eng::Locale::SetOverride(o.lang);
    // the buff screen is a developer switch: the lobby reads the switches only with the tools on
    PlayerSystem::IsOpenGmTools = o.dev || o.buffs;
    if (o.buffs) {
        PlayerSystem::SetIsPlayerConfig(true);
        PlayerSystem::SetIsBuffPanelConfig(true);
    }
    return {};
}

void OpenFirstScene(const std::string& name) {
    if (name != Define::Scene::Main) PlayerSystem::InitGameData();
    eng::SceneManager::LoadScene(name);
    eng::SceneManager::ProcessPendingLoad();
}

void EndProcess() {
    eng::Runtime::Shutdown();
    eng::Prefs::Close();
}

std::string FirstScene(const Options& o, const std::vector<std::string>& fallbacks, std::string& error) {
    error.clear();
    if (!o.scene.empty()) {
        if (eng::SceneManager::HasScene(o.scene)) return o.scene;
        error = "no scene named \"" + o.scene + "\"";
        std::string known;
        // With both scenes present, asking for "Foo" yields: no scene named "Foo" (try Main,
        // Barbecue).
        for (const std::string& s : std::vector<std::string>{"Main", "Barbecue"})
            if (eng::SceneManager::HasScene(s)) known += (known.empty() ? "" : ", ") + s;
        for (const std::string& s : fallbacks)
            if (eng::SceneManager::HasScene(s)) known += (known.empty() ? "" : ", ") + s;
        if (!known.empty()) error += " (try " + known + ")";
        return {};
    }
    if (eng::SceneManager::HasScene("Main")) return "Main";
    for (const std::string& s : fallbacks)
        if (eng::SceneManager::HasScene(s)) return s;
    error = "no scene to open: neither Main nor a fallback scene exists";
    return {};
}

}  // namespace app
