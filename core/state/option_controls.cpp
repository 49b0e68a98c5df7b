/*
 * Moves option values between the globals and the controls of the dialog and the main window.
 * var2contr fills the controls and contr2var takes them back, with column tables, folders and the
 * settings path reached through OptionCopyLinks. The lists of frequent values are edited in a
 * separate copy that takes effect when contr2var runs. Since contr2var overwrites the globals from
 * whatever the controls hold, these must have been filled first. Both directions end up deriving
 * the unit of the computed column from the stored formula.
 */
#include "core/state/option_controls.h"

#include "core/model/value_pair_codec.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "platform/number_format.h"
#include "platform/ui.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Column codes and display slots both run from 0 to 26. Grid row n stands for slot n - 1, since
// row 0 is the title.
constexpr int column_count = 27;
// The column grid: a title row and one row per display slot.
constexpr int data_table_rows = column_count + 1;
// Each list of frequent values is one string with this sign between its values; the dialog shows
// it with one value per line.
const QString value_separator = QStringLiteral("¤");

QString general_text(double value) { return platform::format_general(value); }

// A number that beyond_measures rejects is treated like text that does not parse: both give the
// fallback.
double number_or(const QString &text, double fallback)
{
    double value = 0.0;
    return platform::parse_number(text, &value) && !beyond_measures(value) ? value : fallback;
}

// An integer text kept within 0..max (the width of the option's global); a text that is
// not an integer gives the fallback.
int integer_or(const QString &text, int fallback, int max)
{
    // Reading into 64 bits and clamping before the caller's cast keeps a number from wrapping: 300
    // for an 8-bit option is stored as 255, not as 44, and -3 as 0.
    long long value = 0;
    if (!platform::parse_int(text, &value))
        return fallback;
    return static_cast<int>(std::clamp<long long>(value, 0, max));
}

// The item index a list shows for `value`, or -1 (no item) when it has no such item.
int item_or_none(int value, int item_count) { return value >= 0 && value < item_count ? value : -1; }

// A list with no item selected gives 0.
int item_or_zero(int item_index, int item_count)
{
    return item_index >= 0 && item_index < item_count ? item_index : 0;
}

// Folds A-Z to lower case and leaves every other letter as it is.
QString ascii_lower(QString text)
{
    for (QChar &c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return text;
}

// The first "%s" of a language text filled with `argument`.
QString fill_placeholder(QString text, const QString &argument)
{
    // A language text without the placeholder comes back unchanged, so the argument is then not
    // shown.
    const int at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, argument);
    return text;
}

// Gives the code of the column at a display slot, or -1 when the slot or the code is out of range.
// The remainder drops the 100 added for side-panel columns, so 104 and 4 both mean code 4. A
// remainder of a negative number stays negative in C++, which is why the lower bound is tested
// too.
int code_at_slot(const OptionCopyLinks &links, int slot)
{
    if (slot < 0 || slot >= column_count)
        return -1;
    const int code = links.column_order(slot) % 100;
    return code >= 0 && code < column_count ? code : -1;
}

// Goes from logical id to display slot to code. A slot out of range gives -1, so callers must test
// the result before using it as a table index.
int code_of_logical(const OptionCopyLinks &links, int logical) { return code_at_slot(links, links.column_slot(logical)); }

QString unit_of_logical(const OptionCopyLinks &links, int logical)
{
    const int code = code_of_logical(links, logical);
    return code < 0 ? QString() : links.column_unit(code);
}

} // namespace

// ---- globals into controls ----

