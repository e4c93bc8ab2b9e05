/*
 * Reads window boxes through parsers defined elsewhere and keeps, in function-local statics shared
 * by all windows, the box and the table cell whose text last failed. A failed read records its box
 * and lets the exception travel on; the error display later takes both records, which empties
 * them.
 */
#include "forms/BoxText.h"

#include "angles/Dmsfunkce.h"
#include "forms/Unit1.h"
#include "geodesy/geodesy.h"
#include "geodesy/plane.h"
#include "platform/NumberText.h"

#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

#include <string>

namespace forms {

namespace {

// A QPointer, so that a window destroyed meanwhile leaves no dangling box behind.
QPointer<QLineEdit>& FaultyBox() {
    static QPointer<QLineEdit> box;
    return box;
}

template <typename Read> auto ReadBox(QLineEdit* box, Read read) {
    try {
        return read(box->text().toStdString());
    } catch (...) {
        // Catching everything marks the box whatever the parser throws; the bare rethrow keeps the
        // exception's type, by which HandleCurrentException tells Aborted from real errors.
        FaultyBox() = box;
        throw;
    }
}

struct RememberedCell {
    QPointer<QTableWidget> table;
    int row = 0;
    int column = 0;
};

RememberedCell& Cell() {
    static RememberedCell cell;
    return cell;
}

} // namespace

geodesy::EllipsoidRecord ReadMainEllipsoid(double lengthFactor) {
    return geodesy::ReadEllipsoid(Form1->Edit1->text().toStdString(),
                                  Form1->Edit2->text().toStdString(), lengthFactor);
}

QString MainBodyText() {
    // The separator keeps different pairs apart: "12" and "3" would otherwise equal "1" and "23".
    return Form1->Edit1->text() + QLatin1Char('\n') + Form1->Edit2->text();
}

double AngleOf(QLineEdit* box) {
    return ReadBox(box, angles::AngleTextToDegrees);
}

double LatitudeOf(QLineEdit* box) {
    return ReadBox(box, [](const std::string& text) {
        // Checked inside the callback, so a readable angle out of range, such as 95°, marks the
        // box too.
        return geodesy::RequireLatitude(angles::AngleTextToDegrees(text));
    });
}

double NumberOf(QLineEdit* box) {
    return ReadBox(box, platform::ParseNumber);
}

double ReadBoxWith(QLineEdit* box, const std::function<double(const std::string&)>& read) {
    return ReadBox(box, read);
}

geodesy::UtmZone ZoneOf(QLineEdit* box) {
    return ReadBox(box, [](const std::string& text) { return geodesy::ReadUtmZone(text); });
}

QLineEdit* TakeFaultyBox() {
    QLineEdit* box = FaultyBox();
    FaultyBox() = nullptr;
    return box;
}

void ForgetFaultyBox() {
    FaultyBox() = nullptr;
    // A null table alone means no cell; row and column may stay stale.
    Cell().table = nullptr;
}

void RememberFaultyCell(QTableWidget* table, int row, int column) {
    Cell() = {table, row, column};
}

FaultyCell TakeFaultyCell() {
    const FaultyCell cell{Cell().table.data(), Cell().row, Cell().column};
    Cell().table = nullptr;
    return cell;
}

} // namespace forms
