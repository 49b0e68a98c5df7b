/*
 * Shows annotation entries of the active profile as grid rows and writes edits back into the list.
 * otworz sets up the node filter and calls odswiez, which purges blank entries, puts those that
 * pass the filters into `sag` and records their list indexes in row_map_. Edits, pastes and drop
 * list choices go through that map to an entry, which the editor's virtual methods then change.
 * The map holds positions, so whatever inserts or erases entries must be followed by an update of
 * the map, as in wstaw, or by a new odswiez.
 */
#include "annotations/annotation_frame.h"

#include "core/editing/node_operations.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/helpers/number_helpers.h"
#include "core/model/value_pair_codec.h"
#include "core/queries/lookups.h"
#include "core/queries/node_naming.h"
#include "core/recompute/recompute_lengths.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "platform/number_format.h"
#include "platform/ui.h"

#include <algorithm>

// The body reads config_ because the parameter has already been moved from. Rows 0 and 1 take
// caption and unit, which makes row 2 the first data row.
AnnotationFrame::AnnotationFrame(Config config) : sag(1, 3, 2), config_(std::move(config))
{
    sag.set_col_count(column_count());
    for (int c = 0; c < column_count(); ++c) {
        sag.set_cell(c, 0, config_.columns[std::size_t(c)].caption);
        sag.set_cell(c, 1, config_.columns[std::size_t(c)].unit);
    }
    sag.Row = 2;
    sag.Col = first_editable_column();
}

AnnotationFrame::~AnnotationFrame() = default;

const AnnotationColumn &AnnotationFrame::column(int col) const
{
    // An index outside the table yields a column of kind computed, which is neither numeric, nor a
    // node column, nor editable. Callers can therefore test the kind without checking the range,
    // and sagAfterEdit commits nothing for it.
    static const AnnotationColumn none{{}, {}, AnnotationColumn::Kind::computed};
    return col >= 0 && col < column_count() ? config_.columns[std::size_t(col)] : none;
}

bool AnnotationFrame::numeric_column(int col) const { return column(col).kind == AnnotationColumn::Kind::number; }

int AnnotationFrame::node_column() const
{
    for (int c = 0; c < column_count(); ++c)
        if (column(c).kind == AnnotationColumn::Kind::node)
            return c;
    return -1;
}

int AnnotationFrame::first_editable_column() const
{
    for (int c = 0; c < column_count(); ++c)
        if (column(c).kind != AnnotationColumn::Kind::number_of_row)
            return c;
    return 0;
}

QString AnnotationFrame::number_text(double v) { return platform::format_fixed(v, opcja_zaokrag); }

double AnnotationFrame::node_chainage(uint16_t tab_, int n)
{
    // Also catches the -1 that an empty node filter passes in, giving chainage 0.
    if (tab_ >= odcinki.size() || n < 0 || std::size_t(n) >= odcinki[tab_].wezly.size())
        return 0.0;
    return odcinki[tab_].wezly[std::size_t(n)].odl;
}

// ---- opening ----

bool AnnotationFrame::otworz()
{
    if (Form1.PageControl1.ActivePage != Form1State::Page::ts_Data)
        return false;
    if (aktywny_profil >= odcinki.size() || odcinki[aktywny_profil].wezly.size() < 2) {
        platform::ui().notice(read_lang_msg(QStringLiteral("msg_AddNodesFirst"),
                                            QStringLiteral("Najpierw należy w tabeli Dane dodać przynajmniej dwa węzły.")));
        return false;
    }
    // The order matters: odswiez reads the filter set by przygotuj_wezly, and with both filter
    // indexes still at -1 it would show no entry.
    prepare_opening();
    kasowanie_pustych();
    przygotuj_wezly();
    odswiez_odl(aktywny_profil, config_.odl_kind);
    odswiez(aktywny_profil);
    sag.Row = 2;
    sag.Col = first_editable_column();
    return true;
}