namespace {

// Numbers become text here and are parsed again by take_numbers. An index that its list does not
// have is shown as no item (-1), and contr2var later stores that as 0.
void copy_dialog_values()
{
    TopcjeState &t = topcje;
    t.se_wys = opcja_dane_wys;
    t.e_CalcColumnFormula = opcja_calc_column_formula;
    t.cb_ShowSewageTreatTab = Form1.a_SewageTreatmentPlant.Checked;
    t.e_Slope = general_text(opcja_nachylenie_skarpy);
    t.cb_Slope = opcja_jest_nachylenie_skarpy != 0;
    // The box is the inverse of the global: checked means 0. take_trench_rules turns it back the
    // same way.
    t.cb_DepthAlways2BottomPipe = opcja_zaglebienie == 0;
    t.e_SlopeWidthAddition = general_text(opcja_dodatek_do_szer_skarpy);
    t.e_obsypka = general_text(opcja_obsypka);
    t.e_podsypka = general_text(opcja_podsypka);
    t.e_SumpWallThickness = general_text(opcja_przekroj_grubosc_scianki);
    t.e_SumpHollow = general_text(opcja_przekroj_szerokosc_rozkopu);
    t.cb_dokl = item_or_none(opcja_zaokrag, TopcjeState::cb_dokl_items().size());
    t.e_odstep = QString::number(opcja_odstep);
    t.e_TableTitleColumnWidth = QString::number(opcja_TableTitleColumnWidth);
    t.e_TrimSections = general_text(opcja_TrimLength);
    t.se_SymbolSize = opcja_SymbolSizeRatio;
    t.e_DrawAxisFrom = QString::number(opcja_draw_axis_from);
    // The enabling rule of cb_CalculateInvertsAccordToMainSection is the window's.
    t.cb_AODDependency = item_or_none(opcja_AODDependency, TopcjeState::cb_AODDependency_items().size());
    t.e_AODDistanceFrom = general_text(opcja_AODDistanceFrom);
    t.e_AutoBackdrop = QString::number(opcja_przepad_od);
}

// Shows the chosen list in mm and starts a fresh edit copy of all lists, which discards edits not
// yet taken over. With cb_listy out of range mm keeps its text.
void copy_value_lists()
{
    if (topcje.cb_listy >= 0 && topcje.cb_listy < liczba_list_wartosci) {
        // This must be a copy, because replace changes the string in place and the global has to
        // keep its separators.
        QString text = najczestsze_wartosci[topcje.cb_listy];
        topcje.mm = text.replace(value_separator, QStringLiteral("\r\n"));
    }
    najczestsze_wartosci_edycja = najczestsze_wartosci;
}

// Cells 0 to 5 of a row are number, language caption, caption, unit, decimals and width.
// take_data_table reads cells 2 to 5 by the same positions, so both must change together.
void fill_data_table(const OptionCopyLinks &links)
{
    StringGridState &grid = topcje.sag_DataTable;
    grid.set_col_count(std::max(grid.col_count(), 6));
    grid.set_row_count(data_table_rows);
    const QStringList &precision = TopcjeState::cb_Precision_items();
    for (int row = 1; row < data_table_rows; ++row) {
        const int code = code_at_slot(links, row - 1);
        if (code < 0) {
            // No column belongs to this slot, so the row gets just its number; take_data_table
            // skips it by the same test.
            grid.set_row(row, {QString::number(row)});
            continue;
        }
        const int decimals = links.column_decimals(code);
        grid.set_row(row, {QString::number(row), links.column_language_caption(code), links.column_caption(code),
                           links.column_unit(code),
                           decimals >= 0 && decimals < precision.size() ? precision[decimals] : QString(),
                           QString::number(links.column_width(code))});
    }
}

// Slope unit of code 4 and flow unit ("volume/time") of code 19 select their lists' items.
void select_unit_lists(const OptionCopyLinks &links)
{
    // An unknown slope unit selects item 2.
    const int slope = TopcjeState::gradient_mode_items().indexOf(links.column_unit(4));
    topcje.cb_GradientMode = slope >= 0 ? slope : 2;

    // "m3/h" splits into volume "m3" and time "h". Without a slash the whole text is taken as the
    // time and the volume is empty. A part missing from its list gives -1, which max turns into
    // item 0.
    const QString flow = links.column_unit(19);
    const int slash = flow.indexOf(QLatin1Char('/'));
    const QString volume = slash >= 0 ? flow.left(slash) : QString();
    const QString time = slash >= 0 ? flow.mid(slash + 1) : flow;
    topcje.cb_FlowUnitV = std::max<int>(TopcjeState::cb_FlowUnitV_items().indexOf(volume), 0);
    topcje.cb_FlowUnitT = std::max<int>(TopcjeState::cb_FlowUnitT_items().indexOf(time), 0);
}

// take_numbers reads these three edits on each run of contr2var, whichever mode var2contr was last
// called with.
void copy_drainage_edits()
{
    Form1.e_SandLayerHeight = general_text(opcja_wys_drenaz_piasek);
    Form1.e_DistanceBetweenPipes = general_text(opcja_rozstaw_drenow);
    Form1.e_GravelLayerHeight = general_text(opcja_wys_drenaz_zwir);
}

// The label shows a shortened path, but the full path is stored beside it, because take_derived
// hands l_FileSettings.Hint back as the project's settings file. Without a bound file that path
// stays empty, so the project remains unbound, while the save button's hint names the default
// file.
void show_settings_file_and_folders(const OptionCopyLinks &links)
{
    const QString label = links.language_text("topcje", "l_FileSettings", "Plik konfiguracyjny dla projektu: %s");
    const QString bound = links.plik_ustawien();
    if (!bound.isEmpty()) {
        topcje.l_FileSettings = {fill_placeholder(label, links.short_path(bound)), bound};
        topcje.b_Save.Hint = bound;
    } else {
        const QString name = links.language_text("MostUsedValues", "muv_Default", "Domyślny");
        topcje.l_FileSettings = {fill_placeholder(label, name), QString()};
        topcje.b_Save.Hint = links.katalog_konfiguracji() + "trasomat.ini";
    }
    topcje.p_BackgroundColor = Form1.Zoombox.Color;
    topcje.l_DocsDirValue = {links.katalog_dokumentow(), links.katalog_dokumentow()};
    topcje.l_ConfigDirValue = {links.katalog_konfiguracji(), links.katalog_konfiguracji()};
    topcje.p_AutoColor = opcja_kolor_tla_automatu;
}

} // namespace

