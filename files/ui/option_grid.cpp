/*
 * Shows a StringGridState as an editable table and sends edits back into it, while rule callbacks
 * decide how cells look and what edits, keys and clicks do. State row 0 holds the titles, so table
 * row r stands for state row r + 1, and callbacks that take a row get the state row. A finished
 * edit goes from the delegate to cell_committed(), which writes the state, runs the finished rule
 * and queues refresh(). refresh() copies the state into the items with refreshing_ set, so the
 * signals it causes don't write back.
 */
#include "files/ui/option_grid.h"

#include "core/records/network_types.h"
#include "files/language/caption_table.h"
#include "files/styles/drawing_styles.h"
#include "files/widgets/ui/text_editors.h"
#include "platform/cad_palette.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

// An index outside 0 to network_type_count - 1 gives white, and kolory_sieci isn't read for it.
QColor network_colour(int network)
{
    return network >= 0 && network < network_type_count ? platform::cad_colour(kolory_sieci[size_t(network)])
                                                         : QColor(Qt::white);
}

// Paints the check-box, colour and network cells and gives each cell its editor: a list
// where the grid has one, else a line edit that takes only the characters the grid allows.
class OptionGridDelegate : public QStyledItemDelegate {
public:
    explicit OptionGridDelegate(OptionGrid &grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const OptionGrid::Rules &rules = grid_.rules();
        const int col = index.column();
        const int row = index.row() + 1;
        const QString text = index.data().toString();
        QColor background = rules.row_background ? rules.row_background(row) : QColor(Qt::white);
        if (option.state & QStyle::State_Selected)
            background = background.darker(115);
        painter->fillRect(option.rect, background);
        const QRect r = option.rect;
        if (rules.check_columns.contains(col)) {
            QStyleOptionButton box;
            box.rect = QRect(r.center().x() - 7, r.center().y() - 7, 14, 14);
            box.state = QStyle::State_Enabled | (mark_is_on(text) ? QStyle::State_On : QStyle::State_Off);
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
        } else if (rules.colour_columns.contains(col)) {
            bool ok = false;
            const int number = text.toInt(&ok);
            // Text that isn't a number leaves only the background. Index 256 is drawn white
            // instead of being looked up in the CAD palette.
            if (ok) {
                const QRect square(r.left() + 10, r.top() + 3, r.height() - 6, r.height() - 6);
                painter->fillRect(square, number == 256 ? QColor(Qt::white) : platform::cad_colour(number));
                painter->setPen(Qt::black);
                painter->drawRect(square);
                painter->drawText(QRect(square.right() + 4, r.top(), r.width(), r.height()), Qt::AlignVCenter, text);
            }
        } else if (rules.network_columns.contains(col)) {
            const QString filter = rules.network_filter ? rules.network_filter(row) : QString();
            const auto checks = media_checks(filter);
            for (int i = 0; i < network_type_count; ++i) {
                // Each type keeps its own place, so types that are off leave gaps: type 3 starts 2
                // + 10 * 3 = 32 pixels from the left edge. An empty filter draws nothing, whatever
                // media_checks() gave for it.
                if (filter.isEmpty() || !checks[size_t(i)])
                    continue;
                painter->fillRect(QRect(r.left() + 2 + 10 * i, r.top() + 3, 7, r.height() - 6), network_colour(i));
            }
        } else if (rules.swatch_columns.contains(col)) {
            const QColor colour = rules.row_swatch ? rules.row_swatch(row) : QColor();
            if (colour.isValid()) {
                const QRect square(r.center().x() - 5, r.top() + 3, 10, r.height() - 6);
                painter->fillRect(square, colour);
                painter->setPen(Qt::black);
                painter->drawRect(square);
            }
        } else {
            painter->setPen(rules.text_colour ? rules.text_colour(col, row) : QColor(Qt::black));
            painter->drawText(r.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        }
    }

    // A cell whose list rule returns items gets a drop-down, any other a line edit.
    // setEditorData() and setModelData() tell the two apart by casting, so a third kind of editor
    // would need a branch in both.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const OptionGrid::Rules &rules = grid_.rules();
        const int col = index.column();
        const int row = index.row() + 1;
        const QStringList items = rules.list ? rules.list(col, row) : QStringList();
        if (!items.isEmpty()) {
            auto *box = new QComboBox(parent);
            box->setObjectName(QStringLiteral("cell_list"));
            box->addItems(items);
            // createEditor() is const but emitting the delegate's signals isn't, hence the cast.
            // activated also fires when the user picks the item already shown, so the list closes
            // then too.
            auto *self = const_cast<OptionGridDelegate *>(this);
            connect(box, &QComboBox::activated, self, [self, box] {
                emit self->commitData(box);
                emit self->closeEditor(box);
            });
            return box;
        }
        auto *edit = new LineEdit(parent);
        edit->setFrame(false);
        edit->installEventFilter(const_cast<OptionGridDelegate *>(this));
        // eventFilter() reads this to know which column's accepts rule applies.
        edit->setProperty("grid_col", col);
        return edit;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            // Text missing from the list gives -1, and the first item is selected instead.
            const int at = box->findText(index.data().toString());
            box->setCurrentIndex(at >= 0 ? at : 0);
            box->showPopup();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        const QString text = qobject_cast<QComboBox *>(editor) ? qobject_cast<QComboBox *>(editor)->currentText()
                                                               : qobject_cast<QLineEdit *>(editor)->text();
        // The model passed in is bypassed: the text goes into the state, and the table item
        // follows at the next refresh().
        grid_.cell_committed(index.row() + 1, index.column(), text);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const QString typed = key->text();
            const int col = object->property("grid_col").toInt();
            // Only single printable characters are tested, so Backspace and the arrow keys pass.
            // Returning true swallows the key before the editor sees it.
            if (typed.size() == 1 && typed[0].isPrint() && grid_.rules().accepts && !grid_.rules().accepts(col, typed[0]))
                return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    OptionGrid &grid_;
};

OptionGrid::OptionGrid(const QString &name, StringGridState &state, QWidget *parent)
    : QTableWidget(parent), state_(state)
{
    setObjectName(name);
    setProperty("tag", 100); // titles translated by translate()
    setItemDelegate(new OptionGridDelegate(*this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        // refresh() moves the current cell itself, and an emptied table reports row -1; neither
        // may overwrite the position held in the state.
        if (refreshing_ || row < 0)
            return;
        state_.Row = row + 1;
        state_.Col = col;
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
        if (rules_.check_columns.contains(col)) {
            toggle(col, row + 1);
            return;
        }
        if (rules_.double_click) {
            rules_.double_click(col, row + 1);
            refresh();
        }
    });
    // The rules are still empty here, so an owner that fills them in later has to call refresh()
    // or translate() to see them applied. The state is held by reference and must outlive the
    // grid.
    refresh();
}

// Call this once per grid: each call adds another connection, and a second would report the same
// drag twice.
void OptionGrid::allow_row_moves()
{
    verticalHeader()->setVisible(true);
    verticalHeader()->setSectionsMovable(true);
    verticalHeader()->setFixedWidth(14);
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        // The header only shows the move: the state moves the row and the grid follows.
        const bool blocked = verticalHeader()->blockSignals(true);
        // Moving the section back would emit sectionMoved and re-enter this handler, so signals
        // are blocked meanwhile. Dragging the first row to third place arrives as from 0, to 2 and
        // reaches the rule as rows 1 and 3.
        verticalHeader()->moveSection(to, from);
        verticalHeader()->blockSignals(blocked);
        if (rules_.row_moved)
            rules_.row_moved(from + 1, to + 1);
        refresh();
    });
}

