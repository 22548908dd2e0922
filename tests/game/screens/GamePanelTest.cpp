// The battle HUD as the player sees it: what each of the hub's events puts on the screen, in both
// languages, the skill button, the back button and the markers over the fighters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/GlobalConfig.h"
#include "game/heroes/BasePlayer.h"
#include "game/screens/GamePanel.h"
#include "game/screens/ScreensFixture.h"
#include "game/ui/ScreenMarker.h"

using namespace eng;

namespace {
const std::string kHud = "Canvas/GamePanel";
std::string Hud(const std::string& child) { return kHud + "/" + child; }

const MonsterReference* Monster(int id) { return GlobalConfig::GetMonsterReference(id); }

/// One row of the HUD table: what the fight raises, and what the screen shows one frame later.
struct HudRow {
    const char* what;
    std::function<void()> raise;
    std::string label;  // the child read
    std::string english, chinese;
};

class HudTest : public ScreensTest, public ::testing::WithParamInterface<const char*> {
protected:
    HudTest() : ScreensTest(InLanguage(GetParam())) {}
    void SetUp() override {
        ScreensTest::SetUp();
        ASSERT_TRUE(EnterBattle("1"));
        game.Step(1);
        ASSERT_TRUE(Shown(kHud));
    }
    bool Chinese() const { return std::string(GetParam()) == "zh_CN"; }
    bool FlameShown() const { return Shown(Hud("PowerButton/SkillFire")); }
    const Sprite* Flame() const { return Part<Image>(Hud("PowerButton/SkillFire"))->sprite.get(); }
    Color Icon() const { return Part<Image>(Hud("PowerButton/Skill"))->color; }
    bool SkillButtonOn() const { return Part<Button>(Hud("PowerButton"))->interactable(); }
};
}  // namespace

TEST_P(HudTest, EachEventOfTheFightReadsOnTheScreen) {
    ASSERT_EQ(GlobalConfig::IsChinese(), Chinese());
    const std::string chief = Monster(101)->ChineseName;
    const std::vector<HudRow> rows = {
        {"the battle starts", [] {}, "Wave", "Wave 1/5", "第1/5波"},
        {"57.2 of 100 health reads rounded up", [] { PlayerSystem::OnRefreshHp(57.2f, 100); }, "PlayerHpSlider/Hp",
         "58/100", "58/100"},
        {"a whole number stays", [] { PlayerSystem::OnRefreshHp(57.0f, 100); }, "PlayerHpSlider/Hp", "57/100", "57/100"},
        {"the hero falls", [] { PlayerSystem::OnRefreshHp(0.0f, 100); }, "PlayerHpSlider/Hp", "0/100", "0/100"},
        {"wave 2", [] { PlayerSystem::OnShowWave(2); }, "Wave", "Wave 2/5", "第2/5波"},
        {"wave 4", [] { PlayerSystem::OnShowWave(4); }, "Wave", "Wave 4/5", "第4/5波"},
        {"the last wave", [] { PlayerSystem::OnShowWave(5); }, "Wave", "Final Wave!", "最后一波！"},
        {"a boss appears", [] { MonsterSystem::OnRefreshBossHp(Monster(101), 644, 644); }, "BossHpSlider/BossName",
         "Raptor Chief", chief},
        {"a second boss keeps the first one's name", [] { MonsterSystem::OnRefreshBossHp(Monster(201), 100, 400); },
         "BossHpSlider/BossName", "Raptor Chief", chief},
    };
    EXPECT_FALSE(Shown(Hud("BossHpSlider"))) << "no boss has reported yet";
    for (const HudRow& row : rows) {
        SCOPED_TRACE(row.what);
        row.raise();
        game.Step(1);
        EXPECT_EQ(game.Text(Hud(row.label)), Chinese() ? row.chinese : row.english);
    }
    EXPECT_FLOAT_EQ(Part<Slider>(Hud("BossHpSlider"))->value(), 0.25f) << "the bar follows every report";
    PlayerSystem::OnRefreshHp(57.2f, 100);
    EXPECT_FLOAT_EQ(Part<Slider>(Hud("PlayerHpSlider"))->value(), 0.572f);
}

TEST_P(HudTest, ThePowerGaugeIsReadyAtFullPowerAndTheFlameStepsEveryThirdFrame) {
    PlayerSystem::OnRefreshPower(99.9f, 100);
    game.Step(1);
    EXPECT_FALSE(SkillButtonOn());
    EXPECT_FALSE(FlameShown());
    EXPECT_EQ(Icon(), GamePanel::NotReadyColor);
    EXPECT_NEAR(Part<Image>(Hud("PowerButton/Power"))->fillAmount(), 0.999f, 1e-5f);

    PlayerSystem::OnRefreshPower(100, 100);
    EXPECT_TRUE(SkillButtonOn()) << "exactly full is ready";
    EXPECT_TRUE(FlameShown());
    EXPECT_EQ(Icon(), GamePanel::ReadyColor);
    std::vector<const Sprite*> frames;
    for (int i = 0; i < 12; ++i) {
        game.Step(1);
        frames.push_back(Flame());
    }
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const bool steps = i % 3 == 2;  // frames 3, 6, 9, 12
        if (i > 0) EXPECT_EQ(frames[i] != frames[i - 1], steps);
    }
    EXPECT_NE(frames[2], frames[5]);

    PlayerSystem::OnRefreshPower(30, 100);
    EXPECT_FALSE(SkillButtonOn()) << "spent: grey at once";
    EXPECT_FALSE(FlameShown());
    EXPECT_EQ(Icon(), GamePanel::NotReadyColor);
}

