/*
 * Builds the print settings dialog, shows the shared settings state in it and writes the user's
 * changes back to that state. A change typically goes into the state first, then a handler works
 * out what follows from it, and show_state puts the whole state back into the controls while their
 * signals are ignored. The page grid shows its marks at once, but the page pictures are drawn in
 * parts from a timer, so the window keeps responding. run lends the drawing to the dialog only
 * while it is open, and accept closes it only when the page range and the numbers hold.
 */
#include "mainwindow/printing/ui/tustawienia_wydruku.h"

#include "core/helpers/number_helpers.h"
#include "files/widgets/ui/text_editors.h"
#include "mainwindow/printing/page_layout.h"
#include "mainwindow/printing/print_job.h"
#include "mainwindow/printing/print_settings_state.h"
#include "platform/printer.h"
#include "platform/ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
TustawieniaWydrukuState &state() { return tustawienia_wydruku; }

// The height of a page's picture in the page grid, pixels, and the most pages the grid
// draws pictures of.
constexpr int page_preview_height = 72;
constexpr int max_page_previews = 64;

// The dialog is passed as the filter, so its eventFilter sees each key before the field does and
// can refuse or replace the character.
QLineEdit *number_edit(QWidget *parent, const char *name, QObject *filter)
{
    auto *e = new LineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->installEventFilter(filter);
    return e;
}

QLabel *named_label(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The buttons of a radio group box (named like the group, which the window translation
// treats as one component with its items).
QButtonGroup *settings_radio_group(QGroupBox *box, QLayout *layout, const char *name, const QStringList &items)
{
    box->setObjectName(QLatin1String(name));
    auto *group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], box);
        b->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        // The button's id is its index, the same number the state and the settings file hold, so
        // reordering the items would change the meaning of stored settings.
        group->addButton(b, i);
        layout->addWidget(b);
    }
    return group;
}

// A number read from the settings file may match no button; the group is then shown with none
// checked.
void check_in_group(QButtonGroup *group, int id)
{
    if (QAbstractButton *b = group->button(id))
        b->setChecked(true);
    else if (QAbstractButton *c = group->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for the moment.
        group->setExclusive(false);
        c->setChecked(false);
        group->setExclusive(true);
    }
}
} // namespace

