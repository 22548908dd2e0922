// The turtle shell family: the boss splits into two, then four, with one shared pool of hit points
// on the boss bar, and the battle is won when the whole family is down.
#include <glm/glm.hpp>

#include <algorithm>

#include "app/common/StageRun.h"
#include "engine/core/Time.h"
#include "game/battle/GameManager.h"
#include "game/monsters/MonsterFixture.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {
using ST = Define::SkillType;

// Sums what each entry of the family has lost. The entry of a fallen shell stays in the list with
// nothing left, so the sum keeps counting earlier generations: with the 300-point root down and 30
// taken from a half it gives 330.
int Lost() {
    int lost = 0;
    for (const auto& e : MonsterSystem::TurtleShellHp) lost += e->Hp - e->CurrentHp;
    return lost;
}
}  // namespace

// The last argument of AddMonster names the parent row, so the three rows form a chain of 300, 100
// and 40 hit points. The test brings down one generation after another and compares the list of
// entries, the monsters on the field and the bar at each stage.
TEST_F(MonsterTest, TurtleFamilySplitsTwiceSharingOnePool) {
    TestFighter* hero = AddFighter({0, 0, -20});
    // At 1000 / 1000 x Speed 3 a shell walks 3 units a second, and the hero stands 25 units from
    // the root's spot, so no pursuit arrives during the checks below.
    AddSkill(990001, ST::PursueTarget, 0, 1.0, 0, 30.0, 0, 0, 1000);
    const MonsterReference* root = AddMonster(990101, Define::MonsterType::TurtleShell, "0,100,990001", 300, 10, 3, 0, 5);
    const MonsterReference* half = AddMonster(990102, Define::MonsterType::TurtleShell, "0,100,990001", 100, 10, 3, 0, 0, 990101);
    AddMonster(990103, Define::MonsterType::TurtleShell, "0,100,990001", 40, 10, 3, 0, 0, 990102);
    // The total covers generations not yet born: 300 + 200 + 160 = 660. The bar can then fall
    // steadily through the splits instead of starting again with each new shell.
    MonsterSystem::TurtleShellTotalHp = 300 + 2 * 100 + 4 * 40;
    std::vector<std::pair<float, int>> bar;
    MonsterSystem::EventRefreshBossHp.Add(hero, [&](const MonsterReference*, float current, int total) {
        bar.emplace_back(current, total);
    });

    BaseMonster* first = Spawn(root);
    EXPECT_EQ(first->transform()->localScale(), eng::Vector3{3});
    game.Step(3);
    // Taken before the blow, since the halves' final spots are measured from where the parent
    // fell.
    const eng::Vector3 fell = first->transform()->position();
    Hit(first, hero, 1000);  // far more than it has: the rest is lost
    EXPECT_EQ(bar.back(), (std::pair<float, int>{660 - 300, 660}));
    game.Step(2);
    // Three entries but two monsters: the parent leaves the field while its entry stays in the
    // list.
    ASSERT_EQ(MonsterSystem::TurtleShellHp.size(), 3u);
    ASSERT_EQ(MonsterSystem::Monsters.Count(), 2);
    // The checks below rely on the order of the list: the first half slides towards -x, the second
    // towards +x.
    BaseMonster* left = MonsterSystem::Monsters[0];
    BaseMonster* right = MonsterSystem::Monsters[1];
    for (BaseMonster* h : {left, right}) {
        EXPECT_EQ(h->monsterReference, half);
        EXPECT_EQ(h->currentHp, 100) << "a half starts with its full hit points";
        EXPECT_EQ(h->transform()->localScale(), eng::Vector3{2});
    }
    // Long enough for the slide of 2 units to end, and still short of the 1.5 s wait.
    game.StepSeconds(1.2f);
    EXPECT_NEAR(glm::distance(left->transform()->position(), fell + eng::Vector3{-2, 0, 0}), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(right->transform()->position(), fell + eng::Vector3{2, 0, 0}), 0.0f, 1e-3f);
    EXPECT_NE(left->State(), Define::MonsterState::PursueTarget) << "still waiting its 1.5 s";
    // This leaves about 1.7 s after the wait. Even a half turn takes only 1.2 s at 150 degrees a
    // second, so there is time left to walk and change z.
    game.StepSeconds(2.0f);
    EXPECT_NE(left->transform()->position().z, fell.z) << "after 1.5 s it acts: it turns and pursues the hero";
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "the parent vanished, without a body";

    Hit(left, hero, 30);
    EXPECT_EQ(bar.back(), (std::pair<float, int>{660 - 300 - 30, 660}));
    // With the 30 before, this makes exactly the half's 100. Its fall adds two entries, 3 to 5,
    // and the other half's fall makes 7.
    Hit(left, hero, 70);
    game.Step(2);
    ASSERT_EQ(MonsterSystem::TurtleShellHp.size(), 5u);
    Hit(right, hero, 100);
    game.Step(2);
    ASSERT_EQ(MonsterSystem::TurtleShellHp.size(), 7u);
    ASSERT_EQ(MonsterSystem::Monsters.Count(), 4);
    for (BaseMonster* q : MonsterSystem::Monsters) EXPECT_EQ(q->transform()->localScale(), eng::Vector3{1});
    EXPECT_EQ(MonsterSystem::TurtleShellCurrentHp(), 4 * 40);
    game.StepSeconds(1.6f);  // slid out, and acting: a shell that waits does not even die

    // A copy, because each fall takes a shell out of Monsters, which would change the list under a
    // loop over it.
    std::vector<BaseMonster*> quarters;
    for (BaseMonster* q : MonsterSystem::Monsters) quarters.push_back(q);
    const eng::Vector3 before = MonsterSystem::BossDeadPosition;
    for (size_t i = 0; i < quarters.size(); ++i) {
        Hit(quarters[i], hero, 40);
        // The expected value comes from the entries themselves: 660 - 540 = 120 after the first
        // quarter, then 80, 40 and 0.
        EXPECT_EQ(bar.back().first, static_cast<float>(660 - Lost()));
        game.Step(2);
        if (i + 1 < quarters.size()) {
            EXPECT_EQ(MonsterSystem::BossDeadPosition, before) << "not while shells are left";
        }
    }
    EXPECT_EQ(MonsterSystem::TurtleShellHp.size(), 7u) << "the last generation does not split";
    EXPECT_EQ(bar.back().first, 0.0f);
    EXPECT_EQ(MonsterSystem::TurtleShellCurrentHp(), 0);
    EXPECT_EQ(MonsterSystem::BossDeadPosition, quarters.back()->transform()->position()) << "the last one's spot";
    EXPECT_TRUE(quarters.back()->gameObject()->activeSelf()) << "the last generation keeps its body";
}

