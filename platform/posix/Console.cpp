/*
 * Puts the console layer straight on POSIX calls, with descriptors used unbuffered and failures
 * told through errno values. Ctrl+C arrives as SIGINT and runs one process-wide handler; it also
 * cuts a blocked poll or read short with EINTR. What Linux has no need for is empty or a constant.
 */
#include "platform/Console.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
void (*interruptHandler)() = nullptr;

void OnSignal(int) {
    // Runs in signal context, so the handler may do only async-signal-safe work.
    if (interruptHandler != nullptr)
        interruptHandler();
}
} // namespace

void PrepareStandardStreams() {}

OpenedFile OpenForReading(const std::string& name) {
    OpenedFile file;
    file.fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.fd < 0) {
        file.error = errno;
        return file;
    }
    struct stat info {};
    // A read-only open succeeds on a directory, so it is turned away here; a pipe or device keeps
    // the default size.
    if (::fstat(file.fd, &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            ::close(file.fd);
            file.fd = -1;
            file.error = EISDIR;
        } else if (S_ISREG(info.st_mode)) {
            file.size = static_cast<long long>(info.st_size);
        }
    }
    return file;
}

OpenedFile OpenForWriting(const std::string& name) {
    OpenedFile file;
    file.fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file.fd < 0)
        file.error = errno;
    return file;
}

int CloseFile(int fd) {
    // Linux has released the descriptor even when close reports EINTR; closing again could hit a
    // reused number.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

void InstallInterruptHandler(void (*handler)()) {
    interruptHandler = handler;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: a wait for input ends at once
    sigaction(SIGINT, &action, nullptr);
}

InterruptsHeldBack::InterruptsHeldBack() {
    static_assert(sizeof(sigset_t) <= sizeof(saved_));
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    // Blocks SIGINT for the calling thread; one left pending is delivered once the destructor
    // restores the old mask.
    pthread_sigmask(SIG_BLOCK, &interrupt, reinterpret_cast<sigset_t*>(saved_));
}

InterruptsHeldBack::~InterruptsHeldBack() {
    pthread_sigmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(saved_), nullptr);
}

bool WaitForInput(int fd, int milliseconds) {
    pollfd wanted{fd, POLLIN, 0};
    const int ready = ::poll(&wanted, 1, milliseconds);
    // An error other than EINTR counts as ready, so that the read reports it; a timeout or a
    // signal gives false.
    return ready > 0 || (ready < 0 && errno != EINTR);
}

long long ReadSome(int fd, char* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

long long WriteSome(int fd, const char* text, std::size_t size) {
    return ::write(fd, text, size);
}

bool IsTerminal(int fd) {
    return ::isatty(fd) != 0;
}

bool IsTypedInput(int fd) {
    return ::isatty(fd) != 0;
}

const char* EndOfInputKeys() {
    return "Ctrl+D";
}

bool AloneOnItsConsole() {
    return false;
}

void WaitForKey() {}

std::string ProgramFilePath() {
    return "/proc/self/exe";
}

std::string EraseLine(std::size_t) {
    return "\r\x1b[K";
}

} // namespace platform
