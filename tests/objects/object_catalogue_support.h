#pragma once
#include "core/state/folders.h"
#include "objects/default_catalogue.h"
#include "objects/object_library.h"
#include "platform/cp1250.h"
#include "platform/text_file.h"

#include <QDir>
#include <QTemporaryDir>

// A configuration folder of its own for a test: katalog_konfiguracji points at a temporary
// folder whose "objects" is empty, or holds the shipped catalogue after install().
class CatalogueHome {
public:
    CatalogueHome() { enter(); }
    // Points katalog_konfiguracji at the home again (after a reset of the program state).
    void enter()
    {
        katalog_konfiguracji = dir.path() + "/";
        QDir(dir.path()).mkpath("objects");
    }
    bool install()
    {
        if (katalog_konfiguracji != dir.path() + "/")
            return false; // never a folder outside the home
        QDir(library()).removeRecursively();
        return install_default_catalogue(shipped_catalogue_folder(QStringLiteral("/nonexistent")), library());
    }
    QString library() const { return object_library_folder(); }
    // Writes an object file (Windows-1250) below the library.
    QString file(const QString &name, const QString &text) const
    {
        const QString path = library() + "/" + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        platform::write_file_bytes(path, platform::encode_cp1250(text));
        return path;
    }

    QTemporaryDir dir;
};
