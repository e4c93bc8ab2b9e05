#include "platform/Console.h"

#include "platform/windows/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace platform {

namespace {
void (*interruptHandler)() = nullptr;

// What PrepareStandardStreams changed in the console, to be put back at exit: the
// console is the user's, shared with the shell that started the program.
UINT savedOutputCodePage = 0;
HANDLE errorConsole = nullptr; // standard error's console, when its mode was changed
DWORD savedErrorMode = 0;

BOOL WINAPI OnControlEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE; // closing the console, logging off: the system's way
    if (interruptHandler != nullptr)
        interruptHandler();
    return TRUE;
}

void RestoreConsole() {
    if (savedOutputCodePage != 0)
        ::SetConsoleOutputCP(savedOutputCodePage);
    if (errorConsole != nullptr)
        ::SetConsoleMode(errorConsole, savedErrorMode);
}

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// A console, as opposed to the other character devices (NUL, a serial port), which the
// runtime's _isatty and GetFileType take for one too.
bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != 0;
}

bool IsConsoleInput(HANDLE handle) {
    DWORD events = 0;
    return ::GetNumberOfConsoleInputEvents(handle, &events) != 0;
}

int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_OPERATION_ABORTED:
        return EINTR;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        return EIO;
    }
}

// A console is read in UTF-16 (ReadConsoleW): its bytes through ReadFile are in the
// console's code page, and Windows 10's console gives zero bytes for every character
// outside ASCII when that is UTF-8. Converted text that does not fit the caller's buffer,
// and the first half of a surrogate pair, wait here for the next read.
struct ConsoleInput {
    std::string pending;
    wchar_t highSurrogate = 0;
} consoleInput;

long long ReadFromConsole(HANDLE handle, char* buffer, std::size_t size) {
    ConsoleInput& input = consoleInput;
    if (input.pending.empty()) {
        // UTF-8 takes at most three bytes for a UTF-16 unit.
        std::wstring wide(std::clamp<std::size_t>(size / 3, 2, 16384), L'\0');
        std::size_t start = 0;
        if (input.highSurrogate != 0) {
            wide[0] = input.highSurrogate;
            start = 1;
        }
        DWORD got = 0;
        ::SetLastError(ERROR_SUCCESS);
        if (!::ReadConsoleW(handle, wide.data() + start, static_cast<DWORD>(wide.size() - start),
                            &got, nullptr)) {
            errno = ErrnoOf(::GetLastError());
            return -1;
        }
        if (got == 0) {
            // Ctrl+C during the read ends it with nothing: the caller looks at its flags.
            if (::GetLastError() == ERROR_OPERATION_ABORTED) {
                errno = EINTR;
                return -1;
            }
            return 0;
        }
        // Ctrl+Z at the start of a line ends the input, as it does for the system's own
        // readers of a console (ReadConsoleW leaves it to the program).
        if (start == 0 && wide[0] == L'\x1A')
            return 0;
        wide.resize(start + got);
        input.highSurrogate = 0;
        if (wide.back() >= 0xD800 && wide.back() <= 0xDBFF) {
            input.highSurrogate = wide.back();
            wide.pop_back();
        }
        input.pending = Utf8(wide);
        if (input.pending.empty()) {
            errno = EINTR; // only half a pair so far: read again
            return -1;
        }
    }
    const std::size_t n = std::min(size, input.pending.size());
    std::memcpy(buffer, input.pending.data(), n);
    input.pending.erase(0, n);
    return static_cast<long long>(n);
}

// Any input record wakes a wait on a console: a key's release, focus, the mouse, a change
// of size. Only a key pressed begins a line; a read then shows it as it is typed and waits
// for its Enter. The other records mean nothing to a line being read and are taken away,
// so that the next wait waits instead of waking at once.
bool WaitForConsole(HANDLE handle, int milliseconds) {
    if (!IsConsoleInput(handle))
        return true; // an output console: the read says what is wrong
    if (!consoleInput.pending.empty())
        return true;
    if (::WaitForSingleObject(handle, static_cast<DWORD>(milliseconds)) != WAIT_OBJECT_0)
        return false;
    INPUT_RECORD records[64];
    DWORD count = 0;
    if (!::PeekConsoleInputW(handle, records, 64, &count))
        return true;
    for (DWORD i = 0; i < count; ++i) {
        if (records[i].EventType == KEY_EVENT && records[i].Event.KeyEvent.bKeyDown)
            return true;
    }
    ::ReadConsoleInputW(handle, records, count, &count);
    return false;
}
} // namespace

