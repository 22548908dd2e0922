/*
 * Checks who shares a material and who holds a copy, for renderers set up in code, prefabs read
 * from JSON and cloned objects. It also covers the defaults of unset properties, the blend state
 * and the reporting of bad data. The data tests register their texts first, then load them through
 * Resources or InstantiatePath and inspect the resulting renderers. Sharing is judged by comparing
 * pointers, since equal values would not tell a copy from the original.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Log.h"
#include "platform/headless/TestProcess.h"

using namespace eng;

namespace {
// Takes its own reference to the material, so the caller's pointer stays valid and one material
// can be given to several renderers.
MeshRenderer* MakeRenderer(const char* name, std::shared_ptr<Material> m) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MeshFilter>()->sharedMesh = Mesh::Cube();
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(m));
    return r;
}
}  // namespace

TEST(RenderMaterial, OwnCopyOnFirstAskSharedOtherwise) {
    TestProcess proc;
    auto shared = Material::Create();
    shared->name = "Body";
    shared->SetColor({0.2f, 0.4f, 0.6f, 1});
    MeshRenderer* a = MakeRenderer("A", shared);
    MeshRenderer* b = MakeRenderer("B", shared);

    // The first call swaps the copy into the renderer's slot. The raw pointer is good until
    // SetSharedMaterial below drops that copy, so own must not be used after it.
    Material* own = a->material();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(a->material(), own);  // later asks give the same copy
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_TRUE(a->HasInstancedMaterial());
    EXPECT_EQ(own->name, "Body (Instance)");
    EXPECT_EQ(own->color(), shared->color());

    // fading one monster leaves the other alone
    own->SetColor({0.2f, 0.4f, 0.6f, 0});
    // Colour, queue and keyword are each checked on b, because a copy that still shared one of
    // them with its source would leak the fade.
    own->SetBlendPreset(Material::BlendPreset::Fade);
    EXPECT_EQ(b->sharedMaterial()->color().a, 1);
    EXPECT_EQ(b->sharedMaterial()->renderQueue(), RenderQueue::Geometry);
    EXPECT_FALSE(b->sharedMaterial()->IsKeywordEnabled("_ALPHABLEND_ON"));

    // editing the shared one is seen by everyone still sharing it, not by the copy
    b->sharedMaterial()->SetFloat("_Fill", 0.25f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Fill"), 0.25f);
    // The copy was made before _Fill was set on the shared material, so it has no such value and
    // reads 0.
    EXPECT_FLOAT_EQ(own->GetFloat("_Fill"), 0.0f);

    // handing a renderer a shared material again drops its copy
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->HasInstancedMaterial());
    EXPECT_EQ(a->sharedMaterial(), shared.get());

    // materials() copies every slot once
    b->SetSharedMaterials({shared, Material::Gray()});
    auto all = b->materials();
    // Must stop the test on failure, as both slots are indexed next.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0], shared.get());
    EXPECT_NE(all[1], Material::Gray().get());
    // A second call returns the same pointers, so edits made through the first result are not
    // lost.
    EXPECT_EQ(b->materials(), all);
}

TEST(RenderMaterial, GrayIsOneSharedAssetAndPropertiesHaveDefaults) {
    TestProcess proc;
    Material* gray = Resources::Load<Material>("Materials/Gray");
    ASSERT_NE(gray, nullptr);
    // The path and the accessor must lead to one object, otherwise an edit made through one would
    // be missed through the other.
    EXPECT_EQ(Material::Gray().get(), gray);
    EXPECT_EQ(gray->shader, Shaders::Gray);

    Material m;
    EXPECT_EQ(m.color(), Color::White());     // a missing colour reads white
    EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);  // a missing float reads 0
    EXPECT_EQ(m.mainTexture(), nullptr);
    EXPECT_EQ(m.renderQueue(), RenderQueue::Geometry);
    EXPECT_FALSE(m.blending());
    m.SetRenderQueue(3000);
    EXPECT_EQ(m.renderQueue(), 3000);
    // -1 means no override, so the queue comes from the shader again and not from the 3000 set
    // before.
    m.SetRenderQueue(-1);  // back to the shader's own
    EXPECT_EQ(m.renderQueue(), RenderQueue::Geometry);
    // "_SrcBlend" 5 / "_DstBlend" 10 is ordinary alpha blending
    m.SetInt("_SrcBlend", 5);
    m.SetInt("_DstBlend", 10);
    m.SetInt("_ZWrite", 0);
    // The integers are looked up as blend factors. With these two the result is source * a +
    // target * (1 - a), so an alpha of 0.25 takes a quarter from the source.
    EXPECT_EQ(m.srcBlend(), BlendFactor::SrcAlpha);
    EXPECT_EQ(m.dstBlend(), BlendFactor::OneMinusSrcAlpha);
    EXPECT_FALSE(m.zWrite());
    EXPECT_TRUE(m.blending());
    // a factor outside the table falls back rather than reaching the GPU
    m.SetInt("_SrcBlend", 42);
    EXPECT_EQ(m.srcBlend(), BlendFactor::One);
    // Nothing was set on this material, so its transparent queue comes from the shader alone.
    EXPECT_EQ(Material(Shaders::Particle).renderQueue(), RenderQueue::Transparent);
}

TEST(RenderMaterial, DataFilesNameSharedMaterialsOrDescribeTheirOwn) {
    TestProcess proc;
    auto tex = Texture::Create(2, 2, Color::Red());
    // Registered before anything loads the material, which names this texture by path.
    Resources::Register<Texture>("Textures/Strip", tex);
    TextAssets::Register("Materials/Warning", R"({"shader": "Fill", "color": "#ff0000", "blend": "fade",
                                                 "floats": {"_Fill": 0.0}, "mainTexture": "Textures/Strip"})");
    // The first slot names a material by path and the second describes one in place, so both forms
    // are covered in one list.
    TextAssets::Register("Prefabs/Strike", R"({"name": "Strike", "components": [
        {"type": "MeshFilter", "mesh": {"primitive": "Cube", "size": [1, 0.1, 4]}},
        {"type": "MeshRenderer", "materials": ["Materials/Warning", {"color": [0, 1, 0, 0.5], "blend": "transparent"}]}
    ]})");
    GameObject* a = InstantiatePath("Prefabs/Strike");
    // A second instance is needed to tell a shared material from one built per object.
    GameObject* b = InstantiatePath("Prefabs/Strike");
    ASSERT_TRUE(a && b);
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    ASSERT_EQ(ra->materialCount(), 2);
    Material* warn = ra->sharedMaterials()[0].get();
    EXPECT_EQ(warn, rb->sharedMaterials()[0].get());  // a named material is shared by every copy
    EXPECT_EQ(warn, Resources::Load<Material>("Materials/Warning"));
    EXPECT_EQ(warn->shader, Shaders::Fill);
    EXPECT_EQ(warn->color(), Color::Red());
    EXPECT_EQ(warn->mainTexture(), tex);
    EXPECT_EQ(warn->renderQueue(), RenderQueue::Transparent);
    // The file says just "fade", so the queue above and this source factor must both come from the
    // preset.
    EXPECT_EQ(warn->GetInt("_SrcBlend"), 5);
    const Material* inlineMat = ra->sharedMaterials()[1].get();
    // "transparent" is a different preset from "fade": it switches on the premultiply keyword.
    EXPECT_TRUE(inlineMat->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    EXPECT_FLOAT_EQ(inlineMat->color().a, 0.5f);
    // The third entry of the mesh size in the prefab, 4, must reach the renderer's bounds.
    EXPECT_NEAR(ra->bounds().size().z, 4.0f, 1e-4f);

    // a copy of a live object shares its materials and mesh as the original did
    ra->material()->SetFloat("_Fill", 0.7f);
    // ra has just replaced the named material in its first slot with its own copy. The clone must
    // share that copy, so the expected pointer is no longer warn.
    GameObject* c = Instantiate(a);
    auto* rc = c->GetComponent<MeshRenderer>();
    EXPECT_EQ(rc->sharedMaterials()[0].get(), ra->sharedMaterial());
    EXPECT_EQ(c->GetComponent<MeshFilter>()->sharedMesh, a->GetComponent<MeshFilter>()->sharedMesh);
}

TEST(RenderMaterial, BadMaterialDataIsReportedWithFileAndEntry) {
    TestProcess proc;
    // Two entries are wrong and one is right, to show that a bad entry does not cost the good one.
    TextAssets::Register("Materials/Broken", R"({"color": "blue-ish", "blend": "glow", "floats": {"_Fill": 0.5}})");
    Material* m = Resources::Load<Material>("Materials/Broken");
    ASSERT_NE(m, nullptr);  // what is right is kept
    EXPECT_FLOAT_EQ(m->GetFloat("_Fill"), 0.5f);
    // The rejected colour leaves the property unset, so it reads the default white.
    EXPECT_EQ(m->color(), Color::White());
    EXPECT_TRUE(Log::Contains("Materials/Broken"));
    EXPECT_TRUE(Log::Contains("color"));
    EXPECT_TRUE(Log::Contains("blend"));

    TextAssets::Register("Prefabs/BadRef", R"({"name": "X", "components": [
        {"type": "MeshRenderer", "material": "Materials/DoesNotExist"}]})");
    // A missing material does not stop the prefab: the object is built with an empty slot, and the
    // log names the path.
    GameObject* go = InstantiatePath("Prefabs/BadRef");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);
    EXPECT_TRUE(Log::Contains("Materials/DoesNotExist"));
}