Ttustawienia_wydruku::Ttustawienia_wydruku(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tustawienia_wydruku"));
    setWindowTitle(QStringLiteral("Drukowanie"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The order in which the tabs are added gives the index kept in the state's PageControl1.
    PageControl1->addTab(scale_page(), QStringLiteral("&Skala"));
    PageControl1->addTab(margins_page(), QStringLiteral("&Marginesy"));
    PageControl1->addTab(other_page(), QStringLiteral("&Inne"));

    b_Print = new QPushButton(QStringLiteral("&Drukuj"), this);
    b_Print->setObjectName(QStringLiteral("b_Print"));
    b_Print->setDefault(true);
    b_Cancel = new QPushButton(QStringLiteral("&Anuluj"), this);
    b_Cancel->setObjectName(QStringLiteral("b_Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_Print);
    buttons->addWidget(b_Cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addWidget(printer_group());
    layout->addLayout(buttons);
    // Uses the control pointers, so it has to come after the pages, the printer group and the
    // buttons are built.
    connect_controls();
    preview_timer_.setSingleShot(true);
    // With an interval of 0 the timer fires once the waiting events are handled. Each shot draws
    // one part, and draw_previews starts the timer again while work is left.
    preview_timer_.setInterval(0);
    connect(&preview_timer_, &QTimer::timeout, this, &Ttustawienia_wydruku::draw_previews);
}

Ttustawienia_wydruku::~Ttustawienia_wydruku() = default;

QWidget *Ttustawienia_wydruku::scale_page()
{
    // Made without a parent: addTab takes the page over.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ts_Scale"));
    auto *group = new QGroupBox(QStringLiteral("Skala"), page);
    group->setObjectName(QStringLiteral("gb_Scale"));
    cb_Fit = new QCheckBox(QStringLiteral("Dopasuj do strony"), group);
    cb_Fit->setObjectName(QStringLiteral("cb_Fit"));
    cb_Auto = new QCheckBox(QStringLiteral("Dobierz automatycznie"), group);
    cb_Auto->setObjectName(QStringLiteral("cb_Auto"));
    e_mm = number_edit(group, "e_mm", this);
    e_jedn = number_edit(group, "e_jedn", this);
    auto *scale = new QHBoxLayout;
    scale->addWidget(e_mm);
    scale->addWidget(named_label("l_mm", QStringLiteral("mm wydruku"), group));
    scale->addWidget(new QLabel(QStringLiteral("="), group));
    scale->addWidget(e_jedn);
    scale->addWidget(named_label("l_jedn", QStringLiteral("jedn. rysunku"), group));
    auto *g = new QVBoxLayout(group);
    g->addWidget(cb_Fit);
    g->addWidget(cb_Auto);
    g->addLayout(scale);

    cb_CenterOnPage = new QCheckBox(QStringLiteral("Wyśrodkuj na stronie"), page);
    cb_CenterOnPage->setObjectName(QStringLiteral("cb_CenterOnPage"));
    sg_kartki = new QTableWidget(page);
    sg_kartki->setObjectName(QStringLiteral("sg_kartki"));
    sg_kartki->horizontalHeader()->hide();
    sg_kartki->verticalHeader()->hide();
    sg_kartki->horizontalHeader()->setDefaultSectionSize(24);
    sg_kartki->verticalHeader()->setDefaultSectionSize(24);
    // The table itself neither edits nor selects; a click or Space changes a mark through
    // eventFilter.
    sg_kartki->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_kartki->setSelectionMode(QAbstractItemView::NoSelection);
    sg_kartki->setToolTip(QStringLiteral("Każda komórka to jedna strona wydruku; drukowane są tylko strony "
                                         "zaznaczone na żółto"));
    // Keys arrive at the table but mouse events at its viewport, so the filter has to be on both.
    sg_kartki->installEventFilter(this);
    sg_kartki->viewport()->installEventFilter(this);

    l_PaperScale = named_label("l_PaperScale", QString(), page);
    l_PaperScale->setProperty("tag", 100); // set by the program
    l_ScaleWarning = named_label("l_ScaleWarning", QString(), page);
    l_ScaleWarning->setProperty("tag", 100);
    l_ScaleWarning->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    l_ScaleWarning->setWordWrap(true);
    l_PagesLeftOut = named_label("l_PagesLeftOut", QString(), page);
    l_PagesLeftOut->setProperty("tag", 100);
    l_PagesLeftOut->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    l_PagesLeftOut->setWordWrap(true);

    // The pages by number, as print dialogs take them, and every page or none at once.
    e_PageRange = new LineEdit(page);
    e_PageRange->setObjectName(QStringLiteral("e_PageRange"));
    e_PageRange->setToolTip(QStringLiteral("Numery stron w kolejności wydruku (kolumnami od lewej, w kolumnie od góry), "
                                           "np. 1-3, 7; Enter zaznacza je"));
    e_PageRange->installEventFilter(this);
    QLabel *range_label = named_label("l_PageRange", QStringLiteral("&Zakres stron:"), page);
    // The buddy lets the label's mnemonic, Alt+Z, move the focus to the range field.
    range_label->setBuddy(e_PageRange);
    b_AllPages = new QPushButton(QStringLiteral("&Wszystkie"), page);
    b_AllPages->setObjectName(QStringLiteral("b_AllPages"));
    // An auto-default button becomes the dialog's default while it has the focus, and Enter would
    // then press it instead of b_Print.
    b_AllPages->setAutoDefault(false);
    b_NoPages = new QPushButton(QStringLiteral("Żad&ne"), page);
    b_NoPages->setObjectName(QStringLiteral("b_NoPages"));
    b_NoPages->setAutoDefault(false);
    auto *range = new QHBoxLayout;
    range->addWidget(range_label);
    range->addWidget(e_PageRange, 1);
    range->addWidget(b_AllPages);
    range->addWidget(b_NoPages);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addWidget(l_PaperScale);
    layout->addWidget(l_ScaleWarning);
    layout->addWidget(cb_CenterOnPage);
    layout->addWidget(named_label("l_Pages", QStringLiteral("Wybierz stronę(y) do wydruku:"), page));
    layout->addWidget(sg_kartki);
    layout->addLayout(range);
    layout->addWidget(l_PagesLeftOut);
    return page;
}

QWidget *Ttustawienia_wydruku::margins_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ts_Margins"));
    e_ml = number_edit(page, "e_ml", this);
    e_mr = number_edit(page, "e_mr", this);
    e_mt = number_edit(page, "e_mt", this);
    e_md = number_edit(page, "e_md", this);
    auto *form = new QFormLayout;
    form->addRow(named_label("l_ml", QStringLiteral("Lewy [mm]:"), page), e_ml);
    form->addRow(named_label("l_mr", QStringLiteral("Prawy [mm]:"), page), e_mr);
    form->addRow(named_label("l_mt", QStringLiteral("Górny [mm]:"), page), e_mt);
    form->addRow(named_label("l_md", QStringLiteral("Dolny [mm]:"), page), e_md);
    auto *box = new QGroupBox(QStringLiteral("Drukuj granice rysunku jako: "), page);
    auto *radios = new QVBoxLayout(box);
    rg_Borders = settings_radio_group(box, radios, "rg_Borders",
                                      {QStringLiteral("krzyżyki w narożnikach"), QStringLiteral("obramowanie"),
                                       QStringLiteral("nie drukuj granic")});
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(box);
    layout->addStretch();
    return page;
}

QWidget *Ttustawienia_wydruku::other_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ts_Other"));
    cb_PrintMode = new QComboBox(page);
    cb_PrintMode->setObjectName(QStringLiteral("cb_PrintMode"));
    // The position in the list is the number stored in cb_PrintMode; cb_PrintModeChange treats
    // anything above 0 as allowing black and white.
    cb_PrintMode->addItems({QStringLiteral("Wektorowa (zalecana)"), QStringLiteral("Rastrowa")});
    auto *box = new QGroupBox(QStringLiteral("Grubość linii "), page);
    auto *radios = new QHBoxLayout(box);
    rg_PenWidth = settings_radio_group(box, radios, "rg_PenWidth",
                                       {QStringLiteral("jak warstwy"), QStringLiteral("stała [piksel]:")});
    se_PenWidth = new QSpinBox(box);
    se_PenWidth->setObjectName(QStringLiteral("se_PenWidth"));
    se_PenWidth->setRange(1, 15);
    // Placed beside "stała [piksel]:", the choice that enables it.
    radios->addWidget(se_PenWidth);
    cb_BlacknWhite = new QCheckBox(QStringLiteral("Wydruk czarno-biały"), page);
    cb_BlacknWhite->setObjectName(QStringLiteral("cb_BlacknWhite"));
    cb_PrintToFile = new QCheckBox(QStringLiteral("Wydruk do pliku"), page);
    cb_PrintToFile->setObjectName(QStringLiteral("cb_PrintToFile"));
    auto *layout = new QVBoxLayout(page);
    auto *mode = new QHBoxLayout;
    mode->addWidget(named_label("l_PrintMode", QStringLiteral("Metoda wydruku: "), page));
    mode->addWidget(cb_PrintMode);
    layout->addLayout(mode);
    layout->addWidget(box);
    layout->addWidget(cb_BlacknWhite);
    layout->addWidget(cb_PrintToFile);
    layout->addStretch();
    return page;
}

QWidget *Ttustawienia_wydruku::printer_group()
{
    auto *group = new QGroupBox(QStringLiteral("Bieżąca drukarka "), this);
    group->setObjectName(QStringLiteral("gb_Printer"));
    l_CurrentPrinter = new QLabel(group);
    l_CurrentPrinter->setObjectName(QStringLiteral("l_CurrentPrinter"));
    b_PrinterSetup = new QPushButton(QStringLiteral("Zmień..."), group);
    b_PrinterSetup->setObjectName(QStringLiteral("b_PrinterSetup"));
    b_PrinterSetup->setToolTip(QStringLiteral("Ustawienia drukarki"));
    se_Copies = new LineEdit(group);
    se_Copies->setObjectName(QStringLiteral("se_Copies"));
    // The copy count goes through the same key filter as the number fields, but eventFilter picks
    // filtr_calkowitej for it.
    se_Copies->installEventFilter(this);
    auto *layout = new QGridLayout(group);
    layout->addWidget(l_CurrentPrinter, 0, 0);
    layout->addWidget(b_PrinterSetup, 0, 1);
    layout->addWidget(named_label("l_Copies", QStringLiteral("Liczba kopii [szt.]:"), group), 1, 0);
    layout->addWidget(se_Copies, 1, 1);
    return group;
}

void Ttustawienia_wydruku::connect_controls()
{
    // Wraps a change so that it fits a signal with any arguments. It does nothing while show_state
    // is filling the controls or when there is no drawing, since the handlers dereference
    // drawing_. It ends with show_state because a handler may change the state behind other
    // controls too.
    const auto after = [this](auto change) {
        return [this, change](auto...) {
            if (showing_ || !drawing_)
                return;
            change();
            show_state();
        };
    };
    connect(cb_Fit, &QCheckBox::clicked, this, after([this] {
                state().cb_Fit = cb_Fit->isChecked();
                cb_FitClick(*drawing_);
            }));
    connect(cb_Auto, &QCheckBox::clicked, this, after([this] {
                state().cb_Auto = cb_Auto->isChecked();
                cb_AutoClick(*drawing_);
            }));
    connect(cb_CenterOnPage, &QCheckBox::clicked, this,
            after([this] { state().cb_CenterOnPage = cb_CenterOnPage->isChecked(); }));
    // Both texts are stored whichever was edited, so e_mmChange works on the pair as it is shown.
    for (QLineEdit *scale : {e_mm, e_jedn})
        connect(scale, &QLineEdit::textEdited, this, after([this] {
                    state().e_mm = e_mm->text();
                    state().e_jedn = e_jedn->text();
                    e_mmChange(*drawing_);
                }));
    QLineEdit *margins[] = {e_ml, e_mr, e_mt, e_md};
    QString TustawieniaWydrukuState::*fields[] = {&TustawieniaWydrukuState::e_ml, &TustawieniaWydrukuState::e_mr,
                                                  &TustawieniaWydrukuState::e_mt, &TustawieniaWydrukuState::e_md};
    // Margins are only stored while typing, without a handler or a redraw; accept checks them.
    // textEdited is not sent by setText, so no showing_ test is needed. The member pointer is
    // copied into the lambda, as the arrays end with this function.
    for (int i = 0; i < 4; ++i)
        connect(margins[i], &QLineEdit::textEdited, this,
                [this, f = fields[i]](const QString &text) { state().*f = text; });
    // currentChanged is also sent when show_state sets the tab; the showing_ test in the wrapper
    // keeps that from starting another round.
    connect(PageControl1, &QTabWidget::currentChanged, this, after([this] {
                state().PageControl1 = PageControl1->currentIndex();
                PageControl1Change(*drawing_);
            }));
    connect(rg_Borders, &QButtonGroup::idClicked, this, after([this] { state().rg_Borders = rg_Borders->checkedId(); }));
    connect(cb_PrintMode, &QComboBox::activated, this, after([this] {
                state().cb_PrintMode = cb_PrintMode->currentIndex();
                cb_PrintModeChange();
            }));
    connect(rg_PenWidth, &QButtonGroup::idClicked, this, after([this] {
                state().rg_PenWidth = rg_PenWidth->checkedId();
                rg_PenWidthClick();
            }));
    // valueChanged, unlike the clicked signals, also answers to setValue, so this too depends on
    // the showing_ test.
    connect(se_PenWidth, &QSpinBox::valueChanged, this, after([this] { state().se_PenWidth = se_PenWidth->value(); }));
    connect(cb_BlacknWhite, &QCheckBox::clicked, this,
            after([this] { state().cb_BlacknWhite = cb_BlacknWhite->isChecked(); }));
    connect(cb_PrintToFile, &QCheckBox::clicked, this,
            after([this] { state().cb_PrintToFile = cb_PrintToFile->isChecked(); }));
    connect(se_Copies, &QLineEdit::textEdited, this, [](const QString &text) { state().se_Copies = text; });
    // Sent on Enter or when the field loses the focus, so an empty or zero count turns into 1 only
    // then and not in the middle of typing.
    connect(se_Copies, &QLineEdit::editingFinished, this, after([] { se_CopiesExit(); }));
    connect(b_PrinterSetup, &QPushButton::clicked, this, after([this] { b_PrinterSetupClick(*drawing_); }));
    for (auto [button, marked] : {std::pair{b_AllPages, true}, std::pair{b_NoPages, false}})
        connect(button, &QPushButton::clicked, this, [this, marked = marked] {
            // Only the marks change, so the grid is shown again without drawing the pictures anew.
            state().mark_all_pages(marked);
            show_grid(false);
        });
    connect(b_Print, &QPushButton::clicked, this, &Ttustawienia_wydruku::accept);
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Shows the dialog modally and returns true when the user chose to print; the choices themselves
// are left in the shared state. The drawing is kept as a pointer and the lists as a copy of their
// pointers, so what they point to has to outlive this call.
bool Ttustawienia_wydruku::run(const DXF_Object &drawing, const std::vector<Entity_List *> &lists)
{
    drawing_ = &drawing;
    lists_ = lists;
    state().b_PrinterSetup_enabled = true; // without a printer: the PDF file's paper
    show_state();
    const bool printed = exec() == QDialog::Accepted;
    // Comes before the pointer is dropped, so no later timer shot draws from a drawing that is no
    // longer lent.
    stop_previews();
    drawing_ = nullptr;
    lists_.clear();
    pages_.clear();
    return printed;
}

// Each failing step reports the problem and returns, which leaves the window open. A range that
// differs only in writing, such as "1-3,7" against "1-3, 7", is simply parsed again and gives the
// same marks.
void Ttustawienia_wydruku::accept()
{
    // A range typed and not yet taken is what the user means to print.
    if (e_PageRange->text().trimmed() != state().page_range() && !take_page_range())
        return;
    // Covers a count that was typed but not yet settled by editingFinished.
    se_CopiesExit();
    if (!sprawdz_pola_wydruku()) {
        // The state already has the last valid texts in place of the rejected ones; this brings
        // them into the fields before the user tries again.
        show_state();
        return;
    }
    QDialog::accept();
}

// Copies the whole state into the controls, in this direction only. showing_ makes the signals
// this sets off do nothing; without it, they would write controls that are only partly updated
// back into the state.
void Ttustawienia_wydruku::show_state()
{
    showing_ = true;
    const TustawieniaWydrukuState &t = state();
    cb_Fit->setChecked(t.cb_Fit);
    cb_Auto->setChecked(t.cb_Auto);
    cb_Auto->setEnabled(t.cb_Auto_enabled);
    cb_CenterOnPage->setChecked(t.cb_CenterOnPage);
    cb_CenterOnPage->setEnabled(t.cb_CenterOnPage_enabled);
    const bool scale_on = t.scale_enabled && !t.cb_Auto;
    // setText moves the cursor to the end, so equal texts are left alone. Typing in the middle of
    // e_mm ends up here after each key and would otherwise lose its place.
    for (auto [edit, text] : {std::pair{e_mm, t.e_mm}, std::pair{e_jedn, t.e_jedn}, std::pair{e_ml, t.e_ml},
                              std::pair{e_mr, t.e_mr}, std::pair{e_mt, t.e_mt}, std::pair{e_md, t.e_md},
                              std::pair{se_Copies, t.se_Copies}})
        if (edit->text() != text)
            edit->setText(text);
    e_mm->setEnabled(scale_on);
    e_jedn->setEnabled(scale_on);
    if (PageControl1->currentIndex() != t.PageControl1)
        PageControl1->setCurrentIndex(t.PageControl1);
    check_in_group(rg_Borders, t.rg_Borders);
    // A stored number outside the list shows as no choice, -1, while the state keeps the number.
    cb_PrintMode->setCurrentIndex(t.cb_PrintMode >= 0 && t.cb_PrintMode < cb_PrintMode->count() ? t.cb_PrintMode : -1);
    check_in_group(rg_PenWidth, t.rg_PenWidth);
    se_PenWidth->setValue(t.se_PenWidth);
    se_PenWidth->setEnabled(t.se_PenWidth_enabled);
    cb_BlacknWhite->setChecked(t.cb_BlacknWhite);
    cb_BlacknWhite->setEnabled(t.cb_BlacknWhite_enabled);
    // When the control is off, the box shows as checked whatever the state holds; the user's own
    // choice stays in cb_PrintToFile.
    cb_PrintToFile->setChecked(t.cb_PrintToFile || !t.cb_PrintToFile_enabled);
    cb_PrintToFile->setEnabled(t.cb_PrintToFile_enabled);
    l_CurrentPrinter->setText(t.l_CurrentPrinter);
    l_PaperScale->setText(t.l_PaperScale);
    l_ScaleWarning->setText(t.l_ScaleWarning);
    l_ScaleWarning->setVisible(!t.l_ScaleWarning.isEmpty());
    l_PagesLeftOut->setText(t.l_PagesLeftOut);
    l_PagesLeftOut->setVisible(!t.l_PagesLeftOut.isEmpty());
    b_PrinterSetup->setEnabled(t.b_PrinterSetup_enabled);
    // The change just made may alter what lies on each page, so the pictures are started over.
    show_grid(true);
    showing_ = false;
}

// With redraw, the pictures are dropped and begun again and the cells take the picture's size.
// Without it, the finished pictures stay and only the marks and the range text are brought up to
// date.
void Ttustawienia_wydruku::show_grid(bool redraw)
{
    const StringGridState &grid = state().sg_kartki;
    const int cells = grid.col_count() * grid.row_count();
    if (redraw) {
        stop_previews();
        pages_.clear();
        // A grid of very many pages shows its marks only.
        if (drawing_ && cells > 0 && cells <= max_page_previews) {
            // The first page's preview is made before the table is laid out because its size sets
            // the size of the cells. An empty size drops the preview and leaves pages_ empty, so
            // the grid shows marks alone, as it does above 64 cells: 8 by 8 gets pictures, 9 by 8
            // does not.
            preview_ = std::make_unique<PagePreview>(*drawing_, lists_, 0, 0, page_preview_height);
            if (preview_->size().isEmpty())
                preview_.reset();
            else
                pages_.resize(size_t(cells));
        }
        const QSize size = preview_ ? preview_->size() : QSize(24, 24);
        // A picture 50 wide and 72 high gives sections of 56 by 78. With 6 columns and 3 rows the
        // minimum size below is then 4 * 56 + 4 = 228 by 2 * 78 + 4 = 160.
        sg_kartki->horizontalHeader()->setDefaultSectionSize(size.width() + 6);
        sg_kartki->verticalHeader()->setDefaultSectionSize(size.height() + 6);
        sg_kartki->setIconSize(size);
        // Room for a few pages at least; more scroll.
        sg_kartki->setMinimumSize(std::min(grid.col_count(), 4) * (size.width() + 6) + 4,
                                  std::min(grid.row_count(), 2) * (size.height() + 6) + 4);
    }
    // The counts come first, as items can be put only into cells the table has.
    sg_kartki->setColumnCount(grid.col_count());
    sg_kartki->setRowCount(grid.row_count());
    for (int c = 0; c < grid.col_count(); ++c)
        for (int r = 0; r < grid.row_count(); ++r)
            show_cell(c, r);
    show_page_range();
    // The first part is drawn right away, after the cells exist that take the finished pictures;
    // the timer does the rest.
    if (redraw)
        draw_previews();
}

void Ttustawienia_wydruku::show_page_range()
{
    // Writes the range in its normal form, so an accepted "3, 1-2" comes back as "1-3". A text
    // typed but not yet taken is replaced.
    e_PageRange->setText(state().page_range());
    e_PageRange->setCursorPosition(0); // a long range shows from its first pages
}

bool Ttustawienia_wydruku::take_page_range()
{
    QString message;
    // A refused text leaves the marks and the field as they are, and the focus goes back to the
    // field for correcting it.
    if (!state().mark_page_range(e_PageRange->text(), &message)) {
        platform::ui().warning(message);
        e_PageRange->setFocus();
        return false;
    }
    show_grid(false);
    return true;
}

// One step of drawing, called by show_grid and then by the timer. preview_ is the page in progress
// and next_preview_ its index in pages_. The loop moves from page to page until draw_some reports
// work left; then it starts the timer and returns, so waiting events are handled before the same
// page goes on.
void Ttustawienia_wydruku::draw_previews()
{
    const StringGridState &grid = state().sg_kartki;
    std::size_t budget = page_preview_part;
    while (preview_ && drawing_) {
        if (preview_->draw_some(budget)) {
            preview_timer_.start();
            return;
        }
        const int rows = std::max(grid.row_count(), 1);
        // The index counts column by column, as in show_cell: with 3 rows, index 7 is column 7 / 3
        // = 2 and row 7 % 3 = 1.
        const int column = int(next_preview_) / rows;
        const int row = int(next_preview_) % rows;
        pages_[next_preview_] = QPixmap::fromImage(preview_->image());
        show_cell(column, row);
        // After the last page preview_ stays empty, which ends the loop with the timer not started
        // again.
        preview_.reset();
        if (++next_preview_ < pages_.size())
            preview_ = std::make_unique<PagePreview>(*drawing_, lists_, int(next_preview_) / rows,
                                                     int(next_preview_) % rows, page_preview_height);
    }
}

// Drops the page in progress and sets the index back to the first page. The finished pictures in
// pages_ are left alone; both callers clear them afterwards.
void Ttustawienia_wydruku::stop_previews()
{
    preview_timer_.stop();
    preview_.reset();
    next_preview_ = 0;
}

void Ttustawienia_wydruku::show_cell(int column, int row)
{
    const StringGridState &grid = state().sg_kartki;
    // The table takes the row first, the state the column first. Items are made on first use and
    // belong to the table.
    QTableWidgetItem *item = sg_kartki->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        sg_kartki->setItem(row, column, item);
    }
    // The fill shows the mark; the page's drawing lies over it.
    item->setBackground(grid.cell(column, row) == QLatin1String("+") ? QColor(Qt::yellow) : QColor(Qt::white));
    // When no pictures are kept, pages_ is empty and the invalid QVariant removes a picture shown
    // earlier. A page still waiting to be drawn has a null pixmap in its place.
    const size_t at = size_t(column) * size_t(grid.row_count()) + size_t(row);
    item->setData(Qt::DecorationRole, at < pages_.size() ? QVariant(pages_[at]) : QVariant());
}

void Ttustawienia_wydruku::toggle_current_page()
{
    // Both are -1 when the table has no current cell; toggle_page ignores that, and the test below
    // keeps show_cell from being called with it.
    const int column = sg_kartki->currentColumn();
    const int row = sg_kartki->currentRow();
    state().toggle_page(column, row);
    if (column >= 0 && row >= 0)
        show_cell(column, row);
    show_page_range();
}

// Sees events before their widgets do; returning true swallows one, and the rest go on to QDialog.
// It takes clicks and Space for the page grid, Enter for the range field, and typed characters for
// the number fields and the copy count.
bool Ttustawienia_wydruku::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched == sg_kartki->viewport()) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        const QModelIndex index = sg_kartki->indexAt(at);
        if (index.isValid()) {
            // Makes the clicked page the current cell, which toggle_current_page reads; Space
            // afterwards toggles the same page.
            sg_kartki->setCurrentCell(index.row(), index.column());
            toggle_current_page();
        }
        // The release is swallowed even when it hits no cell.
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == sg_kartki && key->key() == Qt::Key_Space) {
            toggle_current_page();
            return true;
        }
        // Enter in the range marks its pages; it does not print.
        if (watched == e_PageRange) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                take_page_range();
                return true;
            }
            // The range needs commas and dashes, so it leaves here, before the number filter
            // below.
            return QDialog::eventFilter(watched, event);
        }
        auto *field = qobject_cast<QLineEdit *>(watched);
        const QString typed = key->text();
        // Only a single printable character is filtered, so Backspace, arrows and Ctrl shortcuts
        // pass. Pasted text is therefore judged later, by sprawdz_pola_wydruku and copies.
        if (field && typed.size() == 1 && typed[0].isPrint()) {
            // A null result means the character is refused and the key swallowed; a different one
            // is put in place of what was typed. The number filter is also given the text already
            // in the field.
            const QChar taken = field == se_Copies ? filtr_calkowitej(typed[0]) : filtr_liczby(typed[0], field->text());
            if (taken.isNull())
                return true;
            if (taken != typed[0]) {
                // insert puts the replacement at the cursor, and textEdited runs the handler from
                // connect_controls that takes the field's text into the state. The typed key is
                // then swallowed so that it is not entered as well.
                field->insert(QString(taken));
                emit field->textEdited(field->text());
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
