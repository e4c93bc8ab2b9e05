#include "cli/Polygons.h"

#include "cli/GeoJson.h"
#include "platform/Console.h"
#include "platform/Errors.h"
#include "tasks/Polygon.h"
#include "tasks/TextLines.h"

#include <cerrno>
#include <optional>

namespace cli {

namespace {

constexpr std::size_t kReadChunk = 65536;
constexpr std::size_t kOutputChunk = 65536;
// How often a wait for input looks at the interrupt flag.
constexpr int kPollMilliseconds = 20;

// The polygon being read: its first line, and either its running sums or why it failed.
class PolygonRun {
  public:
    PolygonRun(const LineSetup& setup, const RunSettings& settings)
        : setup_(setup), settings_(settings) {}

    // One line of the source `name`; false once the output cannot be written.
    bool Line(const std::string& name, const tasks::TextLine& line) {
        const std::string_view text = tasks::WithoutCarriageReturn(line.text);
        switch (lines_.Next(line)) {
        case tasks::PolygonLine::End:
            return End(name);
        case tasks::PolygonLine::Skipped:
            return true;
        case tasks::PolygonLine::Header:
            // --csv has written its own header in its place.
            if (setup_.csv)
                return true;
            [[fallthrough]];
        case tasks::PolygonLine::Comment:
            out_ += text;
            out_ += '\n';
            return Flush(false);
        case tasks::PolygonLine::FirstVertex:
            Start(line.number);
            break;
        case tasks::PolygonLine::Vertex:
            break;
        }
        if (failed_)
            return true;
        try {
            if (line.tooLong)
                throw tasks::RowError(line.number, "Řádek je delší než " +
                                                       std::to_string(tasks::kLongestLine) +
                                                       " bajtů.");
            std::string_view fields[3];
            const int count = tasks::SplitFields(text, fields, 3);
            AddVertex(setup_, *polygon_, fields, count, line.number);
        } catch (const tasks::RowError& error) {
            Fail(error.Row(), error.what(), error.Message());
        } catch (const std::exception& error) {
            Fail(line.number, error.what(), error.what());
        }
        return true;
    }

    // The source `name` has ended, and the polygon open in it with it.
    bool EndSource(const std::string& name) { return !lines_.Finish() || End(name); }

    // The polygon ends (a blank line, the end of a source): its feature and its output line.
    bool End(const std::string& name) {
        if (!failed_) {
            try {
                const tasks::Results results = polygon_->Finish();
                if (settings_.geojsonFd >= 0)
                    AddFeature(PolygonFeature(setup_, firstLine_, results, polygon_->Vertices()));
                AppendResults(setup_, results, out_);
                return Flush(false);
            } catch (const platform::ConversionError& error) {
                Fail(firstLine_, error.Message(), error.Message());
            } catch (const std::exception& error) {
                Fail(firstLine_, error.what(), error.what());
            }
        }
        if (settings_.geojsonFd >= 0)
            AddFeature(FailedFeature(setup_, firstLine_, {}, tasks::ShownMessage(failure_)));
        AppendFailedLine(setup_, nullptr, 0, tasks::ShownMessage(failure_), out_);
        anyFailed_ = true;
        // Output first, so the two streams tell the same story in order.
        if (!Flush(true))
            return false;
        WriteAll(settings_.errorFd, name + ":" + std::to_string(failedLine_) + ": " +
                                        tasks::ShownMessage(cause_) + "\n");
        return true;
    }

    // Writes the output (and the features before it) once there is a chunk of it, or `now`.
    bool Flush(bool now) {
        if ((out_.empty() && geojson_.empty()) ||
            (!now && out_.size() < kOutputChunk && geojson_.size() < kOutputChunk))
            return true;
        if (!geojson_.empty()) {
            const int error = WriteAll(settings_.geojsonFd, geojson_);
            geojson_.clear();
            if (error != 0) {
                geojsonError_ = error;
                out_.clear();
                return false;
            }
        }
        const int error = WriteAll(settings_.outputFd, out_);
        out_.clear();
        if (error == 0)
            return true;
        outputError_ = error;
        return false;
    }

    bool AnyFailed() const { return anyFailed_; }
    int OutputError() const { return outputError_; }
    int GeoJsonError() const { return geojsonError_; }

  private:
    // The polygon's feature, on a line of its own, before its output line.
    void AddFeature(const std::string& feature) {
        geojson_ += features_++ == 0 ? "\n" : ",\n";
        geojson_ += feature;
    }

    void Start(long long line) {
        failed_ = false;
        firstLine_ = line;
        try {
            polygon_.emplace(StartPolygon(setup_));
            if (settings_.geojsonFd >= 0)
                polygon_->KeepVertices();
        } catch (const platform::ConversionError& error) {
            Fail(line, error.Message(), error.Message());
        } catch (const std::exception& error) {
            Fail(line, error.what(), error.what());
        }
    }

