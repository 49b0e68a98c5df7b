/*
 * Builds the dialog's controls in code and keeps them a mirror of the state object `traport`. A
 * user's choice is written to the state or passed to `traport_logic`, and `refresh` then copies
 * the state back into the controls. Filling the controls sets off the same signals as a user does,
 * so `refreshing_` marks that time and the handlers it could reach return at once. `showEvent` has
 * the logic fill the state at each showing, and a jump to a node leaves as a signal just before
 * the window closes.
 */
#include "mainwindow/statistics/ui/ttraport.h"

#include "core/state/traport_state.h"
#include "files/widgets/ui/window_parts.h"
#include "mainwindow/statistics/statistics_window.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// The tag that keeps the window translation off a component: the grids show the state
// object, whose titles the logic takes from the language file.
constexpr int untranslated_tag = 100;

QToolButton *tool_button(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    QToolButton *button = text_tool_button(parent, name, caption);
    button->setToolTip(hint);
    return button;
}

QTableWidget *grid(QWidget *parent, const char *name, int rows, int cols)
{
    auto *table = new QTableWidget(rows, cols, parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setProperty("tag", untranslated_tag);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height for all rows, taken from the font: a font 15 pixels high gives rows of 21.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setHighlightSections(false);
    return table;
}

// A `fixed` cell looks like a caption and, lacking the editable flag, cannot be typed into.
// Writing a cell emits `cellChanged`, which for the materials grid leads to `sag_mat_edited`, so
// call this for that grid only while `refreshing_` is set.
void set_text(QTableWidget *table, int row, int col, const QString &text, bool fixed = false)
{
    QTableWidgetItem *item = set_cell_text(table, row, col, text);
    if (fixed) {
        item->setBackground(table->palette().button());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
}

void set_items(QComboBox *box, const TraportState::ComboList &list)
{
    // `clear` and `addItems` each move the current index; unblocked, they would report choices the
    // user never made.
    const QSignalBlocker block(box);
    QStringList current;
    for (int i = 0; i < box->count(); ++i)
        current << box->itemText(i);
    // The list is rebuilt only when its texts differ, but the index is set either way, since the
    // state may have moved it alone.
    if (current != list.Items) {
        box->clear();
        box->addItems(list.Items);
    }
    box->setCurrentIndex(list.ItemIndex);
}
} // namespace

Ttraport::Ttraport(QWidget *parent) : QDialog(parent)
{
    setObjectName("traport");
    setWindowTitle(QStringLiteral("Statystyki"));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    lb_ProfileList = new QComboBox(this);
    lb_ProfileList->setObjectName("lb_ProfileList");
    top->addWidget(lb_ProfileList, 1);
    sb_GoToNode = tool_button(this, "sb_GoToNode", QString::fromUtf8("Przejdź do węzła"),
                              QString::fromUtf8("Wskaż zaznaczoną wartość w tabeli \"Dane\""));
    sb_CopyToClipboard = tool_button(this, "sb_CopyToClipboard", QStringLiteral("Kopiuj"),
                                     QString::fromUtf8("Kopiuj tabelę do schowka"));
    top->addWidget(sb_GoToNode);
    top->addWidget(sb_CopyToClipboard);
    layout->addLayout(top);

    gb_Filters = new QGroupBox(QStringLiteral("Filtry"), this);
    gb_Filters->setObjectName("gb_Filters");
    auto *filters = new QHBoxLayout(gb_Filters);
    l_NetworkType = new QLabel(QStringLiteral("Typ"), gb_Filters);
    l_NetworkType->setObjectName("l_NetworkType");
    cb_NetworkType = new QComboBox(gb_Filters);
    cb_NetworkType->setObjectName("cb_NetworkType");
    filters->addWidget(l_NetworkType);
    filters->addWidget(cb_NetworkType, 1);
    layout->addWidget(gb_Filters);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // The order of the two `addTab` calls is a rule: index 0 is the statistics page and index 1
    // the materials page, both in `connect_controls` and in `refresh`.
    PageControl1->addTab(build_stat_page(), QStringLiteral("&Statystyka"));
    PageControl1->addTab(build_materials_page(), QString::fromUtf8("&Materiały"));
    layout->addWidget(PageControl1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    b_OK = new QPushButton(QStringLiteral("&OK"), this);
    b_OK->setObjectName("b_OK");
    b_OK->setDefault(true);
    buttons->addWidget(b_OK);
    layout->addLayout(buttons);

    // Connected only now, so that adding the first tab above, which already changes the current
    // page, does not reach the handlers. The `refresh` below needs every control to exist.
    connect_controls();
    setMinimumSize(456, 476);
    resize(440, 437);
    refresh();
}

QWidget *Ttraport::build_stat_page()
{
    ts_Stat = new QWidget;
    ts_Stat->setObjectName("ts_Stat");
    sag_Stat = grid(ts_Stat, "sag_Stat", TraportState::stat_rows, 3);
    sag_Stat->horizontalHeader()->hide();
    // Whole rows, one at a time, because the state keeps a single current row.
    sag_Stat->setSelectionBehavior(QAbstractItemView::SelectRows);
    sag_Stat->setSelectionMode(QAbstractItemView::SingleSelection);
    sag_Stat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sag_Stat->setColumnWidth(0, 203);
    sag_Stat->setColumnWidth(1, 60);
    sag_Stat->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch); // the values fill the page
    // A scrolling view gets its tooltip events on the viewport, so the filter has to sit there and
    // not on the table.
    sag_Stat->viewport()->installEventFilter(this);
    auto *layout = new QVBoxLayout(ts_Stat);
    layout->addWidget(sag_Stat);
    return ts_Stat;
}

// The grid starts with one row and gets its real count in `refresh_materials`. Unlike the
// statistics grid it keeps its edit triggers, so the user can overwrite the cells.
QWidget *Ttraport::build_materials_page()
{
    ts_Materials = new QWidget;
    ts_Materials->setObjectName("ts_Materials");
    sag_mat = grid(ts_Materials, "sag_mat", 1, 3);
    sag_mat->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    sag_mat->setColumnWidth(0, 277);
    sag_mat->setColumnWidth(1, 66);
    sag_mat->setColumnWidth(2, 66);
    // The columns share the grid's width whenever the grid is laid out: the page is hidden
    // while the window is first sized, so the window's own size says nothing about it.
    mat_viewport_ = sag_mat->viewport();
    mat_viewport_->installEventFilter(this);
    auto *layout = new QVBoxLayout(ts_Materials);
    layout->addWidget(sag_mat);
    return ts_Materials;
}

void Ttraport::connect_controls()
{
    const auto list_changed = [this](TraportState::ComboList &list, int index) {
        if (refreshing_)
            return;
        // The index goes into the state before the call, because `lb_ProfileListChange` takes no
        // argument and works from the lists held there. Both combo boxes share this path.
        list.ItemIndex = index;
        traport_logic::lb_ProfileListChange();
        refresh();
    };
    connect(lb_ProfileList, &QComboBox::currentIndexChanged, this,
            [list_changed](int index) { list_changed(traport.lb_ProfileList, index); });
    connect(cb_NetworkType, &QComboBox::currentIndexChanged, this,
            [list_changed](int index) { list_changed(traport.cb_NetworkType, index); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (refreshing_)
            return;
        traport.ActivePage = index == 1 ? TraportState::Page::ts_Materials : TraportState::Page::ts_Stat;
        traport_logic::PageControl1Change();
        refresh();
    });
    connect(sag_Stat, &QTableWidget::cellClicked, this, [this](int row, int) {
        traport_logic::sag_StatClick(row);
        refresh();
    });
    // Covers moves by keyboard, which give no click; `cellClicked` in turn covers a click on the
    // row that is already current. The row is negative when the grid has no current cell.
    connect(sag_Stat, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (refreshing_ || row < 0)
            return;
        traport_logic::sag_StatClick(row);
        refresh();
    });
    connect(sag_Stat, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // The jump takes its row from the state object and not from the signal, so the logic is
        // told of the row first.
        traport_logic::sag_StatClick(row);
        sag_StatDblClick();
    });
    connect(sb_GoToNode, &QToolButton::clicked, this, &Ttraport::sag_StatDblClick);
    connect(sb_CopyToClipboard, &QToolButton::clicked, this, [] { traport_logic::sb_CopyToClipboardClick(); });
    connect(sag_mat, &QTableWidget::cellChanged, this, &Ttraport::sag_mat_edited);
    connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
}

