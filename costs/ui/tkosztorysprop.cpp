/*
 * Builds the estimate parameters dialog in code and moves its values between the widgets and
 * TtKosztorysPropState. run() takes a KosztorysPropFields from the state, spreads it over the
 * widgets with show_fields() and waits modally. OK and "Zapisz" gather the widgets again through
 * fields() and hand the result to the state, whose bool answer decides whether the dialog closes.
 * Values travel as text, and the key filters here just limit what can be typed. The list of kinds
 * is reloaded apart from that, on focus and after the "..." button.
 */
#include "costs/ui/tkosztorysprop.h"

#include "core/helpers/number_helpers.h"
#include "files/widgets/ui/number_keys.h"
#include "files/widgets/ui/text_editors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The editor of the rates grid's values: whole numbers in row 0 (VAT), decimal numbers in
// the others.
class RateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class picks the editor by the cell's data, and for text that is a line edit. The
    // cast leaves an editor of another type without a key filter.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            if (index.row() == 0)
                integer_keys_only(line);
            else
                number_keys_only(line);
        }
        return editor;
    }
};

// The object name repeats the member's name, so the widget can be found by it. The owner frees the
// edit.
QLineEdit *number_edit(QWidget *owner, const char *name)
{
    auto *e = new LineEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    number_keys_only(e);
    return e;
}

} // namespace

