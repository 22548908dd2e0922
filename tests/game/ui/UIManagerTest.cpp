/*
 * Checks how the panel manager creates, shows, hides and finds panels, and which hooks a panel
 * receives on the way. Small panel types stand for the different cases; templates registered by
 * path supply their objects, and the hooks called are collected in one shared list that tests
 * compare as a whole. Showing and closing act at once, while start, update and deferred
 * destruction need stepped frames, so the place of each step in a test matters.
 */
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/RegisterGame.h"
#include "game/ui/UIFixture.h"
#include "game/ui/UIPanelBehaviour.h"
#include "game/ui/ButtonEffect.h"
#include "game/ui/EventTriggerListener.h"
#include "game/ui/FrameworkTypes.h"
#include "game/ui/UGUIClickHandler.h"

namespace {

// Global because the first hooks run inside ShowPanel, before the test holds a pointer to the
// panel. It is shared between tests, so a test clears it before the part it compares.
std::vector<std::string> g_hooks;

/// Writes down every hook the framework calls.
class HookPanel : public UIPanelBehaviour {
public:
    void OnAwake() override { g_hooks.push_back("OnAwake"); }
    void OnRegEvent() override { g_hooks.push_back("OnRegEvent"); }
    void OnBeginEnable() override { g_hooks.push_back("OnBeginEnable"); }
    // A coroutine: the first entry is written on starting, the second when it resumes a frame
    // later, which shows that the framework really runs it on.
    eng::Routine OnStart() override {
        g_hooks.push_back("OnStart");
        co_await eng::NextFrame{};
        g_hooks.push_back("OnStart+1");
    }
    void OnUpdate() override {
        // Just the first update is written down; otherwise the list would depend on how many
        // frames a test steps.
        if (updates++ == 0) g_hooks.push_back("OnUpdate");
    }
    void OnFixedUpdate() override { ++fixedUpdates; }
    void OnShow(const PanelArgs& args) override {
        g_hooks.push_back("OnShow");
        // Keeps a copy, so a test can read the arguments after the show call has returned.
        shownWith = args;
    }
    void OnBeginDisable() override { g_hooks.push_back("OnBeginDisable"); }
    void OnUnregEvent() override { g_hooks.push_back("OnUnregEvent"); }
    void OnBeginDestroy() override { g_hooks.push_back("OnBeginDestroy"); }
    int updates = 0, fixedUpdates = 0;
    PanelArgs shownWith;
};

/// Keeps its gold text up to date through the event hub, hidden or not.
class GoldPanel : public UIPanelBehaviour {
public:
    // OnAwake comes before OnRegEvent, so the text is already found when the first event can
    // arrive.
    void OnAwake() override { gold = t->Find("Gold")->gameObject()->GetComponent<eng::Text>(); }
    void OnRegEvent() override { PlayerSystem::EventRefreshGold.Add(this, &GoldPanel::PlayerSystem_EventRefreshGold); }
    void OnUnregEvent() override {
        // Has to name the same object and method as the Add above to take that subscription out.
        PlayerSystem::EventRefreshGold.Remove(this, &GoldPanel::PlayerSystem_EventRefreshGold);
    }
    void PlayerSystem_EventRefreshGold() { gold->SetText(std::to_string(PlayerSystem::Gold)); }
    eng::Text* gold = nullptr;
};

// No template is registered under its name, which makes it the failing case; it also overrides no
// hook.
class MissingPanel : public UIPanelBehaviour {};

class NamedPanel : public UIPanelBehaviour {
public:
    // Takes the place of the type's own name when the manager looks for the panel.
    static constexpr const char* PanelName = "HookPanel";
};

/// Overrides Update itself, bypassing the panel hook.
class OwnUpdatePanel : public UIPanelBehaviour {
public:
    void Update() override {}
};
/// Below a panel that steps: inherits its OnUpdate.
class BelowHookPanel : public HookPanel {};

using UIPanels = UITest;

// The panel base forwards Update and FixedUpdate to its hooks; every panel used to be stepped in
// both lists, whether it had anything to do or not.
TEST(UIPanelHooks, APanelJoinsOnlyThePhaseListsItsHooksNeed) {
    // The mask depends on the type alone, so no scene is needed. Listening to events adds no bit,
    // a derived panel keeps the bits of its base, and overriding Update directly gives the update
    // bit without the fixed one.
    EXPECT_EQ(eng::HookMaskOf<MissingPanel>(), 0);
    EXPECT_EQ(eng::HookMaskOf<GoldPanel>(), 0);
    EXPECT_EQ(eng::HookMaskOf<HookPanel>(), eng::kHookUpdate | eng::kHookFixedUpdate);
    EXPECT_EQ(eng::HookMaskOf<BelowHookPanel>(), eng::kHookUpdate | eng::kHookFixedUpdate);
    EXPECT_EQ(eng::HookMaskOf<OwnUpdatePanel>(), eng::kHookUpdate);
}

// Name, size, offset and scale are all different from what a shown panel should have, so a value
// left over from the template is noticed.
constexpr const char* kHookTemplate =
    R"({"name": "Whatever", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [40, 40], "anchoredPosition": [12, -7]}, "scale": [2, 2, 2], "children": [{"name": "Title"}]})";

TEST_F(UIPanels, HooksRunInTheirOrderOverAPanelsLife) {
    Template("Prefabs/UI/HookPanel", kHookTemplate);
    g_hooks.clear();
    // Four hooks run inside this call, before any frame. The start hook waits for the first frame,
    // where the first update follows it, and the coroutine's second half comes a frame later.
    HookPanel* p = UIManager::ShowPanel<HookPanel>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"OnAwake", "OnRegEvent", "OnBeginEnable", "OnShow"}));
    EXPECT_TRUE(p->shownWith.empty());
    proc.StepFrames(2);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"OnAwake", "OnRegEvent", "OnBeginEnable", "OnShow", "OnStart",
                                                 "OnUpdate", "OnStart+1"}));
    EXPECT_GT(p->fixedUpdates, 0);

    g_hooks.clear();
    UIManager::ClosePanel<HookPanel>();
    // Closing hides the panel and keeps its event subscriptions, hence no OnUnregEvent here.
    EXPECT_EQ(g_hooks, std::vector<std::string>{"OnBeginDisable"});
    int updates = p->updates;
    proc.StepFrames(3);
    EXPECT_EQ(p->updates, updates);  // hidden panels do not update

    g_hooks.clear();
    // Every value passed becomes one argument in order, so index 0 is the bool and index 1 the
    // string.
    UIManager::ShowPanel<HookPanel>(true, std::string("x"));
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"OnBeginEnable", "OnShow"}));
    ASSERT_EQ(p->shownWith.size(), 2u);
    EXPECT_TRUE(std::any_cast<bool>(p->shownWith[0]));
    EXPECT_EQ(std::any_cast<std::string>(p->shownWith[1]), "x");

    g_hooks.clear();
    // Destruction is carried out during the next frame, and a visible panel is first disabled,
    // then unsubscribed, then destroyed.
    eng::Destroy(p->gameObject());
    proc.StepFrames(1);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"OnBeginDisable", "OnUnregEvent", "OnBeginDestroy"}));
}

