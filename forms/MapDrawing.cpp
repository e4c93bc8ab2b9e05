#include "forms/MapDrawing.h"

#include "angles/Dmsfunkce.h"
#include "geodesy/units.h"
#include "map/Arrow.h"
#include "map/Labels.h"
#include "platform/NumberText.h"

#include <QFile>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace forms {

// --- The painter ------------------------------------------------------------------------

namespace {

// One buffer of points for QPainter, reused piece after piece.
const std::vector<QPointF>& PointsOf(std::span<const map::Pixel> piece) {
    thread_local std::vector<QPointF> points;
    points.resize(piece.size());
    for (std::size_t i = 0; i < piece.size(); ++i)
        points[i] = {piece[i].x, piece[i].y};
    return points;
}

} // namespace

void PainterCanvas::Lines(const map::PixelPaths& paths, const QPen& pen, const char*) {
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::vector<QPointF>& points = PointsOf(paths[i]);
        painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
    }
}

void PainterCanvas::Area(const map::PixelPaths& pieces, const QBrush& brush, bool edgesDrawn,
                         const char*) {
    // Whole polygons into a path reserved at once: point by point (lineTo) takes the land
    // half as long again.
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.reserve(static_cast<int>(pieces.points.size() + 2 * pieces.size()));
    thread_local QPolygonF polygon;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::span<const map::Pixel> piece = pieces[i];
        polygon.resize(static_cast<qsizetype>(piece.size()));
        for (std::size_t k = 0; k < piece.size(); ++k)
            polygon[static_cast<qsizetype>(k)] = {piece[k].x, piece[k].y};
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    const bool antialiased = painter_.testRenderHint(QPainter::Antialiasing);
    if (edgesDrawn)
        painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(brush);
    painter_.drawPath(path);
    painter_.setRenderHint(QPainter::Antialiasing, antialiased);
}

void PainterCanvas::Ellipse(QPointF centre, double rx, double ry, const QPen& pen,
                            const QBrush& brush, const char*) {
    painter_.setPen(pen);
    painter_.setBrush(brush);
    painter_.drawEllipse(centre, rx, ry);
}

void PainterCanvas::Rect(const QRectF& rect, const QPen& pen, const QBrush& brush, const char*) {
    painter_.setPen(pen);
    painter_.setBrush(brush);
    painter_.drawRect(rect);
}

void PainterCanvas::Polygon(const std::vector<QPointF>& points, const QPen& pen,
                            const QBrush& brush, const char*) {
    painter_.setPen(pen);
    painter_.setBrush(brush);
    painter_.drawPolygon(points.data(), static_cast<int>(points.size()));
}

void PainterCanvas::Text(QPointF at, const QString& text, const QFont& font, const QColor& colour,
                         const char*) {
    painter_.setFont(font);
    painter_.setPen(colour);
    painter_.drawText(at, text);
}

// --- The SVG writer ---------------------------------------------------------------------

struct SvgCanvas::Writer {
    explicit Writer(QIODevice& device) : xml(&device) {}
    QXmlStreamWriter xml;
};

namespace {

// Coordinates to a hundredth of a pixel, with a point whatever the locale.
QString Number(double value) {
    return QString::number(value, 'f', 2);
}

void Stroke(QXmlStreamWriter& xml, const QPen& pen) {
    if (pen.style() == Qt::NoPen) {
        xml.writeAttribute("stroke", "none");
        return;
    }
    xml.writeAttribute("stroke", pen.color().name(QColor::HexRgb));
    if (pen.color().alphaF() < 1.0)
        xml.writeAttribute("stroke-opacity", Number(pen.color().alphaF()));
    xml.writeAttribute("stroke-width", Number(pen.widthF()));
    xml.writeAttribute("stroke-linejoin", "round");
    xml.writeAttribute("stroke-linecap", "round");
}

void Fill(QXmlStreamWriter& xml, const QBrush& brush) {
    if (brush.style() == Qt::NoBrush) {
        xml.writeAttribute("fill", "none");
        return;
    }
    xml.writeAttribute("fill", brush.color().name(QColor::HexRgb));
    if (brush.color().alphaF() < 1.0)
        xml.writeAttribute("fill-opacity", Number(brush.color().alphaF()));
}

QString PathData(const map::PixelPaths& paths, bool closed) {
    QString d;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::span<const map::Pixel> piece = paths[i];
        for (std::size_t k = 0; k < piece.size(); ++k)
            d += (k == 0 ? QStringLiteral("M") : QStringLiteral(" L")) + Number(piece[k].x) + ' ' +
                 Number(piece[k].y);
        d += closed ? QStringLiteral(" Z ") : QStringLiteral(" ");
    }
    return d.trimmed();
}

} // namespace

