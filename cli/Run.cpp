/*
 * Solves the lines of the sources in parallel and writes the results in input order, or solves a
 * single problem given as arguments. The calling thread cuts the input into batches, worker
 * threads solve them, and one writer thread takes the oldest batch first, sending results to the
 * output and failures to standard error. Batches pass through two queues under one mutex, while
 * atomic counters let the writer publish a batch's lines before the whole batch is done. Any write
 * failure or interrupt raises a stop condition that all the loops poll. Tasks whose problems span
 * lines are handed over before any of this starts.
 */
#include "cli/Run.h"

#include "cli/GeoJson.h"
#include "cli/Polygons.h"

#include "platform/Console.h"
#include "platform/Errors.h"
#include "platform/Utf8.h"
#include "tasks/TextLines.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

namespace cli {

namespace {

using Clock = std::chrono::steady_clock;

using tasks::kLongestLine;
constexpr std::size_t kReadChunk = 65536;
// The writer gathers this much of the output, or of either GeoJSON file, before a write while
// results keep coming; when it has to wait it writes whatever it holds.
constexpr std::size_t kOutputChunk = 65536;
// The progress bar appears once the work has run this long, and is redrawn this often.
constexpr auto kBarDelay = std::chrono::milliseconds(500);
constexpr auto kBarPeriod = std::chrono::milliseconds(200);
// How often waiting threads look at the interrupt flag and at lines solved so far.
constexpr auto kPollPeriod = std::chrono::milliseconds(20);

// What the reader tells the workers of a line beyond its text.
enum LineMark : char { kPlainLine, kTooLongLine, kHeaderLine };

// Lines of one source, solved by one thread.
struct Batch {
    // Index into the sources, used to name the file in an error message.
    int source = 0;
    // The 1-based number of the batch's first line within its source; line k of the batch is
    // reported as firstLine + k.
    long long firstLine = 1;
    std::string text;                // the lines, without their line ends
    // It begins with a 0, so it always holds one entry more than there are lines. The lines "ab"
    // and "cde" give the text "abcde" and the starts 0, 2, 5: Lines() is 2 and Line(1) is the 3
    // bytes from offset 2.
    std::vector<std::size_t> starts; // offsets of the lines in `text`, and its end
    std::vector<char> kinds;         // a LineMark of each line
    std::vector<std::string> outputs;
    std::vector<std::string> features; // --geojson's, empty for a line without one
    std::vector<std::string> lines;    // the crossing's geodesics, for the second file
    std::vector<std::string> messages; // empty unless the line failed
    long long bytes = 0;               // of the input, line ends included
    std::atomic<int> solved{0};        // lines whose output is ready, in order
    std::atomic<bool> done{false};
    bool interrupted = false; // set before `done`
    int written = 0;          // the writer's

    int Lines() const { return static_cast<int>(starts.size()) - 1; }
    std::string_view Line(int k) const {
        const auto i = static_cast<std::size_t>(k);
        return std::string_view(text).substr(starts[i], starts[i + 1] - starts[i]);
    }
};

// One of --geojson's files as the writer fills it.
struct GeoJsonOutput {
    int fd = -1;
    std::string pending;    // features not yet written
    long long features = 0; // features added

