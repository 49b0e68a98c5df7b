#pragma once
#include <QDialog>

class QListWidget;
class QPushButton;
class QTableWidget;
class QToolButton;

// The object editor `TtObjectProp` ("Parametry obiektu"): shows and edits the state object
// `tObjectProp` (objects/tobjectprop_state.h) in the grid `sag_ObjectProps`.
class TtObjectProp : public QDialog {
    Q_OBJECT
public:
    explicit TtObjectProp(QWidget *parent = nullptr);
    ~TtObjectProp() override;

    // A library file of `kind` (from the browser's preview).
    int run_library(const QString &path, const QString &kind);
    // An object of the project: the tank or manhole `index` of the current node (negative:
    // none), the node's variables, or the selected pipe system while that window shows.
    int run_project(const QString &kind, int index);

    QTableWidget *sag_ObjectProps;
    QListWidget *lb_listy;
    QToolButton *tb_Open;
    QToolButton *tb_Save;
    QToolButton *tb_SaveAs;
    QToolButton *BitBtn1;
    QToolButton *b_Dots;
    QPushButton *b_OK;
    QPushButton *b_Cancel;

    // Shows the state object in the grid.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int run();
    void cell_clicked(int row, int col);
    void current_changed(int row);
    void open_pick_list(int row);
    void pick_chosen();
    void open_dots(int row);
    void open_from_file();
    void save_as();
    bool filling_ = false;
};
