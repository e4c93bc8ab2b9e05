// The reference rows, end to end through the windows: typed texts in, shown texts out,
// with the WGS84 axes chosen in the main window and a decimal comma; plus the order in
// which each computation writes its result boxes.

#include "GuiTest.h"

#include "angles/Dmsfunkce.h"
#include "forms/Unit2_pgu.h"
#include "forms/Unit3_plocha.h"
#include "forms/Unit4_rovnik.h"
#include "forms/Unit6_prevod.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Parses the text the window displays, so the comparisons cover the formatting and its rounding as
// well as the computation. The answer is in decimal degrees: 50°30'00'' gives 50.5.
double ShownAngle(const QLineEdit* box) {
    return angles::AngleTextToDegrees(box->text().toStdString());
}

double ShownNumber(const QLineEdit* box) {
    return platform::ParseNumber(box->text().toStdString());
}

// The windows are global and outlive a test, so texts typed by one test are still there in the
// next. The tests therefore set the boxes they depend on themselves.
class Reference : public ::testing::Test {
  protected:
    void SetUp() override { guitest::ChooseBody("WGS84"); }
    // Checks that the click showed no error.
    void Run(QPushButton* button) {
        // A test may call this several times; clearing first ties a captured message to the click
        // that caused it.
        errors.Clear();
        // The click is handled before the call returns, so the result boxes can be read on the
        // next line.
        button->click();
        EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(" | ").toStdString();
    }
    guitest::Separator separator{","};
    guitest::ErrorCapture errors;
};

TEST_F(Reference, DirectProblem) {
    struct Row {
        const char *phi, *lambda, *alpha, *s;
        double phi2, lambda2, alpha2;
    };
    // In the first row the packed azimuth 45,3000 means 45°30'00'', that is 45.5 degrees, not
    // 45.3.
    for (const Row& row : std::vector<Row>{
             {"50°00'00''", "15", "45,3000", "123456", 50.7712745, 16.2482808, 46.4616547},
             {"50", "15", "45", "100000", 50.6314262, 15.9994206, 45.7691485}}) {
        SCOPED_TRACE(row.s);
        guitest::SetTexts({Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edits},
                          {row.phi, row.lambda, row.alpha, row.s});
        Run(Form2->Button2);
        // 1e-7 of a degree is about a centimetre on the ground.
        EXPECT_NEAR(ShownAngle(Form2->Edit10), row.phi2, 1e-7);
        EXPECT_NEAR(ShownAngle(Form2->Edit11), row.lambda2, 1e-7);
        EXPECT_NEAR(ShownAngle(Form2->Edit12), row.alpha2, 1e-7);
    }
    // Distance 0: the start, the longitude wrapped, the azimuth not.
    guitest::SetTexts({Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edits},
                      {"50,3000", "190", "370", "0"});
    Run(Form2->Button2);
    // The exact texts show both rules: 190 becomes 190 - 360 = -170, while the azimuth 370 is kept
    // as typed. The packed 50,3000 comes out as 50°30'.
    EXPECT_EQ(guitest::Texts({Form2->Edit10, Form2->Edit11, Form2->Edit12}),
              QStringList({"50°30'00,000000''", "-170°00'00,000000''", "370°00'00,000000''"}));
}

TEST_F(Reference, Area) {
    // From pole to pole and once round, the zone is the whole ellipsoid, and its area in km² is
    // the known surface of WGS84.
    guitest::SetTexts({Form3->Edit1, Form3->Edit2, Form3->Edit3, Form3->Edit4},
                      {"-90", "90", "0", "360"});
    Run(Form3->Button2);
    const QString whole = Form3->Edit5->text();
    EXPECT_TRUE(whole.contains(',')) << whole.toStdString();
    EXPECT_NEAR(ShownNumber(Form3->Edit5), 510065621.72, 0.01);

    // Only the latitudes are retyped; the longitudes 0 and 360 remain from the first run. Swapping
    // the bounds must change the sign and no digit.
    guitest::SetTexts({Form3->Edit1, Form3->Edit2}, {"90", "-90"});
    Run(Form3->Button2);
    EXPECT_EQ(Form3->Edit5->text(), "-" + whole);

    guitest::SetTexts({Form3->Edit1, Form3->Edit2}, {"50", "50"});
    Run(Form3->Button2);
    // Equal latitudes give a plain zero, with no decimals and no minus sign.
    EXPECT_EQ(Form3->Edit5->text(), "0");
}