    // The next feature of the collection, if there is one, on a line of its own.
    void Add(std::string& feature) {
        if (feature.empty() || fd < 0)
            return;
        // The separator goes before a feature, not after it, so that the collection can be closed
        // at any moment without a trailing comma: the first feature follows a line break, later
        // ones a comma and a line break.
        pending += features++ == 0 ? "\n" : ",\n";
        pending += feature;
        // Swapping with an empty string gives the memory back at once, where clear() may keep it
        // until the batch goes.
        std::string().swap(feature);
    }
};

// What the progress bar shows of a line in work.
struct WorkerState {
    std::atomic<long long> line{0};      // 1-based line in work, 0 when idle
    std::atomic<int> permille{-1};       // of the line's own work, when it reports it
    std::atomic<long long> firstSeen{0}; // nothing yet
};

// One run over the sources: Run() may be called once, since the closing flags are never reset. The
// calling thread reads, settings.jobs threads solve, one writes and one may draw the progress bar.
// The writer alone removes batches from inFlight_ and fills geojson_, so it can work on them
// without the lock.
class Pipeline {
  public:
    Pipeline(const LineSetup& setup, const std::vector<Source>& sources,
             const RunSettings& settings)
        : setup_(setup), sources_(sources), settings_(settings),
          workers_(static_cast<std::size_t>(settings.jobs)) {
        // One source of unknown size, such as a pipe, makes the total -1 for good, and the bar
        // then shows no remaining time. Sizes 100, -1 and 50 give 100, -1, -1.
        for (const Source& source : sources)
            totalBytes_ = source.size < 0 || totalBytes_ < 0 ? -1 : totalBytes_ + source.size;
    }

    int Run() {
        start_ = Clock::now();
        std::vector<std::thread> threads;
        std::thread writer;
        std::thread bar;
        {
            // Ctrl+C belongs to the reading thread, whose wait for input it cuts short.
            const platform::InterruptsHeldBack heldBack;
            for (int j = 0; j < settings_.jobs; ++j)
                threads.emplace_back([this, j] { Work(workers_[static_cast<std::size_t>(j)]); });
            writer = std::thread([this] { Write(); });
            if (settings_.progressBar)
                bar = std::thread([this] { DrawBar(); });
        }

        Read();

        // The order of the joins matters. The writer ends only when every batch is written or the
        // run stops, so the workers must still be alive until then; only afterwards does closing_
        // let them leave their wait.
        writer.join();
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        workCv_.notify_all();
        for (std::thread& thread : threads)
            thread.join();
        {
            // The flag is set under the mutex so that the bar thread cannot test it, miss the
            // notification and then sleep through a whole period. The bar is erased and its thread
            // joined before the closing messages below are written.
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        barCv_.notify_all();
        if (bar.joinable())
            bar.join();

        // From here on only this thread runs. The causes are ranked: a failed output, a failed
        // GeoJSON file, a failed read, an interrupt, and last the lines that failed on their own.
        // A broken pipe gets no message, as the receiver has simply gone, but the status still
        // tells of it.
        if (const int error = outputError_.load(); error != 0) {
            if (error != EPIPE)
                WriteAll(settings_.errorFd, OutputFailure(error));
            return kExitFailedLine;
        }
        if (const int error = geojsonError_.load(); error != 0) {
            WriteAll(settings_.errorFd,
                     GeoJsonFailure(geojsonFailed_ == 0 ? settings_.geojsonName
                                                        : settings_.geojsonLinesName,
                                    error));
            return kExitFailedLine;
        }
        if (readError_ != 0) {
            const std::string& name = sources_[static_cast<std::size_t>(readErrorSource_)].name;
            WriteAll(settings_.errorFd, "zorvan-cli: " + InputFailure(name, readError_) + "\n");
            return kExitFailedLine;
        }
        if (interrupted_)
            return kExitInterrupted;
        return anyFailed_ ? kExitFailedLine : kExitOk;
    }

  private:
    // --- The reader: the main thread ---------------------------------------------------

    void Read() {
        for (std::size_t s = 0; s < sources_.size() && !Stopping() && readError_ == 0; ++s)
            ReadSource(static_cast<int>(s));
        std::lock_guard lock(mutex_);
        // Set even when reading stopped early: the writer takes an empty inFlight_ for the end of
        // the work only together with this flag or a stop.
        readerDone_ = true;
        progressCv_.notify_all();
    }

    void ReadSource(int source) {
        const int fd = sources_[static_cast<std::size_t>(source)].fd;
        auto batch = NewBatch(source, 1);
        bool fieldsSeen = false; // a header row is the source's first line with fields
        // The cutter calls this for each line it completes, possibly many times in one Feed. The
        // batch is captured by reference, so that after a Submit the following lines go to the new
        // one.
        tasks::LineCutter cutter([&](const tasks::TextLine& line) {
            LineMark mark = line.tooLong ? kTooLongLine : kPlainLine;
            // A line that is too long counts as the first one with fields, so a row of column
            // names after it is solved as data and not passed as a header.
            if (!fieldsSeen && (line.tooLong || tasks::KindOf(tasks::WithoutCarriageReturn(
                                                    line.text)) == tasks::LineKind::Fields)) {
                fieldsSeen = true;
                if (!line.tooLong && tasks::IsHeader(line.text, ColumnNames()))
                    mark = kHeaderLine;
            }
            batch->text += line.text;
            batch->starts.push_back(batch->text.size());
            batch->kinds.push_back(mark);
            batch->bytes += line.bytes;
            if (batch->Lines() >= settings_.linesPerBatch) {
                Submit(std::move(batch));
                batch = NewBatch(source, line.number + 1);
            }
        });
        std::vector<char> buffer(kReadChunk);
        while (!Stopping()) {
            // Before a read that may wait (a pipe, a terminal), hand over what is there.
            if (sources_[static_cast<std::size_t>(source)].size < 0 && batch->Lines() > 0) {
                const long long next = batch->firstLine + batch->Lines();
                Submit(std::move(batch));
                batch = NewBatch(source, next);
            }
            if (!WaitForInput(fd))
                break;
            const long long got = platform::ReadSome(fd, buffer.data(), buffer.size());
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                // Not the end of the input: what was read is solved, the rest is not, and
                // the run says so and fails.
                readError_ = errno;
                readErrorSource_ = source;
                break;
            }
            if (got == 0)
                break;
            cutter.Feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        }
        // Also reached after a failed read: the lines cut before the failure are still handed
        // over. Only a stop drops them.
        if (!Stopping())
            cutter.Finish();
        if (batch->Lines() > 0 && !Stopping())
            Submit(std::move(batch));
    }

