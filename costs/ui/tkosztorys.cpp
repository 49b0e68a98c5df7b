/*
 * The estimate window: a tree of elements and positions under estimate tabs on one side, a
 * searchable list of library entries on the other. The data lives in the global state object
 * tKosztorys; handlers change that state and then redraw the widgets from it through refresh() or
 * one of the show functions. While widgets are being refilled, filling_ keeps their signals from
 * being taken for user choices. Commands shared by both sides look at tKosztorys.pane, which
 * follows the focus, to decide whether they act on the tree or on the library. Inside the class
 * tKosztorysPoz is the dialog, while ::tKosztorysPoz is the state it edits, which has to be opened
 * before the dialog runs.
 */
#include "costs/ui/tkosztorys.h"

#include "core/helpers/lang_texts.h"
#include "core/records/pozycje_bez_ceny.h"
#include "costs/biblioteka_pozycji.h"
#include "costs/katalog_rms.h"
#include "costs/kosztorysuj.h"
#include "costs/tkosztorys_state.h"
#include "costs/tkosztoryspoz_state.h"
#include "costs/tmaterials_state.h"
#include "costs/ui/library_delegate.h"
#include "costs/ui/tadd.h"
#include "costs/ui/tkosztorysoptions.h"
#include "costs/ui/tkosztoryspoz.h"
#include "costs/ui/tkosztorysprop.h"
#include "costs/ui/tmaterials.h"
#include "files/open_save/project_step_settings.h"
#include "files/widgets/ui/text_editors.h"
#include "platform/colour_text.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The colour of positions without a price and of their count.
const QColor unpriced_colour(192, 0, 0);

// An action without a key is not added to the owner: Qt fires a shortcut only when its action
// belongs to a widget, and the keyless ones are reached through the menus and toolbar.
QAction *action(QWidget *owner, const QString &text, const char *name, QKeySequence key = {})
{
    auto *a = new QAction(text, owner);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) {
        // The keys work wherever the window is active, also while none of its widgets has
        // the focus; the main window's keys (its Ctrl+D) stay with the main window.
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        owner->addAction(a);
    }
    return a;
}

} // namespace

TtKosztorys::TtKosztorys(QWidget *parent) : QDialog(parent)
{
    setObjectName("tKosztorys");
    setWindowTitle(QStringLiteral("Kosztorys"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1100, 700);
    // The order matters here: tMaterials takes the tMaterialProp pointer, and tKosztorysPoz takes
    // both, so each has to exist before it is passed on. As children of the window they are
    // deleted with it.
    tMaterialProp = new TtMaterialProp(this);
    tMaterials = new TtMaterials(tMaterialProp, this);
    tKosztorysPoz = new TtKosztorysPoz(tMaterials, tMaterialProp, this);
    tAdd = new TtAdd(this);
    tKosztorysProp = new TtKosztorysProp(this);
    tKosztorysOptions = new TtKosztorysOptions(this);

    auto *layout = new QVBoxLayout(this);
    menu = new QMenuBar(this);
    layout->setMenuBar(menu);
    tools = new QToolBar(this);
    tools->setObjectName("tools");
    layout->addWidget(tools);
    auto *split = new QSplitter(this);
    auto *left = new QWidget(split);
    auto *right = new QWidget(split);
    // The tree side comes first because eventFilter() dereferences tv_koszt for whatever object it
    // watches, including the search field and the list made by the library side. The menus come
    // after both sides, since their handlers are connected to the tree, the list and the tab bar.
    build_tree_side(left);
    build_library_side(right);
    split->addWidget(left);
    split->addWidget(right);
    // Extra width is shared 3 to 2: when the window grows by 100 pixels, the tree gets about 60 of
    // them and the library about 40.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
    build_menus();
    tKosztorys.tabs_odswiez(biezacy_kosztorys);
}

void TtKosztorys::build_tree_side(QWidget *side)
{
    auto *l = new QVBoxLayout(side);
    l->setContentsMargins(0, 0, 0, 0);
    tv_koszt = new QTreeWidget(side);
    tv_koszt->setObjectName("tv_koszt");
    tv_koszt->setProperty("tag", 100); // the estimate's own texts
    tv_koszt->setHeaderHidden(true);
    tv_koszt->setDragEnabled(true);
    tv_koszt->setAcceptDrops(true);
    tv_koszt->setDragDropMode(QAbstractItemView::DragDrop);
    tv_koszt->setDefaultDropAction(Qt::MoveAction);
    tv_koszt->setContextMenuPolicy(Qt::CustomContextMenu);
    tv_koszt->setUniformRowHeights(true);
    // Two filters are needed because Qt delivers focus and key events to the tree itself, but drag
    // and drop events to its viewport. eventFilter() tells them apart by the watched object.
    tv_koszt->installEventFilter(this);
    tv_koszt->viewport()->installEventFilter(this);
    l->addWidget(tv_koszt, 1);
    auto *tabs = new QHBoxLayout;
    sb_FirstTab = new QToolButton(side);
    sb_FirstTab->setObjectName("sb_FirstTab");
    sb_FirstTab->setText(QStringLiteral("|<"));
    sb_LastTab = new QToolButton(side);
    sb_LastTab->setObjectName("sb_LastTab");
    sb_LastTab->setText(QStringLiteral(">|"));
    tab_koss = new QTabBar(side);
    tab_koss->setObjectName("tab_koss");
    tab_koss->setProperty("tag", 100);
    tab_koss->setShape(QTabBar::RoundedSouth);
    tab_koss->setContextMenuPolicy(Qt::CustomContextMenu);
    tab_koss->setExpanding(false);
    tabs->addWidget(sb_FirstTab);
    tabs->addWidget(tab_koss, 1);
    tabs->addWidget(sb_LastTab);
    l->addLayout(tabs);
    l_Descr = new QLabel(QStringLiteral("Obmiar:"), side);
    l_Descr->setObjectName("l_Descr");
    l_Sum = new QLabel(QStringLiteral("Razem:"), side);
    l_Sum->setObjectName("l_Sum");
    l_Unpriced = new QLabel(side);
    l_Unpriced->setObjectName("l_Unpriced");
    l_SumAll = new QLabel(QStringLiteral("Razem:"), side);
    l_SumAll->setObjectName("l_SumAll");
    QFont bold = l_Sum->font();
    bold.setBold(true);
    l_Sum->setFont(bold);
    l_Unpriced->setFont(bold);
    l_SumAll->setFont(bold);
    QPalette red = l_Unpriced->palette();
    red.setColor(QPalette::WindowText, unpriced_colour);
    l_Unpriced->setPalette(red);
    QPalette navy = l_SumAll->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    l_SumAll->setPalette(navy);
    for (QLabel *label : {l_Descr, l_Sum, l_Unpriced, l_SumAll})
        l->addWidget(label);

    connect(tv_koszt, &QTreeWidget::currentItemChanged, this, [this] {
        if (!filling_)
            tree_selection_changed();
    });
    // A double click on an element that has positions is left to Qt, which folds or unfolds it.
    // Positions and empty elements have nothing to unfold, so for them it opens the editor.
    connect(tv_koszt, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item->parent() || item->childCount() == 0)
            ItemEdit();
    });
    // QTabBar reports -1 when its last tab is removed, and it also reports changes while
    // show_tabs() rebuilds the tabs; neither is a choice of an estimate.
    connect(tab_koss, &QTabBar::currentChanged, this, [this](int tab) {
        if (filling_ || tab < 0)
            return;
        tKosztorys.select_tab(tab);
        show_tree();
    });
    // Both buttons only move the tab bar; the currentChanged handler above then selects the
    // estimate and redraws the tree. With no tabs the last index would be -1, which QTabBar
    // ignores.
    connect(sb_FirstTab, &QToolButton::clicked, this, [this] { tab_koss->setCurrentIndex(0); });
    connect(sb_LastTab, &QToolButton::clicked, this, [this] { tab_koss->setCurrentIndex(tab_koss->count() - 1); });
}

