/*
 * Holds the state behind the warnings window: the item texts, the selected index, and the rules
 * for what an entry can do. FormShow() builds the texts from lista_bledow, each beginning with its
 * entry's number, which entry_of() reads back to reach the entry. selected() rests on that lookup,
 * and the jump and the remedies rest on selected(). The texts are a snapshot, so FormShow() has to
 * run before there is anything to act on.
 */
#include "mainwindow/editing/warnings_window.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "costs/tkosztorysalias_state.h"
#include "costs/tkosztorysoptions_state.h"
#include "costs/tkosztoryspoz_state.h"
#include "mainwindow/grid/missing_values.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "platform/clipboard.h"
#include "platform/text_file.h"
#include "platform/ui.h"

TtWarningsState tWarnings;

namespace {

// The grid column of a column shown in the grid; nullopt while it is a side-panel row.
std::optional<int> grid_column_of(LogicalColumn l)
{
    const GridSlot slot = pozycje_kolumn[l];
    if (slot_in_side_panel(kolejnosc_kolumn, slot))
        return std::nullopt;
    return slot.value;
}

void select_row(int row, std::optional<int> column)
{
    // The inner max keeps the upper bound from falling below the lower one, as std::clamp
    // requires. With one fixed row, RowCount 5 allows rows 1 to 4, and RowCount 1 allows only row
    // 1.
    row = std::clamp(row, sg1.FixedRows, std::max(sg1.FixedRows, sg1.RowCount - 1));
    sg1.select_cell(column.value_or(sg1.Col), row);
}

// Where an entry points: its profile, and the grid row of its node (none for an entry
// about a whole profile).
struct EntryPlace {
    int profile = 0;
    std::optional<int> row;
};

// The place of the node or profile the entry names, wherever it stands now; nullopt when
// it is gone. An entry made without ids points where its check's indices say.
std::optional<EntryPlace> place_of(const error_spec &e)
{
    if (e.miejsce) {
        const auto target = error_target_of(e);
        if (!target)
            return std::nullopt;
        return EntryPlace{target->profile, target->node ? std::optional(*target->node + sg1.FixedRows) : std::nullopt};
    }
    // For kind 'd' the fields mean something else: wezel_idx is already a grid row, so FixedRows
    // is not added, and odcinek_idx is the column that pokaz_kom() selects.
    if (e.kod == u'd')
        return EntryPlace{int(aktywny_profil), e.wezel_idx};
    return EntryPlace{e.odcinek_idx, e.wezel_idx + sg1.FixedRows};
}

// Shows the profile of the place; false when its tab is not listed.
bool show_profile(const EntryPlace &place)
{
    return place.profile >= 0 && (place.profile == int(aktywny_profil) || tab_profile_show(uint16_t(place.profile)));
}

} // namespace

void TtWarningsState::FormShow()
{
    // Both calls can change the error list and so come before the loop, whose numbers are
    // positions in it.
    error_drop_gone();
    err_lok(0, 0);
    lb_err.clear();
    for (std::size_t i = 0; i < lista_bledow.size(); ++i)
        lb_err << QStringLiteral("%1=%2 | %3").arg(i).arg(lista_bledow[i].klucz, lista_bledow[i].tekst);
    ItemIndex = lb_err.isEmpty() ? -1 : 0;
}

std::optional<int> TtWarningsState::entry_of(int item) const
{
    if (item < 0 || item >= lb_err.size())
        return std::nullopt;
    bool ok = false;
    // Only the part before the first "=" counts, so one in the title or text does not matter:
    // "3=a=b | c" gives 3.
    const int entry = lb_err[item].section(QLatin1Char('='), 0, 0).toInt(&ok);
    if (!ok || entry < 0 || entry >= int(lista_bledow.size()))
        return std::nullopt;
    return entry;
}

// The pointer leads into lista_bledow and must not be kept across a change to that list.
const error_spec *TtWarningsState::selected() const
{
    const auto entry = entry_of(ItemIndex);
    return entry ? &lista_bledow[std::size_t(*entry)] : nullptr;
}

// An empty Jump means there was nowhere to go. The column is settled before show_profile()
// switches the tab, so an entry of kind 's' whose column is not in the grid gives up without
// moving anything.
TtWarningsState::Jump TtWarningsState::pokaz_kom(bool dbl, bool estimate_shown)
{
    const error_spec *e = selected();
    if (!e)
        return {};
    const char16_t kind = e->kod.unicode();
    if (kind == u'k' || kind == u'p') {
        if (!estimate_shown)
            return {};
        return {false, false, wezel_drzewa(e->odcinek_idx)};
    }
    if (kind != u'2' && kind != u'd' && kind != u'l' && kind != u'm' && kind != u'r' && kind != u'u' && kind != u's')
        return {};
    // An entry whose node is gone goes nowhere, rather than to the node that took its place.
    const std::optional<EntryPlace> place = place_of(*e);
    if (!place)
        return {};
    std::optional<int> column; // the grid's column stays
    if (kind == u'd')
        column = e->odcinek_idx;
    else if (kind == u'r' || kind == u'u')
        column = 0;
    else if (kind == u's' && !(column = grid_column_of(LogicalColumn::obiekt)))
        return {};
    if (!show_profile(*place))
        return {};
    if (kind == u'2') {
        // No cell is selected on a double click: the caller has the node appended and then calls
        // select_profile_end() itself.
        if (dbl)
            return {true, true, {}};
        select_profile_end();
    } else if (place->row) {
        select_row(*place->row, column);
    }
    return {true, false, {}};
}

void TtWarningsState::select_profile_end() { select_row(sg1.RowCount - 1, grid_column_of(LogicalColumn::ter)); }

bool TtWarningsState::missing_position_selected() const
{
    const error_spec *e = selected();
    return e && e->kod == QChar(u'k') && !e->tekst.isEmpty();
}

bool TtWarningsState::a_AddPositionToRMS()
{
    if (!missing_position_selected())
        return false;
    tKosztorysPoz.open_library(-1, false, selected()->tekst);
    return true;
}

bool TtWarningsState::mi_AddToIgnored()
{
    if (!missing_position_selected())
        return false;
    tKosztorysOptions.dodaj_zignorowana(selected()->tekst);
    return true;
}

void TtWarningsState::alias_written()
{
    if (ItemIndex < 0 || ItemIndex >= lb_err.size())
        return;
    // The other items keep their numbers: taking "1=..." out of three leaves "0=..." and "2=...",
    // which still lead to entries 0 and 2. ItemIndex then stands for the following item, the new
    // last one, or -1 when none is left.
    lb_err.removeAt(ItemIndex);
    ItemIndex = std::min(ItemIndex, int(lb_err.size()) - 1);
}

void TtWarningsState::mi_Copy2Clipboard() const { platform::clipboard().set_text(lb_err.join(QStringLiteral("\r\n"))); }

QString TtWarningsState::error_log_file() { return katalog_konfiguracji + QStringLiteral("error.log"); }

bool TtWarningsState::FormClose() const
{
    // An empty list counts as success and leaves a log already on disk as it is.
    if (lb_err.isEmpty() || katalog_konfiguracji.isEmpty())
        return true;
    QString error;
    if (platform::write_text_file(error_log_file(), lb_err.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                  platform::TextEncoding::Ansi, false, &error))
        return true;
    platform::ui().error(read_lang_msg(QStringLiteral("msg_ErrorLogSaveError"),
                                       QString::fromUtf8("Nie można zapisać pliku błędów:")) +
                         QLatin1Char('\n') + error_log_file() + QLatin1Char('\n') + error);
    return false;
}
