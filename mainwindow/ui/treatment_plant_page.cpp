/*
 * Builds the treatment-plant page, with the drainage field and the sand filter as two sub-pages
 * above the vent and power-connection groups, and keeps its controls in step with Form1. A user's
 * change runs as a settings step through as_step(): the value goes from the control into Form1,
 * and where the figures depend on it aktual() or filter_changed() makes them again. show_state()
 * goes the other way, filling the controls from Form1 with filling_ set so that their signals are
 * not taken for the user's. The controls must exist before event filters and connections are made,
 * and step_name must be set before the first step runs.
 */
#include "mainwindow/ui/treatment_plant_page.h"

#include "core/helpers/number_helpers.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "files/language/ui/window_translator.h"
#include "files/open_save/project_step_settings.h"
#include "files/widgets/ui/grid_tab.h"
#include "files/widgets/ui/text_editors.h"
#include "mainwindow/treatment/treatment_plant.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

QSlider *bar(QWidget *parent, const char *name, Qt::Orientation o, const Form1State::SpinRange &range, int tick)
{
    auto *s = new QSlider(o, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(range.min, range.max);
    s->setPageStep(1);
    // A tick of 0 leaves the bar without marks, as for the two vertical bars.
    if (tick > 0) {
        s->setTickInterval(tick);
        s->setTickPosition(o == Qt::Horizontal ? QSlider::TicksBelow : QSlider::TicksRight);
    }
    // A vertical slider has its minimum at the bottom by default; inverted, the value grows
    // downwards, the way the rows of the manhole grids follow each other.
    if (o == Qt::Vertical)
        s->setInvertedAppearance(true);
    return s;
}

// The object name is used at run time: take_controls() finds a number field by it to put a refused
// text back, and as_step() puts it in the key of the step. Renaming a field here breaks that link
// without a compile error.
QLineEdit *edit(QWidget *parent, const char *name)
{
    auto *e = new LineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(70);
    return e;
}

// The caption of `buddy`: its mnemonic (from the caption or the language file) takes the
// keys there.
QLabel *plant_label(QWidget *parent, const char *name, const char *caption, QWidget *buddy)
{
    auto *l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setBuddy(buddy);
    return l;
}

QCheckBox *plant_check_box(QWidget *parent, const char *name, const char *caption)
{
    auto *c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// Six rows of one cell, one for each possible drain line. The cells are neither typed in nor
// selected: a press or Space changes a mark in Form1, and show_sump_grids() draws it.
QTableWidget *sump_grid(QWidget *parent, const char *name)
{
    auto *g = new QTableWidget(6, 1, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The cells' own background tells marked from unmarked, and a selection colour would cover it.
    // The current row still moves and serves as the keys' cursor.
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFixedWidth(22);
    g->setColumnWidth(0, 20);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An unset cell of a QTableWidget gives a null item, and show_sump_grids() uses the items
    // without a check, so each cell gets one here.
    for (int r = 0; r < 6; ++r)
        g->setItem(r, 0, new QTableWidgetItem);
    return g;
}

// An empty frame that stands for the field or the filter by its size alone, which aktual() or
// filter_changed() sets.
QFrame *sketch(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setStyleSheet(QStringLiteral("QFrame { border: 1px solid black; background: qlineargradient(x1:0, y1:0, x2:0, "
                                    "y2:0.06, stop:0 white, stop:0.5 white, stop:0.51 black, stop:1 black); }"));
    return f;
}

// The underlined letter of a group's title puts the focus in `field`.
class LetterToField : public QObject {
public:
    // The group given as parent owns this filter; the field is only pointed to and has to live as
    // long as the group does.
    LetterToField(QLineEdit *field, QObject *parent) : QObject(parent), field_(field) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type is tested first because the cast is valid only for a shortcut event. A letter
        // shared with another control, or a field that is disabled or out of sight, is left to the
        // group box's own handling.
        if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent *>(event)->isAmbiguous() ||
            !field_->isEnabled() || !field_->isVisible())
            return QObject::eventFilter(watched, event);
        field_->setFocus(Qt::ShortcutFocusReason);
        return true;
    }

private:
    QLineEdit *field_;
};

void show_red(QLabel *label, bool red)
{
    label->setStyleSheet(red ? QStringLiteral("color: red;") : QStringLiteral("color: navy;"));
}

} // namespace

