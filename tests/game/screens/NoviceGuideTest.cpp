// The novice guide: its lobby steps played through taps over the real lobby (only the highlighted
// copy can be pressed), its battle steps in the guided first battle.
#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/heroes/Joystick.h"
#include "game/screens/NoviceGuidePanel.h"
#include "game/screens/ProgressionFixture.h"
#include "game/screens/WeaponPanel.h"
#include "game/ui/UIManager.h"

namespace {

std::string G(const std::string& part) { return "Canvas/NoviceGuidePanel/" + part; }
std::string L(const std::string& part) { return std::string("Canvas/MainPanel/") + part; }

class NoviceGuideTest : public ProgressionTest {
protected:
    NoviceGuidePanel* Guide() const { return eng::FindObjectOfType<NoviceGuidePanel>(true); }
    int Step() const { return Guide() ? Guide()->step : -1; }
    static bool BackgroundTakesTouches() {
        const eng::Image* b = Get<eng::Image>(G("Background"));
        return b && b->raycastTarget;
    }
    /// Which copies of the lobby's buttons show.
    static std::string Copies() {
        std::string s;
        for (const char* c : {"WeaponsButton", "UpgradeButton", "UpgradeConsume", "ChangeWeaponButton"})
            if (Shown(G(c))) s += std::string(s.empty() ? "" : " ") + c;
        return s;
    }
    static float HalfHeight(const std::string& path) {
        return eng::RectTransform::Of(eng::GameObject::Find(path))->rect().height / 2;
    }
    static eng::Vector3 Where(const std::string& path) {
        return eng::GameObject::Find(path)->transform()->position();
    }
    /// A finger dragged across the battle: whether the joystick took it.
    bool SteersUnderTheGuide() {
        Joystick* stick = Get<Joystick>("Canvas/Joystick");
        if (!stick) return false;
        int reports = 0;
        const eng::HandlerId id = stick->OnValueChanged.Add([&](eng::Vector2) { ++reports; });
        game->Drag({270, 300}, {270, 420}, 30);
        stick->OnValueChanged.Remove(id);
        return reports > 0;
    }
    /// The guided battle won, its lobby steps to do.
    ::testing::AssertionResult OpenGuidedLobby() {
        PlayerSystem::SetIsCompleteNoviceGuideUpgradeWeapon(false);
        PlayerSystem::SetIsCompleteNoviceGuideChangeWeapon(false);
        return OpenLobby();
    }
};

TEST_F(NoviceGuideTest, TheLobbyStepsLeadFromTheWeaponsTabThroughTheUpgradeToTheSwitch) {
    PlayerSystem::SetGold(60);
    PlayerSystem::SetBowFragment(4);
    ASSERT_TRUE(OpenGuidedLobby());

    // step 4: only the weapons tab's copy, dressed as chosen, over the real tab
    ASSERT_TRUE(Shown("Canvas/NoviceGuidePanel"));
    EXPECT_EQ(Step(), 4);
    EXPECT_EQ(Copies(), "WeaponsButton");
    EXPECT_EQ(Text(G("Title")), "Tap here to see your weapons");
    EXPECT_EQ(SpriteOf(G("WeaponsButton")), "Frame1");
    EXPECT_EQ(Text(G("WeaponsButton/Text")), "Weapons");
    EXPECT_LT(glm::distance(Where(G("WeaponsButton")), Where(L("WeaponsButton"))), 0.5f);
    EXPECT_TRUE(BackgroundTakesTouches());
    EXPECT_FALSE(Shown(G("Mask")));
    EXPECT_TRUE(Shown(G("Hand")));
    {
        // the tab lies at the foot of the screen: the hand, turned over, points down onto its upper edge
        eng::Transform* hand = eng::GameObject::Find(G("Hand"))->transform();
        const float tabTop = eng::GameObject::Find(G("WeaponsButton"))->transform()->localPosition().y + HalfHeight(G("WeaponsButton"));
        EXPECT_NEAR(std::abs(hand->localEulerAngles().z), 180, 0.01f);
        EXPECT_GE(hand->localPosition().y - 2 * HalfHeight(G("Hand")), tabTop - NoviceGuidePanel::HandOverlap - 0.01f);
    }
    for (const char* lobby : {"HookButton", "GameLandButton", "SkinButton"}) EXPECT_FALSE(Tap(L(lobby))) << lobby;

    // step 5: the weapons tab is open; only the upgrade copy over the (still hidden) upgrade button
    ASSERT_TRUE(Tap(G("WeaponsButton")));
    EXPECT_TRUE(Shown("Canvas/MainPanel/WeaponPanel"));
    EXPECT_EQ(Step(), 5);
    EXPECT_EQ(Copies(), "UpgradeButton UpgradeConsume");
    EXPECT_EQ(Text(G("Title")), "Upgrade your weapon to hit harder");
    EXPECT_EQ(Text(G("UpgradeConsume/Consume0/Text")), "x60") << "the real costs";
    EXPECT_FALSE(Shown(std::string(Weapons) + "UpgradeButton"));
    EXPECT_FALSE(Tap(std::string(Weapons) + "ChangeWeaponButton"));
    EXPECT_FALSE(Tap(std::string(Weapons) + "ForgeButton"));
    // the hand comes up from under the copy, its finger stopping on the copy's lower edge, clear of its label
    const eng::Vector3 copy = eng::GameObject::Find(G("UpgradeButton"))->transform()->localPosition();
    const float copyBottom = copy.y - HalfHeight(G("UpgradeButton"));
    eng::Transform* hand = eng::GameObject::Find(G("Hand"))->transform();
    const float reach = 2 * HalfHeight(G("Hand"));  // the finger, above the wrist
    EXPECT_NEAR(hand->localPosition().x, copy.x, 0.01f);
    EXPECT_NEAR(hand->localEulerAngles().z, 0, 0.01f);
    const float handY = hand->localPosition().y;
    EXPECT_LE(handY + reach, copyBottom + NoviceGuidePanel::HandOverlap + 0.01f);
    game->StepSeconds(0.5f);
    EXPECT_GT(hand->localPosition().y, handY);
    EXPECT_LE(hand->localPosition().y + reach, copyBottom + NoviceGuidePanel::HandOverlap + 0.01f);

    // the upgrade is real when it can be paid; a second later the switch is shown
    ASSERT_TRUE(Tap(G("UpgradeButton")));
    EXPECT_TRUE(PlayerSystem::GetIsCompleteNoviceGuideUpgradeWeapon());
    EXPECT_EQ(PlayerSystem::GetDamageLevel(), 2);
    EXPECT_TRUE(Shown(std::string(Weapons) + "UpgradeButton")) << "the weapon screen's own button is back";
    EXPECT_EQ(Copies(), "");
    EXPECT_TRUE(Shown(G("Mask")));
    game->StepSeconds(1.1f);
    EXPECT_EQ(Step(), 6);
    EXPECT_EQ(Copies(), "ChangeWeaponButton");
    EXPECT_EQ(Text(G("Title")), "Tap here to switch between bow and sword");
    EXPECT_LT(glm::distance(Where(G("ChangeWeaponButton")), Where(std::string(Weapons) + "ChangeWeaponButton")), 0.5f);
    EXPECT_FALSE(Tap(std::string(Weapons) + "UpgradeButton"));

    // step 6: the switch ends the guide
    ASSERT_TRUE(Tap(G("ChangeWeaponButton")));
    EXPECT_FALSE(Shown("Canvas/NoviceGuidePanel"));
    EXPECT_EQ(PlayerSystem::GetWeaponID(), 2);
    EXPECT_TRUE(PlayerSystem::GetIsCompleteNoviceGuideStage());
    EXPECT_TRUE(PlayerSystem::GetIsCompleteNoviceGuideUpgradeWeapon());
    EXPECT_TRUE(PlayerSystem::GetIsCompleteNoviceGuideChangeWeapon());
    EXPECT_TRUE(Tap(L("GameLandButton"))) << "the lobby takes touches again";
}

TEST_F(NoviceGuideTest, AnUpgradeThatCannotBePaidStillMovesTheGuideOn) {
    ASSERT_TRUE(OpenGuidedLobby());
    ASSERT_TRUE(Tap(G("WeaponsButton")));
    ASSERT_TRUE(Tap(G("UpgradeButton")));
    EXPECT_EQ(PlayerSystem::GetDamageLevel(), 1);
    EXPECT_TRUE(PlayerSystem::GetIsCompleteNoviceGuideUpgradeWeapon());
    game->StepSeconds(1.1f);
    EXPECT_EQ(Step(), 6);
}

TEST_F(NoviceGuideTest, AGuideLeftBeforeTheSwitchStartsAgainAtTheTabAndGoesStraightToTheSwitch) {
    PlayerSystem::SetIsCompleteNoviceGuideChangeWeapon(false);  // upgraded in an earlier run
    ASSERT_TRUE(OpenLobby());
    EXPECT_EQ(Step(), 4);
    ASSERT_TRUE(Tap(G("WeaponsButton")));
    EXPECT_EQ(Step(), 6);
    EXPECT_EQ(Copies(), "ChangeWeaponButton");
}

// A profile whose switch was done but not the upgrade: after the upgrade nothing is left to
// guide, and the background that takes every touch must go with the guide.
TEST_F(NoviceGuideTest, WithTheSwitchAlreadyDoneTheGuideEndsAfterTheUpgrade) {
    PlayerSystem::SetIsCompleteNoviceGuideUpgradeWeapon(false);
    ASSERT_TRUE(OpenLobby());
    EXPECT_EQ(Step(), 4);
    ASSERT_TRUE(Tap(G("WeaponsButton")));
    ASSERT_TRUE(Tap(G("UpgradeButton")));
    game->StepSeconds(1.1f);
    EXPECT_FALSE(Shown("Canvas/NoviceGuidePanel"));
    EXPECT_TRUE(Tap(std::string(Weapons) + "ChangeWeaponButton"));
}

TEST_F(NoviceGuideTest, AProfileWithTheGuideDoneNeverSeesIt) {
    ASSERT_TRUE(OpenWeapons());
    game->Step(10);
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_TRUE(Shown(std::string(Weapons) + "UpgradeButton"));
}

TEST_F(NoviceGuideTest, TheBattleStepsLetTouchesThroughAndFollowTheBattlesEvents) {
    // the guided first battle: its controller opens the guide; the hero's and the boss's part are
    // raised here as they raise them
    PlayerSystem::SetStage(0);
    PlayerSystem::SetIsCompleteNoviceGuideStage(false);
    ASSERT_TRUE(game->LoadScene("1"));
    game->Step(2);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Text(G("Title")), "Touch and drag to move the hunter");
    EXPECT_EQ(eng::GameObject::Find(G("Title"))->transform()->localPosition().y, 400);
    EXPECT_TRUE(Shown(G("Mask")));
    EXPECT_EQ(eng::RectTransform::Of(eng::GameObject::Find(G("Mask")))->sizeDelta().y, 2048);
    EXPECT_TRUE(Shown(G("Hand")));
    EXPECT_EQ(Copies(), "");
    EXPECT_FALSE(BackgroundTakesTouches());
    EXPECT_TRUE(SteersUnderTheGuide()) << "touches reach the joystick under the guide";

