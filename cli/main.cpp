// zorvan-cli: the program's tasks for files of problems, one task per call. Reads the
// command line, opens the inputs, and hands the lines to the pipeline (cli/Run.h).
#include "cli/GeoJson.h"
#include "cli/Lines.h"
#include "cli/Options.h"
#include "cli/Run.h"
#include "platform/Console.h"
#include "platform/FloatingPoint.h"
#include "platform/RegionalSeparator.h"
#include "platform/VersionInfo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

void OnInterrupt() {
    cli::InterruptRequested().store(true);
}

// The version from the program's own version resource, as the About window reads it.
std::string ProgramVersion() {
    return platform::ReadFileVersion(platform::ProgramFilePath()).value_or(std::string());
}

// Lines a thread takes at a time with --geojson (256 without).
constexpr int kGeoJsonLinesPerBatch = 16;

// What a double click in Explorer shows, in a console that would otherwise close before
// anything could be read.
std::string Greeting() {
    return "zorvan-cli řeší úlohy Zorvanu pro soubory úloh, řádek po řádku.\n"
           "Spouští se z příkazového řádku (cmd nebo PowerShell) v této složce, například:\n"
           "  zorvan-cli --help\n"
           "  zorvan-cli direct --body WGS84 --degrees --decimal-point -- 50 14 45 100000\n"
           "Návod je v souboru zorvan-cli.txt; okna programu spouští Zorvan.exe.\n\n"
           "Okno zavře kterákoli klávesa.\n";
}

int Usage(const std::string& message) {
    cli::WriteAll(2, "zorvan-cli: " + message + "\n");
    return cli::kExitUsage;
}

} // namespace

// Called by the system's entry point (platform/Console.h) with the arguments in UTF-8.
int ConsoleMain(std::vector<std::string> arguments) {
    platform::EnsureExtendedPrecision();
    platform::PrepareStandardStreams();
    if (arguments.empty() && platform::AloneOnItsConsole()) {
        cli::WriteAll(1, Greeting());
        platform::WaitForKey();
        return cli::kExitUsage;
    }
    const cli::Parsed parsed = cli::ParseArguments(arguments);
    if (!parsed.error.empty())
        return Usage(parsed.error);
    const cli::Options& options = parsed.options;
    if (options.help) {
        return cli::WriteOutput(1, 2, cli::HelpText()) ? cli::kExitOk : cli::kExitFailedLine;
    }
    if (options.version) {
        const std::string version = ProgramVersion();
        return cli::WriteOutput(
                   1, 2, "zorvan-cli " + (version.empty() ? std::string("?") : version) + "\n")
                   ? cli::kExitOk
                   : cli::kExitFailedLine;
    }

    cli::LineSetup setup;
    const std::string axesError =
        cli::PrepareLines(options, platform::RegionalDecimalSeparator(), setup);
    if (!axesError.empty())
        return Usage(axesError);

    std::vector<cli::Source> sources;
    if (!options.fromArguments) {
        std::vector<std::string> names = options.files;
        if (names.empty())
            names.emplace_back("-");
        for (const std::string& name : names) {
            cli::Source source;
            source.name = name;
            if (name == "-") {
                source.fd = 0;
            } else {
                const platform::OpenedFile file = platform::OpenForReading(name);
                if (file.fd < 0)
                    return Usage(cli::InputFailure(name, file.error));
                source.fd = file.fd;
                source.size = file.size;
            }
            sources.push_back(source);
        }
    }

    cli::RunSettings settings;
    // Made after the inputs open, so that a usage error leaves an existing file as it was.
    if (!options.geojson.empty()) {
        const platform::OpenedFile file = platform::OpenForWriting(options.geojson);
        if (file.fd < 0) {
            cli::WriteAll(2, cli::GeoJsonFailure(options.geojson, file.error));
            return cli::kExitFailedLine;
        }
        settings.geojsonFd = file.fd;
        settings.geojsonName = options.geojson;
        setup.geojson = true;
        // A file holds one type of geometry: the crossing's geodesics go beside its points.
        if (options.task->geojson == cli::TaskSpec::GeoJson::Crossing) {
            settings.geojsonLinesName = cli::GeoJsonLinesName(options.geojson);
            const platform::OpenedFile lines = platform::OpenForWriting(settings.geojsonLinesName);
            if (lines.fd < 0) {
                cli::WriteAll(2, cli::GeoJsonFailure(settings.geojsonLinesName, lines.error));
                platform::CloseFile(file.fd);
                return cli::kExitFailedLine;
            }
            settings.geojsonLinesFd = lines.fd;
        }
        // A feature may hold thousands of points: fewer lines in flight bound the memory.
        settings.linesPerBatch = kGeoJsonLinesPerBatch;
    }

    platform::InstallInterruptHandler(OnInterrupt);

    settings.jobs = options.jobs > 0
                        ? options.jobs
                        : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    settings.progressBar = platform::IsTerminal(2);

    // Typed lines: say once how the typing ends, or a user waits for an answer to the end.
    if (std::any_of(sources.begin(), sources.end(),
                    [](const cli::Source& source) { return source.fd == 0; }) &&
        platform::IsTypedInput(0))
        cli::WriteAll(2, std::string("zorvan-cli: čtu řádky z klávesnice až do ") +
                             platform::EndOfInputKeys() + " na začátku řádku.\n");

    int status = cli::kExitFailedLine;
    if (!options.csv || cli::WriteOutput(1, 2, cli::HeaderLine(setup)))
        status = options.fromArguments ? cli::RunValues(setup, options.values, settings)
                                       : cli::RunSources(setup, sources, settings);
    for (const auto& [fd, name] :
         {std::pair{settings.geojsonFd, &settings.geojsonName},
          std::pair{settings.geojsonLinesFd, &settings.geojsonLinesName}}) {
        if (fd < 0)
            continue;
        if (const int error = platform::CloseFile(fd); error != 0) {
            cli::WriteAll(2, cli::GeoJsonFailure(*name, error));
            if (status == cli::kExitOk)
                status = cli::kExitFailedLine;
        }
    }
    return status;
}