void AnnotationFrame::przygotuj_wezly()
{
    cb_wez.clear();
    if (aktywny_profil < odcinki.size()) {
        cb_wez = tworz_liste_wezlow(aktywny_profil).split(QStringLiteral("\r\n"));
        // A list text that ends in CR LF splits into one empty item too many. It is dropped so
        // that the last index stands for a node.
        if (!cb_wez.isEmpty() && cb_wez.last().isEmpty())
            cb_wez.removeLast();
    }
    cb_wez_1 = cb_wez.isEmpty() ? -1 : 0;
    cb_wez_2 = cb_wez.isEmpty() ? -1 : int(cb_wez.size()) - 1;
}

bool AnnotationFrame::filter_shows_all() const
{
    // With ten nodes the pairs 0/9 and 9/0 both cover the profile. With no nodes both indexes are
    // -1 and the answer is false.
    const int last = int(cb_wez.size()) - 1;
    return (cb_wez_1 == 0 && cb_wez_2 == last) || (cb_wez_1 == last && cb_wez_2 == 0);
}

// ---- refresh ----

void AnnotationFrame::fill_number_column(int row)
{
    // Counts shown rows, not list positions: row 2 reads 1 even when a filter hides the first
    // entries.
    if (column(0).kind == AnnotationColumn::Kind::number_of_row)
        sag.set_cell(0, row, QString::number(row - 1));
}

// The grid is cut back to one blank row and then grown by a row per entry that passes, so texts
// and row_map_ are built in step: row_map_[k] belongs to grid row k + 2.
void AnnotationFrame::odswiez(uint16_t tab_, bool czysc_puste)
{
    tab = tab_;
    pusta_tabela = true;
    sag.set_row_count(3);
    sag.clear_rows(2);
    row_map_.clear();
    // The purge comes before the count below, since it shortens the list and shifts the indexes.
    if (czysc_puste)
        usun_puste(tab_);

    const std::size_t n = liczba(tab_);
    if (tab_ < odcinki.size())
        refreshed_nodes_.emplace(tab_, node_id_index(odcinki[tab_]));
    // Drops the node index however the method is left, an exception included. Kept longer, it
    // could answer node_index from nodes that have since changed; without it node_index falls back
    // to node_id2idx.
    const struct Forget {
        std::optional<std::pair<uint16_t, IdIndex>> &nodes;
        ~Forget() { nodes.reset(); }
    } forget{refreshed_nodes_};
    const bool active = tab_ == aktywny_profil && cb_wez_1 >= 0 && cb_wez_2 >= 0;
    const bool all = filter_shows_all();
    // Filter items stand in node order, so their positions serve as node indexes. Taking min and
    // max lets the two combos be set either way round: 5 and 2 give the stretch from node 2 to
    // node 5.
    const double from = node_chainage(tab_, std::min(cb_wez_1, cb_wez_2));
    const double to = node_chainage(tab_, std::max(cb_wez_1, cb_wez_2));
    int row = 2;
    for (std::size_t i = 0; active && i < n; ++i) {
        const Place p = place(tab_, i);
        const double s = *p.pikieta_wezla + *p.odleglosc;
        // Entries attached to no node (id 0) pass the node filter whatever its range; the editor's
        // own filters still apply to them.
        if (!(*p.wezel_id == 0 || all || (from <= s && s <= to)) || !passes_filters(tab_, i))
            continue;
        sag.set_row_count(std::max(3, row + 1));
        odswiez_1(i, row, tab_);
        fill_number_column(row);
        fill_row(i, row, tab_);
        row_map_.push_back(i);
        ++row;
    }
    pusta_tabela = row == 2;
    // Row 2 then maps to one past the last entry, so callers must compare a mapped index with
    // liczba before using it.
    if (pusta_tabela)
        row_map_.assign(1, n);
    delete_enabled = !pusta_tabela;
    add_enabled = no_filter();
    // The table may have become shorter: a cursor on row 7 with two entries shown goes to row 3.
    sag.Row = std::clamp(sag.Row, 2, last_row());
    after_refresh(row - 2);
}

