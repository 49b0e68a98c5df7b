/*
 * Holds the interface texts in one table shared by the whole process and shapes them for display.
 * Loading replaces the table as a whole; lookups ignore letter case and fall back to the caller's
 * default, so they also work before anything is loaded.
 */
#include "core/helpers/lang_texts.h"

#include <QDir>
#include <QHash>

namespace {
// teksty_jezyka, keyed by the lower-cased key.
QHash<QString, QString> &teksty_jezyka()
{
    // Created on first use, so it is ready even for calls made while other static objects are
    // being set up.
    static QHash<QString, QString> table;
    return table;
}
} // namespace

void load_teksty_jezyka(const std::vector<std::pair<QString, QString>> &entries)
{
    QHash<QString, QString> table;
    table.reserve(static_cast<qsizetype>(entries.size()));
    for (const auto &[key, text] : entries) {
        const QString folded = key.toLower();
        // Keys that differ only in case are one key, and the first entry wins.
        if (!table.contains(folded))
            table.insert(folded, text);
    }
    // The new table is complete before it takes the old one's place; the old texts go with the
    // local variable.
    teksty_jezyka().swap(table);
}

void clear_teksty_jezyka() { teksty_jezyka().clear(); }

bool teksty_jezyka_empty() { return teksty_jezyka().isEmpty(); }

QString read_lang_msg(const QString &key, const QString &default_value)
{
    const auto found = teksty_jezyka().constFind(key.toLower());
    return found == teksty_jezyka().constEnd() ? default_value : *found;
}

QString with_line_breaks(const QString &text)
{
    QString result = text;
    return result.replace(QStringLiteral("%s"), QStringLiteral("\n"));
}

QString file_missing_text(const QString &file)
{
    QString text = read_lang_msg(QStringLiteral("msg_FileMissing"), QStringLiteral("Pliku nie znaleziono: %s%s"));
    // The first "%s" becomes the line break and the second the path. The path goes in last, so a
    // "%s" inside it is not taken for a placeholder. A text with too few placeholders gets the
    // remaining parts at its end.
    for (const QString &part : {QStringLiteral("\n"), QDir::toNativeSeparators(file)}) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"));
        if (at < 0)
            text += part;
        else
            text.replace(at, 2, part);
    }
    return text;
}

QString qt_file_filter(const QString &filter)
{
    const QStringList parts = filter.split(QChar('|'));
    QStringList out;
    // Parts go in pairs of label and patterns: "Maps|*.a;*.b|All|*.*" becomes "Maps (*.a *.b);;All
    // (*.*)". A last label without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QChar(';'), QChar(' '));
        out.append(parts[i] + QStringLiteral(" (") + patterns + QChar(')'));
    }
    return out.join(QStringLiteral(";;"));
}

QString lang_file_filter(const QString &key, const QString &default_value)
{
    return qt_file_filter(read_lang_msg(key, default_value));
}
