/*
 * Builds two modal dialogs: the editor of a single item, TtMaterialProp, and the list window,
 * TtMaterials, with its menus, filters and grid. The data lives in the shared states
 * tMaterialProp, tMaterials and tMaterialsWindow; the widgets are filled from them and written
 * back to them. In the list window a changed filter, tab or menu command updates the state, then
 * refresh() has it rebuild its rows and show_rows() copies them to the grid. The flag filling_
 * keeps that copying from being taken for user input. Editing or adding an item runs the item
 * editor and then refreshes the list.
 */
#include "costs/ui/tmaterials.h"

#include "costs/ui/named_label.h"
#include "files/widgets/ui/number_keys.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/records/koszt_jednostki.h"
#include "costs/tmaterials_state.h"
#include "files/options/window_choices.h"
#include "files/widgets/ui/text_editors.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>
#include <utility>
#include <vector>

namespace {

// Returns the box and hands the button group out through the reference. A button's id is its index
// in items and also ends its object name, so the second button of "rg_Kind" is "rg_Kind_1" with id
// 1. No button is checked here; the caller's load() or show_rows() does that. The group is a child
// of the box and goes with it.
QGroupBox *radio_group(QWidget *parent, const char *name, const QString &title, const QStringList &items,
                       QButtonGroup *&group)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], box);
        button->setObjectName(QString::fromLatin1(name) + "_" + QString::number(i));
        group->addButton(button, i);
        layout->addWidget(button);
    }
    return box;
}

QCheckBox *check(QWidget *parent, const char *name, const QString &text, bool on)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(on);
    return box;
}

// The unit combo: the text in black and its code in grey beside it.
class UnitDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text;
        // With the text removed the style draws just the background and the selection; otherwise
        // the text would be painted twice.
        o.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, painter);
        painter->save();
        painter->setPen((o.state & QStyle::State_Selected) ? o.palette.highlightedText().color() : QColor(Qt::black));
        painter->drawText(o.rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        painter->setPen(Qt::gray);
        // The code is looked up from the text itself and padded to three digits, so 20 appears as
        // 020.
        painter->drawText(o.rect.adjusted(0, 0, -4, 0), Qt::AlignVCenter | Qt::AlignRight,
                          QStringLiteral("%1").arg(koszt_txt2jedn(text), 3, 10, QLatin1Char('0')));
        painter->restore();
    }
};

} // namespace

