// zorvan-cli's standard input on Windows. NUL is a character device that the runtime's
// _isatty takes for a terminal: it is no terminal (no progress line, no waiting) and reads
// as an empty file, as a file and a pipe whose writer has gone read to their end without
// waiting. A console: zorvan-cli.exe run on this process's console with keys, focus and
// mouse records written into its input, as a user's typing and clicking puts them there
// (needs a console: tests/windows/console.sh runs these under a pseudo-terminal).

#include "platform/Console.h"
#include "platform/windows/Text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

struct Input {
    const char* name;
    std::function<int()> open; // a descriptor to read
    std::string text;          // what it reads as
};

TEST(StandardInput, NulFilesAndPipesAreReadWithoutWaiting) {
    wchar_t temp[MAX_PATH + 1] = {};
    ASSERT_GT(::GetTempPathW(MAX_PATH + 1, temp), 0u);
    const std::wstring file =
        std::wstring(temp) + L"zorvan-input-" + std::to_wstring(::GetCurrentProcessId()) + L".txt";
    const std::string lines = "50 14 45 100000\n# a comment\n";
    const Input inputs[] = {
        {"NUL", [] { return ::_wopen(L"NUL", _O_RDONLY | _O_BINARY); }, ""},
        {"a file",
         [&] {
             const int fd = ::_wopen(file.c_str(), _O_CREAT | _O_TRUNC | _O_RDWR | _O_BINARY,
                                     _S_IREAD | _S_IWRITE);
             ::_write(fd, lines.data(), static_cast<unsigned>(lines.size()));
             ::_lseek(fd, 0, SEEK_SET);
             return fd;
         },
         lines},
        {"a pipe whose writer has gone",
         [&] {
             int ends[2] = {-1, -1};
             ::_pipe(ends, 4096, _O_BINARY);
             ::_write(ends[1], lines.data(), static_cast<unsigned>(lines.size()));
             ::_close(ends[1]);
             return ends[0];
         },
         lines},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.name);
        const int fd = input.open();
        ASSERT_GE(fd, 0);
        EXPECT_FALSE(platform::IsTerminal(fd));
        std::string got;
        char buffer[7];
        // Each read brings something or the end: bounded by the bytes, plus the end.
        for (std::size_t reads = 0; reads <= input.text.size(); ++reads) {
            ASSERT_TRUE(platform::WaitForInput(fd, 0));
            const long long n = platform::ReadSome(fd, buffer, sizeof buffer);
            ASSERT_GE(n, 0);
            if (n == 0)
                break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        EXPECT_EQ(got, input.text);
        EXPECT_EQ(platform::ReadSome(fd, buffer, sizeof buffer), 0) << "the end stays";
        ::_close(fd);
    }
    ::DeleteFileW(file.c_str());
}

// A key pressed and released for each character, with the records that a console also
// delivers between keys: a change of focus and a mouse movement.
std::vector<INPUT_RECORD> Typed(const std::wstring& text) {
    std::vector<INPUT_RECORD> records;
    INPUT_RECORD focus{};
    focus.EventType = FOCUS_EVENT;
    focus.Event.FocusEvent.bSetFocus = TRUE;
    INPUT_RECORD mouse{};
    mouse.EventType = MOUSE_EVENT;
    mouse.Event.MouseEvent.dwEventFlags = MOUSE_MOVED;
    records.push_back(focus);
    records.push_back(mouse);
    for (const wchar_t c : text) {
        INPUT_RECORD key{};
        key.EventType = KEY_EVENT;
        key.Event.KeyEvent.wRepeatCount = 1;
        key.Event.KeyEvent.uChar.UnicodeChar = c;
        key.Event.KeyEvent.wVirtualKeyCode = c == L'\r' ? VK_RETURN : c == L'\x1A' ? 'Z' : 0;
        key.Event.KeyEvent.dwControlKeyState = c == L'\x1A' ? LEFT_CTRL_PRESSED : 0;
        key.Event.KeyEvent.bKeyDown = TRUE;
        records.push_back(key);
        key.Event.KeyEvent.bKeyDown = FALSE;
        records.push_back(key);
    }
    return records;
}

struct Pipe {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
};

struct ConsoleCase {
    const char* name;
    std::wstring typed;      // before the program starts
    bool closeOutput;        // after its first line, then:
    std::wstring typedLater; //
    bool readsTheScreen;     // standard input a console's screen, not its keyboard
    std::string output;
    DWORD status;
    std::string messageStart; // standard error, its start
};

