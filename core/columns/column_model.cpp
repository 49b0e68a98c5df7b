/*
 * Holds the column tables: fixed defaults by code, the current captions, units, decimals and order
 * that can change, and maps derived from them by logical column. An order entry is the column
 * code, plus 100 when the column is in the side panel. After any change to kolejnosc_kolumn or
 * miejsca_kolumn, rebuild_column_maps has to run, or the positions, decimals and text slots go on
 * describing the old layout.
 */
#include "core/columns/column_model.h"

namespace {
using A = ColumnAlignment;

// The parameter type accepts only arrays of exactly column_count entries. Decoding as UTF-8
// matters for the Polish letters and the degree sign.
template <typename T>
ColumnTable<ColumnCode, QString> texts(const T (&list)[column_count])
{
    ColumnTable<ColumnCode, QString> t;
    for (std::size_t i = 0; i < column_count; ++i)
        t.values[i] = QString::fromUtf8(list[i]);
    return t;
}

// Entries stand in ColumnCode order, as in all the lists below; a column added or moved in the
// enum has to change in every one of them.
constexpr const char *codes[column_count] = {
    "ter", "dno", "zag", "dlug", "spad", "pipe", "mat", "fi", "odl", "obiekt", "kom", "wez", "terp", "kat",
    "lin", "lin2", "kol", "osl", "szer", "flow", "sflow", "scale", "wsplx", "wsply", "user1", "rad", "rad_h"};

constexpr const char *column_captions[column_count] = {
    "Teren istn.", "Rzędna rury", "Zagłębienie", "Długość", "Spadek", "Rura", "Materiał",
    "Średnica", "Odległość", "Obiekt", "Komentarz", "Węzeł", "Teren proj.", "Kąt załamania",
    "Linia", "Linia2", "Kolizje", "Rury osłonowe", "Szerokość", "Przepływ z odc.", "Przepływ",
    "Skala X", "Wspł. X", "Wspł. Y", "Calc 1", "Promień gięcia V", "Promień gięcia H"};

constexpr const char *units[column_count] = {
    "m n.p.m.", "m n.p.m.", "m", "m", "%", "-", "-", "mm", "m", "-", "-", "-", "m n.p.m.", "°",
    "m n.p.m.", "m n.p.m.", "szt.", "szt.", "m", "m3/h", "m3/h", "1:", "-", "-", "?", "m", "m"};

constexpr const char *language_keys[column_count] = {
    "TerOrd", "PipeOrd", "Depth", "Length", "Slope", "Pipe", "Material", "Diameter", "Distance",
    "Object", "Comment", "Node", "GroundLevelProj", "Angle", "Line1", "Line2", "Crossings",
    "ProtectingTubes", "Width", "Flow", "SFlow", "ScaleX", "OrdX", "OrdY", "User1", "RadiusV",
    "RadiusH"};

// Slot s holds code s. Slots 0 to 13 are in the grid; from 14 on the entry gets 100 added, so slot
// 14 holds 114, column lin in the side panel.
constexpr column_order default_order()
{
    column_order o;
    for (std::size_t s = 0; s < column_count; ++s)
        o.values[s] = static_cast<uint8_t>(s < 14 ? s : s + 100);
    return o;
}

// Columns whose decimals are always 0 (texts, counts, the pipe-system id, the scale).
constexpr bool decimals_forced_zero(LogicalColumn l)
{
    using L = LogicalColumn;
    // fi is not listed: its default is also 0 decimals, but that one can be changed through
    // miejsca_kolumn.
    return l == L::pipe || l == L::mat || l == L::obiekt || l == L::kom || l == L::wez ||
           l == L::kol || l == L::osl || l == L::scale;
}
} // namespace

const ColumnTable<ColumnCode, QString> kody_kolumn = texts(codes);
const ColumnTable<ColumnCode, QString> klucze_jezyka_kolumn = texts(language_keys);
const ColumnTable<ColumnCode, uint16_t> szerokosci_kolumn = {
    {75, 75, 62, 50, 50, 30, 58, 58, 58, 105, 205, 39, 75, 75, 75, 75, 75, 75, 75, 80, 80, 50, 50, 50, 50, 50, 50}};
const ColumnTable<ColumnCode, ColumnAlignment> wyrownanie_kolumn = {
    {A::right, A::right, A::right, A::right, A::right, A::centre, A::centre, A::centre, A::right,
     A::centre, A::left, A::centre, A::right, A::right, A::right, A::right, A::centre, A::centre,
     A::right, A::right, A::right, A::right, A::right, A::right, A::right, A::right, A::right}};
