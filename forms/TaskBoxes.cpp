#include "forms/TaskBoxes.h"

#include "forms/BoxText.h"

#include "angles/Dmsfunkce.h"

#include <QLineEdit>
#include <QTableWidget>

namespace forms {

geodesy::EllipsoidRecord BoxReader::Ellipsoid(double lengthFactor) {
    return ReadMainEllipsoid(lengthFactor);
}

double BoxReader::Angle() {
    return AngleOf(Next());
}

double BoxReader::Latitude() {
    return LatitudeOf(Next());
}

double BoxReader::Number() {
    return NumberOf(Next());
}

geodesy::UtmZone BoxReader::Zone() {
    return ZoneOf(Next());
}

QLineEdit* BoxReader::Next() {
    return boxes_.at(next_++);
}

geodesy::EllipsoidRecord TableReader::Ellipsoid(double lengthFactor) {
    return ReadMainEllipsoid(lengthFactor);
}

double TableReader::Latitude() {
    return Read(0, true);
}

double TableReader::Angle() {
    return Read(1, false);
}

double TableReader::Number() {
    return Read(1, false);
}

double TableReader::Read(int column, bool latitude) {
    const QTableWidgetItem* item = table_->item(row_, column);
    const std::string text = item != nullptr ? item->text().toStdString() : std::string();
    try {
        // An empty box says "Range check error"; a cell of our own table says what is missing.
        if (item == nullptr || item->text().trimmed().isEmpty())
            throw platform::Error(column == 0 ? platform::messages::kMissingLatitude
                                              : platform::messages::kMissingLongitude);
        const double degrees = angles::AngleTextToDegrees(text);
        return latitude ? geodesy::RequireLatitude(degrees) : degrees;
    } catch (...) {
        RememberFaultyCell(table_, row_, column);
        throw;
    }
}

void ShowResults(const tasks::Results& results, std::initializer_list<QLineEdit*> boxes) {
    ShowResults(results, std::span<QLineEdit* const>(boxes.begin(), boxes.size()));
}

void ShowResults(const tasks::Results& results, std::span<QLineEdit* const> boxes) {
    auto box = boxes.begin();
    for (int i = 0; i < results.count && box != boxes.end(); ++i, ++box)
        (*box)->setText(
            QString::fromStdString(tasks::Text(results.values[static_cast<std::size_t>(i)])));
    if (results.failure)
        std::rethrow_exception(results.failure);
}

} // namespace forms
