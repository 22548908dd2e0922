#pragma once
// Generated art: call RegisterContent() once at start-up (apps) or after a fresh test process.
namespace content {

/// Installs the loaders of the generated assets (sprite atlases "SpriteAtlases/<Name>", sounds
/// "Audios/<Name>", textures, model meshes "Meshes/...") and registers the "Gallery" scene.
/// Safe to call again; the loaders survive Resources::Clear().
void RegisterContent();

/// Builds the Gallery scene into the running runtime (the "Gallery" builder calls it).
void BuildGallery();

}  // namespace content