// The sub-pages come first, since they make the members that the filters and connections below
// use. step_name is still unset here, so nothing in the constructor may run a step. The parent
// should already sit in its window: the filter for the translation event goes on window() just
// once, and a page built on its own gets none.
TreatmentPlantPage::TreatmentPlantPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TreatmentPlantPage"));
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // The order of the tabs is part of the data: the index is stored as
    // Form1.PageControl2.ActivePageIndex, 0 for the drainage field and 1 for the sand filter.
    PageControl2->addTab(drainage_page(), QString::fromUtf8("drenaż"));
    PageControl2->addTab(filter_page(), QStringLiteral("filtr"));

    // The page's underlined letters: the window's menus, page tabs and command keys hold
    // most of the alphabet, and no letter is shared with anything shown at once (Qt would
    // go round the two). Of the letters left, one goes first to a field's label (it takes
    // the keys to the field), then to a group's title (into the group's length), then to a
    // check box or a choice, whose letter changes the project at a press.
    auto *vent = new QGroupBox(QStringLiteral("Wentylac&ja wysoka"), this);
    vent->setObjectName(QStringLiteral("gb_Vent"));
    e_VentLength = edit(vent, "e_VentLength");
    // The two wall buttons share the group box as parent, which makes Qt treat them as an
    // exclusive pair without a button group.
    rb_VentWallInside = new QRadioButton(QString::fromUtf8("ściana wewn."), vent);
    rb_VentWallInside->setObjectName(QStringLiteral("rb_VentWallInside"));
    rb_VentWallOutside = new QRadioButton(QString::fromUtf8("ściana zewn."), vent);
    rb_VentWallOutside->setObjectName(QStringLiteral("rb_VentWallOutside"));
    cb_VentMast = plant_check_box(vent, "cb_VentMast", "maszt");
    auto *vl = new QGridLayout(vent);
    vl->addWidget(plant_label(vent, "l_VentLength", "Długość [m]:", e_VentLength), 0, 0);
    vl->addWidget(e_VentLength, 0, 1);
    vl->addWidget(rb_VentWallInside, 1, 0);
    vl->addWidget(rb_VentWallOutside, 1, 1);
    vl->addWidget(cb_VentMast, 1, 2);
    auto *electr = new QGroupBox(QString::fromUtf8("Przyłącze elektr&yczne do przepompowni"), this);
    electr->setObjectName(QStringLiteral("gb_Electr"));
    e_ElectrLength = edit(electr, "e_ElectrLength");
    auto *el = new QGridLayout(electr);
    el->addWidget(plant_label(electr, "l_ElectrLength", "Długość [m]:", e_ElectrLength), 0, 0);
    el->addWidget(e_ElectrLength, 0, 1);

    // A group's letter takes the keys to its length, the value typed there; Qt's own
    // choice, the wall chosen, took no digit.
    for (auto [group, field] : {std::pair<QGroupBox *, QLineEdit *>{vent, e_VentLength}, {electr, e_ElectrLength}})
        group->installEventFilter(new LetterToField(field, group));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl2);
    layout->addWidget(vent);
    layout->addWidget(electr);
    layout->addStretch();
    for (QLineEdit *e : {e_DistanceBetweenPipes, e_SandLayerHeight, e_GravelLayerHeight, e_VentLength, e_ElectrLength})
        e->installEventFilter(this);
    // These controls are watched for the loss of focus, which ends a run of joined changes; the
    // bars and the grids also for their keys.
    for (QWidget *w : std::initializer_list<QWidget *>{tb_DrainageTrenchAmount, tb_DrainageTrenchLength,
                                                       tb_SandFilterWidth, tb_SandFilterLength, se_DrainageBedsAmount,
                                                       se_DrainageMinLength, se_SandFilterMinArea, sg_FirstSump,
                                                       sg_LastSump})
        w->installEventFilter(this);
    // Connected before the first fill. The filling_ flag keeps the values that show_state() sets
    // from coming back as steps.
    connect_controls();
    show_state();
    // The figures' texts come from the language: made again once the window is translated.
    if (QWidget *form = window(); form != this)
        form->installEventFilter(this);
}

