// Faults of the data and of the timing that a battle survives: rows no pool can serve, a turtle
// family without its records, a blow that lands after the battle was won.
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/resources/Reflection.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "game/battle/GameManager.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/Conf.h"
#include "game/data/PlayerSystem.h"
#include "game/ui/UIManager.h"
#include "game/battle/BattleFixture.h"
#include "game/battle/TestFighters.h"

using namespace eng;

namespace {

/// The shipped monster table with `change` applied, loaded in its place.
void ChangeMonsterTable(const std::function<void(nlohmann::json&)>& change) {
    std::ifstream in(Paths::AssetDir() + "/Json/MonsterReference.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json rows = nlohmann::json::parse(text.str());
    change(rows);
    TextAssets::Register("Json/MonsterReference", rows.dump());
    Conf::MonsterReference.Clear();
    ASSERT_TRUE(Conf::ReadConfigByName("MonsterReference"));
}

bool Logged(const std::string& words) {
    for (const auto& line : Log::Recent())
        if (line.find(words) != std::string::npos) return true;
    return false;
}

/// The revive screen as the battle sees it (the screens' own one takes its place once it exists).
class ResurgenceProbe : public UIPanelBehaviour {};

using BattleFaults = BattleTest;

TEST_F(BattleFaults, ARowNoPoolCanServeIsSkippedAndNamed) {
    ChangeMonsterTable([](nlohmann::json& rows) {
        for (auto& r : rows) {
            if (r["ID"] == 111) r["MonsterType"] = 3;   // a small dragon drawn as a dinosaur: stage 1 has no dragon pool
            if (r["ID"] == 112) r["MonsterType"] = 11;  // no monster has this type
        }
    });
    Log::ClearRecent();
    ASSERT_TRUE(EnterBattle("1"));
    ASSERT_TRUE(StepUntil([] { return MonsterSystem::Monsters.Count() > 0; }, 300));
    EXPECT_EQ(MonsterSystem::Monsters.Count(), 1);
    EXPECT_EQ(MonsterSystem::Monsters.First()->monsterReference->ID, 110);
    EXPECT_TRUE(Logged("stage 1 wave 1: monster row 111 ('SmallDinosaur') has no pool this stage"));
    EXPECT_TRUE(Logged("stage 1 wave 1: monster row 112 has type 11"));
    TestStriker::Make(20, 100000);
    EXPECT_TRUE(StepUntil([] { return GameManager::Instance->wave == 2; }, 600)) << "the wave is played with what it has";
}

TEST_F(BattleFaults, ATurtleFamilyMissingARecordCountsItAsNothing) {
    ChangeMonsterTable([](nlohmann::json& rows) {
        for (auto it = rows.begin(); it != rows.end(); ++it)
            if ((*it)["ID"] == 491) {
                rows.erase(it);
                break;
            }
    });
    PlayerSystem::SetStage(4);
    Log::ClearRecent();
    ASSERT_TRUE(EnterBattle("1"));
    TestStriker::Make(20, 100000);
    ASSERT_TRUE(StepUntil([] { return GameManager::Instance->wave == 5; }, 60 * 60));
    EXPECT_EQ(MonsterSystem::TurtleShellTotalHp, 482 + 2 * 248);
    EXPECT_TRUE(Logged("stage 4 wave 5: turtle shell row 401 has no grandchild record; counted as 0 hit points"));
    EXPECT_TRUE(StepUntil([] { return PlayerSystem::IsGameOver; }, 60 * 30)) << "the family without its last generation still ends";
}

TEST_F(BattleFaults, NothingHitsTheFightersOnceTheBattleIsWon) {
    if (!Resources::Has<Prefab>("Prefabs/UI/ResurgencePanel"))
        TextAssets::Register("Prefabs/UI/ResurgencePanel", R"({"name": "ResurgencePanel", "transform": {"type": "RectTransform"}})");
    if (!ComponentRegistry::Find("ResurgencePanel"))
        ComponentRegistry::Register<ResurgenceProbe>("ResurgencePanel").Base<UIPanelBehaviour>();
    PlayerSystem::SetIsPlayerConfig(true);
    PlayerSystem::SetIsWaveConfig(true);
    PlayerSystem::SetWaveConfig(4);  // straight to the last wave
    ASSERT_TRUE(EnterBattle("1"));
    int hits = 0;
    PlayerSystem::EventPlayerAttacked.Add([&](BasePlayer*, const SkillReference*, int) { ++hits; });
    PlayerSystem::EventPlayerStriked.Add([&](BasePlayer*, const SkillReference*, int) { ++hits; });
    BasePlayer* hero = PlayerSystem::GetPlayer();
    PlayerSystem::OnPlayerAttacked(hero, nullptr, 10);
    EXPECT_EQ(hits, 1);

    TestStriker::Make(20, 100000);
    ASSERT_TRUE(StepUntil([] { return MonsterSystem::Monsters.Count() == 1; }, 600));
    UIManager::ShowPanel("ResurgencePanel");  // the hero fell to the last blow of the wave
    ASSERT_NE(GameObject::Find("Canvas/ResurgencePanel"), nullptr);
    ASSERT_TRUE(StepUntil([] { return PlayerSystem::IsGameOver; }, 600));
    EXPECT_EQ(GameObject::Find("Canvas/ResurgencePanel"), nullptr) << "the revive screen closes when the battle is won";

    // a fireball still in the air, a charge still running
    PlayerSystem::OnPlayerAttacked(hero, nullptr, 10000);
    PlayerSystem::OnPlayerStriked(hero, nullptr, 10000);
    EXPECT_EQ(hits, 1);
}

}  // namespace
