#pragma once
#include <QDialog>

class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
class TtMaterialProp;
class TtMaterials;

// The position editor `TtKosztorysPoz` ("Pozycja - edycja danych") over `tKosztorysPoz`
// (costs/tkosztoryspoz_state.h). The caller opens the state on what is edited and then
// shows the window; every edited cell is taken at once and the value rows follow.
class TtKosztorysPoz : public QDialog {
    Q_OBJECT
public:
    TtKosztorysPoz(TtMaterials *catalogue, TtMaterialProp *item_editor, QWidget *parent = nullptr);
    // Shows the opened state modally; true after OK (applied).
    bool run();
    // The texts the window makes itself, in the language in force.
    void retranslate();
    // Refills the controls from the state.
    void show_state();

    QTabWidget *pages;
    QTableWidget *sag_Position;
    QLineEdit *e_KnrName, *e_KnrNr, *e_KnrTab, *e_KnrCol, *e_KnrRow;
    QToolBar *tools;
    QLineEdit *e_rp, *e_mp, *e_sp;
    QTableWidget *sag_Details;
    QPushButton *pColor;
    QLineEdit *e_ExtraParameterDescription;
    QWidget *p_Percentage;
    QLabel *l_PercentCalcValue, *l_PercentElementValue;
    QProgressBar *g_c, *g_e;
    QPushButton *b_OK;
    QPushButton *b_Cancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    // The window's parts in the order they stand: the three pages, the percentage bar
    // with the buttons under them; then what the widgets run.
    QWidget *build_main_page();
    QWidget *build_details_page();
    QWidget *build_other_page();
    QLayout *build_bottom();
    void connect_widgets();
    void cell_changed(int row, int column);
    void take_reference();
    void open_catalogue(bool insert);
    void edit_component();
    void delete_component();
    TtMaterials *catalogue_;
    TtMaterialProp *item_editor_;
    bool filling_ = false;
};
