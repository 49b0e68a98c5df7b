/*
 * Turns the soil layers of a section into editable rows and back, and supplies the soils to choose
 * from. A przekroj holds the layers in two forms, the lists warstwy_1 to warstwy_3 and the joined
 * texts geo1 to geo3, where 1 is the name, 2 the symbol and 3 the depth. rows_of reads them,
 * add_layer puts a chosen soil into the rows, and zapisz_profil checks the input before it
 * rewrites both forms together. A soil item is one text, the name and the symbol with a bar
 * between them, whether it is built in or comes from a language's file.
 */
#include "annotations/soil_profile.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/helpers/number_helpers.h"
#include "core/helpers/text_helpers.h"
#include "core/model/value_pair_codec.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "platform/number_format.h"
#include "platform/text_encoding.h"
#include "platform/ui.h"

#include <QFile>

#include <algorithm>

const QStringList &wbudowana_lista_gruntow()
{
    // Built on the first call and kept for the run, so the returned reference stays valid. An
    // entry looks like "piasek|P", the form that add_layer takes apart.
    static const QStringList items = [] {
        const char *const pairs[][2] = {
            {"grunt próchniczy", "H"},
            {"namuł", "Nm"},
            {"torf", "T"},
            {"wietrzelina", "KW"},
            {"wietrzelina gliniasta", "KWg"},
            {"rumosz", "KR"},
            {"rumosz gliniasty", "KRg"},
            {"otoczaki", "KO"},
            {"żwir", "Ż"},
            {"żwir gliniasty", "Żg"},
            {"pospółka", "Po"},
            {"pospółka gliniasta", "Pog"},
            {"piasek", "P"},
            {"piasek gruby", "Pr"},
            {"piasek średni", "Ps"},
            {"piasek drobny", "Pd"},
            {"piasek pylasty", "Pp"},
            {"piasek gliniasty", "Pg"},
            {"pył piaszczysty", "PIp"},
            {"pył", "PI"},
            {"glina piaszczysta", "Gp"},
            {"glina", "G"},
            {"glina pylasta", "Gpi"},
            {"glina piaszczysta zwięzła", "Gpz"},
            {"glina zwięzła", "Gz"},
            {"glina pylasta zwięzła", "Gpiz"},
            {"ił piaszczysty", "Ip"},
            {"ił", "I"},
            {"ił pylasty", "Ipi"},
            {"skała twarda", "ST"},
            {"skała miękka", "SM"},
            {"kreda", "kr"},
            {"gytia", "gy"},
            {"węgiel brunatny", "cb"},
            {"węgiel kamienny", "ck"},
            {"kreda pisząca", "kp"},
        };
        QStringList out;
        for (const auto &p : pairs)
            out << QString::fromUtf8(p[0]) + QChar(u'|') + QString::fromUtf8(p[1]);
        return out;
    }();
    return items;
}

QString plik_listy_gruntow(const QString &language)
{
    // The folder is joined without a slash, so katalog_konfiguracji must end with one. For
    // "polski" the name is lang/geo_polski.txt.
    return katalog_konfiguracji + QStringLiteral("lang/geo_") + language + QStringLiteral(".txt");
}

QString soil_list_language()
{
    const QStringList &items = TopcjeState::cb_Language_items();
    const int i = topcje.cb_Language;
    // The stored language is an index and may lie outside the list, in which case the Polish list
    // is used.
    if (i >= 0 && i < items.size())
        return items[i];
    return QStringLiteral("polski");
}

std::optional<QStringList> czytaj_liste_gruntow(const QString &path)
{
    QFile f(path);
    // No value means the file could not be read, which a caller can tell apart from the empty list
    // of a file without entries.
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    // readAll cannot report a failure itself and may return part of the data, so the error state
    // is checked before the bytes are used.
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return soil_list_items(bytes);
}

QStringList soil_list_items(const QByteArray &bytes)
{
    // A byte order mark decides the encoding; without one the bytes are read as ANSI.
    const platform::DecodedText text = platform::decode_with_bom(bytes, platform::TextEncoding::Ansi);
    QStringList out;
    for (const QString &line : platform::split_lines(text.text))
        if (!line.trimmed().isEmpty())
            out << line;
    return out;
}

namespace {

QStringList split_stored(const QString &text)
{
    QStringList parts = text.split(QChar(soil_separator));
    // Stored texts end each entry with the separator, so one empty piece at the end is no entry.
    // With / as the separator, "H/P//" gives "H", "P" and an empty third entry, which keeps its
    // place beside the other columns.
    if (!parts.isEmpty() && parts.back().isEmpty())
        parts.removeLast();
    return parts;
}

// The symbol is not looked at, so a row with nothing but a symbol counts as empty and is dropped
// on saving.
bool empty_row(const SoilRow &r) { return r.name.isEmpty() && r.depth.isEmpty(); }

// A cell as one stored entry: the separator inside it would split the layer in two, and the
// layer keeps what the soil column (a text of the annotation) keeps of it.
QString stored_cell(const QString &cell)
{
    QString out = bez_separatora_listy(cell);
    return out.replace(QChar(soil_separator), QChar(u' '));
}

} // namespace