// Builds a scratch table with column titles in row 0 and row titles in column 0, passes it to
// caption_table and copies it back into the rules. From then on the rules supply the column
// titles, so later changes to the state's title row don't show for those columns.
void OptionGrid::translate(const QString &window)
{
    StringGridState titles(std::max(state_.col_count(), 1), int(rules_.row_titles.size()) + 1);
    for (int col = 0; col < state_.col_count(); ++col)
        titles.set_cell(col, 0, col < rules_.column_titles.size() ? rules_.column_titles[col] : state_.cell(col, 0));
    for (int row = 1; row <= rules_.row_titles.size(); ++row)
        titles.set_cell(0, row, rules_.row_titles[row - 1]);
    caption_table.table(window, objectName(), titles);
    rules_.column_titles = titles.row(0);
    for (int row = 1; row <= rules_.row_titles.size(); ++row)
        rules_.row_titles[row - 1] = titles.cell(0, row);
    refresh();
}

void OptionGrid::refresh()
{
    refreshing_ = true;
    const int rows = std::max(state_.row_count() - 1, 0);
    setColumnCount(state_.col_count());
    setRowCount(rows);
    QStringList titles = rules_.column_titles;
    // With 2 titles in the rules and 5 columns, columns 2 to 4 take theirs from the state's row 0.
    for (int col = int(titles.size()); col < state_.col_count(); ++col)
        titles << state_.cell(col, 0);
    setHorizontalHeaderLabels(titles);
    for (int row = 1; row <= rows; ++row) {
        for (int col = 0; col < state_.col_count(); ++col) {
            QTableWidgetItem *it = item(row - 1, col);
            if (!it) {
                it = new QTableWidgetItem;
                setItem(row - 1, col, it);
            }
            // Giving any row titles turns the whole of column 0 into read-only titles; value()
            // yields empty text for rows beyond the list.
            const bool title = col == 0 && !rules_.row_titles.isEmpty();
            it->setText(title ? rules_.row_titles.value(row - 1) : state_.cell(col, row));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // Colour columns stay editable, so a number can be typed there. mousePressEvent() also
            // reads this flag before it opens a list.
            if (!title && !rules_.read_only_columns.contains(col)
                && !(rules_.cell_read_only && rules_.cell_read_only(col, row)) && !rules_.check_columns.contains(col)
                && !rules_.network_columns.contains(col) && !rules_.swatch_columns.contains(col))
                flags |= Qt::ItemIsEditable;
            it->setFlags(flags);
            if (rules_.network_columns.contains(col) && rules_.network_filter)
                it->setToolTip(media2txt(rules_.network_filter(row)));
        }
    }
    if (verticalHeader()->sectionsMovable()) // a plain handle to drag rows by
        setVerticalHeaderLabels(QStringList(rows, QString()));
    resizeColumnsToContents();
    // Content width plus 8, but at least 40: 25 becomes 40 and 50 becomes 58.
    for (int col = 0; col < columnCount(); ++col)
        setColumnWidth(col, std::max(columnWidth(col) + 8, 40));
    // std::clamp needs an upper bound no lower than the lower one, hence the test for rows. With 5
    // rows, a state Row of 9 selects table row 4; the state keeps 9, since the currentCellChanged
    // handler is muted.
    if (rows > 0)
        setCurrentCell(std::clamp(state_.Row, 1, rows) - 1, std::clamp(state_.Col, 0, std::max(columnCount() - 1, 0)));
    // Colours, filters and swatches are asked from the rules at paint time and can change while
    // the item texts stay the same.
    viewport()->update();
    refreshing_ = false;
}

