#include "angles/Dmsfunkce.h"
#include "geodesy/geodesy.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "tests/common/Bodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

using namespace geodesy;

namespace {

double Deg(double radians) {
    return RadToDeg(radians);
}

double WrappedLongitude(EllipsoidRecord record) {
    NormalizeLongitude(record);
    return Deg(record.lambda);
}

bool SameBits(const EllipsoidRecord& x, const EllipsoidRecord& y) {
    return std::memcmp(&x, &y, sizeof x) == 0;
}

struct Marches : ::testing::Test {
    void SetUp() override {
        platform::SetDecimalSeparator(".");
        wgs = bodies::Wgs84();
        h0 = wgs.a / 6380.0;
    }

    // The vertex latitude by Clairaut's relation: cos βv = cos β · |sin α|.
    double ClairautVertex(double phi, double alpha) const {
        const long double q = std::sqrt(1.0L - wgs.e2);
        const long double beta = std::atan(q * std::tan(DegToRadFactor(phi)));
        const long double betaV =
            std::acos(std::cos(beta) * std::fabs(std::sin(DegToRadFactor(alpha))));
        return Deg(static_cast<double>(std::atan(std::tan(betaV) / q)));
    }

    // Meridian arc from the equator to φ (degrees), by the series in the third flattening
    // (good to well under a millimetre on the Earth): an independent measure of paths
    // along or close to a meridian.
    double MeridianArc(double phi) const {
        const double n = (wgs.a - wgs.b) / (wgs.a + wgs.b);
        const double n2 = n * n, n3 = n2 * n, n4 = n2 * n2;
        const double x = DegToRadFactor(phi);
        return wgs.a / (1 + n) *
               ((1 + n2 / 4 + n4 / 64) * x - 1.5 * (n - n3 / 8) * std::sin(2 * x) +
                15.0 / 16 * (n2 - n4 / 4) * std::sin(4 * x) - 35.0 / 48 * n3 * std::sin(6 * x) +
                315.0 / 512 * n4 * std::sin(8 * x));
    }

    // Phase 0 takes one step of h0 per step of the way; each refinement about 1000.
    void ExpectOrdinarySteps(double s) const {
        const MarchSteps steps = LastMarchSteps();
        EXPECT_NEAR(static_cast<double>(steps.phase[0]), s / h0, 1.0);
        for (int phase = 1; phase < 4; ++phase) {
            EXPECT_GE(steps.phase[phase], 1) << phase;
            EXPECT_LE(steps.phase[phase], 1001) << phase;
        }
        EXPECT_EQ(steps.settlement, 0);
    }

