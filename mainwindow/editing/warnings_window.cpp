#include "mainwindow/editing/warnings_window.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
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

void select_tab(int tab)
{
    if (tab >= 0 && tab != Form1.tab_profile.TabIndex)
        tab_profile_select(tab);
}

void select_row(int row, std::optional<int> column)
{
    row = std::clamp(row, sg1.FixedRows, std::max(sg1.FixedRows, sg1.RowCount - 1));
    sg1.select_cell(column.value_or(sg1.Col), row);
}

} // namespace

void TtWarningsState::FormShow()
{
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
    const int entry = lb_err[item].section(QLatin1Char('='), 0, 0).toInt(&ok);
    if (!ok || entry < 0 || entry >= int(lista_bledow.size()))
        return std::nullopt;
    return entry;
}

const error_spec *TtWarningsState::selected() const
{
    const auto entry = entry_of(ItemIndex);
    return entry ? &lista_bledow[std::size_t(*entry)] : nullptr;
}

TtWarningsState::Jump TtWarningsState::pokaz_kom(bool dbl, bool estimate_shown)
{
    const error_spec *e = selected();
    if (!e)
        return {};
    const int tab = e->odcinek_idx;
    const int row = e->wezel_idx + sg1.FixedRows;
    switch (e->kod.unicode()) {
    case u'2':
        select_tab(tab);
        if (dbl)
            return {true, true, {}};
        select_profile_end();
        return {true, false, {}};
    case u'd':
        sg1.select_cell(e->odcinek_idx, e->wezel_idx);
        return {true, false, {}};
    case u'k':
        if (!estimate_shown)
            return {};
        return {false, false, wezel_drzewa(e->odcinek_idx)};
    case u'l':
    case u'm':
        select_tab(tab);
        select_row(row, std::nullopt);
        return {true, false, {}};
    case u'r':
    case u'u':
        select_tab(tab);
        select_row(row, 0);
        return {true, false, {}};
    case u's':
        if (const auto column = grid_column_of(LogicalColumn::obiekt)) {
            select_tab(tab);
            select_row(row, column);
            return {true, false, {}};
        }
        return {};
    default:
        return {};
    }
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
    lb_err.removeAt(ItemIndex);
    ItemIndex = std::min(ItemIndex, int(lb_err.size()) - 1);
}

void TtWarningsState::mi_Copy2Clipboard() const { platform::clipboard().set_text(lb_err.join(QStringLiteral("\r\n"))); }

QString TtWarningsState::error_log_file() { return katalog_konfiguracji + QStringLiteral("error.log"); }

bool TtWarningsState::FormClose() const
{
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
