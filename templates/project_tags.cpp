// Project particulars, designers, company and block numbers.
#include "templates/tag_families.h"

#include "core/model/project_state.h"
#include "core/state/topcje_state.h"
#include "files/particulars/tdane_state.h"

#include <QHash>

namespace {

using Field = QString projekt_dane::*;

const QHash<QString, Field> &particulars_fields()
{
    static const QHash<QString, Field> fields{
        {QStringLiteral("inwestor"), &projekt_dane::inwestor},
        {QStringLiteral("investor"), &projekt_dane::inwestor},
        {QStringLiteral("inwestor_miejscowosc"), &projekt_dane::inor_miejscowosc},
        {QStringLiteral("investor_place"), &projekt_dane::inor_miejscowosc},
        {QStringLiteral("inwestor_kod"), &projekt_dane::inor_kod},
        {QStringLiteral("investor_zip_code"), &projekt_dane::inor_kod},
        {QStringLiteral("inwestor_poczta"), &projekt_dane::inor_poczta},
        {QStringLiteral("investor_post"), &projekt_dane::inor_poczta},
        {QStringLiteral("obiekt"), &projekt_dane::obiekt},
        {QStringLiteral("object"), &projekt_dane::obiekt},
        {QStringLiteral("inwestycja"), &projekt_dane::inwestycja},
        {QStringLiteral("investment"), &projekt_dane::inwestycja},
        {QStringLiteral("inwestycja_miejscowosc"), &projekt_dane::miejscowosc},
        {QStringLiteral("investment_place"), &projekt_dane::miejscowosc},
        {QStringLiteral("inwestycja_kod"), &projekt_dane::kod},
        {QStringLiteral("investment_zip_code"), &projekt_dane::kod},
        {QStringLiteral("inwestycja_poczta"), &projekt_dane::poczta},
        {QStringLiteral("investment_post"), &projekt_dane::poczta},
        {QStringLiteral("inwestycja_gmina"), &projekt_dane::gmina},
        {QStringLiteral("investment_commune"), &projekt_dane::gmina},
        {QStringLiteral("inwestycja_nr_dzialki"), &projekt_dane::dzialka},
        {QStringLiteral("investment_allotment_no"), &projekt_dane::dzialka},
        {QStringLiteral("projekt_branza"), &projekt_dane::branza},
        {QStringLiteral("project_type"), &projekt_dane::branza},
        {QStringLiteral("projekt_nr_zlecenia"), &projekt_dane::nr_zlecenia},
        {QStringLiteral("project_oder_no"), &projekt_dane::nr_zlecenia},
        {QStringLiteral("projekt_data"), &projekt_dane::data},
        {QStringLiteral("project_date"), &projekt_dane::data},
        {QStringLiteral("wlasne1"), &projekt_dane::wlas1},
        {QStringLiteral("user1"), &projekt_dane::wlas1},
        {QStringLiteral("wlasne2"), &projekt_dane::wlas2},
        {QStringLiteral("user2"), &projekt_dane::wlas2},
        {QStringLiteral("wlasne3"), &projekt_dane::wlas3},
        {QStringLiteral("user3"), &projekt_dane::wlas3},
    };
    return fields;
}

// The column of the staff grid a designer prefix (the first 14 characters) selects; 0 none.
int designer_column(QStringView prefix)
{
    static const QHash<QString, int> columns{
        {QStringLiteral("projektant_naz"), 1}, {QStringLiteral("designer_name_"), 1},
        {QStringLiteral("projektant_sta"), 2}, {QStringLiteral("designer_offic"), 2},
        {QStringLiteral("projektant_upr"), 3}, {QStringLiteral("designer_right"), 3},
        {QStringLiteral("projektant_spe"), 4}, {QStringLiteral("designer_speci"), 4},
    };
    return columns.value(prefix.toString(), 0);
}

// A designer tag: the prefix and one digit 1..9 naming the row; without the digit the
// tag names no row and gives the empty text.
std::optional<QString> designer_tag(const QString &name)
{
    if (name.size() < 14)
        return std::nullopt;
    const int column = designer_column(QStringView(name).left(14));
    if (column == 0)
        return std::nullopt;
    if (name.size() < 15 || name.at(14) < QLatin1Char('1') || name.at(14) > QLatin1Char('9'))
        return QString();
    return tdane.sag_dane_kadra.cell(column, name.at(14).unicode() - u'0');
}

std::optional<QString> company_tag(const QString &name)
{
    static const QHash<QString, int> rows{
        {QStringLiteral("firma_nazwa"), 1},       {QStringLiteral("company_name"), 1},
        {QStringLiteral("firma_miejscowosc"), 2}, {QStringLiteral("company_place"), 2},
        {QStringLiteral("firma_kod"), 3},         {QStringLiteral("company_zip_code"), 3},
        {QStringLiteral("firma_poczta"), 4},      {QStringLiteral("company_post"), 4},
        {QStringLiteral("firma_telefon"), 5},     {QStringLiteral("company_phone"), 5},
        {QStringLiteral("firma_fax"), 6},         {QStringLiteral("company_fax"), 6},
        {QStringLiteral("firma_mail"), 7},        {QStringLiteral("company_mail"), 7},
        {QStringLiteral("firma_wwww"), 8},        {QStringLiteral("company_www"), 8},
        {QStringLiteral("firma_wlasne1"), 9},     {QStringLiteral("company_user1"), 9},
        {QStringLiteral("firma_wlasne2"), 10},    {QStringLiteral("company_user2"), 10},
        {QStringLiteral("firma_wlasne3"), 11},    {QStringLiteral("company_user3"), 11},
    };
    const auto row = rows.constFind(name);
    if (row == rows.constEnd())
        return std::nullopt;
    return topcje.sag_Company.cell(1, *row);
}

std::optional<QString> block_number_tag(const QString &name, const TagContext &c)
{
    if (name == QLatin1String("t_lp") || name == QLatin1String("t1_lp") || name == QLatin1String("t1_no"))
        return QString::number(c.l3);
    if (name == QLatin1String("t2_lp") || name == QLatin1String("t2_no"))
        return QString::number(static_cast<int64_t>(c.l2) + 1);
    if (name == QLatin1String("t3_lp") || name == QLatin1String("t3_no"))
        return QString::number(static_cast<int64_t>(c.l3) + 1);
    if (name == QLatin1String("t4_lp") || name == QLatin1String("t4_no"))
        return QString::number(static_cast<int64_t>(c.l4) + 1);
    return std::nullopt;
}

} // namespace

std::optional<QString> project_tag(const QString &name, const TagContext &c)
{
    const auto field = particulars_fields().constFind(name);
    if (field != particulars_fields().constEnd())
        return biezacy_projekt.dane_proj.*(*field);
    if (auto v = designer_tag(name))
        return v;
    if (auto v = company_tag(name))
        return v;
    return block_number_tag(name, c);
}
