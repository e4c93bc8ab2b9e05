// ČÚZK's grids and EPSG:5226 against programs that share none of Zorvan's code: the
// compiled nodes against GDAL's reading of the GeoTIFF files, the quasigeoid's
// interpolation against PROJ's vgridshift and EPSG:5226 against PROJ's helmert, both
// through cct (Debian's gdal-bin and proj-bin, which scripts/setup.sh installs).

#include "geodesy/cuzk.h"

#include "geodesy/cuzk_grids.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The build must define this macro as a string literal. The path is put between single quotes in
// shell commands, and the names appended to it bring their own slash.
const std::string kGrids = ZORVAN_CUZK_DIR;

// The numbers of each line a shell command writes.
std::vector<std::vector<double>> Numbers(const std::string& command) {
    std::vector<std::vector<double>> rows;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::istringstream in(buffer);
        std::vector<double> row;
        // Reading stops at the first token that is no number. A line without numbers still gives
        // an empty row, so row k stays the answer to input line k.
        for (double v; in >> v;)
            row.push_back(v);
        rows.push_back(row);
    }
    // A pipe that never opened counts as a failed command. The check does not stop the test, so
    // callers must compare the number of rows before they index them.
    const int status = pipe != nullptr ? ::pclose(pipe) : -1;
    EXPECT_EQ(status, 0) << command;
    return rows;
}

// A band of a GeoTIFF as GDAL reads it: its Float32 values, rows from the north.
std::vector<float> Band(const std::string& tif, int band) {
    char name[] = "/tmp/zorvan-cuzk-XXXXXX";
    // mkstemp creates the file and replaces the X's, which reserves a unique stem. Only the name
    // is used from here on; the values go to a sibling with .raw added.
    const int fd = ::mkstemp(name);
    ::close(fd);
    const std::string raw = std::string(name) + ".raw";
    // ENVI keeps its header in a separate file, so the .raw file holds nothing but values and can
    // be read float by float.
    const std::string command = "gdal_translate -q -of ENVI -ot Float32 -b " +
                                std::to_string(band) + " '" + tif + "' '" + raw + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command << " (gdal-bin)";
    std::ifstream in(raw, std::ios::binary);
    std::vector<float> values;
    for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);)
        values.push_back(v);
    // The header's name replaces the extension while the .aux.xml is appended: x.raw leaves x.hdr
    // and x.raw.aux.xml. Unlinking a file that was not written does no harm.
    for (const std::string& file :
         {std::string(name), raw, raw.substr(0, raw.size() - 4) + ".hdr", raw + ".aux.xml"})
        ::unlink(file.c_str());
    return values;
}

TEST(CuzkGrids, CompiledNodesAreTheGeoTiffsOwn) {
    namespace cuzk = geodesy::cuzk;
    const std::string table = kGrids + "/cz_cuzk_table_-y-x_3_v1710.tif";
    const struct {
        const char* name;
        std::vector<float> file;
        const std::int16_t* compiled;
    } bands[] = {
        {"easting_offset", Band(table, 1), cuzk::kTableEastMm},
        {"northing_offset", Band(table, 2), cuzk::kTableNorthMm},
    };
    for (const auto& band : bands) {
        // The compiled table is a bare pointer without a length, so the size must agree before k
        // may index it.
        ASSERT_EQ(band.file.size(), std::size_t{cuzk::kTableColumns * cuzk::kTableRows})
            << band.name;
        int valid = 0;
        for (std::size_t k = 0; k < band.file.size(); ++k) {
            // −9999 is exact in a float, so plain equality finds the file's empty nodes.
            if (band.file[k] == -9999.0f) {
                EXPECT_EQ(band.compiled[k], cuzk::kNoNode) << band.name << " node " << k;
                continue;
            }
            ++valid;
            ASSERT_NE(band.compiled[k], cuzk::kNoNode) << band.name << " node " << k;
            // Equality to the bit: NodeMetres has to give the Float32 value nearest to the
            // millimetres, widened to double. For 123 mm that is 0.123f, which differs from the
            // double 0.123.
            EXPECT_EQ(cuzk::NodeMetres(band.compiled[k]), static_cast<double>(band.file[k]))
                << band.name << " node " << k;
        }
        EXPECT_EQ(valid, 23419) << band.name; // 63.9 %
    }
    const std::vector<float> cr2005 = Band(kGrids + "/cz_cuzk_CR-2005.tif", 1);
    ASSERT_EQ(cr2005.size(), std::size_t{cuzk::kQuasigeoidColumns * cuzk::kQuasigeoidRows});
    // Empty nodes get no branch here, unlike the table's: each node must match as a height.
    for (std::size_t k = 0; k < cr2005.size(); ++k)
        EXPECT_EQ(cuzk::NodeMetres(cuzk::kQuasigeoidMm[k]), static_cast<double>(cr2005[k]))
            << "CR-2005 node " << k;
}

