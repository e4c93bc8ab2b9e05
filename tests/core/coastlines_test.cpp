// The map's coastlines, lakes and borders: the shipped file against published places
// (capes, the Czech border's tripoints and cities, lakes and an island in one), the format
// on bytes written by hand, and refusal of cut or damaged data.

#include "map/Coastlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace {

using map::CoastLine;
using Kind = map::CoastLine::Kind;

std::vector<unsigned char> ShippedFile() {
    std::ifstream in(ZORVAN_COASTLINES_PATH, std::ios::binary);
    EXPECT_TRUE(in.good()) << ZORVAN_COASTLINES_PATH;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::vector<CoastLine>& Shipped() {
    static const std::vector<CoastLine> lines = map::DecodeCoastlines(ShippedFile());
    return lines;
}

// Great-circle distance on the sphere of the Earth's mean radius, km (haversine).
double DistanceKm(geodesy::GeoPoint a, geodesy::GeoPoint b) {
    const double rad = std::numbers::pi / 180;
    const double h = std::pow(std::sin((b.lat - a.lat) * rad / 2), 2) +
                     std::cos(a.lat * rad) * std::cos(b.lat * rad) *
                         std::pow(std::sin((b.lon - a.lon) * rad / 2), 2);
    return 2 * 6371.0 * std::asin(std::sqrt(h));
}

// The Czech Republic's box: Czechia lies within it, and little of other borders does.
bool InCzechBox(geodesy::GeoPoint p) {
    return p.lat >= 48.5 && p.lat <= 51.1 && p.lon >= 12.0 && p.lon <= 18.9;
}

TEST(Coastlines, ShippedFileHoldsTheWorld) {
    const auto& lines = Shipped();
    std::size_t coasts = 0;
    std::size_t closedCoasts = 0;
    std::size_t borders = 0;
    bool antarctica = false;
    for (const CoastLine& line : lines) {
        ASSERT_GE(line.points.size(), 2u);
        for (std::size_t i = 0; i < line.points.size(); ++i) {
            const geodesy::GeoPoint p = line.points[i];
            ASSERT_TRUE(p.lat >= -90 && p.lat <= 90 && p.lon >= -180 && p.lon <= 180)
                << p.lat << " " << p.lon;
            // No line crosses the 180th meridian: its steps are short.
            if (i > 0) {
                ASSERT_LT(std::abs(p.lon - line.points[i - 1].lon), 10.0);
            }
        }
        const bool closed = line.points.front().lat == line.points.back().lat &&
                            line.points.front().lon == line.points.back().lon;
        if (line.kind == Kind::Coast) {
            ++coasts;
            closedCoasts += closed ? 1 : 0;
            // Antarctica's coast goes round the pole from +180° to −180°.
            const auto [west, east] = std::minmax_element(
                line.points.begin(), line.points.end(),
                [](geodesy::GeoPoint a, geodesy::GeoPoint b) { return a.lon < b.lon; });
            antarctica = antarctica || (line.points.front().lat < -60 && west->lon == -180 &&
                                        east->lon == 180 && line.points.size() > 500);
        } else if (line.kind == Kind::Border) {
            ++borders;
        }
    }
    // GSHHG's low resolution: thousands of islands, a few hundred pieces of border.
    EXPECT_GT(coasts, 1000u);
    EXPECT_GT(borders, 100u);
    // Only lines cut at the 180th meridian are left open.
    EXPECT_GE(closedCoasts + 20, coasts);
    EXPECT_TRUE(antarctica);
}

TEST(Coastlines, PublishedPlacesLieOnTheirLines) {
    const struct {
        const char* name;
        Kind kind;
        geodesy::GeoPoint place;
        double toleranceKm;
    } rows[] = {
        {"Czech-Austrian-German tripoint (Plechý)", Kind::Border, {48.771, 13.839}, 5},
        {"Czech-German-Polish tripoint (Zittau)", Kind::Border, {50.870, 14.823}, 5},
        {"Czech-Polish-Slovak tripoint (Hrčava)", Kind::Border, {49.5175, 18.8506}, 5},
        {"Czech-Austrian-Slovak tripoint (Morava-Dyje)", Kind::Border, {48.6167, 16.9403}, 5},
        {"Europa Point, Gibraltar", Kind::Coast, {36.110, -5.345}, 5},
        {"Cabo da Roca", Kind::Coast, {38.781, -9.499}, 5},
        {"Cape of Good Hope", Kind::Coast, {-34.357, 18.474}, 5},
        {"Cape Agulhas", Kind::Coast, {-34.833, 20.003}, 5},
        {"Cape Farewell, Greenland", Kind::Coast, {59.77, -43.92}, 5},
    };
    for (const auto& row : rows) {
        double nearest = std::numeric_limits<double>::infinity();
        for (const CoastLine& line : Shipped()) {
            if (line.kind != row.kind) {
                continue;
            }
            for (const geodesy::GeoPoint p : line.points) {
                nearest = std::min(nearest, DistanceKm(p, row.place));
            }
        }
        EXPECT_LT(nearest, row.toleranceKm) << row.name;
    }
}

// Whether a ray due north from `place` crosses the line's segments an odd number of times:
// for a closed shoreline, whether the place lies inside it (the lines cut at the 180th
// meridian close along it, which such a ray never crosses; Antarctica's, round the pole,
// is crossed once from inside).
bool Encloses(const CoastLine& line, geodesy::GeoPoint place) {
    int crossings = 0;
    for (std::size_t i = 1; i < line.points.size(); ++i) {
        const geodesy::GeoPoint a = line.points[i - 1];
        const geodesy::GeoPoint b = line.points[i];
        if ((a.lon > place.lon) != (b.lon > place.lon)) {
            const double lat = a.lat + (place.lon - a.lon) / (b.lon - a.lon) * (b.lat - a.lat);
            crossings += lat > place.lat ? 1 : 0;
        }
    }
    return crossings % 2 == 1;
}

TEST(Coastlines, LakesLieInTheLandAndIslandsInTheLakes) {
    // The shorelines round each place, from the outermost: GSHHG's levels nest, so the
    // place's level is their count, and the innermost names what the place is.
    const struct {
        const char* name;
        geodesy::GeoPoint place;
        std::size_t rings;
        Kind innermost;
    } rows[] = {
        {"the Pacific", {0, -150}, 0, Kind::Coast},
        {"Praha", {50.0875, 14.4214}, 1, Kind::Coast},
        {"the South Pole's plateau", {-85, 0}, 1, Kind::Coast},
        {"the Caspian Sea", {42.0, 50.5}, 2, Kind::Lake},
        {"Lake Victoria", {-1.0, 33.0}, 2, Kind::Lake},
        {"Lake Superior", {47.7, -87.5}, 2, Kind::Lake},
        {"Lake Ladoga", {60.8, 31.5}, 2, Kind::Lake},
        {"Lake Titicaca", {-15.8, -69.4}, 2, Kind::Lake},
        {"Manitoulin Island, Lake Huron", {45.8, -82.2}, 3, Kind::LakeIsland},
    };
    for (const auto& row : rows) {
        std::vector<const CoastLine*> around;
        for (const CoastLine& line : Shipped()) {
            if (map::IsShore(line.kind) && Encloses(line, row.place)) {
                around.push_back(&line);
            }
        }
        ASSERT_EQ(around.size(), row.rings) << row.name;
        // The rings round the place, by level: the smaller in the larger.
        std::sort(around.begin(), around.end(),
                  [](const CoastLine* a, const CoastLine* b) { return a->kind < b->kind; });
        const Kind levels[] = {Kind::Coast, Kind::Lake, Kind::LakeIsland, Kind::Pond};
        for (std::size_t i = 0; i < around.size(); ++i) {
            EXPECT_EQ(around[i]->kind, levels[i]) << row.name << " " << i;
        }
        if (!around.empty()) {
            EXPECT_EQ(around.back()->kind, row.innermost) << row.name;
        }
    }
    // Of each level some (GSHHG's low resolution: thousands of lakes, hundreds of islands
    // in them, a few ponds), every one closed but two lakes cut at the 180th meridian.
    std::size_t counts[5] = {};
    std::size_t open = 0;
    for (const CoastLine& line : Shipped()) {
        ++counts[static_cast<int>(line.kind)];
        const bool closed = line.points.front().lat == line.points.back().lat &&
                            line.points.front().lon == line.points.back().lon;
        open += line.kind != Kind::Coast && line.kind != Kind::Border && !closed ? 1 : 0;
    }
    EXPECT_GT(counts[static_cast<int>(Kind::Lake)], 1000u);
    EXPECT_GT(counts[static_cast<int>(Kind::LakeIsland)], 100u);
    EXPECT_GT(counts[static_cast<int>(Kind::Pond)], 0u);
    EXPECT_LE(open, 2u);
}

TEST(Coastlines, CzechBorderClosesAroundItsCities) {
    // The border's segments within the box, and their length.
    std::vector<std::pair<geodesy::GeoPoint, geodesy::GeoPoint>> segments;
    double lengthKm = 0;
    for (const CoastLine& line : Shipped()) {
        if (line.kind != Kind::Border) {
            continue;
        }
        for (std::size_t i = 1; i < line.points.size(); ++i) {
            const geodesy::GeoPoint a = line.points[i - 1];
            const geodesy::GeoPoint b = line.points[i];
            if (InCzechBox(a) && InCzechBox(b)) {
                segments.emplace_back(a, b);
                lengthKm += DistanceKm(a, b);
            }
        }
    }
    // 2290 km as surveyed; a line through the intermediate resolution's points cuts the
    // bends short (about 80 % of it), and the box adds some tens of km of the neighbours'.
    EXPECT_GT(lengthKm, 0.7 * 2290) << lengthKm;
    EXPECT_LT(lengthKm, 1.05 * 2290) << lengthKm;

    // A ray due north from a place crosses a closed border an odd number of times from
    // inside, an even number from outside.
    const struct {
        const char* name;
        geodesy::GeoPoint place;
        bool inside;
    } rows[] = {
        {"Praha", {50.0875, 14.4214}, true},
        {"Brno", {49.1951, 16.6068}, true},
        {"Ostrava", {49.8209, 18.2625}, true},
        {"Plzeň", {49.7384, 13.3736}, true},
        {"České Budějovice", {48.9745, 14.4743}, true},
        {"Cheb", {50.0796, 12.3739}, true},
        {"Dresden", {51.0504, 13.7373}, false},
        {"Regensburg", {49.0134, 12.1016}, false},
        {"Linz", {48.3069, 14.2858}, false},
        {"Wien", {48.2082, 16.3738}, false},
        {"Žilina", {49.2232, 18.7394}, false},
    };
    for (const auto& row : rows) {
        int crossings = 0;
        for (const auto& [a, b] : segments) {
            if ((a.lon > row.place.lon) != (b.lon > row.place.lon)) {
                const double lat =
                    a.lat + (row.place.lon - a.lon) / (b.lon - a.lon) * (b.lat - a.lat);
                crossings += lat > row.place.lat ? 1 : 0;
            }
        }
        EXPECT_EQ(crossings % 2 == 1, row.inside) << row.name << ": " << crossings;
    }
}

// Two lines written out by hand from the format: a border from 48.771°N 13.839°E one
// unit south and two east, and a coast from the south-west corner of the range to its
// north-east one.
const std::vector<unsigned char> kHandMade = {
    'Z',  'C',  'L',  '1',                          // magic
    0xE8, 0x03, 0x00, 0x00,                         // 1000 units a degree
    0x02, 0x00, 0x00, 0x00,                         // two lines
    0x04, 0x00, 0x00, 0x00,                         // four points
    0x01, 0x02, 0x86, 0xFA, 0x05, 0x9E, 0xD8, 0x01, // border, 2 points, 48771, 13839
    0x01, 0x04,                                     // −1, +2
    0x00, 0x02, 0x9F, 0xFE, 0x0A, 0xBF, 0xFC, 0x15, // coast, 2 points, −90000, −180000
    0xC0, 0xFC, 0x15, 0x80, 0xF9, 0x2B,             // +180000, +360000
};

TEST(Coastlines, DecodesBytesWrittenByHand) {
    const std::vector<CoastLine> lines = map::DecodeCoastlines(kHandMade);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].kind, Kind::Border);
    EXPECT_EQ(lines[1].kind, Kind::Coast);
    const struct {
        std::size_t line;
        std::size_t point;
        double lat;
        double lon;
    } rows[] = {{0, 0, 48.771, 13.839}, {0, 1, 48.770, 13.841}, {1, 0, -90, -180}, {1, 1, 90, 180}};
    for (const auto& row : rows) {
        ASSERT_EQ(lines[row.line].points.size(), 2u);
        EXPECT_DOUBLE_EQ(lines[row.line].points[row.point].lat, row.lat);
        EXPECT_DOUBLE_EQ(lines[row.line].points[row.point].lon, row.lon);
    }
}

