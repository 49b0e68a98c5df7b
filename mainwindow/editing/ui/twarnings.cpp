/*
 * Shows the project's error list in a modal window and turns clicks and menu commands into calls
 * on tWarnings, which holds the item texts and the selected index. run() refreshes that state,
 * fill() copies it into the list widget, and row changes made by the user flow back into
 * ItemIndex. Jumps go through pokaz_kom(), which asks the state where to go and then emits signals
 * or selects a node in the estimate window. That window is optional, so its pointer is tested
 * before use.
 */
#include "mainwindow/editing/ui/twarnings.h"

#include "core/model/error_list.h"
#include "core/records/kosztorysy.h"
#include "costs/biblioteka_pozycji.h"
#include "costs/ui/tkosztorys.h"
#include "costs/ui/tkosztorysalias.h"
#include "costs/ui/tkosztoryspoz.h"
#include "mainwindow/editing/warnings_window.h"
#include "platform/colour_text.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// An item: white behind, the entry's title in a box of the entry's colour, its text after.
class WarningDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws from the error-list entry the row stands for, not from the item's own text, so the
    // widget's rows must match tWarnings.lb_err. Row and entry number can differ: once
    // alias_written() has taken out the item "1=...", row 1 holds "2=..." and shows entry 2. A row
    // that names no entry gets only its background.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto entry = tWarnings.entry_of(index.row());
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? option.palette.highlight().color() : QColor(Qt::white));
        if (entry) {
            const error_spec &e = lista_bledow[std::size_t(*entry)];
            const QFontMetrics metrics(option.font);
            const int title_width = metrics.horizontalAdvance(e.klucz);
            // For a title 40 pixels wide the box spans 2 to 48 from the left edge, the title
            // starts at 4 and the text at 52.
            const QRect box(option.rect.left() + 2, option.rect.top(), title_width + 6, option.rect.height() - 2);
            painter->fillRect(box, platform::colour_to_qcolor(e.kolor));
            const QColor text_colour = option.palette.windowText().color();
            painter->setPen(text_colour);
            painter->drawText(box.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, e.klucz);
            // The title keeps the normal text colour even in a selected row, as its box covers the
            // highlight.
            painter->setPen(selected ? option.palette.highlightedText().color() : text_colour);
            painter->drawText(option.rect.adjusted(title_width + 12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                              e.tekst);
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return {size.width(), std::max(size.height(), QFontMetrics(option.font).height() + 4)};
    }
};

QAction *menu_action(QMenu *menu, const char *name, const QString &text)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

