// The hunter as the battle starts it, and under the player's hand: health from the profile, the
// skin's tint, the weapon in its hands, its plate and marker, the run under WASD and the camera.
#include <cmath>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Reflection.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "game/heroes/HeroFixture.h"
#include "game/heroes/Sword.h"
#include "game/ui/ScreenMarker.h"

using namespace eng;
using State = Define::PlayerState;

namespace {

/// The plate and the marker as the hero makes them: by template and type name. The screens' own
/// ones take their place once they exist.
class MarkerProbe : public ScreenMarker {
public:
    // Keeps the text handed to Init, so a test can compare the plate's label without drawing it.
    std::string shown;
    // The base Init runs first with the same host and text, so the probe behaves as an ordinary
    // ScreenMarker and merely remembers the label as well.
    void Init(Transform* host, const std::string& text) override {
        ScreenMarker::Init(host, text);
        shown = text;
    }
};

// Registers a bare RectTransform prefab and a MarkerProbe component under each of the two names,
// filling only the gaps: a template or type already registered stays in use. For "Name" the prefab
// path is "Prefabs/UI/Name" and the component name is "Name". Call it before entering the battle,
// because the hero makes its plate and marker while the battle starts.
void EnsureMarkerTemplates() {
    for (const char* kind : {"Name", "Arrow"}) {
        const std::string path = std::string("Prefabs/UI/") + kind;
        if (!Resources::Has<Prefab>(path))
            TextAssets::Register(path, std::string(R"({"name": ")") + kind + R"(", "transform": {"type": "RectTransform"}})");
        // The prefab and the component are checked separately, since either may exist without the
        // other.
        if (!ComponentRegistry::Find(kind)) ComponentRegistry::Register<MarkerProbe>(kind).Base<ScreenMarker>();
    }
}

class HeroSetUpTest : public HeroTest {};

// Each case writes the profile first and then enters a fresh battle, so the new hero starts from
// those values. Both override setters run in each pass, so a case with 0 switches the override off
// instead of inheriting one.
TEST_F(HeroSetUpTest, HealthComesFromTheEnergyLevelOrTheDevelopersOverride) {
    struct Case {
        const char* name;
        int energyLevel;
        int hpOverride;  // 0: none
    } cases[] = {{"level 1", 1, 0}, {"level 7", 7, 0}, {"override", 1, 777}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerSystem::SetEnergyLevel(c.energyLevel);
        PlayerSystem::SetIsPlayerHpConfig(c.hpOverride > 0);
        PlayerSystem::SetPlayerHpConfig(c.hpOverride);
        float reported = -1;
        // Subscribed before the battle starts, to catch the report made during the hero's start.
        // It is removed right after, because the handler holds a reference to a local of this
        // pass.
        HandlerId id = PlayerSystem::EventRefreshHp.Add([&](float hp, int) { reported = hp; });
        ASSERT_TRUE(EnterHeroBattle());  // the robots are off by the same overrides
        PlayerSystem::EventRefreshHp.Remove(id);
        // The override wins over the level: the last case expects 777 whatever Energy the level 1
        // row holds.
        const int expected = c.hpOverride > 0 ? c.hpOverride : GlobalConfig::GetLevelReference(c.energyLevel)->Energy;
        EXPECT_EQ(Hero().hp, expected);
        EXPECT_EQ(Hero().currentHp, static_cast<float>(expected));
        EXPECT_EQ(reported, static_cast<float>(expected));
    }
}

TEST_F(HeroSetUpTest, TheDefaultSkinTakesTheHeroRowsTintAndACollectedSkinKeepsItsOwn) {
    ASSERT_TRUE(EnterHeroBattle());
    const Color tint = *Color::FromHtml(GlobalConfig::GetPlayerReference()->Color);
    EXPECT_EQ(Hero().defaultColor, tint);
    EXPECT_EQ(Hero().material->color(), tint);

    const ItemReference* collected = GlobalConfig::GetItemReference(102);
    // Guards the choice of row: the second half needs a skin with a compose count above zero, so a
    // changed table fails here and not in the colour checks.
    ASSERT_GT(collected->ComposeCount, 0);
    PlayerSystem::SetSkin(collected->ID, true);
    PlayerSystem::SetSelectSkin(collected->ID);
    // The skin change is checked on a new hero, so a second battle is needed. Hero() looks up the
    // current instance on each call, which keeps the checks below off the old one.
    ASSERT_TRUE(EnterHeroBattle());
    EXPECT_EQ(Hero().gameObject()->name(), collected->Model);
    EXPECT_EQ(Hero().defaultColor, Color::White());
    EXPECT_NE(Hero().material->color(), tint);
}

TEST_F(HeroSetUpTest, TheBowGoesInTheLeftHandWithAnArrowInTheRightAndTheSwordInTheRightWithItsTrailOff) {
    ASSERT_TRUE(EnterHeroBattle({.weapon = 1}));
    Transform* bow = Hero().leftHand->Find("Bow0");
    ASSERT_NE(bow, nullptr);
    EXPECT_EQ(bow->localScale(), Vector3(0.03f));
    Transform* arrow = Hero().rightHand->Find("Arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_NEAR(arrow->localPosition().x, 0.00161f, 1e-6f);
    EXPECT_NEAR(arrow->localPosition().y, -0.01068f, 1e-6f);
    EXPECT_EQ(arrow->localScale(), Vector3(5.0f));
    EXPECT_TRUE(Hero().bowMeshRenderer);
    EXPECT_TRUE(Hero().arrowMeshRenderer);
    EXPECT_FALSE(Hero().swordMeshRenderer);
    // The skill point lies straight ahead of the hero, as many units along local z as the skill
    // row's Range.
    EXPECT_EQ(Hero().skillTrans->localPosition(), Vector3(0, 0, static_cast<float>(Hero().skillReference->Range)));
    Transform* ring = Hero().transform()->Find("PlayerCircle");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->localPosition(), Vector3(0, 0.001f, 0));

    // Weapon 2 differs from the one in the profile, so the fixture grants and selects it before
    // starting the new battle.
    ASSERT_TRUE(EnterHeroBattle({.weapon = 2}));
    Transform* sword = Hero().rightHand->Find("Sword0");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->localScale(), Vector3(2.0f));
    ASSERT_NE(sword->gameObject()->GetComponent<Sword>(), nullptr);
    EXPECT_EQ(sword->gameObject()->GetComponent<Sword>()->weaponGrade, 0);
    ASSERT_TRUE(Hero().weaponTrail);
    EXPECT_FALSE(Hero().weaponTrail->emitting);
    EXPECT_TRUE(Hero().endPoint);
    EXPECT_EQ(Hero().leftHand->Find("Bow0"), nullptr);

    // a swing lights the trail; running off puts it out
    PlaceMonsterAround(1.6f, 0);
    // No key or button is pressed: a monster 1.6 units straight ahead is enough to make the hero
    // swing. It is pinned to its spot and has 100000 hit points, so it stays as the target.
    ASSERT_TRUE(StepUntil([&] { return Hero().weaponTrail->emitting; }, 60));
    game.Process().Platform().Script().Key(KeyCode::S, true);
    game.Step(2);
    EXPECT_EQ(Hero().playerState, State::Run);
    EXPECT_FALSE(Hero().weaponTrail->emitting);
    game.Process().Platform().Script().Key(KeyCode::S, false);
    game.Step(1);
}

TEST_F(HeroSetUpTest, TheHeroHangsItsPlateAndItsMarkerOnTheNameCanvas) {
    EnsureMarkerTemplates();
    ASSERT_TRUE(EnterHeroBattle());
    Transform* canvas = GameObject::Find("NameCanvas")->transform();
    Transform* plate = canvas->Find("Name");
    Transform* marker = canvas->Find("Arrow");
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(marker, nullptr);
    auto* name = dynamic_cast<ScreenMarker*>(Hero().name.get());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->transform(), plate);
    EXPECT_EQ(name->hostTrans.get(), Hero().nameTrans.get());
    // The label is checked only when the probe is in use; another ScreenMarker registered as
    // "Name" has no `shown` to read, and the host check above still covers it.
    if (auto* probe = dynamic_cast<MarkerProbe*>(name)) EXPECT_EQ(probe->shown, PlayerSystem::PlayerName);
    auto* arrowMarker = marker->gameObject()->GetComponent<ScreenMarker>();
    ASSERT_NE(arrowMarker, nullptr);
    EXPECT_EQ(arrowMarker->hostTrans.get(), Hero().arrowTrans.get());
}

