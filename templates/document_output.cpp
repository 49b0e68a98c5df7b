/*
 * Decides whether a document made from a template may be written to a given place, and words the
 * messages for it. The refusal check tests the name, then the type, then the folder, and returns
 * the first reason found, while the replace check asks the user about a file already there.
 * Neither writes anything, so a caller has to consult them before its write. Both follow links
 * through platform::replaced_file, so they judge and name the same target.
 */
#include "templates/document_output.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/state/folders.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QDir>
#include <QFileInfo>

QString document_message(const char *key, const char *fallback, const QStringList &values)
{
    // The fallback texts hold Polish letters and are read as UTF-8; the keys are plain ASCII, for
    // which Latin-1 is enough.
    return fill_placeholders(read_lang_msg(QString::fromLatin1(key), QString::fromUtf8(fallback)), values);
}

namespace {

bool plain_file_name(const QString &name)
{
    // Two dots in a row are refused anywhere in the name, so "plan1..2.txt" fails as well.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1String("..")))
        return false;
    for (const QChar ch : name)
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            return false;
    return true;
}

bool program_type(const QString &file_name)
{
    static const QStringList types = {
        QStringLiteral("ini"), QStringLiteral("lng"), QStringLiteral("trs"), QStringLiteral("~tr"),
        QStringLiteral("kst"), QStringLiteral("rms"), QStringLiteral("tso"), QStringLiteral("wzr"),
        QStringLiteral("~zr"), QStringLiteral("dxf"), QStringLiteral("bak"), QStringLiteral("err")};
    // The last dot decides: "a.ini.txt" has the type "txt", and a name without a dot has an empty
    // type, which is not in the list.
    const qsizetype dot = file_name.lastIndexOf(QLatin1Char('.'));
    // Trailing blanks and dots do not hide a type from a system that drops them.
    QString type = dot < 0 ? QString() : file_name.mid(dot + 1);
    while (type.endsWith(QLatin1Char(' ')))
        type.chop(1);
    return types.contains(type, Qt::CaseInsensitive);
}

QString canonical(const QString &folder)
{
    // canonicalFilePath resolves links but gives an empty text for a path that does not exist; the
    // cleaned absolute path then stands in, so a folder not yet created can still be compared.
    const QString c = QFileInfo(folder).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : c;
}

bool same_or_inside(const QString &folder, const QString &root)
{
    // The added slash keeps a sibling out: "/a/templates2" is not inside "/a/templates", but
    // "/a/templates/x" is.
    return folder == root || folder.startsWith(root + QLatin1Char('/'));
}

bool program_folder(const QString &folder)
{
    if (katalog_konfiguracji.isEmpty())
        return false;
    const QString f = canonical(folder);
    const QString config = canonical(katalog_konfiguracji);
    // The configuration folder itself matches only exactly, while "objects" and "templates" match
    // at any depth. The names are appended directly, so katalog_konfiguracji has to end with a
    // separator.
    return f == config || same_or_inside(f, canonical(katalog_konfiguracji + QStringLiteral("objects"))) ||
           same_or_inside(f, canonical(katalog_konfiguracji + QStringLiteral("templates")));
}

} // namespace

QString document_output_refusal(const QString &folder, const QString &file_name, const QString &szablon)
{
    const QString template_name = QFileInfo(szablon).fileName();
    // Must come first, because the checks below join the name to the folder and rely on it being a
    // single path component.
    if (!plain_file_name(file_name))
        return document_message("msg_DocumentNameRefused",
                                "Szablon %s: dokument „%s” nie został zapisany: nazwa pliku nie może zawierać folderu, "
                                "„..” ani zaczynać się od kropki.",
                                {template_name, file_name});
    // A link in the document's place is judged by the file the write will replace: the end
    // of the whole chain of links, however many there are.
    const QString path = folder + file_name;
    const QFileInfo replaced(platform::replaced_file(path));
    const bool linked = QFileInfo(path).isSymLink();
    // Both the requested name and the name at the end of the links are tested. The target's folder
    // matters here only for a link; otherwise it is `folder` itself, which the next check covers
    // with its own message.
    if (program_type(file_name) || program_type(replaced.fileName()) ||
        (linked && program_folder(replaced.absolutePath())))
        return document_message("msg_DocumentTypeRefused",
                                "Szablon %s: dokument „%s” nie został zapisany: pliki tego typu należą do programu.",
                                {template_name, file_name});
    if (program_folder(folder))
        return document_message("msg_DocumentFolderRefused",
                                "Szablon %s: dokument „%s” nie został zapisany: folder %s należy do programu. "
                                "Zapisz projekt w innym folderze.",
                                {template_name, file_name, QDir::toNativeSeparators(folder)});
    return {};
}

bool document_may_replace(const QString &path)
{
    // A folder in the document's place is left to the write, which fails and says why.
    const QFileInfo existing(path);
    // exists() follows links, so a link whose target is gone reports false; isSymLink() catches
    // that case and the user is still asked.
    if ((!existing.exists() && !existing.isSymLink()) || existing.isDir())
        return true;
    // Through a link the write replaces another file: the question names that one.
    const QString replaced = platform::replaced_file(path);
    // The values must follow the order of the "%s" marks in each text, and the line break is
    // itself one of them.
    const QString text =
        existing.isSymLink() && QFileInfo(replaced).absoluteFilePath() != existing.absoluteFilePath()
            ? document_message("msg_DocumentReplaceLinkedQuestion",
                               "Dokument %s już istnieje: jest dowiązaniem do pliku %s.%sCzy zastąpić ten plik?",
                               {QDir::toNativeSeparators(path), QDir::toNativeSeparators(replaced), QStringLiteral("\n")})
            : document_message("msg_DocumentReplaceQuestion", "Dokument %s już istnieje.%sCzy go zastąpić?",
                               {QDir::toNativeSeparators(path), QStringLiteral("\n")});
    // Any answer other than Yes keeps the existing file.
    return platform::ui().ask(text, platform::Buttons::YesNo) == platform::Answer::Yes;
}
