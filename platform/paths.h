#pragma once
#include <QString>

// The user's standard folders (QStandardPaths), each overridable (tests, portable use).
// The program's own documents and configuration folders are resolved at start-up from the
// registry values, falling back to the first two; never to the program's folder.
namespace platform {

enum class Folder {
    UserConfig, // the application's configuration folder (QStandardPaths::AppConfigLocation,
                // ~/.config/trasomat); registry.ini lives here
    Documents,  // the user's documents folder
    Program,    // the folder of the program (language, help and sample files)
};

// The folder without a trailing "/"; not created.
QString folder(Folder which);
QString user_config_folder();
QString documents_folder();
QString program_folder();

// Replaces a folder; an empty path restores the standard one.
void set_folder_override(Folder which, const QString &path);

// Overrides a folder for the lifetime of the object and restores the previous state.
class ScopedFolderOverride {
public:
    ScopedFolderOverride(Folder which, const QString &path);
    ~ScopedFolderOverride();
    ScopedFolderOverride(const ScopedFolderOverride &) = delete;
    ScopedFolderOverride &operator=(const ScopedFolderOverride &) = delete;

private:
    Folder which_;
    QString previous_;
};

} // namespace platform
