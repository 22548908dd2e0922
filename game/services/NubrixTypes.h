#pragma once
#include <functional>
#include <string>

/// What a rewarded video reports. SUCCESS comes at most once per video (the reward is earned);
/// CLOSE when a watched video is gone; CANCEL when it was closed early; FAIL when none could show.
enum class NubrixVideoStatus { SUCCESS = 0, FAIL = 1, CANCEL = 2, SHOW = 3, CLOSE = 4 };

/// What an interstitial reports: exactly one of FAIL or CLOSE ends it.
enum class NubrixIntersitialStatus { SHOW = 0, FAIL = 1, CLOSE = 2 };

/// Where a video was asked for; the game puts its ad key in all three.
struct NubrixVideoPlace {
    std::string clickPlace;
    std::string showPlace;
    std::string thirdPlace;
};

const char* ToString(NubrixVideoStatus s);
const char* ToString(NubrixIntersitialStatus s);
