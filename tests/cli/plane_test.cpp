// zorvan-cli's plane coordinates against programs that share none of its code: PROJ's
// cs2cs and cct (S-JTSK's Křovák, EPSG:1622) and GeographicLib's GeoConvert and
// TransverseMercatorProj (UTM), on points over Czechia and Slovakia and a few beyond.

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

using Args = std::vector<std::string>;

struct Point {
    const char* name;
    double phi, lambda; // degrees
};

// Over the territory, its corners and some way beyond, within S-JTSK's box.
const Point kPoints[] = {
    {"Praha", 50.0755, 14.4378},
    {"Aš, the western tip", 50.2239, 12.0947},
    {"Šluknov, the north", 51.0556, 14.4560},
    {"Ostrava", 49.8347, 18.2820},
    {"Brno", 49.1951, 16.6068},
    {"České Budějovice", 48.9745, 14.4743},
    {"Bratislava", 48.1486, 17.1077},
    {"Štúrovo, the south", 47.7990, 18.7176},
    {"Košice", 48.7164, 21.2611},
    {"Nová Sedlica, the eastern tip", 49.0560, 22.5658},
    {"Wien", 48.2082, 16.3738},
    {"Wrocław", 51.1079, 17.0385},
    {"München", 48.1351, 11.5820},
    {"Kraków", 50.0647, 19.9450},
};

// The numbers a program writes for each line of `input`, one vector a line.
std::vector<std::vector<double>> RunTool(const std::string& command, const std::string& input) {
    const std::string file = clitest::TempFile(input);
    const std::string line = command + " < " + file;
    FILE* pipe = ::popen(line.c_str(), "r");
    std::vector<std::vector<double>> rows;
    char buffer[512];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::istringstream in(buffer);
        std::vector<double> row;
        std::string word;
        while (in >> word) {
            // GeoConvert's zone "33n": its number, negative in the south.
            if (!word.empty() && (word.back() == 'n' || word.back() == 's' || word.back() == 'N' ||
                                  word.back() == 'S')) {
                const double zone = std::stod(word.substr(0, word.size() - 1));
                row.push_back(word.back() == 'n' || word.back() == 'N' ? zone : -zone);
            } else {
                row.push_back(std::stod(word));
            }
        }
        rows.push_back(row);
    }
    if (pipe != nullptr)
        ::pclose(pipe);
    ::unlink(file.c_str());
    return rows;
}

std::vector<std::vector<double>> RunZorvan(const Args& args, const std::string& input) {
    Args all = args;
    for (const char* option : {"--decimal-point", "--degrees", "--precision", "12"})
        all.push_back(option);
    const clitest::Outcome got = clitest::Run(all, input);
    EXPECT_EQ(got.status, 0) << got.err;
    return RunTool("cat", got.out);
}

std::string Lines(const std::function<std::string(const Point&)>& line) {
    std::string text;
    for (const Point& p : kPoints)
        text += line(p) + "\n";
    return text;
}

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// The worst difference of a column, said in the test's output.
struct Worst {
    const char* what;
    double worst = 0.0;
    void Add(double difference) { worst = std::max(worst, std::fabs(difference)); }
    ~Worst() { std::printf("    worst %-46s %.3g\n", what, worst); }
};

// Metres written with 3 decimals are within half a millimetre of the value; an agreement
// to 0.1 mm beyond that rounding.
constexpr double kShownMetres = 0.5e-3 + 0.1e-3;

constexpr double kMetreOfLatitude = 1.0 / 111e3; // degrees, near enough for a bound

const std::string kEpsg1622 =
    "+proj=pipeline +step +proj=axisswap +order=2,1 "
    "+step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=push +v_3 "
    "+step +proj=cart +ellps=bessel "
    "+step +proj=helmert +x=570.8 +y=85.7 +z=462.8 +rx=4.998 +ry=1.587 +rz=5.261 +s=3.56 "
    "+convention=position_vector "
    "+step +inv +proj=cart +ellps=GRS80 +step +proj=pop +v_3 "
    "+step +proj=unitconvert +xy_in=rad +xy_out=deg +step +proj=axisswap +order=2,1";

