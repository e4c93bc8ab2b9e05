// zorvan-cli as its users run it: command lines, input lines, output lines, messages on
// standard error and exit statuses. The expected result texts are the windows' own for
// the same inputs (tests/gui/cli_window_test.cpp types the same rows into the windows);
// the lengths and angles are checked against GeographicLib's GeodSolve and closed forms
// below.

#include "RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

#include <pty.h>

namespace {

using Args = std::vector<std::string>;

// Declared ahead of its definition because the test of the help's published answers calls it
// first. It reads numbers separated by white space and stops at the first text that is not one, so
// it suits output made with a decimal point.
std::vector<double> Numbers(const std::string& line);

// The answer to "50,0 14,0 45,0 100000" on WGS84 with the decimal comma: latitude, longitude and
// azimuth at the end point, separated by tabs, line end included. Many rows below spell that same
// problem differently and must all give exactly this text, so a change of the angle format or of
// its number of decimals shows up in many tests at once.
const std::string kDirect = "50°37'53,134334''\t14°59'57,914332''\t45°46'08,934678''\n";

// One run of the program and everything it must produce. The texts are compared byte for byte, so
// tabs, line ends and the last printed digit count.
struct Row {
    const char* name;
    // The arguments after the program's name, which Process puts in front of them itself.
    Args args;
    std::string input;
    std::string out;
    std::string err;
    // 0 when every line was solved, 1 when at least one line failed although the others were still
    // solved. Usage errors give 2 and have a table of their own further down.
    int status;
};

// The three comparisons are EXPECT, not ASSERT, so a wrong output still shows the message and the
// status of the same run, and the caller's loop goes on to its next row. The row's name is the
// only thing that tells which run failed.
void Check(const Row& row) {
    const clitest::Outcome got = clitest::Run(row.args, row.input);
    EXPECT_EQ(got.out, row.out) << row.name;
    EXPECT_EQ(got.err, row.err) << row.name;
    EXPECT_EQ(got.status, row.status) << row.name;
}

// The separator is given explicitly so that the expected texts hold whatever locale the tests run
// under. The one test about the environment leaves that option out.
const Args Wgs84Comma = {"--body", "WGS84", "--decimal-comma"};
// Puts the task in front of the options, where the program expects it. The arguments are taken by
// value, so a shared constant such as Wgs84Comma is copied and stays as it was for the next row.
Args With(std::string task, Args args) {
    args.insert(args.begin(), std::move(task));
    return args;
}
// Here the additions go behind the base options: With("direct", Wgs84Comma, {"--", "50,0"}) gives
// direct --body WGS84 --decimal-comma -- 50,0. The order matters for "--" and for file names,
// which have to come after the options.
Args With(std::string task, Args base, const Args& more) {
    base.insert(base.end(), more.begin(), more.end());
    return With(std::move(task), std::move(base));
}

TEST(Cli, EveryTaskInBothNotationsAndSeparators) {
    // An unmarked angle is read as d,mmss: 50.123050 is 50°12'30.50'' and -120.5 is -120°50', not
    // a half degree. Runs of blanks, tabs and semicolons separate fields without making empty
    // ones, so ";50,0 ; 14,0;" still starts with two fields. --degrees and --precision change the
    // angles alone; lengths keep their digits. Areas come in km²: with R = 6378 km, 2πR² is 2π ·
    // 40678884 = 255592966,26.
    const Row rows[] = {
        {"direct, d,mmss", With("direct", Wgs84Comma), "50,0 14,0 45,0 100000\n", kDirect, "", 0},
        {"direct, degree signs", With("direct", Wgs84Comma), "50°00'00,0'' 14° 45°00' 100000\n",
         kDirect, "", 0},
        {"direct, semicolons, tabs and CRLF", With("direct", Wgs84Comma),
         "50,0;14,0;45,0;100000\r\n;50,0 ; 14,0;\t45,0;100000;\n", kDirect + kDirect, "", 0},
        {"direct, decimal point, backwards",
         {"direct", "--body", "Bessel", "--decimal-point"},
         "50.123050 14.302010 -120.5 -2500000\n",
         "56°40'17.917248''\t51°04'14.456321''\t-91°03'46.220612''\n",
         "",
         0},
        {"an option repeated alike is one option",
         With("direct",
              {"--body", "WGS84", "--decimal-comma", "--body", "wgs84", "--decimal-comma"}),
         "50,0 14,0 45,0 100000\n", kDirect, "", 0},
        {"axes repeated alike",
         {"direct", "--axes", "6378137", "6356752,314245", "--axes", "6378137", "6356752,314245",
          "--decimal-comma"},
         "50,0 14,0 45,0 100000\n",
         kDirect,
         "",
         0},
        {"direct, the values as arguments",
         With("direct", Wgs84Comma, {"--", "50,0", "14", "45", "100000"}), "", kDirect, "", 0},
        {"direct, --degrees",
         {"direct", "--body", "wgs84", "--degrees", "--decimal-point"},
         "50.5 14.25 45 100000\n",
         "51.131294748\t15.260172620\t45.783022059\n",
         "",
         0},
        {"inverse", With("inverse", Wgs84Comma), "50,0 14,0 49,0 17,0\n",
         "115°57'25,457658''\t118°14'18,948977''\t244091,931148442\n", "", 0},
        {"inverse, westward: azimuths from 0° to 360°", With("inverse", Wgs84Comma),
         "50 17 49 14\n", "244°02'34,542342''\t241°45'41,051023''\t244091,931148442\n", "", 0},
        {"inverse, a hair west of north: 0°, never 360°", With("inverse", Wgs84Comma),
         "0 0 1 -0,0000000000004\n", "0°00'00,000000''\t0°00'00,000000''\t110574,388557966\n", "",
         0},
        {"inverse, --degrees, a hair west of north",
         {"inverse", "--body", "WGS84", "--degrees", "--decimal-point"},
         "0 0 1 -0.000000000001\n",
         "0.000000000\t0.000000000\t110574.388557966\n",
         "",
         0},
        {"inverse, --degrees --precision 4",
         {"inverse", "--body", "Krasovsky", "--degrees", "--precision", "4", "--decimal-point"},
         "0 0 0.5 179.5\n",
         "25.6737\t154.3252\t19936630.0192263\n",
         "",
         0},
        {"parallel",
         {"parallel", "--body", "Hayford", "--decimal-comma"},
         "50 14 45 51\n",
         "51°00'00,0000''\t15°36'06,8854''\t46°14'10,1579''\t159032,421774365\n",
         "",
         0},
        {"meridian",
         {"meridian", "--body", "GRS80", "--decimal-comma"},
         "50 14 45 15\n",
         "50°37'54,4257''\t15°00'00,0000''\t45°46'10,5471''\t100057,206178346\n",
         "",
         0},
        {"vertex, a body's name in capitals",
         {"vertex", "--body", "KOULE", "--decimal-comma"},
         "50 14 45\n",
         "62°57'57,5250''\t66°32'46,6096''\t90°00'00,0000''\t3415437,50615282\n",
         "",
         0},
        {"crossing: a short one, behind the second start",
         {"crossing", "--body", "WGS84", "--decimal-comma"},
         "50 14 45 50,0010 14,0020 200\n",
         "50°00'14,543591''\t14°00'22,565827''\t635,507661973597\t-149,392993489194\t"
         "45°00'17,286938''\t200°00'01,965636''\n",
         "",
         0},
        {"crossing of parallel geodesics",
         {"crossing", "--body", "WGS84", "--decimal-comma"},
         "50 14 45 50 14 225\n",
         "CHYBA\tGeodetiky jsou rovnoběžné nebo totožné, průsečík nelze určit.\n",
         "-:1: Geodetiky jsou rovnoběžné nebo totožné, průsečík nelze určit.\n",
         1},
        {"area",
         {"area", "--body", "Krasovský", "--decimal-comma"},
         "49 50 14 15\n",
         "8056,51707988264\n",
         "",
         0},
        {"area of a hemisphere, 2πR² with R = 6378 km",
         {"area", "--axes", "6378000", "6378000", "--decimal-comma"},
         "0 90 0 360\n",
         "255592966,261264\n",
         "",
         0},
        {"to-xyz", With("to-xyz", Wgs84Comma), "50,0 14,0 300\n",
         "3986030,08003998\t993828,919129211\t4863018,85104458\t6372955,92573638\t"
         "6390702,04419185\t6381822,81657428\n",
         "", 0},
        {"from-xyz", With("from-xyz", Wgs84Comma), "3978000 991000 4870000\n",
         "50°05'55,369113''\t13°59'19,636597''\t209,157015\t6373064,9018625\t"
         "6390738,47051116\t6381895,56819893\n",
         "", 0},
        {"from-xyz, --degrees keeps the lengths' texts",
         With("from-xyz", Wgs84Comma, {"--degrees"}), "3978000;991000;4870000\n",
         "50,098713642\t13,988787943\t209,157015\t6373064,9018625\t6390738,47051116\t"
         "6381895,56819893\n",
         "", 0},
    };
    for (const Row& row : rows)
        Check(row);
}

// Without --decimal-point or --decimal-comma the separator is the environment's, found
// as the windows find it: a Czech LANG means the comma even where the system has no Czech
// locale, so "50,5" is 50°50' and never 505°.
TEST(Cli, TheEnvironmentChoosesTheSeparator) {
    // In order of precedence, as the rows below show: LC_ALL wins over LC_NUMERIC, and that over
    // LANG.
    const char* const names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    // The program inherits this process's environment, so the test has to change its own
    // variables. Their values are kept here to be put back at the end, because later tests in the
    // same process would otherwise run under the last row's locale.
    std::vector<std::optional<std::string>> saved;
    // The value is copied into a string because the pointer from getenv may no longer be valid
    // after setenv or unsetenv. An empty optional records a variable that was not set, which is
    // different from one set to an empty text.
    for (const char* name : names)
        saved.push_back(std::getenv(name) ? std::optional<std::string>(std::getenv(name))
                                          : std::nullopt);
    // A null value removes the variable instead of setting it to "", so one helper serves both the
    // table's "not set" and the restoring.
    auto set = [](const char* name, const char* value) {
        if (value == nullptr)
            ::unsetenv(name);
        else
            ::setenv(name, value, 1);
    };
    const Args wgs84 = {"--body", "WGS84"};
    const std::string comma = "50,5 14,0 45,0 0\n";
    const std::string point = "50.5 14.0 45.0 0\n";
    // The reference texts come from runs that name the separator, so they do not depend on the
    // environment being tested. The rows then only have to show that the environment leads to the
    // same text.
    const std::string byComma = clitest::Run(With("direct", wgs84, {"--decimal-comma"}), comma).out;
    const std::string byPoint = clitest::Run(With("direct", wgs84, {"--decimal-point"}), point).out;
    // With a distance of 0 the end point is the start, so the first column shows how the latitude
    // was read: 50,5 became 50°50'. rfind with position 0 tests for a prefix. Both ASSERTs stand
    // before the first change of the environment, so leaving here has nothing to restore.
    ASSERT_EQ(byComma.rfind("50°50'00,000000''\t", 0), 0u) << byComma;
    ASSERT_EQ(byPoint.rfind("50°50'00.000000''\t", 0), 0u) << byPoint;
    // A null pointer stands for a variable that is not set. The input is written with the
    // separator the row should lead to, so a wrong choice makes the field unreadable and fails the
    // row. The de_CH row separates country from language: German is written with a comma, but the
    // Swiss locale takes the point.
    const struct {
        const char* name;
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        std::string input;
        std::string out;
    } rows[] = {
        {"LANG=cs_CZ.UTF-8", nullptr, nullptr, "cs_CZ.UTF-8", comma, byComma},
        {"LC_NUMERIC=cs_CZ.UTF-8 over LANG=en_US.UTF-8", nullptr, "cs_CZ.UTF-8", "en_US.UTF-8",
         comma, byComma},
        {"LANG=en_US.UTF-8", nullptr, nullptr, "en_US.UTF-8", point, byPoint},
        {"LANG=de_CH.UTF-8", nullptr, nullptr, "de_CH.UTF-8", point, byPoint},
        {"LC_ALL=C over LANG=cs_CZ.UTF-8", "C", nullptr, "cs_CZ.UTF-8", point, byPoint},
    };
    // All three variables are set or removed in each round, so nothing is left over from the row
    // before or from the shell that started the tests. The checks inside are EXPECT because an
    // ASSERT would return from the test before the restoring loop.
    for (const auto& row : rows) {
        set("LC_ALL", row.lcAll);
        set("LC_NUMERIC", row.lcNumeric);
        set("LANG", row.lang);
        // No separator option is given here, which is what makes the program ask the environment.
        const clitest::Outcome got = clitest::Run(With("direct", wgs84), row.input);
        EXPECT_EQ(got.out, row.out) << row.name;
        EXPECT_EQ(got.err, "") << row.name;
        EXPECT_EQ(got.status, 0) << row.name;
    }
    // An empty optional becomes a null pointer, and the helper then removes the variable again
    // instead of leaving it set.
    for (std::size_t i = 0; i < saved.size(); ++i)
        set(names[i], saved[i] ? saved[i]->c_str() : nullptr);
}

TEST(Cli, LinesPassCommentsAndBlanksEchoAndCsv) {
    // The same answer as kDirect but without its line end, so that the echoed input fields can be
    // put in front of it.
    const std::string results = "50°37'53,134334''\t14°59'57,914332''\t45°46'08,934678''";
    // The byte-order mark stands in a literal of its own because a hexadecimal escape takes in all
    // hexadecimal digits that follow: "\xBF" joined directly to "50" would be read as one number.
    // With --echo the fields are joined again by the output's own separator, a tab or under --csv
    // a semicolon, so "50,0  14,0;45,0" comes back as three tidy columns. Comments pass even under
    // --csv, after the header.
    const Row rows[] = {
        {"comments and blank lines pass unchanged", With("direct", Wgs84Comma),
         "# start\n\n   \t\n50,0 14,0 45,0 100000\n  # indented;x\n",
         "# start\n\n   \t\n" + kDirect + "  # indented;x\n", "", 0},
        {"a last line without its line end", With("direct", Wgs84Comma), "50,0 14,0 45,0 100000",
         kDirect, "", 0},
        {"--echo", With("direct", Wgs84Comma, {"--echo"}), "50,0  14,0;45,0 100000\n",
         "50,0\t14,0\t45,0\t100000\t" + results + "\n", "", 0},
        {"--csv writes a header", With("direct", Wgs84Comma, {"--csv"}),
         "# a comment\n50,0 14,0 45,0 100000\n",
         "\xEF\xBB\xBF"
         "phi2;lambda2;alpha2\n# a "
         "comment\n50°37'53,134334'';14°59'57,914332'';45°46'08,934678''\n",
         "", 0},
        {"--csv --echo names the input columns too",
         With("inverse", Wgs84Comma, {"--csv", "--echo", "--degrees"}), "50;14;49;17\n",
         "\xEF\xBB\xBF"
         "phi1;lambda1;phi2;lambda2;alpha1;alpha2;s\n50;14;49;17;115,957071572;118,238596938;"
         "244091,931148442\n",
         "", 0},
        {"a byte-order mark at the file's start is no part of its first field",
         With("inverse", Wgs84Comma, {"--csv", "--echo", "--degrees"}),
         "\xEF\xBB\xBF"
         "50;14;49;17\n",
         "\xEF\xBB\xBF"
         "phi1;lambda1;phi2;lambda2;alpha1;alpha2;s\n50;14;49;17;115,957071572;118,238596938;"
         "244091,931148442\n",
         "", 0},
        {"--csv --echo, parallel: the crossing's columns are the result's own",
         With("parallel", Wgs84Comma, {"--csv", "--echo"}), "",
         "\xEF\xBB\xBF"
         "phi;lambda;alpha;phiT;phi2;lambda2;alpha2;s\n",
         "", 0},
        {"--csv --echo, vertex", With("vertex", Wgs84Comma, {"--csv", "--echo"}), "",
         "\xEF\xBB\xBF"
         "phi;lambda;alpha;phi2;lambda2;alpha2;s\n",
         "", 0},
    };
    for (const Row& row : rows)
        Check(row);
}

// --csv --echo for a spreadsheet: UTF-8's byte-order mark first (Excel reads the degree
// sign right only then), a header that names each column once, and every line, solved or
// failed (an unreadable field, too few or too many fields), with the header's columns:
// "CHYBA" stands where the results start. A task with one result gives its message one
// column more.
TEST(Cli, CsvKeepsASpreadsheetsColumns) {
    const std::string bom = "\xEF\xBB\xBF";
    // Cuts a line at its semicolons and keeps empty cells, unlike the program's own reading of
    // fields: "CHYBA;x;;" gives four cells. This is how a spreadsheet counts columns, and padding
    // at the end of a failed line is visible only this way.
    const auto split = [](const std::string& line) {
        std::vector<std::string> cells;
        std::size_t at = 0;
        for (std::size_t end; (end = line.find(';', at)) != std::string::npos; at = end + 1)
            cells.push_back(line.substr(at, end - at));
        // After the loop, at points behind the last semicolon, so the remainder is the last cell,
        // even when it is empty. A line without a semicolon comes back as one cell.
        cells.push_back(line.substr(at));
        return cells;
    };
    const struct {
        const char* task;
        // How many fields the task reads. With --echo this is also the index of the first result
        // cell, counted from 0, where a failed line has its "CHYBA".
        std::size_t inputs;
    } rows[] = {{"direct", 4}, {"inverse", 4}, {"parallel", 4}, {"meridian", 4}, {"vertex", 3},
                {"area", 4},   {"to-xyz", 3},  {"from-xyz", 3}, {"crossing", 6}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.task);
        // Three lines that fail for all nine tasks. Two fields are too few and ten are too many
        // for each of them. "1;1;x;1" has an unreadable third field where a task reads four, and
        // the wrong count where it reads three or six. All three start with 1, so the first echoed
        // cell is known.
        const clitest::Outcome got = clitest::Run(With(row.task, Wgs84Comma, {"--csv", "--echo"}),
                                                  "1 1\n1;1;x;1\n1 1 1 1 1 1 1 1 1 1\n");
        ASSERT_EQ(got.out.compare(0, bom.size(), bom), 0) << got.out;
        std::istringstream lines(got.out.substr(bom.size()));
        std::string line;
        std::getline(lines, line);
        const std::vector<std::string> header = split(line);
        // Sorting a copy brings equal names side by side, so adjacent_find reports a repeated
        // column name wherever the two stood in the header.
        std::vector<std::string> names = header;
        std::sort(names.begin(), names.end());
        EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << line;
        int failed = 0;
        while (std::getline(lines, line)) {
            const std::vector<std::string> cells = split(line);
            // Must stop the test when it fails, because the next lines index cells[0] and
            // cells[row.inputs].
            ASSERT_GT(cells.size(), row.inputs) << line;
            EXPECT_EQ(cells[0], "1") << line;
            if (cells[row.inputs] != "CHYBA") {
                EXPECT_EQ(cells.size(), header.size()) << line;
                continue;
            }
            ++failed;
            // A failed line holds the echoed inputs, "CHYBA" and the message, that is inputs + 2
            // cells, and is padded to the header's width. For direct the header has 4 + 3 = 7
            // columns, so 6 cells are padded to 7. For area it has 4 + 1 = 5, so the failed line
            // is one cell longer, 6.
            EXPECT_EQ(cells.size(), std::max(header.size(), row.inputs + 2)) << line;
        }
        // Without this count the test would also pass if the program dropped a line or solved one
        // that should fail.
        EXPECT_EQ(failed, 3) << got.out;
    }
}