TEST_F(Reference, Intersections) {
    const std::vector<QLineEdit*> start = {Form4->Edit1, Form4->Edit2, Form4->Edit3};
    const std::vector<QLineEdit*> result = {Form4->Edit10, Form4->Edit11, Form4->Edit12};

    // The meridian's box is empty: the parallel's button does not read it.
    guitest::SetTexts(start, {"50", "15", "30"});
    guitest::SetTexts({Form4->Edit4, Form4->Edit5}, {"60", ""});
    Run(Form4->Button2);
    EXPECT_NEAR(ShownAngle(Form4->Edit10), 60.0, 1e-4);
    EXPECT_NEAR(ShownAngle(Form4->Edit11), 27.11452, 1e-5);
    EXPECT_NEAR(ShownAngle(Form4->Edit12), 39.97364, 1e-5);
    EXPECT_NEAR(ShownNumber(Form4->Edit13), 1352000.86, 0.01);
    // Four decimals of seconds.
    EXPECT_TRUE(Form4->Edit10->text().contains(QRegularExpression(",\\d{4}''$")))
        << Form4->Edit10->text().toStdString();

    // The starting point and azimuth stay as typed above. Now the parallel's box is the empty one,
    // which shows that the meridian's button does not read it.
    guitest::SetTexts({Form4->Edit4, Form4->Edit5}, {"", "20"});
    Run(Form4->Button3);
    EXPECT_NEAR(ShownAngle(Form4->Edit10), 54.89658, 1e-5);
    EXPECT_NEAR(ShownAngle(Form4->Edit11), 20.0, 1e-4);
    EXPECT_NEAR(ShownAngle(Form4->Edit12), 33.96858, 1e-5);
    EXPECT_NEAR(ShownNumber(Form4->Edit13), 641852.46, 0.01);

    // A meridian typed as 200° is shown wrapped.
    guitest::SetTexts({Form4->Edit5}, {"200"});
    Run(Form4->Button3);
    EXPECT_NEAR(ShownAngle(Form4->Edit11), -160.0, 1e-4);

    guitest::SetTexts(start, {"50", "15", "45"});
    guitest::SetTexts({Form4->Edit4, Form4->Edit5}, {"", ""});
    Run(Form4->Button4);
    // The product of cos β and sin α is constant along a geodesic, β being the reduced latitude.
    // From latitude 50° and azimuth 45° it is 0.64405 · 0.70711 = 0.45542, so β peaks at 62.908°,
    // which is the geodetic latitude 62.986°.
    EXPECT_NEAR(ShownAngle(Form4->Edit10), 62.98631, 1e-5);
    EXPECT_NEAR(ShownAngle(Form4->Edit11), 67.53781, 1e-5);
    // At its northernmost point the geodesic runs due east.
    EXPECT_NEAR(ShownAngle(Form4->Edit12), 90.0, 1e-3);
    EXPECT_NEAR(ShownNumber(Form4->Edit13), 3421715.0, 1.0);
}

