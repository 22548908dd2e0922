#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/common/Scenario.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerSystem.h"
#include "game/screens/LobbyFixture.h"

/// Remembers every raise of an event while it lives.
template <class... A>
struct Heard {
    explicit Heard(eng::Event<A...>& e) : event(e) {
        id = e.Add([this](A... a) { calls.emplace_back(a...); });
    }
    ~Heard() { event.Remove(id); }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;
    size_t count() const { return calls.size(); }

    eng::Event<A...>& event;
    eng::HandlerId id;
    std::vector<std::tuple<A...>> calls;
};

/// The progression screens where the player meets them, in the lobby ("Main"): a fresh game
/// (app::Scenario), taps through the real event system with the occlusion check, texts read back.
/// A test sets up the saved profile it needs before it opens the lobby, as a saved game would hold it.
class ProgressionTest : public ::testing::Test {
protected:
    static constexpr const char* Lobby = "Canvas/MainPanel/";
    static constexpr const char* Weapons = "Canvas/MainPanel/WeaponPanel/";

    virtual app::Scenario::Options Options() const { return {}; }
    void SetUp() override { game = std::make_unique<app::Scenario>(Options()); }
    void TearDown() override { game.reset(); }

    /// Opens the lobby on the tab it was left on (the hunt tab in a new run) and lets it lay
    /// itself out.
    ::testing::AssertionResult OpenLobby() {
        if (!game->LoadScene("Main")) return ::testing::AssertionFailure() << "no lobby";
        game->Step(2);
        return ::testing::AssertionSuccess();
    }
    /// The lobby, then its weapons tab through the tab's button.
    ::testing::AssertionResult OpenWeapons() {
        if (auto r = OpenLobby(); !r) return r;
        if (auto r = Tap(std::string(Lobby) + "WeaponsButton"); !r) return r;
        game->Step(1);  // the tab lays itself out on its first frame
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Tap(const std::string& path) {
        app::Scenario::TapResult r = game->Tap(path);
        if (r) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << r.why;
    }
    std::string Text(const std::string& path) const { return game->Text(path); }
    /// Whether the object at `path` is active in the scene.
    static bool Shown(const std::string& path) { return eng::GameObject::Find(path) != nullptr; }
    template <class T>
    static T* Get(const std::string& path) {
        eng::GameObject* g = eng::GameObject::Find(path);
        return g ? g->GetComponent<T>() : nullptr;
    }
    static bool IsRed(const std::string& path) {
        const eng::Text* t = Get<eng::Text>(path);
        return t && t->color.r > 0.9f && t->color.g < 0.5f;
    }
    static bool IsGray(const std::string& path) {
        const eng::Image* i = Get<eng::Image>(path);
        return i && i->sharedMaterial() == eng::Material::Gray();
    }
    static std::string SpriteOf(const std::string& path) {
        const eng::Image* i = Get<eng::Image>(path);
        return i && i->sprite ? i->sprite->name : std::string();
    }

    /// A developer's resources, as the lobby's developer panel gives them.
    static void GiveResources() {
        PlayerSystem::SetGold(100000);
        PlayerSystem::SetDiamond(10000);
        PlayerSystem::SetBowFragment(10000);
        PlayerSystem::SetSwordFragment(10000);
    }

    std::unique_ptr<app::Scenario> game;
};

/// The same in Chinese.
class ProgressionChineseTest : public ProgressionTest {
protected:
    app::Scenario::Options Options() const override {
        app::Scenario::Options o;
        o.language = "zh_CN";
        return o;
    }
};