    // Waits until `fd` has something to read (at once for a file), looking at the stop
    // flags meanwhile: a run whose output has failed does not wait for a terminal's next
    // line. False when the run stops.
    bool WaitForInput(int fd) {
        while (!Stopping()) {
            if (platform::WaitForInput(fd, static_cast<int>(kPollPeriod.count())))
                return true; // the read tells what there is, or what went wrong
        }
        return false;
    }

    std::unique_ptr<Batch> NewBatch(int source, long long firstLine) {
        auto batch = std::make_unique<Batch>();
        batch->source = source;
        batch->firstLine = firstLine;
        batch->starts.push_back(0);
        return batch;
    }

    void Submit(std::unique_ptr<Batch> batch) {
        const std::size_t lines = static_cast<std::size_t>(batch->Lines());
        // Sized before the batch is queued, so that no vector reallocates later: the worker may
        // fill element 5 while the writer reads element 2.
        batch->outputs.resize(lines);
        batch->features.resize(lines);
        batch->lines.resize(lines);
        batch->messages.resize(lines);
        std::unique_lock lock(mutex_);
        // The window bounds memory when solving or writing is slower than reading. With 4 jobs and
        // 2 batches per job, the reader waits while 8 batches are in flight. Batches already
        // solved but not yet written count too.
        const auto window = static_cast<std::size_t>(settings_.jobs) *
                            static_cast<std::size_t>(settings_.batchesPerJob);
        // A timed wait, because nothing signals this condition when the interrupt flag is raised;
        // the flag is looked at again after 20 ms at the latest.
        while (inFlight_.size() >= window && !Stopping())
            spaceCv_.wait_for(lock, kPollPeriod);
        if (Stopping())
            return;
        Batch* raw = batch.get();
        // inFlight_ owns the batch and keeps the reading order, which becomes the writing order;
        // queue_ holds a plain pointer for the next free worker. The pointer cannot dangle, since
        // the writer frees a batch only after a worker has marked it done.
        inFlight_.push_back(std::move(batch));
        queue_.push_back(raw);
        workCv_.notify_one();
        progressCv_.notify_all();
    }

