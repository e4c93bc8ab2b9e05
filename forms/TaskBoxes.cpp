/*
 * Supplies the shared tasks with numbers from a window's boxes or table cells and writes their
 * results back. A task asks its reader for one value after another. The two box readers hand out
 * their boxes by an index that only moves forward, so the list must follow the order in which the
 * task asks, and a reader serves one run. The table reader instead picks its cell by the row set
 * beforehand and the kind of value asked for.
 */
#include "forms/TaskBoxes.h"

#include "forms/BoxText.h"
#include "forms/Unit1.h"

#include "geodesy/geodesy.h"
#include "geodesy/plane.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"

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
    // The index moves on even if the read then fails. Asking for more boxes than were listed makes
    // at() throw std::out_of_range.
    return boxes_.at(next_++);
}

namespace {

// A box's or cell's text that cannot be read at all: said in Czech, naming it.
template <typename Read> auto Named(const char* name, const std::string& text, Read read) {
    // Only the two parsing errors are reworded; anything else read() throws passes through
    // unchanged.
    try {
        return read();
    } catch (const platform::ConversionError&) {
        throw platform::Error(tasks::UnreadableMessage(name, text));
    } catch (const platform::RangeError&) {
        throw platform::Error(tasks::UnreadableMessage(name, text));
    }
}

} // namespace

geodesy::EllipsoidRecord NamedBoxReader::Ellipsoid(double lengthFactor) {
    try {
        return ReadMainEllipsoid(lengthFactor);
    } catch (const platform::ConversionError& error) {
        // b is read first: the error names the text of the axis that failed.
        const std::string b = Form1->Edit2->text().toStdString();
        // The caught error does not say which axis it was, so its message is compared with the one
        // b's text would give. With b = 6356 and a = abc the two differ and a is named; if both
        // hold abc, b is named, as the one read first.
        const bool bFailed = error.Message() == platform::ConversionError(b).Message();
        throw platform::Error(
            "V hlavním okně není zvoleno těleso (" +
            tasks::UnreadableMessage(bFailed ? "b" : "a",
                                     bFailed ? b : Form1->Edit1->text().toStdString()) +
            ") Zvolte těleso v seznamu hlavního okna.");
    }
}

double NamedBoxReader::Angle() {
    const NamedBox& field = Next();
    return ReadBoxWith(field.box, [&](const std::string& text) {
        return Named(field.name, text, [&] {
            return tasks::ReadAngle(text, {field.name, notation_, kDegreesHint});
        });
    });
}

double NamedBoxReader::Latitude() {
    const NamedBox& field = Next();
    return ReadBoxWith(field.box, [&](const std::string& text) {
        // The range check stands outside Named, so a number that reads well but is no latitude
        // keeps RequireLatitude's own error.
        return geodesy::RequireLatitude(Named(field.name, text, [&] {
            return tasks::ReadAngle(text, {field.name, notation_, kDegreesHint});
        }));
    });
}

double NamedBoxReader::Number() {
    const NamedBox& field = Next();
    return ReadBoxWith(field.box, [&](const std::string& text) {
        return Named(field.name, text, [&] { return platform::ParseNumber(text); });
    });
}

geodesy::UtmZone NamedBoxReader::Zone() {
    return ZoneOf(Next().box);
}

const NamedBox& NamedBoxReader::Next() {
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
    // item() is null for a cell that was never filled, hence the empty text.
    const std::string text = item != nullptr ? item->text().toStdString() : std::string();
    try {
        // An empty box says "Range check error"; a cell of our own table says what is missing.
        if (item == nullptr || item->text().trimmed().isEmpty())
            throw platform::Error(column == 0 ? platform::messages::kMissingLatitude
                                              : platform::messages::kMissingLongitude);
        const char* name = column == 0 ? "φ" : "λ";
        const double degrees = Named(name, text, [&] {
            return tasks::ReadAngle(text, {name, notation_, kDegreesHint});
        });
        return latitude ? geodesy::RequireLatitude(degrees) : degrees;
    } catch (...) {
        // Reached by a missing, an unreadable and an out-of-range cell alike; the bare throw
        // passes the same exception on.
        RememberFaultyCell(table_, row_, column);
        throw;
    }
}

void ShowResults(const tasks::Results& results, std::initializer_list<QLineEdit*> boxes) {
    ShowResults(results, std::span<QLineEdit* const>(boxes.begin(), boxes.size()));
}

void ShowResults(const tasks::Results& results, std::span<QLineEdit* const> boxes) {
    auto box = boxes.begin();
    // Stops at the shorter of the two: three results for four boxes fill three and leave the
    // fourth as it was.
    for (int i = 0; i < results.count && box != boxes.end(); ++i, ++box)
        (*box)->setText(
            QString::fromStdString(tasks::Text(results.values[static_cast<std::size_t>(i)])));
    // Thrown last, so the results reached before the failure are already in their boxes, while the
    // caller's next step, such as drawing the map, is skipped.
    if (results.failure)
        std::rethrow_exception(results.failure);
}

} // namespace forms
