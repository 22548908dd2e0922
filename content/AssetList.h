#pragma once
// Every asset the game loads by name, with what it looks up inside it (content/ASSETS.md as code).
// content_tests checks each entry; the Gallery shows them.
#include <string>
#include <vector>

namespace content::assets {

struct Model {
    std::string path;                      // "Prefabs/Models/Robot"
    std::vector<std::string> children;     // child paths the game finds
    std::vector<std::string> skinned;      // child paths that carry a SkinnedMeshRenderer
    std::vector<std::string> meshes;       // child paths that carry a MeshRenderer
    std::string animatorAt;                // "" = the root, "-" = no animator
    std::string controller;                // the animator's controller path
    bool sphereCollider = false;           // the stomp reach and the hits need one on the root
    int layer = -1;                        // -1: any
};

struct Controller {
    std::string path;
    std::vector<std::string> triggers;
    std::vector<std::string> clips;  // clip names the game looks up in the controller's clip list
};

struct Effect {
    std::string path;
    std::vector<std::string> children;
    std::vector<std::string> particles;  // paths ("" = the root) that must carry a particle system
};

struct Atlas {
    std::string name;
    std::vector<std::string> sprites;
};

const std::vector<Model>& Models();
const std::vector<Controller>& Controllers();
const std::vector<Effect>& Effects();
/// The thirty pool names ("Prefabs/ObjectPools/<Name>").
const std::vector<std::string>& Pools();
const std::vector<Atlas>& Atlases();
const std::vector<std::string>& Sounds();
/// Looping sounds (music).
const std::vector<std::string>& Music();
const std::vector<std::string>& Textures();
const std::vector<std::string>& Scenes();
/// The skin models ("Hunter" ...), in table order.
const std::vector<std::string>& Skins();
/// The ten monster forms.
const std::vector<std::string>& Forms();

/// Component types that only the game registers (pool, battle and barbecue controllers, the
/// joystick); a content-only check accepts them as unknown.
const std::vector<std::string>& GameComponentTypes();

}  // namespace content::assets
