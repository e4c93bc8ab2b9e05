// The map's texts as a person looks at them: drawn, every text is read back from the canvas
// with its box measured here; no two touch, none covers a point, an arrow or the line at a
// point, the graticule's lie under the points', and each says what its window says.
// The maps are those where it went wrong: near a pole, two points 1.3 km apart, a polygon
// of 10'' × 10''.

#include "GuiTest.h"

#include "forms/Unit10_geodetiky.h"
#include "forms/Unit11_mapa.h"
#include "forms/Unit2_pgu.h"
#include "forms/Unit3_plocha.h"
#include "forms/Unit4_rovnik.h"
#include "forms/Unit6_prevod.h"
#include "forms/Unit7_dgu.h"
#include "forms/Unit9_mnohouhelnik.h"
#include "map/Labels.h"

#include <QFontMetricsF>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One call on the canvas: what it drew, and where.
struct Drawn {
    // The kind tells which fields below hold data: Lines, Area and Polygon fill paths, Ellipse
    // fills centre and radius, Rect fills box, Text fills text and box. The others stay empty or
    // zero.
    enum class Kind { Lines, Area, Ellipse, Rect, Polygon, Text } kind;
    // Held as std::string, so that comparing it with a literal compares the characters and not two
    // pointers.
    std::string role;
    QString text;
    QRectF box;                              // a text's: its advance by its ascent and descent
    std::vector<std::vector<QPointF>> paths; // lines and polygons
    QPointF centre;                          // an ellipse's
    double radius = 0.0;                     // an ellipse's (the larger)
};

// Stands in for the screen or SVG canvas, so DrawMap runs its ordinary code while each call is
// kept as data. Colours and pens are dropped, except the pen's width where it makes an ellipse
// larger.
class RecordingCanvas : public forms::Canvas {
  public:
    // In drawing order, so an index is also a height in the picture: a later call lies over an
    // earlier one. The checks of what goes under what rest on this.
    std::vector<Drawn> calls;

    void Lines(const map::PixelPaths& paths, const QPen&, const char* role) override {
        // The initialisers are positional: kind, role, text, box, paths, centre, radius. A field
        // added to Drawn in the middle shifts them in every method here.
        calls.push_back({Drawn::Kind::Lines, role, {}, {}, Pieces(paths), {}, 0.0});
    }
    void Area(const map::PixelPaths& pieces, const QBrush&, bool, const char* role) override {
        calls.push_back({Drawn::Kind::Area, role, {}, {}, Pieces(pieces), {}, 0.0});
    }
    void Ellipse(QPointF centre, double rx, double ry, const QPen& pen, const QBrush&,
                 const char* role) override {
        // Half the pen lies outside the outline, so it counts towards what a text may not cover:
        // radii of 4 with a pen 2 wide are recorded as 5.
        calls.push_back(
            {Drawn::Kind::Ellipse, role, {}, {}, {}, centre, std::max(rx, ry) + pen.widthF() / 2});
    }
    void Rect(const QRectF& rect, const QPen&, const QBrush&, const char* role) override {
        calls.push_back({Drawn::Kind::Rect, role, {}, rect, {}, {}, 0.0});
    }
    void Polygon(const std::vector<QPointF>& points, const QPen&, const QBrush&,
                 const char* role) override {
        // The first point is repeated at the end so that the closing edge is checked like the rest
        // when the path is walked in pairs. There must be at least one point, since front() needs
        // one.
        std::vector<QPointF> closed = points;
        closed.push_back(points.front());
        calls.push_back({Drawn::Kind::Polygon, role, {}, {}, {closed}, {}, 0.0});
    }
    void Text(QPointF at, const QString& text, const QFont& font, const QColor&,
              const char* role) override {
        const QFontMetricsF metrics(font);
        // The point given is the left end of the baseline, not a corner: with y = 100, an ascent
        // of 12 and a descent of 3 the box runs from 88 to 103.
        const QRectF box(at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(text),
                         metrics.ascent() + metrics.descent());
        calls.push_back({Drawn::Kind::Text, role, text, box, {}, {}, 0.0});
    }