TEST(Plane, KrovakAgreesWithCs2cs) {
    const std::string geographic =
        Lines([](const Point& p) { return Fixed(p.phi, 12) + " " + Fixed(p.lambda, 12); });
    // EPSG:5513: southing X, then westing Y.
    const auto theirs = RunTool("cs2cs -f %.6f EPSG:4156 EPSG:5513", geographic);
    const auto ours = RunZorvan({"to-sjtsk"}, geographic);
    ASSERT_EQ(theirs.size(), std::size(kPoints));
    ASSERT_EQ(ours.size(), std::size(kPoints));
    std::string planes;
    {
        Worst y{"S-JTSK Y against cs2cs (m)"}, x{"S-JTSK X against cs2cs (m)"};
        for (std::size_t i = 0; i < ours.size(); ++i) {
            ASSERT_EQ(ours[i].size(), 4u) << kPoints[i].name;
            EXPECT_NEAR(ours[i][0], theirs[i][1], kShownMetres) << kPoints[i].name;
            EXPECT_NEAR(ours[i][1], theirs[i][0], kShownMetres) << kPoints[i].name;
            y.Add(ours[i][0] - theirs[i][1]);
            x.Add(ours[i][1] - theirs[i][0]);
            planes += Fixed(theirs[i][1], 6) + " " + Fixed(theirs[i][0], 6) + "\n";
        }
    }
    // The way back from PROJ's Y, X lands on the point within 0.1 mm.
    const auto back = RunZorvan({"from-sjtsk"}, planes);
    ASSERT_EQ(back.size(), std::size(kPoints));
    Worst worst{"S-JTSK round trip through cs2cs's Y X (m)"};
    for (std::size_t i = 0; i < back.size(); ++i) {
        const Point& p = kPoints[i];
        const double north = (back[i][0] - p.phi) / kMetreOfLatitude;
        const double east = (back[i][1] - p.lambda) / kMetreOfLatitude * std::cos(p.phi / 57.3);
        EXPECT_LT(std::hypot(north, east), 1e-4) << p.name;
        worst.Add(std::hypot(north, east));
        // The same γ and m both ways.
        EXPECT_NEAR(back[i][2], ours[i][2], 1e-9) << p.name;
        EXPECT_NEAR(back[i][3], ours[i][3], 1e-10) << p.name;
    }
}

// The ETRS89 leg: EPSG:1622 and its inverse as PROJ runs them, and PROJ's Křovák in
// EPSG:5514's axes (E = −Y, N = −X).
TEST(Plane, EtrsLegAgreesWithProj) {
    const std::string bessel =
        Lines([](const Point& p) { return Fixed(p.phi, 12) + " " + Fixed(p.lambda, 12) + " 0"; });
    const auto etrs = RunTool("cct -d 12 " + kEpsg1622, bessel);
    ASSERT_EQ(etrs.size(), std::size(kPoints));
    std::string etrsLines;
    for (const auto& row : etrs)
        etrsLines += Fixed(row[0], 12) + " " + Fixed(row[1], 12) + "\n";
    {
        // Bessel's φ λ through the Křovák, back to ETRS89.
        const auto plane = RunTool("cs2cs -f %.6f EPSG:4156 EPSG:5513", bessel);
        std::string planes;
        for (const auto& row : plane)
            planes += Fixed(row[1], 6) + " " + Fixed(row[0], 6) + "\n";
        const auto ours = RunZorvan({"from-sjtsk", "--epsg1622"}, planes);
        ASSERT_EQ(ours.size(), std::size(kPoints));
        Worst worst{"ETRS89 from S-JTSK against cct EPSG:1622 (m)"};
        for (std::size_t i = 0; i < ours.size(); ++i) {
            const double north = (ours[i][0] - etrs[i][0]) / kMetreOfLatitude;
            const double east =
                (ours[i][1] - etrs[i][1]) / kMetreOfLatitude * std::cos(etrs[i][0] / 57.3);
            EXPECT_LT(std::hypot(north, east), 1e-3) << kPoints[i].name;
            worst.Add(std::hypot(north, east));
        }
    }
    {
        // ETRS89 through the inverse of EPSG:1622 and the Křovák, in GIS axes.
        std::string withHeight;
        for (const auto& row : etrs)
            withHeight += Fixed(row[0], 12) + " " + Fixed(row[1], 12) + " 0\n";
        const auto back = RunTool("cct -I -d 12 " + kEpsg1622, withHeight);
        std::string besselBack;
        for (const auto& row : back)
            besselBack += Fixed(row[0], 12) + " " + Fixed(row[1], 12) + "\n";
        const auto theirs = RunTool("cs2cs -f %.6f EPSG:4156 EPSG:5514", besselBack);
        const auto ours = RunZorvan({"to-sjtsk", "--epsg1622", "--epsg5514"}, etrsLines);
        ASSERT_EQ(theirs.size(), std::size(kPoints));
        ASSERT_EQ(ours.size(), std::size(kPoints));
        Worst e{"EPSG:5514 E from ETRS89 against cct + cs2cs (m)"};
        Worst n{"EPSG:5514 N from ETRS89 against cct + cs2cs (m)"};
        for (std::size_t i = 0; i < ours.size(); ++i) {
            EXPECT_NEAR(ours[i][0], theirs[i][0], kShownMetres) << kPoints[i].name;
            EXPECT_NEAR(ours[i][1], theirs[i][1], kShownMetres) << kPoints[i].name;
            EXPECT_LT(ours[i][0], 0.0) << kPoints[i].name;
            e.Add(ours[i][0] - theirs[i][0]);
            n.Add(ours[i][1] - theirs[i][1]);
        }
    }
}

