#include "costs/ui/tkosztoryspoz.h"

#include "costs/ui/named_label.h"
#include "files/widgets/ui/number_keys.h"
#include "core/helpers/lang_texts.h"
#include "core/records/koszt_jednostki.h"
#include "costs/tkosztorys_state.h"
#include "costs/tkosztoryspoz_state.h"
#include "costs/tmaterials_state.h"
#include "costs/ui/tmaterials.h"
#include "files/widgets/ui/text_editors.h"
#include "platform/colour_text.h"
#include "platform/ui.h"

#include <QAction>
#include <QFormLayout>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QLineEdit *edit(QWidget *parent, const char *name)
{
    auto *e = new LineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// The number rows of the main grid are typed through the number filter.
class PositionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && (index.row() == 3 || index.row() == 6 || index.row() == 9))
            number_keys_only(line);
        return editor;
    }
};

} // namespace

TtKosztorysPoz::TtKosztorysPoz(TtMaterials *catalogue, TtMaterialProp *item_editor, QWidget *parent)
    : QDialog(parent), catalogue_(catalogue), item_editor_(item_editor)
{
    setObjectName("tKosztorysPoz");
    setWindowTitle(QStringLiteral("Pozycja - edycja danych"));
    resize(640, 460);
    auto *layout = new QVBoxLayout(this);
    pages = new QTabWidget(this);
    pages->setObjectName("pages");
    layout->addWidget(pages, 1);
    pages->addTab(build_main_page(), QString::fromUtf8("Główne"));
    pages->addTab(build_details_page(), QStringLiteral("RMS"));
    pages->addTab(build_other_page(), QStringLiteral("Inne"));
    layout->addLayout(build_bottom());

    retranslate();
    connect_widgets();
}

QWidget *TtKosztorysPoz::build_main_page()
{
    auto *main = new QWidget;
    main->setObjectName("ts_Main");
    auto *ml = new QVBoxLayout(main);
    auto *knr = new QHBoxLayout;
    e_KnrName = edit(main, "e_KnrName");
    e_KnrNr = edit(main, "e_KnrNr");
    e_KnrTab = edit(main, "e_KnrTab");
    e_KnrCol = edit(main, "e_KnrCol");
    e_KnrRow = edit(main, "e_KnrRow");
    for (QLineEdit *e : {e_KnrTab, e_KnrCol, e_KnrRow})
        integer_keys_only(e);
    for (QLineEdit *e : {e_KnrName, e_KnrNr, e_KnrTab, e_KnrCol, e_KnrRow}) {
        e->setFrame(false);
        knr->addWidget(e);
        e->installEventFilter(this);
    }
    ml->addLayout(knr);
    sag_Position = new QTableWidget(10, 2, main);
    sag_Position->setObjectName("sag_Position");
    sag_Position->setProperty("tag", 100);
    sag_Position->horizontalHeader()->setVisible(false);
    sag_Position->verticalHeader()->setVisible(false);
    sag_Position->horizontalHeader()->setStretchLastSection(true);
    sag_Position->setColumnWidth(0, 160);
    sag_Position->setItemDelegateForColumn(1, new PositionDelegate(sag_Position));
    sag_Position->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed);
    ml->addWidget(sag_Position);
    return main;
}

