// The lobby's weapons tab and the forge, played through taps: upgrades, forges and switches change
// the saved profile, the read-outs, the lobby's card and figure, and the next battle's weapon.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/data/GlobalConfig.h"
#include "game/heroes/MainPlayer.h"
#include "game/screens/ForgePanel.h"
#include "game/screens/ProgressionFixture.h"
#include "game/ui/UIManager.h"

namespace {

// Checks the weapons tab and the forge dialog against the saved profile. A test sets gold,
// fragments, level or grade through PlayerSystem, opens the tab, taps widgets by path and reads
// texts, sprites, events and the profile back; W and F put the tab's and the dialog's path before
// a widget's name. The shown damage is a sum of two parts, one from the damage level that both
// weapons share and one from the grade kept for each weapon. Starting values are set before the
// tab opens, since the first read-outs checked are those made on opening.
std::string W(const std::string& part) { return std::string("Canvas/MainPanel/WeaponPanel/") + part; }
std::string F(const std::string& part) { return "Canvas/ForgePanel/" + part; }

class WeaponPanelTest : public ProgressionTest {
protected:
    /// Whether the lobby's hunter holds `weapon` ("Bow", "Sword") in either hand.
    static bool FigureHolds(const std::string& weapon) {
        // A missing figure counts as holding nothing, so a false answer tells something only
        // beside a true one for the other weapon.
        eng::GameObject* figure = eng::GameObject::Find("Player");
        if (!figure) return false;
        // The weapon must hang directly under a hand: the hand's path, a slash and the weapon's
        // name are looked up from the figure's own transform.
        for (const char* hand : {MainPlayer::LeftHandPath, MainPlayer::RightHandPath})
            if (figure->transform()->Find(std::string(hand) + "/" + weapon)) return true;
        return false;
    }
};
using WeaponPanelChineseTest = ProgressionChineseTest;

TEST_F(WeaponPanelTest, ANewProfileSeesTheBowAtLevelOneWithItsCostsInRed) {
    ASSERT_TRUE(OpenWeapons());
    EXPECT_EQ(Text(W("Name")), "Hunting Bow");
    EXPECT_EQ(Text(W("Level")), "Lv.1/30");
    EXPECT_EQ(Text(W("Damage/Value")), "20") << "level 1 (12) and grade 0 (8)";
    EXPECT_EQ(Text(W("Critical/Percent")), "5%") << "50 tenths of a per cent";
    EXPECT_EQ(Text(W("Damage/Name")), "Damage");
    EXPECT_EQ(Text(W("UpgradeButton/Text")), "Upgrade");
    EXPECT_EQ(Text(W("ForgeButton/Text")), "Forge");
    // 60 gold and 4 bow fragments to upgrade, 40 bow fragments and 30 diamonds to forge
    EXPECT_EQ(Text(W("UpgradeConsume/Consume0/Text")), "x60");
    EXPECT_EQ(Text(W("UpgradeConsume/Consume1/Text")), "x4");
    EXPECT_EQ(Text(W("ForgeConsume/Consume0/Text")), "x40");
    EXPECT_EQ(Text(W("ForgeConsume/Consume1/Text")), "x30");
    EXPECT_EQ(SpriteOf(W("UpgradeConsume/Consume0/Image")), "Gold");
    EXPECT_EQ(SpriteOf(W("ForgeConsume/Consume1/Image")), "Diamond");
    // The diamond text is not in this list, so the test makes no claim about its colour.
    for (const char* slot : {"UpgradeConsume/Consume0/Text", "UpgradeConsume/Consume1/Text", "ForgeConsume/Consume0/Text"})
        EXPECT_TRUE(IsRed(W(slot))) << slot;
    EXPECT_TRUE(IsGray(W("UpgradeButton")));
    EXPECT_TRUE(IsGray(W("ForgeButton")));
    EXPECT_FALSE(Shown(W("UpgradeConsume/Text"))) << "the maximum text only at the top";
    // One star per grade: grade 0 leaves all four dark, grade 4 lights them all.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(SpriteOf(W("Stars/" + std::to_string(i))), "StarDark");
    EXPECT_EQ(SpriteOf(W("ChangeWeaponButton/Bow")), "Bow");
    EXPECT_EQ(SpriteOf(W("ChangeWeaponButton/Sword")), "SwordDark");
    EXPECT_FALSE(Shown(W("ArrowLeftButton")));
    EXPECT_FALSE(Shown(W("Points/0")));

    // the preview: one bow of grade 0 in the holder far behind the lobby
    eng::GameObject* holder = eng::GameObject::Find("Weapons");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform()->position(), eng::Vector3(0, 0, 1500));
    // The model's name ends in its grade, so Bow0 here becomes Bow1 after one forge. The tests
    // below tell from it which model was built.
    EXPECT_NE(eng::GameObject::Find("Weapons/Weapon/Bow0"), nullptr);
}

