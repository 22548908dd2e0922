// The end of a won battle: the seeded reward roll, what the profile gains, the stage, the double
// reward, the claim, the collections that finish into the new weapon and new skin screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "app/common/BattleBot.h"
#include "game/data/Conf.h"
#include "game/data/GlobalConfig.h"
#include "game/screens/ScreensFixture.h"
#include "game/ui/UIManager.h"

using namespace eng;

namespace {
const std::string kSettlement = "Canvas/SettlementPanel";
std::string At(const std::string& child) { return kSettlement + "/" + child; }

/// A preview of the new-weapon or new-skin screen: an active root named after its model (the blade
/// robot's sword in its hand has the name too).
GameObject* Preview(const std::string& model) {
    for (GameObject* root : GameObject::Roots())
        if (root->name() == model && root->activeInHierarchy()) return root;
    return nullptr;
}

/// What the player has of everything a settlement can give.
struct Holdings {
    int gold, diamond, bow, sword, meat, swordPieces, skinPieces;
    static Holdings Now() {
        return {PlayerSystem::GetGold(),          PlayerSystem::GetDiamond(),
                PlayerSystem::GetBowFragment(),   PlayerSystem::GetSwordFragment(),
                PlayerSystem::GetMeat(),          PlayerSystem::GetWeaponFragment(202),
                PlayerSystem::GetSkinFragment(102)};
    }
};

/// A reward tile as shown: its picture's name and its count.
struct Tile {
    std::string icon;
    std::string count;
    bool operator==(const Tile&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Tile& t) { return os << t.icon << " " << t.count; }
};

std::vector<Tile> Tiles() {
    std::vector<Tile> out;
    GameObject* content = GameObject::Find(At("ScrollView/Viewport/Content"));
    if (!content) return out;
    for (Transform* t : content->transform()->children()) {
        const Image* icon = t->Find("Icon")->gameObject()->GetComponent<Image>();
        out.push_back({icon->sprite ? icon->sprite->name : "", t->Find("Count")->gameObject()->GetComponent<Text>()->text()});
    }
    return out;
}

/// Replaces the reward row of stage 1 (a small table for one behaviour).
void StageOneRewards(const RewardReference& row) {
    std::vector<RewardReference> rows(Conf::RewardReference.begin(), Conf::RewardReference.end());
    Conf::RewardReference.Clear();
    for (RewardReference& r : rows)
        if (r.Stage != 1) Conf::RewardReference.Add(r);
    if (row.Stage == 1) Conf::RewardReference.Add(row);
}
}  // namespace

class SettlementTest : public ScreensTest {};

