#pragma once
// Geodetic computations on a reference ellipsoid. Plain functions over one small record:
// the axes go in, the result point comes out.
//
// Units: angles are decimal degrees at the interface and radians in the record; azimuths
// are counted from north through east; lengths are in the unit of the record's `a`
// (metres, or kilometres for the area window).
//
// Errors: a division by zero, an invalid operation or an overflow ends a computation with
// the platform's error (platform::DivisionByZeroError, InvalidOperationError,
// OverflowError); a task without an answer throws NoResultError with the message the user
// sees (platform::messages). On any error the record, and every output, keeps what it held.
//
// Bodies: any a > 0 and b > 0 work, b > a too (a prolate body, e2 < 0). b = 0 (e2 = 1)
// makes the meridian radius 0: the direct problem and the marches end with
// DivisionByZeroError, and the radii, the area and the conversions with a fault at a pole.

#include <cstdint>
#include <functional>
#include <string_view>

#include "geodesy/units.h"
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

// The length factors ReadEllipsoid takes: the axes as typed, in metres (every window but
// the area's), or turned into kilometres (the area window, whose result is in km²).
inline constexpr double kMetres = 1.0;
inline constexpr double kKilometres = 0.001;

// Builds the record from the axis texts of the main window: the semi-minor text is
// converted first, then the semi-major; e2 = (a² − b²)/a² at extended precision; the point
// fields are zero. `lengthFactor` kKilometres divides both axes by 1000; any other factor
// leaves them as typed. Throws platform::ConversionError for a text that is not a number
// (naming the first such text, b's before a's), DivisionByZeroError for a = 0 with b ≠ 0,
// InvalidOperationError for a = b = 0.
EllipsoidRecord ReadEllipsoid(std::string_view semiMajorText, std::string_view semiMinorText,
                              double lengthFactor);

// Radii of curvature at a latitude in decimal degrees (any value; the formulas are
// periodic), in the unit of `a`: the meridian radius M = (1 − e2)·a / W^(3/2), the prime
// vertical radius N = a / √W with W = 1 − e2·sin²φ, and the mean radius R = √(M·N). At the
// equator N = a, at the poles M = N = a²/b. Rounded once each from extended precision.
// With b = 0 a pole gives InvalidOperationError (M = 0/0) or DivisionByZeroError (N).
double MeridianRadius(const EllipsoidRecord& record, double latitude);
double PrimeVerticalRadius(const EllipsoidRecord& record, double latitude);
double MeanRadius(const EllipsoidRecord& record, double latitude);

// Wraps the record's `lambda` into [−π, π] (exactly ±π stays as it is; a NaN or an
// infinity is left alone). Far-out values lose whole turns at once, so it is quick for any
// double. Throws nothing.
void NormalizeLongitude(EllipsoidRecord& record);

// The four forms of the degree/radian conversion in use; each may differ from the
// others by one unit in the last place, so each caller keeps its own:
//   DegToRad, x · (1/180) · π: the direct problem's start, the area, the radii;
//   DegToRadFactor, x · (π/180): the marches' start and target, geodetic to Cartesian;
//   RadToDeg, x · (1/π) · 180: the windows, for every angle shown from a record;
//   RadToDegFactor, x · 57.29577951308232: Cartesian to geodetic.
// Each rounds once, from extended precision. No range is imposed; they throw nothing.
double DegToRad(double degrees);
double DegToRadFactor(double degrees);
double RadToDeg(double radians);
double RadToDegFactor(double radians);

// --- The geodesic and its integration step ----------------------------------------------

struct GeodesicState {
    double phi = 0.0;    // latitude, radians
    double lambda = 0.0; // longitude, radians; carried along, never feeds the rates
    double alpha = 0.0;  // azimuth from north through east, radians
};

