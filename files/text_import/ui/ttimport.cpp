/*
 * Binds the widgets of the import dialog to the global tImport state. A user's change is read into
 * tImport, the dialog functions work out preview, titles and line count there, and refresh()
 * copies the whole state back into the widgets. Because those copies raise the same signals as the
 * user does, refreshing_ makes the handlers ignore them meanwhile. A file must be loaded before
 * show_loaded() runs the window, and its lines are dropped once the window closes.
 */
#include "files/text_import/ui/ttimport.h"

#include "files/language/ui/window_translator.h"
#include "files/text_import/text_import.h"
#include "files/text_import/text_import_dialog.h"
#include "files/text_import/timport_state.h"
#include "files/widgets/ui/text_editors.h"
#include "files/widgets/ui/window_parts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

TtImport::TtImport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tImport"));
    setWindowTitle(QStringLiteral("Import danych"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(build_options());
    layout->addWidget(build_preview(), 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    b_OK = named(new QPushButton(QStringLiteral("Importuj"), this), "b_OK");
    b_Cancel = named(new QPushButton(QStringLiteral("Anuluj"), this), "b_Cancel");
    for (QPushButton *button : {b_OK, b_Cancel}) {
        button->setAutoDefault(false); // Enter in the assignment list assigns a column
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    sb = named(new QStatusBar(this), "sb");
    sb->setSizeGripEnabled(false);
    sb_Panel0 = named(new QLabel(sb), "sb_Panel0");
    sb_Panel1 = named(new QLabel(sb), "sb_Panel1");
    // These labels show a count or message and a file name taken from tImport, so the window's
    // translation must leave them alone.
    for (QLabel *panel : {sb_Panel0, sb_Panel1})
        panel->setProperty("tag", untranslated_widget_tag);
    sb_Panel0->setMinimumWidth(120);
    sb->addWidget(sb_Panel0);
    sb->addWidget(sb_Panel1, 1);
    layout->addWidget(sb);

    // Needs every widget to exist, so it follows the build calls and the buttons. The refresh()
    // below then raises signals that the handlers ignore.
    connect_controls();
    resize(760, 520);
    refresh();
}

TtImport::~TtImport() = default;

QWidget *TtImport::build_options()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);

    auto *skip = new QVBoxLayout;
    cb_SkipHeader = named(new QCheckBox(QString::fromUtf8("Pomiń wiersze nagłówkowe"), box), "cb_SkipHeader");
    se_header_count = named(new QSpinBox(box), "se_header_count");
    // The range goes beyond the 255 rows an import may skip: 300 can be entered, and the status
    // bar then shows the limit's message instead of a line count.
    se_header_count->setRange(0, 1000);
    skip->addWidget(cb_SkipHeader);
    skip->addWidget(se_header_count);
    skip->addStretch(1);
    row->addLayout(skip);

    gb_Target = named(new QGroupBox(box), "gb_Target");
    auto *target = new QVBoxLayout(gb_Target);
    // The three radio buttons exclude one another because they share gb_Target as parent; cb_Add
    // stands among them but is independent.
    rb_ToNewProfile = named(new QRadioButton(QString::fromUtf8("Importuj do nowego profilu"), gb_Target), "rb_ToNewProfile");
    rb_ToCurrentProfile =
        named(new QRadioButton(QString::fromUtf8("Importuj do bieżącego profilu "), gb_Target), "rb_ToCurrentProfile");
    cb_Add = named(new QCheckBox(QString::fromUtf8("Dodaj nowe węzły z importowanymi danymi"), gb_Target), "cb_Add");
    rb_UpdateNodes = named(new QRadioButton(QString::fromUtf8("Aktualizuj dane w węzłach"), gb_Target), "rb_UpdateNodes");
    target->addWidget(rb_ToNewProfile);
    target->addWidget(rb_ToCurrentProfile);
    target->addWidget(cb_Add);
    target->addWidget(rb_UpdateNodes);
    row->addWidget(gb_Target);

    gb_Separator = named(new QGroupBox(QString::fromUtf8("Separator kolumn"), box), "gb_Separator");
    auto *separators = new QGridLayout(gb_Separator);
    cb_Space = named(new QCheckBox(QString::fromUtf8("Spacja"), gb_Separator), "cb_Space");
    cb_Tab = named(new QCheckBox(QString::fromUtf8("Tabulator"), gb_Separator), "cb_Tab");
    cb_Comma = named(new QCheckBox(QString::fromUtf8("Przecinek"), gb_Separator), "cb_Comma");
    cb_Semicolon = named(new QCheckBox(QString::fromUtf8("Średnik"), gb_Separator), "cb_Semicolon");
    cb_Other = named(new QCheckBox(QString::fromUtf8("Inny"), gb_Separator), "cb_Other");
    e_OtherSeparatorValue = named(new LineEdit(gb_Separator), "e_OtherSeparatorValue");
    // Holds what the user typed, which is no caption to translate.
    e_OtherSeparatorValue->setProperty("tag", untranslated_widget_tag);
    separators->addWidget(cb_Space, 0, 0);
    separators->addWidget(cb_Tab, 1, 0);
    separators->addWidget(cb_Comma, 2, 0);
    separators->addWidget(cb_Semicolon, 0, 1);
    separators->addWidget(cb_Other, 1, 1);
    separators->addWidget(e_OtherSeparatorValue, 2, 1);
    row->addWidget(gb_Separator);
    return box;
}

QWidget *TtImport::build_preview()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    sag = named(new QTableWidget(box), "sag");
    sag->setProperty("tag", untranslated_widget_tag); // its titles are the assigned columns
    sag->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // An assignment applies to a whole column, so a click on any cell marks its column.
    sag->setSelectionBehavior(QAbstractItemView::SelectColumns);
    sag->setSelectionMode(QAbstractItemView::SingleSelection);
    sag->verticalHeader()->setDefaultSectionSize(sag->fontMetrics().height() + 6);
    row->addWidget(sag, 1);

    auto *assignment = new QVBoxLayout;
    l_Columns = named(new QLabel(QString::fromUtf8("Importuj wybraną kolumnę jako:"), box), "l_Columns");
    lb_Columns = named(new QListWidget(box), "lb_Columns");
    lb_Columns->setProperty("tag", untranslated_widget_tag); // the captions of the node table
    lb_Columns->setStyleSheet(QStringLiteral("QListWidget::item { padding-left: 3px; color: black; background: white; }"
                                             "QListWidget::item:selected { color: white; background: navy; }"));
    // Lets eventFilter see Enter before the list handles it.
    lb_Columns->installEventFilter(this);
    assignment->addWidget(l_Columns);
    assignment->addWidget(lb_Columns, 1);
    row->addLayout(assignment);
    return box;
}