// One run of the speed test. The name becomes the suffix of the test's name, so it must be unique
// and made of letters, digits and underscores.
struct SpeedCase {
    const char* name;
    int damageLevel;
    int motilityBuff;  // a Motility buff row, 0 for none
};

class RunSpeedTest : public HeroTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(RunSpeedTest, TheHeroRunsWhereTheKeysPointAtItsSpeedAndTheCameraFollows) {
    const SpeedCase c = GetParam();
    PlayerSystem::SetDamageLevel(c.damageLevel);
    ASSERT_TRUE(EnterHeroBattle());
    // Taken after the battle has started, because TakeBuff makes the hero recompute its buff
    // values and so needs one on the field.
    if (c.motilityBuff) TakeBuff(c.motilityBuff);
    // The level's Speed and the buff's value are thousandths of a unit per second on top of
    // MoveSpeed: a sum of 250 adds 0.25. The sum is cast to float before the division, as
    // whole-number division would drop that to 0.
    const float speed = static_cast<float>(Hero().playerReference->MoveSpeed) +
                        static_cast<float>(GlobalConfig::GetLevelReference(c.damageLevel)->Speed +
                                           (c.motilityBuff ? GlobalConfig::GetBuffReference(c.motilityBuff)->BuffValue : 0)) /
                            1000.0f;
    const Vector3 from = HeroAt();
    game.Process().Platform().Script().Key(KeyCode::D, true);
    game.Step(1);  // the stick takes the key
    // Measured from after the first frame, so the 60 frames that follow make one second of running
    // and the distance along x equals the speed.
    const Vector3 start = HeroAt();
    game.Step(60);
    EXPECT_EQ(Hero().playerState, State::Run);
    EXPECT_TRUE(PlayerSystem::IsChangeRun);
    EXPECT_NEAR(HeroAt().x - start.x, speed, 0.02f);
    // Compared with the spot before the key press, so a sideways drift in the first frame would
    // show too.
    EXPECT_NEAR(HeroAt().z, from.z, 1e-3f);
    EXPECT_NEAR(Hero().Heading(), 90, 0.01f);
    // The camera rig keeps a fixed offset of 6 up and 14 back: with the hero at (3, 0, 2) it
    // stands at (3, 6, -12).
    const Vector3 rig = GameObject::Find("Camera")->transform()->localPosition();
    EXPECT_NEAR(rig.x, HeroAt().x, 1e-4f);
    EXPECT_NEAR(rig.y, HeroAt().y + 6, 1e-4f);
    EXPECT_NEAR(rig.z, HeroAt().z - 14, 1e-4f);

