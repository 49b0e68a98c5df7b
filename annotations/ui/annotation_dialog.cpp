/*
 * Shows the table of an AnnotationFrame in a Qt grid and turns keys, mouse and buttons into calls
 * on that frame. The frame holds the data and the cursor; after most actions sync() rebuilds the
 * grid from it, so the grid's items are a picture and not the store. Frame rows are numbered two
 * higher than grid rows: frame row 2 is grid row 0. A cell edit runs from the delegate's line edit
 * through commitData, which remembers the text, to closeEditor, which hands it to sagAfterEdit.
 * While sync() runs, syncing_ keeps the widgets' change signals from being taken for user input.
 */
#include "annotations/ui/annotation_dialog.h"

#include "annotations/annotation_frame.h"
#include "annotations/table_entries.h"
#include "core/model/project_state.h"
#include "core/state/sg1_state.h"
#include "files/language/caption_table.h"
#include "files/widgets/ui/text_editors.h"
#include "platform/clipboard.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The frame's cell text for a ticked box. sync() compares with it and shows a proper box sign
// instead.
const QChar check_on(0x0163);  // "ţ"
const QChar check_off(0x00A8); // "¨"

// The cell editor of the grid: a line edit whose typed characters pass the frame's key
// filter and whose keys reach the window's key handling first.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(AnnotationDialog &dialog, QObject *parent) : QStyledItemDelegate(parent), dialog_(dialog) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *e = new LineEdit(parent);
        // the cell the editor belongs to: the grid's cursor may have left it when it commits
        e->setProperty("row", index.row());
        e->setProperty("col", index.column());
        e->setFrame(false);
        // createEditor is const, while installEventFilter needs a mutable object, hence the cast.
        e->installEventFilter(const_cast<CellDelegate *>(this));
        return e;
    }

    // Returning true swallows the key. The order matters: the window's shortcuts and the drop list
    // come first, then the character filter, and what is left goes to Qt's own delegate handling.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *e = qobject_cast<QLineEdit *>(object);
        if (!e)
            return QStyledItemDelegate::eventFilter(object, event);
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (dialog_.sagKeyDown(k, true))
                return true;
            const QString t = k->text();
            // Only single printable characters are filtered; Backspace, arrows and other control
            // keys go on to the line edit.
            if (t.size() == 1 && t[0].isPrint()) {
                const QChar c = dialog_.sagKeyPress(t[0], e->text());
                if (c.isNull())
                    return true;
                // The filter may exchange a character. If "," comes back as ".", the "." is
                // inserted at the cursor and the event ends here, as otherwise the typed "," would
                // arrive too.
                if (c != t[0]) {
                    e->insert(QString(c));
                    return true;
                }
            }
        } else if (event->type() == QEvent::KeyRelease) {
            // By the time of the release the line edit already holds the new text, so the drop
            // list can be matched against it. The event itself still goes on.
            dialog_.sagKeyUp(static_cast<QKeyEvent *>(event)->key());
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    AnnotationDialog &dialog_;
};

} // namespace

// ---- the grid ----

AnnotationGrid::AnnotationGrid(AnnotationDialog &dialog, QWidget *parent) : QTableWidget(parent), dialog_(dialog)
{
    setObjectName(QStringLiteral("sag"));
    setItemDelegate(new CellDelegate(dialog, this));
    // A single click is not among the triggers: it moves the cursor without opening an editor.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    // One contiguous block suits Ctrl+C, which copies the first selected range.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    verticalHeader()->hide();
    setContextMenuPolicy(Qt::CustomContextMenu);
    setProperty("tag", 100); // its cells are the project's; its titles follow translate_titles()
}

// The editor is looked up at the grid's current cell.
QWidget *AnnotationGrid::open_editor() const { return editor_open() ? indexWidget(currentIndex()) : nullptr; }