SvgCanvas::SvgCanvas(QIODevice& device, double width, double height)
    : writer_(std::make_unique<Writer>(device)) {
    QXmlStreamWriter& xml = writer_->xml;
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("svg");
    xml.writeDefaultNamespace("http://www.w3.org/2000/svg");
    xml.writeAttribute("version", "1.1");
    xml.writeAttribute("width", Number(width));
    xml.writeAttribute("height", Number(height));
    xml.writeAttribute("viewBox", "0 0 " + Number(width) + ' ' + Number(height));
    // What lies outside the window's rectangle is not in the picture.
    xml.writeStartElement("defs");
    xml.writeStartElement("clipPath");
    xml.writeAttribute("id", "view");
    xml.writeEmptyElement("rect");
    xml.writeAttribute("width", Number(width));
    xml.writeAttribute("height", Number(height));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement("g");
    xml.writeAttribute("clip-path", "url(#view)");
}

SvgCanvas::~SvgCanvas() {
    writer_->xml.writeEndElement(); // g
    writer_->xml.writeEndElement(); // svg
    writer_->xml.writeEndDocument();
}

void SvgCanvas::Lines(const map::PixelPaths& paths, const QPen& pen, const char* role) {
    if (paths.size() == 0)
        return;
    QXmlStreamWriter& xml = writer_->xml;
    xml.writeEmptyElement("path");
    xml.writeAttribute("class", role);
    xml.writeAttribute("d", PathData(paths, false));
    xml.writeAttribute("fill", "none");
    Stroke(xml, pen);
}

void SvgCanvas::Area(const map::PixelPaths& pieces, const QBrush& brush, bool, const char* role) {
    if (pieces.size() == 0)
        return;
    QXmlStreamWriter& xml = writer_->xml;
    xml.writeEmptyElement("path");
    xml.writeAttribute("class", role);
    xml.writeAttribute("d", PathData(pieces, true));
    xml.writeAttribute("fill-rule", "evenodd");
    Fill(xml, brush);
    xml.writeAttribute("stroke", "none");
}

void SvgCanvas::Ellipse(QPointF centre, double rx, double ry, const QPen& pen, const QBrush& brush,
                        const char* role) {
    QXmlStreamWriter& xml = writer_->xml;
    xml.writeEmptyElement("ellipse");
    xml.writeAttribute("class", role);
    xml.writeAttribute("cx", Number(centre.x()));
    xml.writeAttribute("cy", Number(centre.y()));
    xml.writeAttribute("rx", Number(rx));
    xml.writeAttribute("ry", Number(ry));
    Fill(xml, brush);
    Stroke(xml, pen);
}

void SvgCanvas::Rect(const QRectF& rect, const QPen& pen, const QBrush& brush, const char* role) {
    QXmlStreamWriter& xml = writer_->xml;
    xml.writeEmptyElement("rect");
    xml.writeAttribute("class", role);
    xml.writeAttribute("x", Number(rect.x()));
    xml.writeAttribute("y", Number(rect.y()));
    xml.writeAttribute("width", Number(rect.width()));
    xml.writeAttribute("height", Number(rect.height()));
    Fill(xml, brush);
    Stroke(xml, pen);
}

void SvgCanvas::Polygon(const std::vector<QPointF>& points, const QPen& pen, const QBrush& brush,
                        const char* role) {
    QXmlStreamWriter& xml = writer_->xml;
    QString list;
    for (const QPointF& point : points)
        list += Number(point.x()) + ',' + Number(point.y()) + ' ';
    xml.writeEmptyElement("polygon");
    xml.writeAttribute("class", role);
    xml.writeAttribute("points", list.trimmed());
    Fill(xml, brush);
    Stroke(xml, pen);
}

void SvgCanvas::Text(QPointF at, const QString& text, const QFont& font, const QColor& colour,
                     const char* role) {
    QXmlStreamWriter& xml = writer_->xml;
    xml.writeStartElement("text");
    xml.writeAttribute("class", role);
    // The labels' double spaces, as painted.
    xml.writeAttribute("xml:space", "preserve");
    xml.writeAttribute("x", Number(at.x()));
    xml.writeAttribute("y", Number(at.y()));
    xml.writeAttribute("font-family", font.family() + ", sans-serif");
    xml.writeAttribute("font-size",
                       Number(font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4 / 3));
    if (font.bold())
        xml.writeAttribute("font-weight", "bold");
    xml.writeAttribute("fill", colour.name(QColor::HexRgb));
    xml.writeCharacters(text);
    xml.writeEndElement();
}

// --- The data ---------------------------------------------------------------------------

const std::vector<PreparedLine>& Coastlines() {
    static const std::vector<PreparedLine> lines = [] {
        std::vector<PreparedLine> prepared;
        QFile file(QStringLiteral(":/coastlines.bin"));
        if (!file.open(QIODevice::ReadOnly))
            return prepared;
        const QByteArray bytes = file.readAll();
        const std::span<const unsigned char> data(
            reinterpret_cast<const unsigned char*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size()));
        // Read while painting: a damaged file draws no coasts rather than throwing into
        // Qt's event loop (the tests read the shipped file).
        try {
            for (const map::CoastLine& line : map::DecodeCoastlines(data))
                prepared.push_back({line.kind, map::Prepare(line.points)});
        } catch (const std::exception&) {
            prepared.clear();
        }
        return prepared;
    }();
    return lines;
}

