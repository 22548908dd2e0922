/*
 * Checks how locale names map to languages, and that an explicit override takes precedence over
 * the process environment. The mapping is a pure lookup, while the second test changes both LC_ALL
 * and the override and puts them back at its end.
 */
#include "engine/util/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using eng::Locale;
using eng::SystemLanguage;

namespace {

TEST(Locale, FromNameMapsLocaleNamesToLanguages) {
    // An encoding suffix makes no difference. Chinese is split by region or script: TW, HK, MO and
    // Hant are Traditional, and plain zh counts as Simplified. A language without its own value,
    // such as Dutch, gives Other.
    const std::vector<std::pair<std::string, SystemLanguage>> cases = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_MO", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"ja_JP", SystemLanguage::Japanese},
        {"ja_JP.UTF-8", SystemLanguage::Japanese},
        {"ko_KR", SystemLanguage::Korean},
        {"en_US", SystemLanguage::English},
        {"en_GB.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"fr_FR", SystemLanguage::French},
        {"de_DE", SystemLanguage::German},
        {"es_ES", SystemLanguage::Spanish},
        {"ru_RU", SystemLanguage::Russian},
        {"pt_BR", SystemLanguage::Portuguese},
        {"it_IT", SystemLanguage::Italian},
        {"nl_NL", SystemLanguage::Other},
    };
    for (const auto& [name, lang] : cases) EXPECT_EQ(Locale::FromName(name), lang) << "'" << name << "'";
}

TEST(Locale, OverrideWinsOverTheEnvironment) {
    const char* old = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards old serves only to
    // tell whether the variable was set.
    const std::string saved = old ? old : "";
    // LC_ALL outranks LANG and the other LC_ variables in POSIX, so the machine's own settings do
    // not matter here.
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    Locale::SetOverride("");
    EXPECT_EQ(Locale::Language(), SystemLanguage::Japanese);
    Locale::SetOverride("zh_TW");
    EXPECT_EQ(Locale::Language(), SystemLanguage::ChineseTraditional);
    Locale::SetOverride("");
    EXPECT_EQ(Locale::Language(), SystemLanguage::Japanese);
    // A variable that was unset is removed again, not left behind as an empty one.
    if (old) setenv("LC_ALL", saved.c_str(), 1); else unsetenv("LC_ALL");
}

}  // namespace
