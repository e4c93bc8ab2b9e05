#pragma once
// ČÚZK's two grids as compiled into the program (third_party/cuzk/cuzk_grids.cpp, made by
// scripts/make-cuzk-grids.sh from the GeoTIFF files beside it). Values in whole
// millimetres, as every node of both files is; NodeMetres gives a node as the file's
// Float32 holds it. Rows run from the north, columns from the west, as in the files.

#include <cstdint>

namespace geodesy::cuzk {

// --- The correction table S-JTSK ⇄ S-JTSK/05 (table_-y-x_3 v1710) ------------------------
// Nodes every 2 km in EPSG:5514's E = −Y, N = −X: E from −908 000 m (column 0) to
// −428 000 m, N from −930 000 m (row 0) down to −1 232 000 m. Band 1 the easting offset dE,
// band 2 the northing offset dN: E05 = E + dE − 5 000 000 m, N05 = N + dN − 5 000 000 m.
// Nodes outside Czechia hold no value (kNoNode).
inline constexpr int kTableColumns = 241;
inline constexpr int kTableRows = 152;
inline constexpr double kTableWest = -908000.0;  // E of column 0, metres
inline constexpr double kTableNorth = -930000.0; // N of row 0, metres
inline constexpr double kTableStep = 2000.0;     // metres
inline constexpr std::int16_t kNoNode = INT16_MIN;
extern const std::int16_t kTableEastMm[kTableColumns * kTableRows];
extern const std::int16_t kTableNorthMm[kTableColumns * kTableRows];

// --- The quasigeoid CR-2005: the height anomaly N of Baltic normal heights over ETRS89 ---
// Nodes every 0.025° of longitude from 11.7° (column 0) to 19.325° and every 1' of
// latitude from 51.2° (row 0) down to 48.3°; every node holds a value.
inline constexpr int kQuasigeoidColumns = 306;
inline constexpr int kQuasigeoidRows = 175;
inline constexpr double kQuasigeoidWest = 11.7;           // degrees
inline constexpr double kQuasigeoidNorth = 51.2;          // degrees
inline constexpr double kQuasigeoidLongitudeStep = 0.025; // degrees
inline constexpr double kQuasigeoidRowsPerDegree = 60.0;  // 1' a row
extern const std::uint16_t kQuasigeoidMm[kQuasigeoidColumns * kQuasigeoidRows];

// A node's value in metres as the GeoTIFF's Float32 holds it: the Float32 nearest to the
// millimetres, which is the file's own value for every node.
inline double NodeMetres(int millimetres) {
    return static_cast<double>(static_cast<float>(millimetres / 1000.0));
}

} // namespace geodesy::cuzk
