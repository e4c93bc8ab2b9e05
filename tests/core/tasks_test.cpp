// The tasks shared by the windows and zorvan-cli: what each reads in which order, that the
// first unreadable input ends it, and that results made before a later failure are kept.

#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "tasks/tasks.h"
#include "tests/common/Bodies.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Hands out fixed values and writes down what was asked: "E1" or "E0.001" for the
// ellipsoid, "A" for an angle, "L" for a latitude (refused beyond ±90° as every reader
// does), "N" for a number. Fails at read number `failAt` (from 0).
class ScriptedReader : public tasks::Reader {
  public:
    // The default -1 never equals the read number, which starts at 0, so no read is made to fail.
    ScriptedReader(geodesy::EllipsoidRecord record, std::vector<double> values, int failAt = -1)
        : record_(record), values_(std::move(values)), failAt_(failAt) {}

    // The factor is only noted. The record comes back unscaled, so a test that needs kilometres
    // must construct the reader with a record already in kilometres.
    geodesy::EllipsoidRecord Ellipsoid(double lengthFactor) override {
        Note(lengthFactor == tasks::kKilometres ? "E0.001" : "E1");
        return record_;
    }
    // Noting comes first, so a read that is made to fail uses up no value. at() throws
    // std::out_of_range if a task asks for more values than the test supplied.
    double Angle() override {
        Note("A");
        return values_.at(next_++);
    }
    // The "L" is written down before the value is checked, so a refused latitude still appears in
    // `asked`; a read failed through failAt_ does not.
    double Latitude() override {
        Note("L");
        return geodesy::RequireLatitude(values_.at(next_++));
    }
    double Number() override {
        Note("N");
        return values_.at(next_++);
    }
    std::string asked;

  private:
    // The throw comes before the text is extended, so `asked` holds just the reads that succeeded.
    // With failAt 2 and a task that reads "E1 L A A N", it stays at "E1 L".
    void Note(const char* what) {
        if (reads_++ == failAt_)
            throw platform::ConversionError("x");
        asked += asked.empty() ? what : std::string(" ") + what;
    }

    geodesy::EllipsoidRecord record_;
    std::vector<double> values_;
    int failAt_;
    // Index of the next value. The ellipsoid takes none, so input k is read number k + 1 in
    // reads_.
    int next_ = 0;
    int reads_ = 0;
};

// The task without a map, of the overloads.
constexpr auto Plain(tasks::Results (*task)(tasks::Reader&)) {
    // The parameter's type picks the overload. A bare overloaded name could not be turned into the
    // std::function of a Row.
    return task;
}

struct Row {
    const char* name;
    std::function<tasks::Results(tasks::Reader&)> task;
    std::vector<double> inputs;
    // What ScriptedReader::asked must hold after a complete run. It has one word more than there
    // are inputs, the first being the ellipsoid, and the tests below count on that.
    const char* reads;
    int results;
};

// A new task needs a row here to be covered by the three tests that follow, which check its
// reading order, a failure at each read and the refusal of each latitude.
const Row kRows[] = {
    {"direct",
     [](tasks::Reader& r) { return tasks::Direct(r); },
     {50, 14, 45, 1000},
     "E1 L A A N",
     3},
    {"inverse", Plain(tasks::Inverse), {50, 14, 49, 17}, "E1 L A L A", 3},
    {"parallel", Plain(tasks::Parallel), {50, 14, 45, 51}, "E1 L A A L", 4},
    {"meridian", Plain(tasks::Meridian), {50, 14, 45, 15}, "E1 L A A A", 4},
    {"vertex", Plain(tasks::Vertex), {50, 14, 45}, "E1 L A A", 4},
    {"crossing", Plain(tasks::Crossing), {50, 14, 45, 50.001, 14.002, 200}, "E1 L A A L A A", 6},
    {"area", Plain(tasks::Area), {49, 50, 14, 15}, "E0.001 L L A A", 1},
    {"to Cartesian", Plain(tasks::ToCartesian), {50, 14, 300}, "E1 L A N", 6},
    {"from Cartesian", Plain(tasks::FromCartesian), {3978000, 991000, 4870000}, "E1 N N N", 6},
};

