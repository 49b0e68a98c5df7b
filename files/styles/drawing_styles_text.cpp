/*
 * Splits and joins separator-delimited list texts and turns a switch into its tick mark.
 */
#include "files/styles/drawing_styles_text.h"

#include "core/state/topcje_state.h"

QStringList split_list_text(const QString &text, QChar separator)
{
    if (text.isEmpty())
        return {};
    QStringList fields = text.split(separator);
    // With a comma as separator, "a,b," gives "a" and "b", while "a,," keeps one empty field after
    // "a".
    if (fields.size() > 1 && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

QString list_item_text(const QString &text, QChar separator)
{
    QString out = text;
    return out.replace(separator, QLatin1Char(' '));
}

QString check_mark_text(bool on) { return QString(on ? TopcjeState::check_on : TopcjeState::check_off); }