// Makes the drainage sub-page without a parent; the tab widget takes ownership when the
// constructor adds it.
QWidget *TreatmentPlantPage::drainage_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ts_Drainage"));
    // Made in the order Tab goes through them: as the page reads, the grids of the
    // manholes at the field's ends beside the bar of its lines.
    tb_DrainageTrenchAmount = bar(page, "tb_DrainageTrenchAmount", Qt::Vertical, Form1State::tb_DrainageTrenchAmount_range, 0);
    sg_FirstSump = sump_grid(page, "sg_FirstSump");
    sg_LastSump = sump_grid(page, "sg_LastSump");
    tb_DrainageTrenchLength = bar(page, "tb_DrainageTrenchLength", Qt::Horizontal, Form1State::tb_DrainageTrenchLength_range, 5);
    se_DrainageBedsAmount = new QSpinBox(page);
    se_DrainageBedsAmount->setObjectName(QStringLiteral("se_DrainageBedsAmount"));
    se_DrainageBedsAmount->setRange(Form1State::se_DrainageBedsAmount_range.min, Form1State::se_DrainageBedsAmount_range.max);
    se_DrainageMinLength = new QSpinBox(page);
    se_DrainageMinLength->setObjectName(QStringLiteral("se_DrainageMinLength"));
    se_DrainageMinLength->setRange(Form1State::se_DrainageMinLength_range.min, Form1State::se_DrainageMinLength_range.max);
    // Hidden and left out of the layout, yet still filled by show_state() and connected, so a
    // change of its text still goes through drainage_min_length_changed().
    se_DrainageMinLength->hide();
    cb_IsEndBar = plant_check_box(page, "cb_IsEndBar", "Poprzeczka końcowa");
    cb_DrainageEndBar = plant_check_box(page, "cb_DrainageEndBar", "jako drenaż ");
    cb_DrainageEndBar->setToolTip(
        QString::fromUtf8("Końcowa poprzeczka drenażu wykonana jako drenaż (z warstwami podsypkowymi)"));
    e_DistanceBetweenPipes = edit(page, "e_DistanceBetweenPipes");
    e_SandLayerHeight = edit(page, "e_SandLayerHeight");
    e_GravelLayerHeight = edit(page, "e_GravelLayerHeight");
    cb_MarkDrainageLayersOnDrawing = plant_check_box(page, "cb_MarkDrainageLayersOnDrawing", "Zaznacz warstwy podsypkowe na profilu");
    cb_DrainagePiezometer = plant_check_box(page, "cb_DrainagePiezometer", "piezometr");
    Shape1 = sketch(page, "Shape1");
    l_DrainageDimensions = new QLabel(page);
    l_DrainageDimensions->setObjectName(QStringLiteral("l_DrainageDimensions"));
    l_DrainageDimensions->setProperty("tag", 100); // the figures, made by the program
    l_DrainageRealLength = new QLabel(page);
    l_DrainageRealLength->setObjectName(QStringLiteral("l_DrainageRealLength"));
    l_DrainageRealLength->setProperty("tag", 100); // the figures, made by the program

    auto *field = new QHBoxLayout;
    field->addWidget(tb_DrainageTrenchAmount);
    // Aligned to the top like the sketch and the other grid, so that the first rows stay level
    // with the sketch's upper edge whatever heights aktual() sets.
    field->addWidget(sg_FirstSump, 0, Qt::AlignTop);
    field->addWidget(Shape1, 0, Qt::AlignTop);
    field->addWidget(sg_LastSump, 0, Qt::AlignTop);
    field->addStretch();
    auto *grid = new QGridLayout(page);
    grid->addLayout(field, 0, 0, 1, 4);
    grid->addWidget(tb_DrainageTrenchLength, 1, 0, 1, 2);
    grid->addWidget(l_DrainageDimensions, 1, 2);
    grid->addWidget(l_DrainageRealLength, 2, 0, 1, 4);
    grid->addWidget(plant_label(page, "l_DrainageBedsAmount", "Licz&ba złóż:", se_DrainageBedsAmount), 3, 0);
    grid->addWidget(se_DrainageBedsAmount, 3, 1);
    grid->addWidget(cb_IsEndBar, 4, 0);
    grid->addWidget(cb_DrainageEndBar, 4, 1);
    grid->addWidget(plant_label(page, "l_DistanceBetweenPipes", "Roz&staw drenów [m]:", e_DistanceBetweenPipes), 5, 0);
    grid->addWidget(e_DistanceBetweenPipes, 5, 1);
    grid->addWidget(plant_label(page, "l_SandLayerHeight", "W&arstwa piasku [m]:", e_SandLayerHeight), 6, 0);
    grid->addWidget(e_SandLayerHeight, 6, 1);
    grid->addWidget(plant_label(page, "l_GravelLayerHeight", "Warstwa żwiru [m]:", e_GravelLayerHeight), 7, 0);
    grid->addWidget(e_GravelLayerHeight, 7, 1);
    grid->addWidget(cb_MarkDrainageLayersOnDrawing, 8, 0, 1, 3);
    grid->addWidget(cb_DrainagePiezometer, 9, 0);
    grid->setColumnStretch(3, 1);
    return page;
}

