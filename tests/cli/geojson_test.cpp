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
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>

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

// A MultiLineString's parts; checks the geometry's structure.
std::vector<std::vector<Point>> Parts(const Json& geometry, const std::string& name) {
    std::vector<std::vector<Point>> parts;
    EXPECT_EQ(geometry["type"].text, "MultiLineString") << name;
    for (const Json& line : geometry["coordinates"].items) {
        EXPECT_GE(line.items.size(), 2u) << name;
        parts.emplace_back();
        for (const Json& position : line.items) {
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

// An angle's text as the output shows it, d°mm'ss,ssssss'', in decimal degrees.
double DmsDegrees(const std::string& text) {
    int degrees = 0;
    int minutes = 0;
    double seconds = 0.0;
    std::string decimal = text;
    std::replace(decimal.begin(), decimal.end(), ',', '.');
    std::sscanf(decimal.c_str(), "%d°%d'%lf''", &degrees, &minutes, &seconds);
    const double sign = decimal.front() == '-' ? -1.0 : 1.0;
    return sign * (std::abs(degrees) + minutes / 60.0 + seconds / 3600.0);
}

// A file with lines solved, failed and passed: a feature for every line solved or failed,
// in order, with its line number; the solved ones carry their fields and results as numbers
// (angles in decimal degrees, the results as the output line shows them), the failed ones
// no geometry and their message. A line across the antimeridian is cut there, both parts
// meeting on it at one latitude.
TEST(GeoJson, AFeatureForEveryLine) {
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
    ASSERT_EQ(features.size(), 3u) << run.file;
    std::vector<std::string> shown;
    std::istringstream out(run.outcome.out);
    for (std::string line; std::getline(out, line);)
        if (line.find('\t') != std::string::npos)
            shown.push_back(line);
    ASSERT_EQ(shown.size(), 3u) << run.outcome.out;
    const struct {
        double line;
        double s; // 0: failed
        std::size_t parts;
    } rows[] = {
        {1, 100000, 1},
        {3, 0, 0},
        {4, 2500000, 2},
    };
    for (std::size_t k = 0; k < features.size(); ++k) {
        const Json& feature = features[k];
        const Json& properties = feature["properties"];
        EXPECT_EQ(feature["type"].text, "Feature");
        EXPECT_EQ(properties["line"].number, rows[k].line);
        EXPECT_EQ(properties["task"].text, "direct");
        EXPECT_EQ(properties["phi1"].kind, Json::Kind::Number) << run.file;
        if (rows[k].s == 0) {
            EXPECT_EQ(feature["geometry"].kind, Json::Kind::Null) << run.file;
            EXPECT_EQ(properties["chyba"].text, shown[k].substr(shown[k].find('\t') + 1));
            EXPECT_EQ(properties["s"].kind, Json::Kind::Null) << "a field not read";
            continue;
        }
        EXPECT_EQ(properties["s"].number, rows[k].s);
        std::istringstream columns(shown[k]);
        for (const char* name : {"phi2", "lambda2", "alpha2"}) {
            std::string text;
            std::getline(columns, text, '\t');
            EXPECT_EQ(properties[name].kind, Json::Kind::Number) << name;
            // The text shows six decimals of seconds.
            EXPECT_NEAR(properties[name].number, DmsDegrees(text), 0.6e-6 / 3600) << name;
        }
        EXPECT_EQ(Parts(feature["geometry"], shown[k]).size(), rows[k].parts);
    }
    const std::vector<std::vector<Point>> parts = Parts(features[2]["geometry"], "across");
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].back().lon, 180.0);
    EXPECT_EQ(parts[1].front().lon, -180.0);
    EXPECT_EQ(parts[0].back().lat, parts[1].front().lat);
    EXPECT_NEAR(parts[0].back().lat, 34.6, 0.5); // east of 170° along 90°: a little south

    // No line with fields: still a collection, with no feature.
    const GeoJsonRun none = RunWithGeoJson(direct, "# nothing\n\n");
    ASSERT_TRUE(none.valid) << none.file;
    EXPECT_TRUE(none.json["features"].kind == Json::Kind::Array &&
                none.json["features"].items.empty())
        << none.file;
}

// The properties are the numbers the computation took, whatever the notation: a field
// typed as degrees, minutes and seconds ("50,0452" is 50°04'52'') under a Czech locale's
// decimal comma, or as decimal degrees (--degrees) with the comma or the point, gives its
// decimal degrees, written with a point; the files of the same values are the same bytes.
TEST(GeoJson, NumbersWhateverTheNotation) {
    const char* const names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names)
        saved.push_back(std::getenv(name) ? std::optional<std::string>(std::getenv(name))
                                          : std::nullopt);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_NUMERIC");
    const double phi = 50.0 + 4.0 / 60.0 + 52.0 / 3600.0;
    const double lambda = 14.0 + 26.0 / 60.0 + 30.0 / 3600.0;
    const struct {
        const char* name;
        const char* lang;
        Args options;
        const char* line;
    } rows[] = {
        {"angle text, Czech locale", "cs_CZ.UTF-8", {}, "50,0452 14,2630 45 100000,5\n"},
        {"angle text, --decimal-point",
         "cs_CZ.UTF-8",
         {"--decimal-point"},
         "50.0452 14.2630 45 100000.5\n"},
        {"angle text with signs, English locale",
         "en_US.UTF-8",
         {},
         "50°04'52'' 14°26'30'' 45 100000.5\n"},
        {"--degrees, Czech locale",
         "cs_CZ.UTF-8",
         {"--degrees"},
         "50,081111111111111 14,441666666666666 45 100000,5\n"},
        {"--degrees, --decimal-point",
         "cs_CZ.UTF-8",
         {"--degrees", "--decimal-point"},
         "50.081111111111111 14.441666666666666 45 100000.5\n"},
    };
    std::string angleFile;
    std::string degreesFile;
    for (const auto& row : rows) {
        ::setenv("LANG", row.lang, 1);
        Args args = {"direct", "--body", "WGS84"};
        args.insert(args.end(), row.options.begin(), row.options.end());
        const GeoJsonRun run = RunWithGeoJson(args, row.line);
        ASSERT_TRUE(run.valid) << row.name << "\n" << run.file;
        ASSERT_EQ(run.outcome.status, 0) << row.name << run.outcome.err;
        ASSERT_EQ(run.json["features"].items.size(), 1u) << row.name;
        const Json& properties = run.json["features"].items[0]["properties"];
        EXPECT_NEAR(properties["phi1"].number, phi, 1e-13) << row.name;
        EXPECT_NEAR(properties["lambda1"].number, lambda, 1e-13) << row.name;
        EXPECT_EQ(properties["alpha1"].number, 45.0) << row.name;
        EXPECT_EQ(properties["s"].number, 100000.5) << row.name;
        EXPECT_NE(run.file.find("\"s\":100000.5,"), std::string::npos) << row.name;
        std::string& same =
            row.options.empty() || row.options[0] != "--degrees" ? angleFile : degreesFile;
        if (same.empty())
            same = run.file;
        EXPECT_EQ(run.file, same) << row.name;
    }
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (saved[i])
            ::setenv(names[i], saved[i]->c_str(), 1);
        else
            ::unsetenv(names[i]);
    }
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
        const auto parts = Parts(run.json["features"].items[0]["geometry"], name);
        ASSERT_TRUE(!parts.empty() && !parts.back().empty()) << name;
        const Point last = parts.back().back();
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
        {"over the north pole, cut there", "80 -30 75 150"},
        {"over the south pole, cut there", "-70 10 -75 -170"},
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
        ASSERT_GE(points.size(), 2u) << row.name;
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
    char made[] = "/tmp/zorvan-geojson-XXXXXX";
    const std::string folder = ::mkdtemp(made);
    ::mkdir((folder + "/x.lines.geojson").c_str(), 0700);
    const struct {
        const char* name;
        Args args;
        std::string err;
        int status;
    } rows[] = {
        {"a task without a geometry",
         {"area", "--body", "WGS84", "--geojson", "/tmp/zorvan-unused.json", "--", "1", "2", "3",
          "4"},
         "zorvan-cli: Volba --geojson patří jen k úlohám direct, inverse, parallel, meridian, "
         "vertex, crossing, to-sjtsk, from-sjtsk, to-utm, from-utm a polygon.\n",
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
        {"the crossing's geodesics' file a folder",
         {"crossing", "--body", "WGS84", "--geojson", folder + "/x.geojson"},
         "zorvan-cli: Soubor „" + folder + "/x.lines.geojson“ nelze zapsat: je to adresář.\n",
         1},
    };
    for (const auto& row : rows) {
        const clitest::Outcome got = clitest::Run(row.args, "50 14 45 100000\n");
        EXPECT_EQ(got.out, "") << row.name; // before any line is solved
        EXPECT_EQ(got.err, row.err) << row.name;
        EXPECT_EQ(got.status, row.status) << row.name;
    }
    ::rmdir((folder + "/x.lines.geojson").c_str());
    ::unlink((folder + "/x.geojson").c_str());
    ::rmdir(folder.c_str());
}

