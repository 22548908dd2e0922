// The hunter's life through a battle, step by step: blows and their flash, the fall and the get-up,
// death, the revive and its blink, health and power coming back, and a second battle in the same run.
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/resources/Reflection.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "game/heroes/HeroFixture.h"
#include "game/ui/UIPanelBehaviour.h"

using namespace eng;
using State = Define::PlayerState;

namespace {

/// The revive screen as the hero sees it: shown by name. The screens' own one takes its place once
/// it exists.
class ReviveProbe : public UIPanelBehaviour {
public:
    static inline int shows = 0;
    void OnShow(const PanelArgs&) override { ++shows; }
};

/// Counts the physics steps.
class StepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class HeroLifeTest : public HeroTest {
protected:
    void SetUp() override {
        if (!Resources::Has<Prefab>("Prefabs/UI/ResurgencePanel"))
            TextAssets::Register("Prefabs/UI/ResurgencePanel", R"({"name": "ResurgencePanel", "transform": {"type": "RectTransform"}})");
        if (!ComponentRegistry::Find("ResurgencePanel"))
            ComponentRegistry::Register<ReviveProbe>("ResurgencePanel").Base<UIPanelBehaviour>();
        ReviveProbe::shows = 0;
        ASSERT_TRUE(EnterHeroBattle());
        counter_ = GameObject::Create("StepCounter")->AddComponent<StepCounter>();
        stepsId_ = PlayerSystem::EventRefreshHp.Add([this](float hp, int) { reported.push_back(hp); });
    }
    void TearDown() override { PlayerSystem::EventRefreshHp.Remove(stepsId_); }

    float Alpha() const { return Hero().material->color().a; }
    bool Flashing() const {
        const Color c = Hero().material->color();
        return c.r == 1 && c.g == 1 && c.b == 1;
    }
    /// Frames until the animator plays `state` (-1 when it does not within `limit`).
    int FramesUntilState(const std::string& state, int limit) {
        for (int f = 1; f <= limit; ++f) {
            game.Step(1);
            if (AnimState() == state) return f;
        }
        return -1;
    }
    /// The physics steps of the next `frames` frames.
    int StepsIn(int frames) {
        const int before = counter_->steps;
        game.Step(frames);
        return counter_->steps - before;
    }

    std::vector<float> reported;

private:
    HandlerId stepsId_;
    StepCounter* counter_ = nullptr;
};

TEST_F(HeroLifeTest, ABlowHurtsShowsItselfAndFlashesTheBodyForATenthOfASecond) {
    const float hp = Hero().currentHp;
    const Color tint = Hero().defaultColor;
    HitHero(Bite(), 30);
    EXPECT_EQ(Hero().currentHp, hp - 30);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), hp - 30);
    EXPECT_FALSE(Hero().isDown);
    EXPECT_TRUE(Flashing());
    game.Step(5);
    EXPECT_TRUE(Flashing());
    game.Step(2);
    EXPECT_EQ(Hero().material->color(), tint);

    // a blow aimed at another fighter is not the hero's
    auto* other = GameObject::Create("Other")->AddComponent<BasePlayer>();
    const float now = Hero().currentHp;
    PlayerSystem::OnPlayerAttacked(other, Bite(), 30);
    EXPECT_EQ(Hero().currentHp, now);
    EXPECT_FALSE(Flashing());
}

