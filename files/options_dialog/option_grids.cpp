/*
 * Applies the edits made in the option grids: key presses, finished cells, toggles, moves,
 * additions and deletions. Layers, text classes and crossing colours live in the StringGridState
 * passed in, whereas line classes, bands and rules are edited directly in the global vectors
 * definicje_linii, wiersze_pod_profilem and reguly_uzytkownika. For those vectors a parameter
 * named row, from or to is a grid row, one above the vector index because row 0 is the header,
 * while the nr parameters are vector indexes. Where a function returns bool for an edit, false
 * means that nothing was toggled, deleted or accepted.
 */
#include "files/options_dialog/option_grids.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/standard_messages.h"
#include "core/records/network_types.h"
#include "core/state/topcje_state.h"
#include "files/language/option_copy_links.h"
#include "files/rules/user_rules.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "files/styles/drawing_styles_layers.h"
#include "platform/colour_text.h"
#include "platform/ui.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

const QString on_mark = QString(TopcjeState::check_on);
const QString off_mark = QString(TopcjeState::check_off);

bool is_digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool is_backspace(QChar c) { return c == QChar(0x08); }

bool ask_delete(const QString &name)
{
    return platform::ui().ask(item_delete_question(name), platform::Buttons::YesNo) == platform::Answer::Yes;
}

// Guards each access to the global vectors. Callers pass row - 1, so the header row becomes -1 and
// is refused here.
template <class T>
bool valid_index(const std::vector<T> &list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size());
}

// Inserts in front of `index`, or appends when `last` is set or the index is outside the list. An
// empty list therefore accepts any index, and with three entries index 1 puts the new one second
// while index 3 puts it at the end.
template <class T>
void insert_at(std::vector<T> &list, int index, bool last, T entry)
{
    if (last || index < 0 || index >= static_cast<int>(list.size()))
        list.push_back(std::move(entry));
    else
        list.insert(list.begin() + index, std::move(entry));
}

} // namespace

// Any text other than the on mark counts as off, so an empty cell becomes on at the first toggle.
QString toggled_mark(const QString &cell) { return cell == on_mark ? off_mark : on_mark; }
bool mark_is_on(const QString &cell) { return cell == on_mark; }

// ---- layers ----

bool layer_char_allowed(int col, QChar c)
{
    // Backspace arrives as a character too; refusing it would stop the user from erasing text in
    // the restricted columns.
    if (is_backspace(c))
        return true;
    // Column 1 takes ASCII letters, digits, "$", "-" and "_" only, so accented letters and spaces
    // are refused.
    if (col == 1)
        return c == QLatin1Char('$') || c == QLatin1Char('-') || c == QLatin1Char('_') || is_digit(c)
               || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    if (col == 2 || col == 4)
        return is_digit(c);
    return true;
}

// Fills a cell left empty: "1" in columns 2 and 4, the off mark in column 5. Other columns may
// stay empty, and layer_leave() later decides what happens to rows without a value in column 2.
void layer_finish_edit(StringGridState &grid, int col, int row)
{
    if (!grid.cell(col, row).isEmpty())
        return;
    if (col == 2 || col == 4)
        grid.set_cell(col, row, QStringLiteral("1"));
    else if (col == 5)
        grid.set_cell(col, row, off_mark);
}

// Handles one key press and returns whether it changed the grid. Insert, delete and the toggle act
// on the current row, and row 1 can be neither deleted nor have a row inserted above it.
bool layer_key(StringGridState &grid, GridKey key)
{
    bool changed = false;
    const int last = grid.row_count() - 1;
    // Down adds a row only from the last one; elsewhere it changes nothing here and the result is
    // false.
    if (key == GridKey::down && grid.Row == last) {
        grid.insert_row(grid.row_count());
        grid.set_cell(5, grid.row_count() - 1, off_mark);
        grid.Row = grid.row_count() - 1;
        changed = true;
    } else if (key == GridKey::insert && grid.Row >= 2) {
        grid.insert_row(grid.Row);
        grid.set_cell(5, grid.Row, off_mark);
        changed = true;
    } else if (key == GridKey::del && grid.Row >= 2) {
        grid.delete_row(grid.Row);
        // Deleting the last row leaves Row one past the end, so it is pulled back onto the new
        // last row.
        grid.Row = std::min(grid.Row, grid.row_count() - 1);
        changed = true;
    } else if (key == GridKey::space && grid.Col == 5) {
        grid.set_cell(5, grid.Row, toggled_mark(grid.cell(5, grid.Row)));
        changed = true;
    }
    // Runs after every key, even an ignored one, because inserted and deleted rows shift the rows
    // below them.
    przenumeruj_grida(grid, 0, 1);
    return changed;
}

