/*
 * Runs one battle from set-up to settlement. Start either sends the player to the lobby or calls
 * SetUp, which builds the robots, the hero, the object pools and the panels; the pools must exist
 * before RefreshMonsters asks their factories for monsters. Update waits for
 * MonsterSystem::Monsters to empty, counts a pause and spawns the next wave, and once wave has
 * passed maxWave it calls PlaySettlement. In the novice guide the first wave comes from an event
 * instead. Much of the state lives in PlayerSystem and MonsterSystem, so OnDestroy has to empty
 * the shared lists.
 */
#include "game/battle/GameManager.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "game/audio/AudioManager.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/Global.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/Bleed.h"
#include "game/heroes/Blood.h"
#include "game/heroes/BowArrow.h"
#include "game/heroes/Buff.h"
#include "game/heroes/ControllCamera.h"
#include "game/heroes/Player.h"
#include "game/heroes/Robot.h"
#include "game/monsters/Dinosaur.h"
#include "game/monsters/Dragon.h"
#include "game/monsters/FireExplosion.h"
#include "game/monsters/Fireball.h"
#include "game/monsters/FireballRedCircle.h"
#include "game/monsters/Golem.h"
#include "game/monsters/Meteorite.h"
#include "game/monsters/MeteoriteRedCircle.h"
#include "game/monsters/Rectangle.h"
#include "game/monsters/RefreshMonster.h"
#include "game/monsters/Snowball.h"
#include "game/monsters/Snowman.h"
#include "game/monsters/Stomp.h"
#include "game/monsters/StompRedCircle.h"
#include "game/monsters/Stone.h"
#include "game/monsters/StoneRedCircle.h"
#include "game/monsters/Strike.h"
#include "game/monsters/TurtleShell.h"
#include "game/monsters/TurtleShellStrike.h"
#include "game/monsters/WhiteCircle.h"
#include "game/services/SDKManager.h"
#include "game/ui/UIManager.h"

namespace {

/// The pool object "Prefabs/ObjectPools/<name>", named so, with its factory added right after it.
template <class Factory>
void CreatePool(const std::string& name, eng::Transform* under = nullptr) {
    eng::GameObject* go = eng::InstantiatePath("Prefabs/ObjectPools/" + name, under);
    if (!go) {
        BB_LOG_ERROR("no pool template 'Prefabs/ObjectPools/{}'", name);
        // An empty object takes the template's place, so the factory below still has something to
        // sit on.
        go = eng::GameObject::Create(name, under);
    }
    go->SetName(name);
    // Under a parent the template's own offset and scale would count relative to it, so both are
    // set back to neutral.
    if (under) {
        go->transform()->SetLocalPosition({0, 0, 0});
        go->transform()->SetLocalScale({1, 1, 1});
    }
    go->AddComponent<Factory>();
}

/// A monster's pool by its model name; false for a name that is not one of the ten.
bool CreateMonsterPool(const std::string& model) {
    // The pool's name is the model's name with a fixed ending: a model called Golem loads
    // Prefabs/ObjectPools/GolemObjectPool.
    const std::string pool = model + "ObjectPool";
    if (model == Define::Model::SmallDinosaur) CreatePool<SmallDinosaurFactory>(pool);
    else if (model == Define::Model::Dinosaur) CreatePool<DinosaurFactory>(pool);
    else if (model == Define::Model::SmallDragon) CreatePool<SmallDragonFactory>(pool);
    else if (model == Define::Model::Dragon) CreatePool<DragonFactory>(pool);
    else if (model == Define::Model::SmallGolem) CreatePool<SmallGolemFactory>(pool);
    else if (model == Define::Model::Golem) CreatePool<GolemFactory>(pool);
    else if (model == Define::Model::SmallTurtleShell) CreatePool<SmallTurtleShellFactory>(pool);
    else if (model == Define::Model::TurtleShell) CreatePool<TurtleShellFactory>(pool);
    else if (model == Define::Model::SmallSnowman) CreatePool<SmallSnowmanFactory>(pool);
    else if (model == Define::Model::Snowman) CreatePool<SnowmanFactory>(pool);
    else return false;
    return true;
}

int CurrentStage() { return PlayerSystem::Stage; }

// The master switch of the test settings: IsRobotConfig, IsWaveConfig, IsBuffPanelConfig and
// IsOneMonsterConfig have an effect in this class only while it is true.
bool DevOverrides() { return PlayerSystem::IsPlayerConfig; }

void Analytics(const std::string& text) { SDKManager::GetInstance()->SetAnalytics(text); }

}  // namespace