  private:
    // Copies the points out, so the record doesn't depend on the caller's paths once the call has
    // returned. Pieces stay apart, so no false segment joins the end of one to the start of the
    // next.
    static std::vector<std::vector<QPointF>> Pieces(const map::PixelPaths& paths) {
        std::vector<std::vector<QPointF>> pieces;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            pieces.emplace_back();
            for (const map::Pixel& p : paths[i])
                pieces.back().push_back({p.x, p.y});
        }
        return pieces;
    }
};

// Draws the view's present state afresh on a recording canvas instead of reading the widget's
// pixels. A view changed through SetView or SetProjection is therefore what gets checked. The
// counts are handed back only when asked for.
std::vector<Drawn> Draw(const forms::MapView& view, forms::DrawingCounts* counts = nullptr) {
    RecordingCanvas canvas;
    const forms::MapContent& content = view.Content();
    const forms::DrawingCounts work =
        forms::DrawMap(canvas, view.View(), content, forms::Prepare(content.geometry));
    if (counts)
        *counts = work;
    // A member of a local isn't moved on return by itself; without std::move the whole record
    // would be copied.
    return std::move(canvas.calls);
}

// A point has two texts, its name and its coordinates, drawn under separate roles; rules for a
// point's text must hold for both.
bool IsPointText(const Drawn& call) {
    return call.kind == Drawn::Kind::Text &&
           (call.role == "point-name" || call.role == "point-label");
}

// Whether a segment passes through a box grown by `by`, sampled every 0.1 px.
bool Crosses(QPointF a, QPointF b, const QRectF& box, double by) {
    const QRectF grown = box.adjusted(-by, -by, by, by);
    // The added one keeps the step under 0.1 px and the divisor above zero: a segment 1 px long
    // gets about 11 steps, and one of no length gets 1 rather than a division by zero.
    const int samples = static_cast<int>(std::hypot(b.x() - a.x(), b.y() - a.y()) / 0.1) + 1;
    for (int i = 0; i <= samples; ++i)
        if (grown.contains(a + (b - a) * (static_cast<double>(i) / samples)))
            return true;
    return false;
}

