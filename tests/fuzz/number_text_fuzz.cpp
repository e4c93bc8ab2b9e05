// Text to number under either separator: never crashes, accepts exactly the grammar
// [spaces][sign](digits[sep digits] | sep digits)[(E|e)[sign]digits][spaces].
#include "platform/Errors.h"
#include "platform/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// An independent reading of the grammar, to compare the parser's verdict with.
bool Grammatical(const std::string& t, char sep) {
    std::size_t i = 0, n = t.size();
    // Moves the shared i past a run of digits and returns its length, which may be zero, so the
    // caller decides whether an empty run is allowed.
    auto digits = [&] {
        std::size_t start = i;
        while (i < n && t[i] >= '0' && t[i] <= '9')
            ++i;
        return i - start;
    };
    while (i < n && t[i] == ' ')
        ++i;
    if (i < n && (t[i] == '+' || t[i] == '-'))
        ++i;
    std::size_t count = digits();
    bool sepSeen = false;
    if (i < n && t[i] == sep) {
        sepSeen = true;
        ++i;
        count += digits();
    }
    if (count == 0 && !sepSeen)
        return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-'))
            ++i;
        // The exponent mark is already consumed, so "1e" and "1e+" are refused rather than read as
        // 1.
        if (digits() == 0)
            return false;
    }
    while (i < n && t[i] == ' ')
        ++i;
    // Anything left over refuses the text: "1 2" stops at i = 2 of n = 3.
    return i == n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 256)
        return 0;
    // The first byte only picks the separator; the text starts after it and may be empty.
    const char sep = (data[0] & 1) ? ',' : '.';
    platform::SetDecimalSeparator(std::string(1, sep));
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool grammatical = Grammatical(text, sep);
    try {
        const double value = platform::ParseNumber(text);
        if (!grammatical || !std::isfinite(value))
            std::abort();
    } catch (const platform::ConversionError&) {
        if (grammatical)
            std::abort();
    } catch (const platform::OverflowError&) {
        // Overflow is a fair answer only to grammatical text, such as 1e999. An exception of
        // another type is not caught here and ends the run.
        if (!grammatical)
            std::abort();
    }
    return 0;
}
