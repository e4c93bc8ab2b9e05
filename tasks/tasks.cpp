#include "tasks/tasks.h"

#include "angles/Dmsfunkce.h"
#include "platform/NumberText.h"
#include "platform/Utf8.h"

#include <cmath>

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
    geodesy::NormalizeLongitude(record);
    results.Angle(geodesy::RadToDeg(record.lambda), decimals);
    results.Angle(geodesy::RadToDeg(record.alpha), decimals);
}

// φ, λ wrapped, α as a crossing window shows them, and the distance.
void AddCrossing(Results& results, geodesy::EllipsoidRecord& record) {
    AddPoint(results, record, kCoarseSeconds);
    results.Number(record.s);
}

// The azimuth the solver gives, in (−180°, 180°], within [0°, 360°).
double FullCircleAzimuth(double degrees) {
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

enum class Line { Parallel, Meridian };

// φ λ α and the line's φT or λT → where the geodesic crosses that line.
Results CrossingOfLine(Reader& reader, Line line,
                       void (*intersect)(geodesy::EllipsoidRecord&, double, double, double,
                                         double)) {
    geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    const double phi = reader.Latitude();
    const double lambda = reader.Angle();
    const double alpha = reader.Angle();
    const double target = line == Line::Parallel ? reader.Latitude() : reader.Angle();
    intersect(record, phi, lambda, alpha, target);
    Results results;
    AddCrossing(results, record);
    return results;
}

// The three radii at a latitude, each computed just before it is shown.
void AddRadii(Results& results, const geodesy::EllipsoidRecord& record, double latitude) {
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

} // namespace

geodesy::UtmZone Reader::Zone() {
    throw platform::Error(platform::messages::kUnknownError);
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
        return geodesy::UtmZoneText({static_cast<int>(std::fabs(value.value)), value.value > 0.0});
    case Value::Kind::Number:
        break;
    }
    return platform::GeneralText(value.value);
}

std::string AzimuthText(double degrees, const std::function<std::string(double)>& write) {
    std::string text = write(degrees);
    if (text == write(360.0))
        text = write(0.0);
    return text;
}

Results Direct(Reader& reader, const geodesy::ProgressCallback& progress) {
    geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    const double phi1 = reader.Latitude();
    const double lambda1 = reader.Angle();
    const double alpha1 = reader.Angle();
    const double s = reader.Number();
    geodesy::DirectProblem(record, phi1, lambda1, alpha1, s, progress);
    Results results;
    AddPoint(results, record, kFineSeconds);
    return results;
}

Results Inverse(Reader& reader) {
    const geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    const double phi1 = reader.Latitude();
    const double lambda1 = reader.Angle();
    const double phi2 = reader.Latitude();
    const double lambda2 = reader.Angle();
    const geodesy::InverseSolution solution =
        geodesy::InverseProblem(record, phi1, lambda1, phi2, lambda2);
    Results results;
    results.Azimuth(FullCircleAzimuth(solution.alpha1), kFineSeconds);
    results.Azimuth(FullCircleAzimuth(solution.alpha2), kFineSeconds);
    results.Number(solution.s);
    return results;
}

Results Parallel(Reader& reader) {
    return CrossingOfLine(reader, Line::Parallel, geodesy::IntersectParallel);
}

Results Meridian(Reader& reader) {
    return CrossingOfLine(reader, Line::Meridian, geodesy::IntersectMeridian);
}

Results Vertex(Reader& reader) {
    geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    const double phi = reader.Latitude();
    const double lambda = reader.Angle();
    const double alpha = reader.Angle();
    geodesy::NorthernmostPoint(record, phi, lambda, alpha);
    Results results;
    AddCrossing(results, record);
    return results;
}

Results Crossing(Reader& reader) {
    const geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    const double phi1 = reader.Latitude();
    const double lambda1 = reader.Angle();
    const double alpha1 = reader.Angle();
    const double phi2 = reader.Latitude();
    const double lambda2 = reader.Angle();
    const double alpha2 = reader.Angle();
    const geodesy::CrossingSolution crossing =
        geodesy::GeodesicCrossing(record, phi1, lambda1, alpha1, phi2, lambda2, alpha2);
    Results results;
    results.Angle(crossing.phi, kFineSeconds);
    results.Angle(crossing.lambda, kFineSeconds);
    results.Number(crossing.s1);
    results.Number(crossing.s2);
    results.Azimuth(FullCircleAzimuth(crossing.alpha1), kFineSeconds);
    results.Azimuth(FullCircleAzimuth(crossing.alpha2), kFineSeconds);
    return results;
}