void TtKosztorys::build_library_side(QWidget *side)
{
    auto *l = new QVBoxLayout(side);
    l->setContentsMargins(0, 0, 0, 0);
    e_search = new LineEdit(side);
    e_search->setObjectName("e_search");
    e_search->installEventFilter(this);
    l->addWidget(e_search);
    lb_knrs = new QListWidget(side);
    lb_knrs->setObjectName("lb_knrs");
    lb_knrs->setProperty("tag", 100);
    lb_knrs->setItemDelegate(new LibraryDelegate(lb_knrs));
    lb_knrs->setUniformItemSizes(true);
    lb_knrs->setDragEnabled(true);
    // The list gives entries to the tree but accepts no drops itself; the tree's side of the drag
    // is handled in eventFilter().
    lb_knrs->setDragDropMode(QAbstractItemView::DragOnly);
    lb_knrs->setContextMenuPolicy(Qt::CustomContextMenu);
    lb_knrs->setMouseTracking(true);
    lb_knrs->installEventFilter(this);
    l->addWidget(lb_knrs, 1);
    // Each change of the text filters the list in the state first and then rebuilds the widget
    // from it, so the rows shown and tKosztorys.lb_knrs keep the same order.
    connect(e_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        tKosztorys.e_search = text;
        tKosztorys.RefreshKnrList();
        show_library();
    });
    connect(lb_knrs, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_ || row < 0 || row >= int(tKosztorys.lb_knrs.size()))
            return;
        // A row number is not an entry number: tKosztorys.lb_knrs maps one to the other. If the
        // filtered list holds entries 4, 9 and 17, row 1 selects entry 9 of biblioteka_knr.
        tKosztorys.library_selected = tKosztorys.lb_knrs[std::size_t(row)];
        lb_knrs->setToolTip(biblioteka_knr.at(std::size_t(tKosztorys.library_selected)).opis);
    });
    connect(lb_knrs, &QListWidget::itemClicked, this, [] { tKosztorys.library_clicked(); });
    connect(lb_knrs, &QListWidget::itemDoubleClicked, this, [this] { InsertFromLibrary(); });
}

namespace {

// An action of the window: the member it goes into, its caption, object name and key.
struct Akcja {
    QAction *TtKosztorys::*member;
    const char *text; // UTF-8
    const char *name;
    QKeyCombination key = {};
    bool checkable = false;
};

// A menu, toolbar or context menu's entries in order; a null member is a separator.
using Uklad = std::initializer_list<QAction *TtKosztorys::*>;

// A template because QMenu and QToolBar both have addSeparator(), but their common base QWidget
// does not. The members are read at the time of the call, so make_actions() must have filled them
// before.
template <class W> void wypelnij(TtKosztorys *owner, W *w, Uklad uklad)
{
    for (QAction *TtKosztorys::*m : uklad) {
        if (m)
            w->addAction(owner->*m);
        else
            w->addSeparator();
    }
}

} // namespace