// Lays out the widgets with their captions; the values come with load(). The captions' object
// names come from named_label() or are set here, next to each widget.
TtMaterialProp::TtMaterialProp(QWidget *parent) : QDialog(parent)
{
    setObjectName("tMaterialProp");
    setWindowTitle(QStringLiteral("Material"));
    auto *layout = new QVBoxLayout(this);
    // The order sets the ids that load() and store() exchange with the state: 0 "Robocizna", 1
    // "Materiał", 2 "Sprzęt".
    layout->addWidget(radio_group(this, "rg_Kind", QStringLiteral("Typ: "),
                                  {QStringLiteral("Robocizna"), QString::fromUtf8("Materiał"), QString::fromUtf8("Sprzęt")},
                                  rg_Kind));
    auto *form = new QFormLayout;
    e_Index = new LineEdit(this);
    e_Index->setObjectName("e_Index");
    integer_keys_only(e_Index);
    e_Name = new LineEdit(this);
    e_Name->setObjectName("e_Name");
    cb_Unit = new QComboBox(this);
    cb_Unit->setObjectName("cb_Unit");
    cb_Unit->setProperty("tag", 100);
    cb_Unit->setItemDelegate(new UnitDelegate(cb_Unit));
    e_Price = new LineEdit(this);
    e_Price->setObjectName("e_Price");
    number_keys_only(e_Price);
    b_CopyPriceFromCatalogue = new QPushButton(QStringLiteral("Copy from cat."), this);
    b_CopyPriceFromCatalogue->setObjectName("b_CopyPriceFromCatalogue");
    auto *price_row = new QHBoxLayout;
    price_row->addWidget(e_Price);
    price_row->addWidget(b_CopyPriceFromCatalogue);
    e_Naklad = new LineEdit(this);
    e_Naklad->setObjectName("e_Naklad");
    l_Price = named_label(this, "l_Price", QStringLiteral("Price net.: "));
    form->addRow(named_label(this, "l_Index", QStringLiteral("Index: ")), e_Index);
    form->addRow(named_label(this, "l_Name", QStringLiteral("Name: ")), e_Name);
    form->addRow(named_label(this, "l_Unit", QStringLiteral("Unit: ")), cb_Unit);
    form->addRow(l_Price, price_row);
    form->addRow(named_label(this, "l_Naklad", QString::fromUtf8("Nakład: ")), e_Naklad);
    layout->addLayout(form);
    gb_MaterialCalcProp = new QGroupBox(QStringLiteral("Calculation "), this);
    gb_MaterialCalcProp->setObjectName("gb_MaterialCalcProp");
    auto *calc = new QFormLayout(gb_MaterialCalcProp);
    l_LimitValue = new QLabel(gb_MaterialCalcProp);
    l_TotalValue = new QLabel(gb_MaterialCalcProp);
    l_PercentCalcValue = new QLabel(gb_MaterialCalcProp);
    l_PercentElementValue = new QLabel(gb_MaterialCalcProp);
    l_PercentPosValue = new QLabel(gb_MaterialCalcProp);
    g_c = new QProgressBar(gb_MaterialCalcProp);
    g_e = new QProgressBar(gb_MaterialCalcProp);
    g_p = new QProgressBar(gb_MaterialCalcProp);
    calc->addRow(named_label(gb_MaterialCalcProp, "l_Limit", QStringLiteral("Limit: ")), l_LimitValue);
    calc->addRow(named_label(gb_MaterialCalcProp, "l_Total", QString::fromUtf8("Total net. b/n [zł]: ")), l_TotalValue);
    auto *shares = new QHBoxLayout;
    // Pairs each percentage label with its gauge in the order C, E, P of the caption. The range of
    // 0 to 100 is the one load() clamps to.
    for (auto [label, gauge] : {std::pair{l_PercentCalcValue, g_c}, std::pair{l_PercentElementValue, g_e},
                                std::pair{l_PercentPosValue, g_p}}) {
        gauge->setRange(0, 100);
        shares->addWidget(label);
        shares->addWidget(gauge);
    }
    calc->addRow(named_label(gb_MaterialCalcProp, "l_Percentage", QStringLiteral("Percentage C/E/P [%]: ")), shares);
    layout->addWidget(gb_MaterialCalcProp);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    b_OK = new QPushButton(QStringLiteral("OK"), this);
    b_OK->setObjectName("b_OK");
    b_OK->setDefault(true);
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    b_Cancel->setObjectName("b_Cancel");
    buttons->addWidget(b_OK);
    buttons->addWidget(b_Cancel);
    layout->addLayout(buttons);
    connect(b_OK, &QPushButton::clicked, this, &TtMaterialProp::b_OKClick);
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_CopyPriceFromCatalogue, &QPushButton::clicked, this, [this] {
        // The state works on its own copy of the fields, so what is typed has to be stored before
        // the price is copied. Afterwards just the price is read back; the other edits already
        // show the current texts.
        store();
        tMaterialProp.copy_price_from_catalogue();
        e_Price->setText(tMaterialProp.e_Price);
    });
}

