// Data files edited by hand: whatever is in them, a load answers with a message naming the place,
// never with an abort, a stack overflow or a build that does not end.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Log.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {

std::string Nested(int levels, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(levels), '[') + inner + std::string(static_cast<size_t>(levels), ']');
}

// Each reader that turns text into data, with the text that used to abort or overflow the stack.
TEST(JsonText, EveryReaderAnswersBadNumbersAndDeepNestingWithALine) {
    TestProcess proc;
    struct Case {
        const char* what;
        std::string text;
        const char* expect;
    };
    const std::string deep = "{\"name\": \"A\",\n \"children\": " + Nested(100000) + "}";
    const Case cases[] = {
        {"a number beyond a double", "{\n  \"name\": \"A\",\n  \"layer\": 1e400\n}", "Bad.json:3: does not parse: number overflow parsing '1e400'"},
        {"a negative one", "{\"name\": \"A\",\n\"scale\": [-1e999, 1, 1]}", "Bad.json:2: does not parse: number overflow"},
        {"100,000 levels", deep, "Bad.json:2: does not parse: nests deeper than 256 levels"},
        {"a syntax error", "{\n\"name\" \"A\"}", "Bad.json:2: does not parse: syntax error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* kind : {"prefab", "clip", "controller"}) {
            SCOPED_TRACE(kind);
            Log::ClearRecent();
            std::string err;
            if (std::string(kind) == "prefab") {
                EXPECT_EQ(ParsePrefab(c.text, "Prefabs/Bad", "Bad.json", &err), nullptr);
                EXPECT_NE(err.find(c.expect), std::string::npos) << err;
            } else if (std::string(kind) == "clip") {
                EXPECT_EQ(ParseAnimationClip(c.text, "Animations/Bad", "Bad.json"), nullptr);
                EXPECT_TRUE(Log::Contains(c.expect));
            } else {
                EXPECT_EQ(ParseAnimatorController(c.text, "AnimatorControllers/Bad", "Bad.json"), nullptr);
                EXPECT_TRUE(Log::Contains(c.expect));
            }
        }
    }
}

TEST(JsonText, ParseReportsTheByteAndLinesAreFoundByOffset) {
    nlohmann::json j;
    auto e = ParseJson(std::string_view("[1,\n 2,\n 3e999]"), j);
    ASSERT_TRUE(e);
    EXPECT_TRUE(j.is_null());
    const std::string text = "[1,\n 2,\n 3e999]";
    const LineIndex lines(text);
    EXPECT_EQ(lines.LineOf(e->offset), 3);
    EXPECT_EQ(lines.ColumnOf(e->offset), 6);  // the parser stops at the end of the number
    EXPECT_EQ(FindTooDeep(Nested(256)), std::nullopt);
    EXPECT_EQ(FindTooDeep(Nested(257)), 256u);
    EXPECT_EQ(FindTooDeep("[\"[[[[\\\"[[[\"]", 2), std::nullopt) << "brackets inside texts do not count";
    EXPECT_FALSE(ParseJson(std::string_view(Nested(256)), j));
}

// Lines are found in one pass: members, array elements, escaped keys and a repeated key (the kept value).
TEST(JsonText, MembersAndElementsGetTheirOwnLines) {
    const std::string text = "{\n \"a\": 1,\n \"b\\u00e9\": [\n  {\"c\": 2},\n  [3]\n ],\n \"a\": {\"d\": 4}\n}";
    Json doc;
    ASSERT_FALSE(ParseJson(std::string_view(text), doc));
    std::unordered_map<const Json*, int> lines;
    const LineIndex index(text);
    ForEachValueStart(doc, text, [&](const Json& n, size_t at) { lines[&n] = index.LineOf(at); });
    EXPECT_EQ(lines[&doc], 1);
    EXPECT_EQ(lines[&doc["b\xc3\xa9"]], 3);
    EXPECT_EQ(lines[&doc["b\xc3\xa9"][0]], 4);
    EXPECT_EQ(lines[&doc["b\xc3\xa9"][0]["c"]], 4);
    EXPECT_EQ(lines[&doc["b\xc3\xa9"][1]], 5);
    EXPECT_EQ(lines[&doc["a"]], 7);
    EXPECT_EQ(lines[&doc["a"]["d"]], 7);
}