// Serves both the double click and the button. Without a target the window stays open. Otherwise
// the signal goes out before `accept`, so a directly connected receiver runs while the window is
// still open. Statistics row 4, for example, is sent as `k` = 3.
void Ttraport::sag_StatDblClick()
{
    const auto jump = traport_logic::sag_StatDblClick(traport.sag_Stat.Row);
    if (!jump)
        return;
    emit node_jump_requested(jump->wiersz, jump->odcinek, jump->k);
    accept();
}

// Keeps typed text in the state; without this the next `refresh` would put the old text back. The
// state takes the column first and the row second, the reverse of the table, so an edit in grid
// row 0, column 2 goes to `set_cell(2, 1, ...)`.
void Ttraport::sag_mat_edited(int row, int col)
{
    if (refreshing_)
        return;
    if (const QTableWidgetItem *item = sag_mat->item(row, col))
        traport.sag_mat.set_cell(col, row + 1, item->text()); // the state's row 0 is the title row
}

void Ttraport::refresh()
{
    // Set before the first control is touched, because the tab change, the row selection and the
    // cell writes below emit their signals at once. It must be cleared on every way out, or the
    // window would stop reacting.
    refreshing_ = true;
    set_items(lb_ProfileList, traport.lb_ProfileList);
    set_items(cb_NetworkType, traport.cb_NetworkType);
    l_NetworkType->setEnabled(traport.cb_NetworkType_Enabled);
    cb_NetworkType->setEnabled(traport.cb_NetworkType_Enabled);
    PageControl1->setCurrentIndex(traport.ActivePage == TraportState::Page::ts_Materials ? 1 : 0);
    sb_GoToNode->setEnabled(traport.sb_GoToNode_Enabled);
    refresh_stat();
    refresh_materials();
    refreshing_ = false;
}

