/*
 * Builds shared messages from language-file texts with Polish defaults.
 */
#include "core/helpers/standard_messages.h"

#include "core/helpers/lang_texts.h"

QString item_delete_question(const QString &name)
{
    QString text = read_lang_msg(QStringLiteral("msg_ItemDeleteQuestion"), QStringLiteral("Czy napewno usunąć: %s\"%s\"?"));
    const int first = text.indexOf(QLatin1String("%s"));
    if (first >= 0)
        text.replace(first, 2, QStringLiteral("\r"));
    // Searching from the start works because the first placeholder is already gone; the name goes
    // in last, so its own "%s" stays.
    const int second = text.indexOf(QLatin1String("%s"));
    if (second >= 0)
        text.replace(second, 2, name);
    return text;
}

QString value_out_of_range_text(const QString &text)
{
    // A translation must carry Qt's "%1" here, not "%s".
    return read_lang_msg(QStringLiteral("msg_ValueOutOfRange"), QStringLiteral("Wartość spoza dopuszczalnego zakresu: \"%1\""))
        .arg(text);
}
