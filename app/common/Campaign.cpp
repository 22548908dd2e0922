#include "app/common/Campaign.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "app/common/Scenario.h"
#include "app/common/StageRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "game/data/Define.h"
#include "game/data/GlobalConfig.h"
#include "game/data/ItemCost.h"
#include "game/data/PlayerSystem.h"
#include "platform/headless/InputScript.h"

namespace app {
namespace {

constexpr const char* kLobby = "Canvas/MainPanel/";
constexpr const char* kWeapons = "Canvas/MainPanel/WeaponPanel/";
constexpr const char* kForge = "Canvas/ForgePanel/";
constexpr int kFinger = 0;

/// Each run's seed from the campaign's, the stage and the run (splitmix): runs differ, a campaign repeats.
uint32_t RunSeed(uint32_t seed, int stage, int run) {
    uint64_t z = (uint64_t(seed) << 32) ^ (uint64_t(stage) << 12) ^ uint64_t(run);
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

/// The lobby, as a simple player's finger meets it.
class Shopper {
public:
    Shopper(eng::InputScript& script, const std::function<void()>& step) : script_(script), step_(step) {}

    /// Back in the lobby, as the game goes there after a battle.
    bool EnterLobby() {
        // the game may have gone there on its own a frame ago (after a defeat)
        if (eng::SceneManager::ActiveSceneName() != Define::Scene::Main) eng::SceneManager::LoadScene(Define::Scene::Main);
        Step(30);  // the lobby builds and its screens settle
        // the lucky wheel spins on its own when it comes up, and the lobby waits for it
        for (int i = 0; i < 20 * 60 && Shown("Canvas/DialPanel"); ++i) step_();
        return eng::SceneManager::ActiveSceneName() == Define::Scene::Main;
    }

    /// Taps the lobby's start: what readies the profile for the next battle. (The run loads the
    /// battle's scene itself, once more.)
    /// "" when the battle is on its way, else what stood in the way (the screens showing).
    std::string Start() {
        if (!EnterLobby()) return "the lobby did not open";
        if (Tap(std::string(kLobby) + "TaptoStartButton") && eng::SceneManager::ActiveSceneName() != Define::Scene::Main)
            return {};
        std::string showing;
        if (eng::GameObject* canvas = eng::GameObject::Find("Canvas"))
            for (const eng::Transform* c : canvas->transform()->children())
                if (c->gameObject()->activeSelf()) showing += (showing.empty() ? "" : ", ") + c->gameObject()->name();
        if (Shown("Canvas/MainPanel/WeaponPanel")) showing += ", the weapons tab";
        eng::Vector2 at;
        if (ScreenPointOfUi(std::string(kLobby) + "TaptoStartButton", at))
            if (eng::GameObject* hit = eng::EventSystem::current().Raycast(at).gameObject.get()) showing += "; the start button is under " + hit->name();
        return "the lobby's start button did not start a battle (showing: " + showing + ")";
    }

    /// Opens the lobby and buys until nothing more is affordable; returns the levels bought.
    int Shop(int afterStage, std::vector<CampaignPurchase>& bought) {
        if (!EnterLobby()) return 0;
        int n = 0;
        for (int guard = 0; guard < 500; ++guard) {
            if (Forge(afterStage, bought)) {
                ++n;
                continue;
            }
            if (!BuyCheapest(afterStage, bought)) break;
            ++n;
        }
        return n;
    }

private:
    static bool Shown(const char* path) {
        eng::GameObject* go = eng::GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) step_();
    }
    /// A finger on the object at `path` where it shows, lifted a frame later.
    bool Tap(const std::string& path) {
        eng::GameObject* go = eng::GameObject::Find(path);
        eng::Vector2 at;
        if (!go || !go->activeInHierarchy() || !ScreenPointOfUi(path, at)) return false;
        script_.Tap(kFinger, at);
        Step(3);
        return true;
    }

    struct Offer {
        const char* what;
        std::string button;  // under the lobby, or under the weapons tab
        bool weaponsTab;
        int gold;
        int level;
    };

    std::vector<Offer> Offers() const {
        std::vector<Offer> out;
        const int maxLevel = static_cast<int>(GlobalConfig::GetLevelList().size());
        auto card = [&](const char* what, const char* button, int level, int LevelReference::*price) {
            const LevelReference* row = level < maxLevel ? GlobalConfig::GetLevelReference(level) : nullptr;
            if (row && PlayerSystem::Gold >= row->*price) out.push_back({what, button, false, row->*price, level});
        };
        card("energy", "EnergyButton", PlayerSystem::EnergyLevel, &LevelReference::EnergyNeedGold);
        card("damage", "DamageButton", PlayerSystem::Damage, &LevelReference::WeaponLevelNeedGold);
        card("offline", "OfflineButton", PlayerSystem::OfflineLevel, &LevelReference::OfflineNeedGold);
        // the weapons tab's upgrade: the same damage level, paid in gold and fragments
        const int weapon = PlayerSystem::WeaponID;
        const int level = PlayerSystem::GetDamageLevel();
        const auto levels = GlobalConfig::GetWeaponLevelList(weapon);
        if (const WeaponLevelReference* lv = GlobalConfig::GetWeaponLevelReference(weapon, level);
            lv && level < static_cast<int>(levels.size()) && ItemCost::CanPay(ItemCost::CostsOf(*lv)))
            out.push_back({"weapon", "UpgradeButton", true,
                           static_cast<int>(ItemCost::TotalOfKind(ItemCost::CostsOf(*lv), Define::ItemType::Gold)), level});
        return out;
    }

    int LevelOf(const std::string& what) const {
        if (what == "energy") return PlayerSystem::EnergyLevel;
        if (what == "offline") return PlayerSystem::OfflineLevel;
        return PlayerSystem::GetDamageLevel();
    }

    bool BuyCheapest(int afterStage, std::vector<CampaignPurchase>& bought) {
        std::vector<Offer> offers = Offers();
        if (offers.empty()) return false;
        // the cheapest first; at one price, the order the screen shows them in
        std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) { return a.gold < b.gold; });
        for (const Offer& o : offers) {
            const int before = LevelOf(o.what);
            const int goldBefore = PlayerSystem::Gold;
            bool tapped = false;
            if (o.weaponsTab) {
                tapped = Tap(std::string(kLobby) + "WeaponsButton") && Tap(std::string(kWeapons) + o.button);
                Tap(std::string(kLobby) + "GameLandButton");
            } else {
                tapped = Tap(std::string(kLobby) + o.button);
            }
            if (tapped && LevelOf(o.what) > before) {
                bought.push_back({afterStage, o.what, LevelOf(o.what), goldBefore - PlayerSystem::Gold});
                return true;
            }
        }
        return false;  // something covers the buttons, or the lobby refused: the player walks on
    }