// Makes the sand-filter sub-page, again without a parent until it is added as a tab. Its bars and
// its area box are not read by take_each_control(); filter_changed() and the box's own handler
// store them.
QWidget *TreatmentPlantPage::filter_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ts_SandFilter"));
    tb_SandFilterWidth = bar(page, "tb_SandFilterWidth", Qt::Vertical, Form1State::tb_SandFilterWidth_range, 0);
    tb_SandFilterLength = bar(page, "tb_SandFilterLength", Qt::Horizontal, Form1State::tb_SandFilterLength_range, 5);
    se_SandFilterMinArea = new QSpinBox(page);
    se_SandFilterMinArea->setObjectName(QStringLiteral("se_SandFilterMinArea"));
    // A spin box clamps what is put in it, and its default maximum is 99, so without a range of
    // its own a larger stored area would show as 99.
    se_SandFilterMinArea->setRange(-1000000, 1000000);
    cb_SandFilterAutoCorrect = plant_check_box(page, "cb_SandFilterAutoCorrect", "korekt&a");
    Shape2 = sketch(page, "Shape2");
    l_SandFilterDimensions = new QLabel(page);
    l_SandFilterDimensions->setObjectName(QStringLiteral("l_SandFilterDimensions"));
    l_SandFilterDimensions->setProperty("tag", 100); // the figures, made by the program
    l_SandFilterRealArea = new QLabel(page);
    l_SandFilterRealArea->setObjectName(QStringLiteral("l_SandFilterRealArea"));
    l_SandFilterRealArea->setProperty("tag", 100); // the figures, made by the program
    auto *grid = new QGridLayout(page);
    grid->addWidget(tb_SandFilterWidth, 0, 0);
    grid->addWidget(Shape2, 0, 1, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(tb_SandFilterLength, 1, 1);
    grid->addWidget(l_SandFilterDimensions, 1, 2);
    grid->addWidget(l_SandFilterRealArea, 2, 1, 1, 2);
    grid->addWidget(plant_label(page, "l_SandFilterMinArea", "Wymagana powierzc&hnia [m2]:", se_SandFilterMinArea), 3, 1);
    grid->addWidget(se_SandFilterMinArea, 3, 2);
    grid->addWidget(cb_SandFilterAutoCorrect, 4, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
    return page;
}

// Sliders, spin boxes and the tab widget also signal when the program sets them, so their handlers
// test filling_. The clicked and editingFinished signals do not come from setChecked() or
// setText(), so those handlers need no test. The handlers that make figures again store the values
// first, because the figures are worked out from Form1.
void TreatmentPlantPage::connect_controls()
{
    auto bars = [this](QSlider *bar) {
        connect(bar, &QSlider::valueChanged, this, [this, bar] {
            if (filling_)
                return;
            as_step(bar, [this] {
                take_controls();
                aktual();
            });
        });
    };
    bars(tb_DrainageTrenchAmount);
    bars(tb_DrainageTrenchLength);
    connect(se_DrainageBedsAmount, &QSpinBox::valueChanged, this, [this](int beds) {
        if (filling_)
            return;
        // take_each_control() does not read this spin box, so the new number of beds is handed on
        // through drainage_beds_changed() alone.
        as_step(se_DrainageBedsAmount, [this, beds] {
            drainage_beds_changed(beds);
            take_controls();
            aktual();
        });
    });
    connect(cb_DrainageEndBar, &QCheckBox::clicked, this, [this] {
        // The number of beds has not changed here, but it is passed on again because the kind of
        // end bar has.
        as_step(cb_DrainageEndBar, [this] {
            drainage_beds_changed(se_DrainageBedsAmount->value());
            take_controls();
            aktual();
        });
    });
    connect(se_DrainageMinLength, &QSpinBox::textChanged, this, [this](const QString &text) {
        if (filling_)
            return;
        // The text is captured by reference, so the change must run before this slot returns.
        // Form1 is the source afterwards, hence show_state() fills the whole page from it instead
        // of the controls being taken.
        as_step(se_DrainageMinLength, [this, &text] {
            drainage_min_length_changed(text);
            show_state();
        });
    });
    connect(cb_IsEndBar, &QCheckBox::clicked, this, [this] {
        as_step(cb_IsEndBar, [this] {
            take_controls();
            // The choice of an end bar made as drainage can be changed only while there is an end
            // bar. Disabling the box keeps its check mark, and take_each_control() goes on storing
            // it.
            cb_DrainageEndBar->setEnabled(cb_IsEndBar->isChecked());
            aktual();
        });
    });
    // These four boxes are only stored: the handler makes no figures again, not even for the
    // filter's correction.
    for (QCheckBox *c : {cb_MarkDrainageLayersOnDrawing, cb_DrainagePiezometer, cb_VentMast, cb_SandFilterAutoCorrect})
        connect(c, &QCheckBox::clicked, this, [this, c] { as_step(c, [this] { take_controls(); }); });
    for (QRadioButton *r : {rb_VentWallInside, rb_VentWallOutside})
        connect(r, &QRadioButton::clicked, this, [this, r] { as_step(r, [this] { take_controls(); }); });
    // Taken on Enter or when the field loses the focus, not at each key, so a number still being
    // typed makes no step of its own.
    for (QLineEdit *e : {e_DistanceBetweenPipes, e_SandLayerHeight, e_GravelLayerHeight})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            as_step(e, [this] {
                take_controls();
                drainage_edit_exit();
                aktual();
            });
        });
    connect(e_VentLength, &QLineEdit::editingFinished, this, [this] { as_step(e_VentLength, [this] { take_controls(); }); });
    connect(e_ElectrLength, &QLineEdit::editingFinished, this, [this] {
        as_step(e_ElectrLength, [this] {
            take_controls();
            electr_length_exit();
            // electr_length_exit() works on the text in Form1, so the field is set from there to
            // show what was kept. Setting it does not send editingFinished again.
            e_ElectrLength->setText(Form1.e_ElectrLength);
        });
    });
    // The press sets or clears the mark at once, while a move of the current cell only redraws, so
    // that the darker shade follows the keys' cursor.
    for (QTableWidget *grid : {sg_FirstSump, sg_LastSump}) {
        connect(grid, &QTableWidget::cellPressed, this, [this, grid](int row) { mark_sump(grid, row); });
        connect(grid, &QTableWidget::currentCellChanged, this, [this] { show_sump_grids(); });
    }
    // The bar that holds the focus is named as the one the user moves: 1 for the width, 2 for the
    // length. A change that reaches a bar without the focus passes 0, and then neither leads.
    connect(tb_SandFilterWidth, &QSlider::valueChanged, this, [this] {
        if (!filling_)
            as_step(tb_SandFilterWidth, [this] { filter_changed(tb_SandFilterWidth->hasFocus() ? 1 : 0); });
    });
    connect(tb_SandFilterLength, &QSlider::valueChanged, this, [this] {
        if (!filling_)
            as_step(tb_SandFilterLength, [this] { filter_changed(tb_SandFilterLength->hasFocus() ? 2 : 0); });
    });
    connect(se_SandFilterMinArea, &QSpinBox::valueChanged, this, [this](int area) {
        if (!filling_)
            as_step(se_SandFilterMinArea, [area] { Form1.se_SandFilterMinArea = area; });
    });
    // The sub-page shown is the variant of the plant the project has (drainage field or
    // sand filter): a change of it is kept like the other values.
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int index) {
        // The index is -1 when a tab widget has no page, which is no variant to store.
        if (!filling_ && index >= 0)
            as_step(PageControl2, [index] { Form1.PageControl2.ActivePageIndex = index; });
    });
}