SoilProfileRows rows_of(const przekroj &p)
{
    SoilProfileRows out;
    // The lists are made from the stored texts when a project is read; a section made in
    // this run has both.
    const QStringList names = p.warstwy_1.isEmpty() ? split_stored(p.geo1) : p.warstwy_1;
    const QStringList symbols = p.warstwy_2.isEmpty() ? split_stored(p.geo2) : p.warstwy_2;
    const QStringList depths = p.warstwy_3.isEmpty() ? split_stored(p.geo3) : p.warstwy_3;
    // The names decide how many layers there are. Without any, the caller gets the rows of a
    // freshly made SoilProfileRows.
    if (names.isEmpty())
        return out;
    out.rows.clear();
    // A depth or symbol list shorter than the names leaves blank cells, and entries beyond the
    // last name are not read.
    for (qsizetype i = 0; i < names.size(); ++i)
        out.rows.push_back({names[i], i < depths.size() ? popraw_separator(depths[i]) : QString(),
                            i < symbols.size() ? symbols[i] : QString()});
    return out;
}

QString water_text(const przekroj &p)
{
    // "Not given" shows as an empty field, and zapisz_profil turns an empty field back into the
    // same sentinel.
    return p.woda == groundwater_not_given ? QString() : platform::format_general(p.woda);
}

QString cut_soil_name(const QString &name)
{
    return name.size() > max_soil_name ? name.left(max_soil_name) : name;
}

void add_layer(SoilProfileRows &rows, const QString &item, bool na_koncu, bool dolacz)
{
    // An item without a bar is all name and gets an empty symbol.
    const qsizetype bar = item.indexOf(QChar(u'|'));
    const QString name = bar < 0 ? item : item.left(bar);
    const QString symbol = bar < 0 ? QString() : item.mid(bar + 1);
    if (rows.rows.empty())
        rows.rows.push_back({});
    if (na_koncu) {
        rows.rows.push_back({});
        rows.current = int(rows.rows.size()) - 1;
    }
    // The cursor may point outside the rows. The clamp needs at least one row, which the push into
    // an empty list above provides.
    rows.current = std::clamp(rows.current, 0, int(rows.rows.size()) - 1);
    SoilRow &row = rows.rows[std::size_t(rows.current)];
    // Joining "glina|G" to a row with "piasek" and "P" gives "piasek, glina" and "P, G". An empty
    // name is simply replaced, so no text starts with a comma, and for a row just appended dolacz
    // makes no difference.
    if (dolacz && !row.name.isEmpty()) {
        row.name += QStringLiteral(", ") + name;
        row.symbol += QStringLiteral(", ") + symbol;
    } else {
        row.name = name;
        row.symbol = symbol;
    }
    // A single layer without a depth would not be written by zapisz_profil, so a blank depth
    // becomes "0".
    if (row.depth.isEmpty())
        row.depth = QStringLiteral("0");
    // The cut comes after the joining, so the limit holds for the combined name. The symbol is not
    // cut.
    row.name = cut_soil_name(row.name);
}

SoilSave zapisz_profil(przekroj &p, SoilProfileRows rows, const QString &water)
{
    double woda = groundwater_not_given;
    // Both checks, this one and the layer count, return before the section is touched, so refused
    // input leaves the stored profile whole.
    if (!water.isEmpty() && (!parse_number_any_separator(water, &woda) || beyond_measures(woda))) {
        platform::ui().error(number_format_error_text(water));
        return SoilSave::bad_water;
    }
    // Blank rows go first so that they do not count towards the limit. The rows were passed by
    // value, so the caller's table keeps them.
    std::erase_if(rows.rows, empty_row);
    if (rows.rows.size() > std::size_t(max_soil_layers)) {
        platform::ui().error(fill_placeholders(
            read_lang_msg(QStringLiteral("msg_TooManySoilLayers"), QString::fromUtf8("Przekrój może mieć najwyżej %d warstw.")),
            {QString::number(max_soil_layers)}));
        return SoilSave::too_many_rows;
    }
    // The old layers are cleared even when nothing is written below, so saving an empty table
    // removes the soil profile.
    p.warstwy_1.clear();
    p.warstwy_2.clear();
    p.warstwy_3.clear();
    p.geo1.clear();
    p.geo2.clear();
    p.geo3.clear();
    // A single row needs both a name and a depth. From two rows up they are all written, even with
    // some cells blank.
    const bool write = rows.rows.size() > 1 ||
                       (rows.rows.size() == 1 && !rows.rows[0].name.isEmpty() && !rows.rows[0].depth.isEmpty());
    if (write) {
        for (const SoilRow &r : rows.rows) {
            // The same cleaned text goes into the list and the joined text, so rows_of finds the
            // same layers whichever it reads.
            const QString name = stored_cell(cut_soil_name(r.name));
            const QString depth = stored_cell(r.depth);
            const QString symbol = stored_cell(r.symbol);
            p.warstwy_1 << name;
            p.warstwy_3 << depth;
            p.warstwy_2 << symbol;
            // The separator also follows the last entry; split_stored counts on that to keep an
            // empty last cell.
            p.geo1 += name + QChar(soil_separator);
            p.geo3 += depth + QChar(soil_separator);
            p.geo2 += symbol + QChar(soil_separator);
        }
    }
    p.woda = woda;
    return SoilSave::saved;
}