    // --- The workers -------------------------------------------------------------------

    void Work(WorkerState& state) {
        for (;;) {
            Batch* batch = nullptr;
            {
                std::unique_lock lock(mutex_);
                workCv_.wait(lock, [&] { return !queue_.empty() || closing_; });
                // A worker leaves only when the queue is empty, even after closing_. Batches left
                // over from a stopped run are still taken, and Solve gives them up at their first
                // line.
                if (queue_.empty())
                    return;
                batch = queue_.front();
                queue_.pop_front();
            }
            Solve(*batch, state);
            {
                // The writer reads `solved` and then `done` while holding this mutex. Without the
                // lock it could read an old count, then a fresh `done`, and take a complete batch
                // for an interrupted one. The worker must not touch the batch after this, as the
                // writer may free it.
                std::lock_guard lock(mutex_);
                batch->done.store(true, std::memory_order_release);
            }
            progressCv_.notify_all();
        }
    }

    void Solve(Batch& batch, WorkerState& state) {
        std::string message;
        LineFeature feature;
        LineFeature* const wanted = settings_.geojsonFd >= 0 ? &feature : nullptr;
        for (int k = 0; k < batch.Lines(); ++k) {
            if (Stopping()) {
                batch.interrupted = true;
                break;
            }
            // The share is cleared before the new line number is stored, and the bar loads the
            // line first, so a new line is not shown with the share of the one before it.
            state.permille.store(-1);
            state.line.store(batch.firstLine + k);
            const auto i = static_cast<std::size_t>(k);
            std::string& out = batch.outputs[i];
            message.clear();
            try {
                LineOutcome outcome;
                if (batch.kinds[i] == kTooLongLine) {
                    message = "Řádek je delší než " + std::to_string(kLongestLine) + " bajtů.";
                    AppendFailedLine(setup_, nullptr, 0, message, out);
                    if (wanted != nullptr)
                        batch.features[i] = FailedFeature(setup_, batch.firstLine + k, {}, message);
                    outcome = LineOutcome::Failed;
                } else if (batch.kinds[i] == kHeaderLine) {
                    // Passed like a comment; --csv has written its own header in its place.
                    if (!setup_.csv) {
                        out += tasks::WithoutCarriageReturn(batch.Line(k));
                        out += '\n';
                    }
                    outcome = LineOutcome::Passed;
                } else {
                    feature.line = batch.firstLine + k;
                    outcome = SolveLine(
                        setup_, batch.Line(k), out, message,
                        [this, &state](std::int64_t done, std::int64_t total) {
                            // Thousandths of the line's work: 250 of 1000 steps done give 250,
                            // which the bar shows as 25,0 %. The returned false asks a long
                            // computation to stop.
                            state.permille.store(static_cast<int>(done * 1000 / total));
                            return !Stopping();
                        },
                        wanted);
                    batch.features[i] = std::move(feature.text);
                    batch.lines[i] = std::move(feature.lines);
                }
                if (outcome == LineOutcome::Failed)
                    batch.messages[i] = message;
            } catch (const platform::Aborted&) {
                // The line in work stays uncounted in `solved`, so whatever it has already put in
                // its output is not written.
                batch.interrupted = true;
                break;
            }
            // Publishes line k: the release store pairs with the writer's acquire load, so its
            // output, features and message are complete when the count is seen. Nothing of the
            // line may be changed after this.
            batch.solved.store(k + 1, std::memory_order_release);
            linesDone_.fetch_add(1, std::memory_order_relaxed);
        }
        state.line.store(0);
        state.permille.store(-1);
        // Added once per batch, so the bar's estimate of the remaining time moves in steps of a
        // batch while its line count moves line by line.
        bytesDone_.fetch_add(batch.bytes, std::memory_order_relaxed);
    }

    // --- The writer ----------------------------------------------------------------------

