#include "forms/WindowKit.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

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

} // namespace

QFont WindowFont() {
    QFont font = FaceOrFallback(QStringLiteral("Liberation Sans"), QFont::SansSerif,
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

void CentreOnDesktop(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    // Before the first showing the frame is not known yet; the layouts assume 8 × 27.
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (!window->testAttribute(Qt::WA_WState_Created) || frame.isEmpty())
        frame = QSize(8, 27);
    const QSize outer = window->size() + frame;
    const QRect desktop = screen->geometry();
    window->move(desktop.x() + (desktop.width() - outer.width()) / 2,
                 desktop.y() + (desktop.height() - outer.height()) / 2);
}

void FitLabelsToText(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const int needed = label->sizeHint().width();
        if (needed > label->width())
            label->resize(needed, label->height());
    }
}

void FinishLayout(QWidget* window, std::initializer_list<QLabel*> greekLabels) {
    window->setFont(WindowFont());
    for (QLabel* label : greekLabels)
        label->setFont(GreekFont());
    FitLabelsToText(window);
}

TaskDialog::TaskDialog() : QDialog(nullptr) {}

void TaskDialog::setVisible(bool visible) {
    if (visible && !isVisible())
        CentreOnDesktop(this);
    QDialog::setVisible(visible);
}

void TaskDialog::keyPressEvent(QKeyEvent* event) {
    // Esc presses the cancel button, as if clicked, rather than rejecting directly.
    if (event->matches(QKeySequence::Cancel) && cancelButton_ != nullptr &&
        cancelButton_->isVisible() && cancelButton_->isEnabled()) {
        cancelButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace forms
