/*
 * Carries the user's edits in the grid and the side panel into the profiles: typed values, copies
 * to a neighbour, clipboard commands, new and deleted nodes. Grid columns become slots through the
 * column layout, and grid rows become nodes by taking off `sg1.FixedRows`. Ranges are gathered as
 * CellText and go to write_cells, single typed cells to zatwierdz_komorke. The copy to a
 * neighbour, the new node and the deletion make their undo step here, built before the change and
 * recorded only once the change has succeeded.
 */
#include "mainwindow/grid/node_editing.h"

#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/editing/node_operations.h"
#include "core/editing/object_reference.h"
#include "core/creation/node_creation.h"
#include "core/editing/undo_step.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/helpers/number_helpers.h"
#include "core/model/id_index.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/state/option_globals.h"
#include "core/state/project_modified.h"
#include "core/state/sg1_state.h"
#include "mainwindow/grid/cell_range.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "platform/clipboard.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <algorithm>

namespace {

using L = LogicalColumn;

constexpr int max_typed_name = 10;

// An active profile number past the end counts as a profile without nodes, so a node index tested
// against this count also rules out indexing `odcinki` wrongly.
std::size_t node_count()
{
    return aktywny_profil < odcinki.size() ? odcinki[aktywny_profil].wezly.size() : 0;
}

std::optional<L> grid_column_logical(int col)
{
    const auto slot = grid_column_slot(col);
    return slot ? logical_in_slot(*slot) : std::nullopt;
}

// The text grid cell (col, row) shows (also in a column laid into the grid since the last
// refresh, as after the preview page, where every column stands in the side panel).
QString grid_cell(int col, int row)
{
    const auto l = grid_column_logical(col);
    return l ? sg1_cell_text(row - sg1.FixedRows, *l) : QString();
}

QString trailing_trimmed(QString text)
{
    // Tabs, CR and LF count as space, so the separators after the last filled cell of a copied
    // range go as well.
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1].isSpace() || text[end - 1].category() == QChar::Other_Control))
        --end;
    text.truncate(end);
    return text;
}

bool numeric(GridSlot slot) { return !kolumny_tekstowe.contains(slot); }

bool several_cells_selected()
{
    const Sg1State::GridRect s = sg1.Selection;
    return s.Right > s.Left || s.Bottom > s.Top;
}

// One value pasted into a selection of several cells goes into every selected cell, as
// spreadsheets do, as one command.
void fill_selection(const QString &value)
{
    const Sg1State::GridRect s = sg1.Selection;
    // The selection is cut to the rows that hold nodes: with one fixed row and 5 nodes, grid rows
    // 0 to 9 become nodes 0 to 4. Without nodes `last` is -1 and no cell is gathered.
    const int first = std::max(s.Top, sg1.FixedRows) - sg1.FixedRows;
    const int last = std::min(s.Bottom - sg1.FixedRows, int(node_count()) - 1);
    std::vector<CellText> cells;
    for (int col = s.Left; col <= s.Right; ++col) {
        const auto slot = grid_column_slot(col);
        if (!slot)
            continue;
        // Decided for each column, as one selection can cover numeric and text columns.
        const QString text = numeric(*slot) ? popraw_separator(value) : value;
        for (int node = first; node <= last; ++node)
            cells.push_back({col, node, text});
    }
    write_cells(cells);
}

} // namespace

namespace {

int profile_with_id(int idp)
{
    // Ids have 16 bits while a place holds them as int; -1 for none is caught before the cast,
    // which would make it 65535.
    const auto p = idp >= 0 ? find_profile_index(odcinki, uint16_t(idp)) : std::nullopt;
    return p ? int(*p) : -1;
}

int node_with_id(const odcinek &o, int id)
{
    const auto n = id >= 0 ? find_node_index(o, uint16_t(id)) : std::nullopt;
    return n ? int(*n) : -1;
}

} // namespace

