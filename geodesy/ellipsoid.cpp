#include "geodesy/geodesy.h"

#include "geodesy/angle_factors.h"
#include "geodesy/radii.h"

#include "platform/Errors.h"
#include "platform/FloatingPoint.h"
#include "platform/NumberText.h"

#include <cmath>

namespace geodesy {

namespace {

using detail::kOneOver180;
using detail::kOneOverPi;
using detail::kPiOver180;

// A longitude this many periods out is first reduced by whole turns at once.
constexpr double kDirectReductionBound = 8.0 * kTwoPi;

} // namespace

double DegToRad(double degrees) {
    return static_cast<double>(degrees * kOneOver180 * static_cast<long double>(kPi));
}

double DegToRadFactor(double degrees) {
    return static_cast<double>(degrees * kPiOver180);
}

double RadToDeg(double radians) {
    return static_cast<double>(radians * kOneOverPi * 180.0L);
}

double RadToDegFactor(double radians) {
    return static_cast<double>(static_cast<long double>(radians) * kDegreesPerRadian);
}

EllipsoidRecord ReadEllipsoid(std::string_view semiMajorText, std::string_view semiMinorText,
                              double lengthFactor) {
    return platform::RunChecked([&] {
        const double b0 = platform::ParseNumber(semiMinorText);
        const double a0 = platform::ParseNumber(semiMajorText);
        EllipsoidRecord record;
        if (lengthFactor == kKilometres) {
            record.a = static_cast<double>(a0 * 0.001L);
            record.b = static_cast<double>(b0 * 0.001L);
        } else {
            record.a = a0;
            record.b = b0;
        }
        const long double a = record.a;
        const long double b = record.b;
        record.e2 = static_cast<double>((a * a - b * b) / (a * a));
        return record;
    });
}

namespace {

using detail::MeridianRadiusOfW;
using detail::PrimeVerticalRadiusOfW;

// W from a latitude in degrees (detail::RadiusW takes radians).
double RadiusWAtDegrees(const EllipsoidRecord& record, double latitude) {
    return detail::RadiusW(record, DegToRad(latitude));
}

} // namespace

double MeridianRadius(const EllipsoidRecord& record, double latitude) {
    return platform::RunChecked(
        [&] { return MeridianRadiusOfW(record, RadiusWAtDegrees(record, latitude)); });
}

double PrimeVerticalRadius(const EllipsoidRecord& record, double latitude) {
    return platform::RunChecked(
        [&] { return PrimeVerticalRadiusOfW(record, RadiusWAtDegrees(record, latitude)); });
}

// R = √(N·M), the product rounded to a double first.
double MeanRadius(const EllipsoidRecord& record, double latitude) {
    return platform::RunChecked([&] {
        const double W = RadiusWAtDegrees(record, latitude);
        const double M = MeridianRadiusOfW(record, W);
        const double N = PrimeVerticalRadiusOfW(record, W);
        const double product = N * M;
        return std::sqrt(product);
    });
}

void NormalizeLongitude(EllipsoidRecord& record) {
    double lambda = record.lambda;
    if (!std::isfinite(lambda))
        return;
    // Far out, one period a step makes no progress once 2π is below the spacing of
    // doubles: take whole turns off at once (fmod is exact).
    if (std::fabs(lambda) > kDirectReductionBound)
        lambda = std::fmod(lambda, kTwoPi);
    // One period a step; exactly ±π is accepted as it is.
    while (lambda > kPi || lambda < -kPi) {
        if (lambda < -kTwoPi)
            lambda += kTwoPi;
        else if (lambda > kTwoPi)
            lambda -= kTwoPi;
        else if (lambda < -kPi)
            lambda += kTwoPi;
        else
            lambda -= kTwoPi;
    }
    record.lambda = lambda;
}

double RequireLatitude(double degrees) {
    if (!(std::fabs(degrees) <= 90.0))
        throw NoResultError(platform::messages::kLatitudeOutOfRange);
    return degrees;
}

} // namespace geodesy
