#pragma once
// S-JTSK and Baltic normal heights from ETRS89 as ČÚZK (the Czech Office for Surveying,
// Mapping and Cadastre) computes them ("ETRF2000 ⇄ S-JTSK, variant 2"; PROJ's operation
// "ETRS89 to S-JTSK / Krovak + Baltic 1957 height"), and back:
//   ETRS89 φ, λ, h
//     → H = h − N, N the quasigeoid CR-2005's height anomaly, bilinear;
//     → S-JTSK/05's Bessel φ', λ' by EPSG:5226 (with h);
//     → Y05, X05 by the Modified Křovák (EPSG:5515);
//     → S-JTSK Y, X by ČÚZK's correction table (2 km, biquadratic).
// ČÚZK states mxy = 0.025 m for the result in S-JTSK (mp 0.035 m), 0.025 to 0.057 m on 18
// map sheets; S-JTSK/05 is exact by definition. The grids are compiled in
// (geodesy/cuzk_grids.h). Angles in decimal degrees, lengths in metres.

#include "geodesy/plane.h"

namespace geodesy {

// The height anomaly N of CR-2005 at ETRS89 φ, λ (metres; 36.8 to 47.5 m): the grid's
// bilinear interpolation, as PROJ's vgridshift. H = h − N.
// Errors: NoResultError (kQuasigeoidOutside) outside 48.3°–51.2° N, 11.7°–19.325° E,
// for a NaN too.
double QuasigeoidHeight(double phi, double lambda);

// The correction table's offsets at S-JTSK's E = −Y, N = −X (EPSG:5514's axes): E05 = E +
// east − 5 000 km, N05 = N + north − 5 000 km. Biquadratic over the 3 × 3 nodes nearest the
// point (NOAA's qterp, as the table's metadata and PROJ have it): it returns every node's
// value at the node and a quadratic surface exactly.
// Errors: NoResultError (kSjtskTableOutside) when a node of the 3 × 3 lacks a value or the
// point lies beyond the table, which covers Czechia and little more; for a NaN too.
struct TableOffset {
    double east = 0.0;  // dE, metres
    double north = 0.0; // dN, metres
};
TableOffset SjtskTableOffset(double e, double n);

// Which plane system the Y, X are in.
enum class SjtskRealisation {
    Sjtsk,   // S-JTSK, EPSG:5513: Y, X as the cadastre has them
    Sjtsk05, // S-JTSK/05, EPSG:5515: Y05, X05 with the 5 000 km offsets
};

struct CuzkPoint {
    double y = 0.0;                 // westing Y (or Y05), metres
    double x = 0.0;                 // southing X (or X05), metres
    double normalHeight = 0.0;      // H, Baltic 1957 normal height (Bpv), metres
    double phi = 0.0;               // ETRS89 latitude, degrees
    double lambda = 0.0;            // ETRS89 longitude, degrees
    double ellipsoidalHeight = 0.0; // h, ETRS89 ellipsoidal height, metres
    // The grid's convergence and scale factor (geodesy/plane.h's convention): in S-JTSK
    // Křovák's at the point's Y, X (as KrovakInverse gives them for those Y, X, both ways),
    // in S-JTSK/05 the Modified Křovák's at the point.
    double gamma = 0.0;
    double m = 0.0;
};

// ETRS89 φ, λ, h → Y, X, H by the chain above. The table is applied from S-JTSK/05 without
// iteration, as PROJ does (iterating moves the result by under 0.01 mm).
// Errors: NoResultError with kQuasigeoidOutside, kSjtskTableOutside (S-JTSK only) or the
// projections' and EPSG:5226's errors.
CuzkPoint CuzkSjtskFromEtrs89(double phi, double lambda, double ellipsoidalHeight,
                              SjtskRealisation realisation);

// Y, X, H → ETRS89 φ, λ, h: the table in its own direction, the inverse Modified Křovák,
// EPSG:5226 with H as the Bessel height, h = H + N. A forward and this way back return within
// 1 mm (EPSG:5226's transposed rotation one way and its formula the other).
// Errors: as above; kSjtskTableSwapped instead of kSjtskTableOutside when Y > X and the
// point with Y and X exchanged lies in the table.
CuzkPoint CuzkEtrs89FromSjtsk(double y, double x, double normalHeight,
                              SjtskRealisation realisation);

} // namespace geodesy
