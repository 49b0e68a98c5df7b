// A node's and a profile's name follow one rule however they come into the project: the
// fields are of the classes that apply it to every name written, so that the compiler finds
// every writer, and only the readers of a saved file take a node's name as the file holds
// it (with the older mark "*", which the opening then resolves). A source that declared a
// field as a plain text, or took a name as saved elsewhere, would let a road past the rule.

#include <gtest/gtest.h>
#include "trasomat_paths.h"
#include "program_sources.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string> &lines)
{
    std::string all;
    for (const std::string &l : lines)
        all += l + "\n";
    return all;
}

TEST(EnteredNames, TheNameFieldsAreOfTheClassesOfTheRule)
{
    const fs::path root(TRASOMAT_SOURCE_DIR);
    // Every declaration of a record's `wez` (node name) or `nazwa` of the profile record.
    const std::regex node_field(R"(^\s*([\w:<>]+)\s+wez\s*(;|=|\{))");
    const std::regex profile_field(R"(^\s*([\w:<>]+)\s+nazwa\s*(;|=|\{))");
    std::set<std::string> node_types, profile_types;
    for (const ProgramSource &source : program_sources(root)) {
        const bool node_record = source.file == "core/model/wezel.h";
        const bool profile_record = source.file == "core/model/odcinek.h";
        if (!node_record && !profile_record)
            continue;
        std::ifstream in(source.path);
        std::string text;
        std::smatch m;
        for (int line = 1; std::getline(in, text); ++line) {
            if (node_record && std::regex_search(text, m, node_field))
                node_types.insert(m[1]);
            if (profile_record && std::regex_search(text, m, profile_field))
                profile_types.insert(m[1]);
        }
    }
    EXPECT_EQ(node_types, std::set<std::string>{"NodeName"});
    EXPECT_EQ(profile_types, std::set<std::string>{"ProfileName"});
}

TEST(EnteredNames, OnlyTheReadersOfASavedFileTakeANameAsSaved)
{
    const fs::path root(TRASOMAT_SOURCE_DIR);
    // The class itself, the project file's node columns and the 1.x file's reader.
    const std::set<std::string> readers{"core/model/node_name.h", "files/project/project_file_format.h",
                                        "files/open_save/project_open_old_format.cpp"};
    const std::regex as_saved(R"(\b(as_saved|set_as_saved)\b)");
    std::vector<std::string> found;
    std::set<std::string> taking;
    int files = 0;
    for (const ProgramSource &source : program_sources(root)) {
        ++files;
        std::ifstream in(source.path);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            const std::string code = text.substr(0, text.find("//"));
            if (std::regex_search(code, as_saved)) {
                taking.insert(source.file);
                if (!readers.count(source.file))
                    found.push_back(source.file + ":" + std::to_string(line) + ": " + text);
            }
        }
    }
    EXPECT_GT(files, 500); // the scan saw the source tree
    EXPECT_TRUE(found.empty()) << joined(found);
    EXPECT_EQ(taking, readers) << "a reader listed no longer takes a name as saved: take it off the list";
}

} // namespace
