#pragma once
// What every window of the program shares: its fonts, its place on the desktop, labels
// that show their whole caption, and the keyboard roles of a modal task window.

#include "forms/MapDrawing.h"
#include "tasks/FieldText.h"

#include <QDialog>
#include <QFont>

#include <initializer_list>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TForm11;

namespace forms {

// The windows' font: a sans-serif at 11 pixels, preferably Liberation Sans (the metrics
// the layouts were drawn for), else the platform's own sans.
QFont WindowFont();
// The Greek labels φ, λ and α: the window's face at 13 pixels.
QFont GreekFont();
// The program's name in the About window: a Times-like serif, bold, 19 pixels.
QFont NameFont();

// Puts a top-level window in the middle of the primary screen.
void CentreOnDesktop(QWidget* window);

// Where a window whose frame is `size` opens beside the frame `beside`, `gap` pixels off
// it, within `available` (the screen's area without its panels): right of it where it
// fits, else left of it; where neither fits, the place within `available` that covers
// `beside` least (below or above it, or at the screen's edge), nearest the right first.
// A window larger than `available` is put at its top left. Returns the frame's top left.
QPoint PlaceBeside(const QRect& available, const QRect& beside, const QSize& size, int gap = 8);

// Labels are sized to their text: widens every label of `window` whose caption would be
// cut off, and makes taller every label whose face or wrapped lines need more height (never
// narrows or shortens one, so the laid-out geometry stays where the text fits).
void FitLabelsToText(QWidget* window);
// Makes `widget` `needed` pixels tall without covering a control: into the free rows below
// it, then above it; where they are too few, the controls below it move down and the window
// grows.
void GrowToHeight(QWidget* widget, int needed);
// Likewise `needed` pixels wide: into the free columns right of it, then left of it, then
// the controls right of it in its rows move right and the window grows.
void GrowToWidth(QWidget* widget, int needed);
// Buttons and check boxes likewise, where the face drawn is wider than the layout's
// (Wine's own "MS Sans Serif"): widened into the free space beside them, to the right
// first, never over another control or past the window's edge.
void FitButtonsToText(QWidget* window);

// Gives a freshly set-up window its fonts (the Greek labels their own), sizes its labels and
// buttons to their text, and makes its laid-out size its minimum size, so that shrinking the window
// cannot hide a button.
void FinishLayout(QWidget* window, std::initializer_list<QLabel*> greekLabels = {});

// The keyboard's buttons as on the platform the windows follow: Enter on a focused button
// presses that button (Space does so by itself); Enter anywhere else presses the window's
// default button, or nothing when the window has none; and the default button is drawn
// as the default only while no other button has the focus. The default button is the one
// the layout (.ui) marks `default`; every button of the window must have autoDefault off,
// so that Qt makes no button the default on its own.
void SetUpButtonKeys(QWidget* window);

// Every box of `window`: a double-click selects the whole value, not a fragment of it
// such as the decimals of the seconds. The angle boxes also show a tooltip with an example
// of each angle notation (AngleExamplesText).
void SetUpBoxes(QWidget* window, std::initializer_list<QLineEdit*> angleBoxes = {});

// A point's boxes in order (φ, λ, h): a row of several numbers pasted from the keyboard
// (Ctrl+V, Shift+Insert) into one of them fills it and the boxes after it, a number each,
// as a user expects, rather than land whole in one box. A row with more numbers than there
// are boxes from there on is pasted as it is, and the box's reading refuses it.
void SplitPastedRows(QWidget* window, std::initializer_list<QLineEdit*> point);

// The angle notation of an added window, d,mmss or decimal degrees: a list in place of
// its notation label (`ZapisUhlu`, last in the tab order), the choice remembered between
// starts (QSettings, by the window's name).
QComboBox* NotationChoice(QLabel* label);
tasks::Notation NotationOf(const QComboBox* choice);

// One example of each notation of an angle, in the current decimal separator, both the
// same angle: "Například 50,123050 nebo 50°12'30,5''".
QString AngleExamplesText();

// The folder a file dialog opens in: the one last chosen in any of the program's file
// dialogs, else the user's Documents (the home folder where there is none); never the
// program's own folder, which is often not writable (Program Files).
QString DialogFolder();
// Remembers the folder of the file a user chose in a file dialog.
void RememberDialogFolder(const QString& file);

// A modal window shown from the main window: parentless, centred on the desktop each time
// it is shown, hidden (never destroyed) when closed, so its boxes keep their texts.
// Esc presses the cancel button; Enter as SetUpButtonKeys says.
//
// Its map (TForm11) is its own child window, so it stays usable beside the modal task
// window: the map button opens it beside the window; it is disabled until a computation
// has given a result, redrawn after each one, and closed with the task window.
class TaskDialog : public QDialog {
  public:
    TaskDialog();

    void SetCancelButton(QPushButton* button) { cancelButton_ = button; }
    QPushButton* CancelButton() const { return cancelButton_; }

    void SetMapButton(QPushButton* button);
    // A computation's result: the map button is enabled, an open map redrawn. The body is
    // named as the main window's (MainBodyName) unless `bodyName` is given.
    void ShowOnMap(tasks::Geometry geometry, const QString& bodyName = {});
    // Opens the map of the last result beside the window (the map button's click).
    void OpenMap();
    // Whether the main window's body differs from the one of the last ShowOnMap.
    bool BodyChangedSinceResult() const;
    // The last result is gone: the map button disabled, an open map closed.
    void ForgetMap();
    // The map window, once opened (null before).
    TForm11* MapWindow() const { return map_; }

    void setVisible(bool visible) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QPushButton* cancelButton_ = nullptr;
    QPushButton* mapButton_ = nullptr;
    TForm11* map_ = nullptr;
    MapContent mapContent_;
    QString resultBody_; // the main window's a and b at the last result
};

// The body's name for the map: the main window's list's name of its axes, or the axes.
QString MainBodyName(const geodesy::EllipsoidRecord& record);

} // namespace forms