    bool Forge(int afterStage, std::vector<CampaignPurchase>& bought) {
        const int weapon = PlayerSystem::WeaponID;
        const int grade = PlayerSystem::GetWeaponGrade(weapon);
        const WeaponGradeReference* gr = GlobalConfig::GetWeaponGradeReference(weapon, grade);
        const int grades = static_cast<int>(GlobalConfig::GetWeaponGradeList(weapon).size());
        if (!gr || grade >= grades - 1 || !ItemCost::CanPay(ItemCost::CostsOf(*gr))) return false;
        const int goldBefore = PlayerSystem::Gold;
        const bool tapped = Tap(std::string(kLobby) + "WeaponsButton") && Tap(std::string(kWeapons) + "ForgeButton") &&
                            Tap(std::string(kForge) + "ConfirmButton");
        if (eng::GameObject* dialog = eng::GameObject::Find("Canvas/ForgePanel"); dialog && dialog->activeInHierarchy())
            Tap(std::string(kForge) + "CancelButton");
        Tap(std::string(kLobby) + "GameLandButton");
        if (!tapped || PlayerSystem::GetWeaponGrade(weapon) <= grade) return false;
        bought.push_back({afterStage, "forge", PlayerSystem::GetWeaponGrade(weapon), goldBefore - PlayerSystem::Gold});
        return true;
    }

