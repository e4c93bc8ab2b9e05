#include "forms/WindowKit.h"

#include "forms/BoxText.h"
#include "forms/ErrorBox.h"
#include "forms/Unit11_mapa.h"
#include "tasks/TextLines.h"
#include "tasks/tasks.h"

#include "platform/NumberText.h"

#include "platform/Fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>

#include <algorithm>
#include <array>

namespace forms {

namespace {

// Whether the font database has a family. Each QFontDatabase::hasFamily() costs a pass of
// fontconfig's substitution rules (about a millisecond), and every window and Greek label
// asks for the same family: at start-up that was half the program's work. The installed
// families do not change while the program runs, so each answer is kept.
bool HasFamily(const QString& family) {
    static QHash<QString, bool> known;
    auto it = known.constFind(family);
    if (it == known.constEnd())
        it = known.insert(family, QFontDatabase::hasFamily(family));
    return *it;
}

QFont FaceOrFallback(const QString& family, QFont::StyleHint hint,
                     QFontDatabase::SystemFont fallback) {
    QFont font = HasFamily(family) ? QFont(family) : QFontDatabase::systemFont(fallback);
    font.setStyleHint(hint);
    return font;
}

// Return, or the keypad's Enter, with no modifier (QDialog's own rule).
bool IsEnter(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    return (event->key() == Qt::Key_Return && modifiers == Qt::NoModifier) ||
           (event->key() == Qt::Key_Enter &&
            (modifiers == Qt::NoModifier || modifiers == Qt::KeypadModifier));
}

bool CanPress(const QPushButton* button) {
    return button != nullptr && button->isVisible() && button->isEnabled();
}

// Watches one window's keys and focus for SetUpButtonKeys. Enter on a button is taken by
// the button's filter; Enter reaches the window's own filter only when the focused control
// did not take it (a line edit passes it on to its window).
class ButtonKeys : public QObject {
  public:
    ButtonKeys(QWidget* window, QPushButton* defaultButton)
        : QObject(window), window_(window), defaultButton_(defaultButton) {
        window->installEventFilter(this);
        for (QPushButton* button : window->findChildren<QPushButton*>())
            button->installEventFilter(this);
        if (defaultButton != nullptr)
            connect(qApp, &QApplication::focusChanged, this,
                    [this](QWidget*, QWidget* now) { FocusMoved(now); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !IsEnter(static_cast<QKeyEvent*>(event)))
            return false;
        QPushButton* target =
            watched == window_ ? defaultButton_.data() : qobject_cast<QPushButton*>(watched);
        if (!CanPress(target))
            return false;
        target->click();
        return true;
    }

  private:
    void FocusMoved(QWidget* now) {
        if (now == nullptr || now->window() != window_ || defaultButton_ == nullptr)
            return;
        const auto* button = qobject_cast<QPushButton*>(now);
        defaultButton_->setDefault(button == nullptr || button == defaultButton_);
    }

    QWidget* window_;
    QPointer<QPushButton> defaultButton_;
};

// SplitPastedRows' filter, for one point's boxes.
class PastedRows : public QObject {
  public:
    PastedRows(QWidget* window, std::initializer_list<QLineEdit*> point)
        : QObject(window), point_(point.begin(), point.end()) {
        for (QLineEdit* box : point)
            box->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress ||
            !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            return false;
        const auto at = std::find(point_.begin(), point_.end(), watched);
        if (at == point_.end())
            return false;
        const QByteArray row = QApplication::clipboard()->text().trimmed().toUtf8();
        if (row.contains('\n'))
            return false; // lines of points: one box cannot take them
        std::array<std::string_view, 8> fields;
        const int count = tasks::SplitFields(std::string_view(row.constData(), row.size()),
                                             fields.data(), static_cast<int>(fields.size()));
        const auto room = std::count_if(at, point_.end(), [](const QPointer<QLineEdit>& box) {
            return box != nullptr && box->isEnabled();
        });
        if (count < 2 || count > room)
            return false;
        std::size_t k = 0;
        for (auto box = at; box != point_.end() && k < static_cast<std::size_t>(count); ++box) {
            if (*box == nullptr || !(*box)->isEnabled())
                continue;
            const std::string_view field = fields[k++];
            (*box)->setText(QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size())));
        }
        return true;
    }

