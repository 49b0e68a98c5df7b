// The include rules of the source folders: each folder includes only the folders below it
// in the layer table, a folder's windows (its ui/ subfolders) are included only where the
// table allows, logic never includes the Qt window modules, no two directories include
// each other in a circle, and every include names a file that exists.

#include <gtest/gtest.h>
#include "trasomat_paths.h"
#include "program_sources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Which folder may include which, directly; what a folder may include it may include
// transitively. This table must change together with cmake/layers.cmake and the
// trasomat_layer() lines of the top CMakeLists.txt, which make the same table a link rule
// (a folder inside another's, as templates/open_project, is a layer of its own).
// `blokset` is a shared library loaded by file name: it links no layer (that would give it
// a second copy of the layer's globals), so it includes only itself, and nobody includes it.
struct LayerRow {
    std::string folder;
    std::vector<std::string> may_include;
};

const std::vector<LayerRow> &layer_table()
{
    static const std::vector<LayerRow> rows{
        {"platform", {}},
        {"geometry", {"platform"}},
        {"core", {"platform", "geometry"}},
        {"drawing_model", {"platform", "geometry"}},
        {"files", {"core", "drawing_model"}},
        {"templates", {"core", "files"}},
        // The open project as the tags read it: linked by no folder the drawing writer links.
        {"templates/open_project", {"core", "files", "templates"}},
        {"annotations", {"core", "files", "templates", "templates/open_project"}},
        {"objects", {"core", "files", "templates", "templates/open_project"}},
        {"drawing/writer", {"core", "files", "templates", "drawing_model"}},
        {"drawing/symbols", {"core", "files", "templates", "drawing_model"}},
        {"costs", {"core", "files", "annotations", "objects", "templates", "templates/open_project"}},
        {"mainwindow",
         {"core", "files", "drawing_model", "annotations", "objects", "templates", "templates/open_project",
          "drawing/writer", "drawing/symbols", "costs"}},
        {"blokset", {}},
    };
    return rows;
}

// The top folders whose sources the rules hold (tests/ and bench/ are not among them).

// The Qt modules of windows, and their folders of class headers (<QWidget>, <QPrinter>).
struct WindowModule {
    std::string name;
    std::string header_folder;
    std::string probe; // a class header the folder must hold
};

const std::vector<WindowModule> &window_modules()
{
    static const std::vector<WindowModule> modules{
        {"QtWidgets", TRASOMAT_QT_WIDGETS_HEADERS, "QWidget"},
        {"QtPrintSupport", TRASOMAT_QT_PRINT_SUPPORT_HEADERS, "QPrinter"},
    };
    return modules;
}

struct Include {
    std::string file; // from the repository root
    int line = 0;
    std::string target; // as written between the quotes or angle brackets
    bool quoted = true;
};

std::string where(const Include &inc)
{
    const char open = inc.quoted ? '"' : '<';
    const char close = inc.quoted ? '"' : '>';
    return inc.file + ":" + std::to_string(inc.line) + ": #include " + open + inc.target + close;
}

