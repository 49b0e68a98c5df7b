#pragma once
#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QTabBar;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TtAdd;
class TtKosztorysOptions;
class TtKosztorysPoz;
class TtKosztorysProp;
class TtMaterialProp;
class TtMaterials;
struct KosztorysNode;

// The estimate window `TtKosztorys` ("Kosztorys") over `tKosztorys`
// (costs/tkosztorys_state.h): the tree of the current estimate with a tab per open
// estimate and the summary labels on the left, the position library list on the right.
// It owns the position editor, the catalogue window, the item editor, the quantity
// dialog, the parameters dialog and the options dialog.
class TtKosztorys : public QDialog {
    Q_OBJECT
public:
    explicit TtKosztorys(QWidget *parent = nullptr);

    // Rebuilds the tabs, the tree, the labels and the library list from the state.
    void refresh();

    QMenuBar *menu;
    QToolBar *tools;
    QTreeWidget *tv_koszt;
    QTabBar *tab_koss;
    QToolButton *sb_FirstTab;
    QToolButton *sb_LastTab;
    QLabel *l_Descr;
    QLabel *l_Sum;
    QLabel *l_Unpriced; // the positions of the current estimate without a price, in red
    QLabel *l_SumAll;
    QLineEdit *e_search;
    QListWidget *lb_knrs;
    QMenu *pm_tvCalc;
    QMenu *pm_Calc;
    QMenu *pm_tabs;

    TtKosztorysPoz *tKosztorysPoz;
    TtMaterials *tMaterials;
    TtMaterialProp *tMaterialProp;
    TtAdd *tAdd;
    TtKosztorysProp *tKosztorysProp;
    TtKosztorysOptions *tKosztorysOptions;

    // Actions, as the menus and keys run them.
    QAction *a_CalcMake, *a_CalcDiff;
    QAction *a_CalcPreview, *a_CalcOpen, *a_CalcSave, *a_CalcSaveAs, *a_CalcSaveAll;
    QAction *a_CalcNew, *a_CalcClose, *a_CalcZero, *a_CalcRecalc, *a_CalcSearch, *a_CalcNegative, *a_CalcData, *a_CalcRms;
    QAction *a_ElementAdd, *a_ElementDelete, *a_ElementEdit;
    QAction *a_ItemAdd, *a_ItemDuplicate, *a_ItemInsert, *a_ItemDelete, *a_ItemEdit;
    QAction *a_Cut, *a_Copy, *a_Paste, *a_CollapseAll, *a_ExpandAll, *a_ShowAliases;
    QAction *a_CalcParams, *a_CalcOptions;
    QAction *a_ElementAdd2; // "Dodaj element" of the tree's context menu

    void ItemAdd();
    void ItemEdit();
    void ItemDelete(bool ask = true);
    // Inserting the selected library entry into the estimate (the quantity dialog first).
    void InsertFromLibrary();
    // Selects a node of the tree, as a click on it does.
    void select_node(const KosztorysNode &node);
    // "Utwórz": a new estimate generated from the project.
    void CalcMake();

signals:
    // "Dane": the main window shows the project particulars dialog, which edits the current
    // estimate's particulars while this window shows.
    void particulars_requested();
    // "Podgląd": the main window shows the document templates window.
    void preview_requested();
    // "Szukaj": the main window's project search.
    void search_requested();
    // "..." of the parameters dialog: the program's options dialog on a value list.
    void value_list_requested(int list);
    // "Utwórz": the main window makes the drawing (recomputing the project) before the
    // estimate is generated.
    void draw_make_requested();
    // The main window shows its warnings window ("Ostrzeżenia i błędy").
    void warnings_requested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;
    void showEvent(QShowEvent *event) override;

private:
    // The menus, the toolbar and the context menus, laid out from their tables: the
    // actions made, the entries of each, when entries are enabled, what each action runs.
    void build_menus();
    void make_actions();
    void connect_menu_states(QMenu *calc, QMenu *element, QMenu *item);
    void connect_context_menus();
    void connect_actions();
    // A file command of the estimates, then the window shows the state.
    void after_file_action(void (*run)());
    // "Dodaj element": a new element of the current estimate.
    void add_element();
    void build_tree_side(QWidget *side);
    void build_library_side(QWidget *side);
    void show_tabs();
    void show_tree();
    void show_labels();
    void show_library();
    void tree_selection_changed();
    void library_edit(bool duplicate);
    void library_new();
    void open_particulars();
    QTreeWidgetItem *item_of(const KosztorysNode &node) const;

    bool filling_ = false;
};
