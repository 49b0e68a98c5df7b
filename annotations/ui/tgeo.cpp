/*
 * Edits the soil profile of one cross section in a modal dialog: a table of layers, a list of
 * soils to fill it from, and a water depth. edytuj is the entry: wczytaj loads the section, the
 * dialog runs, and ok() alone writes back through zapisz_profil. While it is open the table holds
 * the layers; a change to the set of rows reads them with rows(), alters that copy and redraws
 * with show_rows(). The section is remembered as tab_ and index_ and looked up again when needed,
 * not kept as a pointer.
 */
#include "annotations/ui/tgeo.h"

#include "files/widgets/ui/number_keys.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "files/widgets/ui/text_editors.h"
#include "platform/shell.h"

#include <QAction>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int col_name = 0;
constexpr int col_depth = 1;
constexpr int col_symbol = 2;

// The depth column's editor takes number keys only.
class DepthDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && index.column() == col_depth)
            number_keys_only(line);
        return editor;
    }
};

void set_cell(QTableWidget *grid, int row, int col, const QString &text)
{
    QTableWidgetItem *item = grid->item(row, col);
    if (!item)
        grid->setItem(row, col, new QTableWidgetItem(text));
    else if (item->text() != text)
        item->setText(text);
}

// Null when either index is out of range. The pointer leads into the shared odcinki, so it is good
// only while that container stays unchanged.
przekroj *section(uint16_t tab, int index)
{
    if (tab >= odcinki.size() || index < 0 || std::size_t(index) >= odcinki[tab].przekroje.size())
        return nullptr;
    return &odcinki[tab].przekroje[std::size_t(index)];
}

} // namespace

TtGeo::TtGeo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tGeo"));
    setWindowTitle(QStringLiteral("Przekrój geotechniczny"));
    setMinimumSize(547, 240);

    sag_SoilProfile = new QTableWidget(1, 3, this);
    sag_SoilProfile->setObjectName(QStringLiteral("sag_SoilProfile"));
    sag_SoilProfile->setColumnWidth(col_name, 181);
    sag_SoilProfile->setColumnWidth(col_depth, 78);
    sag_SoilProfile->setColumnWidth(col_symbol, 64);
    set_titles();
    // Dragging a row header moves only its visual place; the logical row numbers stay, which
    // rows() has to translate.
    sag_SoilProfile->verticalHeader()->setSectionsMovable(true);
    sag_SoilProfile->setItemDelegate(new DepthDelegate(sag_SoilProfile));
    sag_SoilProfile->installEventFilter(this);
    // setText raises itemChanged again; the length test ends the recursion once the name fits
    // max_soil_name. show_rows blocks this signal, so names it fills in are not cut here.
    connect(sag_SoilProfile, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == col_name && item->text().size() > max_soil_name)
            item->setText(cut_soil_name(item->text()));
    });

    lb_SoilType = new QListWidget(this);
    lb_SoilType->setObjectName(QStringLiteral("lb_SoilType"));
    lb_SoilType->addItems(wbudowana_lista_gruntow());
    lb_SoilType->installEventFilter(this);
    // Key presses reach the list itself but mouse events go to its viewport, so the filter is
    // needed on both.
    lb_SoilType->viewport()->installEventFilter(this);

    pm_Layers = new QMenu(this);
    pm_Layers->setObjectName(QStringLiteral("pm_Layers"));
    a_AddToCurrent = pm_Layers->addAction(QString::fromUtf8("Dołącz"));
    a_AddToCurrent->setObjectName(QStringLiteral("a_AddToCurrent"));
    a_LayerAdd = pm_Layers->addAction(QStringLiteral("Dodaj"));
    a_LayerAdd->setObjectName(QStringLiteral("a_LayerAdd"));
    a_LayerExchange = pm_Layers->addAction(QString::fromUtf8("Zastąp"));
    a_LayerExchange->setObjectName(QStringLiteral("a_LayerExchange"));
    // The flags are dodaj_na_koncu and dolacz_do_istniejacego; the exchange action passes both as
    // false.
    connect(a_AddToCurrent, &QAction::triggered, this, [this] { add_layer(false, true); });
    connect(a_LayerAdd, &QAction::triggered, this, [this] { add_layer(true, false); });
    connect(a_LayerExchange, &QAction::triggered, this, [this] { add_layer(false, false); });
    lb_SoilType->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lb_SoilType, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pm_Layers->popup(lb_SoilType->viewport()->mapToGlobal(p)); });

    auto *l_WaterTableDepth = new QLabel(QString::fromUtf8("Zagłębienie poziomu wody gruntowej [m]: "), this);
    l_WaterTableDepth->setObjectName(QStringLiteral("l_WaterTableDepth"));
    e_WaterAOD = new LineEdit(this);
    e_WaterAOD->setObjectName(QStringLiteral("e_WaterAOD"));
    number_keys_only(e_WaterAOD);

    b_EditList = new QPushButton(QString::fromUtf8("Edytuj listę..."), this);
    b_EditList->setObjectName(QStringLiteral("b_EditList"));
    // Push buttons in a dialog are auto-default, so Enter could press one; here the soil list uses
    // Enter to take an item.
    b_EditList->setAutoDefault(false);
    connect(b_EditList, &QPushButton::clicked, this, [this] { edit_list(); });
    b_OK = new QPushButton(QStringLiteral("OK"), this);
    b_OK->setObjectName(QStringLiteral("b_OK"));
    b_OK->setAutoDefault(false);
    connect(b_OK, &QPushButton::clicked, this, [this] { ok(); });
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    b_Cancel->setObjectName(QStringLiteral("b_Cancel"));
    b_Cancel->setAutoDefault(false);
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(sag_SoilProfile, 0, 0, 2, 2);
    grid->addWidget(b_EditList, 0, 2);
    grid->addWidget(lb_SoilType, 1, 2);
    grid->addWidget(l_WaterTableDepth, 2, 0);
    grid->addWidget(e_WaterAOD, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_OK);
    buttons->addWidget(b_Cancel);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
}