TEST(Tasks, ReadTheEllipsoidThenTheirInputsInOrder) {
    for (const Row& row : kRows) {
        ScriptedReader reader(bodies::Wgs84(), row.inputs);
        const tasks::Results results = row.task(reader);
        EXPECT_EQ(reader.asked, row.reads) << row.name;
        EXPECT_EQ(results.count, row.results) << row.name;
        // A failure is a stored exception, so this also catches a task that stopped part of the
        // way through its results.
        EXPECT_FALSE(results.failure) << row.name;
    }
}

TEST(Tasks, TheFirstUnreadableInputEndsTheTask) {
    for (const Row& row : kRows) {
        // The extra read is the ellipsoid, so fail = 0 makes the task end before it has any input.
        const int reads = static_cast<int>(row.inputs.size()) + 1;
        for (int fail = 0; fail < reads; ++fail) {
            ScriptedReader reader(bodies::Wgs84(), row.inputs, fail);
            // A reading error leaves the task as an exception. It is not stored in
            // Results::failure as a failure of a later computation is.
            EXPECT_THROW(row.task(reader), platform::ConversionError) << row.name << " " << fail;
            // Nothing read after the failing input.
            const std::string& asked = reader.asked;
            // Words are blanks plus one: "E1 L" has one blank and two words, which matches fail =
            // 2. The empty text needs its own case, as the formula would give 1 for it.
            const auto count = asked.empty() ? 0 : std::count(asked.begin(), asked.end(), ' ') + 1;
            EXPECT_EQ(count, fail) << row.name;
        }
    }
}

// A latitude typed beyond a pole (a slip such as 505° for 50,5°) is refused where it is
// read, before anything after it; longitudes and azimuths of any size stay allowed.
TEST(Tasks, ALatitudeBeyondAPoleEndsTheTaskWhereItIsRead) {
    for (const Row& row : kRows) {
        std::istringstream words(row.reads);
        // The {} is a default-constructed istream_iterator, which marks the end of the stream.
        std::vector<std::string> reads(std::istream_iterator<std::string>(words), {});
        // reads[0] is the ellipsoid, reads[k + 1] input k.
        for (std::size_t k = 0; k < row.inputs.size(); ++k) {
            if (reads[k + 1] != "L")
                continue;
            // Rebuilds the reads up to and including input k. For the second latitude of "E1 L A L
            // A", k is 2 and the text becomes "E1 L A L".
            std::string before = reads[0];
            for (std::size_t j = 1; j <= k + 1; ++j)
                before += " " + reads[j];
            // NaN is in the list because a test of the form |phi| > 90 is false for it and would
            // let it through.
            for (double phi : {90.000001, -505.0, std::nan("")}) {
                std::vector<double> inputs = row.inputs;
                inputs[k] = phi;
                ScriptedReader reader(bodies::Wgs84(), inputs);
                try {
                    row.task(reader);
                    ADD_FAILURE() << row.name << " accepted " << phi;
                } catch (const geodesy::NoResultError& error) {
                    // The text separates a refused latitude from a NoResultError raised later by
                    // the computation.
                    EXPECT_STREQ(error.what(), "Zeměpisná šířka musí ležet mezi -90° a 90°.");
                }
                EXPECT_EQ(reader.asked, before) << row.name;
            }
        }
    }
    // The edges themselves are latitudes.
    for (double phi : {90.0, -90.0})
        EXPECT_EQ(geodesy::RequireLatitude(phi), phi);
}

