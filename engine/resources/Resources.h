#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/resources/Reflection.h"

namespace eng {

class GameObject;
class Transform;

/// A template of an object tree, from a data file (JSON): name, active, layer, tag, position,
/// rotation (Euler degrees), scale, "transform" (a transform type and its fields), "components"
/// (each {"type": Name, field: value ...}), "children", and "prefab" to nest another template.
class Prefab {
public:
    std::string path;      // resource path, e.g. "Prefabs/Models/Robot"
    std::string file;      // where it came from, for messages
    Json root;
    /// Line of a node or value in the file (0 when unknown).
    int LineOf(const Json* node) const;
    std::unordered_map<const Json*, int> lines;
};

/// Parses a prefab text; nullptr with a message naming the file and line when it does not parse.
std::shared_ptr<Prefab> ParsePrefab(const std::string& text, const std::string& path, const std::string& file,
                                    std::string* error = nullptr);

/// Assets by path: prefabs (from data files) and whatever other kinds register a loader
/// (clips, controllers, atlases, sounds ...). Loaded assets are cached; generated assets can be registered.
class Resources {
public:
    template <class T>
    static T* Load(const std::string& path) {
        auto key = std::make_pair(std::type_index(typeid(T)), path);
        auto& cache = Cache();
        auto it = cache.find(key);
        if (it != cache.end()) return static_cast<T*>(it->second.get());
        auto lit = Loaders().find(std::type_index(typeid(T)));
        if (lit == Loaders().end()) return nullptr;
        std::shared_ptr<void> asset = lit->second(path);
        if (!asset) return nullptr;
        T* raw = static_cast<T*>(asset.get());
        cache.emplace(key, std::move(asset));
        return raw;
    }
    /// Puts a ready asset under a path (generated content); replaces what was there.
    template <class T>
    static void Register(const std::string& path, std::shared_ptr<T> asset) {
        Cache()[std::make_pair(std::type_index(typeid(T)), path)] = std::static_pointer_cast<void>(std::move(asset));
    }
    /// How assets of type T are made from a path when not registered; the loader returns null when missing.
    template <class T>
    static void SetLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader) {
        Loaders()[std::type_index(typeid(T))] = [loader](const std::string& p) -> std::shared_ptr<void> {
            return std::static_pointer_cast<void>(loader(p));
        };
    }
    template <class T>
    static bool Has(const std::string& path) { return Load<T>(path) != nullptr; }
    /// Every registered or loaded path of a type (for galleries and checks).
    template <class T>
    static std::vector<std::string> Paths() {
        std::vector<std::string> out;
        for (auto& [k, v] : Cache())
            if (k.first == std::type_index(typeid(T))) out.push_back(k.second);
        return out;
    }
    /// Forgets cached assets (tests); registered generated assets go too.
    static void Clear();

private:
    struct KeyHash {
        size_t operator()(const std::pair<std::type_index, std::string>& k) const {
            return k.first.hash_code() ^ (std::hash<std::string>()(k.second) * 31);
        }
    };
    using CacheMap = std::unordered_map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, KeyHash>;
    static CacheMap& Cache();
    static std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>& Loaders();
};

/// Builds a copy of a template. Awake/OnEnable run once the whole tree exists.
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// Copies a live object tree through its reflected fields (unregistered components are skipped).
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
/// Loads "path" as a prefab and instantiates it; nullptr (and a log line) when missing.
GameObject* InstantiatePath(const std::string& path, Transform* parent = nullptr);

/// Writes a live tree as template data (the inverse of Instantiate).
Json SerializeObject(const GameObject* obj);
/// Applies one component entry's fields; false with `err` naming the first bad field. A bad field is
/// skipped and the others still apply; `report` hears about every bad one.
bool ApplyFields(const TypeInfo& type, void* obj, const Json& entry, std::string& err, const Json** badNode = nullptr,
                 const std::function<void(const Json*, const std::string&)>& report = {});

}  // namespace eng
