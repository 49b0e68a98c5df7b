#pragma once
#include "annotations/manhole_list.h"

#include <QDialog>

class QAction;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QStatusBar;
class QToolBar;

// The project's manhole list: each manhole as a line made from the template, unattached
// ones marked on yellow, filtered by attachment, diameter, drop height and texts; add,
// edit, delete, duplicate, attach and detach, drag-and-drop order and a copy of the list.
// What belongs to other windows (the object browser and editor, the preview, the options
// dialog, the main window's recomputation) it asks for through its signals.
class TtSumps : public QDialog {
    Q_OBJECT
public:
    explicit TtSumps(QWidget *parent = nullptr);

    // The list anew from the project and the filters; the selection stays on its row.
    void tworz_liste();
    // What opening does before the window shows.
    void przygotuj();
    // The manhole of the selected line; -1 when none.
    int selected_manhole() const;
    // Drag and drop of the line at row `from` onto the line at row `to`.
    void przeciagnij(int from, int to);

    void add();
    void edit();
    void remove();
    void duplicate();
    void detach();
    void attach();
    void copy_list();

    QComboBox *cb_Template = nullptr;
    QButtonGroup *rg_ShowConnected = nullptr;
    QLineEdit *e_ShowDiameterFrom = nullptr;
    QLineEdit *e_ShowDiameterTo = nullptr;
    QLineEdit *e_ShowBackdropBiggerThan = nullptr;
    QLineEdit *e_SearchName = nullptr;
    QLineEdit *e_SearchMaterial = nullptr;
    QLineEdit *e_SearchNodeName = nullptr;
    QListWidget *lb_sumps = nullptr;
    QStatusBar *sb = nullptr;
    QToolBar *toolbar = nullptr;
    QMenu *pm_Sumps = nullptr;
    QAction *a_Add = nullptr;
    QAction *a_Edit = nullptr;
    QAction *a_Delete = nullptr;
    QAction *a_Duplicate = nullptr;
    QAction *a_UnconnectFromNode = nullptr;
    QAction *a_ConnectToNode = nullptr;
    QAction *mi_Copy2Clipboard = nullptr;

signals:
    // The object browser in pick mode for a manhole type; what it appends to the project's
    // manholes joins this list detached.
    void catalogue_requested();
    // The object editor on manhole i of the project's list.
    void edit_requested(int manhole);
    // The preview draws manhole i in the manhole view.
    void preview_requested(int manhole);
    // The options dialog on the list of line templates.
    void customise_templates_requested();
    // The window closed: the main window recomputes its profile.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ManholeFilter filter() const;
    void append_item(int manhole);
    void select_row(int row);
    void selection_changed();
    void template_chosen(int item);
    void fill_template_items();
};