// Shared by the mouse press and the Space key. sump_grid_click() changes the marks in Form1, told
// by its first argument which manhole is meant, and the cells are then redrawn from there.
void TreatmentPlantPage::mark_sump(QTableWidget *grid, int row)
{
    as_step(grid, [this, grid, row] {
        sump_grid_click(grid == sg_FirstSump, row);
        show_sump_grids();
    });
}

// Steps are joined by their key. With typing_ at 4, each move of the length bar gives "plant
// tb_DrainageTrenchLength 4"; once a watched control loses the focus typing_ is 5, and the next
// move starts a new step. The control needs its own object name, or its changes would share a key
// with another's.
void TreatmentPlantPage::as_step(QObject *control, const std::function<void()> &change)
{
    // The keys and the moves of one control while it keeps the focus make one step.
    run_settings_step(step_name(), change, QStringLiteral("plant %1 %2").arg(control->objectName()).arg(typing_));
}

// The copying is handed to take_plant_controls() as a callback, and Form1 may afterwards hold
// another text than the one typed. Only fields that differ are written, since setText() moves the
// cursor to the end and clears the field's undo history. A listed name with no field on the page
// is passed over.
void TreatmentPlantPage::take_controls()
{
    take_plant_controls([this] { take_each_control(); });
    // A number refused shows the text kept.
    for (const PlantNumberField &field : plant_number_fields())
        if (auto *edit = findChild<QLineEdit *>(QString::fromLatin1(field.name)); edit && edit->text() != Form1.*field.text)
            edit->setText(Form1.*field.text);
}

