#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The program's own sources that the structure tests read: every .h and .cpp file below
// its layer folders, folder by folder in this order and by path within a folder, each with
// its path relative to the source tree ("core/model/wezel.h").
struct ProgramSource {
    std::filesystem::path path;
    std::string file;
};

inline const std::vector<std::string> &program_source_folders()
{
    static const std::vector<std::string> folders{"platform", "geometry",    "core",    "drawing_model",
                                                  "drawing",  "files",       "mainwindow", "annotations",
                                                  "objects",  "templates",   "costs",   "blokset"};
    return folders;
}

inline std::vector<ProgramSource> program_sources(const std::filesystem::path &root)
{
    namespace fs = std::filesystem;
    std::vector<ProgramSource> out;
    for (const std::string &folder : program_source_folders()) {
        const fs::path top = root / folder;
        if (!fs::is_directory(top))
            continue;
        std::vector<fs::path> files;
        for (const auto &entry : fs::recursive_directory_iterator(top))
            if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path &path : files)
            out.push_back({path, fs::relative(path, root).generic_string()});
    }
    return out;
}

// The whole text of a source file.
inline std::string source_text(const std::filesystem::path &path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
