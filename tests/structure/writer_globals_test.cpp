// The drawing writer is a function of what its caller hands it (DrawingInputs): no file of
// drawing/writer names a mutable global of the program. The globals are found from the
// program's own headers: every non-const `extern` variable, and every non-const variable
// a header defines at namespace scope (`inline` or `static`). A name in a comment, a
// string or an include line, and a member of something else (x.name), is no use of one.

#include <gtest/gtest.h>
#include "trasomat_paths.h"
#include "program_sources.h"

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The text of a source with its comments, string and character literals blanked out.
std::string code_of(const std::string &text)
{
    std::string out = text;
    enum { code, line_comment, block_comment, string_lit, char_lit, raw_lit } state = code;
    std::string raw_end;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        const char n = i + 1 < out.size() ? out[i + 1] : '\0';
        switch (state) {
        case code:
            if (c == '/' && n == '/') {
                state = line_comment;
                out[i] = ' ';
            } else if (c == '/' && n == '*') {
                state = block_comment;
                out[i] = ' ';
            } else if (c == 'R' && n == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(out[i - 1])))) {
                const size_t open = out.find('(', i + 2);
                raw_end = ")" + out.substr(i + 2, open - i - 2) + "\"";
                state = raw_lit;
                i = open;
            } else if (c == '"') {
                state = string_lit;
            } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(out[i - 1])))) {
                state = char_lit;
            }
            break;
        case line_comment:
            if (c == '\n')
                state = code;
            else
                out[i] = ' ';
            break;
        case block_comment:
            if (c == '*' && n == '/') {
                out[i] = out[i + 1] = ' ';
                ++i;
                state = code;
            } else if (c != '\n') {
                out[i] = ' ';
            }
            break;
        case string_lit:
        case char_lit:
            if (c == '\\') {
                out[i] = ' ';
                if (i + 1 < out.size())
                    out[++i] = ' ';
            } else if ((state == string_lit && c == '"') || (state == char_lit && c == '\'')) {
                state = code;
            } else if (c != '\n') {
                out[i] = ' ';
            }
            break;
        case raw_lit:
            if (out.compare(i, raw_end.size(), raw_end) == 0) {
                i += raw_end.size() - 1;
                state = code;
            } else if (c != '\n') {
                out[i] = ' ';
            }
            break;
        }
    }
    return out;
}

// The name a variable declaration declares: the last identifier before its initialiser,
// its array bounds or its end.
std::string declared_name(const std::string &decl)
{
    const size_t end = decl.find_first_of("=[{");
    const std::string head = decl.substr(0, end);
    static const std::regex last_identifier(R"(([A-Za-z_]\w*)\s*$)");
    std::smatch m;
    return std::regex_search(head, m, last_identifier) ? m[1].str() : std::string();
}

// The declaration `decl` (a statement at namespace scope, spaces folded) makes a mutable
// variable: its name, or empty.
std::string mutable_variable(const std::string &decl)
{
    static const std::regex extern_c(R"(^\s*extern\s*")");
    static const std::regex kind(R"(^\s*(extern|inline|static)\b)");
    static const std::regex constant(R"(\b(const|constexpr|constinit)\b)");
    static const std::regex not_a_variable(R"(\b(struct|class|union|enum|using|typedef|template|friend|operator)\b)");
    if (std::regex_search(decl, extern_c) || !std::regex_search(decl, kind))
        return {};
    const std::string head = decl.substr(0, decl.find_first_of("=[{"));
    if (head.find('(') != std::string::npos || std::regex_search(head, constant) ||
        std::regex_search(head, not_a_variable))
        return {};
    return declared_name(decl);
}

// The mutable globals a header declares or defines at namespace scope.
void collect_globals(const std::string &code, std::set<std::string> &globals)
{
    static const std::regex opens_namespace(R"((^|\s)(namespace\b[^;]*|extern\s*"[^"]*"\s*)$)");
    static const std::regex initialiser(R"(^[^(]*$)"); // a brace after no parenthesis starts a value
    static const std::regex type_or_scope(R"(\b(struct|class|union|enum|namespace)\b)");
    // Whether each open brace keeps the namespace scope (a namespace or an extern "C"
    // block); the declarations inside any other are not the program's globals.
    std::vector<bool> namespace_scope{true};
    std::string statement;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '#') { // a preprocessor line is no statement
            const size_t eol = code.find('\n', i);
            i = eol == std::string::npos ? code.size() : eol;
        } else if (c == '{' && namespace_scope.back() && std::regex_search(statement, opens_namespace)) {
            namespace_scope.push_back(true);
            statement.clear();
        } else if (c == '{' && namespace_scope.back() && std::regex_search(statement, initialiser) &&
                   !std::regex_search(statement, type_or_scope) && statement.find_first_not_of(" \t\n") != std::string::npos) {
            // A variable's braced value: the statement goes on after it.
            int depth = 0;
            for (; i < code.size(); ++i) {
                depth += code[i] == '{' ? 1 : code[i] == '}' ? -1 : 0;
                if (depth == 0)
                    break;
            }
            statement += "{}";
        } else if (c == '{') {
            namespace_scope.push_back(false);
            statement.clear();
        } else if (c == '}') {
            if (namespace_scope.size() > 1)
                namespace_scope.pop_back();
            statement.clear();
        } else if (c == ';') {
            if (namespace_scope.back()) {
                const std::string name =
                    mutable_variable(std::regex_replace(statement, std::regex(R"(\s+)"), " "));
                if (!name.empty())
                    globals.insert(name);
            }
            statement.clear();
        } else {
            statement += c;
        }
    }
}

// The mutable globals of the program, found in its headers.
std::set<std::string> program_globals(const fs::path &root)
{
    std::set<std::string> globals;
    for (const ProgramSource &source : program_sources(root))
        if (source.path.extension() == ".h")
            collect_globals(code_of(source_text(source.path)), globals);
    return globals;
}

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

} // namespace
