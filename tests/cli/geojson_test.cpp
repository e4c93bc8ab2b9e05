// zorvan-cli --geojson: the file read back by a strict JSON reader of the test's own, the
// points of an inverse line held to GeodSolve's line, the last point of every feature to the
// result the output line shows, and features written as their lines are solved.

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// --- A strict JSON reader (RFC 8259): objects, arrays, strings, numbers, literals ------

struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    double number = 0.0;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> members;

    const Json& operator[](const std::string& key) const {
        static const Json none;
        const auto found = members.find(key);
        return found == members.end() ? none : found->second;
    }
};

class JsonReader {
  public:
    explicit JsonReader(const std::string& text) : text_(text) {}

    // The document, or false when it is not exactly one JSON value.
    bool Read(Json& value) {
        Blank();
        if (!Value(value))
            return false;
        Blank();
        return at_ == text_.size();
    }

  private:
    bool Value(Json& v) {
        if (at_ >= text_.size())
            return false;
        const char c = text_[at_];
        if (c == '{')
            return Object(v);
        if (c == '[')
            return Array(v);
        if (c == '"') {
            v.kind = Json::Kind::String;
            return String(v.text);
        }
        for (const char* literal : {"null", "true", "false"})
            if (text_.compare(at_, std::strlen(literal), literal) == 0) {
                at_ += std::strlen(literal);
                v.kind = literal[0] == 'n' ? Json::Kind::Null : Json::Kind::Bool;
                return true;
            }
        return Number(v);
    }
    bool Object(Json& v) {
        v.kind = Json::Kind::Object;
        ++at_;
        Blank();
        if (Take('}'))
            return true;
        do {
            Blank();
            std::string key;
            if (!String(key) || v.members.count(key) != 0)
                return false;
            Blank();
            if (!Take(':'))
                return false;
            Blank();
            if (!Value(v.members[key]))
                return false;
            Blank();
        } while (Take(','));
        return Take('}');
    }
    bool Array(Json& v) {
        v.kind = Json::Kind::Array;
        ++at_;
        Blank();
        if (Take(']'))
            return true;
        do {
            Blank();
            v.items.emplace_back();
            if (!Value(v.items.back()))
                return false;
            Blank();
        } while (Take(','));
        return Take(']');
    }
    bool String(std::string& out) {
        if (!Take('"'))
            return false;
        while (at_ < text_.size() && text_[at_] != '"') {
            const auto c = static_cast<unsigned char>(text_[at_++]);
            if (c < 0x20)
                return false;
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (at_ >= text_.size())
                return false;
            const char e = text_[at_++];
            if (e == 'u') {
                if (at_ + 4 > text_.size())
                    return false;
                for (int k = 0; k < 4; ++k)
                    if (!std::isxdigit(static_cast<unsigned char>(text_[at_ + k])))
                        return false;
                out += "\\u" + text_.substr(at_, 4); // kept escaped: only checked here
                at_ += 4;
            } else if (std::string("\"\\/bfnrt").find(e) != std::string::npos) {
                out += e;
            } else {
                return false;
            }
        }
        return Take('"');
    }
    bool Number(Json& v) {
        // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
        const std::size_t start = at_;
        Take('-');
        if (Take('0')) {
        } else if (!Digits()) {
            return false;
        }
        if (Take('.') && !Digits())
            return false;
        if (Take('e') || Take('E')) {
            if (!Take('+'))
                Take('-');
            if (!Digits())
                return false;
        }
        v.kind = Json::Kind::Number;
        v.number = std::strtod(text_.substr(start, at_ - start).c_str(), nullptr);
        return true;
    }
    bool Digits() {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
            ++at_;
        return at_ > start;
    }
    bool Take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    void Blank() {
        while (at_ < text_.size() && std::string(" \t\r\n").find(text_[at_]) != std::string::npos)
            ++at_;
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

TEST(GeoJson, TheReaderIsStrict) {
    const struct {
        const char* text;
        bool valid;
    } rows[] = {
        {R"({"a":[1,-2.5e+3,0.25,true,null,"x\"y"]})", true},
        {"{\"a\":1,}", false},
        {"[01]", false},
        {"[1.]", false},
        {"{\"a\":1}{}", false},
        {"{\"a\":1,\"a\":2}", false},
        {"[\"a\tb\"]", false},
        {"[NaN]", false},
    };
    for (const auto& row : rows) {
        Json json;
        EXPECT_EQ(JsonReader(row.text).Read(json), row.valid) << row.text;
    }
}

// --- Running the program -----------------------------------------------------------

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct GeoJsonRun {
    clitest::Outcome outcome;
    std::string file;
    Json json;
    bool valid = false;
};