// A body of 10^308 m: the conversion and two radii fit a double, their mean's product does
// not. The window shows the five results and then the overflow; so do the results here.
TEST(Tasks, ResultsBeforeALaterFailureAreKept) {
    // A sphere, so e2 is 0 and the radii equal a. The product of two of them would be 1e616, while
    // a double ends near 1.8e308.
    geodesy::EllipsoidRecord huge;
    huge.a = 1e308;
    huge.b = 1e308;
    huge.e2 = 0.0;
    ScriptedReader reader(huge, {0, 0, 0});
    const tasks::Results results = tasks::ToCartesian(reader);
    // One fewer than the six results kRows expects from this task: the mean radius, the last one,
    // is missing.
    EXPECT_EQ(results.count, 5);
    // ASSERT stops the test here, because rethrow_exception must not be given a null pointer.
    ASSERT_TRUE(results.failure);
    EXPECT_THROW(std::rethrow_exception(results.failure), platform::OverflowError);
    // At latitude, longitude and height 0 the point lies on the X axis at distance a, so X is
    // exactly 1e308.
    EXPECT_EQ(results.values[0].value, 1e308);
}

TEST(Tasks, ResultTextsAreTheWindows) {
    platform::SetDecimalSeparator(",");
    // An azimuth is rounded before it is reduced to one turn: 359.9999999999 lacks 0.00000036'' of
    // 360°, which six decimals cannot show, so it becomes 0°. 359.9999999 lacks 0.00036'' and
    // stays at 59,999640''. A fixed number that rounds to zero loses its minus sign.
    const struct {
        tasks::Value value;
        const char* text;
    } rows[] = {
        {{tasks::Value::Kind::Angle, 50.5, 6}, "50°30'00,000000''"},
        {{tasks::Value::Kind::Angle, -0.25, 4}, "-0°15'00,0000''"},
        {{tasks::Value::Kind::Number, 8056.51707988264, 0}, "8056,51707988264"},
        {{tasks::Value::Kind::Number, 0.00005, 0}, "5E-5"},
        {{tasks::Value::Kind::Fixed, 209.1570154, 6}, "209,157015"},
        {{tasks::Value::Kind::Fixed, -0.0000001, 6}, "0,000000"},
        {{tasks::Value::Kind::Azimuth, 270.5, 6}, "270°30'00,000000''"},
        {{tasks::Value::Kind::Azimuth, 359.9999999999, 6}, "0°00'00,000000''"},
        {{tasks::Value::Kind::Azimuth, 359.9999999, 6}, "359°59'59,999640''"},
        {{tasks::Value::Kind::Count, 1234567, 0}, "1234567"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(tasks::Text(row.value), row.text) << row.text;
    // Puts back the process-wide separator for the tests that follow. The checks above are
    // EXPECTs, so a failing row does not skip this line; an ASSERT would.
    platform::SetDecimalSeparator(".");
}

TEST(Tasks, AreasAreLabelledAsASurveyorWritesThem) {
    platform::SetDecimalSeparator(",");
    // The unit is chosen by the rounded size. 999999.994 gives 999999,99 and stays in m², while
    // 999999.999 would round to 1000000,00 and so moves to km². Six decimals of a km² resolve one
    // square metre. The sign plays no part in the choice.
    const struct {
        double squareMetres;
        const char* label;
    } rows[] = {
        {61531.0473921299, "61531,05 m²"},
        {0.004, "0,00 m²"},
        {999999.994, "999999,99 m²"},
        {999999.999, "1,000000 km²"}, // rounds up to a km² in m²
        {1e6, "1,000000 km²"},
        {2507270031166.25, "2507270,031166 km²"},
        {-61531.0473921299, "-61531,05 m²"}, // a self-crossing ring's signed sum
    };
    for (const auto& row : rows)
        EXPECT_EQ(tasks::AreaLabel(row.squareMetres), row.label) << row.squareMetres;
    platform::SetDecimalSeparator(".");
}

// The error box's full stop, on the code point of the last character decoded from UTF-8:
// every length of a UTF-8 sequence, and characters on either side of ".".
TEST(Tasks, MessagesTakeTheErrorBoxsFullStop) {
    // A stop is added when the last code point lies above "." (0x2E): "/" is 0x2F and takes one,
    // while "-" (0x2D) and the blank (0x20) do not. An existing stop is not doubled, and an empty
    // message has no last character and stays empty.
    const struct {
        const char* name;
        const char* message;
        const char* shown;
    } rows[] = {
        {"a letter", "Range check error", "Range check error."},
        {"a full stop", "Konec.", "Konec."},
        {"a digit, 0x35", "ends with 5", "ends with 5."},
        {"a slash, 0x2F", "ends with /", "ends with /."},
        {"a dash, 0x2D", "ends with -", "ends with -"},
        {"a blank", "ends with ", "ends with "},
        {"two bytes", "končí písmenem ř", "končí písmenem ř."},
        {"three bytes", "a tři tečky …", "a tři tečky …."},
        {"four bytes", "beyond the BMP \U0001D70B", "beyond the BMP \U0001D70B."},
        {"one character only", "Ω", "Ω."},
        {"empty", "", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(tasks::ShownMessage(row.message), row.shown) << row.name;
    // The two code points on either side of the limit, and then the largest one Unicode has.
    EXPECT_TRUE(tasks::TakesFullStop(U'/'));
    EXPECT_FALSE(tasks::TakesFullStop(U'.'));
    EXPECT_TRUE(tasks::TakesFullStop(U'\U0010FFFF'));
}

// --- What the maps draw ---------------------------------------------------------------

using MapTask = tasks::Results (*)(tasks::Reader&, tasks::Geometry&);

// Gives tasks::Direct the two-parameter shape of MapTask; {} leaves its middle parameter at the
// default value.
tasks::Results DirectWithMap(tasks::Reader& reader, tasks::Geometry& geometry) {
    return tasks::Direct(reader, {}, geometry);
}

struct MapRow {
    const char* name;
    // The same task without and with a geometry to fill, so that the two runs can be compared.
    tasks::Results (*plain)(tasks::Reader&);
    MapTask withMap;
    std::vector<double> inputs;
    // Where the drawn geodesic ends: the shown results' φ, λ (indices), or the inputs'.
    int endLat;
    int endLon;
    bool endFromInputs;
};

// A function pointer carries no default arguments, so the call with a reader alone is wrapped for
// the table.
tasks::Results DirectPlain(tasks::Reader& reader) {
    return tasks::Direct(reader);
}

// The rows aim at places where a drawn line could break: the antimeridian, a near-antipodal pair,
// and the pole. From latitude 80 heading north, the pole is about 1117 km away, so a path of 3000
// km passes over it and comes down on the opposite meridian.
const MapRow kMapRows[] = {
    {"direct Praha-Tokio", DirectPlain, DirectWithMap, {50.08, 14.42, 38.6, 9000000}, 0, 1, false},
    {"direct across the antimeridian",
     DirectPlain,
     DirectWithMap,
     {35, 170, 90, 2500000},
     0,
     1,
     false},
    {"direct over the pole", DirectPlain, DirectWithMap, {80, 10, 0, 3000000}, 0, 1, false},
    {"inverse near-antipodal",
     Plain(tasks::Inverse),
     tasks::Inverse,
     {0.5, 0, -0.5, 179.5},
     2,
     3,
     true},
    {"parallel", Plain(tasks::Parallel), tasks::Parallel, {50, 14, 45, 55}, 0, 1, false},
    {"meridian across 180",
     Plain(tasks::Meridian),
     tasks::Meridian,
     {50, 170, 80, -170},
     0,
     1,
     false},
    {"vertex", Plain(tasks::Vertex), tasks::Vertex, {10, 14, 30}, 0, 1, false},
};

// Only the first `count` values are results, so the loop stops there. Comparing texts tests what
// the user would see.
std::vector<std::string> Texts(const tasks::Results& results) {
    std::vector<std::string> texts;
    for (int i = 0; i < results.count; ++i)
        texts.push_back(tasks::Text(results.values[static_cast<std::size_t>(i)]));
    return texts;
}

TEST(TaskMaps, DrawTheGeodesicThatGaveTheResultFromItsStartToTheShownEnd) {
    for (const MapRow& row : kMapRows) {
        // Each run gets its own reader, since a ScriptedReader moves through its values and cannot
        // be rewound.
        ScriptedReader plainReader(bodies::Wgs84(), row.inputs);
        ScriptedReader mapReader(bodies::Wgs84(), row.inputs);
        tasks::Geometry geometry;
        const tasks::Results plain = row.plain(plainReader);
        const tasks::Results shown = row.withMap(mapReader, geometry);
        EXPECT_EQ(Texts(shown), Texts(plain)) << row.name;
        // Asking for a map may change neither the shown results nor what is read, and in which
        // order.
        EXPECT_EQ(mapReader.asked, plainReader.asked) << row.name;

        // The pointer leads into `geometry`, which has to stay alive while the line is used. Null
        // is ruled out by the next check before anything is dereferenced.
        const tasks::Geometry::Line* line = tasks::MainGeodesic(geometry);
        ASSERT_NE(line, nullptr) << row.name;
        ASSERT_GE(line->points.size(), 2u) << row.name;
        EXPECT_DOUBLE_EQ(line->points.front().lat, row.inputs[0]) << row.name;
        EXPECT_DOUBLE_EQ(line->points.front().lon, row.inputs[1]) << row.name;
        // The inverse problem is given its end point as inputs 2 and 3; the other tasks find it
        // and return φ and λ as their first two results.
        const double endLat = row.endFromInputs ? row.inputs[2] : shown.values[0].value;
        const double endLon = row.endFromInputs ? row.inputs[3] : shown.values[1].value;
        // Exact equality, unlike the start: the last point has to be the shown value itself, not
        // one recomputed nearby.
        EXPECT_EQ(line->points.back().lat, endLat) << row.name;
        // A path may carry its longitude on past 180, so whole turns are taken off first: 190
        // against -170 differs by 360, whose remainder is 0.
        EXPECT_EQ(std::remainder(line->points.back().lon - endLon, 360.0), 0.0) << row.name;
        // Continuous, in chords of about a kilometre: no jumps of a turn, no gaps.
        for (std::size_t i = 1; i < line->points.size(); ++i) {
            const geodesy::GeoPoint& a = line->points[i - 1];
            const geodesy::GeoPoint& b = line->points[i];
            // The chord's angle at the centre of a sphere, in degrees (haversine).
            const double d = std::numbers::pi / 180.0;
            // Comparing raw degrees would fail at the pole, where the longitude can change by 180°
            // between neighbouring points. There the cosines are almost zero, so the term stays as
            // small as the true distance.
            const double h = std::pow(std::sin((b.lat - a.lat) * d / 2), 2) +
                             std::cos(a.lat * d) * std::cos(b.lat * d) *
                                 std::pow(std::sin((b.lon - a.lon) * d / 2), 2);
            // One kilometre is about 0.009° at the centre of the Earth, so the limit of 0.02°
            // leaves room for a chord of about two kilometres.
            ASSERT_LT(2 * std::asin(std::sqrt(h)) / d, 0.02) << row.name << " chord " << i;
        }
    }
}

TEST(TaskMaps, TheDirectProblemsPathIsItsMarchOnTheExactGeodesic) {
    // The march's steps, against GeographicLib's geodesic at the same distances.
    const double s = 1000000.0;
    ScriptedReader reader(bodies::Wgs84(), {50, 14, 45, s});
    tasks::Geometry geometry;
    tasks::Direct(reader, {}, geometry);
    const std::vector<geodesy::GeoPoint>& points = tasks::MainGeodesic(geometry)->points;
    // About 1000 steps for this distance; the number is asked for because rounding can shift it by
    // one.
    const std::int32_t steps = geodesy::DirectStepCount(s);
    // The path holds the start and the end of each step. This is an ASSERT because the loop below
    // indexes the points by step number.
    ASSERT_EQ(points.size(), static_cast<std::size_t>(steps) + 1);
    // The second argument is the flattening (a - b) / a, computed from the same axes that the
    // tested ellipsoid has.
    const GeographicLib::Geodesic exact(6378137.0, (6378137.0 - 6356752.31425) / 6378137.0);
    for (std::int32_t i : {1, steps / 3, steps / 2, steps - 1}) {
        double lat = 0.0;
        double lon = 0.0;
        // s is a double, so s * i / steps is not an integer division. Of 1000 steps, step 333
        // would lie at 333000 m.
        exact.Direct(50, 14, 45, s * i / steps, lat, lon);
        EXPECT_NEAR(points[static_cast<std::size_t>(i)].lat, lat, 1e-8) << i; // about 1 mm
        EXPECT_NEAR(points[static_cast<std::size_t>(i)].lon, lon, 1e-8) << i;
    }
}

TEST(TaskMaps, TheQuadrangleIsOutlinedAlongItsParallelsAndMeridians) {
    // The reader does not apply the length factor, so the record is supplied in kilometres here.
    ScriptedReader reader(bodies::Wgs84(0.001), {49, 50, 14, 16});
    tasks::Geometry geometry;
    const tasks::Results results = tasks::Area(reader, geometry);
    // The area comes out in km², and AreaLabel expects m², hence the factor 1e6.
    EXPECT_EQ(geometry.regionLabel, tasks::AreaLabel(results.values[0].value * 1e6));
    for (const geodesy::GeoPoint& point : geometry.region) {
        // Exact comparison is intended: the points along a side must carry that side's coordinate
        // unchanged.
        const bool onParallel = point.lat == 49.0 || point.lat == 50.0;
        const bool onMeridian = point.lon == 14.0 || point.lon == 16.0;
        EXPECT_TRUE(onParallel || onMeridian) << point.lat << " " << point.lon;
        // Lying on a side's line is not enough. A point at latitude 49 and longitude 30 would pass
        // the check above, but it is far outside the quadrangle.
        EXPECT_TRUE(point.lat >= 49.0 && point.lat <= 50.0 && point.lon >= 14.0 &&
                    point.lon <= 16.0);
    }
}

TEST(PathRecorder, KeepsAnEvenSelectionInBoundedMemory) {
    struct Case {
        std::size_t offered;
        std::size_t stride;
    };
    // The stride doubles whenever the 1000 places are full: 999 points leave it at 1, and the
    // thousandth makes it 2. For 1000003 points a stride of 512 would still keep 1954, so it goes
    // on to 1024, which keeps 977.
    for (const Case& c : {Case{999, 1}, Case{1000, 2}, Case{1000003, 1024}}) {
        geodesy::PathRecorder recorder(1000);
        for (std::size_t i = 0; i < c.offered; ++i)
            recorder.Offer(geodesy::GeoPoint{static_cast<double>(i), 0.0});
        EXPECT_EQ(recorder.Stride(), c.stride) << c.offered;
        const std::vector<geodesy::GeoPoint> kept = recorder.Finish({-1.0, 0.0});
        // At most 1000 kept points and the end point handed to Finish.
        EXPECT_LE(kept.size(), 1001u);
        // Kept point i must be offer i * stride, so the selection starts at the first offer and
        // has no gaps. The loop leaves out the last entry, which is the end point; its -1 cannot
        // be mistaken for an index.
        for (std::size_t i = 0; i + 1 < kept.size(); ++i)
            EXPECT_EQ(kept[i].lat, static_cast<double>(i * c.stride)) << c.offered;
        EXPECT_EQ(kept.back().lat, -1.0);
    }
}

} // namespace