// A `typ` other than the three known texts runs just the steps common to all modes.
void var2contr(const QString &typ, OptionCopyLinks &links)
{
    const bool all = typ.isEmpty();
    if (all || typ == QLatin1String("opcje")) {
        copy_dialog_values();
        copy_value_lists();
        fill_data_table(links);
    }
    set_calc_column_unit(links);
    select_unit_lists(links);
    if (all || typ == QLatin1String("drenaz"))
        copy_drainage_edits();
    show_settings_file_and_folders(links);
}

// ---- controls into globals ----

namespace {

// Returns whether the depth rule changed.
bool take_trench_rules()
{
    const TopcjeState &t = topcje;
    opcja_nachylenie_skarpy = number_or(t.e_Slope, 1.0);
    opcja_jest_nachylenie_skarpy = t.cb_Slope ? 1 : 0;
    // Has to be worked out before the next line overwrites the old value. A checked box with the
    // global at 1 compares true with true and counts as a change; with the global at 0 it does
    // not.
    const bool changed = t.cb_DepthAlways2BottomPipe == (opcja_zaglebienie != 0);
    opcja_zaglebienie = t.cb_DepthAlways2BottomPipe ? 0 : 1;
    return changed;
}

// The integer limits match the width of each global, so the casts lose nothing.
void take_numbers()
{
    const TopcjeState &t = topcje;
    constexpr int max8 = std::numeric_limits<uint8_t>::max();
    constexpr int max16 = std::numeric_limits<uint16_t>::max();
    opcja_dodatek_do_szer_skarpy = number_or(t.e_SlopeWidthAddition, 0.0);
    opcja_obsypka = number_or(t.e_obsypka, 0.0);
    opcja_podsypka = number_or(t.e_podsypka, 0.0);
    opcja_przekroj_grubosc_scianki = number_or(t.e_SumpWallThickness, 0.05);
    opcja_wys_drenaz_piasek = number_or(Form1.e_SandLayerHeight, 0.4);
    opcja_rozstaw_drenow = number_or(Form1.e_DistanceBetweenPipes, 1.5);
    opcja_wys_drenaz_zwir = number_or(Form1.e_GravelLayerHeight, 0.3);
    opcja_przekroj_szerokosc_rozkopu = number_or(t.e_SumpHollow, 0.0);
    opcja_odstep = static_cast<uint8_t>(integer_or(t.e_odstep, 15, max8));
    opcja_przepad_od = static_cast<uint16_t>(integer_or(t.e_AutoBackdrop, 500, max16));
    opcja_TableTitleColumnWidth = static_cast<uint8_t>(integer_or(t.e_TableTitleColumnWidth, 0, max8));
    opcja_TrimLength = number_or(t.e_TrimSections, 2000.0);
    opcja_draw_axis_from = static_cast<uint16_t>(integer_or(t.e_DrawAxisFrom, 0, max16));
    opcja_AODDistanceFrom = number_or(t.e_AODDistanceFrom, 6.0);
}

void take_lists_and_spins()
{
    const TopcjeState &t = topcje;
    opcja_AODDependency = static_cast<uint8_t>(item_or_zero(t.cb_AODDependency, TopcjeState::cb_AODDependency_items().size()));
    opcja_SymbolSizeRatio = static_cast<uint8_t>(TopcjeState::se_SymbolSize_range.clamp(t.se_SymbolSize));
    // Derived from the value just clamped, so it has to follow the line above.
    wspolczynnik_symboli = symbol_size_factor(opcja_SymbolSizeRatio);
    opcja_dane_wys = static_cast<uint8_t>(TopcjeState::se_wys_range.clamp(t.se_wys));
    opcja_zaokrag = static_cast<uint8_t>(item_or_zero(t.cb_dokl, TopcjeState::cb_dokl_items().size()));
}

void take_derived(OptionCopyLinks &links)
{
    const TopcjeState &t = topcje;
    // Minutes to milliseconds: 10 becomes 600000, the timer's start value.
    Form1.t_Save.Interval = TopcjeState::se_AutoSave_range.clamp(t.se_AutoSave) * 60000;
    links.set_plik_ustawien(t.l_FileSettings.Hint);
    // Passes list positions, so the order of both unit lists must agree with flow_unit_factor.
    przelicznik_przeplywu = flow_unit_factor(t.cb_FlowUnitV, t.cb_FlowUnitT);
    opcja_calc_column_formula = t.e_CalcColumnFormula;
    Form1.a_SewageTreatmentPlant.Checked = t.cb_ShowSewageTreatTab;
    opcja_kolor_tla_automatu = t.p_AutoColor;
    // Puts the edited lists into effect. The text in mm is not read here, so it must already be in
    // the edit copy.
    najczestsze_wartosci = najczestsze_wartosci_edycja;
    // Rebuilt from the first column of the fonts grid, leaving out title row 0.
    media_kolizji.clear();
    for (int row = 1; row < t.sag_CrossingsFonts.row_count(); ++row)
        media_kolizji.append(ascii_lower(t.sag_CrossingsFonts.cell(0, row)));
}

// A width cell holds digits only; a number too large for a width is kept at the largest
// width, and a text that is still no number is reported and leaves the width as it was.
void take_column_width(OptionCopyLinks &links, int code, const QString &text)
{
    // An empty cell keeps the old width and gives no message.
    if (text.isEmpty())
        return;
    long long width = 0;
    if (!platform::parse_int(text, &width)) {
        platform::ui().error(QStringLiteral("Niepoprawny format danych: \r\" %1 \"").arg(text));
        return;
    }
    links.set_column_width(code, static_cast<int>(std::clamp<long long>(width, 0, std::numeric_limits<uint16_t>::max())));
}

// Rows 1 to 27 of the column grid into the column tables; true when some decimals changed.
bool take_data_table(OptionCopyLinks &links)
{
    const StringGridState &grid = topcje.sag_DataTable;
    // A grid with another row count was not laid out by fill_data_table, so the column tables stay
    // untouched.
    if (grid.row_count() != data_table_rows)
        return false;
    bool changed = false;
    for (int row = 1; row < data_table_rows; ++row) {
        const int code = code_at_slot(links, row - 1);
        if (code < 0)
            continue;
        links.set_column_caption(code, grid.cell(2, row));
        links.set_column_unit(code, grid.cell(3, row));
        // The decimals are the text length less two, for the leading digit and the point: "0.00"
        // gives 2. "0" and an empty cell would go below zero and give 0.
        const int decimals = std::max<int>(grid.cell(4, row).size() - 2, 0);
        // Compared before the new value is stored, or no change would ever be seen.
        if (decimals != links.column_decimals(code))
            changed = true;
        links.set_column_decimals(code, decimals);
        take_column_width(links, code, grid.cell(5, row));
    }
    return changed;
}

} // namespace

