#include "platform/FloatingPoint.h"

#include "platform/Errors.h"

#include <cfenv>

namespace platform {

bool EnsureExtendedPrecision() noexcept {
    // Bits 8 and 9 of the control word: 00 single, 10 double, 11 extended precision.
    constexpr unsigned short kPrecisionBits = 0x0300;
    unsigned short control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    if ((control & kPrecisionBits) == kPrecisionBits)
        return false;
    control = static_cast<unsigned short>(control | kPrecisionBits);
    __asm__ volatile("fldcw %0" : : "m"(control));
    return true;
}

void ClearFloatingPointFaults() noexcept {
    std::feclearexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
}

void CheckFloatingPointFaults() {
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    if (raised == 0)
        return;
    ClearFloatingPointFaults();
    // An infinity from a division or an overflow is what usually turns into a NaN
    // later on, so those name the fault before the invalid operation does.
    if (raised & FE_DIVBYZERO)
        throw DivisionByZeroError();
    if (raised & FE_OVERFLOW)
        throw OverflowError();
    throw InvalidOperationError();
}

} // namespace platform