TEST(ConsoleInput, TypedLinesEndWithCtrlZAndNoiseDoesNotHoldTheReader) {
    DWORD mode = 0;
    if (!::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode))
        GTEST_SKIP() << "no console (tests/windows/console.sh runs this on one)";
    const std::string answer = "50.631426204\t14.999420648\t45.769148522\n";
    // Said once on standard error when the lines are typed, and nothing else.
    const std::string typing =
        "zorvan-cli: \u010dtu \u0159\u00e1dky z kl\u00e1vesnice a\u017e do Ctrl+Z na "
        "za\u010d\u00e1tku \u0159\u00e1dku.\n";
    const ConsoleCase cases[] = {
        {"lines in any script, then Ctrl+Z and Enter",
         L"50 14 45 100000\r# \u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac "
         L"\u65e5\u672c \u00b0 \U0001D6FC\r\x1A\r",
         false, L"", false,
         answer + "# \u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac \u65e5\u672c \u00b0 "
                  "\U0001D6FC\n",
         0, typing},
        // The second line's output fails; the Enter's release left behind must not hold the
        // reader in a read that waits for another line.
        {"output closed, nothing more typed", L"50 14 45 100000\r", true, L"50 14 45 100000\r",
         false, answer, 1, typing},
        {"a console's screen as input", L"", false, L"", true, "", 1,
         "zorvan-cli: Standardn\u00ed vstup nelze \u010d\u00edst: "},
    };
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    for (const ConsoleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HANDLE keyboard =
            ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
        const HANDLE screen =
            ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(keyboard, INVALID_HANDLE_VALUE);
        ASSERT_NE(screen, INVALID_HANDLE_VALUE);
        ::FlushConsoleInputBuffer(keyboard);
        const auto type = [&](const std::wstring& text) {
            const std::vector<INPUT_RECORD> records = Typed(text);
            DWORD written = 0;
            return ::WriteConsoleInputW(keyboard, records.data(),
                                        static_cast<DWORD>(records.size()), &written) &&
                   written == records.size();
        };
        ASSERT_TRUE(type(c.typed));

        Pipe out, err;
        ASSERT_TRUE(::CreatePipe(&out.read, &out.write, &inherit, 1 << 16));
        ASSERT_TRUE(::CreatePipe(&err.read, &err.write, &inherit, 1 << 16));
        ::SetHandleInformation(out.read, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(err.read, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = c.readsTheScreen ? screen : keyboard;
        startup.hStdOutput = out.write;
        startup.hStdError = err.write;
        std::wstring command = L"\"" + platform::Utf16(ZORVAN_CLI_PATH) +
                               L"\" direct --body WGS84 --degrees --decimal-point";
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                     nullptr, &startup, &process));
        ::CloseHandle(out.write);
        ::CloseHandle(err.write);

        std::string output;
        char buffer[4096];
        DWORD got = 0;
        const auto readAll = [&](HANDLE pipe, std::string& text, bool oneLine) {
            while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
                text.append(buffer, got);
                if (oneLine && text.find('\n') != std::string::npos)
                    break;
            }
        };
        if (c.closeOutput) {
            readAll(out.read, output, true);
            ::CloseHandle(out.read);
            out.read = nullptr;
            ASSERT_TRUE(type(c.typedLater));
        }
        // A bound for a program that waits for ever, not a measure: it ends at once. The
        // pipes hold what it writes meanwhile.
        const bool ended = ::WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
        if (!ended)
            ::TerminateProcess(process.hProcess, 99);
        EXPECT_TRUE(ended) << "still waiting for input";
        DWORD status = 0;
        ::GetExitCodeProcess(process.hProcess, &status);
        if (out.read != nullptr)
            readAll(out.read, output, false);
        std::string message;
        readAll(err.read, message, false);
        EXPECT_EQ(output, c.output);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(message.substr(0, c.messageStart.size()), c.messageStart);
        if (c.messageStart == typing) {
            EXPECT_EQ(message, typing);
        }
        for (HANDLE h : {out.read, err.read, process.hProcess, process.hThread, keyboard, screen}) {
            if (h != nullptr)
                ::CloseHandle(h);
        }
    }
}

} // namespace
