/*
 * Keeps the line classes in force in one global list, which starts as a copy of a constant table
 * and returns to it on reset. Other functions test a network filter against a letter or turn it
 * into translated names, and the grid functions lay a class list out as rows under a title row.
 * The grid code tells fixed classes from user classes by index alone, so the fixed ones must stay
 * at the front of the list.
 */
#include "files/styles/drawing_styles.h"

#include "core/records/network_types.h"
#include "files/language/caption_table.h"
#include "files/language/network_type_names.h"
#include "files/styles/drawing_styles_text.h"

#include <QStringList>

// The table comes from a function, not from another global, so it is complete whenever this
// initializer runs.
std::vector<linia_def> definicje_linii = [] {
    const auto &fixed = fixed_line_classes();
    return std::vector<linia_def>(fixed.begin(), fixed.end());
}();

namespace {

linia_def fixed_class(const char *klucz, uint16_t kolor, uint8_t rysuj, uint8_t flaga)
{
    linia_def line;
    line.klucz = QString::fromLatin1(klucz);
    line.warstwa = QStringLiteral("0");
    line.profile = QStringLiteral("a");
    line.kolor = kolor;
    line.rysuj = rysuj;
    line.flaga = flaga;
    return line;
}

} // namespace

// The order must follow stala_klasa_linii, because a class is found by its index: "tabela" is
// sixth here and klasa_tabela is 5.
const std::array<linia_def, fixed_line_class_count> &fixed_line_classes()
{
    static const std::array<linia_def, fixed_line_class_count> classes{
        fixed_class("ter", 94, 1, 0),     fixed_class("rura", 7, 1, 1),         fixed_class("dno_wyk", 40, 1, 1),
        fixed_class("lin1", 12, 1, 0),    fixed_class("lin2", 190, 1, 0),       fixed_class("tabela", 8, 1, 0),
        fixed_class("metryka", 8, 1, 0),  fixed_class("koment", 8, 1, 0),       fixed_class("terp", 5, 1, 0),
        fixed_class("os_rury", 9, 0, 1),  fixed_class("oslon", 1, 1, 1),        fixed_class("obi", 7, 1, 0),
        fixed_class("obi_symb", 7, 1, 0), fixed_class("obsyp", 40, 0, 1),       fixed_class("kreskowanie", 64, 0, 0),
    };
    return classes;
}

// Drops the user classes too; references and iterators into the list are invalid afterwards.
void reset_definicje_linii()
{
    const auto &fixed = fixed_line_classes();
    definicje_linii.assign(fixed.begin(), fixed.end());
}

// The comma belongs to the search: in "w,k," the letter k is found as "k,". Only the exact text
// "a" takes every network, and an empty filter takes none.
bool network_filter_matches(const QString &filter, QChar litera)
{
    return filter == QLatin1String("a") || filter.contains(QString(litera) + QLatin1Char(','));
}

QStringList network_names() { return network_type_names(); }

namespace {

// "wszystkie" of "Wszystkie profile": the caption up to its first blank, in lower case.
QString all_networks_word()
{
    const QString caption =
        caption_table.caption(QStringLiteral("Form1"), QStringLiteral("mi_All"), QStringLiteral("Wszystkie profile"));
    // "Wszystkie profile" has its blank at index 9, which gives "wszystkie"; a caption without a
    // blank gives an empty text.
    const qsizetype blank = caption.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : caption.left(blank).toLower();
}

} // namespace

QString media2txt(const QString &skroty)
{
    if (skroty.isEmpty())
        return QString();
    if (skroty == QLatin1String("a"))
        return all_networks_word();
    const QStringList names = network_names();
    QString text;
    for (int i = 0; i < network_type_count; ++i) {
        // Letter and name are paired by index, so network_names() must follow the order of
        // litery_sieci and have a name for each type.
        if (skroty.contains(QChar(litery_sieci[i]) + QLatin1Char(',')))
            text += names[i] + QLatin1Char(',');
    }
    // Removes the last comma; when no letter matched, the text is empty and stays so.
    text.chop(1);
    return text;
}

namespace {

constexpr int line_grid_columns = 6;

} // namespace

void fill_line_grid(StringGridState &grid, const std::vector<linia_def> &classes)
{
    // The grid is only widened, so further columns of a larger grid survive.
    if (grid.col_count() < line_grid_columns)
        grid.set_col_count(line_grid_columns);
    grid.set_row_count(static_cast<int>(classes.size()) + 1);
    for (int i = 0; i < static_cast<int>(classes.size()); ++i) {
        const linia_def &line = classes[i];
        const int row = i + 1;
        // Rows 1 to 15 keep their captions; the first user class, index 15, writes its name into
        // row 16.
        if (i >= fixed_line_class_count)
            grid.set_cell(0, row, line.nazwa);
        grid.set_cell(1, row, check_mark_text(line.rysuj != 0));
        grid.set_cell(2, row, QString::number(line.kolor));
        grid.set_cell(3, row, line.warstwa);
        grid.set_cell(4, row, check_mark_text(line.flaga != 0));
    }
}

void RefreshSag_Lines(StringGridState &grid) { fill_line_grid(grid, definicje_linii); }

StringGridState initial_line_grid()
{
    StringGridState grid(line_grid_columns, 1);
    grid.set_row(0, {"Linia", "Rysuj", "Kolor", "Warstwa", "Jak rura", "Media"});
    return grid;
}
