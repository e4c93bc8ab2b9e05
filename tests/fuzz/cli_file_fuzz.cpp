// A file of problems through zorvan-cli's own pipeline (cli::RunSources: the reader, the
// threads, the writer), in memory: bytes -> lines -> fields -> a task -> output lines.
// The first bytes pick the task and the options, the rest is the file. Checked here:
// one output line per input line, in order; each the same as that line solved alone;
// a line that fails writes CHYBA and one of the program's messages, and the same message
// on standard error with its line number; the exit status says whether any line failed.
//
// Bounded work: a direct problem takes a step per kilometre, a march up to about 86 000
// steps and an area about as long as 5000 steps, so an input whose problems would take more
// than kStepBudget steps in all is refused (a distance of 1e9 m is legitimately slow, and
// no news): a few milliseconds an input, some tens at worst under the sanitizers.
#include "angles/Dmsfunkce.h"
#include "cli/Lines.h"
#include "cli/Options.h"
#include "cli/Polygons.h"
#include "cli/Run.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The reader's limit on one line, as the manual page and the message give it.
constexpr std::size_t kLongestLine = 65536;
constexpr std::int64_t kStepBudget = 100000;
constexpr std::int64_t kMarchSteps = geodesy::kMarchSearchSteps + 3 * geodesy::kMarchRefineSteps;
constexpr std::int64_t kAreaSteps = 5000;

struct Axes {
    const char* a;
    const char* b;
};
// Bodies beyond the list: a tiny sphere, a prolate one, and axes every line fails on.
constexpr std::array<Axes, 6> kAxes{{{"1", "1"},
                                     {"6378137", "6378000"},
                                     {"6356752", "6378137"},
                                     {"6378137", "0"},
                                     {"0", "0"},
                                     {"-1", "1"}}};

[[noreturn]] void Fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "cli_file_fuzz: %s: %.*s\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return pieces;
}

// The fields of a line as the manual page defines them: runs between blanks, tabs and ';'.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == ';'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != ';')
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

