#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace eng;
using uitest::Scene;
using V = std::vector<std::string>;

// Two boxes overlapping around the centre: A (first sibling) and B (drawn after it, on top).
TEST(UiEvents, HitsGoToTheTopMostSibling) {
    Scene s;
    GameObject* a = s.Box("A", nullptr, {-50, 0}, {300, 300});
    GameObject* b = s.Box("B", nullptr, {50, 0}, {300, 300});
    const Vector2 overlap = Scene::Centre();
    s.Tap(-1, overlap);
    EXPECT_EQ(s.Only("down"), (V{"down B -1"}));

    s.log.clear();
    b->transform()->SetAsFirstSibling();  // now A draws last
    s.Tap(-1, overlap);
    EXPECT_EQ(s.Only("down"), (V{"down A -1"}));

    s.log.clear();
    a->GetComponent<Image>()->raycastTarget = false;  // pointers pass through A
    s.Tap(-1, overlap);
    EXPECT_EQ(s.Only("down"), (V{"down B -1"}));

    s.log.clear();
    b->SetActive(false);
    s.Tap(-1, overlap);
    EXPECT_TRUE(s.Only("down").empty()) << "nothing takes hits there any more";

    // a child draws over its parent, and a later sibling of the parent over both
    s.log.clear();
    b->SetActive(true);
    a->GetComponent<Image>()->raycastTarget = true;
    b->transform()->SetAsFirstSibling();
    s.Box("AChild", a, {0, 0}, {100, 100});
    s.Tap(-1, {490, 960});
    EXPECT_EQ(s.Only("down"), (V{"down AChild -1"}));
}

TEST(UiEvents, AClickNeedsDownAndUpOnTheSameTarget) {
    Scene s;
    s.Box("A", nullptr, {-300, 0}, {200, 200});
    s.Box("B", nullptr, {300, 0}, {200, 200});
    const Vector2 onA{240, 960}, onB{840, 960};

    s.Down(0, onA);
    s.Move(0, onB);
    s.Up(0, onB);
    EXPECT_TRUE(s.Only("click").empty());
    EXPECT_EQ(s.Only("up"), (V{"up A 0"})) << "the release goes to what was pressed";

    s.log.clear();
    s.Tap(0, onA);
    EXPECT_EQ(s.Only("click"), (V{"click A 0"}));

    // a press on a label inside a button bubbles up to the button
    s.log.clear();
    GameObject* button = GameObject::Create("Button", s.canvasGo->transform());
    button->AddComponent<Image>();
    RectTransform::Of(button)->SetSizeDelta({200, 100});
    RectTransform::Of(button)->SetAnchoredPosition({0, 500});
    int clicks = 0;
    button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    GameObject* label = GameObject::Create("Text", button->transform());
    label->AddComponent<Text>();
    RectTransform::Of(label)->SetSizeDelta({200, 100});
    s.Tap(1, {540, 1460});
    EXPECT_EQ(clicks, 1);

    // a finger taken away by the system clicks nothing
    InputFeed::PointerDown(2, {540, 1460});
    s.Frame();
    InputFeed::PointerCancel(2);
    s.Frame();
    EXPECT_EQ(clicks, 1);

    // not interactable: the press is taken, no click runs
    button->GetComponent<Button>()->SetInteractable(false);
    s.Tap(1, {540, 1460});
    EXPECT_EQ(clicks, 1);
}

TEST(UiEvents, DragsGoToThePressingPointerOnly) {
    Scene s;
    s.Box("Stick", nullptr, {-300, 0}, {400, 400});
    s.Box("Other", nullptr, {300, 0}, {400, 400});
    const Vector2 stick{240, 960}, other{840, 960};

    s.Down(0, stick);
    s.Down(1, other);
    s.Move(1, other + Vector2{0, 100});  // the second finger drags the other box
    s.Move(0, stick + Vector2{5, 0});    // under the drag threshold: no drag yet
    EXPECT_EQ(s.Only("begin"), (V{"begin Other 1"}));
    s.Move(0, stick + Vector2{60, 0});
    s.Move(0, stick + Vector2{-40, 300});  // far outside the stick: the drag stays with it
    EXPECT_EQ(s.Only("begin"), (V{"begin Other 1", "begin Stick 0"}));
    EXPECT_EQ(s.Only("drag"), (V{"drag Other 1", "drag Stick 0", "drag Stick 0"}));
    s.Up(1, other);
    s.Up(0, stick);
    EXPECT_EQ(s.Only("end"), (V{"end Other 1", "end Stick 0"}));

    // pointer ids: the mouse's primary button is -1, its right button -2
    s.log.clear();
    InputFeed::MouseButton(1, true, stick);
    s.Frame();
    InputFeed::MouseMove(stick + Vector2{50, 0});
    s.Frame();
    InputFeed::MouseButton(1, false, stick + Vector2{50, 0});
    s.Frame();
    EXPECT_EQ(s.Only("down"), (V{"down Stick -2"}));
    EXPECT_EQ(s.Only("begin"), (V{"begin Stick -2"}));
}

TEST(UiEvents, MultiTouchOffLetsOnlyTheFirstFingerPlay) {
    Scene s;
    s.Box("A", nullptr, {-300, 0}, {200, 200});
    s.Box("B", nullptr, {300, 0}, {200, 200});
    Input::SetMultiTouchEnabled(false);
    s.Down(0, {240, 960});
    s.Tap(1, {840, 960});
    s.Up(0, {240, 960});
    EXPECT_EQ(s.Only("down"), (V{"down A 0"}));
    EXPECT_EQ(s.Only("click"), (V{"click A 0"}));
}