int32_t AnnotationFrame::node_index(uint16_t tab_, uint16_t id) const
{
    if (refreshed_nodes_ && refreshed_nodes_->first == tab_) {
        const std::optional<uint16_t> found = refreshed_nodes_->second.index_of(id);
        return found ? int32_t(*found) : -1;
    }
    return node_id2idx(tab_, id, odcinki);
}

void AnnotationFrame::usun_puste(uint16_t tab_)
{
    // Runs from the end so that an erase moves only entries already looked at. With blanks at 1
    // and 2, entry 2 goes first and entry 1 keeps its index.
    for (std::size_t i = liczba(tab_); i-- > 0;)
        if (pusty(tab_, i))
            erase_entry(tab_, i);
}

// Place holds pointers into the record, so this display step also changes the entry: it renews the
// cached chainage and clears an id that no longer resolves.
void AnnotationFrame::odswiez_1(std::size_t i, int k, uint16_t tab_)
{
    const int nc = node_column();
    Place p = place(tab_, i);
    if (*p.wezel_id == 0) {
        sag.set_cell(nc, k, QString());
        return;
    }
    const int32_t idx = node_index(tab_, *p.wezel_id);
    // The node is gone from the profile, so the entry is detached. Its cached chainage keeps the
    // last value.
    if (idx < 0) {
        *p.wezel_id = 0;
        sag.set_cell(nc, k, QString());
        return;
    }
    const wezel &w = odcinki[tab_].wezly[std::size_t(idx)];
    // A node without a name is shown by its position counted from 1, index 2 as "nr 3"; node_named
    // accepts the same text back.
    sag.set_cell(nc, k, w.wez.isEmpty() ? QStringLiteral("nr %1").arg(idx + 1) : w.wez.text());
    *p.pikieta_wezla = w.odl;
}

std::optional<std::size_t> AnnotationFrame::entry_of_row(int row) const
{
    if (row < 2 || std::size_t(row - 2) >= row_map_.size())
        return std::nullopt;
    return row_map_[std::size_t(row - 2)];
}

// ---- entries ----

bool AnnotationFrame::usun(uint16_t tab_, std::size_t wez, bool bez_potwierdzenia)
{
    if (wez >= liczba(tab_))
        return false;
    if (!bez_potwierdzenia) {
        // Checked only on the asking path, so deletions without a question still work while a cell
        // is being edited.
        if (editing)
            return false;
        const QString q = fill_placeholders(read_lang_msg(config_.delete_question_key, config_.delete_question),
                                            {QStringLiteral("\r"), description(tab_, wez)});
        if (platform::ui().ask(q, platform::Buttons::YesNo) != platform::Answer::Yes)
            return false;
    }
    erase_entry(tab_, wez);
    return true;
}

void AnnotationFrame::first_entry()
{
    if (!pusta_tabela)
        return;
    pusta_tabela = false;
    // row 2 maps to the index the new entry gets, unless an append already made it
    const std::size_t n = liczba(aktywny_profil);
    if (row_map_.empty())
        row_map_.assign(1, n);
    // After an append on the empty table row_map_[0] is already below the list length, and no
    // second entry is made. Otherwise it equals the length and the blank goes in exactly there.
    if (row_map_[0] >= n)
        insert_blank(aktywny_profil, n, 1);
}

