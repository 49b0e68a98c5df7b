#pragma once
#include "costs/tkosztorys_state.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The node of the current estimate's tree at `index`, counting every node of the tree in
// order (an element, then its positions, then the next element); nullopt when the tree
// has fewer nodes or no estimate is open.
std::optional<KosztorysNode> wezel_drzewa(int index);

// The alias dialog `TtKosztorysAlias` as logic reads and changes it: a key the position
// library lacks is made an alias of one of its positions. The list offers the library
// positions of the unit of the estimate position the warning names (every unit when that
// position is no longer in the estimate); aliases themselves are never offered.
class TtKosztorysAliasState {
public:
    enum class Outcome { Written, Refused, NoLibrary, Failed };

    QString klucz;                 // the key the library lacks (the warning's text)
    std::optional<uint8_t> jednostka; // the unit the list is filtered by
    QString e_search;              // the search text
    std::vector<int> lb_knrs;      // the entries of `biblioteka_knr` listed, in order
    int ItemIndex = -1;            // the selected row of the list

    // Opening for the warning of key `key` about the estimate tree node `tree_index`.
    void FormShow(const QString &key, int tree_index);
    // Rebuilds the list for the search text and selects its first row.
    void e_searchChange();
    // The text a row is drawn with: catalogue reference, description and unit.
    QString item_text(int row) const;
    // Up and Down in the search field.
    void move_selection(int step);
    // OK or a double click: the section of the missing key gets "alias" = the chosen
    // position's key in the library file. A key that cannot be a section name, an alias
    // onto the key itself or onto an alias are refused with a message; a missing library
    // file writes nothing (with a message); a failed write is reported.
    Outcome b_OKClick();
};

extern TtKosztorysAliasState tKosztorysAlias;