bool TtGeo::edytuj(uint16_t tab, int index)
{
    if (!section(tab, index))
        return false;
    wczytaj(tab, index);
    const bool accepted = exec() == QDialog::Accepted;
    show_rows(SoilProfileRows{}); // closing empties every layer cell
    return accepted;
}

void TtGeo::set_titles()
{
    sag_SoilProfile->setHorizontalHeaderLabels(
        {read_lang_msg(QStringLiteral("msg_SoilLayerName"), QStringLiteral("Nazwa warstwy")),
         read_lang_msg(QStringLiteral("msg_SoilLayerDepth"), QString::fromUtf8("Głębokość [m]")),
         read_lang_msg(QStringLiteral("msg_SoilLayerSymbol"), QStringLiteral("Symbol"))});
}

void TtGeo::wczytaj(uint16_t tab, int index)
{
    set_titles(); // in the language in force
    tab_ = tab;
    index_ = index;
    // When the file gives no list, the entries already shown stay: at first the built-in ones from
    // the constructor.
    if (const auto items = czytaj_liste_gruntow(plik_listy_gruntow(soil_list_language()))) {
        lb_SoilType->clear();
        lb_SoilType->addItems(*items);
    }
    const przekroj *p = section(tab, index);
    show_rows(p ? rows_of(*p) : SoilProfileRows{});
    e_WaterAOD->setText(p ? water_text(*p) : QString());
}

SoilProfileRows TtGeo::rows() const
{
    SoilProfileRows out;
    out.rows.clear();
    // Rows are taken in the order they are shown, which dragging may have changed.
    const QHeaderView *header = sag_SoilProfile->verticalHeader();
    // Both the order and current are visual. If logical row 2 was dragged to the top, visual 0
    // gives r = 2, so its texts come first, and if it holds the cursor, current becomes 0 and not
    // 2.
    for (int visual = 0; visual < sag_SoilProfile->rowCount(); ++visual) {
        const int r = header->logicalIndex(visual);
        const auto text = [this, r](int c) {
            const QTableWidgetItem *item = sag_SoilProfile->item(r, c);
            return item ? item->text() : QString();
        };
        out.rows.push_back({text(col_name), text(col_depth), text(col_symbol)});
        if (r == sag_SoilProfile->currentRow())
            out.current = visual;
    }
    // show_rows needs at least one row, so an empty table yields one blank row.
    if (out.rows.empty())
        out.rows.push_back({});
    return out;
}