// Copies tMaterialProp into the widgets, including which parts are visible. The state must be
// prepared before this, as nothing is computed here.
void TtMaterialProp::load()
{
    const TtMaterialPropState &s = tMaterialProp;
    // The number must be 0, 1 or 2, since button() returns null for an id the group does not have.
    rg_Kind->button(s.rg_Kind)->setChecked(true);
    e_Index->setText(s.e_Index);
    e_Name->setText(s.e_Name);
    // The unit texts are the catalogue's own (Polish in any language); the list is filled
    // when the editor is first shown.
    if (cb_Unit->count() == 0)
        cb_Unit->addItems(TtMaterialPropState::unit_texts());
    // The combo is not editable, so it can select just a text it already holds; that is why the
    // list is filled first.
    cb_Unit->setCurrentText(s.cb_Unit);
    e_Price->setText(s.e_Price);
    e_Naklad->setText(s.e_Naklad);
    QPalette palette = l_Price->palette();
    palette.setColor(QPalette::WindowText, s.price_blue ? QColor(Qt::blue) : QColor(Qt::black));
    l_Price->setPalette(palette);
    b_CopyPriceFromCatalogue->setVisible(s.copy_button_visible);
    l_LimitValue->setText(s.l_LimitValue);
    l_TotalValue->setText(s.l_TotalValue);
    l_PercentCalcValue->setText(s.l_PercentCalcValue);
    l_PercentElementValue->setText(s.l_PercentElementValue);
    l_PercentPosValue->setText(s.l_PercentPosValue);
    // A progress bar ignores a value outside its range and would keep the previous one. Clamped, a
    // share of 130 shows as a full bar.
    g_c->setValue(std::clamp(s.g_c, 0, 100));
    g_e->setValue(std::clamp(s.g_e, 0, 100));
    g_p->setValue(std::clamp(s.g_p, 0, 100));
    gb_MaterialCalcProp->setVisible(s.show_calc_group);
    const double dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    // The height depends on whether the calculation group shows and grows with the screen's
    // resolution: 260 at 96 dpi becomes 325 at 120 dpi, and 370 becomes 463 after rounding. The
    // width stays as the user left it.
    resize(width(), int(std::lround((s.show_calc_group ? 370 : 260) * dpi / 96.0)));
}

// The reverse of load() for the fields the user can edit. The labels and gauges are results and
// are not read back.
void TtMaterialProp::store()
{
    TtMaterialPropState &s = tMaterialProp;
    s.rg_Kind = rg_Kind->checkedId();
    s.e_Index = e_Index->text();
    s.e_Name = e_Name->text();
    s.cb_Unit = cb_Unit->currentText();
    s.e_Price = e_Price->text();
    s.e_Naklad = e_Naklad->text();
}

// Expects tMaterialProp to be prepared by the caller. The flag shown is raised for just as long as
// the window is open, after the widgets are loaded.
bool TtMaterialProp::run()
{
    load();
    tMaterialProp.shown = true;
    // The price is focused and selected, so typing replaces it at once.
    e_Price->setFocus();
    e_Price->selectAll();
    const bool ok = exec() == QDialog::Accepted;
    tMaterialProp.shown = false;
    return ok;
}

// The state decides whether the item is accepted. On refusal the editor stays open with the index
// selected for retyping.
void TtMaterialProp::b_OKClick()
{
    store();
    if (tMaterialProp.b_OKClick()) {
        accept();
        return;
    }
    e_Index->setFocus();
    e_Index->selectAll();
}

namespace {

// An entry of the catalogue window's menus: its caption (none: a separator), object name
// and key, what it runs, and when it is enabled (always when none), given whether the
// catalogue's tab shows and whether the grid is empty.
struct PozycjaMenu {
    const char *text; // UTF-8
    const char *name;
    QKeyCombination key;
    // A plain function pointer, so the lambdas cannot capture anything. The window comes as the
    // argument, which lets one static table serve any instance.
    void (*run)(TtMaterials &w);
    bool (*enabled)(bool katalog, bool pusta);
};

// A menu of the window's menu bar and its entries.
struct MenuMaterialow {
    const char *title; // UTF-8
    const char *name;
    std::vector<PozycjaMenu> entries;
};

// A column of the grid: its width (0: the default) and whether it is hidden. The titles
// are the program's (TtMaterials::retranslate).
struct KolumnaMaterialow {
    int width;
    bool hidden;
};

// The position is the column number used elsewhere: the titles in retranslate(), the texts in
// show_rows(), the sort order for columns 0 to 3, the price colour in 4 and the hiding of 5. A
// column added or moved here must be changed in those places too.
constexpr KolumnaMaterialow kolumny_materialow[] = {
    {0, false}, // type
    {0, false}, // index
    {340, false}, // name
    {0, false}, // unit
    {0, false}, // price
    {0, false}, // quantity
    {0, true},  // the row's entry in the state
};

// The kinds of rows the grid shows ("Pokaż..."): the member, its name and caption, on at
// the start.
struct PokazRodzaj {
    // A pointer to member lets the same table create the boxes in build_filters() and connect them
    // in connect_widgets().
    QCheckBox *TtMaterials::*member;
    const char *name;
    const char *text; // UTF-8
    bool on;
};

// The starting marks hold until the first show_rows(), which sets the boxes from tMaterialsWindow.
constexpr PokazRodzaj pokaz_rodzaje[] = {
    {&TtMaterials::cb_r, "cb_r", "Robocizna", true},
    {&TtMaterials::cb_m, "cb_m", "Materiały", true},
    {&TtMaterials::cb_s, "cb_s", "Sprzęt", true},
    {&TtMaterials::cb_OnlyUsed, "cb_OnlyUsed", "Tylko użyte", false},
    {&TtMaterials::cb_OnlyWithZeroPrice, "cb_OnlyWithZeroPrice", "Z ceną 0,00", false},
};

} // namespace