QWidget *TtKosztorysPoz::build_details_page()
{
    auto *details = new QWidget;
    details->setObjectName("ts_Details");
    auto *dl = new QVBoxLayout(details);
    tools = new QToolBar(details);
    // The component commands of the toolbar: caption, object name, tip, what each runs.
    struct Polecenie {
        const char *text;
        const char *name;
        const char *tip;
        void (*run)(TtKosztorysPoz &w);
    };
    static const Polecenie polecenia[] = {
        {"Insert", "a_ItemInsert", "Insert an item from Catalog", [](TtKosztorysPoz &w) { w.open_catalogue(true); }},
        {"Edit", "a_ItemEdit", "Edit an item", [](TtKosztorysPoz &w) { w.edit_component(); }},
        {"Delete", "a_ItemDelete", "Delete selected item", [](TtKosztorysPoz &w) { w.delete_component(); }},
        {"Change", "a_ItemChange", nullptr, [](TtKosztorysPoz &w) { w.open_catalogue(false); }},
    };
    for (const Polecenie &p : polecenia) {
        QAction *a = tools->addAction(QString::fromLatin1(p.text));
        a->setObjectName(QString::fromLatin1(p.name));
        if (p.tip)
            a->setToolTip(QString::fromLatin1(p.tip));
        connect(a, &QAction::triggered, this, [this, run = p.run] { run(*this); });
    }
    dl->addWidget(tools);
    auto *percents = new QHBoxLayout;
    e_rp = edit(details, "e_rp");
    e_mp = edit(details, "e_mp");
    e_sp = edit(details, "e_sp");
    for (auto [name, e] : {std::pair{"l_rp", e_rp}, std::pair{"l_mp", e_mp}, std::pair{"l_sp", e_sp}}) {
        const QString caption = QString::fromLatin1(name).mid(2).toUpper() + QStringLiteral(" [%]:");
        percents->addWidget(named_label(details, name, caption));
        percents->addWidget(e);
        number_keys_only(e);
        e->installEventFilter(this);
    }
    dl->addLayout(percents);
    sag_Details = new QTableWidget(0, 7, details);
    sag_Details->setObjectName("sag_Details");
    sag_Details->setProperty("tag", 100); // its titles and rows are the program's (retranslate)
    sag_Details->setSelectionBehavior(QAbstractItemView::SelectRows);
    sag_Details->setSelectionMode(QAbstractItemView::SingleSelection);
    sag_Details->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sag_Details->setDragDropMode(QAbstractItemView::InternalMove);
    sag_Details->verticalHeader()->setVisible(false);
    sag_Details->setColumnWidth(2, 220);
    sag_Details->installEventFilter(this);
    sag_Details->viewport()->installEventFilter(this);
    dl->addWidget(sag_Details);
    return details;
}

QWidget *TtKosztorysPoz::build_other_page()
{
    auto *other = new QWidget;
    other->setObjectName("ts_Other");
    auto *ol = new QFormLayout(other);
    pColor = new QPushButton(QStringLiteral("Kliknij by wybrać kolor..."), other);
    pColor->setObjectName("pColor");
    e_ExtraParameterDescription = edit(other, "e_ExtraParameterDescription");
    e_ExtraParameterDescription->installEventFilter(this);
    ol->addRow(pColor);
    ol->addRow(named_label(other, "l_ExtraParameterDescription", QStringLiteral("Opis dodatkowego parametru: ")),
               e_ExtraParameterDescription);
    return other;
}

QLayout *TtKosztorysPoz::build_bottom()
{
    p_Percentage = new QWidget(this);
    p_Percentage->setObjectName("p_Percentage");
    auto *pl = new QHBoxLayout(p_Percentage);
    pl->addWidget(named_label(p_Percentage, "l_Percentage", QStringLiteral("Percentage C/E [%]: ")));
    l_PercentCalcValue = new QLabel(p_Percentage);
    g_c = new QProgressBar(p_Percentage);
    l_PercentElementValue = new QLabel(p_Percentage);
    g_e = new QProgressBar(p_Percentage);
    for (QProgressBar *g : {g_c, g_e})
        g->setRange(0, 100);
    pl->addWidget(l_PercentCalcValue);
    pl->addWidget(g_c);
    pl->addWidget(l_PercentElementValue);
    pl->addWidget(g_e);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(p_Percentage, 1);
    b_OK = new QPushButton(QStringLiteral("OK"), this);
    b_OK->setObjectName("b_OK");
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    b_Cancel->setObjectName("b_Cancel");
    b_OK->setAutoDefault(false);
    b_Cancel->setAutoDefault(false);
    bottom->addWidget(b_OK);
    bottom->addWidget(b_Cancel);
    return bottom;
}

