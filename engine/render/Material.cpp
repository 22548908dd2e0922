/*
 * Holds a material's shader name with its named floats, colours, vectors, textures, tags and
 * keywords, and reads and writes materials as JSON. Blend factors and depth writing are ordinary
 * floats such as _SrcBlend: the constructor picks them by shader, SetBlendPreset replaces them,
 * and srcBlend, dstBlend and zWrite read them back. Changes made through the property setters
 * raise version_, by which they can be noticed. FromJson goes through the same setters as code
 * does; ToJson writes the resulting values, not the preset's name.
 */
#include "engine/render/Material.h"

#include <cmath>

#include "engine/render/AssetJson.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAssets.h"
#include "engine/util/Log.h"

namespace eng {
namespace {
// Decides both the constructor's blend defaults and the queue renderQueue falls back to, so a new
// see-through shader has to be listed here to get either.
bool IsBlendedShader(const std::string& shader) {
    return shader == Shaders::Sprite || shader == Shaders::Particle || shader == Shaders::ParticleAdditive ||
           shader == Shaders::Fill;
}
}  // namespace

Material::Material(std::string shaderName) : shader(std::move(shaderName)) {
    colors_["_Color"] = Color::White();
    // Tested first because IsBlendedShader also accepts this shader and would give it the ordinary
    // alpha blend.
    if (shader == Shaders::ParticleAdditive) {
        floats_["_SrcBlend"] = static_cast<float>(BlendFactor::SrcAlpha);
        floats_["_DstBlend"] = static_cast<float>(BlendFactor::One);
        floats_["_ZWrite"] = 0;
    } else if (IsBlendedShader(shader)) {
        floats_["_SrcBlend"] = static_cast<float>(BlendFactor::SrcAlpha);
        floats_["_DstBlend"] = static_cast<float>(BlendFactor::OneMinusSrcAlpha);
        floats_["_ZWrite"] = 0;
    } else {
        floats_["_SrcBlend"] = static_cast<float>(BlendFactor::One);
        floats_["_DstBlend"] = static_cast<float>(BlendFactor::Zero);
        floats_["_ZWrite"] = 1;
    }
    floats_["_Cutoff"] = 0.5f;
    if (shader == Shaders::Fill) floats_["_Fill"] = 1.0f;
}

// Written out so that a copy gets its own ownership record and leaves out assetPath and version_:
// it must not pass for the asset it came from. Textures are shared, not cloned. A new field has to
// be added to this list, or copies lose it.
Material::Material(const Material& o)
    : std::enable_shared_from_this<Material>(),
      name(o.name),
      shader(o.shader),
      mainTextureOffset(o.mainTextureOffset),
      mainTextureScale(o.mainTextureScale),
      floats_(o.floats_),
      colors_(o.colors_),
      vectors_(o.vectors_),
      textures_(o.textures_),
      tags_(o.tags_),
      keywords_(o.keywords_),
      renderQueue_(o.renderQueue_) {}

std::shared_ptr<Material> Material::Create(std::string shaderName) { return std::make_shared<Material>(std::move(shaderName)); }

std::shared_ptr<Material> Material::Instantiate(const Material& source) {
    auto m = std::make_shared<Material>(source);
    const std::string suffix = " (Instance)";
    // Added once only: an instance of "Stone (Instance)" keeps that name. The size test comes
    // first because the subtraction would wrap on a shorter name.
    if (m->name.size() < suffix.size() || m->name.compare(m->name.size() - suffix.size(), suffix.size(), suffix) != 0)
        m->name += suffix;
    return m;
}

bool Material::HasProperty(const std::string& p) const {
    return floats_.count(p) || colors_.count(p) || vectors_.count(p) || textures_.count(p);
}

float Material::GetFloat(const std::string& p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetFloat(const std::string& p, float v) {
    floats_[p] = v;
    ++version_;
}
int Material::GetInt(const std::string& p) const { return static_cast<int>(std::lround(GetFloat(p))); }

Color Material::GetColor(const std::string& p) const {
    auto it = colors_.find(p);
    return it == colors_.end() ? Color::White() : it->second;
}
void Material::SetColor(const std::string& p, const Color& c) {
    colors_[p] = c;
    ++version_;
}
Vector4 Material::GetVector(const std::string& p) const {
    auto it = vectors_.find(p);
    if (it != vectors_.end()) return it->second;
    // A colour can be read as a vector too, but a vector of the same name wins, and GetColor does
    // not look among the vectors.
    auto c = colors_.find(p);
    return c == colors_.end() ? Vector4{0, 0, 0, 0} : c->second.ToVec4();
}
void Material::SetVector(const std::string& p, const Vector4& v) {
    vectors_[p] = v;
    ++version_;
}
std::shared_ptr<Texture> Material::GetTexture(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? nullptr : it->second;
}
void Material::SetTexture(const std::string& p, std::shared_ptr<Texture> t) {
    // A null texture still makes an entry: HasProperty then reports it, while ToJson passes over
    // it.
    textures_[p] = std::move(t);
    ++version_;
}

// a keyword already in the wanted state changes nothing: no new node, no new version for the
// materials that copy this one
void Material::EnableKeyword(const std::string& k) {
    if (keywords_.insert(k).second) ++version_;
}
void Material::DisableKeyword(const std::string& k) {
    if (keywords_.erase(k) != 0) ++version_;
}
bool Material::IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }

int Material::renderQueue() const {
    if (renderQueue_ >= 0) return renderQueue_;
    return IsBlendedShader(shader) ? RenderQueue::Transparent : RenderQueue::Geometry;
}

void Material::SetOverrideTag(const std::string& tag, const std::string& value) {
    tags_[tag] = value;
    ++version_;
}
std::string Material::GetTag(const std::string& tag) const {
    auto it = tags_.find(tag);
    return it == tags_.end() ? std::string() : it->second;
}

namespace {
BlendFactor ToFactor(int v, BlendFactor fallback) {
    // The number may come straight from a file's floats, so one outside 0..10 is replaced before
    // the cast.
    return (v >= 0 && v <= 10) ? static_cast<BlendFactor>(v) : fallback;
}
}  // namespace

BlendFactor Material::srcBlend() const { return ToFactor(GetInt("_SrcBlend"), BlendFactor::One); }
BlendFactor Material::dstBlend() const { return ToFactor(GetInt("_DstBlend"), BlendFactor::Zero); }
// GetInt gives 0 for a missing entry, which would turn depth writing off; the count makes missing
// mean on.
bool Material::zWrite() const { return floats_.count("_ZWrite") ? GetInt("_ZWrite") != 0 : true; }

void Material::SetBlendPreset(BlendPreset preset) {
    auto set = [&](BlendFactor s, BlendFactor d, int z, bool test, bool blend, bool premul, int queue) {
        SetInt("_SrcBlend", static_cast<int>(s));
        SetInt("_DstBlend", static_cast<int>(d));
        SetInt("_ZWrite", z);
        // Each keyword is set or cleared on every call, so going from Cutout to Fade leaves no
        // _ALPHATEST_ON behind.
        test ? EnableKeyword("_ALPHATEST_ON") : DisableKeyword("_ALPHATEST_ON");
        blend ? EnableKeyword("_ALPHABLEND_ON") : DisableKeyword("_ALPHABLEND_ON");
        premul ? EnableKeyword("_ALPHAPREMULTIPLY_ON") : DisableKeyword("_ALPHAPREMULTIPLY_ON");
        SetRenderQueue(queue);
    };
    using B = BlendFactor;
    switch (preset) {
        // Queue -1 hands the choice back to the shader, so a sprite material stays in the
        // Transparent queue even when opaque.
        case BlendPreset::Opaque: set(B::One, B::Zero, 1, false, false, false, -1); break;
        case BlendPreset::Cutout: set(B::One, B::Zero, 1, true, false, false, RenderQueue::AlphaTest); break;
        case BlendPreset::Fade: set(B::SrcAlpha, B::OneMinusSrcAlpha, 0, false, true, false, RenderQueue::Transparent); break;
        // Source factor One expects colour already multiplied by alpha. At alpha 0.25 Fade adds a
        // quarter of the source colour and this adds all of it; both keep 0.75 of the background.
        case BlendPreset::Transparent: set(B::One, B::OneMinusSrcAlpha, 0, false, false, true, RenderQueue::Transparent); break;
        case BlendPreset::Additive: set(B::SrcAlpha, B::One, 0, false, true, false, RenderQueue::Transparent); break;
    }
}

// ---------------------------------------------------------------- data

std::shared_ptr<Material> Material::FromJson(const Json& j, std::vector<std::string>* errors) {
    // Faults are gathered, not fatal: a bad entry is noted if the caller gave a list, the rest
    // still applies, and a material comes back even so.
    auto fail = [&](const std::string& key, const std::string& why) {
        if (errors) errors->push_back(key + ": " + why);
    };
    std::string shaderName = Shaders::Standard;
    if (j.contains("shader")) {
        if (j["shader"].is_string()) shaderName = j["shader"].get<std::string>();
        else fail("shader", "expected a text");
    }
    // The shader is settled before the loop since the constructor chooses the defaults by it, and
    // the entries then overwrite those.
    auto m = Material::Create(shaderName);
    if (!j.is_object()) {
        fail("material", "expected an object");
        return m;
    }
    std::string err;
    // Entries apply in the order of iteration. A blend preset also writes blend floats, keywords
    // and the queue, so whichever of it and a matching "floats" or "renderQueue" entry comes later
    // wins.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        err.clear();
        if (key == "shader") continue;
        if (key == "name") {
            if (v.is_string()) m->name = v.get<std::string>();
            else fail(key, "expected a text");
        } else if (key == "color") {
            Color c;
            if (JsonConvert<Color>::Read(v, c, err)) m->SetColor(c);
            else fail(key, err);
        } else if (key == "mainTexture") {
            // Null or an empty path reads as success and sets an empty texture; an unknown path or
            // a wrong type is an error.
            std::shared_ptr<Texture> t;
            if (JsonConvert<std::shared_ptr<Texture>>::Read(v, t, err)) m->SetMainTexture(t);
            else fail(key, err);
        } else if (key == "blend") {
            static const std::pair<const char*, BlendPreset> names[] = {
                {"opaque", BlendPreset::Opaque}, {"cutout", BlendPreset::Cutout}, {"fade", BlendPreset::Fade},
                {"transparent", BlendPreset::Transparent}, {"additive", BlendPreset::Additive}};
            bool ok = false;
            if (v.is_string())
                for (auto& [n, p] : names)
                    if (v.get<std::string>() == n) {
                        m->SetBlendPreset(p);
                        ok = true;
                    }
            if (!ok) fail(key, "expected one of opaque, cutout, fade, transparent, additive");
        } else if (key == "renderQueue") {
            if (v.is_number_integer()) m->SetRenderQueue(v.get<int>());
            else fail(key, "expected an integer");
        } else if (key == "floats" && v.is_object()) {
            for (auto f = v.begin(); f != v.end(); ++f) {
                if (f.value().is_number()) m->SetFloat(f.key(), f.value().get<float>());
                else fail(key + "." + f.key(), "expected a number");
            }
        } else if (key == "colors" && v.is_object()) {
            for (auto f = v.begin(); f != v.end(); ++f) {
                Color c;
                if (JsonConvert<Color>::Read(f.value(), c, err)) m->SetColor(f.key(), c);
                else fail(key + "." + f.key(), err);
            }
        } else if (key == "textures" && v.is_object()) {
            for (auto f = v.begin(); f != v.end(); ++f) {
                std::shared_ptr<Texture> t;
                if (JsonConvert<std::shared_ptr<Texture>>::Read(f.value(), t, err)) m->SetTexture(f.key(), t);
                else fail(key + "." + f.key(), err);
            }
        } else if (key == "keywords" && v.is_array()) {
            for (const auto& k : v) {
                if (k.is_string()) m->EnableKeyword(k.get<std::string>());
                else fail(key, "expected texts");
            }
        } else {
            fail(key, "unknown material entry");
        }
    }
    return m;
}