// Signals are connected last, so adding tabs and sort entries during the building does not reach
// the state. The item editor is kept as a plain pointer and used by edit_item() and new_item(), so
// it has to outlive the calls to them.
TtMaterials::TtMaterials(TtMaterialProp *item_editor, QWidget *parent) : QDialog(parent), item_editor_(item_editor)
{
    setObjectName("tMaterials");
    setWindowTitle(QString::fromUtf8("Materiały"));
    resize(900, 600);
    auto *layout = new QVBoxLayout(this);
    menu = new QMenuBar(this);
    layout->setMenuBar(menu);
    build_menus();

    tc_CatCal = new QTabBar(this);
    tc_CatCal->setObjectName("tc_CatCal");
    tc_CatCal->setProperty("tag", 100); // the catalogue's file and modified mark
    tc_CatCal->addTab(tMaterials.tc_CatCal.value(0));
    tc_CatCal->addTab(tMaterials.tc_CatCal.value(1));
    layout->addWidget(tc_CatCal);
    auto *middle = new QHBoxLayout;
    build_grid();
    middle->addWidget(sag_mats, 1);
    middle->addWidget(build_filters());
    layout->addLayout(middle, 1);
    auto *bottom = new QHBoxLayout;
    l_SumAll = new QLabel(this);
    l_SumAll->setObjectName("l_SumAll");
    bottom->addWidget(l_SumAll, 1);
    b_OK = new QPushButton(QStringLiteral("OK"), this);
    b_OK->setObjectName("b_OK");
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    b_Cancel->setObjectName("b_Cancel");
    bottom->addWidget(b_OK);
    bottom->addWidget(b_Cancel);
    layout->addLayout(bottom);
    // Buttons in a dialog are auto-default unless told otherwise. Switched off here, because Enter
    // in the grid or the search edit means editing the item, not pressing OK.
    b_OK->setAutoDefault(false);
    b_Cancel->setAutoDefault(false);

    retranslate();
    connect_widgets();
}