TEST_F(WeaponPanelTest, UpgradingPaysBothCostsAndRaisesTheSharedDamageLevel) {
    // Exactly the first upgrade's price, so both balances must land on 0 and the edge of "can pay"
    // is covered.
    PlayerSystem::SetGold(60);
    PlayerSystem::SetBowFragment(4);
    ASSERT_TRUE(OpenWeapons());
    EXPECT_FALSE(IsRed(W("UpgradeConsume/Consume0/Text"))) << "exactly enough is enough";
    EXPECT_FALSE(IsGray(W("UpgradeButton")));
    // The listener has to exist before the tap, since it counts what it hears from here on.
    Heard<> redPoint(PlayerSystem::EventRefreshWeaponsRedPoint);

    ASSERT_TRUE(Tap(W("UpgradeButton")));
    EXPECT_EQ(PlayerSystem::GetDamageLevel(), 2);
    EXPECT_EQ(PlayerSystem::GetGold(), 0);
    EXPECT_EQ(PlayerSystem::GetBowFragment(), 0);
    EXPECT_EQ(Text(W("Level")), "Lv.2/30");
    // Level 2 gives 13 and grade 0 still gives 8, so one level adds a single point here.
    EXPECT_EQ(Text(W("Damage/Value")), "21");
    EXPECT_EQ(Text(W("UpgradeConsume/Consume0/Text")), "x70");
    EXPECT_TRUE(IsGray(W("UpgradeButton")));
    EXPECT_EQ(redPoint.count(), 1u);
    EXPECT_EQ(PlayerSystem::GetDailyMission(Define::DailyMissionType::StrengthenTheWeapon5Times), 1);
    // The event name carries the weapon's id and the level just reached, not the level the tap
    // started from.
    EXPECT_TRUE(SentDesign("ClickWeapon_1_Upgrade_2"));
    EXPECT_NE(eng::GameObject::Find("Upgrade"), nullptr) << "the effect plays by the hero figure";

    // now short: the tap changes nothing
    ASSERT_TRUE(Tap(W("UpgradeButton")));
    EXPECT_EQ(PlayerSystem::GetDamageLevel(), 2);
    EXPECT_EQ(redPoint.count(), 1u);

    // the hunt tab's Damage card is the same level, priced for the next one
    ASSERT_TRUE(Tap(std::string(Lobby) + "GameLandButton"));
    EXPECT_EQ(Text(std::string(Lobby) + "DamageButton/Level"), "Lv.2");
    // The card has its own price list. It asks 120 gold for the step from level 2, where the
    // weapons tab asks 70 gold and fragments for the same step.
    EXPECT_EQ(Text(std::string(Lobby) + "DamageButton/Gold"), "120");
}

struct ShortCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    int gold, fragments;
};

// The parameter is mixed in beside the usual fixture, so the tap and text helpers stay at hand in
// the parameterised test.
class UpgradeRefusedTest : public ProgressionTest, public ::testing::WithParamInterface<ShortCase> {};

// Paying is all or nothing. A player with 59 gold and 4 fragments keeps both, so both balances
// must be checked before either is touched.
TEST_P(UpgradeRefusedTest, TakesNothingWhenOneCostIsShort) {
    PlayerSystem::SetGold(GetParam().gold);
    PlayerSystem::SetBowFragment(GetParam().fragments);
    ASSERT_TRUE(OpenWeapons());
    // Each cost is coloured by itself: at 59 gold and 4 fragments the gold turns red and the
    // fragments do not.
    EXPECT_EQ(IsRed(W("UpgradeConsume/Consume0/Text")), GetParam().gold < 60);
    EXPECT_EQ(IsRed(W("UpgradeConsume/Consume1/Text")), GetParam().fragments < 4);
    ASSERT_TRUE(Tap(W("UpgradeButton")));
    EXPECT_EQ(PlayerSystem::GetDamageLevel(), 1);
    EXPECT_EQ(PlayerSystem::GetGold(), GetParam().gold);
    EXPECT_EQ(PlayerSystem::GetBowFragment(), GetParam().fragments);
}

