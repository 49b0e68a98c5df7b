/*
 * Walks a folder tree for files whose names match a mask, reads their headers into one shared
 * list, searches that list by title and renames a template between its two extensions. Search
 * results are indices into the shared list, so they hold only until it is cleared or refilled.
 * Listing appends, which leaves emptying the list to the caller.
 */
#include "templates/open_project/template_list.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "platform/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

std::vector<head_info> naglowki_szablonow;

namespace {

void collect_files(const QString &folder, const QRegularExpression &mask, QSet<QString> &seen, QStringList &out)
{
    // The canonical path has its links resolved and is empty for a folder that does not exist. A
    // link back to a parent folder therefore ends the recursion here, and a missing folder adds
    // nothing.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || seen.contains(canonical))
        return;
    seen.insert(canonical);
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &e : entries) {
        if (e.isDir())
            collect_files(e.filePath(), mask, seen, out);
        else if (e.isFile() && mask.match(e.fileName()).hasMatch())
            out << e.filePath();
    }
}

} // namespace

void ZnajdzPliki(const QString &Path, const QString &Maska)
{
    // The converted pattern is anchored at both ends: "*.wzr" takes "a.wzr" and "A.WZR" but not
    // "a.wzr.bak".
    const QRegularExpression mask(QRegularExpression::wildcardToRegularExpression(Maska),
                                  QRegularExpression::CaseInsensitiveOption);
    QSet<QString> seen;
    QStringList files;
    collect_files(Path, mask, seen, files);
    std::sort(files.begin(), files.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString &f : files)
        naglowki_szablonow.push_back(info_plik(f));
}

QList<int> szukaj_szablonow(const QString &text)
{
    QList<int> out;
    const QString wanted = text.toLower();
    for (std::size_t i = 0; i < naglowki_szablonow.size(); ++i)
        if (wanted.isEmpty() || naglowki_szablonow[i].tytul.toLower().contains(wanted))
            out << int(i);
    return out;
}

bool szablon_ukryty(const QString &path) { return path.contains(QLatin1Char('~')); }

std::optional<QString> ukryj_przywroc_szablon(const QString &path)
{
    // Both extensions are four characters long with their dot, so cutting four leaves the bare
    // name: "a.wzr" becomes "a.~zr".
    const QString target = path.left(path.size() - 4) + (szablon_ukryty(path) ? QStringLiteral(".wzr")
                                                                              : QStringLiteral(".~zr"));
    auto refuse = [&](const char *key, const char *fallback) {
        platform::ui().error(fill_placeholders(read_lang_msg(QString::fromLatin1(key), QString::fromUtf8(fallback)),
                                               {QFileInfo(path).fileName(), target}));
        return std::nullopt;
    };
    // QFile::rename does not overwrite an existing file either; testing first gives this case a
    // message of its own.
    if (QFileInfo::exists(target))
        return refuse("msg_DocumentTemplateExists",
                      "Szablonu %s nie przeniesiono: plik %s już istnieje. Zmień nazwę jednego z nich.");
    if (!QFile::rename(path, target))
        return refuse("msg_DocumentTemplateMoveFailed", "Nie można przenieść szablonu %s do %s.");
    return target;
}
