/*
 * Shows the object editor as a two-column grid over the shared state object tObjectProp, which
 * holds the row titles, types, default markers and cell texts. run_library() or run_project()
 * stores there what to edit; run() then has the state filled, copies it into the grid, waits for
 * the user and finishes with b_OKClick() or cancel(). Edits are handed to tObjectProp by the
 * delegate and by the mouse and key handlers, and refresh() rebuilds the grid from it. Grid rows
 * carry the state's own numbers, row 0 being the hidden title row, so the mat_ lists are read at
 * row - 1.
 */
#include "objects/ui/tobjectprop.h"

#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "files/language/caption_table.h"
#include "files/language/language.h"
#include "core/state/sg1_state.h"
#include "files/widgets/ui/text_editors.h"
#include "objects/object_library.h"
#include "objects/tobjectprop_state.h"
#include "objects/tobjects_state.h"
#include "objects/ui/tarmatura.h"
#include "objects/ui/tobjects.h"
#include "objects/ui/tpipesparams.h"
#include "platform/colour_text.h"
#include "platform/ui.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Grid rows count from 1 and mat_types from 0, so row 1 reads entry 0. A row outside the list
// gives a null QChar, which matches none of the type letters tested below.
QChar type_of(int row)
{
    return row >= 1 && row <= tObjectProp.mat_types.size() ? tObjectProp.mat_types.at(row - 1) : QChar();
}

// The value column: typing filtered as the row's type asks, the edit taken back into the
// working records.
class ValueDelegate : public QStyledItemDelegate {
public:
    // The form is the delegate's Qt parent, which matters because a view does not own its
    // delegate. It also receives the editors' key events and the refresh after an edit.
    explicit ValueDelegate(TtObjectProp *form) : QStyledItemDelegate(form), form_(form) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // Without an editor the view does not start editing, so title cells and rows the state
        // calls not editable stay closed.
        if (index.column() != 1 || !tObjectProp.editable(index.row()))
            return nullptr;
        auto *editor = new LineEdit(parent);
        editor->setFrame(false);
        editor->installEventFilter(form_);
        // The form's eventFilter() has only the editor widget to go by and reads the row from this
        // property.
        editor->setProperty("row", index.row());
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The starting text comes from the state, not from the grid item, because the text to edit
        // may differ from the text shown.
        static_cast<QLineEdit *>(editor)->setText(tObjectProp.edit_start_text(index.row()));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        tObjectProp.take_cell(index.row(), static_cast<QLineEdit *>(editor)->text());
        // The refresh is queued because it replaces the grid's items, and the view is still busy
        // committing and closing this editor. With form_ as the context, the call is dropped if
        // the form is gone by then.
        QMetaObject::invokeMethod(form_, [f = form_] { f->refresh(); }, Qt::QueuedConnection);
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int row = index.row();
        // Tested first, so a value that does not apply is plain grey whatever its row or type,
        // with no text and no selection colour.
        if (index.column() == 1 && tObjectProp.Cells.value(row) == not_applicable) {
            painter->fillRect(option.rect, QColor(0xD1, 0xD1, 0xD1));
            return;
        }
        // Row 8 shows the working colour as its background; the base paint further down then draws
        // the cell's text over it.
        if (index.column() == 1 && row == 8) {
            painter->fillRect(option.rect,
                              platform::colour_to_qcolor(tObjectProp.robocze_dane_dodatkowe.kolor));
        }
        QStyleOptionViewItem o = option;
        if (row == 1)
            o.font.setBold(true);
        if (index.column() == 1 && type_of(row) == u'b') {
            // A box cell holds the tick or the empty mark; it shows as a check box.
            QStyleOptionButton box;
            // The 13 pixel box is centred in the height: a 20 pixel row leaves (20 - 13) / 2 = 3
            // pixels above it.
            box.rect = QRect(option.rect.left() + 3, option.rect.top() + (option.rect.height() - 13) / 2, 13, 13);
            box.state = QStyle::State_Enabled |
                        (tObjectProp.Cells.value(row) == box_ticked ? QStyle::State_On : QStyle::State_Off);
            if (option.state & QStyle::State_Selected)
                painter->fillRect(option.rect, option.palette.highlight());
            QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, painter);
            return;
        }
        QStyledItemDelegate::paint(painter, o, index);
        // The separator is drawn after the base paint, which would otherwise cover it.
        if (row == 9) {
            painter->fillRect(QRect(option.rect.left(), option.rect.top(), option.rect.width(), 2), Qt::gray);
        }
    }

private:
    TtObjectProp *form_;
};


QToolButton *tool(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    return b;
}

} // namespace