void GameManager::Awake() {
    if (eng::GameObject* rig = eng::GameObject::Find("Camera")) camera = rig->transform();
    // Paired with the Remove in OnDestroy. It runs before Start chooses between lobby and battle,
    // so the pair matches either way.
    PlayerSystem::EventRefreshNoviceGuideMonsters.Add(this, &GameManager::PlayerSystem_EventRefreshNoviceGuideMonsters);
}

void GameManager::Start() {
    // a battle entered before the lobby has run goes through the lobby first
    if (!PlayerSystem::IsBackToMainScene) {
        // Set before the load, so that the next battle passes this check. The return skips SetUp,
        // and with it the line that sets setUp_, which Update tests first.
        PlayerSystem::IsBackToMainScene = true;
        eng::SceneManager::LoadScene(Define::Scene::Main);
        return;
    }
    SetUp();
}

void GameManager::SetUp() {
    if (eng::Transform* rig = camera.get()) rig->SetLocalEulerAngles({PlayerSystem::IsAngleA ? 45.0f : 17.0f, 0, 0});
    // Restores the full pause between waves; Update cuts it to 0 once the last wave is out.
    refreshMonsterTime = RefreshMonsterTime;
    PlayerSystem::ResurgenceTime = 0;

    // Robots join only after the guide is complete, and IsRobotConfig leaves them out rather than
    // adding them.
    if (PlayerSystem::IsCompleteNoviceGuideStage && !(DevOverrides() && PlayerSystem::IsRobotConfig)) {
        for (const PlayerReference* row : GlobalConfig::GetRobotList()) {
            eng::GameObject* go = eng::InstantiatePath("Prefabs/Models/Robot");
            if (!go) go = eng::GameObject::Create("Robot");
            go->SetName("Robot");
            go->transform()->SetPosition({static_cast<float>(row->X), 0, static_cast<float>(row->Z)});
            Robot* robot = go->AddComponent<Robot>();
            robot->Init(row);
            PlayerSystem::Players.Add(robot);
        }
    }

    const ItemReference* skin = GlobalConfig::GetItemReference(PlayerSystem::SelectSkin);
    if (!skin) {
        BB_LOG_ERROR("ItemReference: no skin row {}; the hero wears the default skin", PlayerSystem::SelectSkin);
        skin = GlobalConfig::GetDefaultSkinReference();
    }
    const PlayerReference* heroRow = GlobalConfig::GetPlayerReference();
    // The last fallback, used when neither the selected skin nor the default one has a row.
    const std::string model = skin ? skin->Model : std::string("Hunter");
    eng::GameObject* heroObject = eng::InstantiatePath("Prefabs/Models/" + model);
    if (!heroObject) heroObject = eng::GameObject::Create(model);
    heroObject->SetName(model);
    if (heroRow) heroObject->transform()->SetPosition({static_cast<float>(heroRow->X), 0, static_cast<float>(heroRow->Z)});
    Player* hero = heroObject->AddComponent<Player>();
    hero->Init(heroRow);
    PlayerSystem::Player = hero;
    PlayerSystem::Players.Add(hero);

    eng::GameObject* canvasObject = eng::GameObject::Find("Canvas");
    // Null when the scene has no Canvas; the blood and buff pools are then created without a
    // parent, like the other pools.
    eng::Transform* canvas = canvasObject ? canvasObject->transform() : nullptr;
    CreatePool<BowArrowFactroy>("BowArrowObjectPool");
    CreatePool<BloodFactory>("BloodObjectPool", canvas);
    CreatePool<BuffFactory>("BuffObjectPool", canvas);
    CreatePool<MeteoriteRedCircleFactory>("MeteoriteRedCircleObjectPool");
    CreatePool<FireballRedCircleFactory>("FireballRedCircleObjectPool");
    CreatePool<StoneRedCircleFactory>("StoneRedCircleObjectPool");
    CreatePool<StompRedCircleFactory>("StompRedCircleObjectPool");
    CreatePool<StompFactory>("StompObjectPool");
    CreatePool<FireExplosionFactory>("FireExplosionObjectPool");
    CreatePool<RefreshMonsterFactory>("RefreshMonsterObjectPool");
    CreatePool<WhiteCircleFactory>("WhiteCircleObjectPool");
    CreatePool<MeteoriteFactory>("MeteoriteObjectPool");
    CreatePool<FireballFactory>("FireballObjectPool");
    CreatePool<StoneFactory>("StoneObjectPool");
    CreatePool<SnowballFactory>("SnowballObjectPool");
    CreatePool<BleedFactory>("BleedObjectPool");
    CreatePool<StrikeFactory>("StrikeObjectPool");
    CreatePool<TurtleShellStrikeFactory>("TurtleShellStrikeObjectPool");
    CreatePool<RectangleFactory>("RectangleObjectPool");

    // A stage below 1 is read as 1, so stage 0 gets the monster pools of stage 1.
    const int stage = std::max(CurrentStage(), 1);
    // Pools are built for the models listed for this stage. A wave row whose factory has no
    // Instance is logged and skipped later, in RefreshMonsters.
    for (const std::string& m : GlobalConfig::GetModels(stage))
        if (!CreateMonsterPool(m)) BB_LOG_ERROR("stage {}: monster model '{}' has no pool", stage, m);

    if (canvasObject) {
        // The check keeps a canvas that already carries a UIManager from getting a second one.
        if (!canvasObject->GetComponent<UIManager>()) canvasObject->AddComponent<UIManager>();
        UIManager::ShowPanel("GamePanel");
        if (!PlayerSystem::IsCompleteNoviceGuideStage) UIManager::ShowPanel("NoviceGuidePanel");
    }
    if (eng::Camera* main = eng::Camera::main()) main->gameObject()->AddComponent<ControllCamera>();

    // Update raises wave before it spawns. From 0 the first wave out is 1; with a WaveConfig of 5
    // it is 6.
    wave = DevOverrides() && PlayerSystem::IsWaveConfig && PlayerSystem::WaveConfig >= 1 ? PlayerSystem::WaveConfig : 0;
    PlayerSystem::Wave = wave;
    maxWave = GlobalConfig::GetMonstersMaxWave();

    PlayerSystem::SelectBuffItems.clear();
    if (PlayerSystem::IsCompleteNoviceGuideStage) PlayerSystem::SetIsEnterGameLand(true);
    // Set last, so Update does not touch waves until everything above is in place.
    setUp_ = true;
}