GeoJsonRun RunWithGeoJson(Args args, const std::string& input = "") {
    const std::string path = clitest::TempFile("");
    args.insert(args.begin() + 1, {"--geojson", path});
    GeoJsonRun run;
    run.outcome = clitest::Run(args, input);
    run.file = Slurp(path);
    ::unlink(path.c_str());
    run.valid = JsonReader(run.file).Read(run.json);
    return run;
}

struct Point {
    double lon, lat;
};

// A LineString's points, or a MultiLineString's parts; checks the geometry's structure.
std::vector<std::vector<Point>> Parts(const Json& geometry, const std::string& name) {
    std::vector<std::vector<Point>> parts;
    const bool multi = geometry["type"].text == "MultiLineString";
    EXPECT_TRUE(multi || geometry["type"].text == "LineString") << name;
    const Json& coordinates = geometry["coordinates"];
    std::vector<const Json*> lines;
    if (multi)
        for (const Json& line : coordinates.items)
            lines.push_back(&line);
    else
        lines.push_back(&coordinates);
    for (const Json* line : lines) {
        EXPECT_GE(line->items.size(), 2u) << name;
        parts.emplace_back();
        for (const Json& position : line->items) {
            EXPECT_EQ(position.items.size(), 2u) << name;
            if (position.items.size() != 2)
                continue;
            const Point p{position.items[0].number, position.items[1].number};
            EXPECT_TRUE(p.lon >= -180.0 && p.lon <= 180.0) << name << ": lon " << p.lon;
            EXPECT_TRUE(p.lat >= -90.0 && p.lat <= 90.0) << name << ": lat " << p.lat;
            parts.back().push_back(p);
        }
    }
    return parts;
}

std::vector<double> Numbers(const std::string& line) {
    std::vector<double> values;
    std::istringstream in(line);
    for (double v; in >> v;)
        values.push_back(v);
    return values;
}

// A file with lines solved, failed and passed: the features of the solved lines only, in
// order, with their line numbers, fields and results; a line across the antimeridian is
// cut there, both parts meeting on it at one latitude.
TEST(GeoJson, AFeatureForEverySolvedLine) {
    const Args direct = {"direct", "--body", "WGS84", "--decimal-comma"};
    const GeoJsonRun run = RunWithGeoJson(direct, "50,0 14,0 45,0 100000\n"
                                                  "# a comment\n"
                                                  "50,0 14,0 45,0 1OO\n"
                                                  "35 170 90 2500000\n"
                                                  "\n");
    ASSERT_TRUE(run.valid) << run.file;
    EXPECT_EQ(run.outcome.status, 1);
    EXPECT_EQ(run.json["type"].text, "FeatureCollection");
    const std::vector<Json>& features = run.json["features"].items;
    ASSERT_EQ(features.size(), 2u) << run.file;
    const struct {
        double line;
        const char* s;
        const char* phi2;
        const char* geometry;
    } rows[] = {
        {1, "100000", "50°37'53,134334''", "LineString"},
        {4, "2500000", "32°00'10,725672''", "MultiLineString"},
    };
    for (std::size_t k = 0; k < features.size(); ++k) {
        const Json& feature = features[k];
        EXPECT_EQ(feature["type"].text, "Feature");
        EXPECT_EQ(feature["properties"]["line"].number, rows[k].line);
        EXPECT_EQ(feature["properties"]["task"].text, "direct");
        EXPECT_EQ(feature["properties"]["s"].text, rows[k].s);
        EXPECT_EQ(feature["properties"]["phi2"].text, rows[k].phi2);
        EXPECT_EQ(feature["geometry"]["type"].text, rows[k].geometry);
        Parts(feature["geometry"], rows[k].phi2);
    }
    const std::vector<std::vector<Point>> parts = Parts(features[1]["geometry"], "across");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].back().lon, 180.0);
    EXPECT_EQ(parts[1].front().lon, -180.0);
    EXPECT_EQ(parts[0].back().lat, parts[1].front().lat);
    EXPECT_NEAR(parts[0].back().lat, 34.6, 0.5); // east of 170° along 90°: a little south

    // No line solved: still a collection, with no feature.
    const GeoJsonRun none = RunWithGeoJson(direct, "# nothing\n50 14 45 x\n");
    ASSERT_TRUE(none.valid) << none.file;
    EXPECT_TRUE(none.json["features"].kind == Json::Kind::Array &&
                none.json["features"].items.empty())
        << none.file;
}

