// The decimal separator on Windows: a locale's from the system's national language
// support, the user's from the regional settings. Under Wine the user's locale follows
// LANG; scripts/windows.sh runs the tests under a Czech and an English one, where the
// windows' toolkit must agree (tests/gui, RegionalSeparator).

#include "platform/RegionalSeparator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <windows.h>

namespace {

TEST(LocaleSeparator, WindowsLocaleNamesGiveTheirSeparators) {
    const struct {
        const char* name;
        std::string expected;
    } rows[] = {
        {"cs_CZ.UTF-8", ","},
        {"cs_CZ", ","},
        {"cs", ","},
        {"sk_SK", ","},
        {"de_DE.UTF-8", ","},
        {"de_CH", "."},
        {"en_US", "."},
        {"en_GB.UTF-8", "."},
        {"ja_JP", "."},
        {"sr_RS@latin", ","},
        {"C", "."},
        {"POSIX", "."},
        {"", "."},
        {"xx_YY.UTF-8", "."},
    };
    for (const auto& row : rows)
        EXPECT_EQ(platform::DecimalSeparatorOf(row.name), row.expected) << row.name;
}

// The user's separator is the one the regional settings name, in UTF-8.
TEST(LocaleSeparator, TheUsersIsTheRegionalSettings) {
    char separator[8] = {};
    ASSERT_GT(::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8), 1);
    EXPECT_EQ(platform::RegionalDecimalSeparator(), std::string(separator));
}

// scripts/windows.sh names the user locale it runs these under (ZORVAN_USER_LOCALE, "cs-CZ"):
// where Wine could not set it up, the separator tests above would pass under the C locale
// and prove nothing.
TEST(LocaleSeparator, TheUserLocaleIsTheOneAsked) {
    const char* asked = std::getenv("ZORVAN_USER_LOCALE");
    if (asked == nullptr)
        GTEST_SKIP() << "ZORVAN_USER_LOCALE not set";
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    ASSERT_GT(::GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH), 1);
    EXPECT_EQ(std::wstring(name),
              std::wstring(asked, asked + std::char_traits<char>::length(asked)));
}

} // namespace
