// The task windows' maps: the "Mapa" button waits for a result, the map follows its
// window's results and closes with it, the drawing lands where the projection puts the
// points the window shows, the keys and the mouse move it, and the pictures it saves.
// Each test works on windows of its own, so the program's windows stay as start-up made
// them.

#include "GuiTest.h"

#include "angles/Dmsfunkce.h"
#include "forms/Unit10_geodetiky.h"
#include "forms/Unit11_mapa.h"
#include "forms/Unit2_pgu.h"
#include "forms/Unit3_plocha.h"
#include "forms/Unit4_rovnik.h"
#include "forms/Unit6_prevod.h"
#include "forms/Unit7_dgu.h"
#include "forms/Unit8_rovina.h"
#include "forms/Unit9_mnohouhelnik.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QKeySequence>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// One row of the test over the task windows. The compute function hands over a new window that the
// caller owns, so no row depends on what another row's window was left holding. The marks are
// compared with the map's in order, not as a set.
struct MapCase {
    const char* name;
    std::function<std::unique_ptr<forms::TaskDialog>()> compute; // a window with a result
    std::vector<const char*> marks;                              // the points the map names
    int geodesics;
};

// Types the texts into the boxes pairwise, then clicks, and the click runs the computation before
// it returns. The pointer handed back is the caller's own; ownership doesn't move here.
template <class Form>
Form* Computed(Form* form, std::vector<QLineEdit*> boxes, QStringList texts, QPushButton* button) {
    guitest::SetTexts(boxes, texts);
    button->click();
    return form;
}

// A task window with a result, shown, and its map opened by its button.
template <class Form>
TForm11* MapOfResult(Form& window, std::vector<QLineEdit*> boxes, QStringList texts) {
    // The result has to come first: the map button stays disabled until there is one, and a click
    // on a disabled button does nothing, so no map would be opened.
    Computed(&window, std::move(boxes), std::move(texts), window.Button2);
    window.show();
    window.ButtonMapa->click();
    return window.MapWindow();
}

// The rows only store functions. No window is made until the test calls compute, by which time it
// has set the separator and the body these inputs are read with.
std::vector<MapCase> Cases() {
    return {
        {"direct",
         [] {
             // The window is filled in through its own type, since the boxes are members of that
             // type, and is then moved into a pointer to the common base, which lets the test
             // treat every row alike.
             auto w = std::make_unique<TForm2>();
             Computed(w.get(), {w->Edit1, w->Edit2, w->Edit3, w->Edits},
                      {"50°05'", "14°25'", "38", "9000000"}, w->Button2);
             return std::unique_ptr<forms::TaskDialog>(std::move(w));
         },
         {"1", "2"},
         1},
        {"inverse",
         [] {
             auto w = std::make_unique<TForm7>();
             Computed(w.get(), {w->Edit1, w->Edit2, w->Edit3, w->Edit4},
                      {"40", "10", "-39,3", "-170,5"}, w->Button2);
             return std::unique_ptr<forms::TaskDialog>(std::move(w));
         },
         {"1", "2"},
         1},
        {"northernmost point",
         [] {
             // This window's result comes from Button4, where the other rows click Button2.
             auto w = std::make_unique<TForm4>();
             Computed(w.get(), {w->Edit1, w->Edit2, w->Edit3}, {"50", "15", "30"}, w->Button4);
             return std::unique_ptr<forms::TaskDialog>(std::move(w));
         },
         {"1", "V"},
         1},
        {"crossing",
         [] {
             auto w = std::make_unique<TForm10>();
             Computed(w.get(), {w->Edit1, w->Edit2, w->Edit3, w->Edit4, w->Edit5, w->Edit6},
                      {"50°05'", "14,2512", "40", "64,06", "-21,54", "80"}, w->Button2);
             return std::unique_ptr<forms::TaskDialog>(std::move(w));
         },
         {"1", "2", "P"},
         2},
        {"area",
         [] {
             // Two latitudes come first, then two longitudes: 49 and 50 by 14 and 16. The map
             // names two marks for the quadrangle, not its four corners, and draws no geodesic.
             auto w = std::make_unique<TForm3>();
             Computed(w.get(), {w->Edit1, w->Edit2, w->Edit3, w->Edit4}, {"49", "50", "14", "16"},
                      w->Button2);
             return std::unique_ptr<forms::TaskDialog>(std::move(w));
         },
         {"A", "B"},
         0},
        {"conversion",
         [] {
             auto w = std::make_unique<TForm6>();
             Computed(w.get(), {w->Edit1, w->Edit2, w->Edit3}, {"50", "15", "300"}, w->Button2);
             return std::unique_ptr<forms::TaskDialog>(std::move(w));
         },
         {"P"},
         0},
        {"plane coordinates",
         [] {
             // Only a latitude and a longitude are typed, and the system box is left at its
             // initial choice. The test expects this map, unlike the others, to name Bessel as its
             // body.
             auto w = std::make_unique<TForm8>();
             Computed(w.get(), {w->Edit1, w->Edit2}, {"50", "15"}, w->Button2);
             return std::unique_ptr<forms::TaskDialog>(std::move(w));
         },
         {"P"},
         0},
        {"polygon",
         [] {
             // The input is a table and not line edits, so Computed can't fill it in.
             auto w = std::make_unique<TForm9>();
             // Emptying the table first makes the three pasted lines the whole polygon; a row left
             // below them would become part of the input.
             w->Table1->setRowCount(0);
             w->InsertVertexText(0, "50 14\n50 15\n49 15\n");
             w->Button2->click();
             return std::unique_ptr<forms::TaskDialog>(std::move(w));
         },
         {"1", "2", "3"},
         0},
    };
}

