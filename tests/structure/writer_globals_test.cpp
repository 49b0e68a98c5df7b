// The drawing writer is a function of what its caller hands it (DrawingInputs): no file of
// drawing/writer names a mutable global of the program. The globals are found from the
// program's own headers: every non-const `extern` variable, and every non-const variable
// a header defines at namespace scope (`inline` or `static`). A name in a comment, a
// string or an include line, and a member of something else (x.name), is no use of one.

#include <gtest/gtest.h>
#include "trasomat_paths.h"
#include "program_globals.h"

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using namespace structure_scan;

TEST(WriterGlobals, TheGlobalsAreFoundInTheHeaders)
{
    const std::set<std::string> globals = program_globals(fs::path(TRASOMAT_SOURCE_DIR));
    // A sample of each way a header makes one: plain externs of the project and of the
    // options, an extern of a window's state, and one of each kind the scan must pass by.
    for (const char *name : {"odcinki", "biezacy_projekt", "definicje_linii", "wiersze_pod_profilem", "topcje",
                             "Form1", "znak_spadku", "opcja_zero"})
        EXPECT_TRUE(globals.count(name)) << name;
    for (const char *name : {"nazwy_typow_linii", "no_band", "max_bands", "fixed_line_class_count"})
        EXPECT_FALSE(globals.count(name)) << name << " is constant";
    EXPECT_GT(globals.size(), 100u);

    std::set<std::string> found;
    collect_globals(code_of("namespace a { extern int x; inline std::vector<int> y{1, 2}; static QString z; }\n"
                            "inline const int c = 1; extern const QString d; constexpr int e = 2;\n"
                            "inline int f(int v) { int local = v; return local; }\n"
                            "struct S { static int member; int field; };\n"
                            "// extern int in_comment;\n"
                            "extern \"C\" { extern int in_c_block; }\n"
                            "extern std::map<int, std::pair<int, int>> m; extern int arr[3];\n"),
                    found);
    EXPECT_EQ(found, (std::set<std::string>{"x", "y", "z", "in_c_block", "m", "arr"}));

    // Constness that stops short of the state: a constant pointer or a reference to a
    // mutable record reaches it as well as the record's own name does.
    found.clear();
    collect_globals(code_of("extern projekt *const fixed_pointer; extern projekt &reference;\n"
                            "extern const projekt *movable_pointer; constexpr projekt *constexpr_pointer = nullptr;\n"
                            "constinit int initialised = 0; extern projekt const *const both_const;\n"
                            "extern const char *const names[]; inline const projekt &const_reference = p;\n"
                            "static const std::map<QString, projekt *> table{}; extern int *const *pointed;\n"),
                    found);
    EXPECT_EQ(found, (std::set<std::string>{"fixed_pointer", "reference", "movable_pointer", "constexpr_pointer",
                                            "initialised", "pointed"}));
}

TEST(WriterGlobals, NoFileOfTheWriterNamesAGlobal)
{
    const fs::path root(TRASOMAT_SOURCE_DIR);
    const std::set<std::string> globals = program_globals(root);
    std::map<std::string, std::set<std::string>> named;
    int files = 0;
    for (const ProgramSource &source : program_sources(root)) {
        if (source.file.rfind("drawing/writer/", 0) != 0)
            continue;
        ++files;
        static const std::regex identifier(R"([A-Za-z_]\w*)");
        const std::string code = code_of(source_text(source.path));
        for (auto it = std::sregex_iterator(code.begin(), code.end(), identifier); it != std::sregex_iterator(); ++it) {
            const size_t at = size_t(it->position());
            // A member of something else (x.name, x->name) is not the global.
            const bool member = (at >= 1 && code[at - 1] == '.') || (at >= 2 && code.compare(at - 2, 2, "->") == 0);
            if (!member && globals.count(it->str()))
                named[source.file].insert(it->str());
        }
    }
    EXPECT_GT(files, 30); // the scan saw the writer
    for (const auto &[file, names] : named)
        for (const std::string &name : names)
            ADD_FAILURE() << file << " names the global " << name
                          << ": the writer takes it from its inputs (DrawingInputs), which its caller fills";
}

