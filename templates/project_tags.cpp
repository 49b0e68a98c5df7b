// Project particulars, designers, company and block numbers.
#include "templates/tag_families.h"

#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/state/topcje_state.h"
#include "files/particulars/tdane_state.h"

namespace {

using Field = QString projekt_dane::*;

// Ties the Polish and the English name of a tag to the member of projekt_dane that both read, so a
// new particular takes one row here. The table is static and handed out by reference, which lets
// project_tag compare an iterator from one call with the end from another.
const QHash<QString, Field> &particulars_fields()
{
    static const QHash<QString, Field> fields = tag_names<Field>({
        {"inwestor", "investor", &projekt_dane::inwestor},
        {"inwestor_miejscowosc", "investor_place", &projekt_dane::inor_miejscowosc},
        {"inwestor_kod", "investor_zip_code", &projekt_dane::inor_kod},
        {"inwestor_poczta", "investor_post", &projekt_dane::inor_poczta},
        {"obiekt", "object", &projekt_dane::obiekt},
        {"inwestycja", "investment", &projekt_dane::inwestycja},
        {"inwestycja_miejscowosc", "investment_place", &projekt_dane::miejscowosc},
        {"inwestycja_kod", "investment_zip_code", &projekt_dane::kod},
        {"inwestycja_poczta", "investment_post", &projekt_dane::poczta},
        {"inwestycja_gmina", "investment_commune", &projekt_dane::gmina},
        {"inwestycja_nr_dzialki", "investment_allotment_no", &projekt_dane::dzialka},
        {"projekt_branza", "project_type", &projekt_dane::branza},
        {"projekt_nr_zlecenia", "project_oder_no", &projekt_dane::nr_zlecenia},
        {"projekt_data", "project_date", &projekt_dane::data},
        {"wlasne1", "user1", &projekt_dane::wlas1},
        {"wlasne2", "user2", &projekt_dane::wlas2},
        {"wlasne3", "user3", &projekt_dane::wlas3},
    });
    return fields;
}

// The column of the staff grid a designer prefix (the first 14 characters) selects; 0 none.
int designer_column(QStringView prefix)
{
    // Each key must be exactly 14 characters long, because the caller cuts the tag there before
    // looking it up; a longer or shorter key would not be found.
    static const QHash<QString, int> columns = tag_names<int>({
        {"projektant_naz", "designer_name_", 1},
        {"projektant_sta", "designer_offic", 2},
        {"projektant_upr", "designer_right", 3},
        {"projektant_spe", "designer_speci", 4},
    });
    return columns.value(prefix.toString(), 0);
}

// A designer tag: the prefix and one digit 1..9 naming the row; without the digit the
// tag names no row and gives the empty text.
std::optional<QString> designer_tag(const QString &name)
{
    // No value means that the name is not a designer tag, and the search goes on with the next
    // family. The empty text returned further down is an answer and ends the search.
    if (name.size() < 14)
        return std::nullopt;
    const int column = designer_column(QStringView(name).left(14));
    if (column == 0)
        return std::nullopt;
    if (name.size() < 15 || name.at(14) < QLatin1Char('1') || name.at(14) > QLatin1Char('9'))
        return QString();
    // For "designer_name_3" the prefix gives column 1, the character at index 14 is '3', and
    // taking '0' from it gives row 3. Characters after the digit are not looked at.
    return tdane.sag_dane_kadra.cell(column, name.at(14).unicode() - u'0');
}

std::optional<QString> company_tag(const QString &name, const TopcjeState &options)
{
    // The numbers are rows of the company grid, so they must follow its layout; the texts are read
    // from column 1.
    static const QHash<QString, int> rows = tag_names<int>({
        {"firma_nazwa", "company_name", 1},
        {"firma_miejscowosc", "company_place", 2},
        {"firma_kod", "company_zip_code", 3},
        {"firma_poczta", "company_post", 4},
        {"firma_telefon", "company_phone", 5},
        {"firma_fax", "company_fax", 6},
        {"firma_mail", "company_mail", 7},
        {"firma_wwww", "company_www", 8},
        {"firma_wlasne1", "company_user1", 9},
        {"firma_wlasne2", "company_user2", 10},
        {"firma_wlasne3", "company_user3", 11},
    });
    const auto row = rows.constFind(name);
    if (row == rows.constEnd())
        return std::nullopt;
    return options.sag_Company.cell(1, *row);
}

// The first group prints its number as it stands, while the others add one to a number counted
// from zero: l2 = 0 gives "1" for "t2_lp". The first and the third group both read l3, so l3 = 4
// gives "4" for "t1_lp" and "5" for "t3_lp". Widening to 64 bits before the addition keeps the
// largest 32-bit number from overflowing.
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

// Asks the four families in turn, and the first that knows the name answers. A particular left
// blank still counts as an answer and gives the empty text; no value comes back only when none of
// the four knows the name.
std::optional<QString> project_tag(const QString &name, const TagContext &c)
{
    const auto field = particulars_fields().constFind(name);
    if (field != particulars_fields().constEnd())
        return tag_project(c).project.dane_proj.*(*field);
    if (auto v = designer_tag(name))
        return v;
    if (auto v = company_tag(name, tag_project(c).options))
        return v;
    return block_number_tag(name, c);
}
