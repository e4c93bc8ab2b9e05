#pragma once
// What every window of the program shares: its fonts, its place on the desktop, labels
// that show their whole caption, and the keyboard roles of a modal task window.

#include <QDialog>
#include <QFont>

#include <initializer_list>

class QLabel;
class QPushButton;
class QWidget;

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

// Labels are sized to their text: widens every label of `window` whose caption would be
// cut off (never narrows one, so the laid-out geometry stays where the text fits).
void FitLabelsToText(QWidget* window);

// Gives a freshly set-up window its fonts (the Greek labels their own) and then sizes its
// labels to their text.
void FinishLayout(QWidget* window, std::initializer_list<QLabel*> greekLabels = {});

// A modal window shown from the main window: parentless, centred on the desktop each time
// it is shown, hidden (never destroyed) when closed, so its boxes keep their texts.
// Esc presses the cancel button, Enter the default button (QDialog's own rule).
class TaskDialog : public QDialog {
  public:
    TaskDialog();

    void SetCancelButton(QPushButton* button) { cancelButton_ = button; }
    QPushButton* CancelButton() const { return cancelButton_; }

    void setVisible(bool visible) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QPushButton* cancelButton_ = nullptr;
};

} // namespace forms
