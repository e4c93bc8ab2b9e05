// zorvan-cli's command line: the input split on NULs is the argument vector. The parser
// gives a usage error or options a run can start from, never both: sound options name a
// known task and exactly one body (--body or --axes; none for S-JTSK's tasks), hold their
// values within their ranges, take their fields either from files or after "--", and ask
// for --geojson's file only of a task that it draws.
#include "cli/Lines.h"
#include "cli/Options.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "cli_options_fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments;
    if (size > 0) {
        const std::string text(reinterpret_cast<const char*>(data), size);
        std::size_t start = 0;
        for (std::size_t i = 0; i <= text.size(); ++i)
            if (i == text.size() || text[i] == '\0') {
                arguments.push_back(text.substr(start, i - start));
                start = i + 1;
            }
    }
    const cli::Parsed parsed = cli::ParseArguments(arguments);
    if (!parsed.error.empty())
        return 0; // a usage error: the program says it and ends
    const cli::Options& o = parsed.options;
    if (o.help || o.version)
        return 0;

    // The arguments before "--" and the fields of a problem after it.
    const std::size_t tail = o.fromArguments ? o.values.size() + 1 : 0;
    if (tail > arguments.size())
        Fail("more values than arguments");
    const std::vector<std::string> head(arguments.begin(),
                                        arguments.end() - static_cast<std::ptrdiff_t>(tail));
    if (o.fromArguments &&
        (o.values.empty() || !o.files.empty() || arguments[head.size()] != "--" ||
         !std::equal(o.values.begin(), o.values.end(),
                     arguments.begin() + static_cast<std::ptrdiff_t>(head.size()) + 1)))
        Fail("values after -- mixed with files, or not the arguments after it");
    if (!o.fromArguments && !o.values.empty())
        Fail("values without --");
    // The task named, or with --etrs89 its variant with the heights.
    const cli::TaskSpec* named = o.task == nullptr ? nullptr : cli::FindTask(o.task->name);
    if (named == nullptr || o.task != (o.plane.etrs89 ? cli::HeightTask(*named) : named) ||
        std::find(head.begin(), head.end(), std::string(o.task->name)) == head.end())
        Fail("no task, or one the arguments do not name");
    // --axes as an option, not as the file name of --geojson before it.
    bool axes = false;
    for (std::size_t k = 0; k < head.size(); ++k)
        axes = axes || (head[k] == "--axes" && (k == 0 || head[k - 1] != "--geojson"));
    // S-JTSK is on Bessel's ellipsoid by definition: those tasks take no body at all.
    if (o.task->kind == cli::TaskSpec::Kind::Sjtsk) {
        if (o.body != nullptr || axes)
            Fail("a body for S-JTSK");
    } else if ((o.body != nullptr) == axes) {
        Fail("a body and axes, or neither");
    }
    // --geojson names a file, never standard output, for a task that it draws.
    // (Its name alone in the arguments proves nothing: it may be a value of --axes.)
    if (!o.geojson.empty() && (std::find(head.begin(), head.end(), "--geojson") == head.end() ||
                               o.geojson == "-" || o.task->geojson == cli::TaskSpec::GeoJson::None))
        Fail("--geojson not asked for, to standard output, or for a task it does not draw");
    if (o.precision < 0 || o.precision > 20 || o.jobs < 0 || o.jobs > 1024 ||
        (o.decimalSeparator != 0 && o.decimalSeparator != '.' && o.decimalSeparator != ','))
        Fail("an option's value out of its range");

    // What the program does next with sound options: the axes are read, or refused as a
    // usage error, and the header of --csv is made.
    cli::LineSetup setup;
    if (cli::PrepareLines(o, ",", setup).empty() && cli::HeaderLine(setup).back() != '\n')
        Fail("header without a line end");
    return 0;
}