void TtMaterials::build_menus()
{
    // Built once on first use and shared afterwards. An entry with a null caption becomes a
    // separator, so its other members are never read.
    static const MenuMaterialow menus[] = {
        {"Katalog",
         "mi_Catalog",
         {
             {"New", "a_CatalogNew", Qt::CTRL | Qt::Key_N,
              [](TtMaterials &w) {
                  tMaterialsWindow.catalogue_new();
                  w.refresh();
              },
              nullptr},
             {"Load", "a_CatalogLoad", Qt::CTRL | Qt::Key_O,
              [](TtMaterials &w) {
                  tMaterialsWindow.catalogue_load(false);
                  w.refresh();
              },
              nullptr},
             {"Add", "a_CatalogAdd", {},
              [](TtMaterials &w) {
                  tMaterialsWindow.catalogue_load(true);
                  w.refresh();
              },
              nullptr},
             {"Save", "a_CatalogSave", Qt::CTRL | Qt::Key_S,
              [](TtMaterials &w) {
                  tMaterialsWindow.catalogue_save();
                  // Commands that do not replace the list ask to keep the current row; loading,
                  // creating or importing a catalogue refreshes without asking for it.
                  w.refresh(true);
              },
              nullptr},
             {"Save As...", "a_CatalogSaveAs", {},
              [](TtMaterials &w) {
                  tMaterialsWindow.catalogue_save_as();
                  w.refresh(true);
              },
              nullptr},
             {nullptr, nullptr, {}, nullptr, nullptr},
             {"Utwórz nowy katalog z bazy kosztorysu", "a_CatalogFromCalc", {},
              [](TtMaterials &w) {
                  tMaterialsWindow.new_from_estimates();
                  w.refresh();
              },
              nullptr},
             {"S", "a_ImportS", {},
              [](TtMaterials &w) {
                  tMaterialsWindow.import_price_list(QChar('s'));
                  w.refresh();
              },
              nullptr},
             {"M", "a_ImportM", {},
              [](TtMaterials &w) {
                  tMaterialsWindow.import_price_list(QChar('m'));
                  w.refresh();
              },
              nullptr},
             {nullptr, nullptr, {}, nullptr, nullptr},
             {"Close", "a_CatalogClose", {}, [](TtMaterials &w) { w.reject(); }, nullptr},
         }},
        {"Materiał",
         "mi_Material",
         {
             {"Edytuj", "a_MaterialEdit", {}, [](TtMaterials &w) { w.edit_item(false); },
              [](bool, bool pusta) { return !pusta; }},
             {"Dodaj", "a_MaterialAdd", Qt::Key_Insert, [](TtMaterials &w) { w.new_item(); },
              [](bool katalog, bool) { return katalog; }},
             {"Usuń", "a_MaterialDelete", Qt::Key_Delete, [](TtMaterials &w) { w.delete_selected(); },
              [](bool katalog, bool) { return katalog; }},
             {nullptr, nullptr, {}, nullptr, nullptr},
             {"Kopiuj cenę do Kosztorysu", "a_CopyPriceToCalc", {},
              [](TtMaterials &w) {
                  tMaterialsWindow.copy_price_to_estimates();
                  w.refresh(true);
              },
              [](bool katalog, bool pusta) { return katalog && !pusta; }},
             {"Wczytaj ceny z Katalogu", "a_LoadPrices", {},
              [](TtMaterials &w) {
                  tMaterialsWindow.load_prices_from_catalogue();
                  w.refresh(true);
              },
              [](bool katalog, bool) { return katalog; }},
             {"Kopiuj cenę do Katalogu", "a_CopyPriceToCat", {},
              [](TtMaterials &w) {
                  tMaterialsWindow.Kopiuj_cene_Koszt2Kat();
                  w.refresh(true);
              },
              [](bool katalog, bool pusta) { return !katalog && !pusta; }},
         }},
    };
    for (const MenuMaterialow &m : menus) {
        QMenu *sub = menu->addMenu(QString::fromUtf8(m.title));
        sub->setObjectName(QString::fromLatin1(m.name));
        // Collects the actions whose availability depends on the tab or on an empty grid.
        std::vector<std::pair<QAction *, bool (*)(bool, bool)>> stany;
        for (const PozycjaMenu &e : m.entries) {
            if (!e.text) {
                sub->addSeparator();
                continue;
            }
            QAction *a = sub->addAction(QString::fromUtf8(e.text));
            a->setObjectName(QString::fromLatin1(e.name));
            // An entry without a key holds the default combination, which is turned into an empty
            // sequence so that no shortcut is registered.
            a->setShortcut(e.key == QKeyCombination() ? QKeySequence() : QKeySequence(e.key));
            // The function pointer is copied into the lambda, so the connection does not depend on
            // the loop variable.
            connect(a, &QAction::triggered, this, [this, run = e.run] { run(*this); });
            if (e.enabled)
                stany.emplace_back(a, e.enabled);
        }
        if (stany.empty())
            continue;
        // The list is captured by value because the local one is gone when the menu opens. The
        // state is evaluated at that moment alone, so a shortcut may arrive with an older one;
        // new_item() and delete_selected() therefore check the tab themselves.
        connect(sub, &QMenu::aboutToShow, this, [stany] {
            const bool katalog = tMaterialsWindow.tab == TtMaterialsState::Katalog;
            for (const auto &[a, enabled] : stany)
                a->setEnabled(enabled(katalog, tMaterialsWindow.GridIsEmpty));
        });
    }
}

