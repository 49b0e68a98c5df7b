/*
 * Fills the statistics window's two grids, the totals and the materials, from traport_look, and
 * leads from a statistics row to its node. statystyki_projektu has to build traport_look and the
 * profile list before FormShow fills the filter, captions and values; lb_ProfileListChange refills
 * the values for the selected item. That item decides the source: one profile, or the project's
 * totals when the last of several is chosen. A double click turns a row into a StatJump, whose
 * numbers stand in the order of pokaz's parameters, and pokaz selects the cell in the main grid.
 */
#include "mainwindow/statistics/statistics_window.h"

#include "core/columns/column_model.h"
#include "core/earthwork/pro_stat.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/helpers/text_helpers.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/records/earthwork_slots.h"
#include "core/records/network_types.h"
#include "core/records/koszt_jednostki.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "costs/zestawienie_materialow.h"
#include "files/cells/cell_text.h"
#include "files/language/caption_table.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/missing_values.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/tabs/profile_panel.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "platform/clipboard.h"
#include "platform/number_format.h"
#include "platform/ui.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace traport_logic {
namespace {

using Page = TraportState::Page;
constexpr int value_col = 2;

// Rows 0 to 3 and 11 to 14: the earthwork totals, by slot.
constexpr std::array<std::pair<int, std::size_t>, 8> earthwork_rows{{
    {0, slot::objetosc_wykopow},
    {1, slot::objetosc_obsypki},
    {2, slot::objetosc_podsypki},
    {3, slot::objetosc_nasypow},
    {11, slot::powierzchnia_darni},
    {12, slot::powierzchnia_scian},
    {13, slot::objetosc_wymiany},
    {14, slot::powierzchnia_uzbrojenia},
}};

// Rows 4 to 10 of one profile, and the node index fields of the rows that name a node.
double profile_row(const odcinek &o, int row)
{
    switch (row) {
    case 4: return o.zaglebienie_maks;
    case 5: return o.zaglebienie_min;
    case 6: return o.spadek_maks;
    case 7: return o.spadek_min;
    case 8: return o.dlugosc_pikietazu;
    case 9: return o.ilosc_odcinkow;
    case 10: return o.odcinek_maks;
    default: return 0.0;
    }
}

// Has a value for exactly the rows that names_a_node accepts; sag_StatDblClick dereferences the
// result on that ground, so the two lists have to change together.
std::optional<double> profile_row_node(const odcinek &o, int row)
{
    switch (row) {
    case 4: return o.nr_zaglebienia_maks;
    case 5: return o.nr_zaglebienia_min;
    case 6: return o.nr_spadku_maks;
    case 7: return o.nr_spadku_min;
    case 10: return o.nr_odcinka_maks;
    default: return std::nullopt;
    }
}

bool names_a_node(int row) { return row == 4 || row == 5 || row == 6 || row == 7 || row == 10; }

// The last item of a list of more than one stands for all drawn profiles.
bool all_profiles_selected()
{
    const TraportState::ComboList &list = traport.lb_ProfileList;
    return list.Items.size() > 1 && list.ItemIndex == list.Items.size() - 1;
}

// The profile of the selected item; none for the item of all profiles or a stale list.
const odcinek *selected_profile()
{
    // The pointer reaches into traport_look.profiles and is good only until traport_look is
    // replaced. Item i is taken as profile i: with three items, 0 and 1 are profiles and 2 gives
    // null.
    const int i = traport.lb_ProfileList.ItemIndex;
    if (all_profiles_selected() || i < 0 || std::size_t(i) >= traport_look.profiles.size())
        return nullptr;
    return &traport_look.profiles[std::size_t(i)];
}

void update_filter_enabled()
{
    // The filter matters only there: chosen_materials returns a single profile's own list before
    // it looks at the filter.
    traport.cb_NetworkType_Enabled = all_profiles_selected() && traport.ActivePage == Page::ts_Materials;
}

// Captions and units of the statistics rows, from the window's section of the language file.
void fill_captions()
{
    static const std::array<const char *, TraportState::stat_rows> captions{
        "Objętość wykopów",   "Objętość obsypki",  "Objętość podsypki",        "Objętość nasypów",
        "Zagłębienie dna maks.", "Zagłębienie dna min.", "Spadek maks.",       "Spadek min.",
        "Długość pikietażu",  "Ilość odcinków",    "Najdłuższy odcinek",       "Powierzchnia darni",
        "Powierzchnia ścian wykopu", "Objętość wymiany gruntu", "Powierzchnia uzbrojenia"};
    static const std::array<const char *, TraportState::stat_rows> units{
        "[m3]", "[m3]", "[m3]", "[m3]", "[m]", "[m]", "", "", "[m]", "[szt.]", "[m]", "[m2]", "[m2]", "[m3]", "[m2]"};
    for (int r = 0; r < TraportState::stat_rows; ++r) {
        traport.sag_Stat.set_cell(0, r, QString::fromUtf8(captions[std::size_t(r)]));
        traport.sag_Stat.set_cell(1, r, QString::fromUtf8(units[std::size_t(r)]));
    }
    // The built-in texts go in first so that the language table can replace them; the slope units
    // follow, because they come from jednostki_kolumn and have to win over both.
    caption_table.table(QStringLiteral("traport"), QStringLiteral("sag_Stat"), traport.sag_Stat);
    const QString slope_unit = QLatin1Char('[') + jednostki_kolumn[code_of(LogicalColumn::spad)] + QLatin1Char(']');
    traport.sag_Stat.set_cell(1, 6, slope_unit);
    traport.sag_Stat.set_cell(1, 7, slope_unit);

    traport.sag_mat.set_row(0, {QStringLiteral("Nazwa"), QString::fromUtf8("Ilość"), QStringLiteral("Jedn.")});
    caption_table.table(QStringLiteral("traport"), QStringLiteral("sag_mat"), traport.sag_mat);
}

void fill_network_filter()
{
    const QString all =
        caption_table.caption(QStringLiteral("traport"), QStringLiteral("msg_AllMedia"), QStringLiteral("wszystkie media"));
    // Item 0 stands for all networks, so the type with index n sits at item n + 1;
    // chosen_materials takes the 1 off again.
    traport.cb_NetworkType.Items = QStringList{all} + network_type_names();
    traport.cb_NetworkType.ItemIndex = 0;
}

void fill_statistics()
{
    const odcinek *o = selected_profile();
    const projekt &pr = traport_look.project;
    // The project's array is indexed by the grid row itself, so row 4 reads stat_projektu[4]. Rows
    // 6 and 7 are written here too, and overwritten below.
    for (int r = 4; r <= 10; ++r)
        traport.sag_Stat.set_cell(value_col, r, tekst_wyswietlany(o ? profile_row(*o, r) : pr.stat_projektu[std::size_t(r)], 2));
    for (const auto &[row, s] : earthwork_rows) {
        const double v = o ? o->objetosci[s] : pr.sumy_profili[s];
        traport.sag_Stat.set_cell(value_col, row, tekst_wyswietlany(v, o && row == 0 ? 3 : 2));
    }
    // The slopes in the unit of the slope list, from the values themselves rather than
    // from their two-decimal texts, so that the inverse of a small slope keeps its digits.
    for (int r : {6, 7})
        traport.sag_Stat.set_cell(value_col, r, tekst_spadku(o ? profile_row(*o, r) : pr.stat_projektu[std::size_t(r)]));
}

const std::vector<mat_stat> &chosen_materials()
{
    if (const odcinek *o = selected_profile())
        return o->materialy;
    // Filter 1 picks zestawienia_sieci[0]; item 0, or an index out of range, gives the list of the
    // whole project.
    const int filter = traport.cb_NetworkType.ItemIndex;
    if (filter >= 1 && filter <= network_type_count)
        return traport_look.project.zestawienia_sieci[std::size_t(filter - 1)];
    return traport_look.project.zestawienie;
}

void fill_materials()
{
    static const std::vector<mat_stat> none;
    // Without the check an index of -1 would reach chosen_materials and show a project list, since
    // selected_profile gives null for it too. `none` is static because `list` only refers to it.
    const std::vector<mat_stat> &list =
        traport.lb_ProfileList.ItemIndex < 0 ? none : chosen_materials();
    StringGridState &grid = traport.sag_mat;
    // One header row and at least one row below it: three materials give 4 rows, none gives 2, the
    // second left blank.
    grid.set_row_count(std::max<int>(2, int(list.size()) + 1));
    grid.clear_rows(1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const mat_main &m = list[i].dane_glowne;
        grid.set_row(int(i) + 1, {m.nazwa, platform::format_f(m.ilosc), koszt_jedn2txt(m.jednostka)});
    }
}

// Entries other than missing or unpriced cost positions, crossing clashes and nodes without
// a manhole type make the statistics unreliable.
bool statistics_blocked()
{
    for (const error_spec &e : lista_bledow)
        if (e.kod != u'k' && e.kod != u'p' && e.kod != u'l' && e.kod != u's')
            return true;
    return false;
}

} // namespace