// Two cases miss one cost by a single unit while the other is met exactly, which catches a check
// that looks at one cost alone or is off by one.
INSTANTIATE_TEST_SUITE_P(Costs, UpgradeRefusedTest,
                         ::testing::Values(ShortCase{"GoldShortByOne", 59, 4}, ShortCase{"FragmentsShortByOne", 60, 3},
                                           ShortCase{"NothingAtAll", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponPanelTest, BelowTheTopTheGrayButtonStillUpgradesAndAtTheTopNothingDoes) {
    GiveResources();
    // Level 29 of 30 is the one place where the button's look and its effect differ: it is gray
    // with every cost covered, and still works.
    PlayerSystem::SetDamageLevel(29);
    ASSERT_TRUE(OpenWeapons());
    EXPECT_TRUE(IsGray(W("UpgradeButton"))) << "one below the top looks unavailable";
    ASSERT_TRUE(Tap(W("UpgradeButton")));
    EXPECT_EQ(PlayerSystem::GetDamageLevel(), 30) << "yet it upgrades when it can pay";
    // The last step costs 4850 gold, leaving 95150 of the 100000 that GiveResources hands out.
    EXPECT_EQ(PlayerSystem::GetGold(), 100000 - 4850);
    EXPECT_EQ(Text(W("Level")), "Lv.30/30");
    EXPECT_TRUE(Shown(W("UpgradeConsume/Text")));
    EXPECT_EQ(Text(W("UpgradeConsume/Text")), "Max level");
    // At the top the maximum text takes the place of the cost rows, as there is no next price to
    // show.
    EXPECT_FALSE(Shown(W("UpgradeConsume/Consume0")));
    ASSERT_TRUE(Tap(W("UpgradeButton")));
    EXPECT_EQ(PlayerSystem::GetDamageLevel(), 30);
    // The same balance as after the first tap, so the second one was not charged either.
    EXPECT_EQ(PlayerSystem::GetGold(), 100000 - 4850);
}

TEST_F(WeaponPanelTest, TheTabShowsADamageLevelBoughtOnTheHuntTabWhenItOpensAgain) {
    PlayerSystem::SetGold(100);  // the Damage card's first level
    ASSERT_TRUE(OpenWeapons());
    // The tab is left before the level changes. Its texts are then out of date, and the check at
    // the end holds only if they are written anew when the tab is shown.
    ASSERT_TRUE(Tap(std::string(Lobby) + "GameLandButton"));
    EXPECT_FALSE(Shown("Canvas/MainPanel/WeaponPanel"));
    EXPECT_FALSE(Shown("Weapons")) << "the preview's camera rests while the tab is hidden";
    ASSERT_TRUE(Tap(std::string(Lobby) + "DamageButton"));
    ASSERT_EQ(PlayerSystem::GetDamageLevel(), 2);
    ASSERT_TRUE(Tap(std::string(Lobby) + "WeaponsButton"));
    EXPECT_EQ(Text(W("Level")), "Lv.2/30");
    EXPECT_EQ(Text(W("Damage/Value")), "21");
    EXPECT_TRUE(Shown("Weapons"));
}

TEST_F(WeaponPanelTest, SwitchingTogglesAndSavesTheWeaponEvenWhenTheOtherIsNotOwned) {
    ASSERT_TRUE(OpenWeapons());
    // Makes sure of the starting point: without it the test could pass with an owned sword and
    // prove nothing about one that is not owned.
    ASSERT_FALSE(PlayerSystem::GetWeapon(2));
    ASSERT_TRUE(Tap(W("ChangeWeaponButton")));
    // The static field and the getter are checked apart, because a switch that changed just one of
    // them would leave the two disagreeing.
    EXPECT_EQ(PlayerSystem::WeaponID, 2);
    EXPECT_EQ(PlayerSystem::GetWeaponID(), 2) << "the next battle arms the sword";
    EXPECT_EQ(Text(W("Name")), "Broadsword");
    EXPECT_EQ(Text(W("Damage/Value")), "25") << "sword level 1 (15) and grade 0 (10)";
    EXPECT_EQ(SpriteOf(W("ChangeWeaponButton/Bow")), "BowDark");
    EXPECT_EQ(SpriteOf(W("ChangeWeaponButton/Sword")), "Sword");
    // The fragment picture follows the weapon, since bow and sword are paid for with different
    // fragments.
    EXPECT_EQ(SpriteOf(W("Fragment/Image")), "Sword");
    EXPECT_NE(eng::GameObject::Find("Weapons/Weapon/Sword0"), nullptr);
    EXPECT_EQ(eng::GameObject::Find("Weapons/Weapon/Bow0"), nullptr) << "the bow went with its holder";
    EXPECT_TRUE(SentDesign("ClickSwitch"));
    // Gives the lobby's hunter a frame to swap what it holds before its hands are searched.
    game->Step(1);
    EXPECT_TRUE(FigureHolds("Sword")) << "the lobby's hunter re-equips";
    EXPECT_FALSE(FigureHolds("Bow"));

    ASSERT_TRUE(Tap(W("ChangeWeaponButton")));
    EXPECT_EQ(PlayerSystem::GetWeaponID(), 1);
    EXPECT_EQ(Text(W("Name")), "Hunting Bow");
    game->Step(1);
    EXPECT_TRUE(FigureHolds("Bow"));
    // After two switches there is still one holder, so old models are removed and do not pile up.
    EXPECT_EQ(eng::GameObject::Find("Weapons")->transform()->childCount(), 2) << "the camera and one model holder";
}

// With both weapons owned the hunt tab shows the wheel, its centre the weapon in hand.
TEST_F(WeaponPanelTest, TheHuntTabsWheelShowsTheWeaponSwitchedTo) {
    // Ownership is what brings up the wheel, so it is set before the lobby is built.
    PlayerSystem::SetWeapon(2, true);
    ASSERT_TRUE(OpenLobby());
    ASSERT_TRUE(Shown(std::string(Lobby) + "Dial"));
    EXPECT_EQ(SpriteOf(std::string(Lobby) + "Dial/Select/SelectWeapon"), "Bow");
    ASSERT_TRUE(Tap(std::string(Lobby) + "WeaponsButton"));
    ASSERT_TRUE(Tap(W("ChangeWeaponButton")));
    ASSERT_TRUE(Tap(std::string(Lobby) + "GameLandButton"));
    EXPECT_EQ(SpriteOf(std::string(Lobby) + "Dial/Select/SelectWeapon"), "Sword");
}

TEST_F(WeaponPanelTest, AFingerMovingAcrossTheScreenTurnsTheWeapon) {
    ASSERT_TRUE(OpenWeapons());
    // The holder is what turns, not the model under it, so the pointer is taken one level above
    // Bow0.
    eng::Transform* weapon = eng::GameObject::Find("Weapons/Weapon")->transform();
    const float before = weapon->eulerAngles().y;
    game->Drag({100, 480}, {200, 480}, 10);  // 100 pixels to the right
    float turned = weapon->eulerAngles().y - before;
    // Angles are read back wrapped into one full turn. From 0 a turn of -30 reads as 330, and
    // taking off 360 gives -30 again.
    if (turned > 180) turned -= 360;
    // 100 pixels make 30 degrees, or 0.3 degrees a pixel, and moving right lowers the angle.
    EXPECT_NEAR(turned, -30.0f, 1.0f);
}

TEST_F(WeaponPanelTest, CriticalRateIsShownInWholePerCent) {
    PlayerSystem::SetWeaponID(2);
    PlayerSystem::SetDamageLevel(26);  // 135 tenths
    PlayerSystem::SetWeaponGrade(2, 1);  // and 20 more
    ASSERT_TRUE(OpenWeapons());
    // 135 and 20 make 155 tenths, which is 15.5%. The fraction is cut off; rounding would show
    // 16%.
    EXPECT_EQ(Text(W("Critical/Percent")), "15%");
    EXPECT_EQ(SpriteOf(W("Stars/0")), "Star");
    EXPECT_EQ(SpriteOf(W("Stars/1")), "StarDark");
}

TEST_F(WeaponPanelTest, ForgingRaisesTheGradeAndPaysFromTheDialog) {
    // The exact price of the first forge, so both balances must end at 0.
    PlayerSystem::SetBowFragment(40);
    PlayerSystem::SetDiamond(30);
    ASSERT_TRUE(OpenWeapons());
    EXPECT_FALSE(IsGray(W("ForgeButton")));
    ASSERT_TRUE(Tap(W("ForgeButton")));
    ASSERT_TRUE(Shown("Canvas/ForgePanel"));
    // the current grade beside the next
    EXPECT_EQ(Text(F("Damage/Current")), "8");
    EXPECT_EQ(Text(F("Damage/Next")), "15");
    EXPECT_EQ(Text(F("Critical/Current")), "0%");
    EXPECT_EQ(Text(F("Critical/Next")), "2%");
    EXPECT_EQ(Text(F("FireRate/Current")), "1000");
    EXPECT_EQ(Text(F("Special/Current")), "5");
    EXPECT_EQ(Text(F("Special/Next")), "7");
    EXPECT_EQ(SpriteOf(F("Special/Icon")), "BowArrowRain");
    EXPECT_EQ(Text(F("ConfirmButton/Text")), "Confirm");
    EXPECT_NE(eng::GameObject::Find("CurrentWeapons/CurrentWeapon/Bow0"), nullptr);
    // Both previews call their holder CurrentWeapon, so the root above it tells the current model
    // from the next.
    EXPECT_NE(eng::GameObject::Find("NextWeapons/CurrentWeapon/Bow1"), nullptr);
    EXPECT_FALSE(Tap(std::string(Lobby) + "GameLandButton")) << "the dialog keeps taps off the lobby";

    // Listening starts with the dialog already open, so the counts below belong to the confirm tap
    // alone.
    Heard<> refreshWeapon(PlayerSystem::EventRefreshWeapon);
    Heard<> refreshPanel(PlayerSystem::EventRefreshWeaponPanel);
    ASSERT_TRUE(Tap(F("ConfirmButton")));
    EXPECT_EQ(PlayerSystem::GetWeaponGrade(1), 1);
    EXPECT_EQ(PlayerSystem::GetBowFragment(), 0);
    EXPECT_EQ(PlayerSystem::GetDiamond(), 0);
    EXPECT_FALSE(Shown("Canvas/ForgePanel"));
    EXPECT_EQ(refreshWeapon.count(), 1u);
    EXPECT_EQ(refreshPanel.count(), 1u);
    EXPECT_EQ(SpriteOf(W("Stars/0")), "Star");
    EXPECT_EQ(Text(W("Damage/Value")), "27") << "level 1 (12) and grade 1 (15)";
    EXPECT_TRUE(SentDesign("ClickWeapon_1_Forge_1"));
    EXPECT_NE(eng::GameObject::Find("Weapons/Weapon/Bow1"), nullptr);
}

TEST_F(WeaponPanelTest, TheSwordsSpecialIsInSecondsAndCancelClosesTheDialog) {
    GiveResources();
    PlayerSystem::SetWeaponID(2);
    ASSERT_TRUE(OpenWeapons());
    ASSERT_TRUE(Tap(W("ForgeButton")));
    // The bow's special is a bare number, 5 then 7; the sword's is a time, and half seconds are
    // kept.
    EXPECT_EQ(Text(F("Special/Current")), "3s");
    EXPECT_EQ(Text(F("Special/Next")), "3.5s");
    EXPECT_EQ(SpriteOf(F("Special/Icon")), "SwordWhirlwind");
    EXPECT_EQ(SpriteOf(F("Fragment/Image")), "Sword");
    ASSERT_TRUE(Tap(F("CancelButton")));
    EXPECT_FALSE(Shown("Canvas/ForgePanel"));
    EXPECT_EQ(PlayerSystem::GetWeaponGrade(2), 0);
    // Still the full amount from GiveResources: opening the dialog and leaving it costs nothing.
    EXPECT_EQ(PlayerSystem::GetDiamond(), 10000);
}

TEST_F(WeaponPanelTest, AtTheTopGradeTheForgeIsRefused) {
    GiveResources();
    PlayerSystem::SetWeaponGrade(1, 4);
    // Grade 4 is the last, one for each star, and like the level it swaps the costs for a text.
    ASSERT_TRUE(OpenWeapons());
    EXPECT_EQ(Text(W("ForgeConsume/Text")), "Max grade");
    EXPECT_FALSE(Shown(W("ForgeConsume/Consume0")));
    EXPECT_TRUE(IsGray(W("ForgeButton")));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(SpriteOf(W("Stars/" + std::to_string(i))), "Star");
    ASSERT_TRUE(Tap(W("ForgeButton")));
    EXPECT_FALSE(Shown("Canvas/ForgePanel")) << "the dialog does not open";

    // opened anyway, its confirm refuses too and the next column stays empty
    UIManager::ShowPanel<ForgePanel>(1);
    EXPECT_FALSE(Shown(F("Damage/Next")));
    EXPECT_EQ(eng::GameObject::Find("NextWeapons/CurrentWeapon"), nullptr);
    ASSERT_TRUE(Tap(F("ConfirmButton")));
    EXPECT_EQ(PlayerSystem::GetWeaponGrade(1), 4);
    EXPECT_EQ(PlayerSystem::GetDiamond(), 10000);
}

TEST_F(WeaponPanelChineseTest, TextsFollowTheDeviceLanguage) {
    ASSERT_TRUE(OpenWeapons());
    EXPECT_EQ(Text(W("Name")), "猎弓");
    // The whole pattern is translated, prefix included, with the same numbers put into it.
    EXPECT_EQ(Text(W("Level")), "等级1/30");
    EXPECT_EQ(Text(W("Damage/Name")), "伤害");
    EXPECT_EQ(Text(W("ForgeButton/Text")), "锻造");
}

}  // namespace
