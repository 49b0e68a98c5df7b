/*
 * Fixes how node columns and single values look as text in the project file. The column table ties
 * each key to a cell form and to the place in a node that holds its value. The text functions
 * strip what would break a line or a list, and the number functions replace non-finite values
 * before formatting.
 */
#include "files/project/project_file_format.h"

#include "files/particulars/project_particulars.h"
#include "platform/number_format.h"

#include <cmath>

namespace {
using CellF = CellForm;
using W = wezel;

double finite_or_zero(double value) { return std::isfinite(value) ? value : 0.0; }
} // namespace

// Initialisers are positional, so the nullptrs step over the members of other forms: "mat" leaves
// pair and real null and sets text. Row order is file order. With fewer rows than the stated size,
// the array would end in entries with a null key.
const std::array<NodeColumn, 27> node_columns = {{
    {"ter", CellF::pair, &W::ter},
    {"dno", CellF::pair, &W::dno},
    {"zag", CellF::pair, &W::zag},
    {"dlug", CellF::real, nullptr, &W::dlug},
    {"spad", CellF::slope, nullptr, &W::spad},
    {"mat", CellF::text, nullptr, nullptr, &W::mat},
    {"fi", CellF::pair, &W::fi},
    {"odl", CellF::real, nullptr, &W::odl},
    {"flow", CellF::real, nullptr, &W::flow},
    {"sflow", CellF::real, nullptr, &W::sflow},
    {"scale", CellF::scale, nullptr, nullptr, nullptr, [](const W &w) -> long long { return w.scale; }},
    {"obiekt", CellF::text, nullptr, nullptr, &W::obiekt},
    {"kom", CellF::text, nullptr, nullptr, &W::kom},
    {"wez", CellF::text, nullptr, nullptr, nullptr, nullptr, &W::wez},
    {"lin", CellF::pair, &W::lin},
    {"lin2", CellF::pair, &W::lin2},
    {"kat", CellF::real, nullptr, &W::kat},
    {"wsplx", CellF::real, nullptr, nullptr, nullptr, nullptr, nullptr, PlanAxis::x},
    {"wsply", CellF::real, nullptr, nullptr, nullptr, nullptr, nullptr, PlanAxis::y},
    {"id", CellF::id, nullptr, nullptr, nullptr, [](const W &w) -> long long { return w.id; }},
    {"szer", CellF::pair, &W::szer},
    {"terp", CellF::pair, &W::terp},
    {"var", CellF::var, nullptr, nullptr, &W::var},
    {"var2", CellF::var2, nullptr, nullptr, &W::var2},
    {"tidx", CellF::tidx, nullptr, nullptr, nullptr, [](const W &w) -> long long { return w.tidx; }},
    {"rad", CellF::real, nullptr, &W::rad},
    {"rad_h", CellF::real, nullptr, &W::rad_h},
}};

QString profile_section_name(int index) { return QLatin1Char('p') + QString::number(index); }

QString pipe_section_name(int index) { return QStringLiteral("pipe") + QString::number(index + 1); }

QList<QStringView> split_list_fields(QStringView value, bool each_field_ends)
{
    // Without this test split() would return the whole value as a single field.
    if (!value.contains(list_separator))
        return {};
    QList<QStringView> fields = value.split(list_separator);
    // "a¤b¤" splits into "a", "b" and an empty string, which is dropped; "a¤b" keeps both fields,
    // and a lone "¤" leaves one empty field.
    if (each_field_ends && value.endsWith(list_separator))
        fields.removeLast();
    return fields;
}

QString list_text(const QString &text)
{
    QString out = one_line_value(text);
    out.remove(list_separator);
    return out;
}

QString soil_text(const QString &text)
{
    QString out = text;
    // CR LF goes first; replaced one by one, its two characters would give two breaks and so an
    // extra, empty layer.
    out.replace(QStringLiteral("\r\n"), QString(soil_line_break));
    out.replace(QLatin1Char('\r'), soil_line_break);
    out.replace(QLatin1Char('\n'), soil_line_break);
    out.remove(list_separator);
    return out;
}

QString value_text(const QString &text) { return one_line_value(text); }

QString real_text(double value) { return platform::format_general(finite_or_zero(value)); }

QString g10_text(double value) { return platform::format_g10(finite_or_zero(value)); }

// Each side is checked on its own: NaN and 3 give "0/3".
QString pair_text(const dwie_wart &value) { return g10_text(value.s1) + QLatin1Char('/') + g10_text(value.s2); }