void FormShow(bool ctrl_held)
{
    fill_network_filter();
    err_lok(0, 0);
    fill_captions();
    lb_ProfileListChange();
    if (statistics_blocked()) {
        for (int r = 0; r < TraportState::stat_rows; ++r)
            traport.sag_Stat.set_cell(value_col, r, QStringLiteral("0"));
        platform::ui().notice(with_line_breaks(read_lang_msg(
            QStringLiteral("msg_UnableToShowStatistics"),
            QString::fromUtf8("Nie można wyświetlić statystyk z powodu wykrytych błędów.%s Informacje o błędach: "
                              "menu: Narzędzia > Ostrzeżenia i błędy"))));
    }
    // lb_ProfileListChange set the filter's state for the page active before, so
    // PageControl1Change has to run once the page is chosen.
    traport.ActivePage = ctrl_held ? Page::ts_Materials : Page::ts_Stat;
    PageControl1Change();
}

void lb_ProfileListChange()
{
    update_filter_enabled();
    fill_statistics();
    fill_materials();
}

void PageControl1Change()
{
    update_filter_enabled();
    traport.sb_GoToNode_Enabled = traport.ActivePage == Page::ts_Stat && names_a_node(traport.sag_Stat.Row);
}

void sag_StatClick(int row)
{
    traport.sag_Stat.Row = row;
    traport.sb_GoToNode_Enabled = names_a_node(row);
}