TEST(Cli, FailedLinesSayWhyAndTheOthersAreSolved) {
    const std::string count = "Úloha direct čte 4 pole (phi1 lambda1 alpha1 s), řádek jich má 3.";
    // Built by count because a string made from a C literal ends at the first NUL, and the byte
    // would be lost from both the input and the expected message.
    const std::string nul(1, '\0');
    const Row rows[] = {
        {"an unreadable field, a wrong count, a geodesic that misses the parallel",
         With("direct", Wgs84Comma),
         "50,0 14,0 45,0 x\n50,0 14,0 45,0 100000\n1 2 3\n\n1 2 3 4 5\n",
         "CHYBA\t'x' is not a valid floating point value.\n" + kDirect + "CHYBA\t" + count +
             "\n\nCHYBA\tÚloha direct čte 4 pole (phi1 lambda1 alpha1 s), řádek jich má 5.\n",
         "-:1: 'x' is not a valid floating point value.\n-:3: " + count +
             "\n-:5: Úloha direct čte 4 pole (phi1 lambda1 alpha1 s), řádek jich má 5.\n",
         1},
        {"no crossing, with --csv", With("parallel", Wgs84Comma, {"--csv"}),
         "50 14 45 89\n50 14 45 51\n",
         "\xEF\xBB\xBF"
         "phi2;lambda2;alpha2;s\nCHYBA;Geodetika rovnoběžku neprotíná.;;\n"
         "51°00'00,0000'';15°36'06,9535'';46°14'10,2105'';159026,679240831\n",
         "-:1: Geodetika rovnoběžku neprotíná.\n", 1},
        {"a floating-point fault: a body without axes",
         {"to-xyz", "--axes", "0", "0", "--decimal-comma"},
         "50 14 3\n",
         "CHYBA\tInvalid floating point operation.\n",
         "-:1: Invalid floating point operation.\n",
         1},
        {"an angle box's empty-text rule never applies: fields are never empty",
         With("inverse", Wgs84Comma), "90,5 0 0 0\n",
         "CHYBA\tZeměpisná šířka musí ležet mezi -90° a 90°.\n",
         "-:1: Zeměpisná šířka musí ležet mezi -90° a 90°.\n", 1},
        {"a latitude typed beyond a pole: 505° for 50,5°", With("direct", Wgs84Comma),
         "505 15 45 1000\n-90,0001 15 45 1000\n",
         "CHYBA\tZeměpisná šířka musí ležet mezi -90° a 90°.\n"
         "CHYBA\tZeměpisná šířka musí ležet mezi -90° a 90°.\n",
         "-:1: Zeměpisná šířka musí ležet mezi -90° a 90°.\n"
         "-:2: Zeměpisná šířka musí ležet mezi -90° a 90°.\n",
         1},
        {"a decimal point under the comma",
         With("direct", Wgs84Comma, {"--", "50.5", "15", "45", "1000"}), "",
         "CHYBA\t'50.5' is not a valid floating point value.\n",
         "argumenty:1: '50.5' is not a valid floating point value.\n", 1},
        {"a decimal comma under the point",
         {"direct", "--body", "WGS84", "--decimal-point", "--", "50", "15", "45,3000", "1000"},
         "",
         "CHYBA\t'45,3000' is not a valid floating point value.\n",
         "argumenty:1: '45,3000' is not a valid floating point value.\n",
         1},
        {"a line too long to be a problem is not kept whole", With("direct", Wgs84Comma),
         std::string(70000, '1') + "\n50,0 14,0 45,0 100000\n",
         "CHYBA\tŘádek je delší než 65536 bajtů.\n" + kDirect,
         "-:1: Řádek je delší než 65536 bajtů.\n", 1},
        {"a NUL byte in a field: the message names the whole field", With("direct", Wgs84Comma),
         "50,0 14,0 45,0 1" + nul + "00\n",
         "CHYBA\t'1" + nul + "00' is not a valid floating point value.\n",
         "-:1: '1" + nul + "00' is not a valid floating point value.\n", 1},
        {"a distance too long to integrate",
         With("direct", Wgs84Comma, {"--", "0", "0", "0", "1e20"}), "",
         "CHYBA\tVzdálenost je příliš velká.\n", "argumenty:1: Vzdálenost je příliš velká.\n", 1},
    };
    for (const Row& row : rows)
        Check(row);
}

