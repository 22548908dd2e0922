// The game's loop from the lobby: a battle, its settlement, the lobby again, and a restart.
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/resources/Reflection.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/LobbyFixture.h"

namespace {

/// Steps until the object at `path` is shown, at most `seconds` of game time; whether it was.
bool StepUntilShown(app::Scenario& game, const std::string& path, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        eng::GameObject* go = eng::GameObject::Find(path);
        if (go && go->activeInHierarchy()) return true;
        game.Step(1);
    }
    return false;
}

TEST_F(LobbyTest, LobbyBattleSettlementLobbyThenARestartKeepsEverything) {
    OpenLobby();
    if (!eng::ComponentRegistry::Find("GameManager") || !eng::ComponentRegistry::Find("SettlementPanel"))
        GTEST_SKIP() << "the battle and its settlement are not in this build";
    for (int battle = 1; battle <= 2; ++battle) {
        SCOPED_TRACE(battle);
        // the hunter stands where it spawned; with its robots the party clears the early stages
        ASSERT_TRUE(Tap(Lobby("TaptoStartButton")));
        ASSERT_EQ(eng::SceneManager::ActiveSceneName(), "1");
        ASSERT_TRUE(StepUntilShown(game(), "Canvas/SettlementPanel/ClaimButton", 600));
        const int gold = PlayerSystem::Gold;
        ASSERT_TRUE(Tap("Canvas/SettlementPanel/ClaimButton"));
        game().Step(3);
        ASSERT_EQ(eng::SceneManager::ActiveSceneName(), "Main");
        game().Step(2);
        EXPECT_EQ(Stored("Stage"), battle + 1);
        EXPECT_EQ(game().Text(Lobby("Scene/ThemeName")), battle == 1 ? "1.Fern Trail" : "1.Mudbank");
        EXPECT_EQ(game().Text(Lobby("Gold/Text")), std::to_string(gold));
        EXPECT_GT(gold, 0);
    }
    const int gold = PlayerSystem::Gold;
    OpenLobby();  // the game started again over its save
    EXPECT_EQ(game().Text(Lobby("Scene/ThemeName")), "1.Mudbank");
    EXPECT_EQ(game().Text(Lobby("Gold/Text")), std::to_string(gold));
}

}  // namespace