Results Area(Reader& reader) {
    // The record holds kilometres, so the area comes out in km².
    const geodesy::EllipsoidRecord record = reader.Ellipsoid(kKilometres);
    const double phiA = reader.Latitude();
    const double phiB = reader.Latitude();
    const double lambdaA = reader.Angle();
    const double lambdaB = reader.Angle();
    Results results;
    results.Number(geodesy::QuadrangleArea(record, phiA, phiB, lambdaA, lambdaB));
    return results;
}

Results ToCartesian(Reader& reader) {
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
    AddRadii(results, record, phi);
    return results;
}

Results FromCartesian(Reader& reader) {
    const geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    const double X = reader.Number();
    const double Y = reader.Number();
    const double Z = reader.Number();
    double phi = 0.0;
    double lambda = 0.0;
    double H = 0.0;
    geodesy::CartesianToGeodetic(record, phi, lambda, H, X, Y, Z);
    Results results;
    results.Angle(phi, kFineSeconds);
    // The longitude as the conversion gives it: already within (−180°, 180°].
    results.Angle(lambda, kFineSeconds);
    results.Fixed(H, kHeightDecimals);
    AddRadii(results, record, phi);
    return results;
}

Results ToSjtsk(Reader& reader, const PlaneOptions& options) {
    double phi = reader.Latitude();
    double lambda = reader.Angle();
    if (options.etrs89) {
        const geodesy::GeographicPoint bessel = geodesy::SjtskFromEtrs(phi, lambda);
        phi = bessel.phi;
        lambda = bessel.lambda;
    }
    const geodesy::KrovakPoint point = geodesy::KrovakForward(phi, lambda);
    const double sign = options.gisAxes ? -1.0 : 1.0;
    Results results;
    results.Fixed(sign * point.y, kPlaneDecimals);
    results.Fixed(sign * point.x, kPlaneDecimals);
    AddConvergenceAndScale(results, point.gamma, point.m);
    return results;
}

Results FromSjtsk(Reader& reader, const PlaneOptions& options) {
    const double sign = options.gisAxes ? -1.0 : 1.0;
    const double y = sign * reader.Number();
    const double x = sign * reader.Number();
    const geodesy::KrovakPoint point = geodesy::KrovakInverse(y, x);
    geodesy::GeographicPoint shown{point.phi, point.lambda};
    if (options.etrs89)
        shown = geodesy::EtrsFromSjtsk(point.phi, point.lambda);
    Results results;
    results.Angle(shown.phi, kFineSeconds);
    results.Angle(shown.lambda, kFineSeconds);
    AddConvergenceAndScale(results, point.gamma, point.m);
    return results;
}

Results ToUtm(Reader& reader, const PlaneOptions& options) {
    const geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    const double phi = reader.Latitude();
    const double lambda = reader.Angle();
    const geodesy::UtmPoint point = geodesy::UtmForward(record, phi, lambda, options.zone);
    Results results;
    results.Zone(point.zone);
    results.Fixed(point.e, kPlaneDecimals);
    results.Fixed(point.n, kPlaneDecimals);
    AddConvergenceAndScale(results, point.gamma, point.m);
    return results;
}

Results FromUtm(Reader& reader, const PlaneOptions&) {
    const geodesy::EllipsoidRecord record = reader.Ellipsoid(kMetres);
    const geodesy::UtmZone zone = reader.Zone();
    const double e = reader.Number();
    const double n = reader.Number();
    const geodesy::UtmPoint point = geodesy::UtmReverse(record, zone, e, n);
    Results results;
    results.Angle(point.phi, kFineSeconds);
    results.Angle(point.lambda, kFineSeconds);
    AddConvergenceAndScale(results, point.gamma, point.m);
    return results;
}

const Body& BodyNamed(std::string_view name) {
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
    if (!shown.empty() && TakesFullStop(platform::LastCodePoint(shown)))
        shown += '.';
    return shown;
}

} // namespace tasks