// Keeps the order of the marks, so comparing the result with a row's list also catches two names
// that changed places.
std::vector<std::string> MarkNames(const tasks::Geometry& geometry) {
    std::vector<std::string> names;
    for (const tasks::Geometry::Mark& mark : geometry.marks)
        names.push_back(mark.name);
    return names;
}

// Runs each kind of window through the whole path: compute, open the map with the keyboard, check
// what the map holds, close. The window lives for one turn of the loop, and the map must not be
// used after that turn.
TEST(MapWindow, EveryTaskWindowMapsItsResult) {
    guitest::ErrorCapture errors;
    guitest::Separator separator(",");
    guitest::ChooseBody("WGS84");
    for (const MapCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<forms::TaskDialog> window = c.compute();
        // A row whose input was refused would have no result to map, so the test stops here with
        // the message rather than failing later on a disabled button.
        ASSERT_TRUE(errors.messages.isEmpty()) << errors.messages.join(" | ").toStdString();
        auto* button = window->findChild<QPushButton*>("ButtonMapa");
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->text(), "&Mapa");
        window->show();
        // Shortcuts reach only the active window, so the key must wait until activation has really
        // happened.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Alt+M is the shortcut that the & in "&Mapa" gives the button.
        QTest::keyClick(window.get(), Qt::Key_M, Qt::AltModifier);
        // A mnemonic presses its button as a click shown for a moment.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->MapWindow() != nullptr; }, 2000));
        TForm11* map = window->MapWindow();
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(map->isVisible());
        const tasks::Geometry& geometry = map->MapView1->Content().geometry;
        std::vector<std::string> expected(c.marks.begin(), c.marks.end());
        EXPECT_EQ(MarkNames(geometry), expected);
        // The comparison adds 1 for a geodesic and 0 for a line of another kind, so edges of an
        // area or a polygon don't count.
        int geodesics = 0;
        for (const tasks::Geometry::Line& line : geometry.lines)
            geodesics += line.kind == tasks::Geometry::LineKind::Geodesic;
        EXPECT_EQ(geodesics, c.geodesics);
        // Wrapping the literal in std::string compares the characters; two plain const char
        // pointers would be compared by address. WGS84 is chosen for all rows, yet the plane
        // coordinates are expected on Bessel.
        EXPECT_EQ(map->MapView1->Content().bodyName, c.name == std::string("plane coordinates")
                                                         ? QStringLiteral("Bessel")
                                                         : QStringLiteral("WGS84"));
        // The map pointer is read again after this, so closing must hide the map and not delete
        // it.
        window->close();
        EXPECT_FALSE(map->isVisible()) << "the map closes with its window";
    }
}

