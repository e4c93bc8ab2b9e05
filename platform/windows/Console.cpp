#include "platform/Console.h"

#include "platform/windows/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <shellapi.h>

namespace platform {

namespace {
void (*interruptHandler)() = nullptr;
UINT savedOutputCodePage = 0;
UINT savedInputCodePage = 0;

BOOL WINAPI OnControlEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE; // closing the console, logging off: the system's way
    if (interruptHandler != nullptr)
        interruptHandler();
    return TRUE;
}

void RestoreCodePages() {
    if (savedOutputCodePage != 0)
        ::SetConsoleOutputCP(savedOutputCodePage);
    if (savedInputCodePage != 0)
        ::SetConsoleCP(savedInputCodePage);
}

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}
} // namespace

void PrepareStandardStreams() {
    // The runtime's text mode would turn "\n" into "\r\n" on the way out and drop "\r" on
    // the way in: the lines are passed as bytes, as on Linux.
    for (int fd : {0, 1, 2})
        ::_setmode(fd, _O_BINARY);
    // A console shows the UTF-8 it is given once its code page says so (the Czech
    // messages, the degree sign); the user's own code page comes back at the end.
    if (::GetFileType(HandleOf(1)) == FILE_TYPE_CHAR ||
        ::GetFileType(HandleOf(2)) == FILE_TYPE_CHAR) {
        savedOutputCodePage = ::GetConsoleOutputCP();
        savedInputCodePage = ::GetConsoleCP();
        if (savedOutputCodePage != 0) {
            ::SetConsoleOutputCP(CP_UTF8);
            ::SetConsoleCP(CP_UTF8);
            std::atexit(RestoreCodePages);
        }
        // The progress line redraws itself with the terminal's escape sequences.
        DWORD mode = 0;
        HANDLE error = HandleOf(2);
        if (::GetConsoleMode(error, &mode))
            ::SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    }
}

std::vector<std::string> CommandLineArguments(int, char*[]) {
    // The runtime's argv is in the ANSI code page; the UTF-16 command line holds every
    // name as typed.
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(Utf8(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

OpenedFile OpenForReading(const std::string& name) {
    OpenedFile file;
    const std::wstring wide = Utf16(name);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        file.error = EISDIR;
        return file;
    }
    file.fd = ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (file.fd < 0) {
        file.error = errno;
        return file;
    }
    struct _stat64 info {};
    if (::_fstat64(file.fd, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG)
        file.size = static_cast<long long>(info.st_size);
    return file;
}

void InstallInterruptHandler(void (*handler)()) {
    interruptHandler = handler;
    ::SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

InterruptsHeldBack::InterruptsHeldBack() : saved_{} {}
InterruptsHeldBack::~InterruptsHeldBack() = default;

bool WaitForInput(int fd, int milliseconds) {
    HANDLE handle = HandleOf(fd);
    switch (::GetFileType(handle)) {
    case FILE_TYPE_PIPE: {
        // Input waiting, or a writer that has gone (the read sees the end): read now.
        DWORD available = 0;
        if (!::PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) || available > 0)
            return true;
        ::Sleep(static_cast<DWORD>(milliseconds > 0 ? std::min(milliseconds, 5) : 0));
        return false;
    }
    case FILE_TYPE_CHAR:
        return ::WaitForSingleObject(handle, static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0;
    default:
        return true; // a file: never waits
    }
}

long long ReadSome(int fd, char* buffer, std::size_t size) {
    const auto chunk = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
    return ::_read(fd, buffer, chunk);
}

long long WriteSome(int fd, const char* text, std::size_t size) {
    const auto chunk = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
    const int wrote = ::_write(fd, text, chunk);
    if (wrote < 0) {
        // A pipe whose reader has gone: the runtime leaves EINVAL for what the system calls
        // "the pipe is being closed" (Windows) or "no process is on the other end" (Wine).
        const DWORD error = ::GetLastError();
        if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE ||
            error == ERROR_PIPE_NOT_CONNECTED)
            errno = EPIPE;
    }
    return wrote;
}

bool IsTerminal(int fd) {
    return ::_isatty(fd) != 0;
}

std::string ProgramFilePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return Utf8(path);
        }
        path.resize(path.size() * 2);
    }
}

} // namespace platform
