#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Text resources by path without extension, e.g. "Json/StageReference" -> assets/Json/StageReference.json.
/// Generated content can register texts in memory under a path; those win over files.
class TextAssets {
public:
    /// The text at `path`, trying the registered texts, then "<asset dir>/<path>.json", ".txt", and the path as is.
    static std::optional<std::string> Load(std::string_view path);
    /// The file a path resolves to on disk (empty when none), for error messages.
    static std::string ResolveFile(std::string_view path);
    static void Register(std::string path, std::string text);
    static void ClearRegistered();
};

}  // namespace eng
