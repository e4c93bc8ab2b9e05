#pragma once
// Plane coordinates: S-JTSK's Křovák projection on Bessel's ellipsoid, the step between
// S-JTSK's and ETRS89's φ, λ, and UTM on any body near a sphere. Plain functions; angles
// in decimal degrees, lengths in metres.
//
// Convergence γ, in both systems alike: the azimuth of the grid's north (S-JTSK: the
// direction of decreasing X; UTM: of increasing N) measured from the meridian's north,
// positive clockwise (to the east). A geodetic azimuth is then the grid bearing plus γ
// (A = σ + γ). In Czechia S-JTSK's γ is negative, about −9.6° at its western tip and −4.5° in the
// east; UTM's is positive east of the zone's central meridian in the northern hemisphere
// (GeographicLib's convention). The scale factor m is the ratio of a short length in the
// plane to its length on the ellipsoid.
//
// Errors: NoResultError with the user's message (platform::messages) for a point outside a
// projection's domain, a zone that is not one, a coordinate that is not finite; never a NaN
// or an infinity in a result.

#include "geodesy/geodesy.h"

#include <string_view>

namespace geodesy {

// --- S-JTSK: the Křovák projection (EPSG method 9819, EPSG:5513's axes) ----------------

// Bessel 1841 as S-JTSK defines it (EPSG:7004), whatever body the main window holds.
inline constexpr double kBesselA = 6377397.155;
inline constexpr double kBesselInverseFlattening = 299.1528128;

// Where Křovák's S-JTSK is answered, on Bessel's φ, λ (degrees): the territory of the
// former Czechoslovakia (47.7°–51.1°N, 12.1°–22.6°E) and some 150 to 250 km around it.
// The projection is conformal everywhere, but its scale error grows with the square of the
// distance from the pseudo-standard parallel, which runs across the territory: within it
// |m − 1| stays below 2e-4 (0.2 m per km; 4e-4 at its western tip), at this box's corners
// it reaches 4e-3, and beyond them 1e-2 within a few hundred kilometres more (44°N 29°E),
// where S-JTSK's datum, fitted to Czechoslovak triangulation, means nothing either.
inline constexpr double kSjtskSouth = 46.0;
inline constexpr double kSjtskNorth = 53.0;
inline constexpr double kSjtskWest = 10.0;
inline constexpr double kSjtskEast = 25.0;

struct KrovakPoint {
    double y = 0.0;      // westing Y, metres (positive in the territory)
    double x = 0.0;      // southing X, metres (positive in the territory)
    double phi = 0.0;    // Bessel latitude, degrees
    double lambda = 0.0; // Bessel longitude from Greenwich, degrees, within (−180°, 180°]
    double gamma = 0.0;  // convergence, degrees (see above)
    double m = 0.0;      // scale factor
    int steps = 0;       // the latitude iteration's steps (the inverse only)
};

// φ, λ on Bessel → Y, X with γ and m, by EPSG Guidance Note 7-2's formulas for method 9819
// (the Gauss sphere, the oblique cone with the pseudo-standard parallel 78°30', scale
// 0.9999, no false origin). About 1e-9 m of round-off within the domain.
// Errors: NoResultError (kSjtskOutside) outside [kSjtskSouth, kSjtskNorth] ×
// [kSjtskWest, kSjtskEast], a NaN or infinity too.
KrovakPoint KrovakForward(double phi, double lambda);

// Y, X → φ, λ on Bessel with γ and m. The latitude by the Guidance Note's iteration from
// the conformal sphere's, until a step moves it by no more than a few units in its last
// place: it contracts by about e² per step, so some 7 steps; kKrovakMostSteps without
// settling throw NoResultError (kNoConvergence) instead of looping.
// Errors: NoResultError (kSjtskOutside) for coordinates that are not finite or whose point
// lies outside the domain above.
KrovakPoint KrovakInverse(double y, double x);
inline constexpr int kKrovakMostSteps = 30;

// --- S-JTSK/05: the Modified Křovák projection (EPSG method 1042, EPSG:5515's axes) ------

// S-JTSK/05's false easting and northing (EPSG:5515), metres: its Y05, X05 lie 5 000 km
// beyond S-JTSK's Y, X, so that the two are never mistaken.
inline constexpr double kSjtsk05Offset = 5000000.0;

// φ, λ on Bessel (S-JTSK/05's geographic system, EPSG:5228) → Y05, X05 as EPSG:5515 writes
// them: Křovák's Y, X less the Guidance Note's correction polynomial (C1…C10, evaluated
// about X0 = 1 089 000 m, Y0 = 654 000 m), plus kSjtsk05Offset. γ and m include the
// polynomial (which turns directions by up to about 1'' and scales by up to 1e-5): γ is
// the convergence of the meridian's image, m Křovák's times the polynomial's mean scale
// (the square root of its areal one). The polynomial's fourth-order term is not conformal,
// so the scale differs with direction by up to about 1e-6 within Czechia.
// Errors: as KrovakForward.
KrovakPoint ModifiedKrovakForward(double phi, double lambda);

// Y05, X05 (EPSG:5515, with the offsets) → φ, λ on Bessel with γ and m as above: the
// polynomial evaluated at the given point and added back, not iterated (the Guidance Note's
// and PROJ's way; within 1e-5 mm of the forward's inverse in Czechia), then
// KrovakInverse. Errors: as KrovakInverse.
KrovakPoint ModifiedKrovakInverse(double y05, double x05);

// --- S-JTSK ⇄ ETRS89 -----------------------------------------------------------------

// EPSG:1622 "S-JTSK to ETRS89 (1)": the seven-parameter Position Vector transformation
// (tX 570.8, tY 85.7, tZ 462.8 m; rX 4.998, rY 1.587, rZ 5.261''; dS 3.56 ppm) between
// Bessel's and GRS80's geocentric coordinates, the height taken as zero on both ellipsoids
// (EPSG's geographic 2D domain) and dropped after. The way back inverts the same matrix
// (the transposed rotation, as PROJ's inverse does), so a round trip returns within
// micrometres. EPSG states 1 m accuracy for the operation itself; in Czechia ČÚZK's national
// transformation, with its correction table, is geodesy/cuzk.h's (2.5 cm). WGS84 is taken
// as ETRS89 at that accuracy.
struct GeographicPoint {
    double phi = 0.0;    // degrees
    double lambda = 0.0; // degrees, within (−180°, 180°]
};
GeographicPoint Epsg1622Etrs89FromSjtsk(double phi, double lambda);
GeographicPoint Epsg1622SjtskFromEtrs89(double phi, double lambda);

// EPSG:5226 "S-JTSK/05 to ETRS89 (1)": the Coordinate Frame transformation (tX 572.213,
// tY 85.334, tZ 461.940 m; rX −4.9732, rY −1.529, rZ −5.2484''; dS 3.5378 ppm) that defines
// S-JTSK/05's Bessel φ, λ from ETRS89's (GRS80), exact by definition. Heights count: 100 m
// of height move the point by 1.3 to 2 mm. ETRS89 → S-JTSK/05 takes the transposed
// rotation with the ETRS89 ellipsoidal height h, as ČÚZK's path and PROJ do; S-JTSK/05 →
// ETRS89 the defining formula with `besselHeight` as the Bessel height (the normal height H
// serves: Bessel's h − H stays within 2 m in Czechia, which moves φ, λ by under 0.05 mm).
// The height on the far side is dropped. Errors: NoResultError for a latitude beyond ±90°
// or a longitude or height that is not finite.
GeographicPoint Epsg5226Sjtsk05FromEtrs89(double phi, double lambda, double ellipsoidalHeight);
GeographicPoint Epsg5226Etrs89FromSjtsk05(double phi, double lambda, double besselHeight);

// --- UTM -------------------------------------------------------------------------------

// A UTM zone with its hemisphere, as "33N" or "34S" writes it.
struct UtmZone {
    int number = 0; // 1 to 60
    bool north = true;
};

// "33N", "34s", "7N": a number from 1 to 60 and the hemisphere's letter N or S (either
// case; the hemisphere, not a MGRS latitude band). NoResultError (kUtmZone) otherwise.
UtmZone ReadUtmZone(std::string_view text);
// The zone's text: the number and N or S.
std::string UtmZoneText(const UtmZone& zone);

// UTM's latitudes: from 80°S to 84°N.
inline constexpr double kUtmSouth = -80.0;
inline constexpr double kUtmNorth = 84.0;
// The farthest a point may lie from the zone's central meridian (a typed zone), as the
// projected distance: GeographicLib's series keep 5 nm within 3900 km.
inline constexpr double kUtmMostDistance = 3900e3;
// Bodies whose flattening |f| goes beyond this are refused: the series in n would lose
// shown digits (as the inverse problem's series do, geodesy/solvers.h).
inline constexpr double kUtmMostFlattening = 0.02;

struct UtmPoint {
    UtmZone zone;
    double e = 0.0;      // easting, metres, false easting 500 000
    double n = 0.0;      // northing, metres, false northing 10 000 000 in the south
    double phi = 0.0;    // degrees
    double lambda = 0.0; // degrees, within (−180°, 180°]
    double gamma = 0.0;  // convergence, degrees (see above)
    double m = 0.0;      // scale factor
};

// φ, λ on the record's body → zone, E, N, γ, m: GeographicLib's TransverseMercator with
// UTM's parameters (k0 0.9996, central meridian 6·zone − 183°) on that body. UTM proper
// is defined on WGS84 (GRS80 alike to 0.1 mm); on another body this is a Transverse
// Mercator with UTM's parameters. `zone` 0 takes the standard zone of the point
// (GeographicLib's UTMUPS::StandardZone, with the Norwegian and Svalbard exceptions); 1 to
// 60 forces that zone. The hemisphere follows the latitude.
// Errors: NoResultError for |φ| beyond UTM's band (kUtmOutside), a point farther than
// kUtmMostDistance from the central meridian (kUtmTooFar), a zone outside 1–60 (kUtmZone),
// a body too far from a sphere (kUtmFlattening) or with axes that are not positive.
UtmPoint UtmForward(const EllipsoidRecord& record, double phi, double lambda, int zone);

// Zone, E, N → φ, λ, γ, m on the record's body. Errors as above, and kUtmHemisphere when
// the point lies in the other hemisphere than the zone says.
UtmPoint UtmReverse(const EllipsoidRecord& record, const UtmZone& zone, double e, double n);

} // namespace geodesy