std::optional<StatJump> sag_StatDblClick(int row)
{
    if (traport.ActivePage != Page::ts_Stat || !names_a_node(row))
        return std::nullopt;
    double profile = 0.0;
    double node = 0.0;
    if (all_profiles_selected()) {
        profile = traport_look.project.stat_projektu_profile[std::size_t(row)];
        node = traport_look.project.stat_projektu_wezly[std::size_t(row)];
    } else if (const odcinek *o = selected_profile()) {
        profile = traport.lb_ProfileList.ItemIndex;
        node = *profile_row_node(*o, row);
    } else {
        return std::nullopt;
    }
    // The numbers are held as doubles; rounding turns 2.9999999 into 3, where a plain cast would
    // give 2.
    const auto p = static_cast<int>(std::lround(profile));
    const auto n = static_cast<int>(std::lround(node));
    // Checked against odcinki itself, which may have fewer profiles or nodes than when
    // traport_look was built.
    if (p < 0 || std::size_t(p) >= odcinki.size() || n < 0 || std::size_t(n) >= odcinki[std::size_t(p)].wezly.size())
        return std::nullopt;
    // pokaz counts these rows from one less: row 4 becomes 3, and row 10 becomes 9.
    return StatJump{n, p, row - 1};
}

bool pokaz(int wiersz, int odcinek, int k)
{
    LogicalColumn column;
    switch (k) {
    case 3:
    case 4: column = LogicalColumn::zag; break;
    case 5:
    case 6: column = LogicalColumn::spad; break;
    case 9: column = LogicalColumn::dlug; break;
    default: return false;
    }
    const std::vector<uint16_t> &tabs = Form1.tab_profile.Profiles;
    // Profiles maps tab positions to profile numbers: with {0, 2}, profile 2 is at position 1. A
    // profile without a tab ends the call before the page or selection has changed.
    const auto tab = std::find(tabs.begin(), tabs.end(), uint16_t(odcinek));
    if (tab == tabs.end())
        return false;
    // The page comes first, since przypisz_kolumny_strony has to assign its columns before the
    // search below reads uklad_kolumn.
    if (Form1.PageControl1.ActivePage != Form1State::Page::ts_Data) {
        Form1.PageControl1.ActivePage = Form1State::Page::ts_Data;
        przypisz_kolumny_strony();
    }
    const int position = int(tab - tabs.begin());
    if (position != Form1.tab_profile.TabIndex)
        tab_profile_select(position);
    // When the wanted column is not in the grid, the current column stays.
    int col = sg1.Col;
    for (int c = 0; c < uklad_kolumn.grid_columns; ++c)
        if (grid_column_slot(c) == pozycje_kolumn[column])
            col = c;
    // Node 0 is the first row below the fixed ones: with two fixed rows it is row 2.
    sg1SelectCell(col, wiersz + sg1.FixedRows);
    return true;
}

// Only the two rows whose volume rests on an assumed height have a hint; others get an empty text.
// The option's value replaces %g after the text is looked up, so a translation has to keep that
// mark.
QString sag_StatHint(int row)
{
    if (row == 1)
        return read_lang_msg(QStringLiteral("msg_StatsSidefillHeight"),
                             QString::fromUtf8("Założona wysokość obsypki: %g m plus średnica rury"))
            .replace(QStringLiteral("%g"), platform::format_general(opcja_obsypka));
    if (row == 2)
        return read_lang_msg(QStringLiteral("msg_StatsBeddingHeight"), QString::fromUtf8("Założona wysokość podsypki: %g m"))
            .replace(QStringLiteral("%g"), platform::format_general(opcja_podsypka));
    return QString();
}

QString sb_CopyToClipboardText()
{
    const StringGridState &grid = traport.ActivePage == Page::ts_Stat ? traport.sag_Stat : traport.sag_mat;
    // A grid with no more than its header row gives an empty text; otherwise the header is copied
    // along with the rows.
    if (grid.row_count() <= 1)
        return QString();
    QList<QStringList> rows;
    for (int r = 0; r < grid.row_count(); ++r)
        rows << grid.row(r);
    return tab_separated_text(rows);
}

void sb_CopyToClipboardClick() { platform::clipboard().set_text(sb_CopyToClipboardText()); }

} // namespace traport_logic

ProjectLook traport_look;

// The profile list is left as it is; its index then fails the bounds check in selected_profile.
void reset_statistics_window_state() { traport_look = ProjectLook{}; }

void statystyki_projektu()
{
    // traport_look and the profile list are replaced together, because selected_profile uses the
    // list's index in traport_look.profiles. The materials are worked out in between, on the new
    // look.
    traport_look = project_look(odcinki, biezacy_projekt);
    zestawienie_materialow(traport_look.profiles, traport_look.project, 0);
    traport.lb_ProfileList = statistics_profile_list();
}