// --- GIS reads the files ----------------------------------------------------------------

// A peer tool's standard output (with its standard error) and exit status.
struct Tool {
    int status = -1;
    std::string out;
};

Tool RunTool(const std::string& command) {
    Tool tool;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return tool;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        tool.out.append(buffer, n);
    const int status = ::pclose(pipe);
    tool.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return tool;
}

// The lines of ogrinfo's summary that start with `prefix`.
std::vector<std::string> LinesStarting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

// GDAL reads every file --geojson writes as a layer of one geometry type, as QGIS does
// through it: ogr2ogr turns it into a GeoPackage (which holds one type a layer), ogrinfo
// names the type of both, never "Unknown (any)", and types the properties as numbers
// (Real, the counts Integer); a failed line's feature, without geometry, changes none of
// it. The crossing writes its points to the file and its geodesics beside it.
TEST(GeoJson, GdalReadsOneGeometryTypeAFile) {
    char made[] = "/tmp/zorvan-geojson-XXXXXX";
    const std::string folder = ::mkdtemp(made);
    const std::string path = folder + "/out.geojson";
    const std::string lines = folder + "/out.lines.geojson";
    const std::string gpkg = folder + "/out.gpkg";
    struct Layer {
        std::string file;
        const char* geometry;
        int features;
        std::vector<std::string> fields; // "name: Type" as ogrinfo lists them
    };
    const struct {
        const char* name;
        Args args;
        std::string input;
        std::vector<Layer> layers;
    } rows[] = {
        {"direct, over a pole and across the antimeridian, a line failed",
         {"direct", "--body", "WGS84"},
         "50 14 45 100000\n85 10 0 1000000\n35 170 90 2500000\n50 14 45 x\n",
         {{path,
           "Multi Line String",
           4,
           {"line: Integer", "task: String", "phi1: Real", "s: Real", "phi2: Real", "alpha2: Real",
            "chyba: String"}}}},
        {"inverse, over a pole and across the antimeridian",
         {"inverse", "--body", "WGS84"},
         "80 -30 75 150\n10 170 -5 -160\n",
         {{path, "Multi Line String", 2, {"lambda2: Real", "alpha1: Real", "s: Real"}}}},
        {"parallel",
         {"parallel", "--body", "WGS84"},
         "50 14 45 51\n",
         {{path, "Multi Line String", 1, {"phiT: Real", "phi2: Real"}}}},
        {"meridian",
         {"meridian", "--body", "WGS84"},
         "50 170 80 180\n",
         {{path, "Multi Line String", 1, {"lambdaT: Real", "s: Real"}}}},
        {"vertex",
         {"vertex", "--body", "WGS84"},
         "30 175 60\n",
         {{path, "Multi Line String", 1, {"alpha: Real", "s: Real"}}}},
        {"crossing, one across the antimeridian, one failed",
         {"crossing", "--body", "WGS84"},
         "50 14 45 50 15 300\n10 175 90 12 -175 200\n50 14 45 50 14 45\n",
         {{path, "Point", 3, {"phi: Real", "s1: Real", "alpha2P: Real", "chyba: String"}},
          {lines, "Multi Line String", 4, {"part: Integer", "s2: Real"}}}},
        {"polygons across the antimeridian, round a pole, at a pole, one failed",
         {"polygon", "--body", "WGS84"},
         "50 14\n50 15\n51 15\n\n10 170\n10 -170\n20 -170\n20 170\n\n"
         "80 0\n80 90\n80 180\n80 -90\n\n80 0\n90 0\n80 90\n\n1 2\n",
         {{path,
           "Multi Polygon",
           5,
           {"n: Integer", "obvod_m: Real", "P_m2: Real", "chyba: String"}}}},
        {"to-sjtsk",
         {"to-sjtsk"},
         "50.1232442 16.5059179\n",
         {{path, "Point", 1, {"phi: Real", "Y: Real", "gamma: Real", "m: Real"}}}},
        {"to-sjtsk --etrs89",
         {"to-sjtsk", "--etrs89", "--degrees"}, // a GNSS receiver's decimal degrees
         "50.0875 14.4213 235\n",
         {{path, "Point", 1, {"h: Real", "H: Real"}}}},
        {"from-sjtsk --epsg5514",
         {"from-sjtsk", "--epsg5514"},
         "-568990.995 -1050538.631\n",
         {{path, "Point", 1, {"Y: Real", "lambda: Real"}}}},
        {"to-utm",
         {"to-utm", "--body", "WGS84"},
         "50 14\n-33.9 18.4\n",
         {{path, "Point", 2, {"zona: String", "E: Real", "N: Real"}}}},
        {"from-utm",
         {"from-utm", "--body", "WGS84"},
         "33N 428334 5539110\n",
         {{path, "Point", 1, {"zona: String", "E: Real", "phi: Real"}}}},
    };
    for (const auto& row : rows) {
        Args args = row.args;
        args.insert(args.end(), {"--decimal-point", "--geojson", path});
        const clitest::Outcome run = clitest::Run(args, row.input);
        EXPECT_LE(run.status, 1) << row.name << run.err;
        for (const Layer& layer : row.layers) {
            const std::string name = std::string(row.name) + ", " + layer.file;
            ::unlink(gpkg.c_str());
            const Tool converted = RunTool("ogr2ogr -f GPKG " + gpkg + " " + layer.file);
            EXPECT_EQ(converted.status, 0) << name << "\n" << converted.out;
            for (const std::string& file : {layer.file, gpkg}) {
                const Tool info = RunTool("ogrinfo -so -al " + file);
                EXPECT_EQ(info.status, 0) << name << "\n" << info.out;
                const std::vector<std::string> types = LinesStarting(info.out, "Geometry: ");
                ASSERT_EQ(types.size(), 1u) << name << ", " << file << "\n" << info.out;
                EXPECT_EQ(types[0], std::string("Geometry: ") + layer.geometry)
                    << name << ", " << file;
                EXPECT_EQ(
                    LinesStarting(info.out, "Feature Count: "),
                    std::vector<std::string>{"Feature Count: " + std::to_string(layer.features)})
                    << name << ", " << file;
                // The GeoPackage's own names may differ: SQLite's are not told apart by
                // case, so --etrs89's H beside h becomes H2 there.
                if (file == layer.file) {
                    for (const std::string& field : layer.fields)
                        EXPECT_EQ(LinesStarting(info.out, field + " (").size(), 1u)
                            << name << ": " << field << "\n"
                            << info.out;
                }
            }
        }
        ::unlink(lines.c_str());
    }
    ::unlink(gpkg.c_str());
    ::unlink(path.c_str());
    ::rmdir(folder.c_str());
}

