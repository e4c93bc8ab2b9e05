#pragma once
// Geodetic computations on a reference ellipsoid. Plain functions over one small record:
// the axes go in, the result point comes out. Angles are decimal degrees at the
// interface and radians inside; lengths are in the unit of the record's `a`.
//
// Division by zero, invalid operations and overflow end a computation with the
// platform's error (platform/Errors.h); the record then keeps what it held.

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/Errors.h"

namespace geodesy {

// --- The ellipsoid record and the radii of curvature ------------------------------------

struct EllipsoidRecord {
    double a = 0.0;      // semi-major axis
    double b = 0.0;      // semi-minor axis
    double e2 = 0.0;     // first eccentricity squared, (a² − b²)/a²
    double phi = 0.0;    // result latitude, radians
    double lambda = 0.0; // result longitude, radians
    double alpha = 0.0;  // result azimuth, radians
    double s = 0.0;      // result distance along the geodesic
};

// π as the double the program uses everywhere, and its whole turn.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;

// Builds the record from the axis texts; the semi-minor text is converted first.
// `lengthFactor` 0.001 turns metres into kilometres (the area window).
EllipsoidRecord ReadEllipsoid(std::string_view semiMajorText, std::string_view semiMinorText,
                              double lengthFactor);

// Radii of curvature at a latitude in decimal degrees, in the unit of `a`.
double MeridianRadius(const EllipsoidRecord& record, double latitude);
double PrimeVerticalRadius(const EllipsoidRecord& record, double latitude);
double MeanRadius(const EllipsoidRecord& record, double latitude);

// Wraps the record's `lambda` into [−π, π] (exactly ±π stays as it is).
void NormalizeLongitude(EllipsoidRecord& record);

// The four forms of the degree/radian conversion in use; each may differ from the
// others by one unit in the last place, so each caller uses its own.
double DegToRad(double degrees);       // x · (1/180) · π
double DegToRadFactor(double degrees); // x · (π/180)
double RadToDeg(double radians);       // x · (1/π) · 180
double RadToDegFactor(double radians); // x · 57.29577951308232

// --- The geodesic and its integration step ----------------------------------------------

struct GeodesicState {
    double phi = 0.0;    // latitude, radians
    double lambda = 0.0; // longitude, radians; carried along, never feeds the rates
    double alpha = 0.0;  // azimuth from north through east, radians
};

// One classical fourth-order Runge–Kutta step of length h (negative h runs backwards).
GeodesicState Rk4GeodesicStep(const EllipsoidRecord& record, const GeodesicState& state, double h);

// --- The tasks ---------------------------------------------------------------------------

// A task that finds no answer, with the message the user sees.
class NoResultError : public platform::Error {
  public:
    using platform::Error::Error;
};

// Called now and then during a long integration with the steps done and the steps in
// all; returning false stops the computation with platform::Aborted.
using ProgressCallback = std::function<bool(std::int64_t done, std::int64_t total)>;

// The direct problem: end point and end azimuth of a geodesic of length s (metres)
// from (φ1, λ1) along α1 (degrees). Leaves φ2, λ2, α2 in radians in the record.
// A negative s walks backwards; an end point beyond a pole is folded back to a latitude
// within ±90°. Throws NoResultError for a distance too long to integrate, and
// platform::Aborted when `progress` returns false; on any error the record is unchanged.
void DirectProblem(EllipsoidRecord& record, double phi1, double lambda1, double alpha1, double s,
                   const ProgressCallback& progress = {});

// The inverse problem: the shortest geodesic from (φ1, λ1) to (φ2, λ2), degrees. Gives
// the azimuths α1 at the start and α2 at the end (in the direction of travel), degrees
// in (−180°, 180°] (GeographicLib's, with −180° given as 180°), and its length s in the unit of the
// record's `a`. Karney's algorithm (GeographicLib) on the ellipsoid of the record's a and the
// flattening (a − b)/a: accurate to about 15 nm on the Earth's ellipsoids, sound for nearly
// antipodal and coincident points (s = 0), at the poles, on the sphere and for b > a. Where the
// shortest geodesic is not unique (antipodal points on the equator, a pole and its
// antipode) one of them is given. Throws NoResultError for a latitude beyond ±90°, a
// non-finite coordinate or axes that are not positive.
struct InverseSolution {
    double alpha1 = 0.0; // degrees
    double alpha2 = 0.0; // degrees
    double s = 0.0;
};
InverseSolution InverseProblem(const EllipsoidRecord& record, double phi1, double lambda1,
                               double phi2, double lambda2);

// Steps the direct problem takes for a distance s: trunc(|s|·0.001 + 1). Throws
// NoResultError when that count would not fit a 32-bit integer.
std::int32_t DirectStepCount(double s);

// Where the geodesic from (phi, lambda) along alpha first meets the parallel phiT, the
// meridian lambdaT, or its northern vertex. Leave phi, lambda, alpha (radians) and the
// distance s in the record; throw NoResultError when there is none.
void IntersectParallel(EllipsoidRecord& record, double phi, double lambda, double alpha,
                       double phiT);
void IntersectMeridian(EllipsoidRecord& record, double phi, double lambda, double alpha,
                       double lambdaT);
void NorthernmostPoint(EllipsoidRecord& record, double phi, double lambda, double alpha);

// Steps taken by each phase of the last IntersectParallel, IntersectMeridian or
// NorthernmostPoint call on this thread (also when it threw), for tests and benchmarks.
// Phase 0 is the coarse march; phases 1 to 3 the refinements.
struct MarchSteps {
    std::int64_t phase[4] = {0, 0, 0, 0};
    std::int64_t Total() const { return phase[0] + phase[1] + phase[2] + phase[3]; }
};
MarchSteps LastMarchSteps();

// The bounds on those phases: no crossing within two turns around the body means none;
// a refinement phase needs about 1000 steps.
inline constexpr std::int64_t kMarchSearchSteps = 80175; // ⌈2 · 2πa / (a/6380)⌉
inline constexpr std::int64_t kMarchRefineSteps = 2000;

// Signed area between two parallels and two meridians (degrees), in the square of the
// unit of `a`.
double QuadrangleArea(const EllipsoidRecord& record, double phiA, double phiB, double lambdaA,
                      double lambdaB);

// Geodetic (degrees, metres) to geocentric Cartesian coordinates and back; the inverse
// takes its outputs first.
void GeodeticToCartesian(const EllipsoidRecord& record, double phi, double lambda, double H,
                         double& X, double& Y, double& Z);
void CartesianToGeodetic(const EllipsoidRecord& record, double& phi, double& lambda, double& H,
                         double X, double Y, double Z);

} // namespace geodesy
