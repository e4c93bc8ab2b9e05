#pragma once
// Interpolation in a regular grid of nodes, as the grids' publishers prescribe it. Node
// positions are in grid units: x from 0 (the first column) to columns − 1, y from 0 (the
// first row) to rows − 1. `node(column, row, value)` gives a node's value and returns false
// for a node without one.

#include <algorithm>
#include <cmath>

namespace geodesy::grid {

// The quadratic through f0, f1, f2 at 0, 1, 2, at t.
inline double Quadratic(double t, double f0, double f1, double f2) {
    return f0 + t * (f1 - f0) + 0.5 * t * (t - 1.0) * (f2 - 2.0 * f1 + f0);
}

// The first of three nodes along one axis and the position from it, by NOAA's qterp rule
// (PROJ's too): the left neighbour joins when the point lies in the left half of its cell;
// at the grid's last cells the three stay inside. `x` within [0, count − 1], count ≥ 3.
inline void QuadraticWindow(double x, int count, int& first, double& t) {
    first = static_cast<int>(std::floor(x));
    t = x - first;
    if ((t <= 0.5 && first > 0) || first + 2 >= count) {
        first -= 1;
        t += 1.0;
    }
    if (first + 2 > count - 1) { // x on the last node itself
        first = count - 3;
        t = x - first;
    }
}

// Biquadratic: quadratics along x through the 3 × 3 nodes of the window, then one along y
// through their values. Exact at the nodes and for any polynomial of degree two in each
// axis. False, `value` untouched, when the point lies outside the grid or a node of the
// 3 × 3 has no value.
template <class Node>
bool Biquadratic(double x, double y, int columns, int rows, const Node& node, double& value) {
    if (!(x >= 0.0 && x <= columns - 1 && y >= 0.0 && y <= rows - 1))
        return false;
    int i = 0;
    int j = 0;
    double tx = 0.0;
    double ty = 0.0;
    QuadraticWindow(x, columns, i, tx);
    QuadraticWindow(y, rows, j, ty);
    double along[3];
    for (int r = 0; r < 3; ++r) {
        double f[3];
        for (int c = 0; c < 3; ++c)
            if (!node(i + c, j + r, f[c]))
                return false;
        along[r] = Quadratic(tx, f[0], f[1], f[2]);
    }
    value = Quadratic(ty, along[0], along[1], along[2]);
    return true;
}

// Bilinear within the cell holding the point (the last column and row use the cell before
// them). False as above; every node of the cell must hold a value.
template <class Node>
bool Bilinear(double x, double y, int columns, int rows, const Node& node, double& value) {
    if (!(x >= 0.0 && x <= columns - 1 && y >= 0.0 && y <= rows - 1))
        return false;
    const int i = std::min(static_cast<int>(std::floor(x)), columns - 2);
    const int j = std::min(static_cast<int>(std::floor(y)), rows - 2);
    const double fx = x - i;
    const double fy = y - j;
    double f00 = 0.0, f10 = 0.0, f01 = 0.0, f11 = 0.0;
    if (!node(i, j, f00) || !node(i + 1, j, f10) || !node(i, j + 1, f01) ||
        !node(i + 1, j + 1, f11))
        return false;
    value = (1.0 - fy) * ((1.0 - fx) * f00 + fx * f10) + fy * ((1.0 - fx) * f01 + fx * f11);
    return true;
}

} // namespace geodesy::grid
