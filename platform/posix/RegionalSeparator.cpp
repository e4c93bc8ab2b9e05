/*
 * Asks the C library for a locale's decimal separator without changing the process's own locale;
 * the result is empty when newlocale cannot load it.
 */
#include "platform/RegionalSeparator.h"

#include <cstdlib>

#include <langinfo.h>
#include <locale.h>

namespace platform {

std::string InstalledDecimalSeparator(std::string_view localeName) {
    const std::string text(localeName);
    locale_t locale = ::newlocale(LC_NUMERIC_MASK, text.c_str(), static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return {};
    const char* radix = ::nl_langinfo_l(RADIXCHAR, locale);
    // Copied before freelocale, which may invalidate the text radix points to.
    std::string separator = radix != nullptr ? radix : "";
    ::freelocale(locale);
    return separator;
}

std::string RegionalDecimalSeparator() {
    return DecimalSeparatorOf(
        NumericLocaleName(std::getenv("LC_ALL"), std::getenv("LC_NUMERIC"), std::getenv("LANG")));
}

} // namespace platform
