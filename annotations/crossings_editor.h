#pragma once
#include "annotations/annotation_frame.h"
#include "core/records/kolizja.h"
#include "templates/tag_engine.h"

#include <memory>

// The crossings editor "Edytor kolizji" (`Ttkolizje`): the table of the active profile's
// crossings on the common frame, with a medium filter, the pipe-ordinate mode of its
// ordinate and depth columns, the crossing clipboard, links to nodes of other profiles and
// the clearance of each row. Columns: 0 medium, 1 diameter or width (a pair "d/D"), 2
// ordinate, 3 label, 4 node, 5 distance, 6 H, 7 depth, 8 pipe bottom, 9 planned, 10 to be
// removed, 11 height, 12 angle. The window is annotations/ui/ttkolizje.h.
class Ttkolizje : public AnnotationList<kolizja, CrossingList> {
public:
    enum Column { c_medium, c_srednica, c_rzedna, c_opis, c_wezel, c_odleglosc, c_h, c_zaglebienie, c_rzedna_rury,
                  c_projektowana, c_do_usuniecia, c_wysokosc, c_kat, column_total };

    Ttkolizje();

    // The medium filter `cb_medium` (a crossing is shown when its medium holds the text)
    // and the items of its drop-down (the media in use, set when the window shows).
    QString cb_medium;
    QStringList cb_medium_items;
    // The status panel: shown rows "/" crossings.
    QString sb_text;

    kolizja czysty_wpis() const override;
    bool no_filter() const override;

    // Table refresh and one-row refresh (the row refresh derives the ordinate or the depth,
    // the pipe bottom and the clearance, and stores them in the crossing).
    void odswiez_kolizje(uint16_t tab_) { odswiez(tab_); }
    void odswiez(uint16_t tab_, bool czysc_puste = true) override;
    void odswiez_1(std::size_t i, int k, uint16_t tab_) override;
    void odswiez_1_kolizje(std::size_t i, int k, uint16_t tab_) { odswiez_1(i, k, tab_); }

    // The label of crossing nr of profile nr_tab with its placeholders filled.
    static QString uzupelnij_opis(const QString &opis, std::size_t nr, uint16_t nr_tab,
                                  const TagProject &project);
    // The clearance check of profile tab_ for the drawing.
    static void przelicz_kolizje(uint16_t tab_);
    // Removes the link of crossing kol_idx_; with odswiez_ the cursor row is refreshed.
    void usun_polaczenie_kolizji(uint16_t tab_, std::size_t kol_idx_, bool odswiez_);

    // Window events: the media of the medium filter; the cursor back on the first cell.
    void FormShow();
    void FormClose();

    // ---- commands of the table (the cursor row's crossing) ----
    // The empty-table rule: while the table is empty, the blank crossing is made for row 2.
    void ensure_entry() { first_entry(); }
    void kopiuj();       // "Kopiuj kolizję"
    void wytnij();       // "Wytnij kolizję": copy, then delete with the question
    bool wklej();        // "Wklej kolizję": the clipboard over the row's crossing
    void kopiuj_wartosc(); // "Kopiuj wartość": the cell's text to the system clipboard
    void wklej_wartosc();  // "Wklej wartość": the system clipboard into the cell, committed
    void usun_polaczenie(); // "Usuń połączenie"
    void mi_AutomaticClick(); // "Automat"
    void rg_PipeOrdinateModeClick(int mode);

    // The states of the popup's items when it opens.
    struct PopupState {
        bool copy = false, cut = false, paste = false, copy_value = false, unlink = false, link = false,
             automat = false;
    };
    PopupState pm_kolizjePopup() const;

    // `sagCanEdit`: a linked crossing's medium, dimensions, ordinate, depth and height come
    // from the other profile.
    bool cell_editable(int col, int row) const override;

    QChar filtr_klawisza(int col, QChar key, const QString &cell) const override;
    QStringList drop_list_items(int col) const override;
    AnnotationCellStyle cell_style(int col, int row) const override;
    QString cell_hint(int col, int row) const override;

protected:
    bool pusty(uint16_t tab_, std::size_t i) const override;
    void commit_cell(std::size_t i, int col, const QString &text) override;
    void after_commit(std::size_t i, int col, int row) override;
    bool copy_field(int col, std::size_t from, std::size_t to) override;
    QString description(uint16_t tab_, std::size_t i) const override;
    bool passes_filters(uint16_t tab_, std::size_t i) const override;
    void prepare_opening() override;
    void after_refresh(int shown) override;
    bool append_one_on_hidden() const override { return true; }
    int node_of_list_item(int item) const override { return cb_wez_1 + item; }
    void swap_entries(uint16_t tab_, std::size_t a, std::size_t b) override;

private:
    // What each row of a refresh of the table asks of the project (the project as the tags
    // read it, the point queries of its profiles), made once for the refresh; none outside.
    struct RowLookups;
    std::shared_ptr<const RowLookups> row_lookups_;

    const kolizja *shown(int row) const;
    // The cells of row k that show the crossing's own values (before anything is derived
    // from its place).
    void show_own_values(const kolizja &c, int k);
};

// The crossings editor of the program, alive for the whole run.
extern Ttkolizje tkolizje_edytor;