void TtKosztorys::make_actions()
{
    // The actions in the order they are made (and their keys taken by the window).
    static const Akcja akcje[] = {
        {&TtKosztorys::a_CalcMake, "Utwórz", "a_CalcMake", Qt::CTRL | Qt::Key_D},
        {&TtKosztorys::a_CalcDiff, "Utwórz różnicowy", "a_CalcDiff"},
        {&TtKosztorys::a_CalcNew, "Nowy", "a_CalcNew", Qt::CTRL | Qt::Key_N},
        {&TtKosztorys::a_CalcOpen, "Otwórz", "a_CalcOpen", Qt::CTRL | Qt::Key_O},
        {&TtKosztorys::a_CalcSave, "Zapisz", "a_CalcSave", Qt::CTRL | Qt::Key_S},
        {&TtKosztorys::a_CalcSaveAs, "Zapisz jako", "a_CalcSaveAs"},
        {&TtKosztorys::a_CalcSaveAll, "Zapisz wsz.", "a_CalcSaveAll"},
        {&TtKosztorys::a_CalcClose, "Zamknij", "a_CalcClose", Qt::CTRL | Qt::Key_W},
        {&TtKosztorys::a_CalcZero, "Zeruj", "a_CalcZero"},
        {&TtKosztorys::a_CalcRecalc, "Przelicz", "a_CalcRecalc"},
        {&TtKosztorys::a_CalcSearch, "Szukaj", "a_CalcSearch"},
        {&TtKosztorys::a_CalcNegative, "Kosztorys ujemny", "a_CalcNegative", {}, true},
        {&TtKosztorys::a_CalcData, "Dane", "a_CalcData"},
        {&TtKosztorys::a_CalcPreview, "Podgląd", "a_CalcPreview"},
        {&TtKosztorys::a_CalcRms, "RMS", "a_CalcRms"},
        {&TtKosztorys::a_ElementAdd, "Dodaj", "a_ElementAdd"},
        {&TtKosztorys::a_ElementDelete, "Usuń", "a_ElementDelete"},
        {&TtKosztorys::a_ElementEdit, "Edytuj", "a_ElementEdit"},
        {&TtKosztorys::a_ItemAdd, "Dodaj", "a_ItemAdd", Qt::Key_Insert},
        {&TtKosztorys::a_ItemDuplicate, "Powiel", "a_ItemDuplicate"},
        {&TtKosztorys::a_ItemInsert, "Wstaw z katalogu", "a_ItemInsert"},
        {&TtKosztorys::a_ItemDelete, "Usuń ", "a_ItemDelete", Qt::Key_Delete},
        {&TtKosztorys::a_ItemEdit, "Edytuj", "a_ItemEdit"},
        {&TtKosztorys::a_Cut, "Wytnij", "a_Cut", Qt::CTRL | Qt::Key_X},
        {&TtKosztorys::a_Copy, "Kopiuj", "a_Copy", Qt::CTRL | Qt::Key_C},
        {&TtKosztorys::a_Paste, "Wklej", "a_Paste", Qt::CTRL | Qt::Key_V},
        {&TtKosztorys::a_CollapseAll, "Zwiń wszystkie", "a_CollapseAll"},
        {&TtKosztorys::a_ExpandAll, "Rozwiń wszystkie", "a_ExpandAll"},
        {&TtKosztorys::a_ShowAliases, "Pokaż powiązane pozycje", "a_ShowAliases", {}, true},
        {&TtKosztorys::a_ElementAdd2, "Dodaj element", "a_ElementAdd2"},
        {&TtKosztorys::a_CalcParams, "Parametry", "a_CalcParams"},
        {&TtKosztorys::a_CalcOptions, "Opcje", "a_CalcOptions"},
    };
    for (const Akcja &a : akcje) {
        // A default QKeyCombination holds Key_unknown, and a sequence made from it would not be
        // empty. Turning it into an empty QKeySequence lets action() see that there is no key.
        QAction *made = action(this, QString::fromUtf8(a.text), a.name,
                               a.key == QKeyCombination() ? QKeySequence() : QKeySequence(a.key));
        made->setCheckable(a.checkable);
        // The table names the member by pointer, so a new action needs its row here, a member in
        // the class, and a row in connect_actions() or a connection of its own.
        this->*a.member = made;
    }
}

