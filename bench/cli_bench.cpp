// zorvan-cli's cost per line: the computation alone beside the whole line (fields read,
// the task solved, the output line written), in decimal degrees and in the windows' angle
// text. The difference is what reading and writing the texts costs.

#include "cli/Lines.h"
#include "geodesy/geodesy.h"
#include "platform/NumberText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kProblems = 1024;

struct Problem {
    double a, b, c, d; // φ1 λ1 φ2 λ2 (inverse) or φ1 λ1 α1 s (direct)
};

std::vector<Problem> Problems(bool direct) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> lat(-89.0, 89.0), lon(-180.0, 180.0), az(0.0, 360.0),
        s(1000.0, 10000.0);
    std::vector<Problem> problems;
    for (int k = 0; k < kProblems; ++k)
        problems.push_back(direct ? Problem{lat(rng), lon(rng), az(rng), s(rng)}
                                  : Problem{lat(rng), lon(rng), lat(rng), lon(rng)});
    return problems;
}

// d.mmss text of an angle: degrees, then two digits of minutes and of seconds and more.
std::string Dms(double degrees) {
    const double x = std::fabs(degrees);
    const double whole = std::floor(x);
    const double minutes = std::floor((x - whole) * 60.0);
    const double seconds = ((x - whole) * 60.0 - minutes) * 60.0;
    char text[64];
    std::snprintf(text, sizeof text, "%s%.0f.%02.0f%08.5f", degrees < 0 ? "-" : "", whole, minutes,
                  seconds);
    std::string t = text;
    t.erase(t.find('.', t.find('.') + 1), 1); // drop the seconds' own point
    return t;
}

std::vector<std::string> Lines(bool direct, bool degrees) {
    std::vector<std::string> lines;
    for (const Problem& p : Problems(direct)) {
        char text[160];
        if (degrees)
            std::snprintf(text, sizeof text, "%.6f %.6f %.6f %.6f", p.a, p.b, p.c, p.d);
        else if (direct)
            std::snprintf(text, sizeof text, "%s %s %s %.3f", Dms(p.a).c_str(), Dms(p.b).c_str(),
                          Dms(p.c).c_str(), p.d);
        else
            std::snprintf(text, sizeof text, "%s %s %s %s", Dms(p.a).c_str(), Dms(p.b).c_str(),
                          Dms(p.c).c_str(), Dms(p.d).c_str());
        lines.emplace_back(text);
    }
    return lines;
}

cli::LineSetup Setup(const char* task, bool degrees) {
    cli::Options options;
    options.task = cli::FindTask(task);
    options.body = cli::FindBody("WGS84");
    options.degrees = degrees;
    options.decimalSeparator = '.';
    cli::LineSetup setup;
    cli::PrepareLines(options, ".", setup);
    return setup;
}

void InverseComputation(benchmark::State& state) {
    const geodesy::EllipsoidRecord record = Setup("inverse", true).metres;
    const std::vector<Problem> problems = Problems(false);
    std::size_t k = 0;
    for (auto _ : state) {
        const Problem& p = problems[k++ % problems.size()];
        benchmark::DoNotOptimize(geodesy::InverseProblem(record, p.a, p.b, p.c, p.d));
    }
}
BENCHMARK(InverseComputation);

void DirectComputation(benchmark::State& state) {
    geodesy::EllipsoidRecord record = Setup("direct", true).metres;
    const std::vector<Problem> problems = Problems(true);
    std::size_t k = 0;
    for (auto _ : state) {
        const Problem& p = problems[k++ % problems.size()];
        geodesy::DirectProblem(record, p.a, p.b, p.c, p.d);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(DirectComputation);

// The whole line: arguments are the task and whether the angles are decimal degrees.
void Line(benchmark::State& state, const char* task, bool degrees) {
    const cli::LineSetup setup = Setup(task, degrees);
    const std::vector<std::string> lines = Lines(std::string(task) == "direct", degrees);
    std::string out;
    std::string message;
    std::size_t k = 0;
    for (auto _ : state) {
        out.clear();
        if (cli::SolveLine(setup, lines[k++ % lines.size()], out, message) !=
            cli::LineOutcome::Solved)
            state.SkipWithError(message.c_str());
        benchmark::DoNotOptimize(out);
    }
    platform::SetDecimalSeparator(".");
}
BENCHMARK_CAPTURE(Line, InverseDegrees, "inverse", true);
BENCHMARK_CAPTURE(Line, InverseAngleText, "inverse", false);
BENCHMARK_CAPTURE(Line, DirectDegrees, "direct", true);
BENCHMARK_CAPTURE(Line, DirectAngleText, "direct", false);

} // namespace
