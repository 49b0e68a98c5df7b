/*
 * Builds the error texts of the cost file readers and reads whole files for them. The text
 * functions only return strings, while read_cost_file shows the error itself, so a caller that
 * gets nullopt can stop without reporting it again.
 */
#include "costs/cost_messages.h"

#include "core/helpers/lang_texts.h"
#include "platform/text_file.h"
#include "platform/ui.h"

QString bad_number_text(const QString &what, const QString &text)
{
    const QString bad = read_lang_msg(QStringLiteral("msg_CatalogBadNumber"), QStringLiteral("niepoprawna liczba"));
    constexpr qsizetype shown = 60; // a long field is cut, so that the message stays readable
    // The ellipsis counts towards the limit: a text of 61 characters keeps its first 59 and ends
    // with the mark, 60 in all.
    const QString value = text.size() <= shown ? text : text.left(shown - 1) + QChar(0x2026);
    return bad + QStringLiteral(" (") + what + QStringLiteral("): \"") + value + QLatin1Char('"');
}

QString file_line_text(const QString &heading, const QString &plik, int line, const QString &problem)
{
    return heading + QLatin1Char('\n') + plik + QStringLiteral(", ")
           + read_lang_msg(QStringLiteral("msg_ProjectFileLine"), QStringLiteral("linia")) + QLatin1Char(' ')
           + QString::number(line) + QStringLiteral(": ") + problem;
}

QString file_reason_text(const QString &heading, const QString &plik, const QString &reason)
{
    return heading + QLatin1Char('\n') + plik + QLatin1Char('\n') + reason;
}

std::optional<QByteArray> read_cost_file(const QString &plik, const QString &heading)
{
    QString reason;
    std::optional<QByteArray> bytes = platform::read_file_bytes(plik, &reason);
    if (!bytes)
        platform::ui().error(file_reason_text(heading, plik, reason));
    return bytes;
}