Json Material::ToJson() const {
    Json j = Json::object();
    if (!name.empty()) j["name"] = name;
    j["shader"] = shader;
    Json fl = Json::object();
    // The blend factors and depth writing travel here, so reading back needs no "blend" entry.
    for (auto& [k, v] : floats_) fl[k] = v;
    j["floats"] = fl;
    Json co = Json::object();
    for (auto& [k, v] : colors_) co[k] = JsonConvert<Color>::Write(v);
    j["colors"] = co;
    Json tx = Json::object();
    for (auto& [k, v] : textures_)
        if (v) tx[k] = JsonConvert<std::shared_ptr<Texture>>::Write(v);
    if (!tx.empty()) j["textures"] = tx;
    Json kw = Json::array();
    for (auto& k : keywords_) kw.push_back(k);
    if (!kw.empty()) j["keywords"] = kw;
    // Written just when set, so a material read back otherwise still follows its shader's queue.
    if (renderQueue_ >= 0) j["renderQueue"] = renderQueue_;
    return j;
}

std::shared_ptr<Material> Material::Gray() {
    // Gray may be the first render asset asked for, so the loaders are put in place before the
    // path is looked up.
    InstallRenderLoaders();
    return SharedFrom(Resources::Load<Material>("Materials/Gray"));
}

std::shared_ptr<Material> Material::Default() {
    InstallRenderLoaders();
    return SharedFrom(Resources::Load<Material>("Materials/Default"));
}

}  // namespace eng