// Each polygon is its region: every ring, read back by GeographicLib's Planimeter (exact
// mode, on the same axes), is counterclockwise (a positive area, the right-hand rule), and
// the rings' areas add up to the polygon's own P_m2. Its vertices lie on the geodesic edges
// but where a ring runs along ±180° or a pole's parallel (Planimeter's edges there are the
// meridian and the pole itself), so the sum holds to what cutting at the antimeridian moves
// (the cut's latitude taken along the chord, within the thinning's 1 m of the edge).
TEST(GeoJson, PolygonsAreTheirRegions) {
    const double a = 6378137.0;
    const double b = 6356752.31425;
    char planimeter[96];
    std::snprintf(planimeter, sizeof planimeter, "Planimeter -E -e %.17g %.17g -p 6", a,
                  (a - b) / a);
    const struct {
        const char* name;
        const char* vertices; // φ λ, a vertex a line
        std::size_t rings;
        int pole; // the pole a ring reaches (±90°), 0 none
    } rows[] = {
        {"a Czech triangle", "50 14\n50 15\n51 15\n", 1, 0},
        {"across the antimeridian", "10 170\n10 -170\n20 -170\n20 170\n", 2, 0},
        {"round the north pole", "80 0\n80 90\n80 180\n80 -90\n", 1, 1},
        {"round the south pole, clockwise", "-60 0\n-60 -120\n-60 120\n", 1, -1},
        {"a vertex at the north pole", "80 0\n90 0\n80 90\n", 1, 1},
        {"an edge over the north pole", "80 0\n80 180\n70 90\n", 1, 1},
        {"a vertex at the south pole, across the antimeridian", "-80 170\n-90 33\n-80 -170\n", 2,
         -1},
        {"the northern half along the equator", "0 0\n0 90\n0 180\n0 -90\n", 1, 1},
    };
    for (const auto& row : rows) {
        const GeoJsonRun run = RunWithGeoJson(
            {"polygon", "--body", "WGS84", "--degrees", "--decimal-point"}, row.vertices);
        ASSERT_TRUE(run.valid) << row.name << "\n" << run.file;
        ASSERT_EQ(run.outcome.status, 0) << row.name << run.outcome.err;
        ASSERT_EQ(run.json["features"].items.size(), 1u) << row.name;
        const Json& feature = run.json["features"].items[0];
        EXPECT_EQ(feature["geometry"]["type"].text, "MultiPolygon") << row.name;
        const std::vector<Json>& polygons = feature["geometry"]["coordinates"].items;
        EXPECT_EQ(polygons.size(), row.rings) << row.name;
        double total = 0.0;
        bool reachesPole = false;
        for (const Json& polygon : polygons) {
            ASSERT_EQ(polygon.items.size(), 1u) << row.name << ": an exterior ring alone";
            const std::vector<Json>& ring = polygon.items[0].items;
            ASSERT_GE(ring.size(), 4u) << row.name;
            EXPECT_EQ(ring.front().items[0].number, ring.back().items[0].number) << row.name;
            EXPECT_EQ(ring.front().items[1].number, ring.back().items[1].number) << row.name;
            std::string vertices;
            for (std::size_t k = 0; k + 1 < ring.size(); ++k) {
                const double lon = ring[k].items[0].number;
                const double lat = ring[k].items[1].number;
                EXPECT_TRUE(lon >= -180.0 && lon <= 180.0) << row.name << ": " << lon;
                reachesPole = reachesPole || lat == 90.0 * row.pole;
                char line[64];
                std::snprintf(line, sizeof line, "%.17g %.17g\n", lat, lon);
                vertices += line;
            }
            const std::vector<double> measured = clitest::ToolNumbers(planimeter, vertices);
            ASSERT_EQ(measured.size(), 3u) << row.name;
            EXPECT_GT(measured[2], 0.0) << row.name << ": a ring clockwise";
            total += measured[2];
        }
        EXPECT_EQ(reachesPole, row.pole != 0) << row.name;
        const double area = feature["properties"]["P_m2"].number;
        EXPECT_NEAR(total, area, 1e-9 * area + 0.01) << row.name;
        std::printf("%s: %zu rings, %.3f m² against %.3f m²\n", row.name, polygons.size(), total,
                    area);
    }
}