TEST_F(UIPanels, CopyIsNamedByTheTypeAndFillsTheRoot) {
    Template("Prefabs/UI/HookPanel", kHookTemplate);
    HookPanel* p = UIManager::ShowPanel<HookPanel>();
    eng::RectTransform* rt = eng::RectTransform::Of(p->gameObject());
    ASSERT_NE(rt, nullptr);
    // The type's name replaces "Whatever", and the rectangle is reset: size 40 x 40 and offset 12,
    // -7 become 0 and scale 2 becomes 1, so with its stretched anchors the panel covers the whole
    // root.
    EXPECT_EQ(p->gameObject()->name(), "HookPanel");
    EXPECT_EQ(rt->parent(), canvas->transform());
    EXPECT_EQ(rt->sizeDelta(), eng::Vector2(0, 0));
    EXPECT_EQ(rt->anchoredPosition(), eng::Vector2(0, 0));
    EXPECT_EQ(rt->localScale(), eng::Vector3(1, 1, 1));
    EXPECT_EQ(p->t, rt);
    EXPECT_NE(p->t->Find("Title"), nullptr);
}

TEST_F(UIPanels, ShowingTwiceKeepsOneCopyOnTop) {
    Template("Prefabs/UI/HookPanel", kHookTemplate);
    Template("Prefabs/UI/GoldPanel", R"({"name": "GoldPanel", "children": [{"name": "Gold",
        "components": [{"type": "Text"}]}]})");
    HookPanel* first = UIManager::ShowPanel<HookPanel>();
    UIManager::ShowPanel<GoldPanel>();
    // The second panel was added after it and lies above. Showing the first again moves it to the
    // last place, index 1 of 2, without making a copy.
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 0);
    g_hooks.clear();
    HookPanel* again = UIManager::ShowPanel<HookPanel>(3);
    EXPECT_EQ(again, first);
    EXPECT_EQ(canvas->transform()->childCount(), 2);
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"OnShow"}));  // already active: no enable
    EXPECT_EQ(std::any_cast<int>(again->shownWith.at(0)), 3);
}