void AnnotationGrid::end_edit()
{
    // commitData must come first: it only sets the text aside, and closeEditor delivers it.
    // Without an open editor nothing happens, so callers can use this before any action that needs
    // the typed text stored.
    if (QWidget *e = open_editor()) {
        commitData(e);
        closeEditor(e, QAbstractItemDelegate::NoHint);
    }
}

// The base method is deliberately not called: the text does not go into the grid's item but waits
// for closeEditor, and sync() later shows what the frame made of it. Column and row come from the
// editor's own properties.
void AnnotationGrid::commitData(QWidget *editor)
{
    if (auto *e = qobject_cast<QLineEdit *>(editor)) {
        pending_ = true;
        pending_col_ = e->property("col").toInt();
        pending_row_ = e->property("row").toInt();
        pending_text_ = e->text();
    }
}

void AnnotationGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Qt is given NoHint so that it does not move the cursor itself; the caller's hint is carried
    // out at the end, when the value is stored.
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    dialog_.frame().editing = false;
    if (currentRow() >= 0) {
        // the edit may end because the cursor moved on: the commit keeps the new cursor
        dialog_.frame().sag.Row = currentRow() + 2;
        dialog_.frame().sag.Col = currentColumn();
    }
    if (pending_) {
        // Cleared before the commit, because the commit refills the grid and must not find the
        // same text still waiting. An editor closed without commitData has nothing pending and
        // changes nothing.
        pending_ = false;
        dialog_.sagAfterEdit(pending_col_, pending_row_ + 2, pending_text_);
    }
    dialog_.hide_drop_list();
    setFocus();
    // Tab and Shift+Tab in the cell editor go on to the next or previous cell, once the
    // value is committed (the commit may have refilled the grid).
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem) {
        // The target is worked out only now, from the cursor as the commit left it.
        // setCurrentIndex then reports the new cell to the frame through cell_changed.
        const QModelIndex next = moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious,
                                            Qt::NoModifier);
        if (next.isValid())
            setCurrentIndex(next);
    }
}

void AnnotationGrid::keyPressEvent(QKeyEvent *event)
{
    // The window gets the key before Qt, so its shortcuts win over the table's built-in keys and
    // over opening an editor by typing.
    if (dialog_.sagKeyDown(event, false))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        dialog_.advance_after_enter();
        return;
    }
    QTableWidget::keyPressEvent(event);
    // The base handler may just have opened an editor with this key, so the frame's flag is read
    // again afterwards.
    dialog_.frame().editing = editor_open();
}

void AnnotationGrid::keyReleaseEvent(QKeyEvent *event)
{
    QTableWidget::keyReleaseEvent(event);
    // the key that opened the editor is released here
    if (editor_open())
        dialog_.sagKeyUp(event->key());
}

// A release with an editor open passes key 0 to sagKeyUp; being neither Up nor Down, it lets the
// drop list appear in a column that has one.
void AnnotationGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QTableWidget::mouseReleaseEvent(event);
    // A double click toggles a check-box cell once: its first release did.
    const bool second_release = std::exchange(double_click_, false);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && dialog_.frame().column(at.column()).kind == AnnotationColumn::Kind::check) {
        if (!second_release)
            dialog_.toggle_cell(at.column(), at.row() + 2);
    } else if (editor_open())
        dialog_.sagKeyUp(0);
}

void AnnotationGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends press, release, double click, release. The mark set here is used up by that second
    // release, so a check box toggled by the first release is not toggled back.
    double_click_ = true;
    QTableWidget::mouseDoubleClickEvent(event);
}

// ---- the window ----