    Heard<> monsters(PlayerSystem::EventRefreshNoviceGuideMonsters);
    PlayerSystem::OnNoviceGuideCompleteStep();  // the hero has moved for 2 s
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Text(G("Title")), "Let go and the hunter attacks by himself");
    EXPECT_EQ(monsters.count(), 1u) << "the guide's monsters appear";
    EXPECT_FALSE(Shown(G("Hand")));
    game->StepSeconds(4.1f);
    EXPECT_FALSE(Shown("Canvas/NoviceGuidePanel"));
    EXPECT_TRUE(PlayerSystem::IsCanNoviceGuideBossAction);

    PlayerSystem::OnNoviceGuideCompleteStep();  // the boss's wave, while the guide is closed
    UIManager::ShowPanel<NoviceGuidePanel>();   // the boss first warns
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(Text(G("Title")), "Boss incoming! Stay out of the red zones");
    EXPECT_FALSE(BackgroundTakesTouches());
    game->StepSeconds(4.1f);
    EXPECT_FALSE(Shown("Canvas/NoviceGuidePanel"));

    // more waves: the lobby's steps never come in the battle
    PlayerSystem::OnNoviceGuideCompleteStep();
    PlayerSystem::OnNoviceGuideCompleteStep();
    UIManager::ShowPanel<NoviceGuidePanel>();
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(Copies(), "");
    EXPECT_FALSE(BackgroundTakesTouches());
    EXPECT_TRUE(SteersUnderTheGuide());
}

class NoviceGuideChineseTest : public ProgressionChineseTest {};

TEST_F(NoviceGuideChineseTest, CaptionsFollowTheDeviceLanguage) {
    PlayerSystem::SetIsCompleteNoviceGuideUpgradeWeapon(false);
    ASSERT_TRUE(OpenLobby());
    EXPECT_EQ(Text(G("Title")), "点这里查看你的武器");
    EXPECT_EQ(Text(G("WeaponsButton/Text")), "武器");
}

}  // namespace
