// The main of a folder's GoogleTest program. "--tests-of=writer/scheme_test.cpp" runs the
// tests defined in that source file (its path below the folder) and nothing else, so that
// ctest runs each test file in a process of its own and spreads a folder over the cores;
// without it every test runs, and GoogleTest's own options work as usual. A file that
// names no test is a failure, never an empty pass. With TRASOMAT_TEST_PART=<k>/<parts> in
// the environment (a long file split into several ctest entries) it runs every parts-th
// test of the file from the k-th. "--files-are=a_test.cpp,writer/b_test.cpp"
// runs no test: it fails when a test is defined outside those files (in a header, say),
// since no per-file run would ever run it. Every drawing a test writes is held against the
// manifest of golden drawings (golden_drawings_support.h).
#include "golden_drawings_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view tests_of_option = "--tests-of=";
constexpr std::string_view files_are_option = "--files-are=";

// Whether `path` (as the compiler saw it: absolute, or relative through ccache) names the
// file `below_folder` - the whole of its last components, not a longer name ending alike.
bool names_file(std::string_view path, std::string_view below_folder)
{
    if (path.size() < below_folder.size() || path.substr(path.size() - below_folder.size()) != below_folder)
        return false;
    return path.size() == below_folder.size() || path[path.size() - below_folder.size() - 1] == '/';
}

// Calls `visit(suite, test)` for every test of the program.
template <typename Visit> void for_each_test(Visit visit)
{
    const testing::UnitTest &all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite &suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t)
            visit(suite, *suite.GetTestInfo(t));
    }
}

// The tests defined in none of the comma-separated `files`, each reported; 0 when none is.
int tests_outside(std::string_view files, const char *program)
{
    int outside = 0;
    for_each_test([&](const testing::TestSuite &suite, const testing::TestInfo &test) {
        std::string_view rest = files;
        bool found = false;
        while (!found && !rest.empty()) {
            const auto comma = rest.find(',');
            found = names_file(test.file(), rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        if (!found) {
            std::fprintf(stderr, "%s: %s.%s is defined in %s, which no per-file run runs\n", program, suite.name(),
                         test.name(), test.file());
            ++outside;
        }
    });
    return outside;
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    std::string_view file;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.substr(0, files_are_option.size()) == files_are_option)
            return tests_outside(argument.substr(files_are_option.size()), argv[0]) == 0 ? 0 : 1;
        if (argument.substr(0, tests_of_option.size()) == tests_of_option)
            file = argument.substr(tests_of_option.size());
    }
    golden_drawings::hold_drawings_against_manifest();
    if (file.empty())
        return RUN_ALL_TESTS();

    int part = 1;
    int parts = 1;
    if (const char *given = std::getenv("TRASOMAT_TEST_PART");
        given && (std::sscanf(given, "%d/%d", &part, &parts) != 2 || parts < 1 || part < 1 || part > parts)) {
        std::fprintf(stderr, "%s: TRASOMAT_TEST_PART=%s is no part <k>/<parts>\n", argv[0], given);
        return 1;
    }
    std::string filter;
    int index = 0;
    for_each_test([&](const testing::TestSuite &suite, const testing::TestInfo &test) {
        if (!names_file(test.file(), file) || index++ % parts != part - 1)
            return;
        if (!filter.empty())
            filter += ':';
        filter += std::string(suite.name()) + '.' + test.name();
    });
    if (filter.empty()) {
        std::fprintf(stderr, "%s: no test is defined in %.*s\n", argv[0], int(file.size()), file.data());
        return 1;
    }
    GTEST_FLAG_SET(filter, filter);
    return RUN_ALL_TESTS();
}
