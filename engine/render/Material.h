#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace eng {

/// Blend factors by their usual numbers (what "_SrcBlend" / "_DstBlend" hold).
enum class BlendFactor {
    Zero = 0, One = 1, DstColor = 2, SrcColor = 3, OneMinusDstColor = 4, SrcAlpha = 5,
    OneMinusSrcColor = 6, DstAlpha = 7, OneMinusDstAlpha = 8, SrcAlphaSaturate = 9, OneMinusSrcAlpha = 10,
};

/// Render queues: lower draws first; from Transparent on, objects are sorted back to front.
namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace RenderQueue

/// A shader name and the values it draws with: colours, floats and textures by property name
/// ("_Color", "_MainTex", "_Fill", "_SrcBlend" ...), keywords and a render queue.
/// Renderers share a material until the game asks for its own copy (Renderer::material()).
class Material : public std::enable_shared_from_this<Material> {
public:
    explicit Material(std::string shader = "Standard");
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    static std::shared_ptr<Material> Create(std::string shader = "Standard");
    /// A copy with the same shader, values, keywords and queue (named "<name> (Instance)").
    static std::shared_ptr<Material> Instantiate(const Material& source);

    std::string name;
    std::string shader;

    // the common properties
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureOffset = {0, 0};
    Vector2 mainTextureScale = {1, 1};

    // named properties; a missing colour reads white, a missing float 0, a missing texture null
    bool HasProperty(const std::string& prop) const;
    float GetFloat(const std::string& prop) const;
    void SetFloat(const std::string& prop, float v);
    int GetInt(const std::string& prop) const;
    void SetInt(const std::string& prop, int v) { SetFloat(prop, static_cast<float>(v)); }
    Color GetColor(const std::string& prop) const;
    void SetColor(const std::string& prop, const Color& c);
    Vector4 GetVector(const std::string& prop) const;
    void SetVector(const std::string& prop, const Vector4& v);
    std::shared_ptr<Texture> GetTexture(const std::string& prop) const;
    void SetTexture(const std::string& prop, std::shared_ptr<Texture> t);

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    const std::set<std::string>& shaderKeywords() const { return keywords_; }

    /// -1 means "the shader's own" (Geometry for opaque shaders, Transparent for the sprite/particle ones).
    int renderQueue() const;
    int rawRenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; ++version_; }

    void SetOverrideTag(const std::string& tag, const std::string& value);
    std::string GetTag(const std::string& tag) const;

    // what the backend reads to set its blend state
    BlendFactor srcBlend() const;
    BlendFactor dstBlend() const;
    bool zWrite() const;
    bool blending() const { return !(srcBlend() == BlendFactor::One && dstBlend() == BlendFactor::Zero); }
    /// Alpha-test cut-off ("_Cutoff", 0.5 by default) when "_ALPHATEST_ON" is on.
    bool alphaTest() const { return IsKeywordEnabled("_ALPHATEST_ON"); }

    /// Changes on every edit (backends may cache derived state by it).
    uint64_t version() const { return version_; }

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, Vector4>& vectors() const { return vectors_; }
    const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }

    /// Common blend set-ups for data files and effects.
    enum class BlendPreset { Opaque, Cutout, Fade, Transparent, Additive };
    void SetBlendPreset(BlendPreset preset);

    /// Reads a material description: {"shader", "color", "mainTexture", "blend", "renderQueue",
    /// "floats": {..}, "colors": {..}, "textures": {..}, "keywords": [..]}. Faulty entries are
    /// reported in `errors` ("<key>: why") and skipped; the rest is applied.
    static std::shared_ptr<Material> FromJson(const nlohmann::ordered_json& j, std::vector<std::string>* errors = nullptr);
    nlohmann::ordered_json ToJson() const;
    /// Resource path it was loaded or registered under (empty for copies and inline materials).
    std::string assetPath;

    /// The shared flat grey ("Materials/Gray"; locked or unavailable things are drawn with it).
    static std::shared_ptr<Material> Gray();
    /// The material renderers fall back to when they have none.
    static std::shared_ptr<Material> Default();

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, std::string> tags_;
    std::set<std::string> keywords_;
    int renderQueue_ = -1;
    uint64_t version_ = 1;
};

/// Shader names the backend knows.
namespace Shaders {
constexpr const char* Standard = "Standard";          // lit, "_Color" x "_MainTex", blend by "_SrcBlend"/"_DstBlend"
constexpr const char* Unlit = "Unlit";                // colour x texture, no lighting
constexpr const char* Sprite = "Sprite";              // sprites and UI: vertex colour x texture, alpha blended
constexpr const char* Particle = "Particle";          // particles and trails: vertex colour x texture, alpha blended
constexpr const char* ParticleAdditive = "ParticleAdditive";
constexpr const char* Gray = "Gray";                  // colour x texture drawn in grey levels (locked, unaffordable)
constexpr const char* Fill = "Fill";                  // warning strips: only the part up to "_Fill" (0..1) along v is drawn
}  // namespace Shaders

/// A shared pointer to an asset that may be held by the resource cache or by a shared_ptr
/// elsewhere; for an object nobody shares, a non-owning pointer (the caller keeps it alive).
template <class T>
std::shared_ptr<T> SharedFrom(T* p) {
    if (!p) return nullptr;
    if (auto s = p->weak_from_this().lock()) return s;
    return std::shared_ptr<T>(std::shared_ptr<T>(), p);
}

}  // namespace eng