AnnotationDialog::AnnotationDialog(AnnotationFrame &frame, QWidget *parent) : QDialog(parent), frame_(frame)
{
    const AnnotationFrame::Config &c = frame.config();
    // The name must be set before translate_titles() runs below, as the caption table is searched
    // by it.
    setObjectName(c.window);
    setWindowTitle(c.caption);
    resize(1040, 420);

    auto *layout = new QVBoxLayout(this);
    tb_kolizje = new QToolBar(this);
    tb_kolizje->setObjectName(QStringLiteral("tb_kolizje"));
    const auto button = [this](const QString &name, const QString &text, const QString &hint) {
        auto *b = new QToolButton(tb_kolizje);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        tb_kolizje->addWidget(b);
        return b;
    };
    tb_add = button(c.add_name, QStringLiteral("+"), c.add_hint);
    tb_delete = button(c.delete_name, QStringLiteral("-"), c.delete_hint);
    connect(tb_add, &QToolButton::clicked, this, &AnnotationDialog::add_clicked);
    connect(tb_delete, &QToolButton::clicked, this, &AnnotationDialog::delete_clicked);
    // These buttons are made only for a frame whose entries can be moved, so other code has to
    // test the pointers before it uses them.
    if (c.can_move) {
        tb_kolizje->addSeparator();
        tb_MoveItemUp = button(QStringLiteral("tb_MoveItemUp"), QStringLiteral("▲"), QString());
        tb_MoveItemDown = button(QStringLiteral("tb_MoveItemDown"), QStringLiteral("▼"), QString());
        connect(tb_MoveItemUp, &QToolButton::clicked, this, &AnnotationDialog::tb_MoveItemUpClick);
        connect(tb_MoveItemDown, &QToolButton::clicked, this, &AnnotationDialog::tb_MoveItemDownClick);
    }
    tb_kolizje->addSeparator();
    p_NodeFilter = new QWidget(tb_kolizje);
    p_NodeFilter->setObjectName(QStringLiteral("p_NodeFilter"));
    filter_layout = new QHBoxLayout(p_NodeFilter);
    filter_layout->setContentsMargins(2, 0, 2, 0);
    auto *from = new QLabel(QStringLiteral("Pokaż: od:"), p_NodeFilter);
    from->setObjectName(QStringLiteral("l_NodeFilterFrom"));
    cb_wez_1 = new QComboBox(p_NodeFilter);
    cb_wez_1->setObjectName(QStringLiteral("cb_wez_1"));
    auto *to = new QLabel(QStringLiteral("do:"), p_NodeFilter);
    to->setObjectName(QStringLiteral("l_NodeFilterTo"));
    cb_wez_2 = new QComboBox(p_NodeFilter);
    cb_wez_2->setObjectName(QStringLiteral("cb_wez_2"));
    for (QWidget *w : {static_cast<QWidget *>(from), static_cast<QWidget *>(cb_wez_1), static_cast<QWidget *>(to),
                       static_cast<QWidget *>(cb_wez_2)})
        filter_layout->addWidget(w);
    tb_kolizje->addWidget(p_NodeFilter);
    // The filter catches Esc in the two boxes, which clears the node range instead of closing the
    // window.
    cb_wez_1->installEventFilter(this);
    cb_wez_2->installEventFilter(this);
    // Both boxes share one slot, which reads the two indices together.
    connect(cb_wez_1, &QComboBox::currentIndexChanged, this, &AnnotationDialog::cb_wez_1Change);
    connect(cb_wez_2, &QComboBox::currentIndexChanged, this, &AnnotationDialog::cb_wez_1Change);
    layout->addWidget(tb_kolizje);

    sag = new AnnotationGrid(*this, this);
    sag->setColumnCount(frame.column_count());
    for (int col = 0; col < frame.column_count(); ++col)
        sag->setColumnWidth(col, frame.column(col).width);
    translate_titles();
    connect(sag, &QTableWidget::currentCellChanged, this, [this](int row, int col) { cell_changed(row, col); });
    connect(sag->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        // the title click selects the column from row 2 to the last row
        sag->setRangeSelected(QTableWidgetSelectionRange(0, col, sag->rowCount() - 1, col), true);
    });
    layout->addWidget(sag, 1);

    // The list is a child of the window and is in no layout: show_drop_list places it by hand over
    // the grid, beside the edited cell.
    lb_listy = new QListWidget(this);
    lb_listy->setObjectName(QStringLiteral("lb_listy"));
    lb_listy->setStyleSheet(QStringLiteral("background-color: #ffffe1"));
    lb_listy->hide();
    lb_listy->installEventFilter(this);
    connect(lb_listy, &QListWidget::itemDoubleClicked, this, &AnnotationDialog::lb_listyDblClick);
    lb_listy->setFocusPolicy(Qt::ClickFocus);

    popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("pm"));
    QAction *copy = popup->addAction(QStringLiteral("Kopiuj tabelę do schowka"));
    copy->setObjectName(QStringLiteral("sb_CopyToClipboard"));
    connect(copy, &QAction::triggered, this, &AnnotationDialog::sb_CopyToClipboardClick);
    // The grid reports the position in the coordinates of its viewport, so it is the viewport that
    // maps it to the screen.
    connect(sag, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popup->popup(sag->viewport()->mapToGlobal(p)); });
}