// A path over a pole is cut there as at the antimeridian: one part ends at the pole on the
// meridian it arrived on, the next leaves it on the meridian half a turn away (the direct
// problem's march runs a meridian straight over the pole; the inverse problem's line is
// GeographicLib's). One that passes a hundred metres off the pole sweeps round it uncut.
TEST(GeoJson, PathsOverAPoleAreCutThere) {
    const struct {
        const char* task;
        const char* line;
        double pole;          // 0: not cut
        double arrive, leave; // the parts' longitudes at the pole
    } rows[] = {
        {"direct", "85 10 0 1000000", 90, 10, -170},
        {"direct", "-85 10 180 1000000", -90, 10, -170},
        {"inverse", "80 -30 75 150", 90, -30, 150},
        {"inverse", "-80 100 -75 -80", -90, 100, -80},
        {"direct", "85 -100 0.01 1000000", 0, 0, 0},
    };
    for (const auto& row : rows) {
        const std::string name = std::string(row.task) + " " + row.line;
        Args args = {row.task, "--body", "WGS84", "--degrees", "--decimal-point", "--"};
        for (double v : Numbers(row.line))
            args.push_back(std::to_string(v));
        const GeoJsonRun run = RunWithGeoJson(args);
        ASSERT_TRUE(run.valid) << name;
        ASSERT_EQ(run.json["features"].items.size(), 1u) << name;
        const auto parts = Parts(run.json["features"].items[0]["geometry"], name);
        ASSERT_EQ(parts.size(), row.pole == 0 ? 1u : 2u) << name << "\n" << run.file;
        if (row.pole == 0)
            continue;
        EXPECT_EQ(parts[0].back().lat, row.pole) << name;
        EXPECT_EQ(parts[1].front().lat, row.pole) << name;
        EXPECT_NEAR(std::remainder(parts[0].back().lon - row.arrive, 360.0), 0.0, 1e-9) << name;
        EXPECT_NEAR(std::remainder(parts[1].front().lon - row.leave, 360.0), 0.0, 1e-9) << name;
    }
}