// The actions are made first, then laid out, then connected. One QAction can sit in several menus
// and on the toolbar, so enabling, disabling or checking it in one place shows in the others too.
void TtKosztorys::build_menus()
{
    make_actions();
    using T = TtKosztorys;
    QMenu *calc = menu->addMenu(QStringLiteral("Kosztorys"));
    calc->setObjectName("mi_Calc");
    wypelnij(this, calc,
             {&T::a_CalcMake, &T::a_CalcDiff, nullptr, &T::a_CalcNew, &T::a_CalcOpen, &T::a_CalcSave, &T::a_CalcSaveAs,
              &T::a_CalcPreview, nullptr, &T::a_CalcNegative, nullptr, &T::a_CalcZero, &T::a_CalcRecalc,
              &T::a_CalcParams, &T::a_CalcSearch, nullptr, &T::a_CalcClose});
    QMenu *element = menu->addMenu(QStringLiteral("Element"));
    element->setObjectName("mi_Element");
    wypelnij(this, element, {&T::a_ElementAdd, &T::a_ElementDelete, &T::a_ElementEdit});
    QMenu *item = menu->addMenu(QStringLiteral("Pozycja"));
    item->setObjectName("mi_Item");
    wypelnij(this, item, {&T::a_ItemAdd, &T::a_ItemDuplicate, &T::a_ItemInsert, &T::a_ItemDelete, &T::a_ItemEdit});

    wypelnij(this, tools,
             {&T::a_CalcMake, nullptr, &T::a_CalcNew, &T::a_CalcOpen, &T::a_CalcClose, &T::a_CalcSave,
              &T::a_CalcSaveAs, &T::a_CalcSaveAll, &T::a_CalcData, nullptr, &T::a_CalcPreview, nullptr,
              &T::a_CalcParams, &T::a_CalcRms, nullptr, &T::a_CalcOptions});

    pm_tvCalc = new QMenu(this);
    pm_tvCalc->setObjectName("pm_tvCalc");
    wypelnij(this, pm_tvCalc,
             {&T::a_Cut, &T::a_Copy, &T::a_Paste, nullptr, &T::a_ItemAdd, &T::a_ItemDelete, &T::a_ItemEdit, nullptr,
              &T::a_ElementAdd2, nullptr, &T::a_CollapseAll, &T::a_ExpandAll});
    pm_Calc = new QMenu(this);
    pm_Calc->setObjectName("pm_Calc");
    wypelnij(this, pm_Calc,
             {&T::a_ItemAdd, &T::a_ItemDuplicate, &T::a_ItemDelete, &T::a_ItemEdit, nullptr, &T::a_ShowAliases});
    pm_tabs = new QMenu(this);
    pm_tabs->setObjectName("pm_tabs");
    wypelnij(this, pm_tabs, {&T::a_CalcNegative, nullptr, &T::a_CalcClose});

    connect_menu_states(calc, element, item);
    connect_context_menus();
    connect_actions();
}

// States are worked out just before a menu opens rather than after each change of the data.
// Because the actions are shared, a menu has to set what it depends on and not rely on what
// another menu left behind.
void TtKosztorys::connect_menu_states(QMenu *calc, QMenu *element, QMenu *item)
{
    const auto tree_has = [] { return tKosztorys.tree_has_nodes(); };
    connect(pm_tvCalc, &QMenu::aboutToShow, this, [=, this] {
        for (QAction *a : {a_ItemAdd, a_ItemDelete, a_ItemEdit})
            a->setEnabled(tree_has());
        a_Paste->setEnabled(tKosztorys.pozycja_w_schowku);
    });
    connect(pm_Calc, &QMenu::aboutToShow, this, [=, this] {
        // Opening the library's menu makes the library the target of the shared add, edit and
        // delete commands. They are enabled outright here because the tree's menu may have
        // disabled them for an empty tree, which does not matter for the library.
        tKosztorys.pane = KosztorysPane::Library;
        for (QAction *a : {a_ItemAdd, a_ItemDelete, a_ItemEdit})
            a->setEnabled(true);
    });
    connect(element, &QMenu::aboutToShow, this, [=, this] {
        a_ElementEdit->setEnabled(tree_has());
        a_ElementDelete->setEnabled(tree_has());
    });
    // library_edit() does the duplicating, and it works on a library entry, so the command is
    // offered only while the library is the active pane.
    connect(item, &QMenu::aboutToShow, this,
            [this] { a_ItemDuplicate->setEnabled(tKosztorys.pane == KosztorysPane::Library); });
    for (QMenu *m : {calc, pm_tabs})
        connect(m, &QMenu::aboutToShow, this, [this] {
            const kosztorys *e = tKosztorys.current();
            // The tick mirrors the sign of the current estimate; with no estimate it is cleared.
            // setChecked() emits toggled but not triggered, and the command is connected to
            // triggered, so updating the tick does not flip the sign.
            a_CalcNegative->setChecked(e && e->znak < 0);
        });
}

void TtKosztorys::connect_context_menus()
{
    connect(tv_koszt, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The item under the mouse becomes current before the menu opens, so the commands act on
        // what was clicked. A click on empty space keeps the previous selection.
        if (QTreeWidgetItem *it = tv_koszt->itemAt(at))
            tv_koszt->setCurrentItem(it);
        tKosztorys.pane = KosztorysPane::Tree;
        // For a scrolling view the point arrives in viewport coordinates, so it is the viewport
        // that converts it to the screen. The tab bar below is a plain widget and converts its own
        // point.
        pm_tvCalc->exec(tv_koszt->viewport()->mapToGlobal(at));
    });
    connect(lb_knrs, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // Taking the focus also passes through eventFilter(), which sets the active pane to the
        // library.
        lb_knrs->setFocus();
        pm_Calc->exec(lb_knrs->viewport()->mapToGlobal(at));
    });
    connect(tab_koss, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pm_tabs->exec(tab_koss->mapToGlobal(at)); });
}