void AnnotationDialog::translate_titles()
{
    QStringList titles;
    for (int col = 0; col < frame_.column_count(); ++col) {
        const AnnotationColumn &column = frame_.column(col);
        const QString caption =
            caption_table.caption(objectName(), QStringLiteral("sag_%1").arg(col), column.caption);
        // The frame's title row gets the bare caption; the unit is added on a second line for the
        // grid's header only.
        frame_.sag.set_cell(col, 0, caption);
        titles << (column.unit.isEmpty() ? caption : caption + QLatin1Char('\n') + column.unit);
    }
    sag->setHorizontalHeaderLabels(titles);
}

bool AnnotationDialog::event(QEvent *event)
{
    // the window translation tells a translated window by an event of its own (a user
    // event type): the column titles are made again from the caption table
    if (event->type() >= QEvent::User)
        translate_titles();
    return QDialog::event(event);
}

bool AnnotationDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Esc with Shift, Ctrl or Alt held is left to the usual handling.
        const bool plain = (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
        if (key->key() == Qt::Key_Escape && plain && clear_filter_box(watched))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// False for any other watched object, the drop list included, so its Esc continues to the base
// class.
bool AnnotationDialog::clear_filter_box(QObject *box)
{
    if (box != cb_wez_1 && box != cb_wez_2)
        return false;
    clear_node_filter();
    return true;
}

void AnnotationDialog::open_editor()
{
    // If the frame declines to open, no window is shown and nothing is purged.
    if (!frame_.otworz())
        return;
    // The grid is filled before exec(), which returns only when the window has closed.
    sync();
    exec();
    // Rows left empty go when the editor closes, within its step, as its next opening or
    // any drawing would take them out: a look at the preview then finds nothing to remove.
    if (aktywny_profil < odcinki.size()) {
        frame_.usun_puste(aktywny_profil);
        usun_puste_przed_rysunkiem(aktywny_profil);
    }
}

void AnnotationDialog::sync()
{
    // From here to the end the signals of the boxes and the grid are answered without writing back
    // to the frame. An early return added between would leave syncing_ set and the window deaf to
    // the user's cursor and filter changes.
    syncing_ = true;
    const AnnotationFrame &f = frame_;
    if (cb_wez_1->count() != f.cb_wez.size() ||
        (f.cb_wez.size() > 0 && cb_wez_1->itemText(0) != f.cb_wez.first())) {
        cb_wez_1->clear();
        cb_wez_2->clear();
        cb_wez_1->addItems(f.cb_wez);
        cb_wez_2->addItems(f.cb_wez);
    }
    // Set on each run, since refilling the boxes loses their choice.
    cb_wez_1->setCurrentIndex(f.cb_wez_1);
    cb_wez_2->setCurrentIndex(f.cb_wez_2);
    sag->setRowCount(f.data_rows());
    for (int row = 2; row < f.sag.row_count(); ++row)
        for (int col = 0; col < f.column_count(); ++col) {
            // Rows added by setRowCount have no items yet; existing items are reused and only
            // brought up to date.
            QTableWidgetItem *item = sag->item(row - 2, col);
            if (!item) {
                item = new QTableWidgetItem;
                sag->setItem(row - 2, col, item);
            }
            const AnnotationColumn::Kind kind = f.column(col).kind;
            QString text = f.sag.cell(col, row);
            if (kind == AnnotationColumn::Kind::check)
                text = text == QString(check_on) ? QStringLiteral("☑") : (text.isEmpty() ? QString() : QStringLiteral("☐"));
            // Writing only changed texts avoids needless change signals and repaints on a table
            // that is refreshed after nearly every action.
            if (item->text() != text)
                item->setText(text);
            // Without the editable flag Qt opens no editor, so the frame's cell_editable decides
            // where typing is possible.
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (f.cell_editable(col, row))
                flags |= Qt::ItemIsEditable;
            if (kind == AnnotationColumn::Kind::number_of_row || kind == AnnotationColumn::Kind::check)
                item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(flags);
            const AnnotationCellStyle style = f.cell_style(col, row);
            QFont font = sag->font();
            font.setItalic(style.italic);
            font.setBold(style.bold);
            item->setFont(font);
            // An empty brush takes back a colour that an earlier state of the cell had set; the
            // reused item would otherwise keep it.
            item->setForeground(style.font ? QBrush(*style.font) : QBrush());
            item->setBackground(style.background ? QBrush(*style.background)
                                                 : (kind == AnnotationColumn::Kind::number_of_row
                                                        ? palette().button()
                                                        : QBrush()));
            item->setToolTip(f.cell_hint(col, row));
        }
    // The frame's cursor wins over the grid's. If this moves the cursor, cell_changed runs but
    // does not write to the frame.
    sag->setCurrentCell(f.sag.Row - 2, f.sag.Col);
    tb_add->setEnabled(f.add_enabled);
    tb_delete->setEnabled(f.delete_enabled);
    if (tb_MoveItemUp) {
        tb_MoveItemUp->setEnabled(f.add_enabled);
        tb_MoveItemDown->setEnabled(f.add_enabled);
    }
    syncing_ = false;
}

void AnnotationDialog::cell_changed(int row, int col)
{
    // Done even while syncing, because an open list belongs to the cell that was left.
    hide_drop_list();
    if (syncing_ || row < 0)
        return;
    frame_.sag.Row = row + 2;
    frame_.sag.Col = col;
}

void AnnotationDialog::showEvent(QShowEvent *event)
{
    // Font and row height are read at each showing, so changed settings take effect at the next
    // opening. The drop list gets the same font as the grid.
    QFont font = sag->font();
    font.setPointSize(sg1.FontSize);
    sag->setFont(font);
    sag->verticalHeader()->setDefaultSectionSize(sg1.DefaultRowHeight + 4);
    lb_listy->setFont(font);
    QDialog::showEvent(event);
    // each opening starts from one selected cell, the cursor's: a range left from the last
    // opening would take the first Esc, which closes the window
    if (const QModelIndex at = sag->model()->index(frame_.sag.Row - 2, frame_.sag.Col); at.isValid())
        sag->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    sag->setFocus();
}

void AnnotationDialog::closeEvent(QCloseEvent *event)
{
    // Text still in an editor is committed before the window goes, and thus before open_editor
    // purges blank rows.
    sag->end_edit();
    QDialog::closeEvent(event);
}

void AnnotationDialog::sagAfterEdit(int col, int row, const QString &text)
{
    // The frame may store, refuse or rewrite the text; the sync that follows shows its answer in
    // place of what was typed.
    frame_.sagAfterEdit(col, row, text);
    sync();
}

void AnnotationDialog::toggle_cell(int col, int row)
{
    frame_.sag.Row = row;
    frame_.sag.Col = col;
    // The cell's present text goes through the same path as a typed one, and the frame works out
    // the new state.
    sagAfterEdit(col, row, frame_.sag.cell(col, row));
}

QChar AnnotationDialog::sagKeyPress(QChar key, const QString &cell) const
{
    return frame_.filtr_klawisza(sag->currentColumn(), key, cell);
}

void AnnotationDialog::show_drop_list(int col, int row, const QString &text)
{
    const QStringList items = frame_.drop_list_items(col);
    if (items.isEmpty())
        return;
    // The typed text selects an item to start from; a text that matches none hides the list.
    const int match = AnnotationFrame::drop_list_match(items, text);
    if (match < 0) {
        hide_drop_list();
        return;
    }
    lb_listy->clear();
    lb_listy->addItems(items);
    lb_listy->setCurrentRow(match);
    // One item above the match is kept in view: for match 4 item 3 goes to the top, for match 0
    // item 0 does.
    lb_listy->scrollToItem(lb_listy->item(std::max(0, match - 1)), QAbstractItemView::PositionAtTop);
    const QRect cell = sag->visualRect(sag->model()->index(row - 2, col));
    // The list is placed in the window's coordinates while visualRect gives those of the viewport,
    // so the viewport's origin is added.
    const QPoint grid_origin = sag->viewport()->mapTo(this, QPoint(0, 0));
    // A narrow column still gets a readable list: a cell 90 wide has one 180 wide.
    const int w = std::max(cell.width(), 180);
    const int h = 120;
    int left = grid_origin.x() + cell.left() + 1;
    // A list that would pass the grid's right edge is aligned with the cell's right side. With the
    // origin at 0, the edge at 1000 and a cell from 900 to 989, 901 + 180 is too far, so left
    // becomes 989 - 180 + 3 = 812.
    if (left + w > sag->geometry().right())
        left = grid_origin.x() + cell.right() - w + 3;
    int top = grid_origin.y() + cell.bottom() + 1;
    // Without room below, the list goes above the cell, so it does not cover the text being typed.
    if (top + h > sag->geometry().bottom())
        top = grid_origin.y() + cell.top() - h + 1;
    lb_listy->setGeometry(left, top, w, h);
    lb_listy->show();
    lb_listy->raise();
}

void AnnotationDialog::hide_drop_list() { lb_listy->hide(); }

void AnnotationDialog::sagKeyUp(int key)
{
    // These two keys move the choice within the open list; matching the text again would throw the
    // choice back.
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        return;
    auto *e = qobject_cast<QLineEdit *>(sag->open_editor());
    const int col = sag->currentColumn();
    if (!e || !frame_.column(col).drop_list)
        return;
    show_drop_list(col, sag->currentRow() + 2, e->text());
}

void AnnotationDialog::lb_listyDblClick()
{
    // Also reached by Enter with the list open. The row is read before anything else can change
    // the list.
    const int item = lb_listy->currentRow();
    hide_drop_list();
    if (QWidget *e = sag->open_editor()) {
        sag->pending_ = false;
        // The base method is called to go round the override above: the half-typed text is
        // dropped, not committed, and the chosen item takes its place. For the same reason the
        // editing flag is reset by hand below.
        sag->QTableWidget::closeEditor(e, QAbstractItemDelegate::RevertModelCache);
    }
    frame_.editing = false;
    frame_.apply_drop_list(item);
    sync();
    sag->setFocus();
}

// True means the key is used up. Both the grid and the cell editor call this, and in_editor tells
// them apart. The blocks are tried in order: the open drop list, keys that end an edit, shortcuts,
// then keys for the grid alone.
bool AnnotationDialog::sagKeyDown(QKeyEvent *event, bool in_editor)
{
    const int key = event->key();
    // Other modifiers are masked off, so Enter or an arrow on the numeric keypad counts as a plain
    // key.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    frame_.editing = sag->editor_open();
    // the drop list's keys
    if (lb_listy->isVisible() && in_editor) {
        // Modifiers are not looked at here: while the list is open, Alt+Down moves the choice and
        // does not copy a cell.
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: lb_listyDblClick(); return true;
        case Qt::Key_Escape: hide_drop_list(); return true;
        case Qt::Key_Up: lb_listy->setCurrentRow(std::max(0, lb_listy->currentRow() - 1)); return true;
        case Qt::Key_Down:
            lb_listy->setCurrentRow(std::min(lb_listy->count() - 1, lb_listy->currentRow() + 1));
            return true;
        default:
            // Keys that give no text, such as function keys, are swallowed while the list is open,
            // except those that move the caret or delete. Characters return false and go on to the
            // filter and the line edit.
            if (event->text().isEmpty() && key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Delete &&
                key != Qt::Key_Backspace)
                return true;
            return false;
        }
    }
    // Esc ends the cell's edit keeping what was typed: a second Esc, which closes the
    // window, then loses nothing.
    if (in_editor && mods == Qt::NoModifier && key == Qt::Key_Escape) {
        sag->end_edit();
        return true;
    }
    if (in_editor && mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Ending the edit puts the grid's cursor into the frame, and advance_after_enter starts
        // from there.
        sag->end_edit();
        advance_after_enter();
        return true;
    }
    const int row = frame_.sag.Row;
    const bool last_row = row == frame_.last_row();
    // Within the cell editor Ctrl+C, Ctrl+A and Ctrl+V are left to the line edit, which applies
    // them to its text.
    if (mods == Qt::ControlModifier && key == Qt::Key_C && !in_editor) {
        const QList<QTableWidgetSelectionRange> ranges = sag->selectedRanges();
        if (ranges.isEmpty())
            platform::clipboard().set_text(frame_.sag.cell(frame_.sag.Col, row));
        else {
            const QTableWidgetSelectionRange &r = ranges.first();
            platform::clipboard().set_text(
                frame_.range_text(r.leftColumn(), r.topRow() + 2, r.rightColumn(), r.bottomRow() + 2));
        }
        return true;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_A && !in_editor) {
        sag->setRangeSelected(QTableWidgetSelectionRange(0, 0, sag->rowCount() - 1, sag->columnCount() - 1), true);
        return true;
    }
    if (mods == Qt::ControlModifier && key == Qt::Key_V && !in_editor) {
        grid_paste();
        return true;
    }
    if (mods == Qt::AltModifier && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        // This works from within an edit too, so the typed value is stored first and is the one
        // that gets copied.
        sag->end_edit();
        frame_.copy_to_neighbour(key == Qt::Key_Down);
        sync();
        return true;
    }
    if (mods == Qt::ControlModifier && (key == Qt::Key_Down || key == Qt::Key_Up) && frame_.config().can_move) {
        key == Qt::Key_Down ? tb_MoveItemDownClick() : tb_MoveItemUpClick();
        return true;
    }
    // Down on the last row appends an entry, as there is no further row to go to. Elsewhere the
    // key is left to Qt.
    if (mods == Qt::NoModifier && key == Qt::Key_Down && last_row && frame_.add_enabled && !in_editor) {
        frame_.wstaw(true);
        sync();
        return true;
    }
    // The keys below act on whole rows or the window. Without this stop, Delete while typing would
    // remove the entry and Space would never reach the text.
    if (in_editor)
        return false;
    if (mods == Qt::NoModifier && key == Qt::Key_Escape) {
        const QList<QTableWidgetSelectionRange> ranges = sag->selectedRanges();
        // Esc works in two stages: with a block selected it only goes back to the cursor's cell,
        // and with a single cell or none it closes the window.
        const bool single = ranges.isEmpty() || (ranges.size() == 1 && ranges.first().rowCount() == 1 &&
                                                 ranges.first().columnCount() == 1);
        if (single)
            close();
        else {
            sag->clearSelection();
            sag->setCurrentCell(row - 2, frame_.sag.Col);
        }
        return true;
    }
    if (mods == Qt::NoModifier && key == Qt::Key_Insert) {
        if (frame_.add_enabled) {
            frame_.wstaw(false);
            sync();
        }
        // Used up even when adding is disabled, so Insert does not go on to the table's own
        // handling. Delete below works alike.
        return true;
    }
    if (mods == Qt::NoModifier && key == Qt::Key_Delete) {
        if (frame_.delete_enabled)
            delete_clicked();
        return true;
    }
    if (mods == Qt::NoModifier && key == Qt::Key_Space &&
        frame_.column(frame_.sag.Col).kind == AnnotationColumn::Kind::check) {
        toggle_cell(frame_.sag.Col, row);
        return true;
    }
    return false;
}

