// The windows and zorvan-cli show the same texts for the same inputs: each row is typed
// into a window and given to the command-line program, and the result boxes, in their
// writing order, must read as the program's output line. Also the messages of failed
// lines, the bodies of the main window's list and the error box's full stop. The inverse
// problem's window is also checked against GeographicLib's GeodSolve in exact mode.

#include "GuiTest.h"

#include "../cli/RunProgram.h"
#include "angles/Dmsfunkce.h"
#include "forms/Unit10_geodetiky.h"
#include "forms/Unit2_pgu.h"
#include "forms/Unit3_plocha.h"
#include "forms/Unit4_rovnik.h"
#include "forms/Unit6_prevod.h"
#include "forms/Unit7_dgu.h"
#include "forms/Unit8_rovina.h"
#include "geodesy/geodesy.h"
#include "tasks/tasks.h"

#include <QPushButton>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

struct Window {
    const char* task; // zorvan-cli's name of the task
    QPushButton* button;
    std::vector<QLineEdit*> inputs;  // in reading order
    std::vector<QLineEdit*> results; // in writing order
};

std::vector<Window> Windows() {
    return {
        {"direct",
         Form2->Button2,
         {Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edits},
         {Form2->Edit10, Form2->Edit11, Form2->Edit12}},
        {"inverse",
         Form7->Button2,
         {Form7->Edit1, Form7->Edit2, Form7->Edit3, Form7->Edit4},
         {Form7->Edit10, Form7->Edit11, Form7->Edit12}},
        {"crossing",
         Form10->Button2,
         {Form10->Edit1, Form10->Edit2, Form10->Edit3, Form10->Edit4, Form10->Edit5, Form10->Edit6},
         {Form10->Edit10, Form10->Edit11, Form10->Edit12, Form10->Edit13, Form10->Edit14,
          Form10->Edit15}},
        {"area",
         Form3->Button2,
         {Form3->Edit1, Form3->Edit2, Form3->Edit3, Form3->Edit4},
         {Form3->Edit5}},
        {"parallel",
         Form4->Button2,
         {Form4->Edit1, Form4->Edit2, Form4->Edit3, Form4->Edit4},
         {Form4->Edit10, Form4->Edit11, Form4->Edit12, Form4->Edit13}},
        {"meridian",
         Form4->Button3,
         {Form4->Edit1, Form4->Edit2, Form4->Edit3, Form4->Edit5},
         {Form4->Edit10, Form4->Edit11, Form4->Edit12, Form4->Edit13}},
        {"vertex",
         Form4->Button4,
         {Form4->Edit1, Form4->Edit2, Form4->Edit3},
         {Form4->Edit10, Form4->Edit11, Form4->Edit12, Form4->Edit13}},
        {"to-xyz",
         Form6->Button2,
         {Form6->Edit1, Form6->Edit2, Form6->Edit3},
         {Form6->Edit4, Form6->Edit5, Form6->Edit6, Form6->Edit7, Form6->Edit8, Form6->Edit9}},
        {"from-xyz",
         Form6->Button3,
         {Form6->Edit4, Form6->Edit5, Form6->Edit6},
         {Form6->Edit1, Form6->Edit2, Form6->Edit3, Form6->Edit7, Form6->Edit8, Form6->Edit9}},
    };
}

const Window& Find(const std::vector<Window>& windows, const std::string& task) {
    for (const Window& window : windows)
        if (task == window.task)
            return window;
    return windows.front();
}

struct Row {
    const char* task;
    const char* body; // a body of the list; nullptr: the axes below, typed
    std::vector<const char*> fields;
    const char* a = nullptr;
    const char* b = nullptr;
};

// What the window shows for the row: its result boxes joined by tabs, or "CHYBA" and the
// error box's message.
std::string WindowLine(const Window& window, const Row& row) {
    guitest::ErrorCapture errors;
    if (row.body != nullptr) {
        guitest::ChooseBody(QString::fromUtf8(row.body));
    } else {
        Form1->Edit1->setText(QString::fromUtf8(row.a));
        Form1->Edit2->setText(QString::fromUtf8(row.b));
    }
    for (std::size_t k = 0; k < window.inputs.size(); ++k) {
        window.inputs[k]->clear();
        QTest::keyClicks(window.inputs[k], QString::fromUtf8(row.fields[k]));
    }
    for (QLineEdit* box : window.results)
        box->setText("?");
    QTest::mouseClick(window.button, Qt::LeftButton);
    if (!errors.messages.isEmpty())
        return "CHYBA\t" + errors.messages.join("|").toStdString() + "\n";
    std::string line;
    for (QLineEdit* box : window.results)
        line += (line.empty() ? "" : "\t") + box->text().toStdString();
    return line + "\n";
}