void TtMaterials::build_grid()
{
    sag_mats = new QTableWidget(this);
    sag_mats->setObjectName("sag_mats");
    // The columns must exist before they can be hidden or given a width.
    sag_mats->setColumnCount(int(std::size(kolumny_materialow)));
    sag_mats->setProperty("tag", 100); // its titles and rows are the program's (retranslate)
    for (int c = 0; c < int(std::size(kolumny_materialow)); ++c)
        if (kolumny_materialow[c].hidden)
            sag_mats->setColumnHidden(c, true);
    sag_mats->setSelectionBehavior(QAbstractItemView::SelectRows);
    sag_mats->setSelectionMode(QAbstractItemView::ExtendedSelection);
    sag_mats->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sag_mats->verticalHeader()->setVisible(false);
    sag_mats->horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < int(std::size(kolumny_materialow)); ++c)
        if (kolumny_materialow[c].width > 0)
            sag_mats->setColumnWidth(c, kolumny_materialow[c].width);
}

// Creates the filter widgets and stores them in the window's members. The returned box owns them
// and is placed by the constructor.
QWidget *TtMaterials::build_filters()
{
    auto *filters = new QGroupBox(QStringLiteral("Filtry"), this);
    filters->setObjectName("gb_Filters");
    auto *fl = new QVBoxLayout(filters);
    fl->addWidget(named_label(filters, "l_Search", QStringLiteral("Szukaj: ")));
    e_search = new LineEdit(filters);
    e_search->setObjectName("e_search");
    fl->addWidget(e_search);
    fl->addWidget(radio_group(filters, "rg_SearchIn", QStringLiteral("Szukaj w..."),
                              {QStringLiteral("Auto"), QStringLiteral("Indeks"), QStringLiteral("Nazwa")}, rg_SearchIn));
    fl->addWidget(radio_group(filters, "rg_SearchWide", QStringLiteral("Szukaj..."),
                              {QString::fromUtf8("na początku"), QString::fromUtf8("wszędzie")}, rg_SearchWide));
    auto *show = new QGroupBox(QString::fromUtf8("Pokaż..."), filters);
    show->setObjectName("gb_Show");
    auto *sl = new QVBoxLayout(show);
    for (const PokazRodzaj &r : pokaz_rodzaje) {
        // The mark is set before any connection exists, so it does not start take_filters().
        this->*r.member = check(show, r.name, QString::fromUtf8(r.text), r.on);
        sl->addWidget(this->*r.member);
    }
    fl->addWidget(show);
    fl->addWidget(named_label(filters, "l_SortBy", QStringLiteral("Sortuj wg: ")));
    cb_SortBy = new QComboBox(filters);
    cb_SortBy->setObjectName("cb_SortBy");
    // The same order as grid columns 0 to 3, so a click on a header can use its column number as
    // the index here.
    cb_SortBy->addItems({QStringLiteral("Typ"), QStringLiteral("Indeks"), QStringLiteral("Nazwa"), QStringLiteral("Jednostka")});
    fl->addWidget(cb_SortBy);
    l_Found = new QLabel(filters);
    l_Found->setObjectName("l_Found");
    fl->addWidget(l_Found);
    fl->addStretch();
    return filters;
}

void TtMaterials::connect_widgets()
{
    // accept() and reject() both end in the overridden done(), so OK, "Anuluj" and Escape all pass
    // through the state's close().
    connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tc_CatCal, &QTabBar::currentChanged, this, [this](int tab) {
        // show_rows() also moves the tab bar; without this check it would start a second refresh
        // in the middle of filling.
        if (filling_)
            return;
        tMaterialsWindow.tab = tab;
        refresh();
    });
    connect(e_search, &QLineEdit::textChanged, this, [this] { take_filters(); });
    for (QButtonGroup *g : {rg_SearchIn, rg_SearchWide})
        connect(g, &QButtonGroup::idClicked, this, [this] { take_filters(); });
    for (const PokazRodzaj &r : pokaz_rodzaje)
        connect(this->*r.member, &QCheckBox::toggled, this, [this] { take_filters(); });
    connect(cb_SortBy, &QComboBox::currentIndexChanged, this, [this] { take_filters(); });
    connect(sag_mats->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A click on "Nazwa", column 2, selects sort entry 2, and the combo's own signal then runs
        // take_filters(). Price and the later columns have no sort entry. A second click on the
        // same header changes no index and so does nothing.
        if (column <= 3)
            cb_SortBy->setCurrentIndex(column);
    });
    connect(sag_mats, &QTableWidget::currentCellChanged, this, [this](int row) {
        // Refilling the grid can move the current cell, which would overwrite the state's row
        // before show_rows() restores it. The row is -1 when no cell is current.
        if (filling_ || row < 0)
            return;
        tMaterialsWindow.row = row;
    });
    connect(sag_mats, &QTableWidget::cellDoubleClicked, this, [this] { edit_item(false); });
    sag_mats->installEventFilter(this);
    e_search->installEventFilter(this);
}

