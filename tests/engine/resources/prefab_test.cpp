/*
 * Checks how JSON templates become objects: component types and their fields are registered by
 * name, ParsePrefab turns text into a template, and Instantiate builds the live tree from it. The
 * tests rely on a split between two kinds of fault. Text that is not valid JSON yields no
 * template, while an unknown or ill-typed entry is logged with its file and line and the rest
 * still loads. References between nodes are resolved after the whole tree has been built and
 * before Awake runs. Types must be registered before a template that uses them is parsed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/resources/NodeRef.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {
// Has one member of each kind the tests load: float, int, string, vector, colour and list. The
// defaults for speed and lives differ from the values in the data, so a field that was silently
// skipped shows up.
struct Mover : Component {
    float speed = 1;
    int lives = 3;
    std::string label;
    Vector3 target{0};
    Color tint;
    std::vector<int> steps;
};
// The strings are the names used in the data, and a key that is not listed here is reported as an
// unknown field. Each test that uses Mover calls this after starting its process.
void RegisterMover() {
    ComponentRegistry::Register<Mover>("Mover")
        .Field("speed", &Mover::speed)
        .Field("lives", &Mover::lives)
        .Field("label", &Mover::label)
        .Field("target", &Mover::target)
        .Field("tint", &Mover::tint)
        .Field("steps", &Mover::steps);
}
}  // namespace

TEST(Prefab, FieldsPoseChildrenAndNestedTemplates) {
    TestProcess proc;
    RegisterMover();
    // Registered under a path because the Hero template below pulls it in by that path; its layer
    // and speed must come through the nesting.
    TextAssets::Register("Prefabs/Inner", R"({"name":"Inner","layer":9,"components":[{"type":"Mover","speed":7}]})");
    auto p = ParsePrefab(R"({
      "name": "Hero", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [{"type": "Mover", "speed": 2.5, "lives": 5, "label": "弓手", "target": [4, 5, 6],
                      "tint": "#ff0000", "steps": [1, 2, 3]}],
      "children": [{"name": "Weapon", "active": false}, {"prefab": "Prefabs/Inner", "position": [0, 1, 0]}]
    })", "Prefabs/Hero", "Hero.json");
    ASSERT_TRUE(p);
    GameObject* g = Instantiate(p.get());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->name(), "Hero");
    EXPECT_EQ(g->layer(), 8);
    EXPECT_TRUE(math::Approximately(g->transform()->position(), Vector3{1, 2, 3}));
    // Rotation is given as Euler angles in degrees; the tolerance covers the conversion to the
    // stored rotation and back.
    EXPECT_NEAR(g->transform()->eulerAngles().y, 90, 1e-3);
    auto* m = g->GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->lives, 5);
    EXPECT_EQ(m->label, "弓手");
    EXPECT_EQ(m->tint, Color(1, 0, 0, 1));
    EXPECT_EQ(m->steps, (std::vector<int>{1, 2, 3}));
    Transform* weapon = g->transform()->Find("Weapon");
    ASSERT_NE(weapon, nullptr);
    EXPECT_FALSE(weapon->gameObject()->activeSelf());
    Transform* inner = g->transform()->Find("Inner");
    ASSERT_NE(inner, nullptr);
    // The nested template keeps its own layer 9 and does not take over the parent's 8.
    EXPECT_EQ(inner->gameObject()->layer(), 9);
    EXPECT_FLOAT_EQ(inner->gameObject()->GetComponent<Mover>()->speed, 7.0f);
    // The position written beside "prefab" places the nested root relative to its parent. The
    // parent's scale of 2 affects only the world position, which would be (1, 4, 3).
    EXPECT_TRUE(math::Approximately(inner->localPosition(), Vector3{0, 1, 0}));
}

TEST(Prefab, BadDataNamesTheFileLineAndFieldAndTheRestStillLoads) {
    TestProcess proc;
    RegisterMover();
    struct Case { const char* text; const char* expect; };
    const Case cases[] = {
        {"{\n  \"name\": \"A\",\n  \"components\": [\n    {\"type\": \"Mover\", \"sped\": 2}\n  ]\n}", "Bad.json:4: 'Mover' has no field 'sped'"},
        {"{\n  \"name\": \"A\",\n  \"components\": [\n    {\"type\": \"Nope\"}\n  ]\n}", "Bad.json:4: unknown component 'Nope'"},
        {"{\n  \"name\": \"A\",\n  \"components\": [{\"type\": \"Mover\",\n \"lives\": \"three\"}]\n}", "Bad.json:4: field 'lives' of 'Mover': expected a number"},
        {"{\n  \"name\": \"A\",\n  \"positon\": [0, 0, 0]\n}", "Bad.json:3: unknown field 'positon'"},
    };
    for (const auto& c : cases) {
        // Cleared before parsing and not just before building, so a message is found whichever of
        // the two steps logs it, and one from an earlier case cannot satisfy this one.
        Log::ClearRecent();
        auto p = ParsePrefab(c.text, "Prefabs/Bad", "Bad.json");
        // A wrong field or component name is not a parse failure: a template must still come back.
        ASSERT_TRUE(p) << c.text;
        GameObject* g = Instantiate(p.get());
        ASSERT_NE(g, nullptr);            // the object is still built
        EXPECT_EQ(g->name(), "A");
        EXPECT_TRUE(Log::Contains(c.expect)) << "expected: " << c.expect;
    }
    // one bad field loses nothing else of its component
    Log::ClearRecent();
    auto mixed = ParsePrefab(R"({"name":"M","components":[{"type":"Mover","speed":"fast","lives":9,"bogus":1,"label":"x"}]})",
                             "Prefabs/Mixed", "Mixed.json");
    GameObject* m = Instantiate(mixed.get());
    ASSERT_NE(m, nullptr);
    // "lives" and "label" come after the faulty "speed" and "bogus" entries, so loading has to
    // carry on past each fault within the same component.
    EXPECT_EQ(m->GetComponent<Mover>()->lives, 9);
    EXPECT_EQ(m->GetComponent<Mover>()->label, "x");
    EXPECT_TRUE(Log::Contains("field 'speed' of 'Mover'"));
    EXPECT_TRUE(Log::Contains("has no field 'bogus'"));
    std::string err;
    EXPECT_FALSE(ParsePrefab("{\n \"name\": \"A\",\n \"x\": [1, 2\n}", "Prefabs/Broken", "Broken.json", &err));
    EXPECT_NE(err.find("Broken.json:4"), std::string::npos) << err;
    // a missing template is an error line and a null, not a crash
    EXPECT_EQ(InstantiatePath("Prefabs/DoesNotExist"), nullptr);
    EXPECT_TRUE(Log::Contains("Prefabs/DoesNotExist"));
}

// A 3D template links its parts by path; every link is in place before the first Awake, even one that
// names a node further down the file, and each linked type hears where its entry stands.
namespace {
// Awake stores whether both links were set at that moment; looking at them after Instantiate could
// not tell whether they arrived too late.
struct Aim : Component {
    NodeRef<Transform> muzzle;
    NodeRef<Mover> legs;
    bool linkedAtAwake = false;
    std::string where;
    void Awake() override { linkedAtAwake = muzzle && legs; }
};
}  // namespace

TEST(Prefab, LinksResolveOnceTheWholeTreeExistsAndKnowTheirEntry) {
    TestProcess proc;
    RegisterMover();
    auto b = ComponentRegistry::Register<Aim>("Aim");
    NodeField(b, "muzzle", &Aim::muzzle);
    // The path names a node, but the reference is typed as Mover, so it has to resolve to that
    // component on the "Base" node.
    NodeField(b, "legs", &Aim::legs);
    // Runs once the links have been made and keeps the location of the component's entry, the
    // third line of the text below.
    b.OnLinked([](Aim& a, const LoadContext& ctx) { a.where = ctx.Where(); });
    auto p = ParsePrefab(R"({"name": "Turret",
  "components": [
    {"type": "Aim", "muzzle": "Barrel/Muzzle", "legs": "Base"}],
  "children": [{"name": "Barrel", "children": [{"name": "Muzzle"}]},
               {"name": "Base", "components": [{"type": "Mover"}]}]})",
                         "Prefabs/Turret", "Turret.json");
    ASSERT_TRUE(p);
    Log::ClearRecent();
    GameObject* g = Instantiate(p.get());
    ASSERT_NE(g, nullptr);
    auto* aim = g->GetComponent<Aim>();
    EXPECT_TRUE(aim->linkedAtAwake);
    // Paths start at the object that holds the component, and "Barrel/Muzzle" goes down two levels
    // from it.
    EXPECT_EQ(aim->muzzle.get(), g->transform()->Find("Barrel/Muzzle"));
    EXPECT_EQ(aim->where, "Turret.json:3");
    EXPECT_FALSE(Log::Contains("missing node"));

    // A copy of the live tree links its own parts, not the original's.
    GameObject* copy = Instantiate(static_cast<const GameObject*>(g));
    ASSERT_NE(copy, nullptr);
    // If the reference were simply copied, it would still point into the first turret, and moving
    // or destroying that one would affect the copy.
    EXPECT_EQ(copy->GetComponent<Aim>()->muzzle.get(), copy->transform()->Find("Barrel/Muzzle"));

    auto broken = ParsePrefab(R"({"name": "Turret", "components": [{"type": "Aim", "muzzle": "Barel"}]})", "Prefabs/T", "T.json");
    Log::ClearRecent();
    // A link that cannot be resolved does not stop the build: the object is created, the field
    // stays empty and the log names the component, object, field and path.
    ASSERT_NE(Instantiate(broken.get()), nullptr);
    EXPECT_TRUE(Log::Contains("T.json: Aim 'Turret' field 'muzzle' names a missing node \"Barel\"; left unset"));
}
