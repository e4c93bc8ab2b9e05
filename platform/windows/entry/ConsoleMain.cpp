// zorvan-cli's entry point on Windows (-municode): the runtime hands over the arguments
// in UTF-16, split by its own rules, so names in any script arrive whole where the ANSI
// argv would turn them into question marks. Linked into zorvan-cli alone
// (cli/CMakeLists.txt), so it is not in the library.
#include "platform/Console.h"
#include "platform/windows/Text.h"

extern "C" int wmain(int argc, wchar_t* argv[]) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(platform::Utf8(argv[i]));
    return ConsoleMain(std::move(arguments));
}