// The plane tasks' point is the geographic point of the line: the one typed for to-sjtsk
// and to-utm (its longitude within ±180°), the one computed for from-sjtsk and from-utm,
// where cs2cs (EPSG:5514 to EPSG:4156, Bessel's φ λ) and GeoConvert put it.
TEST(GeoJson, PlanePointsAreTheirGeographicPoints) {
    const struct {
        const char* name;
        Args args;
        const char* line;
        const char* peer; // a command giving "φ λ" for `input`, or none
        const char* input;
        double lat, lon; // without a peer
        double tolerance;
    } rows[] = {
        {"to-sjtsk, typed as an angle text",
         {"to-sjtsk"},
         "50.0452 14.2630",
         nullptr,
         nullptr,
         50.0 + 4.0 / 60.0 + 52.0 / 3600.0,
         14.0 + 26.0 / 60.0 + 30.0 / 3600.0,
         1e-12},
        {"to-utm, a longitude a turn on",
         {"to-utm", "--body", "WGS84", "--degrees"},
         "-33.9 378.4",
         nullptr,
         nullptr,
         -33.9,
         18.4,
         1e-12},
        {"from-sjtsk in EPSG:5514's axes",
         {"from-sjtsk", "--epsg5514"},
         "-741548.157 -1043987.365",
         "cs2cs -f %.12f EPSG:5514 EPSG:4156",
         "-741548.157 -1043987.365\n",
         0,
         0,
         1e-8},
        {"from-utm",
         {"from-utm", "--body", "WGS84"},
         "33N 428334 5539110",
         "GeoConvert -g -p 12",
         "33n 428334 5539110\n",
         0,
         0,
         1e-9},
    };
    for (const auto& row : rows) {
        Args args = row.args;
        args.insert(args.end(), {"--decimal-point", "--"});
        for (std::istringstream fields(row.line); !fields.eof();) {
            std::string field;
            fields >> field;
            args.push_back(field);
        }
        const GeoJsonRun run = RunWithGeoJson(args);
        ASSERT_TRUE(run.valid) << row.name << "\n" << run.file;
        ASSERT_EQ(run.outcome.status, 0) << row.name << run.outcome.err;
        ASSERT_EQ(run.json["features"].items.size(), 1u) << row.name;
        const Json& geometry = run.json["features"].items[0]["geometry"];
        EXPECT_EQ(geometry["type"].text, "Point") << row.name;
        ASSERT_EQ(geometry["coordinates"].items.size(), 2u) << row.name;
        double lat = row.lat;
        double lon = row.lon;
        if (row.peer != nullptr) {
            const std::vector<double> theirs = clitest::ToolNumbers(row.peer, row.input);
            ASSERT_GE(theirs.size(), 2u) << row.name;
            lat = theirs[0];
            lon = theirs[1];
        }
        EXPECT_NEAR(geometry["coordinates"].items[1].number, lat, row.tolerance) << row.name;
        EXPECT_NEAR(geometry["coordinates"].items[0].number, lon, row.tolerance) << row.name;
    }
}

} // namespace
