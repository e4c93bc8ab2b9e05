#pragma once
// Runs a task over files of problems: lines are solved on several threads, written in
// input order, with a bounded number of lines in flight whatever the size of the input.

#include "cli/Lines.h"

#include <atomic>
#include <string>
#include <vector>

namespace cli {

// An input: an open file descriptor and the name its errors carry ("-" for standard
// input).
struct Source {
    std::string name;
    int fd = -1;
    long long size = -1; // bytes, when known (a regular file)
};

struct RunSettings {
    int jobs = 1;
    bool progressBar = false; // standard error is a terminal
    // Standard output and standard error; the fuzz target of the file path gives files in
    // memory.
    int outputFd = 1;
    int errorFd = 2;
    // Lines per batch handed to a thread, and batches in flight per thread: the bound on
    // memory. The fuzz target makes them small, so that a short file crosses batches and
    // fills the window.
    int linesPerBatch = 256;
    int batchesPerJob = 4;
    // --geojson's file, open for writing, and its name for a message; -1: none. The run
    // writes the collection's start, each line's feature in input order (before the
    // output line) and its end, also after failed lines or Ctrl+C.
    int geojsonFd = -1;
    std::string geojsonName;
    // The crossing's second file, of its geodesics (cli/GeoJson.h), written alongside.
    int geojsonLinesFd = -1;
    std::string geojsonLinesName;
};

// Set from the SIGINT handler: everything stops after the lines already solved in order.
std::atomic<bool>& InterruptRequested();

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailedLine = 1; // also: the output could not be written
inline constexpr int kExitUsage = 2;
inline constexpr int kExitInterrupted = 130;

// Solves every line of the sources in order; returns the exit status.
int RunSources(const LineSetup& setup, const std::vector<Source>& sources,
               const RunSettings& settings);

// Solves the one problem given as arguments; returns the exit status.
int RunValues(const LineSetup& setup, const std::vector<std::string>& values,
              const RunSettings& settings);

// Writes the whole text to a descriptor, through interruptions and partial writes.
// Returns 0, or the errno of the write that failed (then part of the text may be written).
int WriteAll(int fd, std::string_view text);

// Writes the whole text to standard output (`fd`); when that fails, says so on standard
// error (`errorFd`) and returns false. A reader that has gone (EPIPE, SIGPIPE ignored) is
// no news to tell: false without a message.
bool WriteOutput(int fd, int errorFd, std::string_view text);

// The one line that tells why the output could not be written, for the errno `error`.
std::string OutputFailure(int error);

// The line that tells why --geojson's file `name` could not be created or written.
std::string GeoJsonFailure(const std::string& name, int error);

// Writes `text` to --geojson's file and `lines` to the crossing's file of geodesics, those
// the run has; false, said on standard error, when one cannot be written.
bool WriteGeoJson(const RunSettings& settings, std::string_view text, std::string_view lines);

// A feature (none when empty) and the collection's end, as a file's last text.
std::string GeoJsonTail(const std::string& feature);

// The sentence that says an input (a file's name, or "-" for standard input) could not be
// opened or read, for the errno `error`: the cause in the program's language where it is a
// common one, the system's own text otherwise. Without the "zorvan-cli: " in front.
std::string InputFailure(const std::string& name, int error);

} // namespace cli