    void Write() {
        std::string out;
        std::unique_lock lock(mutex_);
        for (;;) {
            // With nothing in flight, the held output is flushed before waiting, so results do not
            // sit here while the reader waits for a terminal or a pipe.
            if (inFlight_.empty()) {
                if (readerDone_ || Stopping() || !Flush(out, lock))
                    break;
                // Flush releases the mutex while it writes, and a notification sent meanwhile is
                // lost; the timeout limits that delay to 20 ms.
                progressCv_.wait_for(lock, kPollPeriod);
                continue;
            }
            // The reference stays valid while the lock is released below: the batch lives on the
            // heap, and this thread alone removes it from inFlight_.
            Batch& batch = *inFlight_.front();
            const int solved = batch.solved.load(std::memory_order_acquire);
            const bool done = batch.done.load(std::memory_order_acquire);
            if (batch.written < solved) {
                // Writing may block for long, so it happens without the mutex, and the reader and
                // the workers go on. Only lines below `solved` are touched, which the worker has
                // finished with.
                lock.unlock();
                bool written = true;
                for (int k = batch.written; k < solved && written; ++k) {
                    const auto i = static_cast<std::size_t>(k);
                    geojson_[0].Add(batch.features[i]);
                    geojson_[1].Add(batch.lines[i]);
                    out += batch.outputs[i];
                    std::string().swap(batch.outputs[i]);
                    if (!batch.messages[i].empty()) {
                        anyFailed_ = true;
                        // Output first, so the two streams tell the same story in order.
                        written = Emit(out);
                        if (written)
                            ReportError(sources_[static_cast<std::size_t>(batch.source)].name +
                                        ":" + std::to_string(batch.firstLine + k) + ": " +
                                        batch.messages[i] + "\n");
                    }
                    if (written &&
                        (out.size() >= kOutputChunk || geojson_[0].pending.size() >= kOutputChunk ||
                         geojson_[1].pending.size() >= kOutputChunk))
                        written = Emit(out);
                }
                batch.written = solved;
                lock.lock();
                if (!written)
                    break;
                continue;
            }
            if (done) {
                // Everything solved has been written by now, so a missing line means the worker
                // gave up. The writer stops here even if later batches are complete: the output
                // then ends after an unbroken run of lines, with no gap. After an interrupt,
                // batches finished earlier are still written in full.
                if (batch.interrupted || batch.written < batch.Lines()) {
                    interrupted_ = true;
                    break;
                }
                inFlight_.pop_front();
                spaceCv_.notify_all();
                continue;
            }
            if (!Flush(out, lock))
                break;
            progressCv_.wait_for(lock, kPollPeriod);
        }
        lock.unlock();
        if (outputError_.load() == 0)
            Emit(out);
        // The collection is closed whatever stopped the run, so the file stays JSON.
        for (GeoJsonOutput& file : geojson_)
            if (file.fd >= 0 && geojsonError_.load() == 0) {
                file.pending += kGeoJsonEnd;
                EmitGeoJson(file);
            }
        // The loop can also end on an interrupt with no batch in flight, for instance while the
        // reader waits for input, and it does not record the cause there.
        if (InterruptRequested().load())
            interrupted_ = true;
        lock.lock();
        // Frees the reader from Submit or from its wait for input when the writer has ended early,
        // and makes the workers give up the batches still queued. After a normal end there is no
        // such work left.
        stopWriting_ = true;
        spaceCv_.notify_all();
    }

    // Writes and empties `out`. When the output fails, keeps the error and stops the run at
    // once: the reader, the workers and a long line in work look at the stop flag.
    // The features go first: a line on standard output has its feature in the file.
    bool Emit(std::string& out) {
        if (!EmitGeoJson(geojson_[0]) || !EmitGeoJson(geojson_[1])) {
            out.clear();
            return false;
        }
        const int error = WriteAll(settings_.outputFd, out);
        out.clear();
        if (error == 0)
            return true;
        outputError_.store(error);
        stopWriting_.store(true);
        return false;
    }

