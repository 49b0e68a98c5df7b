#pragma once
#include "core/records/kosztorysy.h"
#include "costs/przelicz.h"
#include "platform/ui.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The estimate window `TtKosztorys` ("Kosztorys") as logic reads and changes it: the tabs
// of the open estimates, the tree of the current estimate (elements and their positions),
// the summary labels, the element and position actions and the clipboard. The window
// shows what this object holds and calls its actions; it asks nothing of the widgets.

// Which half of the window the user works in: the estimate tree or the library list. The
// add, edit and delete actions go to that half.
enum class KosztorysPane { Tree, Library };

// A node of the tree: element index, and the position index or -1 for the element itself.
struct KosztorysNode {
    int element = -1;
    int position = -1;
    bool valid() const { return element >= 0; }
    bool is_position() const { return position >= 0; }
    bool operator==(const KosztorysNode &) const = default;
};

// One top-level node of the tree with the texts of its children, and which of them stand
// for positions without a price (the window marks them).
struct KosztorysTreeItem {
    QString text;
    QStringList children;
    std::vector<bool> unpriced;
};

struct KosztorysLabels {
    QString l_Descr;
    QColor l_Descr_colour = Qt::black;
    QString l_Sum;
    QString l_Unpriced; // "N pozycji bez ceny" of the current estimate; empty for none
    QString l_SumAll;
};

class TtKosztorysState {
public:
    KosztorysPane pane = KosztorysPane::Tree;
    KosztorysNode selected;       // the selected tree node
    int wybrany_element = 0;      // element of the last selected position (or added element)
    int wybrana_pozycja = 0;      // index of the last selected node within its level
    bool pozycja_w_schowku = false; // the clipboard holds a position
    koszt_pozycja schowek;        // the copied position (the clipboard of its own)
    koszt_element edytowany_element; // the copied element
    bool powielanie_pozycji = false; // set while "Powiel" runs
    QStringList lista_zignorowanych;
    QStringList tabs;             // tab captions
    QString Caption;              // the window caption
    QString l_SumAll;             // the all-estimates label as of the last computation
    int library_selected = -1;    // the selected entry of `biblioteka_knr`
    QString e_search;             // the search text of the library list
    bool mi_ShowAliases = false;  // "Pokaż powiązane pozycje"
    std::vector<int> lb_knrs;     // the entries of `biblioteka_knr` listed, in list order

    // The title in the captions ("___Trasomat___").
    QString title() const;

    // Rebuilds the tab captions and selects `active_tab` (the last one when beyond).
    void tabs_odswiez(int active_tab);
    // The texts of the current estimate's tree, numbered as the options say.
    std::vector<KosztorysTreeItem> drzewo() const;
    bool tree_has_nodes() const;
    QString node_text(const KosztorysNode &node) const;
    // Selects a node (the tree's change handler): keeps the last selected indices.
    void select(const KosztorysNode &node);
    // The summary labels of the selected node.
    KosztorysLabels etykiety() const;

    // The estimate computation with the position editor's preview; keeps l_SumAll.
    CostComputation przelicz(const EditorPreview &preview = {});

    // "Czy zapisać bieżące dane?" when the current estimate is modified and has elements;
    // Yes saves it. Cancel when the user cancelled (the question or the save).
    platform::Answer czy_zapis_kosztorys();
    // The file actions: "Zapisz" (asking for a file when the estimate has none), "Zapisz
    // jako", "Zapisz wsz.", "Otwórz"; each false when nothing was saved or opened.
    bool a_CalcSave();
    bool a_CalcSaveAs();
    void a_CalcSaveAll();
    bool a_CalcOpen();
    // The window closes: the question of unsaved estimates, and saving them on Yes.
    void close_window();
    // The program closes: the same question with Yes, No and Cancel when an open estimate
    // with elements is unsaved (No without asking otherwise); Yes saves them, asking for
    // the files of those without one. Cancel when the user cancelled the question or a
    // file dialog, or a save failed: the program then stays open.
    platform::Answer exit_query();
    // "Nowy": the save question of the current estimate, then koszt_nowy. False on Cancel.
    bool a_CalcNew();
    // Drops every open estimate.
    void koszt_nowy();
    // "Zamknij": the save question, then the current estimate leaves the tabs.
    bool a_CalcClose();
    // A tab chosen.
    void select_tab(int tab);
    // "Kosztorys ujemny": the current estimate's sign changes.
    void toggle_negative();
    // "Utwórz różnicowy": a new estimate of the merged elements of all open estimates, of
    // sign 0 so that it never counts in a later merge; it becomes current. False when
    // there is nothing to merge.
    bool a_CalcDiff();

    // "Dodaj element": appends "ELEMENT" and selects it.
    void add_element();
    // "Dodaj" on the tree: a blank position before the selected position or at the end of
    // the selected element, selected; false when the tree has no nodes.
    bool add_blank_position();
    // "Usuń ": removes the selected node (after the question when `ask`); false when
    // nothing was removed.
    bool delete_item(bool ask);
    void el_delete(int el_idx);
    void poz_delete(int el_idx, int poz_idx);
    // Clipboard.
    void copy();
    bool paste();
    bool cut();
    // Inserts `poz` at the selected place (asking "Wstawić na końcu?" on the last position
    // of an element when `ask_end`), selects it and recomputes. False when nothing is
    // selected.
    bool insert_at_selection(const koszt_pozycja &poz, bool ask_end = true);
    // Inserts the library entry `entry` with a quantity and a parameter value at the
    // selected place, its components taken from the library.
    bool insert_library_entry(int entry, double ilosc, double par1_wart);
    // Drops the position `from` onto the node `onto`: it moves there.
    bool drop_position(const KosztorysNode &from, const KosztorysNode &onto);
    // "Zeruj" (after its question) and the zeroing itself.
    bool a_CalcZero();
    void koszt_zeruj(int kos_nr);
    // "Przelicz".
    void a_CalcRecalc();
    // "Dane" closed: when the current estimate's particulars differ from `before`, the
    // estimate is marked modified; the tab captions are rebuilt.
    void particulars_closed(const projekt_dane &before);
    // The library list: refilled from `biblioteka_knr` (aliases only with the mark; with a
    // search text, the entries whose description or reference text holds it), in the order
    // of the list's texts ("0=", "1=", "10=", ...). Selects the first entry.
    void RefreshKnrList();
    // The text an entry is drawn with; italic for an alias.
    static QString library_item_text(int entry, bool *italic = nullptr);
    // Moves the selection of the list by the search field's Up and Down.
    void move_library_selection(int step);
    // "Usuń " on the library list (after its question): the entry's section leaves the
    // library file. False when nothing was removed.
    bool delete_library_entry();
    // The window caption after a click on the list.
    void library_clicked();

    // The current estimate, or nullptr.
    kosztorys *current();
    const kosztorys *current() const;
    // The current estimate, an empty one opened first when there is none (the summary of
    // the estimates then follows the list, as the next drawing would make it).
    kosztorys &current_or_new();

private:
    // Where an insertion at the selected node goes (element, place), asking "Wstawić na
    // końcu?" on the last position of an element when `ask_end`.
    std::optional<KosztorysNode> insertion_place(bool ask_end);
    void mark_modified();
    // The unsaved estimates the window's close (`exiting` false) or the program's end asks
    // about, the question, and their saving.
    static bool is_unsaved(const kosztorys &e, bool exiting);
    bool unsaved(bool exiting) const;
    static QString unsaved_question();
    bool save_unsaved(bool exiting);
    int insert_position(int el, int place, const koszt_pozycja &poz);
};

extern TtKosztorysState tKosztorys;