// Creates the widgets without values; these come with show_fields() on each run().
TtKosztorysProp::TtKosztorysProp(QWidget *parent) : QDialog(parent)
{
    setObjectName("tKosztorysProp");
    setWindowTitle(QStringLiteral("Parametry kosztorysu"));
    resize(440, 320);
    auto *layout = new QVBoxLayout(this);
    pg_Calc = new QTabWidget(this);
    pg_Calc->setObjectName("pg_Calc");
    layout->addWidget(pg_Calc, 1);

    ts_CalcPropMain = new QWidget(pg_Calc);
    ts_CalcPropMain->setObjectName("ts_CalcPropMain");
    pg_Calc->addTab(ts_CalcPropMain, QString::fromUtf8("Główne"));
    auto *main_page = new QVBoxLayout(ts_CalcPropMain);
    cb_SaveCalcParamsInTRS =
        new QCheckBox(QStringLiteral("Zapisz parametry kosztorysu z projektem (w pliku TRS)"), ts_CalcPropMain);
    cb_SaveCalcParamsInTRS->setObjectName("cb_SaveCalcParamsInTRS");
    main_page->addWidget(cb_SaveCalcParamsInTRS);
    auto *kind_row = new QHBoxLayout;
    auto *kind_label = new QLabel(QStringLiteral("Typ kosztorysu: "), ts_CalcPropMain);
    kind_label->setObjectName("l_CalcKind");
    cb_CalcKind = new QComboBox(ts_CalcPropMain);
    cb_CalcKind->setObjectName("cb_CalcKind");
    make_editable(cb_CalcKind);
    // Lets eventFilter() see the combo gain focus and reload its list.
    cb_CalcKind->installEventFilter(this);
    b_ListCustomize = new QPushButton(QStringLiteral("..."), ts_CalcPropMain);
    b_ListCustomize->setObjectName("b_ListCustomize");
    b_ListCustomize->setAutoDefault(false);
    kind_row->addWidget(kind_label);
    kind_row->addWidget(cb_CalcKind, 1);
    kind_row->addWidget(b_ListCustomize);
    main_page->addLayout(kind_row);
    main_page->addStretch();

    ts_CalcPropPrices = new QWidget(pg_Calc);
    ts_CalcPropPrices->setObjectName("ts_CalcPropPrices");
    pg_Calc->addTab(ts_CalcPropPrices, QStringLiteral("Ceny"));
    auto *prices = new QVBoxLayout(ts_CalcPropPrices);
    auto *factors = new QGroupBox(QString::fromUtf8("Współczynnik korygujący: "), ts_CalcPropPrices);
    factors->setObjectName("gb_Correction");
    auto *factor_form = new QFormLayout(factors);
    e_CorM = number_edit(factors, "e_CorM");
    e_CorS = number_edit(factors, "e_CorS");
    for (auto [name, text, edit] : {std::tuple{"l_CorM", "Materiały: ", e_CorM}, std::tuple{"l_CorS", "Sprzęt: ", e_CorS}}) {
        auto *label = new QLabel(QString::fromUtf8(text), factors);
        label->setObjectName(QString::fromLatin1(name));
        factor_form->addRow(label, edit);
    }
    prices->addWidget(factors);
    auto *rate_row = new QHBoxLayout;
    cb_SingleJobRate = new QCheckBox(QString::fromUtf8("Jednolita stawka roboczogodziny [zł]: "), ts_CalcPropPrices);
    cb_SingleJobRate->setObjectName("cb_SingleJobRate");
    e_JobRate = number_edit(ts_CalcPropPrices, "e_JobRate");
    rate_row->addWidget(cb_SingleJobRate);
    rate_row->addWidget(e_JobRate);
    prices->addLayout(rate_row);
    rg_CalculationMode = new QGroupBox(QString::fromUtf8("Metoda obliczeń"), ts_CalcPropPrices);
    rg_CalculationMode->setObjectName("rg_CalculationMode");
    auto *modes = new QVBoxLayout(rg_CalculationMode);
    // The ids 0 to 2 equal the index in rb_CalculationMode and the number kept in
    // KosztorysPropFields::rg_CalculationMode, so the order of the names must not change on its
    // own.
    auto *group = new QButtonGroup(rg_CalculationMode);
    const std::array<QString, 3> mode_names = {QStringLiteral("Uproszczona"), QString::fromUtf8("Szczegółowa"),
                                               QStringLiteral("Nie przeliczaj")};
    for (int i = 0; i < 3; ++i) {
        rb_CalculationMode[std::size_t(i)] = new QRadioButton(mode_names[std::size_t(i)], rg_CalculationMode);
        rb_CalculationMode[std::size_t(i)]->setObjectName(QStringLiteral("rb_CalculationMode%1").arg(i));
        group->addButton(rb_CalculationMode[std::size_t(i)], i);
        modes->addWidget(rb_CalculationMode[std::size_t(i)]);
    }
    prices->addWidget(rg_CalculationMode);
    prices->addStretch();

    ts_CalcPropParams = new QWidget(pg_Calc);
    ts_CalcPropParams->setObjectName("ts_CalcPropParams");
    pg_Calc->addTab(ts_CalcPropParams, QStringLiteral("Narzuty"));
    auto *params = new QVBoxLayout(ts_CalcPropParams);
    // Eight rates, caption in column 0 and value in column 1. The cells stay null until
    // show_fields() fills them; the same 8 is the loop bound there and in fields().
    sag_Params = new QTableWidget(8, 2, ts_CalcPropParams);
    sag_Params->setObjectName("sag_Params");
    sag_Params->horizontalHeader()->hide();
    sag_Params->verticalHeader()->hide();
    sag_Params->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    sag_Params->setItemDelegateForColumn(1, new RateDelegate(sag_Params));
    sag_Params->setEditTriggers(QAbstractItemView::AllEditTriggers);
    params->addWidget(sag_Params);
    // The dialog first opens on the rates page, though it is the third tab.
    pg_Calc->setCurrentWidget(ts_CalcPropParams);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    b_OK = new QPushButton(QStringLiteral("&OK"), this);
    b_OK->setObjectName("b_OK");
    b_Save = new QPushButton(QStringLiteral("Zapisz"), this);
    b_Save->setObjectName("b_Save");
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    b_Cancel->setObjectName("b_Cancel");
    for (QPushButton *b : {b_OK, b_Save, b_Cancel}) {
        // Just "Zapisz" may become the default button, so Enter does not move to OK or "Anuluj"
        // when one of them has the focus.
        b->setAutoDefault(b == b_Save);
        buttons->addWidget(b);
    }
    b_Save->setDefault(true);
    layout->addLayout(buttons);

    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A false answer from the state leaves the window open with the typed texts untouched, so the
    // user can correct them.
    connect(b_OK, &QPushButton::clicked, this, [this] {
        if (TtKosztorysPropState::b_OKClick(fields()))
            accept();
    });
    connect(b_Save, &QPushButton::clicked, this, [this] {
        if (TtKosztorysPropState::b_SaveClick(fields()))
            accept();
    });
    connect(b_ListCustomize, &QPushButton::clicked, this, [this] {
        // Slots connected directly have finished when emit returns, so the reload below picks up a
        // list they changed.
        emit value_list_requested(TtKosztorysPropState::calc_kind_list);
        cb_CalcKindEnter();
    });
}

