/*
 * Puts values into a message text at the nearest remaining placeholder, treating both kinds alike.
 */
#include "core/helpers/message_format.h"

#include <algorithm>

QString fill_placeholders(const QString &text, const QStringList &values)
{
    QString result = text;
    qsizetype from = 0;
    for (const QString &value : values) {
        const qsizetype s = result.indexOf(QStringLiteral("%s"), from);
        const qsizetype d = result.indexOf(QStringLiteral("%d"), from);
        // A missing kind gives -1, so the minimum is taken only when both were found.
        const qsizetype at = (s < 0) ? d : (d < 0 ? s : std::min(s, d));
        if (at < 0)
            break;
        result.replace(at, 2, value);
        from = at + value.size();
    }
    return result;
}