void TtImport::connect_controls()
{
    connect(cb_SkipHeader, &QCheckBox::toggled, this, &TtImport::read_skip);
    connect(se_header_count, &QSpinBox::valueChanged, this, &TtImport::read_skip);
    for (QCheckBox *box : {cb_Space, cb_Tab, cb_Comma, cb_Semicolon, cb_Other})
        connect(box, &QCheckBox::toggled, this, [this] { read_separators(false); });
    // textEdited comes only from the user's editing, not from setText(), so a refresh is never
    // taken for a changed text, which could check cb_Other.
    connect(e_OtherSeparatorValue, &QLineEdit::textEdited, this, [this] { read_separators(true); });
    // Choosing one radio button unchecks another, so read_target can run twice for one click. It
    // reads the buttons themselves and not the signal's argument, so both runs store the same
    // target.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{rb_ToNewProfile, rb_ToCurrentProfile,
                                                                            rb_UpdateNodes, cb_Add})
        connect(button, &QAbstractButton::toggled, this, &TtImport::read_target);
    // Three signals are needed: the first follows the keyboard, the second also reports a click on
    // the cell that is already current, and the third covers the column titles.
    connect(sag, &QTableWidget::currentCellChanged, this, [this](int, int col) { select_column(col); });
    connect(sag, &QTableWidget::cellClicked, this, [this](int, int col) { select_column(col); });
    connect(sag->horizontalHeader(), &QHeaderView::sectionClicked, this, &TtImport::select_column);
    connect(lb_Columns, &QListWidget::currentRowChanged, this, [this](int row) {
        // refresh() empties and refills the list, which moves the current row. Without this test
        // the remembered index would be overwritten before setCurrentRow() could restore it.
        if (!refreshing_)
            tImport.lb_Columns_ItemIndex = row;
    });
    connect(lb_Columns, &QListWidget::itemDoubleClicked, this, &TtImport::assign_column);
    connect(b_OK, &QPushButton::clicked, this, &TtImport::b_OKClick);
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TtImport::mi_ImportClick()
{
    if (!mi_ImportClick_prepare())
        return false;
    return show_loaded();
}