void AnnotationFrame::wstaw(bool na_koncu)
{
    const uint16_t t = aktywny_profil;
    const std::size_t n = liczba(t);
    if (na_koncu) {
        // With an empty list, entries 0 and 1 are made for rows 2 and 3, and the cursor ends on
        // row 3. pusta_tabela stays set until first_entry clears it.
        if (pusta_tabela && (n == 0 || !append_one_on_hidden())) {
            // the blank row 2 becomes an entry too
            insert_blank(t, n, 2);
            row_map_ = {n, n + 1};
            sag.set_row_count(4);
        } else if (pusta_tabela) {
            insert_blank(t, n, 1);
            row_map_ = {n};
            sag.set_row_count(3);
        } else {
            insert_blank(t, n, 1);
            row_map_.push_back(n);
            sag.set_row_count(sag.row_count() + 1);
        }
        sag.Row = last_row();
    } else {
        const int r = std::clamp(sag.Row, 2, last_row());
        // Treats the row as a list position, row 5 as entry 3, which holds only while the whole
        // list is shown; odswiez sets add_enabled from no_filter accordingly.
        const std::size_t at = std::min(std::size_t(r - 2), n);
        insert_blank(t, at, pusta_tabela ? 2 : 1);
        if (!pusta_tabela)
            sag.insert_row(r);
        else
            sag.set_row_count(4);
        row_map_.clear();
        for (int row = 2; row < sag.row_count(); ++row)
            row_map_.push_back(std::size_t(row - 2));
        // rows below keep their entries: with the whole list shown the map is the identity
        sag.Row = r;
    }
    for (int c = 0; c < column_count(); ++c)
        sag.set_cell(c, sag.Row, QString());
    // An insertion shifts the rows below it, so the running numbers are written anew for the whole
    // table.
    for (int row = 2; row < sag.row_count(); ++row)
        fill_number_column(row);
    delete_enabled = true;
}

bool AnnotationFrame::add_clicked()
{
    // Nothing is inserted yet: the entry comes from first_entry once an edit is committed, so a
    // cancelled edit leaves the list as it was.
    if (pusta_tabela)
        return true;
    wstaw(false);
    return false;
}

void AnnotationFrame::delete_clicked()
{
    if (editing || liczba(aktywny_profil) == 0)
        return;
    const int r = sag.Row;
    if (const auto i = entry_of_row(r); i && *i < liczba(aktywny_profil))
        usun(aktywny_profil, *i, false);
    // Runs even when the question was answered with no, so blank entries are purged in either
    // case.
    odswiez(aktywny_profil);
    // The cursor stays on the same row and so meets the following entry, or goes up one when the
    // last row was deleted.
    sag.Row = std::min(r, last_row());
}

bool AnnotationFrame::Move(int new_idx)
{
    if (editing || !config_.can_move || !no_filter())
        return false;
    const int r = sag.Row;
    const bool down = new_idx > r && r < last_row();
    const bool up = new_idx < r && r > 2;
    if (!(down || up) || new_idx < 2 || new_idx > last_row())
        return false;
    const auto a = entry_of_row(r);
    const auto b = entry_of_row(new_idx);
    if (!a || !b || *a >= liczba(aktywny_profil) || *b >= liczba(aktywny_profil))
        return false;
    swap_entries(aktywny_profil, *a, *b);
    // Blank entries are kept in this refresh. Purging them could shift the rows, and new_idx would
    // no longer be the moved entry's row.
    odswiez(aktywny_profil, false);
    sag.Row = std::min(new_idx, last_row());
    return true;
}

bool AnnotationFrame::copy_to_neighbour(bool down)
{
    const int r = sag.Row;
    const int other = down ? r + 1 : r - 1;
    if (other < 2 || other > last_row())
        return false;
    const auto from = entry_of_row(r);
    const auto to = entry_of_row(other);
    const std::size_t n = liczba(aktywny_profil);
    if (from && to && *from < n && *to < n)
        copy_field(sag.Col, *from, *to);
    // Shows the changed neighbour and restores the cursor to the source row. The result is true
    // even if copy_field declined the column.
    odswiez(aktywny_profil);
    sag.Row = std::min(r, last_row());
    return true;
}

// ---- editing ----