TEST_F(HeroLifeTest, AKnockDownFallsAtTheNextStepGetsUpAfterOneAndAHalfSecondsAndPlaysTheGetUpOnce) {
    // a raptor far out of reach keeps the field from emptying, so no wave comes to the hero
    PlaceMonster(12, 12);
    HitHero(Pounce(), 20);
    EXPECT_TRUE(Hero().isDown);
    EXPECT_FALSE(Hero().isPlayDown);
    ASSERT_TRUE(StepUntil([&] { return Hero().isPlayDown; }, 3));
    EXPECT_EQ(Hero().playerState, State::Down);
    EXPECT_EQ(AnimState(), "Down");

    // no regeneration, no second fall while down
    const float hp = Hero().currentHp;
    HitHero(Pounce(), 50);
    EXPECT_EQ(Hero().currentHp, hp);
    game.Step(30);
    EXPECT_EQ(Hero().currentHp, hp);

    // the get-up comes on the first step past 1.5 s: step 76 after the fall
    int frames = 0;
    while (AnimState() != "Up" && frames < 200) {
        game.Step(1);
        ++frames;
    }
    EXPECT_EQ(Hero().playerState, State::Up);
    EXPECT_NEAR(Hero().time, 76 * Time::fixedDeltaTime(), 1e-3);

    // the get-up clip ends, and only then is the hero up again
    const AnimationClip* up = Hero().animator->FindClip(Define::PlayerAnimator::PlayerUp);
    ASSERT_NE(up, nullptr);
    frames = 0;
    while (Hero().playerState == State::Up && frames < 120) {
        EXPECT_TRUE(Hero().isDown);
        game.Step(1);
        ++frames;
    }
    EXPECT_NEAR(frames, up->length * 60, 1.5);
    EXPECT_FALSE(Hero().isDown);
    EXPECT_FALSE(Hero().isPlayDown);

    // nothing within reach: the get-up is not played again
    int ups = 0;
    std::string last = AnimState();
    for (int f = 0; f < 180; ++f) {
        game.Step(1);
        if (AnimState() == "Up" && last != "Up") ++ups;
        last = AnimState();
    }
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(AnimState(), "Idle");
    EXPECT_GT(Hero().currentHp, hp) << "regenerating again";
}

TEST_F(HeroLifeTest, DeathEmptiesThePowerOpensTheReviveScreenAndTheReviveBringsTheHeroUpInvincibleForFiveSeconds) {
    std::vector<float> powers;
    HandlerId p = PlayerSystem::EventRefreshPower.Add([&](float v, int) { powers.push_back(v); });
    HitHero(Bite(), 100000);
    EXPECT_EQ(Hero().currentHp, 0);
    ASSERT_TRUE(StepUntil([&] { return Hero().isDead; }, 3));
    EXPECT_EQ(Hero().playerState, State::Down);
    ASSERT_FALSE(powers.empty());
    EXPECT_EQ(powers.back(), 0);
    // the probe, or the game's own revive screen once it is registered under that name
    EXPECT_TRUE(ReviveProbe::shows == 1 || GameObject::Find("Canvas/ResurgencePanel")) << "the revive screen opens";
    game.Step(1);
    EXPECT_EQ(AnimState(), "Down");

    // it stays down: no get-up, no regeneration
    game.Step(180);
    EXPECT_EQ(AnimState(), "Down");
    EXPECT_EQ(Hero().currentHp, 0);

    // the revive screen's video paid off
    PlayerSystem::OnResurgence();
    EXPECT_TRUE(Hero().isInvincible);
    EXPECT_EQ(Hero().playerState, State::Up);
    const int upFrames = FramesUntilState("Up", 2);
    EXPECT_EQ(upFrames, 1);
    ASSERT_TRUE(StepUntil([&] { return !Hero().isDead; }, 120));
    EXPECT_EQ(Hero().currentHp, static_cast<float>(Hero().hp));
    EXPECT_EQ(reported.back(), static_cast<float>(Hero().hp));

    // blinking: alpha 0 and 0.6 by turns, 0.2 s each
    std::vector<float> alphas;
    for (int f = 0; f < 48; ++f) {
        game.Step(1);
        if (alphas.empty() || alphas.back() != Alpha()) alphas.push_back(Alpha());
    }
    ASSERT_GE(alphas.size(), 4u);
    for (float a : alphas) EXPECT_TRUE(a == 0.0f || a == 0.6f) << a;

    // an ordinary blow neither hurts nor flashes now; a charge still lands
    const float hp = Hero().currentHp;
    HitHero(Bite(), 40);
    EXPECT_EQ(Hero().currentHp, hp);
    EXPECT_FALSE(Flashing());
    ChargeHero(Bite(), 40);
    EXPECT_EQ(Hero().currentHp, hp - 40);

    // five seconds after the revive the body is solid again and blows hurt
    ASSERT_TRUE(StepUntil([&] { return !Hero().isInvincible; }, 60 * 5));
    EXPECT_NEAR(Hero().invincibleTime, Define::InvincibleTime, 0.03);
    EXPECT_EQ(Alpha(), 1.0f);
    game.Step(30);
    EXPECT_EQ(Alpha(), 1.0f);
    const float now = Hero().currentHp;
    HitHero(Bite(), 10);
    EXPECT_EQ(Hero().currentHp, now - 10);
    PlayerSystem::EventRefreshPower.Remove(p);
}

