#pragma once
// Division by zero, invalid operations and overflow are errors in this program, not
// infinities or NaNs. Every computation runs inside RunChecked, which clears the flags on
// entry and tests them on exit; underflow, denormals and inexact results stay silent.

#include <type_traits>

#include "platform/ExtendedPrecision.h"

namespace platform {

// The x87 unit's precision control at 64 bits, as the extended arithmetic needs it. Linux
// starts every thread so; Windows starts a 64-bit program's threads at 53 bits (its
// runtime's default), which would round every long double to a double's precision. Sets
// it where it is not; true when it had to.
bool EnsureExtendedPrecision() noexcept;

void ClearFloatingPointFaults() noexcept;

// Throws DivisionByZeroError, OverflowError or InvalidOperationError when the
// corresponding flag was raised since the last clear, and clears the flags.
void CheckFloatingPointFaults();

// Runs one computation between a clear and a check of the fault flags, with the precision
// control at 64 bits on the thread it runs on, and returns its
// result: a fault raised anywhere inside ends it with the platform's error instead, before
// any result is handed back (so write outputs after this returns, not inside). An error the
// computation throws itself passes through as it is, unchecked. Long loops may call
// CheckFloatingPointFaults() meanwhile to stop sooner; that changes nothing else.
template <class Computation> auto RunChecked(Computation&& computation) {
    EnsureExtendedPrecision();
    ClearFloatingPointFaults();
    if constexpr (std::is_void_v<std::invoke_result_t<Computation&>>) {
        computation();
        CheckFloatingPointFaults();
    } else {
        auto result = computation();
        CheckFloatingPointFaults();
        return result;
    }
}

} // namespace platform
