#include "app/common/StageRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/common/BattleBot.h"
#include "app/common/Scenario.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/util/Random.h"
#include "game/battle/MonsterSystem.h"
#include "game/data/Define.h"
#include "game/data/GlobalConfig.h"
#include "game/data/PlayerSystem.h"
#include "game/heroes/Player.h"
#include "game/monsters/BaseMonster.h"
#include "platform/headless/InputScript.h"

namespace app {

namespace {
constexpr double kFrame = 1.0 / 60.0;
/// The settlement opens 6 s after the victory and stores its rewards as it opens.
constexpr double kSettlementWait = 6.5;
/// The revive screen counts down this long before it gives the battle up.
constexpr double kReviveWait = Define::ResurgenceTime + 1.0;

/// The developer's buff screen, played as a player does: once the reels stand still, a tap on the
/// first window's card, then skip when it shows. It taps with a finger of its own, while the field
/// is empty and the bot has nothing to steer.
class BuffScreenPlayer {
public:
    explicit BuffScreenPlayer(eng::InputScript& script) : script_(script) {}
    void Tick() {
        if (cooldown_ > 0 && --cooldown_ > 0) return;
        if (!eng::GameObject::Find(kPanel)) return;
        const std::string target = eng::GameObject::Find(kSkip) ? kSkip : kCard;
        eng::GameObject* card = eng::GameObject::Find(kCard);
        // a card is tapped only while its reel stands still with it in the window
        if (target == kCard && (!card || !PlayerSystem::IsCanClickBuffButton)) return;
        eng::Vector2 at;
        if (!ScreenPointOfUi(target, at)) return;
        script_.Tap(kFinger, at);
        cooldown_ = 30;
    }

private:
    static constexpr int kFinger = 1;
    static constexpr const char* kPanel = "Canvas/BuffPanel";
    static constexpr const char* kCard = "Canvas/BuffPanel/Mask0/0";
    static constexpr const char* kSkip = "Canvas/BuffPanel/SkipButton";
    eng::InputScript& script_;
    int cooldown_ = 0;
};
}  // namespace

std::string StageRunResult::Json() const {
    char buf[640];
    std::snprintf(buf, sizeof buf,
                  "{\"stage\":%d,\"result\":\"%s\",\"game_seconds\":%.3f,\"wall_seconds\":%.3f,\"waves\":%d,"
                  "\"kills\":%d,\"hero_hp\":%.1f,\"deaths\":%d,\"damage_dealt\":%lld,\"damage_taken\":%lld,\"seed\":%u",
                  stage, result.c_str(), gameSeconds, wallSeconds, waves, kills, static_cast<double>(heroHp), deaths,
                  damageDealt, damageTaken, seed);
    std::string out = buf;
    if (!eventsSha256.empty()) out += ",\"events_sha256\":\"" + eventsSha256 + "\"";
    return out + "}";
}

StageRunResult RunStage(const StageRunOptions& o, eng::InputScript& script, const std::function<void()>& stepFrame) {
    StageRunResult r;
    r.stage = o.stage;
    r.seed = o.seed;
    const StageReference* row = GlobalConfig::GetStageReference(o.stage);
    if (!row || !eng::SceneManager::HasScene(row->Scene)) {
        r.result = "error";
        r.error = row ? "stage " + std::to_string(o.stage) + " names the scene \"" + row->Scene + "\", which does not exist"
                      : "no stage " + std::to_string(o.stage) + " in StageReference";
        return r;
    }
    // the battle of that stage on this profile: the lobby would have sent the profile's own
    PlayerSystem::Stage = o.stage;
    // the battle's draws start from the seed, whatever the start-up drew before
    eng::Random::Seed(o.seed);
    const std::string scene = row->Scene;

    // what the run reports, watched as a player watches the screen
    std::vector<eng::Ref<BaseMonster>> alive, now;
    float lastHp = -1;
    auto dealt = [&](BasePlayer* by, int attack) {
        if (by && by == PlayerSystem::Player.get() && attack > 0) r.damageDealt += attack;
    };
    const eng::HandlerId hits = MonsterSystem::EventAttacked.Add(
        [&](BaseMonster*, BasePlayer* by, int attack, eng::Vector3, Define::BloodType) { dealt(by, attack); });
    const eng::HandlerId skillHits = MonsterSystem::EventSkillAttacked.Add(
        [&](BaseMonster*, BasePlayer* by, int attack, Define::BloodType) { dealt(by, attack); });
    const eng::HandlerId health = PlayerSystem::EventRefreshHp.Add([&](float hp, int) {
        if (lastHp >= 0 && hp < lastHp) r.damageTaken += static_cast<long long>(lastHp - hp + 0.5f);
        lastHp = hp;
    });

    BattleBot bot(script);
    BuffScreenPlayer buffs(script);
    PlayerSystem::IsGameOver = false;  // a new battle, as the lobby's start begins one
    eng::SceneManager::LoadScene(scene);
    const auto wall0 = std::chrono::steady_clock::now();
    bool entered = false, wasDead = false;
    long frames = 0;  // time as whole frames: a sum of 1/60 s steps would drift
    double t = 0, wonAt = -1, downAt = -1;
    const long limit = static_cast<long>(std::ceil(o.maxSeconds / kFrame - 1e-6));
    for (;;) {
        if (o.bot && entered) bot.Tick();
        if (entered) buffs.Tick();
        stepFrame();
        const bool inBattle = eng::SceneManager::ActiveSceneName() == scene;
        if (!entered) {
            entered = inBattle;
            if (!entered) {
                r.result = "error";
                r.error = "the scene \"" + scene + "\" did not load";
                break;
            }
            continue;  // the first frame builds the battle; time counts from here
        }
        t = static_cast<double>(++frames) * kFrame;

        now.clear();
        for (BaseMonster* m : MonsterSystem::Monsters) now.emplace_back(m);
        for (const eng::Ref<BaseMonster>& m : alive)
            if (std::find(now.begin(), now.end(), m) == now.end()) ++r.kills;
        alive.swap(now);
        if (inBattle) r.waves = std::min(PlayerSystem::Wave, GlobalConfig::GetMonstersMaxWave());

        Player* hero = Player::Instance;
        if (hero) {
            r.heroHp = hero->currentHp;
            if (hero->isDead && !wasDead) {
                ++r.deaths;
                downAt = t;
            }
            wasDead = hero->isDead;
        }
        if (wonAt < 0 && inBattle && PlayerSystem::IsGameOver) {
            wonAt = t;
            r.result = "victory";
            r.gameSeconds = t;
        }
        if (wonAt >= 0) {
            if (PlayerSystem::Stage != o.stage || !inBattle || t - wonAt >= kSettlementWait) break;
            continue;
        }
        if (wasDead && (!inBattle || t - downAt >= kReviveWait)) {
            r.result = "defeat";
            r.gameSeconds = downAt;
            break;
        }
        if (!inBattle) {
            r.result = "error";
            r.error = "the battle ended without a victory or a defeat (the scene is now \"" +
                      eng::SceneManager::ActiveSceneName() + "\")";
            r.gameSeconds = t;
            break;
        }
        if (frames >= limit) {
            r.result = "timeout";
            r.gameSeconds = t;
            break;
        }
    }
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    MonsterSystem::EventAttacked.Remove(hits);
    MonsterSystem::EventSkillAttacked.Remove(skillHits);
    PlayerSystem::EventRefreshHp.Remove(health);
    return r;
}

}  // namespace app
