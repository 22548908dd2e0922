/*
 * Gives the resource system one loader per asset type, each turning a path into a generated
 * object. Atlas, clip and texture requests pass through a per-type cache that runs the drawing
 * code only on a miss, while mesh requests go straight to LoadMesh. Atlas and clip paths outside
 * their prefix yield null.
 */
#include "content/Content.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "content/Atlases.h"
#include "content/MaterialLink.h"
#include "content/Meshes.h"
#include "content/Sounds.h"
#include "content/Textures.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace content {

namespace {

// Drawn and synthesised assets are made once per process: a test that clears the resource cache
// gets the same objects back instead of paying for the drawing again.
template <class T>
std::shared_ptr<T> Cached(const std::string& key, const std::function<std::shared_ptr<T>()>& make) {
    // Each T gets its own map and mutex, so an atlas and a clip may share a name.
    static std::map<std::string, std::shared_ptr<T>> cache;
    static std::mutex m;
    // Held while make runs, so two threads cannot build one key twice. make must not call Cached
    // for the same T, which would lock this mutex again.
    std::lock_guard<std::mutex> lock(m);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto made = make();
    // A null result is not stored, so a failed build is tried again on the next request.
    if (made) cache.emplace(key, made);
    return made;
}

// Empty both when the prefix is missing and when nothing follows it; "Audios/Button" after
// "Audios/" gives "Button".
std::string After(const std::string& path, const char* prefix) {
    std::string p(prefix);
    return path.rfind(p, 0) == 0 ? path.substr(p.size()) : std::string();
}

void InstallLoaders() {
    eng::Resources::SetLoader<eng::SpriteAtlas>([](const std::string& path) -> std::shared_ptr<eng::SpriteAtlas> {
        std::string name = After(path, "SpriteAtlases/");
        if (name.empty()) return nullptr;
        return Cached<eng::SpriteAtlas>(name, [&] { return BuildAtlas(name); });
    });
    eng::Resources::SetLoader<eng::AudioClip>([](const std::string& path) -> std::shared_ptr<eng::AudioClip> {
        std::string name = After(path, "Audios/");
        if (name.empty()) return nullptr;
        return Cached<eng::AudioClip>(name, [&] {
            auto clip = BuildSound(name);
            if (clip) clip->assetPath = "Audios/" + name;
            return clip;
        });
    });
    eng::Resources::SetLoader<eng::Texture>([](const std::string& path) -> std::shared_ptr<eng::Texture> {
        // render targets are one per path and per process, like the drawn ones
        return Cached<eng::Texture>(path, [&] { return BuildTexture(path); });
    });
    eng::Resources::SetLoader<eng::Mesh>([](const std::string& path) { return LoadMesh(path); });
}

}  // namespace

void RegisterContent() {
    InstallLoaders();
    RegisterContentTypes();
    eng::SceneManager::RegisterBuilder("Gallery", [] { BuildGallery(); });
}

}  // namespace content
