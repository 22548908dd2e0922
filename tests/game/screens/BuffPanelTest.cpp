// The buff screen the developer switch opens before waves 1 and 5: the reels' schedule, a pick that
// acts on the hero at once, skip, get all by video, a second screen over the first pick, and the
// settlement forgetting the picks.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/input/Vibrator.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Paths.h"
#include "game/data/Conf.h"
#include "game/data/GlobalConfig.h"
#include "game/heroes/BuffItem.h"
#include "game/heroes/Player.h"
#include "game/screens/LobbyFixture.h"
#include "game/screens/ScreensFixture.h"

using namespace eng;

namespace {

const std::string kPanel = "Canvas/BuffPanel";
std::string At(const std::string& child) { return kPanel + "/" + child; }
std::string Card(int reel, int card) { return At("Mask" + std::to_string(reel) + "/" + std::to_string(card)); }

/// The buff table replaced by three rows of one kind and value (any card then gives that buff).
void OnlyBuffs(int type, int value) {
    nlohmann::json rows = nlohmann::json::array();
    const char* names[] = {"First", "Second", "Third"};
    for (int id = 1; id <= 3; ++id)
        rows.push_back({{"ID", id}, {"ChineseName", std::string("增益") + std::to_string(id)},
                        {"EnglishName", names[id - 1]}, {"BuffType", type}, {"BuffValue", value},
                        {"BuffIcon", "BuffCritical"}});
    TextAssets::Register("Json/BuffReference", rows.dump());
    Conf::BuffReference.Clear();
    ASSERT_TRUE(Conf::ReadConfigByName("BuffReference"));
}

}  // namespace

class BuffPanelTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // what `--buffs` turns on
        PlayerSystem::SetIsPlayerConfig(true);
        PlayerSystem::SetIsBuffPanelConfig(true);
    }
    /// Enters the stage-1 battle; the buff screen opens on the first empty frame before wave 1.
    void EnterWithScreen() {
        ASSERT_TRUE(EnterBattle("1"));
        ASSERT_TRUE(Shown(kPanel) || StepUntil([] { return Shown(kPanel); }, 5));
    }
    static BuffItem* CardItem(int reel, int card) { return Part<BuffItem>(Card(reel, card)); }
    static const BuffReference* Showing(int reel) { return CardItem(reel, 0)->Reference; }
    static Vector3 CardAt(int reel, int card) { return CardItem(reel, card)->transform()->localPosition(); }
    /// Waits for the reels to stop (the cards stand still in their windows).
    void WaitForReels() {
        ASSERT_TRUE(StepUntil([] { return CardAt(0, 0).y == 0 && CardAt(2, 0).y == 0 && CardAt(2, 2).y == 660; }, 400));
    }
    /// The texts of the buff labels floating over the hero.
    static std::vector<std::string> FloatingLabels() {
        std::vector<std::string> out;
        GameObject* pool = GameObject::Find("Canvas/BuffObjectPool");
        if (!pool) return out;
        for (Transform* c : pool->transform()->children())
            if (c->gameObject()->activeSelf())
                if (auto* t = c->gameObject()->GetComponent<eng::Text>()) out.push_back(t->text());
        return out;
    }
    /// The hero, who reads the buffs.
    static Player& Hero() { return *static_cast<Player*>(PlayerSystem::GetPlayer()); }
};

