#pragma once
// One line of a file of problems: its fields, its task solved through the tasks layer,
// and its output line. Plain C++, no I/O.

#include "cli/Options.h"
#include "tasks/Polygon.h"

#include <array>
#include <exception>
#include <span>
#include <string>
#include <string_view>

namespace cli {

// A line with more fields than this is wrong for every task; only the count matters.
inline constexpr int kMostFields = 8;

// What every line of a run shares, made once from the options.
struct LineSetup {
    const TaskSpec* task = nullptr;
    // The ellipsoid records of the two length units, or why the axes give none (then each
    // line fails with the window's message).
    geodesy::EllipsoidRecord metres;
    geodesy::EllipsoidRecord kilometres;
    std::exception_ptr metresError;
    std::exception_ptr kilometresError;
    bool degrees = false;
    int precision = 9;
    bool echo = false;
    bool csv = false;
    char separator = '\t';
    tasks::PlaneOptions plane;
    bool geojson = false; // each line solved or failed also makes its features (cli/GeoJson.h)
};

// Sets the decimal separator in force and builds the setup. Returns a usage error's
// Czech message for axes that are not numbers, empty otherwise. `localeSeparator` is the
// environment's, used when the options name none.
std::string PrepareLines(const Options& options, std::string_view localeSeparator,
                         LineSetup& setup);

// The start of --csv's output: UTF-8's byte-order mark, by which spreadsheets (Excel under
// a Czech Windows among them) tell UTF-8 from the system's code page, and the header row.
std::string HeaderLine(const LineSetup& setup);

enum class LineOutcome {
    Passed, // empty, blank or a comment: written unchanged
    Solved,
    Failed, // `message` holds the message, as the window would show it
};

// Appends the output line of a line that failed: with --echo its fields as a solved line
// echoes them (`count` fields, none for a line too long to split), then "CHYBA", the
// separator and the message; with --csv, empty columns after it up to the task's result
// columns, so that a spreadsheet keeps its columns.
void AppendFailedLine(const LineSetup& setup, const std::string_view* fields, int count,
                      std::string_view message, std::string& out);

// The fields a line's task has read, each as the computation took it: an angle in
// degrees (Kind::Angle), a number (Kind::Number), a zone (Kind::Zone). --geojson's
// properties.
struct ReadFields {
    std::array<tasks::Value, kMostFields> values{};
    int count = 0;

    std::span<const tasks::Value> Values() const {
        return {values.data(), static_cast<std::size_t>(count)};
    }
};

// With --geojson: the number of the line being solved, and its GeoJSON features once
// solved or failed (empty for a line that passes): the one for --geojson's file, and for
// the crossing those of its geodesics, for the file beside it.
struct LineFeature {
    long long line = 0;
    std::string text;
    std::string lines;
};

// Solves one line (without its line end; a trailing CR is ignored) and appends its output
// line with "\n" to `out`; with setup.geojson and a `feature`, also makes its features.
// Throws platform::Aborted when `progress` returns false.
LineOutcome SolveLine(const LineSetup& setup, std::string_view line, std::string& out,
                      std::string& message, const geodesy::ProgressCallback& progress = {},
                      LineFeature* feature = nullptr);

// Solves the fields of one problem given one by one (the values after "--").
LineOutcome SolveFields(const LineSetup& setup, const std::string_view* fields, int count,
                        std::string& out, std::string& message,
                        const geodesy::ProgressCallback& progress = {},
                        LineFeature* feature = nullptr);

// A result's text as the output line writes it (--degrees, --precision, the separator).
std::string ValueText(const LineSetup& setup, const tasks::Value& value);

// The message for a line with `count` fields where the task reads another number.
std::string FieldCountMessage(const TaskSpec& task, int count);

// The polygon task: a polygon on the run's body, and one vertex line's fields (φ λ, read as
// the options say) added to it, an error naming `row`.
tasks::Polygon StartPolygon(const LineSetup& setup);
void AddVertex(const LineSetup& setup, tasks::Polygon& polygon, const std::string_view* fields,
               int count, long long row);

// Appends the task's output columns of `results` (its first task.outputs values) and "\n".
void AppendResults(const LineSetup& setup, const tasks::Results& results, std::string& out);

} // namespace cli