// Enter walks through a row and then to the next. With five columns, column 2 goes to 3; column 4
// goes to the first editable column one row down; and column 4 of the last row first appends an
// entry, where append_keeps_column() decides the column.
void AnnotationDialog::advance_after_enter()
{
    const int row = frame_.sag.Row;
    const int col = frame_.sag.Col;
    const int last = frame_.column_count() - 1;
    if (col == last && row == frame_.last_row()) {
        frame_.wstaw(true);
        // Counted from the row saved before the insertion, so the result does not depend on where
        // wstaw left the cursor.
        frame_.sag.Row = row + 1;
        frame_.sag.Col = append_keeps_column() ? last : frame_.first_editable_column();
    } else if (col == last) {
        frame_.sag.Row = row + 1;
        frame_.sag.Col = frame_.first_editable_column();
    } else {
        frame_.sag.Col = col + 1;
    }
    sync();
}

void AnnotationDialog::grid_paste()
{
    // The frame receives the cursor's cell as the starting point; a selected block plays no part.
    frame_.paste_text(frame_.sag.Col, frame_.sag.Row, platform::clipboard().text());
    sync();
}

void AnnotationDialog::add_clicked()
{
    // The typed text is stored while its row number still fits; adding may shift the rows.
    sag->end_edit();
    // On true the user is to type at once: the first grid row gets an editor and sync() is
    // skipped. Setting the current cell also moves the frame's cursor there through cell_changed.
    if (frame_.add_clicked()) {
        sag->setCurrentCell(0, frame_.sag.Col);
        sag->editItem(sag->item(0, frame_.sag.Col));
        frame_.editing = true;
        return;
    }
    sync();
}