// The plain copy from controls to Form1, to be reached through take_controls() so that refused
// numbers are handled. The bed count, the least length, the filter's bars and area, and the
// sub-page are left out because their own handlers store them. A control added here needs its line
// in show_state() too.
void TreatmentPlantPage::take_each_control()
{
    Form1.tb_DrainageTrenchAmount = tb_DrainageTrenchAmount->value();
    Form1.tb_DrainageTrenchLength = tb_DrainageTrenchLength->value();
    Form1.cb_IsEndBar = cb_IsEndBar->isChecked();
    Form1.cb_DrainageEndBar = cb_DrainageEndBar->isChecked();
    Form1.e_DistanceBetweenPipes = e_DistanceBetweenPipes->text();
    Form1.e_SandLayerHeight = e_SandLayerHeight->text();
    Form1.e_GravelLayerHeight = e_GravelLayerHeight->text();
    Form1.cb_MarkDrainageLayersOnDrawing = cb_MarkDrainageLayersOnDrawing->isChecked();
    Form1.cb_DrainagePiezometer = cb_DrainagePiezometer->isChecked();
    Form1.cb_SandFilterAutoCorrect = cb_SandFilterAutoCorrect->isChecked();
    Form1.e_VentLength = e_VentLength->text();
    Form1.e_ElectrLength = e_ElectrLength->text();
    Form1.rb_VentWallInside = rb_VentWallInside->isChecked();
    Form1.rb_VentWallOutside = rb_VentWallOutside->isChecked();
    Form1.cb_VentMast = cb_VentMast->isChecked();
}

// Fills the whole page from Form1, then makes the marks and figures again. It is not purely a
// display step: filter_changed() at its end writes the filter bars' values back to Form1, as their
// ranges have clamped them.
void TreatmentPlantPage::show_state()
{
    filling_ = true;
    PageControl2->setCurrentIndex(Form1.PageControl2.ActivePageIndex);
    tb_DrainageTrenchAmount->setValue(Form1.tb_DrainageTrenchAmount);
    tb_DrainageTrenchLength->setValue(Form1.tb_DrainageTrenchLength);
    // The minimum is set before the value, which would otherwise be clamped against the minimum of
    // the previous state.
    se_DrainageBedsAmount->setMinimum(drainage_beds_minimum);
    se_DrainageBedsAmount->setValue(Form1.se_DrainageBedsAmount);
    se_DrainageMinLength->setValue(Form1.se_DrainageMinLength);
    cb_IsEndBar->setChecked(Form1.cb_IsEndBar);
    cb_DrainageEndBar->setChecked(Form1.cb_DrainageEndBar);
    // setChecked() sends no clicked signal, so the handler that enables this box does not run and
    // the state is set here as well.
    cb_DrainageEndBar->setEnabled(Form1.cb_IsEndBar);
    e_DistanceBetweenPipes->setText(Form1.e_DistanceBetweenPipes);
    e_SandLayerHeight->setText(Form1.e_SandLayerHeight);
    e_GravelLayerHeight->setText(Form1.e_GravelLayerHeight);
    cb_MarkDrainageLayersOnDrawing->setChecked(Form1.cb_MarkDrainageLayersOnDrawing);
    cb_DrainagePiezometer->setChecked(Form1.cb_DrainagePiezometer);
    tb_SandFilterWidth->setValue(Form1.tb_SandFilterWidth);
    tb_SandFilterLength->setValue(Form1.tb_SandFilterLength);
    se_SandFilterMinArea->setValue(Form1.se_SandFilterMinArea);
    cb_SandFilterAutoCorrect->setChecked(Form1.cb_SandFilterAutoCorrect);
    e_VentLength->setText(Form1.e_VentLength);
    e_ElectrLength->setText(Form1.e_ElectrLength);
    // Qt ignores unchecking the checked button of an exclusive pair, so the switch is made by the
    // button set to true. Going from inside to outside, the first line does nothing and the second
    // moves the choice.
    rb_VentWallInside->setChecked(Form1.rb_VentWallInside);
    rb_VentWallOutside->setChecked(Form1.rb_VentWallOutside);
    cb_VentMast->setChecked(Form1.cb_VentMast);
    // filling_ is a plain flag, not a counter, and filter_changed() sets and clears it itself. It
    // therefore runs after the filling is over; called in the middle, it would end the guard too
    // early.
    filling_ = false;
    show_sump_grids();
    aktual();
    filter_changed(0);
}

