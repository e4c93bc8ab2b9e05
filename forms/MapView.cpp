/*
 * Shows a map in a widget and lets the mouse and keys move it. The zoom, pan and drag handlers
 * work on a copy of the view from View(), which carries the widget's current size, then store it
 * in view_ and ask for a repaint. fitted_ tells whether a resize may fit the result again:
 * FitResult sets it, and the user's own moves clear it.
 */
#include "forms/MapView.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace forms {

namespace {

// One notch of the wheel (120 units) or one key press zooms by this factor.
constexpr double kZoomStep = 1.25;
constexpr double kWheelNotch = 120.0;
// Pixels an arrow key pans by.
constexpr double kPanStep = 60.0;

map::Pixel PixelOf(QPointF point) {
    return {point.x(), point.y()};
}

} // namespace

MapView::MapView(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is held, and the place under a
    // hovering cursor would not be reported.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 240);
    setCursor(Qt::OpenHandCursor);
}

void MapView::SetContent(MapContent content) {
    content_ = std::move(content);
    // Made from the geometry just stored, as DrawMap takes both and they must describe the same
    // result.
    prepared_ = Prepare(content_.geometry);
    FitResult();
}

void MapView::SetProjection(map::Projection projection) {
    // Setting the same projection again keeps the user's zoom and position, which a new fit would
    // lose.
    if (view_.projection == projection)
        return;
    view_.projection = projection;
    FitResult();
}

void MapView::FitResult() {
    map::View base = View();
    view_ = forms::FitResult(base, content_.geometry);
    fitted_ = true;
    update();
}

// The size stored in view_ may be out of date, so it is replaced by the widget's at each call.
map::View MapView::View() const {
    map::View view = view_;
    view.width = width();
    view.height = height();
    return view;
}

void MapView::SetView(const map::View& view) {
    view_ = view;
    update();
}

void MapView::DrawOn(Canvas& canvas) const {
    DrawMap(canvas, View(), content_, prepared_);
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    PainterCanvas canvas(painter);
    DrawOn(canvas);
}

void MapView::resizeEvent(QResizeEvent*) {
    // A window first laid out, or resized before the user moved the map: fit again.
    if (fitted_)
        FitResult();
}

void MapView::wheelEvent(QWheelEvent* event) {
    // Fractions of a notch count: 120 units zoom by 1.25, 60 by about 1.12, -120 by 0.8. A purely
    // horizontal turn gives 0 and is ignored.
    const double notches = event->angleDelta().y() / kWheelNotch;
    if (notches == 0.0)
        return;
    map::View view = View();
    map::ZoomAbout(view, PixelOf(event->position()), std::pow(kZoomStep, notches));
    view_ = view;
    fitted_ = false;
    update();
    ReportPlace(event->position());
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    if (dragFrom_) {
        map::View view = View();
        map::Drag(view, PixelOf(*dragFrom_), PixelOf(event->position()));
        view_ = view;
        // The next move starts from here, so each event drags by its own step and not by the whole
        // way since the press.
        dragFrom_ = event->position();
        fitted_ = false;
        update();
    }
    ReportPlace(event->position());
}

void MapView::mouseReleaseEvent(QMouseEvent*) {
    dragFrom_.reset();
    setCursor(Qt::OpenHandCursor);
}

void MapView::leaveEvent(QEvent*) {
    if (onPlace)
        onPlace(std::nullopt);
}

void MapView::keyPressEvent(QKeyEvent* event) {
    map::View view = View();
    const map::Pixel centre{view.width / 2, view.height / 2};
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        map::ZoomAbout(view, centre, kZoomStep);
        break;
    case Qt::Key_Minus:
        map::ZoomAbout(view, centre, 1.0 / kZoomStep);
        break;
    case Qt::Key_Left:
        map::Pan(view, -kPanStep, 0);
        break;
    case Qt::Key_Right:
        map::Pan(view, kPanStep, 0);
        break;
    case Qt::Key_Up:
        map::Pan(view, 0, -kPanStep);
        break;
    case Qt::Key_Down:
        map::Pan(view, 0, kPanStep);
        break;
    default:
        // Other keys go to the base class, and the early return leaves the view and fitted_ as
        // they were.
        QWidget::keyPressEvent(event);
        return;
    }
    view_ = view;
    fitted_ = false;
    update();
    // What now lies under the cursor, as after the wheel; nothing when it is elsewhere.
    const QPointF cursor = mapFromGlobal(QCursor::pos());
    if (rect().contains(cursor.toPoint()))
        ReportPlace(cursor);
}

// Reads the view through View(), so handlers must store their changed view in view_ before calling
// this.
void MapView::ReportPlace(QPointF at) {
    if (onPlace)
        onPlace(map::Unproject(View(), PixelOf(at)));
}

} // namespace forms
