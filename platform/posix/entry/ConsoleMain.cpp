// zorvan-cli's entry point on Linux: the arguments are bytes, UTF-8 as the terminal gave
// them. Linked into zorvan-cli alone (cli/CMakeLists.txt), so it is not in the library.
#include "platform/Console.h"

int main(int argc, char* argv[]) {
    return ConsoleMain(std::vector<std::string>(argv + 1, argv + argc));
}