double DistanceToBox(QPointF p, const QRectF& box) {
    // At most one of the two differences is positive, and the 0.0 covers a point between the
    // sides. For a box from 10 to 20 and x = 25 this is max(-15, 0, 5) = 5. A point inside gets 0
    // both ways, hence a distance of 0.
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

// Pixels of a line next to a point that a label there must leave free.
constexpr double kNearPoint = 40.0;

struct Counts {
    int graticule = 0;
    // Kept in drawing order with repeats, so a name drawn twice shows up when the list is compared
    // with the expected one.
    std::vector<QString> names;    // of the points drawn with a name
    std::vector<QString> labelled; // of those drawn with their whole label too
};

// The rules every map's texts keep; what was drawn, counted.
Counts CheckTexts(const std::vector<Drawn>& calls) {
    Counts counts;
    // These lists point into the vector passed in, which must stay unchanged until the checks
    // below are done. Nothing returned refers to it.
    std::vector<const Drawn*> texts;
    std::vector<const Drawn*> points;
    std::vector<const Drawn*> arrows;
    std::vector<const Drawn*> lines;
    // Signed, with -1 for none seen: a map without graticule labels then still passes the order
    // check, as -1 is below any index.
    std::ptrdiff_t lastGraticule = -1;
    std::ptrdiff_t firstPointText = -1;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const Drawn& call = calls[i];
        if (call.kind == Drawn::Kind::Text) {
            texts.push_back(&call);
            if (call.role == "graticule-label") {
                ++counts.graticule;
                lastGraticule = static_cast<std::ptrdiff_t>(i);
            }
            if (call.role == "point-name")
                counts.names.push_back(call.text);
            // A label carries no name of its own, so it's credited to the name drawn last before
            // it. This needs each point's name to be drawn ahead of its label.
            if (call.role == "point-label" && !counts.names.empty())
                counts.labelled.push_back(counts.names.back());
            // Only the first is kept, while the graticule's index above is overwritten up to its
            // last. Comparing the two covers every pair in between.
            if (IsPointText(call) && firstPointText < 0)
                firstPointText = static_cast<std::ptrdiff_t>(i);
        }
        if (call.kind == Drawn::Kind::Ellipse && call.role == "point")
            points.push_back(&call);
        // Taken whatever the kind, since an arrow may come as lines or as a polygon and both store
        // their points in paths.
        if (call.role == "azimuth")
            arrows.push_back(&call);
        if (call.kind == Drawn::Kind::Lines &&
            (call.role == "geodesic" || call.role == "parallel" || call.role == "meridian"))
            lines.push_back(&call);
    }
    // With no point's text the index is still -1, and the comparison would fail on a map that
    // breaks no rule.
    if (firstPointText >= 0) {
        EXPECT_LT(lastGraticule, firstPointText) << "the graticule's texts go under the points'";
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Drawn& text = *texts[i];
        const std::string what = text.role + " \"" + text.text.toStdString() + "\"";
        // No two texts touch.
        for (std::size_t k = i + 1; k < texts.size(); ++k) {
            // Starting after i tests each pair once. One box is grown by 1 px on every side, so a
            // gap of 0.4 px already counts as touching.
            EXPECT_FALSE(text.box.adjusted(-1, -1, 1, 1).intersects(texts[k]->box))
                << what << " touches " << texts[k]->role << " \"" << texts[k]->text.toStdString()
                << "\"";
        }
        // None lies on a point or an arrow.
        for (const Drawn* point : points) {
            // The distance is from the point's centre to the nearest part of the box and must
            // exceed the drawn radius, pen included; a box over the centre gives 0 and fails.
            EXPECT_GT(DistanceToBox(point->centre, text.box), point->radius) << what;
        }
        for (const Drawn* arrow : arrows)
            for (const std::vector<QPointF>& path : arrow->paths)
                for (std::size_t k = 0; k + 1 < path.size(); ++k) {
                    // The path is walked in pairs with k + 1 < size, which is also right for an
                    // empty path, where size - 1 would wrap round to a huge unsigned number.
                    EXPECT_FALSE(Crosses(path[k], path[k + 1], text.box, 0.5))
                        << what << " covers an arrow";
                }
        // The graticule's labels and the warning are done here: they must keep off other texts,
        // points and arrows, but may lie across a line.
        if (!IsPointText(text) && text.role != "region-label")
            continue;
        // A point's text leaves the lines free next to every point.
        for (const Drawn* line : lines)
            for (const std::vector<QPointF>& path : line->paths)
                for (std::size_t k = 0; k + 1 < path.size(); ++k) {
                    // Nearness is measured from the segment's first end to every point, not just
                    // to the one the text belongs to, so a label mustn't hide the line at a
                    // neighbouring point either.
                    bool near = false;
                    for (const Drawn* point : points)
                        near = near || std::hypot(path[k].x() - point->centre.x(),
                                                  path[k].y() - point->centre.y()) < kNearPoint;
                    if (near) {
                        EXPECT_FALSE(Crosses(path[k], path[k + 1], text.box, 0.5))
                            << what << " covers the " << line->role << " at a point";
                    }
                }
    }
    return counts;
}

struct Scene {
    const char* name;
    // A function rather than a finished window, so that the form is made and computed only inside
    // the test, after the separator and the body have been set.
    std::function<std::unique_ptr<forms::TaskDialog>()> compute;
    // Listed in sorted order, because the drawn names are sorted before the two are compared for
    // equality.
    std::vector<QString> names;                  // the points' names the map must show
    // Also sorted, as std::includes requires. It's a lower limit: more whole labels may appear,
    // and an empty list demands none.
    std::vector<QString> labelled;               // points it must show with their whole label
    int leastGraticule;                          // graticule labels it shows at least
    // Left empty when the map is checked as it opened; the test looks before calling it.
    std::function<void(forms::MapView&)> adjust; // the view as the user left it
};

// Fills a form's input boxes and presses its button, as a user would. Pointers to members let one
// function serve every form; the boxes and the texts go together by position.
template <class Form>
std::unique_ptr<forms::TaskDialog> Computed(std::vector<QLineEdit * Form::*> boxes,
                                            QStringList texts, QPushButton* Form::*button) {
    auto form = std::make_unique<Form>();
    std::vector<QLineEdit*> edits;
    for (QLineEdit* Form::*box : boxes)
        edits.push_back(form.get()->*box);
    guitest::SetTexts(edits, texts);
    (form.get()->*button)->click();
    return form;
}