void TtMaterials::retranslate()
{
    // One text holds the titles, separated by "|", in the order of the columns. A translation
    // needs the same seven parts.
    sag_mats->setHorizontalHeaderLabels(
        read_lang_msg(QStringLiteral("msg_MaterialsColumns"), QString::fromUtf8("Typ|Indeks|Nazwa|Jednostka|Cena|Ilość|idx"))
            .split(QLatin1Char('|')));
}

// Copies the whole filter panel at once, whichever control changed, and rebuilds the list. While
// show_rows() fills the controls their signals land here too and are dropped.
void TtMaterials::take_filters()
{
    if (filling_)
        return;
    TtMaterialsState &s = tMaterialsWindow;
    s.e_search = e_search->text();
    s.rg_SearchIn = rg_SearchIn->checkedId();
    // This choice is kept in tMaterials, unlike the other filters, which are in tMaterialsWindow;
    // show_rows() reads it from the same place.
    tMaterials.rg_SearchWide = rg_SearchWide->checkedId();
    s.cb_r = cb_r->isChecked();
    s.cb_m = cb_m->isChecked();
    s.cb_s = cb_s->isChecked();
    s.cb_OnlyUsed = cb_OnlyUsed->isChecked();
    s.cb_OnlyWithZeroPrice = cb_OnlyWithZeroPrice->isChecked();
    s.cb_SortBy = cb_SortBy->currentIndex();
    refresh();
}

// The state rebuilds its rows first and the grid then copies them. The wait cursor is pushed on a
// stack, so each call has to be matched by its restore.
void TtMaterials::refresh(bool keep_row)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    tMaterialsWindow.RefreshList(keep_row);
    show_rows();
    QApplication::restoreOverrideCursor();
}

// Writes the state to the widgets and never the other way. It can be called without RefreshList()
// when the state's rows are already up to date, as after a deletion.
void TtMaterials::show_rows()
{
    const TtMaterialsState &s = tMaterialsWindow;
    // Stays set until the last widget is filled, since setting a tab, text, box or row emits the
    // same signals as the user's own action.
    filling_ = true;
    tc_CatCal->setTabText(0, tMaterials.tc_CatCal.value(0));
    tc_CatCal->setTabText(1, tMaterials.tc_CatCal.value(1));
    tc_CatCal->setCurrentIndex(s.tab);
    e_search->setText(s.e_search);
    rg_SearchIn->button(s.rg_SearchIn)->setChecked(true);
    rg_SearchWide->button(tMaterials.rg_SearchWide)->setChecked(true);
    cb_r->setChecked(s.cb_r);
    cb_m->setChecked(s.cb_m);
    cb_s->setChecked(s.cb_s);
    cb_OnlyUsed->setChecked(s.cb_OnlyUsed);
    cb_OnlyWithZeroPrice->setChecked(s.cb_OnlyWithZeroPrice);
    cb_SortBy->setCurrentIndex(s.cb_SortBy);
    // Painting is held back while the cells are replaced, so a long list is not redrawn for each
    // change.
    sag_mats->setUpdatesEnabled(false);
    // Removes the cells but leaves the headers, so the titles set by retranslate() survive.
    sag_mats->clearContents();
    sag_mats->setRowCount(int(s.rows.size()));
    // The quantity is shown on the estimate tab alone, as is the sum below the grid.
    sag_mats->setColumnHidden(5, s.tab != TtMaterialsState::Kosztorys);
    for (int i = 0; i < int(s.rows.size()); ++i) {
        const MaterialsRow &r = s.rows[std::size_t(i)];
        // The order must match kolumny_materialow. The last text is the row's entry in the state
        // and goes to the hidden column.
        const QString texts[7] = {QString(r.kind), QString::number(r.index), r.name, r.unit, r.price, r.quantity,
                                  QString::number(r.idx)};
        for (int c = 0; c < 7; ++c) {
            auto *cell = new QTableWidgetItem(texts[c]);
            if (r.bold) {
                QFont f = cell->font();
                f.setBold(true);
                cell->setFont(f);
            }
            if (c == 4)
                cell->setForeground(r.price_colour);
            sag_mats->setItem(i, c, cell);
        }
    }
    sag_mats->setUpdatesEnabled(true);
    // With an empty list there is no cell to make current, so the state's row is left alone.
    if (!s.rows.empty())
        sag_mats->setCurrentCell(s.row, 0);
    l_Found->setText(s.l_Found);
    l_SumAll->setText(s.l_SumAll);
    l_SumAll->setVisible(s.tab == TtMaterialsState::Kosztorys);
    filling_ = false;
}