bool AnnotationFrame::number_refused(int col, const QString &text) const
{
    if (!holds_measures(col) || text.isEmpty())
        return false;
    // Text that does not read as numbers is not refused here; it goes on to the commit.
    const std::optional<dwie_wart> pair = pair_if_numbers(text);
    return pair && beyond_measures(*pair);
}

void AnnotationFrame::show_row_again(int row)
{
    const auto i = entry_of_row(row);
    if (!i || *i >= liczba(aktywny_profil))
        return;
    odswiez_1(*i, row, aktywny_profil);
    fill_row(*i, row, aktywny_profil);
}

void AnnotationFrame::sagAfterEdit(int col, int row, const QString &text)
{
    if (aktywny_profil >= odcinki.size())
        return;
    // Must come first: on an empty table row 2 has no entry before this, and neither the commit
    // nor show_row_again would find one.
    first_entry();
    if (number_refused(col, text)) {
        platform::ui().error(number_format_error_text(text));
        show_row_again(row);
        return;
    }
    QString value = text;
    // Normalised before it is stored, so the grid and commit_cell get the same text.
    if (numeric_column(col) && !value.isEmpty())
        value = zaokr(popraw_separator(value), opcja_zaokrag);
    sag.set_cell(col, row, value);
    const auto i = entry_of_row(row);
    if (!i || *i >= liczba(aktywny_profil))
        return;
    const AnnotationColumn::Kind kind = column(col).kind;
    if (kind == AnnotationColumn::Kind::node) {
        commit_node(*i, row, value);
        return;
    }
    // An emptied number cell leaves the entry's field unchanged.
    if ((numeric_column(col) && value.isEmpty()) || kind == AnnotationColumn::Kind::number_of_row ||
        kind == AnnotationColumn::Kind::computed)
        return;
    // commit_cell is not given the row, so it is set beforehand.
    commit_row = row;
    commit_cell(*i, col, value);
    after_commit(*i, col, row);
}

QChar AnnotationFrame::filtr_klawisza(int col, QChar key, const QString &cell) const
{
    // A node cell takes up to five characters; from then on only backspace (8) and Enter (13)
    // pass. The test for col >= 0 matters when node_column is -1.
    if (col == node_column() && col >= 0)
        return cell.size() > 4 && key != QChar(8) && key != QChar(13) ? QChar() : key;
    return numeric_column(col) ? filtr_liczby(key, cell) : key;
}

QStringList AnnotationFrame::drop_list_items(int col) const
{
    if (col >= 0 && col == node_column())
        return cb_wez;
    return {};
}

int AnnotationFrame::drop_list_match(const QStringList &items, const QString &text)
{
    if (items.isEmpty())
        return -1;
    if (text.isEmpty())
        return 0;
    const QString t = text.toLower();
    for (int i = 0; i < items.size(); ++i)
        if (items[i].toLower().startsWith(t))
            return i;
    return -1;
}

void AnnotationFrame::apply_drop_list(int item)
{
    const int col = sag.Col;
    const QStringList items = drop_list_items(col);
    // Checked before first_entry, so an invalid choice does not create an entry.
    if (item < 0 || item >= items.size())
        return;
    first_entry();
    // The node is taken by its position, not its caption, so the right one is attached even when
    // two share a name.
    if (col == node_column()) {
        const auto i = entry_of_row(sag.Row);
        const int n = node_of_list_item(item);
        if (i && *i < liczba(aktywny_profil) && n >= 0 && std::size_t(n) < odcinki[aktywny_profil].wezly.size())
            attach_node(*i, sag.Row, n);
        return;
    }
    sagAfterEdit(col, sag.Row, items[item]);
}

// Stores the node's id rather than its index n, so the link survives a change of node positions. n
// must be a valid index, which both callers ensure.
void AnnotationFrame::attach_node(std::size_t i, int row, int n)
{
    *place(aktywny_profil, i).wezel_id = odcinki[aktywny_profil].wezly[std::size_t(n)].id;
    odswiez_1(i, row, aktywny_profil);
    fill_row(i, row, aktywny_profil);
}

