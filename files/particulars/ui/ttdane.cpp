/*
 * Presents the dialog state `tdane` in Qt widgets and sends user input back to it. Control runs in
 * a loop: a signal or key calls an action, the action changes `tdane` or the record behind
 * links(), and a refresh method copies `tdane` into the widgets again. Refreshing sets
 * `refreshing_`, so that the program's own writes are not taken for edits. Widget rows and columns
 * count from 0 with the titles in headers, while `tdane` counts from 1. Closing passes through
 * done(), which commits open editors before the texts are stored.
 */
#include "files/particulars/ui/ttdane.h"

#include "core/model/project_notifier.h"
#include "core/state/topcje_state.h"
#include "files/language/caption_table.h"
#include "files/language/ui/window_translator.h"
#include "files/particulars/designer_completion.h"
#include "files/particulars/designer_lines.h"
#include "files/particulars/particulars_links.h"
#include "files/particulars/project_particulars.h"
#include "files/particulars/tdane_actions.h"
#include "files/particulars/tdane_state.h"
#include "files/particulars/ui/editor_tracking_delegate.h"
#include "files/widgets/ui/window_parts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Longer lists scroll, and refresh_list() then adds the width of the scroll bar.
constexpr int visible_list_rows = 8;
QTableWidget *grid(QWidget *parent, const char *name, int rows, int cols)
{
    auto *table = new QTableWidget(rows, cols, parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    table->horizontalHeader()->setHighlightSections(false);
    table->verticalHeader()->setHighlightSections(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    return table;
}

} // namespace

Ttdane::Ttdane(QWidget *parent)
    : QDialog(parent), own_links_(std::make_unique<ProjectParticularsLinks>()), links_(own_links_.get())
{
    setObjectName("tdane");
    setWindowTitle(QStringLiteral("Podstawowe parametry projektu"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(build_toolbar());
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->addTab(build_main_page(), QStringLiteral("&Dane główne"));
    PageControl1->addTab(build_designers_page(), QStringLiteral("&Projektanci"));
    layout->addWidget(PageControl1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    b_OK = new QPushButton(QStringLiteral("OK"), this);
    b_OK->setObjectName("b_OK");
    // Push buttons in a QDialog are auto-default, so Enter pressed in the dialog could otherwise
    // trigger OK.
    b_OK->setAutoDefault(false);
    buttons->addWidget(b_OK);
    layout->addLayout(buttons);

    lb_listy = new QListWidget(this);
    lb_listy->setObjectName("lb_listy");
    // Without focus the list leaves the keyboard to the cell editor: typing goes on while it is
    // open, and designer_list_key() steers it.
    lb_listy->setFocusPolicy(Qt::NoFocus);
    lb_listy->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lb_listy->setAutoFillBackground(true);
    QPalette info = lb_listy->palette();
    info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
    info.setColor(QPalette::Text, info.color(QPalette::ToolTipText));
    lb_listy->setPalette(info);
    lb_listy->hide();

    // Connected only after the tabs are in place: adding the first tab emits currentChanged, which
    // would overwrite the page stored in `tdane`. The refresh() below selects that stored page.
    connect_controls();
    connect(&project_notifier(), &ProjectNotifier::language_changed, this, &Ttdane::texts_translated);
    resize(620, 560);
    // Made after the language was set up (when first asked for), the tables take its
    // captions now.
    translate_tables();
    refresh();
}

// The grids and their open editors go with the dialog's base, after this part of it is
// gone: their last events and signals (focus leaving an editor, its text committed) must
// not call back into it.
Ttdane::~Ttdane()
{
    // The hook is a plain std::function that captures this dialog. Disconnecting signals does not
    // reach it, so it is emptied separately.
    if (designer_delegate_)
        designer_delegate_->editor_event = nullptr;
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

// Null returns to the dialog's own links. An object passed in is not owned here and must outlive
// its use.
void Ttdane::set_links(ParticularsLinks *links) { links_ = links ? links : own_links_.get(); }

void Ttdane::set_own_links(std::unique_ptr<ParticularsLinks> links)
{
    if (!links)
        return;
    // Noted before the assignment, which destroys the old object. `links_` follows the new one
    // only if it pointed to the old one; links set from outside stay in use.
    const bool own_in_use = links_ == own_links_.get();
    own_links_ = std::move(links);
    if (own_in_use)
        links_ = own_links_.get();
}

ParticularsLinks &Ttdane::links() { return *links_; }

QWidget *Ttdane::build_toolbar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    tb_CopyData = text_tool_button(bar, "tb_CopyData", QStringLiteral("Kopiuj dane"));
    tb_PasteData = text_tool_button(bar, "tb_PasteData", QStringLiteral("Wklej dane"));
    tb_PasteFromFile = text_tool_button(bar, "tb_PasteFromFile", QStringLiteral("Wklej z pliku..."));
    tb_Clear = text_tool_button(bar, "tb_Clear", QStringLiteral("Czyść"));
    tb_CopyData->setToolTip(QStringLiteral("Kopiuj dane projektu do schowka"));
    tb_PasteData->setToolTip(QStringLiteral("Wklej dane projektu ze schowka"));
    tb_PasteFromFile->setToolTip(QStringLiteral("Wklej dane z innego projektu"));
    tb_Clear->setToolTip(QStringLiteral("Usuń dane z tabeli"));
    for (QToolButton *button : {tb_CopyData, tb_PasteData, tb_PasteFromFile, tb_Clear})
        row->addWidget(button);
    row->addStretch(1);
    return bar;
}

QWidget *Ttdane::build_main_page()
{
    ts_MainData = new QWidget;
    ts_MainData->setObjectName("ts_MainData");
    sag_MainData = grid(ts_MainData, "sag_MainData", particulars_rows, 1);
    sag_MainData->setProperty("tag", untranslated_widget_tag); // its titles live in `tdane`
    sag_MainData->horizontalHeader()->setStretchLastSection(true);
    sag_MainData->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    main_delegate_ = new EditorTrackingDelegate(sag_MainData);
    sag_MainData->setItemDelegate(main_delegate_);
    // Catches keys sent to the table itself; an open line editor handles its own Ctrl+C and
    // Ctrl+V.
    sag_MainData->installEventFilter(this);
    auto *layout = new QVBoxLayout(ts_MainData);
    layout->addWidget(sag_MainData);
    return ts_MainData;
}

QWidget *Ttdane::build_designers_page()
{
    ts_Designers = new QWidget;
    ts_Designers->setObjectName("ts_Designers");
    sag_dane_kadra = grid(ts_Designers, "sag_dane_kadra", designer_rows, designer_cols);
    sag_dane_kadra->setProperty("tag", untranslated_widget_tag); // its titles live in `tdane`
    sag_dane_kadra->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sag_dane_kadra->verticalHeader()->setSectionsMovable(true);
    sag_dane_kadra->verticalHeader()->setObjectName("sag_dane_kadra_rows");
    sag_dane_kadra->verticalHeader()->setToolTip(QStringLiteral("Przeciągnij, aby zmienić kolejność"));
    designer_delegate_ = new EditorTrackingDelegate(sag_dane_kadra);
    designer_delegate_->editor_event = [this](QWidget *editor, QEvent *event) {
        return designer_editor_event(editor, event);
    };
    sag_dane_kadra->setItemDelegate(designer_delegate_);
    auto *layout = new QVBoxLayout(ts_Designers);
    layout->addWidget(sag_dane_kadra);
    return ts_Designers;
}

void Ttdane::connect_controls()
{
    connect(tb_CopyData, &QToolButton::clicked, this, [this] { a_CopyData(links()); });
    connect(tb_PasteData, &QToolButton::clicked, this, [this] {
        a_PasteData(links());
        refresh();
    });
    // "::" picks the free function, since the bare name is the tool button. The callback repaints
    // the grid before the question appears, so the user can see the grey preview.
    connect(tb_PasteFromFile, &QToolButton::clicked, this, [this] {
        ::tb_PasteFromFile(links(), [this] { refresh(); });
        refresh();
    });
    connect(tb_Clear, &QToolButton::clicked, this, [this] {
        ::tb_Clear(links());
        refresh();
    });
    connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(PageControl1, &QTabWidget::currentChanged, this, [](int page) {
        // Any index but 1, including Qt's -1 for no page, counts as the main page.
        tdane.PageControl1 = page == 1 ? TdaneState::Page::ts_Designers : TdaneState::Page::ts_MainData;
    });
    connect_grids();
}

void Ttdane::connect_grids()
{
    connect(sag_MainData, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // refresh_main_data() also sets cells and so emits this signal. Without the guard the grey
        // preview of a file would be stored in the record before the user confirms it.
        if (refreshing_)
            return;
        sag_MainData_edited(item->row() + 1, item->text(), links());
        // The action may have changed the text, for example a line break into "\P", so the cell is
        // shown again from the state.
        refresh_main_data();
    });
    connect(sag_MainData, &QTableWidget::currentCellChanged, this, [](int row, int) {
        // Without a current cell Qt reports row -1, which gives Row 0, and
        // sag_MainData_paste_cell() then does nothing.
        tdane.sag_MainData.Row = row + 1;
        tdane.sag_MainData.Col = 1;
    });
    connect(sag_dane_kadra, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (refreshing_)
            return;
        sag_dane_kadra_edited(item->column() + 1, item->row() + 1, item->text());
        refresh_designers();
    });
    connect(sag_dane_kadra, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        tdane.sag_dane_kadra.Row = row + 1;
        tdane.sag_dane_kadra.Col = col + 1;
        // The list is placed under the current row, so it is closed when the current cell changes
        // rather than left beneath another name.
        designer_list_hide();
        refresh_list();
    });
    connect(sag_dane_kadra->verticalHeader(), &QHeaderView::sectionMoved, this,
            [this](int, int old_visual, int new_visual) { designer_row_moved(old_visual, new_visual); });
    connect(lb_listy, &QListWidget::itemDoubleClicked, this, [this] {
        // pick_designer() takes no index, so the clicked row goes into the state first.
        tdane.lb_listy.ItemIndex = lb_listy->currentRow();
        pick_designer();
    });
}

int Ttdane::a_ProjectDataExecute()
{
    // The record goes into `tdane` and from there into the widgets before exec() blocks until the
    // dialog closes.
    a_ProjectData_prepare(links());
    refresh();
    return exec();
}

void Ttdane::translate_tables()
{
    // The captions go into the state grids, not the widgets, so a refresh has to follow before
    // they are seen.
    caption_table.table(objectName(), sag_MainData->objectName(), tdane.sag_MainData);
    caption_table.table(objectName(), sag_dane_kadra->objectName(), tdane.sag_dane_kadra);
}

void Ttdane::texts_translated()
{
    translate_tables();
    refresh_main_data();
    refresh_designers();
}

void Ttdane::refresh()
{
    PageControl1->setCurrentIndex(tdane.PageControl1 == TdaneState::Page::ts_Designers ? 1 : 0);
    refresh_main_data();
    refresh_designers();
    refresh_list();
}

void Ttdane::refresh_main_data()
{
    const StringGridState &state = tdane.sag_MainData;
    // Reset by hand at the end of the method; an early return in between would leave later edits
    // ignored.
    refreshing_ = true;
    sag_MainData->setHorizontalHeaderLabels({state.cell(1, 0)});
    QStringList titles;
    for (int row = 1; row <= particulars_rows; ++row)
        titles.append(state.cell(0, row));
    sag_MainData->setVerticalHeaderLabels(titles);
    const bool grey = tdane.sag_MainData_Font == TdaneState::FontColour::Grey;
    for (int row = 1; row <= particulars_rows; ++row) {
        set_cell_text(sag_MainData, row - 1, 0, state.cell(1, row));
        // set_cell_text() has to come first, as item() gives null for a cell without an item. The
        // default QBrush takes the grey away and restores the table's normal text colour.
        sag_MainData->item(row - 1, 0)->setForeground(grey ? QBrush(Qt::gray) : QBrush());
    }
    refreshing_ = false;
}

void Ttdane::refresh_designers()
{
    const StringGridState &state = tdane.sag_dane_kadra;
    refreshing_ = true;
    QStringList titles;
    for (int col = 1; col <= designer_cols; ++col)
        titles.append(state.cell(col, 0));
    sag_dane_kadra->setHorizontalHeaderLabels(titles);
    QStringList markers;
    for (int row = 1; row <= designer_rows; ++row) {
        const QString marker = state.cell(0, row);
        // Column 0 of the state can name a row; while it is empty, the row number stands in, "1"
        // to "10".
        markers.append(marker.isEmpty() ? QString::number(row) : marker);
        for (int col = 1; col <= designer_cols; ++col)
            set_cell_text(sag_dane_kadra, row - 1, col - 1, state.cell(col, row));
    }
    sag_dane_kadra->setVerticalHeaderLabels(markers);
    refreshing_ = false;
}

void Ttdane::refresh_list()
{
    const TdaneState::ListBox &state = tdane.lb_listy;
    if (!state.Visible) {
        lb_listy->hide();
        return;
    }
    lb_listy->clear();
    lb_listy->addItems(state.Items);
    lb_listy->setCurrentRow(state.ItemIndex);
    // The list hangs under the first cell of the current row; state row 3 is model row 2.
    const QModelIndex cell = sag_dane_kadra->model()->index(tdane.sag_dane_kadra.Row - 1, 0);
    const QRect rect = sag_dane_kadra->visualRect(cell);
    // With 12 entries the list is 8 rows high and is given room for a scroll bar; with 5 entries
    // it is 5 rows high and needs none.
    const int rows = std::min<int>(visible_list_rows, state.Items.size());
    const int frame = 2 * lb_listy->frameWidth();
    const int scroll_bar = rows < state.Items.size() ? lb_listy->verticalScrollBar()->sizeHint().width() : 0;
    const int width = std::max(rect.width(), lb_listy->sizeHintForColumn(0) + frame + scroll_bar);
    const int height = rows * lb_listy->sizeHintForRow(0) + frame;
    // The list is a child of the dialog, not of the table, so the cell's position is mapped from
    // the table's viewport to the dialog. This lets the list reach beyond the table's edge.
    lb_listy->setGeometry(QRect(sag_dane_kadra->viewport()->mapTo(this, QPoint(rect.left() + 1, rect.bottom() + 2)),
                                QSize(width, height)));
    // item() gives null for an index outside the list, for instance when the list is empty, and
    // the scrolling is then skipped.
    if (QListWidgetItem *top = lb_listy->item(state.TopIndex))
        lb_listy->scrollToItem(top, QAbstractItemView::PositionAtTop);
    lb_listy->show();
    // The list overlaps its sibling widgets and must lie above them.
    lb_listy->raise();
}

bool Ttdane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sag_MainData && event->type() == QEvent::KeyPress)
        return main_data_key(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

bool Ttdane::main_data_key(QKeyEvent *event)
{
    // Only Ctrl by itself counts; Ctrl+Shift+V, for example, goes on to the table.
    if (event->modifiers() != Qt::ControlModifier)
        return false;
    if (event->key() == Qt::Key_C) {
        sag_MainData_copy_cell();
        return true;
    }
    if (event->key() == Qt::Key_V) {
        sag_MainData_paste_cell();
        // The paste changed only the state. The refresh guard keeps this redraw from storing the
        // text, which reaches the record when tdane_closed() runs.
        refresh_main_data();
        return true;
    }
    return false;
}

bool Ttdane::designer_editor_event(QWidget *editor, QEvent *event)
{
    // Only the name column has the pop-up list; in the others the editor keeps its normal
    // handling.
    if (tdane.sag_dane_kadra.Col != 1)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // While the list is hidden, key presses pass on to the delegate, so Enter and Escape act
        // on the editor as usual.
        return tdane.lb_listy.Visible && designer_list_key(static_cast<QKeyEvent *>(event));
    // The update waits for the release because the press has changed the editor's text by then.
    case QEvent::KeyRelease: {
        // The release of a key that hid the list or picked from it must not show it again.
        const int key = static_cast<QKeyEvent *>(event)->key();
        static const QList<int> quiet{Qt::Key_Backspace, Qt::Key_Up,     Qt::Key_Down,
                                      Qt::Key_Escape,    Qt::Key_Return, Qt::Key_Enter};
        if (!quiet.contains(key))
            designer_list_update(editor);
        return false;
    }
    case QEvent::MouseButtonRelease:
        designer_list_update(editor);
        return false;
    default:
        return false;
    }
}

