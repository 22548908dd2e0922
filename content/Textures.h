#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace content {

/// Every drawn texture we can make (render targets "RenderTextures/<Name>" come on request).
std::vector<std::string> TexturePaths();
/// Draws texture `path`, or makes the render target it names; null for a path that is not ours.
std::shared_ptr<eng::Texture> BuildTexture(const std::string& path);

}  // namespace content