    game.Process().Platform().Script().Key(KeyCode::D, false);
    game.Step(2);
    EXPECT_FALSE(PlayerSystem::IsChangeRun);
    EXPECT_EQ(Hero().playerState, State::Idle);  // no monster: the release stands it still
}

// The third case shares its level with the first, so the two differ only by buff row 8.
INSTANTIATE_TEST_SUITE_P(Speeds, RunSpeedTest,
                         ::testing::Values(SpeedCase{"level1", 1, 0}, SpeedCase{"level10", 10, 0},
                                           SpeedCase{"level1_light_feet", 1, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroSetUpTest, TheStickSteersThroughTheVolleyAndTheRunTakesOverWhenItEnds) {
    ASSERT_TRUE(EnterHeroBattle());
    PressSkill();
    // Checked without stepping a frame: the skill event switches the state within the call itself.
    ASSERT_EQ(Hero().playerState, State::BowSkill);
    const Vector3 at = HeroAt();
    game.Process().Platform().Script().Key(KeyCode::A, true);
    game.Step(10);
    // A points towards negative x, so a smaller x shows the hero moving while the volley still
    // holds its state.
    EXPECT_LT(HeroAt().x, at.x);
    EXPECT_EQ(Hero().playerState, State::BowSkill) << "the volley plays on";
    // The key stays down throughout, so the run that follows comes from the held stick and not
    // from a new press.
    ASSERT_TRUE(StepUntil([&] { return Hero().playerState != State::BowSkill; }, 90));
    game.Step(2);
    EXPECT_EQ(Hero().playerState, State::Run) << "the held stick takes over";
    game.Process().Platform().Script().Key(KeyCode::A, false);
    game.Step(1);
}

}  // namespace
