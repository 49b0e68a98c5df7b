#pragma once
#include "core/model/id_index.h"
#include "core/model/project_state.h"
#include "core/state/string_grid_state.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// One column of an annotation table.
struct AnnotationColumn {
    enum class Kind {
        number_of_row, // "Lp.": the running number, never edited
        text,
        number,        // typed numbers, normalised to the display precision
        node,          // the reference node: set only through the drop list or the node picker
        check,         // a flag shown as "ţ"/"¨", toggled, never typed
        computed,      // derived by the row refresh, never edited
    };
    QString caption; // title row 0
    QString unit;    // title row 1
    Kind kind = Kind::text;
    bool drop_list = false; // the drop list serves it while its cell editor is open
    int width = 64;         // pixels
};

// The look of one cell (the grid keeps its own where a member is unset).
struct AnnotationCellStyle {
    bool italic = false;
    bool bold = false;
    std::optional<QColor> font;
    std::optional<QColor> background;
};

// The common frame of the annotation table editors (crossings, protective tubes, terrain
// descriptions, cross sections, plot boundaries, extra terrain ordinates). An editor has
// no data of its own: it works in place on one list of the active profile, rebuilds the
// grid texts `sag` from that list and writes every committed cell straight back into it.
//
// The grid shows a subset of the entries in list order. The row map gives, for each data
// row r (from 2), the index of the entry that row shows; while the table shows nothing,
// row 2 maps to the list's length, the index a first entry gets. Every operation on a row
// goes through it. It is working data of the editor and is never stored.
//
// The window (annotations/ui) shows this object and turns keys, clicks and finished edits
// into its calls; it tells the frame whether a cell editor is open (`editing`). Calls made
// by the program (purges, deletions when a profile is split) work on the data alone.
class AnnotationFrame {
public:
    struct Config {
        QString window;            // object name of the window (translation section)
        QString caption;           // window caption
        std::vector<AnnotationColumn> columns;
        QString add_name, add_hint;       // add button: name, hint
        QString delete_name, delete_hint; // delete button
        bool can_move = false;     // move buttons, Ctrl+Up and Ctrl+Down
        QChar odl_kind;            // kind letter of odswiez_odl
        QString delete_question_key;
        QString delete_question;   // "%s" line break, then the entry's description
    };

    explicit AnnotationFrame(Config config);
    virtual ~AnnotationFrame();
    AnnotationFrame(const AnnotationFrame &) = delete;
    AnnotationFrame &operator=(const AnnotationFrame &) = delete;

    const Config &config() const { return config_; }
    int column_count() const { return static_cast<int>(config_.columns.size()); }
    const AnnotationColumn &column(int col) const;
    bool numeric_column(int col) const;
    // Whether column col takes a number or a pair of numbers, held to the measures of a
    // network: the number columns, and a text column an editor reads as a pair.
    virtual bool holds_measures(int col) const { return numeric_column(col); }
    int node_column() const;   // -1 when the editor has none
    int first_editable_column() const;

    // ---- state the window shows ----
    StringGridState sag;       // two title rows; `Col`, `Row` the cursor
    bool pusta_tabela = true;  // the grid shows no entry: one blank row 2
    QStringList cb_wez;        // the node filter's items (node captions of the active profile)
    int cb_wez_1 = -1;         // item index of "od:"
    int cb_wez_2 = -1;         // item index of "do:"
    bool add_enabled = false;
    bool delete_enabled = false;
    bool editing = false;      // set by the window: a cell editor is open
    uint16_t tab = 0;          // the profile of the last refresh

    // ---- opening ----
    // The main window's opening action: false (after the message, when there is one)
    // when the editor must not be shown. Opening changes nothing the project saves (the
    // main window makes the editor's time one undo step, which marks the project modified
    // when the entries changed).
    bool otworz();
    // Fills the node filter for the active profile: first and last node selected.
    void przygotuj_wezly();
    // The node filter covers every node (one combo on its first item, the other on its last).
    bool filter_shows_all() const;
    // No filter at all: the node filter and the editor's own filters show everything.
    virtual bool no_filter() const { return filter_shows_all(); }

    // ---- refresh ----
    // Purges blank entries (when `czysc_puste`), rebuilds the grid for profile tab_
    // (nothing is shown for another than the active profile), the row map and the buttons.
    virtual void odswiez(uint16_t tab_, bool czysc_puste = true);
    // Deletes the blank entries of profile tab_ without asking.
    void usun_puste(uint16_t tab_);
    // Resolves entry i's node into grid row k and its cached chainage, with the editor's
    // per-row values.
    virtual void odswiez_1(std::size_t i, int k, uint16_t tab_);

