#pragma once
#include <string>

namespace eng {

/// Where the game's files live.
class Paths {
public:
    /// User data: --data-dir when set, else $XDG_DATA_HOME/bowblade, else ~/.local/share/bowblade.
    static std::string DataDir();
    static void SetDataDir(const std::string& dir);
    /// The read-only asset folder (the source tree's assets/ unless BOWBLADE_ASSETS or SetAssetDir says otherwise).
    static std::string AssetDir();
    static void SetAssetDir(const std::string& dir);
    /// Creates a directory and its parents; false when it cannot.
    static bool EnsureDir(const std::string& dir);
};

}  // namespace eng
