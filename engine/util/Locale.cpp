/*
 * Works out the system language from a locale name. Language takes what Name finds, the override
 * or else an environment variable, and hands it to FromName, which normalises the text and matches
 * its beginning. The override is a file global that holds until it is set again.
 */
#include "engine/util/Locale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace eng {
namespace {
std::string g_override;
}

SystemLanguage Locale::FromName(const std::string& raw) {
    std::string n = raw;
    // tolower needs a value in the range of unsigned char; a negative char would be undefined
    // behaviour.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::replace(n.begin(), n.end(), '-', '_');
    auto starts = [&](const char* p) { return n.rfind(p, 0) == 0; };
    if (starts("zh")) {
        if (n.find("hant") != std::string::npos || n.find("_tw") != std::string::npos ||
            n.find("_hk") != std::string::npos || n.find("_mo") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    // The bare "c" is compared whole, so that "cs_CZ" does not turn into English.
    if (starts("en") || n == "c" || starts("c.") || n == "posix" || n.empty()) return SystemLanguage::English;
    if (starts("ja")) return SystemLanguage::Japanese;
    if (starts("ko")) return SystemLanguage::Korean;
    if (starts("fr")) return SystemLanguage::French;
    if (starts("de")) return SystemLanguage::German;
    if (starts("es")) return SystemLanguage::Spanish;
    if (starts("ru")) return SystemLanguage::Russian;
    if (starts("pt")) return SystemLanguage::Portuguese;
    if (starts("it")) return SystemLanguage::Italian;
    return SystemLanguage::Other;
}

std::string Locale::Name() {
    if (!g_override.empty()) return g_override;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable set to an empty string counts as unset, and the next one is tried.
        if (v && *v) return v;
    }
    return {};
}

SystemLanguage Locale::Language() { return FromName(Name()); }

void Locale::SetOverride(const std::string& name) { g_override = name; }

}  // namespace eng
