/*
 * Converts the particulars record to and from INI sections and clipboard text. One table drives
 * the conversions: its rows pair a file key and a clipboard key with a pointer to the record's
 * field, so readers and writers loop over it instead of naming fields. Values pass
 * one_line_value() on the way out, and the readers store what they get without turning "\P" back
 * into a line break.
 */
#include "files/particulars/project_particulars.h"

#include "platform/ini_document.h"
#include "platform/ini_file.h"
#include "platform/text_encoding.h"

namespace {
const QString crlf = QStringLiteral("\r\n");
} // namespace

// The position of an entry is also its row number in the dialog's grid, so moving one would set
// the texts against the wrong row titles.
const std::array<ParticularsRow, particulars_rows> particulars_table{{
    {"inwestor", "inwestor", &projekt_dane::inwestor},
    {"inor_miejscowosc", "inor_miejscowosc", &projekt_dane::inor_miejscowosc},
    {"inor_kod", "inor_kod", &projekt_dane::inor_kod},
    {"inor_poczta", "inor_poczta", &projekt_dane::inor_poczta},
    {"obiekt", "obiekt", &projekt_dane::obiekt},
    {"inwestycja", "inwestycja", &projekt_dane::inwestycja},
    {"miejscowosc", "miejscowosc", &projekt_dane::miejscowosc},
    {"kod", "kod", &projekt_dane::kod},
    {"poczta", "poczta", &projekt_dane::poczta},
    {"gmina", "gmina", &projekt_dane::gmina},
    {"dzialka", "nr_dzialki", &projekt_dane::dzialka},
    {"branza", "branza", &projekt_dane::branza},
    {"nr_zlecenia", "nr_zlecenia", &projekt_dane::nr_zlecenia},
    {"data", "data", &projekt_dane::data},
    {"wlas1", "wlasny1", &projekt_dane::wlas1},
    {"wlas2", "wlasny2", &projekt_dane::wlas2},
    {"wlas3", "wlasny3", &projekt_dane::wlas3},
}};

QString particulars_text(const projekt_dane &dane, int row)
{
    if (row < 1 || row > particulars_rows)
        return {};
    // Row 11 reads index 10, `dzialka`; ".*" applies the stored member pointer to this record.
    return dane.*particulars_table[row - 1].field;
}

void set_particulars_text(projekt_dane &dane, int row, const QString &text)
{
    if (row < 1 || row > particulars_rows)
        return;
    dane.*particulars_table[row - 1].field = text;
}

QString one_line_value(const QString &text)
{
    if (!text.contains(QChar('\r')) && !text.contains(QChar('\n')))
        return text;
    QString out;
    out.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QChar('\r') && c != QChar('\n')) {
            out += c;
            continue;
        }
        out += QStringLiteral("\\P");
        // A CR LF pair counts as one break: "a", CR, LF, "b" gives "a\Pb", while two LF in a row
        // give "\P\P".
        if (c == QChar('\r') && i + 1 < text.size() && text.at(i + 1) == QChar('\n'))
            ++i;
    }
    return out;
}

QString list_field_value(const QString &text)
{
    QString out = one_line_value(text);
    // U+00A4 is "¤". Separators are dropped, not escaped, so "A¤B" is stored as "AB".
    out.remove(QChar(0x00A4));
    out.remove(QChar(0x001E));
    return out;
}

projekt_dane czysc_dane_proj2() { return {}; }

projekt_dane czytaj_dane_proj(const platform::IniDocument &document)
{
    projekt_dane pd;
    for (const ParticularsRow &row : particulars_table)
        pd.*row.field = document.value(particulars_section, QString::fromLatin1(row.file_key), QString());
    return pd;
}

projekt_dane czytaj_dane_proj(const QString &plikn)
{
    return czytaj_dane_proj(platform::read_ini_file(plikn).document);
}

void zapisz_dane_proj_ll(const projekt_dane &pd, QStringList &lines)
{
    for (const ParticularsRow &row : particulars_table)
        lines.append(QString::fromLatin1(row.file_key) + '=' + one_line_value(pd.*row.field));
}

QString particulars_clipboard_text(const projekt_dane &pd)
{
    QString text;
    for (const ParticularsRow &row : particulars_table)
        text += QString::fromLatin1(row.clipboard_key) + '=' + one_line_value(pd.*row.field) + crlf;
    return text;
}

namespace {
// The text after the first "=" of the first line whose name is `key`; empty when none.
QString clipboard_value(const QStringList &lines, const QString &key)
{
    // The scan stops at the first match, so a later duplicate has no effect. For key "kod" the
    // line "Kod=a=b" gives "a=b", as only the first "=" separates. Names are not trimmed: a space
    // before the key prevents the match.
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QChar('='));
        if (eq < 0)
            continue;
        if (QStringView(line).left(eq).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}
} // namespace

projekt_dane particulars_from_clipboard_text(const QString &text)
{
    const QStringList lines = platform::split_lines(text);
    projekt_dane pd;
    for (const ParticularsRow &row : particulars_table)
        pd.*row.field = clipboard_value(lines, QString::fromLatin1(row.clipboard_key));
    return pd;
}