    bool EmitGeoJson(GeoJsonOutput& file) {
        if (file.pending.empty())
            return true;
        const int error = WriteAll(file.fd, file.pending);
        // Emptied on failure as well, so the same features are not written a second time by a
        // later call.
        file.pending.clear();
        if (error == 0)
            return true;
        geojsonError_.store(error);
        // The index in geojson_, 0 or 1, from which Run() picks the file name for its message.
        geojsonFailed_ = &file - geojson_;
        stopWriting_.store(true);
        return false;
    }

    // Must be called with the lock held, and returns with it held whatever happens. It is released
    // for the write itself, so the caller has to look at the queues again afterwards.
    bool Flush(std::string& out, std::unique_lock<std::mutex>& lock) {
        if (out.empty() && geojson_[0].pending.empty() && geojson_[1].pending.empty())
            return true;
        lock.unlock();
        const bool written = Emit(out);
        lock.lock();
        return written;
    }

    // True after an interrupt or once the writer has stopped. A failed read is not a stop: what
    // was read before it is still solved.
    bool Stopping() const { return InterruptRequested().load() || stopWriting_; }

    // --- Standard error --------------------------------------------------------------------

    void ReportError(const std::string& line) {
        // The bar is erased first so that the message starts on a clean line; the bar thread draws
        // it again at its next period. The lock keeps the two from mixing their writes.
        std::lock_guard lock(errorMutex_);
        if (barShown_)
            WriteAll(settings_.errorFd, platform::EraseLine(barColumns_));
        WriteAll(settings_.errorFd, line);
    }

    void DrawBar() {
        std::unique_lock lock(mutex_);
        while (!finished_) {
            barCv_.wait_for(lock, kBarPeriod);
            if (finished_)
                break;
            const auto elapsed = Clock::now() - start_;
            // Periods of 200 ms against a delay of 500 ms put the first bar at about 600 ms; a
            // shorter run shows none.
            if (elapsed < kBarDelay)
                continue;
            // The text is made and written without the main mutex, so a slow terminal does not
            // hold up the pipeline, and the two mutexes are never held together.
            lock.unlock();
            const std::string text = BarText(std::chrono::duration<double>(elapsed).count());
            {
                std::lock_guard errors(errorMutex_);
                WriteAll(settings_.errorFd, platform::EraseLine(barColumns_) + text);
                barShown_ = true;
                barColumns_ = platform::CodePoints(text);
            }
            lock.lock();
        }
        lock.unlock();
        std::lock_guard errors(errorMutex_);
        if (barShown_)
            WriteAll(settings_.errorFd, platform::EraseLine(barColumns_));
    }

    std::string BarText(double seconds) {
        const long long lines = linesDone_.load();
        char text[160];
        std::snprintf(text, sizeof text, "zorvan-cli: hotové řádky: %lld (%.0f/s)", lines,
                      seconds > 0 ? static_cast<double>(lines) / seconds : 0.0);
        std::string bar = text;
        const long long bytes = bytesDone_.load();
        // The remaining time assumes a steady pace by bytes: 25 of 100 MB done in 10 s leave 10 *
        // 75 / 25 = 30 s, shown as 0:30. Until the first batch is finished there is nothing to
        // divide by, and with an unknown total there is no estimate.
        if (totalBytes_ > 0 && bytes > 0) {
            const double left =
                seconds * static_cast<double>(totalBytes_ - bytes) / static_cast<double>(bytes);
            const long long s = static_cast<long long>(left + 0.5);
            std::snprintf(text, sizeof text, ", zbývá %lld:%02lld", s / 60, s % 60);
            bar += text;
        }
        // A long line shows how far its own work has got.
        for (const WorkerState& worker : workers_) {
            const long long line = worker.line.load();
            const int permille = worker.permille.load();
            // Only lines that report their progress are listed. The decimal comma is composed by
            // hand: 345 gives 34 and 5, shown as 34,5 %.
            if (line > 0 && permille >= 0) {
                std::snprintf(text, sizeof text, "; řádek %lld: %d,%d %%", line, permille / 10,
                              permille % 10);
                bar += text;
            }
        }
        return bar;
    }