std::string directory_of(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool starts_with_folder(const std::string &path, const std::string &folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The row of the table that holds a path: the longest folder that contains it.
const LayerRow *row_of(const std::string &path)
{
    const LayerRow *best = nullptr;
    for (const LayerRow &row : layer_table())
        if (starts_with_folder(path, row.folder) && (!best || row.folder.size() > best->folder.size()))
            best = &row;
    return best;
}

// A path inside a ui/ subfolder of its row's folder (the folder's windows).
bool is_window_source(const std::string &path) { return path.find("/ui/") != std::string::npos; }

// The folders a folder may include, through the table's rows below it.
std::set<std::string> reachable(const std::string &folder)
{
    std::set<std::string> out;
    std::function<void(const std::string &)> visit = [&](const std::string &f) {
        for (const LayerRow &row : layer_table())
            if (row.folder == f)
                for (const std::string &below : row.may_include)
                    if (out.insert(below).second)
                        visit(below);
    };
    visit(folder);
    return out;
}

std::string joined(const std::set<std::string> &items)
{
    std::string out;
    for (const std::string &item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out.empty() ? "only itself" : out;
}

// The rule an include of `target` from `file` breaks (both from the repository root), or
// nothing when the table allows it.
std::optional<std::string> layer_rule_broken(const std::string &file, const std::string &target)
{
    const LayerRow *from = row_of(file);
    if (!from)
        return "the including file lies in no folder of the layer table";
    const LayerRow *to = row_of(target);
    if (!to)
        return "the included file lies in no folder of the layer table";
    const bool from_window = is_window_source(file);
    const bool to_window = is_window_source(target);
    if (from == to) {
        if (to_window && !from_window)
            return "logic outside a ui/ folder includes a window header of " + to->folder + "/";
        return std::nullopt;
    }
    const std::set<std::string> allowed = reachable(from->folder);
    if (!allowed.count(to->folder))
        return from->folder + " may not include " + to->folder + " (" + from->folder +
               " may include: " + joined(allowed) + ")";
    // The small parts windows are built of (files/widgets/ui/) serve every folder's windows.
    const bool window_parts = target.rfind("files/widgets/ui/", 0) == 0;
    if (to_window && !(from_window && (from->folder == "mainwindow" || window_parts)))
        return "only mainwindow's ui/ includes the ui/ of another folder (" + to->folder + ")";
    return std::nullopt;
}

// The window module a non-quoted include belongs to, or nothing.
std::optional<std::string> window_module_of(const std::string &target,
                                            const std::map<std::string, std::set<std::string>> &class_headers)
{
    for (const WindowModule &module : window_modules()) {
        if (target == module.name || target.rfind(module.name + "/", 0) == 0)
            return module.name;
        if (class_headers.at(module.name).count(target))
            return module.name;
    }
    return std::nullopt;
}

// The strongly connected components of more than one node (Tarjan).
std::vector<std::vector<std::string>> circles(const std::map<std::string, std::set<std::string>> &graph)
{
    std::map<std::string, int> index, low;
    std::set<std::string> on_stack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> out;
    int counter = 0;
    std::function<void(const std::string &)> connect = [&](const std::string &v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        on_stack.insert(v);
        const auto edges = graph.find(v);
        if (edges != graph.end())
            for (const std::string &w : edges->second) {
                if (!index.count(w)) {
                    connect(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (on_stack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        if (low[v] == index[v]) {
            std::vector<std::string> component;
            std::string w;
            do {
                w = stack.back();
                stack.pop_back();
                on_stack.erase(w);
                component.push_back(w);
            } while (w != v);
            if (component.size() > 1) {
                std::sort(component.begin(), component.end());
                out.push_back(component);
            }
        }
    };
    for (const auto &[v, edges] : graph)
        if (!index.count(v))
            connect(v);
    return out;
}

class IncludeRules : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        includes_ = new std::vector<Include>(scan());
        class_headers_ = new std::map<std::string, std::set<std::string>>();
        for (const WindowModule &module : window_modules())
            (*class_headers_)[module.name] = class_headers_of(module);
    }
    static void TearDownTestSuite()
    {
        delete includes_;
        delete class_headers_;
        includes_ = nullptr;
        class_headers_ = nullptr;
    }

    static const fs::path &root()
    {
        static const fs::path path(TRASOMAT_SOURCE_DIR);
        return path;
    }

    static std::vector<Include> scan()
    {
        static const std::regex directive(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
        std::vector<Include> out;
        for (const ProgramSource &source : program_sources(root())) {
            std::ifstream in(source.path);
            std::string text;
            int line = 0;
            while (std::getline(in, text)) {
                ++line;
                std::smatch m;
                // A header that CMake generates into the build tree from cmake/<name>.in
                // (the checkout's paths) belongs to no layer.
                if (std::regex_search(text, m, directive) &&
                    !(m[1].str() == "\"" && fs::is_regular_file(root() / "cmake" / (m[2].str() + ".in"))))
                    out.push_back({source.file, line, m[2].str(), m[1].str() == "\""});
            }
        }
        return out;
    }

    static std::set<std::string> class_headers_of(const WindowModule &module)
    {
        std::set<std::string> out;
        std::error_code error;
        for (const auto &entry : fs::directory_iterator(module.header_folder, error))
            if (entry.is_regular_file() && !entry.path().has_extension())
                out.insert(entry.path().filename().string());
        return out;
    }

    static std::vector<Include> *includes_;
    static std::map<std::string, std::set<std::string>> *class_headers_;
};

std::vector<Include> *IncludeRules::includes_ = nullptr;
std::map<std::string, std::set<std::string>> *IncludeRules::class_headers_ = nullptr;

// The rules themselves, on includes the tree must never hold.
TEST(LayerTable, JudgesIncludesByTheTable)
{
    struct Case {
        const char *file;
        const char *target;
        bool allowed;
    };
    const Case cases[] = {
        {"core/model/odcinek.cpp", "platform/number_format.h", true},       // directly below
        {"mainwindow/grid/a.cpp", "platform/number_format.h", true},        // transitively below
        {"files/project/a.cpp", "drawing_model/dxf_entity.h", true},        // beside core, below files
        {"core/model/a.cpp", "core/state/form1_state.h", true},             // own folder
        {"core/recompute/a.cpp", "files/project/project_file.h", false},    // upward
        {"geometry/a.cpp", "core/model/odcinek.h", false},                  // upward
        {"core/model/a.cpp", "drawing_model/dxf_entity.h", false},          // beside, not below
        {"files/cells/a.cpp", "mainwindow/grid/node_table.h", false},       // upward
        {"costs/a.cpp", "annotations/crossings.h", true},                   // directly below
        {"templates/a.cpp", "objects/object_file.h", false},                // upward
        {"templates/band_fill.cpp", "templates/open_project/b.h", false},  // the open project, above
        {"templates/open_project/a.cpp", "templates/tag_engine.h", true},   // the engine below it
        {"annotations/a.cpp", "templates/open_project/b.h", true},
        {"drawing/writer/a.cpp", "templates/open_project/b.h", false},      // a drawing reads its inputs
        {"drawing/writer/a.cpp", "annotations/table_editors.h", false},     // ... that link it
        {"drawing/writer/a.cpp", "templates/band_fill.h", true},
        {"annotations/a.cpp", "objects/manholes.h", false},                 // beside, not below
        {"core/model/a.cpp", "tests/global_state_support.h", false},        // not a source folder
        {"files/language/ui/a.cpp", "files/language/language.h", true},     // window on its own logic
        {"files/language/ui/a.cpp", "core/state/form1_state.h", true},      // window on the logic below
        {"files/particulars/ui/a.cpp", "files/language/ui/b.h", true},      // windows of one folder
        {"files/language/a.cpp", "files/language/ui/b.h", false},           // logic on a window
        {"files/language/ui/a.cpp", "platform/ui/message_box.h", false},    // another folder's window
        {"mainwindow/ui/a.cpp", "files/language/ui/b.h", true},             // mainwindow's windows
        {"mainwindow/grid/a.cpp", "files/language/ui/b.h", false},          // mainwindow's logic
        {"costs/ui/a.cpp", "files/widgets/ui/b.h", true},                   // the windows' small parts
        {"costs/a.cpp", "files/widgets/ui/b.h", false},                     // ... for windows only
        {"blokset/a.cpp", "core/model/odcinek.h", false},                   // loaded by file name
        {"mainwindow/a.cpp", "blokset/blokset.h", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " -> " + c.target);
        EXPECT_EQ(!layer_rule_broken(c.file, c.target).has_value(), c.allowed);
    }
}

TEST(LayerTable, FindsEveryCircleAndOnlyCircles)
{
    const std::map<std::string, std::set<std::string>> graph{
        {"a", {"b"}}, {"b", {"c"}}, {"c", {"a", "d"}}, {"d", {"e"}}, {"e", {"d"}}, {"f", {"a"}},
    };
    const std::vector<std::vector<std::string>> expected{{"a", "b", "c"}, {"d", "e"}};
    auto found = circles(graph);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

TEST_F(IncludeRules, TheScanSeesTheSourceTree)
{
    // Guards the other tests against passing on an empty or wrong tree.
    ASSERT_TRUE(fs::is_regular_file(root() / "core/model/odcinek.h")) << root();
    EXPECT_GT(includes_->size(), 500u);
    for (const WindowModule &module : window_modules())
        EXPECT_TRUE(class_headers_->at(module.name).count(module.probe))
            << module.name << " class headers not found in " << module.header_folder;
}

TEST_F(IncludeRules, EveryIncludeFollowsTheLayerTable)
{
    for (const Include &inc : *includes_) {
        if (!inc.quoted)
            continue;
        if (const auto broken = layer_rule_broken(inc.file, inc.target))
            ADD_FAILURE() << where(inc) << ": " << *broken;
    }
}

TEST_F(IncludeRules, LogicNeverIncludesTheWindowModules)
{
    for (const Include &inc : *includes_) {
        if (is_window_source(inc.file))
            continue;
        if (const auto module = window_module_of(inc.target, *class_headers_))
            ADD_FAILURE() << where(inc) << ": a source outside a ui/ folder includes the " << *module
                          << " module";
    }
}

TEST_F(IncludeRules, NoDirectoriesIncludeEachOtherInACircle)
{
    std::map<std::string, std::set<std::string>> graph;
    std::map<std::pair<std::string, std::string>, std::vector<const Include *>> edges;
    for (const Include &inc : *includes_) {
        if (!inc.quoted)
            continue;
        const std::string from = directory_of(inc.file);
        const std::string to = directory_of(inc.target);
        if (from == to || to.empty())
            continue;
        graph[from].insert(to);
        edges[{from, to}].push_back(&inc);
    }
    for (const std::vector<std::string> &component : circles(graph)) {
        const std::set<std::string> members(component.begin(), component.end());
        std::ostringstream message;
        message << "directories in a circle:";
        for (const std::string &dir : component)
            message << ' ' << dir;
        message << "\nthe includes that make it:";
        for (const auto &[edge, incs] : edges)
            if (members.count(edge.first) && members.count(edge.second))
                for (const Include *inc : incs)
                    message << "\n  " << where(*inc);
        ADD_FAILURE() << message.str();
    }
}

// The main window's class is included by its own files and by the places that make and wire
// it (the start-up, the command wiring); every other part of the window takes the
// MainWindowCommands it uses, and what else it needs of the window is handed to it there.
TEST_F(IncludeRules, OnlyTheMainWindowsOwnFilesAndItsWiringIncludeIt)
{
    const std::string main_window = "mainwindow/ui/tform1.h";
    const std::set<std::string> wiring{"mainwindow/ui/startup_wiring.cpp", "mainwindow/ui/command_wiring.cpp"};
    bool seen = false;
    for (const Include &inc : *includes_) {
        if (inc.target != main_window)
            continue;
        seen = true;
        const bool own = inc.file.rfind("mainwindow/ui/tform1", 0) == 0;
        if (!own && !wiring.count(inc.file))
            ADD_FAILURE() << where(inc) << ": the main window is included only where it is made and wired; "
                          << "take MainWindowCommands (mainwindow/ui/main_window_commands.h) and what else is "
                          << "needed of the window from the place that wires it";
    }
    EXPECT_TRUE(seen) << main_window << " is included nowhere: the rule names a file that moved";
}

TEST_F(IncludeRules, EveryQuotedIncludeNamesAFileFromTheRoot)
{
    for (const Include &inc : *includes_)
        if (inc.quoted && !fs::is_regular_file(root() / inc.target))
            ADD_FAILURE() << where(inc) << ": no such file under the repository root";
}

} // namespace