void layer_menu_add(StringGridState &grid) { grid.insert_row(grid.row_count()); }

void layer_menu_insert(StringGridState &grid)
{
    if (grid.Row >= 2)
        grid.insert_row(grid.Row);
}

void layer_menu_delete(StringGridState &grid)
{
    if (grid.Row < 2)
        return;
    grid.delete_row(grid.Row);
    grid.Row = std::min(grid.Row, grid.row_count() - 1);
}

// Moves a row so that it ends up at index `to`. Row 1 takes no part, neither as source nor as
// target.
void layer_move(StringGridState &grid, int from, int to)
{
    if (from < 2 || to < 2 || from >= grid.row_count() || to >= grid.row_count() || from == to)
        return;
    // The cells are copied before the row is deleted. `to` then counts in the shortened grid:
    // moving row 2 to 4 in rows A, B, C at 2, 3, 4 leaves B, C and inserts A at 4.
    const QStringList moved = grid.row(from);
    grid.delete_row(from);
    grid.insert_row(to);
    grid.set_row(to, moved);
    przenumeruj_grida(grid, 0, 1);
}

// Tidies the grid by column 2: a row with a name but no value there gets "1", and a row with
// neither is removed.
void layer_leave(StringGridState &grid)
{
    // Goes from the bottom up so that deleting a row does not shift the rows still to be checked.
    for (int row = grid.row_count() - 1; row >= 1; --row) {
        if (!grid.cell(2, row).isEmpty())
            continue;
        if (!grid.cell(1, row).isEmpty())
            grid.set_cell(2, row, QStringLiteral("1"));
        else if (grid.row_count() > 2)
            grid.delete_row(row);
    }
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs a lower bound that
    // does not exceed the upper one.
    grid.Row = std::clamp(grid.Row, 1, std::max(1, grid.row_count() - 1));
}

void layer_set_line_type(StringGridState &grid, int item)
{
    const QStringList &types = TopcjeState::cb_LineType_items();
    if (item < 0 || item >= types.size())
        return;
    // Choosing item 0 leaves column 4 as it was; any later item also resets it to "1".
    grid.set_cell(3, grid.Row, types[item]);
    if (item > 0)
        grid.set_cell(4, grid.Row, QStringLiteral("1"));
}

// ---- line classes ----

bool line_toggle(int row, int col)
{
    if (!valid_index(definicje_linii, row - 1))
        return false;
    linia_def &line = definicje_linii[size_t(row - 1)];
    if (col == 1)
        line.rysuj = line.rysuj ? 0 : 1;
    else if (col == 4)
        line.flaga = line.flaga ? 0 : 1;
    else
        return false;
    return true;
}

void line_finish_edit(int row, int col, const QString &text)
{
    if (!valid_index(definicje_linii, row - 1))
        return;
    linia_def &line = definicje_linii[size_t(row - 1)];
    if (col == 2) {
        bool ok = false;
        const uint value = text.toUInt(&ok);
        // Empty or unreadable text, including a negative number, gives 1. Larger numbers are
        // capped before the cast, so "70000" becomes 65535 instead of wrapping to 4464.
        line.kolor = text.isEmpty() || !ok ? 1 : static_cast<uint16_t>(std::min<uint>(value, 0xFFFF));
    } else if (col == 3) {
        line.warstwa = text.isEmpty() ? QStringLiteral("0") : text;
    }
}

