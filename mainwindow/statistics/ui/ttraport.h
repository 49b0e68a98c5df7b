#pragma once
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

// The statistics window (`traport`, "Statystyki"): the statistics of one profile or of all
// drawn profiles, and the bill of materials. It shows and edits the state object `traport`;
// what its controls do is in mainwindow/statistics/statistics_window.h. The jump to a
// node is the main window's to make: the window asks for it with `node_jump_requested`
// and closes.
class Ttraport : public QDialog {
    Q_OBJECT
public:
    explicit Ttraport(QWidget *parent = nullptr);

    // Shows the state object in the controls.
    void refresh();

    QComboBox *lb_ProfileList;
    QToolButton *sb_GoToNode;
    QToolButton *sb_CopyToClipboard;
    QGroupBox *gb_Filters;
    QLabel *l_NetworkType;
    QComboBox *cb_NetworkType;
    QTabWidget *PageControl1;
    QWidget *ts_Stat;
    QWidget *ts_Materials;
    QTableWidget *sag_Stat;
    QTableWidget *sag_mat;
    QPushButton *b_OK;

signals:
    // Go to node `wiersz` of profile `odcinek` for statistics row `k` + 1.
    void node_jump_requested(int wiersz, int odcinek, int k);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *build_stat_page();
    QWidget *build_materials_page();
    void connect_controls();
    void refresh_stat();
    void refresh_materials();
    void sag_StatDblClick();
    void sag_mat_edited(int row, int col);
    void fit_material_columns();

    QWidget *mat_viewport_ = nullptr; // sag_mat's viewport, once it is built
    bool refreshing_ = false;
    bool showing_ = false; // FormShow runs: a message it shows must not close the window
};
