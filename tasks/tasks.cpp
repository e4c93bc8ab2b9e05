/*
 * Computes the geodetic tasks: each one reads its inputs from a Reader, calls the geodesy library
 * and appends the answers to Results. Inputs are told apart only by the order of the reads, and
 * the map code finds results by their position, so neither order can change alone. The public
 * overloads come in pairs over one shared implementation, which draws a map when it is given a
 * geometry. The map is made from the same inputs and results as the numbers.
 */
#include "tasks/tasks.h"

#include "angles/Dmsfunkce.h"
#include "geodesy/cuzk.h"
#include "geodesy/path.h"
#include "geodesy/units.h"
#include "platform/NumberText.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tasks {

namespace {

// Decimals of seconds the windows show: six for the direct problem and the coordinates,
// four for the geodesic's crossings.
constexpr int kFineSeconds = 6;
constexpr int kCoarseSeconds = 4;
// The height's fixed text: 16 significant digits at most, 6 decimals.
constexpr int kFixedPrecision = 16;
constexpr int kHeightDecimals = 6;
// Plane coordinates to the millimetre, the scale factor to 1e-10.
constexpr int kPlaneDecimals = 3;
constexpr int kScaleDecimals = 10;

// The record's point: φ, then λ wrapped, then α, with `decimals` decimals of seconds.
void AddPoint(Results& results, geodesy::EllipsoidRecord& record, int decimals) {
    results.Angle(geodesy::RadToDeg(record.phi), decimals);
    // This changes the caller's record in place, so it has to come before λ is read from it.
    geodesy::NormalizeLongitude(record);
    results.Angle(geodesy::RadToDeg(record.lambda), decimals);
    results.Angle(geodesy::RadToDeg(record.alpha), decimals);
}

// φ, λ wrapped, α as a crossing window shows them, and the distance.
void AddCrossing(Results& results, geodesy::EllipsoidRecord& record) {
    // The results then stand as φ, λ, α and s at positions 0 to 3, and the maps of the crossing
    // and vertex tasks read the first three by those positions.
    AddPoint(results, record, kCoarseSeconds);
    results.Number(record.s);
}

// The azimuth the solver gives, in (−180°, 180°], within [0°, 360°).
double FullCircleAzimuth(double degrees) {
    // For example, −90° becomes 270°, while 0° and 180° stay. A tiny negative angle can round to
    // 360° in the sum; AzimuthText writes that as zero.
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

enum class Line { Parallel, Meridian };

// The three radii at a latitude, each computed just before it is shown.
void AddRadii(Results& results, const geodesy::EllipsoidRecord& record, double latitude) {
    // A failure is stored rather than thrown, so the results already added reach the caller. If
    // the second radius fails, the first stays and the third is not tried; results.failure tells
    // why the list is short.
    try {
        results.Number(geodesy::MeridianRadius(record, latitude));
        results.Number(geodesy::PrimeVerticalRadius(record, latitude));
        results.Number(geodesy::MeanRadius(record, latitude));
    } catch (...) {
        results.failure = std::current_exception();
    }
}

// γ and m, as every plane task ends.
void AddConvergenceAndScale(Results& results, double gamma, double m) {
    results.Angle(gamma, kCoarseSeconds);
    results.Fixed(m, kScaleDecimals);
}

// --- What the maps draw ------------------------------------------------------------------

// Lines of latitude and longitude are drawn with points this far apart (degrees).
constexpr double kLineStep = 0.5;

// A result value as shown, in degrees.
double Shown(const Results& results, int index) {
    // The index is the position in which the task added the value. It is not checked, so the
    // result must have been added before its map is made.
    return results.values[static_cast<std::size_t>(index)].value;
}

constexpr double kNoAzimuth = std::numeric_limits<double>::quiet_NaN();

// A point typed into the window, labelled with the decimals the window writes angles with.
Geometry::Mark PointMark(std::string name, double lat, double lon, int decimals,
                         double azimuth = kNoAzimuth) {
    return {{lat, lon}, std::move(name), PointLabel(lat, lon, decimals), azimuth};
}

// A point the window shows among its results, φ and λ at these indices: where it shows it,
// labelled with the window's own texts.
Geometry::Mark ShownMark(std::string name, const Results& results, int phi, int lambda,
                         double azimuth = kNoAzimuth) {
    return {{Shown(results, phi), Shown(results, lambda)},
            std::move(name),
            "φ " + Text(results.values[static_cast<std::size_t>(phi)]) + "  λ " +
                Text(results.values[static_cast<std::size_t>(lambda)]),
            azimuth};
}

// Points from `from` to `to` (degrees) at most kLineStep apart, both ends included.
std::vector<double> Steps(double from, double to) {
    // From 0 to 1.2 the quotient is 2.4, rounded up to 3 intervals, which gives four points 0.4
    // apart. The minimum of 1 avoids a division by zero when both ends are equal; two equal points
    // come out then. A descending range works too, as the difference keeps its sign.
    const auto count =
        static_cast<std::size_t>(std::max(1.0, std::ceil(std::fabs(to - from) / kLineStep)));
    std::vector<double> steps(count + 1);
    for (std::size_t i = 0; i <= count; ++i)
        steps[i] = from + (to - from) * static_cast<double>(i) / static_cast<double>(count);
    // The interpolation can miss the end by a rounding error; setting it exactly lets outlines
    // meet at their corners.
    steps[count] = to;
    return steps;
}

// The circle is centred on the given longitude, so that the result lies in the middle of the line
// and not at its cut. Around 170° it runs from −10° to 350°, unwrapped, in 720 steps.
Geometry::Line ParallelLine(double lat, double aroundLon) {
    Geometry::Line line{Geometry::LineKind::Parallel, {}};
    for (double lon : Steps(aroundLon - 180.0, aroundLon + 180.0))
        line.points.push_back({lat, lon});
    return line;
}

// Runs from pole to pole in 360 steps of half a degree, at the longitude as given, without
// wrapping it.
Geometry::Line MeridianLine(double lon) {
    Geometry::Line line{Geometry::LineKind::Meridian, {}};
    for (double lat : Steps(-90.0, 90.0))
        line.points.push_back({lat, lon});
    return line;
}

// A sampled path ending at the result as shown.
Geometry::Line GeodesicLine(std::vector<geodesy::GeoPoint> points) {
    return {Geometry::LineKind::Geodesic, std::move(points)};
}

// The geodesic from a point along an azimuth over s, from GeographicLib's line.
Geometry::Line SampledGeodesic(const geodesy::EllipsoidRecord& record, double phi, double lambda,
                               double alpha, double s) {
    return GeodesicLine(
        geodesy::GeodesicPoints(record, phi, lambda, alpha, s, geodesy::PathChords(record, s)));
}

// Replaces a sampled line's last point by the result as shown, its longitude moved by whole
// turns next to the sample's, so the line stays continuous.
void EndAt(Geometry::Line& line, double lat, double lon) {
    // The line must have at least one point. A line of one point has no neighbour to be continuous
    // with and keeps the longitude as given.
    line.points.back() = {lat, lon};
    if (line.points.size() < 2)
        return;
    // If the sample before the end lies at 180.05° and the result is −179.9°, the end is drawn at
    // 180.1° instead of a whole turn back across the map.
    const double before = line.points[line.points.size() - 2].lon;
    line.points.back().lon = geodesy::LongitudeNear(lon, before);
}

// A march's map: the geodesic from the start to the result, the result's mark.
void MarchGeometry(Geometry& geometry, geodesy::PathRecorder& path, const Results& results,
                   double phi, double lambda, double alpha, int decimals) {
    // Clearing drops whatever an earlier map left, so callers must add their own lines and marks
    // after this call. φ and λ of the result must already stand at positions 0 and 1.
    geometry = {};
    geometry.lines.push_back(GeodesicLine(path.Finish({Shown(results, 0), Shown(results, 1)})));
    EndAt(geometry.lines.back(), Shown(results, 0), Shown(results, 1));
    // Only the start is marked here, with an arrow along the starting azimuth. The caller adds the
    // mark at the end, because its name depends on the task: "2", "P" or "V".
    geometry.marks.push_back(PointMark("1", phi, lambda, decimals, alpha));
}

// One point's map: a point typed in.
Geometry PointGeometry(double lat, double lon) {
    Geometry geometry;
    geometry.marks.push_back(PointMark("P", lat, lon, kFineSeconds));
    return geometry;
}

// One point's map: the point the window shows as its first two results.
Geometry ShownPointGeometry(const Results& results) {
    Geometry geometry;
    geometry.marks.push_back(ShownMark("P", results, 0, 1));
    return geometry;
}

// The quadrangle between two parallels and two meridians, outlined along them; a span of a
// whole turn or more is the whole zone.
Geometry QuadrangleGeometry(double phiA, double phiB, double lambdaA, double lambdaB,
                            double squareKilometres) {
    Geometry geometry;
    // A span from 10° to 400° is cut to end at 370°, and one from 400° to 10° to end at 40°: the
    // direction is kept, and the outline does not overlap itself.
    if (std::fabs(lambdaB - lambdaA) > 360.0)
        lambdaB = lambdaA + (lambdaB > lambdaA ? 360.0 : -360.0);
    // The four sides follow one another around the ring: along φA to λB, along λB to φB, back
    // along φB, then along λA to the start. Changing the order or a direction would make the
    // outline cross itself. Each corner occurs twice, as the end of one side and the start of the
    // next.
    for (double lon : Steps(lambdaA, lambdaB))
        geometry.region.push_back({phiA, lon});
    for (double lat : Steps(phiA, phiB))
        geometry.region.push_back({lat, lambdaB});
    for (double lon : Steps(lambdaB, lambdaA))
        geometry.region.push_back({phiB, lon});
    for (double lat : Steps(phiB, phiA))
        geometry.region.push_back({lat, lambdaA});
    // The area arrives in km² and AreaLabel takes m².
    geometry.regionLabel = AreaLabel(squareKilometres * 1e6);
    geometry.marks.push_back({{phiA, lambdaA}, "A", {}});
    geometry.marks.push_back({{phiB, lambdaB}, "B", {}});
    return geometry;
}

} // namespace

std::string PointLabel(double lat, double lon, int decimals) {
    return "φ " + angles::DegreesToDms(lat, decimals) + "  λ " +
           angles::DegreesToDms(lon, decimals);
}

const Geometry::Line* MainGeodesic(const Geometry& geometry) {
    // The order of the lines matters: a crossing of two geodesics has two of this kind, and the
    // one from point 1 is found because it is added first. The pointer leads into `geometry` and
    // holds only while its lines are unchanged.
    for (const Geometry::Line& line : geometry.lines)
        if (line.kind == Geometry::LineKind::Geodesic)
            return &line;
    return nullptr;
}

geodesy::UtmZone Reader::Zone() {
    // This version reads nothing and throws, so FromUtmTask, which asks for a zone, needs a reader
    // that supplies its own.
    throw platform::Error(platform::messages::kUnknownError);
}

std::string AreaLabel(double squareMetres) {
    // The 0.005 is half of the last decimal written in m²: 999999.99 stays in m², while 999999.996
    // would round to 1000000.00 there and is written as 1 km² with six decimals. The absolute
    // value gives a negative area the same unit as a positive one.
    constexpr double kSquareMetresPerKm2 = 1e6;
    // In m² while it rounds to less than a km² there.
    return std::fabs(squareMetres) < kSquareMetresPerKm2 - 0.005
               ? platform::FixedText(squareMetres, platform::kEveryIntegerDigit, 2) + " m²"
               : platform::FixedText(squareMetres / kSquareMetresPerKm2,
                                     platform::kEveryIntegerDigit, 6) +
                     " km²";
}

std::string Text(const Value& value) {
    switch (value.kind) {
    case Value::Kind::Angle:
        return angles::DegreesToDms(value.value, value.decimals);
    case Value::Kind::Azimuth:
        return AzimuthText(value.value, [&](double degrees) {
            return angles::DegreesToDms(degrees, value.decimals);
        });
    case Value::Kind::Fixed:
        return platform::FixedText(value.value, kFixedPrecision, value.decimals);
    case Value::Kind::Zone:
        // One number carries both parts of the zone, the second in its sign: 33 gives {33, true}
        // and −33 gives {33, false}.
        return geodesy::UtmZoneText({static_cast<int>(std::fabs(value.value)), value.value > 0.0});
    case Value::Kind::Number:
    case Value::Kind::Count:
        break;
    }
    return platform::GeneralText(value.value);
}

std::string AzimuthText(double degrees, const std::function<std::string(double)>& write) {
    // The texts are compared, not the numbers, because rounding happens in the writing:
    // 359.9999999999° with six decimals of seconds reads as 360° and is replaced by the text of
    // 0°. This works for whatever format `write` uses.
    std::string text = write(degrees);
    if (text == write(360.0))
        text = write(0.0);
    return text;
}

namespace {

Results DirectTask(Reader& reader, const geodesy::ProgressCallback& progress, Geometry* geometry) {
    geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    // Each input is read in a statement of its own. As arguments of one call the reads could run
    // in any order, and values would land in the wrong fields.
    const double phi1 = reader.Latitude();
    const double lambda1 = reader.Angle();
    const double alpha1 = reader.Angle();
    const double s = reader.Number();
    // The path is recorded only for a map; without one the solver gets a null recorder.
    std::optional<geodesy::PathRecorder> path;
    if (geometry)
        path.emplace();
    // The solver leaves the end point in the record, which is why the record is not const and
    // AddPoint reads from it. If it throws, the caller's geometry has not been touched yet.
    geodesy::DirectProblem(record, phi1, lambda1, alpha1, s, progress, path ? &*path : nullptr);
    Results results;
    AddPoint(results, record, kFineSeconds);
    if (geometry) {
        MarchGeometry(*geometry, *path, results, phi1, lambda1, alpha1, kFineSeconds);
        geometry->marks.push_back(ShownMark("2", results, 0, 1, Shown(results, 2)));
    }
    return results;
}

Results InverseTask(Reader& reader, Geometry* geometry) {
    const geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    const double phi1 = reader.Latitude();
    const double lambda1 = reader.Angle();
    const double phi2 = reader.Latitude();
    const double lambda2 = reader.Angle();
    const geodesy::InverseSolution solution =
        geodesy::InverseProblem(record, phi1, lambda1, phi2, lambda2);
    Results results;
    // Only the shown azimuths are brought into the full circle; the map below uses the solver's
    // values, which give the same directions.
    results.Azimuth(FullCircleAzimuth(solution.alpha1), kFineSeconds);
    results.Azimuth(FullCircleAzimuth(solution.alpha2), kFineSeconds);
    results.Number(solution.s);
    if (geometry) {
        // The solver's own line: along α1 over s, so it ends at the second point.
        Geometry shown;
        shown.lines.push_back(SampledGeodesic(record, phi1, lambda1, solution.alpha1, solution.s));
        // The sampled end is replaced by the typed second point. For a line from 179° to −179°
        // going east, that end is placed at 181°.
        EndAt(shown.lines.back(), phi2, lambda2);
        // Positions 0 and 1 hold azimuths here, so ShownMark cannot be used; both marks take the
        // typed coordinates.
        shown.marks.push_back(PointMark("1", phi1, lambda1, kFineSeconds, solution.alpha1));
        shown.marks.push_back(PointMark("2", phi2, lambda2, kFineSeconds, solution.alpha2));
        *geometry = std::move(shown);
    }
    return results;
}

// φ λ α and the line's φT or λT → where the geodesic crosses that line.
Results CrossingOfLine(Reader& reader, Line line, Geometry* geometry) {
    geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    const double phi = reader.Latitude();
    const double lambda = reader.Angle();
    const double alpha = reader.Angle();
    // The fourth input is a latitude for a parallel and a plain angle for a meridian, so it goes
    // through the matching read.
    const double target = line == Line::Parallel ? reader.Latitude() : reader.Angle();
    std::optional<geodesy::PathRecorder> path;
    if (geometry)
        path.emplace();
    if (line == Line::Parallel)
        geodesy::IntersectParallel(record, phi, lambda, alpha, target, path ? &*path : nullptr);
    else
        geodesy::IntersectMeridian(record, phi, lambda, alpha, target, path ? &*path : nullptr);
    Results results;
    AddCrossing(results, record);
    if (geometry) {
        // This has to run before the line and the mark are added, since it empties the geometry.
        MarchGeometry(*geometry, *path, results, phi, lambda, alpha, kCoarseSeconds);
        // The parallel needs a longitude to be centred on and takes the result's; the meridian
        // always spans both poles and needs only its own longitude.
        geometry->lines.push_back(line == Line::Parallel ? ParallelLine(target, Shown(results, 1))
                                                         : MeridianLine(target));
        geometry->marks.push_back(ShownMark("P", results, 0, 1, Shown(results, 2)));
    }
    return results;
}

Results VertexTask(Reader& reader, Geometry* geometry) {
    geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    const double phi = reader.Latitude();
    const double lambda = reader.Angle();
    const double alpha = reader.Angle();
    std::optional<geodesy::PathRecorder> path;
    if (geometry)
        path.emplace();
    // Unlike the crossings, this search has no target to read: the azimuth and the start determine
    // the point, which the solver leaves in the record.
    geodesy::NorthernmostPoint(record, phi, lambda, alpha, path ? &*path : nullptr);
    Results results;
    AddCrossing(results, record);
    if (geometry) {
        MarchGeometry(*geometry, *path, results, phi, lambda, alpha, kCoarseSeconds);
        // The vertex's parallel: the geodesic touches it there.
        geometry->lines.push_back(ParallelLine(Shown(results, 0), Shown(results, 1)));
        geometry->marks.push_back(ShownMark("V", results, 0, 1, Shown(results, 2)));
    }
    return results;
}

} // namespace

// Without a geometry the task gets nullptr and skips the map; the numbers come from the same code
// either way. The pairs below work alike.
Results Direct(Reader& reader, const geodesy::ProgressCallback& progress) {
    return DirectTask(reader, progress, nullptr);
}

Results Direct(Reader& reader, const geodesy::ProgressCallback& progress, Geometry& geometry) {
    return DirectTask(reader, progress, &geometry);
}

Results Inverse(Reader& reader) {
    return InverseTask(reader, nullptr);
}

Results Inverse(Reader& reader, Geometry& geometry) {
    return InverseTask(reader, &geometry);
}

Results Parallel(Reader& reader) {
    return CrossingOfLine(reader, Line::Parallel, nullptr);
}

Results Parallel(Reader& reader, Geometry& geometry) {
    return CrossingOfLine(reader, Line::Parallel, &geometry);
}

Results Meridian(Reader& reader) {
    return CrossingOfLine(reader, Line::Meridian, nullptr);
}

Results Meridian(Reader& reader, Geometry& geometry) {
    return CrossingOfLine(reader, Line::Meridian, &geometry);
}

Results Vertex(Reader& reader) {
    return VertexTask(reader, nullptr);
}

Results Vertex(Reader& reader, Geometry& geometry) {
    return VertexTask(reader, &geometry);
}

namespace {

Results CrossingTask(Reader& reader, Geometry* geometry) {
    const geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    const double phi1 = reader.Latitude();
    const double lambda1 = reader.Angle();
    const double alpha1 = reader.Angle();
    const double phi2 = reader.Latitude();
    const double lambda2 = reader.Angle();
    const double alpha2 = reader.Angle();
    // The solution comes back in a structure of its own, so the record stays const and serves both
    // sampled lines afterwards.
    const geodesy::CrossingSolution crossing =
        geodesy::GeodesicCrossing(record, phi1, lambda1, alpha1, phi2, lambda2, alpha2);
    Results results;
    // φ and λ go first because the mark "P" below takes them from positions 0 and 1.
    results.Angle(crossing.phi, kFineSeconds);
    results.Angle(crossing.lambda, kFineSeconds);
    results.Number(crossing.s1);
    results.Number(crossing.s2);
    results.Azimuth(FullCircleAzimuth(crossing.alpha1), kFineSeconds);
    results.Azimuth(FullCircleAzimuth(crossing.alpha2), kFineSeconds);
    if (geometry) {
        Geometry shown;
        shown.lines.push_back(SampledGeodesic(record, phi1, lambda1, alpha1, crossing.s1));
        // Both lines end at the same computed point, each with its longitude moved next to its own
        // samples, so the two ends can differ by whole turns.
        EndAt(shown.lines.back(), crossing.phi, crossing.lambda);
        shown.lines.push_back(SampledGeodesic(record, phi2, lambda2, alpha2, crossing.s2));
        EndAt(shown.lines.back(), crossing.phi, crossing.lambda);
        shown.marks.push_back(PointMark("1", phi1, lambda1, kFineSeconds, alpha1));
        shown.marks.push_back(PointMark("2", phi2, lambda2, kFineSeconds, alpha2));
        // Two azimuths meet at the crossing, so this mark is given none and has no arrow.
        shown.marks.push_back(ShownMark("P", results, 0, 1));
        *geometry = std::move(shown);
    }
    return results;
}

Results AreaTask(Reader& reader, Geometry* geometry) {
    // The record holds kilometres, so the area comes out in km².
    const geodesy::EllipsoidRecord record = reader.Ellipsoid(kKilometres);
    // Both latitudes are read before both longitudes here, unlike the tasks that read their points
    // as φ, λ pairs.
    const double phiA = reader.Latitude();
    const double phiB = reader.Latitude();
    const double lambdaA = reader.Angle();
    const double lambdaB = reader.Angle();
    Results results;
    results.Number(geodesy::QuadrangleArea(record, phiA, phiB, lambdaA, lambdaB));
    if (geometry)
        *geometry = QuadrangleGeometry(phiA, phiB, lambdaA, lambdaB, results.values[0].value);
    return results;
}

Results ToCartesianTask(Reader& reader, Geometry* geometry) {
    const geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    const double phi = reader.Latitude();
    const double lambda = reader.Angle();
    const double H = reader.Number();
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    geodesy::GeodeticToCartesian(record, phi, lambda, H, X, Y, Z);
    Results results;
    results.Number(X);
    results.Number(Y);
    results.Number(Z);
    // The radii come last, so that a failure among them still leaves X, Y and Z in the results.
    AddRadii(results, record, phi);
    if (geometry)
        *geometry = PointGeometry(phi, lambda);
    return results;
}

Results FromCartesianTask(Reader& reader, Geometry* geometry) {
    const geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    const double X = reader.Number();
    const double Y = reader.Number();
    const double Z = reader.Number();
    double phi = 0.0;
    double lambda = 0.0;
    double H = 0.0;
    geodesy::CartesianToGeodetic(record, phi, lambda, H, X, Y, Z);
    Results results;
    // φ and λ have to be the first two results, because ShownPointGeometry looks for them there.
    results.Angle(phi, kFineSeconds);
    // The longitude as the conversion gives it: already within (−180°, 180°].
    results.Angle(lambda, kFineSeconds);
    results.Fixed(H, kHeightDecimals);
    // A failure of the radii does not throw, so the map below is still made from the latitude and
    // longitude.
    AddRadii(results, record, phi);
    if (geometry)
        *geometry = ShownPointGeometry(results);
    return results;
}

// This choice counts only with options.etrs89; the other branch of both S-JTSK tasks does not look
// at it.
geodesy::SjtskRealisation Realisation(const PlaneOptions& options) {
    return options.sjtsk05 ? geodesy::SjtskRealisation::Sjtsk05 : geodesy::SjtskRealisation::Sjtsk;
}

Results ToSjtskTask(Reader& reader, const PlaneOptions& options, Geometry* geometry) {
    const double typedPhi = reader.Latitude();
    const double typedLambda = reader.Angle();
    // With gisAxes both coordinates change sign but keep their order: y = 742000 and x = 1043000
    // are written as −742000 and −1043000.
    const double sign = options.gisAxes ? -1.0 : 1.0;
    Results results;
    if (options.etrs89) {
        // The height is read only in this branch, so a reader must offer three inputs with etrs89
        // and two without. The results differ likewise: five here, with the normal height third,
        // and four in the other branch.
        const double ellipsoidalHeight = reader.Number();
        const geodesy::CuzkPoint point = geodesy::CuzkSjtskFromEtrs89(
            typedPhi, typedLambda, ellipsoidalHeight, Realisation(options));
        results.Fixed(sign * point.y, kPlaneDecimals);
        results.Fixed(sign * point.x, kPlaneDecimals);
        results.Fixed(point.normalHeight, kPlaneDecimals);
        AddConvergenceAndScale(results, point.gamma, point.m);
    } else {
        double phi = typedPhi;
        double lambda = typedLambda;
        // epsg1622 is looked at only when etrs89 is off. The typed position is then shifted to the
        // Bessel ellipsoid before it is projected; without the option it is projected as typed.
        if (options.epsg1622) {
            const geodesy::GeographicPoint bessel = geodesy::Epsg1622SjtskFromEtrs89(phi, lambda);
            phi = bessel.phi;
            lambda = bessel.lambda;
        }
        const geodesy::KrovakPoint point = geodesy::KrovakForward(phi, lambda);
        results.Fixed(sign * point.y, kPlaneDecimals);
        results.Fixed(sign * point.x, kPlaneDecimals);
        AddConvergenceAndScale(results, point.gamma, point.m);
    }
    // The map marks the typed position, not the shifted one that was projected.
    if (geometry)
        *geometry = PointGeometry(typedPhi, typedLambda);
    return results;
}

Results FromSjtskTask(Reader& reader, const PlaneOptions& options, Geometry* geometry) {
    // The same factor undoes the one applied on output, as −1 times −1 is 1. It is applied to the
    // inputs here, so the conversions below get the coordinates without the GIS signs.
    const double sign = options.gisAxes ? -1.0 : 1.0;
    const double y = sign * reader.Number();
    const double x = sign * reader.Number();
    Results results;
    if (options.etrs89) {
        const double normalHeight = reader.Number();
        const geodesy::CuzkPoint point =
            geodesy::CuzkEtrs89FromSjtsk(y, x, normalHeight, Realisation(options));
        results.Angle(point.phi, kFineSeconds);
        results.Angle(point.lambda, kFineSeconds);
        results.Fixed(point.ellipsoidalHeight, kPlaneDecimals);
        AddConvergenceAndScale(results, point.gamma, point.m);
    } else {
        const geodesy::KrovakPoint point = geodesy::KrovakInverse(y, x);
        // Only the position is shifted when epsg1622 is set. The convergence and the scale belong
        // to the projection and stay those of the unshifted point.
        geodesy::GeographicPoint shown{point.phi, point.lambda};
        if (options.epsg1622)
            shown = geodesy::Epsg1622Etrs89FromSjtsk(point.phi, point.lambda);
        results.Angle(shown.phi, kFineSeconds);
        results.Angle(shown.lambda, kFineSeconds);
        AddConvergenceAndScale(results, point.gamma, point.m);
    }
    // The mark is taken from the results, so it shows the position after the shift, as the window
    // does.
    if (geometry)
        *geometry = ShownPointGeometry(results);
    return results;
}

Results ToUtmTask(Reader& reader, const PlaneOptions& options, Geometry* geometry) {
    const geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    const double phi = reader.Latitude();
    const double lambda = reader.Angle();
    // The zone requested in the options goes to the projection, but the zone shown below is the
    // one that comes back with the point.
    const geodesy::UtmPoint point = geodesy::UtmForward(record, phi, lambda, options.zone);
    Results results;
    // The zone takes position 0 and the plane coordinates follow, so the map is made from the
    // typed φ and λ rather than from the results.
    results.Zone(point.zone);
    results.Fixed(point.e, kPlaneDecimals);
    results.Fixed(point.n, kPlaneDecimals);
    AddConvergenceAndScale(results, point.gamma, point.m);
    if (geometry)
        *geometry = PointGeometry(phi, lambda);
    return results;
}

// The options are not used, since the zone arrives as an input; the parameter keeps the call like
// those of the other plane tasks.
Results FromUtmTask(Reader& reader, const PlaneOptions&, Geometry* geometry) {
    const geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    // The zone is read between the ellipsoid and the coordinates, because e and n fix a point only
    // together with it.
    const geodesy::UtmZone zone = reader.Zone();
    const double e = reader.Number();
    const double n = reader.Number();
    const geodesy::UtmPoint point = geodesy::UtmReverse(record, zone, e, n);
    Results results;
    results.Angle(point.phi, kFineSeconds);
    results.Angle(point.lambda, kFineSeconds);
    AddConvergenceAndScale(results, point.gamma, point.m);
    if (geometry)
        *geometry = ShownPointGeometry(results);
    return results;
}

} // namespace

Results Crossing(Reader& reader) {
    return CrossingTask(reader, nullptr);
}

Results Crossing(Reader& reader, Geometry& geometry) {
    return CrossingTask(reader, &geometry);
}

Results Area(Reader& reader) {
    return AreaTask(reader, nullptr);
}

Results Area(Reader& reader, Geometry& geometry) {
    return AreaTask(reader, &geometry);
}

Results ToCartesian(Reader& reader) {
    return ToCartesianTask(reader, nullptr);
}

Results ToCartesian(Reader& reader, Geometry& geometry) {
    return ToCartesianTask(reader, &geometry);
}

Results FromCartesian(Reader& reader) {
    return FromCartesianTask(reader, nullptr);
}

Results FromCartesian(Reader& reader, Geometry& geometry) {
    return FromCartesianTask(reader, &geometry);
}

Results ToSjtsk(Reader& reader, const PlaneOptions& options) {
    return ToSjtskTask(reader, options, nullptr);
}

Results ToSjtsk(Reader& reader, const PlaneOptions& options, Geometry& geometry) {
    return ToSjtskTask(reader, options, &geometry);
}

Results FromSjtsk(Reader& reader, const PlaneOptions& options) {
    return FromSjtskTask(reader, options, nullptr);
}

Results FromSjtsk(Reader& reader, const PlaneOptions& options, Geometry& geometry) {
    return FromSjtskTask(reader, options, &geometry);
}

Results ToUtm(Reader& reader, const PlaneOptions& options) {
    return ToUtmTask(reader, options, nullptr);
}

Results ToUtm(Reader& reader, const PlaneOptions& options, Geometry& geometry) {
    return ToUtmTask(reader, options, &geometry);
}

Results FromUtm(Reader& reader, const PlaneOptions& options) {
    return FromUtmTask(reader, options, nullptr);
}

Results FromUtm(Reader& reader, const PlaneOptions& options, Geometry& geometry) {
    return FromUtmTask(reader, options, &geometry);
}

const Body& BodyNamed(std::string_view name) {
    // The name must match exactly. An unknown name gives the last body of the table instead of an
    // error, so the last entry serves as the fallback and the table must not be empty.
    for (const Body& body : kBodies)
        if (body.name == name)
            return body;
    return kBodies.back();
}

std::string AxisText(double metres) {
    return platform::GeneralText(metres);
}

std::string ShownMessage(std::string_view message) {
    std::string shown(message);
    // The last code point is tested, not the last byte, because a message in UTF-8 can end in a
    // character of several bytes. An empty message stays empty.
    if (!shown.empty() && TakesFullStop(platform::LastCodePoint(shown)))
        shown += '.';
    return shown;
}

} // namespace tasks
