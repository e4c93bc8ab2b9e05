// S-JTSK from ETRS89 as ČÚZK computes it: the chain against reference points computed with
// PROJ along the same chain, the Modified Křovák against the Guidance Note's worked example
// and against its own derivatives, the grids' interpolations on nodes and on quadratic
// surfaces, round trips, and the coverage's edge. The grids against GDAL's reading of the
// GeoTIFF files, EPSG:5226 and CR-2005 against PROJ's cct: tests/core/cuzk_peers_test.cpp.

#include "geodesy/cuzk.h"

#include "geodesy/cuzk_grids.h"
#include "geodesy/grid.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

using geodesy::SjtskRealisation;

constexpr double kMillimetre = 1e-3;
// A millimetre in degrees of latitude and, at 50°, of longitude.
constexpr double kMillimetreOfLatitude = 9.0e-9;
constexpr double kMillimetreOfLongitude = 1.4e-8;

struct ReferencePoint {
    const char* name;
    double phi, lambda, h;      // ETRS89, degrees and metres
    double y, x, height;        // S-JTSK and the Baltic normal height
    double y05, x05;            // S-JTSK/05 as EPSG:5515 writes it
    double backPhi, backLambda; // PROJ's way back from y, x, height
};

// PROJ 9.9 with ČÚZK's grids along the same chain (ČÚZK's recommended path, variant 2).
const ReferencePoint kReferencePoints[] = {
    {"Praha", 50.0875, 14.4213, 235, 742805.7940, 1043009.5363, 190.1106, 5742805.8603,
     6043009.4773, 50.087500006, 14.421299996},
    {"Brno", 49.1951, 16.6079, 260, 598169.2467, 1160753.2840, 215.3611, 5598169.1308, 6160753.2569,
     49.195100005, 16.607900000},
    {"Ostrava", 49.8356, 18.2925, 255, 469891.4619, 1101618.8286, 212.4720, 5469891.4901,
     6101618.8041, 49.835600006, 18.292500001},
    {"Cheb", 50.0796, 12.3712, 505, 887991.0951, 1021884.2896, 458.3010, 5887991.0333, 6021884.2505,
     50.079600005, 12.371199993},
    {"České Budějovice", 48.9745, 14.4743, 430, 755834.4083, 1166161.0818, 383.8481, 5755834.2690,
     6166161.1290, 48.974500005, 14.474299997},
    {"Sněžka", 50.736, 15.7399, 1646, 640644.4303, 983423.3550, 1602.3772, 5640644.3921,
     5983423.5431, 50.736000007, 15.739899998},
    {"Hřensko", 50.874, 14.2419, 160, 743389.2054, 954605.7058, 116.5883, 5743389.3746,
     5954605.5799, 50.874000007, 14.241899996},
    {"Aš", 50.2236, 12.195, 710, 897773.6343, 1004012.8851, 663.0353, 5897773.6626, 6004012.7722,
     50.223600006, 12.194999993},
    {"Jeseník", 50.2294, 17.2047, 475, 543448.3645, 1050795.9795, 431.6416, 5543448.4829,
     6050796.2288, 50.229400006, 17.204700000},
    {"Znojmo", 48.8555, 16.0488, 330, 642999.7386, 1193737.8318, 284.3493, 5642999.7654,
     6193737.7443, 48.855500004, 16.048799998},
    {"Liberec", 50.7671, 15.0562, 420, 688102.4553, 974038.2479, 376.7861, 5688102.5228,
     5974038.2531, 50.767100007, 15.056199997},
    {"Zlín", 49.2265, 17.6707, 270, 520780.2316, 1165061.9388, 227.0024, 5520780.1740, 6165061.9235,
     49.226500005, 17.670700001},
};

// The largest difference seen, printed when the test ends.
struct Worst {
    const char* what;
    double worst = 0.0;
    void Add(double difference) { worst = std::max(worst, std::fabs(difference)); }
    ~Worst() { std::printf("    worst %-40s %.3g\n", what, worst); }
};

