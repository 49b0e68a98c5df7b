// No default argument of a program header names the open program state: a routine handed
// no project, profiles or options does not quietly take the open ones, so the compiler finds
// every call that forgot them. The state is found from the program's own sources: its
// mutable globals (program_globals.h) and the parameterless functions whose body reads one
// of them or another such function (open_project_for_tags and the like).

#include <gtest/gtest.h>
#include "trasomat_paths.h"
#include "program_globals.h"

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace structure_scan;

// Whether the identifier at `at` is a member of something else (x.name, x->name, X::name).
bool member_at(const std::string &code, size_t at)
{
    if (at >= 1 && code[at - 1] == '.')
        return true;
    if (at >= 2 && code.compare(at - 2, 2, "->") == 0)
        return true;
    if (at >= 3 && code.compare(at - 2, 2, "::") == 0)
        return std::isalnum(static_cast<unsigned char>(code[at - 3])) || code[at - 3] == '_' || code[at - 3] == '>';
    return false;
}

// The state a piece of code names: the globals it uses and the state functions it calls.
std::set<std::string> state_named(const std::string &code, const std::set<std::string> &globals,
                                  const std::set<std::string> &functions)
{
    static const std::regex identifier(R"([A-Za-z_]\w*)");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), identifier); it != std::sregex_iterator(); ++it) {
        const size_t at = size_t(it->position());
        if (member_at(code, at))
            continue;
        const std::string name = it->str();
        if (globals.count(name)) {
            out.insert(name);
        } else if (functions.count(name)) {
            size_t after = at + name.size();
            while (after < code.size() && std::isspace(static_cast<unsigned char>(code[after])))
                ++after;
            if (after < code.size() && code[after] == '(')
                out.insert(name + "()");
        }
    }
    return out;
}

// The parameterless functions defined in `code` (at any depth) with their bodies.
std::map<std::string, std::string> parameterless_definitions(const std::string &code)
{
    static const std::regex head(R"(([A-Za-z_]\w*)\s*\(\s*(void\s*)?\)\s*(const\s*)?(noexcept\s*)?\{)");
    std::map<std::string, std::string> out;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), head); it != std::sregex_iterator(); ++it) {
        const size_t at = size_t(it->position(1));
        if (member_at(code, at))
            continue; // a member function: it reads its object
        size_t i = size_t(it->position() + it->length()) - 1;
        const size_t open = i;
        int depth = 0;
        for (; i < code.size(); ++i) {
            depth += code[i] == '{' ? 1 : code[i] == '}' ? -1 : 0;
            if (depth == 0)
                break;
        }
        out[it->str(1)] += code.substr(open, i - open + 1);
    }
    return out;
}

// The parameterless functions of the program that hand out its open state: those whose body
// names a mutable global or calls another of them.
std::set<std::string> state_functions(const std::vector<std::string> &codes, const std::set<std::string> &globals)
{
    std::map<std::string, std::string> bodies;
    for (const std::string &code : codes)
        for (const auto &[name, body] : parameterless_definitions(code))
            bodies[name] += body;
    std::set<std::string> functions;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto &[name, body] : bodies)
            if (!functions.count(name) && !state_named(body, globals, functions).empty()) {
                functions.insert(name);
                grew = true;
            }
    }
    return functions;
}

struct NamedDefault {
    int line = 0;
    std::string state;
};

// The default arguments of `code` (a header, comments and strings blanked) that name the state.
std::vector<NamedDefault> state_defaults(const std::string &code, const std::set<std::string> &globals,
                                         const std::set<std::string> &functions)
{
    std::vector<NamedDefault> out;
    int parens = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '#') { // a preprocessor line
            const size_t eol = code.find('\n', i);
            i = eol == std::string::npos ? code.size() : eol;
            continue;
        }
        if (c == '(')
            ++parens;
        else if (c == ')' && parens > 0)
            --parens;
        else if (c == ';')
            parens = 0;
        const bool assignment = c == '=' && (i + 1 >= code.size() || code[i + 1] != '=') &&
                                (i == 0 || std::string_view("=<>!+-*/%&|^").find(code[i - 1]) == std::string_view::npos);
        if (!assignment || parens == 0)
            continue;
        // The default runs to the next comma or closing parenthesis of its own level.
        size_t end = i + 1;
        for (int depth = 0; end < code.size(); ++end) {
            const char e = code[end];
            if (e == '(' || e == '[' || e == '{')
                ++depth;
            else if ((e == ')' || e == ']' || e == '}') && depth > 0)
                --depth;
            else if ((e == ',' || e == ')' || e == ';') && depth == 0)
                break;
        }
        const std::string value = code.substr(i + 1, end - i - 1);
        for (const std::string &state : state_named(value, globals, functions))
            out.push_back({int(std::count(code.begin(), code.begin() + i, '\n')) + 1, state});
    }
    return out;
}

TEST(StateDefaults, TheScanFindsTheStateAndTheDefaultsThatNameIt)
{
    const std::set<std::string> globals{"odcinki", "topcje"};
    const std::set<std::string> functions =
        state_functions({code_of("P open_state() { return P{odcinki}; }\n"
                                 "P via_open() { return open_state(); }\n"
                                 "int fresh() { return 0; }\n"
                                 "int S::member() { return topcje.x; }\n")},
                        globals);
    EXPECT_EQ(functions, (std::set<std::string>{"open_state", "via_open"}));

    const std::string header = code_of("void a(const V &p = odcinki);\n"
                                       "void b(int n, const Q &l = topcje.layers, P q = via_open());\n"
                                       "void c(int n = 0, bool d = x.odcinki, int e = ns::topcje, int f = fresh());\n"
                                       "// void d(const V &p = odcinki);\n"
                                       "inline bool e(const V &p) { return &p == &odcinki; }\n"
                                       "void f(const V &p = {}, P q = P(odcinki));\n");
    std::vector<std::string> found;
    for (const NamedDefault &d : state_defaults(header, globals, functions))
        found.push_back(std::to_string(d.line) + ":" + d.state);
    EXPECT_EQ(found, (std::vector<std::string>{"1:odcinki", "2:topcje", "2:via_open()", "6:odcinki"}));

    // The program's own: its project and options, and the tags' open project.
    const fs::path root(TRASOMAT_SOURCE_DIR);
    std::vector<std::string> codes;
    for (const ProgramSource &source : program_sources(root))
        codes.push_back(code_of(source_text(source.path)));
    const std::set<std::string> program_functions = state_functions(codes, program_globals(root));
    EXPECT_TRUE(program_functions.count("open_project_for_tags"));
}

TEST(StateDefaults, NoDefaultArgumentOfAProgramHeaderNamesTheOpenState)
{
    const fs::path root(TRASOMAT_SOURCE_DIR);
    const std::set<std::string> globals = program_globals(root);
    std::vector<std::string> codes;
    std::vector<std::pair<std::string, std::string>> headers;
    for (const ProgramSource &source : program_sources(root)) {
        codes.push_back(code_of(source_text(source.path)));
        if (source.path.extension() == ".h")
            headers.emplace_back(source.file, codes.back());
    }
    const std::set<std::string> functions = state_functions(codes, globals);
    ASSERT_GT(headers.size(), 300u); // the scan saw the program
    for (const auto &[file, code] : headers)
        for (const NamedDefault &d : state_defaults(code, globals, functions))
            ADD_FAILURE() << file << ":" << d.line << " has a default argument naming " << d.state
                          << ": the caller hands the project, profiles or options it means";
}

} // namespace