// Lambdas that capture nothing convert to plain function pointers, so the commands fit in a static
// table and receive the window as an argument. Being written inside a member function, they may
// also use the private members of the class.
void TtKosztorys::connect_actions()
{
    // What each action runs.
    struct Polecenie {
        QAction *TtKosztorys::*member;
        void (*run)(TtKosztorys &w);
    };
    static const Polecenie polecenia[] = {
        {&TtKosztorys::a_CalcNew,
         [](TtKosztorys &w) {
             if (tKosztorys.a_CalcNew())
                 w.refresh();
         }},
        {&TtKosztorys::a_CalcOpen, [](TtKosztorys &w) { w.after_file_action([] { tKosztorys.a_CalcOpen(); }); }},
        {&TtKosztorys::a_CalcSave, [](TtKosztorys &w) { w.after_file_action([] { tKosztorys.a_CalcSave(); }); }},
        {&TtKosztorys::a_CalcSaveAs, [](TtKosztorys &w) { w.after_file_action([] { tKosztorys.a_CalcSaveAs(); }); }},
        {&TtKosztorys::a_CalcSaveAll,
         [](TtKosztorys &w) { w.after_file_action([] { tKosztorys.a_CalcSaveAll(); }); }},
        {&TtKosztorys::a_CalcClose,
         [](TtKosztorys &w) {
             if (tKosztorys.a_CalcClose())
                 w.refresh();
         }},
        {&TtKosztorys::a_CalcZero,
         [](TtKosztorys &w) {
             if (tKosztorys.a_CalcZero())
                 w.refresh();
         }},
        {&TtKosztorys::a_CalcRecalc,
         [](TtKosztorys &w) {
             tKosztorys.a_CalcRecalc();
             w.refresh();
         }},
        {&TtKosztorys::a_CalcMake, [](TtKosztorys &w) { w.CalcMake(); }},
        {&TtKosztorys::a_CalcDiff,
         [](TtKosztorys &w) {
             if (tKosztorys.a_CalcDiff())
                 w.refresh();
         }},
        {&TtKosztorys::a_CalcNegative,
         [](TtKosztorys &w) {
             tKosztorys.toggle_negative();
             w.show_tabs();
         }},
        {&TtKosztorys::a_CalcData, [](TtKosztorys &w) { w.open_particulars(); }},
        {&TtKosztorys::a_CalcParams,
         [](TtKosztorys &w) {
             // The parameters the project file keeps (while its switch is on) and the
             // switch itself: a change is one undo step of the project. A refused number
             // keeps the fields taken before it, so even a cancelled dialog may change them.
             bool taken = false;
             // The work is handed to run_settings_step() as a callback, and the dialog's answer
             // comes out through the captured variable, so the redraw happens after the step is
             // complete.
             run_settings_step(w.a_CalcParams->iconText(), [&w, &taken] { taken = w.tKosztorysProp->run(); });
             if (taken)
                 w.refresh();
         }},
        {&TtKosztorys::a_CalcOptions,
         [](TtKosztorys &w) {
             if (w.tKosztorysOptions->run()) {
                 // refresh() redraws the library from the list already in the state and does not
                 // filter it again, so the list has to be rebuilt first for new options to show.
                 tKosztorys.RefreshKnrList();
                 w.refresh();
             }
         }},
        {&TtKosztorys::a_CalcPreview, [](TtKosztorys &w) { emit w.preview_requested(); }},
        {&TtKosztorys::a_CalcSearch, [](TtKosztorys &w) { emit w.search_requested(); }},
        {&TtKosztorys::a_CalcRms,
         [](TtKosztorys &w) {
             // The tree decides the mode of the materials window: with nodes in it the window
             // opens for the estimate, with an empty tree for the catalogue.
             w.tMaterials->run(tKosztorys.tree_has_nodes() ? TtMaterialsState::Kosztorys : TtMaterialsState::Katalog);
             w.refresh();
         }},
        {&TtKosztorys::a_ElementAdd, [](TtKosztorys &w) { w.add_element(); }},
        {&TtKosztorys::a_ElementAdd2, [](TtKosztorys &w) { w.add_element(); }},
        {&TtKosztorys::a_ElementDelete,
         [](TtKosztorys &w) {
             // The element commands reuse the position commands. The selection first moves from a
             // position to its element, for example from {2, 5} to {2, -1}, and the pane is set to
             // the tree; otherwise ItemDelete() would remove one position, or a library entry if
             // the focus was in the library.
             if (tKosztorys.selected.valid())
                 w.select_node({tKosztorys.selected.element, -1});
             tKosztorys.pane = KosztorysPane::Tree;
             w.ItemDelete(true);
         }},
        {&TtKosztorys::a_ElementEdit,
         [](TtKosztorys &w) {
             if (tKosztorys.selected.valid())
                 w.select_node({tKosztorys.selected.element, -1});
             tKosztorys.pane = KosztorysPane::Tree;
             w.ItemEdit();
         }},
        {&TtKosztorys::a_ItemAdd, [](TtKosztorys &w) { w.ItemAdd(); }},
        {&TtKosztorys::a_ItemEdit, [](TtKosztorys &w) { w.ItemEdit(); }},
        {&TtKosztorys::a_ItemDelete, [](TtKosztorys &w) { w.ItemDelete(true); }},
        {&TtKosztorys::a_ItemDuplicate, [](TtKosztorys &w) { w.library_edit(true); }},
        {&TtKosztorys::a_ItemInsert, [](TtKosztorys &w) { w.InsertFromLibrary(); }},
        {&TtKosztorys::a_Copy, [](TtKosztorys &) { tKosztorys.copy(); }},
        {&TtKosztorys::a_Paste,
         [](TtKosztorys &w) {
             if (tKosztorys.paste())
                 w.refresh();
         }},
        {&TtKosztorys::a_Cut,
         [](TtKosztorys &w) {
             if (tKosztorys.cut())
                 w.refresh();
         }},
        {&TtKosztorys::a_CollapseAll, [](TtKosztorys &w) { w.tv_koszt->collapseAll(); }},
        {&TtKosztorys::a_ExpandAll, [](TtKosztorys &w) { w.tv_koszt->expandAll(); }},
    };
    // The function pointer is copied into the connection, which therefore does not depend on the
    // loop variable.
    for (const Polecenie &p : polecenia)
        connect(this->*p.member, &QAction::triggered, this, [this, run = p.run] { run(*this); });
    connect(tKosztorysProp, &TtKosztorysProp::value_list_requested, this, &TtKosztorys::value_list_requested);
    // This one follows toggled instead of triggered, because the handler needs the new state of
    // the tick.
    connect(a_ShowAliases, &QAction::toggled, this, [this](bool on) {
        tKosztorys.mi_ShowAliases = on;
        tKosztorys.RefreshKnrList();
        show_library();
    });
}

