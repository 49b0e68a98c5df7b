/*
 * Copies a fixed set of global state into one object and assigns it back on request. Three
 * functions tie references to the globals into tuples, and both the copying and the restoring go
 * through those same functions, so a variable added to one of them is covered in both directions.
 * The rounding mode is reached through a getter and a setter of the platform layer, so it is kept
 * beside the tuples as a separate value. The snapshot has to be built before the globals are
 * changed, since building it is what takes the copies.
 */
#include "files/options_dialog/settings_snapshot.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/options/window_choices.h"
#include "files/rules/user_rules.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "platform/rounding.h"

#include <tuple>

namespace {

// References to every option global, in one tuple, so that a copy and a restore cannot
// miss one the other has.
auto option_globals()
{
    return std::tie(opcja_zaokrag, opcja_calc_column_formula, znak_spadku, opcja_dane_wys, opcja_zero, opcja_acad,
                    opcja_odstep, opcja_TableTitleColumnWidth, opcja_TrimLength, opcja_draw_axis_from,
                    opcja_AODDistanceFrom, opcja_AODDependency, opcja_SymbolSizeRatio, wspolczynnik_symboli,
                    opcja_podsypka, opcja_obsypka, opcja_jest_nachylenie_skarpy, opcja_nachylenie_skarpy,
                    opcja_dodatek_do_szer_skarpy, opcja_wys_drenaz_piasek, opcja_wys_drenaz_zwir,
                    opcja_rozstaw_drenow, opcja_przekroj_grubosc_scianki, opcja_przekroj_szerokosc_rozkopu,
                    ilosc_zloz, opcja_przepad_od, opcja_zaglebienie, przelicznik_przeplywu,
                    opcja_kolor_tla_automatu, opcja_active_row_color, katalog_importu_dxf, najczestsze_wartosci,
                    najczestsze_wartosci_edycja, media_kolizji);
}

auto column_tables()
{
    return std::tie(nazwy_kolumn, jednostki_kolumn, miejsca_kolumn, szerokosci_kolumn_biezace, kolejnosc_kolumn,
                    pozycje_kolumn, miejsca_dziesietne_kolumn, kolumny_tekstowe);
}

auto other_state()
{
    return std::tie(topcje, Form1, definicje_linii, wiersze_pod_profilem, reguly_uzytkownika, tObjects, tkolizje,
                    tMaterials, current_printer, kodowanie_plikow, kodowanie_ustawien, biezacy_projekt.plik_ustawien);
}

// The tuple type that holds plain values for a tuple of references. make_tuple drops the
// references, so the members own copies; with the reference types kept, a restore would assign the
// globals to themselves.
template <class Tuple>
using values_of = decltype(std::apply([](auto &...refs) { return std::make_tuple(refs...); }, std::declval<Tuple>()));

template <class Tuple>
auto copy_of(const Tuple &refs)
{
    return std::apply([](auto &...values) { return std::make_tuple(values...); }, refs);
}

} // namespace

struct SettingsSnapshot::Values {
    // The member initialisers do the copying, so the moment Values is constructed is the moment of
    // the snapshot.
    values_of<decltype(option_globals())> globals = copy_of(option_globals());
    values_of<decltype(column_tables())> columns = copy_of(column_tables());
    values_of<decltype(other_state())> other = copy_of(other_state());
    bool euro_rounding = platform::euro_rounding();
};

SettingsSnapshot::SettingsSnapshot() : values_(std::make_unique<Values>()) {}

// Defined here because unique_ptr can destroy Values only where its full definition is known.
SettingsSnapshot::~SettingsSnapshot() = default;

void SettingsSnapshot::restore() const
{
    // Assigning to the temporary tuple writes through its references into the globals. The stored
    // copies stay intact, so a restore may be repeated.
    option_globals() = values_->globals;
    column_tables() = values_->columns;
    other_state() = values_->other;
    platform::set_euro_rounding(values_->euro_rounding);
}
