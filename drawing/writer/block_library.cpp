/*
 * Fetches a text from an exported function of a shared library that is loaded for one call and
 * unloaded again. call_library_text tries this system's file name in each folder in turn, resolves
 * the export and its release partner, and copies the result. Failures come back as an error text
 * with ok false.
 */
#include "drawing/writer/block_library.h"

#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

QString library_file_name(const QString &biblioteka)
{
#if defined(_WIN32)
    return biblioteka + QStringLiteral(".dll");
#elif defined(__APPLE__)
    return QStringLiteral("lib") + biblioteka + QStringLiteral(".dylib");
#else
    return QStringLiteral("lib") + biblioteka + QStringLiteral(".so");
#endif
}

QStringList library_folders()
{
    const QString program = platform::program_folder();
    return {program, QDir::cleanPath(program + QStringLiteral("/../lib/trasomat")),
            QDir::cleanPath(program + QStringLiteral("/../lib"))};
}

LibraryText call_library_text(const QString &biblioteka, const QString &funkcja, const QString &argument)
{
    const QString plik = library_file_name(biblioteka);
    // Set beforehand, this error stands whether no folder holds the file or none of the files
    // found loads.
    LibraryText out{QStringLiteral("Error: Library ") + plik + QStringLiteral(" not found!"), false};
    QLibrary library;
    bool loaded = false;
    for (const QString &folder : library_folders()) {
        const QString path = folder + QLatin1Char('/') + plik;
        if (!QFileInfo::exists(path))
            continue;
        library.setFileName(path);
        // A file that is present but fails to load does not end the search; the next folder is
        // tried.
        if ((loaded = library.load()))
            break;
    }
    if (!loaded)
        return out;

    using Export = char16_t *(*)(const char16_t *);
    using Release = void (*)(char16_t *);
    const auto call = reinterpret_cast<Export>(library.resolve(funkcja.toLatin1().constData()));
    const auto release = reinterpret_cast<Release>(library.resolve((funkcja + QStringLiteral("_zwolnij")).toLatin1().constData()));
    if (!call || !release) {
        out.text = QStringLiteral("Error: Function in library ") + plik + QStringLiteral(" not found!");
    } else {
        struct Unload {
            QLibrary &l;
            ~Unload() { l.unload(); }
        } unload{library};
        char16_t *text = call(reinterpret_cast<const char16_t *>(argument.utf16()));
        // The text is copied before release gives its buffer back and before Unload lets the
        // library go at the end of the scope; null counts as an empty text with ok true.
        out.text = text ? QString::fromUtf16(text) : QString();
        release(text);
        out.ok = true;
        return out;
    }
    library.unload();
    return out;
}
