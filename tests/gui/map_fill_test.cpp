// The map's areas as drawn: the land filled and the lakes left water at known places on
// the world map and on globes that see the large rings (Antarctica, Afro-Eurasia) whole,
// across the horizon and round the point opposite the centre; and a polygon round the pole
// outlined along its own edges only, on the screen's painter and in the SVG. The expected
// places come from the projections' closed forms, not from map::Projector.

#include "GuiTest.h"

#include "forms/MapDrawing.h"
#include "forms/Unit11_mapa.h"
#include "forms/Unit9_mnohouhelnik.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

using geodesy::GeoPoint;

constexpr double kDegree = std::numbers::pi / 180.0;

map::View MakeView(map::Projection projection, GeoPoint centre, double scale) {
    map::View view;
    view.projection = projection;
    view.width = 800;
    view.height = 600;
    view.centre = centre;
    view.scale = scale;
    return view;
}

// The closed forms: the world map linear in longitude (wrapped about the centre's, the
// edge longitude on the left edge) and latitude; the orthographic globe x = cos φ sin Δλ,
// y = cos φ0 sin φ − sin φ0 cos φ cos Δλ, visible where
// cos c = sin φ0 sin φ + cos φ0 cos φ cos Δλ ≥ 0.
std::optional<QPointF> ClosedForm(const map::View& view, GeoPoint p) {
    const double cx = view.width / 2;
    const double cy = view.height / 2;
    // Into [−180°, 180°): the edge longitude on the left edge.
    double dLon = std::remainder(p.lon - view.centre.lon, 360.0);
    if (dLon >= 180)
        dLon -= 360;
    if (view.projection == map::Projection::World)
        return QPointF(cx + view.scale * dLon * kDegree,
                       cy - view.scale * (p.lat - view.centre.lat) * kDegree);
    dLon *= kDegree;
    const double phi = p.lat * kDegree;
    const double phi0 = view.centre.lat * kDegree;
    const double cosC =
        std::sin(phi0) * std::sin(phi) + std::cos(phi0) * std::cos(phi) * std::cos(dLon);
    if (cosC < 0)
        return std::nullopt;
    const double x = std::cos(phi) * std::sin(dLon);
    const double y =
        std::cos(phi0) * std::sin(phi) - std::sin(phi0) * std::cos(phi) * std::cos(dLon);
    return QPointF(cx + view.scale * x, cy - view.scale * y);
}

QImage Paint(const map::View& view, const forms::MapContent& content) {
    QImage image(static_cast<int>(view.width), static_cast<int>(view.height),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    forms::PainterCanvas canvas(painter);
    forms::DrawMap(canvas, view, content, forms::Prepare(content.geometry));
    painter.end();
    return image;
}

// The pixel a point lies in.
QPoint PixelOf(QPointF at) {
    return {static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y()))};
}

double ColourDistance(QRgb pixel, const QColor& colour) {
    return std::hypot(qRed(pixel) - colour.red(), qGreen(pixel) - colour.green(),
                      qBlue(pixel) - colour.blue());
}

TEST(MapFill, LandIsFilledAndLakesAreWater) {
    const double worldScale = 800 / (2 * std::numbers::pi);
    const struct {
        const char* view;
        map::View at;
    } views[] = {
        {"world", MakeView(map::Projection::World, {0, 0}, worldScale)},
        {"globe over Europe", MakeView(map::Projection::Globe, {50, 15}, 250)},
        {"globe over Antarctica", MakeView(map::Projection::Globe, {-90, 0}, 250)},
        // Antarctica across the horizon, its pole in view.
        {"globe over the South Atlantic", MakeView(map::Projection::Globe, {-10, 0}, 250)},
        // Afro-Eurasia's ring round the point opposite the centre (0°, 20° E, in the Congo).
        {"globe over the Pacific", MakeView(map::Projection::Globe, {0, -160}, 250)},
        // Zoomed in: the rings reach far beyond the window.
        {"globe over Praha zoomed", MakeView(map::Projection::Globe, {50.08, 14.42}, 20000)},
    };
    // Places between the graticule's lines, at least a few pixels from any coast.
    const struct {
        const char* name;
        GeoPoint place;
        bool land;
    } places[] = {
        {"Praha", {50.0875, 14.4214}, true},
        {"Kladno", {50.147, 14.103}, true},
        {"near the South Pole", {-88.5, 15}, true},
        {"Antarctica, Queen Maud Land", {-80, 5}, true},
        {"Kamchatka", {56, 160}, true},
        {"the Sahara", {23, 10}, true},
        {"the Pacific", {8, -145}, false},
        {"the Pacific off Chile", {-40, -100}, false},
        {"the South Atlantic", {-50, 5}, false},
        {"the Caspian Sea", {42, 50.5}, false},
        {"Lake Victoria", {-1.5, 33}, false},
    };
    forms::MapContent content;
    content.bodyName = QStringLiteral("WGS84");
    int checked = 0;
    for (const auto& view : views) {
        const QImage image = Paint(view.at, content);
        for (const auto& place : places) {
            const std::optional<QPointF> at = ClosedForm(view.at, place.place);
            // In the picture, and on the globe not foreshortened into the rim.
            if (!at || at->x() < 20 || at->x() > view.at.width - 20 || at->y() < 20 ||
                at->y() > view.at.height - 20)
                continue;
            if (view.at.projection == map::Projection::Globe &&
                std::hypot(at->x() - 400, at->y() - 300) > view.at.scale - 8)
                continue;
            const QRgb pixel = image.pixel(PixelOf(*at));
            const double toLand = ColourDistance(pixel, forms::kMapLand);
            const double toWater = ColourDistance(pixel, forms::kMapWater);
            EXPECT_LT(place.land ? toLand : toWater, 10.0)
                << view.view << ": " << place.name << " at " << at->x() << ", " << at->y() << " is "
                << QColor(pixel).name().toStdString();
            ++checked;
        }
    }
    EXPECT_GE(checked, 30);
}