bool Passes(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

// A header row: fields none of which holds a digit, or all of zorvan-cli's column names.
bool IsHeaderRow(std::string_view line) {
    const std::vector<std::string_view> fields = Fields(line);
    const auto names = cli::ColumnNames();
    return std::none_of(fields.begin(), fields.end(),
                        [](std::string_view f) {
                            return f.find_first_of("0123456789") != std::string_view::npos;
                        }) ||
           std::all_of(fields.begin(), fields.end(), [&](std::string_view f) {
               return std::find(names.begin(), names.end(), f) != names.end();
           });
}

std::string Shown(const std::string& message) {
    return message.back() == '.' ? message : message + ".";
}

// Whether `message` is one the program gives for this line.
bool KnownMessage(std::string_view message, const cli::TaskSpec& task,
                  const std::vector<std::string_view>& fields, const Axes* axes) {
    static const std::vector<std::string> fixed = [] {
        namespace m = platform::messages;
        std::vector<std::string> texts;
        for (const char* text :
             {m::kUnknownError, m::kNoParallel, m::kNoMeridian, m::kNoVertex, m::kDistanceTooLong,
              m::kPointAtCentre, m::kPointNearCentre, m::kLatitudeOutOfRange,
              m::kLongitudeNotFinite, m::kAxesNotPositive, m::kGeodesicsParallel, m::kNoCrossing,
              m::kSjtskOutside, m::kNoConvergence, m::kUtmZone, m::kUtmOutside, m::kUtmTooFar,
              m::kUtmHemisphere, m::kUtmFlattening})
            texts.push_back(Shown(text));
        for (const platform::Error& error : std::initializer_list<platform::Error>{
                 platform::RangeError(), platform::DivisionByZeroError(),
                 platform::InvalidOperationError(), platform::OverflowError()})
            texts.push_back(Shown(error.what()));
        return texts;
    }();
    for (const std::string& text : fixed)
        if (message == text)
            return true;
    std::string count = "Úloha " + std::string(task.name) + " čte " +
                        std::to_string(task.inputs.size()) + " pole (";
    for (std::size_t k = 0; k < task.inputs.size(); ++k)
        count += (k ? " " : "") + std::string(task.inputs[k]);
    count += "), řádek jich má " + std::to_string(fields.size()) + ".";
    if (message == count)
        return true;
    auto names = [&](std::string_view text) {
        return message == Shown(platform::ConversionError(std::string(text)).Message());
    };
    // An angle's error names the text as the angle reading normalised it.
    for (std::string_view field : fields) {
        if (names(field))
            return true;
        try {
            if (names(angles::NormalizeAngleText(field)))
                return true;
        } catch (const platform::Error&) {
            // Refused whole (another region's decimal mark): named as typed, above.
        }
    }
    // An angle refused as it would be misread names its field, quotes its text and says why.
    auto startsWith = [](std::string_view text, std::string_view start) {
        return text.substr(0, start.size()) == start;
    };
    for (std::string_view name : task.inputs) {
        const std::string prefix = std::string(name) + ": „";
        const std::size_t quoted = message.find("“ ", prefix.size());
        if (!startsWith(message, prefix) || quoted == std::string_view::npos)
            continue;
        const std::string_view why = message.substr(quoted + std::string_view("“ ").size());
        if (why == "má víc než jeden desetinný oddělovač." ||
            why == "obsahuje více čísel nebo mezeru mezi číslicemi – do pole patří jedno číslo." ||
            (startsWith(why, "má ") &&
             why.find(", v zápisu d,mmss nejvýš 59.") != std::string_view::npos))
            return true;
    }
    return axes != nullptr && (names(axes->a) || names(axes->b));
}

// The steps a line's problem may take at most.
std::int64_t Steps(const cli::TaskSpec& task, const std::vector<std::string_view>& fields) {
    if (fields.size() != task.inputs.size())
        return 1;
    if (task.name == "direct") {
        try {
            const double s = std::fabs(platform::ParseNumber(fields[3]));
            return s < 1e12 ? static_cast<std::int64_t>(s / 1000) + 1 : kStepBudget + 1;
        } catch (const platform::Error&) {
            return 1;
        }
    }
    if (task.name == "parallel" || task.name == "meridian" || task.name == "vertex")
        return kMarchSteps;
    if (task.name == "area")
        return kAreaSteps;
    return 1;
}

int MemoryFile(std::string_view content) {
    const int fd = memfd_create("cli_file_fuzz", MFD_CLOEXEC);
    if (fd < 0 || cli::WriteAll(fd, content) != 0 || lseek(fd, 0, SEEK_SET) != 0)
        Fail("memfd");
    return fd;
}

std::string Contents(int fd) {
    std::string text;
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t got = pread(fd, buffer, sizeof buffer, at);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return -1;
    // The tasks of one problem a line; the polygon's lines make one problem together and
    // are another reader's (cli/Polygons.h).
    static const std::vector<const cli::TaskSpec*> lineTasks = [] {
        std::vector<const cli::TaskSpec*> found;
        for (const cli::TaskSpec& task : cli::Tasks())
            if (!cli::SpansLines(task))
                found.push_back(&task);
        return found;
    }();
    cli::Options options;
    options.task = lineTasks[data[0] % lineTasks.size()];
    options.degrees = data[0] & 0x08;
    options.echo = data[0] & 0x10;
    options.csv = data[0] & 0x20;
    options.decimalSeparator = (data[0] & 0x40) ? ',' : '.';
    const Axes* axes = nullptr;
    const std::size_t body = data[1] % (tasks::kBodies.size() + kAxes.size());
    if (body < tasks::kBodies.size()) {
        options.body = &tasks::kBodies[body];
    } else {
        axes = &kAxes[body - tasks::kBodies.size()];
        options.semiMajorText = axes->a;
        options.semiMinorText = axes->b;
    }
    options.precision = (data[1] >> 3) % 21;
    cli::RunSettings settings;
    settings.jobs = 1 + data[2] % 3;
    settings.linesPerBatch = 1 + (data[2] >> 2) % 4;
    settings.batchesPerJob = 1 + (data[2] >> 4) % 2;
    const bool pipe = data[2] & 0x40;

    // A line over the reader's limit, or just within it: the first 0x7F of the file
    // becomes a run of one filler byte, the line about kLongestLine long.
    std::string file(reinterpret_cast<const char*>(data) + 4, size - 4);
    if (data[3] & 0x80) {
        const std::size_t at = file.find('\x7f');
        if (at != std::string::npos) {
            const char filler = " 0#;"[(data[3] >> 4) & 3];
            file.replace(at, 1, kLongestLine - 8 + (data[3] & 15), filler);
        }
    }

    // Sets the decimal separator that the budget's reading of distances needs too.
    cli::LineSetup setup;
    if (!cli::PrepareLines(options, ".", setup).empty())
        Fail("axes of the table refused");
    const char sep = setup.separator;

    // The lines as the manual page defines them, and the work they ask for.
    std::vector<std::string_view> lines = Split(file, '\n');
    if (lines.back().empty())
        lines.pop_back();
    // The first line is read without a byte-order mark, unless it is too long to keep.
    if (!lines.empty() && lines[0].size() <= kLongestLine &&
        lines[0].starts_with(platform::kByteOrderMark))
        lines[0].remove_prefix(platform::kByteOrderMark.size());
    std::int64_t steps = 0;
    for (std::string_view line : lines) {
        if (line.size() > kLongestLine)
            continue;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!Passes(line))
            steps += Steps(*options.task, Fields(line));
    }
    if (steps > kStepBudget)
        return -1;
    // The first line with fields may be a header row: it passes, and --csv drops it.
    std::size_t header = lines.size();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::string_view line = lines[k];
        if (line.size() > kLongestLine)
            break;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (Passes(line))
            continue;
        if (IsHeaderRow(line))
            header = k;
        break;
    }
    const bool headerDropped = header < lines.size() && options.csv;

    int in[2] = {-1, -1};
    if (pipe) {
        if (pipe2(in, O_CLOEXEC) != 0 ||
            fcntl(in[1], F_SETPIPE_SZ, static_cast<int>(file.size() + 4096)) < 0 ||
            cli::WriteAll(in[1], file) != 0)
            Fail("pipe");
        close(in[1]);
    } else {
        in[0] = MemoryFile(file);
    }
    const int outFd = MemoryFile({});
    const int errFd = MemoryFile({});
    settings.outputFd = outFd;
    settings.errorFd = errFd;
    cli::Source source;
    source.name = "f";
    source.fd = in[0];
    source.size = pipe ? -1 : static_cast<long long>(file.size());
    const int status = cli::RunSources(setup, {source}, settings);
    const std::string out = Contents(outFd);
    const std::string err = Contents(errFd);
    close(in[0]);
    close(outFd);
    close(errFd);

    if (!out.empty() && out.back() != '\n')
        Fail("output without a final line end", out);
    std::vector<std::string_view> written = Split(out, '\n');
    written.pop_back();
    if (written.size() != lines.size() - (headerDropped ? 1 : 0))
        Fail("output lines other than input lines", out);

    std::string errors;
    bool anyFailed = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::string_view line = lines[k];
        if (k == header) {
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (!options.csv && written[k] != line)
                Fail("a header row changed", written[k]);
            continue;
        }
        const std::string_view got = written[headerDropped && k > header ? k - 1 : k];
        std::string alone;
        std::string message;
        // A failed line: the task's input columns with --echo, "CHYBA", the message, and
        // with --csv empty columns up to the results' count.
        const std::size_t inputs = options.task->inputs.size();
        const std::size_t echoColumns = options.echo ? inputs : 0;
        const std::vector<std::string_view> cells = Split(got, sep);
        const bool failed = cells.size() >= echoColumns + 2 && cells[echoColumns] == "CHYBA";
        const std::size_t failedColumns =
            echoColumns +
            (options.csv ? std::max<std::size_t>(2, options.task->outputs.size()) : 2);
        std::string_view failure;
        if (failed) {
            std::size_t at = 0;
            for (std::size_t c = 0; c <= echoColumns; ++c)
                at = got.find(sep, at) + 1;
            failure = got.substr(at);
            if (cells.size() >= failedColumns)
                failure.remove_suffix(failedColumns - echoColumns - 2);
        }
        if (line.size() > kLongestLine) {
            message = "Řádek je delší než " + std::to_string(kLongestLine) + " bajtů.";
            cli::AppendFailedLine(setup, nullptr, 0, message, alone);
            alone.pop_back();
        } else {
            cli::SolveLine(setup, line, alone, message);
            alone.pop_back();
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            const std::vector<std::string_view> fields = Fields(line);
            if (Passes(line)) {
                if (got != line)
                    Fail("a blank or comment line changed", got);
            } else if (failed) {
                if (options.csv && cells.size() != failedColumns)
                    Fail("a failed line without the results' columns", got);
                if (!KnownMessage(failure, *options.task, fields, axes))
                    Fail("not one of the program's messages", got);
                for (std::size_t f = 0; f < echoColumns; ++f)
                    if (cells[f] != (f < fields.size() ? fields[f] : std::string_view()))
                        Fail("a failed line's echoed field changed", got);
            } else {
                const std::vector<std::string_view> values = Split(got, sep);
                const std::size_t echoed = options.echo ? fields.size() : 0;
                if (fields.size() != options.task->inputs.size() ||
                    values.size() != echoed + options.task->outputs.size())
                    Fail("a solved line with fields in or out of count", got);
                for (std::size_t f = 0; f < echoed; ++f)
                    if (values[f] != fields[f])
                        Fail("an echoed field changed", got);
            }
        }
        if (got != alone)
            Fail("a line's output differs from that line solved alone", got);
        if (!message.empty()) {
            anyFailed = true;
            errors += "f:" + std::to_string(k + 1) + ": " + message + "\n";
        }
    }
    if (err != errors)
        Fail("standard error other than the failed lines", err);
    if (status != (anyFailed ? cli::kExitFailedLine : cli::kExitOk))
        Fail("exit status", std::to_string(status));
    return 0;
}