// The whole way: a seeded stage-1 battle played by the bot through the screen (the joystick, the
// skill button) ends in the settlement; its tiles are the row's roll, the profile gains exactly
// what they show at once, the stage is 2 before any button, and the analytics come in order.
TEST_F(SettlementTest, TheBotWinsStageOneAndTheSettlementStoresWhatItShows) {
    ASSERT_TRUE(EnterBattle("1"));
    const Holdings before = Holdings::Now();
    int released = 0;
    PlayerSystem::EventRefreshReleaseSkill.Add([&] { ++released; });
    app::BattleBot bot(game.Process().Platform().Script());
    ASSERT_TRUE(StepUntil(
        [&] {
            bot.Tick();
            return Shown(kSettlement);
        },
        150 * 60))
        << "the bot did not win";
    EXPECT_GT(bot.skillPresses(), 0);
    EXPECT_EQ(released, bot.skillPresses()) << "each tap on a full gauge releases once";
    const size_t opened = Analytics().size();
    EXPECT_EQ(PlayerSystem::GetStage(), 2) << "the stage moves on as the screen opens";
    EXPECT_EQ(PlayerSystem::Stage, 2);
    const Holdings gained = Holdings::Now();
    game.StepSeconds(0.6f);  // the counts have run up

    // stage 1: gold 220, diamonds 7, bow fragments 12 and the broadsword's 10 pieces always; meat 11
    // at 800 in 1000; 3 pieces of the jungle ranger's skin always
    std::vector<Tile> expected = {{"Gold", "+220"}, {"Diamond", "+7"}, {"BowFragment", "+12"}};
    const bool meat = gained.meat != before.meat;
    if (meat) expected.push_back({"Meat", "+11"});
    EXPECT_EQ(Tiles(), expected);
    EXPECT_EQ(gained.gold - before.gold, 220);
    EXPECT_EQ(gained.diamond - before.diamond, 7);
    EXPECT_EQ(gained.bow - before.bow, 12);
    EXPECT_EQ(gained.meat - before.meat, meat ? 11 : 0);
    EXPECT_EQ(gained.swordPieces - before.swordPieces, 10);
    EXPECT_EQ(gained.skinPieces - before.skinPieces, 3);
    EXPECT_EQ(gained.sword, before.sword) << "the broadsword's pieces are its collection, not the forge's fragments";
    EXPECT_TRUE(Shown(At("SliderForeground")));
    EXPECT_EQ(game.Text(At("Percent")), "19%") << "the last collection won: 3 of the skin's 16";
    EXPECT_EQ(game.Text(At("Title")), "Victory!");

    EXPECT_EQ(Sent(opened - 4), (std::vector<std::string>{
                                    "publisher Stage/pass_level/1", "token GamePlayed", "token DoubleRewardShown",
                                    "publisher Ad/impression/DoubleReward"}));
    bool passed = false;
    for (const std::string& line : Sent()) passed |= line == "design Pass_Level1_5";
    EXPECT_TRUE(passed) << "the battle's own analytics came before";
}

// Each entry of the row is drawn for in turn, and won exactly when its draw is at most its rate.
TEST_F(SettlementTest, TheRollFollowsTheSeedOneDrawPerEntry) {
    RewardReference row;
    row.ID = 900;
    row.Stage = 1;
    row.Item1 = 2, row.Item1Rate = 0, row.Item1Count = 1;       // one time in a thousand
    row.Item2 = 5, row.Item2Rate = 500, row.Item2Count = 2;
    row.Item3 = 999, row.Item3Rate = 1000, row.Item3Count = 3;  // no such item: drawn for, then skipped
    row.Item4 = 6, row.Item4Rate = 999, row.Item4Count = 4;     // always
    row.Item5 = 3, row.Item5Rate = 250, row.Item5Count = 5;
    row.Item6 = 4, row.Item6Rate = 750, row.Item6Count = 6;
    StageOneRewards(row);
    ASSERT_TRUE(EnterBattle("1"));
    game.Step(1);
    const std::pair<const char*, int> entries[] = {{"Gold", 0},  {"Diamond", 500},     {nullptr, 1000},
                                                   {"Meat", 999}, {"BowFragment", 250}, {"SwordFragment", 750}};
    std::vector<std::vector<std::string>> rolls;
    for (uint32_t seed : {7u, 8u, 9u, 10u, 11u, 12u}) {
        SCOPED_TRACE(seed);
        Random::Seed(seed);
        std::vector<std::string> won;
        for (const auto& [name, rate] : entries)
            if (Random::Range(0, 1000) <= rate && name) won.push_back(name);
        Random::Seed(seed);
        PlayerSystem::SetStage(1);
        // a fresh settlement, opened as the battle opens it
        if (GameObject* old = GameObject::Find(kSettlement)) DestroyImmediate(old);
        UIManager::ShowPanel("SettlementPanel", true);
        std::vector<std::string> shown;
        for (const Tile& t : Tiles()) shown.push_back(t.icon);
        EXPECT_EQ(shown, won);
        rolls.push_back(shown);
    }
    EXPECT_NE(std::count(rolls.begin(), rolls.end(), rolls.front()), static_cast<long>(rolls.size()))
        << "the seeds chosen roll differently";
}