// A polygon's map as its window computes it.
forms::MapContent PolygonContent(TForm9& window, const char* vertices) {
    window.Table1->setRowCount(0);
    window.InsertVertexText(0, vertices);
    window.Button2->click();
    window.show();
    window.ButtonMapa->click();
    return window.MapWindow()->MapView1->Content();
}

// The stroked paths of the region in an SVG (any class that starts with "region" and has a
// stroke), as segments.
std::vector<QLineF> StrokedRegionSegments(const QByteArray& svg) {
    std::vector<QLineF> segments;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            xml.name() != QStringLiteral("path"))
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (!attributes.value("class").startsWith(QStringLiteral("region")) ||
            attributes.value("stroke") == QStringLiteral("none"))
            continue;
        // "M x y L x y … Z": a letter joined to the first number of its point.
        const QStringList tokens = attributes.value("d").toString().split(' ', Qt::SkipEmptyParts);
        std::optional<QPointF> previous;
        std::optional<QPointF> start;
        for (qsizetype i = 0; i < tokens.size(); ++i) {
            const QString& token = tokens[i];
            if (token == QStringLiteral("Z")) {
                if (previous && start)
                    segments.emplace_back(*previous, *start);
                previous.reset();
                continue;
            }
            const QPointF point(token.mid(1).toDouble(), tokens[++i].toDouble());
            if (token.startsWith('M'))
                start = point;
            else if (previous)
                segments.emplace_back(*previous, point);
            previous = point;
        }
    }
    return segments;
}

double DistanceToSegment(QPointF p, const QLineF& segment) {
    const QPointF ab = segment.p2() - segment.p1();
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0
                         ? std::clamp(QPointF::dotProduct(p - segment.p1(), ab) / length2, 0.0, 1.0)
                         : 0.0;
    const QPointF q = segment.p1() + t * ab - p;
    return std::hypot(q.x(), q.y());
}

// The ring's edges in pixels by the closed forms: on the world map each also shifted by a
// whole turn, so that an edge across the map's edge is there on both sides.
std::vector<QLineF> RingEdges(const map::View& view, const std::vector<GeoPoint>& ring) {
    std::vector<QLineF> edges;
    const double turn = 2 * std::numbers::pi * view.scale;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const GeoPoint a = ring[i];
        GeoPoint b = ring[(i + 1) % ring.size()];
        b.lon = a.lon + std::remainder(b.lon - a.lon, 360.0);
        const std::optional<QPointF> pa = ClosedForm(view, a);
        const std::optional<QPointF> pb = ClosedForm(view, b);
        if (view.projection == map::Projection::Globe) {
            if (pa && pb)
                edges.emplace_back(*pa, *pb);
            continue;
        }
        // b as far from a as its longitude is, not wrapped.
        const QPointF step((b.lon - a.lon) * kDegree * view.scale, pb->y() - pa->y());
        for (const double shift : {-turn, 0.0, turn})
            edges.emplace_back(*pa + QPointF(shift, 0), *pa + QPointF(shift, 0) + step);
    }
    return edges;
}

double DistanceToEdges(QPointF p, const std::vector<QLineF>& edges) {
    double best = 1e300;
    for (const QLineF& edge : edges)
        best = std::min(best, DistanceToSegment(p, edge));
    return best;
}