// What a surveyor types or exports that the reading of d,mmss would take for another
// angle: refused naming the field, or, in the notation meant, read right (Praha's ČÚZK
// reference point: Y 742805.7940, X 1043009.5363, H 190.1106).
TEST(Cli, WhatWouldBeMisreadIsRefused) {
    // Added where a plain number may have been meant as decimal degrees. An angle written with
    // degree, minute and second marks leaves no such doubt, so its message goes without this
    // sentence.
    const std::string hint =
        " Jsou-li to stupně s desetinnou částí, zadejte je jako stupně (volba --degrees).";
    // Read as d,mmss, 50.0875 is 50 degrees, 08 minutes and 75 seconds, which cannot be. That is
    // how decimal degrees give themselves away here; 50,75 fails in the same way with 75 minutes.
    const std::string praha = "phi: „50.0875“ má 75 sekund, v zápisu d,mmss nejvýš 59." + hint;
    const std::string minutes = "phi1: „50,75“ má 75 minut, v zápisu d,mmss nejvýš 59." + hint;
    const std::string marks = "phi1: „50°12'75''“ má 75 sekund, v zápisu d,mmss nejvýš 59.";
    const std::string second = "lambda1: „14,25,10“ má víc než jeden desetinný oddělovač.";
    // With --decimal-point the comma does not separate fields, so "50.0875,14.4213" is one field
    // and the count is reported as 1 instead of the two numbers being guessed.
    const std::string pointCount = "Úloha to-sjtsk čte 2 pole (phi lambda), řádek jich má 1.";
    // A polygon is solved as a whole, so one bad vertex gives one output line for the entire ring,
    // not one for each vertex. The message therefore names the line inside its text too, since the
    // output line alone would not tell which vertex it was.
    const std::string numbered = "Úloha polygon čte 2 pole (phi lambda), řádek jich má 3.";
    // The two Praha rows describe the same point in both notations: 50.0875° is 50°05'15'' and
    // 14.4213° is 14°25'16.68'', written 50,0515 and 14,251668. Their plane coordinates and height
    // must agree; only the convergence is printed differently, in decimal degrees or in degrees,
    // minutes and seconds.
    const Row rows[] = {
        {"decimal degrees in d,mmss: the help's example without --degrees",
         {"to-sjtsk", "--etrs89", "--decimal-point", "--", "50.0875", "14.4213", "235"},
         "",
         "CHYBA\t" + praha + "\n",
         "argumenty:1: " + praha + "\n",
         1},
        {"the same with --degrees: Praha",
         {"to-sjtsk", "--etrs89", "--degrees", "--decimal-point", "--", "50.0875", "14.4213",
          "235"},
         "",
         "742805.794\t1043009.536\t190.111\t-7.832341715\t0.9999038016\n",
         "",
         0},
        {"the same in d,mmss: Praha",
         {"to-sjtsk", "--etrs89", "--decimal-comma"},
         "50,0515 14,251668 235\n",
         "742805,794\t1043009,536\t190,111\t-7°49'56,4302''\t0,9999038016\n",
         "",
         0},
        {"minutes of 60 or more", With("direct", Wgs84Comma), "50,75 14 45 1000\n",
         "CHYBA\t" + minutes + "\n", "-:1: " + minutes + "\n", 1},
        {"seconds of 60 or more with the marks: no decimal degrees suggested",
         With("direct", Wgs84Comma), "50°12'75'' 14 45 1000\n", "CHYBA\t" + marks + "\n",
         "-:1: " + marks + "\n", 1},
        {"a second separator", With("inverse", Wgs84Comma), "50 14,25,10 49 17\n",
         "CHYBA\t" + second + "\n", "-:1: " + second + "\n", 1},
        {"a GIS CSV of lat,lon with decimal points",
         {"to-sjtsk", "--decimal-point", "--degrees"},
         "lat,lon\n50.0875,14.4213\n",
         "lat,lon\nCHYBA\t" + pointCount + "\n",
         "-:2: " + pointCount + "\n",
         1},
        {"a numbered point file", With("polygon", Wgs84Comma),
         "1;50,0;14,0\n2;50,0;14,1\n3;50,1;14,1\n", "CHYBA\tŘádek 1: " + numbered + "\n",
         "-:1: " + numbered + "\n", 1},
    };
    for (const Row& row : rows)
        Check(row);
}