    void Fail(long long line, const std::string& shown, const std::string& cause) {
        failed_ = true;
        failedLine_ = line;
        failure_ = shown;
        cause_ = cause;
        polygon_.reset();
    }

    const LineSetup& setup_;
    const RunSettings& settings_;
    tasks::PolygonLines lines_{ColumnNames()};
    std::optional<tasks::Polygon> polygon_;
    bool failed_ = false;
    long long firstLine_ = 0;
    long long failedLine_ = 0;
    std::string failure_; // the CHYBA line's message, naming the row
    std::string cause_;   // standard error's, after FILE:LINE
    std::string out_;
    std::string geojson_;    // --geojson's features not yet written
    long long features_ = 0; // features added
    bool anyFailed_ = false;
    int outputError_ = 0;
    int geojsonError_ = 0;
};

} // namespace

bool SpansLines(const TaskSpec& task) {
    return task.name == "polygon";
}

int RunPolygonSources(const LineSetup& setup, const std::vector<Source>& sources,
                      const RunSettings& settings) {
    if (!WriteGeoJson(settings, kGeoJsonStart, {}))
        return kExitFailedLine;
    PolygonRun run(setup, settings);
    // The collection is closed whatever ends the run, so that the file stays JSON.
    const auto finish = [&](int status) {
        if (run.GeoJsonError() != 0) {
            WriteAll(settings.errorFd, GeoJsonFailure(settings.geojsonName, run.GeoJsonError()));
            return kExitFailedLine;
        }
        return WriteGeoJson(settings, kGeoJsonEnd, {}) ? status : kExitFailedLine;
    };
    std::vector<char> buffer(kReadChunk);
    bool writing = true;
    for (const Source& source : sources) {
        tasks::LineCutter cutter(
            [&](const tasks::TextLine& line) { writing = writing && run.Line(source.name, line); });
        while (writing && !InterruptRequested().load()) {
            if (!platform::WaitForInput(source.fd, kPollMilliseconds))
                continue;
            const long long got = platform::ReadSome(source.fd, buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                // What was read is solved; the rest is not, and the run says so and fails.
                const int error = errno;
                writing = run.EndSource(source.name) && run.Flush(true);
                if (writing)
                    WriteAll(settings.errorFd,
                             "zorvan-cli: " + InputFailure(source.name, error) + "\n");
                return finish(kExitFailedLine);
            }
            if (got == 0)
                break;
            cutter.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        }
        if (!writing || InterruptRequested().load())
            break;
        cutter.Finish();
        writing = writing && run.EndSource(source.name);
    }
    writing = writing && run.Flush(true);
    if (!writing) {
        if (run.GeoJsonError() == 0 && run.OutputError() != EPIPE)
            WriteAll(settings.errorFd, OutputFailure(run.OutputError()));
        return finish(kExitFailedLine);
    }
    if (InterruptRequested().load())
        return finish(kExitInterrupted);
    return finish(run.AnyFailed() ? kExitFailedLine : kExitOk);
}

int RunPolygonValues(const LineSetup& setup, const std::vector<std::string>& values,
                     const RunSettings& settings) {
    // The values are the vertices in turn, φ λ φ λ ...; an error names the vertex's number.
    std::string out;
    std::string message;
    std::string feature;
    const bool drawn = settings.geojsonFd >= 0;
    if (!WriteGeoJson(settings, kGeoJsonStart, {}))
        return kExitFailedLine;
    try {
        tasks::Polygon polygon = StartPolygon(setup);
        if (drawn)
            polygon.KeepVertices();
        std::vector<std::string_view> fields(values.begin(), values.end());
        if (fields.size() % 2 != 0)
            throw platform::Error(FieldCountMessage(*setup.task, static_cast<int>(fields.size())));
        for (std::size_t k = 0; k < fields.size(); k += 2)
            AddVertex(setup, polygon, &fields[k], 2, static_cast<long long>(k / 2 + 1));
        const tasks::Results results = polygon.Finish();
        if (drawn)
            feature = PolygonFeature(setup, 1, results, polygon.Vertices());
        AppendResults(setup, results, out);
    } catch (const platform::ConversionError& error) {
        message = tasks::ShownMessage(error.Message());
    } catch (const std::exception& error) {
        message = tasks::ShownMessage(error.what());
    }
    if (!message.empty()) {
        AppendFailedLine(setup, nullptr, 0, message, out);
        if (drawn)
            feature = FailedFeature(setup, 1, {}, message);
    }
    if (!WriteGeoJson(settings, GeoJsonTail(feature), {}))
        return kExitFailedLine;
    if (!WriteOutput(settings.outputFd, settings.errorFd, out))
        return kExitFailedLine;
    if (message.empty())
        return kExitOk;
    WriteAll(settings.errorFd, "argumenty:1: " + message + "\n");
    return kExitFailedLine;
}

} // namespace cli
