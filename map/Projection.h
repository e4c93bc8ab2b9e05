#pragma once
// The map's arithmetic: where a point of the body falls in the map window's pixels and
// back, the cutting of lines at the globe's horizon and at the world map's edge, zooming
// and dragging, fitting a result into view, the graticule and the scale bar. Plain C++,
// no Qt: the window draws with it, the tests and the benchmarks run it without a display.
//
// The map treats the body as a sphere: a GeoPoint's geodetic latitude and longitude are
// used as spherical coordinates (the drawing's error, under 0.2° of latitude on the Earth,
// is far below what a picture of a whole result can show). Distances read off the map
// (the scale bar) take the sphere's radius from the caller.
//
// Units: angles in the API are degrees (GeoPoint, graticule steps), pixels are the widget's
// logical pixels, x right, y down, the origin at the top-left corner. A View's scale is in
// pixels per radian of great-circle angle (the globe: its radius in pixels).

#include "geodesy/path.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace map {

struct Pixel {
    double x = 0.0;
    double y = 0.0;
};

enum class Projection {
    Globe, // orthographic, about the view's centre point, north up
    World, // equirectangular (plate carrée), the centre point in the middle of the window
};

struct View {
    Projection projection = Projection::Globe;
    double width = 800;  // pixels, > 0
    double height = 600; // pixels, > 0
    // The globe's centre point (the point nearest the viewer) / the world map's centre.
    // Latitude within ±90°; any longitude (wrapped where used).
    geodesy::GeoPoint centre;
    // Pixels per radian at the centre: the globe's radius in pixels; on the world map the
    // pixels per radian of longitude and of latitude alike.
    double scale = 250;
};

// The range of scales the interaction keeps to (ZoomAbout, Fit): from the whole body in
// view to about one metre per pixel on the Earth (6 371 km / 6.4e6 px ≈ 1 m).
inline constexpr double kMaxScale = 6.4e6;
// The globe: its diameter half the window's shorter side. The world map: the whole map
// (360° × 180°) fits the window.
double MinScale(const View& view);

// ---- Single points -------------------------------------------------------------------

// The globe: nullopt for the far hemisphere; the horizon itself (the great circle 90° from
// the centre, drawn as the disc's edge) counts as visible, and so do points within 1e-12
// rad beyond it, where points computed to lie on it land. The world map: the longitude
// wrapped into [centre − 180°, centre + 180°), so a point on the edge longitude lands on
// the left edge; nothing is hidden. Accuracy: some 1e-15 of the scale (pixels).
std::optional<Pixel> Project(const View& view, geodesy::GeoPoint point);
// The point under a pixel, longitude in [−180°, 180°). nullopt outside the globe's disc;
// on the world map beyond the poles or beyond the edge longitudes (centre ± 180°), where
// nothing is drawn. Project(Unproject(p)) == p within 1e-6 px over the disc / the map.
std::optional<geodesy::GeoPoint> Unproject(const View& view, Pixel pixel);

// ---- Bulk projection -----------------------------------------------------------------

// A point on the unit sphere: x towards (0°, 0°), y towards (0°, 90° E), z to the north pole.
struct UnitVector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
UnitVector ToUnitVector(geodesy::GeoPoint point);
// Longitude in [−180°, 180°]; the vector need not be of unit length (not zero).
geodesy::GeoPoint ToGeoPoint(const UnitVector& v);

// A point prepared once (e.g. when the coastlines load) for projection on every repaint:
// the globe needs its unit vector, the world map its degrees; neither then needs trig.
struct SpherePoint {
    UnitVector v;
    geodesy::GeoPoint g;
};
SpherePoint Prepare(geodesy::GeoPoint point);
std::vector<SpherePoint> Prepare(std::span<const geodesy::GeoPoint> points);

// Polylines in pixels, all pieces in one buffer (one allocation per repaint, not one per
// piece): piece i is points[ends[i−1] .. ends[i]), ends[−1] taken as 0.
struct PixelPaths {
    std::vector<Pixel> points;
    std::vector<std::size_t> ends;

    std::size_t size() const { return ends.size(); }
    std::span<const Pixel> operator[](std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends[i - 1];
        return {points.data() + begin, ends[i] - begin};
    }
    void clear() {
        points.clear();
        ends.clear();
    }
};

// A View's projection with its trig done once: on the globe a point is a 3×3 product (and
// a comparison), on the world map a multiply-add per coordinate. Cheap to build (a few
// sines): build one per repaint.
class Projector {
  public:
    explicit Projector(const View& view);
    const View& view() const { return view_; }