void OptionGrid::cell_committed(int row, int col, const QString &text)
{
    if (refreshing_)
        return;
    // The cell and the position are set before the finished rule runs, so the rule can read both
    // from the state.
    state_.set_cell(col, row, text);
    state_.Row = row;
    state_.Col = col;
    if (rules_.finished)
        rules_.finished(col, row);
    // The editor is still open while its data is committed, so the table is refreshed from the
    // event loop, after this call has returned.
    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
}

void OptionGrid::toggle(int col, int row)
{
    state_.Row = row;
    state_.Col = col;
    // A toggled rule replaces the default flip, so it has to write the new mark itself.
    if (rules_.toggled)
        rules_.toggled(col, row);
    else
        state_.set_cell(col, row, toggled_mark(state_.cell(col, row)));
    refresh();
}

void OptionGrid::keyPressEvent(QKeyEvent *event)
{
    if (state() == QAbstractItemView::EditingState) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    const int row = currentRow() + 1;
    const int col = currentColumn();
    // The key rule gets no position, so the state must hold the current one before it runs. With
    // no current cell, row is 0 and the state is left alone.
    if (row >= 1) {
        state_.Row = row;
        state_.Col = col;
    }
    GridKey key = GridKey::other;
    switch (event->key()) {
    case Qt::Key_Down: key = GridKey::down; break;
    case Qt::Key_Insert: key = GridKey::insert; break;
    case Qt::Key_Delete: key = GridKey::del; break;
    case Qt::Key_Space: key = GridKey::space; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: key = GridKey::enter; break;
    default: break;
    }
    if (key == GridKey::space && rules_.check_columns.contains(col) && row >= 1) {
        toggle(col, row);
        return;
    }
    if (key == GridKey::enter && row >= 1) {
        // Enter opens the cell's list if it has one, else runs double_click in colour, network and
        // swatch columns. Otherwise it goes to the base class; the key rule never receives it.
        if (rules_.list && !rules_.list(col, row).isEmpty()) {
            editItem(item(row - 1, col));
            return;
        }
        if ((rules_.colour_columns.contains(col) || rules_.network_columns.contains(col) || rules_.swatch_columns.contains(col))
            && rules_.double_click) {
            rules_.double_click(col, row);
            refresh();
            return;
        }
    }
    if (key != GridKey::other && key != GridKey::enter && rules_.key && rules_.key(key)) {
        refresh();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void OptionGrid::focusOutEvent(QFocusEvent *event)
{
    QTableWidget::focusOutEvent(event);
    // Opening an in-cell editor also takes the focus from the grid; this test keeps that from
    // counting as leaving it.
    if (state() != QAbstractItemView::EditingState && rules_.left) {
        rules_.left();
        refresh();
    }
}

void OptionGrid::mousePressEvent(QMouseEvent *event)
{
    // The base class goes first, so that the clicked cell is current and recorded in the state
    // before its list opens.
    QTableWidget::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && rules_.list && !rules_.list(index.column(), index.row() + 1).isEmpty()
        && (item(index.row(), index.column())->flags() & Qt::ItemIsEditable))
        editItem(item(index.row(), index.column()));
}
