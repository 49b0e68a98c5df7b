/*
 * Lets the user pick a CAD colour index from three palette grids, a spin box or a by-layer label,
 * and returns it from choose(). The spin box se_kolor holds the choice: clicks on the grids and
 * the label only set its value, and its valueChanged signal redraws the swatch through
 * show_chosen(). Index 256 means by layer and can be picked only when choose() allows it. An event
 * filter on the grids, the label and the spin box turns Enter and Escape into clicks on the two
 * buttons.
 */
#include "files/ui/ttkolory.h"

#include "files/options_dialog/option_grids.h"
#include "platform/cad_palette.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int cell_size = 18;

// Each cell painted in the colour of the index it holds.
class PaletteDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->fillRect(option.rect, platform::cad_colour(index.data().toInt()));
        // The chosen cell framed black and white, so that the frame shows on dark colours
        // (7 is nearly black) as on light ones.
        if (option.state & QStyle::State_Selected) {
            painter->setPen(Qt::black);
            // drawRect() with a one-pixel pen covers one pixel more than the rectangle's size,
            // hence the -1; the white frame lies just inside the black one.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
            painter->setPen(Qt::white);
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        }
    }
};

// These two adapt one-argument lookups to the signature palette_grid() takes; their grids have a
// single row, so the row is dropped.
int main_index(int col, int) { return main_colour_index(col); }
int grey_index(int col, int) { return grey_colour_index(col); }

} // namespace

Ttkolory::Ttkolory(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tkolory"));
    setWindowTitle(QStringLiteral("Wybierz kolor:"));
    sag_MainColors = palette_grid("sag_MainColors", 9, 1, main_index);
    sag_Colors = palette_grid("sag_Colors", 24, 10, palette_colour_index);
    sag_GrayScale = palette_grid("sag_GrayScale", 6, 1, grey_index);

    st_bylayer = new QLabel(QStringLiteral("Jak Warstwa"), this);
    st_bylayer->setObjectName(QStringLiteral("st_bylayer"));
    st_bylayer->setFrameStyle(QFrame::Box);
    st_bylayer->setAutoFillBackground(true);
    st_bylayer->setStyleSheet(QStringLiteral("QLabel { background: white; padding: 2px; }"));
    st_bylayer->setToolTip(QStringLiteral("256"));
    st_bylayer->installEventFilter(this);

    auto *chosen_label = new QLabel(QStringLiteral("Wybrany kolor: "), this);
    chosen_label->setObjectName(QStringLiteral("l_kolor"));
    se_kolor = new QSpinBox(this);
    se_kolor->setObjectName(QStringLiteral("se_kolor"));
    se_kolor->setRange(1, 256);
    se_kolor->installEventFilter(this);
    p_kolor = new QLabel(this);
    p_kolor->setObjectName(QStringLiteral("p_kolor"));
    p_kolor->setProperty("tag", 100);
    p_kolor->setFrameStyle(QFrame::Box);
    p_kolor->setMinimumSize(90, 22);
    p_kolor->setAlignment(Qt::AlignCenter);
    p_kolor->setAutoFillBackground(true);

    sb_ok = new QToolButton(this);
    sb_ok->setObjectName(QStringLiteral("sb_ok"));
    sb_ok->setText(QStringLiteral("&OK"));
    sb_ok->setAutoRaise(true);
    sb_Cancel = new QToolButton(this);
    sb_Cancel->setObjectName(QStringLiteral("sb_Cancel"));
    sb_Cancel->setText(QStringLiteral("&Anuluj"));
    sb_Cancel->setAutoRaise(true);

    auto *top = new QHBoxLayout;
    top->addWidget(sag_MainColors);
    top->addStretch();
    top->addWidget(st_bylayer);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(sag_GrayScale);
    bottom->addStretch();
    bottom->addWidget(chosen_label);
    bottom->addWidget(se_kolor);
    bottom->addWidget(p_kolor);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(sb_ok);
    buttons->addWidget(sb_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sag_Colors);
    layout->addLayout(bottom);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(se_kolor, &QSpinBox::valueChanged, this, &Ttkolory::show_chosen);
    connect(sb_ok, &QToolButton::clicked, this, &QDialog::accept);
    connect(sb_Cancel, &QToolButton::clicked, this, &QDialog::reject);
    // The spin box took its first value, 1, before valueChanged was connected, so the swatch has
    // to be drawn once by hand.
    show_chosen();
}