void AnnotationDialog::delete_clicked()
{
    // The edit is not ended first, unlike for adding or moving; the frame is told whether an
    // editor is open and can act on that.
    frame_.editing = sag->editor_open();
    frame_.delete_clicked();
    sync();
}

void AnnotationDialog::tb_MoveItemUpClick()
{
    // Ending the edit stores the text under its own row and brings the frame's cursor up to date,
    // and both are needed before the target row is computed.
    sag->end_edit();
    frame_.Move(frame_.sag.Row - 1);
    sync();
}

void AnnotationDialog::tb_MoveItemDownClick()
{
    sag->end_edit();
    frame_.Move(frame_.sag.Row + 1);
    sync();
}

void AnnotationDialog::sb_CopyToClipboardClick() { platform::clipboard().set_text(frame_.table_text()); }

void AnnotationDialog::clear_node_filter()
{
    sag->end_edit();
    // The widest range runs from the first to the last item: with five items 0 to 4. An empty list
    // gives -1, which a combo box takes as no choice. The boxes follow in sync(), where their
    // signals are ignored, so the table is refreshed once.
    frame_.cb_wez_1 = 0;
    frame_.cb_wez_2 = int(frame_.cb_wez.size()) - 1;
    frame_.odswiez(aktywny_profil);
    sync();
}

void AnnotationDialog::cb_wez_1Change()
{
    // sync() sets the boxes one after the other. Without this return the first signal would read
    // the second box's old index and write it over the frame's range.
    if (syncing_)
        return;
    frame_.cb_wez_1 = cb_wez_1->currentIndex();
    frame_.cb_wez_2 = cb_wez_2->currentIndex();
    frame_.odswiez(aktywny_profil);
    sync();
}
