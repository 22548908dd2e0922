/*
 * Checks layouts built from JSON data and the components that arrange or scroll their children.
 * The data tests parse a prefab, instantiate it, and then look at the linked components and at the
 * messages in the log. The others build objects in code, step a frame so that the layout runs, and
 * compare positions worked out from sizes, spacing and padding. Y points up, so later rows have
 * lower y values.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace eng;
using uitest::Scene;

namespace {
/// What a lobby layout binds its tab buttons to.
class TabTarget : public Component {
public:
    int weapons = 0;
    // The data names this method as a string in its onClick entry, so a rename here has to be made
    // there too.
    void OnWeaponsClick() { ++weapons; }
    BB_MESSAGES(TabTarget, Component, BB_MSG(TabTarget, OnWeaponsClick))
};

// `file` is the name that messages about the data carry. A parse error fails the test with its
// text and returns null, so callers assert the result before using it.
GameObject* Build(const std::string& json, const std::string& file, Transform* parent) {
    std::string err;
    auto prefab = ParsePrefab(json, "Prefabs/UI/Test", file, &err);
    EXPECT_TRUE(prefab) << err;
    return prefab ? Instantiate(prefab.get(), parent) : nullptr;
}
}  // namespace

TEST(UiLayout, LayoutFromDataWiresLinksAndBindsClicks) {
    Scene s;
    // Registered before the build, because the data refers to the component by this type name.
    ComponentRegistry::Register<TabTarget>("TabTarget");
    // Links are paths from the node that holds them: "." is the button itself, ".." its parent
    // panel with the TabTarget, and "Fill Area/Fill" goes down two levels from the slider.
    GameObject* panel = Build(R"({
      "name": "MainPanel",
      "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "TabTarget"}],
      "children": [
        {"name": "WeaponsButton",
         "transform": {"type": "RectTransform", "anchoredPosition": [-300, -800], "sizeDelta": [200, 120]},
         "components": [{"type": "Image", "color": "#4ec3f6"},
                        {"type": "Button", "targetGraphic": ".", "onClick": [{"target": "..", "method": "OnWeaponsClick"}]}],
         "children": [{"name": "Text", "components": [{"type": "Text", "text": "Weapons", "fontSize": 40, "alignment": "MiddleCenter"}]}]},
        {"name": "PlayerHpSlider",
         "transform": {"type": "RectTransform", "sizeDelta": [400, 30]},
         "components": [{"type": "Slider", "maxValue": 100, "value": 57, "fillRect": "Fill Area/Fill", "interactable": false}],
         "children": [{"name": "Fill Area", "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                       "children": [{"name": "Fill", "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal"}]}]}]}
      ]})", "assets/Prefabs/UI/Test.json", s.canvasGo->transform());
    ASSERT_NE(panel, nullptr);
    s.Frame();
    auto* slider = panel->transform()->Find("PlayerHpSlider")->gameObject()->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 57) << "the value is read after its maximum, whatever the order";
    ASSERT_NE(slider->fillRect.get(), nullptr);
    auto* fill = slider->fillRect->gameObject()->GetComponent<Image>();
    EXPECT_EQ(fill->type, Image::Type::Filled);
    // 57 of 100. The image is a horizontal fill, so the slider drives its fill amount.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.57f);
    auto* text = panel->transform()->Find("WeaponsButton/Text")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);

    // The panel is stretched over the whole canvas, so its centre is the screen's and the button
    // is at (240, 160).
    s.Tap(0, {540 - 300, 960 - 800});
    EXPECT_EQ(panel->GetComponent<TabTarget>()->weapons, 1);
    EXPECT_FALSE(Log::Contains("names a missing node"));
}

TEST(UiLayout, LinksToMissingNodesAreReportedWithFileAndNameAndSkipped) {
    Scene s;
    // Each of the four children has one link that leads nowhere; one of them, "Fill Area/Fil", is
    // only a misspelt path. The build must still give a usable panel.
    GameObject* root = Build(R"({
      "name": "GamePanel",
      "transform": {"type": "RectTransform", "sizeDelta": [1080, 1920]},
      "children": [
        {"name": "BossHpSlider", "components": [{"type": "Image"}, {"type": "Slider", "fillRect": "Fill Area/Fil", "value": 0.5}]},
        {"name": "BackButton", "components": [{"type": "Image"},
                                              {"type": "Button", "onClick": [{"target": "../NoSuchPanel", "method": "OnBackClick"}]}]},
        {"name": "ScrollView", "components": [{"type": "ScrollRect", "content": "Viewport/Content"}]},
        {"name": "Rename", "components": [{"type": "InputField", "textComponent": "Label", "characterLimit": 3, "text": "Hunter"}]}
      ]})", "assets/Prefabs/UI/GamePanel.json", s.canvasGo->transform());
    ASSERT_NE(root, nullptr);
    // The paths start at Canvas because the panel is instantiated under it. Changing the wording
    // of a message breaks this test, as the strings are matched literally.
    for (const char* what : {"assets/Prefabs/UI/GamePanel.json: Slider 'Canvas/GamePanel/BossHpSlider' field 'fillRect' names a missing node \"Fill Area/Fil\"",
                             "Button onClick of 'Canvas/GamePanel/BackButton' names a missing node \"../NoSuchPanel\"",
                             "ScrollRect 'Canvas/GamePanel/ScrollView' field 'content' names a missing node \"Viewport/Content\"",
                             "InputField 'Canvas/GamePanel/Rename' field 'textComponent' names a missing node \"Label\""})
        EXPECT_TRUE(Log::Contains(what)) << what;
    // the rest of the layout works
    auto* slider = root->transform()->Find("BossHpSlider")->gameObject()->GetComponent<Slider>();
    // The broken link stays null, yet the value from the data is still applied.
    EXPECT_EQ(slider->fillRect.get(), nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    auto* field = root->transform()->Find("Rename")->gameObject()->GetComponent<InputField>();
    EXPECT_EQ(field->text(), "Hun") << "the character limit holds for data too";
    // Nothing is checked after this tap: it only has to get through with the links missing.
    s.Tap(0, Scene::Centre());

    // a camera canvas may name a camera built after it: it is looked for until a frame has run
    GameObject* late = Build(R"({"name": "NameCanvas", "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": "/UICamera"}]})",
                             "assets/Scenes/1.json", nullptr);
    ASSERT_NE(late, nullptr);
    // No message yet right after the build, since the camera could still be created before a frame
    // runs.
    EXPECT_FALSE(Log::Contains("field 'worldCamera'"));
    // No such camera is ever made in this test, so once frames have run the link has to be
    // reported.
    s.Frame(3);
    EXPECT_TRUE(Log::Contains("assets/Scenes/1.json: Canvas 'NameCanvas' field 'worldCamera' names a missing node \"/UICamera\""));
    EXPECT_EQ(late->GetComponent<Canvas>()->eventCamera(), nullptr) << "without its camera it acts as an overlay";
}

// A list of 5 entries in a 2-column grid inside a clamped vertical scroll view.
TEST(UiLayout, GridFillsTheContentAndTheScrollViewMovesIt) {
    Scene s;
    GameObject* view = s.Box("ScrollView", nullptr, {0, 0}, {400, 300}, false);
    GameObject* viewport = s.Box("Viewport", view, {0, 0}, {400, 300}, false);
    RectTransform::Of(viewport)->SetAnchors({0, 0}, {1, 1});
    // With anchors at the corners and a zero size delta, the viewport keeps the size of the view.
    RectTransform::Of(viewport)->SetSizeDelta({0, 0});
    viewport->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create("Content", viewport->transform());
    auto* crt = RectTransform::Require(content);
    crt->SetAnchors({0, 1}, {1, 1});
    // With pivot and anchors at the top edge, the content grows downwards as its height is set,
    // and an anchored y of 0 shows the first row.
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 0});
    crt->SetAnchoredPosition({0, 0});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {180, 100};
    grid->spacing = {20, 20};
    grid->padding = {10, 10, 10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    // Takes the height from the grid's preferred height; until it has run, the content's height is
    // the zero set above.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    int clicks = 0;
    for (int i = 0; i < 5; ++i) {
        // The 10 x 10 size is only a start; the grid replaces it with its cell size.
        GameObject* cell = s.Box(std::to_string(i), content, {0, 0}, {10, 10}, false);
        cell->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
        cells.push_back(RectTransform::Of(cell));
    }
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = crt;
    scroll->viewport = RectTransform::Of(viewport);
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    s.Frame();

    // Five cells in two columns need three rows: 10 + 300 + 40 + 10 = 360.
    EXPECT_FLOAT_EQ(crt->rect().height, 10 + 3 * 100 + 2 * 20 + 10) << "three rows";
    EXPECT_EQ(cells[0]->rect().size(), (Vector2{180, 100}));
    // Positions count from the content's top centre: x = -200 + 10 + 90 = -100 and y = -10 - 50 =
    // -60. The next column is 180 + 20 further right, and the third row 2 * 120 lower, at -300.
    EXPECT_EQ(Vector2(cells[0]->localPosition()), (Vector2{-100, -60}));
    EXPECT_EQ(Vector2(cells[1]->localPosition()), (Vector2{100, -60}));
    EXPECT_EQ(Vector2(cells[4]->localPosition()), (Vector2{-100, -300}));
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "the top is shown";

    // dragging a cell scrolls the list and clicks nothing
    const Vector2 onCell0{540 - 100, 960 + 150 - 60};
    // The view's top edge is at 960 + 150, which puts the middle of cell 0 at (440, 1050).
    s.Down(0, onCell0);
    // Far enough to turn the press into a drag, so the button under the finger gets no click on
    // release.
    s.Move(0, onCell0 + Vector2{0, 30});
    s.Move(0, onCell0 + Vector2{0, 500});
    s.Up(0, onCell0 + Vector2{0, 500});
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 60) << "clamped at the bottom end: 360 of content in a 300 view";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    // 1 is the top and 0 the bottom. This also brings cell 0 back under the point tapped next.
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 0);
    s.Tap(0, onCell0);
    EXPECT_EQ(clicks, 1);
}

TEST(UiLayout, VerticalGroupStacksChildren) {
    Scene s;
    GameObject* list = s.Box("List", nullptr, {0, 0}, {300, 500}, false);
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    // Without forced expansion the spare height is not shared out, so the rows stay packed at the
    // top.
    v->childForceExpandHeight = false;
    v->childForceExpandWidth = false;
    v->childAlignment = TextAnchor::UpperCenter;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(RectTransform::Of(s.Box("R" + std::to_string(i), list, {0, 0}, {100, 50}, false)));
    // Switched off before the first frame, so the group never lays it out while active.
    rows[1]->gameObject()->SetActive(false);
    s.Frame();
    // The list's top is at 250, so the first row's centre is 250 - 25 = 225; the next visible one
    // is 50 + 10 lower, at 165.
    EXPECT_EQ(Vector2(rows[0]->localPosition()), (Vector2{0, 225}));
    EXPECT_EQ(Vector2(rows[2]->localPosition()), (Vector2{0, 165})) << "an inactive row takes no room";
    // Axis 1 is the vertical one: two active rows of 50 and one gap of 10.
    EXPECT_FLOAT_EQ(v->PreferredSize(1), 110);
}