// Makes the drainage figures again from Form1, so changed controls have to be taken first. The
// rows shown follow the bar itself: at 3, rows 0 to 2 of both grids are seen and rows 3 to 5 are
// hidden.
void TreatmentPlantPage::aktual()
{
    // The row height of the grids goes into the calculation, which gives back the height for both
    // grids along with the size of the sketch.
    const DrainageFigures f = drainage_figures(sg_FirstSump->verticalHeader()->defaultSectionSize());
    l_DrainageDimensions->setText(f.dimensions);
    // At least one pixel each way, as the calculation may give 0 and Qt refuses negative sizes.
    Shape1->setFixedSize(std::max(f.shape_width, 1), std::max(f.shape_height, 1));
    sg_FirstSump->setFixedHeight(f.grids_height);
    sg_LastSump->setFixedHeight(f.grids_height);
    // The rows below the drain lines are out of sight, and out of the keys' way.
    for (QTableWidget *grid : {sg_FirstSump, sg_LastSump})
        for (int r = 0; r < grid->rowCount(); ++r)
            grid->setRowHidden(r, r >= tb_DrainageTrenchAmount->value());
    l_DrainageRealLength->setText(f.real_length);
    show_red(l_DrainageRealLength, f.red);
}

// Stores both bars, has the filter worked out and shows the outcome. The focus argument names the
// bar being moved, 1 for the width and 2 for the length; any other number means neither, as when
// the page is filled or translated.
void TreatmentPlantPage::filter_changed(int focus)
{
    Form1.tb_SandFilterWidth = tb_SandFilterWidth->value();
    Form1.tb_SandFilterLength = tb_SandFilterLength->value();
    // The leading colons are needed: inside the class the plain name means this method, which
    // hides the free function.
    const FilterFigures f =
        ::filter_changed(focus == 1 ? FilterBar::Width : focus == 2 ? FilterBar::Length : FilterBar::None);
    // The calculation may have changed the width or length in Form1, so the bars are set from it
    // again. Without the flag, setValue() would send valueChanged and start another step from
    // within this one.
    filling_ = true;
    tb_SandFilterWidth->setValue(Form1.tb_SandFilterWidth);
    tb_SandFilterLength->setValue(Form1.tb_SandFilterLength);
    filling_ = false;
    l_SandFilterDimensions->setText(f.dimensions);
    Shape2->setFixedSize(f.shape_width, f.shape_height);
    l_SandFilterRealArea->setText(f.real_area);
    show_red(l_SandFilterRealArea, f.red);
}

// Draws both grids from the marks in Form1: "+" on green for a marked line, an empty yellow cell
// for the others. All six rows are drawn, hidden ones too, so a row that aktual() brings back into
// sight is already right.
void TreatmentPlantPage::show_sump_grids()
{
    for (const auto &[grid, marks] : {std::pair{sg_FirstSump, &Form1.sg_FirstSump}, std::pair{sg_LastSump, &Form1.sg_LastSump}}) {
        // The line under the keys' cursor shows a darker shade while the grid has the focus.
        const int cursor = grid->hasFocus() ? grid->currentRow() : -1;
        for (int r = 0; r < 6; ++r) {
            QTableWidgetItem *item = grid->item(r, 0);
            const bool marked = (*marks)[std::size_t(r)];
            item->setText(marked ? QStringLiteral("+") : QString());
            // Without the focus the cursor is -1, which no row equals, so no line gets the darker
            // shade.
            if (r == cursor)
                item->setBackground(marked ? QColor(0, 150, 0) : QColor(230, 170, 0));
            else
                item->setBackground(marked ? Qt::green : Qt::yellow);
        }
    }
}