void TtKosztorysPoz::connect_widgets()
{
    connect(sag_Position, &QTableWidget::cellChanged, this, &TtKosztorysPoz::cell_changed);
    connect(sag_Details, &QTableWidget::cellDoubleClicked, this, &TtKosztorysPoz::edit_component);
    connect(sag_Details, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!filling_ && row >= 0)
            tKosztorysPoz.component_row = row;
    });
    connect(pColor, &QPushButton::clicked, this, [this] {
        if (auto chosen = platform::ui().choose_colour(platform::colour_to_qcolor(tKosztorysPoz.kolor))) {
            tKosztorysPoz.kolor = platform::qcolor_to_colour(*chosen);
            show_state();
        }
    });
    connect(b_OK, &QPushButton::clicked, this, [this] {
        if (tKosztorysPoz.b_OKClick())
            accept();
    });
    connect(b_Cancel, &QPushButton::clicked, this, &TtKosztorysPoz::reject);
}

void TtKosztorysPoz::retranslate()
{
    sag_Details->setHorizontalHeaderLabels(
        read_lang_msg(QStringLiteral("msg_PozComponentColumns"), QString::fromUtf8("Typ|Indeks|Nazwa|Jedn.|Nakład|Limit|Wartość b/n"))
            .split(QLatin1Char('|')));
    if (isVisible())
        show_state();
}

void TtKosztorysPoz::show_state()
{
    const TtKosztorysPozState &s = tKosztorysPoz;
    filling_ = true;
    const QStringList captions = TtKosztorysPozState::row_captions();
    const bool library = s.mode == PozEditorMode::Library;
    // The items are kept and rewritten: this runs inside the grid's own change signal.
    const auto item = [this](int r, int c) {
        QTableWidgetItem *it = sag_Position->item(r, c);
        if (!it) {
            it = new QTableWidgetItem;
            sag_Position->setItem(r, c, it);
        }
        return it;
    };
    for (int r = 0; r < poz_rows; ++r) {
        QTableWidgetItem *caption = item(r, 0);
        caption->setText(captions.value(r));
        caption->setFlags(Qt::ItemIsEnabled);
        QTableWidgetItem *cell = item(r, 1);
        cell->setText(s.rows[std::size_t(r)]);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (s.row_editable(r))
            flags |= Qt::ItemIsEditable;
        cell->setFlags(flags);
        QFont font = sag_Position->font();
        QColor colour = Qt::black;
        switch (r) {
        case 1: colour = library ? QColor(Qt::black) : QColor(Qt::gray); break;
        case 2: colour = QColor(0, 0, 128); break;
        case 3:
            font.setPointSize(10);
            font.setBold(true);
            colour = library ? QColor(Qt::gray) : QColor(Qt::black);
            break;
        case 6: case 9:
            font.setBold(true);
            colour = kosztorysy_projektu.metoda_obliczen != 0 ? QColor(Qt::gray)
                     : edytowana_pozycja.wartosc.wart_netto != 0 ? QColor(0, 0, 128)
                                                                  : QColor(Qt::black);
            break;
        case 7: case 8:
            font.setBold(true);
            colour = Qt::gray;
            break;
        default: break;
        }
        cell->setFont(font);
        cell->setForeground(colour);
    }
    const koszt_pozycja &w = edytowana_pozycja;
    e_KnrName->setText(w.kat_nazwa);
    e_KnrNr->setText(w.kat_nr);
    e_KnrTab->setText(QString::number(w.kat_tab));
    e_KnrCol->setText(QString::number(w.kat_kol));
    e_KnrRow->setText(QString::number(w.kat_wer));
    for (QLineEdit *e : {e_KnrName, e_KnrNr, e_KnrTab, e_KnrCol, e_KnrRow})
        e->setVisible(s.poz_show());
    pages->setTabVisible(1, s.poz_show());
    pages->setTabVisible(2, !s.calc_show());
    e_rp->setText(s.e_rp);
    e_mp->setText(s.e_mp);
    e_sp->setText(s.e_sp);
    e_ExtraParameterDescription->setText(w.par1);
    pColor->setStyleSheet(QStringLiteral("background-color: %1").arg(platform::colour_to_qcolor(s.kolor).name()));
    p_Percentage->setVisible(s.calc_show());
    l_PercentCalcValue->setText(s.l_PercentCalcValue);
    g_c->setValue(std::clamp(s.g_c, 0, 100));
    l_PercentElementValue->setText(s.l_PercentElementValue);
    l_PercentElementValue->setVisible(s.poz_show());
    g_e->setVisible(s.poz_show());
    g_e->setValue(std::clamp(s.g_e, 0, 100));
    const std::vector<PozComponentRow> rows = s.MatRefresh();
    sag_Details->setRowCount(std::max(1, int(rows.size())));
    sag_Details->clearContents();
    for (int i = 0; i < int(rows.size()); ++i) {
        const PozComponentRow &r = rows[std::size_t(i)];
        const QString texts[7] = {r.typ, r.indeks, r.nazwa, r.jedn, r.naklad, r.limit, r.wartosc};
        for (int c = 0; c < 7; ++c) {
            auto *cell = new QTableWidgetItem(texts[c]);
            if (c == 4)
                cell->setForeground(r.naklad_colour);
            sag_Details->setItem(i, c, cell);
        }
    }
    if (!rows.empty())
        sag_Details->setCurrentCell(std::clamp(s.component_row, 0, int(rows.size()) - 1), 0);
    filling_ = false;
}