// The region's outline colour, nearly opaque: not its pale fill over water, land or the
// graticule.
bool IsOutline(QRgb pixel) {
    return qRed(pixel) > 150 && qGreen(pixel) < 170 && qBlue(pixel) < 110;
}

TEST(MapFill, APolygonRoundThePoleIsOutlinedAlongItsEdgesOnly) {
    guitest::ErrorCapture errors;
    guitest::Separator separator(",");
    guitest::ChooseBody("WGS84");
    TForm9 window;
    const forms::MapContent content = PolygonContent(window, "80 0\n80 90\n80 180\n80 -90\n");
    ASSERT_TRUE(errors.messages.isEmpty()) << errors.messages.join(" | ").toStdString();
    const std::vector<GeoPoint>& ring = content.geometry.region;
    ASSERT_GT(ring.size(), 4u);

    const struct {
        const char* name;
        map::View view;
        // Where the closing pieces ran: along the map's edges and the seam at the first
        // vertex (its longitude, from it to the pole), or along the horizon.
        std::vector<GeoPoint> notOutlined;
    } rows[] = {
        {"world",
         MakeView(map::Projection::World, {0, 0}, 800 / (2 * std::numbers::pi)),
         {{85, 0}, {87, 0}, {89.6, 45}, {89.6, -135}}},
        // The ring's far half hidden: its near half closed along the rim over the pole,
        // 15 px from the ring (a window tall enough to show the disc's top).
        {"globe",
         [] {
             map::View view = MakeView(map::Projection::Globe, {0, 0}, 1000);
             view.height = 2100;
             return view;
         }(),
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<QLineF> edges = RingEdges(row.view, ring);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            forms::SvgCanvas canvas(buffer, row.view.width, row.view.height);
            forms::DrawMap(canvas, row.view, content, forms::Prepare(content.geometry));
        }
        const std::vector<QLineF> stroked = StrokedRegionSegments(buffer.data());
        ASSERT_FALSE(stroked.empty());
        double worst = 0;
        QLineF worstSegment;
        for (const QLineF& segment : stroked) {
            for (const double t : {0.0, 0.5, 1.0}) {
                const double d = DistanceToEdges(segment.pointAt(t), edges);
                if (d > worst) {
                    worst = d;
                    worstSegment = segment;
                }
            }
        }
        EXPECT_LT(worst, 1.0) << "a stroke from " << worstSegment.x1() << ", " << worstSegment.y1()
                              << " to " << worstSegment.x2() << ", " << worstSegment.y2();

        // On the painter: the outline on the ring, none where the pieces were closed. The
        // area's label sits at its middle, the pole, and the vertices' names beside them,
        // over the outline there.
        const QImage image = Paint(row.view, content);
        const auto covered = [&](QPointF at) {
            const std::optional<QPointF> label = ClosedForm(row.view, {90, 0});
            if (label && std::abs(at.x() - label->x()) < 100 && std::abs(at.y() - label->y()) < 20)
                return true;
            for (const tasks::Geometry::Mark& mark : content.geometry.marks) {
                const std::optional<QPointF> dot = ClosedForm(row.view, mark.at);
                if (dot && at.x() > dot->x() - 6 && at.x() < dot->x() + 25 &&
                    std::abs(at.y() - dot->y()) < 20)
                    return true;
            }
            return false;
        };
        int onRing = 0;
        for (std::size_t i = 0; i < ring.size(); i += ring.size() / 256) {
            const std::optional<QPointF> at = ClosedForm(row.view, ring[i]);
            if (!at || at->x() < 2 || at->x() > row.view.width - 2 || at->y() < 2 ||
                at->y() > row.view.height - 2 || covered(*at))
                continue;
            // The line, 1.5 px wide and antialiased, in the point's pixel or one beside it.
            const QPoint p = PixelOf(*at);
            bool outlined = false;
            for (const QPoint d :
                 {QPoint(0, 0), QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                outlined = outlined || IsOutline(image.pixel(p + d));
            EXPECT_TRUE(outlined) << "vertex " << i << " at " << at->x() << ", " << at->y();
            ++onRing;
        }
        EXPECT_GE(onRing, 4);
        for (const GeoPoint place : row.notOutlined) {
            const QPointF at = *ClosedForm(row.view, place);
            const QRgb pixel = image.pixel(PixelOf(at));
            EXPECT_FALSE(IsOutline(pixel))
                << place.lat << " " << place.lon << " at " << at.x() << ", " << at.y() << " is "
                << QColor(pixel).name().toStdString();
        }
    }
    window.close();
}

} // namespace