bool TtImport::show_loaded()
{
    // The window can be shown more than once, so the answer of an earlier run must not carry over.
    changed_ = false;
    // Fills the assignment list and the preview in the state first, so that refresh() has them to
    // copy.
    tImport_FormShow();
    refresh();
    exec();
    // exec() returns only after the window has closed, so an import started by b_OKClick is done
    // with the lines by now. Separators, skip settings and assignments stay for the next file.
    tImport.lines.clear();
    tImport.line_numbers.clear();
    return changed_;
}

void TtImport::refresh()
{
    // The former value is put back at the end instead of false, so a nested call would not lift
    // the guard of the outer one.
    const bool was = refreshing_;
    refreshing_ = true;
    cb_SkipHeader->setChecked(tImport.cb_SkipHeader);
    se_header_count->setValue(tImport.se_header_count);
    // A checked exclusive radio button ignores setChecked(false); it is the call with true that
    // unchecks it, so the order of these three lines does not matter.
    rb_ToNewProfile->setChecked(tImport.target == ImportTarget::rb_ToNewProfile);
    rb_ToCurrentProfile->setChecked(tImport.target == ImportTarget::rb_ToCurrentProfile);
    rb_UpdateNodes->setChecked(tImport.target == ImportTarget::rb_UpdateNodes);
    rb_UpdateNodes->setEnabled(tImport.rb_UpdateNodes_Enabled);
    cb_Add->setChecked(tImport.cb_Add);
    const ImportSeparators &s = tImport.separators;
    cb_Space->setChecked(s.cb_Space);
    cb_Tab->setChecked(s.cb_Tab);
    cb_Comma->setChecked(s.cb_Comma);
    cb_Semicolon->setChecked(s.cb_Semicolon);
    cb_Other->setChecked(s.cb_Other);
    // Each keystroke leads back here through read_separators. Setting an equal text would throw
    // the cursor to the end while the user types in the middle.
    if (e_OtherSeparatorValue->text() != s.e_OtherSeparatorValue)
        e_OtherSeparatorValue->setText(s.e_OtherSeparatorValue);
    lb_Columns->clear();
    for (const ImportColumnItem &item : tImport.lb_Columns)
        lb_Columns->addItem(item.caption);
    // Comes after the refill, since the row must exist to be selected; -1 selects none.
    lb_Columns->setCurrentRow(tImport.lb_Columns_ItemIndex);
    refresh_grid();
    sb_Panel0->setText(tImport.sb_Panel0);
    sb_Panel1->setText(tImport.sb_Panel1);
    refreshing_ = was;
}

