// A drawing's inputs are made from the program's state in one place and carried over to
// other tables (another view, the copy drawn off the window's thread) in one other. A field
// left out of a designated initializer takes its default without a word from the compiler:
// both places name every field the inputs declare.

#include <gtest/gtest.h>
#include "trasomat_paths.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string file_text(const fs::path &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text from `opening` to the first line that closes a block at the start of a line.
std::string block(const std::string &text, const std::string &opening)
{
    const auto start = text.find(opening);
    if (start == std::string::npos)
        return {};
    const auto end = text.find("\n}", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The members a struct's block declares: "type name;" lines, comments left out.
std::set<std::string> members(const std::string &body)
{
    std::set<std::string> names;
    const std::regex member(R"(^\s+[^/(){}=;]*[\s&*>](\w+);)");
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, member))
            names.insert(m[1]);
    }
    return names;
}

std::set<std::string> designated(const std::string &body)
{
    std::set<std::string> names;
    const std::regex field(R"(\n\s+\.(\w+) = )");
    for (auto it = std::sregex_iterator(body.begin(), body.end(), field); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

TEST(DrawingInputsCarried, TheMakingAndTheCarryingOverNameEveryField)
{
    const fs::path root(TRASOMAT_SOURCE_DIR);
    const std::set<std::string> fields =
        members(block(file_text(root / "drawing/writer/drawing_inputs.h"), "struct DrawingInputs {"));
    EXPECT_GT(fields.size(), 20u); // the scan read the struct
    EXPECT_TRUE(fields.count("profiles") && fields.count("request") && fields.count("crossing_pipe_ordinate"));
    const struct {
        const char *file;
        const char *function;
    } places[]{
        {"mainwindow/drawing/program_drawing_inputs.cpp", "DrawingInputs drawing_inputs_over("},
        {"drawing/writer/drawing_run.cpp", "DrawingInputs rebound("},
    };
    for (const auto &place : places) {
        const std::set<std::string> named = designated(block(file_text(root / place.file), place.function));
        for (const std::string &f : fields)
            EXPECT_TRUE(named.count(f)) << place.file << " " << place.function << "…) leaves out the field " << f;
    }
}

} // namespace
