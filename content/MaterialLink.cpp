/*
 * Mirrors what happens to one renderer's first material onto the materials of another object.
 * Awake resolves the source path once and notes the body's starting colour and texture; LateUpdate
 * then looks for a change of material or version and, on one, rewrites this object's material
 * instances. Each rewrite starts from the looks saved in own_, not from the previous result, so
 * repeated tints do not pile up. RegisterContentTypes hands the field list to the component
 * registry, and the load hook there fills in the file name used by Awake's error message.
 */
#include "content/MaterialLink.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Reflection.h"
#include "engine/resources/Resources.h"
#include "engine/ui/NodeRef.h"
#include "engine/util/Log.h"

namespace content {

void MaterialLink::Awake() {
    eng::Transform* t = eng::ResolveNodePath(transform(), source);
    eng::Renderer* r = t ? t->gameObject()->GetComponent<eng::Renderer>() : nullptr;
    if (!r) {
        BB_LOG_ERROR("{}: MaterialLink on '{}': 'source' names {} at '{}'", file.empty() ? std::string("<code>") : file,
                     gameObject()->name(), t ? "no renderer" : "no node", source);
        return;
    }
    body_ = r;
    // Without a material the base stays white, so the body's later colour acts as a plain
    // multiplier.
    if (const eng::Material* m = r->sharedMaterial()) {
        bodyBase_ = m->color();
        bodyHadTexture_ = m->mainTexture() != nullptr;
    }
}

void MaterialLink::LateUpdate() {
    eng::Renderer* body = body_.get();
    if (!body) return;
    const eng::Material* m = body->sharedMaterial();
    if (!m) return;
    // Both are compared because another material can carry the same version number. lastBody_
    // starts as null, so the first frame with a material goes through.
    if (m == lastBody_ && m->version() == lastVersion_) return;  // nothing happened to the body
    lastBody_ = m;
    lastVersion_ = m->version();
    if (m->mainTexture()) bodyHadTexture_ = true;

    auto* self = gameObject()->GetComponent<eng::Renderer>();
    if (!self) return;
    // our own copies, made on the first change; read back through the shared list, which holds
    // them from then on, so a hit flash on the body costs the heap nothing
    if (!ownTaken_ || (self->materialCount() > 0 && !self->HasInstancedMaterial(0))) {
        // This runs again once slot 0 no longer holds an instance, but own_ keeps the looks saved
        // the first time.
        const std::vector<eng::Material*> made = self->materials();
        if (!ownTaken_)
            for (eng::Material* x : made) own_.push_back({x->color(), x->mainTexture()});
        ownTaken_ = true;
    }
    const std::vector<std::shared_ptr<eng::Material>>& shared = self->sharedMaterials();
    const eng::Color now = m->color();
    // A body going from 0.5 to 1.0 gives 2, so a part's 0.4 becomes 0.8. A base of 0.01 or less
    // gives 1, which avoids dividing by almost nothing and leaves the channel alone.
    auto ratio = [](float v, float base) { return base > 0.01f ? v / base : 1.0f; };
    for (size_t i = 0; i < shared.size() && i < own_.size(); ++i) {
        eng::Material* x = shared[i].get();
        if (!x) continue;
        eng::Color c = own_[i].color;
        if (color) {
            c.r = std::clamp(c.r * ratio(now.r, bodyBase_.r), 0.0f, 1.0f);
            c.g = std::clamp(c.g * ratio(now.g, bodyBase_.g), 0.0f, 1.0f);
            c.b = std::clamp(c.b * ratio(now.b, bodyBase_.b), 0.0f, 1.0f);
        }
        if (alpha) c.a = std::clamp(c.a * ratio(now.a, bodyBase_.a), 0.0f, 1.0f);
        if (color || alpha) x->SetColor(c);
        if (blend) {
            // made once: a name past the short-string length would cost the heap on every flash
            static const std::string kBlendProperties[] = {"_SrcBlend", "_DstBlend", "_ZWrite"};
            static const std::string kBlendKeywords[] = {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"};
            for (const std::string& p : kBlendProperties)
                if (m->HasProperty(p)) x->SetFloat(p, m->GetFloat(p));
            for (const std::string& k : kBlendKeywords) {
                if (m->IsKeywordEnabled(k)) x->EnableKeyword(k);
                else x->DisableKeyword(k);
            }
            if (x->rawRenderQueue() != m->rawRenderQueue()) x->SetRenderQueue(m->rawRenderQueue());
        }
        if (texture) {
            // the body lost its texture (a hit flash): the part flashes with it
            bool flash = bodyHadTexture_ && !m->mainTexture();
            // own_ holds a shared pointer, so the part's texture outlives the flash and can be put
            // back.
            auto want = flash ? nullptr : own_[i].texture;
            if (x->mainTexture() != want) x->SetMainTexture(want);
        }
    }
}

namespace {
void RegisterNow() {
    eng::ComponentRegistry::Register<MaterialLink>("MaterialLink")
        .Field("source", &MaterialLink::source)
        .Field("color", &MaterialLink::color)
        .Field("alpha", &MaterialLink::alpha)
        .Field("blend", &MaterialLink::blend)
        .Field("texture", &MaterialLink::texture)
        .OnLinked([](MaterialLink& l, const eng::LoadContext& ctx) { l.file = ctx.file; });
}
}  // namespace

void RegisterContentTypes() { eng::ComponentRegistry::AddModule(&RegisterNow); }

}  // namespace content