TEST(Coastlines, RefusesCutOrDamagedData) {
    // Bytes overwritten (or added, past the end) from an offset of the hand-made file.
    const struct {
        const char* name;
        std::size_t offset;
        std::vector<unsigned char> bytes;
    } rows[] = {
        {"another magic", 3, {'2'}},
        {"no unit", 4, {0x00, 0x00}},
        {"a line more than there are", 8, {0x03}},
        {"more lines than the bytes hold", 8, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"a point more than there are", 12, {0x05}},
        {"a point fewer than there are", 12, {0x03}},
        {"more points than the bytes hold", 12, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"a kind unknown", 16, {0x05}},
        {"a line of one point", 17, {0x01}},
        {"a count past 2³²", 17, {0xFF, 0xFF, 0xFF, 0xFF, 0x1F}},
        {"a number of more than five bytes", 18, {0x80, 0x80, 0x80, 0x80, 0x80}},
        {"a latitude past the pole", 34, {0xC2}},
        {"a longitude past 180°", 37, {0x82}},
        {"a byte after the last line", kHandMade.size(), {0x00}},
    };
    for (const auto& row : rows) {
        std::vector<unsigned char> data = kHandMade;
        data.resize(std::max(data.size(), row.offset + row.bytes.size()));
        std::copy(row.bytes.begin(), row.bytes.end(), data.begin() + row.offset);
        EXPECT_THROW(map::DecodeCoastlines(data), std::runtime_error) << row.name;
    }
    // Cut anywhere: the hand-made file at every byte, the shipped one at a few places.
    for (std::size_t size = 0; size < kHandMade.size(); ++size) {
        EXPECT_THROW(map::DecodeCoastlines(std::span(kHandMade).first(size)), std::runtime_error)
            << size;
    }
    const std::vector<unsigned char> shipped = ShippedFile();
    for (const std::size_t size :
         {std::size_t{4}, std::size_t{16}, shipped.size() / 2, shipped.size() - 1}) {
        EXPECT_THROW(map::DecodeCoastlines(std::span(shipped).first(size)), std::runtime_error)
            << size;
    }
}

} // namespace
