#pragma once
#include <string>

namespace eng {

/// The device's system language, as a phone would report it.
enum class SystemLanguage { English, ChineseSimplified, ChineseTraditional, Japanese, Korean, French, German, Spanish,
                            Russian, Portuguese, Italian, Other };

class Locale {
public:
    /// From the override when set, else LC_ALL, LC_MESSAGES, LANG (first non-empty), e.g. "zh_CN.UTF-8".
    static SystemLanguage Language();
    /// Parses a locale name: zh_CN / zh_SG / zh_Hans -> simplified; zh_TW / zh_HK / zh_MO / zh_Hant -> traditional.
    static SystemLanguage FromName(const std::string& name);
    /// "--lang" and tests: a locale name such as "zh_CN" or "en"; empty clears it.
    static void SetOverride(const std::string& name);
};

}  // namespace eng