    EllipsoidRecord wgs;
    double h0 = 0.0;
};

TEST_F(Marches, ParallelReferenceRows) {
    const struct {
        double phi, lambda, alpha, phiT, lambdaEnd, alphaEnd, s;
        const char* name = "";
    } rows[] = {
        {50, 15, 30, 60, 27.11452, 39.97364, 1352000.86},
        {50, 15, 150, 40, 22.29051, 155.17838, 1249748.50},
        {-20, 0, 120, -30, 23.14393, 110.07004, 2578640.12},
        {50, 15, 30, 40, 154.55427, 155.17838, 9280558.80, "behind, over the vertex"},
        {50, 15, 10, 50, 179.60616, 170.00000, 8825968.50, "on it, heading north"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.phi << ", " << row.alpha << " -> " << row.phiT << " " << row.name);
        EllipsoidRecord r = wgs;
        IntersectParallel(r, row.phi, row.lambda, row.alpha, row.phiT);
        EXPECT_NEAR(Deg(r.phi), row.phiT, 1e-10);
        EXPECT_NEAR(Deg(r.lambda), row.lambdaEnd, 5e-6);
        EXPECT_NEAR(Deg(r.alpha), row.alphaEnd, 5e-6);
        EXPECT_NEAR(r.s, row.s, 0.005);
        // The end point lies on the start's side (a point on the parallel counts as north).
        const double phiT = DegToRadFactor(row.phiT);
        EXPECT_EQ(r.phi - phiT < 0, DegToRadFactor(row.phi) - phiT < 0);
        ExpectOrdinarySteps(r.s);
    }
}

TEST_F(Marches, MeridianReferenceRows) {
    const struct {
        double phi, lambda, alpha, lambdaT, phiEnd, alphaEnd, s;
        const char* name = "";
    } rows[] = {
        {50, 15, 30, 20, 54.89658, 33.96858, 641852.46},
        {50, 170, 60, -170, 54.99153, 75.94102, 1461051.11, "across 180°"},
        {-10, 0, 250, -30, -18.70002, 257.62188, 3370379.90},
        {50, 15, 30, 10, 44.14519, 26.61804, 39262096.72, "behind: a whole turn"},
        {50, 15, 60, 15, 50.24716, 60.51636, 40042387.69, "on it, heading east"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.lambda << ", " << row.alpha << " -> " << row.lambdaT
                                        << " " << row.name);
        EllipsoidRecord r = wgs;
        IntersectMeridian(r, row.phi, row.lambda, row.alpha, row.lambdaT);
        EXPECT_NEAR(WrappedLongitude(r), row.lambdaT, 1e-10);
        EXPECT_NEAR(Deg(r.phi), row.phiEnd, 5e-6);
        EXPECT_NEAR(Deg(r.alpha), row.alphaEnd, 5e-6);
        EXPECT_NEAR(r.s, row.s, 0.005);
        ExpectOrdinarySteps(r.s);
    }
}

TEST_F(Marches, NorthernmostPointReferenceRows) {
    const struct {
        double phi, lambda, alpha, phiEnd, lambdaEnd, alphaEnd, s, sTolerance;
        const char* name = "";
    } rows[] = {
        {50, 15, 45, 62.98631, 67.53781, 90, 3421715, 0.5},
        {50, 15, 315, 62.98631, -37.53781, 270, 3421715, 0.5},
        {50, 15, 135, 62.98631, 321.91287, 90, 36572222, 0.5, "over the southern vertex"},
        {-30, 0, 45, 52.29471, 116.24207, 90, 14339088, 0.5},
        {0, 0, 45, 45.09621, 89.78672, 90, 9993570, 0.5},
        {30, 0, 270, 30, 0, 270, 0, 1e-5, "the start is the vertex"},
        {30, 0, 90, 30, 358.95404, 90, 39957387, 0.5, "a start at the vertex counts as passed"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.phi << ", " << row.alpha << " " << row.name);
        EllipsoidRecord r = wgs;
        NorthernmostPoint(r, row.phi, row.lambda, row.alpha);
        EXPECT_NEAR(Deg(r.phi), row.phiEnd, 5e-6);
        EXPECT_NEAR(Deg(r.phi), ClairautVertex(row.phi, row.alpha), 1e-9);
        EXPECT_NEAR(Deg(r.lambda), row.lambdaEnd, 5e-6); // not wrapped
        EXPECT_NEAR(Deg(r.alpha), row.alphaEnd, 1e-6);
        EXPECT_NEAR(r.s, row.s, row.sTolerance);
        EXPECT_GE(r.s, 0.0);
        ExpectOrdinarySteps(r.s);
    }
}

// A start on the line heading away crosses at once and refines back to the start.
TEST_F(Marches, StartOnTheLineHeadingAwayEndsAtTheStart) {
    EllipsoidRecord r = wgs;
    IntersectParallel(r, 50, 15, 200, 50);
    EXPECT_NEAR(Deg(r.phi), 50, 1e-10);
    EXPECT_NEAR(Deg(r.lambda), 15, 1e-10);
    EXPECT_NEAR(Deg(r.alpha), 200, 1e-9);
    EXPECT_LT(r.s, 1e-5);
    EXPECT_EQ(LastMarchSteps().phase[0], 1);

    r = wgs;
    IntersectMeridian(r, 50, 15, 300, 15);
    EXPECT_NEAR(Deg(r.phi), 50, 1e-10);
    EXPECT_NEAR(Deg(r.lambda), 15, 1e-10);
    EXPECT_NEAR(Deg(r.alpha), 300, 1e-9);
    EXPECT_LT(r.s, 1e-5);
    EXPECT_EQ(LastMarchSteps().phase[0], 1);
}

TEST_F(Marches, ParallelAlongAMeridianKeepsLongitudeAndAzimuth) {
    EllipsoidRecord r = wgs;
    IntersectParallel(r, 50, 15, 180, 40);
    EXPECT_NEAR(Deg(r.phi), 40, 1e-10);
    EXPECT_NEAR(Deg(r.lambda), 15, 1e-12);
    EXPECT_NEAR(Deg(r.alpha), 180, 1e-12);
}

// The reversal rule keeps the end azimuth in the start's whole turn.
TEST_F(Marches, EndAzimuthFollowsTheStartAzimuthsTurn) {
    EllipsoidRecord r = wgs;
    IntersectParallel(r, 50, 15, -30, 60); // mirror of 30°: ends at 360° − 39.97364°
    EXPECT_NEAR(Deg(r.alpha), 360 - 39.97364, 5e-6);
    EXPECT_NEAR(Deg(r.lambda), 15 - 12.11452, 5e-6);
    EXPECT_NEAR(r.s, 1352000.86, 0.005);

    r = wgs;
    IntersectParallel(r, 50, 15, 390, 60);
    EXPECT_NEAR(Deg(r.alpha), 39.97364, 5e-6);
    EXPECT_NEAR(r.s, 1352000.86, 0.005);
}

TEST_F(Marches, MeridianLongitudeIsWrittenUnwrapped) {
    EllipsoidRecord r = wgs;
    IntersectMeridian(r, 50, 170, 60, -170); // dLambda 340° wraps at 360°
    EXPECT_NEAR(Deg(r.lambda), -170, 1e-9);

    r = wgs;
    IntersectMeridian(r, 50, 170, 60, 200);
    EXPECT_NEAR(Deg(r.lambda), 200, 1e-9);
    EXPECT_NEAR(WrappedLongitude(r), -160, 1e-9);
}

// Along the equator the answer is a plain arc of radius a: heading east from 0° the
// meridian 350° lies behind, past the opposite meridian 170°, which does not count.
TEST_F(Marches, MeridianBehindPassesItsOppositeWithoutStopping) {
    EllipsoidRecord r = wgs;
    IntersectMeridian(r, 0, 0, 90, -10);
    EXPECT_NEAR(WrappedLongitude(r), -10, 1e-10);
    EXPECT_NEAR(r.s, wgs.a * DegToRadFactor(350), 1e-3);
    EXPECT_NEAR(Deg(r.phi), 0, 1e-10);
}

// Start differences beyond a turn are reduced first: the answer comes in ordinary steps.
TEST_F(Marches, LargeStartDifferenceAnswersInOrdinarySteps) {
    EllipsoidRecord near = wgs;
    IntersectMeridian(near, 50, -1, 60, -179);
    for (const double lambda : {359.0, 1079.0}) {
        EllipsoidRecord r = wgs;
        IntersectMeridian(r, 50, lambda, 60, -179);
        EXPECT_NEAR(WrappedLongitude(r), -179, 1e-10) << lambda;
        EXPECT_NEAR(Deg(r.phi), Deg(near.phi), 1e-9) << lambda;
        EXPECT_NEAR(r.s, near.s, 1e-3) << lambda;
        ExpectOrdinarySteps(r.s);
    }
    EllipsoidRecord r = wgs;
    IntersectMeridian(r, 50, 1000, 60, -500); // difference 1500°
    EXPECT_NEAR(WrappedLongitude(r), -140, 1e-10);
    ExpectOrdinarySteps(r.s);
}

// The target is chosen from the azimuth reduced into [0°, 360°).
TEST_F(Marches, NorthernmostPointReducesTheAzimuthFirst) {
    const struct { double given, reduced; } rows[] = {{-30, 330}, {400, 40}, {-675, 45}};
    for (const auto& row : rows) {
        EllipsoidRecord given = wgs;
        EllipsoidRecord reduced = wgs;
        NorthernmostPoint(given, 50, 15, row.given);
        NorthernmostPoint(reduced, 50, 15, row.reduced);
        EXPECT_TRUE(SameBits(given, reduced)) << row.given;
    }
}

// A vertex this near the equator is beyond the arithmetic of the finest phase: its bound
// is reached, and the vertex is settled another way, on the vertex itself.
TEST_F(Marches, RefinementThatCannotCloseInSettlesOnTheVertex) {
    EllipsoidRecord r = wgs;
    NorthernmostPoint(r, 0, 0, 89.9);
    const MarchSteps steps = LastMarchSteps();
    EXPECT_EQ(steps.phase[3], kMarchRefineSteps);
    EXPECT_LE(steps.phase[1], 1001);
    EXPECT_LE(steps.phase[2], 1001);
    EXPECT_NEAR(Deg(r.phi), ClairautVertex(0, 89.9), 1e-9);
    EXPECT_NEAR(Deg(r.alpha), 90, 1e-9); // in the start's direction of travel
    EXPECT_NEAR(r.s, 9985163.24, 0.01);
    EXPECT_NEAR(r.s, 9985163.236809, 0.001); // GeodSolve -E
}

// Vertices within 0.16° of the equator, where the refinement's short steps cannot close in
// or, heading west from 0.04° up, close in with α's rounding piled up (millimetres), against
// references that do not march: on the ellipsoids the exact geodesic (GeodSolve -E of
// GeographicLib 2.1, to the vertex at the arc 90° − σ1 on the auxiliary sphere), on the
// sphere the great circle's closed forms. Heading east and west, from the equator and from
// either side of it, after a southern vertex and after a whole turn. The vertex is settled
// by walking the coarse march again, and a few single steps.
TEST_F(Marches, LowVertexAgainstTheExactGeodesic) {
    struct Body {
        const char* a;
        const char* b;
    };
    const Body bessel{"6377397.15508", "6356078.9629"}, krasovsky{"6378245", "6356863.01877"},
        hayford{"6378388", "6356911.94613"}, grs80{"6378137", "6356752.31414"},
        wgs84{"6378137", "6356752.31425"};
    const struct {
        const char* name;
        Body body;
        double phi, lambda, alpha;
        double phiEnd, lambdaEnd, s;
    } rows[] = {
        {"WGS84 0.01° east", wgs84, 0, 0, 89.99, 0.010033640897521, 89.698247044844422,
         9985163.1860813387},
        {"WGS84 0.001° west", wgs84, 0, 0, 270.001, 0.001003364089796, -89.698247040286788,
         9985163.1855739839},
        {"Bessel 0.001° east", bessel, 0, 15, 89.999, 0.001003353984796, 104.699150413679504,
         9984105.4877467435},
        {"Krasovský 0.002° east from the south", krasovsky, -0.001, 0, 89.998, 0.002242086996797,
         116.097663154023365, 12924151.5854641963},
        {"Hayford 0.005° west", hayford, 0.003, -20, 270.004, 0.005010817369245,
         -73.043612554998575, 5905020.3000859441},
        {"GRS80 0.02° west", grs80, 0, 0, 270.02, 0.020067281791240, -89.698247057103345,
         9985163.1874459907},
        {"GRS80 0.11° east", grs80, 0.05, 100, 89.9, 0.112104380927137, 163.298924452281597,
         7046399.2130753240},
        {"Hayford 0.15° east", hayford, 0, 0, 89.85, 0.150506754429466, 89.696970737220710,
         9985414.0505409483},
        {"WGS84 0.004° west", wgs84, 0.002, 0, 270.003, 0.003613952886621, -56.209592292956373,
         6257223.1859597592},
        {"Bessel 0.005° east after the southern vertex", bessel, -0.004, 170, 90.003,
         0.005006043642844, 26.236772731581453, 24068575.2126614042},
        {"Krasovský 0.03° west", krasovsky, 0.02, 0, 270.02, 0.028331879451617, -44.945022755767994,
         5003341.3802522132},
        {"WGS84 0.01° from the vertex, a whole turn", wgs84, 0.01, 0, 90, 0.010000000000000,
         -1.207011820725420, 39940652.7443138734},
        // Heading west, the refinement reaches its fourth crossing 1.2–2.4 mm off.
        {"WGS84 0.06° west, α −89°56'24''", wgs84, 0, 0, -89.94, 0.060201845240904,
         -89.698247205973601, 9985163.2040181477},
        {"Bessel 0.046° west", bessel, 0.01, -179.4, 270.045, 0.046245068832483,
         103.347344306849095, 8598728.3173371516},
        {"Krasovský 0.11° west from the south", krasovsky, -0.05, 27.2, 270.095, 0.107637413230442,
         -90.084796284132011, 13056309.4603356700},
        {"Hayford 0.12° west", hayford, 0.1, -25.7, 270.06, 0.116723440835175, -56.644557115731750,
         3444862.1124122608},
        {"GRS80 0.086° west", grs80, 0.01, -80.3, 270.085, 0.085870208552995, -163.333130222914917,
         9243204.9551850874},
        {"WGS84 0.14° west", wgs84, 0.03, 138.7, 270.14, 0.143638754406171, 61.016702658973443,
         8647661.0503843781},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EllipsoidRecord r = ReadEllipsoid(row.body.a, row.body.b, 1);
        NorthernmostPoint(r, row.phi, row.lambda, row.alpha);
        EXPECT_NEAR(Deg(r.phi), row.phiEnd, 2e-8);
        EXPECT_NEAR(WrappedLongitude(r), row.lambdaEnd, 2e-8);
        EXPECT_NEAR(Deg(r.alpha), std::fmod(row.alpha + 360, 360) < 180 ? 90 : 270, 1e-9);
        EXPECT_NEAR(r.s, row.s, 0.001);
        // The coarse march once more and at most 8 trial steps.
        const MarchSteps steps = LastMarchSteps();
        EXPECT_GE(steps.settlement, steps.phase[0]);
        EXPECT_LE(steps.settlement, steps.phase[0] + 8);
    }
}

// The same on the sphere, where the vertex is closed form: cos φv = cos φ · |sin α|, and
// from the equator crossing at the arc σ1 = atan2(tan φ, cos α) before the start the
// vertex lies at the arc 90°, a quarter turn in longitude away from that crossing.
TEST_F(Marches, LowVertexOnTheSphereAgainstTheGreatCircle) {
    const EllipsoidRecord sphere = ReadEllipsoid("6378000", "6378000", 1);
    const struct {
        const char* name;
        double phi, lambda, alpha;
    } rows[] = {
        {"0.001° east", 0, 0, 89.999},
        {"0.001° west", 0, 0, 270.001},
        {"0.004° east", 0.002, 30, 89.997},
        {"0.05° west from the south", -0.003, 0, 270.05},
        {"0.005° east, a whole turn", 0.005, 0, 90},
        {"0.1° east", 0.05, -60, 89.9134},
        {"0.06° west", 0.01, -12.4, 270.06},
        {"0.12° west from the south", -0.02, 50.6, 270.115},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const long double phi = DegToRadFactor(row.phi);
        const long double alpha = DegToRadFactor(row.alpha);
        const long double sinAlpha0 = std::cos(phi) * std::sin(alpha);
        long double sigma1 = std::atan2(std::tan(phi), std::cos(alpha));
        long double arc = std::remainder(0.5L * kPi - sigma1, 2.0L * kPi);
        if (arc <= 1e-12L)
            arc += 2.0L * kPi; // a start at the vertex heading east counts as passed
        const long double node =
            DegToRadFactor(row.lambda) - std::atan2(sinAlpha0 * std::sin(sigma1), std::cos(sigma1));
        EllipsoidRecord vertex;
        vertex.lambda = static_cast<double>(node + (sinAlpha0 > 0 ? 0.5L : -0.5L) * kPi);
        EllipsoidRecord r = sphere;
        NorthernmostPoint(r, row.phi, row.lambda, row.alpha);
        EXPECT_NEAR(Deg(r.phi), Deg(static_cast<double>(std::acos(std::fabs(sinAlpha0)))), 2e-8);
        EXPECT_NEAR(WrappedLongitude(r), WrappedLongitude(vertex), 2e-8);
        EXPECT_NEAR(r.s, static_cast<double>(arc * sphere.a), 0.001);
    }
}

// Westward vertices whose march closes in 0.5-0.9 mm off: the longitude shown to 4
// decimals of seconds (a step of 2.8e-8°) has only about 0.6 mm of the equator left once
// its own rounding is taken, so such a march gives way to the settled vertex. Expected
// texts are the exact geodesic's (GeodSolve -E, to the arc 90° − σ1 on the auxiliary
// sphere), rounded; each lies at least 4.7e-9° from a rounding boundary.
TEST_F(Marches, LowVertexShowsTheExactGeodesicsDigits) {
    const struct {
        const char* name;
        const char* a;
        const char* b;
        double phi, lambda, alpha;
        const char* phiText;
        const char* lambdaText;
        double s;
    } rows[] = {
        {"Bessel 0.145° west from the south", "6377397.15508", "6356078.9629", -0.13788148638198378,
         85.96615676083553, -89.95651469865325, "0°08'40.6324''", "-75°55'53.0216''",
         18020268.2567773573},
        {"WGS84 0.103° west from the south", "6378137", "6356752.31425", -0.057130907282464824,
         -153.873147447778, -90.0848451176971, "0°06'09.0860''", "-29°12'57.5622''",
         26198240.6607963964},
        {"Krasovský 0.114° west", "6378245", "6356863.01877", 0.11143189353289852,
         76.77538185599286, -90.02443708979368, "0°06'50.7513''", "90°21'00.4983''",
         38564537.3224721774},
        {"Hayford 0.104° west", "6378388", "6356911.94613", 0.03682294600112492, -52.13941382125839,
         -90.09706065078326, "0°06'14.8231''", "18°07'39.5594''", 32254195.0260761343},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EllipsoidRecord r = ReadEllipsoid(row.a, row.b, 1);
        NorthernmostPoint(r, row.phi, row.lambda, row.alpha);
        EXPECT_EQ(angles::DegreesToDms(Deg(r.phi), 4), row.phiText);
        EXPECT_EQ(angles::DegreesToDms(WrappedLongitude(r), 4), row.lambdaText);
        EXPECT_NEAR(r.s, row.s, 0.001);
    }
}

struct NoResultCase {
    const char* name;
    std::function<void(EllipsoidRecord&)> run;
    const char* message;
    std::int64_t phase0Steps; // 0: answered beforehand; else the search bound
};

TEST_F(Marches, NoResultEndsWithItsMessageWithinTheBound) {
    const char* noParallel = "Geodetika rovnoběžku neprotíná.";
    const char* noMeridian = "Geodetika poledník neprotíná.";
    const char* noVertex = "Nejsevernější bod nelze určit.";
    const std::int64_t bound = kMarchSearchSteps;
    const double graze = 62.98630908112 + 1e-8; // above the vertex, within the margin
    const NoResultCase cases[] = {
        {"equator, 10° N", [](auto& r) { IntersectParallel(r, 0, 0, 90, 10); }, noParallel, 0},
        {"35.59° S at most", [](auto& r) { IntersectParallel(r, -20, 0, 120, -40); }, noParallel,
         0},
        {"no such parallel", [](auto& r) { IntersectParallel(r, 50, 15, 0, 100); }, noParallel, 0},
        {"grazing", [&](auto& r) { IntersectParallel(r, 50, 15, 45, graze); }, noParallel, bound},
        {"meridian 0°", [](auto& r) { IntersectMeridian(r, 50, 15, 0, 20); }, noMeridian, 0},
        {"meridian 180°", [](auto& r) { IntersectMeridian(r, 50, 15, 180, 20); }, noMeridian, 0},
        {"meridian −180°", [](auto& r) { IntersectMeridian(r, 50, 15, -180, 20); }, noMeridian, 0},
        {"own meridian, 360°", [](auto& r) { IntersectMeridian(r, 50, 15, 360, 15); }, noMeridian,
         0},
        // From a pole every geodesic runs along a meridian.
        {"meridian from the north pole", [](auto& r) { IntersectMeridian(r, 90, 15, 45, 20); },
         noMeridian, 0},
        {"meridian from the south pole, typed −270°",
         [](auto& r) { IntersectMeridian(r, -270, 15, 45, 20); }, noMeridian, 0},
        // Only a meridian runs through the pole itself.
        {"the pole as a parallel", [](auto& r) { IntersectParallel(r, 50, 15, 1e-9, 90); },
         noParallel, 0},
        {"vertex, typed 270° (the south pole)", [](auto& r) { NorthernmostPoint(r, 270, 0, 45); },
         noVertex, 0},
        {"north pole", [](auto& r) { NorthernmostPoint(r, 90, 0, 45); }, noVertex, 0},
        {"south pole", [](auto& r) { NorthernmostPoint(r, -90, 0, 45); }, noVertex, 0},
        {"equator east", [](auto& r) { NorthernmostPoint(r, 0, 0, 90); }, noVertex, 0},
        {"equator west", [](auto& r) { NorthernmostPoint(r, 0, 0, -90); }, noVertex, 0},
        // Over the poles the meridian's azimuth only changes its name, never passing east
        // or west.
        {"meridian north", [](auto& r) { NorthernmostPoint(r, 50, 0, 0); }, noVertex, bound},
        {"meridian south", [](auto& r) { NorthernmostPoint(r, 50, 0, 180); }, noVertex, bound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EllipsoidRecord r = wgs;
        r.phi = 1;
        r.lambda = 2;
        r.alpha = 3;
        r.s = 4;
        const EllipsoidRecord before = r;
        try {
            c.run(r);
            ADD_FAILURE() << "no error";
        } catch (const NoResultError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        const MarchSteps steps = LastMarchSteps();
        EXPECT_EQ(steps.phase[0], c.phase0Steps);
        EXPECT_EQ(steps.Total(), steps.phase[0]);
        EXPECT_TRUE(SameBits(r, before)); // the record keeps what it held
    }
}

TEST_F(Marches, ResultDependsOnlyOnTheAxesAndTheArguments) {
    const std::function<void(EllipsoidRecord&)> runs[] = {
        [](auto& r) { IntersectParallel(r, 50, 15, 30, 60); },
        [](auto& r) { IntersectMeridian(r, 50, 15, 30, 20); },
        [](auto& r) { NorthernmostPoint(r, 50, 15, 45); },
    };
    for (const auto& run : runs) {
        EllipsoidRecord clean = wgs;
        run(clean);
        EllipsoidRecord dirty = wgs;
        dirty.b = 1;
        dirty.phi = -1;
        dirty.lambda = 100;
        dirty.alpha = 7;
        dirty.s = -5;
        run(dirty);
        dirty.b = wgs.b;
        EXPECT_TRUE(SameBits(clean, dirty));
    }
}

// Faults end the march with the platform's error, soon, and leave the record as it was.
TEST_F(Marches, FaultsEndTheMarchWithThePlatformError) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EllipsoidRecord noMinor = wgs;
    noMinor.b = 0;
    noMinor.e2 = 1; // M = 0: the first step divides by zero
    const struct {
        const char* name;
        EllipsoidRecord record;
        std::function<void(EllipsoidRecord&)> run;
    } rows[] = {
        {"b = 0, parallel", noMinor, [](auto& r) { IntersectParallel(r, 50, 15, 30, 60); }},
        {"b = 0, meridian", noMinor, [](auto& r) { IntersectMeridian(r, 50, 15, 30, 20); }},
        {"b = 0, vertex", noMinor, [](auto& r) { NorthernmostPoint(r, 50, 15, 45); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EllipsoidRecord r = row.record;
        EXPECT_THROW(row.run(r), platform::DivisionByZeroError);
        EXPECT_TRUE(SameBits(r, row.record));
        EXPECT_LE(LastMarchSteps().Total(), 2048);
    }
    const std::function<void(EllipsoidRecord&)> invalid[] = {
        [&](auto& r) { IntersectParallel(r, nan, 15, 30, 60); },
        [&](auto& r) { IntersectParallel(r, 50, 15, 30, nan); },
        [&](auto& r) { IntersectMeridian(r, 50, 15, nan, 20); },
        [&](auto& r) { IntersectMeridian(r, 50, inf, 30, 20); },
        [&](auto& r) { NorthernmostPoint(r, 50, nan, 45); },
        [&](auto& r) { NorthernmostPoint(r, 50, 15, inf); },
    };
    for (const auto& run : invalid) {
        EllipsoidRecord r = wgs;
        EXPECT_THROW(run(r), platform::InvalidOperationError);
        EXPECT_TRUE(SameBits(r, wgs));
    }
}

// Paths over or near a pole: every result is a point with a latitude within ±90°, found
// where the path physically meets what was asked. Expected distances are meridian arcs.
TEST_F(Marches, PathsOverAPole) {
    const double quarter = MeridianArc(90);
    // The path with α = ±1e-9° from 50° passes the pole at c = N cos φ sin α = 0.07 mm and
    // meets a meridian 1° into its sweep c / tan 1° = 4.1 mm before its closest approach.
    const double sweep1 = 0.0041;
    const double sweep1Deg = Deg(sweep1 / (wgs.a * wgs.a / wgs.b)); // over the polar radius
    const auto arc = [&](double from, double to) { return MeridianArc(to) - MeridianArc(from); };
    enum Task { kParallel, kMeridian, kVertex };
    const struct {
        const char* name;
        Task task;
        double phi, lambda, alpha, target;
        double phiEnd, lambdaEnd, alphaEnd, s;
        double lambdaTolerance, alphaTolerance;
    } rows[] = {
        // Within 0.07 mm of the pole, then down the far side: λ + 180°, heading south.
        {"parallel beyond the pole", kParallel, 70, 15, 1e-9, 60, 60, -165, 180,
         arc(70, 90) + arc(60, 90), 1e-8, 1e-8},
        {"parallel from the north pole", kParallel, 90, 15, 45, 60, 60, 150, 180, arc(60, 90), 1e-9,
         1e-9},
        {"parallel from the south pole", kParallel, -90, 15, 45, -60, -60, 60, 0, arc(60, 90), 1e-9,
         1e-9},
        // 100° is 80° on the far meridian, heading south.
        {"start typed beyond the pole", kParallel, 100, 15, 0, 60, 60, -165, 180, arc(60, 80), 1e-9,
         1e-9},
        {"the pole along a meridian", kParallel, 50, 15, 0, 90, 90, 15, 0, arc(50, 90), 1e-9, 1e-9},
        {"the pole, south first", kParallel, 50, 15, 180, 90, 90, -165, 0,
         arc(-90, 50) + 2 * quarter, 1e-9, 1e-9},
        // A parallel 11 m from the pole is met twice within one step of 1 km.
        {"parallel met twice in a step", kParallel, 50, 15, 1e-9, 89.9999, 89.9999, 15, 0,
         arc(50, 89.9999), 1e-3, 1e-3},
        {"the same along the meridian", kParallel, 50, 15, 0, 89.9999, 89.9999, 15, 0,
         arc(50, 89.9999), 1e-12, 1e-12},
        // Passing the pole 0.07 mm on its east side, the longitude sweeps east over 180°:
        // the meridian 16° is met 4 mm before the pole, 14° only after a whole circuit, 4 mm
        // past the south pole (where the sweep runs from −165° to −345°).
        {"meridian swept east", kMeridian, 50, 15, 1e-9, 16, 90 - sweep1Deg, 16, 1,
         arc(50, 90) - sweep1, 1e-3, 1e-3},
        {"meridian swept west", kMeridian, 50, 15, -1e-9, 14, 90 - sweep1Deg, 14, 359,
         arc(50, 90) - sweep1, 1e-3, 1e-3},
        {"meridian not in the sweep", kMeridian, 50, 15, -1e-9, 16, sweep1Deg - 90, 16, 359,
         arc(50, 90) + 2 * quarter + sweep1, 1e-3, 1e-3},
        // The northernmost point of a path grazing the pole is its closest approach.
        {"vertex at the pole", kVertex, 50, 15, 1e-9, 0, 90, 105, 90, arc(50, 90), 0.1, 0.5},
        {"vertex typed beyond the pole", kVertex, 100, 15, 90, 0, 80, -165, 270, 0, 1e-9, 1e-9},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EllipsoidRecord r = wgs;
        switch (row.task) {
        case kParallel:
            IntersectParallel(r, row.phi, row.lambda, row.alpha, row.target);
            break;
        case kMeridian:
            IntersectMeridian(r, row.phi, row.lambda, row.alpha, row.target);
            break;
        case kVertex:
            NorthernmostPoint(r, row.phi, row.lambda, row.alpha);
            break;
        }
        EXPECT_LE(std::fabs(r.phi), kPi / 2);
        EXPECT_NEAR(Deg(r.phi), row.phiEnd, 1e-9);
        EXPECT_NEAR(WrappedLongitude(r), row.lambdaEnd, row.lambdaTolerance);
        EXPECT_NEAR(Deg(r.alpha), row.alphaEnd, row.alphaTolerance);
        EXPECT_NEAR(r.s, row.s, 0.001);
        const MarchSteps steps = LastMarchSteps();
        EXPECT_LE(steps.phase[0], kMarchSearchSteps);
        for (int phase = 1; phase < 4; ++phase)
            EXPECT_LE(steps.phase[phase], kMarchRefineSteps) << phase;
    }
}

// A parallel a few millimetres below the vertex is met twice within one step of 1 km, on
// either side of the vertex; the step is walked again in short steps and the first
// meeting, some 200 m before the vertex, is the answer.
TEST_F(Marches, ParallelJustBelowTheVertexIsMetBeforeIt) {
    const double vertex = ClairautVertex(50, 45);
    const double sVertex = 3421715; // the vertex row above
    for (const double below : {5e-8, 1e-7}) {
        EllipsoidRecord r = wgs;
        IntersectParallel(r, 50, 15, 45, vertex - below);
        EXPECT_NEAR(Deg(r.phi), vertex - below, 1e-9) << below;
        // Near the vertex the latitude falls as σ² tan φv / 2 with the arc σ from it.
        const double arc =
            wgs.a * std::sqrt(2 * DegToRadFactor(below) / std::tan(DegToRadFactor(vertex)));
        EXPECT_NEAR(r.s, sVertex - arc, 0.05 * arc) << below;
        EXPECT_LT(LastMarchSteps().phase[0], kMarchSearchSteps);
    }
}

// A vertex near the pole agrees with Clairaut's relation as one far from it does.
TEST_F(Marches, VertexNearThePoleAgreesWithClairaut) {
    for (const double alpha : {3.0, 1.0, 0.1, 0.01}) {
        EllipsoidRecord r = wgs;
        NorthernmostPoint(r, 89, 0, alpha);
        EXPECT_NEAR(Deg(r.phi), ClairautVertex(89, alpha), 1e-9) << alpha;
        r = wgs;
        NorthernmostPoint(r, 50, 15, alpha);
        EXPECT_NEAR(Deg(r.phi), ClairautVertex(50, alpha), 1e-9) << alpha;
    }
}

// On a sphere a geodesic is a great circle and everything has a closed form (Napier's
// rules): paths passing the pole at 36 km, 716 m and 0.7 m, through their vertex, two
// meridians before and after it and a parallel beyond it. Near the axis the longitude and
// azimuth turn by about 1 µm / c radians over the finest step of 1 µm.
TEST_F(Marches, NearThePoleAgreesWithTheGreatCircle) {
    const double R = 6378000;
    const EllipsoidRecord sphere = bodies::Sphere();
    const double phi0 = DegToRadFactor(50);
    for (const double alpha : {0.5, 0.01, 1e-5}) {
        SCOPED_TRACE(testing::Message() << "alpha " << alpha);
        const double a0 = DegToRadFactor(alpha);
        const double phiV = std::acos(std::cos(phi0) * std::sin(a0));
        const double c = R * std::cos(phiV); // distance of the vertex from the axis
        const double tolerance = 1e-8 + Deg(2e-6 / c);
        const double lambdaV = std::atan(1 / (std::tan(a0) * std::sin(phi0)));
        const double sV = R * std::acos(std::sin(phi0) / std::sin(phiV));

        EllipsoidRecord r = sphere;
        NorthernmostPoint(r, 50, 15, alpha);
        EXPECT_NEAR(Deg(r.phi), Deg(phiV), 1e-10);
        EXPECT_NEAR(Deg(r.lambda), 15 + Deg(lambdaV), tolerance);
        EXPECT_NEAR(r.s, sV, 1e-5);

        for (const double dLambda : {45.0, 135.0}) {
            const double fromVertex = DegToRadFactor(dLambda) - lambdaV;
            const double phi = std::atan(std::tan(phiV) * std::cos(fromVertex));
            const double s = sV + R * std::atan(std::cos(phiV) * std::tan(fromVertex));
            const double azimuth = std::asin(std::cos(phiV) / std::cos(phi));
            r = sphere;
            IntersectMeridian(r, 50, 15, alpha, 15 + dLambda);
            EXPECT_NEAR(Deg(r.phi), Deg(phi), 1e-10) << dLambda;
            EXPECT_NEAR(r.s, s, 1e-5) << dLambda;
            EXPECT_NEAR(Deg(r.alpha), Deg(fromVertex < 0 ? azimuth : kPi - azimuth), tolerance)
                << dLambda;
        }

        // From 70°, the parallel 60° lies beyond the vertex.
        const double phi1 = DegToRadFactor(70), phiT = DegToRadFactor(60);
        const double phiV1 = std::acos(std::cos(phi1) * std::sin(a0));
        const double lambdaV1 = std::atan(1 / (std::tan(a0) * std::sin(phi1)));
        r = sphere;
        IntersectParallel(r, 70, 15, alpha, 60);
        EXPECT_NEAR(Deg(r.lambda), 15 + Deg(lambdaV1 + std::acos(std::tan(phiT) / std::tan(phiV1))),
                    1e-9);
        EXPECT_NEAR(r.s,
                    R * (std::acos(std::sin(phi1) / std::sin(phiV1)) +
                         std::acos(std::sin(phiT) / std::sin(phiV1))),
                    1e-5);
        EXPECT_NEAR(Deg(r.alpha), 180 - Deg(std::asin(std::cos(phiV1) / std::cos(phiT))), 1e-9);
    }
}

} // namespace