    const LineSetup& setup_;
    const std::vector<Source>& sources_;
    // Has to stay declared before workers_ and geojson_: members are initialized in declaration
    // order, and the initializer of geojson_ reads the descriptors from here.
    const RunSettings& settings_;
    // Sized once in the constructor; its atomics can be neither copied nor moved, so the vector
    // cannot grow, and the workers hold references into it.
    std::vector<WorkerState> workers_;
    long long totalBytes_ = 0;
    Clock::time_point start_;

    // Guards inFlight_, queue_ and the three flags readerDone_, closing_ and finished_. The
    // atomics below may be read without it.
    std::mutex mutex_;
    // Each condition has its own waiters: the workers wait for work, the writer for progress, the
    // reader for space and the bar for its next period.
    std::condition_variable workCv_;
    std::condition_variable progressCv_;
    std::condition_variable spaceCv_;
    std::condition_variable barCv_;
    std::deque<std::unique_ptr<Batch>> inFlight_;
    std::deque<Batch*> queue_;
    bool readerDone_ = false;
    bool closing_ = false;
    bool finished_ = false;
    std::atomic<bool> stopWriting_{false};

    std::atomic<long long> linesDone_{0};
    std::atomic<long long> bytesDone_{0};
    std::atomic<bool> anyFailed_{false};
    std::atomic<bool> interrupted_{false};
    std::atomic<int> outputError_{0};  // errno of the failed write of the output
    std::atomic<int> geojsonError_{0}; // the same of --geojson's files
    std::ptrdiff_t geojsonFailed_ = 0; // which of them failed
    // --geojson's file and the crossing's file of geodesics, as the writer fills them.
    GeoJsonOutput geojson_[2] = {{settings_.geojsonFd, {}, 0}, {settings_.geojsonLinesFd, {}, 0}};
    int readError_ = 0; // errno of a failed read (the reading thread's)
    int readErrorSource_ = 0;

    // Guards standard error while the threads run, together with the two fields below that tell
    // what the bar occupies.
    std::mutex errorMutex_;
    bool barShown_ = false;
    std::size_t barColumns_ = 0; // characters of the progress line shown
};

} // namespace

// One flag for the whole process, created at the first call. Raising it through this reference
// stops the loops here, which poll it and are not notified.
std::atomic<bool>& InterruptRequested() {
    static std::atomic<bool> flag{false};
    return flag;
}

// Returns 0 or the errno of the failed write. One call may take only part of the text: if 60 of
// 100 bytes go out, the next round writes the other 40. A call cut short by a signal is repeated.
int WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const long long wrote = platform::WriteSome(fd, text.data(), text.size());
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        text.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return 0;
}

// Gives the bare sentence, without the program's name or a line end, which the callers add; the
// two functions below return the whole line. The name "-" stands for standard input.
std::string InputFailure(const std::string& name, int error) {
    std::string cause;
    switch (error) {
    case ENOENT:
        cause = "neexistuje";
        break;
    case EISDIR:
        cause = "je to adresář";
        break;
    case EACCES:
    case EPERM:
        cause = "chybí oprávnění ke čtení";
        break;
    default:
        cause = std::strerror(error);
    }
    const std::string input = name == "-" ? "Standardní vstup" : "Soubor „" + name + "“";
    return input + " nelze číst: " + cause + ".";
}

std::string GeoJsonFailure(const std::string& name, int error) {
    std::string cause;
    switch (error) {
    case ENOSPC:
        cause = "na disku není místo";
        break;
    case ENOENT:
        cause = "složka neexistuje";
        break;
    case EISDIR:
        cause = "je to adresář";
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        cause = "chybí oprávnění k zápisu";
        break;
    default:
        cause = std::strerror(error);
    }
    return "zorvan-cli: Soubor „" + name + "“ nelze zapsat: " + cause + ".\n";
}

