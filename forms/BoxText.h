#pragma once
// The readings every task window makes from its boxes for the computations: the ellipsoid
// from the main window's a and b, and the angles and numbers typed. Each throws the
// program's errors for text it cannot read. The results' texts are the tasks' own
// (tasks::Text).

#include <QString>

#include <functional>
#include <string>

class QLineEdit;
class QTableWidget;

namespace geodesy {
struct EllipsoidRecord;
struct UtmZone;
} // namespace geodesy

namespace forms {

// The record from the main window's a (Edit1) and b (Edit2); b is converted first.
geodesy::EllipsoidRecord ReadMainEllipsoid(double lengthFactor);
// The main window's a and b as typed, to tell whether the body changed.
QString MainBodyText();

// A box's angle text in decimal degrees, its latitude (an angle within ±90°), or its
// number. A text that cannot be read throws the program's error, and the box is
// remembered as the one at fault, for the error box to hand it the focus
// (forms/ErrorBox.h).
double AngleOf(QLineEdit* box);
double LatitudeOf(QLineEdit* box);
double NumberOf(QLineEdit* box);
// A box's text read by `read`, the box remembered as the one at fault when it throws.
double ReadBoxWith(QLineEdit* box, const std::function<double(const std::string&)>& read);

// A UTM zone with its hemisphere ("33N"), remembered as the box at fault likewise.
geodesy::UtmZone ZoneOf(QLineEdit* box);

// The box whose text the last failed read above could not read (null if none, or
// if it has gone), and forgets it. Every handler starts with none (forms::RunHandler).
QLineEdit* TakeFaultyBox();
void ForgetFaultyBox();

// A table's cell whose text could not be read (the polygon's vertices), remembered as the
// box at fault is; ForgetFaultyBox forgets it too.
struct FaultyCell {
    QTableWidget* table = nullptr; // null if none, or if it has gone
    int row = 0;
    int column = 0;
};
void RememberFaultyCell(QTableWidget* table, int row, int column);
FaultyCell TakeFaultyCell();

} // namespace forms