void line_add(int nr, bool last)
{
    linia_def line;
    line.rysuj = 1;
    line.profile = QStringLiteral("a");
    line.warstwa = QStringLiteral("0");
    line.kolor = 1;
    line.flaga = 0;
    // Raising the index to fixed_line_class_count keeps new classes behind the fixed ones, whose
    // positions must not shift.
    insert_at(definicje_linii, std::max(nr, fixed_line_class_count), last, line);
}

bool line_delete(int nr)
{
    // The fixed classes are refused before the question is asked, so the user is not asked about
    // something that cannot be deleted.
    if (nr < fixed_line_class_count || !valid_index(definicje_linii, nr))
        return false;
    if (!ask_delete(definicje_linii[size_t(nr)].nazwa))
        return false;
    definicje_linii.erase(definicje_linii.begin() + nr);
    return true;
}

// Ties a user line class to the band with the given title by copying that band's opis and klucz.
// They are copies: a later change of the band's opis does not reach the line class through this
// function.
void line_set_band(int row, const QString &title)
{
    if (row < first_user_line_row || !valid_index(definicje_linii, row - 1))
        return;
    const int band = TitleNr(QString(), title);
    // no_band must be caught before the number is used as an index below.
    if (band == no_band)
        return;
    linia_def &line = definicje_linii[size_t(row - 1)];
    line.nazwa = wiersze_pod_profilem[size_t(band)].opis;
    line.klucz = wiersze_pod_profilem[size_t(band)].klucz;
}

QStringList zaladuj_nazwy_linii()
{
    QStringList titles;
    // Starts at 1, so the first band is never offered, even when its klucz is "user".
    for (size_t i = 1; i < wiersze_pod_profilem.size(); ++i)
        if (wiersze_pod_profilem[i].klucz == QLatin1String("user"))
            titles << wiersze_pod_profilem[i].opis;
    return titles;
}

// A row without a line class gives an empty filter, which media_checks() reads as every kind
// ticked.
QString line_media(int row)
{
    return valid_index(definicje_linii, row - 1) ? definicje_linii[size_t(row - 1)].profile : QString();
}

void line_set_media(int row, const QString &filter)
{
    if (valid_index(definicje_linii, row - 1))
        definicje_linii[size_t(row - 1)].profile = filter;
}

// ---- text classes ----

bool font_char_allowed(QChar c) { return is_digit(c) || is_backspace(c) || c == QLatin1Char('\r'); }

// Completes a text class cell after editing; the cell is written back even when nothing was added.
void font_finish_edit(StringGridState &grid, int col, int row)
{
    // Indexed by column; column 0 has no default and may stay empty.
    static const std::array<const char *, 5> defaults{"", "19", "1", "4", "70"};
    QString text = grid.cell(col, row);
    if (text.isEmpty() && col >= 1 && col <= 4)
        text = QString::fromLatin1(defaults[size_t(col)]);
    // Comes after the default so that both cases get the sign: an empty cell becomes "70%", "85"
    // becomes "85%" and "85%" stays.
    if (col == 4 && !text.endsWith(QLatin1Char('%')))
        text += QLatin1Char('%');
    grid.set_cell(col, row, text);
}

// ---- crossing colours ----

bool crossing_char_allowed(int col, QChar c)
{
    return col == 0 || is_digit(c) || is_backspace(c) || c == QLatin1Char('\r');
}

void crossing_finish_edit(StringGridState &grid, int col, int row)
{
    if (!grid.cell(col, row).isEmpty())
        return;
    if (col == 1)
        grid.set_cell(col, row, off_mark);
    else if (col == 2)
        grid.set_cell(col, row, QStringLiteral("1"));
}