// Each item's text is the colour index that index(col, row) returns; the delegate and the click
// handlers read it back from there.
QTableWidget *Ttkolory::palette_grid(const char *name, int cols, int rows, int (*index)(int col, int row))
{
    auto *grid = new QTableWidget(rows, cols, this);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setProperty("tag", 100);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(cell_size);
    grid->verticalHeader()->setDefaultSectionSize(cell_size);
    // A style's larger minimum could otherwise widen the 18-pixel cells past the fixed size set
    // below.
    grid->horizontalHeader()->setMinimumSectionSize(cell_size);
    grid->verticalHeader()->setMinimumSectionSize(cell_size);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setShowGrid(true);
    grid->setItemDelegate(new PaletteDelegate(grid));
    // With 2 extra pixels for the frame, the 24 by 10 grid measures 434 by 182.
    grid->setFixedSize(cols * cell_size + 2, rows * cell_size + 2);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            grid->setItem(row, col, new QTableWidgetItem(QString::number(index(col, row))));
    // The constructor creates se_kolor after the grids, so it is reached through this at click
    // time and not captured here.
    connect(grid, &QTableWidget::cellClicked, this,
            [this, grid](int row, int col) { se_kolor->setValue(grid->item(row, col)->text().toInt()); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid](int row, int col) {
        se_kolor->setValue(grid->item(row, col)->text().toInt());
        accept();
    });
    grid->installEventFilter(this);
    return grid;
}

void Ttkolory::show_chosen()
{
    const int value = se_kolor->value();
    QPalette palette = p_kolor->palette();
    if (value >= 256) {
        palette.setColor(QPalette::Window, Qt::white);
        p_kolor->setText(st_bylayer->text());
    } else {
        palette.setColor(QPalette::Window, platform::cad_colour(value));
        p_kolor->setText(QString());
    }
    p_kolor->setPalette(palette);
}

// Returns nothing when the dialog is cancelled. An empty or non-numeric cell keeps the number left
// in the spin box, lowered to the new maximum if need be.
std::optional<int> Ttkolory::choose(const QString &cell, bool by_layer, const QString &grid_name)
{
    st_bylayer->setEnabled(by_layer);
    // The maximum has to be set before the value, because setValue() limits to the range: a cell
    // of 256 becomes 255 when by_layer is false.
    se_kolor->setMaximum(by_layer ? 256 : 255);
    bool ok = false;
    const int number = cell.toInt(&ok);
    if (!cell.isEmpty() && ok)
        se_kolor->setValue(number);
    se_kolor->setToolTip(grid_name);
    // setValue() emits no valueChanged when the number stays the same, so the swatch is redrawn
    // here to pick up the present text of st_bylayer.
    show_chosen();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return std::clamp(se_kolor->value(), 1, se_kolor->maximum());
}

bool Ttkolory::eventFilter(QObject *watched, QEvent *event)
{
    // With the label disabled the spin box stops at 255, so mouse events on it must not set 256.
    if (watched == st_bylayer && st_bylayer->isEnabled()) {
        if (event->type() == QEvent::MouseButtonPress) {
            se_kolor->setValue(256);
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            se_kolor->setValue(256);
            accept();
            return true;
        }
    }
    // Returning true keeps the focused grid or spin box from handling the key as well.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            sb_Cancel->click();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            sb_ok->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