// Filled afresh at each showing, so values that changed in Form1 while the page was out of sight
// are seen.
void TreatmentPlantPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    show_state();
}

// Serves the window, the number fields, the bars, the spin boxes and the grids at once. Returning
// true swallows the event; false lets the watched control handle it as usual.
bool TreatmentPlantPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only the texts made by the calculations are renewed here. The event is passed on, since it
    // belongs to the whole window.
    if (watched == window() && event->type() == window_translated_event()) {
        aktual();
        filter_changed(0);
        return false;
    }
    // The filter sees the event before the control does. The editingFinished that a text field
    // sends on losing the focus therefore already carries the new number, and does not join a step
    // made earlier with Enter.
    if (event->type() == QEvent::FocusOut)
        ++typing_;
    // Qt has moved the focus before it sends these events, so hasFocus() in show_sump_grids()
    // already gives the new state. The event itself still goes on to the grid.
    if ((watched == sg_FirstSump || watched == sg_LastSump) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        show_sump_grids();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == sg_FirstSump || watched == sg_LastSump)
        return sump_grid_key(static_cast<QTableWidget *>(watched), key);
    if (auto *e = qobject_cast<QLineEdit *>(watched)) {
        // Tab and Shift+Tab move the focus on, past the number filter.
        const QString text = key->text();
        // Arrows and function keys carry no text and pass by the size test. Backspace, Enter and
        // Tab do carry one control character, so they have to be named.
        if (text.size() != 1 || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        // A null character means the key is refused and swallowed. The same character back lets
        // the field type it in the normal way.
        const QChar kept = filtr_liczby(text.at(0), e->text());
        if (kept.isNull())
            return true;
        if (kept != text.at(0)) {
            // Another character came back, so it is put in at the cursor, replacing a selection as
            // typing would, and the key pressed is swallowed.
            e->insert(QString(kept));
            return true;
        }
        return false;
    }
    // The arrows across a bar move the focus to the other bar of the same sub-page.
    const bool across_vertical = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
    const bool across_horizontal = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
    // For instance, Left on the upright trench bar moves to the length bar, while Up finds no
    // target and goes on to change the value.
    QWidget *target = nullptr;
    if (watched == tb_DrainageTrenchAmount && across_vertical)
        target = tb_DrainageTrenchLength;
    else if (watched == tb_SandFilterWidth && across_vertical)
        target = tb_SandFilterLength;
    else if (watched == tb_DrainageTrenchLength && across_horizontal)
        target = tb_DrainageTrenchAmount;
    else if (watched == tb_SandFilterLength && across_horizontal)
        target = tb_SandFilterWidth;
    // Keys along a bar's own direction end here, as do those of the spin boxes.
    if (!target)
        return false;
    target->setFocus();
    // Swallowed, because a slider takes all four arrows whatever its direction and would change
    // its value as well.
    return true;
}

// The keys of a manhole's grid: Space marks or unmarks the cursor's line, as a click does.
// Tab and Shift+Tab step through the lines and on out of the grid past its ends, as Tab
// goes through the node grid's cells; Ctrl+Tab and Ctrl+Shift+Tab leave it at once.
bool TreatmentPlantPage::sump_grid_key(QTableWidget *grid, QKeyEvent *key)
{
    // Only these three modifiers count; others, such as the keypad flag, are dropped before the
    // comparison.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key->key() == Qt::Key_Space && mods == Qt::NoModifier) {
        // With no current line, the row is -1 and nothing is marked, but Space is still swallowed.
        if (grid->currentRow() >= 0)
            mark_sump(grid, grid->currentRow());
        return true;
    }
    // focusNextPrevChild() is a protected member of QWidget, so the helper gets it wrapped in a
    // lambda to move the focus out of the grid.
    return grid_tab_key(*grid, *key, false, [this](bool next) { focusNextPrevChild(next); });
}
