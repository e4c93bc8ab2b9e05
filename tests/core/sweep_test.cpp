// Extreme and random inputs through every computation, formatted as the windows show
// them: each case ends with a result or one of the program's errors, within a bounded
// number of steps, and nothing shown reads "nan" or "inf".
#include "angles/Dmsfunkce.h"
#include "geodesy/geodesy.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "tests/common/Bodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace geodesy;

namespace {

// Bodies from ordinary to absurd are combined with awkward latitudes, azimuths, distances and
// targets, and each combination is run through the geodesy functions. A case goes through Case,
// which accepts either a normal return or a platform::Error. Results are turned into text and
// searched for "nan" and "inf" by Shows, directly or through ExpectShowable, which also checks the
// ranges of latitude and longitude. After each march the step count is compared with a fixed
// bound. Describe builds the label that identifies a failing combination.
struct Axes {
    const char* name;
    // The axes stay text because ReadEllipsoid is given text, so reading and refusing them is part
    // of the case.
    const char* a;
    const char* b;
};

const Axes kAxes[] = {
    {"WGS84", "6378137", "6356752.31425"},
    {"sphere", "6378000", "6378000"},
    {"b > a", "6356752", "6378137"},
    {"b = 0", "6378137", "0"},
    {"a = 0", "0", "6356752"},
    {"no axes", "0", "0"},
    {"tiny", "1e-300", "1e-300"},
    {"huge", "1e300", "9e299"},
    {"near the largest double", "1.7e308", "1.7e308"},
    {"negative axes", "-6378137", "-6356752.31425"},
};

// ±100 lies beyond the poles, and ±89.9999999 and 1e-12 sit just beside the special values 90 and
// 0, where a cosine or a sine almost vanishes.
const double kLatitudes[] = {90, -90, 89.9999999, -89.9999999, 0, 45, 100, -100, 1e-12};
// Azimuths need not be reduced to one turn: 720.5 is 0.5 after two turns, and 1e10 is 280 after
// 27777777 of them.
const double kAzimuths[] = {0, 90, 180, 270, 360, -45, 720.5, 1e10, 1e-9};

// A substring search also finds "-nan" and "infinity". The two spellings are those printf gives
// for its lower-case and upper-case formats.
bool Shows(const std::string& text) {
    for (const char* bad : {"nan", "NAN", "inf", "INF"})
        if (text.find(bad) != std::string::npos)
            return false;
    return true;
}

// The texts the windows write for a result point.
void ExpectShowable(EllipsoidRecord record, int decimals, const std::string& what) {
    const std::string phi = angles::DegreesToDms(RadToDeg(record.phi), decimals);
    // The record is this function's own copy, so the caller's longitude stays as it was. The call
    // has to come before the text of lambda and the check against kPi below, which both expect a
    // longitude within half a turn.
    NormalizeLongitude(record);
    const std::string lambda = angles::DegreesToDms(RadToDeg(record.lambda), decimals);
    const std::string alpha = angles::DegreesToDms(RadToDeg(record.alpha), decimals);
    const std::string s = platform::GeneralText(record.s);
    EXPECT_TRUE(Shows(phi) && Shows(lambda) && Shows(alpha) && Shows(s))
        << what << ": " << phi << " " << lambda << " " << alpha << " " << s;
    // A comparison with NaN is false, so a NaN latitude fails here as well.
    EXPECT_LE(std::fabs(RadToDeg(record.phi)), 90.0) << what << ": latitude " << phi;
    EXPECT_LE(std::fabs(record.lambda), kPi) << what;
}

// Runs one case: a result passes `check`, an error must be one of the program's own.
void Case(const std::string& what, const std::function<void()>& run) {
    // An error of the program ends the case quietly, and the checks after the throwing call in
    // `run` are then skipped. Another std::exception is recorded as a failure without leaving the
    // caller's loop, so the remaining combinations still run.
    try {
        run();
    } catch (const platform::Error&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << ": unexpected " << e.what();
    }
}

// For the first body the label starts "WGS84: a=6378137 b=6356752.31425", and the values follow in
// the order given, separated by blanks.
std::string Describe(const Axes& axes, std::initializer_list<double> values) {
    std::string out = std::string(axes.name) + ": a=" + axes.a + " b=" + axes.b;
    for (double v : values)
        out += " " + platform::GeneralText(v);
    return out;
}

class Sweep : public ::testing::Test {
  protected:
    // The separator is shared by the whole process and other tests set it to a comma, while the
    // axes in kAxes are written with a point.
    void SetUp() override { platform::SetDecimalSeparator("."); }
};

// Ten bodies, nine latitudes, nine azimuths and six distances give 4860 cases. Negative distances
// are among them, and 999.5 falls just short of one 1000 m step.
TEST_F(Sweep, DirectProblem) {
    const double distances[] = {0, 1e-9, -1500, 999.5, 123456, -123456};
    for (const Axes& axes : kAxes)
        for (double phi : kLatitudes)
            for (double alpha : kAzimuths)
                for (double s : distances) {
                    const std::string what = Describe(axes, {phi, alpha, s});
                    Case(what, [&] {
                        // Each case starts from a fresh record, because DirectProblem leaves its
                        // result in the record it is given. Reading the axes inside Case lets
                        // their refusal count as a proper end.
                        EllipsoidRecord record = ReadEllipsoid(axes.a, axes.b, 1);
                        std::int64_t total = 0;
                        DirectProblem(record, phi, 15, alpha, s, [&](std::int64_t, std::int64_t n) {
                            return total = n, true;
                        });
                        ExpectShowable(record, 6, what);
                    });
                }
    // Long and over-long distances answer at once or within their step count.
    EllipsoidRecord record = bodies::Wgs84();
    // At a whole multiple of 1000 m the rounding of s · 0.001 may save the last step.
    EXPECT_GE(DirectStepCount(1e9), 1000000);
    EXPECT_LE(DirectStepCount(1e9), 1000001);
    // At 1000 m a step this would be three billion steps, so the distance has to be refused before
    // the march begins. The next line shows that a negative distance is judged by its size.
    EXPECT_THROW(DirectProblem(record, 50, 15, 45, 3e12), NoResultError);
    EXPECT_THROW(DirectProblem(record, 50, 15, 45, -1e300), NoResultError);
}

TEST_F(Sweep, Marches) {
    // One search and up to three refinements are allowed for. LastMarchSteps is read right after
    // each case, before another march can replace it. If the axes are refused first, no march is
    // made and the count already there must still keep within the bound.
    const std::int64_t bound = kMarchSearchSteps + 3 * kMarchRefineSteps;
    // The same numbers serve as a latitude for the parallel and as a longitude for the meridian,
    // so 200 and -1e6 are impossible for one and merely unreduced for the other.
    const double targets[] = {60, -60, 0, 90, 200, -1e6};
    for (const Axes& axes : kAxes)
        for (double phi : kLatitudes)
            for (double alpha : kAzimuths) {
                // WGS84 runs 81 pairs of latitude and azimuth with six targets, 486 in all; each
                // of the other nine bodies runs its 81 pairs with target 60 only.
                const bool wgs = std::string(axes.name) == "WGS84";
                // Every body for a few targets; the whole table on WGS84 only.
                for (double target : targets) {
                    if (!wgs && target != 60)
                        continue;
                    const std::string what = Describe(axes, {phi, alpha, target});
                    Case("parallel " + what, [&] {
                        EllipsoidRecord record = ReadEllipsoid(axes.a, axes.b, 1);
                        IntersectParallel(record, phi, 15, alpha, target);
                        ExpectShowable(record, 4, "parallel " + what);
                    });
                    EXPECT_LE(LastMarchSteps().Total(), bound) << what;
                    Case("meridian " + what, [&] {
                        EllipsoidRecord record = ReadEllipsoid(axes.a, axes.b, 1);
                        IntersectMeridian(record, phi, 15, alpha, target);
                        ExpectShowable(record, 4, "meridian " + what);
                    });
                    EXPECT_LE(LastMarchSteps().Total(), bound) << what;
                }
                // The vertex depends on no target, so it runs once for each pair, outside the loop
                // over targets.
                const std::string what = Describe(axes, {phi, alpha});
                Case("vertex " + what, [&] {
                    EllipsoidRecord record = ReadEllipsoid(axes.a, axes.b, 1);
                    NorthernmostPoint(record, phi, 15, alpha);
                    ExpectShowable(record, 4, "vertex " + what);
                });
                EXPECT_LE(LastMarchSteps().Total(), bound) << what;
            }
}

TEST_F(Sweep, AreaAndConversions) {
    const double lengths[] = {0, 1000, -1e7, 1e12, 1e-9};
    for (const Axes& axes : kAxes) {
        for (double phiA : kLatitudes)
            for (double lambdaB : {0.0, 360.0, 1e15}) {
                // The second parallel is fixed at 10 and the first meridian at 0, so lambdaB makes
                // a quadrangle of no width, of a whole turn, or of an enormous number of turns.
                const std::string what = Describe(axes, {phiA, lambdaB});
                Case("area " + what, [&] {
                    const EllipsoidRecord record = ReadEllipsoid(axes.a, axes.b, 0.001);
                    EXPECT_TRUE(
                        Shows(platform::GeneralText(QuadrangleArea(record, phiA, 10, 0, lambdaB))))
                        << what;
                });
            }
        for (double phi : kLatitudes)
            for (double H : lengths) {
                const std::string what = Describe(axes, {phi, H});
                Case("forward " + what, [&] {
                    const EllipsoidRecord record = ReadEllipsoid(axes.a, axes.b, 1);
                    double X = 0, Y = 0, Z = 0;
                    GeodeticToCartesian(record, phi, 200, H, X, Y, Z);
                    // The three radii are evaluated after the conversion, and an error from one of
                    // them ends the case like an error from the conversion itself.
                    for (double v : {X, Y, Z, MeridianRadius(record, phi),
                                     PrimeVerticalRadius(record, phi), MeanRadius(record, phi)})
                        EXPECT_TRUE(Shows(platform::GeneralText(v))) << what;
                });
            }
        // Eight values for X and for Z give 64 points per body. Y is X / 3, so X = 0 puts the
        // point on the axis of rotation, and Z = 0 with it puts the point at the centre, where no
        // direction is defined.
        const double coordinates[] = {0, 1, -1, 6378137, -6356752, 1e-300, 1e300, 1.7e308};
        for (double X : coordinates)
            for (double Z : coordinates) {
                const std::string what = Describe(axes, {X, Z});
                Case("inverse " + what, [&] {
                    const EllipsoidRecord record = ReadEllipsoid(axes.a, axes.b, 1);
                    double phi = 0, lambda = 0, H = 0;
                    CartesianToGeodetic(record, phi, lambda, H, X, X / 3, Z);
                    EXPECT_LE(std::fabs(phi), 90.0) << what;
                    for (const std::string& text :
                         {angles::DegreesToDms(phi, 6), angles::DegreesToDms(lambda, 6),
                          platform::FixedText(H, 16, 6),
                          platform::GeneralText(MeanRadius(record, phi))})
                        EXPECT_TRUE(Shows(text)) << what << ": " << text;
                });
            }
    }
}

TEST_F(Sweep, RandomInputs) {
    // The fixed seed repeats the same inputs on each run with the same standard library. The
    // distributions' algorithms are left to the library, so another one may give other numbers.
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> latitude(-90, 90), angle(-400, 400);
    std::uniform_real_distribution<double> distance(-2e7, 2e7);
    EllipsoidRecord wgs = bodies::Wgs84();
    for (int i = 0; i < 60; ++i) {
        // The draws happen in the order of the declarators, so adding, removing or moving one
        // changes the values that follow it.
        const double phi = latitude(random), lambda = angle(random), alpha = angle(random);
        const double target = latitude(random), s = distance(random);
        const std::string what = Describe(kAxes[0], {phi, lambda, alpha, target, s});
        Case("direct " + what, [&] {
            // Every case works on its own copy, so `wgs` keeps the plain ellipsoid for all 60
            // rounds.
            EllipsoidRecord record = wgs;
            DirectProblem(record, phi, lambda, alpha, s);
            ExpectShowable(record, 6, what);
        });
        Case("parallel " + what, [&] {
            EllipsoidRecord record = wgs;
            IntersectParallel(record, phi, lambda, alpha, target);
            ExpectShowable(record, 4, what);
        });
        Case("meridian " + what, [&] {
            EllipsoidRecord record = wgs;
            // Doubling the target stretches the range from ±90, which suits a latitude, to ±180
            // for a longitude.
            IntersectMeridian(record, phi, lambda, alpha, target * 2);
            ExpectShowable(record, 4, what);
        });
        Case("vertex " + what, [&] {
            EllipsoidRecord record = wgs;
            NorthernmostPoint(record, phi, lambda, alpha);
            ExpectShowable(record, 4, what);
        });
    }
}

} // namespace
