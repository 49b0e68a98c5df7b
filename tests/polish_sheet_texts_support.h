#pragma once
// The texts that the program itself puts on a Polish sheet, taken from the shipped data:
// the band titles (the Polish language file's and the shipped settings' band lists, with
// each word of the pipe-ordinate reference and each unit in place of their placeholders),
// the chainage row's titles, the sheet titles, the labels of the Polish default title
// block and the words the program puts into its own texts. A sheet drawn in another
// language holds none of them; the project's own data (names, comments) are not among
// them.
#include "trasomat_paths.h"

#include "platform/cp1250.h"
#include "platform/ini_document.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace polish_sheet {

inline platform::IniDocument read_ini(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    const platform::IniDocument ansi = platform::IniDocument::parse(platform::decode_cp1250(bytes));
    const bool utf = ansi.value(QStringLiteral("format"), QStringLiteral("utf"), QString()) == QLatin1String("1");
    return utf ? platform::IniDocument::parse(QString::fromUtf8(bytes)) : ansi;
}

// A band title with every choice of its placeholders.
inline QStringList expanded_titles(const QString &title)
{
    QStringList out{title};
    const auto expand = [&out](const QString &placeholder, const QStringList &choices) {
        QStringList next;
        for (const QString &t : out)
            for (const QString &c : choices)
                next << QString(t).replace(placeholder, c).replace(QStringLiteral("  "), QStringLiteral(" "));
        out = next;
    };
    expand(QStringLiteral("@r"), {QStringLiteral("dna"), QStringLiteral("osi"), QString::fromUtf8("góry"), QString()});
    expand(QStringLiteral("@slope_unit"), {QStringLiteral("%"), QStringLiteral("\\U+2030"), QStringLiteral("1/x"), QString()});
    expand(QStringLiteral("@flow_unit"), {QStringLiteral("m3/h"), QStringLiteral("l/s")});
    return out;
}

// Whole texts of the program's Polish sheets.
inline QStringList texts()
{
    const QString source = QStringLiteral(TRASOMAT_SOURCE_DIR);
    QStringList out;
    const platform::IniDocument lang = read_ini(source + "/lang/polski.lng");
    const platform::IniDocument settings = read_ini(source + "/data/trasomat.ini");
    const auto band_titles = [&](const platform::IniDocument &ini, const QString &section) {
        for (int i = 0;; ++i) {
            const std::optional<QString> row = ini.value(section, QStringLiteral("tab_") + QString::number(i));
            if (!row)
                break;
            const QStringList fields = row->split(QChar(0x00A4));
            if (fields.size() > 7)
                out << expanded_titles(fields[7]);
        }
    };
    band_titles(lang, QStringLiteral("TableContent"));
    band_titles(settings, QStringLiteral("table_content_polski"));
    for (const char *key : {"profile_title", "crosssection_title", "scheme_title", "HorizontalScale", "VerticalScale"})
        out << lang.value(QStringLiteral("TitlesBelowProfile"), QLatin1String(key), QString());
    out << lang.value(QStringLiteral("topcje"), QStringLiteral("cb_Distance"), QString()).split(QStringLiteral("\\n"));
    const platform::IniDocument block = read_ini(source + "/data/templates/metryka.tsm");
    for (int n = 1; n < 256; ++n)
        for (int i = 0; i < 256; ++i) {
            const std::optional<QString> line =
                block.value(QStringLiteral("tabs") + QString::number(n), QStringLiteral("x") + QString::number(i));
            if (!line)
                break;
            if (!line->contains(QLatin1String("@_")) && !line->isEmpty())
                out << QString(*line).replace(QChar(0x00A4), QLatin1Char(' '));
        }
    out.removeAll(QString());
    out.removeDuplicates();
    return out;
}

// Words and marks of the program's Polish sheet texts that a text holding them shows:
// the pipe-ordinate references, the unit "m n.p.m." and the comparison level.
inline QRegularExpression words()
{
    return QRegularExpression(QString::fromUtf8("(^|\\s)(dna|osi|góry|Hektometr|Dekametr|Kilometr|Automatycznie|"
                                                "poziom|Skala|Legenda)(\\s|$)|n\\.p\\.m\\."));
}

// The texts of `shown` that are the program's Polish texts or hold one of its words.
inline QStringList found_in(const QStringList &shown)
{
    const QStringList polish = texts();
    const QRegularExpression marks = words();
    QStringList found;
    for (const QString &t : shown)
        if (polish.contains(t.trimmed()) || marks.match(t).hasMatch())
            found << t;
    found.removeDuplicates();
    return found;
}

// The program's Polish texts that a page's text (poppler's pdftotext of a printout)
// holds, each as whole words.
inline QStringList found_in_page_text(const QString &page)
{
    const QString flat = page.simplified();
    QStringList found;
    for (const QString &t : texts()) {
        const QRegularExpression whole(QStringLiteral("(^|\\s)") + QRegularExpression::escape(t.simplified()) +
                                       QStringLiteral("(\\s|$)"));
        if (whole.match(flat).hasMatch())
            found << t;
    }
    for (auto m = words().globalMatch(flat); m.hasNext();)
        found << m.next().captured(0).trimmed();
    found.removeDuplicates();
    return found;
}

} // namespace polish_sheet