// The last point of a feature is the result the output line shows (its point, the second
// point for inverse), here in degrees with 12 decimals.
TEST(GeoJson, TheLastPointIsTheResultShown) {
    const struct {
        const char* task;
        const char* line;
        int lat, lon;    // columns of the point shown
        bool fromInputs; // inverse: the point typed
    } rows[] = {
        {"direct", "50 14 45 100000", 0, 1, false},
        {"direct", "35 170 90 2500000", 0, 1, false},
        {"direct", "-10 -175 250 3000000", 0, 1, false},
        {"inverse", "50.08 14.42 35.68 139.69", 2, 3, true},
        {"inverse", "10 170 -5 -160", 2, 3, true},
        {"parallel", "50 14 45 51", 0, 1, false},
        {"meridian", "50 170 80 180", 0, 1, false},
        {"meridian", "50 14 45 15", 0, 1, false},
        {"vertex", "30 175 60", 0, 1, false},
    };
    for (const auto& row : rows) {
        const std::string name = std::string(row.task) + " " + row.line;
        Args args = {row.task,      "--body", "WGS84",           "--degrees",
                     "--precision", "12",     "--decimal-point", "--"};
        for (double v : Numbers(row.line)) {
            char text[32];
            std::snprintf(text, sizeof text, "%.17g", v);
            args.push_back(text);
        }
        const GeoJsonRun run = RunWithGeoJson(args);
        ASSERT_TRUE(run.valid) << name << "\n" << run.file;
        ASSERT_EQ(run.outcome.status, 0) << name << run.outcome.err;
        ASSERT_EQ(run.json["features"].items.size(), 1u) << name;
        const std::vector<double> shown = Numbers(row.fromInputs ? row.line : run.outcome.out);
        const Point last = Parts(run.json["features"].items[0]["geometry"], name).back().back();
        EXPECT_NEAR(last.lat, shown[static_cast<std::size_t>(row.lat)], 5e-13) << name;
        EXPECT_NEAR(last.lon, shown[static_cast<std::size_t>(row.lon)], 5e-13) << name;
    }
}

// Every point of an inverse line lies on GeodSolve's line between the same two points:
// the point GeodSolve gives at the distance of ours from the start is within 1 mm of ours.
// Points where a part ends on the antimeridian are on the chord there, not samples: within
// the thinning's 1 m.
TEST(GeoJson, AnInverseLineIsGeodSolvesLine) {
    const double a = 6378137.0;
    const double f = (6378137.0 - 6356752.31425) / 6378137.0;
    char body[64];
    std::snprintf(body, sizeof body, "-e %.17g %.17g", a, f);
    const struct {
        const char* name;
        const char* line; // φ1 λ1 φ2 λ2, degrees
    } rows[] = {
        {"Praha to Tokio", "50.08 14.42 35.68 139.69"},
        {"near-antipodal, across the antimeridian", "10 20 -9.9 -160.5"},
        {"southern, across the antimeridian", "-40 160 -30 -120"},
    };
    double worstOverall = 0.0;
    for (const auto& row : rows) {
        const std::vector<double> ends = Numbers(row.line);
        Args args = {"inverse", "--body", "WGS84", "--degrees", "--decimal-point", "--"};
        for (double v : ends)
            args.push_back(std::to_string(v));
        const GeoJsonRun run = RunWithGeoJson(args);
        ASSERT_TRUE(run.valid) << row.name;
        ASSERT_EQ(run.json["features"].items.size(), 1u) << row.name;
        std::vector<Point> points;
        std::vector<bool> onChord;
        for (const auto& part : Parts(run.json["features"].items[0]["geometry"], row.name))
            for (std::size_t k = 0; k < part.size(); ++k) {
                points.push_back(part[k]);
                // A part's end or start on ±180° (but the line's own ends).
                onChord.push_back(std::fabs(part[k].lon) == 180.0);
            }
        // Each point's distance from the start, then GeodSolve's point at that distance.
        std::string inverse;
        for (const Point& p : points) {
            char line[128];
            std::snprintf(line, sizeof line, "%.17g %.17g %.17g %.17g\n", ends[0], ends[1], p.lat,
                          p.lon);
            inverse += line;
        }
        const std::vector<double> solved =
            clitest::ToolNumbers(std::string("GeodSolve -i ") + body + " -p 12", inverse);
        ASSERT_EQ(solved.size(), 3 * points.size()) << row.name;
        std::string distances;
        for (std::size_t k = 0; k < points.size(); ++k) {
            char line[64];
            std::snprintf(line, sizeof line, "%.17g\n", solved[3 * k + 2]);
            distances += line;
        }
        const std::vector<double> theirs = clitest::ToolNumbers(
            std::string("GeodSolve ") + body + " -p 12 -I " + row.line, distances);
        ASSERT_EQ(theirs.size(), 3 * points.size()) << row.name;
        double worst = 0.0;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const double lat = theirs[3 * k];
            const double lon = theirs[3 * k + 1];
            const double dLon = std::remainder(points[k].lon - lon, 360.0);
            const double metres =
                a * std::numbers::pi / 180.0 *
                std::hypot(points[k].lat - lat, dLon * std::cos(lat * std::numbers::pi / 180.0));
            if (onChord[k]) {
                EXPECT_LE(metres, 1.0) << row.name << ", point " << k;
            } else {
                EXPECT_LE(metres, 1e-3) << row.name << ", point " << k;
                worst = std::max(worst, metres);
            }
        }
        worstOverall = std::max(worstOverall, worst);
        std::printf("%s: %zu points over %.0f km, worst %.3g m from GeodSolve's line\n", row.name,
                    points.size(), solved[3 * points.size() - 1] / 1000.0, worst);
    }
    RecordProperty("worst_metres", std::to_string(worstOverall));
}

