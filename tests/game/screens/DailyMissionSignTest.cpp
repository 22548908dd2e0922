// The daily missions and the seven-day sign-in, reached through the lobby's hidden buttons with
// the developer field on; a fake clock walks through the days.
#include <sstream>
#include <string>
#include <vector>

#include "engine/util/Clock.h"
#include "game/data/GlobalConfig.h"
#include "game/screens/DailyMissionPanel.h"
#include "game/screens/ProgressionFixture.h"

namespace {

// Taps through the lobby's daily mission and sign-in screens by object path, then compares what
// they show with what PlayerSystem has saved. Two things must come before the lobby opens: the
// game started with developer tools, set by each fixture's Options, and the saved switches, set by
// ShowHiddenScreens. Expected rewards, goals and icons are mostly read from GlobalConfig's tables,
// so they follow the game data. Days pass by moving the fake clock, and a screen is closed and
// opened again to see the new state.
std::string D(const std::string& part) { return "Canvas/DailyMissionPanel/" + part; }
std::string Sign(const std::string& part) { return "Canvas/SignPanel/" + part; }
std::string Day(int i, const std::string& part) { return Sign("ScrollRect/Viewport/Grid/" + std::to_string(i) + "/" + part); }

/// The lobby's hidden screens shown, as the developer panel's switches leave them saved.
void ShowHiddenScreens() {
    PlayerSystem::SetIsPlayerConfig(true);
    PlayerSystem::SetIsHiddenScreensConfig(true);
}

// Splits the saved comma-separated list, so "4,9,2" gives {4, 9, 2} and an empty string gives no
// ids. The order matters: entry i is the mission drawn in row "Missions/i". A part that is not a
// number makes std::stoi throw.
std::vector<int> TodaysMissions() {
    std::vector<int> ids;
    std::stringstream ss(PlayerSystem::GetDailyMissionIDS());
    std::string id;
    while (std::getline(ss, id, ',')) ids.push_back(std::stoi(id));
    return ids;
}

/// The game started with the developer tools (`--dev`), so that the developer field is read.
class HiddenScreensTest : public ProgressionTest {
protected:
    app::Scenario::Options Options() const override {
        app::Scenario::Options o;
        o.developerTools = true;
        return o;
    }
    /// The lobby (on its hunt tab) of the day, and one of its hidden screens opened by its button.
    ::testing::AssertionResult Open(const char* button) {
        // A lobby that fails to open is returned as it is, so the failure names the lobby and not
        // a button that could not be found.
        if (auto r = OpenLobby(); !r) return r;
        return Tap(std::string(Lobby) + button);
    }
    static std::string Dev(const std::string& row) { return std::string(Lobby) + "GMConfig/Window/Viewport/Content/" + row; }
};

// One kind of player: how the game was started, what an earlier run saved, and whether both
// buttons are expected. `what` also becomes the test's name, so it must be unique and hold only
// characters that GoogleTest accepts there.
struct WhoSees {
    const char* what;
    bool developerTools, saved, shown;
};
class HiddenScreenButtons : public ProgressionTest, public ::testing::WithParamInterface<WhoSees> {
protected:
    app::Scenario::Options Options() const override {
        app::Scenario::Options o;
        o.developerTools = GetParam().developerTools;
        return o;
    }
};

TEST_P(HiddenScreenButtons, ShowOnlyWithTheDevelopersField) {
    // Saved before the lobby opens, so the lobby finds the switches already set, as after a
    // restart.
    if (GetParam().saved) ShowHiddenScreens();
    ASSERT_TRUE(OpenLobby());
    EXPECT_EQ(Shown(std::string(Lobby) + "DailyMissionButton"), GetParam().shown);
    EXPECT_EQ(Shown(std::string(Lobby) + "SignButton"), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Players, HiddenScreenButtons,
                         ::testing::Values(WhoSees{"aPlayer", false, false, false},
                                           WhoSees{"aPlayerWithTheFieldSavedByAnEarlierRun", false, true, false},
                                           WhoSees{"aDeveloperWithTheFieldOff", true, false, false},
                                           WhoSees{"aDeveloperWithTheFieldOn", true, true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(HiddenScreensTest, TheDeveloperPanelsSwitchesShowTheButtonsAtOnce) {
    ASSERT_TRUE(OpenLobby());
    ASSERT_TRUE(Tap(std::string(Lobby) + "GMConfigButton"));
    EXPECT_EQ(Text(Dev("HiddenScreensConfig/Label")), "Show daily missions and sign-in");
    // Two switches are tapped, the counterparts of the two values ShowHiddenScreens writes. The
    // lobby is not opened again afterwards, which is what proves that the buttons appear at once.
    ASSERT_TRUE(Tap(Dev("PlayerConfig")));
    ASSERT_TRUE(Tap(Dev("HiddenScreensConfig")));
    EXPECT_TRUE(PlayerSystem::GetIsHiddenScreensConfig());
    ASSERT_TRUE(Tap(std::string(Lobby) + "GMConfig/Window/CloseButton"));
    ASSERT_TRUE(Tap(std::string(Lobby) + "SignButton"));
    EXPECT_TRUE(Shown("Canvas/SignPanel"));
    ASSERT_TRUE(Tap(Sign("CloseButton")));
    ASSERT_TRUE(Tap(std::string(Lobby) + "DailyMissionButton"));
    EXPECT_TRUE(Shown("Canvas/DailyMissionPanel"));
}

TEST_F(HiddenScreensTest, MissionsShowTheirProgressAndPayOnceWhenTheGoalIsReached) {
    ShowHiddenScreens();
    const std::vector<int> ids = TodaysMissions();
    ASSERT_EQ(ids.size(), 3u);
    const DailyMissionReference* first = GlobalConfig::GetDailyMissionReference(ids[0]);
    const DailyMissionReference* second = GlobalConfig::GetDailyMissionReference(ids[1]);
    // counted all over the game, as battles and the lobby count them
    for (int i = 0; i < first->Count; ++i) PlayerSystem::SetDailyMission(ids[0]);
    // One step leaves the second mission part-way, to read "1/Count". This needs a Count above 1
    // in the data, or the row would already offer its reward.
    PlayerSystem::SetDailyMission(ids[1]);
    for (int i = 0; i < first->Count + 2; ++i) PlayerSystem::SetDailyMission(ids[2]);
    ASSERT_TRUE(Open("DailyMissionButton"));

    EXPECT_EQ(Text(D("DailyMissions")), "Daily Missions");
    EXPECT_EQ(Text(D("Missions/0/Description")), first->DescriptionEnglish);
    EXPECT_EQ(Text(D("Missions/0/Gold/Text")), std::to_string(first->GoldReward));
    EXPECT_FALSE(Shown(D("Missions/0/Schedule")));
    EXPECT_TRUE(Shown(D("Missions/0/GetButton")));
    EXPECT_EQ(Text(D("Missions/0/GetButton/Text")), "Collect");
    EXPECT_EQ(Text(D("Missions/1/Schedule/Text")), "1/" + std::to_string(second->Count));
    EXPECT_FALSE(Shown(D("Missions/1/GetButton")));
    EXPECT_TRUE(Shown(D("Missions/2/GetButton"))) << "past the goal it is collected, not counted on";

    // Listens from just before the tap, so the count of 1 belongs to this collection alone. The
    // gold is then compared with the reward itself, not with a difference, which relies on the
    // player starting with none.
    Heard<> gold(PlayerSystem::EventRefreshGold);
    ASSERT_TRUE(Tap(D("Missions/0/GetButton")));
    EXPECT_EQ(PlayerSystem::GetGold(), first->GoldReward);
    EXPECT_EQ(gold.count(), 1u) << "every gold counter follows";
    EXPECT_EQ(Text(D("Gold/Text")), std::to_string(first->GoldReward));
    EXPECT_FALSE(Shown(D("Missions/0/GetButton")));
    EXPECT_TRUE(Shown(D("Missions/0/Completed")));
    EXPECT_EQ(Text(D("Missions/0/Completed")), "Done");
    // Here the tap has to fail: the button is hidden once the reward is taken, so there is nothing
    // left to press.
    EXPECT_FALSE(Tap(D("Missions/0/GetButton")));

    // back and in again: still collected, nothing more to take
    ASSERT_TRUE(Tap(D("BackButton")));
    EXPECT_FALSE(Shown("Canvas/DailyMissionPanel"));
    ASSERT_TRUE(Tap(std::string(Lobby) + "DailyMissionButton"));
    EXPECT_TRUE(Shown(D("Missions/0/Completed")));
    EXPECT_FALSE(Shown(D("Missions/0/GetButton")));
    EXPECT_EQ(PlayerSystem::GetGold(), first->GoldReward);
}

// Needs no fixture, because the time is passed in and no screen is involved. The count runs to
// 23:59:59 and not to midnight: 12:30:15 leaves 11:29:44, the day's first second shows 23:59:59
// and its last 00:00:00.
TEST(DailyMissionCountDown, ShowsTheTimeLeftUntilTheEndOfTheDay) {
    const struct {
        eng::DateTime now;
        const char* left;
    } cases[] = {{{2026, 6, 15, 23, 0, 0}, "00:59:59"},
                 {{2026, 6, 15, 0, 0, 0}, "23:59:59"},
                 {{2026, 6, 15, 12, 30, 15}, "11:29:44"},
                 {{2026, 6, 15, 23, 59, 59}, "00:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(DailyMissionPanel::TimeLeftToday(c.now), c.left) << c.now.ToString();
}

TEST_F(HiddenScreensTest, TheCountDownRunsOnTheScreen) {
    ShowHiddenScreens();
    ASSERT_TRUE(Open("DailyMissionButton"));
    EXPECT_EQ(Text(D("CountDown")), "11:59:59") << "at noon";
    // Moving the clock runs no frames, so a short step follows to let the label be written again.
    // One minute takes 11:59:59 to 11:58:59.
    eng::Clock::AdvanceFake(60);
    game->StepSeconds(0.2f);
    EXPECT_EQ(Text(D("CountDown")), "11:58:59");
}

// ---------------------------------------------------------------- sign-in

struct Payout {
    int itemType;
    int amount;
};

// Reads the player's stock of the item a sign-in day pays. An unlisted type gives -1 both before
// and after collecting, so a new kind of reward fails the comparison until it gets a case here.
int Held(int itemType) {
    switch (itemType) {
        case Define::ItemType::Gold: return PlayerSystem::GetGold();
        case Define::ItemType::BowFragment: return PlayerSystem::GetBowFragment();
        case Define::ItemType::SwordFragment: return PlayerSystem::GetSwordFragment();
        case Define::ItemType::Diamond: return PlayerSystem::GetDiamond();
        case Define::ItemType::Meat: return PlayerSystem::GetMeat();
        default: return -1;
    }
}

TEST_F(HiddenScreensTest, EightDaysOfSignInPayDaysOneToSevenAndStartAgain) {
    ShowHiddenScreens();
    const auto days = GlobalConfig::GetSignList();
    // Stops the test before the list is indexed by `day % 7`, which assumes seven entries.
    ASSERT_EQ(days.size(), 7u);
    for (int day = 0; day < 8; ++day) {
        SCOPED_TRACE("calendar day " + std::to_string(day + 1));
        // `day` runs from 0 to 7, so the remainder goes 0 to 6 and then back to 0: the eighth day
        // is due the first entry again.
        const SignReference* due = days[static_cast<size_t>(day % 7)];
        ASSERT_TRUE(Open("SignButton"));
        EXPECT_TRUE(Shown(Sign("GetButton")));
        // Checked before collecting. On day index 3, entries 0, 1 and 2 are marked; on index 7
        // none are, so the finished cycle is already cleared when the screen opens.
        for (int i = 0; i < 7; ++i) EXPECT_EQ(Shown(Day(i, "Received")), i < day % 7) << "entry " << i;
        // Taken anew each day for that day's item, so the check holds even when two days pay the
        // same kind.
        const int before = Held(due->ItemType);
        ASSERT_TRUE(Tap(Sign("GetButton")));
        EXPECT_EQ(Held(due->ItemType), before + due->Reward);
        EXPECT_FALSE(Shown(Sign("GetButton")));
        EXPECT_TRUE(Shown(Day(day % 7, "Received")));
        // the same day again: nothing more
        ASSERT_TRUE(Tap(Sign("CloseButton")));
        ASSERT_TRUE(Tap(std::string(Lobby) + "SignButton"));
        EXPECT_FALSE(Shown(Sign("GetButton")));
        EXPECT_EQ(Held(due->ItemType), before + due->Reward);
        // Exactly 24 hours keeps the time of day and lands on the next calendar date. It comes
        // after the second visit, which must still fall on the day just collected.
        eng::Clock::AdvanceFake(24 * 3600);
    }
    EXPECT_EQ(PlayerSystem::GetSignDays(), 1) << "the eighth day was the first of a new cycle";
}

TEST_F(HiddenScreensTest, MissedDaysDoNotResetTheCycleAndMidnightOffersTheNextDay) {
    ShowHiddenScreens();
    ASSERT_TRUE(Open("SignButton"));
    ASSERT_TRUE(Tap(Sign("GetButton")));
    // Day one's gold, and below it day two's meat, are written out as numbers, so they must change
    // together with the sign-in table.
    EXPECT_EQ(PlayerSystem::GetGold(), 300);
    // three days away, the screen left open: opened again, day 2 is due
    eng::Clock::AdvanceFake(3 * 24 * 3600);
    ASSERT_TRUE(Tap(Sign("CloseButton")));
    ASSERT_TRUE(Tap(std::string(Lobby) + "SignButton"));
    ASSERT_TRUE(Tap(Sign("GetButton")));
    EXPECT_EQ(PlayerSystem::GetMeat(), 20);
    // Counts collections, not dates: two days were skipped and the cycle still stands at 2.
    EXPECT_EQ(PlayerSystem::GetSignDays(), 2);
}

TEST_F(HiddenScreensTest, EachDayShowsWhatItPays) {
    ShowHiddenScreens();
    // Writes the state directly in place of collecting three times. Both values are needed: the 3
    // marks entries 0 to 2 as received, and today's sign time keeps the collect button hidden.
    PlayerSystem::SetSignDays(3);
    PlayerSystem::SetLastSignTime(eng::Clock::Now());  // collected today
    ASSERT_TRUE(Open("SignButton"));
    const auto days = GlobalConfig::GetSignList();
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(SpriteOf(Day(i, "Icon")), days[static_cast<size_t>(i)]->Icon) << i;
        EXPECT_EQ(Text(Day(i, "Count")), std::to_string(days[static_cast<size_t>(i)]->Reward)) << i;
        // Paths count from 0 and titles from 1, so entry 0 reads "Day 1".
        EXPECT_EQ(Text(Day(i, "Title")), "Day " + std::to_string(i + 1));
        EXPECT_EQ(Shown(Day(i, "Received")), i < 3) << i;
    }
    EXPECT_FALSE(Shown(Sign("GetButton")));
    EXPECT_EQ(Text(Sign("Title")), "7-Day Sign-in");
}

TEST_F(HiddenScreensTest, AFinishedCycleCollectedYesterdayStartsFromTheFirstDay) {
    ShowHiddenScreens();
    PlayerSystem::SetSignDays(7);
    // The same time yesterday, so a new day is due although the saved count is still 7. Opening
    // the screen must then show a fresh cycle, and collecting pays day one's 300 gold.
    PlayerSystem::SetLastSignTime(eng::Clock::Now().AddSeconds(-24 * 3600));
    ASSERT_TRUE(Open("SignButton"));
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(Shown(Day(i, "Received"))) << i;
    ASSERT_TRUE(Tap(Sign("GetButton")));
    EXPECT_EQ(PlayerSystem::GetGold(), 300);
}

// The language is fixed when the game starts, so the Chinese texts need a fixture of their own. It
// has no Open helper, which is why its test opens the lobby and taps the button in two steps.
class HiddenScreensChineseTest : public ProgressionTest {
protected:
    app::Scenario::Options Options() const override {
        app::Scenario::Options o;
        o.developerTools = true;
        o.language = "zh_CN";
        return o;
    }
};

TEST_F(HiddenScreensChineseTest, TheMissionScreenHasItsOwnTexts) {
    ShowHiddenScreens();
    const int id = TodaysMissions()[0];
    // Reaches the goal first, since the collect text, and after the tap the completed text, appear
    // only on a mission that has got there.
    for (int i = 0; i < GlobalConfig::GetDailyMissionReference(id)->Count; ++i) PlayerSystem::SetDailyMission(id);
    ASSERT_TRUE(OpenLobby());
    ASSERT_TRUE(Tap(std::string(Lobby) + "DailyMissionButton"));
    EXPECT_EQ(Text(D("DailyMissions")), "每日任务");
    EXPECT_EQ(Text(D("CountDownLabel")), "刷新倒计时");
    EXPECT_EQ(Text(D("Missions/0/GetButton/Text")), "领取");
    ASSERT_TRUE(Tap(D("Missions/0/GetButton")));
    EXPECT_EQ(Text(D("Missions/0/Completed")), "已完成");
}

}  // namespace