// One classical fourth-order Runge–Kutta step of length h (in the unit of `a`; negative h
// runs backwards) of dφ/ds = cos α / M, dλ/ds = sin α / (N cos φ), dα/ds = tan φ sin α / N.
// Nothing is wrapped: λ and α may leave any interval and φ may pass ±π/2. Its error is of
// order (h/a)⁵ a step: steps of 1 km keep a path of 20 000 km on the Earth within a
// micrometre of the exact geodesic. Within a few kilometres of a pole the λ and α rates grow
// without bound and the step's λ and α mean nothing there (the tasks step in space near a
// pole). It checks nothing and throws nothing; b = 0 raises the division-by-zero flag.
GeodesicState Rk4GeodesicStep(const EllipsoidRecord& record, const GeodesicState& state, double h);

// --- The tasks ---------------------------------------------------------------------------

// A task that finds no answer, with the message the user sees.
class NoResultError : public platform::Error {
  public:
    using platform::Error::Error;
};

// A latitude as typed (degrees), passed through when it lies within [−90°, 90°]. Throws
// NoResultError with the message "Zeměpisná šířka musí ležet mezi -90° a 90°." otherwise
// (a NaN too): a typo such as 505° for 50,5° must not walk round the pole into a
// plausible answer.
double RequireLatitude(double degrees);

// Where a computation leaves the points of its path, for a map (geodesy/path.h).
class PathRecorder;

// Called now and then during a long integration with the steps done and the steps in
// all; returning false stops the computation with platform::Aborted.
using ProgressCallback = std::function<bool(std::int64_t done, std::int64_t total)>;

// The direct problem: end point and end azimuth of a geodesic of length s (unit of `a`)
// from (φ1, λ1) along α1 (degrees). Leaves φ2, λ2, α2 in radians in the record (`b` and `s`
// untouched).
// - Ranges: φ2 within [−π/2, π/2] (a path over a pole is folded back); λ2 is λ1 plus the
//   longitude travelled, not wrapped (NormalizeLongitude before showing it); α2 is the
//   forward azimuth continued from α1, not wrapped (half a turn from it beyond a pole).
// - Work and accuracy: DirectStepCount(s) equal steps of at most 1000 units, within 0.03
//   rad of a pole taken in space; on the Earth the end point is within a micrometre and
//   1e-11° of the exact geodesic for any distance up to 20 000 km.
// - Special cases: s = 0 gives the start in radians; a negative s walks backwards; a start
//   at a pole (φ1 = ±90°) leaves along the meridian α1 names (λ1 − α1 at the north pole,
//   λ1 + α1 at the south); along the equator φ2 stays 0 and α2 90°.
// - Errors: NoResultError for a distance too long to count its steps, InvalidOperationError
//   for a NaN distance, platform::Aborted when `progress` returns false, and the faults
//   (b = 0: DivisionByZeroError within the first 1024 steps).
// - Path: with a recorder, every state of the march from the start on is offered to it
//   (the end is the caller's to add, as shown).
void DirectProblem(EllipsoidRecord& record, double phi1, double lambda1, double alpha1, double s,
                   const ProgressCallback& progress = {}, PathRecorder* path = nullptr);

// The inverse problem: the shortest geodesic from (φ1, λ1) to (φ2, λ2), degrees. Gives
// the azimuths α1 at the start and α2 at the end (in the direction of travel), degrees
// in (−180°, 180°] (GeographicLib's, with −180° given as 180°), and its length s in the
// unit of the record's `a`. Karney's algorithm (GeographicLib) on the ellipsoid of the
// record's a and the flattening (a − b)/a: accurate to about 15 nm on the Earth's
// ellipsoids, sound for nearly antipodal and coincident points (s = 0), at the poles, on
// the sphere and for b > a. Where the shortest geodesic is not unique (antipodal points on
// the equator, a pole and its antipode) one of them is given. Throws NoResultError for a
// latitude beyond ±90°, a non-finite coordinate or axes that are not positive.
struct InverseSolution {
    double alpha1 = 0.0; // degrees
    double alpha2 = 0.0; // degrees
    double s = 0.0;
};
InverseSolution InverseProblem(const EllipsoidRecord& record, double phi1, double lambda1,
                               double phi2, double lambda2);