PreparedContent Prepare(const tasks::Geometry& geometry) {
    PreparedContent prepared;
    for (const tasks::Geometry::Line& line : geometry.lines)
        prepared.lines.push_back({line.kind, map::Prepare(line.points)});
    prepared.region = map::Prepare(geometry.region);
    prepared.outline = prepared.region;
    if (!prepared.outline.empty())
        prepared.outline.push_back(prepared.outline.front());
    return prepared;
}

namespace {

// Points of a long line that a fit looks at: enough to follow its turns.
constexpr std::size_t kFitPointsPerLine = 2000;
// Pixels kept free round a fitted result.
constexpr double kFitMargin = 48.0;
// A result of single points is shown this far across the window's shorter side.
constexpr double kPointViewAngle = 1000.0 / 6371.0; // radians: 1000 km on the Earth

} // namespace

std::vector<geodesy::GeoPoint> ResultPoints(const tasks::Geometry& geometry) {
    std::vector<geodesy::GeoPoint> points;
    auto add = [&](const std::vector<geodesy::GeoPoint>& line) {
        const std::size_t stride = std::max<std::size_t>(1, line.size() / kFitPointsPerLine);
        for (std::size_t i = 0; i < line.size(); i += stride)
            points.push_back(line[i]);
        if (!line.empty())
            points.push_back(line.back());
    };
    for (const tasks::Geometry::Line& line : geometry.lines)
        if (line.kind == tasks::Geometry::LineKind::Geodesic)
            add(line.points);
    add(geometry.region);
    for (const tasks::Geometry::Mark& mark : geometry.marks)
        points.push_back(mark.at);
    return points;
}

map::View FitResult(const map::View& base, const tasks::Geometry& geometry) {
    map::View view = map::Fit(base, ResultPoints(geometry), kFitMargin);
    if (geometry.lines.empty() && geometry.region.empty())
        view.scale = std::min(view.scale, std::min(view.width, view.height) / kPointViewAngle);
    return view;
}

// --- The drawing ------------------------------------------------------------------------

