#pragma once
// Drawing a task's map: the body (a globe or the world), its graticule, coastlines and
// borders, the result's lines, region and points, the scale bar and the body's name. One
// drawing for the screen, the PNG and the SVG: it draws onto a Canvas, which either paints
// with QPainter or writes SVG elements. The arithmetic (projection, cutting, the
// graticule's lines) is map/'s; here it is only styled and put on the canvas.

#include "map/Coastlines.h"
#include "map/Projection.h"
#include "tasks/Geometry.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;

namespace forms {

// What a canvas draws, each call one element; `role` names what it is ("coast",
// "geodesic", ...), which the SVG keeps as the element's class.
class Canvas {
  public:
    virtual ~Canvas() = default;
    // Open polylines, every piece of `paths`.
    virtual void Lines(const map::PixelPaths& paths, const QPen& pen, const char* role) = 0;
    // Closed pieces filled together (odd-even), not outlined: their closing edges along the
    // horizon or the map's edge are no edges of the area (its outline is drawn as Lines).
    // `edgesDrawn`: lines are drawn over the area's edges afterwards (the coasts and the
    // disc's rim over the land), so a painter may fill it without antialiasing, which for a
    // path as large as the world's land takes Qt's rasteriser some twenty times as long.
    virtual void Area(const map::PixelPaths& pieces, const QBrush& brush, bool edgesDrawn,
                      const char* role) = 0;
    virtual void Ellipse(QPointF centre, double rx, double ry, const QPen& pen, const QBrush& brush,
                         const char* role) = 0;
    virtual void Rect(const QRectF& rect, const QPen& pen, const QBrush& brush,
                      const char* role) = 0;
    virtual void Polygon(const std::vector<QPointF>& points, const QPen& pen, const QBrush& brush,
                         const char* role) = 0;
    // Text with its baseline starting at `at`.
    virtual void Text(QPointF at, const QString& text, const QFont& font, const QColor& colour,
                      const char* role) = 0;
};

// Paints on a QPainter (the window, a PNG).
class PainterCanvas : public Canvas {
  public:
    explicit PainterCanvas(QPainter& painter) : painter_(painter) {}
    void Lines(const map::PixelPaths& paths, const QPen& pen, const char* role) override;
    void Area(const map::PixelPaths& pieces, const QBrush& brush, bool edgesDrawn,
              const char* role) override;
    void Ellipse(QPointF centre, double rx, double ry, const QPen& pen, const QBrush& brush,
                 const char* role) override;
    void Rect(const QRectF& rect, const QPen& pen, const QBrush& brush, const char* role) override;
    void Polygon(const std::vector<QPointF>& points, const QPen& pen, const QBrush& brush,
                 const char* role) override;
    void Text(QPointF at, const QString& text, const QFont& font, const QColor& colour,
              const char* role) override;

  private:
    QPainter& painter_;
};

// Writes an SVG document (SVG 1.1, UTF-8) of width × height pixels to `device`: the
// constructor writes the head, the destructor the end.
class SvgCanvas : public Canvas {
  public:
    SvgCanvas(QIODevice& device, double width, double height);
    ~SvgCanvas() override;
    void Lines(const map::PixelPaths& paths, const QPen& pen, const char* role) override;
    void Area(const map::PixelPaths& pieces, const QBrush& brush, bool edgesDrawn,
              const char* role) override;
    void Ellipse(QPointF centre, double rx, double ry, const QPen& pen, const QBrush& brush,
                 const char* role) override;
    void Rect(const QRectF& rect, const QPen& pen, const QBrush& brush, const char* role) override;
    void Polygon(const std::vector<QPointF>& points, const QPen& pen, const QBrush& brush,
                 const char* role) override;
    void Text(QPointF at, const QString& text, const QFont& font, const QColor& colour,
              const char* role) override;

  private:
    struct Writer;
    std::unique_ptr<Writer> writer_;
};

// The coastlines, lake shores and borders of the program's resource, prepared for
// projection: loaded once, on first use. The shores are also the rings the land is filled
// with (map::IsShore).
struct PreparedLine {
    map::CoastLine::Kind kind;
    std::vector<map::SpherePoint> points;
};
const std::vector<PreparedLine>& Coastlines();

// The water (the body's disc or rectangle, the lakes) and the land.
inline const QColor kMapWater(0xdd, 0xec, 0xf6);
inline const QColor kMapLand(0xef, 0xeb, 0xd8);

// A result as the map shows it.
struct MapContent {
    tasks::Geometry geometry;
    QString bodyName;                // written beside the scale bar
    double radiusMetres = 6371000.0; // the sphere the scale bar measures on
};

// The content's geometry prepared for projection.
struct PreparedContent {
    struct Line {
        tasks::Geometry::LineKind kind;
        std::vector<map::SpherePoint> points;
    };
    std::vector<Line> lines;
    std::vector<map::SpherePoint> region;
    std::vector<map::SpherePoint> outline; // the region closed on its first point
};
PreparedContent Prepare(const tasks::Geometry& geometry);

// Every point a "whole result" view must show: the geodesics, the region and the marks
// (not the parallels and meridians met, which go round the body).
std::vector<geodesy::GeoPoint> ResultPoints(const tasks::Geometry& geometry);
// That view: map::Fit with a margin, a result of single points shown some 1000 km across.
map::View FitResult(const map::View& base, const tasks::Geometry& geometry);

// What a drawing's labels cost, for the benchmark and the tests that bound the work.
struct DrawingCounts {
    std::size_t labelsOffered = 0;   // texts that asked for a place (points, region, graticule)
    std::size_t labelCandidates = 0; // places tested for them
};

// Draws the whole map of `view`. Its texts are placed so that none covers another, a point
// or an arrow: the points' first (beside the point, else at the end of a leader, else the
// name alone), then the region's, then the graticule's, which are drawn under the rest;
// a text with no free place is left out.
DrawingCounts DrawMap(Canvas& canvas, const map::View& view, const MapContent& content,
                      const PreparedContent& prepared);

// The graticule's label of an angle for a given step: whole degrees ("50°"), minutes
// ("50°30'") or seconds ("50°30'20''"), the beginning of the house's angle text.
QString GraticuleLabel(double degrees, double stepDegrees);

// The text of the cursor's place in the status line: "φ 50°05'12,3''  λ 14°25'00,0''".
QString PlaceText(geodesy::GeoPoint point);

} // namespace forms