TtObjectProp::TtObjectProp(QWidget *parent) : QDialog(parent)
{
    // The name has to be set before the header captions are looked up, since objectName() is part
    // of that lookup.
    setObjectName(QStringLiteral("tObjectProp"));
    setWindowTitle(QStringLiteral("Parametry obiektu"));
    resize(520, 640);
    tb_Open = tool(this, "tb_Open", QStringLiteral("Otwórz z pliku..."));
    tb_Save = tool(this, "tb_Save", QStringLiteral("Zapisz"));
    tb_SaveAs = tool(this, "tb_SaveAs", QStringLiteral("Zapisz jako..."));
    BitBtn1 = tool(this, "BitBtn1", QStringLiteral("Pomoc"));
    auto *top = new QHBoxLayout;
    top->addWidget(tb_Open);
    top->addWidget(tb_Save);
    top->addWidget(tb_SaveAs);
    top->addStretch(1);
    top->addWidget(BitBtn1);

    sag_ObjectProps = new QTableWidget(this);
    sag_ObjectProps->setObjectName(QStringLiteral("sag_ObjectProps"));
    sag_ObjectProps->setColumnCount(2);
    sag_ObjectProps->setHorizontalHeaderLabels(caption_table.items(
        objectName(), QStringLiteral("sag_ObjectProps_Titles"), {QStringLiteral("Parametr"), QStringLiteral("Wartość")}));
    sag_ObjectProps->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    sag_ObjectProps->horizontalHeader()->setStretchLastSection(true);
    sag_ObjectProps->verticalHeader()->hide();
    sag_ObjectProps->verticalHeader()->setDefaultSectionSize(20);
    sag_ObjectProps->setItemDelegate(new ValueDelegate(this));
    sag_ObjectProps->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
    sag_ObjectProps->installEventFilter(this);

    // The list and the dots button are children of the viewport, so the rectangles from
    // visualRect() can be used for them without conversion.
    lb_listy = new QListWidget(sag_ObjectProps->viewport());
    lb_listy->setObjectName(QStringLiteral("lb_listy"));
    lb_listy->hide();
    lb_listy->installEventFilter(this);
    b_Dots = new QToolButton(sag_ObjectProps->viewport());
    b_Dots->setObjectName(QStringLiteral("b_Dots"));
    b_Dots->setText(QStringLiteral("..."));
    b_Dots->hide();

    b_OK = new QPushButton(QStringLiteral("OK"), this);
    b_OK->setObjectName(QStringLiteral("b_OK"));
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    b_Cancel->setObjectName(QStringLiteral("b_Cancel"));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(b_OK);
    bottom->addWidget(b_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sag_ObjectProps, 1);
    layout->addLayout(bottom);

    connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(sag_ObjectProps, &QTableWidget::cellClicked, this, &TtObjectProp::cell_clicked);
    connect(sag_ObjectProps, &QTableWidget::currentCellChanged, this, [this](int row) { current_changed(row); });
    connect(lb_listy, &QListWidget::itemDoubleClicked, this, &TtObjectProp::pick_chosen);
    connect(b_Dots, &QToolButton::clicked, this, [this] { open_dots(sag_ObjectProps->currentRow()); });
    connect(tb_Open, &QToolButton::clicked, this, &TtObjectProp::open_from_file);
    connect(tb_Save, &QToolButton::clicked, this, [] { tObjectProp.tb_SaveClick(); });
    connect(tb_SaveAs, &QToolButton::clicked, this, &TtObjectProp::save_as);
    // File and page are asked for at the click, so the help follows the object shown at that
    // moment.
    connect(BitBtn1, &QToolButton::clicked, this,
            [] { open_user_guide(tObjectProp.help_file(), tObjectProp.help_page()); });
}

TtObjectProp::~TtObjectProp() { tObjectProp.Visible = false; }

// Tag 0 marks a library file. The fields must be set before run(), whose FormShow() call works
// from the state.
int TtObjectProp::run_library(const QString &path, const QString &kind)
{
    tObjectProp.Tag = 0;
    tObjectProp.l_ObjectKind = kind;
    tObjectProp.file = path;
    return run();
}

// Tag 1 marks an object of the project. The file name is cleared so that a path left by an earlier
// run_library() does not stay in the shared state.
int TtObjectProp::run_project(const QString &kind, int index)
{
    tObjectProp.Tag = 1;
    tObjectProp.l_ObjectKind = kind;
    tObjectProp.l_ObjectKind_Tag = index;
    tObjectProp.file.clear();
    return run();
}