TEST(Cli, LinesAreCountedWithinEachFile) {
    // TempFile chooses a new name on each call, so the expected messages are put together from the
    // returned paths. The files belong to this test, which removes them at its end.
    const std::string a = clitest::TempFile("50,0 14,0 45,0 100000\nx 1 1 1\n");
    const std::string b = clitest::TempFile("1 1 1\n");
    const clitest::Outcome got = clitest::Run(With("direct", Wgs84Comma, {a, b}));
    // An angle field keeps only digits and its separator, as an angle box does.
    EXPECT_EQ(got.out, kDirect +
                           "CHYBA\t'' is not a valid floating point value.\n"
                           "CHYBA\tÚloha direct čte 4 pole (phi1 lambda1 alpha1 s), řádek jich "
                           "má 3.\n");
    // Numbering starts again with the second file: its only line is :1, not :3, although both
    // files are written into one output.
    EXPECT_EQ(got.err, a + ":2: '' is not a valid floating point value.\n" + b +
                           ":1: Úloha direct čte 4 pole (phi1 lambda1 alpha1 s), řádek jich má "
                           "3.\n");
    // One failed line in any of the files is enough for status 1, even though the first file's
    // first line was solved.
    EXPECT_EQ(got.status, 1);
    ::unlink(a.c_str());
    ::unlink(b.c_str());
}

// Files as spreadsheets and GIS programs write them: a header row above the values (and
// zorvan-cli's own --csv header, whose names hold digits), a ring closed on its first
// vertex; messages name the line in the file, whatever was skipped before it.
TEST(Cli, FilesWithAHeaderRowAndClosedRings) {
    const Args polygon = With("polygon", Wgs84Comma);
    const std::string triangle = "50 14\n50 14,001\n50,001 14,001\n";
    // The expected results here are taken from runs on the bare values, not from fixed texts,
    // because the test is about what surrounds the values. The ASSERT after each reference whose
    // status is checked keeps a failed run from serving as the pattern.
    const clitest::Outcome plain = clitest::Run(polygon, triangle);
    ASSERT_EQ(plain.status, 0) << plain.err;
    const clitest::Outcome csv = clitest::Run(With("polygon", Wgs84Comma, {"--csv"}), triangle);
    const clitest::Outcome xyz = clitest::Run(With("to-xyz", Wgs84Comma), "50 14 100\n");
    ASSERT_EQ(xyz.status, 0) << xyz.err;
    const std::string bom = "\xEF\xBB\xBF";
    const Row rows[] = {
        {"a polygon's header row passes like a comment", polygon, "phi;lambda\n" + triangle,
         "phi;lambda\n" + plain.out, "", 0},
        {"a ring closed on its first vertex counts it once", polygon, triangle + "50 14\n",
         plain.out, "", 0},
        {"under --csv its own header stands for the file's", With("polygon", Wgs84Comma, {"--csv"}),
         bom + "lat;lon\r\n" + triangle, csv.out, "", 0},
        {"the line in the file, after a comment, a header and a blank line", polygon,
         "# parcela\nphi lambda\n\n50 14\n50 14°5°5\n50,001 14,001\n",
         "# parcela\nphi lambda\nCHYBA\tŘádek 5: '14,5,5' is not a valid floating point value.\n",
         "-:5: '14,5,5' is not a valid floating point value.\n", 1},
        {"every task's file skips its header", With("to-xyz", Wgs84Comma),
         "phi;lambda;H\n50;14;100\nx 1 1\n",
         "phi;lambda;H\n" + xyz.out + "CHYBA\t'' is not a valid floating point value.\n",
         "-:3: '' is not a valid floating point value.\n", 1},
        {"only a first line is a header", With("to-xyz", Wgs84Comma), "50 14 100\nphi lambda H\n",
         xyz.out + "CHYBA\t'' is not a valid floating point value.\n",
         "-:2: '' is not a valid floating point value.\n", 1},
    };
    for (const Row& row : rows)
        Check(row);
}

// zorvan-cli's --csv --echo output, its header included, read back: the input columns of
// each line give the same output again.
TEST(Cli, ItsOwnCsvOutputReadsBack) {
    const Args args = With("inverse", Wgs84Comma, {"--csv", "--echo"});
    // The second line mixes marks and d,mmss on purpose: 50°05' next to 35,4, which is 35°40'. The
    // echoed columns have to be readable again in either form.
    const clitest::Outcome first = clitest::Run(args, "50;14;49;17\n50°05';14°25';35,4;139,4\n");
    ASSERT_EQ(first.status, 0) << first.err;
    std::istringstream lines(first.out);
    std::string back;
    for (std::string line; std::getline(lines, line);) {
        std::size_t at = 0;
        // Moves at to just behind the fourth semicolon, so the substring below ends before it. In
        // "50;14;49;17;115" the semicolons are at 2, 5, 8 and 11; at becomes 12 and the first 11
        // characters, "50;14;49;17", are kept. The header line is cut the same way and keeps its
        // byte-order mark.
        for (int k = 0; k < 4; ++k)
            at = line.find(';', at) + 1;
        back += line.substr(0, at - 1) + "\n";
    }
    // Checks the cutting itself before the result is used as input. If it were wrong, the
    // comparison of the two outputs would fail without showing why.
    const std::string start = "\xEF\xBB\xBFphi1;lambda1;phi2;lambda2\n50;14;49;17\n";
    EXPECT_EQ(back.substr(0, start.size()), start);
    // The same options are used again, so the header now in the input has to be recognised and
    // replaced, and the two outputs can be compared as a whole.
    const clitest::Outcome again = clitest::Run(args, back);
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(again.out, first.out);
}

