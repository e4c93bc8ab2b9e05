#pragma once
// Runs zorvan-cli as a user's shell would: arguments, standard input from a text, and its
// standard output, standard error and exit status collected.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace clitest {

struct Outcome {
    std::string out;
    std::string err;
    int status = -1; // exit status, or 128 + signal
};

inline std::string TempFile(const std::string& content) {
    char name[] = "/tmp/zorvan-cli-test-XXXXXX";
    const int fd = ::mkstemp(name);
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return name;
}

// Every number a peer tool (GeodSolve, Planimeter, ...) writes for `input` on its standard
// input: `command` run by the shell with the input from a file.
inline std::vector<double> ToolNumbers(const std::string& command, const std::string& input) {
    const std::string file = TempFile(input);
    const std::string line = command + " < " + file;
    FILE* pipe = ::popen(line.c_str(), "r");
    std::vector<double> values;
    double v = 0;
    while (pipe != nullptr && std::fscanf(pipe, "%lf", &v) == 1)
        values.push_back(v);
    if (pipe != nullptr)
        ::pclose(pipe);
    ::unlink(file.c_str());
    return values;
}

// Appends what one read of `fd` gives (a signal's interruption retried); false at the end
// or on an error.
inline bool ReadMore(int fd, std::string& text) {
    char buffer[4096];
    ssize_t n = 0;
    do
        n = ::read(fd, buffer, sizeof buffer);
    while (n < 0 && errno == EINTR);
    if (n <= 0)
        return false;
    text.append(buffer, static_cast<std::size_t>(n));
    return true;
}

inline std::string ReadAll(int fd) {
    std::string text;
    while (ReadMore(fd, text)) {
    }
    return text;
}

// A started program whose output is read as it comes.
class Process {
  public:
    Process(const std::string& program, const std::vector<std::string>& args,
            const std::string& input) {
        inputFile_ = TempFile(input);
        errFile_ = TempFile("");
        int out[2];
        if (::pipe(out) != 0)
            std::abort();
        pid_ = ::fork();
        if (pid_ == 0) {
            const int in = ::open(inputFile_.c_str(), O_RDONLY);
            const int err = ::open(errFile_.c_str(), O_WRONLY | O_TRUNC);
            ::dup2(in, 0);
            ::dup2(out[1], 1);
            ::dup2(err, 2);
            ::close(out[0]);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(program.c_str()));
            for (const std::string& arg : args)
                argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        outFd_ = out[0];
    }
    ~Process() {
        if (outFd_ >= 0)
            ::close(outFd_);
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::unlink(inputFile_.c_str());
        ::unlink(errFile_.c_str());
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Reads standard output until it holds `lines` complete lines (or ends).
    std::string ReadLines(int lines) {
        while (Count(outSoFar_) < lines && ReadMore(outFd_, outSoFar_)) {
        }
        return outSoFar_;
    }

    void Signal(int signal) { ::kill(pid_, signal); }

    Outcome Finish() {
        Outcome outcome;
        outcome.out = outSoFar_ + ReadAll(outFd_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        const int err = ::open(errFile_.c_str(), O_RDONLY);
        outcome.err = ReadAll(err);
        ::close(err);
        return outcome;
    }

  private:
    static int Count(const std::string& text) {
        int n = 0;
        for (char c : text)
            n += c == '\n';
        return n;
    }

    pid_t pid_ = -1;
    int outFd_ = -1;
    bool waited_ = false;
    std::string inputFile_;
    std::string errFile_;
    std::string outSoFar_;
};

inline Outcome Run(const std::vector<std::string>& args, const std::string& input = "") {
    Process process(ZORVAN_CLI_PATH, args, input);
    return process.Finish();
}

// Where standard output goes when it is not read by the test.
enum class Output {
    FullDisk,          // /dev/full: every write fails with ENOSPC
    Closed,            // no descriptor 1 at all (">&-")
    BrokenPipe,        // a pipe whose reader has gone
    BrokenPipeIgnored, // the same, started with SIGPIPE ignored
};

// Runs the program to completion with standard output as `output` says.
inline Outcome RunWithOutput(const std::vector<std::string>& args, const std::string& input,
                             Output output) {
    const std::string inputFile = TempFile(input);
    const std::string errFile = TempFile("");
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        std::abort();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open(inputFile.c_str(), O_RDONLY);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_TRUNC);
        ::dup2(in, 0);
        ::dup2(err, 2);
        switch (output) {
        case Output::FullDisk:
            ::dup2(::open("/dev/full", O_WRONLY), 1);
            break;
        case Output::Closed:
            ::close(1);
            break;
        case Output::BrokenPipe:
        case Output::BrokenPipeIgnored:
            // An ignored signal stays ignored across exec.
            ::signal(SIGPIPE, output == Output::BrokenPipe ? SIG_DFL : SIG_IGN);
            ::dup2(pipeEnds[1], 1);
            break;
        }
        ::closefrom(3);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(ZORVAN_CLI_PATH));
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(ZORVAN_CLI_PATH, argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[0]); // the reader goes before the program writes
    ::close(pipeEnds[1]);
    Outcome outcome;
    int status = 0;
    ::waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const int err = ::open(errFile.c_str(), O_RDONLY);
    outcome.err = ReadAll(err);
    ::close(err);
    ::unlink(inputFile.c_str());
    ::unlink(errFile.c_str());
    return outcome;
}

} // namespace clitest
