#pragma once
// The map's drawing area: draws a result (forms/MapDrawing.h) and lets the user look
// round it: the wheel zooms about the cursor, a drag turns the globe or pans the world,
// + and - zoom, the arrows pan. Reports the place under the cursor.

#include "forms/MapDrawing.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace forms {

class MapView : public QWidget {
  public:
    explicit MapView(QWidget* parent = nullptr);

    // A new result: kept, prepared, and shown whole.
    void SetContent(MapContent content);
    const MapContent& Content() const { return content_; }

    void SetProjection(map::Projection projection);
    // Shows the whole result again.
    void FitResult();

    // The view as drawn now (its size the widget's).
    map::View View() const;
    void SetView(const map::View& view);

    // Draws the current view onto a canvas of the widget's size (the PNG, the SVG).
    void DrawOn(Canvas& canvas) const;

    // Called with the place under the cursor, or nullopt off the body.
    std::function<void(std::optional<geodesy::GeoPoint>)> onPlace;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ReportPlace(QPointF at);

    MapContent content_;
    PreparedContent prepared_;
    map::View view_;
    bool fitted_ = false; // the view was fitted at the widget's present size
    std::optional<QPointF> dragFrom_;
};

} // namespace forms
