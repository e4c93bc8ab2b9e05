#pragma once
// Division by zero, invalid operations and overflow are errors in this program, not
// infinities or NaNs. Computations run between ClearFloatingPointFaults() and
// CheckFloatingPointFaults(); underflow, denormals and inexact results stay silent.

#include "platform/ExtendedPrecision.h"

namespace platform {

void ClearFloatingPointFaults() noexcept;

// Throws DivisionByZeroError, OverflowError or InvalidOperationError when the
// corresponding flag was raised since the last clear, and clears the flags.
void CheckFloatingPointFaults();

// Clears the flags for the span of one computation; the computation calls
// CheckFloatingPointFaults() where it ends (and inside long loops).
class FloatingPointScope {
  public:
    FloatingPointScope() noexcept { ClearFloatingPointFaults(); }
    FloatingPointScope(const FloatingPointScope&) = delete;
    FloatingPointScope& operator=(const FloatingPointScope&) = delete;
};

} // namespace platform
