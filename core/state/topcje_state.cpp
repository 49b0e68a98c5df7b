/*
 * Builds the initial state of the options controls and keeps the one shared object, topcje. The
 * constructor takes the larger grids from the helpers below and formats the decimal edits, while
 * plain values come from the member initialisers in the header. The item lists are function-local
 * statics: topcje is constructed at start-up and already needs the line types then, before a later
 * global of this file would exist. An item's position is the number that the matching control
 * member holds, so reordering a list changes what held indexes mean.
 */
#include "core/state/topcje_state.h"

#include "platform/number_format.h"

TopcjeState topcje;

// Assigns a fresh object in place, so references to topcje stay valid and the decimal edits are
// formatted anew.
void reset_topcje_state() { topcje = TopcjeState(); }

QString TopcjeState::ComboList::text() const
{
    // Covers both no selection (-1) and an index left beyond a list that has become shorter.
    return ItemIndex >= 0 && ItemIndex < Items.size() ? Items[ItemIndex] : QString();
}

namespace {

// Sheet scales, titles and numbers as the settings give them by default.
StringGridState initial_drawing_properties()
{
    StringGridState grid(4, 5);
    grid.set_row(1, {QString(), "200", "10", "100"});
    grid.set_row(2, {QString(), "100", "10", "100"});
    grid.set_row(3, {QString(), "PROFIL PODŁUŻNY", "PRZEKRÓJ POPRZECZNY", "SCHEMAT"});
    grid.set_row(4, {QString(), "3", "2", "1"});
    return grid;
}

// The eight text classes with their default height, colour, spacing, width and layer.
StringGridState initial_fonts()
{
    // Nine rows are the title row and the eight classes. Row 8, for example, reads height 15,
    // colour 7, spacing 18, width 70%, layer 0.
    StringGridState grid(6, 9);
    grid.set_row(1, {QString(), "19", "7", "4", "90%", "0"});
    grid.set_row(2, {QString(), "19", "7", "4", "100%", "0"});
    grid.set_row(3, {QString(), "19", "8", "4", "70%", "0"});
    grid.set_row(4, {QString(), "15", "84", "4", "70%", "0"});
    grid.set_row(5, {QString(), "15", "12", "4", "70%", "0"});
    grid.set_row(6, {QString(), "15", "130", "4", "70%", "0"});
    grid.set_row(7, {QString(), "15", "112", "4", "70%", "0"});
    grid.set_row(8, {QString(), "15", "7", "18", "70%", "0"});
    return grid;
}

StringGridState initial_crossings_fonts()
{
    StringGridState grid(3, 2);
    grid.set_row(0, {"Medium", "Tylko istn.", "Kolor"});
    return grid;
}

StringGridState initial_rules()
{
    StringGridState grid(6, 2);
    grid.set_row(0, {QString(), QString(), "Kolor", "Opis", "Formuła", QString()});
    // Row 1 is the blank row kept while there is no rule; only its check box needs a mark.
    grid.set_cell(1, 1, QString(TopcjeState::check_off));
    return grid;
}

// The base layer alone: colour 1, continuous, width 1, not locked.
StringGridState initial_layers()
{
    StringGridState grid(6, 2);
    grid.set_row(0, {"Lp.", "Nazwa", "Kolor", "Typ linii", "Grub. linii", "Zablok."});
    grid.set_row(1, {"1", "0", "1", TopcjeState::cb_LineType_items().at(0), "1",
                     QString(TopcjeState::check_off)});
    return grid;
}

// Until var2contr fills its 27 column rows the table has no data row, so a take-back
// before that changes no column.
StringGridState initial_data_table()
{
    StringGridState grid(6, 2);
    grid.set_row(0, {QString(), "Nazwa", "Nazwa własna", "Jedn.", "Dokł.", "Szerokość"});
    return grid;
}

} // namespace

TopcjeState::TopcjeState()
    : sag_DrawingProperties(initial_drawing_properties()), sag_Fonts(initial_fonts()),
      sag_CrossingsFonts(initial_crossings_fonts()), sag_Rules(initial_rules()), sag_DataTable(initial_data_table()),
      sag_Layers(initial_layers()), sag_Company(2, 12), sag_Workers(5, 11)
{
    // Edits that show a decimal number hold it with the system separator.
    e_obsypka = platform::format_fixed(0.0, 2);
    e_podsypka = platform::format_fixed(0.0, 2);
    e_SlopeWidthAddition = platform::format_fixed(0.0, 2);
    e_SumpWallThickness = platform::format_fixed(0.05, 2);
    e_SumpHollow = platform::format_fixed(0.2, 2);
    Edit1 = platform::format_fixed(2.0, 2);
    e_szer = platform::format_fixed(0.5, 1);
    e_AutoAdd2Diameter = platform::format_fixed(0.5, 1);
    e_AutoTrenchSlope = platform::format_fixed(1.5, 1);
    b_Save.Caption = "&Zapisz";
}

const QStringList &TopcjeState::cb_jedn_items()
{
    static const QStringList items{"mm", "cm", "dm", "m", "dam", "hm", "km"};
    return items;
}

const QStringList &TopcjeState::cb_Distance_items()
{
    static const QStringList items{"Metr", "Dekametr", "Hektometr", "Kilometr", "Automatycznie"};
    return items;
}

const QStringList &TopcjeState::gradient_mode_items()
{
    // The per mille sign is a narrow literal that QString decodes as UTF-8, so the source has to
    // stay in that encoding.
    static const QStringList items{"%", "‰", "Odwrotność"};
    return items;
}

const QStringList &TopcjeState::cb_Language_items()
{
    static const QStringList items{"english", "polski"};
    return items;
}

const QStringList &TopcjeState::cb_dokl_items()
{
    // The index equals the number of decimals: "0.00" stands at 2.
    static const QStringList items{"0", "0.0", "0.00", "0.000", "0.0000", "0.00000"};
    return items;
}

const QStringList &TopcjeState::cb_FlowUnitV_items()
{
    // The index is the power of 1000 used by flow_unit_factor: dm3 at 1 gives 10^3, mm3 at 3 gives
    // 10^9.
    static const QStringList items{"m3", "dm3", "cm3", "mm3"};
    return items;
}

const QStringList &TopcjeState::cb_FlowUnitT_items()
{
    static const QStringList items{"d", "h", "min.", "s"};
    return items;
}

const QStringList &TopcjeState::cb_ProtectingTubesDescPlace_items()
{
    static const QStringList items{"początek", "środek", "koniec"};
    return items;
}

const QStringList &TopcjeState::cb_AODDependency_items()
{
    // Same order as the values of opcja_AODDependency: 0 terrain, 1 design terrain, 2 pipe.
    static const QStringList items{"terenu istniejącego", "terenu projektowanego", "dna rury"};
    return items;
}

const QStringList &TopcjeState::cb_LineType_items()
{
    static const QStringList items{"CONTINUOUS", "DASH", "DOT", "DASHDOT", "DASHDOTDOT"};
    return items;
}

const QStringList &TopcjeState::cb_Precision_items()
{
    // Indexes 0 to 5 are counts of decimals as in cb_dokl_items(); 6 to 8 are not, so they need a
    // case of their own.
    static const QStringList items{"0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.5", "0.05", "0.005"};
    return items;
}
