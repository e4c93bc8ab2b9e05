#include "platform/FloatingPoint.h"

#include "platform/Errors.h"

#include <cfenv>

namespace platform {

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
