#include "platform/RegionalSeparator.h"

#include <algorithm>

namespace platform {

namespace {

// Languages whose decimal mark is the comma (CLDR), by ISO 639 code.
constexpr std::string_view kCommaLanguages[] = {
    "az", "be", "bg", "bs", "ca", "cs", "da", "de", "el", "es", "et", "eu", "fi", "fr",
    "gl", "hr", "hu", "id", "is", "it", "kk", "lt", "lv", "mk", "nb", "nl", "nn", "no",
    "pl", "pt", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "tr", "uk", "vi",
};

// Territories where one of those languages uses the point (CLDR): Switzerland and
// Liechtenstein for German and Italian, and the Americas north of Colombia for Spanish.
constexpr std::string_view kPointTerritories[] = {
    "de_CH", "de_LI", "it_CH", "es_DO", "es_GT", "es_HN",
    "es_MX", "es_NI", "es_PA", "es_PR", "es_SV", "es_US",
};

// A name without its codeset (".UTF-8") and modifier ("@latin").
std::string_view WithoutCodeset(std::string_view name) {
    return name.substr(0, std::min(name.find('.'), name.find('@')));
}

bool IsPosix(std::string_view name) {
    const std::string_view bare = WithoutCodeset(name);
    return bare.empty() || bare == "C" || bare == "POSIX";
}

} // namespace

std::string NumericLocaleName(const char* lcAll, const char* lcNumeric, const char* lang) {
    for (const char* name : {lcAll, lcNumeric, lang})
        if (name != nullptr && *name != '\0')
            return name;
    return {};
}

std::string UsualDecimalSeparator(std::string_view localeName) {
    if (IsPosix(localeName))
        return ".";
    const std::string_view bare = WithoutCodeset(localeName);
    const std::size_t cut = std::min(bare.find('_'), bare.find('-'));
    std::string language(bare.substr(0, cut));
    std::string territory(cut == std::string_view::npos ? "" : bare.substr(cut + 1));
    for (char& c : language)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (char& c : territory)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (std::find(std::begin(kCommaLanguages), std::end(kCommaLanguages), language) ==
        std::end(kCommaLanguages))
        return ".";
    const std::string both = language + "_" + territory;
    if (std::find(std::begin(kPointTerritories), std::end(kPointTerritories), both) !=
        std::end(kPointTerritories))
        return ".";
    return ",";
}

std::string DecimalSeparatorOf(std::string_view localeName) {
    if (IsPosix(localeName))
        return ".";
    std::string separator = InstalledDecimalSeparator(localeName);
    return separator.empty() ? UsualDecimalSeparator(localeName) : separator;
}

} // namespace platform
