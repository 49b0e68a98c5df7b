#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The project search `TtSearch` ("Szukaj"): finds a profile or a node by a piece of its
// name and takes the main window there; for the profile join it picks a profile only;
// opened over the cost estimate window it finds an open estimate. The candidates are built
// at every showing into the dialog's own list (the autosave, which can run while the
// dialog is open, uses the shared scratch list), so they show the project as it was then
// (the nodes as it was at the first search text).
//
// A candidate is a line "a|b=text": an estimate a|-2 (its tab caption without " *" and its
// place), a profile a|-1 (its name), a node a|b, profile a and node b (its caption from
// tworz_nazwe_wezla).

// An open cost estimate as the search lists it.
struct SearchEstimate {
    QString caption; // the caption of its tab
    QString place;   // the place of the investment
};

class ProjectSearch {
public:
    struct Candidate {
        int a = 0;
        int b = 0;
        QString text;
        QString line() const; // "a|b=text"
    };
    enum class Key { Up, Down, Left, Right, Home, End, PageUp, PageDown, Enter, Escape };
    enum class Outcome { None, Close, GoTo };

    int Tag = 0;      // 0: profiles and nodes; 1: the profile join (profiles only)
    QString e_Search; // kept from one showing to the next
    int ItemIndex = -1;
    int TopIndex = 0;

    // Builds the candidates (the estimates when `estimates` holds any, else the profiles,
    // each followed in search mode by its nodes) and filters them. The nodes are listed
    // when a search text first asks for them (an empty text lists the profiles alone): the
    // window opens at once over a large project, and an opening still bringing in its
    // profiles has brought them in by the time the user types.
    void FormShow(const std::vector<SearchEstimate> &estimates = {});
    // Filters by the search text: every candidate containing it (letter case counts), or,
    // with no text, every profile (every estimate over the estimates); the first result
    // is selected.
    void e_SearchChange();

    const std::vector<Candidate> &candidates() const { return candidates_; }
    int result_count() const { return int(results_.size()); }
    const Candidate &result(int row) const { return candidates_[std::size_t(results_[std::size_t(row)])]; }
    // The line of result `row` ("a|b=text"), as the list holds it.
    QString result_line(int row) const { return result(row).line(); }
    // What result `row` shows: "[kind letter] text", the letter the first one of the menu
    // caption of its kind in the language in force: "Kosztorys", "Profil" or "Węzeł"
    // ("Estimate", "Profile", "Node").
    QString result_display(int row) const;
    bool b_GoTo_Enabled() const { return !results_.empty(); }
    // The status bar: the profile (or estimate) of the selected result.
    QString status_text() const;

    // A key in the search edit (moves the selection, wrapping; with Ctrl to the first or
    // last result) and then in the list. `page` is the number of rows a page holds.
    Outcome e_SearchKeyDown(Key key, bool ctrl, int page);
    Outcome l_ResultsKeyDown(Key key, int page);

    // Go to the selected result: selects the tab of its profile and, in search mode, makes
    // it current and the node's row the grid's current one (in the node-name column, or in
    // column 0 while that column is a side-panel row). Over the estimates it only returns
    // the estimate's index. -1 when nothing is selected.
    int b_GoToClick();

private:
    std::vector<Candidate> candidates_;
    std::vector<int> results_;
    bool estimates_ = false;
    std::vector<SearchEstimate> estimate_list_;
    bool nodes_listed_ = true; // the candidates hold the nodes of search mode

    void list_nodes();
};

// The search of the main window, from start-up to exit.
extern ProjectSearch tSearch;
void reset_project_search();
