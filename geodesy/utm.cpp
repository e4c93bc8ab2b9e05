// UTM through GeographicLib's TransverseMercator on the record's body.

#include "geodesy/plane.h"
#include "geodesy/solvers.h"
#include "geodesy/units.h"

#include "platform/Errors.h"
#include "platform/FloatingPoint.h"

#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include <cmath>
#include <optional>

namespace geodesy {

namespace {

// Given to the projection's constructor, so the x, y and m that Forward returns already carry it,
// and Reverse expects it in its input.
constexpr double kUtmScale = 0.9996;
// UtmForward adds it to x and UtmReverse takes it off, so a point on the central meridian has e =
// 500000.
constexpr double kFalseEasting = 500e3;
constexpr double kFalseNorthing = 10000e3;

// The projection on the body; setting it up costs more than a point, so each thread keeps
// the last one (files of points use one body).
const GeographicLib::TransverseMercator& ProjectionOf(const EllipsoidRecord& record) {
    // FlatteningOf refuses unusable axes before anything is compared or cached. The negated test
    // below also refuses a NaN flattening.
    const double f = detail::FlatteningOf(record);
    if (!(std::fabs(f) <= kUtmMostFlattening))
        throw NoResultError(platform::messages::kUtmFlattening);
    thread_local std::optional<GeographicLib::TransverseMercator> projection;
    thread_local double cachedA = 0.0;
    thread_local double cachedF = 0.0;
    // The cache is keyed by the axes alone, since the scale is constant. The key is stored only
    // after emplace succeeds; if the constructor throws, the optional is left empty and the next
    // call builds again.
    if (!projection || cachedA != record.a || cachedF != f) {
        detail::CallLibrary([&] { projection.emplace(record.a, f, kUtmScale); });
        cachedA = record.a;
        cachedF = f;
    }
    return *projection;
}

// Zone 1 gives −177°, zone 31 gives 3° and zone 60 gives 177°.
double CentralMeridian(int zone) {
    return 6.0 * zone - 183.0;
}

void RequireZone(int zone) {
    if (zone < 1 || zone > 60)
        throw NoResultError(platform::messages::kUtmZone);
}

// What counts is the library's answer (detail::CallLibrary).
void RequireSound(const UtmPoint& p) {
    detail::RequireFiniteAnswers(p.e, p.n, p.phi, p.lambda, p.gamma, p.m);
}

} // namespace

// Accepts one to three digits followed by exactly one letter, so "33N", "5s" and "033N" pass,
// while "33", "33 N" and "61N" are refused. The cap of three digits keeps the number below 1000,
// so it cannot overflow.
UtmZone ReadUtmZone(std::string_view text) {
    UtmZone zone;
    std::size_t digits = 0;
    int number = 0;
    while (digits < text.size() && digits < 3 && text[digits] >= '0' && text[digits] <= '9')
        number = number * 10 + (text[digits++] - '0');
    // Must come before text.back(): it refuses empty text and makes sure that the last character
    // is the one right after the digits.
    if (digits == 0 || digits + 1 != text.size() || number < 1 || number > 60)
        throw NoResultError(platform::messages::kUtmZone);
    const char hemisphere = text.back();
    if (hemisphere != 'N' && hemisphere != 'n' && hemisphere != 'S' && hemisphere != 's')
        throw NoResultError(platform::messages::kUtmZone);
    zone.number = number;
    zone.north = hemisphere == 'N' || hemisphere == 'n';
    return zone;
}

std::string UtmZoneText(const UtmZone& zone) {
    return std::to_string(zone.number) + (zone.north ? "N" : "S");
}

// Zone 0 asks for the standard zone of the point; any other value must be 1 to 60 and is used even
// where the point lies outside that zone, as far as kUtmMostDistance allows.
UtmPoint UtmForward(const EllipsoidRecord& record, double phi, double lambda, int zone) {
    RequireLatitude(phi);
    if (!std::isfinite(lambda))
        throw NoResultError(platform::messages::kLongitudeNotFinite);
    if (phi < kUtmSouth || phi > kUtmNorth)
        throw NoResultError(platform::messages::kUtmOutside);
    if (zone != 0)
        RequireZone(zone);
    const GeographicLib::TransverseMercator& projection = ProjectionOf(record);
    UtmPoint point;
    point.phi = phi;
    point.lambda = lambda;
    if (zone == 0) {
        // The library counts 84°N itself as the polar stereographic's; UTM's band ends there.
        zone = GeographicLib::UTMUPS::StandardZone(std::fmin(phi, 83.9), lambda);
    }
    // The equator counts as north, so its northing is 0 and not 10000000.
    point.zone = {zone, phi >= 0.0};
    double x, y;
    bool tooFar = false;
    detail::CallLibrary([&] {
        projection.Forward(CentralMeridian(zone), phi, lambda, x, y, point.gamma, point.m);
        // Only noted here and thrown after CallLibrary returns, so that the fault flags are
        // cleared first. A NaN x counts as too far.
        tooFar = !(std::fabs(x) <= kUtmMostDistance);
    });
    if (tooFar)
        throw NoResultError(platform::messages::kUtmTooFar);
    point.e = kFalseEasting + x;
    // South of the equator y is negative: y = −1000000 becomes n = 9000000.
    point.n = point.zone.north ? y : y + kFalseNorthing;
    RequireSound(point);
    return point;
}

UtmPoint UtmReverse(const EllipsoidRecord& record, const UtmZone& zone, double e, double n) {
    RequireZone(zone.number);
    if (!std::isfinite(e) || !std::isfinite(n))
        throw NoResultError(platform::messages::kUtmOutside);
    const GeographicLib::TransverseMercator& projection = ProjectionOf(record);
    const double x = e - kFalseEasting;
    const double y = zone.north ? n : n - kFalseNorthing;
    if (!(std::fabs(x) <= kUtmMostDistance))
        throw NoResultError(platform::messages::kUtmTooFar);
    UtmPoint point;
    point.zone = zone;
    point.e = e;
    point.n = n;
    detail::CallLibrary([&] {
        projection.Reverse(CentralMeridian(zone.number), x, y, point.phi, point.lambda, point.gamma,
                           point.m);
    });
    // Must precede the range tests below, which a NaN latitude would pass.
    RequireSound(point);
    if (point.phi < kUtmSouth || point.phi > kUtmNorth)
        throw NoResultError(platform::messages::kUtmOutside);
    // A latitude of exactly 0 is accepted in either hemisphere, so n = 10000000 in a southern zone
    // is still a valid point.
    if (zone.north ? point.phi < 0.0 : point.phi > 0.0)
        throw NoResultError(platform::messages::kUtmHemisphere);
    point.lambda = WrapLongitude(point.lambda);
    return point;
}

} // namespace geodesy