std::unique_ptr<forms::TaskDialog> Polygon(const char* vertices) {
    auto form = std::make_unique<TForm9>();
    // The table is emptied first so that the polygon has just the vertices given, one to a line
    // with the latitude before the longitude.
    form->Table1->setRowCount(0);
    form->InsertVertexText(0, vertices);
    form->Button2->click();
    return form;
}

// 10'' × 10'' at 50° N, 14° E.
constexpr const char* kSmallPolygon = "50°00'00'' 14°00'00''\n50°00'10'' 14°00'00''\n"
                                      "50°00'10'' 14°00'10''\n50°00'00'' 14°00'10''\n";

std::vector<Scene> Scenes() {
    using F2 = TForm2;
    using F7 = TForm7;
    using F10 = TForm10;
    return {
        {"inverse 80 -30 to 75 150, over the pole",
         [] {
             // The longitudes are 180° apart (150 - (-30)), so the shortest way runs up one
             // meridian and down the other, over the pole: 10° of latitude to it and 15° beyond.
             return Computed<F7>({&F7::Edit1, &F7::Edit2, &F7::Edit3, &F7::Edit4},
                                 {"80", "-30", "75", "150"}, &F7::Button2);
         },
         {"1", "2"},
         {"1", "2"},
         6,
         {}},
        {"direct 85 10 azimuth 5 over 2000 km",
         [] {
             // The pole is 5° off, some 560 km, so 2000 km at azimuth 5 passes close by it and
             // comes down on the other side.
             return Computed<F2>({&F2::Edit1, &F2::Edit2, &F2::Edit3, &F2::Edits},
                                 {"85", "10", "5", "2000000"}, &F2::Button2);
         },
         {"1", "2"},
         {"1", "2"},
         6,
         {}},
        {"Praha to Tokio, the globe turned to the pole",
         [] {
             return Computed<F2>({&F2::Edit1, &F2::Edit2, &F2::Edit3, &F2::Edits},
                                 {"50°05'", "14°25'", "38", "9000000"}, &F2::Button2);
         },
         {"1", "2"},
         {"1", "2"},
         6,
         [](forms::MapView& view) {
             // A copy is changed and set back, so only the centre moves; projection and scale stay
             // as the map opened with.
             map::View turned = view.View();
             turned.centre = {80, 90};
             view.SetView(turned);
         }},
        {"Praha to Tokio on the world map",
         [] {
             // The same task as the scene before, so that only the projection differs between the
             // two.
             return Computed<F2>({&F2::Edit1, &F2::Edit2, &F2::Edit3, &F2::Edits},
                                 {"50°05'", "14°25'", "38", "9000000"}, &F2::Button2);
         },
         {"1", "2"},
         {"1", "2"},
         6,
         [](forms::MapView& view) { view.SetProjection(map::Projection::World); }},
        {"a crossing 1.3 km from the second point",
         [] {
             // The second point and the crossing nearly coincide on this map, so point 2 need only
             // show its name, while 1 and P must show their whole labels.
             return Computed<F10>(
                 {&F10::Edit1, &F10::Edit2, &F10::Edit3, &F10::Edit4, &F10::Edit5, &F10::Edit6},
                 {"48", "5", "69°15'37,655''", "50", "15", "0"}, &F10::Button2);
         },
         {"1", "2", "P"},
         {"1", "P"},
         4,
         {}},
        {"a polygon of 10'' x 10'' on the globe",
         [] { return Polygon(kSmallPolygon); },
         {"1", "2", "3", "4"},
         {},
         2,
         {}},
    };
}