// The shown result of the direct problem's window, in degrees.
geodesy::GeoPoint ShownEnd(const TForm2& window) {
    // The degrees are read back from the boxes' text, so they carry its rounding. Half a millionth
    // of a second is 0.0000005 / 3600, about 1.4e-10 degrees, which fits within the 3e-10 that the
    // comparisons of latitude allow.
    return {angles::AngleTextToDegrees(window.Edit10->text().toStdString()),
            angles::AngleTextToDegrees(window.Edit11->text().toStdString())};
}

// Follows one window through no result, a good one, a failure and another good one, with the map
// open from the first result on. The map has to be refreshed by the computation itself, as its
// button isn't clicked again.
TEST(MapWindow, WaitsForAResultFollowsEachAndKeepsItThroughAFailure) {
    guitest::ErrorCapture errors;
    guitest::Separator separator(",");
    guitest::ChooseBody("WGS84");
    TForm2 window;
    EXPECT_FALSE(window.ButtonMapa->isEnabled());
    guitest::SetTexts({window.Edit1, window.Edit2, window.Edit3, window.Edits},
                      {"50", "14", "45", "1000000"});
    window.Button2->click();
    ASSERT_TRUE(window.ButtonMapa->isEnabled());
    window.show();
    window.ButtonMapa->click();
    TForm11* map = window.MapWindow();
    // Reads the map's content anew at each call, because a new result replaces it; a reference
    // kept from the first result couldn't show the change. It needs a result with a geodesic,
    // since the pointer is used unchecked.
    auto end = [&] {
        return tasks::MainGeodesic(map->MapView1->Content().geometry)->points.back();
    };
    // The window's text rounds to a millionth of a second.
    EXPECT_NEAR(end().lat, ShownEnd(window).lat, 3e-10);

    // A failed computation leaves the map as it was; the next result redraws it.
    const geodesy::GeoPoint before = end();
    window.Edits->setText("abc");
    window.Button2->click();
    EXPECT_FALSE(errors.Only().isEmpty());
    // Exact equality is meant: after the failure the map must still hold the very same numbers,
    // not ones computed again.
    EXPECT_EQ(end().lat, before.lat);
    EXPECT_EQ(end().lon, before.lon);
    EXPECT_TRUE(window.ButtonMapa->isEnabled());
    window.Edits->setText("2000000");
    window.Button2->click();
    // The window's text rounds to a millionth of a second.
    EXPECT_NEAR(end().lat, ShownEnd(window).lat, 3e-10);
    EXPECT_NE(end().lat, before.lat);
    EXPECT_TRUE(map->isVisible());
    window.close();
}

// The points of an SVG path's "M x y L x y ..." data.
std::vector<QPointF> PathPoints(const QString& d) {
    // The command letter must be joined to its x, with y as the next word: "M10 20 L30 40" splits
    // into M10, 20, L30, 40 and gives (10, 20) and (30, 40). The loop stops one word early so that
    // a y always follows, and empty data gives no points.
    std::vector<QPointF> points;
    const QStringList parts = d.split(' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        QString x = parts[i];
        if (x.startsWith('M') || x.startsWith('L')) {
            x.remove(0, 1);
            points.push_back({x.toDouble(), parts[i + 1].toDouble()});
        }
    }
    return points;
}

