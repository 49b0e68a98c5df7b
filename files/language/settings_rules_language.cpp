/*
 * Keeps the current language file in memory for the settings readers and holds the small text
 * rules for list values. Lookups go through one shared cache that checks the file on disk;
 * LazyLanguageFile does that check once and then keeps a pointer into the cache.
 */
#include "files/language/settings_rules_language.h"

#include "files/language/language.h"
#include "files/language/option_copy_links.h"
#include "platform/ini_file.h"

#include <QDateTime>
#include <QFileInfo>

const platform::IniFile &current_language_file()
{
    struct Cache {
        QString path;
        QDateTime time;
        qint64 size = -1;
        platform::IniFile file;
    };
    static Cache cache;
    const QFileInfo info(plik_jezyka);
    // A missing file counts as no time and size -1, so its appearing or vanishing also renews the
    // cache.
    const QDateTime time = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (cache.path != plik_jezyka || cache.time != time || cache.size != size) {
        cache.path = plik_jezyka;
        cache.time = time;
        cache.size = size;
        cache.file = plik_jezyka.isEmpty() || !info.exists() ? platform::IniFile() : platform::read_ini_file(plik_jezyka);
    }
    // The same object is refilled at each reading, so a reference held by a caller shows the new
    // contents afterwards.
    return cache.file;
}

const platform::IniDocument &current_language_document() { return current_language_file().document; }

const platform::IniDocument &LazyLanguageFile::document()
{
    if (!document_)
        document_ = &current_language_document();
    return *document_;
}

std::optional<QString> LazyLanguageFile::value(const QString &section, const QString &key)
{
    return document().value(section, key);
}

QString LazyLanguageFile::name() const { return QFileInfo(plik_jezyka).fileName(); }

QString format_without_arguments(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text[i];
        // The second sign of a pair is skipped: "50%%" gives "50%", "%%%" gives "%%" and "%d"
        // stays.
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1] == QLatin1Char('%'))
            ++i;
    }
    return out;
}

QString settings_list_separator() { return QStringLiteral("¤"); }

QStringList split_list_value(const QString &value) { return value.split(settings_list_separator()); }

std::optional<QStringList> split_fields(const QString &value, int before, int after)
{
    const QStringList pieces = split_list_value(value);
    // With before 1 and after 2, "1¤a¤b¤5¤6" has five pieces, so two belong to the text: the
    // fields are "1", "a¤b", "5" and "6".
    const qsizetype middle = pieces.size() - before - after;
    if (middle < 1)
        return std::nullopt;
    QStringList fields = pieces.mid(0, before);
    fields << pieces.mid(before, middle).join(settings_list_separator());
    fields << pieces.mid(before + middle);
    return fields;
}

QString fold_ascii_lower(const QString &text)
{
    QString out = text;
    // Works on the character codes alone, so the locale has no say: "ŁÓDŹ" becomes "ŁÓdŹ".
    for (QChar &c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return out;
}