// UTM on WGS84 against GeoConvert (zone, E, N; γ and k), and back.
TEST(Plane, UtmAgreesWithGeoConvert) {
    std::string geographic =
        Lines([](const Point& p) { return Fixed(p.phi, 12) + " " + Fixed(p.lambda, 12); });
    // A few far from Czechia: the south, the Norwegian exception, near the band's ends.
    for (const char* line : {"-33.9 18.4", "60.4 5.3", "83.9 -40.5", "-79.9 170.2", "0 -177"})
        geographic += std::string(line) + "\n";
    const auto grid = RunTool("GeoConvert -u -p 6", geographic);
    const auto factors = RunTool("GeoConvert -c -p 9", geographic);
    const auto ours = RunZorvan({"to-utm", "--body", "WGS84"}, geographic);
    ASSERT_EQ(ours.size(), grid.size());
    std::string planes;
    {
        Worst en{"UTM E, N against GeoConvert (m)"}, g{"UTM γ against GeoConvert (°)"},
            k{"UTM m against GeoConvert"};
        for (std::size_t i = 0; i < ours.size(); ++i) {
            ASSERT_EQ(ours[i].size(), 5u) << i;
            EXPECT_EQ(ours[i][0], grid[i][0]) << i; // the zone and its hemisphere
            EXPECT_NEAR(ours[i][1], grid[i][1], kShownMetres) << i;
            EXPECT_NEAR(ours[i][2], grid[i][2], kShownMetres) << i;
            EXPECT_NEAR(ours[i][3], factors[i][0], 1e-9) << i;
            EXPECT_NEAR(ours[i][4], factors[i][1], 1e-10) << i;
            en.Add(
                std::max(std::fabs(ours[i][1] - grid[i][1]), std::fabs(ours[i][2] - grid[i][2])));
            g.Add(ours[i][3] - factors[i][0]);
            k.Add(ours[i][4] - factors[i][1]);
            const double zone = grid[i][0];
            planes += std::to_string(static_cast<int>(std::fabs(zone))) + (zone > 0 ? "N " : "S ") +
                      Fixed(grid[i][1], 6) + " " + Fixed(grid[i][2], 6) + "\n";
        }
    }
    // The way back from GeoConvert's E, N lands within 0.1 mm of GeoConvert's own way back.
    const auto theirs = RunTool("GeoConvert -p 9", planes);
    const auto back = RunZorvan({"from-utm", "--body", "WGS84"}, planes);
    ASSERT_EQ(back.size(), theirs.size());
    Worst worst{"UTM φ, λ back against GeoConvert (m)"};
    for (std::size_t i = 0; i < back.size(); ++i) {
        const double north = (back[i][0] - theirs[i][0]) / kMetreOfLatitude;
        double dLambda = back[i][1] - theirs[i][1];
        dLambda -= 360.0 * std::round(dLambda / 360.0);
        const double east = dLambda / kMetreOfLatitude * std::cos(theirs[i][0] / 57.3);
        EXPECT_LT(std::hypot(north, east), 1e-4) << i;
        worst.Add(std::hypot(north, east));
    }
}