// The reels run ten card steps a second for 0.8 s, one for 0.4 s, vibrate once, then stop together
// at 2.8 s with card 0 of each reel in its window: three different buffs. Taps before the stop take
// nothing.
TEST_F(BuffPanelTest, TheReelsSlowDownAndStopOnTheirScheduleWithThreeDifferentBuffs) {
    SilentVibrator::Instance().Clear();
    EnterWithScreen();
    EXPECT_NE(GameObject::Find("AudioManager/BuffRoll"), nullptr) << "the reels' sound plays";
    EXPECT_EQ(game.Text(At("Title")), "Pick a Buff");
    EXPECT_FALSE(Shown(At("GetAllButton")));
    EXPECT_FALSE(Shown(At("SkipButton")));
    const int opened = Frame();

    // card 0 of reel 1, one frame's step at a time: 55 canvas units a frame, then 5.5
    std::vector<float> steps;
    float last = CardAt(1, 0).y;
    int stopped = -1;
    std::vector<int> vibrations;
    bool tappedEarly = false;
    while (Frame() - opened < 240 && stopped < 0) {
        game.Step(1);
        const float y = CardAt(1, 0).y;
        float step = last - y;
        if (step < 0) step += 4 * 330;  // back to the top
        steps.push_back(step);
        last = y;
        if (!SilentVibrator::Instance().requests().empty() && vibrations.empty()) vibrations.push_back(Frame() - opened);
        if (!tappedEarly && Frame() - opened == 150) {
            // the card nearest the middle of the first window, a second before the stop
            int nearest = 0;
            for (int j = 1; j < 4; ++j)
                if (std::abs(CardAt(0, j).y) < std::abs(CardAt(0, nearest).y)) nearest = j;
            ASSERT_TRUE(Tap(Card(0, nearest)));
            tappedEarly = true;
            last = CardAt(1, 0).y;
            steps.push_back(steps.back());
            steps.push_back(steps.back());
        }
        if (CardAt(1, 0).y == 0 && CardAt(1, 2).y == 660) stopped = Frame() - opened;
    }
    ASSERT_GE(steps.size(), 80u);
    EXPECT_NEAR(steps[10], 55.0f, 0.5f);
    EXPECT_NEAR(steps[60], 5.5f, 0.1f);
    EXPECT_NEAR(stopped, 168, 2) << "2.8 s: card 2 wraps for the first time after the slow-down";
    ASSERT_EQ(vibrations.size(), 1u);
    EXPECT_NEAR(vibrations[0], 72, 2) << "the reels may stop from 1.2 s";
    EXPECT_EQ(SilentVibrator::Instance().requests().front(), Define::VibrateOnceTime);
    EXPECT_TRUE(PlayerSystem::SelectBuffItems.empty()) << "a tap on a spinning reel takes nothing";

    std::set<int> shown;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(CardAt(i, 0), Vector3(0, 0, 0)) << "reel " << i;
        shown.insert(Showing(i)->ID);
        EXPECT_EQ(game.Text(Card(i, 0) + "/Title"), Showing(i)->EnglishName);
    }
    EXPECT_EQ(shown.size(), 3u);
    // a frame later nothing moves
    game.Step(1);
    EXPECT_EQ(CardAt(1, 0), Vector3(0, 0, 0));
}

// Taking the middle card hides its window and slides the other two to -115 and 115 in half a
// second; the buff acts at once (the panel is still open), get all shows at once and skip 2 s later.
// A second tap takes nothing. Skip brings the power back and floats the buff's name over the hero.
TEST_F(BuffPanelTest, APickActsAtOnceAndSkipBringsThePowerBack) {
    OnlyBuffs(Define::BuffType::Critical, 1000);
    PlayerSystem::SetIsRobotConfig(true);  // no robots: the hero's own arrows find the raptors
    EnterWithScreen();
    WaitForReels();
    const BuffReference* middle = Showing(1);
    ASSERT_TRUE(Tap(Card(1, 0)));
    ASSERT_EQ(PlayerSystem::SelectBuffItems, std::vector<const BuffReference*>{middle});
    EXPECT_EQ(Hero().BuffCritical, 1000.0f) << "the hero reads it at once";
    EXPECT_FALSE(Shown(At("Mask1")));
    EXPECT_TRUE(Shown(At("GetAllButton")));
    ASSERT_TRUE(Tap(Card(0, 0)));
    EXPECT_EQ(PlayerSystem::SelectBuffItems.size(), 1u) << "one card per screen";
    game.StepSeconds(0.5f);
    EXPECT_NEAR(GameObject::Find(At("Mask0"))->transform()->localPosition().x, -115, 0.01f);
    EXPECT_NEAR(GameObject::Find(At("Mask2"))->transform()->localPosition().x, 115, 0.01f);

    // the power stays where it is while the screen is open
    const float power = Hero().currentPower;
    game.StepSeconds(1.0f);
    EXPECT_EQ(Hero().currentPower, power);
    EXPECT_FALSE(Shown(At("SkipButton")));
    ASSERT_TRUE(StepUntil([] { return Shown(At("SkipButton")); }, 60));
    ASSERT_TRUE(Tap(At("SkipButton")));
    EXPECT_FALSE(Shown(kPanel));
    game.Step(3);
    EXPECT_GT(Hero().currentPower, power) << "the power fills on its own again";
    EXPECT_EQ(FloatingLabels(), std::vector<std::string>{middle->EnglishName});

    // the next arrows: a chance of 1000 tenths of a percent misses only on the roll of 100
    int hits = 0, crits = 0;
    HandlerId id = MonsterSystem::EventAttacked.Add([&](BaseMonster*, BasePlayer* by, int, Vector3, Define::BloodType t) {
        if (by != &Hero()) return;
        ++hits;
        if (t == Define::BloodType::Crit) ++crits;
    });
    ASSERT_TRUE(StepUntil([&] { return hits >= 10; }, 20 * 60));
    MonsterSystem::EventAttacked.Remove(id);
    EXPECT_GE(crits, hits - 1);
}

