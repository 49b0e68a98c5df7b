#include "mainwindow/ui/node_grid.h"

#include "core/columns/column_model.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/ui/node_table_model.h"

#include <QHeaderView>
#include <QScopedValueRollback>

#include <cmath>

namespace {

// Height of a node row for the grid's font size.
int row_height(int point_size) { return QFontMetrics(QFont(QString(), point_size)).height() + 4; }

constexpr double design_average_char_width = 5.0; // px

int stored_width(int shown) { return static_cast<int>(std::lround(shown / column_width_scale())); }
int shown_width(int stored) { return static_cast<int>(std::lround(stored * column_width_scale())); }

} // namespace

double column_width_scale()
{
    QFont font;
    font.setPointSize(opcja_dane_wys);
    return std::max(1.0, QFontMetricsF(font).averageCharWidth() / design_average_char_width);
}

NodeGrid::NodeGrid(QWidget *parent) : QTableView(parent), model_(new NodeTableModel(this))
{
    setObjectName("sg1");
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView *titles = horizontalHeader();
    titles->setSectionsMovable(true);
    titles->setHighlightSections(false);
    titles->setDefaultAlignment(Qt::AlignCenter);
    titles->setMinimumSectionSize(12);
    connect(titles, &QHeaderView::sectionMoved, this, &NodeGrid::column_moved);
    connect(titles, &QHeaderView::sectionResized, this, &NodeGrid::column_resized);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (on_context_menu)
            on_context_menu(viewport()->mapToGlobal(at));
    });
    relayout();
}

void NodeGrid::refresh()
{
    QScopedValueRollback<bool> guard(syncing_, true);
    model_->refresh();
    verticalHeader()->setDefaultSectionSize(row_height(opcja_dane_wys));
    show_cursor();
}

void NodeGrid::relayout()
{
    QScopedValueRollback<bool> guard(syncing_, true);
    model_->relayout();
    apply_widths();
    verticalHeader()->setDefaultSectionSize(row_height(opcja_dane_wys));
    show_cursor();
}

void NodeGrid::apply_widths()
{
    for (int col = 0; col < model_->columnCount(); ++col) {
        const auto slot = grid_column_slot(col);
        const int width = slot ? szerokosci_kolumn_biezace[code_in_slot(kolejnosc_kolumn, *slot)] : 120;
        horizontalHeader()->resizeSection(col, shown_width(width > 0 ? width : 64));
    }
}

void NodeGrid::show_cursor()
{
    const QModelIndex at = model_->index(sg1.Row - sg1.FixedRows, sg1.Col);
    if (at.isValid() && at != currentIndex())
        setCurrentIndex(at);
}

void NodeGrid::column_moved(int logical, int from, int to)
{
    if (syncing_)
        return;
    // The model shows the columns in slot order: the header's own move is undone and the
    // column order takes it instead.
    {
        QScopedValueRollback<bool> guard(syncing_, true);
        horizontalHeader()->moveSection(to, from);
    }
    sg1ColumnMoved(from, to);
    relayout();
}

void NodeGrid::column_resized(int col, int old_width, int width)
{
    if (!syncing_)
        sg1_column_resized(col, stored_width(width));
}

void NodeGrid::a_AdjustColWidthsExecute()
{
    resizeColumnsToContents();
    sg1ColWidthsChanged(column_widths());
}

std::vector<int> NodeGrid::column_widths() const
{
    std::vector<int> widths;
    for (int col = 0; col < model_->columnCount(); ++col)
        widths.push_back(stored_width(columnWidth(col)));
    return widths;
}

void NodeGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    const int old_row = sg1.Row - sg1.FixedRows;
    sg1.Row = current.row() + sg1.FixedRows;
    sg1.Col = current.column();
    model_->current_row_moved(old_row, current.row());
    if (!syncing_ && on_cell_selected)
        on_cell_selected();
}

void NodeGrid::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    take_selection();
}

void NodeGrid::take_selection()
{
    const QModelIndexList cells = selectionModel()->selectedIndexes();
    if (cells.isEmpty()) {
        sg1.Selection = {sg1.Col, sg1.Row, sg1.Col, sg1.Row};
        return;
    }
    Sg1State::GridRect r{cells.front().column(), cells.front().row(), cells.front().column(), cells.front().row()};
    for (const QModelIndex &c : cells) {
        r.Left = std::min(r.Left, c.column());
        r.Right = std::max(r.Right, c.column());
        r.Top = std::min(r.Top, c.row());
        r.Bottom = std::max(r.Bottom, c.row());
    }
    r.Top += sg1.FixedRows;
    r.Bottom += sg1.FixedRows;
    sg1.Selection = r;
}