// Handles one key press and returns whether the grid changed. max_crossing_grid_rows is compared
// with row_count(), so the header row counts towards the limit.
bool crossing_key(StringGridState &grid, GridKey key)
{
    // Gives a new or cleared row the same starting values that crossing_finish_edit() puts in
    // empty cells.
    const auto fresh_row = [&grid](int row) {
        grid.set_cell(1, row, off_mark);
        grid.set_cell(2, row, QStringLiteral("1"));
    };
    switch (key) {
    case GridKey::del:
        // With just one data row left, the row is emptied and reset instead of deleted, so the
        // grid keeps a row to type in.
        if (grid.row_count() <= 2) {
            grid.set_cell(0, 1, QString());
            fresh_row(1);
        } else {
            grid.delete_row(grid.Row);
            grid.Row = std::min(grid.Row, grid.row_count() - 1);
        }
        return true;
    case GridKey::insert:
        if (grid.row_count() >= max_crossing_grid_rows)
            return false;
        grid.insert_row(grid.Row);
        fresh_row(grid.Row);
        return true;
    case GridKey::down:
        // Down on any row but the last is not a change, so false is returned and no row is added.
        if (grid.row_count() >= max_crossing_grid_rows || grid.Row != grid.row_count() - 1)
            return false;
        grid.insert_row(grid.row_count());
        fresh_row(grid.row_count() - 1);
        grid.Row = grid.row_count() - 1;
        return true;
    case GridKey::space:
        if (grid.Col != 1)
            return false;
        grid.set_cell(1, grid.Row, toggled_mark(grid.cell(1, grid.Row)));
        return true;
    default: return false;
    }
}

// ---- bands ----

void title_add(int title_nr, bool last)
{
    if (static_cast<int>(wiersze_pod_profilem.size()) >= max_bands)
        return;
    dane_pod_profil band;
    band.widoczny = 1;
    band.flaga1 = 0;
    band.flaga2 = 1;
    band.precyzja = 2;
    band.nazwa.clear();
    band.jednostka.clear();
    band.tekst.clear();
    band.opis.clear();
    // This key marks the band as the user's own: title_delete() can erase it and
    // zaladuj_nazwy_linii() can list it.
    band.klucz = QStringLiteral("user");
    band.wysokosc = 100;
    band.flaga3 = 0;
    insert_at(wiersze_pod_profilem, title_nr, last, band);
}

// Erases a user band after confirmation. A band with any other klucz is only hidden by clearing
// widoczny, without a question, and true is still returned.
bool title_delete(int title_nr)
{
    if (!valid_index(wiersze_pod_profilem, title_nr))
        return false;
    dane_pod_profil &band = wiersze_pod_profilem[size_t(title_nr)];
    if (band.klucz != QLatin1String("user")) {
        band.widoczny = 0;
        return true;
    }
    if (!ask_delete(band.opis))
        return false;
    wiersze_pod_profilem.erase(wiersze_pod_profilem.begin() + title_nr);
    return true;
}

bool band_toggle(int row, int col)
{
    if (!valid_index(wiersze_pod_profilem, row - 1))
        return false;
    dane_pod_profil &band = wiersze_pod_profilem[size_t(row - 1)];
    switch (col) {
    case 1: band.widoczny = band.widoczny ? 0 : 1; return true;
    case 5: band.flaga2 = band.flaga2 ? 0 : 1; return true;
    case 8:
        // flaga3 cannot be toggled while flaga2 is set, as it is in a band fresh from title_add();
        // the user gets a notice and the band stays unchanged.
        if (band.flaga2) {
            platform::ui().notice(read_lang_msg(QStringLiteral("msg_DisabledWhenIsNodeActive"),
                                                QStringLiteral("Opcja \"Łącz\" jest nieaktywna gdy została zaznaczona opcja \"Węzeł\"")));
            return false;
        }
        band.flaga3 = band.flaga3 ? 0 : 1;
        return true;
    default: return false;
    }
}

