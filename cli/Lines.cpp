/*
 * Turns one input line into one output line, appended to a buffer the caller owns. PrepareLines
 * must run first: it sets the decimal separator and fills the LineSetup that the later calls only
 * read. SolveLine copies lines without fields through and splits the others for SolveFields, which
 * lets the task pull its fields from a FieldReader and then writes either the results or a CHYBA
 * line. A polygon spans lines, so StartPolygon, AddVertex and AppendResults do the same work in
 * steps.
 */
#include "cli/Lines.h"

#include "cli/GeoJson.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/Utf8.h"
#include "tasks/FieldText.h"
#include "tasks/TextLines.h"

#include <algorithm>
#include <array>

namespace cli {

namespace {

// Enough digits for any decimals --precision allows on an angle of a few turns.
constexpr int kDegreesDigits = 40;

// Reads the fields of a line in the task's order; with `read`, keeps what it has read.
class FieldReader final : public tasks::Reader {
  public:
    // Holds a reference and bare pointers, so setup, fields and read must outlive the reader. The
    // reading methods index fields unchecked: the caller compares the count with the task's inputs
    // first.
    FieldReader(const LineSetup& setup, const std::string_view* fields, ReadFields* read = nullptr)
        : setup_(setup), fields_(fields), read_(read) {}

    geodesy::EllipsoidRecord Ellipsoid(double lengthFactor) override {
        // Any factor other than tasks::kKilometres gets the metre record. An error PrepareLines
        // stored is rethrown here, so unusable axes fail each line that asks for them, not the
        // whole run.
        const bool km = lengthFactor == tasks::kKilometres;
        const std::exception_ptr& error = km ? setup_.kilometresError : setup_.metresError;
        if (error)
            std::rethrow_exception(error);
        return km ? setup_.kilometres : setup_.metres;
    }
    double Angle() override { return Keep(tasks::Value::Kind::Angle, NextAngle()); }
    double Latitude() override {
        // Keep comes after the range check, so a latitude that RequireLatitude refuses with an
        // exception does not get among the properties of the failed line's feature.
        return Keep(tasks::Value::Kind::Angle, geodesy::RequireLatitude(NextAngle()));
    }
    double Number() override {
        return Keep(tasks::Value::Kind::Number, platform::ParseNumber(fields_[next_++]));
    }
    geodesy::UtmZone Zone() override {
        const geodesy::UtmZone zone = geodesy::ReadUtmZone(fields_[next_++]);
        // The sign carries the hemisphere in a single number: 33N is kept as 33, 33S as -33.
        Keep(tasks::Value::Kind::Zone, zone.north ? zone.number : -zone.number);
        return zone;
    }

  private:
    double NextAngle() {
        // The name comes from the position in the task's inputs, so a task has to read its fields
        // in the order the table lists them, or an error would name the wrong one.
        const std::string_view name = setup_.task->inputs[static_cast<std::size_t>(next_)];
        const std::string_view field = fields_[next_++];
        return tasks::ReadAngle(
            field, {name, setup_.degrees ? tasks::Notation::kDegrees : tasks::Notation::kDms,
                    " (volba --degrees)"});
    }
    // Hands the value back whether or not it is stored, so that the readers can return through it.
    // The bound keeps a task that reads more than kMostFields values inside the array.
    double Keep(tasks::Value::Kind kind, double value) {
        if (read_ != nullptr && read_->count < kMostFields)
            read_->values[static_cast<std::size_t>(read_->count++)] = {kind, value, 0};
        return value;
    }

