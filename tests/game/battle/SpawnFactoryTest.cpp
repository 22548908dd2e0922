// The battle's factories in a built battle scene: where and how large they put what they hand out,
// and how their copies come back; the damage numbers and hit bursts among them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/GlobalConfig.h"
#include "game/heroes/Bleed.h"
#include "game/heroes/Blood.h"
#include "game/heroes/BowArrow.h"
#include "game/heroes/Buff.h"
#include "game/heroes/Player.h"
#include "game/monsters/FireExplosion.h"
#include "game/monsters/FireballRedCircle.h"
#include "game/monsters/MeteoriteRedCircle.h"
#include "game/monsters/Rectangle.h"
#include "game/monsters/RefreshMonster.h"
#include "game/monsters/Snowball.h"
#include "game/monsters/Stomp.h"
#include "game/monsters/StompRedCircle.h"
#include "game/monsters/StoneRedCircle.h"
#include "game/monsters/Strike.h"
#include "game/monsters/TurtleShellStrike.h"
#include "game/monsters/WhiteCircle.h"
#include "game/pool/U3DAutoRestoreObjectPool.h"
#include "game/battle/BattleFixture.h"

using namespace eng;

namespace {

// Each test here starts inside the battle that EnterBattle sets up, because the factories and the
// hero are reached through their Instance pointers and a pool by its object name. If entering
// fails, the assertion ends SetUp and the test body does not run.
class SpawnFactoryTest : public BattleTest {
protected:
    void SetUp() override { ASSERT_TRUE(EnterBattle("1")); }
};

// The create member is a stored call, so a copy is taken from its factory only when its case comes
// up, not while the table is being built. The yaw is in degrees.
struct Placement {
    const char* name;
    std::function<Component*()> create;
    Vector3 position;  // world
    float scale;       // uniform
    float yaw;
};

TEST_F(SpawnFactoryTest, EachFactoryPlacesAndScalesWhatItHandsOut) {
    // The three coordinates differ, so a swapped axis shows. The height of 5 also separates the
    // factories: most cases expect it back, while the first three expect 0.1 or 0.88 in its place.
    const Vector3 p{2, 5, -3};
    // Several scales are not the number passed in: the stomp ring given 10 must come out at 2, and
    // the meteorite, fireball and stone circles given 5 at 6. The stomp circle given 6 and the
    // white circle given 4 keep theirs.
    const std::vector<Placement> cases = {
        {"fire explosion on the ground", [&] { return FireExplosionFactory::Instance->CreateFireExplosion(p); }, {2, 0.1f, -3}, 1, 0},
        {"spawn flash", [&] { return RefreshMonsterFactory::Instance->CreateRefreshMonster(p); }, {2, 0.88f, -3}, 1, 0},
        {"stomp ring", [&] { return StompFactory::Instance->CreateStomp(p, 10); }, {2, 0.1f, -3}, 2, 0},
        {"stomp circle", [&] { return StompRedCircleFactory::Instance->CreateStompRedCircle(p, 6); }, p, 6, 0},
        {"meteorite circle", [&] { return MeteoriteRedCircleFactory::Instance->CreateMeteoriteRedCircle(0.5f, p, 5); }, p, 6, 0},
        {"fireball circle", [&] { return FireballRedCircleFactory::Instance->CreateFireballRedCircle(0.5f, p, 5); }, p, 6, 0},
        {"stone circle", [&] { return StoneRedCircleFactory::Instance->CreateStoneRedCircle(0.5f, p, 5); }, p, 6, 0},
        {"white circle", [&] { return WhiteCircleFactory::Instance->CreateWhiteCircle(p, 4, 3); }, p, 4, 0},
        {"rectangle", [&] { return RectangleFactory::Instance->CreateRectangle(p, 30, 2); }, p, 1, 30},
        {"snowball, flung", [&] { return SnowballFactory::Instance->CreateSnowball(nullptr, nullptr, nullptr, p, 5, 3, 45); }, p, 1.2f, 45},
        {"snowball, spat", [&] {
             // Here the caller passes the scale as a vector and ends with a direction instead of
             // an angle. The expected yaw of 0 says that the direction does not turn the copy.
             return SnowballFactory::Instance->CreateSnowball(nullptr, nullptr, Vector3{2, 2, 2}, p, 5, 3, Vector3{1, 0, 0});
         }, p, 2, 0},
        {"aimed arrow", [&] {
             return BowArrowFactroy::Instance->CreateBowArrow(Player::Instance, nullptr, p, nullptr, nullptr);
         }, p, 1.5f, 0},
    };
    // No frame is stepped in this loop, so the checks see each copy as the factory left it, before
    // an update could move or resize it.
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        Component* made = c.create();
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->gameObject()->activeSelf());
        // The place is compared in world space, but scale and yaw are the copy's local values.
        const Vector3 at = made->transform()->position();
        EXPECT_NEAR(at.x, c.position.x, 1e-4);
        EXPECT_NEAR(at.y, c.position.y, 1e-4);
        EXPECT_NEAR(at.z, c.position.z, 1e-4);
        EXPECT_NEAR(made->transform()->localScale().x, c.scale, 1e-4);
        EXPECT_NEAR(made->transform()->localScale().z, c.scale, 1e-4);
        EXPECT_NEAR(made->transform()->localEulerAngles().y, c.yaw, 1e-3);
    }
    // the charge strips are placed by local position and yaw under their pool, and stretched
    for (Component* strip : std::initializer_list<Component*>{StrikeFactory::Instance->CreateStrike(p, 90, 3),
                                                              TurtleShellStrikeFactory::Instance->CreateTurtleShellStrike(p, 90, 3)}) {
        EXPECT_EQ(strip->transform()->localPosition(), p);
        EXPECT_NEAR(strip->transform()->localEulerAngles().y, 90, 1e-3);
        // The length of 3 is carried by the z scale of the child named "Strike", so renaming that
        // child breaks this lookup.
        EXPECT_NEAR(strip->transform()->Find("Strike")->localScale().z, 3, 1e-4);
    }
}