void GameManager::Update() {
    if (!setUp_) return;
    // the guide starts its first wave itself
    if (!PlayerSystem::IsCompleteNoviceGuideStage && wave <= 0) return;
    // The clock stands still while a monster is listed, so the pause is counted from the moment
    // the field is empty, not from the last spawn.
    if (!MonsterSystem::Monsters.Empty() || PlayerSystem::IsGameOver) return;
    // the clock holds while the buff screen is open; it counts the pause before the wave afterwards
    if (isBuffPanelShow) {
        if (!PlayerSystem::IsSelectBuff) return;
        isBuffPanelShow = false;
    }
    if (ShowBuffPanel()) return;

    time += eng::Time::deltaTime();
    if (time >= refreshMonsterTime) {
        time = 0;
        ++wave;
        // In the guide, moving on to wave 2 or later means the wave before it has been cleared,
        // which completes a step.
        if (wave > 1 && !PlayerSystem::IsCompleteNoviceGuideStage) PlayerSystem::OnNoviceGuideCompleteStep();
        PlayerSystem::Wave = wave;
        // Wave is allowed to run past maxWave, and that is how victory is recognised below. With
        // maxWave 5, spawning wave 5 sets the pause to 0; the next empty frame makes wave 6,
        // spawns nothing and falls through to the settlement.
        if (wave <= maxWave) {
            PlayerSystem::OnShowWave(wave);
            RefreshMonsters();
            Analytics("Enter_Level" + std::to_string(CurrentStage()) + "_" + std::to_string(wave));
            PlayerSystem::SetDailyMission(Define::DailyMissionType::Kill5WavesOfMonsters);
        }
        // after the last wave the next empty frame is the victory, with no pause
        if (wave >= maxWave) refreshMonsterTime = 0;
    }
    // PlaySettlement sets this flag, so its rewards and delayed calls do not start twice even if
    // IsGameOver is cleared while this object lives.
    if (isPlayRewardEffect) return;

    // A turtle family ends the battle only once the last wave is out and the family's hit points
    // are gone; any other battle on the first empty frame after its last wave.
    if (wave <= maxWave) return;
    if (isTurtleShell && MonsterSystem::TurtleShellCurrentHp() > 0) return;
    if (isTurtleShell) MonsterSystem::TurtleShellHp.clear();
    PlaySettlement();
    // Winning the guide battle is what completes the guide; from then on SetUp adds robots and no
    // longer opens the guide's panel.
    if (!PlayerSystem::IsCompleteNoviceGuideStage) PlayerSystem::SetIsCompleteNoviceGuideStage(true);
}

