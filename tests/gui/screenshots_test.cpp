// Pictures of every window with typical contents, for looking at the layouts by eye and
// for the README (docs/main-window.png, docs/inverse-problem.png). Not a test of its own, so it
// runs only on request, writing into ZORVAN_SCREENSHOTS (default: the folder "screenshots"):
//   LANG=cs_CZ.UTF-8 gui_tests --gtest_also_run_disabled_tests --gtest_filter='Screenshots.*'

#include "GuiTest.h"

#include "forms/ComputationProgress.h"
#include "forms/Unit10_geodetiky.h"
#include "forms/Unit11_mapa.h"
#include "forms/Unit2_pgu.h"
#include "forms/Unit3_plocha.h"
#include "forms/Unit4_rovnik.h"
#include "forms/Unit5_oprogramu.h"
#include "forms/Unit6_prevod.h"
#include "forms/Unit7_dgu.h"
#include "forms/Unit8_rovina.h"
#include "forms/Unit9_mnohouhelnik.h"

#include <QDir>
#include <QMessageBox>
#include <QProgressDialog>

namespace {

// Shows the window, lets Qt work off its pending events, paints it into an image and hides it
// again, so one window is open at a time. The ".png" suffix selects the image format. The result
// is false when the file cannot be written, which the callers turn into a failed expectation.
bool Save(QWidget* window, const QDir& folder, const QString& name) {
    window->show();
    // Without this the picture could be taken before the events that showing the window queued,
    // such as layout, are handled.
    QCoreApplication::processEvents();
    const bool saved = window->grab().save(folder.filePath(name + ".png"));
    window->hide();
    return saved;
}

// Each block fills a window's boxes, clicks its compute button and takes the picture, in that
// order, so that the picture holds the results. A picture that fails is reported by EXPECT_TRUE
// and the remaining ones are still taken.
TEST(Screenshots, DISABLED_AllWindows) {
    const QString folder = qEnvironmentVariable("ZORVAN_SCREENSHOTS", "screenshots");
    // QDir only holds the path, so it may be built before the folder exists. A relative path
    // counts from the working directory.
    const QDir dir(folder);
    ASSERT_TRUE(QDir().mkpath(folder));
    guitest::ErrorCapture errors;
    // The numbers below are typed with a decimal comma, as in "45,3000".
    guitest::Separator separator(",");

    // The computations take their ellipsoid from the main window, so the body is chosen before the
    // first click.
    guitest::ChooseBody("WGS84");
    EXPECT_TRUE(Save(Form1, dir, "main-window"));

    guitest::SetTexts({Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edits},
                      {"50°00'00''", "15", "45,3000", "123456"});
    Form2->Button2->click();
    EXPECT_TRUE(Save(Form2, dir, "direct-problem"));

    // From pole to pole and once round all longitudes: the area is that of the whole ellipsoid.
    guitest::SetTexts({Form3->Edit1, Form3->Edit2, Form3->Edit3, Form3->Edit4},
                      {"-90", "90", "0", "360"});
    Form3->Button2->click();
    EXPECT_TRUE(Save(Form3, dir, "area"));

    // Button2 reads Edit1 to Edit4. Edit5 is the input of the meridian computation behind Button3
    // and is filled here only to appear in the picture.
    guitest::SetTexts({Form4->Edit1, Form4->Edit2, Form4->Edit3, Form4->Edit4, Form4->Edit5},
                      {"50", "15", "30", "60", "20"});
    Form4->Button2->click();
    EXPECT_TRUE(Save(Form4, dir, "intersections"));

    EXPECT_TRUE(Save(Form5, dir, "about"));

    guitest::SetTexts({Form6->Edit1, Form6->Edit2, Form6->Edit3}, {"50", "15", "1000"});
    Form6->Button2->click();
    EXPECT_TRUE(Save(Form6, dir, "conversion"));

    guitest::SetTexts({Form7->Edit1, Form7->Edit2, Form7->Edit3, Form7->Edit4},
                      {"50°05'", "14,2512", "49,1125", "16°36'30''"});
    Form7->Button2->click();
    EXPECT_TRUE(Save(Form7, dir, "inverse-problem"));

    // The Guidance Note's example point in S-JTSK, and Praha in UTM on the main window's body.
    Form8->ComboBox1->setCurrentIndex(0);
    guitest::SetTexts({Form8->Edit1, Form8->Edit2}, {"50°12'32,442''", "16°50'59,179''"});
    Form8->Button2->click();
    EXPECT_TRUE(Save(Form8, dir, "plane-coordinates"));
    Form8->ComboBox1->setCurrentIndex(3);
    guitest::SetTexts({Form8->Edit1, Form8->Edit2}, {"50°05'", "14°25'"});
    Form8->Button2->click();
    EXPECT_TRUE(Save(Form8, dir, "plane-coordinates-utm"));
    // Praha from GNSS as the cadastral office computes it, with the Baltic normal height.
    Form8->ComboBox1->setCurrentIndex(1);
    guitest::SetTexts({Form8->Edit1, Form8->Edit2, Form8->Edit8},
                      {"50°05'15''", "14°25'16,68''", "235"});
    Form8->Button2->click();
    EXPECT_TRUE(Save(Form8, dir, "plane-coordinates-gnss"));
    // The windows are global objects that outlive this block, so the choice made for the last
    // picture is taken back.
    Form8->ComboBox1->setCurrentIndex(0);

    // Old rows go first, so the polygon consists of just the four vertices inserted at row 0, one
    // per line of text.
    Form9->Table1->setRowCount(0);
    Form9->InsertVertexText(0, "50°05'00'' 14°25'00''\n50,0500 14,3000\n50,0000 14,3000\n"
                               "50,0100 14,2500\n");
    Form9->Button2->click();
    EXPECT_TRUE(Save(Form9, dir, "polygon"));

    guitest::SetTexts(
        {Form10->Edit1, Form10->Edit2, Form10->Edit3, Form10->Edit4, Form10->Edit5, Form10->Edit6},
        {"50°05'", "14,2512", "40", "64,06", "-21,54", "80"});
    Form10->Button2->click();
    EXPECT_TRUE(Save(Form10, dir, "crossing-of-geodesics"));
    // One check for all the computations above: a single captured message fails the test and is
    // printed, but the pictures are already written.
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(" | ").toStdString();

    const auto box = forms::MakeErrorBox("'zvol zorvan' is not a valid floating point value");
    EXPECT_TRUE(Save(box.get(), dir, "error-box"));

    forms::ComputationProgress progress(Form2, [] { return std::int64_t{1000}; });
    progress.Report(40, 100);
    // The dialog is asked for after the report of 40 out of 100. A null pointer has to end the
    // test here, because Save calls the window at once.
    ASSERT_NE(progress.Dialog(), nullptr);
    EXPECT_TRUE(Save(progress.Dialog(), dir, "progress"));
}

// The map of a task window's last result, as its "Mapa" button opens it.
bool SaveMap(forms::TaskDialog* window, const QDir& folder, const QString& name,
             map::Projection projection = map::Projection::Globe) {
    // The task window must already hold a result, since the map draws the last one; callers click
    // the compute button first.
    window->show();
    window->OpenMap();
    TForm11* map = window->MapWindow();
    // A fixed size keeps the map pictures alike, whatever size the window had before.
    map->resize(800, 640);
    // Set on every call, for the globe too, so that a world map does not leave its projection to
    // the next picture.
    map->ComboBox1->setCurrentIndex(projection == map::Projection::World ? 1 : 0);
    map->Button1->click();
    QCoreApplication::processEvents();
    const bool saved = map->grab().save(folder.filePath(name + ".png"));
    window->hide();
    return saved;
}

TEST(Screenshots, DISABLED_Maps) {
    const QString folder = qEnvironmentVariable("ZORVAN_SCREENSHOTS", "screenshots");
    const QDir dir(folder);
    ASSERT_TRUE(QDir().mkpath(folder));
    guitest::ErrorCapture errors;
    guitest::Separator separator(",");
    guitest::ChooseBody("WGS84");

    // Praha to Tokio (35°41' N, 139°46' E): the direct problem along the inverse problem's
    // azimuth and length.
    guitest::SetTexts({Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edits},
                      {"50°05'", "14°25'", "41°59'53,25''", "9097500,419"});
    Form2->Button2->click();
    EXPECT_TRUE(SaveMap(Form2, dir, "map-direct-globe"));
    // The SVG below is written from the map as this call leaves it, so the world view has to come
    // after the globe and directly before SavePicture.
    EXPECT_TRUE(SaveMap(Form2, dir, "map-direct-world", map::Projection::World));
    // The same view as the map saves it, to open in a browser or Inkscape.
    Form2->MapWindow()->SavePicture(dir.filePath("map-direct-world.svg"));

    // The exact antipode of latitude 40, longitude 10 is -40, -170. The second point lies close to
    // it but not on it.
    guitest::SetTexts({Form7->Edit1, Form7->Edit2, Form7->Edit3, Form7->Edit4},
                      {"40", "10", "-39,3", "-170,5"});
    Form7->Button2->click();
    EXPECT_TRUE(SaveMap(Form7, dir, "map-inverse-antipodal", map::Projection::World));

    guitest::SetTexts(
        {Form10->Edit1, Form10->Edit2, Form10->Edit3, Form10->Edit4, Form10->Edit5, Form10->Edit6},
        {"50°05'", "14,2512", "40", "64,06", "-21,54", "80"});
    Form10->Button2->click();
    EXPECT_TRUE(SaveMap(Form10, dir, "map-crossing"));

    guitest::SetTexts({Form4->Edit1, Form4->Edit2, Form4->Edit3, Form4->Edit4, Form4->Edit5},
                      {"50", "15", "30", "60", "20"});
    // The three computations share the inputs and write to the same result boxes, so each map is
    // saved before the next click. Button4 needs only Edit1 to Edit3, Button2 also Edit4, and
    // Button3 takes Edit5 in place of Edit4.
    Form4->Button4->click();
    EXPECT_TRUE(SaveMap(Form4, dir, "map-northernmost"));
    Form4->Button2->click();
    EXPECT_TRUE(SaveMap(Form4, dir, "map-parallel"));
    Form4->Button3->click();
    EXPECT_TRUE(SaveMap(Form4, dir, "map-meridian"));

    guitest::SetTexts({Form3->Edit1, Form3->Edit2, Form3->Edit3, Form3->Edit4},
                      {"48,5", "51", "12", "19"});
    Form3->Button2->click();
    EXPECT_TRUE(SaveMap(Form3, dir, "map-area"));

    guitest::SetTexts({Form6->Edit1, Form6->Edit2, Form6->Edit3}, {"50", "15", "1000"});
    Form6->Button2->click();
    EXPECT_TRUE(SaveMap(Form6, dir, "map-conversion"));

    Form9->Table1->setRowCount(0);
    Form9->InsertVertexText(0, "50°05' 14°25'\n48,2 16,37\n47,5 19,05\n52,23 21,01\n");
    Form9->Button2->click();
    EXPECT_TRUE(SaveMap(Form9, dir, "map-polygon"));
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(" | ").toStdString();
}

} // namespace