TEST_F(SpawnFactoryTest, ACopyGetsItsBehaviourOnceAndIsReadyAgainWhenReused) {
    U3DAutoRestoreObjectPool* pool = GameObject::Find("BleedObjectPool")->GetComponent<U3DAutoRestoreObjectPool>();
    // Later counts are relative to this one, so the test does not depend on the pool's exact size.
    // It does need two idle copies to start with.
    const int idle = pool->IdleCount();
    Bleed* first = BleedFactory::Instance->CreateBleed({1, 0, 1});
    Bleed* second = BleedFactory::Instance->CreateBleed({4, 0, 4});  // while the first still shows
    EXPECT_NE(first, second);
    EXPECT_EQ(first->transform()->position(), Vector3(1, 0, 1));
    // A second Bleed on the same object would mean that the factory adds the component again
    // instead of finding the one already there.
    EXPECT_EQ(first->gameObject()->GetComponents<Bleed>().size(), 1u);
    EXPECT_EQ(pool->IdleCount(), idle - 2);

    // The extra tenth of a second leaves room for the pool to notice that the copy has finished.
    game.StepSeconds(2.1f);  // shown for two seconds, then back to the pool
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(pool->IdleCount(), idle);

    // reused oldest first: the same behaviour, set up again
    std::vector<Bleed*> again;
    // Taking as many copies as were idle, without stepping a frame, empties the pool. The first
    // copy must therefore be among them, wherever it stood in the queue.
    for (int i = 0; i < idle; ++i) again.push_back(BleedFactory::Instance->CreateBleed({7, 0, 7}));
    EXPECT_NE(std::find(again.begin(), again.end(), first), again.end());
    // No frame has run since the copy was handed out again, so these values come from its set-up.
    // Anything left from its first showing would be visible here.
    EXPECT_EQ(first->time, 0);
    EXPECT_FALSE(first->Restore);
    EXPECT_EQ(first->gameObject()->GetComponents<Bleed>().size(), 1u);
    EXPECT_EQ(first->transform()->position(), Vector3(7, 0, 7));
}

// The attack is passed as a positive number and the label adds the minus sign. The size is the
// font size at the moment of creation.
struct NumberCase {
    Define::BloodType type;
    int attack;
    const char* text;
    Color color;
    int size;
};

TEST_F(SpawnFactoryTest, DamageNumbersRiseShrinkAndGoBack) {
    // The hero's blood transform is the anchor when it is set, otherwise the hero's own transform.
    Transform* anchor = Player::Instance->blood ? Player::Instance->blood.get() : Player::Instance->transform();
    const std::vector<NumberCase> cases = {
        {Define::BloodType::Crit, 250, "-250", {1, 0.92f, 0.016f, 1}, 100},
        {Define::BloodType::Player, 30, "-30", {1, 0, 0, 1}, 100},
        {Define::BloodType::Normal, 125, "-125", Color::White(), 80},
    };
    // A number is followed until it has gone back before the next is made, so a later case may get
    // a used copy. Its text, colour and size must then be set afresh.
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        Blood* number = BloodFactory::Instance->CreateBlood(anchor, c.attack, c.type);
        Text* label = number->GetComponent<Text>();
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->color, c.color);
        EXPECT_EQ(label->fontSize, c.size);
        // The anchor is no parent: the label stays under its pool.
        EXPECT_EQ(number->transform()->parent()->gameObject()->name(), "BloodObjectPool");
        float y = number->transform()->position().y;
        int frames = 0;
        // The limit of 120 frames ends the loop if a number never goes back, and the frame count
        // below then fails.
        while (number->gameObject()->activeSelf() && frames < 120) {
            game.Step(1);
            ++frames;
            // Once Restore is set the number has stopped rising and only waits to be collected, so
            // the per-frame checks no longer apply.
            if (!number->Restore) {
                // The font loses one point a frame: a crit starting at 100 stands at 90 after ten
                // frames.
                EXPECT_EQ(label->fontSize, c.size - frames);
                EXPECT_GT(number->transform()->position().y, y) << "it rises";
                y = number->transform()->position().y;
            }
        }
        EXPECT_NEAR(frames, 50, 2);  // 0.8 s of rising, then the pool's next check takes it back
        // About 49 points are gone by the end, so 100 ends near 51 and 80 near 31. The size is not
        // restored on the way back, only at the next creation.
        EXPECT_NEAR(label->fontSize, c.size - 49, 1);
    }
}

TEST_F(SpawnFactoryTest, BuffLabelsShowTheBuffsNameOverTheHero) {
    const BuffReference* buff = GlobalConfig::GetBuffList().front();
    Buff* label = BuffFactory::Instance->CreateBuff(Player::Instance->transform(), buff);
    EXPECT_EQ(label->GetComponent<Text>()->text(), buff->EnglishName);
    EXPECT_EQ(label->GetComponent<Text>()->fontSize, 40);
    game.StepSeconds(1.0f);
    // The label can still be read here because going back to the pool switches the object off and
    // does not destroy it.
    EXPECT_FALSE(label->gameObject()->activeSelf());
}

}  // namespace