// Opens the buff choice ahead of the waves listed in BuffPanelWaves. True means the panel has just
// opened, and Update then leaves the clock alone for that frame.
bool GameManager::ShowBuffPanel() {
    if (!DevOverrides() || !PlayerSystem::IsBuffPanelConfig || !PlayerSystem::IsCompleteNoviceGuideStage) return false;
    const int next = wave + 1;
    if (next > maxWave || next == buffPanelWave_) return false;
    if (std::find(std::begin(BuffPanelWaves), std::end(BuffPanelWaves), next) == std::end(BuffPanelWaves)) return false;
    // Noted before the panel is opened, so a wave asks once at most. If ShowPanel returns null the
    // battle goes on without a choice instead of trying again on the next frame.
    buffPanelWave_ = next;
    PlayerSystem::IsShow5WaveBuffPanel = next == BuffPanelWaves[1];
    // A choice left from an earlier panel must be cleared first, or Update would take it as the
    // answer to this one.
    PlayerSystem::IsSelectBuff = false;
    isBuffPanelShow = UIManager::ShowPanel("BuffPanel") != nullptr;
    return isBuffPanelShow;
}

// Spawns the rows of the current wave. The switch picks a factory by monster type, and the code
// after it places the monster with a random turn and reports a boss's hit points. Dinosaur and
// TurtleShell do these steps in their own cases, because one needs a fixed direction in the guide
// and the other needs its family's hit points.
void GameManager::RefreshMonsters() {
    const int stage = CurrentStage();
    auto noPool = [&](const MonsterReference* row) {
        BB_LOG_ERROR("stage {} wave {}: monster row {} ('{}') has no pool this stage; skipped", stage, wave, row->ID,
                     row->Model);
    };
    auto place = [](BaseMonster* m, float yaw) {
        m->transform()->SetLocalEulerAngles({0, yaw, 0});
        // Being in this list is what makes Update hold the next wave back.
        MonsterSystem::Monsters.Add(m);
    };
    auto yaw = [] { return static_cast<float>(eng::Random::Range(0, 360)); };
    auto boss = [](const MonsterReference* row) {
        MonsterSystem::OnRefreshBossHp(row, static_cast<float>(row->Hp), row->Hp);
    };

    for (const MonsterReference* row : GlobalConfig::GetMonsterListByWave(wave)) {
        BaseMonster* m = nullptr;
        switch (row->MonsterType) {
            case Define::MonsterType::SmallDinosaur:
                if (SmallDinosaurFactory::Instance) m = SmallDinosaurFactory::Instance->CreateSmallDinosaur(row);
                break;
            case Define::MonsterType::SmallDragon:
                if (SmallDragonFactory::Instance) m = SmallDragonFactory::Instance->CreateSmallDragon(row);
                break;
            case Define::MonsterType::SmallGolem:
                if (SmallGolemFactory::Instance) m = SmallGolemFactory::Instance->CreateSmallGolem(row);
                break;
            case Define::MonsterType::SmallTurtleShell:
                if (SmallTurtleShellFactory::Instance) m = SmallTurtleShellFactory::Instance->CreateSmallTurtleShell(row);
                break;
            case Define::MonsterType::SmallSnowman:
                if (SmallSnowmanFactory::Instance) m = SmallSnowmanFactory::Instance->CreateSmallSnowman(row);
                break;
            case Define::MonsterType::Dinosaur:
                if (!DinosaurFactory::Instance) break;
                m = DinosaurFactory::Instance->CreateDinosaur(row);
                place(m, PlayerSystem::IsCompleteNoviceGuideStage ? yaw() : -180.0f);
                boss(row);
                // Skips the common placing below, which would add the dinosaur to the list a
                // second time and turn it again.
                continue;
            case Define::MonsterType::Dragon:
                if (DragonFactory::Instance) m = DragonFactory::Instance->CreateDragon(row);
                break;
            case Define::MonsterType::Golem:
                if (GolemFactory::Instance) m = GolemFactory::Instance->CreateGolem(row);
                break;
            case Define::MonsterType::Snowman:
                if (SnowmanFactory::Instance) m = SnowmanFactory::Instance->CreateSnowman(row);
                break;
            case Define::MonsterType::TurtleShell: {
                if (!TurtleShellFactory::Instance) break;
                isTurtleShell = true;
                // The family is followed through IDs: the boss's ID finds the child's row, and the
                // child's ID finds the grandchild's.
                const MonsterReference* child = GlobalConfig::GetMonsterReferenceByMonsterID(row->ID);
                const MonsterReference* grandchild = child ? GlobalConfig::GetMonsterReferenceByMonsterID(child->ID) : nullptr;
                if (!child || !grandchild)
                    BB_LOG_ERROR("stage {} wave {}: turtle shell row {} has no {} record; counted as 0 hit points", stage,
                                 wave, row->ID, child ? "grandchild" : "child");
                // One boss, two children and four grandchildren make up the total. With 100, 50
                // and 20 hit points that is 100 + 2 * 50 + 4 * 20 = 280; a missing row adds 0.
                MonsterSystem::TurtleShellTotalHp =
                    row->Hp + 2 * (child ? child->Hp : 0) + 4 * (grandchild ? grandchild->Hp : 0);
                MonsterSystem::TurtleShellHp.clear();
                // The same shared entry goes into the list and to the shell's factory, so the
                // family's sum and the shell can refer to one record.
                auto entry = std::make_shared<TurtleShellHp>(TurtleShellHp{row->Hp, row->Hp});
                MonsterSystem::TurtleShellHp.push_back(entry);
                m = TurtleShellFactory::Instance->CreateTurtleShell(row, entry, 0, {0, 0, 0}, -1);
                place(m, yaw());
                boss(row);
                continue;
            }
            default:
                BB_LOG_ERROR("stage {} wave {}: monster row {} has type {}, which no monster has; skipped", stage, wave,
                             row->ID, row->MonsterType);
                continue;
        }
        // Reached when the factory has no Instance, and also when it returned no monster; place
        // would dereference the null pointer.
        if (!m) {
            noPool(row);
            continue;
        }
        place(m, yaw());
        // Even type numbers are treated as bosses, odd ones as ordinary monsters, so new values in
        // MonsterType must keep to this split.
        if (row->MonsterType % 2 == 0) {
            boss(row);
        } else if (DevOverrides() && PlayerSystem::IsOneMonsterConfig) {
            // Ends the wave after its first ordinary monster. Bosses listed before it are already
            // placed; rows after it are not spawned.
            break;
        }
    }
}