// The crossing of two geodesics, each given by a point (φ, λ) and its azimuth α there
// (degrees): the crossing nearest the first point, by Karney's iteration on the gnomonic
// projection ("Algorithms for geodesics", 2013, section 8; GeographicLib's Gnomonic and
// geodesic lines) on the ellipsoid of the record's a and f = (a − b)/a.
// - Results: φ, λ of the crossing (degrees, λ within [−180°, 180°]); s1, s2, the
//   distances from each start to it along its geodesic, in the unit of `a`, negative
//   where the crossing lies behind the start (against α); α1, α2, the azimuths of the
//   two geodesics there, in (−180°, 180°].
// - Accuracy: iterated until a step moves the distances by less than some ten nanometres
//   over the sine of the angle at which the geodesics cross (or four units in their last
//   place): about 2e-8 m over that sine from the exact crossing, so within a shown digit
//   down to kLeastCrossingAngle.
// - Errors: NoResultError for a latitude beyond ±90°, a coordinate or azimuth that is
//   not finite, axes that are not positive; "Geodetiky jsou rovnoběžné nebo totožné,
//   průsečík nelze určit." where they cross at less than kLeastCrossingAngle or coincide;
//   "Průsečík geodetik nelze určit." where the iteration leaves the half of the globe about
//   its point or does not settle.
struct CrossingSolution {
    double phi = 0.0;    // degrees
    double lambda = 0.0; // degrees
    double s1 = 0.0;
    double s2 = 0.0;
    double alpha1 = 0.0; // degrees
    double alpha2 = 0.0; // degrees
};
CrossingSolution GeodesicCrossing(const EllipsoidRecord& record, double phi1, double lambda1,
                                  double alpha1, double phi2, double lambda2, double alpha2);

// Below this angle between them (the sine of it) two geodesics count as parallel. The
// crossing is found to some 2e-8 m across the lines (what points in double-precision
// degrees settle), which moves it along them by that over the sine: 2e-5 m at 1e-3 rad
// (3.4'), within the last shown digit of φ and λ (6 decimals of seconds, 3e-5 m).
inline constexpr double kLeastCrossingAngle = 1e-3;

// Steps the direct problem takes for a distance s: trunc(|s|·0.001 + 1), at extended
// precision (a whole thousand may give one step fewer). Throws NoResultError when that
// count would not fit a 32-bit integer (|s| of about 2.1e12 and more), and
// InvalidOperationError for a NaN.
std::int32_t DirectStepCount(double s);

// Where the geodesic from (phi, lambda) along alpha (degrees) first meets the parallel
// phiT, the meridian lambdaT, or its northern vertex, forward of the start. They leave phi,
// lambda, alpha (radians) and the distance s ≥ 0 (unit of `a`) in the record.
// - How: a march in steps of a/6380 (about 1 km) until the watched quantity changes sides,
//   then three refinements back and forth with steps a thousand times shorter each; the
//   point found lies on the start side, within one finest step (a/6.38e12, about 1 µm) of
//   the line or the vertex. A vertex the refinement cannot reach (latitude below about
//   0.16° heading east, 0.04° heading west) is settled by Newton's method instead; one it
//   reaches while α's rounding could have moved it by more than half a millimetre (up to
//   about 0.6° from the equator) is settled too, and the settled vertex is taken when the
//   march's is more than 0.5 mm from it.
// - Ranges: φ within [−π/2, π/2]; λ is the start longitude plus the longitude travelled
//   (IntersectMeridian: the target meridian's, within a step), not wrapped; α is the
//   azimuth there in the start's direction of travel, within [0, 2π) for a start azimuth
//   within [0°, 360°) (NorthernmostPoint reduces the start azimuth first: α is about π/2 or
//   3π/2).
// - Accuracy against the exact geodesic, on the Earth: the parallel and the meridian within
//   a few hundredths of a millimetre along the path; the vertex within 1 mm in s and 1e-8°
//   in λ from a vertex latitude of 0.001° up, heading east or west, on each body of the
//   main window's list (a vertex settled by Newton's method within 0.25 mm, worse in
//   proportion to 1/φv closer to the equator: 14 mm at 0.00001°).
// - Special cases: a start on the parallel or meridian heading away from it is the answer
//   itself; heading along or onto it, the next meeting is (for the start's own meridian, a
//   turn later). A parallel behind the start is met after the vertex. Parallels beyond
//   ±90°, or beyond the path's greatest latitude (Clairaut), have none; ±90° is met only
//   along a meridian. A meridian has no crossing along a meridian (α a multiple of 180°) or
//   from a pole. The vertex: none from a pole or along the equator (α 90° or 270° at
//   φ = 0) or along a meridian; a start at the vertex heading west is the answer, heading
//   east the next vertex a turn later; a start heading south passes the southern vertex
//   first. Paths over a pole are folded and march on.
// - Work: at most kMarchSearchSteps steps to the first crossing (two turns round the body,
//   then NoResultError) and kMarchRefineSteps for each refinement; settling a vertex walks
//   the steps to the first crossing once more, plus at most 8 single steps.
// - Errors: NoResultError with the task's message when there is no answer,
//   InvalidOperationError for a NaN or infinite argument, and the faults (b = 0:
//   DivisionByZeroError).
// - Path: with a recorder, the start and every state of the coarse march are offered to it
//   (the end is the caller's to add).
void IntersectParallel(EllipsoidRecord& record, double phi, double lambda, double alpha,
                       double phiT, PathRecorder* path = nullptr);
