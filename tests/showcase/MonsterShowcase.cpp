// monster_showcase: one monster kind in its battle scene, in the window, with its warnings on the
// ground, for looking at. The battle is built as the game builds it (arena, hero, robots, pools);
// its wave clock is stopped and a boss and a small one of the kind are set down in front of the
// hero (placed by their offsets from him), each with one skill of rows of the showcase's own, so the same warnings show at the same
// moment every run. Then a screenshot.
//
//   monster_showcase --kind Dinosaur|Dragon|Golem|Snowman|TurtleShell --frames N --screenshot PATH
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/common/AppMain.h"
#include "app/common/Options.h"
#include "app/common/Wiring.h"
#include "engine/core/Application.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/battle/GameManager.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/Conf.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/BasePlayer.h"
#include "game/monsters/Dinosaur.h"
#include "game/monsters/Dragon.h"
#include "game/monsters/Golem.h"
#include "game/monsters/Snowman.h"
#include "game/monsters/TurtleShell.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

using ST = Define::SkillType;

struct Shown {
    int type;  // MonsterType
    eng::Vector3 at;
    int skillType, count;
    double radius, range;
    int speedPercent;
};
struct Kind {
    const char* name;
    int stage;
    Shown boss, small;
};
const Kind kKinds[] = {
    {"Dinosaur", 2, {2, {0, 0, 8}, ST::SummonMeteorites, 6, 1.5, 5.0, 1000}, {1, {-3, 0, 4}, ST::Strike, 0, 1.2, 6.0, 3000}},
    {"Dragon", 6, {4, {0, 0, 8}, ST::ShootFireballs, 3, 1.5, 14.0, 10000}, {3, {3, 0, 4}, ST::SummonMeteorites, 3, 1.2, 4.0, 1000}},
    {"Golem", 8, {6, {0, 0, 8}, ST::ThrowStone, 3, 2.0, 14.0, 9000}, {5, {-2, 0, 1.5f}, ST::Stomp, 0, 2.0, 0.0, 1000}},
    {"Snowman", 16, {10, {0, 0, 8}, ST::FlySnowballs, 12, 0.0, 0.0, 7000}, {9, {3, 0, 5}, ST::SpitSnowball, 5, 0.0, 9.0, 8000}},
    {"TurtleShell", 4, {8, {0, 0, 7}, ST::Strike, 0, 2.5, 7.0, 4000}, {7, {-3, 0, 4}, ST::Strike, 0, 1.2, 5.0, 5000}},
};

/// A skill row and a monster row of the showcase's own: one skill, hit points to last the picture.
const MonsterReference* Row(int id, const Shown& s, const eng::Vector3& hero) {
    SkillReference k;
    k.ID = k.SkillID = id;
    k.SkillType = s.skillType;
    k.AttackPercent = 100;
    k.Radius = s.radius;
    k.Range = s.range;
    k.Count = s.count;
    k.IntervalTime = s.skillType == ST::SpitSnowball ? 0.15 : 0.6;
    k.SustainTime = 3.0;
    k.SkillTimeCycle = 30.0;
    k.SpeedPercent = s.speedPercent;
    Conf::SkillReference.Add(k);
    MonsterReference m;
    m.ID = id;
    m.MonsterType = s.type;
    m.Model = Define::Model::Of(s.type);
    m.Hp = 1000000;
    m.Attack = 1;
    m.Speed = 3;
    m.X = hero.x + s.at.x;
    m.Z = hero.z + s.at.z;
    m.Skills = "0,100," + std::to_string(id);
    Conf::MonsterReference.Add(m);
    return Conf::MonsterReference.Get(id);
}