// The program's headers that hold its state and nothing else: each declares a mutable
// global and defines no type, so that a file including one has no use for it but the state
// (core/model/project_state.h, core/state/option_globals.h and the like).
std::set<std::string> state_only_headers(const fs::path &root)
{
    static const std::regex defines_type(R"(\b(struct|class|union|enum)\b[^;{}()]*\{|\busing\s+\w+\s*=|\btypedef\b)");
    std::set<std::string> out;
    for (const ProgramSource &source : program_sources(root)) {
        if (source.path.extension() != ".h")
            continue;
        const std::string code = code_of(source_text(source.path));
        std::set<std::string> globals;
        collect_globals(code, globals);
        if (!globals.empty() && !std::regex_search(code, defines_type))
            out.insert(source.file);
    }
    return out;
}

// The program headers a source includes by their path from the source tree.
std::vector<std::string> included(const std::string &text)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, include))
            out.push_back(m[1].str());
    }
    return out;
}

TEST(WriterGlobals, NoFileOfTheWriterIncludesAHeaderOfTheProgramsState)
{
    const fs::path root(TRASOMAT_SOURCE_DIR);
    const std::set<std::string> state = state_only_headers(root);
    // The scan finds the project's and the options' headers, and passes by a header that
    // declares a global beside its types (the main window's view state).
    EXPECT_TRUE(state.count("core/model/project_state.h"));
    EXPECT_TRUE(state.count("core/state/option_globals.h"));
    EXPECT_FALSE(state.count("core/state/form1_state.h"));
    int files = 0;
    for (const ProgramSource &source : program_sources(root)) {
        if (source.file.rfind("drawing/writer/", 0) != 0)
            continue;
        ++files;
        for (const std::string &header : included(source_text(source.path)))
            if (state.count(header))
                ADD_FAILURE() << source.file << " includes " << header
                              << ", which holds the program's state: the writer reads its inputs (DrawingInputs)";
    }
    EXPECT_GT(files, 30);
}

// The tag engine the writer links (templates/ but templates/open_project/) reads the project
// it is handed, never the open one: no file of it names a global of the open project
// (core/model/project_state.h) nor includes that header.
TEST(WriterGlobals, NoTemplateTheWriterLinksNamesTheOpenProject)
{
    const fs::path root(TRASOMAT_SOURCE_DIR);
    const std::string state_header = "core/model/project_state.h";
    std::set<std::string> open_project;
    collect_globals(code_of(source_text(root / state_header)), open_project);
    EXPECT_TRUE(open_project.count("odcinki") && open_project.count("biezacy_projekt") &&
                open_project.count("aktywny_profil"));
    static const std::regex identifier(R"([A-Za-z_]\w*)");
    int files = 0;
    for (const ProgramSource &source : program_sources(root)) {
        if (source.file.rfind("templates/", 0) != 0 || source.file.rfind("templates/open_project/", 0) == 0)
            continue;
        ++files;
        const std::string text = source_text(source.path);
        for (const std::string &header : included(text))
            if (header == state_header)
                ADD_FAILURE() << source.file << " includes " << header;
        const std::string code = code_of(text);
        std::set<std::string> named;
        for (auto it = std::sregex_iterator(code.begin(), code.end(), identifier); it != std::sregex_iterator(); ++it) {
            const size_t at = size_t(it->position());
            const bool member = (at >= 1 && code[at - 1] == '.') || (at >= 2 && code.compare(at - 2, 2, "->") == 0);
            if (!member && open_project.count(it->str()))
                named.insert(it->str());
        }
        for (const std::string &name : named)
            ADD_FAILURE() << source.file << " names " << name
                          << ", the open project: a tag reads the project it is handed (TagProject)";
    }
    EXPECT_GT(files, 15); // the scan saw the tag engine
}

// A drawing and the tag engine it links leave what they are handed as it is: no file of
// drawing/writer or templates casts const away (a C-style cast that would, the compiler
// refuses there: -Werror=cast-qual), so that a write into the project handed const, a
// terrain rounded in passing, does not compile.
TEST(WriterGlobals, NoFileOfTheWriterOrTheTagEngineCastsConstAway)
{
    const fs::path root(TRASOMAT_SOURCE_DIR);
    static const std::regex const_cast_(R"(\bconst_cast\b)");
    int files = 0;
    for (const ProgramSource &source : program_sources(root)) {
        if (source.file.rfind("drawing/writer/", 0) != 0 && source.file.rfind("templates/", 0) != 0)
            continue;
        ++files;
        const std::string code = code_of(source_text(source.path));
        for (auto it = std::sregex_iterator(code.begin(), code.end(), const_cast_); it != std::sregex_iterator();
             ++it) {
            const auto line = 1 + std::count(code.begin(), code.begin() + it->position(), '\n');
            ADD_FAILURE() << source.file << ":" << line
                          << ": a const_cast: what the writer and the tags are handed is read, never written";
        }
    }
    EXPECT_GT(files, 60); // the scan saw both folders
}