// Ties an edit to ids instead of positions, so that commit_cell_edit finds the same node after
// others were added or deleted. A row without a node gives the profile's id with node id -1, which
// the commit accepts only for the first node of an empty profile.
CellEditPlace cell_edit_place(int node)
{
    if (aktywny_profil >= odcinki.size())
        return {};
    const odcinek &o = odcinki[aktywny_profil];
    const bool exists = node >= 0 && std::size_t(node) < o.wezly.size();
    return {int(o.idp), exists ? int(o.wezly[std::size_t(node)].id) : -1};
}

bool commit_cell_edit(const CellEditPlace &place, GridSlot slot, const QString &text)
{
    // Looked up anew at the commit: a profile or node deleted since the place was taken is not
    // found by its id, and the text is dropped.
    const int p = profile_with_id(place.profile_id);
    if (p < 0)
        return false;
    const odcinek &o = odcinki[std::size_t(p)];
    // init_odc below takes no profile number, so the place must still be the active profile, and
    // it must still be empty.
    if (place.node_id < 0) {
        // The first node of a profile without nodes, from the first value typed into it.
        if (!o.wezly.empty() || text.isEmpty() || p != int(aktywny_profil))
            return false;
        // Tested before init_odc, so that a text which cannot be stored does not leave a new node
        // behind.
        if (commit_refuses(slot, text)) {
            platform::ui().error(number_format_error_text(text));
            return false;
        }
        init_odc();
        return zatwierdz_komorke(uint16_t(p), slot, 0, text);
    }
    const int n = node_with_id(o, place.node_id);
    return n >= 0 && zatwierdz_komorke(uint16_t(p), slot, n, text);
}

bool cell_edit_may_stop(const CellEditPlace &place, GridSlot slot, const QString &text)
{
    const int p = profile_with_id(place.profile_id);
    if (p < 0)
        return commit_refuses(slot, text);
    const int n = node_with_id(odcinki[std::size_t(p)], place.node_id);
    return commit_may_stop(uint16_t(p), slot, n, text);
}

void sg1AfterEdit(int col, int row, const QString &text)
{
    const auto slot = grid_column_slot(col);
    if (slot)
        zatwierdz_komorke(*slot, row - sg1.FixedRows, text);
}

void sag_PanelAfterEdit(int panel_row, const QString &text)
{
    // The panel row only chooses the column; the node is the one in the grid's current row.
    const auto slot = panel_row_slot(panel_row);
    if (slot)
        zatwierdz_komorke(*slot, sg1.Row - sg1.FixedRows, text);
}

// Returns the key to enter, possibly changed, or QChar(0) for a key that is not accepted.
QChar sg1KeyPress(GridSlot slot, QChar key, const QString &cell_text)
{
    if (numeric(slot)) {
        const QChar separator = platform::decimal_separator();
        // Comma and point both give the separator in use, so either key can be typed on any
        // keyboard.
        if ((key == u',' || key == u'.') && key != separator)
            key = separator;
        const bool allowed = key == QChar(8) || key == QChar(13) || key == u'-' || key == u'/' ||
                             (key >= u'0' && key <= u'9') || key == u'm' || key == separator;
        if (!allowed)
            return QChar(0);
        if (key == u'/') {
            if (cell_text.contains(u'/'))
                return QChar(0);
            drugi_separator_dozwolony = 1;
        }
        if (key == separator) {
            // Each half of a pair takes one separator.
            const QString half = cell_text.mid(cell_text.lastIndexOf(u'/') + 1);
            // With a comma as separator, "1,5" takes no second one, but "1,5/2" does, as only "2"
            // is looked at. After a typed slash the flag lets one separator pass without this
            // test, and that separator clears it.
            if (drugi_separator_dozwolony == 0 && half.contains(separator))
                return QChar(0);
            drugi_separator_dozwolony = 0;
        }
        return key;
    }
    // From 10 characters on, only Backspace and a slash are still accepted in a name. The limit is
    // for typing: texts pasted by a_CellPasteExecute do not come through here.
    if (logical_in_slot(slot) == L::wez && node_count() > 0 && cell_text.size() >= max_typed_name &&
        key != QChar(8) && key != u'/')
        return QChar(0);
    return key;
}

