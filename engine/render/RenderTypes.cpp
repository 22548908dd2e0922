// Render components and assets as data files know them.
#include <mutex>

#include "engine/core/Statics.h"
#include "engine/core/Runtime.h"
#include "engine/render/AssetJson.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Log.h"

namespace eng {

// ---------------------------------------------------------------- value types

/// Enums by name ("Cone") or by number.
template <class E>
bool ReadNamedEnum(const Json& j, E& out, std::string& err, std::initializer_list<std::pair<const char*, E>> names) {
    // An integer is taken as the enumerator's own value, so 2 reads as ParticleShape::Cone. The
    // enum converters below write this form, which is why this branch must stay for written data
    // to read back.
    if (j.is_number_integer()) {
        out = static_cast<E>(j.get<int>());
        return true;
    }
    // Names are compared exactly, including case: "Cone" matches and "cone" does not. A string
    // without a match falls through to the error below.
    if (j.is_string()) {
        for (auto& [n, v] : names)
            if (j.get<std::string>() == n) {
                out = v;
                return true;
            }
    }
    // Reached by an unknown name and by any other JSON type, including 2.0, which the parser holds
    // as a float and not as an integer. The message is built from the same list that was searched,
    // so the two can't drift apart.
    std::string list;
    for (auto& [n, v] : names) list += (list.empty() ? "" : ", ") + std::string(n);
    err = "expected one of " + list;
    return false;
}

template <>
struct JsonConvert<Rect> {
    // Fills all four members through a pointer to the first, so x, y, width and height must stay
    // adjacent floats in this order. Write lists them in the same order: [0, 0, 1, 0.5] is a
    // rectangle 1 wide and 0.5 high.
    static bool Read(const Json& j, Rect& o, std::string& e) { return ReadFloats<4>(j, &o.x, e); }
    static Json Write(const Rect& r) { return Json::array({r.x, r.y, r.width, r.height}); }
};
/// A number, or [min, max].
template <>
struct JsonConvert<MinMaxFloat> {
    static bool Read(const Json& j, MinMaxFloat& o, std::string& e) {
        // A single number sets both ends: 3 gives min 3 and max 3, a constant.
        if (j.is_number()) {
            o = MinMaxFloat(j.get<float>());
            return true;
        }
        float v[2];
        if (!ReadFloats<2>(j, v, e)) {
            // Replaces the message from ReadFloats, since a plain number would have been accepted
            // too. `o` is assigned only after a full read, so a failure leaves it as it was.
            e = "expected a number or [min, max]";
            return false;
        }
        o = MinMaxFloat(v[0], v[1]);
        return true;
    }
    static Json Write(const MinMaxFloat& v) {
        // Equal ends collapse to the short form: {5, 5} is written as 5 and {1, 2} as [1, 2]. Read
        // accepts both, so either form restores the same pair.
        return v.min == v.max ? Json(v.min) : Json::array({v.min, v.max});
    }
};
/// A colour, or {"min": colour, "max": colour}.
template <>
struct JsonConvert<MinMaxColor> {
    static bool Read(const Json& j, MinMaxColor& o, std::string& e) {
        // An object is taken as a range and must have both ends; every other JSON type goes to the
        // Color converter below and becomes a constant.
        if (j.is_object()) {
            Color a, b;
            if (!j.contains("min") || !j.contains("max")) {
                e = "expected {\"min\": colour, \"max\": colour}";
                return false;
            }
            // Both ends are read into locals first, so a bad "max" can't leave `o` with only its
            // "min" changed.
            if (!JsonConvert<Color>::Read(j["min"], a, e) || !JsonConvert<Color>::Read(j["max"], b, e)) return false;
            o = MinMaxColor(a, b);
            return true;
        }
        Color c;
        if (!JsonConvert<Color>::Read(j, c, e)) return false;
        o = MinMaxColor(c);
        return true;
    }
    static Json Write(const MinMaxColor& v) {
        // Mirrors Read: a constant colour is written as one plain colour, and the object form
        // appears only when the ends differ.
        if (v.min == v.max) return JsonConvert<Color>::Write(v.max);
        return Json{{"min", JsonConvert<Color>::Write(v.min)}, {"max", JsonConvert<Color>::Write(v.max)}};
    }
};
/// {"time", "count", "cycles", "interval"}; missing entries keep their defaults.
template <>
struct JsonConvert<ParticleBurst> {
    static bool Read(const Json& j, ParticleBurst& o, std::string& e) {
        if (!j.is_object()) {
            e = "expected a burst {\"time\", \"count\", \"cycles\", \"interval\"}";
            return false;
        }
        // Entries go straight into `o` as they are met, which is how absent keys keep their
        // defaults. It also means that a failure part way leaves the entries already read in
        // place.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            // Checked before the key is looked at, so an unknown key with a string value is
            // reported as a wrong type and not as an unknown key.
            if (!it.value().is_number()) {
                e = "burst '" + k + "' expected a number";
                return false;
            }
            if (k == "time") o.time = it.value().get<float>();
            else if (k == "count") o.count = it.value().get<int>();
            else if (k == "cycles") o.cycles = it.value().get<int>();
            else if (k == "interval") o.interval = it.value().get<float>();
            else {
                e = "a burst has no '" + k + "'";
                return false;
            }
        }
        return true;
    }
    static Json Write(const ParticleBurst& b) {
        return Json{{"time", b.time}, {"count", b.count}, {"cycles", b.cycles}, {"interval", b.interval}};
    }
};