// Spawns at once, without the pause and the maxWave test that Update applies. With wave above 0,
// Update's guide check then lets the following waves through.
void GameManager::PlayerSystem_EventRefreshNoviceGuideMonsters() {
    ++wave;
    RefreshMonsters();
}

// Starts the victory sequence and stops the waves through IsGameOver. Counted from here, the
// vibration and the coin sound come at 2 seconds, the coin bursts from 2.5 to about 3.1, and the
// settlement panel at 6.
void GameManager::PlaySettlement() {
    isPlayRewardEffect = true;
    Global::PlayRewardsEffect(MonsterSystem::BossDeadPosition);
    // Invoke takes the method's name as text, so renaming SetVibrate, CollectGold or
    // ShowSettlementPanel means changing these strings too.
    Invoke("SetVibrate", 2.0f);
    Invoke("CollectGold", 2.0f);
    StartCoroutine(PlayCollectCoins());
    PlayerSystem::IsGameOver = true;
    PlayerSystem::SelectBuffItems.clear();
    PlayerSystem::IsShow5WaveBuffPanel = false;
    PlayerSystem::IsShow5WaveBuffPanelComplete = false;
    UIManager::ClosePanel("ResurgencePanel");
    const std::string stage = std::to_string(CurrentStage());
    // Wave has already moved past the last one: when five waves end on the first empty frame, it
    // is 6 here and 5 is reported.
    Analytics("Pass_Level" + stage + "_" + std::to_string(wave - 1));
    Analytics("Pass_Level" + stage + "_Weapon_" + std::to_string(PlayerSystem::WeaponID));
    Invoke("ShowSettlementPanel", 6.0f);
}