TEST_F(HeroLifeTest, ABlowThatKnocksDownAndKillsIsRevivedStandingAndNoLongerDown) {
    HitHero(Pounce(), 100000);
    EXPECT_TRUE(Hero().isDown);
    ASSERT_TRUE(StepUntil([&] { return Hero().isDead; }, 3));
    game.Step(10);
    PlayerSystem::OnResurgence();
    ASSERT_TRUE(StepUntil([&] { return !Hero().isDead; }, 120));
    EXPECT_FALSE(Hero().isDown);
    EXPECT_FALSE(Hero().isPlayDown);
    EXPECT_EQ(Hero().currentHp, static_cast<float>(Hero().hp));
    int falls = 0;
    for (int f = 0; f < 120; ++f) {
        game.Step(1);
        falls += AnimState() == "Down";
    }
    EXPECT_EQ(falls, 0);
    EXPECT_EQ(AnimState(), "Idle");
}

TEST_F(HeroLifeTest, AChargeLandsOncePerCharge) {
    const float hp = Hero().currentHp;
    ChargeHero(Bite(), 25);
    ChargeHero(Bite(), 25);
    EXPECT_EQ(Hero().currentHp, hp - 25);
    PlayerSystem::OnInitPlayerStriked(&Hero());  // the monster charges anew
    ChargeHero(Bite(), 25);
    EXPECT_EQ(Hero().currentHp, hp - 50);
    EXPECT_TRUE(Flashing());
}

TEST_F(HeroLifeTest, HealthComesBackEveryFifthStepAndThePowerGaugeEverySecondStep) {
    HitHero(Bite(), 100);
    reported.clear();
    const int steps = StepsIn(60);
    // every fifth step: a float timer would tick every sixth
    EXPECT_EQ(static_cast<int>(reported.size()), steps / 5);
    for (size_t i = 1; i < reported.size(); ++i)
        EXPECT_NEAR(reported[i] - reported[i - 1], Hero().playerReference->HpReplySpeed, 1e-4);

    // the gauge fills on its own only once a buff screen has closed
    std::vector<float> powers;
    HandlerId p = PlayerSystem::EventRefreshPower.Add([&](float v, int) { powers.push_back(v); });
    game.Step(60);
    EXPECT_TRUE(powers.empty());
    PlayerSystem::IsAddPower = true;  // what closing the buff screen does
    const int more = StepsIn(60);
    EXPECT_NEAR(static_cast<double>(powers.size()), more / 2.0, 1.0);
    EXPECT_NEAR(powers.back(), powers.size() * Hero().playerReference->PowerReplySpeed, 1e-3);

    // a hit may take it past the top; the next tick brings it back without a report
    PlayerSystem::OnRefreshAddPower(&Hero(), 150);
    const size_t before = powers.size();
    EXPECT_GT(powers.back(), 100);
    game.Step(3);
    EXPECT_EQ(Hero().currentPower, 100);
    EXPECT_EQ(powers.size(), before);
    PlayerSystem::EventRefreshPower.Remove(p);
}

TEST_F(HeroLifeTest, ASecondBattleHasTheNewHeroAloneAndTheClipsCarryTheirCallbacksOnce) {
    auto callbacks = [&] {
        int n = 0;
        for (const AnimationClip* c : Hero().animator->GetClips())
            for (const AnimationEvent& e : c->events()) n += e.functionName.rfind("On", 0) == 0;
        return n;
    };
    const int first = callbacks();
    EXPECT_EQ(first, 28);  // the table of clip callbacks
    const Ref<Player> old = Player::Instance;
    ASSERT_TRUE(EnterHeroBattle());
    EXPECT_FALSE(old) << "the first battle's hero went with its scene";
    ASSERT_NE(Player::Instance, nullptr);
    ASSERT_EQ(PlayerSystem::Players.Count(), 1);
    EXPECT_EQ(PlayerSystem::Players[0], Player::Instance);
    EXPECT_EQ(PlayerSystem::Player.get(), Player::Instance);
    EXPECT_EQ(callbacks(), first);
    // and they still drive the new hero: it shoots what comes
    BaseMonster* m = PlaceMonsterAround(5, 0, 100);
    ASSERT_TRUE(StepUntil([&] { return m->currentHp < 100; }, 120));
}

}  // namespace