void PrepareStandardStreams() {
    // The runtime's text mode would turn "\n" into "\r\n" on the way out and drop "\r" on
    // the way in: the lines are passed as bytes, as on Linux.
    for (int fd : {0, 1, 2})
        ::_setmode(fd, _O_BINARY);
    // A console shows the UTF-8 it is given once its code page says so (the Czech
    // messages, the degree sign); the user's own code page comes back at the end. (A
    // console is read in UTF-16, whatever its input code page.)
    if (IsConsole(HandleOf(1)) || IsConsole(HandleOf(2))) {
        savedOutputCodePage = ::GetConsoleOutputCP();
        if (savedOutputCodePage != 0 && !::SetConsoleOutputCP(CP_UTF8))
            savedOutputCodePage = 0;
    }
    // The progress line redraws itself with the terminal's escape sequences; a console
    // that cannot take them (before Windows 10) gets no progress line (IsTerminal). Its
    // mode comes back at the end, as the code page does.
    HANDLE error = HandleOf(2);
    DWORD mode = 0;
    if (::GetConsoleMode(error, &mode) && (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0 &&
        ::SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
        errorConsole = error;
        savedErrorMode = mode;
    }
    if (savedOutputCodePage != 0 || errorConsole != nullptr)
        std::atexit(RestoreConsole);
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

OpenedFile OpenForWriting(const std::string& name) {
    OpenedFile file;
    const std::wstring wide = Utf16(name);
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        file.error = EISDIR;
        return file;
    }
    file.fd = ::_wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                       _S_IREAD | _S_IWRITE);
    if (file.fd < 0)
        file.error = errno;
    return file;
}

int CloseFile(int fd) {
    return ::_close(fd) == 0 ? 0 : errno;
}

void InstallInterruptHandler(void (*handler)()) {
    interruptHandler = handler;
    ::SetConsoleCtrlHandler(OnControlEvent, TRUE);
}

InterruptsHeldBack::InterruptsHeldBack() : saved_{} {}
InterruptsHeldBack::~InterruptsHeldBack() = default;

bool WaitForInput(int fd, int milliseconds) {
    HANDLE handle = HandleOf(fd);
    if (IsConsole(handle))
        return WaitForConsole(handle, milliseconds);
    switch (::GetFileType(handle)) {
    case FILE_TYPE_PIPE: {
        // Input waiting, or a writer that has gone (the read sees the end): read now.
        DWORD available = 0;
        if (!::PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) || available > 0)
            return true;
        ::Sleep(static_cast<DWORD>(milliseconds > 0 ? std::min(milliseconds, 5) : 0));
        return false;
    }
    default:
        return true; // a file, NUL: never waits
    }
}

long long ReadSome(int fd, char* buffer, std::size_t size) {
    HANDLE handle = HandleOf(fd);
    if (IsConsole(handle))
        return ReadFromConsole(handle, buffer, size);
    // A file or a pipe; NUL, which the runtime reads as an empty file.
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
    HANDLE handle = HandleOf(fd);
    DWORD mode = 0;
    if (!::GetConsoleMode(handle, &mode))
        return false;
    return IsConsoleInput(handle) || (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

bool IsTypedInput(int fd) {
    return IsConsoleInput(HandleOf(fd));
}

const char* EndOfInputKeys() {
    return "Ctrl+Z";
}

bool AloneOnItsConsole() {
    DWORD processes[2];
    return IsConsoleInput(::GetStdHandle(STD_INPUT_HANDLE)) &&
           IsConsole(::GetStdHandle(STD_OUTPUT_HANDLE)) &&
           ::GetConsoleProcessList(processes, 2) == 1;
}

void WaitForKey() {
    HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    if (!IsConsoleInput(input))
        return;
    // Keys pressed before the question are not its answer.
    ::FlushConsoleInputBuffer(input);
    for (;;) {
        INPUT_RECORD record;
        DWORD read = 0;
        if (!::ReadConsoleInputW(input, &record, 1, &read) || read == 0)
            return;
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown)
            return;
    }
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

std::string EraseLine(std::size_t shown) {
    return "\r" + std::string(shown, ' ') + "\r";
}

} // namespace platform