TEST(Cuzk, ReferencePointsBothWaysWithinAMillimetre) {
    Worst plane{"S-JTSK Y, X against the points (m)"};
    Worst plane05{"S-JTSK/05 Y, X against the points (m)"};
    Worst height{"H against the points (m)"};
    Worst back{"φ, λ back against PROJ's (m)"};
    Worst backH{"h back (m)"};
    for (const ReferencePoint& p : kReferencePoints) {
        const geodesy::CuzkPoint s =
            geodesy::CuzkSjtskFromEtrs89(p.phi, p.lambda, p.h, SjtskRealisation::Sjtsk);
        EXPECT_NEAR(s.y, p.y, kMillimetre) << p.name;
        EXPECT_NEAR(s.x, p.x, kMillimetre) << p.name;
        EXPECT_NEAR(s.normalHeight, p.height, kMillimetre) << p.name;
        const geodesy::CuzkPoint s05 =
            geodesy::CuzkSjtskFromEtrs89(p.phi, p.lambda, p.h, SjtskRealisation::Sjtsk05);
        EXPECT_NEAR(s05.y, p.y05, kMillimetre) << p.name;
        EXPECT_NEAR(s05.x, p.x05, kMillimetre) << p.name;
        EXPECT_NEAR(s05.normalHeight, p.height, kMillimetre) << p.name;

        const geodesy::CuzkPoint b =
            geodesy::CuzkEtrs89FromSjtsk(p.y, p.x, p.height, SjtskRealisation::Sjtsk);
        EXPECT_NEAR(b.phi, p.backPhi, kMillimetreOfLatitude) << p.name;
        EXPECT_NEAR(b.lambda, p.backLambda, kMillimetreOfLongitude) << p.name;
        EXPECT_NEAR(b.ellipsoidalHeight, p.h, kMillimetre) << p.name;
        plane.Add(s.y - p.y);
        plane.Add(s.x - p.x);
        plane05.Add(s05.y - p.y05);
        plane05.Add(s05.x - p.x05);
        height.Add(s.normalHeight - p.height);
        height.Add(s05.normalHeight - p.height);
        back.Add((b.phi - p.backPhi) / kMillimetreOfLatitude * kMillimetre);
        back.Add((b.lambda - p.backLambda) / kMillimetreOfLongitude * kMillimetre);
        backH.Add(b.ellipsoidalHeight - p.h);
        // S-JTSK/05's way back from its own reference values lands on the ETRS89 point.
        const geodesy::CuzkPoint back05 =
            geodesy::CuzkEtrs89FromSjtsk(p.y05, p.x05, p.height, SjtskRealisation::Sjtsk05);
        EXPECT_NEAR(back05.phi, p.phi, kMillimetreOfLatitude) << p.name;
        EXPECT_NEAR(back05.lambda, p.lambda, kMillimetreOfLongitude) << p.name;
        EXPECT_NEAR(back05.ellipsoidalHeight, p.h, kMillimetre) << p.name;
    }
}

// EPSG Guidance Note 7-2's worked example for method 1042: the point of its Křovák example
// (Bessel 50°12'32.442'' N, 16°50'59.179'' E) at Y05 5 568 990.91, X05 6 050 538.71 (to the
// centimetre, as printed there); Křovák alone gives 568 990.995, 1 050 538.631.
TEST(Cuzk, ModifiedKrovakMatchesTheGuidanceNotesExample) {
    const double phi = 50 + 12 / 60.0 + 32.442 / 3600;
    const double lambda = 16 + 50 / 60.0 + 59.179 / 3600;
    const geodesy::KrovakPoint p = geodesy::ModifiedKrovakForward(phi, lambda);
    EXPECT_NEAR(p.y, 5568990.91, 0.005);
    EXPECT_NEAR(p.x, 6050538.71, 0.005);
    const geodesy::KrovakPoint back = geodesy::ModifiedKrovakInverse(p.y, p.x);
    EXPECT_NEAR(back.phi, phi, 1e-11);
    EXPECT_NEAR(back.lambda, lambda, 1e-11);
    EXPECT_NEAR(back.gamma, p.gamma, 1e-9);
    EXPECT_NEAR(back.m, p.m, 5e-12); // the way back's polynomial is not iterated
}

