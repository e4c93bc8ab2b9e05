// The elementary functions are musl's, compiled into every program (third_party/musl-math),
// so that Linux and Windows give the same bits. A function, or a helper musl's code calls
// by name, taken from the system instead shows here: mingw-w64's sqrt is the x87 fsqrt,
// which at the program's 64-bit precision control rounds twice, and its __fpclassifyl
// answers in other codes than musl's.

#include "platform/FloatingPoint.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace {

// The compiler folds hypot, asin, ... on constants, correctly rounded, which is not what
// the program computes at run time: the arguments go through memory it cannot see.
template <class T> T Opaque(T value) {
    volatile T held = value;
    return held;
}

std::string Hex(double value) {
    std::ostringstream text;
    text << std::hexfloat << value;
    return text.str();
}

using Function = double (*)(double, double);
double Hypot(double x, double y) {
    return std::hypot(x, y);
}
double Asin(double x, double) {
    return std::asin(x);
}
double Acos(double x, double) {
    return std::acos(x);
}
double Asinh(double x, double) {
    return std::asinh(x);
}

// Arguments whose square root lies so near the middle between two doubles that a root
// rounded first to 64 bits and then to 53 lands on the other neighbour. Expected: musl's
// steps with one correctly rounded root, worked out in Python: hypot's as musl's hypot does
// it (the squares split in IEEE doubles, the root by mpmath), the others the correctly
// rounded values (mpmath, 400 bits), which musl's results are here. The first hypot is
// not: its true value lies 0.516 of a unit above ...dbedp+22, and the x87 root happens to
// give the nearer ...dbeep+22.
struct HardCase {
    const char* name;
    Function function;
    double x, y;
    double expected;
};

constexpr HardCase kHardCases[] = {
    {"hypot", Hypot, -0x1.1946410966badp+22, 0x1.62baa2cd3e7fap+22, 0x1.c4b63a858dbedp+22},
    {"hypot", Hypot, -0x1.1f6f27d3eb77dp+16, 0x1.3c52ce0dcb2fep+14, 0x1.2a1d4a2c079e7p+16},
    {"hypot", Hypot, 0x1.9d543b797349p-1, -0x1.7bbc0fc3f55cap-12, 0x1.9d543e33310fbp-1},
    {"asin", Asin, 0x1.f6bd818de7286p-1, 0, 0x1.615cca5c74ebbp+0},
    {"asin", Asin, -0x1.f53c311117a7fp-1, 0, -0x1.5d892066f0b2fp+0},
    {"acos", Acos, -0x1.f25710b1fcc8p-1, 0, 0x1.747d83197bf11p+1},
    {"acos", Acos, -0x1.997356ef095a8p-1, 0, 0x1.3fb186edda071p+1},
    {"asinh", Asinh, -0x1.8088344d63733p-2, 0, -0x1.78062d029fc3bp-2},
    {"asinh", Asinh, 0x1.9abb6db585e32p-2, 0, 0x1.90727772d77ecp-2},
};

TEST(ElementaryFunctions, HardSquareRootsToTheBit) {
    for (const HardCase& c : kHardCases) {
        const double x = Opaque(c.x);
        const double y = Opaque(c.y);
        const double got = platform::RunChecked([&] { return c.function(x, y); });
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(c.expected))
            << c.name << "(" << Hex(c.x) << (c.function == Hypot ? ", " + Hex(c.y) : "")
            << ") = " << Hex(got) << ", expected " << Hex(c.expected);
    }
}

// powl tells infinities by __fpclassifyl; C99's annex F: pow(-1, ±inf) = 1.
TEST(ElementaryFunctions, PowlOfMinusOneToInfinityIsOne) {
    const long double infinity = std::numeric_limits<long double>::infinity();
    for (const long double exponent : {infinity, -infinity}) {
        const long double got =
            platform::RunChecked([&] { return std::pow(Opaque(-1.0L), Opaque(exponent)); });
        EXPECT_EQ(got, 1.0L) << "exponent " << static_cast<double>(exponent);
    }
}

// Random arguments from a fixed seed (splitmix64), in the ranges the program uses; the
// results' bits go into a 64-bit FNV-1a digest. The digests were taken on Linux, where
// musl's functions and the system's sqrt are one correctly rounded sqrtsd; a separately
// compiled copy of musl's four functions with an x87 root at 64 bits gave a different
// digest for each (at least one result in 250 000 differs).
class Random {
  public:
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    int Between(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    // Random sign and significand, magnitude in [2^e, 2^(e+1)): built from bits, so the
    // same on every system.
    double WithExponent(int e) {
        const std::uint64_t bits =
            (Next() & 0x800fffffffffffffu) | (static_cast<std::uint64_t>(1023 + e) << 52);
        return std::bit_cast<double>(bits);
    }
    // Uniform in (-1, 1), multiples of 2^-53.
    double SignedUnit() {
        const std::uint64_t r = Next();
        const double magnitude = static_cast<double>(r >> 11) * 0x1p-53;
        return (r & 1) != 0 ? -magnitude : magnitude;
    }

  private:
    std::uint64_t state_ = 20240601;
};

std::uint64_t Fnv1a(std::uint64_t digest, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int byte = 0; byte < 8; ++byte) {
        digest ^= (bits >> (8 * byte)) & 0xff;
        digest *= 0x100000001b3u;
    }
    return digest;
}

struct Sweep {
    const char* name;
    Function function;
    void (*draw)(Random&, double& x, double& y);
    std::uint64_t digest;
};

// Distances in metres and sines and cosines: magnitudes 2^-24 to 2^25, y up to 2^12
// times smaller than x.
void HypotArguments(Random& random, double& x, double& y) {
    const int e = random.Between(-24, 24);
    x = random.WithExponent(e);
    y = random.WithExponent(e - random.Between(0, 12));
}
void UnitArguments(Random& random, double& x, double&) {
    x = random.SignedUnit();
}
// asinh takes its root between 2^-26 and 2^26.
void AsinhArguments(Random& random, double& x, double&) {
    x = random.WithExponent(random.Between(-26, 25));
}

constexpr int kSweepCount = 250000;
constexpr Sweep kSweeps[] = {
    {"hypot", Hypot, HypotArguments, 0xa16f5a3a6d7557cbu},
    {"asin", Asin, UnitArguments, 0x1a507eecd25d2dc0u},
    {"acos", Acos, UnitArguments, 0x1c7229bb37d7cc60u},
    {"asinh", Asinh, AsinhArguments, 0xa0facd7a817e57afu},
};

TEST(ElementaryFunctions, RandomArgumentsGiveLinuxsBits) {
    for (const Sweep& sweep : kSweeps) {
        const std::uint64_t digest = platform::RunChecked([&] {
            Random random;
            std::uint64_t result = 0xcbf29ce484222325u;
            for (int i = 0; i < kSweepCount; ++i) {
                double x = 0.0;
                double y = 0.0;
                sweep.draw(random, x, y);
                result = Fnv1a(result, sweep.function(x, y));
            }
            return result;
        });
        EXPECT_EQ(digest, sweep.digest)
            << sweep.name << ": " << kSweepCount << " results' digest 0x" << std::hex << digest
            << ", Linux's 0x" << sweep.digest;
    }
}

} // namespace