// Arguments used to be readable only as exactly the type the caller happened to pass: a derived
// pointer did not read as its base, a "literal" did not read as text, and a miss said nothing.
TEST_F(UIPanels, ArgumentsReadAsTheTypeTheScreenAsksFor) {
    Template("Prefabs/UI/HookPanel", kHookTemplate);
    eng::GameObject* wheel = eng::GameObject::Create("Wheel", canvas->transform());
    eng::RectTransform* wheelRect = eng::RectTransform::Require(wheel);
    eng::GameObject* gone = eng::GameObject::Create("Gone");
    HookPanel* p = UIManager::ShowPanel<HookPanel>(wheelRect, "Reward", true, 7, gone->transform());
    const PanelArgs& a = p->shownWith;
    // Destroyed at once after being passed, so that argument 4 refers to an object that no longer
    // exists when it is read.
    eng::DestroyImmediate(gone);
    // Lets the empty-log check below cover just the successful reads, including the one of the
    // destroyed object.
    eng::Log::ClearRecent();
    EXPECT_EQ(a.Get<eng::Transform*>(0), wheel->transform()) << "a derived pointer as its base";
    EXPECT_EQ(a.Get<eng::RectTransform*>(0), wheelRect);
    EXPECT_EQ(a.Get<std::string>(1), "Reward") << "a literal as text";
    EXPECT_TRUE(a.Get<bool>(2));
    EXPECT_EQ(a.Get<int>(3), 7);
    EXPECT_EQ(a.Get<eng::Transform*>(4), nullptr) << "destroyed since: none";
    EXPECT_TRUE(eng::Log::Recent().empty());

    struct Case {
        std::function<bool()> read;  // true when the fallback came back
        const char* logged;
    };
    // An index past the five arguments, a number of another type, a scene object of an unrelated
    // type, and a bool read as text. The last message is compared up to "not", as the spelling of
    // the string type's name differs between compilers.
    const Case misses[] = {
        {[&] { return a.Get<int>(9, -1) == -1; }, "HookPanel: argument 9 is missing (wanted int)"},
        {[&] { return a.Get<float>(3, 0.5f) == 0.5f; }, "HookPanel: argument 3 is int, not float"},
        {[&] { return a.Get<eng::Canvas*>(0) == nullptr; }, "HookPanel: argument 0 is a scene object of another type"},
        {[&] { return a.Get<std::string>(2, "none") == "none"; }, "HookPanel: argument 2 is bool, not"},
    };
    for (const Case& c : misses) {
        SCOPED_TRACE(c.logged);
        eng::Log::ClearRecent();
        EXPECT_TRUE(c.read());
        EXPECT_TRUE(eng::Log::Contains(c.logged));
        // The same wrong read again must still give its fallback but add no second message, so a
        // read repeated every frame does not flood the log.
        eng::Log::ClearRecent();
        EXPECT_TRUE(c.read());
        EXPECT_TRUE(eng::Log::Recent().empty()) << "told once";
    }
}

TEST_F(UIPanels, ClosingAPanelNeverShownCreatesItHidden) {
    Template("Prefabs/UI/HookPanel", kHookTemplate);
    g_hooks.clear();
    // There is no copy to close, so one is created, which runs the creation and enable hooks, and
    // is then disabled. OnShow is not called.
    UIManager::ClosePanel<HookPanel>();
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"OnAwake", "OnRegEvent", "OnBeginEnable", "OnBeginDisable"}));
    eng::Transform* copy = canvas->transform()->Find("HookPanel");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    proc.StepFrames(2);
    // Two frames later the list still has its four entries: OnStart has not run.
    EXPECT_EQ(g_hooks.size(), 4u);  // no start while hidden
}

TEST_F(UIPanels, HiddenPanelStillHearsTheEventsAndDropsThemWhenDestroyed) {
    Template("Prefabs/UI/GoldPanel", R"({"name": "GoldPanel", "children": [{"name": "Gold",
        "components": [{"type": "Text"}]}]})");
    GoldPanel* p = UIManager::ShowPanel<GoldPanel>();
    UIManager::ClosePanel<GoldPanel>();
    ASSERT_FALSE(p->gameObject()->activeSelf());
    // The event reaches the panel while it is hidden, because the subscription lasts from creation
    // to destruction and not from show to close.
    PlayerSystem::Gold = 750;
    PlayerSystem::OnRefreshGold();
    EXPECT_EQ(p->gold->text(), "750");
    EXPECT_EQ(PlayerSystem::EventRefreshGold.Count(), 1u);
    eng::Destroy(p->gameObject());
    proc.StepFrames(1);
    EXPECT_EQ(PlayerSystem::EventRefreshGold.Count(), 0u);
}

TEST_F(UIPanels, MissingTemplateIsLoggedAndGivesNone) {
    EXPECT_EQ(UIManager::ShowPanel<MissingPanel>(1), nullptr);
    EXPECT_TRUE(eng::Log::Contains("CreateUI failed: MissingPanel"));
    // Closing also looks for a copy and fails to create one; it must return quietly and leave
    // nothing under the canvas.
    UIManager::ClosePanel<MissingPanel>();  // the caller carries on
    EXPECT_EQ(canvas->transform()->childCount(), 0);
}