    // As Project(view, point), without the trig for a prepared point.
    std::optional<Pixel> operator()(const SpherePoint& point) const;
    std::optional<Pixel> operator()(geodesy::GeoPoint point) const {
        return (*this)(Prepare(point));
    }
    // The globe only: the point's offset from the disc's centre in units of the radius
    // (east, north) and its height towards the viewer (cos of the distance from the
    // centre; visible when ≥ −1e-12, as in Project).
    UnitVector Rotate(const UnitVector& v) const {
        return {e_[0] * v.x + e_[1] * v.y + e_[2] * v.z, n_[0] * v.x + n_[1] * v.y + n_[2] * v.z,
                c_[0] * v.x + c_[1] * v.y + c_[2] * v.z};
    }

    // A polyline, appended to `out` as pieces: straight in pixels between consecutive
    // points, so the caller densifies long edges (GreatCircle, Parallel, Meridian).
    // The globe: cut where it passes the horizon, each visible piece ending on the disc's
    // edge exactly (the crossing of the edge's great circle with the horizon). The world
    // map: each step taken the short way round (|Δlon| ≤ 180°), cut where it crosses the
    // edge longitude, the crossing put on both edges (latitude interpolated linearly, as
    // the line is drawn). A point within 0.5 px of the last one kept is dropped, but the
    // first and last points of every piece are kept; pieces of fewer than two points are
    // left out. A segment hidden at both ends is left out even if a long one would peek
    // over the horizon between them.
    void Polyline(std::span<const SpherePoint> points, PixelPaths& out) const;
    void Polyline(std::span<const geodesy::GeoPoint> points, PixelPaths& out) const;

    // A closed ring (the last point joins the first; repeating the first point at the end
    // is allowed) for filling, appended to `out` as closed pieces to be filled with the
    // odd-even rule (the pieces of one ring never overlap, so non-zero fills them alike,
    // but for the whole turn below). What a ring encloses is what its picture in longitude
    // and latitude encloses, each step taken the short way round (|Δlon| ≤ 180°): a ring
    // round a pole (its longitude turning through 360°) encloses that pole, the north one
    // if its mean latitude is north (Antarctica's coast from +180° to −180° encloses the
    // south pole), and a whole zone's ring the zone; the ring need not be smaller than a
    // hemisphere. The world map: the ring cut at the edge longitude into pieces closed
    // along the edges, a ring round a pole closed along the top or bottom edge. The globe:
    // the visible part, closed along the horizon arcs its hidden stretches lie behind, on
    // the side of the inside, whether or not it holds the point opposite the centre; a
    // piece whose way back in meets its way out (a whole zone's slit) holds the whole
    // horizon circle, which the odd-even rule turns into the disc less the piece. A ring
    // wholly in view fills what it encloses on the disc, one wholly hidden nothing (one
    // that enclosed the whole visible hemisphere would be larger than it). The pieces'
    // closing edges are no edges of the ring: stroke the ring with Polyline, closed on its
    // first point.
    void Ring(std::span<const SpherePoint> ring, PixelPaths& out) const;
    void Ring(std::span<const geodesy::GeoPoint> ring, PixelPaths& out) const;

  private:
    View view_;
    double cx_, cy_;            // the window's centre, pixels
    double pxPerDegree_;        // the world map
    double e_[3], n_[3], c_[3]; // the globe: east, north and towards the viewer
    double rimStep_;            // radians between points of a drawn horizon arc
    void GlobePolyline(std::span<const SpherePoint> points, PixelPaths& out) const;
    void WorldPolyline(std::span<const SpherePoint> points, PixelPaths& out) const;
    void GlobeRing(std::span<const SpherePoint> ring, PixelPaths& out) const;
    void WorldRing(std::span<const SpherePoint> ring, PixelPaths& out) const;
};

// Convenience forms of Projector::Polyline and Projector::Ring, a vector per piece.
std::vector<std::vector<Pixel>> ProjectPolyline(const View& view,
                                                std::span<const geodesy::GeoPoint> points);
std::vector<std::vector<Pixel>> ProjectRing(const View& view,
                                            std::span<const geodesy::GeoPoint> ring);

// ---- Densifying ------------------------------------------------------------------------

// The shorter great-circle arc from a to b, both ends included, consecutive points at most
// stepDeg apart (> 0). Antipodal ends (no single shorter arc) give just the two points.
std::vector<geodesy::GeoPoint> GreatCircle(geodesy::GeoPoint a, geodesy::GeoPoint b,
                                           double stepDeg);
// The parallel at lat from lon1 to lon2 in that direction, longitudes as given (not
// wrapped: from 170 to 190 goes east across the antimeridian), both ends included,
// consecutive points at most stepDeg (> 0) of longitude apart.
std::vector<geodesy::GeoPoint> Parallel(double lat, double lon1, double lon2, double stepDeg);
// The meridian at lon from lat1 to lat2 (within ±90°), both ends included.
std::vector<geodesy::GeoPoint> Meridian(double lon, double lat1, double lat2, double stepDeg);

