// The decimal separator on Windows: a locale's from the system's national language
// support, the user's from the regional settings. Under Wine the user's locale follows
// LANG; scripts/windows.sh runs the tests under a Czech and an English one, where the
// windows' toolkit must agree (tests/gui, RegionalSeparator).

#include "platform/RegionalSeparator.h"

#include <gtest/gtest.h>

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

} // namespace