BaseMonster* Spawn(const MonsterReference* row) {
    switch (row->MonsterType) {
        case 1: return SmallDinosaurFactory::Instance->CreateSmallDinosaur(row);
        case 2: return DinosaurFactory::Instance->CreateDinosaur(row);
        case 3: return SmallDragonFactory::Instance->CreateSmallDragon(row);
        case 4: return DragonFactory::Instance->CreateDragon(row);
        case 5: return SmallGolemFactory::Instance->CreateSmallGolem(row);
        case 6: return GolemFactory::Instance->CreateGolem(row);
        case 7: return SmallTurtleShellFactory::Instance->CreateSmallTurtleShell(row);
        case 8: {
            MonsterSystem::TurtleShellTotalHp = row->Hp;
            auto entry = std::make_shared<TurtleShellHp>(TurtleShellHp{row->Hp, row->Hp});
            MonsterSystem::TurtleShellHp.push_back(entry);
            return TurtleShellFactory::Instance->CreateTurtleShell(row, entry, 0, {0, 0, 0}, -1);
        }
        case 9: return SmallSnowmanFactory::Instance->CreateSmallSnowman(row);
        default: return SnowmanFactory::Instance->CreateSnowman(row);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string kindName = "Dinosaur", shot;
    long frames = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--kind") kindName = argv[i + 1];
        else if (a == "--frames") frames = std::strtol(argv[i + 1], nullptr, 10);
        else if (a == "--screenshot") shot = argv[i + 1];
    }
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (kindName == k.name) kind = &k;
    if (!kind || shot.empty() || frames < 1) {
        std::cerr << "usage: monster_showcase --kind Dinosaur|Dragon|Golem|Snowman|TurtleShell --frames N --screenshot PATH\n";
        return 2;
    }

    app::Options opt;
    opt.seed = 7;
    auto fonts = std::make_unique<eng::FontLibrary>();
    std::string error;
    fonts->Init("", error);
    if (std::string e = app::StartProcess(opt); !e.empty()) {
        std::cerr << e << "\n";
        return 1;
    }
    eng::Application::SetHeadless(false);
    app::RegisterAll();
    PlayerSystem::InitGameData();
    PlayerSystem::Stage = kind->stage;
    PlayerSystem::IsBackToMainScene = true;

    eng::SdlConfig cfg;
    cfg.width = 540;
    cfg.height = 960;
    cfg.fixedFrameTime = 1.0f / 60.0f;
    cfg.targetFps = 0;
    cfg.vsync = false;
    std::unique_ptr<eng::SdlPlatform> platform = eng::SdlPlatform::Create(cfg, std::move(fonts), error);
    if (!platform) {
        std::cerr << error << "\n";
        return 1;
    }
    const std::string scene = GlobalConfig::GetStageReference(kind->stage)->Scene;
    eng::SceneManager::LoadScene(scene);
    eng::SceneManager::ProcessPendingLoad();
    // the battle builds itself on its first frame; then its clock stops and the showcase begins
    for (int i = 0; i < 10 && !(GameManager::Instance && PlayerSystem::IsStartBattle); ++i) eng::RunMainLoop(*platform, 12);
    if (GameManager::Instance) GameManager::Instance->SetEnabled(false);
    const BasePlayer* hero = PlayerSystem::GetPlayer();
    const eng::Vector3 heroAt = hero ? hero->transform()->position() : eng::Vector3{0, 0, 0};
    for (const Shown* s : {&kind->boss, &kind->small}) {
        BaseMonster* m = Spawn(Row(980000 + s->type, *s, heroAt));
        const eng::Vector3 to = -s->at;  // facing the hero
        m->transform()->SetLocalEulerAngles({0, std::atan2(to.x, to.z) * eng::math::Rad2Deg, 0});
        MonsterSystem::Monsters.Add(m);
    }
    if (frames > 1) eng::RunMainLoop(*platform, frames - 1);
    platform->RequestScreenshot(shot);
    eng::RunMainLoop(*platform, 1);
    const bool ok = platform->lastScreenshotOk();
    std::printf("monster_showcase: %s %s after %ld frames\n", kind->name, ok ? "wrote" : "could not write", frames);
    platform.reset();
    app::EndProcess();
    return ok ? 0 : 1;
}
