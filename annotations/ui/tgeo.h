#pragma once
#include "annotations/soil_profile.h"

#include <QDialog>
#include <cstdint>

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTableWidget;

// The soil profile of one cross section: its layers (name, depth, symbol) in grid order
// and the groundwater depth. Layers are typed or taken from the soil list: the built-in
// one, or the list file of the configuration folder when it exists (read at each showing).
// OK writes into the cross section; Cancel writes nothing.
class TtGeo : public QDialog {
    Q_OBJECT
public:
    explicit TtGeo(QWidget *parent = nullptr);

    // Shows the dialog modally for cross section `index` of profile `tab`; true when OK
    // wrote the layers. Nothing is shown for a section that does not exist.
    bool edytuj(uint16_t tab, int index);

    // Fills the dialog from the cross section and reloads the soil list (what a showing
    // does before the dialog appears).
    void wczytaj(uint16_t tab, int index);

    // The item selected in the soil list (the first when none) into the grid.
    void add_layer(bool dodaj_na_koncu, bool dolacz_do_istniejacego);

    QTableWidget *sag_SoilProfile = nullptr;
    QListWidget *lb_SoilType = nullptr;
    QLineEdit *e_WaterAOD = nullptr;
    QPushButton *b_EditList = nullptr;
    QPushButton *b_OK = nullptr;
    QPushButton *b_Cancel = nullptr;
    QMenu *pm_Layers = nullptr;
    QAction *a_AddToCurrent = nullptr;
    QAction *a_LayerAdd = nullptr;
    QAction *a_LayerExchange = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void set_titles();
    SoilProfileRows rows() const;
    void show_rows(const SoilProfileRows &rows);
    void append_row();
    void take_list_item_with_keys(Qt::KeyboardModifiers keys);
    void ok();
    void edit_list();

    uint16_t tab_ = 0;
    int index_ = -1;
};