void TtKosztorys::after_file_action(void (*run)())
{
    run();
    refresh();
}

void TtKosztorys::add_element()
{
    tKosztorys.add_element();
    refresh();
}

// Costs the project and shows the result. The order is redraw, messages, unfold: the messages then
// appear over the finished estimate, and expandAll() comes after refresh() has built the nodes it
// is to open.
void TtKosztorys::CalcMake()
{
    // The drawing request goes out before the costing, so a slot connected directly has finished
    // by the time kosztorysuj() starts.
    if (schemat_kosztorysu_istnieje())
        emit draw_make_requested();
    const wynik_kosztorysowania wynik = kosztorysuj();
    if (!wynik.wykonano)
        return;
    refresh();
    kosztorysuj_komunikaty(wynik);
    // Missing or unpriced positions unfold the whole tree so that the marked rows can be seen.
    // Zero parameters alone do not unfold it, but they do request the warnings below.
    if (wynik.brak_pozycji || wynik.bez_ceny)
        tv_koszt->expandAll();
    if (wynik.brak_pozycji || wynik.bez_ceny || wynik.zerowe_parametry)
        emit warnings_requested();
}

// Brings the state up to date before the window appears: the library is loaded before its list is
// filtered, and the estimate is recalculated before refresh() draws the sums.
void TtKosztorys::showEvent(QShowEvent *event)
{
    tKosztorys.lista_zignorowanych.clear();
    LoadKnrFile(kosztorysy_projektu.plik_biblioteki);
    wczytaj_katalog_gdy_pusty();
    tKosztorys.RefreshKnrList();
    tKosztorys.przelicz();
    refresh();
    QDialog::showEvent(event);
}

void TtKosztorys::reject()
{
    // Closing the window (also by its close button, which rejects a dialog).
    tKosztorys.close_window();
    QDialog::reject();
}

// Redraws everything from the state without reloading or recalculating; a caller whose change
// needs przelicz() or RefreshKnrList() does that beforehand. The tab captions are rebuilt first
// because show_tabs() reads them.
void TtKosztorys::refresh()
{
    tKosztorys.tabs_odswiez(biezacy_kosztorys);
    show_tabs();
    show_tree();
    show_library();
}

void TtKosztorys::show_tabs()
{
    // Removing, adding and selecting tabs all emit currentChanged. Without the flag the handler
    // would select estimates and rebuild the tree for tabs that are there only for a moment.
    filling_ = true;
    while (tab_koss->count() > 0)
        tab_koss->removeTab(tab_koss->count() - 1);
    for (const QString &caption : tKosztorys.tabs)
        tab_koss->addTab(caption);
    tab_koss->setCurrentIndex(biezacy_kosztorys);
    filling_ = false;
}

// Rebuilds the tree from the state, then restores what was unfolded and selected. It ends by
// writing the selection back to the state, so the state does not keep pointing at a node the tree
// no longer has.
void TtKosztorys::show_tree()
{
    filling_ = true;
    const std::vector<KosztorysTreeItem> items = tKosztorys.drzewo();
    // Expanded elements stay expanded when the tree is built anew.
    std::vector<bool> expanded(items.size(), true);
    // Folding is carried over by index, and only when the number of elements is unchanged. With 3
    // elements before and after, a folded second one stays folded; when a fourth is added, all
    // four come out unfolded.
    if (tv_koszt->topLevelItemCount() == int(items.size()))
        for (int i = 0; i < int(items.size()); ++i)
            expanded[std::size_t(i)] = tv_koszt->topLevelItem(i)->isExpanded();
    tv_koszt->setUpdatesEnabled(false);
    tv_koszt->clear();
    QList<QTreeWidgetItem *> top;
    top.reserve(qsizetype(items.size()));
    const QIcon unpriced_mark = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const KosztorysTreeItem &item : items) {
        auto *node = new QTreeWidgetItem(QStringList{item.text});
        QList<QTreeWidgetItem *> children;
        children.reserve(item.children.size());
        for (qsizetype c = 0; c < item.children.size(); ++c) {
            children.push_back(new QTreeWidgetItem(QStringList{item.children[c]}));
            if (item.unpriced[std::size_t(c)]) {
                children.back()->setForeground(0, unpriced_colour);
                children.back()->setIcon(0, unpriced_mark);
                children.back()->setToolTip(0, znak_pozycji_bez_ceny());
            }
        }
        node->addChildren(children);
        top.push_back(node);
    }
    // The nodes are assembled with their children first and inserted in one go, which spares the
    // view an update per row. Unfolding has to wait until after this, because an item outside a
    // tree ignores setExpanded().
    tv_koszt->addTopLevelItems(top);
    for (int i = 0; i < int(top.size()); ++i)
        top[i]->setExpanded(expanded[std::size_t(i)]);
    KosztorysNode selected = tKosztorys.selected;
    // With no valid selection the first element is taken, so a tree that has elements always
    // starts with something selected.
    if (!selected.valid() && !items.empty())
        selected = {0, -1};
    if (QTreeWidgetItem *it = item_of(selected))
        tv_koszt->setCurrentItem(it);
    tv_koszt->setUpdatesEnabled(true);
    filling_ = false;
    // The currentItemChanged handler was silenced during the rebuild, so the state is told here
    // explicitly. A node that has no item any more is replaced by an empty one, and the labels are
    // then worked out for the final selection.
    tKosztorys.select(item_of(selected) ? selected : KosztorysNode{});
    show_labels();
}