// The plane coordinates' lines: the texts of the window, the options' axes and zone, a
// refusal where the projections stop, --echo and --csv around them. The numbers are
// cs2cs's (EPSG:5513, EPSG:5514, EPSG:1622 by cct) and GeoConvert's or
// TransverseMercatorProj's, rounded as shown.
TEST(Cli, PlaneCoordinateLines) {
    // The first two rows are one point in both directions: 50,0452 is 50°04'52'' = 50.081111° and
    // 14,2630 is 14.441667°. The GIS axes are the same Y and X with their signs turned. A UTM zone
    // is 6° wide counted from 180° W: 14° gives (14 + 180) / 6 = 32.3, so zone 33, while 18°10' is
    // just past 18° and falls in 34. With --zone 33 the same point is computed in the neighbouring
    // zone, which gives a larger easting and convergence.
    const Row rows[] = {
        {"to-sjtsk",
         {"to-sjtsk", "--decimal-comma"},
         "50,0452 14,2630\n",
         "741548,157\t1043987,365\t-7°49'03,3566''\t0,9999037723\n",
         "",
         0},
        {"from-sjtsk, GIS axes, degrees",
         {"from-sjtsk", "--epsg5514", "--decimal-point", "--degrees", "--precision", "6"},
         "-741548.157 -1043987.365\n",
         "50.081111\t14.441667\t-7.817599\t0.9999037723\n",
         "",
         0},
        {"to-sjtsk from ETRS89 by EPSG:1622",
         {"to-sjtsk", "--epsg1622", "--decimal-comma"},
         "50,0452 14,2630\n",
         "741458,722\t1043911,936\t-7°49'00,3363''\t0,9999038214\n",
         "",
         0},
        // ČÚZK's path: Praha and Ostrava as its reference points have them (Y 742805.7940,
        // X 1043009.5363, H 190.1106; 469891.4619, 1101618.8286, 212.4720), a point beyond
        // the table and a line without its h between them, each said and the others solved.
        {"to-sjtsk from GNSS, ČÚZK's path",
         {"to-sjtsk", "--etrs89", "--degrees", "--decimal-comma"},
         "50,0875 14,4213 235\n51,05 13,7333 120\n50,0875 14,4213\n49,8356 18,2925 255\n",
         "742805,794\t1043009,536\t190,111\t-7,832341715\t0,9999038016\n"
         "CHYBA\tBod leží mimo opravnou tabulku ČÚZK, která pokrývá jen území Česka: převod mezi "
         "S-JTSK a ETRS89 podle ČÚZK tu nemá výsledek.\n"
         "CHYBA\tÚloha to-sjtsk čte 3 pole (phi lambda h), řádek jich má 2.\n"
         "469891,462\t1101618,829\t212,472\t-4,892371563\t1,0000271739\n",
         "-:2: Bod leží mimo opravnou tabulku ČÚZK, která pokrývá jen území Česka: převod mezi "
         "S-JTSK a ETRS89 podle ČÚZK tu nemá výsledek.\n"
         "-:3: Úloha to-sjtsk čte 3 pole (phi lambda h), řádek jich má 2.\n",
         1},
        {"from-sjtsk to GNSS, Y and X swapped, then right",
         {"from-sjtsk", "--etrs89", "--degrees", "--decimal-point"},
         "1043009.536 742805.794 190.111\n742805.794 1043009.536 190.111\n",
         "CHYBA\tBod leží mimo opravnou tabulku ČÚZK, která pokrývá jen území Česka. Nejsou Y a X "
         "prohozené? V Česku je Y vždy menší než X.\n"
         "50.087500008\t14.421299995\t235.000\t-7.832341716\t0.9999038016\n",
         "-:1: Bod leží mimo opravnou tabulku ČÚZK, která pokrývá jen území Česka. Nejsou Y a X "
         "prohozené? V Česku je Y vždy menší než X.\n",
         1},
        {"to S-JTSK/05 in EPSG:5516's axes",
         {"to-sjtsk", "--etrs89", "--sjtsk05", "--epsg5514", "--degrees", "--decimal-point"},
         "50.0875 14.4213 235\n",
         "-5742805.860\t-6043009.477\t190.111\t-7.832291572\t0.9999047235\n",
         "",
         0},
        {"to-sjtsk beyond the box, then a point within",
         {"to-sjtsk", "--decimal-comma", "--echo"},
         "45,5 14\n50 14\n",
         "45,5\t14\tCHYBA\tBod leží mimo oblast zobrazení S-JTSK (46° až 53° s. š., 10° až 25° "
         "v. d. na Besselově elipsoidu).\n"
         "50\t14\t774126,553\t1048524,830\t-8°09'21,3484''\t0,9999003423\n",
         "-:1: Bod leží mimo oblast zobrazení S-JTSK (46° až 53° s. š., 10° až 25° v. d. na "
         "Besselově elipsoidu).\n",
         1},
        {"to-utm, the zone by longitude",
         {"to-utm", "--body", "WGS84", "--decimal-comma"},
         "50 14\n49,3 18,1\n-33,5 18,3\n",
         "33N\t428333,552\t5539109,815\t-0°45'57,8767''\t0,9996630798\n"
         "34N\t294858,199\t5486899,240\t-2°09'18,8306''\t1,0001169484\n"
         "34S\t268652,389\t6253512,183\t1°23'33,2366''\t1,0002598497\n",
         "",
         0},
        {"to-utm, a typed zone, csv",
         {"to-utm", "--body", "WGS84", "--decimal-comma", "--zone", "33", "--csv"},
         "49,3 18,1\n",
         "\xEF\xBB\xBFzona;E;N;gamma;m\n"
         "33N;729272,496;5487860,882;2°24'32,3833'';1,0002457306\n",
         "",
         0},
        {"from-utm, lower case and a wrong zone",
         {"from-utm", "--body", "WGS84", "--decimal-comma"},
         "33n 428333,552 5539109,815\n33U 428333,552 5539109,815\n",
         "49°59'59,999990''\t13°59'59,999975''\t-0°45'57,8767''\t0,9996630798\n"
         "CHYBA\tZóna UTM musí být číslo od 1 do 60 s polokoulí N nebo S, například 33N.\n",
         "-:2: Zóna UTM musí být číslo od 1 do 60 s polokoulí N nebo S, například 33N.\n",
         1},
        {"to-utm beyond 84°",
         {"to-utm", "--body", "WGS84", "--decimal-comma"},
         "84,1 14\n",
         "CHYBA\tBod leží mimo pás UTM (od 80° j. š. do 84° s. š.).\n",
         "-:1: Bod leží mimo pás UTM (od 80° j. š. do 84° s. š.).\n",
         1},
    };
    for (const Row& row : rows)
        Check(row);
}

TEST(Cli, UsageErrorsEndBeforeAnyOutput) {
    // No column for output or status: in all these rows nothing may appear on standard output and
    // the status is 2. The pairs of contradictory options are tried in both orders, because the
    // program meets them one after the other and must not let the later one win silently.
    const struct {
        const char* name;
        Args args;
        std::string err;
    } rows[] = {
        {"no task",
         {"--body", "WGS84"},
         "zorvan-cli: Chybí úloha. Napište například: zorvan-cli direct --body WGS84 soubor.txt "
         "(více v zorvan-cli --help).\n"},
        {"unknown task",
         {"reverse", "--body", "WGS84"},
         "zorvan-cli: Neznámá úloha „reverse“. Úlohy: direct, inverse, parallel, meridian, "
         "vertex, crossing, area, to-xyz, from-xyz, to-sjtsk, from-sjtsk, to-utm, from-utm, "
         "polygon.\n"},
        {"unknown option",
         {"direct", "--body", "WGS84", "--fast"},
         "zorvan-cli: Neznámá volba „--fast“.\n"},
        {"unknown body",
         {"direct", "--body", "Clarke"},
         "zorvan-cli: Neznámé těleso „Clarke“. Známá tělesa: Bessel, Krasovský (Krasovsky), "
         "Hayford, GRS80, WGS84, Koule (sphere).\n"},
        {"no body",
         {"direct", "--csv"},
         "zorvan-cli: Chybí těleso. Napište --body JMÉNO (Bessel, Krasovský, Hayford, GRS80, "
         "WGS84, Koule) nebo --axes A B (poloosy v metrech).\n"},
        {"axes that are no numbers",
         {"direct", "--axes", "6378137", "b", "--decimal-comma"},
         "zorvan-cli: Poloosy za --axes nelze přečíst: 'b' is not a valid floating point "
         "value.\n"},
        {"--precision x",
         {"direct", "--body", "WGS84", "--precision", "x"},
         "zorvan-cli: Volba --precision potřebuje celé číslo od 0 do 20.\n"},
        {"-j 0",
         {"direct", "--body", "WGS84", "-j", "0"},
         "zorvan-cli: Volba -j potřebuje počet vláken od 1 do 1024.\n"},
        {"--body and then --axes",
         {"direct", "--body", "WGS84", "--axes", "6378000", "6357000"},
         "zorvan-cli: Volby --body a --axes nelze spojit: zadejte těleso jen jednou z nich.\n"},
        {"--axes and then --body",
         {"direct", "--axes", "6378000", "6357000", "--body", "WGS84"},
         "zorvan-cli: Volby --body a --axes nelze spojit: zadejte těleso jen jednou z nich.\n"},
        {"two different bodies",
         {"direct", "--body", "Bessel", "--body", "WGS84"},
         "zorvan-cli: Volba --body je zadána dvakrát s různými tělesy: Bessel a WGS84.\n"},
        {"two different pairs of axes",
         {"direct", "--axes", "6378000", "6357000", "--axes", "6378000", "6356000"},
         "zorvan-cli: Volba --axes je zadána dvakrát s různými poloosami.\n"},
        {"both decimal separators",
         {"direct", "--body", "WGS84", "--decimal-point", "--decimal-comma"},
         "zorvan-cli: Volby --decimal-point a --decimal-comma nelze spojit: desetinný oddělovač "
         "je jen jeden.\n"},
        {"both decimal separators, the other way round",
         {"direct", "--body", "WGS84", "--decimal-comma", "--decimal-point", "--", "1", "2", "3",
          "4"},
         "zorvan-cli: Volby --decimal-point a --decimal-comma nelze spojit: desetinný oddělovač "
         "je jen jeden.\n"},
        {"--zone beyond 60",
         {"to-utm", "--body", "WGS84", "--zone", "61"},
         "zorvan-cli: Volba --zone potřebuje číslo zóny UTM od 1 do 60.\n"},
        {"--zone with its hemisphere",
         {"to-utm", "--body", "WGS84", "--zone", "33N"},
         "zorvan-cli: Volba --zone potřebuje číslo zóny UTM od 1 do 60.\n"},
        {"two different zones",
         {"to-utm", "--body", "WGS84", "--zone", "33", "--zone", "34"},
         "zorvan-cli: Volba --zone je zadána dvakrát s různými zónami.\n"},
        {"--zone where the line names it",
         {"from-utm", "--body", "WGS84", "--zone", "33"},
         "zorvan-cli: Volba --zone patří jen k úloze to-utm.\n"},
        {"--etrs89 with UTM",
         {"to-utm", "--body", "WGS84", "--etrs89"},
         "zorvan-cli: Volba --etrs89 patří jen k úlohám to-sjtsk a from-sjtsk.\n"},
        {"--sjtsk05 with UTM",
         {"to-utm", "--body", "WGS84", "--sjtsk05"},
         "zorvan-cli: Volba --sjtsk05 patří jen k úlohám to-sjtsk a from-sjtsk.\n"},
        {"--sjtsk05 without --etrs89",
         {"to-sjtsk", "--sjtsk05"},
         "zorvan-cli: Volba --sjtsk05 patří jen k --etrs89: S-JTSK/05 se počítá z ETRS89.\n"},
        {"both ETRS89 paths",
         {"from-sjtsk", "--etrs89", "--epsg1622"},
         "zorvan-cli: Volby --etrs89 a --epsg1622 nelze spojit: --etrs89 převádí podle ČÚZK "
         "(2,5 cm, jen v Česku), --epsg1622 převodem EPSG:1622 (asi 1 m).\n"},
        {"--epsg5514 with a geodesic",
         {"direct", "--body", "WGS84", "--epsg5514"},
         "zorvan-cli: Volba --epsg5514 patří jen k úlohám to-sjtsk a from-sjtsk.\n"},
        {"a body for S-JTSK",
         {"to-sjtsk", "--body", "GRS80"},
         "zorvan-cli: Úloha to-sjtsk počítá vždy na Besselově elipsoidu S-JTSK (s --etrs89 či "
         "--epsg1622 zeměpisné souřadnice ETRS89): volby --body a --axes k ní nepatří.\n"},
        {"UTM without a body",
         {"to-utm", "--zone", "33"},
         "zorvan-cli: Chybí těleso. Napište --body JMÉNO (Bessel, Krasovský, Hayford, GRS80, "
         "WGS84, Koule) nebo --axes A B (poloosy v metrech).\n"},
        {"a file that cannot be read",
         {"direct", "--body", "WGS84", "/nonexistent/problems"},
         "zorvan-cli: Soubor „/nonexistent/problems“ nelze číst: neexistuje.\n"},
        {"a folder",
         {"direct", "--body", "WGS84", "/tmp"},
         "zorvan-cli: Soubor „/tmp“ nelze číst: je to adresář.\n"},
    };
    for (const auto& row : rows) {
        // The input is a solvable problem for direct. An empty output thus shows that the
        // arguments were judged before any line was worked on, not that there was nothing to do.
        const clitest::Outcome got = clitest::Run(row.args, "50 14 45 1000\n");
        EXPECT_EQ(got.out, "") << row.name;
        EXPECT_EQ(got.err, row.err) << row.name;
        EXPECT_EQ(got.status, 2) << row.name;
    }
}

