#pragma once
#include "core/records/kosztorysy.h"
#include "platform/ui.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The catalogue window `TtMaterials` ("Materiały") and the item editor `TtMaterialProp`
// ("Material") as logic. The window lists the price catalogue (tab "Katalog") or the items
// the estimates use (tab "Kosztorys"), filtered and sorted; its actions add, edit and
// delete catalogue items, copy prices between the catalogue and the estimates, build a
// catalogue from the estimates and import price lists. The item editor writes one item
// back to where it came from.

// One row of the list.
struct MaterialsRow {
    QChar kind;
    uint32_t index = 0;
    QString name;
    QString unit;
    QString price;
    QString quantity; // "Kosztorys" tab only
    int idx = 0;      // the item's place in its list (the catalogue, or the summary of its kind)
    QColor price_colour = Qt::black;
    bool bold = false;
};

class TtMaterialsState {
public:
    enum Tab { Katalog = 0, Kosztorys = 1 };
    enum SearchIn { Auto = 0, Indeks = 1, Nazwa = 2 };

    bool shown = false;
    int tab = Katalog;
    QString e_search;
    int rg_SearchIn = Auto;
    bool cb_r = true, cb_m = true, cb_s = true;
    bool cb_OnlyUsed = false;
    bool cb_OnlyWithZeroPrice = false;
    int cb_SortBy = 0; // 0 kind, 1 index, 2 name, 3 unit
    std::vector<MaterialsRow> rows;
    bool GridIsEmpty = true;
    int row = 0; // the current row, from 0
    QString l_Found;
    QString l_SumAll;
    QString Caption = QStringLiteral("Materiały");

    // Builds the list (usage, filters, search, sort); keeps the current row when asked.
    void RefreshList(bool ConstCursor = false);
    // The item of a row: from the catalogue, or from the summary of its kind.
    koszt_material item_of(const MaterialsRow &r) const;
    const MaterialsRow *current_row() const;

    // Delete: removes the catalogue item of every row given (each the item selected).
    void delete_rows(std::vector<int> selected_rows);
    // Copies the price of catalogue item `b` into the components of the open estimates that
    // have its kind and index (their empty names take its name); nothing for price 0.
    void Kopiuj_cene_z_Katalogu(int b);
    // "Kopiuj cenę do Kosztorysu" of the current row.
    void copy_price_to_estimates();
    // "Wczytaj ceny z Katalogu": every used catalogue item.
    void load_prices_from_catalogue();
    // "Kopiuj cenę do Katalogu": the current row of the "Kosztorys" tab gives its price to
    // the catalogue items of its kind and index.
    void Kopiuj_cene_Koszt2Kat();
    // "Utwórz nowy katalog z bazy kosztorysu". False when the save question was cancelled.
    bool new_from_estimates();
    // The "S" (equipment) and "M" (material) imports. False when no file was chosen.
    bool import_price_list(QChar kind);

    // The catalogue file actions.
    platform::Answer czy_zapis_katalog_rms();
    bool catalogue_new();
    bool catalogue_load(bool add);
    bool catalogue_save();
    bool catalogue_save_as();
    // Closing: the save question when the catalogue is marked modified; false keeps the
    // window open.
    bool close();

    // Taking or editing the item of the current row: while the position editor is open (and
    // Ctrl is not held) the item goes to it, inserted ("Pozycja została dodana.", the window
    // stays) or replacing the current component (the window closes); otherwise the item
    // editor is to be opened for it (prepared here).
    enum class Take { Nothing, Inserted, Replaced, Edit };
    Take a_MaterialEdit(bool ctrl);

    // Moves the current row by the search edit's Up and Down.
    void move_row(int step);
};

class TtMaterialPropState {
public:
    koszt_material temp_mat;
    int c = 0, e = 0, p = 0;
    bool show_calc_group = false;
    bool shown = false;
    int rg_Kind = 1;       // 0 labour, 1 material, 2 equipment
    QString e_Index, e_Name, cb_Unit, e_Price, e_Naklad;
    bool price_blue = false; // the estimates use different prices for the item
    bool copy_button_visible = true;
    QString l_LimitValue, l_TotalValue, l_PercentPosValue, l_PercentElementValue, l_PercentCalcValue;
    int g_p = 0, g_e = 0, g_c = 0;

    // The unit texts of the combo, sorted.
    static QStringList unit_texts();
    void PrepareToShow(const koszt_material &tmat_, int c_, int e_, int p_, bool show_calc_group_);
    // OK; false when the editor stays open (a value refused, a duplicate index).
    bool b_OKClick();
    // "Copy from cat.".
    void copy_price_from_catalogue();
};

extern TtMaterialsState tMaterialsWindow;
extern TtMaterialPropState tMaterialProp;