std::string CliLine(const Row& row) {
    std::vector<std::string> args = {row.task};
    if (row.body != nullptr)
        args.insert(args.end(), {"--body", row.body});
    else
        args.insert(args.end(), {"--axes", row.a, row.b});
    args.insert(args.end(), {"--decimal-comma", "--"});
    for (const char* field : row.fields)
        args.emplace_back(field);
    return clitest::Run(args).out;
}

TEST(WindowsAndCli, ShowTheSameTexts) {
    guitest::Separator separator(",");
    const Row rows[] = {
        {"direct", "WGS84", {"50,0", "14,0", "45,0", "100000"}},
        {"direct", "Bessel", {"50°07'30,5''", "-14,302010", "359,5959", "-2500000"}},
        {"direct", "Koule", {"89,5959", "0", "0", "20000000"}},
        {"direct", "GRS80", {"-10", "179,5", "90", "1e7"}},
        {"area", "Krasovský", {"49", "50", "14", "15"}},
        {"area", "Koule", {"0", "90", "0", "360"}},
        {"area", "WGS84", {"-10,3030", "20", "-170", "170"}},
        {"parallel", "Hayford", {"50", "14", "45", "51"}},
        {"parallel", "WGS84", {"-30", "170", "135", "-60"}},
        {"parallel", "WGS84", {"50", "14", "45", "89"}}, // never met: the message
        {"meridian", "GRS80", {"50", "14", "45", "15"}},
        {"meridian", "Bessel", {"10", "170", "80", "-175"}},
        {"vertex", "Koule", {"50", "14", "45"}},
        {"vertex", "WGS84", {"-20", "-40", "300"}},
        {"to-xyz", "WGS84", {"50,0", "14,0", "300"}},
        {"to-xyz", "Bessel", {"-89,5959", "-179,59", "-1e4"}},
        {"from-xyz", "WGS84", {"3978000", "991000", "4870000"}},
        {"from-xyz", "Koule", {"-1000", "0", "-6378000"}},
        {"direct", "WGS84", {"x", "14", "45", "1"}}, // an unreadable box
        {"direct", "WGS84", {"50", "14", "45", "1,5,5"}},
        {"inverse", "WGS84", {"50,0", "14,0", "49,0", "17,0"}},
        {"inverse", nullptr, {"10", "20", "30", "40"}, "6378000", "6356000"},
        {"inverse", "WGS84", {"50", "14", "91", "17"}}, // beyond the pole: the message
        {"crossing", "Bessel", {"50", "14", "45", "50,0010", "14,0020", "200"}},
        {"crossing", "GRS80", {"50,0445", "14,2512", "40", "64,06", "-21,54", "80"}},
        {"crossing", "WGS84", {"50", "14", "45", "50", "14", "225"}}, // parallel: the message
    };
    const std::vector<Window> windows = Windows();
    for (const Row& row : rows) {
        const std::string cli = CliLine(row);
        EXPECT_EQ(WindowLine(Find(windows, row.task), row), cli)
            << row.task << " on " << row.body << ": " << row.fields[0] << " ...";
    }
}

