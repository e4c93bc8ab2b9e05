// The regional decimal separator: which variable names the locale, and the separator of
// installed and not installed locales. The expected separators are CLDR's, which the
// windows' toolkit uses for every locale name.

#include "platform/RegionalSeparator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <locale.h>

namespace {

// The separator is tested in three layers: the choice of the locale's name from three values, the
// separator that belongs to a name, and both together through the process's real environment. The
// first two layers take their input as arguments, so they touch no shared state. The third changes
// LC_ALL, LC_NUMERIC and LANG, and an Environment object puts them back when the test ends. This
// probe asks the system for a locale and frees it again; its answer only decides whether a note is
// logged.
bool Installed(const char* name) {
    locale_t locale = ::newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return false;
    ::freelocale(locale);
    return true;
}

// A null pointer stands for a variable that is not set, and an empty string counts the same: with
// LC_ALL null and LC_NUMERIC empty, LANG is taken. With nothing set the name is empty.
TEST(LocaleSeparator, TheFirstVariableSetNamesTheLocale) {
    const struct {
        const char* name;
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        std::string expected;
    } rows[] = {
        {"LC_ALL over the others", "de_CH", "en_US.UTF-8", "cs_CZ.UTF-8", "de_CH"},
        {"LC_NUMERIC over LANG", nullptr, "en_US.UTF-8", "cs_CZ.UTF-8", "en_US.UTF-8"},
        {"an empty LC_ALL counts as unset", "", "en_US.UTF-8", "cs_CZ.UTF-8", "en_US.UTF-8"},
        {"LANG alone", nullptr, "", "cs_CZ.UTF-8", "cs_CZ.UTF-8"},
        {"nothing set", nullptr, nullptr, nullptr, ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(platform::NumericLocaleName(row.lcAll, row.lcNumeric, row.lang), row.expected)
            << row.name;
}

// The territory can overrule the language: de_DE and de_AT take a comma, de_CH and de_LI a point.
// An encoding or a modifier such as @latin changes nothing, and an unknown name falls back to the
// point.
TEST(LocaleSeparator, EveryLocaleNameGivesItsSeparator) {
    // The first row is the fault mended: a Czech locale the system has not generated.
    if (Installed("cs_CZ.UTF-8"))
        GTEST_LOG_(INFO) << "cs_CZ.UTF-8 is installed here: its row tests the system's data";
    const struct {
        const char* name;
        std::string expected;
    } rows[] = {
        {"cs_CZ.UTF-8", ","},
        {"cs_CZ", ","},
        {"cs", ","},
        {"sk_SK.UTF-8", ","},
        {"de_DE.UTF-8", ","},
        {"de_AT", ","},
        {"de_CH", "."},
        {"de_CH.UTF-8", "."},
        {"de_LI", "."},
        {"it_IT", ","},
        {"it_CH", "."},
        {"fr_FR.UTF-8", ","},
        {"fr_CH", ","},
        {"es_ES", ","},
        {"es_AR", ","},
        {"es_MX.UTF-8", "."},
        {"es_US", "."},
        {"pt_BR", ","},
        {"ru_RU.UTF-8", ","},
        {"sr_RS@latin", ","},
        {"nb_NO", ","},
        {"en_US.UTF-8", "."},
        {"en_GB", "."},
        {"ja_JP.UTF-8", "."},
        {"C", "."},
        {"POSIX", "."},
        {"C.UTF-8", "."},
        {"C.utf8", "."},
        {"", "."},
        {"xx_YY.UTF-8", "."},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(platform::DecimalSeparatorOf(row.name), row.expected) << row.name;
        // The table alone gives the same, whatever the system has installed.
        EXPECT_EQ(platform::UsualDecimalSeparator(row.name), row.expected) << row.name;
    }
}

// The environment of this process, as zorvan-cli reads it.
class Environment {
  public:
    // The values are copied because a later setenv may invalidate the pointer getenv returned. An
    // unset variable is kept as nullopt, apart from one set to an empty string.
    Environment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // saved_[i] belongs to kNames[i], since the constructor filled it in that order.
    ~Environment() {
        for (std::size_t i = 0; i < saved_.size(); ++i)
            Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    // A null value removes the variable. The last argument 1 makes setenv replace an existing
    // value; with 0 the old one would stay.
    static void Set(const char* name, const char* value) {
        if (value == nullptr)
            ::unsetenv(name);
        else
            ::setenv(name, value, 1);
    }

  private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST(LocaleSeparator, TheEnvironmentIsReadInOrder) {
    // It must be a named object declared before the first Set: it saves the variables now and
    // restores them when the test's scope ends.
    const Environment restore;
    const struct {
        const char* name;
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        std::string expected;
    } rows[] = {
        {"LANG=cs_CZ.UTF-8 alone", nullptr, nullptr, "cs_CZ.UTF-8", ","},
        {"LC_NUMERIC=de_CH over LANG", nullptr, "de_CH.UTF-8", "cs_CZ.UTF-8", "."},
        {"LC_ALL=C over both", "C", "cs_CZ.UTF-8", "cs_CZ.UTF-8", "."},
        {"LC_ALL=pl_PL over LC_NUMERIC=en_US", "pl_PL.UTF-8", "en_US.UTF-8", "C", ","},
        {"an empty LC_ALL", "", "cs_CZ.UTF-8", "en_US.UTF-8", ","},
        {"nothing set", nullptr, nullptr, nullptr, "."},
    };
    // All three variables are written for each row, so nothing is left from the row before. The
    // expected separator changes between the first two rows, so an answer remembered from the
    // first call would fail.
    for (const auto& row : rows) {
        Environment::Set("LC_ALL", row.lcAll);
        Environment::Set("LC_NUMERIC", row.lcNumeric);
        Environment::Set("LANG", row.lang);
        EXPECT_EQ(platform::RegionalDecimalSeparator(), row.expected) << row.name;
    }
}

} // namespace