bool TtKosztorysPoz::run()
{
    pages->setCurrentIndex(0);
    show_state();
    const bool ok = exec() == QDialog::Accepted;
    return ok;
}

void TtKosztorysPoz::reject()
{
    tKosztorysPoz.b_CancelClick();
    QDialog::reject();
}

void TtKosztorysPoz::cell_changed(int row, int column)
{
    if (filling_ || column != 1)
        return;
    tKosztorysPoz.take_row(row, sag_Position->item(row, 1)->text());
    show_state();
}

void TtKosztorysPoz::take_reference()
{
    if (tKosztorysPoz.take_reference(e_KnrName->text(), e_KnrNr->text(), e_KnrTab->text(), e_KnrCol->text(),
                                     e_KnrRow->text()))
        show_state();
}

void TtKosztorysPoz::open_catalogue(bool insert)
{
    tKosztorysPoz.tryb_wstawiania = insert;
    catalogue_->run(TtMaterialsState::Katalog);
    show_state();
}

void TtKosztorysPoz::edit_component()
{
    const TtKosztorysPozState &s = tKosztorysPoz;
    const auto &list = edytowana_pozycja.materialy;
    if (s.component_row < 0 || s.component_row >= int(list.size()))
        return; // the empty grid has no component to edit
    const koszt_material m = list[std::size_t(s.component_row)];
    if (s.calc_show())
        tMaterialProp.PrepareToShow(m, biezacy_kosztorys, s.element, s.position, true);
    else
        tMaterialProp.PrepareToShow(m, 0, 0, 0, false);
    item_editor_->run();
    show_state();
}

void TtKosztorysPoz::delete_component()
{
    tKosztorysPoz.mat_delete(tKosztorysPoz.component_row);
    show_state();
}

bool TtKosztorysPoz::eventFilter(QObject *watched, QEvent *event)
{
    // A menu opening over a field (its context menu) leaves the field its focus: what the
    // field holds is taken when the focus really leaves it, never with a message box
    // inside the menu's own event.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        auto *line = qobject_cast<QLineEdit *>(watched);
        if (line == e_rp || line == e_mp || line == e_sp) {
            const QChar which = line == e_rp ? QChar('r') : line == e_mp ? QChar('m') : QChar('s');
            if (tKosztorysPoz.take_percent(which, line->text()))
                tKosztorys.a_CalcRecalc();
            show_state();
        } else if (line == e_ExtraParameterDescription) {
            tKosztorysPoz.take_extra_parameter(line->text());
        } else if (line) {
            take_reference();
        }
    }
    if (event->type() == QEvent::Drop && watched == sag_Details->viewport()) {
        auto *drop = static_cast<QDropEvent *>(event);
        const int from = sag_Details->currentRow();
        int to = sag_Details->rowAt(int(drop->position().y()));
        if (to < 0)
            to = int(edytowana_pozycja.materialy.size()) - 1;
        tKosztorysPoz.mat_move(from, to);
        show_state();
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched == sag_Details) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return: case Qt::Key_Enter: edit_component(); return true;
        case Qt::Key_Delete: delete_component(); return true;
        case Qt::Key_Insert: open_catalogue(true); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
