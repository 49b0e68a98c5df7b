#include "mainwindow/ui/side_panel_view.h"

#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "files/widgets/ui/grid_tab.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/side_panel.h"
#include "mainwindow/ui/cell_editor.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/side_panel_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int grip_width = 10; // px, the handle by which a row is dragged
// Rows the panel grid keeps at least (the rest of its rows scroll); a window too low for
// them and the whole profile panel under it makes that panel scroll.
constexpr int rows_before_scrolling = 3;
constexpr int cell_padding = 8; // px, left and right of a cell's text together

QTableView *panel_grid(QWidget *parent)
{
    auto *grid = new CellTableView(parent);
    grid->setObjectName("sag_Panel");
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::SelectedClicked);
    auto *editor = new CellEditDelegate(grid);
    editor->slot_of = [](const QModelIndex &index) { return panel_row_slot(index.row() + 1); };
    editor->node_of = [](const QModelIndex &) { return sg1.current_node(); };
    grid->setItemDelegate(editor);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->setWordWrap(false);
    grid->setCornerButtonEnabled(false);
    grid->horizontalHeader()->hide();
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView *grips = grid->verticalHeader();
    grips->setSectionsMovable(true);
    grips->setSectionResizeMode(QHeaderView::Fixed);
    grips->setMinimumSectionSize(12);
    grips->setFixedWidth(grip_width);
    grips->setToolTip(QString());
    return grid;
}

} // namespace

SidePanelView::SidePanelView(QWidget *parent) : QWidget(parent), model_(new SidePanelModel(this))
{
    setObjectName("p_Panel");
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(3);
    st_ProfileName = new QLabel(this);
    st_ProfileName->setObjectName("st_ProfileName");
    st_ProfileName->setProperty("tag", 100); // both texts are made at run time
    st_ProfileName->setAlignment(Qt::AlignCenter);
    QFont bold = st_ProfileName->font();
    bold.setBold(true);
    st_ProfileName->setFont(bold);
    l_NodeNo = new QLabel(this);
    l_NodeNo->setObjectName("l_NodeNo");
    l_NodeNo->setProperty("tag", 100);
    sag_Panel = panel_grid(this);
    sag_Panel->setModel(model_);
    layout_->addWidget(st_ProfileName);
    layout_->addWidget(l_NodeNo);
    layout_->addWidget(sag_Panel, 1);

    sag_Panel->installEventFilter(this);
    connect(sag_Panel->verticalHeader(), &QHeaderView::sectionMoved, this, &SidePanelView::row_moved);
    connect(sag_Panel->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [](const QModelIndex &current) {
                if (current.isValid())
                    p_Panel.sag_Panel.Row = current.row() + 1;
            });
    connect(sag_Panel, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (on_context_menu)
            on_context_menu(sag_Panel->viewport()->mapToGlobal(at));
    });
    relayout();
}

bool SidePanelView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != sag_Panel || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Tab goes through the cells and on past the last to the profile panel under the grid;
    // Ctrl+Tab leaves at once.
    if (grid_tab_key(*sag_Panel, *key, false, [this](bool next) { focusNextPrevChild(next); }))
        return true;
    if (!on_key)
        return false;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && (key->key() == Qt::Key_C || key->key() == Qt::Key_V)) {
        on_key(key->key() == Qt::Key_C ? PanelKey::copy : PanelKey::paste);
        return true;
    }
    if (mods)
        return false;
    switch (key->key()) {
    case Qt::Key_Right: on_key(PanelKey::right); return true;
    case Qt::Key_Left: on_key(PanelKey::left); return true;
    case Qt::Key_F4: on_key(PanelKey::f4); return true;
    case Qt::Key_Escape: on_key(PanelKey::escape); return true;
    default: return false;
    }
}

void SidePanelView::add_group(QWidget *group, int stretch) { layout_->addWidget(group, stretch); }

void SidePanelView::refresh()
{
    st_ProfileName->setText(p_Panel.st_ProfileName);
    l_NodeNo->setText(Form1.l_NodeNo);
    QScopedValueRollback<bool> guard(syncing_, true);
    model_->refresh();
}

void SidePanelView::relayout()
{
    QScopedValueRollback<bool> guard(syncing_, true);
    model_->relayout();
    apply_font();
    fit_columns();
    const QModelIndex current = model_->index(p_Panel.sag_Panel.Row - 1, 2);
    if (current.isValid())
        sag_Panel->setCurrentIndex(current);
    refresh();
}

void SidePanelView::apply_font()
{
    QFont font = sag_Panel->font();
    font.setPointSize(opcja_dane_wys);
    const int row = QFontMetrics(font).height() + 4;
    sag_Panel->verticalHeader()->setDefaultSectionSize(row);
    // As high as its rows, so that the groups under it take the rest of the column.
    const int frame = 2 * sag_Panel->frameWidth();
    sag_Panel->setMaximumHeight(model_->rowCount() * row + frame);
    sag_Panel->setMinimumHeight(std::min(model_->rowCount(), rows_before_scrolling) * row + frame);
    // It asks for no more than those rows: a low window takes its room from the grid
    // before the groups under it scroll.
    sag_Panel->setSizePolicy(sag_Panel->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
}

// The design widths, the unit column widened to its widest unit (the units of levels,
// "m n.p.m.", are wider than the design's column).
void SidePanelView::fit_columns()
{
    const double scale = column_width_scale();
    for (int col = 0; col < 3; ++col)
        sag_Panel->setColumnWidth(col, static_cast<int>(std::lround(sag_Panel_widths[col] * scale)));
    QFont font = sag_Panel->font();
    font.setPointSize(opcja_dane_wys);
    const QFontMetrics metrics(font);
    constexpr int unit_column = 1;
    int width = sag_Panel->columnWidth(unit_column);
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QString unit = model_->index(row, unit_column).data().toString();
        width = std::max(width, metrics.horizontalAdvance(unit) + cell_padding);
    }
    sag_Panel->setColumnWidth(unit_column, width);
    // The values fill the rest, never past the edge: a grid wider than its view would be
    // scrolled to the current value and cut the captions on the left.
    sag_Panel->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

void SidePanelView::row_moved(int logical, int from, int to)
{
    if (syncing_)
        return;
    {
        QScopedValueRollback<bool> guard(syncing_, true);
        sag_Panel->verticalHeader()->moveSection(to, from);
    }
    sag_PanelRowMoved(from + 1, to + 1);
}
