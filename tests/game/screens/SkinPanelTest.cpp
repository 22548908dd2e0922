// The skins screen, opened from the lobby: prices by the purchase count, diamonds only when
// enough, the video unlock, wearing (the lobby's hunter changes), claiming, the close-up camera.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/data/GlobalConfig.h"
#include "game/screens/ProgressionFixture.h"
#include "game/screens/SkinPanel.h"
#include "game/services/ServiceConfig.h"

namespace {

std::string S(const std::string& part) { return "Canvas/SkinPanel/" + part; }
// The path of a skin's tile, whose object is named after the skin's ID, or of a part inside it:
// Item(102, "Icon") ends in "Content/102/Icon", Item(102) in "Content/102".
std::string Item(int id, const std::string& part = "") {
    return S("ScrollView/Viewport/Content/" + std::to_string(id)) + (part.empty() ? "" : "/" + part);
}

class SkinPanelTest : public ProgressionTest {
protected:
    /// The lobby (on its hunt tab), then the skins screen through its button, slid in.
    ::testing::AssertionResult OpenSkins() {
        // A failed step is returned as it is, so the caller's ASSERT_TRUE prints the reason of the
        // step that failed.
        if (auto r = OpenLobby(); !r) return r;
        if (auto r = Tap(std::string(Lobby) + "SkinButton"); !r) return r;
        game->StepSeconds(0.6f);
        return ::testing::AssertionSuccess();
    }
    // The IDs come in the order of the skin list, not in the order the skins were won. Tests that
    // read the new skin at index 1 rely on 101 being owned and listed first.
    static std::vector<int> Owned() {
        std::vector<int> ids;
        for (const ItemReference* skin : GlobalConfig::GetSkinList())
            if (PlayerSystem::GetSkin(skin->ID)) ids.push_back(skin->ID);
        return ids;
    }
    // Sets ownership straight in the profile, without a purchase, a video or a claim.
    static void Own(std::initializer_list<int> ids) {
        for (int id : ids) PlayerSystem::SetSkin(id, true);
    }
    /// The material the lobby's hunter wears.
    static std::string FigureSkin() {
        // A missing renderer or material gives an empty name, so a search for a skin's name in it
        // fails the test and does not crash it.
        auto* skin = Get<eng::SkinnedMeshRenderer>("Player/HumanCharacterBase/Skin");
        return skin && skin->sharedMaterial() ? skin->sharedMaterial()->name : std::string();
    }
};

TEST_F(SkinPanelTest, TheSheetShowsEverySkinAndThePriceOfTheNextPurchase) {
    PlayerSystem::SetDiamond(79);
    // Listens before the screen opens, since the event comes during the opening.
    Heard<bool> opened(PlayerSystem::EventOpenSkinPanel);
    ASSERT_TRUE(OpenSkins());
    ASSERT_EQ(opened.count(), 1u);
    EXPECT_TRUE(std::get<0>(opened.calls[0]));
    EXPECT_EQ(Text(S("Diamond/Text")), "79");
    EXPECT_EQ(Text(S("UnlockButton/Diamond")), "80") << "one skin owned: the price of the second purchase";
    // Red because 79 is less than 80.
    EXPECT_TRUE(IsRed(S("UnlockButton/Diamond")));
    EXPECT_EQ(Text(S("UnlockButton/Text")), "Unlock");
    for (const ItemReference* skin : GlobalConfig::GetSkinList()) EXPECT_TRUE(Shown(Item(skin->ID))) << skin->ID;
    EXPECT_EQ(SpriteOf(Item(101, "Icon")), "Hunter");
    EXPECT_TRUE(Shown(Item(101, "Select"))) << "the worn skin";
    EXPECT_TRUE(Shown(Item(101, "WhiteCircle")));
    EXPECT_EQ(SpriteOf(Item(102, "Icon")), "JungleRangerShadow") << "locked";
    EXPECT_FALSE(Shown(Item(102, "ClaimButton")));
    EXPECT_FALSE(Shown(Item(102, "Count")));
    EXPECT_TRUE(SentDesign("impression_Videoskin"));

    // one diamond short: nothing is bought
    ASSERT_TRUE(Tap(S("UnlockButton")));
    EXPECT_EQ(PlayerSystem::GetDiamond(), 79);
    EXPECT_EQ(Owned(), std::vector<int>{101});
}

TEST_F(SkinPanelTest, BuyingWithExactlyThePriceLeavesNothingAndWearsTheNewSkin) {
    PlayerSystem::SetDiamond(80);
    ASSERT_TRUE(OpenSkins());
    // Listens only from here on, so the single call expected below can only come from the
    // purchase.
    Heard<int> worn(PlayerSystem::EventRefreshSelectSkin);
    ASSERT_TRUE(Tap(S("UnlockButton")));
    EXPECT_EQ(PlayerSystem::GetDiamond(), 0);
    // Which skin the purchase gives is drawn at random, so the test reads it from the profile: 101
    // is at index 0 and the new one at index 1.
    const std::vector<int> owned = Owned();
    ASSERT_EQ(owned.size(), 2u);
    const int bought = owned[1];
    EXPECT_EQ(PlayerSystem::GetSelectSkin(), bought);
    ASSERT_EQ(worn.count(), 1u);
    EXPECT_EQ(std::get<0>(worn.calls[0]), bought);
    EXPECT_TRUE(Shown(Item(bought, "Select")));
    EXPECT_FALSE(Shown(Item(101, "Select"))) << "the mark moved";
    EXPECT_EQ(Text(S("Diamond/Text")), "0");
    EXPECT_EQ(Text(S("UnlockButton/Diamond")), "120") << "the third purchase's price";
    EXPECT_TRUE(SentDesign("click_Diamondskin"));
}

// `owned` counts the skins the player has before the screen opens, the starting 101 included;
// `price` is the text on the unlock button.
struct PriceCase {
    int owned;
    const char* price;
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SkinPriceTest : public SkinPanelTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(SkinPriceTest, FollowsTheNumberOfOwnedSkins) {
    const int ids[] = {102, 103, 104, 105, 106, 107};
    // Skin 101 is owned from the start, so one fewer is added: for 3 owned the loop sets 102 and
    // 103. With six IDs in the array, `owned` can be at most 7.
    for (int i = 0; i < GetParam().owned - 1; ++i) PlayerSystem::SetSkin(ids[i], true);
    ASSERT_TRUE(OpenSkins());
    EXPECT_EQ(Text(S("UnlockButton/Diamond")), GetParam().price);
}

INSTANTIATE_TEST_SUITE_P(Prices, SkinPriceTest,
                         ::testing::Values(PriceCase{1, "80"}, PriceCase{3, "160"}, PriceCase{6, "400"}));

TEST_F(SkinPanelTest, WithEverySkinOwnedNothingIsOfferedAndNothingCanBeBought) {
    Own({102, 103, 104, 105, 106, 107});
    // Far more than any price tested here, so the buttons are not missing for want of diamonds.
    PlayerSystem::SetDiamond(10000);
    ASSERT_TRUE(OpenSkins());
    EXPECT_FALSE(Shown(S("UnlockButton")));
    EXPECT_FALSE(Shown(S("VideoUnlockButton")));
    Heard<> refresh(PlayerSystem::EventRefreshSkin);
    // Called directly because the hidden button cannot be tapped; 0 stands for no skin, and no
    // refresh is announced.
    EXPECT_EQ(SkinPanel::UnlockRandomSkin(), 0) << "no locked skin to draw from";
    EXPECT_EQ(refresh.count(), 0u);
    EXPECT_EQ(PlayerSystem::GetDiamond(), 10000);
}

TEST_F(SkinPanelTest, AVideoUnlocksALockedSkinWithoutDiamondsAndTheNextPriceMovesOn) {
    ServiceConfig::Get().videoSeconds = 1.0f;
    // Less than the 80 a purchase costs, so a second skin can only have come from the video.
    PlayerSystem::SetDiamond(30);
    ASSERT_TRUE(OpenSkins());
    ASSERT_TRUE(Tap(S("VideoUnlockButton")));
    EXPECT_EQ(Owned().size(), 1u) << "not before the video is watched";
    game->StepSeconds(2.0f);
    EXPECT_EQ(Owned().size(), 2u);
    EXPECT_EQ(PlayerSystem::GetDiamond(), 30);
    EXPECT_EQ(PlayerSystem::GetSelectSkin(), Owned()[1]);
    // The price follows the number of skins owned, however they were won: two owned gives 120, as
    // after a purchase.
    EXPECT_EQ(Text(S("UnlockButton/Diamond")), "120");
    EXPECT_TRUE(SentDesign("click_Videoskin"));
}

TEST_F(SkinPanelTest, AVideoRewardForALobbyThatIsGoneIsDropped) {
    ServiceConfig::Get().videoSeconds = 1.0f;
    ASSERT_TRUE(OpenSkins());
    ASSERT_TRUE(Tap(S("VideoUnlockButton")));
    ASSERT_TRUE(game->LoadScene("Main"));  // the lobby is built anew meanwhile
    game->StepSeconds(2.0f);
    // A successful ad event shows the video did run to its end, so the skin is missing because the
    // reward was dropped and not because the video was cut off.
    bool earned = false;
    for (const auto& j : Analytics("ad")) earned = earned || j["status"] == "SUCCESS";
    EXPECT_TRUE(earned) << "the video was watched to its end";
    EXPECT_EQ(Owned().size(), 1u);
    EXPECT_FALSE(SentDesign("click_Videoskin"));
}

TEST_F(SkinPanelTest, TappingAnOwnedSkinWearsItAndALockedOneDoesNothing) {
    Own({104});
    ASSERT_TRUE(OpenSkins());
    Heard<int> worn(PlayerSystem::EventRefreshSelectSkin);
    // The tap itself lands on the locked tile, hence the assert; what must not change is the worn
    // skin, and no event may be raised.
    ASSERT_TRUE(Tap(Item(103)));
    EXPECT_EQ(PlayerSystem::GetSelectSkin(), 101);
    EXPECT_EQ(worn.count(), 0u);
    EXPECT_NE(FigureSkin().find("Hunter"), std::string::npos) << FigureSkin();
    ASSERT_TRUE(Tap(Item(104)));
    EXPECT_EQ(PlayerSystem::GetSelectSkin(), 104);
    EXPECT_EQ(worn.count(), 1u);
    EXPECT_TRUE(Shown(Item(104, "WhiteCircle")));
    EXPECT_FALSE(Shown(Item(101, "WhiteCircle")));
    game->Step(1);
    EXPECT_NE(FigureSkin().find("CanyonScout"), std::string::npos) << "the lobby's hunter wears it: " << FigureSkin();
    // Changing the skin must leave the hunter standing at the same place in the lobby.
    EXPECT_EQ(eng::GameObject::Find("Player")->transform()->position(), eng::Vector3(0, 0.4f, 12.8f));
}

TEST_F(SkinPanelTest, ASkinWhoseFragmentsAreCompleteIsClaimedAndWorn) {
    // Both sides of the limit: 16 pieces complete skin 102, while 15 leave 103 one short.
    PlayerSystem::SetSkinFragment(102, 16);
    PlayerSystem::SetSkinFragment(103, 15);
    ASSERT_TRUE(OpenSkins());
    EXPECT_EQ(SpriteOf(Item(102, "Icon")), "JungleRanger") << "shown in full";
    EXPECT_TRUE(Shown(Item(102, "ClaimButton")));
    EXPECT_EQ(Text(Item(102, "ClaimButton/Text")), "Claim");
    EXPECT_FALSE(Shown(Item(103, "ClaimButton"))) << "one fragment short";
    ASSERT_TRUE(Tap(Item(102, "ClaimButton")));
    EXPECT_TRUE(PlayerSystem::GetSkin(102));
    EXPECT_EQ(PlayerSystem::GetSelectSkin(), 102);
    EXPECT_FALSE(Shown(Item(102, "ClaimButton")));
    EXPECT_TRUE(SentDesign("Get_Skin102"));
    EXPECT_EQ(Text(S("UnlockButton/Diamond")), "120") << "two skins owned now";
}

// While the sheet is up the lobby's camera comes close to the hunter and the lobby's chrome
// slides out of the way; closing brings both back.
TEST_F(SkinPanelTest, TheLobbyMakesRoomForTheSheetAndTakesItBack) {
    PlayerSystem::SetDiamond(80);  // the next skin's price: the lobby's badge shows
    // Opens the lobby and the sheet step by step, without OpenSkins, because the badge and the
    // resting height of the gold display have to be read before the sheet moves anything.
    ASSERT_TRUE(OpenLobby());
    EXPECT_TRUE(Shown(std::string(Lobby) + "SkinButton/NewSkin"));
    const float goldY = eng::GameObject::Find(std::string(Lobby) + "Gold")->transform()->localPosition().y;
    ASSERT_TRUE(Tap(std::string(Lobby) + "SkinButton"));
    EXPECT_TRUE(SentDesign("ClickSkin"));
    game->StepSeconds(0.6f);
    eng::Transform* cam = eng::GameObject::Find("Main Camera")->transform();
    EXPECT_NEAR(cam->localPosition().z, 7.0f, 1e-3f);
    EXPECT_NEAR(cam->localEulerAngles().x, 7.0f, 0.1f);
    // Measured against the height read earlier: 500 units up while the sheet is open, and back to
    // the same height after closing.
    EXPECT_NEAR(eng::GameObject::Find(std::string(Lobby) + "Gold")->transform()->localPosition().y, goldY + 500, 0.1f);
    ASSERT_TRUE(Tap(S("CloseButton")));
    game->StepSeconds(0.6f);
    EXPECT_NEAR(cam->localPosition().z, 8.0f, 1e-3f);
    EXPECT_NEAR(cam->localEulerAngles().x, 0.0f, 0.1f);
    EXPECT_NEAR(eng::GameObject::Find(std::string(Lobby) + "Gold")->transform()->localPosition().y, goldY, 0.1f);
}

TEST_F(SkinPanelTest, ClosingSlidesTheSheetAwayAndThenHidesIt) {
    ASSERT_TRUE(OpenSkins());
    // Read after the slide in has ended, so it is the resting height that the second opening is
    // compared with.
    const float sheetY = eng::GameObject::Find(S("Background"))->transform()->localPosition().y;
    Heard<bool> opened(PlayerSystem::EventOpenSkinPanel);
    ASSERT_TRUE(Tap(S("CloseButton")));
    ASSERT_EQ(opened.count(), 1u);
    // The same event reports both ways, with true for opening and false for closing; it comes with
    // the tap, before the sheet has slid away.
    EXPECT_FALSE(std::get<0>(opened.calls[0]));
    EXPECT_TRUE(Shown("Canvas/SkinPanel")) << "still sliding";
    game->StepSeconds(0.6f);
    EXPECT_FALSE(Shown("Canvas/SkinPanel"));
    // opened again, it slides back to where it was
    ASSERT_TRUE(Tap(std::string(Lobby) + "SkinButton"));
    game->StepSeconds(0.6f);
    EXPECT_NEAR(eng::GameObject::Find(S("Background"))->transform()->localPosition().y, sheetY, 0.01f);
}

}  // namespace