// A read that fails is not the end of the input: a folder as standard input (read() gives
// EISDIR) is said on standard error and fails the run, where it used to end it quietly
// with status 0.
TEST(Cli, AnInputThatCannotBeReadFailsTheRun) {
    // Run and Process feed standard input from a regular file, so this test goes through the
    // shell, which can open the root folder for reading with "< /". Opening it succeeds and the
    // first read fails, which is the case wanted.
    const std::string out = clitest::TempFile("");
    const std::string err = clitest::TempFile("");
    const std::string command = std::string("'") + ZORVAN_CLI_PATH +
                                "' direct --body WGS84 --degrees --decimal-point < / > " + out +
                                " 2> " + err;
    // system returns a wait status, not the exit status itself, so it has to be taken apart with
    // the two macros. The expected 1 differs from the 2 for a folder named as an argument: there
    // the fault is found before the run starts, here only while reading.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // Reads a file and removes it as well, so it can be called once for each name.
    const auto contents = [](const std::string& name) {
        const int fd = ::open(name.c_str(), O_RDONLY);
        std::string text = clitest::ReadAll(fd);
        ::close(fd);
        ::unlink(name.c_str());
        return text;
    };
    EXPECT_EQ(contents(out), "");
    EXPECT_EQ(contents(err), "zorvan-cli: Standardní vstup nelze číst: je to adresář.\n");
}

TEST(Cli, HelpAndVersionNeedNoTask) {
    const clitest::Outcome version = clitest::Run({"--version"});
    // ZORVAN_VERSION has to be a string literal, since it is joined to its neighbours when the
    // file is compiled.
    EXPECT_EQ(version.out, "zorvan-cli " ZORVAN_VERSION "\n");
    EXPECT_EQ(version.status, 0);
    const clitest::Outcome help = clitest::Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("\n  from-sjtsk Y X -> "), std::string::npos) << help.out;
    // This search finds an example only where it stands on the same line as "příklad:". Examples
    // moved to the next line are covered by HelpExamples.
    for (const char* task : {"direct", "inverse", "parallel", "meridian", "vertex", "crossing",
                             "area", "to-xyz", "from-xyz", "polygon"})
        EXPECT_NE(help.out.find(std::string("příklad: zorvan-cli ") + task), std::string::npos)
            << task;
}

// The help's examples, each without its "zorvan-cli ": after "příklad:" on its line, or
// on the next line where it would pass 80 columns there.
std::vector<std::string> HelpExamples() {
    std::istringstream help(clitest::Run({"--help"}).out);
    std::vector<std::string> examples;
    const std::string command = "zorvan-cli ";
    for (std::string line; std::getline(help, line);) {
        const std::size_t at = line.find("příklad:");
        if (at == std::string::npos)
            continue;
        // The line ends right after the label, so the example is on the following one, which
        // replaces line for the search below. Both sizes are counted in bytes, so the accented
        // letters of the label do not disturb the comparison.
        if (line.size() == at + std::string("příklad:").size())
            std::getline(help, line);
        const std::size_t start = line.find(command);
        // A label without a command behind it is passed over in silence; the fixed number of
        // examples in the next test is what notices a lost one.
        if (start != std::string::npos)
            examples.push_back(line.substr(start + command.size()));
    }
    return examples;
}

// Each example of the help runs as printed.
TEST(Cli, TheHelpsExamplesRun) {
    int examples = 0;
    for (const std::string& line : HelpExamples()) {
        // The example is split at white space and started without a shell, so quotes, redirections
        // and variables would reach the program as plain text. An example in the help has to do
        // without them to pass here.
        std::istringstream words(line);
        Args args;
        for (std::string word; words >> word;)
            args.push_back(word);
        // Standard input is an empty file, so an example has to bring its values as arguments to
        // compute anything, and one that reads the input finds its end at once instead of waiting.
        const clitest::Outcome got = clitest::Run(args);
        EXPECT_EQ(got.status, 0) << line << "\n" << got.err;
        EXPECT_EQ(got.err, "") << line;
        ++examples;
    }
    // Keeps the test from passing when HelpExamples finds few examples or none. It has to be
    // changed together with the number of examples in the help.
    EXPECT_EQ(examples, 16);
}

// The help's examples of S-JTSK give the published answers: the EPSG Guidance Note's
// Křovák example (Y 568990.995437, X 1050538.630846, as cs2cs gives) and ČÚZK's Praha.
TEST(Cli, TheHelpsExamplesGiveThePublishedAnswers) {
    // The key is the example's text up to " -- ", that is the task and its options without the
    // values. An example reworded in the help has to be reworded here too.
    const std::map<std::string, std::vector<double>> published = {
        {"to-sjtsk --decimal-point", {568990.995437, 1050538.630846}},
        {"to-sjtsk --etrs89 --degrees --decimal-point", {742805.7940, 1043009.5363, 190.1106}},
    };
    int checked = 0;
    for (const std::string& line : HelpExamples()) {
        const auto expected = published.find(line.substr(0, line.find(" -- ")));
        if (expected == published.end())
            continue;
        Args args;
        std::istringstream words(line);
        for (std::string word; words >> word;)
            args.push_back(word);
        const std::vector<double> got = Numbers(clitest::Run(args).out);
        // There may be more numbers than expected, as the convergence follows the coordinates:
        // from "-7°49'" the parser still takes the -7 and stops at the degree sign. Fewer would
        // make the loop below read past the end, hence ASSERT.
        ASSERT_GE(got.size(), expected->second.size()) << line;
        // The program prints these coordinates with three decimals, so rounding alone may take
        // away up to 0.0005 m of the published value; the tolerance of 1 mm leaves room for that.
        for (std::size_t k = 0; k < expected->second.size(); ++k)
            EXPECT_NEAR(got[k], expected->second[k], 0.001) << line;
        ++checked;
    }
    // Examples that are not in the map are skipped, so without this count a changed option in the
    // help would quietly leave nothing to compare.
    EXPECT_EQ(checked, 2);
}

