/*
 * Edits the pipe size table of the object being edited: diameter, wall thickness, length and
 * catalogue index. run() loads the rows from tObjectProp.robocza_typosz into the grid and hands
 * them back only after OK. In between the grid holds the only copy of the edits; rows_of() and
 * show_rows() turn it into plain rows and back for pasting, copying and storing.
 */
#include "objects/ui/tpipesparams.h"

#include "core/helpers/number_helpers.h"
#include "files/language/caption_table.h"
#include "objects/pipe_size_table.h"
#include "objects/tobjectprop_state.h"
#include "platform/clipboard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A row fresh from insertRow() has no items yet; its cells come out as empty texts.
std::vector<PipeSizeRow> rows_of(QTableWidget *sg)
{
    std::vector<PipeSizeRow> rows(size_t(sg->rowCount()));
    for (int r = 0; r < sg->rowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            if (QTableWidgetItem *item = sg->item(r, c))
                rows[size_t(r)][size_t(c)] = item->text();
    return rows;
}

// Replaces the whole content. The table owns the new items and deletes those they replace.
void show_rows(QTableWidget *sg, const std::vector<PipeSizeRow> &rows)
{
    sg->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < 4; ++c)
            sg->setItem(r, c, new QTableWidgetItem(rows[size_t(r)][size_t(c)]));
}

} // namespace

TtPipesParams::TtPipesParams(QWidget *parent) : QDialog(parent)
{
    // Needed before the header captions, which are looked up by objectName().
    setObjectName(QStringLiteral("tPipesParams"));
    setWindowTitle(QStringLiteral("Średnice, grubości i długości rur"));
    resize(520, 420);
    sg = new QTableWidget(this);
    sg->setObjectName(QStringLiteral("sg"));
    sg->setColumnCount(4);
    sg->setHorizontalHeaderLabels(caption_table.items(
        objectName(), QStringLiteral("sg_Titles"),
        {QStringLiteral("Średnica [mm]"), QStringLiteral("Grubość ścianki [mm]"), QStringLiteral("Długość [mm]"),
         QStringLiteral("Indeks katalogowy")}));
    sg->horizontalHeader()->setStretchLastSection(true);
    sg->verticalHeader()->setDefaultSectionSize(20);
    sg->installEventFilter(this);
    b_Add = new QPushButton(QStringLiteral("Dodaj"), this);
    b_Insert = new QPushButton(QStringLiteral("Wstaw"), this);
    b_Delete = new QPushButton(QStringLiteral("Usuń"), this);
    b_Paste = new QPushButton(QStringLiteral("Wklej ze schowka"), this);
    b_Copy = new QPushButton(QStringLiteral("Kopiuj tabelę do schowka"), this);
    b_OK = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    b_OK->setObjectName(QStringLiteral("b_OK"));
    cancel->setObjectName(QStringLiteral("b_Cancel"));
    b_Add->setObjectName(QStringLiteral("b_Add"));
    b_Insert->setObjectName(QStringLiteral("b_Insert"));
    b_Delete->setObjectName(QStringLiteral("b_Delete"));
    b_Paste->setObjectName(QStringLiteral("b_Paste"));
    b_Copy->setObjectName(QStringLiteral("b_Copy"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_Add, b_Insert, b_Delete, b_Paste, b_Copy})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(b_OK);
    bottom->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(sg, 1);
    layout->addLayout(bottom);
    connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_Add, &QPushButton::clicked, this, [this] { sg->insertRow(sg->rowCount()); });
    // The new row goes above the current one. Without a current cell the row is -1, which is
    // raised to 0.
    connect(b_Insert, &QPushButton::clicked, this, [this] { sg->insertRow(std::max(0, sg->currentRow())); });
    connect(b_Delete, &QPushButton::clicked, this, [this] {
        // The last row is emptied instead of removed, so this button leaves at least one row to
        // type in.
        if (sg->rowCount() <= 1)
            show_rows(sg, {PipeSizeRow{}});
        else
            sg->removeRow(std::max(0, sg->currentRow()));
    });
    connect(b_Paste, &QPushButton::clicked, this, &TtPipesParams::paste);
    connect(b_Copy, &QPushButton::clicked, this, &TtPipesParams::copy);
    connect(sg, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // The shading depends on column 0 alone, so changes in other columns need no repaint.
        if (item->column() == 0)
            paint_rows();
    });
}

int TtPipesParams::run()
{
    show_rows(sg, pipe_size_rows(tObjectProp.robocza_typosz));
    paint_rows();
    // After a cancel the rows are simply dropped and the working record keeps its old sizes. The
    // grid may be emptied only after rows_of() has read it.
    const int result = exec();
    if (result == QDialog::Accepted)
        pipe_size_lists(rows_of(sg), tObjectProp.robocza_typosz);
    sg->setRowCount(0);
    return result;
}

// Shades rows that have a diameter and leaves the others white: first cells "100", "", "114" give
// grey, white, grey. Blanks alone count as empty.
void TtPipesParams::paint_rows()
{
    // Setting a background reports an item change, and for column 0 that would call this method
    // again from within itself.
    const QSignalBlocker block(sg);
    for (int r = 0; r < sg->rowCount(); ++r) {
        const bool first = sg->item(r, 0) && !sg->item(r, 0)->text().trimmed().isEmpty();
        for (int c = 0; c < 4; ++c) {
            // Cells of inserted rows have no item to carry a background, so one is made here.
            if (!sg->item(r, c))
                sg->setItem(r, c, new QTableWidgetItem);
            sg->item(r, c)->setBackground(first ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white));
        }
    }
}

// Works on a copy of the rows, starting at the current cell, then rebuilds the grid from the
// result. The column is held at 0 or more; the row is passed on as it is.
void TtPipesParams::paste()
{
    auto rows = rows_of(sg);
    paste_pipe_sizes(rows, sg->currentRow(), std::max(0, sg->currentColumn()), platform::clipboard().text());
    show_rows(sg, rows);
    paint_rows();
}

// Copies the whole table, whatever cells are selected.
void TtPipesParams::copy() { platform::clipboard().set_text(pipe_size_text(rows_of(sg))); }

bool TtPipesParams::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sg && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        // Down on the last row adds a row and is not consumed, so the grid then moves into it. In
        // an empty table -1 equals 0 - 1, so the first row is made the same way.
        if (key->key() == Qt::Key_Down && sg->currentRow() == sg->rowCount() - 1) {
            sg->insertRow(sg->rowCount());
            paint_rows();
        } else if (ctrl && key->key() == Qt::Key_V) {
            paste();
            return true;
        } else if (ctrl && key->key() == Qt::Key_C) {
            copy();
            return true;
        } else if (key->key() == Qt::Key_Insert) {
            sg->insertRow(std::max(0, sg->currentRow()));
            paint_rows();
            return true;
        } else if (sg->currentColumn() < 3 && key->text().size() == 1 && key->text().at(0).isPrint() &&
                   !sg->isPersistentEditorOpen(sg->currentItem())) {
            const QString cell = sg->currentItem() ? sg->currentItem()->text() : QString();
            if (filtr_liczby(key->text().at(0), QString()).isNull() && key->text() != QLatin1String("/"))
                return true;
            Q_UNUSED(cell);
        }
    }
    return QDialog::eventFilter(watched, event);
}