void Ttraport::refresh_stat()
{
    for (int r = 0; r < TraportState::stat_rows; ++r) {
        for (int c = 0; c < 3; ++c)
            set_text(sag_Stat, r, c, traport.sag_Stat.cell(c, r), c < 2);
        // The item exists only once `set_text` has written the cell, so the alignment has to
        // follow it.
        sag_Stat->item(r, 2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Selecting only on a difference leaves the user's current cell alone when the row is already
    // right.
    if (sag_Stat->currentRow() != traport.sag_Stat.Row)
        sag_Stat->selectRow(traport.sag_Stat.Row);
}

// The state's title row becomes the header, so the grid has one row fewer: 5 state rows give 4
// grid rows, and state row 1 lands in grid row 0. With the title row alone the grid is empty.
void Ttraport::refresh_materials()
{
    const StringGridState &m = traport.sag_mat;
    sag_mat->setRowCount(m.row_count() - 1);
    sag_mat->setHorizontalHeaderLabels(m.row(0));
    for (int r = 1; r < m.row_count(); ++r)
        for (int c = 0; c < 3; ++c)
            set_text(sag_mat, r - 1, c, m.cell(c, r));
}

// The hint of the row under the pointer (`sag_StatMouseMove`), made when it is asked for,
// so that it names the heights and the language in force.
bool Ttraport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mat_viewport_ && event->type() == QEvent::Resize) {
        fit_material_columns();
        // Returning false lets the viewport handle its own resize as well.
        return false;
    }
    if (watched == sag_Stat->viewport() && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // The position is relative to the viewport, as `rowAt` expects. Below the last row it
        // gives -1, which is passed on as it is.
        const QString hint = traport_logic::sag_StatHint(sag_Stat->rowAt(help->pos().y()));
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, sag_Stat->viewport());
        // The event ends here even without a hint, so the table does not show a tooltip of its
        // own.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Ttraport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Raised around `FormShow` because a message box opened there takes the activation away, and
    // `changeEvent` would then close the window.
    showing_ = true;
    traport_logic::FormShow(QApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier));
    refresh();
    showing_ = false;
}

// The window closes when it loses the focus (to another window of the program or another
// program); a message box of its own opening does not count.
void Ttraport::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !showing_ && isVisible() && !isActiveWindow()) {
        const QWidget *active = QApplication::activeWindow();
        // `isAncestorOf` does not look across window borders, so a box opened with this window as
        // its parent is recognised by `parentWidget` instead.
        if (active && active != this && !isAncestorOf(active) && active->parentWidget() != this)
            reject();
    }
}

// The name column takes 64 % of the grid's width, the quantity 15 % and the unit the rest.
void Ttraport::fit_material_columns()
{
    const int width = sag_mat->viewport()->width();
    const int name = qRound(width * 0.64);
    const int quantity = qRound(width * 0.15);
    sag_mat->setColumnWidth(0, name);
    sag_mat->setColumnWidth(1, quantity);
    // The unit column takes what is left, so rounding leaves no gap: a width of 400 gives 256, 60
    // and 84. The lower bound of 0 keeps a tiny grid from asking for a negative width.
    sag_mat->setColumnWidth(2, std::max(0, width - name - quantity));
}