INSTANTIATE_TEST_SUITE_P(Languages, HudTest, ::testing::Values("en_US", "zh_CN"));

// The skill button asks the hero for its skill once per tap, and only when the battle runs, the
// power is full and the hero stands.
TEST_F(ScreensTest, TheSkillButtonReleasesTheSkillOnlyWhenItMay) {
    ASSERT_TRUE(EnterBattle("1"));
    game.Step(1);
    int released = 0;
    PlayerSystem::EventRefreshReleaseSkill.Add([&] { ++released; });
    const std::string button = Hud("PowerButton");

    PlayerSystem::OnRefreshPower(100, 100);
    ASSERT_TRUE(Tap(button));
    EXPECT_EQ(released, 0) << "before the hero's spawn has started the battle";

    // the hero's spawn clip starts the battle at its end
    PlayerSystem::GetPlayer()->gameObject()->SendMessage("OnStartBattle");
    ASSERT_TRUE(PlayerSystem::IsStartBattle);
    PlayerSystem::OnRefreshPower(99.9f, 100);
    ASSERT_TRUE(Tap(button));
    EXPECT_EQ(released, 0) << "not full";

    PlayerSystem::OnRefreshPower(100, 100);
    ASSERT_TRUE(Tap(button));
    EXPECT_EQ(released, 1);

    PlayerSystem::OnRefreshHp(0, 100);
    ASSERT_TRUE(Tap(button));
    EXPECT_EQ(released, 1) << "a fallen hero releases nothing";
}

// The back button asks first; "Stay" closes the question and the battle goes on, "Leave" goes to the lobby.
TEST_F(ScreensTest, TheBackButtonAsksBeforeLeavingTheHunt) {
    ASSERT_TRUE(EnterBattle("1"));
    game.Step(1);
    ASSERT_TRUE(Tap(Hud("BackButton")));
    ASSERT_TRUE(Shown("Canvas/LeaveHuntPanel"));
    EXPECT_EQ(game.Text("Canvas/LeaveHuntPanel/YesButton/Text"), "Leave");
    EXPECT_TRUE(Tap(Hud("PowerButton"))) << "the question leaves the HUD under it free";
    ASSERT_TRUE(Tap("Canvas/LeaveHuntPanel/NoButton"));
    EXPECT_FALSE(Shown("Canvas/LeaveHuntPanel"));
    game.Step(30);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "1");

    PlayerSystem::IsRotate = true;
    ASSERT_TRUE(Tap(Hud("BackButton")));
    const size_t before = Analytics().size();
    ASSERT_TRUE(Tap("Canvas/LeaveHuntPanel/YesButton"));
    EXPECT_TRUE(InLobby());
    EXPECT_FALSE(PlayerSystem::IsRotate) << "the whirlwind's spin ends with the hunt";
    EXPECT_EQ(Sent(before), std::vector<std::string>{"design Level_Qui"}) << "stage 1: no interstitial";
}

// The guided first battle has two waves and cannot be left.
TEST_F(ScreensTest, TheGuidedFirstBattleCountsTwoWavesAndHasNoBackButton) {
    PlayerSystem::SetIsCompleteNoviceGuideStage(false);
    ASSERT_TRUE(EnterBattle("1"));
    game.Step(1);
    EXPECT_EQ(game.Text(Hud("Wave")), "Wave 1/2");
    EXPECT_FALSE(Shown(Hud("BackButton")));
    PlayerSystem::OnShowWave(2);
    EXPECT_EQ(game.Text(Hud("Wave")), "Final Wave!");
}

