#pragma once
// What zorvan-cli needs from the system around it: its arguments, its files, its standard
// streams, Ctrl+C and its own file's path. Linux and Windows differ in each; the program
// sees only these functions (platform/posix, platform/windows), and is started through
// ConsoleMain below.

#include <cstddef>
#include <string>
#include <vector>

// zorvan-cli's body, which the program defines. The system's entry point
// (platform/posix/entry, platform/windows/entry: linked into zorvan-cli alone) calls it
// with the arguments after the program's name, in UTF-8 whatever the system's code page,
// and ends the process with what it returns.
int ConsoleMain(std::vector<std::string> arguments);

namespace platform {

// Sets up the standard streams for the program: bytes pass unchanged both ways (no
// newline translation), and a console shows and takes UTF-8. Call once, first.
void PrepareStandardStreams();

struct OpenedFile {
    int fd = -1;         // -1: not opened, `error` says why
    int error = 0;       // errno; EISDIR for a folder
    long long size = -1; // bytes of a regular file; -1 for a pipe, a terminal, ...
};

// Opens a file, named in UTF-8, for reading.
OpenedFile OpenForReading(const std::string& name);

// Creates a file, named in UTF-8, or empties one, for writing (`size` is not set).
OpenedFile OpenForWriting(const std::string& name);

// Closes a file opened here: 0, or the errno of a write the system had held back.
int CloseFile(int fd);

// Ctrl+C calls `handler` (on a thread of the system's choosing, so it should only set a
// flag); the program goes on and ends itself. A wait for input ends at once.
void InstallInterruptHandler(void (*handler)());

// While one lives, threads started by this thread leave Ctrl+C to it (Linux delivers the
// signal to any thread that does not block it; on Windows it comes on a thread of its
// own, so this does nothing there).
class InterruptsHeldBack {
  public:
    InterruptsHeldBack();
    ~InterruptsHeldBack();
    InterruptsHeldBack(const InterruptsHeldBack&) = delete;
    InterruptsHeldBack& operator=(const InterruptsHeldBack&) = delete;

  private:
    alignas(8) unsigned char saved_[128]; // the signal mask before, where there is one
};

// Waits up to `milliseconds` for `fd` to have input. True when a read will not wait (there
// is input, the end, or an error it will report) or, for a console, when a line is being
// typed (the read shows it as typed and waits for its Enter; Ctrl+C ends that wait);
// false when the time ran out.
bool WaitForInput(int fd, int milliseconds);

// One read or write, as the system's read and write: bytes done, or -1 with errno set
// (EPIPE when the reader of a pipe has gone, EINTR when a signal cut it short). A console
// is read as UTF-8 whatever its code page (Windows: Ctrl+Z at a line's start ends it, as
// Ctrl+D does a terminal's); NUL reads as an empty file.
long long ReadSome(int fd, char* buffer, std::size_t size);
long long WriteSome(int fd, const char* text, std::size_t size);

// A terminal that the progress line can redraw. On Windows a console, not NUL or another
// character device; an output console only with the terminal's escape sequences on
// (PrepareStandardStreams switches them on where the console takes them).
bool IsTerminal(int fd);

// What takes a terminal's cursor back to the start of its line and blanks the `shown`
// characters written there since: the erase-line sequence on a POSIX terminal; on Windows
// a carriage return, spaces and another, which every console draws (Wine's prints the
// escape sequence as it is, whatever mode it accepted).
std::string EraseLine(std::size_t shown);

// Whether `fd` is typed at a terminal or a console (not a file, a pipe or NUL).
bool IsTypedInput(int fd);

// The keys that end typed input at the start of a line: "Ctrl+D" on a terminal, "Ctrl+Z"
// (then Enter) at Windows's console.
const char* EndOfInputKeys();

// Whether the program is alone on a console that the system made for it and that closes
// when it ends, its standard input and output that console's: on Windows, a double click in
// Explorer. Never on Linux, where the terminal belongs to the shell that started it.
bool AloneOnItsConsole();

// Waits until a key is pressed at the console of standard input; returns at once where
// that is no console.
void WaitForKey();

// The path of the running program's own file, as the version resource is read from it.
std::string ProgramFilePath();

} // namespace platform
