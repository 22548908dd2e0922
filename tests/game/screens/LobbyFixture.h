#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/common/Scenario.h"
#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/services/NubrixAnalyticsManager.h"
#include "game/services/ServiceConfig.h"

/// The analytics lines of one kind ("design", "publisher", "token", "ad") written so far.
inline std::vector<nlohmann::json> Analytics(const std::string& kind) {
    std::vector<nlohmann::json> out;
    std::ifstream in(NubrixAnalyticsManager::FilePath());
    std::string line;
    while (std::getline(in, line))
        if (auto j = nlohmann::json::parse(line, nullptr, false); !j.is_discarded() && j["kind"] == kind) out.push_back(j);
    return out;
}
/// Whether the design event `name` was sent.
inline bool SentDesign(const std::string& name) {
    for (const auto& j : Analytics("design"))
        if (j["name"] == name) return true;
    return false;
}

/// The lobby as a player meets it: the game started over a save folder of its own, so that a test
/// can start it again (a restart over the same save) or begin from a profile an earlier run left
/// (a first run makes it, then the saved values that run would have left are put in the store).
class LobbyTest : public ::testing::Test {
public:
    using Saved = std::vector<std::pair<std::string, int>>;

protected:
    void SetUp() override {
        char tmpl[] = "/tmp/bowblade-lobby-XXXXXX";
        const char* d = mkdtemp(tmpl);
        ASSERT_NE(d, nullptr);
        dir_ = d;
    }
    void TearDown() override {
        game_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    app::Scenario::Options Opts(eng::DateTime now = {2026, 6, 15, 12, 0, 0}, std::string language = "en_US") const {
        app::Scenario::Options o;
        o.now = now;
        o.language = std::move(language);
        o.dataDir = dir_;
        return o;
    }

    /// A profile as an earlier run left it: the saved values changed after a first start.
    void SaveProfile(const Saved& values, const std::vector<std::pair<std::string, std::string>>& texts = {},
                     eng::DateTime when = {2026, 6, 15, 12, 0, 0}) {
        game_.reset();
        app::Scenario first(Opts(when));
        for (const auto& [key, value] : values) eng::Prefs::SetInt(key, value);
        for (const auto& [key, value] : texts) eng::Prefs::SetString(key, value);
    }

    /// Starts the game (again, over the same save) and opens the lobby: its first frame lays it out.
    app::Scenario& OpenLobby(app::Scenario::Options o) {
        game_.reset();
        game_ = std::make_unique<app::Scenario>(o);
        ServiceConfig::Get().videoSeconds = 0.25f;  // short adverts
        EXPECT_TRUE(game_->LoadScene("Main"));
        game_->Step(2);
        return *game_;
    }
    app::Scenario& OpenLobby() { return OpenLobby(Opts()); }
    app::Scenario& game() { return *game_; }

    ::testing::AssertionResult Tap(const std::string& path) {
        app::Scenario::TapResult r = game_->Tap(path);
        if (r) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << r.why;
    }
    /// Watches the rewarded video a tap started to its end (the reward arrives a frame after).
    void WatchVideo() { game_->StepSeconds(ServiceConfig::Get().videoSeconds + 0.5f); }

    static std::string Lobby(const std::string& path) { return "Canvas/MainPanel/" + path; }
    static bool Active(const std::string& path) {
        eng::GameObject* go = eng::GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    template <class T>
    static T* Get(const std::string& path) {
        eng::GameObject* go = eng::GameObject::Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static int Stored(const std::string& key) { return eng::Prefs::GetInt(key, 0); }

    std::string dir_;
    std::unique_ptr<app::Scenario> game_;
};