// The plane coordinates' window against zorvan-cli: the system chosen in the window is the
// task and its options on the command line (S-JTSK takes no body, ETRS89 is --etrs89 with
// the heights, S-JTSK/05 --sjtsk05 beside it).
TEST(WindowsAndCli, PlaneCoordinatesShowTheSameTexts) {
    guitest::Separator separator(",");
    struct PlaneRow {
        int system; // the window's list: S-JTSK, S-JTSK from ETRS89, S-JTSK/05 from ETRS89, UTM
        int zone;   // the zone's list: 0 by longitude, else the zone
        bool forward;
        std::vector<const char*> fields;
        std::vector<std::string> args; // zorvan-cli's task and options
        bool gis = false;              // the window's GIS axes (--epsg5514)
    };
    const std::vector<PlaneRow> rows = {
        {0, 0, true, {"50°12'32,442''", "16°50'59,179''"}, {"to-sjtsk"}},
        {0, 0, false, {"568990,995437", "1050538,630846"}, {"from-sjtsk"}},
        {1, 0, true, {"49,1125", "16,3630", "260"}, {"to-sjtsk", "--etrs89"}},
        {1, 0, false, {"598000", "1160000", "215"}, {"from-sjtsk", "--etrs89"}},
        {2, 0, true, {"49,1125", "16,3630", "260"}, {"to-sjtsk", "--etrs89", "--sjtsk05"}},
        {2, 0, false, {"5598000", "6160000", "215"}, {"from-sjtsk", "--etrs89", "--sjtsk05"}},
        {1, 0, true, {"51,0300", "13,4400", "120"}, {"to-sjtsk", "--etrs89"}},   // Dresden: beyond
        {1, 0, true, {"48,1213", "16,2215", "200"}, {"to-sjtsk", "--etrs89"}},   // Wien: no CR-2005
        {1, 0, false, {"1160000", "598000", "215"}, {"from-sjtsk", "--etrs89"}}, // swapped
        {0, 0, true, {"50°12'32,442''", "16°50'59,179''"}, {"to-sjtsk", "--epsg5514"}, true},
        {1,
         0,
         false,
         {"-742805,794", "-1043009,536", "190,111"},
         {"from-sjtsk", "--etrs89", "--epsg5514"},
         true},
        {0, 0, true, {"45", "16"}, {"to-sjtsk"}}, // beyond the box: the message
        {3, 0, true, {"50°05'", "14°25'"}, {"to-utm", "--body", "WGS84"}},
        {3, 34, true, {"50°05'", "14°25'"}, {"to-utm", "--body", "WGS84", "--zone", "34"}},
        {3, 0, false, {"34N", "345316,087", "5462184,022"}, {"from-utm", "--body", "WGS84"}},
        {3, 0, false, {"33s", "500000", "6000000"}, {"from-utm", "--body", "WGS84"}},
        {3, 0, false, {"33", "500000", "6000000"}, {"from-utm", "--body", "WGS84"}},
    };
    for (const PlaneRow& row : rows) {
        guitest::ErrorCapture errors;
        guitest::ChooseBody("WGS84");
        Form8->ComboBox1->setCurrentIndex(row.system);
        Form8->ComboBox2->setCurrentIndex(row.zone);
        Form8->CheckBox1->setChecked(row.gis);
        const bool utm = row.system == 3;
        const bool heights = row.system == 1 || row.system == 2;
        std::vector<QLineEdit*> inputs, results;
        if (heights) {
            inputs = row.forward
                         ? std::vector<QLineEdit*>{Form8->Edit1, Form8->Edit2, Form8->Edit8}
                         : std::vector<QLineEdit*>{Form8->Edit4, Form8->Edit5, Form8->Edit9};
            results = row.forward
                          ? std::vector<QLineEdit*>{Form8->Edit4, Form8->Edit5, Form8->Edit9,
                                                    Form8->Edit6, Form8->Edit7}
                          : std::vector<QLineEdit*>{Form8->Edit1, Form8->Edit2, Form8->Edit8,
                                                    Form8->Edit6, Form8->Edit7};
        } else if (row.forward) {
            inputs = {Form8->Edit1, Form8->Edit2};
            results = utm ? std::vector<QLineEdit*>{Form8->Edit3, Form8->Edit4, Form8->Edit5,
                                                    Form8->Edit6, Form8->Edit7}
                          : std::vector<QLineEdit*>{Form8->Edit4, Form8->Edit5, Form8->Edit6,
                                                    Form8->Edit7};
        } else {
            inputs = utm ? std::vector<QLineEdit*>{Form8->Edit3, Form8->Edit4, Form8->Edit5}
                         : std::vector<QLineEdit*>{Form8->Edit4, Form8->Edit5};
            results = {Form8->Edit1, Form8->Edit2, Form8->Edit6, Form8->Edit7};
        }
        for (std::size_t k = 0; k < inputs.size(); ++k) {
            inputs[k]->clear();
            QTest::keyClicks(inputs[k], QString::fromUtf8(row.fields[k]));
        }
        for (QLineEdit* box : results)
            box->setText("?");
        QTest::mouseClick(row.forward ? Form8->Button2 : Form8->Button3, Qt::LeftButton);
        std::string window;
        if (!errors.messages.isEmpty()) {
            window = "CHYBA\t" + errors.messages.join("|").toStdString() + "\n";
        } else {
            for (QLineEdit* box : results)
                window += (window.empty() ? "" : "\t") + box->text().toStdString();
            window += "\n";
        }
        std::vector<std::string> args = row.args;
        args.insert(args.end(), {"--decimal-comma", "--"});
        for (const char* field : row.fields)
            args.emplace_back(field);
        EXPECT_EQ(window, clitest::Run(args).out) << row.args[0] << " " << row.fields[0];
    }
    // The Guidance Note's example through the window: cs2cs's Y 568990,995437 and
    // X 1050538,630846, shown to the millimetre.
    Form8->ComboBox1->setCurrentIndex(0);
    guitest::SetTexts({Form8->Edit1, Form8->Edit2}, {"50°12'32,442''", "16°50'59,179''"});
    Form8->Button2->click();
    EXPECT_EQ(Form8->Edit4->text(), "568990,995");
    EXPECT_EQ(Form8->Edit5->text(), "1050538,631");
    Form8->ComboBox2->setCurrentIndex(0);
    // Praha from GNSS as the cadastral office computes it (its reference Y 742805,7940,
    // X 1043009,5363, H 190,1106), with the transformation and its accuracy said.
    Form8->ComboBox1->setCurrentIndex(1);
    guitest::SetTexts({Form8->Edit1, Form8->Edit2, Form8->Edit8},
                      {"50°05'15''", "14°25'16,68''", "235"});
    Form8->Button2->click();
    EXPECT_EQ(Form8->Edit4->text(), "742805,794");
    EXPECT_EQ(Form8->Edit5->text(), "1043009,536");
    EXPECT_EQ(Form8->Edit9->text(), "190,111");
    EXPECT_TRUE(Form8->Label16->text().contains("0,025 m")) << Form8->Label16->text().toStdString();
    Form8->ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(Form8->Label16->text(), "");
}