int AnnotationFrame::node_named(const QString &text) const
{
    if (aktywny_profil >= odcinki.size() || text.isEmpty())
        return -1;
    const std::vector<wezel> &nodes = odcinki[aktywny_profil].wezly;
    // Returns the first node in list order that satisfies the test. The passes below go from
    // strict to loose: with nodes "A1" and "a1", typing "a1" finds the second, while a single pass
    // ignoring case would stop at the first.
    const auto find = [&](auto names) -> int {
        for (std::size_t n = 0; n < nodes.size(); ++n)
            if (names(n))
                return int(n);
        return -1;
    };
    int n = find([&](std::size_t k) { return !nodes[k].wez.isEmpty() && nodes[k].wez == text; });
    if (n < 0)
        n = find([&](std::size_t k) {
            return !nodes[k].wez.isEmpty() && nodes[k].wez.compare(text, Qt::CaseInsensitive) == 0;
        });
    // The filter list may be shorter than the node list, hence the bound on k.
    if (n < 0)
        n = find([&](std::size_t k) { return k < std::size_t(cb_wez.size()) && cb_wez[qsizetype(k)] == text; });
    if (n < 0)
        n = find([&](std::size_t k) {
            return nodes[k].wez.isEmpty() && text.compare(QStringLiteral("nr %1").arg(k + 1), Qt::CaseInsensitive) == 0;
        });
    return n;
}

void AnnotationFrame::commit_node(std::size_t i, int row, const QString &text)
{
    const QString name = text.trimmed();
    // An emptied cell gives no message and does not detach the node; the row is just shown again.
    if (!name.isEmpty()) {
        if (const int n = node_named(name); n >= 0) {
            attach_node(i, row, n);
            return;
        }
        platform::ui().error(fill_placeholders(
            read_lang_msg(QStringLiteral("msg_NodeNotInProfile"), QStringLiteral("W profilu nie ma węzła \"%s\".")),
            {name}));
    }
    // the cell shows the entry's node again
    odswiez_1(i, row, aktywny_profil);
    fill_row(i, row, aktywny_profil);
}

bool AnnotationFrame::cell_editable(int col, int) const
{
    const AnnotationColumn::Kind kind = column(col).kind;
    return kind == AnnotationColumn::Kind::text || kind == AnnotationColumn::Kind::number ||
           kind == AnnotationColumn::Kind::node;
}

AnnotationCellStyle AnnotationFrame::cell_style(int, int) const { return {}; }

QString AnnotationFrame::cell_hint(int, int) const { return {}; }

// ---- the clipboard ----

QString AnnotationFrame::range_text(int left, int top, int right, int bottom) const
{
    QStringList rows;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c)
            cells << sag.cell(c, r);
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows.join(QStringLiteral("\r\n"));
}

void AnnotationFrame::paste_text(int col, int row, const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Copied text often ends in a line break, which would otherwise count as one more, empty line
    // and overwrite the row below.
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    const QStringList lines = t.split(QLatin1Char('\n'));
    // The numbers refused are told once, by the first of them; the other cells are taken.
    QString refused;
    for (int l = 0; l < lines.size() && row + l <= last_row(); ++l) {
        const QStringList cells = lines[l].split(QLatin1Char('\t'));
        for (int c = 0; c < cells.size() && col + c < column_count(); ++c) {
            if (!cell_editable(col + c, row + l) || column(col + c).kind == AnnotationColumn::Kind::node)
                continue;
            // Tested here although sagAfterEdit tests it too, since that would show a message for
            // each refused cell.
            if (number_refused(col + c, cells[c])) {
                if (refused.isEmpty())
                    refused = cells[c];
                continue;
            }
            sagAfterEdit(col + c, row + l, cells[c]);
        }
    }
    if (!refused.isEmpty())
        platform::ui().error(number_format_error_text(refused));
}
