/*
 * Decides where user data and assets live. Both lookups try the path set by the program first,
 * then the environment, then a fallback; an empty set path counts as none. Results are worked out
 * anew on each call, and only EnsureDir creates anything on disk.
 */
#include "engine/util/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#ifndef BOWBLADE_ASSET_DIR
#define BOWBLADE_ASSET_DIR "assets"
#endif

namespace eng {
namespace {
std::string g_dataDir;
std::string g_assetDir;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string HomeDir() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    // No $HOME (a service or a stripped environment): ask the password database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit, hence the fallback size.
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd pw{};
    passwd* result = nullptr;
    // A missing entry also returns 0, but with result null. pw_dir points into buf, so it is
    // copied into the returned string before buf goes.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return {};
}
}  // namespace

std::string Paths::DataDir() {
    if (!g_dataDir.empty()) return g_dataDir;
    // The XDG rules say a relative $XDG_DATA_HOME is invalid and must be ignored.
    std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return (std::filesystem::path(xdg) / "bowblade").string();
    std::string home = HomeDir();
    if (!home.empty()) return (std::filesystem::path(home) / ".local" / "share" / "bowblade").string();
    return "bowblade-data";
}

void Paths::SetDataDir(const std::string& dir) { g_dataDir = dir; }

std::string Paths::AssetDir() {
    if (!g_assetDir.empty()) return g_assetDir;
    std::string env = Env("BOWBLADE_ASSETS");
    if (!env.empty()) return env;
    return BOWBLADE_ASSET_DIR;
}

void Paths::SetAssetDir(const std::string& dir) { g_assetDir = dir; }

bool Paths::EnsureDir(const std::string& dir) {
    if (dir.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // create_directories returns false for a directory that already exists, so the outcome is read
    // from the disk instead; a plain file of that name gives false.
    return std::filesystem::is_directory(dir, ec);
}

}  // namespace eng
