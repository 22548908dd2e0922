#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

/// Every sound we can make ("Audios/<Name>").
std::vector<std::string> SoundNames();
/// Synthesises sound `name`; null for a name that is not one of ours.
std::shared_ptr<eng::AudioClip> BuildSound(const std::string& name);

}  // namespace content
