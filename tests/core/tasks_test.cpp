// The tasks shared by the windows and zorvan-cli: what each reads in which order, that the
// first unreadable input ends it, and that results made before a later failure are kept.

#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "tasks/tasks.h"
#include "tests/common/Bodies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Hands out fixed values and writes down what was asked: "E1" or "E0.001" for the
// ellipsoid, "A" for an angle, "L" for a latitude (refused beyond ±90° as every reader
// does), "N" for a number. Fails at read number `failAt` (from 0).
class ScriptedReader : public tasks::Reader {
  public:
    ScriptedReader(geodesy::EllipsoidRecord record, std::vector<double> values, int failAt = -1)
        : record_(record), values_(std::move(values)), failAt_(failAt) {}

    geodesy::EllipsoidRecord Ellipsoid(double lengthFactor) override {
        Note(lengthFactor == tasks::kKilometres ? "E0.001" : "E1");
        return record_;
    }
    double Angle() override {
        Note("A");
        return values_.at(next_++);
    }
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
    void Note(const char* what) {
        if (reads_++ == failAt_)
            throw platform::ConversionError("x");
        asked += asked.empty() ? what : std::string(" ") + what;
    }

    geodesy::EllipsoidRecord record_;
    std::vector<double> values_;
    int failAt_;
    int next_ = 0;
    int reads_ = 0;
};

struct Row {
    const char* name;
    std::function<tasks::Results(tasks::Reader&)> task;
    std::vector<double> inputs;
    const char* reads;
    int results;
};

const Row kRows[] = {
    {"direct",
     [](tasks::Reader& r) { return tasks::Direct(r); },
     {50, 14, 45, 1000},
     "E1 L A A N",
     3},
    {"inverse", tasks::Inverse, {50, 14, 49, 17}, "E1 L A L A", 3},
    {"parallel", tasks::Parallel, {50, 14, 45, 51}, "E1 L A A L", 4},
    {"meridian", tasks::Meridian, {50, 14, 45, 15}, "E1 L A A A", 4},
    {"vertex", tasks::Vertex, {50, 14, 45}, "E1 L A A", 4},
    {"crossing", tasks::Crossing, {50, 14, 45, 50.001, 14.002, 200}, "E1 L A A L A A", 6},
    {"area", tasks::Area, {49, 50, 14, 15}, "E0.001 L L A A", 1},
    {"to Cartesian", tasks::ToCartesian, {50, 14, 300}, "E1 L A N", 6},
    {"from Cartesian", tasks::FromCartesian, {3978000, 991000, 4870000}, "E1 N N N", 6},
};

TEST(Tasks, ReadTheEllipsoidThenTheirInputsInOrder) {
    for (const Row& row : kRows) {
        ScriptedReader reader(bodies::Wgs84(), row.inputs);
        const tasks::Results results = row.task(reader);
        EXPECT_EQ(reader.asked, row.reads) << row.name;
        EXPECT_EQ(results.count, row.results) << row.name;
        EXPECT_FALSE(results.failure) << row.name;
    }
}

TEST(Tasks, TheFirstUnreadableInputEndsTheTask) {
    for (const Row& row : kRows) {
        const int reads = static_cast<int>(row.inputs.size()) + 1;
        for (int fail = 0; fail < reads; ++fail) {
            ScriptedReader reader(bodies::Wgs84(), row.inputs, fail);
            EXPECT_THROW(row.task(reader), platform::ConversionError) << row.name << " " << fail;
            // Nothing read after the failing input.
            const std::string& asked = reader.asked;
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
        std::vector<std::string> reads(std::istream_iterator<std::string>(words), {});
        // reads[0] is the ellipsoid, reads[k + 1] input k.
        for (std::size_t k = 0; k < row.inputs.size(); ++k) {
            if (reads[k + 1] != "L")
                continue;
            std::string before = reads[0];
            for (std::size_t j = 1; j <= k + 1; ++j)
                before += " " + reads[j];
            for (double phi : {90.000001, -505.0, std::nan("")}) {
                std::vector<double> inputs = row.inputs;
                inputs[k] = phi;
                ScriptedReader reader(bodies::Wgs84(), inputs);
                try {
                    row.task(reader);
                    ADD_FAILURE() << row.name << " accepted " << phi;
                } catch (const geodesy::NoResultError& error) {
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
    geodesy::EllipsoidRecord huge;
    huge.a = 1e308;
    huge.b = 1e308;
    huge.e2 = 0.0;
    ScriptedReader reader(huge, {0, 0, 0});
    const tasks::Results results = tasks::ToCartesian(reader);
    EXPECT_EQ(results.count, 5);
    ASSERT_TRUE(results.failure);
    EXPECT_THROW(std::rethrow_exception(results.failure), platform::OverflowError);
    EXPECT_EQ(results.values[0].value, 1e308);
}

TEST(Tasks, ResultTextsAreTheWindows) {
    platform::SetDecimalSeparator(",");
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
    };
    for (const auto& row : rows)
        EXPECT_EQ(tasks::Text(row.value), row.text) << row.text;
    platform::SetDecimalSeparator(".");
}

// The error box's full stop, on the code point of the last character decoded from UTF-8:
// every length of a UTF-8 sequence, and characters on either side of ".".
TEST(Tasks, MessagesTakeTheErrorBoxsFullStop) {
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
    EXPECT_TRUE(tasks::TakesFullStop(U'/'));
    EXPECT_FALSE(tasks::TakesFullStop(U'.'));
    EXPECT_TRUE(tasks::TakesFullStop(U'\U0010FFFF'));
}

} // namespace