void TtKosztorys::show_labels()
{
    const KosztorysLabels labels = tKosztorys.etykiety();
    l_Descr->setText(labels.l_Descr);
    QPalette palette = l_Descr->palette();
    palette.setColor(QPalette::WindowText, labels.l_Descr_colour);
    l_Descr->setPalette(palette);
    l_Sum->setText(labels.l_Sum);
    l_Unpriced->setText(labels.l_Unpriced);
    // The count is hidden when there is nothing to count, so that it leaves no empty line between
    // the sums.
    l_Unpriced->setVisible(!labels.l_Unpriced.isEmpty());
    l_SumAll->setText(labels.l_SumAll);
}

void TtKosztorys::show_library()
{
    filling_ = true;
    lb_knrs->clear();
    int current = -1;
    for (int i = 0; i < int(tKosztorys.lb_knrs.size()); ++i) {
        const int entry = tKosztorys.lb_knrs[std::size_t(i)];
        // The item text is just the index and an equals sign, such as "17=" for entry 17. What the
        // user sees is painted by LibraryDelegate from the index stored as user data.
        auto *it = new QListWidgetItem(QString::number(entry) + QLatin1Char('='));
        it->setData(Qt::UserRole, entry);
        lb_knrs->addItem(it);
        if (entry == tKosztorys.library_selected)
            current = i;
    }
    // If the search has filtered out the selected entry, no row is selected, but library_selected
    // keeps its value in the state.
    if (current >= 0)
        lb_knrs->setCurrentRow(current);
    filling_ = false;
}

// Finds the tree item for a node, or nullptr if the node is not valid or lies beyond what the tree
// holds. For element 1 with 4 positions, {1, -1} gives the element, {1, 3} its last position and
// {1, 4} nullptr.
QTreeWidgetItem *TtKosztorys::item_of(const KosztorysNode &node) const
{
    if (!node.valid() || node.element >= tv_koszt->topLevelItemCount())
        return nullptr;
    QTreeWidgetItem *top = tv_koszt->topLevelItem(node.element);
    if (!node.is_position())
        return top;
    return node.position < top->childCount() ? top->child(node.position) : nullptr;
}

// Selects from code: the state first, then the view. The flag stops the view's signal from running
// tree_selection_changed(), which would select the same node a second time.
void TtKosztorys::select_node(const KosztorysNode &node)
{
    tKosztorys.select(node);
    if (QTreeWidgetItem *it = item_of(node)) {
        filling_ = true;
        tv_koszt->setCurrentItem(it);
        filling_ = false;
    }
    show_labels();
}

// The opposite direction to select_node(): the user moved in the view and the state follows. The
// third child of the second top-level item becomes {1, 2}, the second top-level item itself {1,
// -1}, and no current item an empty node.
void TtKosztorys::tree_selection_changed()
{
    QTreeWidgetItem *it = tv_koszt->currentItem();
    KosztorysNode node;
    if (it) {
        if (QTreeWidgetItem *parent = it->parent())
            node = {tv_koszt->indexOfTopLevelItem(parent), parent->indexOfChild(it)};
        else
            node = {tv_koszt->indexOfTopLevelItem(it), -1};
    }
    tKosztorys.select(node);
    show_labels();
}

void TtKosztorys::ItemAdd()
{
    if (tKosztorys.pane == KosztorysPane::Library) {
        library_new();
        return;
    }
    // The blank position is put into the estimate before the dialog opens, since the dialog edits
    // a position by its element and position numbers. Cancelling therefore has to take it out
    // again.
    if (!tKosztorys.add_blank_position())
        return;
    // A copy, because show_tree() and the dialog may change the selection, while the clean-up
    // below still needs to know which position was added.
    const KosztorysNode added = tKosztorys.selected;
    show_tree();
    ::tKosztorysPoz.open_estimate(added.element, added.position);
    if (!tKosztorysPoz->run()) {
        tKosztorys.poz_delete(added.element, added.position);
        // After a cancel the selection falls back to the position before, or to the element when
        // there is none: {2, 4} gives {2, 3} and {2, 0} gives {2, -1}.
        tKosztorys.select(added.position > 0 ? KosztorysNode{added.element, added.position - 1}
                                             : KosztorysNode{added.element, -1});
        tKosztorys.przelicz();
    }
    refresh();
}

// Opens the selected library entry, position or element. For an element the position number passed
// on is -1. The tree is redrawn whatever way the dialog ends.
void TtKosztorys::ItemEdit()
{
    if (tKosztorys.pane == KosztorysPane::Library) {
        library_edit(false);
        return;
    }
    const KosztorysNode node = tKosztorys.selected;
    if (!tKosztorys.tree_has_nodes() || !node.valid())
        return;
    ::tKosztorysPoz.open_estimate(node.element, node.position);
    tKosztorysPoz->run();
    refresh();
}

// The ask flag applies to the tree only; delete_library_entry() is called without it. A deleted
// library entry changes nothing in the tree, so just the list is redrawn.
void TtKosztorys::ItemDelete(bool ask)
{
    if (tKosztorys.pane == KosztorysPane::Library) {
        if (tKosztorys.delete_library_entry())
            show_library();
        return;
    }
    if (tKosztorys.delete_item(ask))
        refresh();
}