// A scene of 40,000 objects names the line of its last fault (and loads in a blink: one pass, not one per member).
TEST(JsonText, ALargeSceneNamesTheRightLine) {
    TestProcess proc;
    std::string scene = "{\"objects\": [\n";
    constexpr int kObjects = 40000;
    for (int i = 0; i < kObjects; ++i) scene += "{\"name\": \"N" + std::to_string(i) + "\"},\n";
    scene += "{\"name\": \"Last\", \"colour\": 1}\n]}";
    TextAssets::Register("Scenes/Large", scene);
    Log::ClearRecent();
    SceneManager::LoadScene("Large");
    proc.StepFrames(1);
    EXPECT_NE(GameObject::Find("Last"), nullptr);
    EXPECT_TRUE(Log::Contains(":" + std::to_string(kObjects + 2) + ": unknown field 'colour' on object 'Last'"));
}

// Templates that include each other: a cycle is named and left out, and a build never grows without bound.
TEST(JsonText, TemplatesThatIncludeThemselvesAreNamedAndBounded) {
    TestProcess proc;
    TextAssets::Register("Prefabs/Loop", R"({"name": "Loop", "children": [{"prefab": "Prefabs/Loop"}, {"prefab": "Prefabs/Loop"}]})");
    TextAssets::Register("Prefabs/A", R"({"name": "A", "children": [{"prefab": "Prefabs/B"}]})");
    TextAssets::Register("Prefabs/B", R"({"name": "B", "children": [{"prefab": "Prefabs/A"}]})");
    Log::ClearRecent();
    GameObject* loop = InstantiatePath("Prefabs/Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->transform()->childCount(), 2);
    EXPECT_TRUE(Log::Contains("template 'Prefabs/Loop' includes itself (Prefabs/Loop -> Prefabs/Loop)"));

    Log::ClearRecent();
    GameObject* a = InstantiatePath("Prefabs/A");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->transform()->Find("B"), nullptr);
    EXPECT_TRUE(Log::Contains("includes itself (Prefabs/A -> Prefabs/B -> Prefabs/A)"));

    // No cycle, but each level doubles: 2^20 objects are refused past the budget, not built.
    for (int i = 0; i < 20; ++i)
        TextAssets::Register("Prefabs/D" + std::to_string(i),
                             "{\"name\": \"D\", \"children\": [{\"prefab\": \"Prefabs/D" + std::to_string(i + 1) +
                                 "\"}, {\"prefab\": \"Prefabs/D" + std::to_string(i + 1) + "\"}]}");
    TextAssets::Register("Prefabs/D20", R"({"name": "Leaf"})");
    Log::ClearRecent();
    ASSERT_NE(InstantiatePath("Prefabs/D0"), nullptr);
    EXPECT_TRUE(Log::Contains("more than 100000 objects in one build; the rest is left out"));
}

// Numbers that do not fit the field are refused with the field named; the rest of the object still loads.
TEST(JsonText, NumbersThatDoNotFitTheirFieldAreRefused) {
    TestProcess proc;
    struct Case {
        const char* text;
        const char* expect;
    };
    const Case cases[] = {
        {R"({"name": "A", "layer": 1e10})", "field 'layer': 10000000000.0 is out of range"},  // was undefined: a float cast
        {R"({"name": "A", "layer": -3000000000})", "field 'layer': -3000000000 is out of range"},
        {R"({"name": "A", "layer": 18446744073709551615})", "is out of range"},
        {R"({"name": "A", "position": [1e300, 0, 0]})", "field 'position': 1e+300 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::ClearRecent();
        auto p = ParsePrefab(c.text, "Prefabs/N", "N.json");
        ASSERT_TRUE(p);
        GameObject* g = Instantiate(p.get());
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->name(), "A");
        EXPECT_EQ(g->layer(), 0);
        EXPECT_TRUE(Log::Contains(c.expect));
    }
}

// Every root of a scene exists before the first one wakes, so an Awake can find one further down the file.
struct FindsCamera : Component {
    bool found = false;
    void Awake() override { found = GameObject::Find("Camera") != nullptr; }
};

TEST(SceneFromData, EveryRootExistsBeforeTheFirstWakes) {
    TestProcess proc;
    ComponentRegistry::Register<FindsCamera>("FindsCamera");
    TextAssets::Register("Scenes/Order", R"({"objects": [
        {"name": "Controller", "components": [{"type": "FindsCamera"}]},
        {"name": "Hidden", "active": false},
        {"name": "Camera"}]})");
    SceneManager::LoadScene("Order");
    proc.StepFrames(1);
    GameObject* controller = GameObject::Find("Controller");
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->GetComponent<FindsCamera>()->found);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "an inactive root stays inactive";
}

}  // namespace