TEST_F(Reference, CoordinateConversion) {
    const std::vector<QLineEdit*> geodetic = {Form6->Edit1, Form6->Edit2, Form6->Edit3};
    const std::vector<QLineEdit*> cartesian = {Form6->Edit4, Form6->Edit5, Form6->Edit6};
    const std::vector<QLineEdit*> radii = {Form6->Edit7, Form6->Edit8, Form6->Edit9};

    for (const QStringList& typed :
         {QStringList{"50", "15", "1000"}, QStringList{"50°00'00''", "15°00'00,000''", "1000"}}) {
        SCOPED_TRACE(typed.join(" ").toStdString());
        guitest::SetTexts(geodetic, typed);
        guitest::SetTexts(cartesian, {"", "", ""}); // not read by "------->"
        Run(Form6->Button2);
        EXPECT_EQ(guitest::Texts(geodetic), typed) << "the typed texts stay";
        EXPECT_NEAR(ShownNumber(Form6->Edit4), 3968512.902, 0.001);
        EXPECT_NEAR(ShownNumber(Form6->Edit5), 1063359.827, 0.001);
        EXPECT_NEAR(ShownNumber(Form6->Edit6), 4863555.082, 0.001);
        // The radii are those of the meridian and of the prime vertical, then their geometric
        // mean.
        EXPECT_NEAR(ShownNumber(Form6->Edit7), 6372955.925736, 1e-5);
        EXPECT_NEAR(ShownNumber(Form6->Edit8), 6390702.044192, 1e-5);
        EXPECT_NEAR(ShownNumber(Form6->Edit9), 6381822.816574, 1e-5);
    }

    // And back, from the texts just shown; the geodetic boxes are not read.
    const QStringList shown = guitest::Texts(cartesian);
    // Emptying the radii as well proves that the way back computes them itself and does not leave
    // those of the way there.
    guitest::SetTexts(geodetic, {"", "", ""});
    guitest::SetTexts(radii, {"", "", ""});
    Run(Form6->Button3);
    // The texts match to a millionth of a second, about 0.03 mm in latitude, so the Cartesian
    // boxes must show enough decimals to lose nothing on the way.
    EXPECT_EQ(guitest::Texts(geodetic),
              QStringList({"50°00'00,000000''", "15°00'00,000000''", "1000,000000"}));
    EXPECT_EQ(guitest::Texts(cartesian), shown) << "the typed texts stay";
    EXPECT_NEAR(ShownNumber(Form6->Edit7), 6372955.925736, 1e-5);

    // The equator: the radii at the computed latitude.
    guitest::SetTexts(cartesian, {"6378137", "0", "0"});
    Run(Form6->Button3);
    EXPECT_EQ(guitest::Texts(geodetic),
              QStringList({"0°00'00,000000''", "0°00'00,000000''", "0,000000"}));
    // On the equator the meridian radius is a(1 - e²), the prime vertical radius is a, and their
    // geometric mean is the semi-minor axis b.
    EXPECT_NEAR(ShownNumber(Form6->Edit7), 6335439.327302, 1e-5);
    EXPECT_NEAR(ShownNumber(Form6->Edit8), 6378137.0, 1e-5);
    EXPECT_NEAR(ShownNumber(Form6->Edit9), 6356752.314250, 1e-5);

    // A longitude beyond 180° comes back wrapped by the conversion itself.
    guitest::SetTexts(geodetic, {"50", "200", "1000"});
    // The first click fills the Cartesian boxes that the second one reads, so the order matters.
    // The typed 200 stays until the second click overwrites it with 200 - 360 = -160.
    Run(Form6->Button2);
    Run(Form6->Button3);
    EXPECT_NEAR(ShownAngle(Form6->Edit2), -160.0, 1e-9);
}