void TtKosztorys::InsertFromLibrary()
{
    const int entry = tKosztorys.library_selected;
    if (entry < 0 || entry >= int(biblioteka_knr.size()))
        return;
    // With no nodes in the tree there is nowhere to insert, so the entry is opened for editing
    // instead.
    if (!tKosztorys.tree_has_nodes()) {
        library_edit(false);
        return;
    }
    // The entry as the library file holds it now: the file may have changed since the list
    // was read.
    const koszt_pozycja &listed = biblioteka_knr[std::size_t(entry)];
    // The entry read from the file is a temporary; it lives until ask() returns, which is as long
    // as the dialog needs it.
    const std::optional<TtAdd::Result> quantity =
        tAdd->ask(koszt_czytaj_poz_from_ini(kosztorysy_projektu.plik_biblioteki, listed.klucz, listed));
    if (!quantity)
        return;
    if (tKosztorys.insert_library_entry(entry, quantity->ilosc, quantity->par1_wart))
        refresh();
}

// The index -1 opens the dialog for a new entry. After OK the library is loaded again and filtered
// again, in that order, because the list holds indexes into the loaded entries.
void TtKosztorys::library_new()
{
    ::tKosztorysPoz.open_library(-1);
    if (tKosztorysPoz->run()) {
        LoadKnrFile(kosztorysy_projektu.plik_biblioteki);
        tKosztorys.RefreshKnrList();
    }
    show_library();
}

void TtKosztorys::library_edit(bool duplicate)
{
    const int entry = tKosztorys.library_selected;
    if (entry < 0 || entry >= int(biblioteka_knr.size()))
        return;
    tKosztorys.powielanie_pozycji = duplicate;
    ::tKosztorysPoz.open_library(entry, duplicate);
    // The flag holds just for the duration of open_library() and is cleared before the dialog
    // runs, so that a cancelled duplicate leaves nothing set.
    tKosztorys.powielanie_pozycji = false;
    if (tKosztorysPoz->run()) {
        // A new entry changes the set of entries, so the file is loaded and the list filtered
        // again. An edited one keeps its index, and replacing it in memory is enough.
        if (::tKosztorysPoz.nowa_pozycja) {
            LoadKnrFile(kosztorysy_projektu.plik_biblioteki);
            tKosztorys.RefreshKnrList();
        } else {
            biblioteka_knr[std::size_t(entry)] = edytowana_pozycja;
        }
    }
    show_library();
}

void TtKosztorys::open_particulars()
{
    // Taken by value: the slots of the signal may change the estimate's particulars, and
    // particulars_closed() needs the earlier ones to compare with.
    const projekt_dane before = tKosztorys.current_or_new().dane;
    emit particulars_requested();
    tKosztorys.particulars_closed(before);
    show_tabs();
}

// Gathers what the tree, the list and the search field do beyond Qt's defaults. Returning true
// ends the handling of an event; focus changes are only noted and go on to the widget as usual.
bool TtKosztorys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == tv_koszt)
            tKosztorys.pane = KosztorysPane::Tree;
        else if (watched == lb_knrs || watched == e_search)
            tKosztorys.pane = KosztorysPane::Library;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (watched == tv_koszt && enter) {
            // Enter is consumed here and below, otherwise it would travel on to the dialog, where
            // it can press a default button.
            ItemEdit();
            return true;
        }
        if ((watched == lb_knrs || watched == e_search) && enter) {
            if (ctrl)
                library_edit(false);
            else
                InsertFromLibrary();
            return true;
        }
        // The up and down arrows move the selection in the list while the focus stays in the
        // search field, so the user can go on typing.
        if (watched == e_search && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            tKosztorys.move_library_selection(key->key() == Qt::Key_Up ? -1 : 1);
            show_library();
            return true;
        }
    }
    if (watched == tv_koszt->viewport() && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        // Within the tree only positions can be dragged, not whole elements. The other accepted
        // source is the library list; drags from anywhere else are refused.
        const bool from_tree = drag->source() == tv_koszt && tKosztorys.selected.is_position();
        const bool from_list = drag->source() == lb_knrs;
        QTreeWidgetItem *under = tv_koszt->itemAt(drag->position().toPoint());
        // Hovering over a folded element opens it, so that a position inside it can be chosen as
        // the target.
        if (under && !under->isExpanded() && under->childCount() > 0)
            under->setExpanded(true);
        if (from_tree || from_list)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    if (watched == tv_koszt->viewport() && event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        QTreeWidgetItem *under = tv_koszt->itemAt(drop->position().toPoint());
        // After a drag that ends as a move, Qt's item view removes the dragged row itself.
        // Reporting IgnoreAction prevents that: the state moves the position and refresh()
        // rebuilds the tree.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        if (!under)
            return true;
        // The target is written as a node: a drop on the first position of the third element gives
        // {2, 0}, a drop on that element itself {2, -1}.
        KosztorysNode onto = under->parent() ? KosztorysNode{tv_koszt->indexOfTopLevelItem(under->parent()),
                                                             under->parent()->indexOfChild(under)}
                                             : KosztorysNode{tv_koszt->indexOfTopLevelItem(under), -1};
        if (drop->source() == tv_koszt) {
            // The dragged position is the selected one, because pressing the mouse on an item
            // makes it current before the drag begins.
            const KosztorysNode from = tKosztorys.selected;
            if (tKosztorys.drop_position(from, onto))
                refresh();
        } else if (drop->source() == lb_knrs) {
            // insert_library_entry() is given no target, so the node under the mouse is selected
            // first. InsertFromLibrary() then asks for the quantity, as it does for a double click
            // in the list.
            select_node(onto);
            InsertFromLibrary();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