// ---- Interaction -----------------------------------------------------------------------

// Scales by `factor` (> 0; the scale clamped to [MinScale, kMaxScale]) keeping the point
// under `cursor` under it. The globe: the centre moves so that the point keeps its place,
// north staying up; off the disc, or where no north-up view can put the point there (a
// pole can only lie straight above or below the centre), the centre is the nearest one
// can do. The world map: the centre shifts, then its latitude is clamped (ClampWorld),
// which alone can move the point.
void ZoomAbout(View& view, Pixel cursor, double factor);
// The globe: turns the globe so that the point under `from` comes under `to` (a `to` off
// the disc taken on its edge in the same direction), north staying up; `from` off the disc
// turns it by the drag's length in radians of the globe's radius (right: the centre goes
// west; down: north), the centre's latitude held within ±90°. The world map: pans by the
// drag.
void Drag(View& view, Pixel from, Pixel to);
// Moves the view over the map by (dx, dy) pixels (arrow keys): what lay at the window's
// centre + (dx, dy) comes to the centre (the globe: as Drag from there to the centre).
void Pan(View& view, double dxPixels, double dyPixels);
// The world map: the centre's longitude into [−180°, 180°), and its latitude so that the
// map does not leave a band beyond a pole while it is taller than the window (centred at
// the equator when it is shorter). The globe: the longitude wrapped, latitude within ±90°.
void ClampWorld(View& view);

// The view that shows all `points` with `marginPx` to spare at the window's edges, of the
// base's projection and size. The globe: centred on the normalized mean of the points'
// unit vectors (when that is nearly zero, as for antipodal ends, on the middle point in
// sequence order), the largest scale that keeps every point on the visible side and
// inside the margin; the whole globe (its diameter the shorter side less two margins)
// when some point lies beyond the horizon. The world map: the centre's longitude in the
// middle of the points' shortest longitude span (a line across the antimeridian is shown
// whole), the scale fitting both spans, never below the whole world's. Both: the scale
// at most kMaxScale; no points give the base unchanged.
View Fit(View base, std::span<const geodesy::GeoPoint> points, double marginPx);

// ---- Graticule -------------------------------------------------------------------------

// The step between parallels (degrees) from 30°, 10°, 5°, 2°, 1°, 30′, 20′, 10′, 5′, 2′,
// 1′, 30″, 20″, 10″, 5″, 2″, 1″: of the steps that put adjacent parallels 50–150 px apart
// at the centre (scale × step in radians; such a step always exists between the series'
// ends), the one nearest to 100 px (by ratio). Beyond the series' ends, its end.
double GraticuleStep(const View& view);

// The graticule's lines that may be visible, each to be drawn over the given extent.
// At most kMaxGraticuleLines parallels and as many meridians whatever the zoom: the
// meridians' step is the parallels' coarsened along the series where they converge (a
// pole in view takes all meridians, 5° apart at least).
inline constexpr std::size_t kMaxGraticuleLines = 120;
struct Graticule {
    double latStep = 30;           // degrees between parallels
    double lonStep = 30;           // degrees between meridians
    std::vector<double> parallels; // latitudes, degrees, ascending, within ±90°
    // Longitudes, ascending, within lonMin..lonMax (not wrapped to ±180°).
    std::vector<double> meridians;
    // The extent that covers the view (a margin of one step included): meridians run from
    // latMin to latMax, parallels from lonMin to lonMax (lonMax − lonMin ≤ 360).
    double latMin = -90, latMax = 90, lonMin = -180, lonMax = 180;
};
Graticule VisibleGraticule(const View& view);
// The graticule's lines densified for Projector::Polyline: the parallels, then the
// meridians, each a polyline with points close enough to be drawn straight.
std::vector<std::vector<geodesy::GeoPoint>> GraticulePolylines(const View& view,
                                                               const Graticule& graticule);

// ---- Scale bar -------------------------------------------------------------------------

struct ScaleBar {
    double metres = 0; // 1, 2 or 5 × 10^k
    double pixels = 0; // its length on the map at the window's centre
};
// The longest round length not longer than maxPx (> 0) at the window's centre, for a
// sphere of radius earthRadiusMetres. The globe: the same in every direction there. The
// world map: along the centre's parallel (the map's horizontal scale), along the meridian
// when the centre is within 0.06° of a pole.
ScaleBar ChooseScaleBar(const View& view, double maxPx, double earthRadiusMetres);

} // namespace map