// Points over the quasigeoid's grid, off its nodes.
std::vector<std::pair<double, double>> Points() {
    std::vector<std::pair<double, double>> points;
    // The steps give 22 latitudes and 26 longitudes, 572 points in all.
    for (double phi = 48.31; phi < 51.2; phi += 0.137)
        for (double lambda = 11.71; lambda < 19.32; lambda += 0.293)
            points.emplace_back(phi, lambda);
    return points;
}

TEST(CuzkGrids, QuasigeoidAgreesWithProjsVgridshift) {
    const auto points = Points();
    std::ostringstream input;
    input.precision(12);
    for (const auto& [phi, lambda] : points)
        input << lambda << ' ' << phi << " 0\n";
    const std::string file = "/tmp/zorvan-cr2005-points.txt";
    // The temporary stream closes at the end of this statement, so the points are on disk before
    // cct opens the file.
    std::ofstream(file) << input.str();
    // vgridshift multiplies by −1 unless told otherwise. With +multiplier=1 and an input height of
    // 0, the third column is the quasigeoid height itself.
    const auto rows = Numbers("cct -d 6 +proj=vgridshift +grids='" + kGrids +
                              "/cz_cuzk_CR-2005.tif' +multiplier=1 " + file);
    ::unlink(file.c_str());
    ASSERT_EQ(rows.size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        ASSERT_GE(rows[k].size(), 3u);
        // Rounding to the six printed decimals already takes up to 5e-7 of this tolerance.
        EXPECT_NEAR(geodesy::QuasigeoidHeight(points[k].first, points[k].second), rows[k][2], 2e-6)
            << points[k].first << ", " << points[k].second;
    }
}

// EPSG:5226 ETRS89 → S-JTSK/05 (the transposed rotation) and back, as PROJ's helmert in the
// coordinate frame convention, between GRS80's and Bessel's cartesian coordinates, with
// the heights.
TEST(CuzkGrids, Epsg5226AgreesWithProjsHelmert) {
    // These parameters lead from S-JTSK/05 to ETRS89, so the pipeline to S-JTSK/05 runs the step
    // with +inv. Without +exact, PROJ uses the linearised rotation matrix and its transpose for
    // the inverse, so the two directions do not undo each other exactly.
    const std::string helmert =
        "+proj=helmert +x=572.213 +y=85.334 +z=461.940 +rx=-4.9732 +ry=-1.529 +rz=-5.2484 "
        "+s=3.5378 +convention=coordinate_frame";
    const std::string toSjtsk05 =
        "cct -d 10 +proj=pipeline +step +proj=cart +ellps=GRS80 +step +inv " + helmert +
        " +step +inv +proj=cart +ellps=bessel";
    const std::string toEtrs89 = "cct -d 10 +proj=pipeline +step +proj=cart +ellps=bessel +step " +
                                 helmert + " +step +inv +proj=cart +ellps=GRS80";
    const auto points = Points();
    std::ostringstream input;
    input.precision(12);
    for (const auto& [phi, lambda] : points)
        input << lambda << ' ' << phi << " 1200\n";
    const std::string file = "/tmp/zorvan-helmert-points.txt";
    std::ofstream(file) << input.str();
    const auto there = Numbers(toSjtsk05 + " " + file);
    // This is no round trip: the same input numbers are now read as Bessel coordinates, so each
    // direction is tested on its own.
    const auto back = Numbers(toEtrs89 + " " + file);
    ::unlink(file.c_str());
    ASSERT_EQ(there.size(), points.size());
    ASSERT_EQ(back.size(), points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        const auto [phi, lambda] = points[k];
        const geodesy::GeographicPoint s = geodesy::Epsg5226Sjtsk05FromEtrs89(phi, lambda, 1200);
        // cct writes longitude first, then latitude. The tolerance is one unit of the last decimal
        // that -d 10 prints.
        EXPECT_NEAR(s.lambda, there[k][0], 1e-10) << phi << ", " << lambda; // 0.01 mm
        EXPECT_NEAR(s.phi, there[k][1], 1e-10) << phi << ", " << lambda;
        const geodesy::GeographicPoint e = geodesy::Epsg5226Etrs89FromSjtsk05(phi, lambda, 1200);
        EXPECT_NEAR(e.lambda, back[k][0], 1e-10) << phi << ", " << lambda;
        EXPECT_NEAR(e.phi, back[k][1], 1e-10) << phi << ", " << lambda;
    }
}

} // namespace