void IntersectMeridian(EllipsoidRecord& record, double phi, double lambda, double alpha,
                       double lambdaT, PathRecorder* path = nullptr);
void NorthernmostPoint(EllipsoidRecord& record, double phi, double lambda, double alpha,
                       PathRecorder* path = nullptr);

// Steps taken by each phase of the last IntersectParallel, IntersectMeridian or
// NorthernmostPoint call on this thread (also when it threw), for tests and benchmarks.
// Phase 0 is the coarse march; phases 1 to 3 the refinements; Total() is their sum.
// `settlement` counts the steps with which a vertex near the equator is settled: the coarse
// march walked again and the single trial steps.
struct MarchSteps {
    std::int64_t phase[4] = {0, 0, 0, 0};
    std::int64_t settlement = 0;
    std::int64_t Total() const { return phase[0] + phase[1] + phase[2] + phase[3]; }
};
MarchSteps LastMarchSteps();

// The bounds on those phases: no crossing within two turns around the body means none;
// a refinement phase needs about 1000 steps.
inline constexpr std::int64_t kMarchSearchSteps = 80175; // ⌈2 · 2πa / (a/6380)⌉
inline constexpr std::int64_t kMarchRefineSteps = 2000;

// Signed area between the parallels phiA, phiB and the meridians lambdaA, lambdaB
// (degrees), in the square of the unit of `a` (km² with kKilometres): the integral of
// M·N·cos φ from φA to φB times λB − λA, so it is negative when exactly one span runs
// backwards, zero for a zero span, and a longitude span of 720° counts twice (nothing is
// wrapped). Latitudes beyond ±90° go on with cos φ negative. 1000 sub-intervals of a
// five-point rule exact for cubics: within about 1e-12 of the closed form. With b = 0 a
// pole in the span gives a fault.
double QuadrangleArea(const EllipsoidRecord& record, double phiA, double phiB, double lambdaA,
                      double lambdaB);

// Geodetic (φ, λ in degrees, any values; ellipsoidal height H in the unit of `a`) to
// geocentric Cartesian coordinates, the closed form, rounded once each. With b = 0 a pole
// gives DivisionByZeroError.
void GeodeticToCartesian(const EllipsoidRecord& record, double phi, double lambda, double H,
                         double& X, double& Y, double& Z);

// Cartesian to geodetic, outputs first: φ within [−90°, 90°], λ within [−180°, 180°]
// (degrees), H in the unit of `a`. Bowring's closed form evaluated once, without iteration:
// exact on the surface to rounding, its error growing with the height (millimetres at
// 1000 km). On the axis: φ = ±90°, λ = 0, H = |Z| − b. Throws NoResultError at the centre
// and within its evolute (about e2·a, 43 km on the Earth), where a point has no one
// latitude; with b = 0, DivisionByZeroError.
void CartesianToGeodetic(const EllipsoidRecord& record, double& phi, double& lambda, double& H,
                         double X, double Y, double Z);

} // namespace geodesy