    const LineSetup& setup_;
    const std::string_view* fields_;
    ReadFields* read_;
    int next_ = 0;
};

void AppendValue(const LineSetup& setup, const tasks::Value& value, std::string& out) {
    const auto fixed = [&](double degrees) {
        return platform::FixedText(degrees, kDegreesDigits, setup.precision);
    };
    // Only angles and azimuths follow --degrees and --precision; numbers and zones take
    // tasks::Text in both modes.
    if (setup.degrees && value.kind == tasks::Value::Kind::Angle)
        out += fixed(value.value);
    else if (setup.degrees && value.kind == tasks::Value::Kind::Azimuth)
        out += tasks::AzimuthText(value.value, fixed);
    else
        out += tasks::Text(value);
}

// The fields as --echo writes them, each followed by the separator: always as many
// columns as the task reads, so that a failed line's results start in the same column as
// a solved one's (missing fields are empty; beyond the task's count the line's message
// says how many there were).
void AppendEcho(const LineSetup& setup, const std::string_view* fields, int count,
                std::string& out) {
    // The loop runs over the task's columns, so a count larger than the fields array reads nothing
    // beyond it. Two fields a and b of a four-field task under --csv give "a;b;;;", and the
    // results follow directly.
    const int columns = static_cast<int>(setup.task->inputs.size());
    for (int k = 0; k < columns; ++k) {
        if (k < count)
            out += fields[k];
        out += setup.separator;
    }
}

} // namespace

std::string ValueText(const LineSetup& setup, const tasks::Value& value) {
    std::string text;
    AppendValue(setup, value, text);
    return text;
}

// For the task area and three fields: "Úloha area čte 4 pole (phiA phiB lambdaA lambdaB), řádek
// jich má 3."
std::string FieldCountMessage(const TaskSpec& task, int count) {
    std::string message = "Úloha " + std::string(task.name) + " čte " +
                          std::to_string(task.inputs.size()) + " pole (";
    for (std::size_t k = 0; k < task.inputs.size(); ++k) {
        if (k > 0)
            message += ' ';
        message += task.inputs[k];
    }
    message += "), řádek jich má " + std::to_string(count) + ".";
    return message;
}

tasks::Polygon StartPolygon(const LineSetup& setup) {
    // There are no fields yet: the null pointer holds only while the polygon's constructor asks
    // the reader for nothing but the ellipsoid.
    FieldReader reader(setup, nullptr);
    return tasks::Polygon(reader);
}

void AddVertex(const LineSetup& setup, tasks::Polygon& polygon, const std::string_view* fields,
               int count, long long row) {
    if (count != static_cast<int>(setup.task->inputs.size()))
        throw tasks::RowError(row, FieldCountMessage(*setup.task, count));
    // A new reader for each vertex, so that reading starts again at the first field.
    FieldReader reader(setup, fields);
    polygon.Add(reader, row);
}

void AppendResults(const LineSetup& setup, const tasks::Results& results, std::string& out) {
    // Results may carry more values than the table has columns; the surplus is not written, so
    // rows stay in step with the header.
    const int columns = std::min(results.count, static_cast<int>(setup.task->outputs.size()));
    for (int k = 0; k < columns; ++k) {
        if (k > 0)
            out += setup.separator;
        AppendValue(setup, results.values[static_cast<std::size_t>(k)], out);
    }
    out += '\n';
}

std::string PrepareLines(const Options& options, std::string_view localeSeparator,
                         LineSetup& setup) {
    // This precedes the axes because their texts are parsed below with the separator in force.
    // Zero means that the options name none.
    const char chosen[1] = {options.decimalSeparator};
    platform::SetDecimalSeparator(options.decimalSeparator != 0 ? std::string_view(chosen, 1)
                                                                : localeSeparator);
    setup.task = options.task;
    setup.degrees = options.degrees;
    setup.precision = options.precision;
    setup.echo = options.echo;
    setup.csv = options.csv;
    // The semicolon keeps columns apart even where the decimal separator is a comma.
    setup.separator = options.csv ? ';' : '\t';
    setup.plane = options.plane;

    std::string a = options.semiMajorText;
    std::string b = options.semiMinorText;
    // A named body is turned into text too, so both ways of giving axes pass through the same
    // ReadEllipsoid.
    if (options.body != nullptr) {
        a = tasks::AxisText(options.body->a);
        b = tasks::AxisText(options.body->b);
    } else if (options.task->kind != TaskSpec::Kind::Sjtsk) { // Bessel's own: no axes read
        // Text that is no number is a usage error and ends the run here. Numbers that parse but
        // make no ellipsoid are left to the blocks below and fail line by line.
        try {
            platform::ParseNumber(a);
            platform::ParseNumber(b);
        } catch (const std::exception& error) {
            return "Poloosy za --axes nelze přečíst: " + tasks::ShownMessage(error.what());
        }
    }
    // Each unit has its own block, since one may fail while the other gives a record.
    try {
        setup.metres = geodesy::ReadEllipsoid(a, b, tasks::kMetres);
    } catch (...) {
        setup.metresError = std::current_exception();
    }
    try {
        setup.kilometres = geodesy::ReadEllipsoid(a, b, tasks::kKilometres);
    } catch (...) {
        setup.kilometresError = std::current_exception();
    }
    return {};
}

std::string HeaderLine(const LineSetup& setup) {
    std::string header;
    bool first = true;
    // A flag decides about the separator because the header already holds the byte-order mark and
    // is not empty at the first name.
    auto add = [&](std::string_view name) {
        if (!first)
            header += setup.separator;
        header += name;
        first = false;
    };
    header += platform::kByteOrderMark;
    if (setup.echo)
        for (std::string_view name : setup.task->inputs)
            add(name);
    for (std::string_view name : setup.task->outputs)
        add(name);
    header += '\n';
    return header;
}

void AppendFailedLine(const LineSetup& setup, const std::string_view* fields, int count,
                      std::string_view message, std::string& out) {
    if (setup.echo)
        AppendEcho(setup, fields, count, out);
    out += "CHYBA";
    out += setup.separator;
    out += message;
    // Padding starts at 2 because CHYBA and the message fill two columns. A task with six results
    // gets four more separators, six columns in all; one with a single result gets none.
    if (setup.csv)
        for (std::size_t k = 2; k < setup.task->outputs.size(); ++k)
            out += setup.separator;
    out += '\n';
}

LineOutcome SolveFields(const LineSetup& setup, const std::string_view* fields, int count,
                        std::string& out, std::string& message,
                        const geodesy::ProgressCallback& progress, LineFeature* feature) {
    const TaskSpec& task = *setup.task;
    // `out` may hold earlier lines, so a failure cuts back to this length and does not clear the
    // buffer.
    const std::size_t start = out.size();
    // A task with no geometry solver, such as area, is solved plainly and leaves the feature
    // empty. The polygon task has neither solver and must not come here.
    const bool drawn = setup.geojson && feature != nullptr && task.solveWithGeometry != nullptr;
    if (feature != nullptr) {
        feature->text.clear();
        feature->lines.clear();
    }
    // Declared outside the try so that the fields read before a failure are still at hand for
    // FailedFeature.
    ReadFields read;
    try {
        if (count != static_cast<int>(task.inputs.size()))
            throw platform::Error(FieldCountMessage(task, count));
        FieldReader reader(setup, fields, drawn ? &read : nullptr);
        tasks::Geometry geometry;
        const tasks::Results results =
            drawn ? task.solveWithGeometry(reader, progress, setup.plane, geometry)
                  : task.solve(reader, progress, setup.plane);
        // A failure can also come back inside the results; rethrowing it sends it through the same
        // handlers as a thrown one.
        if (results.failure)
            std::rethrow_exception(results.failure);
        if (drawn)
            MakeFeatures(setup, read.Values(), results, geometry, *feature);
        if (setup.echo)
            AppendEcho(setup, fields, count, out);
        for (int k = 0; k < results.count; ++k) {
            if (k > 0)
                out += setup.separator;
            AppendValue(setup, results.values[static_cast<std::size_t>(k)], out);
        }
        out += '\n';
        return LineOutcome::Solved;
    } catch (const platform::Aborted&) {
        // An abort is not the line's failure: the half-written output and features are dropped and
        // the exception goes on to the caller, without a CHYBA line.
        out.resize(start);
        if (feature != nullptr) {
            feature->text.clear();
            feature->lines.clear();
        }
        throw;
    } catch (const platform::ConversionError& error) {
        message = tasks::ShownMessage(error.Message());
    } catch (const std::exception& error) {
        message = tasks::ShownMessage(error.what());
    } catch (...) {
        message = tasks::ShownMessage(platform::messages::kUnknownError);
    }
    out.resize(start);
    if (drawn) {
        feature->text = FailedFeature(setup, feature->line, read.Values(), message);
        feature->lines.clear();
    }
    AppendFailedLine(setup, fields, count, message, out);
    return LineOutcome::Failed;
}

LineOutcome SolveLine(const LineSetup& setup, std::string_view line, std::string& out,
                      std::string& message, const geodesy::ProgressCallback& progress,
                      LineFeature* feature) {
    // Stripped before the line is classified, so a line passed through also ends in a bare "\n".
    line = tasks::WithoutCarriageReturn(line);
    if (tasks::KindOf(line) != tasks::LineKind::Fields) {
        out += line;
        out += '\n';
        return LineOutcome::Passed;
    }
    std::array<std::string_view, kMostFields> fields;
    const int count = tasks::SplitFields(line, fields.data(), kMostFields);
    return SolveFields(setup, fields.data(), count, out, message, progress, feature);
}

} // namespace cli
