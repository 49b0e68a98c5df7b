/*
 * Helpers for single INI keys, path display, backup copies, file availability and the folders
 * shipped with the program. They keep no state between calls. Failures come back in the return
 * value; only plik_dostepny() also shows them to the user.
 */
#include "core/helpers/file_helpers.h"
#include "trasomat_paths.h"

#include "platform/file_access.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool is_young(const QFileInfo &copy, qint64 size, const QString &extension, int dni)
{
    // Counts calendar days, not 24-hour spans: a copy made yesterday at 23:59 has age 1 just after
    // midnight. With dni 1 only today's copy is young; a copy dated in the future has a negative
    // age.
    const qint64 age = copy.lastModified().date().daysTo(QDate::currentDate());
    if (age >= dni)
        return false;
    return !(extension.compare(QLatin1String(".err"), Qt::CaseInsensitive) == 0 && size > copy.size());
}

} // namespace

QString czytaj_zapisz_ini(const QString &plik, const QString &sekcja, const QString &klucz,
                          const QString &tryb, const QString &value)
{
    // Any mode other than "w" or "W" reads, and value then serves as the default.
    if (tryb.compare(QLatin1String("w"), Qt::CaseInsensitive) == 0) {
        platform::update_ini_keys(plik, {{sekcja, klucz, value}});
        return value;
    }
    return platform::read_ini_file(plik).document.value(sekcja, klucz, value);
}

QString dluga_sciezka(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return path;
    return QDir::cleanPath(info.absoluteFilePath());
}

qint64 rozmiar_pliku(const QString &plik) { return platform::file_size(plik).value_or(-1); }

PathDisplay pokaz_nazwe_pliku(const QString &path)
{
    // A path that ends in "/" has no file-name part, so its text is empty too.
    return {path.isEmpty() ? QString() : QFileInfo(path).fileName(), path};
}

std::optional<PathDisplay> pokaz_krotka_sciezke(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    QString shown = path;
    // The size check keeps the root "/" from becoming an empty text.
    if (shown.size() > 1 && shown.endsWith(QChar('/')))
        shown.chop(1);
    const qsizetype first = shown.indexOf(QChar('/'));
    // "C:/maps/old/a.ini" becomes "C:/ ... /a.ini". With a single "/" both ends use the same one,
    // so "a/b" becomes "a/ ... /b".
    if (first >= 0)
        shown = shown.left(first + 1) + QStringLiteral(" ... ") + shown.mid(shown.lastIndexOf(QChar('/')));
    return PathDisplay{shown, path};
}

bool kopia_zapasowa(const QString &plik, const QByteArray &tresc, const QString &rozszerzenie, int dni)
{
    QString extension = rozszerzenie;
    // "err" and ".err" must give the same copy name, and is_young() compares with the dot. An
    // empty extension stays empty, which makes copy equal to plik and is refused below, so the
    // file is never overwritten by its own backup.
    if (!extension.isEmpty() && !extension.startsWith(QChar('.')))
        extension.prepend(QChar('.'));
    const QString copy = plik + extension;
    const QFileInfo copy_info(copy);
    if (!QFileInfo::exists(plik) || copy == plik)
        return false;
    if (copy_info.exists() && is_young(copy_info, tresc.size(), extension, dni))
        return false;
    if (!platform::write_file_bytes(copy, tresc))
        return false;
    // The next call measures the copy's age from this time.
    platform::set_file_modification_time(copy, QDateTime::currentDateTime());
    return true;
}

bool plik_dostepny(const QString &plik, bool ostrzez)
{
    if (!QFileInfo::exists(plik)) {
        // The file object closes at the end of this block, so the program's own handle is gone
        // before the check for other holders. The error is shown whatever ostrzez says; that flag
        // governs only the warning below.
        QFile created(plik);
        if (!created.open(QIODevice::WriteOnly)) {
            platform::ui().error(QStringLiteral("Nie można utworzyć pliku: ") + plik + QChar('\n')
                                 + created.errorString());
            return false;
        }
    }
    if (!platform::file_access().held_by_other_application(plik))
        return true;
    if (ostrzez)
        platform::ui().warning(QStringLiteral("Plik: ") + plik + QChar('\n')
                               + QStringLiteral("jest używany przez inną aplikację.") + QChar('\n')
                               + QStringLiteral("Zalecane jest jej zamknięcie lub zapisanie w niej "
                                                "w/w pliku pod inną nazwą."));
    return false;
}

QString shipped_folder(const QString &program_folder, const QString &name, const QString &source_name)
{
    const QString own = QDir(program_folder).filePath(name);
    // A plain file of this name does not count. When neither folder exists, the caller receives a
    // path to a folder that is not there.
    if (QFileInfo(own).isDir())
        return own;
    const QString source = QDir(QStringLiteral(TRASOMAT_SOURCE_DIR)).filePath(source_name);
    return QFileInfo(source).isDir() ? source : own;
}