// Doubling: one video doubles the plain rewards once, however often the button is pressed, and the
// lobby follows a second later.
TEST_F(SettlementTest, TheDoubleRewardDoublesOnceEvenWhenTappedTwice) {
    ASSERT_TRUE(EnterBattle("1"));
    ASSERT_TRUE(FightToSettlement());
    const int gold = PlayerSystem::GetGold();
    const int pieces = PlayerSystem::GetWeaponFragment(202);
    ASSERT_TRUE(Tap(At("DoubleRewardButton")));
    EXPECT_FALSE(game.Tap(At("DoubleRewardButton"))) << "the video covers the screen";
    ASSERT_TRUE(StepUntil([&] { return PlayerSystem::GetGold() > gold; }, 120)) << "the video ends with the reward";
    EXPECT_EQ(PlayerSystem::GetGold(), gold + 220);
    EXPECT_EQ(PlayerSystem::GetWeaponFragment(202), pieces) << "collections are not doubled";
    game.StepSeconds(0.55f);
    EXPECT_EQ(Tiles().front(), (Tile{"Gold", "+440"})) << "the tile counts on from 220";
    ASSERT_TRUE(Tap(At("DoubleRewardButton"))) << "pressed again in the second before the lobby";
    EXPECT_FALSE(Shown("NubrixAdOverlay")) << "no second video";
    EXPECT_EQ(PlayerSystem::GetGold(), gold + 220);
    EXPECT_TRUE(StepUntil(InLobby, 60));
    EXPECT_EQ(PlayerSystem::GetGold(), gold + 220) << "doubled once";
    int earned = 0;
    for (const std::string& s : Sent()) earned += s == "token DoubleRewardEarned";
    EXPECT_EQ(earned, 1);
}

// Claim shows after two seconds on screen and goes to the lobby; it stores nothing more.
TEST_F(SettlementTest, ClaimShowsAfterTwoSecondsAndGoesBackToTheLobby) {
    ASSERT_TRUE(EnterBattle("1"));
    ASSERT_TRUE(FightToSettlement());
    const int gold = PlayerSystem::GetGold();
    EXPECT_FALSE(game.Tap(At("ClaimButton"))) << "not yet";
    const int frames = FramesUntil([] { return Shown(At("ClaimButton")); }, 240);
    EXPECT_NEAR(frames, 120, 1);
    ASSERT_TRUE(Tap(At("ClaimButton")));
    EXPECT_TRUE(InLobby()) << "stage 1: no interstitial";
    EXPECT_EQ(PlayerSystem::GetGold(), gold);
}