// The shortest distance from p to any segment of the line. With fewer than two points there is no
// segment and the answer stays infinite, so a missing line fails a "less than" check.
double DistanceToPolyline(QPointF p, const std::vector<QPointF>& line) {
    double best = INFINITY;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line[i];
        const QPointF ab = line[i + 1] - a;
        // The parameter t places the nearest point along the segment, held to 0..1 so that it
        // stays between the ends. For p = (3, 4) and the segment (0, 0)–(10, 0), t = 30 / 100 =
        // 0.3 and the distance is 4. A segment of no length would divide by zero, so its start is
        // used.
        const double length2 = QPointF::dotProduct(ab, ab);
        const double t =
            length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
        // This is already the offset from p to the nearest point, so its length is the distance.
        const QPointF q = a + t * ab - p;
        best = std::min(best, std::hypot(q.x(), q.y()));
    }
    return best;
}

// Every path of one class in the SVG, each a polyline (split at each "M").
std::vector<std::vector<QPointF>> SvgPaths(const QByteArray& svg, const QString& role,
                                           bool* wellFormed = nullptr) {
    // Splitting at "M" keeps a jump between two pieces from counting as a drawn segment: "M0 0 L1
    // 1 M5 5 L6 6" gives two polylines, with nothing between (1, 1) and (5, 5). The split eats the
    // letter, so it is put back for PathPoints.
    std::vector<std::vector<QPointF>> paths;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QStringLiteral("path") && xml.attributes().value("class") == role) {
            for (const QString& piece :
                 xml.attributes().value("d").toString().split('M', Qt::SkipEmptyParts))
                paths.push_back(PathPoints("M" + piece));
        }
    }
    // The reader also reports its end when it meets an error, so the loop stops on broken XML and
    // returns the paths found so far. Only this flag tells that apart from a complete file.
    if (wellFormed)
        *wellFormed = !xml.hasError();
    return paths;
}

