#pragma once
// A computed path as points for drawing and export: the point type, and a recorder the
// computations feed as they go, so that a map draws the path that gave the numbers.
// Plain C++, no I/O.

#include "geodesy/geodesy.h"

#include <cstddef>
#include <span>
#include <vector>

namespace geodesy {

// A point on the body: geodetic latitude and longitude, decimal degrees.
struct GeoPoint {
    double lat = 0.0;
    double lon = 0.0;
};

// Keeps an evenly spaced selection of the points a computation passes, in bounded memory:
// every point while they fit `capacity`, then every second one of them, every fourth, ...
// (each time the buffer fills, every other kept point goes and the stride doubles). A
// march of a thousand kilometres keeps its every step; one round the globe a hundred
// times keeps every 16th.
class PathRecorder {
  public:
    // 65 536 points: 1 MiB, every step of a march of 65 000 km.
    static constexpr std::size_t kDefaultCapacity = std::size_t{1} << 16;

    explicit PathRecorder(std::size_t capacity = kDefaultCapacity);

    // The next point of the path (degrees; the longitude as travelled, not wrapped).
    void Offer(GeoPoint point);
    // The next state of a march (radians), first folded back within ±90° where it ran
    // over a pole along a meridian.
    void Offer(const GeodesicState& state);

    // The kept points, ending at `end` (the result as computed), which replaces a last
    // kept point at the same place.
    std::vector<GeoPoint> Finish(GeoPoint end);

    std::size_t Stride() const { return stride_; }

  private:
    std::vector<GeoPoint> points_;
    std::size_t capacity_;
    std::size_t stride_ = 1;
    std::size_t offered_ = 0;
};

// Degrees of a state's angles for a path's point (a plain multiplication: drawing, not a
// shown result).
GeoPoint PathPoint(double phiRadians, double lambdaRadians);

// Evenly spaced points of the geodesic from (φ1, λ1) along α1 (degrees) over the distance s
// (unit of `a`, negative walks backwards), from the same GeographicLib solver as the
// inverse problem and the crossing: `count` + 1 points, the start and the end included;
// longitudes continuous (not wrapped). NoResultError for axes the library cannot take.
std::vector<GeoPoint> GeodesicPoints(const EllipsoidRecord& record, double phi1, double lambda1,
                                     double alpha1, double s, std::size_t count);

// The shortest geodesic from `from` to `to` (degrees), sampled as GeodesicPoints samples
// (PathChords chords): longitudes continuous from `from`'s, the last point `to` moved by
// whole turns next to the sample before it. An end at a pole takes the longitude of the
// sample next to it (the meridian the path runs on there). NoResultError as
// InverseProblem.
std::vector<GeoPoint> GeodesicBetween(const EllipsoidRecord& record, GeoPoint from, GeoPoint to);

// The number of chords a path of length s is sampled with: chords of at most a kilometre
// (on the Earth), at least one, and no more than a recorder keeps.
std::size_t PathChords(const EllipsoidRecord& record, double s);

// The points of a densely sampled path (chords of a kilometre or so, longitudes
// continuous) that a map drawing straight chords in longitude and latitude needs (GeoJSON
// in EPSG:4326, as QGIS draws it) to stay within `toleranceMetres` of the path: the chord
// between samples i and j is kept when every sample between them lies within the tolerance
// of it, measured on the ground at that sample (Δφ·M, Δλ·N·cos φ of the body); otherwise it
// is split at the middle sample (i + j)/2. The first and the last point are kept as they
// are. `checks`, when given, counts the samples measured: at most n·⌈log2 n⌉.
std::vector<GeoPoint> ThinPath(std::span<const GeoPoint> points, double toleranceMetres,
                               const EllipsoidRecord& record, std::size_t* checks = nullptr);

// A path with continuous longitudes cut into parts whose longitudes lie within
// [−180°, 180°]: where a chord crosses the antimeridian, one part ends on it (180° or
// −180°, the latitude interpolated along the chord in longitude and latitude) and the next
// starts there on its other side. One part for a path that does not cross it. Longitudes
// are moved by whole turns only; a path over a pole is SplitAtPoles's.
std::vector<std::vector<GeoPoint>> SplitAtAntimeridian(std::span<const GeoPoint> points);

// Whether a point lies within `toleranceMetres` of a pole (by its latitude on a sphere of
// radius a).
bool NearPole(GeoPoint p, const EllipsoidRecord& record, double toleranceMetres);

// Which pole the geodesic between two nearby samples passes within `toleranceMetres` of,
// between them, neither of them NearPole: 1 the north pole, −1 the south pole, 0 none.
// Taken on the sphere of radius a through the samples' φ, λ: the great circle's nearest
// point to the pole, which for a chord of a kilometre or so lies within millimetres of the
// geodesic's.
int PassedPole(GeoPoint a, GeoPoint b, const EllipsoidRecord& record, double toleranceMetres);

// A densely sampled path cut where it passes a pole (PassedPole), or has samples NearPole
// (but its first and last, where it starts or ends at the pole): its longitude jumps there
// by about half a turn, which drawn straight in longitude and latitude would be a chord
// along the pole's parallel. One part ends at the pole (latitude ±90°) with the longitude
// of the sample before, the next starts there with that of the sample after (the samples
// at the pole go), as at the antimeridian. One part for a path that passes no pole.
std::vector<std::vector<GeoPoint>> SplitAtPoles(std::span<const GeoPoint> points,
                                                const EllipsoidRecord& record,
                                                double toleranceMetres);

} // namespace geodesy