// The fields are read from the state anew each time, so texts left from a cancelled run do not
// come back.
bool TtKosztorysProp::run()
{
    show_fields(TtKosztorysPropState::FormShow());
    return exec() == QDialog::Accepted;
}

// Reloads the list and keeps the typed text. clear() empties the edit and adding items to an empty
// combo selects the first one, so without saving and restoring the text the user's kind would be
// replaced.
void TtKosztorysProp::cb_CalcKindEnter()
{
    const QString text = cb_CalcKind->currentText();
    cb_CalcKind->clear();
    cb_CalcKind->addItems(TtKosztorysPropState::cb_CalcKindItems());
    cb_CalcKind->setEditText(text);
}

bool TtKosztorysProp::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only watched, then passed on, so the combo still handles its focus as usual.
    if (watched == cb_CalcKind && event->type() == QEvent::FocusIn)
        cb_CalcKindEnter();
    return QDialog::eventFilter(watched, event);
}

void TtKosztorysProp::show_fields(const KosztorysPropFields &f)
{
    cb_SaveCalcParamsInTRS->setChecked(f.cb_SaveCalcParamsInTRS);
    // The list has to be filled before the text is set, because filling restores the text that was
    // there earlier. A kind missing from the list is still shown, as the combo is editable.
    cb_CalcKindEnter();
    cb_CalcKind->setEditText(f.cb_CalcKind);
    e_CorM->setText(f.e_CorM);
    e_CorS->setText(f.e_CorS);
    cb_SingleJobRate->setChecked(f.cb_SingleJobRate);
    e_JobRate->setText(f.e_JobRate);
    // A mode outside the range is pulled to the nearest button: -1 selects 0 and 5 selects 2.
    // Checking one button unchecks the others through the group.
    rb_CalculationMode[std::size_t(std::clamp(f.rg_CalculationMode, 0, 2))]->setChecked(true);
    const QStringList captions = TtKosztorysPropState::row_captions();
    for (int row = 0; row < 8; ++row) {
        // value() gives an empty caption when the list is shorter than eight.
        auto *caption = new QTableWidgetItem(captions.value(row));
        // Without the editable flag the caption cannot be changed, even though the grid opens an
        // editor on every trigger.
        caption->setFlags(Qt::ItemIsEnabled);
        // The table owns its items and deletes the one it replaces, so showing the fields again
        // leaks nothing.
        sag_Params->setItem(row, 0, caption);
        sag_Params->setItem(row, 1, new QTableWidgetItem(f.sag_Params[std::size_t(row)]));
    }
}

// Copies the widgets without parsing. Where no mode button is checked or a cell has no item, the
// field keeps the value KosztorysPropFields starts with.
KosztorysPropFields TtKosztorysProp::fields() const
{
    KosztorysPropFields f;
    f.cb_SaveCalcParamsInTRS = cb_SaveCalcParamsInTRS->isChecked();
    f.cb_CalcKind = cb_CalcKind->currentText();
    f.e_CorM = e_CorM->text();
    f.e_CorS = e_CorS->text();
    f.cb_SingleJobRate = cb_SingleJobRate->isChecked();
    f.e_JobRate = e_JobRate->text();
    for (int i = 0; i < 3; ++i)
        if (rb_CalculationMode[std::size_t(i)]->isChecked())
            f.rg_CalculationMode = i;
    for (int row = 0; row < 8; ++row)
        if (const QTableWidgetItem *item = sag_Params->item(row, 1))
            f.sag_Params[std::size_t(row)] = item->text();
    return f;
}
