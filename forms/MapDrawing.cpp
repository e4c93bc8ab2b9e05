#include "forms/MapDrawing.h"

#include "angles/Dmsfunkce.h"
#include "map/Arrow.h"
#include "platform/NumberText.h"

#include <QFile>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <numbers>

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

void DrawGraticule(Canvas& canvas, const map::View& view, const map::Projector& projector) {
    const map::Graticule graticule = map::VisibleGraticule(view);
    map::PixelPaths paths;
    for (const std::vector<geodesy::GeoPoint>& line : map::GraticulePolylines(view, graticule))
        projector.Polyline(std::span<const geodesy::GeoPoint>(line), paths);
    canvas.Lines(paths, Pen(kGraticule, 0.8), "graticule");

    // Parallels labelled along the centre's meridian (the world map: its left edge),
    // meridians along the centre's parallel (the world map: its top edge).
    const QFont font = MapFont(10);
    const bool world = view.projection == map::Projection::World;
    for (double lat : graticule.parallels) {
        const std::optional<map::Pixel> at = projector(geodesy::GeoPoint{lat, view.centre.lon});
        if (!at || at->y < 12 || at->y > view.height - 4)
            continue;
        canvas.Text({world ? 4.0 : at->x + 3, at->y - 3}, GraticuleLabel(lat, graticule.latStep),
                    font, kGraticuleText, "graticule-label");
    }
    for (double lon : graticule.meridians) {
        const double wrapped = std::remainder(lon, 360.0);
        const std::optional<map::Pixel> at =
            projector(geodesy::GeoPoint{world ? 0.0 : view.centre.lat, wrapped});
        if (!at || at->x < 4 || at->x > view.width - 40)
            continue;
        canvas.Text({at->x + 3, world ? 12.0 : at->y + 12},
                    GraticuleLabel(wrapped == -180.0 ? 180.0 : wrapped, graticule.lonStep), font,
                    kGraticuleText, "graticule-label");
    }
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

// The region's label at its middle (the mean of its points on the sphere).
void DrawRegion(Canvas& canvas, const map::Projector& projector, const MapContent& content,
                const PreparedContent& prepared) {
    if (prepared.region.empty())
        return;
    map::PixelPaths pieces;
    projector.Ring(std::span<const map::SpherePoint>(prepared.region), pieces);
    canvas.Area(pieces, kRegionFill, false, "region");
    // The outline is the ring's own edges, not the pieces' closing ones along the edges.
    map::PixelPaths outline;
    projector.Polyline(std::span<const map::SpherePoint>(prepared.outline), outline);
    canvas.Lines(outline, Pen(kRegionLine, 1.5), "region-outline");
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
    const QFont font = MapFont(12, true);
    const QString text = QString::fromStdString(content.geometry.regionLabel);
    HaloText(canvas, {middle->x - QFontMetricsF(font).horizontalAdvance(text) / 2, middle->y + 4},
             text, font, "region-label");
}

void DrawLines(Canvas& canvas, const map::Projector& projector, const PreparedContent& prepared) {
    // The lines met first, the geodesics over them.
    for (bool geodesics : {false, true}) {
        for (const PreparedContent::Line& line : prepared.lines) {
            const bool geodesic = line.kind == tasks::Geometry::LineKind::Geodesic;
            if (geodesic != geodesics)
                continue;
            map::PixelPaths paths;
            projector.Polyline(std::span<const map::SpherePoint>(line.points), paths);
            const char* role = geodesic                                           ? "geodesic"
                               : line.kind == tasks::Geometry::LineKind::Parallel ? "parallel"
                                                                                  : "meridian";
            canvas.Lines(paths, Pen(geodesic ? kGeodesic : kMetLine, geodesic ? 2.0 : 2.5), role);
        }
    }
}

void DrawArrow(Canvas& canvas, const map::Projector& projector, const tasks::Geometry::Mark& mark,
               map::Pixel from) {
    const std::optional<map::Pixel> tip =
        map::ArrowTip(projector, mark.at, mark.azimuth, kArrowLength);
    if (!tip)
        return;
    map::PixelPaths shaft;
    shaft.points = {from, *tip};
    shaft.ends = {2};
    canvas.Lines(shaft, Pen(kText, 1.5), "azimuth");
    const double ux = (tip->x - from.x) / kArrowLength;
    const double uy = (tip->y - from.y) / kArrowLength;
    const QPointF end = Point(*tip);
    const QPointF back(end.x() - ux * kArrowHead, end.y() - uy * kArrowHead);
    canvas.Polygon({end,
                    {back.x() - uy * kArrowHead / 2, back.y() + ux * kArrowHead / 2},
                    {back.x() + uy * kArrowHead / 2, back.y() - ux * kArrowHead / 2}},
                   Pen(kText, 1), kText, "azimuth");
}

void DrawMarks(Canvas& canvas, const map::View& view, const map::Projector& projector,
               const MapContent& content) {
    const QFont nameFont = MapFont(12, true);
    const QFont labelFont = MapFont(11);
    for (const tasks::Geometry::Mark& mark : content.geometry.marks) {
        const std::optional<map::Pixel> at = projector(mark.at);
        if (!at)
            continue;
        if (std::isfinite(mark.azimuth))
            DrawArrow(canvas, projector, mark, *at);
        canvas.Ellipse(Point(*at), kMarkRadius, kMarkRadius, Pen(Qt::white, 1.5), kGeodesic,
                       "point");
        // The name and the label right of the point, or left of it where the window ends.
        const QString name = QString::fromStdString(mark.name);
        const QString label = QString::fromStdString(mark.label);
        const double nameWidth =
            name.isEmpty() ? 0.0 : QFontMetricsF(nameFont).horizontalAdvance(name) + 6;
        const double width = nameWidth + QFontMetricsF(labelFont).horizontalAdvance(label);
        double x = at->x + kMarkRadius + 4;
        if (x + width > view.width - 4 && at->x - kMarkRadius - 4 - width >= 4)
            x = at->x - kMarkRadius - 4 - width;
        if (!name.isEmpty())
            HaloText(canvas, {x, at->y - 5}, name, nameFont, "point-name");
        if (!label.isEmpty())
            HaloText(canvas, {x + nameWidth, at->y - 5}, label, labelFont, "point-label");
    }
}

void DrawScaleAndBody(Canvas& canvas, const map::View& view, const MapContent& content) {
    const map::ScaleBar bar = map::ChooseScaleBar(view, kScaleBarLongest, content.radiusMetres);
    const QFont font = MapFont(11);
    const double x0 = 12;
    const double y = view.height - 12;
    if (bar.pixels > 0) {
        map::PixelPaths line;
        line.points = {{x0, y - 5}, {x0, y}, {x0 + bar.pixels, y}, {x0 + bar.pixels, y - 5}};
        line.ends = {4};
        canvas.Rect({x0 - 4, y - 22, bar.pixels + 8, 26}, Qt::NoPen, kHalo, "halo");
        canvas.Lines(line, Pen(kText, 1.5), "scale-bar");
        const QString text =
            QString::fromStdString(platform::GeneralText(bar.metres / 1000.0)) + " km";
        canvas.Text({x0 + 2, y - 8}, text, font, kText, "scale-bar");
    }
    const QFontMetricsF metrics(font);
    HaloText(canvas, {view.width - 10 - metrics.horizontalAdvance(content.bodyName), y},
             content.bodyName, font, "body-name");
}

} // namespace

void DrawMap(Canvas& canvas, const map::View& view, const MapContent& content,
             const PreparedContent& prepared) {
    const map::Projector projector(view);
    DrawBody(canvas, view, projector, false);
    DrawLand(canvas, projector);
    DrawBody(canvas, view, projector, true);
    DrawGraticule(canvas, view, projector);
    DrawCoastlines(canvas, projector);
    DrawRegion(canvas, projector, content, prepared);
    DrawLines(canvas, projector, prepared);
    DrawMarks(canvas, view, projector, content);
    DrawScaleAndBody(canvas, view, content);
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
