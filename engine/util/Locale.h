#pragma once
#include <string>

namespace eng {

/// The device's system language, as a phone reports it, with the numbers phones' engines give
/// these languages: game rules written as "the language is 40 or 41" (simplified or traditional
/// Chinese) hold as written.
enum class SystemLanguage {
    English = 10,
    French = 14,
    German = 15,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Portuguese = 28,
    Russian = 30,
    Spanish = 34,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Other = 42,  // any language not listed ("unknown")
};

class Locale {
public:
    /// From the override when set, else LC_ALL, LC_MESSAGES, LANG (first non-empty), e.g. "zh_CN.UTF-8".
    static SystemLanguage Language();
    /// The locale name Language() reads ("" when none is set: English).
    static std::string Name();
    /// Parses a locale name: zh_CN / zh_SG / zh_Hans -> simplified; zh_TW / zh_HK / zh_MO / zh_Hant -> traditional.
    static SystemLanguage FromName(const std::string& name);
    /// "--lang" and tests: a locale name such as "zh_CN" or "en"; empty clears it.
    static void SetOverride(const std::string& name);
};

}  // namespace eng
