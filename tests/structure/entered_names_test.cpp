// A node's and a profile's name and an annotation's text follow one rule however they come
// into the project: the fields are of the classes that apply it to every text written, so
// that the compiler finds every writer, and only the readers of a saved file take a node's name as the file holds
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

// The annotations of a profile are the records of the list lines of its section (the
// project file's tables): each of their texts is a field of the line, and a "¤" in it
// would split the line, so every text member is a ListText, which drops it as it comes in.
// A tank's line ("m_os") holds a catalogue object, not an annotation.
TEST(EnteredNames, EveryTextOfAnAnnotationIsAListText)
{
    const fs::path root(TRASOMAT_SOURCE_DIR);
    std::ifstream tables(root / "files/project/project_list_fields.h");
    const std::regex line_kind(R"re(extern const ListLine<(\w+)> \w+;\s*// "(\w+)")re");
    std::set<std::string> records;
    std::string text;
    bool profile_lines = false;
    while (std::getline(tables, text)) {
        if (text.find("// Lines of a profile section.") != std::string::npos)
            profile_lines = true;
        else if (text.rfind("//", 0) == 0 && text.find("Lines of") != std::string::npos)
            profile_lines = false;
        std::smatch m;
        if (profile_lines && std::regex_search(text, m, line_kind) && m[2] != "m_os")
            records.insert(m[1]);
    }
    EXPECT_GE(records.size(), 6u) << "the crossings, tubes, sections, terrain descriptions, boundaries, ordinates";
    std::vector<std::string> found;
    std::set<std::string> seen;
    const std::regex text_member(R"(^\s*(QString|QStringList)\s+(\w+)\s*(;|=|\{))");
    for (const std::string &record : records) {
        std::ifstream in(root / "core/records" / (record + ".h"));
        bool inside = false;
        for (int line = 1; std::getline(in, text); ++line) {
            if (text.rfind("struct " + record + " {", 0) == 0) {
                inside = true;
                seen.insert(record);
            } else if (inside && text.rfind("};", 0) == 0) {
                inside = false;
            }
            std::smatch m;
            // The soil-layer lists are made from the soil columns when read, not stored.
            if (inside && std::regex_search(text, m, text_member) && m[1] == "QString")
                found.push_back("core/records/" + record + ".h:" + std::to_string(line) + ": " + text);
        }
    }
    EXPECT_EQ(seen, records) << "a record of a list line is declared elsewhere";
    EXPECT_TRUE(found.empty()) << joined(found);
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