// The tab is set before the refresh, so the window opens with that tab's rows. Nothing is
// returned: a caller finds the outcome in the state. The flag shown covers the time the window is
// open.
void TtMaterials::run(int tab)
{
    tMaterialsWindow.tab = tab;
    tMaterialsWindow.shown = true;
    refresh();
    exec();
    tMaterialsWindow.shown = false;
}

void TtMaterials::done(int result)
{
    // The state can refuse to close, and then the window stays open and the result is dropped.
    if (!tMaterialsWindow.close())
        return;
    QDialog::done(result);
}

// Used by the menu, a double click and Enter; the state decides what happens from the Ctrl flag.
// After Edit the item editor runs and the list is refreshed with the row kept, even if the editor
// was cancelled.
void TtMaterials::edit_item(bool ctrl)
{
    switch (tMaterialsWindow.a_MaterialEdit(ctrl)) {
    case TtMaterialsState::Take::Replaced:
        // Calls the base class directly, so this way out does not ask the state's close() as
        // done() would.
        QDialog::done(QDialog::Accepted);
        return;
    case TtMaterialsState::Take::Edit:
        item_editor_->run();
        refresh(true);
        return;
    default:
        return;
    }
}

void TtMaterials::new_item()
{
    if (tMaterialsWindow.tab != TtMaterialsState::Katalog)
        return;
    // The editor loads whatever tMaterialProp holds, so an empty item has to be prepared first, or
    // the previous one would show.
    tMaterialProp.PrepareToShow(koszt_material{}, 0, 0, 0, false);
    item_editor_->run();
    refresh(true);
}

void TtMaterials::delete_selected()
{
    // Delete is also a menu shortcut, so with the focus in the search edit it must not remove
    // rows.
    if (tMaterialsWindow.tab != TtMaterialsState::Katalog || e_search->hasFocus())
        return;
    std::vector<int> rows;
    for (const QModelIndex &index : sag_mats->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Without a selection the state's current row is deleted.
    if (rows.empty())
        rows.push_back(tMaterialsWindow.row);
    tMaterialsWindow.delete_rows(rows);
    // The rows are shown as delete_rows() leaves them, without another RefreshList().
    show_rows();
}

// Handles keys of the grid and the search edit, the two widgets the filter is installed on.
// Returning true stops the key there; the rest goes on to the widget.
bool TtMaterials::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Works from both widgets, so a search can be ended with Enter on the row found.
        edit_item(ctrl);
        return true;
    }
    if (watched == sag_mats && key->key() == Qt::Key_Delete) {
        delete_selected();
        return true;
    }
    if (watched == sag_mats && key->key() == Qt::Key_Insert) {
        new_item();
        return true;
    }
    if (watched == e_search) {
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            // The arrows move the row in the grid while the focus stays in the search edit, so
            // typing can go on.
            tMaterialsWindow.move_row(key->key() == Qt::Key_Up ? -1 : 1);
            sag_mats->setCurrentCell(tMaterialsWindow.row, 0);
            return true;
        }
        if (ctrl && key->key() == Qt::Key_A) {
            // Selects the rows of the grid, taking the place of the edit's own selection of its
            // text.
            sag_mats->selectAll();
            return true;
        }
        if (ctrl && key->key() == Qt::Key_Tab) {
            // Swaps the two tabs: 0 becomes 1 and 1 becomes 0. The tab bar follows in show_rows(),
            // where filling_ keeps its signal from refreshing again.
            tMaterialsWindow.tab = 1 - tMaterialsWindow.tab;
            refresh();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