void GameManager::SetVibrate() { SDKManager::GetInstance()->VibrateOnce(20 * Define::VibrateOnceTime); }

void GameManager::CollectGold() { AudioManager::GetInstance()->SoundPlay(Define::Audio::CollectGold, false); }

void GameManager::ShowSettlementPanel() { UIManager::ShowPanel("SettlementPanel", true); }

// Four bursts, with a wait of 0.2 seconds before each but the first: at about 2.5, 2.7, 2.9 and
// 3.1 seconds.
eng::Routine GameManager::PlayCollectCoins() {
    co_await eng::WaitForSeconds{2.5f};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) co_await eng::WaitForSeconds{0.2f};
        // The effect is kept in playerCollectCoin and reused by the later bursts. It takes the
        // hero's position when it is created and is not moved here afterwards.
        if (!playerCollectCoin) {
            eng::GameObject* coin = eng::InstantiatePath("Prefabs/Effects/PlayerCollectCoin");
            // Without the prefab the remaining bursts are given up, since each of them would fail
            // the same way.
            if (!coin) co_return;
            coin->SetName("PlayerCollectCoin");
            if (BasePlayer* hero = PlayerSystem::GetPlayer()) coin->transform()->SetPosition(hero->transform()->position());
            coin->transform()->SetEulerAngles({-90, 0, 90});
            playerCollectCoin = coin;
        }
        // each burst starts the effect over; the coins of the last one fly on
        auto replay = [](eng::GameObject* go) {
            if (auto* ps = go->GetComponent<eng::ParticleSystem>()) {
                ps->Stop(false);
                ps->Play(false);
            }
        };
        eng::GameObject* coin = playerCollectCoin.get();
        replay(coin);
        for (const char* child : {"Dust", "Glow", "Sparks"})
            if (eng::Transform* c = coin->transform()->Find(child)) replay(c->gameObject());
    }
}

void GameManager::OnDestroy() {
    // Pending waits and delayed calls use this object, so they are stopped before it goes away.
    StopAllCoroutines();
    CancelInvoke();
    // These lists and the hero reference are shared beyond this object; left filled, they would
    // carry this battle's figures into the next one.
    PlayerSystem::Players.Clear();
    PlayerSystem::Player.Reset();
    MonsterSystem::Monsters.Clear();
    PlayerSystem::EventRefreshNoviceGuideMonsters.Remove(this, &GameManager::PlayerSystem_EventRefreshNoviceGuideMonsters);
}
