#pragma once
#include "annotations/manhole_list.h"

#include <QDialog>
#include <functional>

class QAction;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QStatusBar;
class QToolBar;

// What the manhole list asks of the windows above it: the object catalogue, the node
// picker, the preview and the recomputation of the manholes. The main window fills them;
// a missing one does nothing.
struct ManholeListServices {
    std::function<bool()> add_from_catalogue;   // the browser of manhole types; true when one was appended
    std::function<void(int)> edit_manhole;      // the object editor on manhole i
    std::function<void(int)> show_in_preview;   // the preview draws manhole i
    std::function<void()> customise_templates;  // the options dialog on the template list
    std::function<void()> closed;               // the main window's profile recomputed
};

// The project's manhole list: each manhole as a line made from the template, unattached
// ones marked on yellow, filtered by attachment, diameter, drop height and texts; add,
// edit, delete, duplicate, attach and detach, drag-and-drop order and a copy of the list.
class TtSumps : public QDialog {
    Q_OBJECT
public:
    explicit TtSumps(QWidget *parent = nullptr);

    ManholeListServices services;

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

protected:
    void showEvent(QShowEvent *event) override;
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