TEST(MapLabels, NoTextTouchesAnotherOrCoversAPointAnArrowOrTheLineAtAPoint) {
    guitest::ErrorCapture errors;
    guitest::Separator separator(",");
    guitest::ChooseBody("WGS84");
    for (const Scene& scene : Scenes()) {
        SCOPED_TRACE(scene.name);
        const std::unique_ptr<forms::TaskDialog> window = scene.compute();
        // Checked before the map is opened: a rejected input would otherwise surface later as a
        // puzzling failure about labels.
        ASSERT_TRUE(errors.messages.isEmpty()) << errors.messages.join(" | ").toStdString();
        window->show();
        window->findChild<QPushButton*>("ButtonMapa")->click();
        TForm11* map = window->MapWindow();
        ASSERT_NE(map, nullptr);
        map->resize(800, 600);
        // Lets the new size reach the map before it's adjusted and drawn, so that every scene is
        // laid out in a window of the same size.
        QCoreApplication::processEvents();
        if (scene.adjust)
            scene.adjust(*map->MapView1);
        forms::DrawingCounts work;
        const Counts counts = CheckTexts(Draw(*map->MapView1, &work));
        // The work is bounded: a point's label tries three rounds of places at most, every
        // other text one round, and the graticule has its most lines.
        const std::size_t marks = map->MapView1->Content().geometry.marks.size();
        // For a map with four marks the limit is 5 plus two for each line of the fullest
        // graticule.
        EXPECT_LE(work.labelsOffered, marks + 1 + 2 * map::kMaxGraticuleLines);
        // The three rounds are allowed for every text here, so this is a ceiling on the total and
        // not an exact count for each kind.
        EXPECT_LE(work.labelCandidates, 3 * map::kCandidates * work.labelsOffered);
        // Strictly more, since the points' own texts are offered besides the graticule labels that
        // were drawn.
        EXPECT_GT(work.labelsOffered, static_cast<std::size_t>(counts.graticule));
        // Every point keeps at least its name; the graticule still says where it is.
        std::vector<QString> names = counts.names;
        // The order in which points are placed isn't part of the rule, so it's removed; a missing,
        // extra or doubled name still fails.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, scene.names);
        std::vector<QString> labelled = counts.labelled;
        std::sort(labelled.begin(), labelled.end());
        EXPECT_TRUE(std::includes(labelled.begin(), labelled.end(), scene.labelled.begin(),
                                  scene.labelled.end()))
            << "whole labels drawn: "
            << QStringList(labelled.begin(), labelled.end()).join(' ').toStdString();
        EXPECT_GE(counts.graticule, scene.leastGraticule);
        window->close();
    }
}

TEST(MapLabels, TheCrossingsPointsLieAsCloseAsTheFixtureSays) {
    // The scene above is what it says: the second point 1.3 km from the crossing.
    guitest::Separator separator(",");
    guitest::ChooseBody("WGS84");
    // These inputs repeat those of the crossing scene and must be changed together with them, or
    // this test no longer vouches for that scene.
    const auto window =
        Computed<TForm10>({&TForm10::Edit1, &TForm10::Edit2, &TForm10::Edit3, &TForm10::Edit4,
                           &TForm10::Edit5, &TForm10::Edit6},
                          {"48", "5", "69°15'37,655''", "50", "15", "0"}, &TForm10::Button2);
    // The cast holds because Computed<TForm10> made the window. The box writes a decimal comma,
    // which is read under the separator chosen above.
    const double s2 =
        platform::ParseNumber(static_cast<TForm10*>(window.get())->Edit13->text().toStdString());
    EXPECT_NEAR(s2, 1300.0, 20.0);
}

// Finds the box by its object name. The name must exist in the window, as the result of findChild
// is used without a test for null.
QString BoxText(const QWidget& window, const char* box) {
    return window.findChild<QLineEdit*>(box)->text();
}

// Gives the first mark of that name, or null. The pointer leads into the map's content, so use it
// before the window closes.
const tasks::Geometry::Mark* MarkNamed(const TForm11& map, const std::string& name) {
    for (const tasks::Geometry::Mark& mark : map.MapView1->Content().geometry.marks)
        if (mark.name == name)
            return &mark;
    return nullptr;
}

TForm11* OpenedMap(forms::TaskDialog& window) {
    window.show();
    window.findChild<QPushButton*>("ButtonMapa")->click();
    return window.MapWindow();
}