// Name plates and the hero's marker stand where the camera sees their hosts, in the frame the
// camera moved, whichever fighter was made first.
TEST_F(ScreensTest, MarkersStandOverTheirHostsAsTheCameraMoves) {
    ASSERT_TRUE(EnterBattle("1"));
    game.Step(1);
    GameObject* canvas = GameObject::Find("NameCanvas");
    ASSERT_NE(canvas, nullptr);
    GameObject* host = GameObject::Create("Host");
    host->transform()->SetPosition({2, 1.5f, 3});
    ScreenMarker* plate = ScreenMarker::Create("Prefabs/UI/Name", "Plate", "Name", canvas->transform());
    ScreenMarker* marker = ScreenMarker::Create("Prefabs/UI/Arrow", "Marker", "Arrow", canvas->transform());
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(marker, nullptr);
    plate->Init(host->transform(), "<b>Ana</b>");
    marker->Init(host->transform(), "");
    EXPECT_EQ(game.Text("NameCanvas/Plate"), "<b>Ana</b>");
    EXPECT_FALSE(Part<eng::Text>("NameCanvas/Plate")->supportRichText) << "a name is shown as it is written";

    // a camera that moves in LateUpdate, as the follow rig does, made after the markers
    struct Dolly : Component {
        void LateUpdate() override { transform()->SetPosition(transform()->position() + Vector3{0.2f, 0, 0.1f}); }
    };
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    cam->gameObject()->AddComponent<Dolly>();
    for (int i = 0; i < 5; ++i) {
        host->transform()->SetPosition(host->transform()->position() + Vector3{0, 0, 0.3f});
        game.Step(1);
        const Vector3 seen = cam->WorldToScreenPoint(host->transform()->position());
        for (ScreenMarker* m : {plate, marker}) {
            EXPECT_NEAR(m->transform()->position().x, seen.x, 0.01f);
            EXPECT_NEAR(m->transform()->position().y, seen.y, 0.01f);
        }
    }
    EXPECT_EQ(plate->transform()->localScale(), Vector3(1));
}

// A fighter at the side of the view (the robots where they spawn) keeps its whole plate on the
// screen: the plate is pushed in from the edge, and stands over its fighter again once it can.
TEST_F(ScreensTest, APlateAtTheSideOfTheViewStaysOnTheScreen) {
    ASSERT_TRUE(EnterBattle("1"));
    game.Step(1);
    GameObject* canvas = GameObject::Find("NameCanvas");
    ASSERT_NE(canvas, nullptr);
    GameObject* host = GameObject::Create("Host");
    ScreenMarker* plate = ScreenMarker::Create("Prefabs/UI/Name", "Plate", "Name", canvas->transform());
    ASSERT_NE(plate, nullptr);
    plate->Init(host->transform(), "Archer Bot");
    auto* rect = static_cast<eng::RectTransform*>(plate->transform());
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const float width = static_cast<float>(eng::Screen::width());
    for (const float x : {-40.0f, -4.5f, 0.0f, 4.5f, 40.0f}) {
        SCOPED_TRACE(x);
        host->transform()->SetPosition({x, 1.5f, 0});
        game.Step(1);
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        EXPECT_GE(std::min(corners[0].x, corners[2].x), -0.01f);
        EXPECT_LE(std::max(corners[0].x, corners[2].x), width + 0.01f);
        const Vector3 seen = cam->WorldToScreenPoint(host->transform()->position());
        if (x == 0.0f) EXPECT_NEAR(plate->transform()->position().x, seen.x, 0.01f) << "in the middle it stands over its host";
        EXPECT_NEAR(plate->transform()->position().y, seen.y, 0.01f);
    }
}

// The developer scenes that put each screen in the window reach their screen.
TEST_F(ScreensTest, TheHudToursReachTheirScreens) {
    struct Tour {
        const char* scene;
        const char* screen;
    };
    for (const Tour& t : {Tour{"HudFight", "Canvas/GamePanel/BossHpSlider"}, Tour{"HudRevive", "Canvas/ResurgencePanel"},
                          Tour{"HudLeave", "Canvas/LeaveHuntPanel"}, Tour{"HudSettlement", "Canvas/SettlementPanel"},
                          Tour{"HudNewWeapon", "Canvas/NewWeaponPanel"}, Tour{"HudNewSkin", "Canvas/NewSkinPanel"},
                          Tour{"HudBuffs", "Canvas/BuffPanel/GetAllButton"}}) {
        SCOPED_TRACE(t.scene);
        if (GameObject* tour = GameObject::Find("HudTour")) DestroyImmediate(tour);
        ASSERT_TRUE(eng::SceneManager::HasScene(t.scene));
        eng::SceneManager::LoadScene(t.scene);
        EXPECT_TRUE(StepUntil([&] { return Shown(t.screen); }, 60 * 60));
    }
}

// Over the joystick's half of the screen the HUD takes only the skill button's presses: a finger
// anywhere else goes to the joystick, whatever the HUD draws there.
TEST_F(ScreensTest, TheHudLeavesTheJoystickItsPresses) {
    ASSERT_TRUE(EnterBattle("1"));
    game.Step(1);
    GameObject* stick = GameObject::Find("Canvas/Joystick");
    GameObject* power = GameObject::Find(Hud("PowerButton"));
    ASSERT_NE(stick, nullptr);
    ASSERT_NE(power, nullptr);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    int onStick = 0, onPower = 0;
    for (float y = 0.02f; y < 0.6f; y += 0.04f)
        for (float x = 0.02f; x < 1.0f; x += 0.04f) {
            GameObject* hit = EventSystem::current().Raycast({x * w, y * h}).gameObject.get();
            ASSERT_NE(hit, nullptr) << x << ", " << y;
            if (hit->transform()->IsChildOf(power->transform())) ++onPower;
            else if (hit == stick) ++onStick;
            else ADD_FAILURE() << "a press at " << x << ", " << y << " reaches " << hit->name();
        }
    EXPECT_GT(onPower, 0);
    EXPECT_GT(onStick, 10 * onPower);
}
