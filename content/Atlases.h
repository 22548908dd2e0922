#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace content {

/// The atlases the game loads ("SpriteAtlases/<Name>").
const std::vector<std::string>& AtlasNames();
/// Draws atlas `name`; null for a name that is not one of ours.
std::shared_ptr<eng::SpriteAtlas> BuildAtlas(const std::string& name);

}  // namespace content