// A typed zone and another body: TransverseMercatorProj with UTM's parameters.
TEST(Plane, UtmOnAnotherBodyAndZoneAgreesWithTransverseMercatorProj) {
    struct Row {
        const char* body;
        const char* axes; // a and f = (a − b)/a of the main window's list
        int zone;
    };
    const Row rows[] = {
        {"WGS84", "6378137 0.0033528106639917235", 34},
        {"Bessel", "6377397.15508 0.0033427731818487984", 33},
        {"Krasovsky", "6378245 0.0033523298697369", 32},
        {"Hayford", "6378388 0.0033670033666813536", 35},
    };
    for (const Row& row : rows) {
        const std::string geographic =
            Lines([](const Point& p) { return Fixed(p.phi, 12) + " " + Fixed(p.lambda, 12); });
        const double lon0 = 6.0 * row.zone - 183.0;
        const auto theirs = RunTool("TransverseMercatorProj -k 0.9996 -p 9 -e " +
                                        std::string(row.axes) + " -l " + Fixed(lon0, 1),
                                    geographic);
        const auto ours = RunZorvan(
            {"to-utm", "--body", row.body, "--zone", std::to_string(row.zone)}, geographic);
        ASSERT_EQ(ours.size(), theirs.size()) << row.body;
        Worst worst{"UTM E, N, typed zone, bodies, vs TransverseMercatorProj (m)"};
        for (std::size_t i = 0; i < ours.size(); ++i) {
            EXPECT_EQ(ours[i][0], row.zone) << row.body << " " << kPoints[i].name;
            EXPECT_NEAR(ours[i][1], theirs[i][0] + 500e3, kShownMetres)
                << row.body << kPoints[i].name;
            EXPECT_NEAR(ours[i][2], theirs[i][1], kShownMetres) << row.body << kPoints[i].name;
            EXPECT_NEAR(ours[i][3], theirs[i][2], 1e-9) << row.body << kPoints[i].name;
            EXPECT_NEAR(ours[i][4], theirs[i][3], 1e-10) << row.body << kPoints[i].name;
            worst.Add(std::max(std::fabs(ours[i][1] - theirs[i][0] - 500e3),
                               std::fabs(ours[i][2] - theirs[i][1])));
        }
    }
}

// The Guidance Note's worked example, as its texts come out.
TEST(Plane, GuidanceNoteExample) {
    const clitest::Outcome to =
        clitest::Run({"to-sjtsk", "--decimal-comma", "--", "50°12'32,442''", "16°50'59,179''"});
    EXPECT_EQ(to.out, "568990,995\t1050538,631\t-5°58'56,6356''\t1,0000347806\n");
    const clitest::Outcome gis = clitest::Run(
        {"to-sjtsk", "--epsg5514", "--decimal-point", "--", "50.1232442", "16.5059179"});
    EXPECT_EQ(gis.out, "-568990.995\t-1050538.631\t-5°58'56.6356''\t1.0000347806\n");
    // cs2cs's Y, X of the example to the micrometre (568990.995437, 1050538.630846).
    const clitest::Outcome from =
        clitest::Run({"from-sjtsk", "--decimal-comma", "--", "568990,995437", "1050538,630846"});
    EXPECT_EQ(from.out, "50°12'32,442000''\t16°50'59,179000''\t-5°58'56,6356''\t1,0000347806\n");
}

} // namespace