// Answers the computations cannot give reach the error box; no box changes.
TEST_F(Reference, NoResultIsReportedAndChangesNoBox) {
    // Texts are paired with inputs by position, so the two lists need the same length and order.
    struct Case {
        QWidget* window;
        QPushButton* button;
        std::vector<QLineEdit*> inputs;
        QStringList texts;
        QString message;
    };
    const std::vector<QLineEdit*> intersection = {Form4->Edit1, Form4->Edit2, Form4->Edit3,
                                                  Form4->Edit4, Form4->Edit5};
    // In the first case the azimuth 90 makes the start itself the northernmost point, so the
    // geodesic never gets above 50° and cannot reach 80°.
    const std::vector<Case> cases = {
        // Beyond the greatest latitude the geodesic reaches.
        {Form4,
         Form4->Button2,
         intersection,
         {"50", "15", "90", "80", ""},
         "Geodetika rovnoběžku neprotíná."},
        // Along a meridian, another meridian is never met.
        {Form4,
         Form4->Button3,
         intersection,
         {"50", "15", "0", "", "20"},
         "Geodetika poledník neprotíná."},
        // From the pole there is no northern vertex.
        {Form4,
         Form4->Button4,
         intersection,
         {"90", "15", "45", "", ""},
         "Nejsevernější bod nelze určit."},
        {Form6,
         Form6->Button3,
         {Form6->Edit4, Form6->Edit5, Form6->Edit6},
         {"0", "0", "0"},
         "Bod ve středu nemá zeměpisné souřadnice."},
        {Form2,
         Form2->Button2,
         {Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edits},
         {"50", "15", "45", "1E13"},
         "Vzdálenost je příliš velká."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        guitest::SetTexts(c.inputs, c.texts);
        // The window's other boxes get a marker text, so a result written before the failure would
        // show up as a difference.
        for (QLineEdit* box : c.window->findChildren<QLineEdit*>())
            if (std::find(c.inputs.begin(), c.inputs.end(), box) == c.inputs.end())
                box->setText("previous");
        // Taken after the filling, the snapshot covers the inputs too.
        const auto before = guitest::BoxTexts(c.window);
        errors.Clear();
        c.button->click();
        EXPECT_EQ(errors.Only(), c.message);
        EXPECT_EQ(guitest::BoxTexts(c.window), before);
    }
}

// A point on the axis of rotation has a latitude of ±90° and a height above the pole.
TEST_F(Reference, PointOnTheAxis) {
    guitest::SetTexts({Form6->Edit4, Form6->Edit5, Form6->Edit6}, {"0", "0", "-6356852,31425"});
    Run(Form6->Button3);
    // The semi-minor axis is 6356752.31425 m, so this point lies 100 m beyond the south pole.
    // Longitude has no meaning on the axis and is shown as 0.
    EXPECT_EQ(guitest::Texts({Form6->Edit1, Form6->Edit2, Form6->Edit3}),
              QStringList({"-90°00'00,000000''", "0°00'00,000000''", "100,000000"}));
    // At a pole the radius of curvature is a²/b.
    EXPECT_NEAR(ShownNumber(Form6->Edit7), 6399593.625754, 1e-5);
}

TEST_F(Reference, ResultBoxesAreWrittenInOrder) {
    struct Case {
        QPushButton* button;
        std::vector<QLineEdit*> inputs;
        QStringList texts;
        std::vector<QLineEdit*> results;
    };
    const std::vector<Case> cases = {
        {Form2->Button2,
         {Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edits},
         {"50", "15", "45", "100000"},
         {Form2->Edit10, Form2->Edit11, Form2->Edit12}},
        {Form4->Button2,
         {Form4->Edit1, Form4->Edit2, Form4->Edit3, Form4->Edit4},
         {"50", "15", "30", "60"},
         {Form4->Edit10, Form4->Edit11, Form4->Edit12, Form4->Edit13}},
        {Form6->Button2,
         {Form6->Edit1, Form6->Edit2, Form6->Edit3},
         {"50", "15", "1000"},
         {Form6->Edit4, Form6->Edit5, Form6->Edit6, Form6->Edit7, Form6->Edit8, Form6->Edit9}},
        {Form6->Button3,
         {Form6->Edit4, Form6->Edit5, Form6->Edit6},
         {"3968512,902", "1063359,827", "4863555,082"},
         {Form6->Edit1, Form6->Edit2, Form6->Edit3, Form6->Edit7, Form6->Edit8, Form6->Edit9}},
    };
    for (const Case& c : cases) {
        guitest::SetTexts(c.inputs, c.texts);
        QStringList order;
        std::vector<QMetaObject::Connection> connections;
        for (QLineEdit* box : c.results) {
            // The signal textChanged fires only when the text really differs, so an old result
            // equal to the new one would go unrecorded. The marker is set before connecting and is
            // not recorded itself.
            box->setText("previous");
            connections.push_back(QObject::connect(box, &QLineEdit::textChanged, box,
                                                   [&order, box] { order << box->objectName(); }));
        }
        Run(c.button);
        // The lambdas refer to the list of this pass, while the boxes live on. Form6's Edit4 to
        // Edit6 are results in one case and inputs in the next, so a connection left in place
        // would write to a destroyed list.
        for (const auto& connection : connections)
            QObject::disconnect(connection);
        QStringList expected;
        for (QLineEdit* box : c.results)
            expected << box->objectName();
        // Equality also demands a single change per box: clearing a box before writing its result
        // would add a second entry.
        EXPECT_EQ(order, expected);
    }
}

} // namespace
