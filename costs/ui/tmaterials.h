#pragma once
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTableWidget;

// The item editor `TtMaterialProp` ("Material") over `tMaterialProp`
// (costs/tmaterials_state.h): one labour, material or equipment item.
class TtMaterialProp : public QDialog {
    Q_OBJECT
public:
    explicit TtMaterialProp(QWidget *parent = nullptr);
    // Shows the state prepared by PrepareToShow modally; true after OK.
    bool run();

    QButtonGroup *rg_Kind;
    QLineEdit *e_Index;
    QLineEdit *e_Name;
    QComboBox *cb_Unit;
    QLabel *l_Price;
    QLineEdit *e_Price;
    QPushButton *b_CopyPriceFromCatalogue;
    QLineEdit *e_Naklad;
    QGroupBox *gb_MaterialCalcProp;
    QLabel *l_LimitValue;
    QLabel *l_TotalValue;
    QLabel *l_PercentCalcValue;
    QLabel *l_PercentElementValue;
    QLabel *l_PercentPosValue;
    QProgressBar *g_c;
    QProgressBar *g_e;
    QProgressBar *g_p;
    QPushButton *b_OK;
    QPushButton *b_Cancel;

private:
    void load();
    void store();
    void b_OKClick();
};

// The catalogue window `TtMaterials` ("Materiały") over `tMaterialsWindow`.
class TtMaterials : public QDialog {
    Q_OBJECT
public:
    explicit TtMaterials(TtMaterialProp *item_editor, QWidget *parent = nullptr);
    // Shows the window modally on a tab.
    void run(int tab);
    // The texts the window makes itself, in the language in force.
    void retranslate();
    // Rebuilds the grid from the state.
    void refresh(bool keep_row = false);

    QMenuBar *menu;
    QTabBar *tc_CatCal;
    QTableWidget *sag_mats;
    QLineEdit *e_search;
    QButtonGroup *rg_SearchIn;
    QButtonGroup *rg_SearchWide;
    QCheckBox *cb_r;
    QCheckBox *cb_m;
    QCheckBox *cb_s;
    QCheckBox *cb_OnlyUsed;
    QCheckBox *cb_OnlyWithZeroPrice;
    QComboBox *cb_SortBy;
    QLabel *l_Found;
    QLabel *l_SumAll;
    QPushButton *b_OK;
    QPushButton *b_Cancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    // The window's parts, made in the order they stand: the menus from their table, the
    // grid with its columns from theirs, the filters beside it; then what they run.
    void build_menus();
    void build_grid();
    QWidget *build_filters();
    void connect_widgets();
    void take_filters();
    void show_rows();
    void edit_item(bool ctrl);
    void delete_selected();
    void new_item();
    TtMaterialProp *item_editor_;
    bool filling_ = false;
};
