// The lines a profile keeps (`linia_terenu`, `linia_terenu_proj`, `linia1`, `linia2`) may
// be let go and built again when read: a reader that took a profile's field itself would
// find a line let go empty. Every access to the fields stands in the few files that keep,
// let go and clear them; the others read through kept_terrain_line.

#include <gtest/gtest.h>
#include "trasomat_paths.h"
#include "program_sources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(KeptLineReaders, OnlyTheKeepersTouchTheFields)
{
    const fs::path root(TRASOMAT_SOURCE_DIR);
    const std::set<std::string> keepers{"core/model/kept_lines.cpp", "core/creation/profile_creation.cpp"};
    const std::regex field(R"((\.|->)\s*(linia_terenu|linia_terenu_proj|linia1|linia2)\b)");
    std::vector<std::string> found;
    int files = 0;
    for (const ProgramSource &source : program_sources(root)) {
        ++files;
        if (keepers.count(source.file))
            continue;
        std::ifstream in(source.path);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line)
            if (std::regex_search(text, field))
                found.push_back(source.file + ":" + std::to_string(line) + ": " + text);
    }
    EXPECT_GT(files, 500); // the scan saw the source tree
    EXPECT_TRUE(found.empty()) << [&] {
        std::string all;
        for (const std::string &f : found)
            all += f + "\n";
        return all;
    }();
}

} // namespace