namespace {

const QColor kOutside(0xf4, 0xf4, 0xf2);
const QColor kRim(0x8a, 0xa4, 0xb8);
const QColor kGraticule(0xb4, 0xc4, 0xd2);
const QColor kGraticuleText(0x6a, 0x7e, 0x90);
const QColor kCoast(0x4a, 0x66, 0x80);
const QColor kBorder(0xa0, 0x84, 0xa8);
const QColor kGeodesic(0xd0, 0x18, 0x18);
const QColor kMetLine(0xe8, 0x8a, 0x00);
const QColor kRegionLine(0xc0, 0x70, 0x00);
const QColor kRegionFill(0xff, 0xaa, 0x00, 0x55);
const QColor kText(0x20, 0x20, 0x20);
const QColor kHalo(0xff, 0xff, 0xff, 0xc8);

constexpr double kArrowLength = 36.0;
constexpr double kArrowHead = 8.0;
constexpr double kMarkRadius = 4.0;
constexpr double kScaleBarLongest = 160.0;

QFont MapFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QPen Pen(const QColor& colour, double width) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QPointF Point(const map::Pixel& pixel) {
    return {pixel.x, pixel.y};
}

// Text on a pale halo, so that it reads over lines and coasts.
void HaloText(Canvas& canvas, QPointF at, const QString& text, const QFont& font,
              const char* role) {
    const QFontMetricsF metrics(font);
    const QRectF box(at.x() - 2, at.y() - metrics.ascent() - 1, metrics.horizontalAdvance(text) + 4,
                     metrics.height() + 2);
    canvas.Rect(box, Qt::NoPen, kHalo, "halo");
    canvas.Text(at, text, font, kText, role);
}

// The body's disc or rectangle: filled with water (`rim` false), or its edge alone, drawn
// again over the land, whose fill is not antialiased.
void DrawBody(Canvas& canvas, const map::View& view, const map::Projector& projector, bool rim) {
    const QPen pen = rim ? Pen(kRim, 1) : QPen(Qt::NoPen);
    const QBrush brush = rim ? QBrush(Qt::NoBrush) : QBrush(kMapWater);
    const char* role = rim ? "rim" : "body";
    if (!rim)
        canvas.Rect({0, 0, view.width, view.height}, Qt::NoPen, kOutside, "background");
    const map::Pixel centre = *projector(geodesy::GeoPoint{0.0, view.centre.lon});
    if (view.projection == map::Projection::Globe) {
        canvas.Ellipse({view.width / 2, view.height / 2}, view.scale, view.scale, pen, brush, role);
    } else {
        const double halfTurn = std::numbers::pi * view.scale;
        canvas.Rect({centre.x - halfTurn, centre.y - halfTurn / 2, 2 * halfTurn, halfTurn}, pen,
                    brush, role);
    }
}

// --- Where the texts go -----------------------------------------------------------------
//
// Everything a repaint draws is projected and its texts placed before anything is drawn:
// the texts are placed in the order of their importance (the points', the region's, the
// graticule's last, so that it yields) but drawn in layers (the graticule's under all).

const QColor kWarningText(0x9a, 0x10, 0x10);

// Pixels between a point's disc and its label; and a label's distance at the end of a
// leader, where none of the places next to its point is free.
constexpr double kLabelDistance = 3.0;
constexpr double kLeaderDistance = 28.0;
// The graticule's labels keep further apart than the others: they are many, and quieter.
constexpr double kGraticuleSpacing = 4.0;
// A label keeps clear of the strokes of the lines within its reach of its point; strokes
// of a line drawn finer than this are merged, which bounds their number.
constexpr double kStrokeStep = 4.0;
// Room kept at the window's edges by the corner texts.
constexpr double kCornerMargin = 8.0;

map::Box BoxOf(const QRectF& rect) {
    return {rect.left(), rect.top(), rect.right(), rect.bottom()};
}

QRectF RectOf(const map::Box& box) {
    return {box.left, box.top, box.Width(), box.Height()};
}

// The box a text keeps clear: its line's height and advance, and a halo's rim round them.
QRectF TextBox(QPointF at, const QString& text, const QFontMetricsF& metrics) {
    return {at.x() - 2, at.y() - metrics.ascent() - 1, metrics.horizontalAdvance(text) + 4,
            metrics.height() + 2};
}

// A text as the layout placed it.
struct PlacedText {
    QPointF at; // the start of its baseline
    QString text;
    QFont font;
    const char* role;
};

// A line projected for this repaint.
struct DrawnLine {
    map::PixelPaths paths;
    QPen pen;
    const char* role;
};

// A point, its arrow and its texts (the name, then the label, on one line on a halo).
struct PlacedMark {
    map::Pixel at;
    std::optional<map::Pixel> tip; // the azimuth arrow's end, where it has one
    std::optional<QRectF> halo;    // none: no text found room
    std::vector<PlacedText> texts;
    std::optional<std::pair<map::Pixel, map::Pixel>> leader; // from the point to the halo
};

// The scale bar and the body's name, in the lower corners.
struct Corners {
    map::ScaleBar bar;
    QRectF barBox;
    QString barText;
    QPointF bodyAt;
};

struct Layout {
    std::vector<PlacedText> graticule;
    map::PixelPaths region;        // the pieces to fill
    map::PixelPaths regionOutline; // the ring's own edges
    std::vector<DrawnLine> lines;
    std::vector<PlacedMark> marks;
    std::optional<PlacedText> regionLabel;
    Corners corners;
    std::vector<PlacedText> warning; // lines of the result's warning, top left
    QRectF warningBox;
    DrawingCounts counts;
};

QFont GraticuleFont() {
    return MapFont(10);
}

// How round an angle is: the coarsest of these steps (degrees) it is a whole multiple of.
double Roundness(double degrees) {
    static constexpr double kSteps[] = {90,        30,         10,        5,         2,
                                        1,         1.0 / 2,    1.0 / 3,   1.0 / 6,   1.0 / 12,
                                        1.0 / 30,  1.0 / 60,   1.0 / 120, 1.0 / 180, 1.0 / 360,
                                        1.0 / 720, 1.0 / 1800, 1.0 / 3600};
    for (const double step : kSteps) {
        const double multiple = degrees / step;
        if (std::fabs(multiple - std::round(multiple)) < 1e-6)
            return step;
    }
    return 0.0;
}

// The globe's parallel the meridians are labelled along: the centre's; but near a pole,
// where that is a small ring round it that the labels crowd, the parallel whose ring has a
// radius of about a third of the window's shorter side (at most 60° from the pole).
double MeridianLabelLatitude(const map::View& view) {
    const double ring = 0.35 * std::min(view.width, view.height) / view.scale;
    const double fromPole =
        std::asin(std::min(ring, std::sin(std::numbers::pi / 3))) * 180.0 / std::numbers::pi;
    if (90.0 - std::fabs(view.centre.lat) >= fromPole)
        return view.centre.lat;
    return std::copysign(90.0 - fromPole, view.centre.lat);
}

// Parallels labelled along the centre's meridian (the world map: its left edge), meridians
// along a parallel (the world map: its top edge). A label that would touch another text, a
// point or an arrow is left out; the rounder angles are placed first, so that where not
// all have room the labels kept are 0°, 30°, 60°, ... rather than every few.
void PlaceGraticuleLabels(Layout& layout, map::LabelPlacer& placer, const map::View& view,
                          const map::Projector& projector, const map::Graticule& graticule) {
    const QFont font = GraticuleFont();
    const QFontMetricsF metrics(font);
    const bool world = view.projection == map::Projection::World;
    struct Offer {
        QPointF at;
        double degrees;
        double step;
        double roundness;
    };
    std::vector<Offer> offers;
    auto offer = [&](QPointF at, double degrees, double step) {
        // Only labels that may lie in the window are written out and measured.
        if (at.x() >= 0 && at.x() <= view.width && at.y() >= 0 && at.y() <= view.height)
            offers.push_back({at, degrees, step, Roundness(degrees)});
    };
    for (double lat : graticule.parallels) {
        const std::optional<map::Pixel> at = projector(geodesy::GeoPoint{lat, view.centre.lon});
        if (at)
            offer({world ? 4.0 : at->x + 3, at->y - 3}, lat, graticule.latStep);
    }
    const double along = world ? 0.0 : MeridianLabelLatitude(view);
    for (double lon : graticule.meridians) {
        const double wrapped = std::remainder(lon, 360.0);
        const std::optional<map::Pixel> at = projector(geodesy::GeoPoint{along, wrapped});
        if (at)
            offer({at->x + 3, world ? 4.0 + metrics.ascent() : at->y + 12},
                  geodesy::WrapLongitude(lon), graticule.lonStep);
    }
    std::stable_sort(offers.begin(), offers.end(),
                     [](const Offer& a, const Offer& b) { return a.roundness > b.roundness; });
    layout.counts.labelsOffered += offers.size();
    for (const Offer& o : offers) {
        QString text = GraticuleLabel(o.degrees, o.step);
        if (placer.PlaceAt(BoxOf(TextBox(o.at, text, metrics)), kGraticuleSpacing))
            layout.graticule.push_back({o.at, std::move(text), font, "graticule-label"});
    }
}

void DrawGraticule(Canvas& canvas, const map::View& view, const map::Projector& projector,
                   const map::Graticule& graticule, const Layout& layout) {
    map::PixelPaths paths;
    for (const std::vector<geodesy::GeoPoint>& line : map::GraticulePolylines(view, graticule))
        projector.Polyline(std::span<const geodesy::GeoPoint>(line), paths);
    canvas.Lines(paths, Pen(kGraticule, 0.8), "graticule");
    for (const PlacedText& label : layout.graticule)
        canvas.Text(label.at, label.text, label.font, kGraticuleText, label.role);
}

// The land: every shoreline's ring in one area, so that the odd-even rule leaves the lakes
// (inside the land's rings) water and fills their islands again. Open coasts close as
// map::Projector::Ring closes them: Antarctica's round the pole, the lines cut at the 180th
// meridian along it.
void DrawLand(Canvas& canvas, const map::Projector& projector) {
    map::PixelPaths land;
    for (const PreparedLine& line : Coastlines())
        if (map::IsShore(line.kind))
            projector.Ring(std::span<const map::SpherePoint>(line.points), land);
    canvas.Area(land, kMapLand, true, "land");
}

void DrawCoastlines(Canvas& canvas, const map::Projector& projector) {
    map::PixelPaths coasts;
    map::PixelPaths lakes;
    map::PixelPaths borders;
    for (const PreparedLine& line : Coastlines()) {
        map::PixelPaths& paths = line.kind == map::CoastLine::Kind::Coast    ? coasts
                                 : line.kind == map::CoastLine::Kind::Border ? borders
                                                                             : lakes;
        projector.Polyline(std::span<const map::SpherePoint>(line.points), paths);
    }
    canvas.Lines(borders, Pen(kBorder, 0.9), "border");
    canvas.Lines(lakes, Pen(kCoast, 0.7), "lake");
    canvas.Lines(coasts, Pen(kCoast, 1.0), "coast");
}

// The lines and the region, projected.
void ProjectLines(Layout& layout, const map::Projector& projector,
                  const PreparedContent& prepared) {
    if (!prepared.region.empty()) {
        projector.Ring(std::span<const map::SpherePoint>(prepared.region), layout.region);
        projector.Polyline(std::span<const map::SpherePoint>(prepared.outline),
                           layout.regionOutline);
    }
    // The lines met first, the geodesics over them.
    for (bool geodesics : {false, true}) {
        for (const PreparedContent::Line& line : prepared.lines) {
            const bool geodesic = line.kind == tasks::Geometry::LineKind::Geodesic;
            if (geodesic != geodesics)
                continue;
            DrawnLine drawn;
            projector.Polyline(std::span<const map::SpherePoint>(line.points), drawn.paths);
            drawn.role = geodesic                                           ? "geodesic"
                         : line.kind == tasks::Geometry::LineKind::Parallel ? "parallel"
                                                                            : "meridian";
            drawn.pen = Pen(geodesic ? kGeodesic : kMetLine, geodesic ? 2.0 : 2.5);
            layout.lines.push_back(std::move(drawn));
        }
    }
}

Corners MeasureCorners(const map::View& view, const MapContent& content) {
    Corners corners;
    corners.bar = map::ChooseScaleBar(view, kScaleBarLongest, content.radiusMetres);
    const double y = view.height - 12;
    corners.barBox = {12 - 4, y - 22, corners.bar.pixels + 8, 26};
    corners.barText =
        QString::fromStdString(platform::GeneralText(corners.bar.metres / 1000.0)) + " km";
    const QFontMetricsF metrics(MapFont(11));
    corners.bodyAt = {view.width - 10 - metrics.horizontalAdvance(content.bodyName), y};
    return corners;
}

// The warning's words in lines that fit the window, at its top left.
void LayOutWarning(Layout& layout, const map::View& view, const std::string& warning) {
    if (warning.empty())
        return;
    const QFont font = MapFont(11, true);
    const QFontMetricsF metrics(font);
    const double widest = std::max(view.width - 2 * kCornerMargin - 4, 40.0);
    QStringList lines;
    for (const QString& word : QString::fromStdString(warning).split(' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.back() + ' ' + word) <= widest)
            lines.back() += ' ' + word;
        else
            lines.push_back(word);
    }
    double y = kCornerMargin + 1 + metrics.ascent();
    for (const QString& line : lines) {
        const QPointF at(kCornerMargin + 2, y);
        layout.warningBox = layout.warningBox.united(TextBox(at, line, metrics));
        layout.warning.push_back({at, line, font, "warning"});
        y += metrics.lineSpacing();
    }
}

// The texts of a point: its name, then its label; or the name alone.
std::vector<PlacedText> MarkTexts(const tasks::Geometry::Mark& mark, bool withLabel) {
    std::vector<PlacedText> texts;
    if (!mark.name.empty())
        texts.push_back({{}, QString::fromStdString(mark.name), MapFont(12, true), "point-name"});
    if (withLabel && !mark.label.empty())
        texts.push_back({{}, QString::fromStdString(mark.label), MapFont(11), "point-label"});
    return texts;
}

// The size of texts set on one line, 6 px apart, on a halo.
QSizeF TextsSize(const std::vector<PlacedText>& texts) {
    double width = 0.0;
    double height = 0.0;
    for (const PlacedText& text : texts) {
        const QFontMetricsF metrics(text.font);
        width += metrics.horizontalAdvance(text.text) + (width > 0.0 ? 6.0 : 0.0);
        height = std::max(height, metrics.height());
    }
    return {width + 4, height + 2};
}

// Puts the texts on one baseline inside their halo.
void SetTexts(std::vector<PlacedText>& texts, const QRectF& halo) {
    double ascent = 0.0;
    for (const PlacedText& text : texts)
        ascent = std::max(ascent, QFontMetricsF(text.font).ascent());
    double x = halo.left() + 2;
    for (PlacedText& text : texts) {
        text.at = {x, halo.top() + 1 + ascent};
        x += QFontMetricsF(text.font).horizontalAdvance(text.text) + 6;
    }
}

// The points' discs, arrows and labels. What the labels keep clear of is taken first: the
// points, their arrows, the lines and the region's outline near them. Then the labels,
// the task's result (its last point) first: the whole label next to its point, else at the
// end of a leader, else the name alone next to the point.
void PlaceMarks(Layout& layout, map::LabelPlacer& placer, const map::Projector& projector,
                const MapContent& content) {
    const std::vector<tasks::Geometry::Mark>& marks = content.geometry.marks;
    std::vector<std::size_t> shown; // the marks in view, by index
    std::vector<map::LabelPlacer::Circle> reaches;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const std::optional<map::Pixel> at = projector(marks[i].at);
        if (!at)
            continue;
        PlacedMark placed{*at, {}, {}, {}, {}};
        if (std::isfinite(marks[i].azimuth))
            placed.tip = map::ArrowTip(projector, marks[i].at, marks[i].azimuth, kArrowLength);
        const double disc = kMarkRadius + 1;
        placer.Take({at->x - disc, at->y - disc, at->x + disc, at->y + disc});
        if (placed.tip) {
            // The shaft, and the head at its end.
            const map::Pixel tip = *placed.tip;
            const double ux = (tip.x - at->x) / kArrowLength;
            const double uy = (tip.y - at->y) / kArrowLength;
            placer.TakeSegment(*at, tip, 1.5);
            placer.TakeSegment({tip.x - ux * kArrowHead, tip.y - uy * kArrowHead}, tip,
                               kArrowHead / 2 + 0.5);
        }
        const QSizeF size = TextsSize(MarkTexts(marks[i], true));
        reaches.push_back(
            {*at, disc + kLabelDistance + kLeaderDistance + size.width() + size.height()});
        layout.marks.push_back(std::move(placed));
        shown.push_back(i);
    }
    for (const DrawnLine& line : layout.lines)
        for (std::size_t k = 0; k < line.paths.size(); ++k)
            placer.TakeNear(line.paths[k], reaches, line.pen.widthF() / 2 + 1, kStrokeStep);
    for (std::size_t k = 0; k < layout.regionOutline.size(); ++k)
        placer.TakeNear(layout.regionOutline[k], reaches, 1.5, kStrokeStep);

    // The last point first, then the others in order.
    std::vector<std::size_t> order(layout.marks.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = (k + order.size() - 1) % order.size();
    for (const std::size_t k : order) {
        PlacedMark& placed = layout.marks[k];
        const double disc = kMarkRadius + 1;
        const map::Box anchor{placed.at.x - disc, placed.at.y - disc, placed.at.x + disc,
                              placed.at.y + disc};
        std::vector<PlacedText> texts = MarkTexts(marks[shown[k]], true);
        if (texts.empty())
            continue;
        ++layout.counts.labelsOffered;
        QSizeF size = TextsSize(texts);
        std::optional<map::Box> box =
            placer.Place(anchor, size.width(), size.height(), kLabelDistance);
        if (!box && texts.size() > 1) {
            if (const std::optional<map::LabelPlacer::Leader> far = placer.PlaceWithLeader(
                    anchor, size.width(), size.height(), kLabelDistance + kLeaderDistance)) {
                box = far->box;
                placed.leader = {far->from, far->to};
            }
        }
        if (!box && texts.size() > 1) {
            texts.resize(1);
            size = TextsSize(texts);
            box = placer.Place(anchor, size.width(), size.height(), kLabelDistance);
        }
        if (box) {
            placed.halo = RectOf(*box);
            SetTexts(texts, *placed.halo);
            placed.texts = std::move(texts);
        }
    }
}

// The region's label at its middle (the mean of its points on the sphere), or near it.
void PlaceRegionLabel(Layout& layout, map::LabelPlacer& placer, const map::Projector& projector,
                      const MapContent& content, const PreparedContent& prepared) {
    if (prepared.region.empty() || content.geometry.regionLabel.empty())
        return;
    map::UnitVector sum;
    for (const map::SpherePoint& point : prepared.region) {
        sum.x += point.v.x;
        sum.y += point.v.y;
        sum.z += point.v.z;
    }
    if (std::hypot(sum.x, sum.y, sum.z) == 0.0)
        return;
    const std::optional<map::Pixel> middle = projector(map::ToGeoPoint(sum));
    if (!middle)
        return;
    ++layout.counts.labelsOffered;
    PlacedText label{{},
                     QString::fromStdString(content.geometry.regionLabel),
                     MapFont(12, true),
                     "region-label"};
    const QFontMetricsF metrics(label.font);
    const double width = metrics.horizontalAdvance(label.text) + 4;
    const double height = metrics.height() + 2;
    static constexpr map::Side kSides[] = {map::Side::Centre, map::Side::Below, map::Side::Above,
                                           map::Side::Right, map::Side::Left};
    const std::optional<map::Box> box = placer.Place({middle->x, middle->y, middle->x, middle->y},
                                                     width, height, kLabelDistance, kSides);
    if (!box)
        return;
    label.at = {box->left + 2, box->top + 1 + metrics.ascent()};
    layout.regionLabel = std::move(label);
}

Layout LayOut(const map::View& view, const map::Projector& projector,
              const map::Graticule& graticule, const MapContent& content,
              const PreparedContent& prepared) {
    Layout layout;
    ProjectLines(layout, projector, prepared);
    map::LabelPlacer placer(view.width, view.height);
    layout.corners = MeasureCorners(view, content);
    if (layout.corners.bar.pixels > 0)
        placer.Take(BoxOf(layout.corners.barBox));
    placer.Take(
        BoxOf(TextBox(layout.corners.bodyAt, content.bodyName, QFontMetricsF(MapFont(11)))));
    LayOutWarning(layout, view, content.geometry.warning);
    if (!layout.warning.empty())
        placer.Take(BoxOf(layout.warningBox));
    PlaceMarks(layout, placer, projector, content);
    PlaceRegionLabel(layout, placer, projector, content, prepared);
    PlaceGraticuleLabels(layout, placer, view, projector, graticule);
    layout.counts.labelCandidates = placer.Tried();
    return layout;
}

void DrawRegion(Canvas& canvas, const Layout& layout) {
    if (layout.region.size() == 0)
        return;
    canvas.Area(layout.region, kRegionFill, false, "region");
    // The outline is the ring's own edges, not the pieces' closing ones along the edges.
    canvas.Lines(layout.regionOutline, Pen(kRegionLine, 1.5), "region-outline");
    if (const std::optional<PlacedText>& label = layout.regionLabel)
        HaloText(canvas, label->at, label->text, label->font, label->role);
}

void DrawLines(Canvas& canvas, const Layout& layout) {
    for (const DrawnLine& line : layout.lines)
        canvas.Lines(line.paths, line.pen, line.role);
}

void DrawArrow(Canvas& canvas, map::Pixel from, map::Pixel tip) {
    map::PixelPaths shaft;
    shaft.points = {from, tip};
    shaft.ends = {2};
    canvas.Lines(shaft, Pen(kText, 1.5), "azimuth");
    const double ux = (tip.x - from.x) / kArrowLength;
    const double uy = (tip.y - from.y) / kArrowLength;
    const QPointF end = Point(tip);
    const QPointF back(end.x() - ux * kArrowHead, end.y() - uy * kArrowHead);
    canvas.Polygon({end,
                    {back.x() - uy * kArrowHead / 2, back.y() + ux * kArrowHead / 2},
                    {back.x() + uy * kArrowHead / 2, back.y() - ux * kArrowHead / 2}},
                   Pen(kText, 1), kText, "azimuth");
}

// The arrows, then the points over them, then the texts over both.
void DrawMarks(Canvas& canvas, const Layout& layout) {
    for (const PlacedMark& mark : layout.marks)
        if (mark.tip)
            DrawArrow(canvas, mark.at, *mark.tip);
    for (const PlacedMark& mark : layout.marks)
        canvas.Ellipse(Point(mark.at), kMarkRadius, kMarkRadius, Pen(Qt::white, 1.5), kGeodesic,
                       "point");
    for (const PlacedMark& mark : layout.marks) {
        if (!mark.halo)
            continue;
        if (mark.leader) {
            map::PixelPaths leader;
            leader.points = {mark.leader->first, mark.leader->second};
            leader.ends = {2};
            canvas.Lines(leader, Pen(kText, 0.8), "leader");
        }
        canvas.Rect(*mark.halo, Qt::NoPen, kHalo, "halo");
        for (const PlacedText& text : mark.texts)
            canvas.Text(text.at, text.text, text.font, kText, text.role);
    }
}

void DrawScaleAndBody(Canvas& canvas, const Layout& layout, const MapContent& content) {
    const Corners& corners = layout.corners;
    const QFont font = MapFont(11);
    const double x0 = corners.barBox.left() + 4;
    const double y = corners.bodyAt.y();
    if (corners.bar.pixels > 0) {
        map::PixelPaths line;
        line.points = {
            {x0, y - 5}, {x0, y}, {x0 + corners.bar.pixels, y}, {x0 + corners.bar.pixels, y - 5}};
        line.ends = {4};
        canvas.Rect(corners.barBox, Qt::NoPen, kHalo, "halo");
        canvas.Lines(line, Pen(kText, 1.5), "scale-bar");
        canvas.Text({x0 + 2, y - 8}, corners.barText, font, kText, "scale-bar");
    }
    HaloText(canvas, corners.bodyAt, content.bodyName, font, "body-name");
}

void DrawWarning(Canvas& canvas, const Layout& layout) {
    if (layout.warning.empty())
        return;
    canvas.Rect(layout.warningBox, Qt::NoPen, kHalo, "halo");
    for (const PlacedText& line : layout.warning)
        canvas.Text(line.at, line.text, line.font, kWarningText, line.role);
}

} // namespace

DrawingCounts DrawMap(Canvas& canvas, const map::View& view, const MapContent& content,
                      const PreparedContent& prepared) {
    const map::Projector projector(view);
    const map::Graticule graticule = map::VisibleGraticule(view);
    const Layout layout = LayOut(view, projector, graticule, content, prepared);
    DrawBody(canvas, view, projector, false);
    DrawLand(canvas, projector);
    DrawBody(canvas, view, projector, true);
    DrawGraticule(canvas, view, projector, graticule, layout);
    DrawCoastlines(canvas, projector);
    DrawRegion(canvas, layout);
    DrawLines(canvas, layout);
    DrawMarks(canvas, layout);
    DrawScaleAndBody(canvas, layout, content);
    DrawWarning(canvas, layout);
    return layout.counts;
}

QString GraticuleLabel(double degrees, double stepDegrees) {
    // The house's text, cut after the degrees or the minutes where the step is whole.
    const std::string text = angles::DegreesToDms(degrees, 0);
    const double minutes = stepDegrees * 60.0;
    std::size_t cut = std::string::npos;
    if (std::fabs(stepDegrees - std::round(stepDegrees)) < 1e-9)
        cut = text.find("°") + std::string("°").size();
    else if (std::fabs(minutes - std::round(minutes)) < 1e-9)
        cut = text.find('\'') + 1;
    return QString::fromStdString(cut == std::string::npos ? text : text.substr(0, cut));
}

QString PlaceText(geodesy::GeoPoint point) {
    return QString::fromStdString("φ " + angles::DegreesToDms(point.lat, 1) + "   λ " +
                                  angles::DegreesToDms(point.lon, 1));
}

} // namespace forms