// Features are written as their lines are solved: with the input a pipe fed a line at a
// time, the file holds each line's feature by the time its output line is out.
TEST(GeoJson, FeaturesAreWrittenAsLinesAreSolved) {
    const std::string path = clitest::TempFile("");
    int in[2];
    int out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::close(in[1]);
        ::close(out[0]);
        ::execl(ZORVAN_CLI_PATH, ZORVAN_CLI_PATH, "direct", "--body", "WGS84", "--decimal-point",
                "-j", "1", "--geojson", path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    std::string output;
    auto lines = [&] { return std::count(output.begin(), output.end(), '\n'); };
    auto features = [&] {
        const std::string file = Slurp(path);
        int found = 0;
        for (std::size_t at = 0; (at = file.find("\"type\":\"Feature\"", at)) != file.npos; ++at)
            ++found;
        return found;
    };
    for (int k = 1; k <= 3; ++k) {
        const std::string line = "50 14 45 " + std::to_string(k * 100000) + "\n";
        ASSERT_EQ(::write(in[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
        while (lines() < k && clitest::ReadMore(out[0], output)) {
        }
        EXPECT_EQ(features(), k) << "after line " << k;
    }
    ::close(in[1]);
    output += clitest::ReadAll(out[0]);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Json json;
    EXPECT_TRUE(JsonReader(Slurp(path)).Read(json));
    EXPECT_EQ(json["features"].items.size(), 3u);
    ::unlink(path.c_str());
}

TEST(GeoJson, UsageAndFileErrors) {
    const struct {
        const char* name;
        Args args;
        std::string err;
        int status;
    } rows[] = {
        {"a task without a geodesic",
         {"area", "--body", "WGS84", "--geojson", "/tmp/zorvan-unused.json", "--", "1", "2", "3",
          "4"},
         "zorvan-cli: Volba --geojson patří jen k úlohám direct, inverse, parallel, meridian a "
         "vertex.\n",
         2},
        {"standard output",
         {"direct", "--body", "WGS84", "--geojson", "-"},
         "zorvan-cli: Volba --geojson píše jen do souboru, ne na standardní výstup (-).\n",
         2},
        {"no name",
         {"direct", "--body", "WGS84", "--geojson"},
         "zorvan-cli: Volba --geojson potřebuje jméno souboru.\n",
         2},
        {"two names",
         {"direct", "--body", "WGS84", "--geojson", "a.json", "--geojson", "b.json"},
         "zorvan-cli: Volba --geojson je zadána dvakrát s různými soubory.\n",
         2},
        {"a folder that does not exist",
         {"direct", "--body", "WGS84", "--geojson", "/nonexistent-folder/a.json"},
         "zorvan-cli: Soubor „/nonexistent-folder/a.json“ nelze zapsat: složka neexistuje.\n",
         1},
        {"a folder",
         {"direct", "--body", "WGS84", "--geojson", "/tmp"},
         "zorvan-cli: Soubor „/tmp“ nelze zapsat: je to adresář.\n",
         1},
        {"a full disk",
         {"direct", "--body", "WGS84", "--geojson", "/dev/full"},
         "zorvan-cli: Soubor „/dev/full“ nelze zapsat: na disku není místo.\n",
         1},
    };
    for (const auto& row : rows) {
        const clitest::Outcome got = clitest::Run(row.args, "50 14 45 100000\n");
        EXPECT_EQ(got.out, "") << row.name; // before any line is solved
        EXPECT_EQ(got.err, row.err) << row.name;
        EXPECT_EQ(got.status, row.status) << row.name;
    }
}

} // namespace