// Defines the JsonConvert pair for one enum. The list is variadic because the preprocessor splits
// {"Cone", ParticleShape::Cone} at its comma, and __VA_ARGS__ puts the pieces back together. Names
// are accepted on reading but numbers are written, so a file that said "Cone" comes back as 2, and
// renumbering an enumerator changes what written data means.
#define BB_NAMED_ENUM(E, ...)                                                                        \
    template <>                                                                                      \
    struct JsonConvert<E> {                                                                          \
        static bool Read(const Json& j, E& o, std::string& e) { return ReadNamedEnum<E>(j, o, e, {__VA_ARGS__}); } \
        static Json Write(const E& v) { return static_cast<int>(v); }                                \
    };
// These specialisations must be declared ahead of any code that would instantiate JsonConvert for
// the same enum, so they sit before the registrations. A new enumerator needs an entry in its list
// before data can refer to it by name.
BB_NAMED_ENUM(CameraClearFlags, {"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor},
              {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing})
BB_NAMED_ENUM(LightType, {"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point})
BB_NAMED_ENUM(LightShadows, {"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft})
BB_NAMED_ENUM(ParticleShape, {"Sphere", ParticleShape::Sphere}, {"Hemisphere", ParticleShape::Hemisphere},
              {"Cone", ParticleShape::Cone}, {"Box", ParticleShape::Box}, {"Circle", ParticleShape::Circle},
              {"Point", ParticleShape::Point})
BB_NAMED_ENUM(ParticleSimulationSpace, {"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World})
BB_NAMED_ENUM(ParticleRenderMode, {"Billboard", ParticleRenderMode::Billboard}, {"Stretch", ParticleRenderMode::Stretch},
              {"HorizontalBillboard", ParticleRenderMode::HorizontalBillboard},
              {"VerticalBillboard", ParticleRenderMode::VerticalBillboard}, {"Mesh", ParticleRenderMode::Mesh})
BB_NAMED_ENUM(ParticleSystem::StopAction, {"None", ParticleSystem::StopAction::None},
              {"Disable", ParticleSystem::StopAction::Disable}, {"Destroy", ParticleSystem::StopAction::Destroy})
#undef BB_NAMED_ENUM

// ---------------------------------------------------------------- asset references

bool JsonConvert<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& o, std::string& e) {
    // An object describes a material in place; anything else is handed on as a path reference.
    if (j.is_object()) {
        std::vector<std::string> errors;
        auto m = Material::FromJson(j, &errors);
        o = m;  // what did read is kept even when some entry was wrong
        if (!errors.empty()) {
            // Only the first error reaches the caller, though one error of any kind is enough to
            // return false.
            e = "material: " + errors.front();
            return false;
        }
        return true;
    }
    // The path may have to be loaded, so the loaders are put in place first. Repeated calls cost
    // little because the installation runs once.
    InstallRenderLoaders();
    return AssetRefs<Material>::ReadPath(j, o, e);
}

bool JsonConvert<std::shared_ptr<Mesh>>::Read(const Json& j, std::shared_ptr<Mesh>& o, std::string& e) {
    // Only an object is a mesh description; a path, or any other JSON type, is left to ReadPath to
    // accept or refuse.
    if (!j.is_object()) {
        InstallRenderLoaders();
        return AssetRefs<Mesh>::ReadPath(j, o, e);
    }
    if (!j.contains("primitive") || !j["primitive"].is_string()) {
        e = "a mesh description needs a \"primitive\"";
        return false;
    }
    const std::string kind = j["primitive"].get<std::string>();
    // Gives the default both when the key is absent and when its value is not a number, without
    // reporting an error.
    auto num = [&](const char* k, float def) {
        auto it = j.find(k);
        return (it != j.end() && it->is_number()) ? it->get<float>() : def;
    };
    // Limits a count to 3..256: 1 becomes 3 and 1000 becomes 256. Only integers count, so 24.0
    // gives the default and not 24.
    auto seg = [&](const char* k, int def) {
        auto it = j.find(k);
        return (it != j.end() && it->is_number_integer()) ? std::clamp(it->get<int>(), 3, 256) : def;
    };
    // Rejects unknown keys so that a misspelt one is reported and not silently replaced by a
    // default. The list is shared by all primitives, so "rings" on a Cube passes here and has no
    // effect. A parameter added to any branch below must be listed too.
    for (auto it = j.begin(); it != j.end(); ++it) {
        static const char* known[] = {"primitive", "size", "radius", "height", "segments", "rings", "innerRadius",
                                      "width", "depth", "subdivisions"};
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) == std::end(known)) {
            e = "a mesh description has no '" + it.key() + "'";
            return false;
        }
    }
    // The result is built in a local and moved to `o` at the end, so an unknown kind or a bad size
    // leaves the caller's mesh alone.
    std::shared_ptr<Mesh> m;
    // "size" is read as a vector and can fail, unlike the numeric parameters of the other kinds.
    // For Plane, "subdivisions" goes through num, then is truncated and raised to at least 1: 2.9
    // becomes 2 and 0 becomes 1.
    if (kind == "Cube") {
        Vector3 size{1, 1, 1};
        if (j.contains("size") && !JsonConvert<Vector3>::Read(j["size"], size, e)) return false;
        m = Mesh::Cube(size);
    } else if (kind == "Sphere") m = Mesh::Sphere(num("radius", 0.5f), seg("segments", 16), seg("rings", 12));
    else if (kind == "Cylinder") m = Mesh::Cylinder(num("radius", 0.5f), num("height", 2), seg("segments", 16));
    else if (kind == "Capsule") m = Mesh::Capsule(num("radius", 0.5f), num("height", 2), seg("segments", 16), seg("rings", 8));
    else if (kind == "Cone") m = Mesh::Cone(num("radius", 0.5f), num("height", 1), seg("segments", 16));
    else if (kind == "Plane") m = Mesh::Plane(num("width", 10), num("depth", 10), std::max(1, static_cast<int>(num("subdivisions", 1))));
    else if (kind == "Quad") m = Mesh::Quad(num("width", 1), num("height", 1));
    else if (kind == "Disc") m = Mesh::Disc(num("radius", 0.5f), seg("segments", 32));
    else if (kind == "Ring") m = Mesh::Ring(num("innerRadius", 0.4f), num("radius", 0.5f), seg("segments", 32));
    else {
        e = "unknown primitive \"" + kind + "\"";
        return false;
    }
    o = std::move(m);
    return true;
}

Json JsonConvert<std::shared_ptr<Mesh>>::Write(const std::shared_ptr<Mesh>& v) { return AssetRefs<Mesh>::Write(v); }

bool JsonConvert<std::shared_ptr<Sprite>>::Read(const Json& j, std::shared_ptr<Sprite>& o, std::string& e) {
    // A string with a colon names a sprite inside an atlas: "Icons:star" loads
    // "SpriteAtlases/Icons" and asks it for "star". The split is at the first colon, so "a:b:c"
    // means atlas "a" and sprite "b:c", and an ordinary sprite path can't contain a colon.
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        const auto colon = s.find(':');
        if (colon != std::string::npos) {
            const std::string atlasName = s.substr(0, colon), spriteName = s.substr(colon + 1);
            const SpriteAtlas* atlas = Resources::Load<SpriteAtlas>("SpriteAtlases/" + atlasName);
            if (!atlas) {
                e = "no sprite atlas \"SpriteAtlases/" + atlasName + "\"";
                return false;
            }
            // Asking first lets a missing sprite be reported by name, separately from a missing
            // atlas.
            if (!atlas->Contains(spriteName)) {
                e = "sprite atlas \"" + atlasName + "\" has no sprite \"" + spriteName + "\"";
                return false;
            }
            o = atlas->GetSprite(spriteName);
            return true;
        }
    }
    // Strings without a colon and all other JSON types end up here. InstallRenderLoaders is not
    // called because it sets loaders for Material and Mesh only.
    return AssetRefs<Sprite>::ReadPath(j, o, e);
}

Json JsonConvert<std::shared_ptr<Sprite>>::Write(const std::shared_ptr<Sprite>& v) {
    if (v && !v->atlasName.empty()) {
        const SpriteAtlas* atlas = Resources::Load<SpriteAtlas>("SpriteAtlases/" + v->atlasName);
        // The short form is used only if the atlas hands back this very object. A different sprite
        // that carries the same atlas and sprite names would otherwise be written as a reference
        // to the atlas's own one, so it goes through the general writer.
        if (atlas && atlas->Contains(v->name) && atlas->GetSprite(v->name) == v) return v->atlasName + ":" + v->name;
    }
    return AssetRefs<Sprite>::Write(v);
}

// ---------------------------------------------------------------- built-in assets

void InstallRenderLoaders() {
    // Calls come from a static initialiser, from type registration and from the JSON readers, in
    // no fixed order; the flag makes the first one install the loaders and the later ones do
    // nothing.
    static std::once_flag once;
    std::call_once(once, [] {
        Resources::SetLoader<Material>([](const std::string& path) -> std::shared_ptr<Material> {
            std::shared_ptr<Material> m;
            // Text at this path is tried before the built-in names, so a data file for
            // "Materials/Gray" takes the place of the built-in material.
            if (auto text = TextAssets::Load(path)) {
                // Needed for the log messages alone, which show the resource path when no file is
                // resolved.
                const std::string file = TextAssets::ResolveFile(path);
                // With exceptions turned off, malformed text gives a discarded value, which the
                // next test catches together with valid JSON that is not an object.
                Json j = Json::parse(*text, nullptr, false);
                if (j.is_discarded() || !j.is_object()) {
                    BB_LOG_ERROR("{}: material \"{}\" is not a JSON object", file.empty() ? path : file, path);
                } else {
                    std::vector<std::string> errors;
                    m = Material::FromJson(j, &errors);
                    // Wrong entries are logged but don't reject the material; what FromJson
                    // returned is still used.
                    for (const auto& err : errors) BB_LOG_ERROR("{}: material \"{}\": {}", file.empty() ? path : file, path, err);
                }
            }
            // Reached with no text at the path or with text that gave no material. A built-in name
            // still yields a material then, so a broken "Materials/Default" file logs an error and
            // falls back to the Standard shader.
            if (!m) {
                if (path == "Materials/Gray") {
                    m = Material::Create(Shaders::Gray);
                    // Gray is the one built-in that gets a blend preset here; the others keep what
                    // Material::Create sets up.
                    m->SetBlendPreset(Material::BlendPreset::Fade);
                } else if (path == "Materials/Default") {
                    m = Material::Create(Shaders::Standard);
                } else if (path == "Materials/Sprite") {
                    m = Material::Create(Shaders::Sprite);
                } else if (path == "Materials/Particle") {
                    m = Material::Create(Shaders::Particle);
                } else if (path == "Materials/ParticleAdditive") {
                    m = Material::Create(Shaders::ParticleAdditive);
                } else {
                    // Neither text nor a built-in name: null tells the caller that there is no
                    // such material.
                    return nullptr;
                }
            }
            // A name set by the data is kept; otherwise the last path segment is used, so
            // "Materials/Gray" gives "Gray". Without a slash rfind returns npos, and npos + 1
            // wraps to 0, which keeps the whole path.
            if (m->name.empty()) m->name = path.substr(path.rfind('/') + 1);
            m->assetPath = path;
            return m;
        });
        Resources::SetLoader<Mesh>([](const std::string& path) -> std::shared_ptr<Mesh> {
            std::string n = path;
            // The prefix is 11 characters long, so "Primitives/Cube" and plain "Cube" both ask for
            // "Cube". Searching backwards from position 0 matches only at the start of the string.
            if (n.rfind("Primitives/", 0) == 0) n = n.substr(11);
            auto m = Mesh::Primitive(n);
            // Stores the path as requested, prefix included, and not the shortened name. An
            // unknown primitive gives null and is passed on as such.
            if (m) m->assetPath = path;
            return m;
        });
    });
}

namespace {
// render statics start clean with every runtime (tests), and the loaders exist before anything loads
const bool g_installed = [] {
    // Runs during static initialisation; the bool exists only to give this lambda a place to run.
    InstallRenderLoaders();
    // Added here and not in RegisterRenderTypes, so that calling that function again doesn't add a
    // second reset.
    Statics::AddReset([] {
        RenderSettings::Reset();
        Screen::SetSize(1080, 1920);
    });
    return true;
}();
}  // namespace

// ---------------------------------------------------------------- components

namespace {
template <class T>
void RendererFields(TypeBuilder<T>& b) {
    // Both properties work on one list: "materials" carries all of it, "material" shows the first
    // entry, or null when the list is empty. Reads and writes go through the renderer's accessors
    // and not a member pointer. The word `template` is required because the builder's type depends
    // on T.
    b.template Property<std::vector<std::shared_ptr<Material>>>(
         "materials", [](const T& r) { return r.sharedMaterials(); },
         [](T& r, const std::vector<std::shared_ptr<Material>>& v) { r.SetSharedMaterials(v); })
        .template Property<std::shared_ptr<Material>>(
            "material", [](const T& r) { return r.sharedMaterials().empty() ? nullptr : r.sharedMaterials()[0]; },
            [](T& r, const std::shared_ptr<Material>& m) { r.SetSharedMaterial(m); })
        .Field("castShadows", &T::castShadows)
        .Field("receiveShadows", &T::receiveShadows)
        .Field("blobShadow", &T::blobShadow)
        .Field("sortingOrder", &T::sortingOrder);
}
}  // namespace

void RegisterRenderTypes() {
    // The strings below are the names data files use, so renaming one breaks existing data even
    // though the code still compiles. Members can be renamed freely as long as their string stays.
    InstallRenderLoaders();
    ComponentRegistry::Register<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("targetTexture", &Camera::targetTexture);

    ComponentRegistry::Register<Light>("Light")
        .Field("lightType", &Light::type)  // "type" names the component in data
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows)
        .Field("cullingMask", &Light::cullingMask);

    // The data name is "mesh" while the member is sharedMesh; SkinnedMeshRenderer below uses the
    // same pairing.
    ComponentRegistry::Register<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::sharedMesh);

    {
        // The builder needs a name because RendererFields takes it by non-const reference, which
        // can't bind to a temporary. Each renderer gets its own block since every `b` has a
        // different type.
        auto b = ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
        RendererFields(b);
    }
    {
        auto b = ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
        // Adds the entries shared by all renderers, so a field meant for every kind belongs in
        // RendererFields and not in these blocks.
        RendererFields(b);
        b.Field("mesh", &SkinnedMeshRenderer::sharedMesh);
    }
    {
        auto b = ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
        RendererFields(b);
        b.Field("sprite", &SpriteRenderer::sprite)
            .Field("color", &SpriteRenderer::color)
            .Field("flipX", &SpriteRenderer::flipX)
            .Field("flipY", &SpriteRenderer::flipY)
            .Field("size", &SpriteRenderer::size);
    }
    {
        auto b = ComponentRegistry::Register<LineRenderer>("LineRenderer");
        RendererFields(b);
        b.Field("positions", &LineRenderer::positions)
            .Field("useWorldSpace", &LineRenderer::useWorldSpace)
            .Field("startWidth", &LineRenderer::startWidth)
            .Field("endWidth", &LineRenderer::endWidth)
            .Field("startColor", &LineRenderer::startColor)
            .Field("endColor", &LineRenderer::endColor)
            .Field("loop", &LineRenderer::loop);
    }
    {
        auto b = ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
        RendererFields(b);
        b.Field("emitting", &TrailRenderer::emitting)
            .Field("time", &TrailRenderer::time)
            .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
            .Field("startWidth", &TrailRenderer::startWidth)
            .Field("endWidth", &TrailRenderer::endWidth)
            .Field("startColor", &TrailRenderer::startColor)
            .Field("endColor", &TrailRenderer::endColor)
            .Field("autodestruct", &TrailRenderer::autodestruct);
    }

    using PS = ParticleSystem;
    // Only settings are registered; run state such as the live particles and the cycle time stays
    // out of the data. Two names differ from their members: "emission" stands for emissionEnabled,
    // and "triggerRadius" reaches into the nested trigger struct. A member pointer of
    // ParticleSystem can't name a member of a nested struct, so that one uses a getter and a
    // setter.
    ComponentRegistry::Register<PS>("ParticleSystem")
        .Field("duration", &PS::duration)
        .Field("looping", &PS::looping)
        .Field("prewarm", &PS::prewarm)
        .Field("startDelay", &PS::startDelay)
        .Field("startLifetime", &PS::startLifetime)
        .Field("startSpeed", &PS::startSpeed)
        .Field("startSize", &PS::startSize)
        .Field("startRotation", &PS::startRotation)
        .Field("startColor", &PS::startColor)
        .Field("gravityModifier", &PS::gravityModifier)
        .Field("simulationSpeed", &PS::simulationSpeed)
        .Field("simulationSpace", &PS::simulationSpace)
        .Field("playOnAwake", &PS::playOnAwake)
        .Field("useUnscaledTime", &PS::useUnscaledTime)
        .Field("maxParticles", &PS::maxParticles)
        .Field("stopAction", &PS::stopAction)
        .Field("emission", &PS::emissionEnabled)
        .Field("rateOverTime", &PS::rateOverTime)
        .Field("rateOverDistance", &PS::rateOverDistance)
        .Field("bursts", &PS::bursts)
        .Field("shapeEnabled", &PS::shapeEnabled)
        .Field("shape", &PS::shape)
        .Field("shapeAngle", &PS::shapeAngle)
        .Field("shapeRadius", &PS::shapeRadius)
        .Field("shapeRadiusThickness", &PS::shapeRadiusThickness)
        .Field("shapeBoxSize", &PS::shapeBoxSize)
        .Field("shapeArc", &PS::shapeArc)
        .Field("colorOverLifetime", &PS::colorOverLifetime)
        .Field("endColor", &PS::endColor)
        .Field("sizeOverLifetime", &PS::sizeOverLifetime)
        .Field("endSizeScale", &PS::endSizeScale)
        .Field("velocityOverLifetime", &PS::velocityOverLifetime)
        .Field("drag", &PS::drag)
        .Field("renderMode", &PS::renderMode)
        .Field("material", &PS::material)
        .Field("mesh", &PS::mesh)
        .Field("sortingOrder", &PS::sortingOrder)
        .Field("lengthScale", &PS::lengthScale)
        .Field("randomSeed", &PS::randomSeed)
        .Property<float>(
            "triggerRadius", [](const PS& p) { return p.trigger.radius; }, [](PS& p, const float& r) { p.trigger.radius = r; });
}

}  // namespace eng