// The Modified Křovák's γ and m against central differences of the projection: γ the
// meridian's image from the grid's north, m the mean of the scales along the meridian and
// the parallel (the polynomial is not quite conformal).
TEST(Cuzk, ModifiedKrovakConvergenceAndScaleAreItsDerivatives) {
    constexpr double kDegree = 0.017453292519943295;
    const double a = geodesy::kBesselA;
    const double f = 1 / geodesy::kBesselInverseFlattening;
    const double e2 = f * (2 - f);
    for (const ReferencePoint& row : kReferencePoints) {
        const double phi = row.phi, lambda = row.lambda;
        const double h = 1e-4; // degrees, about 11 m
        const auto at = [](double ph, double la) { return geodesy::ModifiedKrovakForward(ph, la); };
        const geodesy::KrovakPoint n1 = at(phi + h, lambda), n0 = at(phi - h, lambda);
        const geodesy::KrovakPoint e1 = at(phi, lambda + h), e0 = at(phi, lambda - h);
        // Grid north is −X, grid east −Y.
        const double dNorth = -(n1.x - n0.x), dEast = -(n1.y - n0.y);
        const double s = std::sin(phi * kDegree);
        const double w = std::sqrt(1 - e2 * s * s);
        const double meridian = a * (1 - e2) / (w * w * w);
        const double parallel = a / w * std::cos(phi * kDegree);
        const double mMeridian = std::hypot(dNorth, dEast) / (2 * h * kDegree * meridian);
        const double mParallel =
            std::hypot(e1.x - e0.x, e1.y - e0.y) / (2 * h * kDegree * parallel);
        const geodesy::KrovakPoint p = at(phi, lambda);
        EXPECT_NEAR(p.gamma, -std::atan2(dEast, dNorth) / kDegree, 1e-7) << row.name;
        EXPECT_NEAR(p.m, std::sqrt(mMeridian * mParallel), 1e-9) << row.name;
        // The polynomial's part is visible in the shown digits (4 decimals of seconds, 10 of m).
        const geodesy::KrovakPoint plain = geodesy::KrovakForward(phi, lambda);
        EXPECT_GT(std::fabs(p.gamma - plain.gamma) * 3600, 1e-4) << row.name;
        EXPECT_GT(std::fabs(p.m - plain.m), 1e-9) << row.name;
    }
}