// The label is compared character for character with the window's own boxes, so a different
// rounding or number of decimals on the map fails even where the value is right.
TEST(MapLabels, APointSaysWhatItsWindowWritesForIt) {
    guitest::ErrorCapture errors;
    guitest::Separator separator(",");
    guitest::ChooseBody("WGS84");
    using F2 = TForm2;
    using F4 = TForm4;
    using F6 = TForm6;
    using F10 = TForm10;
    const struct {
        const char* name;
        std::function<std::unique_ptr<forms::TaskDialog>()> compute;
        const char* mark;
        // A row gives either both boxes or a fixed label. The start point of a task has no result
        // box to compare with, hence the fixed text.
        const char* phiBox; // the window's boxes of the point, or none: `label` is expected
        const char* lambdaBox;
        const char* label;
    } cases[] = {
        {"direct, its result",
         [] {
             return Computed<F2>({&F2::Edit1, &F2::Edit2, &F2::Edit3, &F2::Edits},
                                 {"50", "14", "45", "1000000"}, &F2::Button2);
         },
         "2", "Edit10", "Edit11", nullptr},
        {"parallel, the crossing",
         [] {
             // The same three inputs serve the parallel and the meridian; the fourth box and the
             // button choose between them, Edit4 with Button2 here and Edit5 with Button3 in the
             // next row.
             return Computed<F4>({&F4::Edit1, &F4::Edit2, &F4::Edit3, &F4::Edit4},
                                 {"50", "15", "30", "55"}, &F4::Button2);
         },
         "P", "Edit10", "Edit11", nullptr},
        {"meridian, the crossing",
         [] {
             return Computed<F4>({&F4::Edit1, &F4::Edit2, &F4::Edit3, &F4::Edit5},
                                 {"50", "15", "30", "20"}, &F4::Button3);
         },
         "P", "Edit10", "Edit11", nullptr},
        {"northernmost point, the vertex",
         [] {
             return Computed<F4>({&F4::Edit1, &F4::Edit2, &F4::Edit3}, {"50", "15", "30"},
                                 &F4::Button4);
         },
         "V", "Edit10", "Edit11", nullptr},
        {"northernmost point, the start with the window's four decimals",
         [] {
             return Computed<F4>({&F4::Edit1, &F4::Edit2, &F4::Edit3}, {"50", "15", "30"},
                                 &F4::Button4);
         },
         "1", nullptr, nullptr, "φ 50°00'00,0000''  λ 15°00'00,0000''"},
        {"two geodesics, the crossing",
         [] {
             return Computed<F10>(
                 {&F10::Edit1, &F10::Edit2, &F10::Edit3, &F10::Edit4, &F10::Edit5, &F10::Edit6},
                 {"50°05'", "14,2512", "40", "64,06", "-21,54", "80"}, &F10::Button2);
         },
         "P", "Edit10", "Edit11", nullptr},
        {"from X, Y, Z",
         [] {
             // In this window the computed latitude and longitude appear in Edit1 and Edit2, not
             // in Edit10 and Edit11 as in the rows above.
             return Computed<F6>({&F6::Edit4, &F6::Edit5, &F6::Edit6},
                                 {"3973412,8", "1070218,3", "4819893,1"}, &F6::Button3);
         },
         "P", "Edit1", "Edit2", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<forms::TaskDialog> window = c.compute();
        ASSERT_TRUE(errors.messages.isEmpty()) << errors.messages.join(" | ").toStdString();
        const TForm11* map = OpenedMap(*window);
        const tasks::Geometry::Mark* mark = MarkNamed(*map, c.mark);
        ASSERT_NE(mark, nullptr);
        // Only the chosen arm is evaluated, so the null box names of a row with a fixed label are
        // never looked up.
        const QString expected =
            c.label ? QString::fromUtf8(c.label)
                    : "φ " + BoxText(*window, c.phiBox) + "  λ " + BoxText(*window, c.lambdaBox);
        EXPECT_EQ(QString::fromStdString(mark->label), expected);
        window->close();
    }
}

// The region's label as drawn.
QString DrawnRegionLabel(const forms::MapView& view) {
    // Returns the first such text, or an empty string if none was drawn, which can't equal an
    // expected text ending in a unit.
    for (const Drawn& call : Draw(view))
        if (call.kind == Drawn::Kind::Text && call.role == "region-label")
            return call.text;
    return {};
}

// The window's value (its box, up to 15 significant digits) rounded as a surveyor writes it.
static QString Rounded(const QString& box, int decimals) {
    return QString::number(QString(box).replace(',', '.').toDouble(), 'f', decimals)
        .replace('.', ',');
}

TEST(MapLabels, AnAreaIsLabelledAsASurveyorWritesIt) {
    guitest::ErrorCapture errors;
    guitest::Separator separator(",");
    guitest::ChooseBody("WGS84");
    {
        // Below a km²: m² to two decimals, not "0,0615… km²".
        const std::unique_ptr<forms::TaskDialog> window = Polygon(kSmallPolygon);
        const TForm11* map = OpenedMap(*window);
        // Guards the fixture: about 309 m by 199 m, or 0.06 km², keeps the polygon under the limit
        // at which the label changes its unit.
        EXPECT_TRUE(BoxText(*window, "Edit2").startsWith("0,06")) << "the fixture's km²";
        EXPECT_EQ(DrawnRegionLabel(*map->MapView1), Rounded(BoxText(*window, "Edit1"), 2) + " m²");
        window->close();
    }
    {
        const std::unique_ptr<forms::TaskDialog> window = Polygon("50 14\n50 15\n49 15\n");
        const TForm11* map = OpenedMap(*window);
        // Above a km² the label takes the window's km² box and six decimals instead of the m² box
        // and two.
        EXPECT_EQ(DrawnRegionLabel(*map->MapView1), Rounded(BoxText(*window, "Edit2"), 6) + " km²");
        window->close();
    }
    {
        const std::unique_ptr<forms::TaskDialog> window =
            Computed<TForm3>({&TForm3::Edit1, &TForm3::Edit2, &TForm3::Edit3, &TForm3::Edit4},
                             {"49", "50", "14", "16"}, &TForm3::Button2);
        const TForm11* map = OpenedMap(*window);
        // This form keeps its km² in Edit5, so only the box differs from the polygon's case.
        EXPECT_EQ(DrawnRegionLabel(*map->MapView1), Rounded(BoxText(*window, "Edit5"), 6) + " km²");
        window->close();
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(" | ").toStdString();
}

TEST(MapLabels, ASelfCrossingPolygonsMapWarnsAsItsWindowDoes) {
    guitest::ErrorCapture errors;
    guitest::Separator separator(",");
    guitest::ChooseBody("WGS84");
    for (const bool crossing : {true, false}) {
        SCOPED_TRACE(crossing ? "a bow tie" : "a square");
        // The same four corners in another order: with 49 14 before 49 15, the sides 50 15 to 49
        // 14 and 49 15 to 50 14 cross in the middle.
        const std::unique_ptr<forms::TaskDialog> window =
            Polygon(crossing ? "50 14\n50 15\n49 14\n49 15\n" : "50 14\n50 15\n49 15\n49 14\n");
        const TForm11* map = OpenedMap(*window);
        const QString warning = static_cast<TForm9*>(window.get())->Label10->text();
        EXPECT_EQ(warning.isEmpty(), !crossing);
        const std::vector<Drawn> calls = Draw(*map->MapView1);
        QStringList lines;
        std::size_t region = 0;
        // Starts past the last index so that the first warning line found always lowers it.
        std::size_t first = calls.size();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            // Overwritten by each region call, so it ends as the last one and the warning has to
            // come after all of them.
            if (calls[i].role == "region")
                region = i;
            if (calls[i].kind == Drawn::Kind::Text && calls[i].role == "warning") {
                lines.push_back(calls[i].text);
                first = std::min(first, i);
                const QRectF inside(0, 0, map->MapView1->width(), map->MapView1->height());
                EXPECT_TRUE(inside.contains(calls[i].box)) << calls[i].text.toStdString();
            }
        }
        // The map may break the warning into several lines; joined by spaces they must give the
        // window's text back. For the square both sides are empty, so a needless warning fails
        // too.
        EXPECT_EQ(lines.join(' '), warning);
        if (crossing) {
            EXPECT_GT(first, region) << "over the region";
        }
        window->close();
    }
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(" | ").toStdString();
}

} // namespace