// Bounds instead of one exact colour, so that a pixel slightly blended with its surroundings still
// counts. White fails on its green and blue, black on its red.
bool IsMarkRed(QRgb pixel) {
    return qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// Checks each projection in two ways: the PNG by the colour at the projected points, the SVG by
// the distance of its geodesic from the projected end.
TEST(MapWindow, DrawsThePointsWhereTheProjectionPutsThemAndSavesPictures) {
    guitest::ErrorCapture errors;
    guitest::Separator separator(",");
    guitest::ChooseBody("WGS84");
    TForm2 window;
    // Praha towards Tokio.
    TForm11* map = MapOfResult(window, {window.Edit1, window.Edit2, window.Edit3, window.Edits},
                               {"50°05'", "14°25'", "38", "9000000"});
    map->resize(860, 700);
    // Lets the layout take in the new size before the view's width and height are read.
    QCoreApplication::processEvents();
    const QTemporaryDir dir;
    for (const map::Projection projection : {map::Projection::Globe, map::Projection::World}) {
        SCOPED_TRACE(projection == map::Projection::Globe ? "globe" : "world");
        map->ComboBox1->setCurrentIndex(projection == map::Projection::World ? 1 : 0);
        // The view is read after the projection is switched and must not move before the pictures
        // are saved, or the projector would point at other pixels than the ones drawn.
        const map::View view = map->MapView1->View();
        ASSERT_EQ(view.projection, projection);
        const map::Projector projector(view);

        map->SavePicture(dir.filePath("map.png"));
        // The status line says where it went.
        EXPECT_TRUE(map->Label2->text().startsWith(QStringLiteral("Obrázek uložen: ")));
        EXPECT_EQ(map->Label2->toolTip(), QDir::toNativeSeparators(dir.filePath("map.png")));
        const QImage image(dir.filePath("map.png"));
        // The picture has one pixel for each unit of the view, which is why projected coordinates
        // can index it directly below.
        EXPECT_EQ(image.size(), QSize(static_cast<int>(view.width), static_cast<int>(view.height)));
        // The start as typed, 50°05' and 14°25', worked out here without the program's own reading
        // of angles.
        const geodesy::GeoPoint start{50.0 + 5.0 / 60, 14.0 + 25.0 / 60};
        for (const geodesy::GeoPoint point : {start, ShownEnd(window)}) {
            // A point may have no place in the view, so the result is checked before it is used.
            const std::optional<map::Pixel> at = projector(point);
            ASSERT_TRUE(at);
            EXPECT_TRUE(IsMarkRed(image.pixel(static_cast<int>(at->x), static_cast<int>(at->y))))
                << point.lat << " " << point.lon;
        }

        map->SavePicture(dir.filePath("map.svg"));
        QFile file(dir.filePath("map.svg"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bool wellFormed = false;
        const QByteArray svg = file.readAll();
        const auto geodesic = SvgPaths(svg, "geodesic", &wellFormed);
        EXPECT_TRUE(wellFormed);
        // One polyline means the geodesic isn't broken in either projection, so the first entry is
        // the whole line.
        ASSERT_EQ(geodesic.size(), 1u);
        // This shows that the drawn line passes within a pixel of the computed end; it doesn't
        // require the end to be its last vertex.
        const map::Pixel end = *projector(ShownEnd(window));
        EXPECT_LT(DistanceToPolyline({end.x, end.y}, geodesic[0]), 1.0);
        EXPECT_FALSE(SvgPaths(svg, "coast").empty());
    }
    window.close();
}

TEST(MapWindow, TheQuadranglesCornersSitOnTheGraticulesCrossings) {
    guitest::Separator separator(",");
    guitest::ChooseBody("WGS84");
    TForm3 window;
    TForm11* map = MapOfResult(window, {window.Edit1, window.Edit2, window.Edit3, window.Edit4},
                               {"49", "50", "14", "16"});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the canvas's life before the buffer is read, so anything it writes
        // on destruction is included. It is given the view's own size, so that its coordinates
        // agree with the projector's.
        forms::SvgCanvas canvas(buffer, map->MapView1->width(), map->MapView1->height());
        map->MapView1->DrawOn(canvas);
    }
    const auto graticule = SvgPaths(buffer.data(), "graticule");
    const map::Projector projector(map->MapView1->View());
    for (const geodesy::GeoPoint corner : {geodesy::GeoPoint{49, 14}, geodesy::GeoPoint{49, 16},
                                           geodesy::GeoPoint{50, 14}, geodesy::GeoPoint{50, 16}}) {
        const map::Pixel at = *projector(corner);
        // A parallel and a meridian of the graticule pass through it.
        int through = 0;
        // Each polyline within half a pixel of the corner adds 1. A corner that lay on a parallel
        // alone, between two meridians, would count 1 and fail.
        for (const std::vector<QPointF>& line : graticule)
            through += DistanceToPolyline({at.x, at.y}, line) < 0.5;
        EXPECT_GE(through, 2) << corner.lat << " " << corner.lon;
    }
    window.close();
}

// The steps build on one another: each starts from the view that the previous one left, so their
// order matters to the expected scales and places.
TEST(MapWindow, KeysTheWheelAndTheMouseMoveTheViewAndTheStatusLineFollowsTheCursor) {
    guitest::Separator separator(",");
    guitest::ChooseBody("WGS84");
    TForm7 window;
    TForm11* map = MapOfResult(window, {window.Edit1, window.Edit2, window.Edit3, window.Edit4},
                               {"50", "14", "49", "17"});
    forms::MapView* view = map->MapView1;
    // The scale as the result was first fitted, which the later zooms are measured against.
    const double scale = view->View().scale;
    QTest::keyClick(view, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(view->View().scale, scale * 1.25);
    QTest::keyClick(view, Qt::Key_Minus);
    // Zooming in and out again may leave a rounding error, hence a relative tolerance where the
    // single step was compared as a double.
    EXPECT_NEAR(view->View().scale, scale, scale * 1e-12);
    const double lon = view->View().centre.lon;
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_GT(view->View().centre.lon, lon);

    // The wheel zooms about the cursor: the point under it stays there.
    const QPointF cursor(150, 120);
    // The place is taken before the wheel turns and projected again with the view after it; taken
    // later, it would be under the cursor by definition and prove nothing.
    const geodesy::GeoPoint under = *map::Unproject(view->View(), {150, 120});
    // Qt counts the wheel in eighths of a degree, 120 to the usual notch, so 240 is two notches
    // and the scale grows by 1.25 × 1.25 = 1.5625. Moving right didn't change the scale, so the
    // first one still serves as the base.
    QWheelEvent wheel(cursor, view->mapToGlobal(cursor), {}, {0, 240}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
    EXPECT_NEAR(view->View().scale, scale * 1.25 * 1.25, scale * 1e-9);
    const map::Pixel stays = *map::Project(view->View(), under);
    EXPECT_NEAR(stays.x, cursor.x(), 0.1);
    EXPECT_NEAR(stays.y, cursor.y(), 0.1);

    // A drag brings the grabbed point under the cursor.
    const QPoint from(200, 200);
    const QPoint to(260, 230);
    // Taken before the press, for the same reason as with the wheel. The drag is 60 pixels right
    // and 30 down, and this place has to travel with it.
    const geodesy::GeoPoint grabbed = *map::Unproject(view->View(), {200, 200});
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    const map::Pixel now = *map::Project(view->View(), grabbed);
    EXPECT_NEAR(now.x, to.x(), 1.0);
    EXPECT_NEAR(now.y, to.y(), 1.0);
    // The expected text uses the view as the drag left it, so the line must be written after the
    // view has moved, not before.
    EXPECT_EQ(map->Label2->text(), forms::PlaceText(*map::Unproject(view->View(), {260, 230})));
    EXPECT_TRUE(map->Label2->text().startsWith("φ "));

    // "Celý výsledek" fits the result again; Esc closes the map, not the task window.
    map->Button1->click();
    // Fitting a view that is already fitted must give the same scale, so the button's effect can
    // be checked without knowing the number.
    EXPECT_DOUBLE_EQ(view->View().scale,
                     forms::FitResult(view->View(), view->Content().geometry).scale);
    QTest::keyClick(map, Qt::Key_Escape);
    EXPECT_FALSE(map->isVisible());
    EXPECT_TRUE(window.isVisible());
    window.close();
}

// A key moves the map under a cursor that stands still, so the place below it changes without any
// mouse event. The status line has to be renewed all the same.
TEST(MapWindow, TheKeysReportThePlaceUnderTheCursor) {
    guitest::Separator separator(",");
    guitest::ChooseBody("WGS84");
    TForm7 window;
    TForm11* map = MapOfResult(window, {window.Edit1, window.Edit2, window.Edit3, window.Edit4},
                               {"50", "14", "49", "17"});
    forms::MapView* view = map->MapView1;
    const QPoint cursor(150, 120);
    // Key events carry no position, so the real cursor is put over the view, at the same point
    // that Unproject is given below.
    QCursor::setPos(view->mapToGlobal(cursor));
    for (const Qt::Key key :
         {Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Plus, Qt::Key_Minus}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        // The marker text proves that this key wrote the line; otherwise text left by an earlier
        // step could be mistaken for its work.
        map->Label2->setText("before");
        QTest::keyClick(view, key);
        EXPECT_EQ(map->Label2->text(), forms::PlaceText(*map::Unproject(view->View(), {150, 120})));
    }
    // The cursor elsewhere: the line stays as it was.
    QCursor::setPos(view->mapToGlobal(QPoint(-40, -40)));
    map->Label2->setText("before");
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(map->Label2->text(), "before");
    // The cursor, and the place Qt last saw the mouse at, off every window, so that no
    // window opened later finds the mouse over it.
    QCursor::setPos(-1000, -1000);
    QTest::mouseMove(view, view->mapFromGlobal(QPoint(-1000, -1000)));
    window.close();
}

// The placing works on rectangles and not on windows, so screens can be tried here that the
// machine running the test doesn't have.
TEST(MapWindow, PlacedBesideItsWindowWithinTheScreen) {
    // (available area, task window's frame, map's frame) → the map's top left, by hand.
    const struct {
        const char* name;
        QRect available;
        QRect task;
        QSize map;
        // In the first case the map goes 8 pixels right of the window, 100 + 400 + 8 = 508, and is
        // pushed up from 200 to 860 − 667 = 193 so that its bottom stays on the screen. On the
        // tall screen it goes below, 100 + 300 + 8 = 408, and left to 900 − 808 = 92.
        QPoint expected;
    } cases[] = {
        {"room on the right", {0, 0, 1600, 860}, {100, 200, 400, 300}, {808, 667}, {508, 193}},
        {"at x 799 of 1600: neither side, the left edge covers least",
         {0, 0, 1600, 860},
         {799, 200, 400, 300},
         {808, 667},
         {0, 193}},
        {"room on the left only", {0, 0, 1600, 860}, {1000, 100, 400, 300}, {500, 400}, {492, 100}},
        {"at the left edge of a small screen: right, over as little as it must",
         {0, 0, 1024, 740},
         {0, 50, 400, 300},
         {808, 667},
         {216, 73}},
        {"a tall screen: below it", {0, 0, 900, 1600}, {200, 100, 400, 300}, {808, 667}, {92, 408}},
        {"a second screen to the right, with a panel on top",
         {1920, 30, 1280, 994},
         {1950, 10, 400, 300},
         {808, 667},
         {2358, 30}},
        {"larger than the screen: its top left",
         {0, 0, 800, 600},
         {100, 100, 400, 300},
         {900, 700},
         {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = forms::PlaceBeside(c.available, c.task, c.map);
        EXPECT_EQ(at, c.expected) << at.x() << " " << at.y();
        const QRect placed(at, c.map);
        // A map larger than the screen can't lie within it, so the last case skips this check and
        // is held only to its expected corner.
        if (c.map.width() <= c.available.width() && c.map.height() <= c.available.height()) {
            EXPECT_TRUE(c.available.contains(placed));
        }
        // It covers the task window only as far as the room beside it (or above or
        // below it) falls short of the map.
        const QRect shared = placed.intersected(c.task);
        // The larger of the free strips left and right of the window. At x 799 they are 799 and
        // 1599 − 1198 = 401, so a map 808 wide may cover 808 − 799 = 9 pixels, just what the
        // expected x of 0 covers.
        const int roomBeside =
            std::max(c.task.left() - c.available.left(), c.available.right() - c.task.right());
        const int roomOver =
            std::max(c.task.top() - c.available.top(), c.available.bottom() - c.task.bottom());
        // Keeping the overlap small in one direction is enough: a map put beside the window may
        // share its full height, and one put below it its full width.
        if (!shared.isEmpty()) {
            EXPECT_TRUE(shared.width() <= c.map.width() - roomBeside ||
                        shared.height() <= c.map.height() - roomOver)
                << shared.width() << " × " << shared.height();
        }
    }
}

TEST(MapWindow, OpensBesideItsTaskWindow) {
    guitest::ChooseBody("WGS84");
    TForm7 window;
    guitest::SetTexts({window.Edit1, window.Edit2, window.Edit3, window.Edit4},
                      {"50", "14", "49", "17"});
    window.Button2->click();
    window.show();
    const QRect available = window.screen()->availableGeometry();
    // The task window at the screen's right edge, the map as small as it goes: the screen
    // (the test platform's 800 × 600) has room for neither beside it, and the map covers
    // the window only by what the room on its left lacks.
    window.move(available.right() - window.frameGeometry().width(), available.top() + 20);
    window.ButtonMapa->click();
    TForm11* map = window.MapWindow();
    // The first click is needed to have a map at all. Closing it, shrinking it and clicking again
    // makes the placing run once more with the smallest size, on the same map object.
    map->close();
    map->resize(map->minimumSize());
    window.ButtonMapa->click();
    QCoreApplication::processEvents();
    const QRect task = window.frameGeometry();
    const QRect shown = map->frameGeometry();
    EXPECT_TRUE(available.contains(shown));
    const int room = std::max(task.left() - available.left(), available.right() - task.right());
    // Where the map fits into the room beside the window the bound is 0 and no overlap is allowed;
    // otherwise it is the width that doesn't fit.
    EXPECT_LE(shown.intersected(task).width(), std::max(0, shown.width() - room))
        << "the map " << shown.x() << " " << shown.width() << ", its window " << task.x() << " "
        << task.width();
    window.close();
}

TEST(MapWindow, LaidOutAsAResizableWindowWithItsControls) {
    guitest::ChooseBody("WGS84");
    TForm7 window;
    TForm11* map = MapOfResult(window, {window.Edit1, window.Edit2, window.Edit3, window.Edit4},
                               {"50", "14", "49", "17"});
    EXPECT_EQ(map->windowTitle(), "Mapa – " + window.windowTitle());
    EXPECT_EQ(map->ComboBox1->count(), 2);
    EXPECT_EQ(map->ComboBox1->itemText(0), "Glóbus");
    EXPECT_EQ(map->ComboBox1->itemText(1), "Mapa světa");
    EXPECT_EQ(map->Button1->text(), "&Celý výsledek");
    EXPECT_EQ(map->Button2->text(), "&Uložit obrázek…");
    EXPECT_EQ(map->Button3->text(), "Zavřít");
    // The map grows with the window; the buttons keep their row.
    map->resize(700, 500);
    QCoreApplication::processEvents();
    const QSize small = map->MapView1->size();
    map->resize(1000, 800);
    QCoreApplication::processEvents();
    // The window grows by 1000 − 700 and 800 − 500, and all 300 pixels each way must go to the
    // map. This needs a minimum size no larger than 700 × 500, or the first resize would be cut
    // short.
    EXPECT_EQ(map->MapView1->size(), small + QSize(300, 300));
    EXPECT_EQ(map->Button1->height(), map->Button3->height());
    window.close();
}

} // namespace

namespace {

// The folder the next file dialog opens in: the dialog is read as it opens, then closed.
QString FolderOfNextDialog(QPushButton* button) {
    QString folder;
    // The timer is set before the click because the click doesn't return while the dialog is open;
    // it fires inside the dialog's own event loop. For the same reason the local string is still
    // alive when it is filled.
    QTimer::singleShot(0, [&folder] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        folder = dialog->directory().absolutePath();
        // Rejecting lets the click return without choosing a file, so asking for the folder
        // doesn't itself become the last choice.
        dialog->reject();
    });
    button->click();
    return folder;
}

} // namespace

// "Uložit obrázek…" and "Načíst…" open in the user's Documents, then in the folder last
// chosen in either; never in the program's own folder (the test runs in another).
TEST(MapWindow, FileDialogsStartInDocumentsThenWhereTheUserWent) {
    guitest::ErrorCapture errors;
    guitest::Separator separator(",");
    guitest::ChooseBody("WGS84");
    TForm2 window;
    TForm11* map = MapOfResult(window, {window.Edit1, window.Edit2, window.Edit3, window.Edits},
                               {"50", "14", "45", "100000"});
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(documents).exists())
        documents = QDir::homePath(); // a Linux account without the folder
    // Brought to the same absolute form as the dialog's folder, since the two are compared as
    // text.
    documents = QDir(documents).absolutePath();
    // This holds only while no folder has been remembered yet, so it has to come before the call
    // below.
    EXPECT_EQ(FolderOfNextDialog(map->Button2), documents);
    const QTemporaryDir chosen;
    // A file's path is passed and its folder is what counts; the file itself needn't exist.
    forms::RememberDialogFolder(QDir(chosen.path()).filePath("mapa.png"));
    EXPECT_EQ(FolderOfNextDialog(map->Button2), QDir(chosen.path()).absolutePath());
    // A window made only now, of another kind, opens in the same folder: the memory is shared by
    // the program and not kept in each window.
    TForm9 polygon;
    EXPECT_EQ(FolderOfNextDialog(polygon.Button6), QDir(chosen.path()).absolutePath());
    EXPECT_TRUE(errors.messages.isEmpty());
}