// Both interpolations return the nodes' values at the nodes, and reproduce a surface of
// degree two in each axis (biquadratic) or a bilinear one exactly, in the grid's interior
// and at its edges.
TEST(Cuzk, InterpolationsAreExactOnNodesAndTheirSurfaces) {
    const auto quadratic = [](double x, double y) {
        return 0.3 - 0.02 * x + 0.05 * y + 1e-3 * x * x - 2e-3 * x * y + 4e-4 * y * y +
               1e-5 * x * x * y * y;
    };
    const auto bilinear = [](double x, double y) {
        return 40.0 + 0.3 * x - 0.2 * y + 0.01 * x * y;
    };
    const int columns = 7, rows = 5;
    const auto nodes = [](auto surface) {
        return [surface](int c, int r, double& value) {
            value = surface(c, r);
            return true;
        };
    };
    const double positions[][2] = {{0, 0},      {6, 4},      {0.25, 0.5}, {0.5, 3.5},
                                   {2.75, 1.2}, {5.9, 3.99}, {6, 0.01},   {3, 2}};
    for (const auto& at : positions) {
        double q = 0.0, l = 0.0;
        ASSERT_TRUE(geodesy::grid::Biquadratic(at[0], at[1], columns, rows, nodes(quadratic), q));
        ASSERT_TRUE(geodesy::grid::Bilinear(at[0], at[1], columns, rows, nodes(bilinear), l));
        EXPECT_NEAR(q, quadratic(at[0], at[1]), 1e-14) << at[0] << ", " << at[1];
        EXPECT_NEAR(l, bilinear(at[0], at[1]), 1e-13) << at[0] << ", " << at[1];
    }
    double unused = 0.0;
    EXPECT_FALSE(geodesy::grid::Biquadratic(-0.01, 1, columns, rows, nodes(quadratic), unused));
    EXPECT_FALSE(geodesy::grid::Bilinear(1, 4.01, columns, rows, nodes(bilinear), unused));
    EXPECT_FALSE(
        geodesy::grid::Biquadratic(std::nan(""), 1, columns, rows, nodes(quadratic), unused));

    // ČÚZK's own grids at their nodes: the node's value, to the bit.
    for (int row = 0; row < geodesy::cuzk::kTableRows; row += 7)
        for (int column = 0; column < geodesy::cuzk::kTableColumns; column += 5) {
            const int k = row * geodesy::cuzk::kTableColumns + column;
            if (geodesy::cuzk::kTableEastMm[k] == geodesy::cuzk::kNoNode)
                continue;
            const double e = geodesy::cuzk::kTableWest + column * geodesy::cuzk::kTableStep;
            const double n = geodesy::cuzk::kTableNorth - row * geodesy::cuzk::kTableStep;
            try {
                const geodesy::TableOffset offset = geodesy::SjtskTableOffset(e, n);
                EXPECT_EQ(offset.east, geodesy::cuzk::NodeMetres(geodesy::cuzk::kTableEastMm[k]));
                EXPECT_EQ(offset.north, geodesy::cuzk::NodeMetres(geodesy::cuzk::kTableNorthMm[k]));
            } catch (const geodesy::NoResultError&) {
                // A node on the coverage's rim: a neighbour of its 3 × 3 has no value.
            }
        }
    for (int row = 0; row < geodesy::cuzk::kQuasigeoidRows; row += 6)
        for (int column = 0; column < geodesy::cuzk::kQuasigeoidColumns; column += 5) {
            const double phi = geodesy::cuzk::kQuasigeoidNorth - row / 60.0;
            const double lambda = geodesy::cuzk::kQuasigeoidWest + column * 0.025;
            const int k = row * geodesy::cuzk::kQuasigeoidColumns + column;
            EXPECT_NEAR(geodesy::QuasigeoidHeight(phi, lambda),
                        geodesy::cuzk::NodeMetres(geodesy::cuzk::kQuasigeoidMm[k]), 1e-12)
                << phi << ", " << lambda;
        }
}

// A forward and the way back return within a millimetre over the table's whole coverage
// (every 20 km), in S-JTSK and in S-JTSK/05.
TEST(Cuzk, RoundTripsWithinAMillimetre) {
    int points = 0;
    for (double phi = 48.55; phi <= 51.05; phi += 0.18)
        for (double lambda = 12.1; lambda <= 18.85; lambda += 0.28) {
            for (const SjtskRealisation realisation :
                 {SjtskRealisation::Sjtsk, SjtskRealisation::Sjtsk05}) {
                geodesy::CuzkPoint there;
                try {
                    there = geodesy::CuzkSjtskFromEtrs89(phi, lambda, 400.0, realisation);
                } catch (const geodesy::NoResultError&) {
                    continue; // beyond the table (S-JTSK only)
                }
                const geodesy::CuzkPoint back =
                    geodesy::CuzkEtrs89FromSjtsk(there.y, there.x, there.normalHeight, realisation);
                EXPECT_NEAR(back.phi, phi, kMillimetreOfLatitude) << phi << ", " << lambda;
                EXPECT_NEAR(back.lambda, lambda, kMillimetreOfLongitude) << phi << ", " << lambda;
                EXPECT_NEAR(back.ellipsoidalHeight, 400.0, kMillimetre) << phi << ", " << lambda;
                EXPECT_NEAR(back.gamma, there.gamma, 1e-6) << phi << ", " << lambda;
                EXPECT_NEAR(back.m, there.m, 1e-10) << phi << ", " << lambda;
                ++points;
            }
        }
    EXPECT_GT(points, 400);
}

