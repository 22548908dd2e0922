// monster_soak: seeded battles for the sanitizers. Each chain is a fresh game process that plays
// two battles one after the other, the second entered straight from the first while its monsters,
// markers and projectiles are still out; every fourth chain is two snowman stages. A random
// joystick script steers the hero and taps the skill button; profiles, and whether the monsters'
// hit points are overridden low (so waves, bosses and turtle families go down), are drawn from the
// chain's seed. `make soak` runs it under the address and undefined-behaviour sanitizers.
//
//   monster_soak --first N --count C [--seconds T]      (T: each battle's game seconds, 90)
//
// Prints one line per battle and exits 0; a sanitizer's report ends the process with its error.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "app/common/Scenario.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/InputScript.h"

namespace {

constexpr int kFinger = 0;
constexpr int kSnowmanStages[] = {16, 17, 19, 20, 23};

/// A player who does not know what he is doing: pushes the stick somewhere for a while, lets go,
/// taps the skill button now and then.
class RandomThumb {
public:
    RandomThumb(app::Scenario& game, uint32_t seed) : game_(game), rng_(seed) {}

    void Tick() {
        eng::InputScript& script = game_.Process().Platform().Script();
        if (--left_ > 0) return;
        left_ = Uniform(10, 120);
        const int roll = Uniform(0, 100);
        const eng::Vector2 base{static_cast<float>(eng::Screen::width()) * 0.5f, static_cast<float>(eng::Screen::height()) * 0.25f};
        if (roll < 60) {
            if (!holding_) script.Down(kFinger, base);
            holding_ = true;
            const float a = static_cast<float>(Uniform(0, 360)) * eng::math::Deg2Rad;
            const float r = static_cast<float>(Uniform(30, 100));
            finger_ = base + eng::Vector2{std::cos(a), std::sin(a)} * r;
            script.Move(kFinger, finger_);
        } else if (roll < 85 || !holding_) {
            if (holding_) script.Up(kFinger, finger_);
            holding_ = false;
            eng::Vector2 button;
            if (roll >= 85 && game_.ScreenPointOf("Canvas/GamePanel/PowerButton", button)) script.Tap(kFinger, button);
        } else {
            script.Up(kFinger, finger_);
            holding_ = false;
        }
    }
    void Release() {
        if (holding_) game_.Process().Platform().Script().Up(kFinger, finger_);
        holding_ = false;
        left_ = 0;
    }

private:
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(rng_); }
    app::Scenario& game_;
    std::mt19937 rng_;
    int left_ = 0;
    bool holding_ = false;
    eng::Vector2 finger_{0, 0};
};

/// One battle of `stage` for up to `seconds` of game time, or until the game leaves it.
void Battle(app::Scenario& game, RandomThumb& thumb, int stage, float seconds, uint32_t seed) {
    const StageReference* row = GlobalConfig::GetStageReference(stage);
    if (!row) return;
    PlayerSystem::Stage = stage;
    PlayerSystem::IsBackToMainScene = true;  // as if the lobby had sent it
    eng::SceneManager::LoadScene(row->Scene);
    game.Step(1);
    int frames = 0, waves = 0, most = 0;
    const int limit = static_cast<int>(seconds * 60);
    for (; frames < limit && eng::SceneManager::ActiveSceneName() == row->Scene; ++frames) {
        thumb.Tick();
        game.Step(1);
        waves = std::max(waves, PlayerSystem::Wave);
        most = std::max(most, MonsterSystem::Monsters.Count());
    }
    thumb.Release();
    std::printf("{\"seed\":%u,\"stage\":%d,\"seconds\":%.1f,\"wave\":%d,\"most_monsters\":%d,\"won\":%s,\"scene\":\"%s\"}\n", seed,
                stage, frames / 60.0, waves, most, PlayerSystem::IsGameOver ? "true" : "false",
                eng::SceneManager::ActiveSceneName().c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    uint32_t first = 0, count = 1;
    float seconds = 90;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--first") first = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (a == "--count") count = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (a == "--seconds") seconds = std::strtof(argv[i + 1], nullptr);
        else {
            std::fprintf(stderr, "usage: monster_soak --first N --count C [--seconds T]\n");
            return 2;
        }
    }
    for (uint32_t seed = first; seed < first + count; ++seed) {
        app::Scenario::Options o;
        o.seed = seed;
        app::Scenario game(o);
        std::mt19937 draw(seed * 2654435761u);
        auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(draw); };
        PlayerSystem::SetDamageLevel(uniform(1, 30));
        PlayerSystem::SetEnergyLevel(uniform(1, 30));
        PlayerSystem::SetWeaponGrade(1, uniform(0, 4));
        if (uniform(0, 1) == 0) {
            PlayerSystem::SetIsPlayerConfig(true);
            PlayerSystem::SetIsNormalMonsterHpConfig(true);
            PlayerSystem::SetNormalMonsterHpConfig(uniform(5, 60));
        }
        RandomThumb thumb(game, seed);
        const bool snowmen = seed % 4 == 0;
        for (int b = 0; b < 2; ++b) {
            const int stage = snowmen ? kSnowmanStages[uniform(0, 4)] : uniform(1, 25);
            Battle(game, thumb, stage, seconds, seed);
        }
    }
    return 0;
}