bool copy_to_neighbour(bool down)
{
    const int node = sg1.Row - sg1.FixedRows;
    const int target = down ? node + 1 : node - 1;
    const auto l = grid_column_logical(sg1.Col);
    const auto slot = grid_column_slot(sg1.Col);
    // There is no neighbour above node 0 or below the last node; this is settled before the target
    // is cast to 16 bits.
    if (!l || !slot || target < 0 || std::size_t(target) >= node_count())
        return false;
    // A plan point copied turns the branches whose first node joins beside it: they are
    // pictured and recomputed with the copy.
    const std::vector<uint16_t> joined = *l == L::wsplx || *l == L::wsply
                                             ? profiles_joined_beside(aktywny_profil, {uint16_t(target)})
                                             : std::vector<uint16_t>{};
    UndoStep step(*slot, aktywny_profil, uint16_t(target), joined);
    // A name copied down renames the node: the manhole found by its inlet follows it, as
    // the next look would make it, and undo takes both back.
    if (*l == L::wez)
        step.keep_manholes();
    if (!kopiuj_do_sasiada(aktywny_profil, node, target, *l))
        return false;
    recompute_listed_profiles(joined);
    step.record();
    return true;
}

bool node_new_step(bool na_koncu)
{
    ProfilesStep step({aktywny_profil});
    // When no node is added, neither an undo step nor the modified mark is left.
    if (!wstaw(na_koncu))
        return false;
    step.record();
    mark_project_modified();
    return true;
}

QString cell_copy_text()
{
    const Sg1State::GridRect s = sg1.Selection;
    const bool several_columns = s.Right > s.Left;
    QString text;
    for (int row = s.Top; row <= s.Bottom; ++row) {
        for (int col = s.Left; col <= s.Right; ++col) {
            text += grid_cell(col, row);
            // The tab follows the last cell of a row too: a row of 1 and 2 gives 1, tab, 2, tab
            // and then CR LF. The trimming below removes such a tab only at the end of the whole
            // text.
            if (several_columns)
                text += u'\t';
        }
        text += QStringLiteral("\r\n");
    }
    text = trailing_trimmed(text);
    const auto l = grid_column_logical(s.Left);
    const bool single = !text.contains(QStringLiteral("\r\n")) && !text.contains(u'\t');
    // A single object is copied as its reference instead of its shown text, so that write_cells
    // can take the object over into another node. With the cell editor open, or when there is no
    // reference, the shown text stays.
    if (l == L::obiekt && node_count() > 0 && single && !sg1.EditorMode) {
        const int node = sg1.Row - sg1.FixedRows;
        if (node >= 0)
            if (const auto ref = object_reference(aktywny_profil, uint16_t(node)))
                text = *ref;
    }
    return text;
}

void a_CellCopyExecute() { platform::clipboard().set_text(cell_copy_text()); }

void a_CellCutExecute()
{
    if (node_count() == 0)
        return;
    // Copied first, as the texts are gone once write_cells has stored the empty ones.
    a_CellCopyExecute();
    const Sg1State::GridRect s = sg1.Selection;
    std::vector<CellText> cells;
    for (int row = s.Top; row <= s.Bottom; ++row)
        for (int col = s.Left; col <= s.Right; ++col)
            cells.push_back({col, row - sg1.FixedRows, QString()});
    write_cells(cells);
}