// A speed buff: the hero runs faster the moment it is taken.
TEST_F(BuffPanelTest, ASpeedBuffMakesTheHeroFaster) {
    OnlyBuffs(Define::BuffType::Motility, 3000);
    EnterWithScreen();
    WaitForReels();
    ASSERT_TRUE(Tap(Card(2, 0)));
    EXPECT_EQ(Hero().BuffMotility, 3000);
    ASSERT_TRUE(StepUntil([] { return Shown(At("SkipButton")); }, 200));
    ASSERT_TRUE(Tap(At("SkipButton")));
    const float speed = static_cast<float>(Hero().playerReference->MoveSpeed) +
                        static_cast<float>(GlobalConfig::GetLevelReference(PlayerSystem::Damage)->Speed + 3000) / 1000.0f;
    game.Process().Platform().Script().Key(KeyCode::D, true);
    game.Step(1);
    const float start = Hero().transform()->position().x;
    game.Step(60);
    game.Process().Platform().Script().Key(KeyCode::D, false);
    EXPECT_NEAR(Hero().transform()->position().x - start, speed, 0.02f);
}

// Get all by video: the two cards not taken join the pick, one analytics line says so, and the
// screen closes with the power back.
TEST_F(BuffPanelTest, GetAllAddsTheTwoOtherBuffsAfterTheVideo) {
    EnterWithScreen();
    WaitForReels();
    const std::vector<const BuffReference*> shown = {Showing(0), Showing(1), Showing(2)};
    ASSERT_TRUE(Tap(Card(0, 0)));
    const size_t before = Analytics().size();
    ASSERT_TRUE(Tap(At("GetAllButton")));
    ASSERT_TRUE(Shown("NubrixAdOverlay"));
    ASSERT_TRUE(StepUntil([] { return !Shown(kPanel); }, 180));
    EXPECT_EQ(PlayerSystem::SelectBuffItems, shown) << "the pick first, then the two others";
    std::vector<std::string> design;
    for (const std::string& s : Sent(before))
        if (s.rfind("design ", 0) == 0) design.push_back(s);
    EXPECT_EQ(design, std::vector<std::string>{"design Click_Buff1_All"});
    EXPECT_TRUE(PlayerSystem::IsAddPower);
}