// A reference member of a struct or class: its type as written (spaces folded) and its name.
struct ReferenceMember {
    std::string type;
    std::string name;
};

// The reference members of the structs and classes `code` defines (at their own level, not
// inside a member function's body), a std::reference_wrapper<T> member among them as a
// reference to T.
std::vector<ReferenceMember> reference_members(const std::string &code)
{
    static const std::regex opens(R"(\b(struct|class)\s+\w+[^;{}()]*$)");
    static const std::regex reference(R"(^\s*([^()=&]+?)\s*&\s*(\w+)\s*$)");
    static const std::regex wrapper(R"(^\s*(?:std::)?reference_wrapper\s*<\s*([^()=&]+?)\s*>\s*(\w+)\s*$)");
    std::vector<ReferenceMember> out;
    // What each open brace is: a struct's body or something else.
    std::vector<bool> struct_body;
    std::string statement;
    for (const char c : code) {
        if (c == '{') {
            struct_body.push_back(std::regex_search(statement, opens));
            statement.clear();
        } else if (c == '}') {
            if (!struct_body.empty())
                struct_body.pop_back();
            statement.clear();
        } else if (c == ';') {
            std::smatch m;
            const std::string folded = std::regex_replace(statement, std::regex(R"(\s+)"), " ");
            if (!struct_body.empty() && struct_body.back() &&
                (std::regex_search(folded, m, reference) || std::regex_search(folded, m, wrapper)))
                out.push_back({m[1].str(), m[2].str()});
            statement.clear();
        } else if (c == ':' && !struct_body.empty() && struct_body.back() &&
                   std::regex_search(statement, std::regex(R"(^\s*(public|private|protected)\s*$)"))) {
            statement.clear();
        } else if (c != '#') {
            statement += c;
        }
    }
    return out;
}

TEST(WriterGlobals, TheScanFindsTheReferenceMembers)
{
    const std::string code = code_of("struct A {\n  const std::vector<int> &a;\n  std::map<int, Q> &b;\n"
                                     "  int &f(int &x) { int &y = x; return y; }\n  double v;\n};\n"
                                     "class B : public C {\npublic:\n  X &c;\n};\nvoid g(int &z);\n"
                                     "struct D {\n  std::reference_wrapper<std::vector<Y>> d;\n"
                                     "  std::reference_wrapper<const Z> e;\n};\n");
    std::vector<std::string> found;
    for (const ReferenceMember &m : reference_members(code))
        found.push_back(m.type + " " + m.name);
    EXPECT_EQ(found, (std::vector<std::string>{"const std::vector<int> a", "std::map<int, Q> b", "X c",
                                               "std::vector<Y> d", "const Z e"}));
}

// What the writer and the tags are handed (DrawingInputs, DrawingTables, TagProject, the
// run's own structs) refers to the project, the options, the view and everything else of
// the program only through const references: a routine of the writer that would write a
// profile or an option fails to compile. What a run finds it keeps in its result.
TEST(WriterGlobals, TheWritersInputsReachNothingMutably)
{
    const fs::path root(TRASOMAT_SOURCE_DIR);
    int headers = 0;
    for (const ProgramSource &source : program_sources(root)) {
        if (source.path.extension() != ".h" ||
            (source.file.rfind("drawing/writer/", 0) != 0 && source.file.rfind("templates/", 0) != 0))
            continue;
        ++headers;
        for (const ReferenceMember &m : reference_members(code_of(source_text(source.path))))
            if (m.type.rfind("const ", 0) != 0)
                ADD_FAILURE() << source.file << ": the member " << m.name << " refers to a " << m.type
                              << " that may be written: a const reference, or a value";
    }
    EXPECT_GT(headers, 20);
}

} // namespace