bool Ttdane::designer_list_key(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pick_designer();
        return true;
    case Qt::Key_Escape:
        designer_list_hide();
        refresh_list();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        designer_list_move(event->key() == Qt::Key_Up ? -1 : 1);
        // Moving the selection is enough here; refresh_list() would refill the list and scroll it
        // to TopIndex again.
        lb_listy->setCurrentRow(tdane.lb_listy.ItemIndex);
        return true;
    // These keys move the caret or delete text. They must be let through by name, as the test
    // below would withhold keys that give no printable character.
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return false;
    default:
        // Typing goes on; the keys that would move or close the editor are withheld.
        return event->text().isEmpty() || !event->text().at(0).isPrint();
    }
}

void Ttdane::designer_list_update(QWidget *editor)
{
    // Null for an editor that is not a line edit; there is then no text to build the list from.
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line)
        return;
    ::designer_list_update(topcje.sag_Workers, line->text(), links());
    refresh_list();
}

void Ttdane::pick_designer()
{
    // What was typed is stored first, so that the customising entry keeps it.
    designer_delegate_->commit();
    designer_list_pick(topcje.sag_Workers, links());
    refresh();
    // The editor that had the focus is closed, so the keyboard goes back to the table.
    sag_dane_kadra->setFocus();
}

void Ttdane::designer_row_moved(int old_visual, int new_visual)
{
    QHeaderView *header = sag_dane_kadra->verticalHeader();
    {
        // The header has moved only its visual section. That move is undone, with signals blocked
        // so that this method is not called again, and the data is moved in the state instead.
        // Visual and logical order thus stay equal, which the row indexes used elsewhere rely on.
        const QSignalBlocker block(header);
        header->moveSection(new_visual, old_visual);
    }
    // Dragging the third row to the top gives old 2 and new 0, so row 3 moves to row 1.
    move_designer_row(old_visual + 1, new_visual + 1);
    refresh_designers();
    // The selection follows the moved row; currentColumn() is -1 without a current cell and is
    // raised to 0.
    sag_dane_kadra->setCurrentCell(new_visual, std::max(0, sag_dane_kadra->currentColumn()));
}

void Ttdane::commit_open_editors()
{
    // Both delegates are asked whichever page is shown; commit() returns at once when no editor is
    // open.
    main_delegate_->commit();
    designer_delegate_->commit();
}

void Ttdane::done(int result)
{
    // Comes first because the commit sends open edits through itemChanged into `tdane` and the
    // record; after tdane_closed() they would come too late for its final copy. QDialog's accept()
    // and reject() both end in done(), so leaving with Escape stores the texts just as OK does.
    commit_open_editors();
    designer_list_hide();
    refresh_list();
    tdane_closed(links());
    QDialog::done(result);
}