// Stores the finished text of a band cell. False means that the row or column takes no text or
// that the height was refused, in which case the old height remains.
bool band_finish_edit(int row, int col, const QString &text)
{
    if (!valid_index(wiersze_pod_profilem, row - 1))
        return false;
    dane_pod_profil &band = wiersze_pod_profilem[size_t(row - 1)];
    switch (col) {
    case 2: band.opis = text; return true;
    case 3: band.jednostka = text; return true;
    case 6: band.tekst = text; return true;
    case 7: {
        QString number = text;
        // The height may be typed with or without a percent sign: "120%" and "120" both give 120.
        const int percent = number.indexOf(QLatin1Char('%'));
        if (percent >= 0)
            number.remove(percent, 1);
        bool ok = false;
        const int height = number.trimmed().toInt(&ok);
        // The limit is that of the uint8_t field; without it 256 would be stored as 0. Empty text
        // also fails the conversion and is reported.
        if (!ok || height < 0 || height > 255) {
            platform::ui().error(QStringLiteral("\"%1\" %2").arg(text, read_lang_msg(QStringLiteral("msg_NotAnInteger"),
                                                                                    QStringLiteral("nie jest poprawną liczbą całkowitą"))));
            return false;
        }
        band.wysokosc = static_cast<uint8_t>(height);
        return true;
    }
    default: return false;
    }
}

void band_move(int from, int to)
{
    const int a = from - 1;
    const int b = to - 1;
    if (!valid_index(wiersze_pod_profilem, a) || !valid_index(wiersze_pod_profilem, b) || a == b)
        return;
    // A copy is needed because the erase destroys the original. Both indexes were checked against
    // the full list, so after the erase `b` is at most the end position, which insert accepts.
    dane_pod_profil band = wiersze_pod_profilem[size_t(a)];
    wiersze_pod_profilem.erase(wiersze_pod_profilem.begin() + a);
    wiersze_pod_profilem.insert(wiersze_pod_profilem.begin() + b, band);
}

void band_set_precision(int row, int item)
{
    if (valid_index(wiersze_pod_profilem, row - 1) && item >= 0 && item <= max_band_precision)
        wiersze_pod_profilem[size_t(row - 1)].precyzja = static_cast<uint8_t>(item);
}

// ---- rules ----

void rule_add(int rule_nr, bool last)
{
    rule_def rule;
    rule.aktywna = 1;
    // Yields 120 to 254, which keeps the random colour of a new rule light.
    auto component = [] { return 120u + QRandomGenerator::global()->bounded(135u); };
    const uint red = component();
    const uint green = component();
    const uint blue = component();
    // Packs red into the lowest byte: red 120, green 200 and blue 254 give 0xFEC878.
    rule.kolor = red | (green << 8) | (blue << 16);
    rule.media = QStringLiteral("a");
    insert_at(reguly_uzytkownika, rule_nr, last, rule);
}

bool rule_delete(int rule_nr)
{
    if (!valid_index(reguly_uzytkownika, rule_nr))
        return false;
    if (!ask_delete(reguly_uzytkownika[size_t(rule_nr)].komunikat))
        return false;
    reguly_uzytkownika.erase(reguly_uzytkownika.begin() + rule_nr);
    return true;
}

// Flips aktywna of the rule in `row`. With no rules yet one is created first; it starts as active,
// so toggling row 1 then leaves it inactive.
bool rule_toggle(int row)
{
    if (reguly_uzytkownika.empty())
        rule_add(0, true);
    if (!valid_index(reguly_uzytkownika, row - 1))
        return false;
    rule_def &rule = reguly_uzytkownika[size_t(row - 1)];
    rule.aktywna = rule.aktywna ? 0 : 1;
    return true;
}

void rule_finish_edit(int row, int col, const QString &text)
{
    if (reguly_uzytkownika.empty()) {
        // Leaving a cell blank while there are no rules must not create one; the first real text
        // does.
        if (text.isEmpty())
            return;
        rule_add(0, true);
    }
    if (!valid_index(reguly_uzytkownika, row - 1))
        return;
    rule_def &rule = reguly_uzytkownika[size_t(row - 1)];
    if (col == 3)
        rule.komunikat = text;
    else if (col == 4)
        rule.warunek = text;
}

