#pragma once
#include "core/columns/column_ids.h"

#include <QString>
#include <bitset>
#include <cstdint>
#include <optional>

// The node-table column model: the constant column tables (by ColumnCode), the user's
// order (by GridSlot) and the maps rebuilt from that order (by LogicalColumn).

enum class ColumnAlignment : uint8_t { left, right, centre };

// Constant tables, by code.
extern const ColumnTable<ColumnCode, QString> kody_kolumn;          // "ter", "dno", ...; project-file keys
extern const ColumnTable<ColumnCode, QString> klucze_jezyka_kolumn; // language keys
extern const ColumnTable<ColumnCode, uint16_t> szerokosci_kolumn;   // default widths, px
extern const ColumnTable<ColumnCode, ColumnAlignment> wyrownanie_kolumn;
// Built-in captions, units and decimals, which the language file and the settings replace.
extern const ColumnTable<ColumnCode, QString> default_column_captions;
extern const ColumnTable<ColumnCode, QString> default_column_units;
extern const ColumnTable<ColumnCode, uint8_t> default_column_decimals;

// Current captions, units and decimals, by code.
extern ColumnTable<ColumnCode, QString> nazwy_kolumn;
extern ColumnTable<ColumnCode, QString> jednostki_kolumn;
extern ColumnTable<ColumnCode, uint8_t> miejsca_kolumn;
// Current widths in px by code; 0 = not set yet (the next layout stores the default).
extern ColumnTable<ColumnCode, uint16_t> szerokosci_kolumn_biezace;
inline auto &biezace_szerokosci_kolumn = szerokosci_kolumn_biezace;

// The user's order: by slot, the code index shown there; code + 100 = in the side panel.
// Invariant: every code occurs once and every grid entry precedes every panel entry.
using column_order = ColumnTable<GridSlot, uint8_t>;
extern const column_order kolejnosc_kolumn_domyslna; // codes 0..13 in the grid, 14..26 in the panel
extern column_order kolejnosc_kolumn;
// Whether the user arranged the columns (moved, resized) since a settings file gave the
// order and widths: that arrangement reaches the settings file at exit only.
extern bool kolumny_ulozone;

// Maps rebuilt from `kolejnosc_kolumn` by `rebuild_column_maps`.
extern ColumnTable<LogicalColumn, GridSlot> pozycje_kolumn;           // slot holding each column
extern ColumnTable<LogicalColumn, uint8_t> miejsca_dziesietne_kolumn; // decimals in use

// The slots of the text columns mat, obiekt, kom and wez.
class TextSlots {
public:
    bool contains(GridSlot s) const { return s.is_valid() && bits_.test(s.value); }
    void clear() { bits_.reset(); }
    void insert(GridSlot s)
    {
        if (s.is_valid())
            bits_.set(s.value);
    }

private:
    std::bitset<column_count> bits_;
};
extern TextSlots kolumny_tekstowe;

// Code shown in a slot of an order, and whether that slot is a side-panel row.
ColumnCode code_in_slot(const column_order &order, GridSlot slot);
bool slot_in_side_panel(const column_order &order, GridSlot slot);
// Logical column shown in a slot of the current order; none for an invalid slot.
std::optional<LogicalColumn> logical_in_slot(GridSlot slot);
// True when an edit of `edited` (a slot, or all columns) concerns logical column `l`.
bool edit_touches(GridSlot edited, LogicalColumn l);
// Number of grid slots of an order (entries below 100).
int grid_slot_count(const column_order &order);

// Checks the invariant of an order read from a settings file.
bool valid_column_order(const column_order &order);

// Rebuilds `pozycje_kolumn`, `miejsca_dziesietne_kolumn` and `kolumny_tekstowe` from
// `kolejnosc_kolumn` and `miejsca_kolumn`. An order that breaks the invariant is first
// replaced by the default order, so that every column keeps a slot.
void rebuild_column_maps();

// Captions, units, decimals, widths and order back to the built-in defaults, maps rebuilt.
void reset_column_layout();