    // ---- the row map ----
    // Index of the entry shown on grid row `row`; none for a title row or a row past the map.
    std::optional<std::size_t> entry_of_row(int row) const;
    // Number of data rows the grid holds.
    int data_rows() const { return sag.row_count() - 2; }
    int last_row() const { return sag.row_count() - 1; }

    // ---- entries ----
    virtual std::size_t liczba(uint16_t tab_) const = 0;
    // Deletes entry `wez` of profile tab_, asking first unless `bez_potwierdzenia`; the
    // grid is not touched. A question is never asked while a cell editor is open: then
    // nothing is deleted. The program's own deletions pass `bez_potwierdzenia`. True when
    // the entry was deleted.
    bool usun(uint16_t tab_, std::size_t wez, bool bez_potwierdzenia);
    // Inserts a blank entry before the cursor row (false) or appends one (true).
    void wstaw(bool na_koncu);
    // The add button: on an empty table only asks for the cell editor on row 2 (returns
    // true then); else inserts before the cursor row.
    bool add_clicked();
    // The delete button: the cursor row's entry, with the question; then a refresh.
    void delete_clicked();
    // Swaps the cursor row's entry with the one on grid row new_idx (a neighbour) and
    // moves the cursor with it. Only without filters, never while a cell editor is open.
    bool Move(int new_idx);
    // Alt+Down (down) and Alt+Up: the current column's field into the neighbour's entry.
    bool copy_to_neighbour(bool down);

    // ---- editing ----
    // The finish-editing event: cell (col, row) now holds `text`. A text with a number
    // beyond the measures of a network (number_refused) gets the number-format message,
    // and the row shows its entry again.
    virtual void sagAfterEdit(int col, int row, const QString &text);
    // Whether column col (holds_measures) refuses `text`: a number, or either side of a
    // pair of numbers, beyond the measures of a network (beyond_measures).
    bool number_refused(int col, const QString &text) const;
    // Whether a typed character goes into cell col whose text is `cell`; the character to
    // insert, QChar() when refused.
    virtual QChar filtr_klawisza(int col, QChar key, const QString &cell) const;
    // The drop list of column col: its items (empty: no list).
    virtual QStringList drop_list_items(int col) const;
    // The item the list selects for the cell text (case-blind prefix; item 0 for an empty
    // text); -1: no item matches and the list stays hidden.
    static int drop_list_match(const QStringList &items, const QString &text);
    // Applies item `item` of the drop list shown for the cursor cell.
    virtual void apply_drop_list(int item);
    // The node of the active profile a text typed into the node column names: its name
    // (letter case ignored when no name matches exactly), its caption in the node filter,
    // or "nr " and its number for a node without a name; -1 when none.
    int node_named(const QString &text) const;
    // Whether the user may edit cell (col, row) (`sagCanEdit`): text, number and node
    // columns.
    virtual bool cell_editable(int col, int row) const;
    // Cell look and hint; only rows that show an entry have any.
    virtual AnnotationCellStyle cell_style(int col, int row) const;
    virtual QString cell_hint(int col, int row) const;

    // ---- the clipboard ----
    // Cells of a range as text: cells separated by TAB, rows by CR LF.
    QString range_text(int left, int top, int right, int bottom) const;
    // The whole grid, both title rows and column 0 included.
    QString table_text() const { return range_text(0, 0, column_count() - 1, last_row()); }
    // The grid's own paste: the clipboard text into the cells from (col, row) on, each
    // pasted cell committed. Rows past the grid are not made. The numbers refused
    // (number_refused) are left out and told in one message.
    void paste_text(int col, int row, const QString &text);