// GeographicLib's exact solver (GeodSolve -E) on one inverse problem, with the axes a and
// f = (a − b)/a; the points in its own notation (degrees:minutes:seconds). Returns α1, α2
// and s, or nothing when it could not be run.
std::vector<double> ExactInverse(double a, double b, const std::string& points) {
    char command[128];
    std::snprintf(command, sizeof command, "GeodSolve -i -E -e %.17g %.17g -p 12", a, (a - b) / a);
    return clitest::ToolNumbers(command, points + "\n");
}

// Half a unit of the last digit a general number text shows (15 significant digits).
double HalfLastDigit(double value) {
    return value == 0.0 ? 0.0 : 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 14);
}

// The second geodetic problem, row by row: the window's three texts are zorvan-cli's line
// for the same inputs, and they agree with GeographicLib's exact solver to the digits
// shown: the azimuths within half a unit of their sixth decimal of seconds, the length
// within half a unit of its fifteenth digit, or within 3 nm where that digit lies below a
// nanometre. No solver settles those digits: a point given in double-precision degrees is
// itself known only to about a nanometre on the ground, and GeodSolve's exact and series
// modes differ by up to 2 nm on these rows.
TEST(WindowsAndCli, InverseProblemAgreesWithGeodSolve) {
    guitest::Separator separator(",");
    struct InverseRow {
        const char* name;
        Row row;
        const char* points; // the same points for GeodSolve
    };
    const InverseRow rows[] = {
        {"ordinary pair",
         {"inverse", "WGS84", {"50°05'", "14,2512", "49,1125", "16°36'30''"}},
         "50:05 14:25:12 49:11:25 16:36:30"},
        {"a short line of a few metres",
         {"inverse", "Bessel", {"50", "14", "50,00001", "14,00001"}},
         "50 14 50:00:00.1 14:00:00.1"},
        {"a long line",
         {"inverse", "Krasovský", {"40,3600", "-73,4800", "-33,5400", "151,1200"}},
         "40:36 -73:48 -33:54 151:12"},
        {"near-antipodal points",
         {"inverse", "Hayford", {"30", "0", "-29,5400", "179,4800"}},
         "30 0 -29:54 179:48"},
        {"from the north pole", {"inverse", "GRS80", {"90", "0", "-45", "30"}}, "90 0 -45 30"},
        {"on the equator, a quarter of the sphere",
         {"inverse", "Koule", {"0", "0", "0", "90"}},
         "0 0 0 90"},
        {"on the equator, westward", {"inverse", "WGS84", {"0", "10", "0", "-60"}}, "0 10 0 -60"},
        {"coincident points, typed axes",
         {"inverse", nullptr, {"50,3000", "14", "50,3000", "14"}, "6378000", "6356000"},
         "50:30 14 50:30 14"},
        {"near-antipodal on the equator, typed axes",
         {"inverse", nullptr, {"0", "0", "0,3000", "179,3000"}, "6378137", "6356752,3"},
         "0 0 0:30 179:30"},
    };
    const std::vector<Window> windows = Windows();
    const double halfAngle = 0.5e-6 / 3600.0; // degrees
    for (const InverseRow& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string window = WindowLine(Find(windows, "inverse"), r.row);
        EXPECT_EQ(window, CliLine(r.row));
        const geodesy::EllipsoidRecord record = geodesy::ReadEllipsoid(
            Form1->Edit1->text().toStdString(), Form1->Edit2->text().toStdString(), 1.0);
        const std::vector<double> exact = ExactInverse(record.a, record.b, r.points);
        ASSERT_EQ(exact.size(), 3u) << "GeodSolve gave no answer";
        const QStringList texts = QString::fromStdString(window).trimmed().split('\t');
        ASSERT_EQ(texts.size(), 3) << window;
        double shown[3];
        for (int k = 0; k < 2; ++k)
            shown[k] = angles::AngleTextToDegrees(texts[k].toStdString());
        shown[2] = platform::ParseNumber(texts[2].toStdString());
        // Azimuths are compared on the circle: ±180° are the same direction.
        double off[3];
        for (int k = 0; k < 2; ++k)
            off[k] = std::remainder(shown[k] - exact[static_cast<std::size_t>(k)], 360.0);
        off[2] = shown[2] - exact[2];
        EXPECT_LE(std::fabs(off[0]), halfAngle);
        EXPECT_LE(std::fabs(off[1]), halfAngle);
        EXPECT_LE(std::fabs(off[2]), std::max(HalfLastDigit(shown[2]), 3e-9));
        std::printf("%-44s %s | GeodSolve -E %.15f %.15f %.10f | off %.1e\" %.1e\" %.1e m\n",
                    r.name, texts.join("  ").toStdString().c_str(), exact[0], exact[1], exact[2],
                    off[0] * 3600, off[1] * 3600, off[2]);
    }
}

// The command-line program knows the list's bodies by the texts the main window fills in.
TEST(WindowsAndCli, BodiesAreTheMainWindowsList) {
    for (const char* separator : {",", "."}) {
        guitest::Separator scope(separator);
        ASSERT_EQ(Form1->ComboBox1->count(), static_cast<int>(tasks::kBodies.size()));
        for (const tasks::Body& body : tasks::kBodies) {
            guitest::ChooseBody(
                QString::fromUtf8(body.name.data(), static_cast<qsizetype>(body.name.size())));
            EXPECT_EQ(Form1->Edit1->text().toStdString(), tasks::AxisText(body.a)) << body.name;
            EXPECT_EQ(Form1->Edit2->text().toStdString(), tasks::AxisText(body.b)) << body.name;
        }
    }
}

// A failed line shows the message as the error box shows it.
TEST(WindowsAndCli, MessagesEndAsTheErrorBoxEndsThem) {
    for (const char* message : {"Range check error", "Konec.", "(závorka)", "Vzdálenost je ž",
                                "čtyři 𝛼", "", "a.b,", "Ω"})
        EXPECT_EQ(tasks::ShownMessage(message),
                  forms::ErrorBoxText(QString::fromUtf8(message)).toStdString())
            << message;
}

} // namespace
