#pragma once
// Asset references in data files: a resource path ("Materials/Gray", "Meshes/Cube"), or an inline
// description for kinds that have one. A live object's assets are written back as their paths;
// assets without a path (copies, generated on the fly) get a private "#n" name for the time they
// live, so a copied object shares them as the original did.
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"

namespace eng {

template <class T>
struct AssetRefs {
    static std::map<std::string, std::weak_ptr<T>>& Anonymous() {
        static std::map<std::string, std::weak_ptr<T>> m;
        return m;
    }
    static std::shared_ptr<T> Find(const std::string& path) {
        if (!path.empty() && path[0] == '#') {
            auto& m = Anonymous();
            auto it = m.find(path);
            return it == m.end() ? nullptr : it->second.lock();
        }
        return SharedFrom(Resources::Load<T>(path));
    }
    static bool ReadPath(const Json& j, std::shared_ptr<T>& out, std::string& err) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) {
            err = "expected a resource path";
            return false;
        }
        const std::string path = j.get<std::string>();
        if (path.empty()) {
            out.reset();
            return true;
        }
        auto found = Find(path);
        if (!found) {
            err = "no resource \"" + path + "\"";
            return false;
        }
        out = std::move(found);
        return true;
    }
    static Json Write(const std::shared_ptr<T>& v) {
        if (!v) return nullptr;
        if (!v->assetPath.empty() && Find(v->assetPath).get() == v.get()) return v->assetPath;
        auto& m = Anonymous();
        if (m.size() > 256)  // drop names of assets that are gone
            for (auto it = m.begin(); it != m.end();) it = it->second.expired() ? m.erase(it) : std::next(it);
        static uint64_t next = 0;
        std::string path = "#" + std::to_string(++next);
        m[path] = v;
        v->assetPath = path;
        return path;
    }
};

class Mesh;
class Texture;
class Sprite;

template <>
struct JsonConvert<std::shared_ptr<Texture>> {
    static bool Read(const Json& j, std::shared_ptr<Texture>& o, std::string& e) { return AssetRefs<Texture>::ReadPath(j, o, e); }
    static Json Write(const std::shared_ptr<Texture>& v) { return AssetRefs<Texture>::Write(v); }
};

/// A path, or an inline description (Material::FromJson).
template <>
struct JsonConvert<std::shared_ptr<Material>> {
    static bool Read(const Json& j, std::shared_ptr<Material>& o, std::string& e);
    static Json Write(const std::shared_ptr<Material>& v) { return AssetRefs<Material>::Write(v); }
};

/// A path or primitive name ("Cube"), or {"primitive": "Cylinder", "radius": .., "height": .., "size": [..],
/// "segments": .., "rings": .., "innerRadius": .., "width": .., "depth": ..}.
template <>
struct JsonConvert<std::shared_ptr<Mesh>> {
    static bool Read(const Json& j, std::shared_ptr<Mesh>& o, std::string& e);
    static Json Write(const std::shared_ptr<Mesh>& v);
};

/// "Atlas:Sprite" (a sprite of "SpriteAtlases/Atlas"), or a resource path of a sprite.
template <>
struct JsonConvert<std::shared_ptr<Sprite>> {
    static bool Read(const Json& j, std::shared_ptr<Sprite>& o, std::string& e);
    static Json Write(const std::shared_ptr<Sprite>& v);
};

/// Loaders for the built-in assets ("Materials/Gray", "Materials/Default", primitive meshes) and
/// material files under assets/ ("Materials/X" -> assets/Materials/X.json). Safe to call again.
void InstallRenderLoaders();

}  // namespace eng