TEST(UiEvents, EnterExitAndPointerOverUi) {
    Scene s;
    GameObject* a = s.Box("A", nullptr, {0, 0}, {200, 200});
    s.Box("Inner", a, {0, 0}, {50, 50});
    auto& es = EventSystem::current();
    InputFeed::MouseMove({540, 960 + 80});  // over A, outside Inner
    s.Frame();
    EXPECT_TRUE(es.IsPointerOverGameObject());
    EXPECT_EQ(s.Only("enter"), (V{"enter A -1"}));
    InputFeed::MouseMove({540, 960});  // into Inner: A stays entered
    s.Frame();
    EXPECT_EQ(s.Only("enter"), (V{"enter A -1", "enter Inner -1"}));
    EXPECT_TRUE(s.Only("exit").empty());
    InputFeed::MouseMove({10, 10});
    s.Frame();
    EXPECT_EQ(s.Only("exit"), (V{"exit A -1", "exit Inner -1"})) << "in the order they were entered";
    EXPECT_FALSE(es.IsPointerOverGameObject());

    // a finger is over the UI while it is down on it, and leaves when lifted
    s.log.clear();
    s.Down(3, {540, 960});
    EXPECT_TRUE(es.IsPointerOverGameObject(3));
    EXPECT_FALSE(es.IsPointerOverGameObject(4));
    s.Up(3, {540, 960});
    EXPECT_FALSE(es.IsPointerOverGameObject(3));
    EXPECT_EQ(s.Only("exit"), (V{"exit Inner 3", "exit A 3"}));
}

TEST(UiEvents, RaycastSkipsWhatAMaskHides) {
    Scene s;
    GameObject* view = s.Box("View", nullptr, {0, 0}, {200, 200}, false);
    view->GetComponent<Image>()->raycastTarget = false;
    view->AddComponent<RectMask2D>();
    s.Box("Item", view, {0, 100}, {100, 100});  // sticks out above the view (which ends at +100)
    s.Tap(-1, {540, 960 + 70});                   // inside the view and the item
    s.Tap(-1, {540, 960 + 130});                  // on the item, outside the view
    EXPECT_EQ(s.Only("down"), (V{"down Item -1"}));
}

// The graphics a ray walks through are found once and kept: every kind of change must show in
// the next ray (and draw list) straight away, with or without a frame in between.
TEST(UiEvents, WhatARayFindsFollowsEveryChangeOfTheScreen) {
    Scene s;
    GameObject* a = s.Box("A", nullptr, {0, 0}, {400, 400}, false);
    GameObject* b = s.Box("B", nullptr, {0, 0}, {300, 300}, false);
    GameObject* shelf = GameObject::Create("Shelf", s.canvasGo->transform());
    shelf->SetActive(false);
    GameObject* c = nullptr;
    auto top = [&] {
        GameObject* g = EventSystem::current().Raycast(Scene::Centre()).gameObject.get();
        return g ? g->name() : std::string("nothing");
    };
    auto drawn = [&](const char* name) {
        std::vector<UiCanvasDraw> lists;
        UiSystem::Get().BuildDrawLists(lists);
        for (const UiCanvasDraw& l : lists)
            for (const UiDrawItem& it : l.items)
                if (it.graphic->name() == name) return true;
        return false;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* hit;
    };
    const Step steps[] = {
        {"as built", [] {}, "B"},
        {"B's image switched off", [&] { b->GetComponent<Image>()->SetEnabled(false); }, "A"},
        {"and on again", [&] { b->GetComponent<Image>()->SetEnabled(true); }, "B"},
        {"B moved aside, still over the point", [&] { RectTransform::Of(b)->SetAnchoredPosition({100, 0}); }, "B"},
        {"B shrunk away from the point", [&] { RectTransform::Of(b)->SetSizeDelta({10, 10}); }, "A"},
        {"B back", [&] {
             RectTransform::Of(b)->SetAnchoredPosition({0, 0});
             RectTransform::Of(b)->SetSizeDelta({300, 300});
         }, "B"},
        {"B put on a hidden shelf", [&] { b->transform()->SetParent(shelf->transform(), false); }, "A"},
        {"the shelf shown", [&] { shelf->SetActive(true); }, "B"},
        {"the shelf drawn first", [&] { shelf->transform()->SetAsFirstSibling(); }, "A"},
        {"a new picture on top", [&] { c = s.Box("C", nullptr, {0, 0}, {200, 200}, false); }, "C"},
        {"C sorting on its own, below the screen", [&] {
             auto* own = c->AddComponent<Canvas>();
             own->overrideSorting = true;
             own->sortingOrder = -1;
         }, "A"},
        {"C part of the screen again", [&] { c->GetComponent<Canvas>()->overrideSorting = false; }, "C"},
        {"C destroyed", [&] { Destroy(c); s.Frame(); }, "A"},
        {"A's image taken off", [&] { Destroy(a->GetComponent<Image>()); s.Frame(); }, "B"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.change();
        EXPECT_EQ(top(), st.hit);
        s.Frame();  // and after a frame, which lays out and raycasts the mouse
        EXPECT_EQ(top(), st.hit);
    }
    // a mask's own graphic is drawn or not by a plain switch (it takes hits either way)
    auto* mask = b->AddComponent<Mask>();
    EXPECT_TRUE(drawn("B"));
    mask->showMaskGraphic = false;
    EXPECT_FALSE(drawn("B"));
    EXPECT_EQ(top(), "B");
    mask->showMaskGraphic = true;
    EXPECT_TRUE(drawn("B"));
}