// Before wave 5 a second screen refills the same cards: the first pick stays what it was. The
// settlement then forgets every pick.
TEST_F(BuffPanelTest, ASecondScreenLeavesTheFirstPickAndTheSettlementClearsThem) {
    EnterWithScreen();
    WaitForReels();
    ASSERT_TRUE(Tap(Card(0, 0)));
    const BuffReference* first = PlayerSystem::SelectBuffItems.at(0);
    const int firstID = first->ID;
    ASSERT_TRUE(StepUntil([] { return Shown(At("SkipButton")); }, 200));
    ASSERT_TRUE(Tap(At("SkipButton")));

    ASSERT_TRUE(StepUntil(
        [&] {
            Strike(1000);
            return Shown(kPanel);
        },
        120 * 60));
    EXPECT_EQ(PlayerSystem::Wave, 4) << "the screen comes before wave 5";
    EXPECT_TRUE(PlayerSystem::IsShow5WaveBuffPanel);
    // the clock waits while the screen is open
    game.StepSeconds(6);
    EXPECT_EQ(PlayerSystem::Wave, 4);
    WaitForReels();
    const BuffReference* second = Showing(0);  // the same card as the first pick, refilled
    ASSERT_TRUE(Tap(Card(0, 0)));
    ASSERT_EQ(PlayerSystem::SelectBuffItems.size(), 2u);
    EXPECT_EQ(PlayerSystem::SelectBuffItems[0], first);
    EXPECT_EQ(PlayerSystem::SelectBuffItems[0]->ID, firstID);
    EXPECT_EQ(PlayerSystem::SelectBuffItems[1], second);
    ASSERT_TRUE(StepUntil([] { return Shown(At("SkipButton")); }, 200));
    ASSERT_TRUE(Tap(At("SkipButton")));
    ASSERT_TRUE(StepUntil([] { return PlayerSystem::Wave == 5; }, 5 * 60)) << "the wave comes after the screen";

    ASSERT_TRUE(FightToSettlement());
    EXPECT_TRUE(PlayerSystem::SelectBuffItems.empty());
    EXPECT_FALSE(PlayerSystem::IsShow5WaveBuffPanel);
}

// Nothing opens the buff screen unless the developer's master switch and the buff switch are on.
struct SwitchCase {
    bool master, buffs, opens;
};
class BuffScreenSwitch : public ScreensTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(BuffScreenSwitch, OpensOnlyWithBothDeveloperSwitches) {
    const SwitchCase c = GetParam();
    PlayerSystem::SetIsPlayerConfig(c.master);
    PlayerSystem::SetIsBuffPanelConfig(c.buffs);
    ASSERT_TRUE(EnterBattle("1"));
    game.StepSeconds(5);
    EXPECT_EQ(Shown(kPanel), c.opens);
    EXPECT_EQ(PlayerSystem::Wave, c.opens ? 0 : 1) << "the clock waits only for an open screen";
}

INSTANTIATE_TEST_SUITE_P(Switches, BuffScreenSwitch,
                         ::testing::Values(SwitchCase{false, false, false}, SwitchCase{true, false, false},
                                           SwitchCase{false, true, false}, SwitchCase{true, true, true}));

// The developer panel's last row turns the buff screen on: the battle the lobby starts then opens it.
TEST_F(LobbyTest, TheDeveloperPanelsBuffSwitchOpensTheScreenInTheNextBattle) {
    app::Scenario::Options o = Opts();
    o.developerTools = true;
    OpenLobby(o);
    const std::string rows = "Canvas/MainPanel/GMConfig/Window/Viewport/Content/";
    ASSERT_TRUE(Tap(Lobby("GMConfigButton")));
    ASSERT_TRUE(Tap(rows + "PlayerConfig"));
    game().Drag({270, 300}, {270, 900}, 30);  // the last row scrolls into view
    EXPECT_EQ(game().Text(rows + "BuffPanelConfig/Label"), "Buff screen before waves 1 and 5");
    ASSERT_TRUE(Tap(rows + "BuffPanelConfig"));
    EXPECT_EQ(Stored("IsBuffPanelConfig"), 1);
    ASSERT_TRUE(Tap(Lobby("GMConfig/Window/CloseButton")));
    ASSERT_TRUE(Tap(Lobby("TaptoStartButton")));
    game().Step(2);
    EXPECT_TRUE(Active(kPanel));
}