TEST_F(UIPanels, WithoutARegistryNothingIsShown) {
    Template("Prefabs/UI/HookPanel", kHookTemplate);
    // The template is registered, so the null results below come from the missing manager.
    // Removing it clears Current at once, with no frame stepped.
    eng::DestroyImmediate(manager);
    EXPECT_EQ(UIManager::Current, nullptr);
    EXPECT_EQ(UIManager::ShowPanel<HookPanel>(), nullptr);
    UIManager::ClosePanel<HookPanel>();
    EXPECT_EQ(canvas->transform()->childCount(), 0);
}

TEST_F(UIPanels, PanelAlreadyInTheSceneIsFoundNotLoaded) {
    // A bare object with the right name and no panel component: ShowPanel has to find it by name,
    // add the component and activate it.
    eng::GameObject* existing = eng::GameObject::Create("HookPanel", canvas->transform());
    eng::RectTransform::Require(existing);
    existing->SetActive(false);
    HookPanel* p = UIManager::ShowPanel<HookPanel>();  // no template registered
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gameObject(), existing);
    EXPECT_TRUE(existing->activeSelf());
    EXPECT_FALSE(eng::Log::Contains("CreateUI failed"));
}

TEST_F(UIPanels, PanelNameCanBeGivenAndTypeNamesAreSimple) {
    // The type sits in an unnamed namespace, yet its name comes back without a qualifier.
    EXPECT_EQ(UIManager::PanelName<HookPanel>(), "HookPanel");
    EXPECT_EQ(UIManager::PanelName<NamedPanel>(), "HookPanel");
}

TEST_F(UIPanels, OpeningAnimationPlaysFasterEachShowAndStopsItself) {
    Template("Prefabs/UI/HookPanel", R"({"name": "HookPanel", "components": [{"type": "Animator"}]})");
    HookPanel* p = UIManager::ShowPanel<HookPanel>();
    ASSERT_TRUE(p->animator);
    // Showing sets the speed and enables the animator; OnCloseAnimator switches it off and the
    // next show has to switch it on again.
    EXPECT_FLOAT_EQ(p->animator->speed, 1.6f);
    EXPECT_TRUE(p->animator->enabled());
    // the clip's last frame calls this by name
    EXPECT_TRUE(p->gameObject()->SendMessage("OnCloseAnimator"));
    EXPECT_FALSE(p->animator->enabled());
    UIManager::ShowPanel<HookPanel>();
    EXPECT_TRUE(p->animator->enabled());
}

TEST_F(UIPanels, PanelWithoutAnimatorShowsWithoutOne) {
    Template("Prefabs/UI/HookPanel", kHookTemplate);
    HookPanel* p = UIManager::ShowPanel<HookPanel>();
    EXPECT_FALSE(p->animator);
    // Both calls have to get by without an animator; the test passes if they return normally.
    p->OnCloseAnimator();
    p->StartCoroutine(p->Close(true, false));
}

TEST_F(UIPanels, RegistryGoesWithItsScene) {
    eng::Destroy(canvas);
    proc.StepFrames(1);
    // Current must not go on pointing at a manager destroyed with its canvas.
    EXPECT_EQ(UIManager::Current, nullptr);
}

}  // namespace

namespace {

TEST_F(UIPanels, FrameworkComponentsComeFromData) {
    // Makes the game's component names known before the template that uses them is parsed and
    // instantiated.
    game::RegisterGame();
    Template("Prefabs/UI/Menu", R"({"name": "Menu", "components": [{"type": "UIManager"}], "children": [
        {"name": "PlayButton", "components": [{"type": "Image"}, {"type": "ButtonEffect", "interactable": true}]},
        {"name": "Item", "components": [{"type": "UGUIClickHandler"}, {"type": "EventTriggerListener"}]}]})");
    eng::GameObject* menu = eng::InstantiatePath("Prefabs/UI/Menu");
    ASSERT_NE(menu, nullptr);
    // The fixture's canvas already carries a manager; the one created later takes over as the
    // current one.
    EXPECT_EQ(UIManager::Current, menu->GetComponent<UIManager>());
    EXPECT_NE(menu->transform()->Find("PlayButton")->gameObject()->GetComponent<ButtonEffect>(), nullptr);
    EXPECT_NE(menu->transform()->Find("Item")->gameObject()->GetComponent<UGUIClickHandler>(), nullptr);
    EXPECT_NE(menu->transform()->Find("Item")->gameObject()->GetComponent<EventTriggerListener>(), nullptr);
    EXPECT_FALSE(eng::Log::Contains("unknown component"));
}

}  // namespace