  private:
    std::vector<QPointer<QLineEdit>> point_;
};

// The double-click and the tooltip of SetUpBoxes, for all boxes of one window.
class BoxMouse : public QObject {
  public:
    BoxMouse(QWidget* window, std::initializer_list<QLineEdit*> angleBoxes) : QObject(window) {
        for (QLineEdit* box : window->findChildren<QLineEdit*>())
            box->installEventFilter(this);
        for (QLineEdit* box : angleBoxes)
            box->setToolTip(AngleExamplesText());
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box == nullptr)
            return false;
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            box->selectAll();
            return true;
        }
        // The separator may have changed since the tooltip was set; the angle boxes are
        // the boxes with a tooltip, the others have none.
        if (event->type() == QEvent::ToolTip && !box->toolTip().isEmpty())
            box->setToolTip(AngleExamplesText());
        return false;
    }
};

} // namespace

QFont WindowFont() {
    QFont font = FaceOrFallback(QString::fromUtf8(platform::WindowFontFamily()), QFont::SansSerif,
                                QFontDatabase::GeneralFont);
    font.setPixelSize(11);
    return font;
}

QFont GreekFont() {
    QFont font = WindowFont();
    font.setPixelSize(13);
    return font;
}

QFont NameFont() {
    QFont font(QStringLiteral("Liberation Serif"));
    if (!HasFamily(font.family()))
        font = QFont(QStringLiteral("serif"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(19);
    font.setBold(true);
    return font;
}

namespace {

// A top-level window's size with its frame. Before the first showing the frame is not
// known yet; the layouts assume 8 × 27.
QSize OuterSize(const QWidget* window) {
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (!window->testAttribute(Qt::WA_WState_Created) || frame.isEmpty())
        frame = QSize(8, 27);
    return window->size() + frame;
}

// The pixels two rectangles share.
long long Shared(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

} // namespace

void CentreOnDesktop(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QSize outer = OuterSize(window);
    const QRect desktop = screen->geometry();
    window->move(desktop.x() + (desktop.width() - outer.width()) / 2,
                 desktop.y() + (desktop.height() - outer.height()) / 2);
}

QPoint PlaceBeside(const QRect& available, const QRect& beside, const QSize& size, int gap) {
    // Within the available area; where the window is larger, at its top left.
    auto clampX = [&](int x) {
        return std::max(available.left(), std::min(x, available.right() + 1 - size.width()));
    };
    auto clampY = [&](int y) {
        return std::max(available.top(), std::min(y, available.bottom() + 1 - size.height()));
    };
    const int right = beside.right() + 1 + gap;
    const int left = beside.left() - gap - size.width();
    const int top = clampY(beside.top());
    for (const int x : {right, left})
        if (x == clampX(x))
            return {x, top};
    // The screen is too small for either: of the places beside, below, above and at the
    // edges, the one that covers the window least; the first of equals.
    const int xs[] = {clampX(right), clampX(left)};
    const int ys[] = {top, clampY(beside.bottom() + 1 + gap),
                      clampY(beside.top() - gap - size.height())};
    QPoint best(xs[0], ys[0]);
    long long least = Shared(QRect(best, size), beside);
    for (const int y : ys)
        for (const int x : xs)
            if (const long long shared = Shared(QRect(QPoint(x, y), size), beside);
                shared < least) {
                best = {x, y};
                least = shared;
            }
    return best;
}

namespace {

// Pixels a grown button keeps free beside a neighbour and at the window's edge; a label, which
// draws no frame, keeps one.
constexpr int kButtonGap = 4;
constexpr int kLabelGap = 1;

// A run of pixels along one axis, both ends inside.
struct Span {
    int first;
    int last;
};

Span SpanOf(const QRect& rect, Qt::Orientation along) {
    return along == Qt::Horizontal ? Span{rect.left(), rect.right()}
                                   : Span{rect.top(), rect.bottom()};
}

// The room round `widget` along one axis: its parent's, less `gap` pixels at each edge and
// before each sibling that shares its span across that axis. Siblings it already overlaps as
// laid out (a group's frame round it) do not bound it.
Span FreeRoom(const QWidget* widget, Qt::Orientation along, int gap) {
    const Qt::Orientation across = along == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
    const QWidget* parent = widget->parentWidget();
    const Span place = SpanOf(widget->geometry(), along);
    const Span row = SpanOf(widget->geometry(), across);
    Span room = SpanOf(parent->rect(), along);
    room.first += gap;
    room.last -= gap;
    for (const QObject* object : parent->children()) {
        const auto* other = qobject_cast<const QWidget*>(object);
        if (other == nullptr || other == widget || other->isWindow())
            continue;
        const Span g = SpanOf(other->geometry(), along);
        const Span otherRow = SpanOf(other->geometry(), across);
        if (otherRow.last < row.first || otherRow.first > row.last)
            continue;
        if (g.first > place.last)
            room.last = std::min(room.last, g.first - 1 - gap);
        else if (g.last < place.first)
            room.first = std::max(room.first, g.last + 1 + gap);
    }
    return room;
}

// Makes `widget` `needed` pixels long along one axis, into the free room after it (right,
// below), then before it; returns the pixels the room lacked.
int GrowIntoFreeRoom(QWidget* widget, Qt::Orientation along, int needed, int gap) {
    QRect g = widget->geometry();
    const Span place = SpanOf(g, along);
    const int lack = needed - (place.last - place.first + 1);
    if (lack <= 0)
        return 0;
    const Span room = FreeRoom(widget, along, gap);
    const int after = std::clamp(room.last - place.last, 0, lack);
    const int before = std::clamp(place.first - room.first, 0, lack - after);
    if (along == Qt::Horizontal)
        g.setCoords(place.first - before, g.top(), place.last + after, g.bottom());
    else
        g.setCoords(g.left(), place.first - before, g.right(), place.last + after);
    widget->setGeometry(g);
    return lack - after - before;
}

// Moves every child of `parent` that lies below row `y` down by `extra` pixels and makes
// `parent` taller by as much, and its parents in turn; a window grows, and its minimum with
// it.
void MakeRoomBelow(QWidget* parent, int y, int extra) {
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child != nullptr && !child->isWindow() && child->y() >= y)
            child->move(child->x(), child->y() + extra);
    }
    if (parent->isWindow()) {
        parent->setMinimumHeight(std::max(parent->minimumHeight(), parent->height() + extra));
        parent->resize(parent->width(), parent->height() + extra);
        return;
    }
    const int bottom = parent->geometry().bottom() + 1;
    parent->resize(parent->width(), parent->height() + extra);
    MakeRoomBelow(parent->parentWidget(), bottom, extra);
}

// Moves every child of `parent` that lies right of column `x` in the rows `rows` right by
// `extra` pixels and makes `parent` wider by as much, and its parents in turn.
void MakeRoomRight(QWidget* parent, int x, Span rows, int extra) {
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow() || child->x() < x)
            continue;
        const Span row = SpanOf(child->geometry(), Qt::Vertical);
        if (row.last >= rows.first && row.first <= rows.last)
            child->move(child->x() + extra, child->y());
    }
    if (parent->isWindow()) {
        parent->setMinimumWidth(std::max(parent->minimumWidth(), parent->width() + extra));
        parent->resize(parent->width() + extra, parent->height());
        return;
    }
    const QRect g = parent->geometry();
    parent->resize(parent->width() + extra, parent->height());
    MakeRoomRight(parent->parentWidget(), g.right() + 1, SpanOf(g, Qt::Vertical), extra);
}

} // namespace