    // The chainage of node n of the active profile's filter.
    static double node_chainage(uint16_t tab_, int n);

protected:
    // The entry's place fields, present in every kind.
    struct Place {
        uint16_t *wezel_id;
        double *odleglosc;
        double *pikieta_wezla;
    };
    virtual Place place(uint16_t tab_, std::size_t i) = 0;
    virtual bool pusty(uint16_t tab_, std::size_t i) const = 0;
    virtual void erase_entry(uint16_t tab_, std::size_t i) = 0;
    // Inserts `count` blank entries at `at` (at the end when `at` is the length).
    virtual void insert_blank(uint16_t tab_, std::size_t at, std::size_t count) = 0;
    virtual void swap_entries(uint16_t tab_, std::size_t a, std::size_t b) = 0;
    // The editor's columns of a shown entry, after the one-row refresh.
    virtual void fill_row(std::size_t i, int row, uint16_t tab_) {}
    // The field of column col of the entry, from a typed cell (numbers already normalised).
    virtual void commit_cell(std::size_t i, int col, const QString &text) = 0;
    // After a commit: the editor may refresh the row (the tube editor does).
    virtual void after_commit(std::size_t i, int col, int row) {}
    // Alt+Down/Alt+Up: copies column col's field; false when the column takes no part.
    virtual bool copy_field(int col, std::size_t from, std::size_t to) = 0;
    // The entry as the delete question describes it.
    virtual QString description(uint16_t tab_, std::size_t i) const = 0;
    // Whether the entry passes the editor's own filters (after the node filter).
    virtual bool passes_filters(uint16_t tab_, std::size_t i) const { return true; }
    // The editor's preparation on opening (a terrain line).
    virtual void prepare_opening() {}
    // After the refresh: status texts and the states of further buttons.
    virtual void after_refresh(int shown) {}
    // While the table shows nothing but the list holds entries, an append makes one entry
    // for row 2 (true) rather than entries for rows 2 and 3 (false).
    virtual bool append_one_on_hidden() const { return false; }
    // Node index for item `item` of the node column's drop list.
    virtual int node_of_list_item(int item) const { return item; }
    // Attaches entry i to node n of the active profile and shows grid row `row` anew.
    void attach_node(std::size_t i, int row, int n);
    // The node column's commit: the node the typed text names is attached; a text that
    // names none is refused with a message. The row shows the entry's node either way.
    void commit_node(std::size_t i, int row, const QString &text);
    // The first-entry rule: while the table is empty, a blank entry is appended for row 2
    // (unless an append already made the entry row 2 maps to).
    void first_entry();
    // Number text of a value with the display precision.
    static QString number_text(double v);

    std::vector<std::size_t> row_map_;
    // The grid row of the cell being committed (for commit_cell and after_commit).
    int commit_row = 2;

    // The index of node `id` of profile tab_, -1 for none (node_id2idx); while the table is
    // refreshed, found in an index of that profile's nodes made once for the refresh.
    int32_t node_index(uint16_t tab_, uint16_t id) const;

private:
    void fill_number_column(int row);
    // Grid row `row` shows its entry again (nothing for a row without one).
    void show_row_again(int row);

    Config config_;
    // The profile being refreshed and the index of its nodes, during a refresh.
    std::optional<std::pair<uint16_t, IdIndex>> refreshed_nodes_;
};

// The frame over one list of `odcinek` (a vector, or a list read as one) whose records
// carry `wezel_id`, `odleglosc` and `pikieta_wezla`; the editor gives the blank record and
// the rest.
template <typename Rec, typename List = std::vector<Rec>>
class AnnotationList : public AnnotationFrame {
public:
    AnnotationList(Config config, List odcinek::*list) : AnnotationFrame(std::move(config)), list_(list) {}

    // The blank entry of the editor's kind.
    virtual Rec czysty_wpis() const = 0;

    List &items(uint16_t tab_) { return odcinki[tab_].*list_; }
    const List &items(uint16_t tab_) const { return odcinki[tab_].*list_; }
    std::size_t liczba(uint16_t tab_) const override { return tab_ < odcinki.size() ? items(tab_).size() : 0; }
    // The entry shown on grid row `row` of the active profile; nullptr when none.
    Rec *row_entry(int row)
    {
        const auto i = entry_of_row(row);
        return i && *i < liczba(aktywny_profil) ? &items(aktywny_profil)[*i] : nullptr;
    }

protected:
    Place place(uint16_t tab_, std::size_t i) override
    {
        Rec &r = items(tab_)[i];
        return {&r.wezel_id, &r.odleglosc, &r.pikieta_wezla};
    }
    void erase_entry(uint16_t tab_, std::size_t i) override { items(tab_).erase(items(tab_).begin() + long(i)); }
    void insert_blank(uint16_t tab_, std::size_t at, std::size_t count) override
    {
        items(tab_).insert(items(tab_).begin() + long(at), count, czysty_wpis());
    }
    void swap_entries(uint16_t tab_, std::size_t a, std::size_t b) override { std::swap(items(tab_)[a], items(tab_)[b]); }

private:
    List odcinek::*list_;
};
