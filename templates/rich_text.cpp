/*
 * Collects text as runs of equal attributes and writes them out as plain text, RTF or HTML. insert
 * extends the run list; the three writers just read it, so they can be called repeatedly and
 * between inserts. rtf numbers the fonts first and hands each run's number to rtf_run, which
 * splits the text with lines_of and escapes each piece with rtf_escaped. html does its own
 * escaping and line breaks.
 */
#include "templates/rich_text.h"

#include <QStringList>

namespace {

// Splits at CR LF, CR and LF; a line break at the end gives an empty last piece.
QStringList lines_of(const QString &text)
{
    QString unified = text;
    // CR LF must go first: the CR step alone would turn it into two breaks, and "a\r\nb" into
    // three pieces.
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return unified.split(QLatin1Char('\n'));
}

QString rtf_escaped(const QString &text)
{
    QString out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == u'\t') {
            out += QStringLiteral("\\tab ");
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += c;
        } else {
            out += QStringLiteral("\\u%1?").arg(static_cast<int16_t>(u)); // RTF takes signed 16-bit
        }
    }
    return out;
}

QString rtf_run(const TextRun &run, int font)
{
    const TextAttributes &a = run.attributes;
    // The braces end the styles with the run, so no style has to be switched off.
    QString out = QStringLiteral("{\\f%1").arg(font);
    if (a.bold)
        out += QStringLiteral("\\b");
    if (a.italic)
        out += QStringLiteral("\\i");
    if (a.underline)
        out += QStringLiteral("\\ul");
    out += QLatin1Char(' ');
    const QStringList lines = lines_of(run.text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += QStringLiteral("\\par\n");
        out += rtf_escaped(lines.at(i));
    }
    return out + QLatin1Char('}');
}

} // namespace

void RichText::insert(const QString &text)
{
    if (text.isEmpty())
        return;
    if (!runs_.empty() && runs_.back().attributes == SelAttributes)
        runs_.back().text += text;
    else
        runs_.push_back({text, SelAttributes});
}

void RichText::clear() { runs_.clear(); }

QString RichText::plain_text() const
{
    QString out;
    for (const TextRun &run : runs_)
        out += run.text;
    return out;
}

QString RichText::rtf() const
{
    // The default font comes first because "\deff0" names font 0.
    QStringList fonts{DefAttributes.font_name};
    for (const TextRun &run : runs_)
        if (!fonts.contains(run.attributes.font_name))
            fonts << run.attributes.font_name;
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl");
    for (qsizetype i = 0; i < fonts.size(); ++i)
        out += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(rtf_escaped(fonts.at(i)));
    out += QStringLiteral("}\n");
    // "\fs" counts half-points: 12 points give "\fs24".
    if (font_size > 0)
        out += QStringLiteral("\\fs%1 ").arg(font_size * 2);
    for (const TextRun &run : runs_)
        out += rtf_run(run, static_cast<int>(fonts.indexOf(run.attributes.font_name)));
    return out + QStringLiteral("}\n");
}

QString RichText::html() const
{
    QString out;
    for (const TextRun &run : runs_) {
        const TextAttributes &a = run.attributes;
        // Escaped before the tags are added, which would otherwise be escaped too.
        QString body = run.text.toHtmlEscaped();
        body.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
        body.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
        body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        if (a.bold)
            body = QStringLiteral("<b>") + body + QStringLiteral("</b>");
        if (a.italic)
            body = QStringLiteral("<i>") + body + QStringLiteral("</i>");
        if (a.underline)
            body = QStringLiteral("<u>") + body + QStringLiteral("</u>");
        // Both arguments are filled in one pass, so a "%2" in the text stays as it is.
        out += QStringLiteral("<font face=\"%1\">%2</font>").arg(a.font_name.toHtmlEscaped(), body);
    }
    return out;
}
