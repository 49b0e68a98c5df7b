// The main of a folder's window test program: runs the test file named by the first
// argument (its name without folder and extension) with the remaining arguments
// (QtTest's own options: a test function, -o, ...).
#include "window_test_main.h"

#include <cstdio>
#include <string_view>

namespace {

std::string_view file_stem(std::string_view path)
{
    if (const auto slash = path.find_last_of("/\\"); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    if (const auto dot = path.rfind('.'); dot != std::string_view::npos)
        path = path.substr(0, dot);
    return path;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 2)
        for (const auto &entry : window_tests::entries())
            if (file_stem(entry.source_file) == argv[1]) {
                argv[1] = argv[0];
                return entry.run(argc - 1, argv + 1);
            }
    std::fprintf(stderr, "usage: %s TEST [QtTest options]; the tests:\n", argv[0]);
    for (const auto &entry : window_tests::entries())
        std::fprintf(stderr, "  %.*s\n", int(file_stem(entry.source_file).size()),
                     file_stem(entry.source_file).data());
    return 2;
}