TtWarnings::TtWarnings(QWidget *parent) : QDialog(parent)
{
    setObjectName("tWarnings");
    setWindowTitle(QStringLiteral("Warnings"));
    resize(640, 360);
    auto *layout = new QVBoxLayout(this);
    lb_err = new QListWidget(this);
    lb_err->setObjectName("lb_err");
    // setItemDelegate() does not take ownership, so the list is made the delegate's parent.
    lb_err->setItemDelegate(new WarningDelegate(lb_err));
    lb_err->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(lb_err, 1);
    auto *buttons = new QHBoxLayout;
    sb_GoToNode = new QToolButton(this);
    sb_GoToNode->setObjectName("sb_GoToNode");
    sb_GoToNode->setText(QString::fromUtf8("Przejdź do węzła"));
    sb_GoToNode->setToolTip(QString::fromUtf8("Wskazuje wybraną wartość w tabeli \"Dane\""));
    sb_GoToNode->setEnabled(false);
    b_OK = new QPushButton(QStringLiteral("&OK"), this);
    b_OK->setObjectName("b_OK");
    b_OK->setDefault(true);
    buttons->addWidget(sb_GoToNode);
    buttons->addStretch();
    buttons->addWidget(b_OK);
    layout->addLayout(buttons);
    tKosztorysAlias = new TtKosztorysAlias(this);

    pm_Warnings = new QMenu(this);
    pm_Warnings->setObjectName("pm_Warnings");
    a_AddPositionToRMS = menu_action(pm_Warnings, "a_AddPositionToRMS", QString::fromUtf8("Dodaj pozycję do katalogu..."));
    mi_UseExistingItem = menu_action(pm_Warnings, "mi_UseExistingItem", QString::fromUtf8("Użyj istniejącej pozycji..."));
    mi_Separator = pm_Warnings->addSeparator();
    mi_AddToIgnored = menu_action(pm_Warnings, "mi_AddToIgnored", QStringLiteral("Dodaj do ignorowanych pozycji"));
    mi_Copy2Clipboard = menu_action(pm_Warnings, "mi_Copy2Clipboard", QStringLiteral("Kopiuj do schowka"));

    connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
    // clear() and addItems() in fill() can change the current row; without the filling_ test that
    // would overwrite ItemIndex before fill() reads it.
    connect(lb_err, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_)
            tWarnings.ItemIndex = row;
    });
    connect(lb_err, &QListWidget::itemClicked, this, [this] { pokaz_kom(false); });
    // The first click of a double click has already run pokaz_kom(false); this second jump, with
    // true, is the one that may ask for a node to be appended.
    connect(lb_err, &QListWidget::itemDoubleClicked, this, [this] {
        pokaz_kom(true);
        accept();
    });
    connect(sb_GoToNode, &QToolButton::clicked, this, [this] {
        pokaz_kom(true);
        accept();
    });
    // A right click first makes the item under the pointer current, which updates ItemIndex, so
    // the aboutToShow handler tests that item. On empty space the selection stays.
    connect(lb_err, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (QListWidgetItem *item = lb_err->itemAt(at))
            lb_err->setCurrentItem(item);
        pm_Warnings->exec(lb_err->viewport()->mapToGlobal(at));
    });
    connect(pm_Warnings, &QMenu::aboutToShow, this, [this] {
        const bool shown = estimate_shown();
        for (QAction *a : {a_AddPositionToRMS, mi_UseExistingItem, mi_Separator, mi_AddToIgnored})
            a->setVisible(shown);
        for (QAction *a : {a_AddPositionToRMS, mi_UseExistingItem, mi_AddToIgnored})
            a->setEnabled(tWarnings.missing_position_selected());
    });
    // The state's a_AddPositionToRMS() opens the working copy that the editor shows, so it must
    // succeed before the editor runs. Once the editor reports success, the library file is read
    // again ahead of the refresh.
    connect(a_AddPositionToRMS, &QAction::triggered, this, [this] {
        if (!estimate_ || !tWarnings.a_AddPositionToRMS())
            return;
        if (estimate_->tKosztorysPoz->run()) {
            LoadKnrFile(kosztorysy_projektu.plik_biblioteki);
            estimate_->refresh();
        }
    });
    // e points into the error list, which alias_written() leaves alone; that call only drops the
    // item, and fill() then shows the shorter list.
    connect(mi_UseExistingItem, &QAction::triggered, this, [this] {
        const error_spec *e = tWarnings.selected();
        if (!e || !tWarnings.missing_position_selected())
            return;
        if (tKosztorysAlias->run(e->tekst, e->odcinek_idx)) {
            tWarnings.alias_written();
            fill();
            if (estimate_)
                estimate_->refresh();
        }
    });
    connect(mi_AddToIgnored, &QAction::triggered, this, [] { tWarnings.mi_AddToIgnored(); });
    connect(mi_Copy2Clipboard, &QAction::triggered, this, [] { tWarnings.mi_Copy2Clipboard(); });
}

bool TtWarnings::estimate_shown() const { return estimate_ && estimate_->isVisible(); }

void TtWarnings::run()
{
    tWarnings.FormShow();
    emit data_page_requested();
    fill();
    lb_err->setFocus();
    sb_GoToNode->setEnabled(true);
    exec();
}

// ItemIndex is -1 for an empty list, which setCurrentRow() takes as no selection.
void TtWarnings::fill()
{
    filling_ = true;
    lb_err->clear();
    lb_err->addItems(tWarnings.lb_err);
    lb_err->setCurrentRow(tWarnings.ItemIndex);
    filling_ = false;
}

// The node must be appended by the time the emit returns, since select_profile_end() goes to the
// last row at that moment. main_window_changed() comes after it, so its receivers find the final
// cell selected.
void TtWarnings::pokaz_kom(bool dbl)
{
    const TtWarningsState::Jump jump = tWarnings.pokaz_kom(dbl, estimate_shown());
    if (jump.append_node) {
        emit node_append_requested();
        TtWarningsState::select_profile_end();
    }
    if (jump.main_window)
        emit main_window_changed();
    if (jump.estimate_node && estimate_)
        estimate_->select_node(*jump.estimate_node);
}

// accept() and reject() both end here, so FormClose() runs either way. A failed write does not
// keep the window open.
void TtWarnings::done(int result)
{
    tWarnings.FormClose();
    QDialog::done(result);
}