void a_CellPasteExecute()
{
    // Lines end with CR LF; text from programs that end them with LF alone is read alike.
    QString T = platform::clipboard().text();
    // The pair is replaced before the lone CR; the other way round CR LF would count as two line
    // ends.
    T.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const int R = sg1.Row;
    const int c = sg1.Col;
    const auto slot = grid_column_slot(c);
    // An empty clipboard pastes nothing (it would empty the cell).
    if (!slot || T.isEmpty())
        return;
    // A line end at the very end only closes the last line: 1, LF, 2, LF is two lines, and a
    // third, empty one would clear the cell below.
    if (T.endsWith(u'\n'))
        T.chop(1);
    const int n = int(T.count(u'\n')); // lines after the first
    init_odc();

    if (T.contains(u'\t'))
        return; // text of several columns
    // Only a single line fills the selection; several lines run down from the current cell,
    // whatever is selected.
    if (n == 0 && several_cells_selected()) {
        fill_selection(T);
        return;
    }
    bool overwrites = false;
    if (numeric(*slot))
        for (int j = 0; j < n && !overwrites; ++j) {
            if (R - sg1.FixedRows + j >= int(node_count()))
                break;
            const QString cell = grid_cell(c, R + j);
            // A cell that is empty or whose value equals `opcja_zero` is replaced without asking.
            // The first other one ends the loop, so the question comes once for the whole paste.
            overwrites = !cell.isEmpty() && wyciag(cell, PairSide::max) != double(opcja_zero);
        }
    if (overwrites) {
        const QString question = read_lang_msg(QStringLiteral("msg_MultiRowPasteQuestion"),
                                               QString::fromUtf8("Czy zastąpić istniejące dane?"));
        if (platform::ui().ask(question, platform::Buttons::YesNo) != platform::Answer::Yes)
            return;
    }
    const int first = R - sg1.FixedRows;
    if (first < 0)
        return;
    // With 5 nodes, 4 lines pasted from node 3 need 3 + 3 + 1 - 5 = 2 more nodes, which
    // write_cells adds within the same command. The max keeps a negative difference from becoming
    // a huge unsigned count.
    const std::size_t missing = std::size_t(std::max(0, first + n + 1 - int(node_count())));
    const QStringList lines = T.split(u'\n');
    std::vector<CellText> cells;
    for (int j = 0; j < int(lines.size()); ++j)
        cells.push_back({c, first + j, numeric(*slot) ? popraw_separator(lines[j]) : lines[j]});
    write_cells(cells, missing);
}

bool usun_wezel(uint16_t p, int first, int last, bool quiet)
{
    // Nothing is deleted while a cell is being edited, with or without the question.
    if (sg1.EditorMode || p >= odcinki.size() || odcinki[p].wezly.empty())
        return false;
    if (!quiet) {
        const auto cell = [](int node, L l) { return sg1_cell_text(node, l); };
        QString question;
        if (first == last) {
            // The first placeholder takes a CR, which sets the node's terrain and name apart from
            // the question.
            question = fill_placeholders(read_lang_msg(QStringLiteral("msg_NodeDeleteQuestion"),
                                                       QString::fromUtf8("Czy usunąć węzeł: %s\"%s ... %s\"?")),
                                         {QStringLiteral("\r"), cell(first, L::ter), cell(first, L::wez)});
        } else {
            QString first_name = cell(first, L::wez);
            // Only the copy shown in the question loses its star; the node's own name is
            // untouched.
            if (first_name.startsWith(u'*'))
                first_name.remove(0, 1);
            question = fill_placeholders(
                read_lang_msg(QStringLiteral("msg_NodesDeleteQuestion"),
                              QString::fromUtf8("Czy usunąć węzły: %s od \"%s ... %s\" do \"%s ... %s\"?")),
                {QStringLiteral("\r"), cell(first, L::ter), first_name, cell(last, L::ter), cell(last, L::wez)});
        }
        // "Nie" is the default: a key typed by mistake deletes nothing.
        if (platform::ui().ask(question, platform::Buttons::YesNoDefaultNo) != platform::Answer::Yes)
            return false;
    }
    // One undo step: the nodes with their manholes, tank records and crossing links.
    ProfilesStep step(profile_with_linked(p));
    if (usun_wezly(p, first, last) == 0)
        return false;
    step.record();
    return true;
}

bool a_NodeDeleteExecute()
{
    // Selection rows include the fixed rows: with one of them, rows 3 to 5 are nodes 2 to 4. The
    // last argument makes the command ask first.
    return usun_wezel(aktywny_profil, sg1.Selection.Top - sg1.FixedRows, sg1.Selection.Bottom - sg1.FixedRows, false);
}

void sg1_cell_entered()
{
    const int node = sg1.Row - sg1.FixedRows;
    // Fixed rows and rows beyond the last node have nothing to remember; the test also comes
    // before `odcinki` is indexed, which an invalid active profile would not allow.
    if (node >= 0 && std::size_t(node) < node_count())
        zapamietaj_wezel(aktywny_profil, odcinki[aktywny_profil].wezly[std::size_t(node)]);
}