// A weapon collection that finishes is the player's weapon and is announced a second later; its
// screen shows the weapon and goes back to the settlement, whose claim waits for two seconds in all.
TEST_F(SettlementTest, AFinishedWeaponCollectionIsAnnouncedAndComesBack) {
    PlayerSystem::SetWeaponFragment(202, 20);  // a profile 10 short of the broadsword
    ASSERT_TRUE(EnterBattle("1"));
    ASSERT_FALSE(PlayerSystem::GetWeapon(2));
    ASSERT_TRUE(FightToSettlement());
    EXPECT_TRUE(PlayerSystem::GetWeapon(2)) << "owned as the screen opens";
    EXPECT_EQ(PlayerSystem::GetWeaponFragment(202), 0);
    EXPECT_TRUE(PlayerSystem::GetIsHaveNewWeaponUnlock());
    EXPECT_EQ(PlayerSystem::GetStage(), 2);
    const size_t before = Analytics().size();

    EXPECT_FALSE(game.Tap(At("DoubleRewardButton")).ok && Shown("NubrixAdOverlay"))
        << "no video while the announcement is due";
    const int frames = FramesUntil([] { return Shown("Canvas/NewWeaponPanel"); }, 120);
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_FALSE(Shown(kSettlement));
    EXPECT_EQ(Sent(before), (std::vector<std::string>{"design click_Getweapon_202", "publisher Stage/click/Getweapon_202"}));
    EXPECT_EQ(game.Text("Canvas/NewWeaponPanel/Title"), "New Weapon!");
    EXPECT_EQ(game.Text("Canvas/NewWeaponPanel/Description"), "You got the <color=#ff0000>Broadsword</color>!");
    GameObject* model = Preview("Sword0");
    ASSERT_NE(model, nullptr) << "the broadsword in its preview";
    GameObject* camera = GameObject::Find("WeaponCamera");
    ASSERT_NE(camera, nullptr);
    const Transform* eye = camera->GetComponentInChildren<Camera>()->transform();
    const Bounds box = model->GetComponentInChildren<Renderer>()->bounds();
    EXPECT_NEAR(box.center.x, eye->position().x, 0.05f) << "in the middle of the picture";
    EXPECT_NEAR(box.center.y, eye->position().y, 0.05f);
    EXPECT_GT(box.extents.y, 10.0f) << "stood up to face the camera, not seen end-on";
    EXPECT_LT(box.extents.y, camera->GetComponentInChildren<Camera>()->orthographicSize) << "all of it in the picture";

    game.StepSeconds(2);
    ASSERT_TRUE(Tap("Canvas/NewWeaponPanel/GetItButton"));
    EXPECT_FALSE(Shown("Canvas/NewWeaponPanel"));
    EXPECT_EQ(Preview("Sword0"), nullptr) << "the preview goes with its screen";
    ASSERT_TRUE(Shown(kSettlement));
    EXPECT_FALSE(Shown(At("ClaimButton"))) << "one second on screen so far";
    EXPECT_NEAR(FramesUntil([] { return Shown(At("ClaimButton")); }, 120), 60, 2);
    ASSERT_TRUE(Tap(At("ClaimButton")));
    EXPECT_TRUE(InLobby());
}

// Two collections finishing in one roll are announced one after the other, never stacked.
TEST_F(SettlementTest, TwoFinishedCollectionsAreAnnouncedInTurn) {
    PlayerSystem::SetWeaponFragment(202, 25);
    PlayerSystem::SetSkinFragment(102, 13);
    ASSERT_TRUE(EnterBattle("1"));
    ASSERT_TRUE(FightToSettlement());
    ASSERT_TRUE(StepUntil([] { return Shown("Canvas/NewWeaponPanel"); }, 120));
    EXPECT_FALSE(Shown("Canvas/NewSkinPanel"));
    ASSERT_TRUE(Tap("Canvas/NewWeaponPanel/GetItButton"));
    EXPECT_TRUE(Shown(kSettlement));
    ASSERT_TRUE(StepUntil([] { return Shown("Canvas/NewSkinPanel"); }, 120));
    EXPECT_FALSE(Shown(kSettlement));
    EXPECT_FALSE(Shown("Canvas/NewWeaponPanel"));
    EXPECT_EQ(game.Text("Canvas/NewSkinPanel/Title"), "New Skin!");
    ASSERT_NE(GameObject::Find("JungleRanger"), nullptr) << "the skin in its preview";
    EXPECT_EQ(Preview("Sword0"), nullptr) << "the weapon's preview is gone";
    EXPECT_FALSE(Shown("Canvas/NewSkinPanel/GiveUpButton"));
    EXPECT_NEAR(FramesUntil([] { return Shown("Canvas/NewSkinPanel/GiveUpButton"); }, 240), 180, 2);
    ASSERT_TRUE(Tap("Canvas/NewSkinPanel/GetItButton"));
    EXPECT_TRUE(PlayerSystem::GetSkin(102));
    EXPECT_EQ(PlayerSystem::GetSelectSkin(), 102) << "worn at once";
    ASSERT_TRUE(Shown(kSettlement));
    game.Step(90);
    EXPECT_FALSE(Shown("Canvas/NewWeaponPanel"));
    EXPECT_FALSE(Shown("Canvas/NewSkinPanel"));
    EXPECT_TRUE(Shown(At("ClaimButton")));
}

