#include "forms/TaskBoxes.h"

#include "forms/BoxText.h"

#include <QLineEdit>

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

QLineEdit* BoxReader::Next() {
    return boxes_.at(next_++);
}

void ShowResults(const tasks::Results& results, std::initializer_list<QLineEdit*> boxes) {
    auto box = boxes.begin();
    for (int i = 0; i < results.count && box != boxes.end(); ++i, ++box)
        (*box)->setText(
            QString::fromStdString(tasks::Text(results.values[static_cast<std::size_t>(i)])));
    if (results.failure)
        std::rethrow_exception(results.failure);
}

} // namespace forms