bool rule_choose_colour(int row)
{
    // The chooser opens on the rule's present colour, so a rule has to exist before it is shown.
    if (reguly_uzytkownika.empty())
        rule_add(0, true);
    if (!valid_index(reguly_uzytkownika, row - 1))
        return false;
    rule_def &rule = reguly_uzytkownika[size_t(row - 1)];
    const auto colour = platform::ui().choose_colour(platform::colour_to_qcolor(rule.kolor));
    if (!colour)
        return false;
    rule.kolor = platform::qcolor_to_colour(*colour);
    return true;
}

QString rule_media(int row)
{
    return valid_index(reguly_uzytkownika, row - 1) ? reguly_uzytkownika[size_t(row - 1)].media : QString();
}

void rule_set_media(int row, const QString &filter)
{
    if (reguly_uzytkownika.empty())
        rule_add(0, true);
    if (valid_index(reguly_uzytkownika, row - 1))
        reguly_uzytkownika[size_t(row - 1)].media = filter;
}

// ---- columns ----

namespace {

// The column grid's row of the column of code `code`, 0 when none.
int data_table_row_of(int code)
{
    // Compares only the last two decimal digits of the slot's value, so a slot holding 112 matches
    // code 12. Slots count from 0 and grid rows from 1, which leaves 0 free to mean not found.
    for (int slot = 0; slot < int(column_count); ++slot)
        if (kolejnosc_kolumn[GridSlot(uint8_t(slot))] % 100 == code)
            return slot + 1;
    return 0;
}

} // namespace

void data_table_set_gradient_unit(int item)
{
    static const std::array<const char *, 3> defaults{"%", "‰", "1:"};
    if (item < 0 || item >= int(defaults.size()))
        return;
    // Items count from 0 but the language keys from 1, so item 0 reads Gradient1. The defaults are
    // decoded as UTF-8 because "‰" does not exist in Latin-1.
    const QString unit = language_file_text(QStringLiteral("Columns_units"), QStringLiteral("Gradient%1").arg(item + 1),
                                            QString::fromUtf8(defaults[size_t(item)]));
    const int row = data_table_row_of(int(to_index(ColumnCode::spad)));
    if (row > 0)
        topcje.sag_DataTable.set_cell(3, row, unit);
}

void data_table_set_flow_unit(int volume_item, int time_item)
{
    const QStringList &volumes = TopcjeState::cb_FlowUnitV_items();
    const QStringList &times = TopcjeState::cb_FlowUnitT_items();
    // A negative item, as a list without a selection reports, is taken as the first entry; one
    // past the end contributes an empty part.
    const QString unit = volumes.value(std::max(volume_item, 0)) + QLatin1Char('/') + times.value(std::max(time_item, 0));
    // Both flow columns share one unit text, and a column without a row in the grid is skipped.
    for (ColumnCode code : {ColumnCode::flow, ColumnCode::sflow}) {
        const int row = data_table_row_of(int(to_index(code)));
        if (row > 0)
            topcje.sag_DataTable.set_cell(3, row, unit);
    }
}

// ---- utility-kind filter ----

std::array<bool, media_count> media_checks(const QString &filter)
{
    std::array<bool, media_count> checks{};
    if (filter.isEmpty() || filter == QLatin1String("a")) {
        checks.fill(true);
        return checks;
    }
    for (const QString &piece : filter.split(QLatin1Char(','))) {
        // The text from media_filter() ends in a comma, which makes the last piece empty; at(0)
        // must not be called on it.
        if (piece.isEmpty())
            continue;
        const int index = network_index(piece.at(0));
        if (index >= 0 && index < media_count)
            checks[size_t(index)] = true;
    }
    return checks;
}

QString media_filter(const std::array<bool, media_count> &checks)
{
    // The full set has to be tested first, as it is stored as "a" and not as a list of letters.
    if (std::all_of(checks.begin(), checks.end(), [](bool on) { return on; }))
        return QStringLiteral("a");
    QString filter;
    for (int i = 0; i < media_count; ++i)
        if (checks[size_t(i)])
            filter += QChar(litery_sieci[size_t(i)]) + QLatin1Char(',');
    return filter;
}
