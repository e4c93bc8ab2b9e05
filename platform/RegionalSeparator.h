#pragma once
// The regional decimal separator: the one the environment's locale writes numbers with,
// found as the windows' toolkit finds its system locale, so that zorvan-cli and the
// windows read "50,5" alike even where that locale is not installed.

#include <string>
#include <string_view>

namespace platform {

// The locale the environment asks numbers to follow: the first non-empty of LC_ALL,
// LC_NUMERIC and LANG (null: unset), as given; empty when none is set.
std::string NumericLocaleName(const char* lcAll, const char* lcNumeric, const char* lang);

// The decimal separator of a locale name such as "cs_CZ.UTF-8", "de_CH" or "sr_RS@latin",
// one UTF-8 character. "C", "POSIX" (with any codeset) and an empty name give ".". A
// locale the system has gives its own (InstalledDecimalSeparator); any other the usual
// one of its language and territory (UsualDecimalSeparator).
std::string DecimalSeparatorOf(std::string_view localeName);

// The separator of a locale name from this program's short table of the languages whose
// decimal mark is the comma (CLDR), with the territories where such a language uses the
// point; "." for every other language. The system's locales are not asked.
std::string UsualDecimalSeparator(std::string_view localeName);

// The separator the system itself keeps for a locale name (glibc's installed locales on
// Linux, the national language support on Windows); empty when it has no such locale.
std::string InstalledDecimalSeparator(std::string_view localeName);

// The user's separator: on Linux DecimalSeparatorOf the locale this process's environment
// names; on Windows the one of the user's regional settings (GetLocaleInfoEx), which is
// where the windows' toolkit takes its own.
std::string RegionalDecimalSeparator();

} // namespace platform