bool contr2var(OptionCopyLinks &links)
{
    bool changed = take_trench_rules();
    take_numbers();
    take_lists_and_spins();
    take_derived(links);
    // Called as a separate statement, since `changed || take_data_table(links)` would skip storing
    // the grid once the depth rule had changed.
    if (take_data_table(links))
        changed = true;
    // Must come after take_derived, which stores the formula, and after take_data_table, which
    // writes the grid's units, including a stale one for user1.
    set_calc_column_unit(links);
    Form1.Zoombox.Color = topcje.p_BackgroundColor;
    opcja_active_row_color = topcje.p_ActiveRowColor;
    return changed;
}

// ---- unit of the computed column ----

namespace {

// Logical ids of the columns whose units the computed column may take.
enum Logical { ter = 0, dlug = 3, spad = 4, fi = 7, wez = 11, kat = 14, flow = 19, user1 = 24 };

// `fixed` is read only when `logical` is negative, so a group with a column can leave it null.
struct UnitGroup {
    QStringList texts;
    int logical; // the column whose unit the group gives, or -1 for `fixed`
    const char *fixed;
};

// "@_td_srednica" where it does not begin "@_td_srednica_m".
bool uses_diameter(const QString &formula)
{
    // The shorter placeholder is also the beginning of the longer one, so a plain search would
    // confuse them. The loop goes on past a longer one: "@_td_srednica_m+@_td_srednica" gives true
    // at the second hit.
    static const QString tag = QStringLiteral("@_td_srednica");
    for (int at = formula.indexOf(tag); at >= 0; at = formula.indexOf(tag, at + 1)) {
        if (formula.mid(at + tag.size(), 2) != QLatin1String("_m"))
            return true;
    }
    return false;
}

// One hit is enough, so several placeholders of the same group count as one kind of value.
bool unit_group_matches(const UnitGroup &group, const QString &formula)
{
    for (const QString &text : group.texts) {
        if (text == QLatin1String("@_td_srednica") ? uses_diameter(formula) : formula.contains(text))
            return true;
    }
    return false;
}

const std::vector<UnitGroup> &unit_groups()
{
    static const std::vector<UnitGroup> groups{
        {{"@_td_rzedn", "@_td_linia"}, ter, nullptr},
        {{"@_td_przeplyw"}, flow, nullptr},
        {{"@_td_spadek"}, spad, nullptr},
        {{"@_td_rura_grubosc_sciany", "@_td_srednica"}, fi, nullptr},
        {{"@_td_zaglebienie", "@_td_odleglosc", "@_td_dlugosc", "@_td_szerokosc", "@_td_srednica_m"}, dlug, nullptr},
        {{"@_td_kat"}, kat, nullptr},
        {{"@_td_rura_klasa", "@_td_rura_sdr", "@_td_rura_sn", "@_td_wspl"}, wez, nullptr},
        {{"@_td_nasyp", "@_td_objetosc_wymiany"}, -1, "m3"},
    };
    return groups;
}

} // namespace

// Units are read from the column tables at the time of the call, so this has to run again after a
// unit or the formula changes. Nothing happens when user1 has no valid slot.
void set_calc_column_unit(OptionCopyLinks &links)
{
    const int user1_code = code_of_logical(links, user1);
    if (user1_code < 0)
        return;
    QString unit = QStringLiteral("-");
    // Written first, so that an old unit does not survive an empty formula or one without a known
    // placeholder.
    links.set_column_unit(user1_code, unit);
    if (opcja_calc_column_formula.isEmpty())
        return;
    for (const UnitGroup &group : unit_groups()) {
        if (!unit_group_matches(group, opcja_calc_column_formula))
            continue;
        const QString group_unit = group.logical >= 0 ? unit_of_logical(links, group.logical) : QString(group.fixed);
        // The first matching group replaces "-" and a further one gives "?". With lengths in "m",
        // a formula using @_td_dlugosc and @_td_nasyp goes from "-" to "m" to "?". A group whose
        // own unit is "-" counts as none, so the next group still sets its unit.
        unit = unit == QLatin1String("-") ? group_unit : QStringLiteral("?");
        links.set_column_unit(user1_code, unit);
    }
}