void GrowToHeight(QWidget* widget, int needed) {
    const int bottom = widget->geometry().bottom() + 1;
    const int lack = GrowIntoFreeRoom(widget, Qt::Vertical, needed, kLabelGap);
    if (lack <= 0)
        return;
    MakeRoomBelow(widget->parentWidget(), bottom, lack);
    widget->resize(widget->width(), widget->height() + lack);
}

void GrowToWidth(QWidget* widget, int needed) {
    const QRect place = widget->geometry();
    const int lack = GrowIntoFreeRoom(widget, Qt::Horizontal, needed, kLabelGap);
    if (lack <= 0)
        return;
    MakeRoomRight(widget->parentWidget(), place.right() + 1, SpanOf(place, Qt::Vertical), lack);
    widget->resize(widget->width() + lack, widget->height());
}

void FitLabelsToText(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // A wrapped text takes more lines, not more width; a label's face may be taller than
        // the layout's even while it is empty, and keeps its height for the text to come.
        if (label->wordWrap()) {
            GrowToHeight(label, label->heightForWidth(label->width()));
        } else {
            GrowToWidth(label, label->sizeHint().width());
            GrowToHeight(label,
                         std::max(label->sizeHint().height(), label->fontMetrics().height()));
        }
    }
}

void FitButtonsToText(QWidget* window) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // A push button's caption within its margins; a check box's box and caption.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const int needed =
            qobject_cast<QPushButton*>(button) != nullptr
                ? button->fontMetrics().horizontalAdvance(button->text()) + 2 * margin
                : button->sizeHint().width();
        // Only into free space, so a wider face never covers another control.
        GrowIntoFreeRoom(button, Qt::Horizontal, needed, kButtonGap);
    }
}