std::string OutputFailure(int error) {
    std::string cause;
    switch (error) {
    case ENOSPC:
        cause = "na disku není místo";
        break;
    case EBADF:
        cause = "výstup je zavřený";
        break;
    default:
        cause = std::strerror(error);
    }
    return "zorvan-cli: Výstup nelze zapsat: " + cause + ".\n";
}

// Returns false for a broken pipe too, but without a message, so the caller still ends with a
// failing status.
bool WriteOutput(int fd, int errorFd, std::string_view text) {
    const int error = WriteAll(fd, text);
    if (error == 0)
        return true;
    if (error != EPIPE)
        WriteAll(errorFd, OutputFailure(error));
    return false;
}

// Writes one text to each of the two GeoJSON files, skipping a file whose descriptor is negative.
// It stops at the first failure, so the second file may then lack its part.
bool WriteGeoJson(const RunSettings& settings, std::string_view text, std::string_view lines) {
    for (const auto& [fd, name, written] :
         {std::tuple{settings.geojsonFd, &settings.geojsonName, text},
          std::tuple{settings.geojsonLinesFd, &settings.geojsonLinesName, lines}}) {
        if (fd < 0)
            continue;
        if (const int error = WriteAll(fd, written); error != 0) {
            WriteAll(settings.errorFd, GeoJsonFailure(*name, error));
            return false;
        }
    }
    return true;
}

// The rest of a collection that holds at most one feature. An empty feature leaves just the end,
// which closes an empty collection.
std::string GeoJsonTail(const std::string& feature) {
    // A feature goes on a line of its own, before the collection's end.
    return (feature.empty() ? std::string() : "\n" + feature) + std::string(kGeoJsonEnd);
}

int RunSources(const LineSetup& setup, const std::vector<Source>& sources,
               const RunSettings& settings) {
    // Decided before the collections are started, because the polygon run writes its own start.
    if (SpansLines(*setup.task))
        return RunPolygonSources(setup, sources, settings);
    // The writer thread adds the features and the matching end, so the start must be in the files
    // before the pipeline runs.
    if (!WriteGeoJson(settings, kGeoJsonStart, kGeoJsonStart))
        return kExitFailedLine;
    Pipeline pipeline(setup, sources, settings);
    return pipeline.Run();
}

int RunValues(const LineSetup& setup, const std::vector<std::string>& values,
              const RunSettings& settings) {
    if (SpansLines(*setup.task))
        return RunPolygonValues(setup, values, settings);
    // Views into the caller's strings, which must stay alive and unchanged until the problem is
    // solved.
    std::vector<std::string_view> fields(values.begin(), values.end());
    std::string out;
    std::string message;
    if (!WriteGeoJson(settings, kGeoJsonStart, kGeoJsonStart))
        return kExitFailedLine;
    LineFeature feature;
    feature.line = 1;
    try {
        const LineOutcome outcome = SolveFields(
            setup, fields.data(), static_cast<int>(fields.size()), out, message,
            [](std::int64_t, std::int64_t) { return !InterruptRequested().load(); },
            settings.geojsonFd >= 0 ? &feature : nullptr);
        // The feature goes out before the output line, as in the pipeline. A failed problem is
        // written as well, and only then reported on standard error.
        if (!WriteGeoJson(settings, GeoJsonTail(feature.text), GeoJsonTail(feature.lines)))
            return kExitFailedLine;
        if (!WriteOutput(settings.outputFd, settings.errorFd, out))
            return kExitFailedLine;
        if (outcome == LineOutcome::Failed) {
            WriteAll(settings.errorFd, "argumenty:1: " + message + "\n");
            return kExitFailedLine;
        }
        return kExitOk;
    } catch (const platform::Aborted&) {
        // Nothing goes to the output after an interrupt, but the collections already started are
        // closed without features, so the files stay valid JSON.
        WriteGeoJson(settings, kGeoJsonEnd, kGeoJsonEnd);
        return kExitInterrupted;
    }
}

} // namespace cli