// The coverage: a point whose 3 × 3 nodes all hold values is answered; one node short of
// that, or beyond the grids, the message names the coverage. Y and X exchanged are said so.
TEST(Cuzk, TheCoveragesEdge) {
    namespace cuzk = geodesy::cuzk;
    // Find, along one row of the table, the last node of the run from the west whose
    // neighbours hold values, and the first without: the edge lies between.
    const int tableRow = 80;
    int first = -1;
    for (int column = 0; column < cuzk::kTableColumns && first < 0; ++column)
        if (cuzk::kTableEastMm[tableRow * cuzk::kTableColumns + column] != cuzk::kNoNode)
            first = column;
    ASSERT_GT(first, 0);
    const double n = cuzk::kTableNorth - tableRow * cuzk::kTableStep;
    const double westmostNode = cuzk::kTableWest + first * cuzk::kTableStep;
    // Between the first valid node and the one before it the window needs the empty node.
    EXPECT_THROW(geodesy::SjtskTableOffset(westmostNode - 1.0, n), geodesy::NoResultError);
    // On the first valid node, its left neighbour joins the window (qterp): refused too.
    EXPECT_THROW(geodesy::SjtskTableOffset(westmostNode, n), geodesy::NoResultError);
    // Two cells in, the window holds only valid nodes, if the row's run is long enough.
    EXPECT_NO_THROW(geodesy::SjtskTableOffset(westmostNode + 2.6 * cuzk::kTableStep, n));

    const auto message = [](auto call) {
        try {
            call();
        } catch (const geodesy::NoResultError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    using platform::messages::kQuasigeoidOutside;
    using platform::messages::kSjtskTableOutside;
    using platform::messages::kSjtskTableSwapped;
    const struct {
        const char* name;
        std::string got;
        const char* expected;
    } rows[] = {
        {"Dresden: in CR-2005, beyond the table", message([] {
             geodesy::CuzkSjtskFromEtrs89(51.05, 13.7333, 120, SjtskRealisation::Sjtsk);
         }),
         kSjtskTableOutside},
        {"Dresden in S-JTSK/05, which needs no table", message([] {
             geodesy::CuzkSjtskFromEtrs89(51.05, 13.7333, 120, SjtskRealisation::Sjtsk05);
         }),
         "no error"},
        {"München: beyond CR-2005", message([] {
             geodesy::CuzkSjtskFromEtrs89(48.1351, 11.5820, 520, SjtskRealisation::Sjtsk05);
         }),
         kQuasigeoidOutside},
        {"φ and λ exchanged", message([] {
             geodesy::CuzkSjtskFromEtrs89(14.4213, 50.0875, 235, SjtskRealisation::Sjtsk);
         }),
         kQuasigeoidOutside},
        {"Y and X exchanged", message([] {
             geodesy::CuzkEtrs89FromSjtsk(1043009.536, 742805.794, 190, SjtskRealisation::Sjtsk);
         }),
         kSjtskTableSwapped},
        {"far beyond, Y < X", message([] {
             geodesy::CuzkEtrs89FromSjtsk(300000, 1300000, 190, SjtskRealisation::Sjtsk);
         }),
         kSjtskTableOutside},
        {"a height that is no number", message([] {
             geodesy::CuzkSjtskFromEtrs89(50, 15, std::nan(""), SjtskRealisation::Sjtsk);
         }),
         platform::messages::kHeightNotFinite},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.got, row.expected) << row.name;
}

} // namespace