// The help fits a terminal of 80 columns: characters are counted, not bytes (UTF-8's
// continuation bytes start no character).
TEST(Cli, TheHelpFitsEightyColumns) {
    std::istringstream help(clitest::Run({"--help"}).out);
    for (std::string line; std::getline(help, line);) {
        const auto columns = std::count_if(line.begin(), line.end(), [](char c) {
            // Bytes of the form 10xxxxxx are left out. "ř" is C5 99: C5 & C0 is C0 and counts, 99
            // & C0 is 80 and does not, so the letter takes one column.
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        EXPECT_LE(columns, 80) << line;
    }
}

// An output that cannot be written ends the run with one line on standard error and status
// 1; a line of minutes' work queued behind stops too (the test would not end otherwise). A
// reader that has gone ends the program as it ends any filter: SIGPIPE, or status 1
// without a message when SIGPIPE is ignored.
TEST(Cli, AnOutputThatCannotBeWrittenEndsTheRun) {
    using clitest::Output;
    const std::string full = "zorvan-cli: Výstup nelze zapsat: na disku není místo.\n";
    const std::string closed = "zorvan-cli: Výstup nelze zapsat: výstup je zavřený.\n";
    // Twenty thousand short problems, 280,000 bytes of input, for the rows where a good deal of
    // output meets an output that does not accept it.
    std::string many;
    for (int k = 0; k < 20000; ++k)
        many += "10 20 30 1000\n";
    // The first line is solved at once and gives something to write; the second, 1e12 m long,
    // would take minutes. The run may end quickly only if the failed write stops work already
    // begun or queued. The length stays below the limit that makes 1e20 a refused distance.
    const std::string longSecond = "10 20 30 1000\n10 20 30 1e12\n10 20 30 1000\n";
    const Args wgs84 = {"--body", "WGS84", "--degrees"};
    const Args direct = With("direct", wgs84);
    const struct {
        const char* name;
        Args args;
        std::string input;
        Output output;
        // Standard output cannot be collected in these runs, so only this text and the status are
        // compared. In the row with "1 2 3" the wrong count has a message of its own, yet just the
        // disk's message is expected: a line's reason is not reported when its output could not be
        // written.
        std::string err;
        // 128 + SIGPIPE is how RunWithOutput reports a death by that signal. In the last row the
        // ignored signal lets the write return with an error instead, and the program ends by
        // itself with 1.
        int status;
    } rows[] = {
        {"one problem, full disk", With("direct", {"--body", "WGS84", "--", "1", "2", "3", "4"}),
         "", Output::FullDisk, full, 1},
        {"--help, full disk", {"--help"}, "", Output::FullDisk, full, 1},
        {"--version, full disk", {"--version"}, "", Output::FullDisk, full, 1},
        {"the --csv header, full disk", With("direct", wgs84, {"--csv"}), longSecond,
         Output::FullDisk, full, 1},
        {"a large file on two threads, full disk", With("direct", wgs84, {"-j", "2"}), many,
         Output::FullDisk, full, 1},
        {"a long line queued, one thread, full disk", With("direct", wgs84, {"-j", "1"}),
         longSecond, Output::FullDisk, full, 1},
        {"a long line queued, two threads, full disk", With("direct", wgs84, {"-j", "2"}),
         longSecond, Output::FullDisk, full, 1},
        {"a failed line's message waits for the output, full disk", direct, "1 2 3\n",
         Output::FullDisk, full, 1},
        {"one problem, closed output",
         With("direct", {"--body", "WGS84", "--", "1", "2", "3", "4"}), "", Output::Closed, closed,
         1},
        {"a large file, closed output", direct, many, Output::Closed, closed, 1},
        {"--help, closed output", {"--help"}, "", Output::Closed, closed, 1},
        {"a closed pipe", direct, many, Output::BrokenPipe, "", 128 + SIGPIPE},
        {"a closed pipe, SIGPIPE ignored", direct, longSecond, Output::BrokenPipeIgnored, "", 1},
    };
    for (const auto& row : rows) {
        const clitest::Outcome got = clitest::RunWithOutput(row.args, row.input, row.output);
        EXPECT_EQ(got.err, row.err) << row.name;
        EXPECT_EQ(got.status, row.status) << row.name;
    }
}

// GeographicLib's own solver, run on the same problems in decimal degrees.
std::vector<double> GeodSolve(const std::string& flags, const std::string& line) {
    char flattening[32];
    // GeodSolve takes the equatorial radius and the flattening (a - b) / a, not two axes.
    // Seventeen significant digits carry a double through text without loss.
    std::snprintf(flattening, sizeof flattening, "%.17g", (6378137.0 - 6356752.31425) / 6378137.0);
    // With 12 decimals the peer's rounding stays far below the tolerances. If the tool is not
    // installed, the shell writes no numbers and the caller's check for three values fails.
    return clitest::ToolNumbers("GeodSolve " + flags + " -e 6378137 " + flattening + " -p 12",
                                line + "\n");
}

std::vector<double> Numbers(const std::string& line) {
    std::vector<double> values;
    std::istringstream in(line);
    // Ends at the end of the text or at the first thing that is not a number, without telling
    // which. Callers check how many values they got. An angle such as 50°37' gives 50 and stops
    // there, so --degrees is needed where the angles matter.
    for (double v; in >> v;)
        values.push_back(v);
    return values;
}

TEST(Cli, DirectAndInverseAgreeWithGeodSolve) {
    const struct {
        const char* name;
        const char* task;
        const char* line;
        const char* flags;
        // On the ground 1e-9° is about a tenth of a millimetre, since a degree of latitude is
        // about 111 km; the 10000 km line is allowed ten times that.
        double angleTolerance;  // degrees
        // Zero for direct, where it is not used: all three results of that task are angles.
        double lengthTolerance; // metres
    } rows[] = {
        {"inverse, ordinary", "inverse", "50 14 49 17", "-i", 1e-9, 1e-6},
        {"inverse, nearly antipodal", "inverse", "30 0 -29.9 179.8", "-i", 1e-9, 1e-6},
        {"inverse, polar", "inverse", "89.9 10 -45 30", "-i", 1e-9, 1e-6},
        {"inverse, westward", "inverse", "50 17 49 14", "-i", 1e-9, 1e-6},
        {"direct, 10 km", "direct", "50 14 45 10000", "", 1e-9, 0},
        {"direct, 10000 km", "direct", "-33 18 120 10000000", "", 1e-8, 0},
    };
    for (const auto& row : rows) {
        // The closing "--" is needed because values such as -29.9 and -33 would otherwise look
        // like options.
        Args args = {row.task,          "--body",      "WGS84", "--degrees",
                     "--decimal-point", "--precision", "12",    "--"};
        for (double v : Numbers(row.line)) {
            std::ostringstream text;
            // A stream writes six significant digits by default, which is enough for the values in
            // this table: 179.8 stays as it is and 10000000 becomes 1e+07, the same number. A
            // problem with more digits would reach our program rounded and GeodSolve unrounded.
            text << v;
            args.push_back(text.str());
        }
        const std::vector<double> ours = Numbers(clitest::Run(args).out);
        const std::vector<double> theirs = GeodSolve(row.flags, row.line);
        ASSERT_EQ(ours.size(), 3u) << row.name;
        ASSERT_EQ(theirs.size(), 3u) << row.name;
        if (std::string(row.task) == "inverse") {
            // GeodSolve -i: azi1 azi2 s12, its azimuths in (−180°, 180°], ours in [0°, 360°).
            EXPECT_GE(ours[0], 0.0) << row.name;
            EXPECT_LT(ours[1], 360.0) << row.name;
            // The remainder removes whole turns from the difference. For the westward line ours is
            // 244.04° and GeodSolve's -115.96°; they differ by 360°, which becomes 0.
            EXPECT_NEAR(std::remainder(ours[0] - theirs[0], 360.0), 0.0, row.angleTolerance)
                << row.name;
            EXPECT_NEAR(std::remainder(ours[1] - theirs[1], 360.0), 0.0, row.angleTolerance)
                << row.name;
            EXPECT_NEAR(ours[2], theirs[2], row.lengthTolerance) << row.name;
        } else {
            // GeodSolve: lat2 lon2 azi2.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(ours[static_cast<std::size_t>(k)], theirs[static_cast<std::size_t>(k)],
                            row.angleTolerance)
                    << row.name << " " << k;
        }
    }
}

// Lines of very different work, solved on two threads, come out in input order: each
// output line is what that line gives alone.
TEST(Cli, OrderIsKeptUnderTwoThreads) {
    std::string input;
    // Every seventh line is a geodesic of 20000 km; of the others, multiples of 3 are 1 m long and
    // the rest are comments. The order starts long, note, note, short, so quick lines are ready
    // while a slow one before them is still being solved, and the program has to hold them back.
    for (int k = 0; k < 1200; ++k)
        input += k % 7 == 0 ? "10 20 30 20000000\n" : (k % 3 ? "# note\n" : "10 20 30 1\n");
    const Args base = {"direct", "--body", "WGS84", "--decimal-point"};
    const std::string longLine = clitest::Run(With("direct", {"--body", "WGS84", "--decimal-point",
                                                              "--", "10", "20", "30", "20000000"}))
                                     .out;
    const std::string shortLine = clitest::Run(With("direct", {"--body", "WGS84", "--decimal-point",
                                                               "--", "10", "20", "30", "1"}))
                                      .out;
    // If the two answers were equal, swapped lines would go unnoticed and the comparison below
    // would prove nothing about order.
    ASSERT_NE(longLine, shortLine);
    std::string expected;
    // Must follow the same rule as the loop that builds the input, line for line.
    for (int k = 0; k < 1200; ++k)
        expected += k % 7 == 0 ? longLine : (k % 3 ? "# note\n" : shortLine);
    Args two = base;
    two.insert(two.end(), {"-j", "2"});
    const clitest::Outcome got = clitest::Run(two, input);
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(got.out, expected);
}

// Ctrl+C during a line of some minutes' work: the lines before it are written whole, and
// the program ends with 130.
TEST(Cli, InterruptStopsALongLine) {
    // With one job the long line is interrupted in the thread that does everything; with two,
    // another thread may be at work on the line behind it. Both must end alike.
    for (const char* jobs : {"1", "2"}) {
        clitest::Process process(ZORVAN_CLI_PATH,
                                 {"direct", "--body", "WGS84", "--decimal-point", "-j", jobs},
                                 "10 20 30 1000\n10 20 30 1e12\n10 20 30 1000\n");
        // Waiting for the first line also makes sure that the program is running and has written
        // it. A signal sent straight after the start could arrive before there was any output to
        // keep.
        const std::string first = process.ReadLines(1); // the long line has begun by now
        process.Signal(SIGINT);
        const clitest::Outcome got = process.Finish();
        // 130 is 128 + 2, the number of SIGINT. Outcome shows the same value for an exit with 130
        // and for a death by the signal; the terminal test below tells the two apart with
        // WIFEXITED.
        EXPECT_EQ(got.status, 130) << jobs;
        // Finish returns what ReadLines has already collected followed by the rest, so equality
        // means that nothing came after the first line: no part of the long one and not the solved
        // third.
        EXPECT_EQ(got.out, first) << jobs;
        EXPECT_EQ(got.err, "") << jobs;
        EXPECT_EQ(std::count(got.out.begin(), got.out.end(), '\n'), 1) << jobs;
    }
}

} // namespace