// The contrast to the family above: this kind also dies from a single hit for all its hit points,
// but it adds no entry to the shared list and leaves no monster behind.
TEST_F(MonsterTest, SmallShellHasNoEntryAndNeverSplits) {
    TestFighter* hero = AddFighter({0, 0, -20});
    AddSkill(990001, 999, 0, 0, 0, 30.0);
    BaseMonster* small = Spawn(AddMonster(990101, Define::MonsterType::SmallTurtleShell, "0,100,990001", 50));
    EXPECT_EQ(small->transform()->localScale(), eng::Vector3{1});
    Hit(small, hero, 50);
    game.Step(3);
    EXPECT_TRUE(MonsterSystem::TurtleShellHp.empty());
    EXPECT_TRUE(MonsterSystem::Monsters.Empty());
    EXPECT_EQ(Out("TurtleShellObjectPool"), 0);
}

// Stage 4 with the real controller and the hunter steered by the bot: the family's pool grows to 3
// and then to 7 entries, the boss bar shows the family's remaining hit points after every hit, and
// the battle is won on the frame the last shell falls, with the reward burst over that shell.
TEST(TurtleStage, StageFourIsWonWhenTheWholeFamilyIsDown) {
    app::Scenario game;
    PlayerSystem::SetDamageLevel(4);
    PlayerSystem::SetEnergyLevel(4);
    PlayerSystem::SetWeaponGrade(1, 1);
    std::vector<size_t> sizes;
    int barChecks = 0;
    const eng::HandlerId barId = MonsterSystem::EventRefreshBossHp.Add([&](const MonsterReference* r, float current, int total) {
        if (!r || r->MonsterType != Define::MonsterType::TurtleShell) return;
        // This refresh carries the root's own 482 as its total, not the family's 1562, so the
        // checks below would fail on it.
        if (current == static_cast<float>(total) && total == r->Hp) return;  // the boss appears
        ++barChecks;
        EXPECT_EQ(total, 1562);  // 482 + 2 x 248 + 4 x 146
        EXPECT_EQ(current, static_cast<float>(total - Lost()));
    });
    int64_t familyDown = -1, won = -1;
    std::vector<eng::Ref<BaseMonster>> alive;
    int shells = 0;
    eng::Vector3 lastFell{0};
    app::StageRunOptions run;
    run.stage = 4;
    run.bot = true;
    const app::StageRunResult r = app::RunStage(run, game.Process().Platform().Script(), [&] {
        game.Step(1);
        // Records a size only when it changes, so a full run reads 1, 3, 5, 7. The test for an
        // empty vector must come first, as back() needs an element.
        if (!MonsterSystem::TurtleShellHp.empty() && (sizes.empty() || sizes.back() != MonsterSystem::TurtleShellHp.size()))
            sizes.push_back(MonsterSystem::TurtleShellHp.size());
        // Here alive still holds the monsters of the frame before, so one missing from Monsters
        // fell in this step. This and the count of new shells must both run before alive is
        // refilled.
        for (const eng::Ref<BaseMonster>& m : alive)
            if (m && !MonsterSystem::Monsters.Contains(m.get())) lastFell = m->transform()->position();
        for (BaseMonster* m : MonsterSystem::Monsters)
            if (m->monsterReference->MonsterType == Define::MonsterType::TurtleShell &&
                std::find(alive.begin(), alive.end(), eng::Ref<BaseMonster>(m)) == alive.end())
                ++shells;  // one more shell of the family on the field
        alive.clear();
        for (BaseMonster* m : MonsterSystem::Monsters) alive.emplace_back(m);
        if (familyDown < 0 && shells > 0 && MonsterSystem::TurtleShellCurrentHp() <= 0)
            familyDown = eng::Time::frameCount();
        // Runs once, on the first frame the game is over. The spot in lastFell was already updated
        // above for this same frame, so it is that of the last monster to fall.
        if (won < 0 && PlayerSystem::IsGameOver) {
            won = eng::Time::frameCount();
            EXPECT_TRUE(MonsterSystem::Monsters.Empty());
            eng::GameObject* gold = eng::GameObject::Find("GoldScattering");
            // A failed ASSERT returns from this lambda only; the stage run goes on.
            ASSERT_NE(gold, nullptr) << "the reward burst";
            EXPECT_NEAR(gold->transform()->position().x, lastFell.x, 1e-3f);
            EXPECT_NEAR(gold->transform()->position().z, lastFell.z, 1e-3f) << "over the last monster to fall";
        }
    });
    // The handler captures locals by reference, so it has to leave the static event before they go
    // out of scope.
    MonsterSystem::EventRefreshBossHp.Remove(barId);
    ASSERT_EQ(r.result, "victory") << r.Json();
    ASSERT_GE(sizes.size(), 3u);
    EXPECT_EQ(sizes.front(), 1u);
    EXPECT_EQ(sizes.back(), 7u);
    // The sizes are unsigned, so a list that shrank would wrap to a huge difference and fail here
    // too.
    for (size_t i = 1; i < sizes.size(); ++i) EXPECT_EQ(sizes[i] - sizes[i - 1], 2u) << "two halves at a time";
    EXPECT_GE(barChecks, 20);
    // One root, two halves and four quarters.
    EXPECT_EQ(shells, 7);
    EXPECT_GE(won, familyDown) << "never before the whole family is down";
}
