#pragma once
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/PlayerSystem.h"
#include "game/monsters/BaseMonster.h"
#include "game/services/NubrixAnalyticsManager.h"
#include "game/services/ServiceConfig.h"
#include "game/battle/BattleFixture.h"

/// A battle scenario for the screens around the fight. Leaving a battle needs a lobby to go to:
/// an empty "Main" stands in while the game has none. Until the hero fights, `Strike` is the
/// hero's weapon: it raises the hit event on every live monster, as an arrow does.
class ScreensTest : public BattleTest {
protected:
    using BattleTest::BattleTest;

    void SetUp() override {
        if (!eng::SceneManager::HasScene("Main")) eng::SceneManager::RegisterBuilder("Main", [] {});
        // short videos: a watched one ends in a second of frames
        ServiceConfig::Get().videoSeconds = 1;
    }

    /// Every live monster takes `attack` from the hero.
    static void Strike(int attack) {
        std::vector<BaseMonster*> live;
        for (BaseMonster* m : MonsterSystem::Monsters) live.push_back(m);
        for (BaseMonster* m : live)
            MonsterSystem::OnAttacked(m, PlayerSystem::GetPlayer(), attack, m->transform()->position(),
                                      Define::BloodType::Normal);
    }

    /// The frames until `done` holds, at most `maxFrames` (then -1).
    int FramesUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i <= maxFrames; ++i) {
            if (done()) return i;
            game.Step(1);
        }
        return -1;
    }

    /// Wins the battle the hero's way, a hit on every monster each frame, until the settlement
    /// shows (about 6 s after the last monster falls).
    bool FightToSettlement(int maxSeconds = 120) {
        return StepUntil(
            [&] {
                Strike(1000);
                return Shown("Canvas/SettlementPanel");
            },
            maxSeconds * 60);
    }

    static bool Shown(const std::string& path) { return eng::GameObject::Find(path) != nullptr; }
    /// The component T of the active object at `path`, or none.
    template <class T>
    static T* Part(const std::string& path) {
        eng::GameObject* go = eng::GameObject::Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    /// Options for a game in this language ("en_US", "zh_CN").
    static app::Scenario::Options InLanguage(const char* language) {
        app::Scenario::Options o;
        o.language = language;
        return o;
    }
    static bool InLobby() { return eng::SceneManager::ActiveSceneName() == "Main"; }

    /// The analytics lines written so far, in order.
    static std::vector<nlohmann::json> Analytics() {
        std::vector<nlohmann::json> out;
        std::ifstream in(NubrixAnalyticsManager::FilePath());
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    /// The analytics lines of the kinds the screens send, as short texts ("publisher Stage/pass_level/1",
    /// "token GamePlayed", "design fail_level"), from line `from` on.
    static std::vector<std::string> Sent(size_t from = 0) {
        std::vector<std::string> out;
        std::vector<nlohmann::json> lines = Analytics();
        for (size_t i = from; i < lines.size(); ++i) {
            const nlohmann::json& j = lines[i];
            const std::string kind = j.value("kind", "");
            if (kind == "publisher")
                out.push_back("publisher " + j.value("sort", "") + "/" + j.value("type", "") + "/" + j.value("position", ""));
            else if (kind == "token") out.push_back("token " + TokenName(j.value("token", "")));
            else if (kind == "design") out.push_back("design " + j.value("name", ""));
        }
        return out;
    }
    static std::string TokenName(const std::string& token) {
        for (const auto& [name, t] : ServiceConfig::Get().eventTokens)
            if (t == token) return name;
        return token;
    }
};
