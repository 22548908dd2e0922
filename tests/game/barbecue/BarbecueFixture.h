#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Clock.h"
#include "game/barbecue/Gold.h"
#include "game/data/Conf.h"
#include "game/ScenarioFixture.h"
#include "game/services/ServiceConfig.h"

namespace barbecue {

/// Where the barbecue's screen lives.
inline const std::string Screen = "Canvas/BarbecuePanel/";

/// The gold piles lying on the ground (taken from the pool and not flying).
inline std::vector<Gold*> Piles() {
    std::vector<Gold*> out;
    eng::GameObject* pool = eng::GameObject::Find("GoldObjectPool");
    if (!pool) return out;
    for (eng::Transform* c : pool->transform()->children())
        if (Gold* g = c->gameObject()->GetComponent<Gold>(); g && c->gameObject()->activeInHierarchy() && !g->isCollect)
            out.push_back(g);
    return out;
}

/// Loads the scene and steps the frame in which its manager opens the screen.
inline bool Open(app::Scenario& game) {
    if (!game.LoadScene("Barbecue")) return false;
    game.Step(1);
    return eng::GameObject::Find("Canvas/BarbecuePanel") != nullptr;
}

}  // namespace barbecue

/// The barbecue scene in a scenario: taps on its screen and on the gold piles where they show,
/// rewarded videos watched to the end, and the wall clock moved on (the grill runs on it).
class BarbecueTest : public ScenarioTest {
protected:
    void Open() { ASSERT_TRUE(barbecue::Open(game)); }
    ::testing::AssertionResult TapScreen(const std::string& path) { return Tap(barbecue::Screen + path); }
    std::string Text(const std::string& path) const { return game.Text(barbecue::Screen + path); }
    static bool Shows(const std::string& path) {
        eng::GameObject* g = eng::GameObject::Find(barbecue::Screen + path);
        return g && g->activeInHierarchy();
    }
    /// A rewarded video, from the tap that opened it to its reward.
    void WatchVideo() { game.StepSeconds(ServiceConfig::Get().videoSeconds + 0.3f); }
    /// Real time passes (the fake clock), then a frame.
    void Later(long long seconds) {
        eng::Clock::AdvanceFake(seconds);
        game.Step(1);
    }

    /// A finger down and up on the screen point where the world point shows.
    void TapWorld(const eng::Vector3& world) {
        const eng::Vector3 p = eng::Camera::main()->WorldToScreenPoint(world);
        game.Hold({p.x, p.y}, 1);
    }
    /// Taps the first pile that shows on the screen; false when none does.
    bool TapAPile() {
        for (Gold* g : barbecue::Piles()) {
            const eng::Vector3 p = eng::Camera::main()->WorldToScreenPoint(g->transform()->position());
            if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > eng::Screen::width() || p.y > eng::Screen::height()) continue;
            TapWorld(g->transform()->position());
            return true;
        }
        return false;
    }

    /// Replaces the grill tables for this test (small numbers that show one rule each).
    static void UseGrillTables(const std::string& levels, const std::string& stages) {
        eng::TextAssets::Register("Json/GrillLevelReference", levels);
        eng::TextAssets::Register("Json/GrillStageReference", stages);
        Conf::GrillLevelReference.Clear();
        Conf::GrillStageReference.Clear();
        Conf::ReadConfigByName("GrillLevelReference");
        Conf::ReadConfigByName("GrillStageReference");
    }
};