namespace {

// On a terminal, standard error shows the progress: lines done, lines per second, and how
// far a long line has got; Ctrl+C still ends the run with 130 and the bar is wiped.
TEST(Cli, ProgressShowsOnATerminalOnly) {
    int terminal = -1;
    const std::string input = clitest::TempFile("10 20 30 1000\n10 20 30 1e12\n");
    // forkpty starts the child with descriptors 0, 1 and 2 on a new terminal and gives this
    // process the other end. The child then replaces 0 and 1, which leaves standard error as the
    // one stream that is a terminal.
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        const int in = ::open(input.c_str(), O_RDONLY);
        // The results go to /dev/null so that what is read from the terminal is the progress
        // display alone.
        const int out = ::open("/dev/null", O_WRONLY);
        ::dup2(in, 0);
        ::dup2(out, 1); // standard error stays on the terminal
        ::execl(ZORVAN_CLI_PATH, ZORVAN_CLI_PATH, "direct", "--body", "WGS84", "--decimal-point",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    std::string screen;
    char buffer[512];
    // The bar names the long line once it has reported its first progress.
    while (screen.find("řádek 2: ") == std::string::npos) {
        // On Linux, reading this end after the child has closed the terminal gives an error rather
        // than 0, so both count as the end. It also keeps the loop from waiting for a text that
        // can no longer come.
        const ssize_t n = ::read(terminal, buffer, sizeof buffer);
        if (n <= 0)
            break;
        screen.append(buffer, static_cast<std::size_t>(n));
    }
    // The count is 1 because the short first line is done while the second is still being solved.
    EXPECT_NE(screen.find("zorvan-cli: hotové řádky: 1 ("), std::string::npos) << screen;
    ::kill(pid, SIGINT);
    // Reads on until the terminal closes and only then waits for the child: the last thing written
    // is the wiping checked below, and a child blocked on a full terminal could not end.
    for (;;) {
        const ssize_t n = ::read(terminal, buffer, sizeof buffer);
        if (n <= 0)
            break;
        screen.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Shows that the program caught the signal and left by itself with 130, which the status of
    // Outcome could not show.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    // Four characters: carriage return, escape, "[" and "K", the sequence that clears a terminal's
    // line from the cursor to its end. Being last, they show that no piece of the bar was drawn
    // after it.
    EXPECT_EQ(screen.substr(screen.size() - 4), "\r\x1b[K") << screen; // the bar wiped
    ::close(terminal);
    ::unlink(input.c_str());
}

} // namespace

namespace {

// GeographicLib's Planimeter in exact mode on one polygon (vertices "φ λ" a line, decimal
// degrees): its number of vertices, perimeter and signed area.
std::vector<double> Planimeter(double a, double b, const std::string& vertices) {
    char command[128];
    // The second number is the flattening (a - b) / a, as GeographicLib's tools expect it. -E
    // selects the exact solver, which the body with f = 0.05 needs for a reliable comparison.
    std::snprintf(command, sizeof command, "Planimeter -E -e %.17g %.17g -p 10", a, (a - b) / a);
    return clitest::ToolNumbers(command, vertices);
}

} // namespace

// zorvan-cli polygon against Planimeter -E on each body: the parcel to 0,01 m², the others
// to a part in 1e12 of their area (round-off of sums over the whole body), the perimeter to
// 10 nm and a nanometre a kilometre (the series and the exact solver differ by a few nm). All
// polygons go through one run, a blank line between them.
TEST(Cli, PolygonsAgreeWithPlanimeter) {
    struct Polygon {
        const char* name;
        const char* vertices;
        double areaTolerance; // m², beside a part in 1e12 of the area
    };
    // Each shape tries one difficulty of the area sum: a tiny parcel where large terms nearly
    // cancel, an outline that runs clockwise, a ring around the pole, edges across the 180th
    // meridian, and a ring that encloses nearly half of the body.
    const std::vector<Polygon> polygons = {
        {"parcel of about 480 m²", "50 14\n50 14.0003\n50.0002 14.0003\n50.0002 14\n", 0.01},
        {"Czechia's outline, clockwise",
         "51.05 14.3\n50.87 14.83\n50.77 16.2\n50.43 16.45\n50.14 17.0\n50.3 17.72\n"
         "49.98 18.55\n49.52 18.85\n48.82 17.45\n48.6 16.95\n48.77 16.02\n48.55 14.7\n"
         "48.97 13.75\n49.35 12.9\n50.1 12.25\n50.32 12.2\n50.25 12.5\n50.75 13.45\n",
         0.01},
        {"triangle around the north pole", "80 0\n80 120\n80 240\n", 0.01},
        {"square across the antimeridian", "-10 170\n-10 -170\n10 -170\n10 170\n", 0.01},
        {"near a hemisphere", "1 0\n1 120\n1 -120\n", 0.01},
    };
    // The axes are kept as text so that the program gets exactly these digits; Planimeter gets the
    // doubles read from the same text.
    struct Body {
        const char* name;
        const char* a;
        const char* b;
    };
    for (const Body& body :
         std::vector<Body>{{"WGS84", "6378137", "6356752.31425"},
                           {"Krasovsky", "6378245", "6356863.01877"},
                           {"f = 0.05 (exact solver)", "6378137", "6059230.15"}}) {
        SCOPED_TRACE(body.name);
        std::string input;
        // The vertices already end with a line end, so the added one makes the blank line that
        // closes the polygon.
        for (const Polygon& polygon : polygons)
            input += std::string(polygon.vertices) + "\n";
        const clitest::Outcome got = clitest::Run(
            {"polygon", "--axes", body.a, body.b, "--degrees", "--decimal-point"}, input);
        ASSERT_EQ(got.status, 0) << got.err;
        std::istringstream lines(got.out);
        for (const Polygon& polygon : polygons) {
            SCOPED_TRACE(polygon.name);
            std::string line;
            // One result line for each polygon, in input order, with nothing written for the blank
            // lines. This is why the output can be read in step with the table.
            ASSERT_TRUE(std::getline(lines, line));
            const std::vector<double> ours = Numbers(line);
            const std::vector<double> theirs =
                Planimeter(std::stod(body.a), std::stod(body.b), polygon.vertices);
            ASSERT_EQ(ours.size(), 3u);
            ASSERT_EQ(theirs.size(), 3u);
            EXPECT_EQ(ours[0], theirs[0]);
            // For a perimeter of 40000 km this allows 4e-5 m, the added 1e-8 m keeps small parcels
            // from being held to less than the last digits can show.
            EXPECT_NEAR(ours[1], theirs[1], 1e-12 * theirs[1] + 1e-8);
            // Planimeter's area is negative for a ring that runs clockwise, as the Czech outline
            // does, while the program gives the size without a sign. Near a hemisphere the
            // relative part amounts to roughly 250 m².
            EXPECT_NEAR(ours[2], std::fabs(theirs[2]),
                        polygon.areaTolerance + 1e-12 * std::fabs(theirs[2]));
        }
    }
}

// The area window's quadrangle as a polygon whose parallel edges are walked in short
// geodesics: the area converges to the window's km² as the steps shorten.
TEST(Cli, QuadrangleAsADensifiedPolygonConvergesToTheAreaTask) {
    const clitest::Outcome area = clitest::Run(
        {"area", "--body", "WGS84", "--degrees", "--decimal-point", "--", "49", "50", "14", "16"});
    ASSERT_EQ(area.status, 0);
    // The area task answers in km², the polygon task in m², hence the division by 1e6 further
    // down.
    const double km2 = std::stod(area.out);
    double previous = 0.0;
    for (int steps : {1, 10, 100, 1000}) {
        std::string input;
        // The southern parallel runs east and the northern one back west, so the ring does not
        // cross itself. One step gives the four corners, 1000 steps give 2002 vertices. The two
        // meridian edges need no extra points because meridians are geodesics already. Steps down
        // to 0.002° fit exactly into the six decimals of to_string.
        for (int k = 0; k <= steps; ++k)
            input += "49 " + std::to_string(14.0 + 2.0 * k / steps) + "\n";
        for (int k = steps; k >= 0; --k)
            input += "50 " + std::to_string(14.0 + 2.0 * k / steps) + "\n";
        const clitest::Outcome got =
            clitest::Run({"polygon", "--body", "WGS84", "--degrees", "--decimal-point"}, input);
        ASSERT_EQ(got.status, 0) << got.err;
        const double difference = std::fabs(Numbers(got.out)[2] / 1e6 - km2);
        if (steps > 1) {
            // Ten times as many steps should make the error a hundred times smaller; asking for
            // fifty leaves a margin. The first round has nothing to compare with and only fills
            // previous.
            EXPECT_LT(difference, previous / 50) << steps << " steps"; // the error goes as 1/n²
        }
        previous = difference;
    }
    // After the loop, previous holds the difference at 1000 steps.
    EXPECT_LT(previous, 2e-6); // km²: two square metres in 15 900 km²
}