void FinishLayout(QWidget* window, std::initializer_list<QLabel*> greekLabels) {
    window->setFont(WindowFont());
    for (QLabel* label : greekLabels)
        label->setFont(GreekFont());
    FitLabelsToText(window);
    FitButtonsToText(window);
    window->setMinimumSize(window->size());
}

void SetUpButtonKeys(QWidget* window) {
    // Read at set-up, while the layout's mark is in place: ButtonKeys takes it off the
    // button whenever another button has the focus.
    QPushButton* defaultButton = nullptr;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isDefault())
            defaultButton = button;
    new ButtonKeys(window, defaultButton);
}

void SetUpBoxes(QWidget* window, std::initializer_list<QLineEdit*> angleBoxes) {
    new BoxMouse(window, angleBoxes);
}

QComboBox* NotationChoice(QLabel* label) {
    auto* choice = new QComboBox(label->parentWidget());
    choice->setObjectName(QStringLiteral("ZapisUhlu"));
    choice->addItem(label->text());
    choice->addItem(QStringLiteral("stupně s desetinnou částí (50,0875)"));
    choice->setFont(label->font());
    constexpr int kHeight = 21; // as the boxes
    choice->setGeometry(label->x(), label->y() + label->height() - kHeight + 2,
                        std::max(label->width(), choice->sizeHint().width()), kHeight);
    label->hide();
    const QString key = QStringLiteral("zapisUhlu/") + label->window()->objectName();
    const QSettings settings(QStringLiteral("Zorvan"), QStringLiteral("Zorvan"));
    choice->setCurrentIndex(settings.value(key, 0).toInt() == 1 ? 1 : 0);
    QObject::connect(choice, &QComboBox::currentIndexChanged, choice, [key](int index) {
        QSettings(QStringLiteral("Zorvan"), QStringLiteral("Zorvan")).setValue(key, index);
    });
    return choice;
}

tasks::Notation NotationOf(const QComboBox* choice) {
    return choice->currentIndex() == 1 ? tasks::Notation::kDegrees : tasks::Notation::kDms;
}