// Giving the new skin up goes back with the pieces kept and the skin not owned.
TEST_F(SettlementTest, GivingANewSkinUpKeepsItsPieces) {
    PlayerSystem::SetSkinFragment(102, 13);
    ASSERT_TRUE(EnterBattle("1"));
    ASSERT_TRUE(FightToSettlement());
    ASSERT_TRUE(StepUntil([] { return Shown("Canvas/NewSkinPanel/GiveUpButton"); }, 300));
    ASSERT_TRUE(Tap("Canvas/NewSkinPanel/GiveUpButton"));
    EXPECT_FALSE(PlayerSystem::GetSkin(102));
    EXPECT_EQ(PlayerSystem::GetSkinFragment(102), 16);
    EXPECT_TRUE(Shown(kSettlement));
}

// A stage without a reward row: said once, nothing to show, the stage still moves on and claim
// still leads to the lobby.
TEST_F(SettlementTest, AStageWithoutARewardRowStillEndsTheBattle) {
    StageOneRewards(RewardReference{});
    ASSERT_TRUE(EnterBattle("1"));
    Log::ClearRecent();
    ASSERT_TRUE(FightToSettlement());
    EXPECT_TRUE(Log::Contains("stage 1 has no reward row"));
    EXPECT_TRUE(Tiles().empty());
    EXPECT_FALSE(Shown(At("SliderForeground")));
    EXPECT_EQ(PlayerSystem::GetStage(), 2);
    ASSERT_TRUE(StepUntil([] { return Shown(At("ClaimButton")); }, 180));
    ASSERT_TRUE(Tap(At("ClaimButton")));
    EXPECT_TRUE(InLobby());
}

// A collection of size 0 divides nothing and completes nothing: its pieces are kept, the bar stays empty.
TEST_F(SettlementTest, ACollectionOfSizeZeroCompletesNothing) {
    std::vector<ItemReference> items(Conf::ItemReference.begin(), Conf::ItemReference.end());
    Conf::ItemReference.Clear();
    for (ItemReference& i : items) {
        if (i.ID == 202) i.ComposeCount = 0;
        if (i.ID != 102) Conf::ItemReference.Add(i);  // and no skin pieces, so the bar is the sword's
    }
    ASSERT_TRUE(EnterBattle("1"));
    Log::ClearRecent();
    ASSERT_TRUE(FightToSettlement());
    EXPECT_TRUE(Log::Contains("item 202 has a collection of size 0"));
    game.StepSeconds(0.6f);
    EXPECT_EQ(game.Text(At("Percent")), "0%");
    EXPECT_FALSE(PlayerSystem::GetWeapon(2));
    EXPECT_EQ(PlayerSystem::GetWeaponFragment(202), 10);
    EXPECT_EQ(PlayerSystem::GetStage(), 2);
    game.Step(120);
    EXPECT_FALSE(Shown("Canvas/NewWeaponPanel"));
}

// A hero who falls while the battle is being won gets no revive screen, whose countdown would cut
// the settlement short.
TEST_F(SettlementTest, NoReviveScreenOnceTheBattleIsWon) {
    ASSERT_TRUE(EnterBattle("1"));
    ASSERT_TRUE(StepUntil(
        [] {
            Strike(1000);
            return PlayerSystem::IsGameOver;
        },
        120 * 60));
    UIManager::ShowPanel("ResurgencePanel");  // as the fallen hero asks
    game.Step(1);
    EXPECT_FALSE(Shown("Canvas/ResurgencePanel"));
    ASSERT_TRUE(StepUntil([] { return Shown(kSettlement); }, 7 * 60));
    game.StepSeconds(12);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "1") << "nothing counts the settlement down";
}
