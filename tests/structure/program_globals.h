#pragma once
// The program's mutable globals as its headers declare them: every `extern` variable, and
// every variable a header defines at namespace scope (`inline`, `static`, `constexpr`,
// `constinit`), that reaches mutable state: one that is not constant itself, or a pointer
// or a reference to something that is not (`T *const`, `T &`). A name in a comment, a
// string or an include line is no use of one.
#include "program_sources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace structure_scan {

namespace fs = std::filesystem;

// The text of a source with its comments, string and character literals blanked out.
inline std::string code_of(const std::string &text)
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
inline std::string declared_name(const std::string &decl)
{
    const size_t end = decl.find_first_of("=[{");
    const std::string head = decl.substr(0, end);
    static const std::regex last_identifier(R"(([A-Za-z_]\w*)\s*$)");
    std::smatch m;
    return std::regex_search(head, m, last_identifier) ? m[1].str() : std::string();
}

// The type of a declaration's head (what stands before its initialiser or array bounds)
// reaches nothing mutable: the variable itself is constant (`const`, `constexpr`) and, when
// it is a pointer or a reference, so is what it points to. `const T x`, `const T *const p`
// and `const T &r` are constant; `T *const p` (a constant pointer to mutable state),
// `const T *p` (a pointer that can be pointed elsewhere), `T &r` and `constinit T x` are
// not. Template arguments say nothing of the variable's own constness.
inline bool reaches_nothing_mutable(std::string head)
{
    for (size_t open = head.find('<'); open != std::string::npos; open = head.find('<')) {
        size_t end = open;
        for (int depth = 0; end < head.size(); ++end) {
            depth += head[end] == '<' ? 1 : head[end] == '>' ? -1 : 0;
            if (depth == 0)
                break;
        }
        head.replace(open, end - open + 1, " ");
    }
    static const std::regex token(R"([A-Za-z_]\w*|&&|[*&])");
    std::vector<std::string> tokens;
    for (auto it = std::sregex_iterator(head.begin(), head.end(), token); it != std::sregex_iterator(); ++it)
        tokens.push_back(it->str());
    const auto is_const = [](const std::string &t) { return t == "const"; };
    // The tokens before the first pointer or reference (the specifiers and the type), and
    // those after each one.
    std::vector<std::vector<std::string>> levels(1);
    std::vector<std::string> operators;
    for (const std::string &t : tokens) {
        if (t == "*" || t == "&" || t == "&&") {
            operators.push_back(t);
            levels.emplace_back();
        } else {
            levels.back().push_back(t);
        }
    }
    const auto constant_level = [&](const std::vector<std::string> &level) {
        return std::any_of(level.begin(), level.end(), is_const);
    };
    const bool constexpr_given = std::find(tokens.begin(), tokens.end(), "constexpr") != tokens.end();
    if (operators.empty())
        return constant_level(levels.front()) || constexpr_given;
    // A reference is never pointed elsewhere; a pointer is constant when `const` follows
    // its star (or the whole variable is constexpr).
    const bool itself = operators.back() != "*" || constant_level(levels.back()) || constexpr_given;
    // What the last pointer or reference reaches: the type before it (with the specifiers,
    // for the first: `constexpr` there is the pointer's own), or the pointer before it.
    const bool pointee = constant_level(levels[levels.size() - 2]);
    return itself && pointee;
}

// The declaration `decl` (a statement at namespace scope, spaces folded) makes a mutable
// variable: its name, or empty.
inline std::string mutable_variable(const std::string &decl)
{
    static const std::regex extern_c(R"(^\s*extern\s*")");
    static const std::regex kind(R"(^\s*(extern|inline|static|constinit|constexpr)\b)");
    static const std::regex not_a_variable(R"(\b(struct|class|union|enum|using|typedef|template|friend|operator)\b)");
    if (std::regex_search(decl, extern_c) || !std::regex_search(decl, kind))
        return {};
    const std::string head = decl.substr(0, decl.find_first_of("=[{"));
    if (head.find('(') != std::string::npos || reaches_nothing_mutable(head) ||
        std::regex_search(head, not_a_variable))
        return {};
    return declared_name(decl);
}

// The mutable globals a header declares or defines at namespace scope.
inline void collect_globals(const std::string &code, std::set<std::string> &globals)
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
inline std::set<std::string> program_globals(const fs::path &root)
{
    std::set<std::string> globals;
    for (const ProgramSource &source : program_sources(root))
        if (source.path.extension() == ".h")
            collect_globals(code_of(source_text(source.path)), globals);
    return globals;
}

} // namespace structure_scan