void SplitPastedRows(QWidget* window, std::initializer_list<QLineEdit*> point) {
    new PastedRows(window, point);
}

QString AngleExamplesText() {
    const QString separator = QString::fromStdString(platform::DecimalSeparator());
    return QStringLiteral("Například 50") + separator + QStringLiteral("123050 nebo 50°12'30") +
           separator + QStringLiteral("5''");
}

TaskDialog::TaskDialog() : QDialog(nullptr) {}

namespace {
QString& LastDialogFolder() {
    static QString folder;
    return folder;
}
} // namespace

QString DialogFolder() {
    if (!LastDialogFolder().isEmpty() && QDir(LastDialogFolder()).exists())
        return LastDialogFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

void RememberDialogFolder(const QString& file) {
    if (!file.isEmpty())
        LastDialogFolder() = QFileInfo(file).absolutePath();
}

void TaskDialog::setVisible(bool visible) {
    if (visible && !isVisible())
        CentreOnDesktop(this);
    if (!visible && map_)
        map_->close();
    QDialog::setVisible(visible);
}

void TaskDialog::SetMapButton(QPushButton* button) {
    mapButton_ = button;
    mapButton_->setEnabled(false);
    ConnectHandler(mapButton_, &QPushButton::clicked, this, [this] { OpenMap(); });
}

QString MainBodyName(const geodesy::EllipsoidRecord& record) {
    for (const tasks::Body& body : tasks::kBodies)
        if (body.a == record.a && body.b == record.b)
            return QString::fromUtf8(body.name.data(), static_cast<qsizetype>(body.name.size()));
    return QStringLiteral("a = %1 m, b = %2 m")
        .arg(QString::fromStdString(tasks::AxisText(record.a)),
             QString::fromStdString(tasks::AxisText(record.b)));
}

void TaskDialog::ShowOnMap(tasks::Geometry geometry, const QString& bodyName) {
    MapContent content;
    content.geometry = std::move(geometry);
    // The sphere of the body's mean radius (2a + b)/3; a body the main window cannot give
    // (the plane coordinates need none) is drawn as the Earth, unnamed.
    try {
        const geodesy::EllipsoidRecord record = ReadMainEllipsoid(geodesy::kMetres);
        content.bodyName = MainBodyName(record);
        content.radiusMetres = (2.0 * record.a + record.b) / 3.0;
    } catch (const std::exception&) {
    }
    if (!bodyName.isEmpty())
        content.bodyName = bodyName;
    mapContent_ = std::move(content);
    resultBody_ = MainBodyText();
    if (mapButton_)
        mapButton_->setEnabled(true);
    if (map_ && map_->isVisible())
        map_->ShowResult(mapContent_);
}

bool TaskDialog::BodyChangedSinceResult() const {
    return mapButton_ && mapButton_->isEnabled() && resultBody_ != MainBodyText();
}

void TaskDialog::ForgetMap() {
    mapContent_ = MapContent();
    if (mapButton_)
        mapButton_->setEnabled(false);
    if (map_)
        map_->close();
}

void TaskDialog::OpenMap() {
    const bool first = map_ == nullptr;
    if (first)
        map_ = new TForm11(this);
    map_->ShowResult(mapContent_);
    if (!map_->isVisible()) {
        // Beside the task window, on its screen, covering it only where the screen is too
        // small; a map larger than the screen's area shrinks to it.
        const QRect available = screen()->availableGeometry();
        const QSize frame = OuterSize(map_) - map_->size();
        map_->resize(map_->size().boundedTo(available.size() - frame));
        map_->move(PlaceBeside(available, frameGeometry(), OuterSize(map_)));
    }
    map_->show();
    map_->raise();
    map_->activateWindow();
}

void TaskDialog::keyPressEvent(QKeyEvent* event) {
    // Esc presses the cancel button, as if clicked, rather than rejecting directly.
    if (event->matches(QKeySequence::Cancel) && CanPress(cancelButton_)) {
        cancelButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace forms