// Row 0 of the state is the header (bold where a column is assigned); rows 1.. the cells.
void TtImport::refresh_grid()
{
    const StringGridState &grid = tImport.sag;
    sag->setColumnCount(grid.col_count());
    // The state's title row becomes the horizontal header, so 11 state rows make 10 table rows and
    // state row 1 is table row 0.
    sag->setRowCount(grid.row_count() - 1);
    for (int col = 0; col < grid.col_count(); ++col) {
        auto *title = new QTableWidgetItem(grid.cell(col, 0));
        QFont font = sag->font();
        font.setBold(!grid.cell(col, 0).isEmpty());
        title->setFont(font);
        sag->setHorizontalHeaderItem(col, title);
        // The table owns the items and deletes the one it replaces, so nothing has to be freed
        // here.
        for (int row = 1; row < grid.row_count(); ++row)
            sag->setItem(row - 1, col, new QTableWidgetItem(grid.cell(col, row)));
    }
    // Both calls can raise currentCellChanged; this runs inside refresh(), where select_column
    // ignores it.
    sag->setCurrentCell(0, grid.Col);
    sag->selectColumn(grid.Col);
}

void TtImport::read_separators(bool other_text_changed)
{
    if (refreshing_)
        return;
    // Reads all the controls whichever one changed, so one handler serves the five boxes and the
    // text.
    ImportSeparators &s = tImport.separators;
    s.cb_Space = cb_Space->isChecked();
    s.cb_Tab = cb_Tab->isChecked();
    s.cb_Comma = cb_Comma->isChecked();
    s.cb_Semicolon = cb_Semicolon->isChecked();
    s.cb_Other = cb_Other->isChecked();
    s.e_OtherSeparatorValue = e_OtherSeparatorValue->text();
    // May check cb_Other in the state, so it must follow the reading above, which would undo that;
    // refresh() then shows the box checked.
    cb_SpaceClick(other_text_changed);
    refresh();
}

void TtImport::read_skip()
{
    if (refreshing_)
        return;
    // Either control may have raised the signal, so both are read before the preview is worked out
    // from them.
    tImport.cb_SkipHeader = cb_SkipHeader->isChecked();
    tImport.se_header_count = se_header_count->value();
    cb_SkipHeaderClick();
    refresh();
}

void TtImport::read_target()
{
    if (refreshing_)
        return;
    // Neither preview nor line count depends on the target, so this handler needs no refresh().
    if (rb_ToNewProfile->isChecked())
        tImport.target = ImportTarget::rb_ToNewProfile;
    else if (rb_ToCurrentProfile->isChecked())
        tImport.target = ImportTarget::rb_ToCurrentProfile;
    else if (rb_UpdateNodes->isChecked())
        tImport.target = ImportTarget::rb_UpdateNodes;
    tImport.cb_Add = cb_Add->isChecked();
}

void TtImport::select_column(int col)
{
    // A column of -1 arrives when the table has no current cell. The bound is the state's column
    // count, to which the assignments are sized.
    if (refreshing_ || col < 0 || col >= tImport.sag.col_count())
        return;
    tImport.sag.Col = col;
    sag->selectColumn(col);
}

void TtImport::assign_column()
{
    // lb_ColumnsDblClick works on the index in the state, so the list's row is stored there first.
    // The refresh() after it shows the new title and whether rb_UpdateNodes can be chosen.
    tImport.lb_Columns_ItemIndex = lb_Columns->currentRow();
    lb_ColumnsDblClick();
    refresh();
}

bool TtImport::eventFilter(QObject *watched, QEvent *event)
{
    // The cast below is valid only for key events, so the type is tested first.
    if (watched == lb_Columns && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            assign_column();
            // True ends the handling of the key, so neither the list nor the dialog acts on it as
            // well. Key_Enter is the one on the keypad.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TtImport::b_OKClick()
{
    // Without the leading :: the name would mean this method and not the free function that runs
    // the import.
    const ImportResult result = ::b_OKClick();
    // The window may stay open after a click, so a change made by an earlier one is kept even when
    // a later click changes nothing.
    changed_ = changed_ || result.changed;
    if (result.close)
        accept();
}
