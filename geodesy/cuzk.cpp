// ETRS89 ⇄ S-JTSK with Baltic normal heights as ČÚZK computes them: the quasigeoid CR-2005,
// EPSG:5226, the Modified Křovák and ČÚZK's correction table.

#include "geodesy/cuzk.h"

#include "geodesy/cuzk_grids.h"
#include "geodesy/grid.h"
#include "platform/Errors.h"
#include "platform/FloatingPoint.h"

#include <cmath>

namespace geodesy {

namespace {

// The quasigeoid's node at a column from the west and a row from the north.
bool QuasigeoidNode(int column, int row, double& value) {
    value = cuzk::NodeMetres(cuzk::kQuasigeoidMm[row * cuzk::kQuasigeoidColumns + column]);
    return true;
}

// The correction table's node in one band at a column from the west and a row from the
// south (the rows run from the north in the arrays); false for a node without a value.
struct TableBand {
    const std::int16_t* values;
    bool operator()(int column, int rowFromSouth, double& value) const {
        const int row = cuzk::kTableRows - 1 - rowFromSouth;
        const std::int16_t mm = values[row * cuzk::kTableColumns + column];
        if (mm == cuzk::kNoNode)
            return false;
        value = cuzk::NodeMetres(mm);
        return true;
    }
};

constexpr double kTableSouth = cuzk::kTableNorth - (cuzk::kTableRows - 1) * cuzk::kTableStep;

bool TryTableOffset(double e, double n, TableOffset& offset) {
    const double x = (e - cuzk::kTableWest) / cuzk::kTableStep;
    const double y = (n - kTableSouth) / cuzk::kTableStep;
    return grid::Biquadratic(x, y, cuzk::kTableColumns, cuzk::kTableRows,
                             TableBand{cuzk::kTableEastMm}, offset.east) &&
           grid::Biquadratic(x, y, cuzk::kTableColumns, cuzk::kTableRows,
                             TableBand{cuzk::kTableNorthMm}, offset.north);
}

// --- The chain ---------------------------------------------------------------------------

double CheckedHeight(double h) {
    if (!std::isfinite(h))
        throw NoResultError(platform::messages::kHeightNotFinite);
    return h;
}

// γ and m of S-JTSK at its Y, X: Křovák's there.
void AddSjtskConvergenceAndScale(CuzkPoint& point) {
    const KrovakPoint grid = KrovakInverse(point.y, point.x);
    point.gamma = grid.gamma;
    point.m = grid.m;
}

} // namespace

double QuasigeoidHeight(double phi, double lambda) {
    const double x = (lambda - cuzk::kQuasigeoidWest) / cuzk::kQuasigeoidLongitudeStep;
    const double y = (cuzk::kQuasigeoidNorth - phi) * cuzk::kQuasigeoidRowsPerDegree;
    double n = 0.0;
    if (!grid::Bilinear(x, y, cuzk::kQuasigeoidColumns, cuzk::kQuasigeoidRows, QuasigeoidNode, n))
        throw NoResultError(platform::messages::kQuasigeoidOutside);
    return n;
}

TableOffset SjtskTableOffset(double e, double n) {
    TableOffset offset;
    if (!TryTableOffset(e, n, offset))
        throw NoResultError(platform::messages::kSjtskTableOutside);
    return offset;
}

CuzkPoint CuzkSjtskFromEtrs89(double phi, double lambda, double ellipsoidalHeight,
                              SjtskRealisation realisation) {
    CuzkPoint point;
    point.phi = phi;
    point.lambda = lambda;
    point.ellipsoidalHeight = CheckedHeight(ellipsoidalHeight);
    point.normalHeight = ellipsoidalHeight - QuasigeoidHeight(phi, lambda);
    const GeographicPoint bessel = Epsg5226Sjtsk05FromEtrs89(phi, lambda, ellipsoidalHeight);
    const KrovakPoint plane05 = ModifiedKrovakForward(bessel.phi, bessel.lambda);
    if (realisation == SjtskRealisation::Sjtsk05) {
        point.y = plane05.y;
        point.x = plane05.x;
        point.gamma = plane05.gamma;
        point.m = plane05.m;
        return point;
    }
    // The table's way back, not iterated: its offsets where the S-JTSK/05 point lies.
    const double y = plane05.y - kSjtsk05Offset;
    const double x = plane05.x - kSjtsk05Offset;
    const TableOffset offset = SjtskTableOffset(-y, -x);
    point.y = y + offset.east;
    point.x = x + offset.north;
    AddSjtskConvergenceAndScale(point);
    return point;
}

CuzkPoint CuzkEtrs89FromSjtsk(double y, double x, double normalHeight,
                              SjtskRealisation realisation) {
    CuzkPoint point;
    point.y = y;
    point.x = x;
    point.normalHeight = CheckedHeight(normalHeight);
    double y05 = y;
    double x05 = x;
    if (realisation == SjtskRealisation::Sjtsk) {
        TableOffset offset;
        if (!TryTableOffset(-y, -x, offset)) {
            TableOffset swapped;
            throw NoResultError(y > x && TryTableOffset(-x, -y, swapped)
                                    ? platform::messages::kSjtskTableSwapped
                                    : platform::messages::kSjtskTableOutside);
        }
        y05 = y - offset.east + kSjtsk05Offset;
        x05 = x - offset.north + kSjtsk05Offset;
    }
    const KrovakPoint plane05 = ModifiedKrovakInverse(y05, x05);
    // The normal height serves as the Bessel height (geodesy/plane.h).
    const GeographicPoint etrs =
        Epsg5226Etrs89FromSjtsk05(plane05.phi, plane05.lambda, normalHeight);
    point.phi = etrs.phi;
    point.lambda = etrs.lambda;
    point.ellipsoidalHeight = normalHeight + QuasigeoidHeight(etrs.phi, etrs.lambda);
    if (realisation == SjtskRealisation::Sjtsk05) {
        point.gamma = plane05.gamma;
        point.m = plane05.m;
    } else {
        AddSjtskConvergenceAndScale(point);
    }
    return point;
}

} // namespace geodesy