const ColumnTable<ColumnCode, QString> default_column_captions = texts(column_captions);
const ColumnTable<ColumnCode, QString> default_column_units = texts(units);
const ColumnTable<ColumnCode, uint8_t> default_column_decimals = {
    {2, 2, 2, 2, 1, 0, 0, 0, 2, 0, 0, 0, 2, 3, 2, 2, 0, 0, 2, 3, 3, 0, 3, 3, 2, 2, 2}};

// Objects in one source file are initialised from top to bottom, so these copies must stay below
// the defaults, and maps_ready below everything that the rebuild reads or writes.
ColumnTable<ColumnCode, QString> nazwy_kolumn = default_column_captions;
ColumnTable<ColumnCode, QString> jednostki_kolumn = default_column_units;
ColumnTable<ColumnCode, uint8_t> miejsca_kolumn = default_column_decimals;
ColumnTable<ColumnCode, uint16_t> szerokosci_kolumn_biezace{};
bool kolumny_ulozone = false;

const column_order kolejnosc_kolumn_domyslna = default_order();
column_order kolejnosc_kolumn = default_order();

ColumnTable<LogicalColumn, GridSlot> pozycje_kolumn;
ColumnTable<LogicalColumn, uint8_t> miejsca_dziesietne_kolumn;
TextSlots kolumny_tekstowe;

namespace {
// The maps are valid from the start, for the default layout.
const bool maps_ready = (rebuild_column_maps(), true);
} // namespace

ColumnCode code_in_slot(const column_order &order, GridSlot slot)
{
    // The remainder drops the side-panel mark: 114 gives code 14. The slot must be a real one; the
    // "all columns" value 255 lies outside the table.
    return ColumnCode(order[slot] % 100);
}

bool slot_in_side_panel(const column_order &order, GridSlot slot) { return order[slot] >= 100; }

std::optional<LogicalColumn> logical_in_slot(GridSlot slot)
{
    if (!slot.is_valid())
        return std::nullopt;
    return logical_of(code_in_slot(kolejnosc_kolumn, slot));
}

bool edit_touches(GridSlot edited, LogicalColumn l)
{
    // The edited slot is compared with the present position of the column, so the answer follows
    // the user's order.
    return edited.is_all() || edited == pozycje_kolumn[l];
}

int grid_slot_count(const column_order &order)
{
    int n = 0;
    for (GridSlot s : all_of<GridSlot>())
        n += order[s] < 100 ? 1 : 0;
    return n;
}

// Accepts an order in which each of the 27 codes occurs once and no grid column follows a panel
// column. 114 passes as code 14 in the panel, while 130 fails because code 30 does not exist. The
// range test stands before seen.test, which throws for an index out of range.
bool valid_column_order(const column_order &order)
{
    std::bitset<column_count> seen;
    bool panel_started = false;
    for (GridSlot s : all_of<GridSlot>()) {
        const uint8_t v = order[s];
        const bool panel = v >= 100;
        const uint8_t code = v % 100;
        if (v >= 200 || code >= column_count || seen.test(code) || (panel_started && !panel))
            return false;
        seen.set(code);
        panel_started = panel_started || panel;
    }
    return true;
}

void rebuild_column_maps()
{
    // A bad order is replaced whole before anything else, because the loops below use its entries
    // as table indexes.
    if (!valid_column_order(kolejnosc_kolumn))
        kolejnosc_kolumn = kolejnosc_kolumn_domyslna;
    // Inverts the order. By default slot 12 holds code 12, terp, whose logical number is 18, so
    // entry 18 becomes slot 12.
    for (GridSlot s : all_of<GridSlot>())
        pozycje_kolumn[logical_of(code_in_slot(kolejnosc_kolumn, s))] = s;
    for (LogicalColumn l : all_of<LogicalColumn>())
        miejsca_dziesietne_kolumn[l] = decimals_forced_zero(l) ? 0 : miejsca_kolumn[code_of(l)];
    // The set holds slots, not columns, so it is emptied first; otherwise the old places of moved
    // columns would still count as text.
    kolumny_tekstowe.clear();
    for (LogicalColumn l : {LogicalColumn::mat, LogicalColumn::obiekt, LogicalColumn::kom, LogicalColumn::wez})
        kolumny_tekstowe.insert(pozycje_kolumn[l]);
}

void reset_column_layout()
{
    nazwy_kolumn = default_column_captions;
    jednostki_kolumn = default_column_units;
    miejsca_kolumn = default_column_decimals;
    szerokosci_kolumn_biezace = {};
    kolejnosc_kolumn = kolejnosc_kolumn_domyslna;
    kolumny_ulozone = false;
    // Comes last, since the maps are computed from the order and decimals just restored.
    rebuild_column_maps();
}
