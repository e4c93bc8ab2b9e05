/*
 * Asks Windows for a decimal separator, either of a named locale rewritten into Windows's form or
 * of the user's own settings, and returns it in UTF-8. A failed lookup gives an empty string,
 * which only the user's lookup replaces by a point.
 */
#include "platform/RegionalSeparator.h"

#include "platform/windows/Text.h"

#include <algorithm>

#include <windows.h>

namespace platform {

namespace {
std::string SeparatorOf(const wchar_t* localeName) {
    wchar_t separator[8] = {};
    // The returned count includes the terminating zero: 0 is a failure, 1 an empty separator.
    if (::GetLocaleInfoEx(localeName, LOCALE_SDECIMAL, separator, 8) <= 1)
        return {};
    return Utf8(separator);
}
} // namespace

std::string InstalledDecimalSeparator(std::string_view localeName) {
    // "cs_CZ.UTF-8" and "sr_RS@latin" name Windows's "cs-CZ" and "sr-RS".
    std::string name(localeName.substr(0, std::min(localeName.find('.'), localeName.find('@'))));
    std::replace(name.begin(), name.end(), '_', '-');
    if (name.empty())
        return {};
    return SeparatorOf(Utf16(name).c_str());
}

std::string RegionalDecimalSeparator() {
    const std::string separator = SeparatorOf(LOCALE_NAME_USER_DEFAULT);
    return separator.empty() ? "." : separator;
}

} // namespace platform