    eng::InputScript& script_;
    const std::function<void()>& step_;
};

}  // namespace

CampaignResult RunCampaign(const CampaignOptions& o, eng::InputScript& script, const std::function<void()>& stepFrame) {
    CampaignResult out;
    PlayerSystem::InitGameData();
    Shopper shop(script, stepFrame);
    const int total = (o.lastStage - o.firstStage + 1) * o.runs;
    int done = 0, levels = 0;
    bool first = true;  // a new process is ready for its first battle; later ones start from the lobby
    for (int stage = o.firstStage; stage <= o.lastStage; ++stage)
        if (!GlobalConfig::GetStageReference(stage)) {
            out.error = "the stage table has no stage " + std::to_string(stage);
            return out;
        }
    for (int stage = o.firstStage; stage <= o.lastStage; ++stage) {
        for (int run = 1; run <= o.runs; ++run) {
            StageRunOptions ro;
            ro.stage = stage;
            ro.bot = true;
            ro.maxSeconds = o.maxSeconds;
            ro.seed = RunSeed(o.seed, stage, run);
            script.Clear();
            script.Cancel(kFinger);
            if (!first)
                if (std::string why = shop.Start(); !why.empty()) {
                    out.error = "stage " + std::to_string(stage) + ": " + why;
                    return out;
                }
            first = false;
            const StageRunResult r = RunStage(ro, script, stepFrame);
            if (r.result == "error") {
                out.error = "stage " + std::to_string(stage) + ": " + r.error;
                return out;
            }
            out.rows.push_back({stage, run, r.result, r.gameSeconds, r.heroHp, r.deaths, PlayerSystem::Gold, levels, ro.seed});
            if (o.progress) o.progress(++done, total);
        }
        script.Clear();
        script.Cancel(kFinger);  // whatever the bot's finger held when the run ended
        levels += shop.Shop(stage, out.purchases);
    }
    return out;
}

std::string CampaignCsv(const std::vector<CampaignRow>& rows) {
    std::string out = "stage,run,result,game_seconds,hero_hp,deaths,gold,levels_bought,seed\n";
    char buf[256];
    for (const CampaignRow& r : rows) {
        std::snprintf(buf, sizeof buf, "%d,%d,%s,%.3f,%.1f,%d,%d,%d,%u\n", r.stage, r.run, r.result.c_str(), r.gameSeconds,
                      static_cast<double>(r.heroHp), r.deaths, r.gold, r.levelsBought, r.seed);
        out += buf;
    }
    return out;
}

std::string CampaignStagesCsv(const std::vector<CampaignRow>& rows) {
    struct Stage {
        int runs = 0, wins = 0, levels = -1;
        double clear = 0;
    };
    std::map<int, Stage> stages;
    for (const CampaignRow& r : rows) {
        Stage& s = stages[r.stage];
        ++s.runs;
        if (s.levels < 0) s.levels = r.levelsBought;
        if (r.result == "victory") {
            ++s.wins;
            s.clear += r.gameSeconds;
        }
    }
    std::string out = "stage,runs,wins,win_rate,clear_seconds,levels_bought\n";
    char buf[160];
    for (const auto& [stage, s] : stages) {
        std::snprintf(buf, sizeof buf, "%d,%d,%d,%.3f,", stage, s.runs, s.wins, static_cast<double>(s.wins) / s.runs);
        out += buf;
        if (s.wins > 0) {
            std::snprintf(buf, sizeof buf, "%.1f", s.clear / s.wins);
            out += buf;
        }
        out += "," + std::to_string(s.levels) + "\n";
    }
    return out;
}

}  // namespace app
