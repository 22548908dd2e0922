#pragma once
// A record of clips kept without owning them, light enough for the headers of whoever keeps one.
#include <memory>
#include <vector>

namespace eng {

class AnimationClip;

/// Clips someone has put events on, kept without owning them: an entry reads as none once its
/// clip is gone (a controller unloaded), so a record never vouches for a clip that was replaced.
using ClipList = std::vector<std::weak_ptr<AnimationClip>>;
/// Whether every one of `clips` is in `list`, alive (an empty `clips` is never "all there").
bool ListsAll(const ClipList& list, const std::vector<AnimationClip*>& clips);
/// Adds to `list` those of `clips` it lacks, and drops the entries whose clip is gone.
void Keep(ClipList& list, const std::vector<AnimationClip*>& clips);

}  // namespace eng