void TtGeo::show_rows(const SoilProfileRows &rows)
{
    // Keeps itemChanged from firing for the cells filled below; the model's own signals still
    // pass, so the view is redrawn.
    const QSignalBlocker block(sag_SoilProfile);
    // A fresh grid: rows dragged at an earlier showing go back to their places.
    sag_SoilProfile->setRowCount(0);
    sag_SoilProfile->setRowCount(int(rows.rows.size()));
    for (int r = 0; r < int(rows.rows.size()); ++r) {
        set_cell(sag_SoilProfile, r, col_name, rows.rows[std::size_t(r)].name);
        set_cell(sag_SoilProfile, r, col_depth, rows.rows[std::size_t(r)].depth);
        set_cell(sag_SoilProfile, r, col_symbol, rows.rows[std::size_t(r)].symbol);
    }
    // A current past the end goes to the last row: 5 with three rows gives 2. With no rows the
    // upper bound would be -1, below the lower one, which std::clamp does not allow.
    const int current = std::clamp(rows.current, 0, int(rows.rows.size()) - 1);
    sag_SoilProfile->setCurrentCell(sag_SoilProfile->verticalHeader()->logicalIndex(current),
                                    std::max(sag_SoilProfile->currentColumn(), 0));
}

void TtGeo::add_layer(bool dodaj_na_koncu, bool dolacz_do_istniejacego)
{
    if (lb_SoilType->count() == 0)
        return;
    const QListWidgetItem *item = lb_SoilType->currentItem() ? lb_SoilType->currentItem() : lb_SoilType->item(0);
    SoilProfileRows r = rows();
    ::add_layer(r, item->text(), dodaj_na_koncu, dolacz_do_istniejacego);
    show_rows(r);
}

void TtGeo::append_row()
{
    SoilProfileRows r = rows();
    r.rows.push_back({});
    r.current = int(r.rows.size()) - 1;
    show_rows(r);
}

// Mirrors the menu: Shift adds at the end, Ctrl joins the current layer, neither replaces it.
void TtGeo::take_list_item_with_keys(Qt::KeyboardModifiers keys)
{
    add_layer(keys & Qt::ShiftModifier, keys & Qt::ControlModifier);
}

void TtGeo::ok()
{
    przekroj *p = section(tab_, index_);
    if (!p) {
        accept();
        return;
    }
    // rows() gives the layers as displayed, so an order made by dragging is the one saved.
    if (zapisz_profil(*p, rows(), e_WaterAOD->text()) != SoilSave::saved)
        return; // the user was told; the dialog stays open with what was typed
    accept();
}

void TtGeo::edit_list()
{
    // The open dialog does not reload the list; a changed file is read by wczytaj at the next
    // opening.
    const QString path = plik_listy_gruntow(soil_list_language());
    if (QFileInfo::exists(path))
        platform::shell().open_file(path);
}

bool TtGeo::eventFilter(QObject *watched, QEvent *event)
{
    // The table's filter is installed before the list is created, hence the null test. A double
    // click beside the items does nothing, and the event is taken either way, so the list's own
    // handling does not run.
    if (lb_SoilType && watched == lb_SoilType->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (QListWidgetItem *item = lb_SoilType->itemAt(mouse->position().toPoint())) {
            lb_SoilType->setCurrentItem(item);
            take_list_item_with_keys(mouse->modifiers());
        }
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == lb_SoilType && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        take_list_item_with_keys(key->modifiers());
        return true;
    }
    // Keys typed into an open cell editor go to the editor, not to the grid.
    if (watched != sag_SoilProfile)
        return QDialog::eventFilter(watched, event);
    SoilProfileRows r = rows();
    switch (key->key()) {
    case Qt::Key_Down:
        // Down adds a blank row only from the last displayed row; elsewhere the table moves its
        // cursor as usual.
        if (r.current == int(r.rows.size()) - 1) {
            append_row();
            return true;
        }
        break;
    case Qt::Key_Insert:
        // current is unchanged, so the cursor lands on the new blank row: with the cursor on 1,
        // the old row 1 becomes 2.
        r.rows.insert(r.rows.begin() + r.current, SoilRow{});
        show_rows(r);
        return true;
    case Qt::Key_Delete:
        // The only row is blanked, not removed, which keeps the at-least-one-row rule.
        if (r.rows.size() == 1)
            r.rows[0] = {};
        else
            r.rows.erase(r.rows.begin() + r.current);
        // Deleting the last of three rows leaves current at 2 with two rows, so it becomes 1.
        r.current = std::min(r.current, int(r.rows.size()) - 1);
        show_rows(r);
        return true;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}