// Common to both entry points: fills the state, shows the dialog modally and closes the state
// again. Any way of leaving other than OK counts as a cancel.
int TtObjectProp::run()
{
    // While the library browser is showing, opening is off, as it would start a second browser
    // over the same state, and saving is on. Otherwise it is the other way round.
    tb_Open->setEnabled(!tObjectsWindow.Visible);
    tb_Save->setEnabled(tObjectsWindow.Visible);
    tObjectProp.FormShow();
    refresh();
    const int result = exec();
    if (result == QDialog::Accepted)
        tObjectProp.b_OKClick();
    else
        tObjectProp.cancel();
    // Done after b_OKClick() or cancel(), so both still run with the node and the Visible flag in
    // place.
    tObjectProp.shown_node.reset();
    tObjectProp.Visible = false;
    b_Dots->hide();
    return result;
}

// Rebuilds all rows from the state. setItem() deletes the item it replaces, so no item pointer may
// be kept across a call.
void TtObjectProp::refresh()
{
    filling_ = true;
    // RowCount() includes the title row: 12 gives 11 data rows, numbered 1 to 11. A count of 0 is
    // held at no data rows.
    const int rows = std::max(0, tObjectProp.RowCount() - 1);
    sag_ObjectProps->setRowCount(rows + 1);
    // Row 0 of the grid is its title row, as in the state object.
    sag_ObjectProps->setRowHidden(0, true);
    for (int r = 1; r <= rows; ++r) {
        auto *title = new QTableWidgetItem(tObjectProp.mat_titles.value(r - 1));
        title->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        sag_ObjectProps->setItem(r, 0, title);
        auto *value = new QTableWidgetItem(tObjectProp.Cells.value(r));
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (tObjectProp.editable(r))
            flags |= Qt::ItemIsEditable;
        value->setFlags(flags);
        sag_ObjectProps->setItem(r, 1, value);
    }
    filling_ = false;
}

// Acts on a value cell by its row type: a box is toggled, a colour is chosen, a list is opened.
// Other types are left to the grid's own editing. The Space key comes here too, possibly with row
// -1, which the first test turns away.
void TtObjectProp::cell_clicked(int row, int col)
{
    if (col != 1 || row < 1 || tObjectProp.Cells.value(row) == not_applicable)
        return;
    const QChar type = type_of(row);
    if (type == u'b') {
        tObjectProp.toggle(row);
        refresh();
    } else if (type == u'k') {
        const QColor initial = platform::colour_to_qcolor(tObjectProp.robocze_dane_dodatkowe.kolor);
        // A dismissed colour dialog returns no value, and the working colour stays as it was.
        if (const auto chosen = platform::ui().choose_colour(initial)) {
            tObjectProp.set_colour(platform::qcolor_to_colour(*chosen));
            refresh();
        }
    } else if (type == u'c') {
        open_pick_list(row);
    }
}

// Keeps the floating widgets in step with the current row: an open pick list belonged to the
// previous row and is hidden, and the dots button shows only on rows whose default marker starts
// with "butt".
void TtObjectProp::current_changed(int row)
{
    lb_listy->hide();
    const QString marker = tObjectProp.mat_defaults.value(row - 1);
    if (row >= 1 && marker.startsWith(QLatin1String("butt"))) {
        const QRect cell = sag_ObjectProps->visualRect(sag_ObjectProps->model()->index(row, 1));
        // The cell's height serves for both sides, giving a square button at the left edge of the
        // value cell.
        b_Dots->setGeometry(cell.left(), cell.top(), cell.height(), cell.height());
        b_Dots->show();
    } else {
        b_Dots->hide();
    }
}

// Drops the choices of a row down over the grid. Nothing opens for a row without choices;
// otherwise pick_chosen() or Escape ends it.
void TtObjectProp::open_pick_list(int row)
{
    const QStringList lines = tObjectProp.pick_list(row);
    if (lines.isEmpty())
        return;
    lb_listy->clear();
    for (const QString &line : lines) {
        // A line is "key=text", cut at the first '=': "2=abc" shows "abc" and keeps "2" as the
        // key. Without '=' the index is -1 and the whole line serves as both.
        const int eq = int(line.indexOf(QChar('=')));
        auto *item = new QListWidgetItem(line.mid(eq + 1), lb_listy);
        item->setData(Qt::UserRole, line.left(eq));
    }
    const QRect cell = sag_ObjectProps->visualRect(sag_ObjectProps->model()->index(row, 1));
    // Measured from the first item, so the list must be filled by now. Five lines of 18 pixels
    // give 5 * 18 + 4 = 94.
    const int height = int(lines.size()) * lb_listy->sizeHintForRow(0) + 4;
    int top = cell.bottom() + 1;
    // A list that would pass the lower edge goes above the cell. With a cell from 300 to 319, a
    // height of 94 and a viewport of 400, 320 + 94 is too much and the top becomes 206.
    if (top + height > sag_ObjectProps->viewport()->height())
        top = cell.top() - height;
    lb_listy->setGeometry(cell.left(), top, cell.width(), height);
    // pick_chosen() takes the row from here, not from the grid's current row.
    lb_listy->setProperty("row", row);
    lb_listy->setCurrentRow(0);
    lb_listy->show();
    lb_listy->raise();
    lb_listy->setFocus();
}

