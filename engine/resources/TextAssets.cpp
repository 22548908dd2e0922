/*
 * Serves texts from a process-wide in-memory map, falling back to asset files that are read afresh
 * on each load and never put into the map.
 */
#include "engine/resources/TextAssets.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/util/Paths.h"

namespace eng {
namespace {
std::unordered_map<std::string, std::string>& Registered() {
    static std::unordered_map<std::string, std::string> m;
    return m;
}
}  // namespace

std::string TextAssets::ResolveFile(std::string_view path) {
    namespace fs = std::filesystem;
    std::string base = Paths::AssetDir() + "/" + std::string(path);
    // A path that already has its extension matches last: "a.txt" tries "a.txt.json", "a.txt.txt",
    // then "a.txt".
    for (const char* ext : {".json", ".txt", ""}) {
        std::error_code ec;
        fs::path p = base + ext;
        // With `ec`, a failed lookup counts as no file instead of throwing.
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::optional<std::string> TextAssets::Load(std::string_view path) {
    auto it = Registered().find(std::string(path));
    if (it != Registered().end()) return it->second;
    std::string file = ResolveFile(path);
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Registering a path again replaces its text; copies already returned by Load stay unchanged.
void TextAssets::Register(std::string path, std::string text) { Registered()[std::move(path)] = std::move(text); }
void TextAssets::ClearRegistered() { Registered().clear(); }

}  // namespace eng
