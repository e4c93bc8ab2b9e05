#pragma once
// The precision rule: arithmetic within one expression is carried at extended precision,
// `long double` with a 64-bit significand, and every stored value is a double. The results,
// down to their last bit, depend on that format: the reference values of the tests are
// pinned to the bit, and the integrations repeat a step thousands of times.
//
// `long double` is that format, the x87 80-bit one, with GCC and Clang on x86 and x86-64.
// Elsewhere it is not (113 bits on AArch64 Linux, a double-double or 113 bits on POWER,
// a plain double with MSVC and on ARM macOS), and the program would compute numbers that
// differ from the ones it is known to give; the build stops here instead. A port would
// replace the extended arithmetic (with a software 64-bit significand, for example) and
// prove its results against the reference tests.
//
// The run-time side of the rule, the x87 unit's precision control left at 64 bits as the
// system starts every program, is checked by a test (tests/core/precision_test.cpp).

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "Zorvan computes at extended precision and needs long double to be the x87 "
              "80-bit format (64-bit significand), as GCC and Clang give on x86 and x86-64; "
              "see platform/ExtendedPrecision.h");