void TtObjectProp::pick_chosen()
{
    const int row = lb_listy->property("row").toInt();
    if (QListWidgetItem *item = lb_listy->currentItem())
        tObjectProp.choose(row, item->data(Qt::UserRole).toString());
    lb_listy->hide();
    refresh();
    sag_ObjectProps->setFocus();
}

// Opens the window named by the row's marker. The grid is refreshed in any case, also when the
// window was cancelled.
void TtObjectProp::open_dots(int row)
{
    const QString marker = tObjectProp.mat_defaults.value(row - 1);
    if (marker == u"butt_diam") {
        TtPipesParams table(this);
        // After OK the size table has changed the working data, so the object's data are worked
        // out again before the refresh.
        if (table.run() == QDialog::Accepted)
            tObjectProp.odswiez_dane_obiektu(sg1.current_node(), QString());
    } else if (marker == u"butt_fittings") {
        Ttarmatura chooser(this);
        chooser.run(row);
    }
    refresh();
}

void TtObjectProp::open_from_file()
{
    // Tag 0 is the browser's pick mode, limited to the kind being edited. After a cancel the grid
    // stays as it is.
    if (run_object_browser(this, 0, tObjectProp.l_ObjectKind) == QDialog::Accepted) {
        tObjectProp.odswiez_dane_obiektu(sg1.current_node(), QString());
        refresh();
    }
}

void TtObjectProp::save_as()
{
    const QString path = platform::ui().save_file(
        read_lang_msg(QStringLiteral("d_ObjectSave"), QStringLiteral("Zapisz obiekt")),
        lang_file_filter(QStringLiteral("d_ObjectFilter"), QStringLiteral("Trasomat - obiekt (*.tso)|*.tso")),
        object_library_folder(), QString());
    if (path.isEmpty())
        return;
    // The extension is added unless it is there in any letter case: "a" becomes "a.tso", "a.TSO"
    // stays, "a.txt" becomes "a.txt.tso".
    tObjectProp.save_as(path.endsWith(QLatin1String(".tso"), Qt::CaseInsensitive) ? path : path + ".tso");
}

// Sees the keys of the grid, the pick list and the open cell editor before they do. Returning true
// consumes the key; false lets the widget handle it.
bool TtObjectProp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (ctrl && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // The open editor has not been committed yet, so its text is taken here before the
            // dialog closes.
            if (auto *editor = qobject_cast<QLineEdit *>(watched))
                tObjectProp.take_cell(editor->property("row").toInt(), editor->text());
            accept();
            return true;
        }
        if (watched == lb_listy) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                pick_chosen();
                return true;
            }
            // Consumed here so that Escape closes only the list; passed on, it would reach the
            // dialog and reject it.
            if (key->key() == Qt::Key_Escape) {
                lb_listy->hide();
                sag_ObjectProps->setFocus();
                return true;
            }
            return false;
        }
        if (auto *editor = qobject_cast<QLineEdit *>(watched)) {
            const QString text = key->text();
            // Only printable characters are filtered. Backspace and other control keys go straight
            // to the editor.
            if (text.size() == 1 && text.at(0).isPrint()) {
                const QChar taken = tObjectProp.filter_key(editor->property("row").toInt(), text.at(0), editor->text());
                // A null answer drops the character, a different one is inserted in its place, and
                // the same one is left for the editor to type.
                if (taken.isNull())
                    return true;
                if (taken != text.at(0)) {
                    editor->insert(QString(taken));
                    return true;
                }
            }
            return false;
        }
        if (watched == sag_ObjectProps) {
            const int row = sag_ObjectProps->currentRow();
            const QString marker = tObjectProp.mat_defaults.value(row - 1);
            // Tested before the list keys below, so Return on a row with a "butt" marker opens its
            // window even if the row is of type 'c'.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_F3) && marker.startsWith(QLatin1String("butt"))) {
                open_dots(row);
                return true;
            }
            // Space acts as a click on the value cell. It is consumed because the grid starts
            // editing on any key.
            if (key->key() == Qt::Key_Space) {
                cell_clicked(row, 1);
                return true;
            }
            if (((key->key() == Qt::Key_Return || key->key() == Qt::Key_F2) &&
                 type_of(row) == u'c') ||
                (key->key() == Qt::Key_F4 && marker.startsWith(QLatin1String("muv")))) {
                open_pick_list(row);
                return true;
            }
            if (key->key() == Qt::Key_Delete) {
                tObjectProp.clear_cell(row);
                refresh();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
