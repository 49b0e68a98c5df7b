/*
 * Builds the options dialog and moves values between its controls and the state object `topcje`.
 * The builder helpers, such as check() and edit(), each make a control and add a pair of closures
 * to bindings_; load() runs the one half to fill the controls, store() the other to take them
 * back. OK, Open, Save, Save as and the clearing of the settings file call store() before they act
 * on the state, and numbers_ok() then guards the three that apply or save. While loading_ is set,
 * the toggle handlers stay quiet, and load() brings the enabled states up to date once at its end.
 */
#include "files/ui/ttopcje.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/state/option_controls.h"
#include "core/state/topcje_state.h"
#include "files/language/caption_table.h"
#include "files/language/option_copy_links.h"
#include "files/language/ui/window_translator.h"
#include "files/options_dialog/topcje_actions.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "files/ui/option_grid.h"
#include "files/ui/ttkolory.h"
#include "files/ui/ttmedia.h"
#include "files/widgets/ui/text_editors.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <array>

namespace {

// The tree: page index and caption of each node, a child after its parent.
struct TreeNode {
    // The index in PageControl1, not the place in the tree: node 0 shows page 9.
    int page;
    const char *caption;
    int parent; // index of the parent node, -1 for a top node
};
// A parent must stand before its children, as build_tree() looks it up among the items already
// made. The parent numbers, personnel_node and value_lists_node all count entries of this table,
// so a new entry shifts those after it: "Listy danych" is entry 12 here but page 10.
const std::array<TreeNode, 17> tree_nodes{{
    {9, "Użytkownik", -1},
    {16, "Kadra", 0},
    {0, "Rysunek", -1},
    {7, "Warstwy", 2},
    {1, "Tabela", 2},
    {3, "Czcionki", 2},
    {2, "Linie", 2},
    {12, "Parametry profilu", 2},
    {13, "Parametry profilu 2", 2},
    {5, "Tabela \"Dane\"", -1},
    {8, "Autouzupełnianie", 9},
    {14, "Parametry tabeli", 9},
    {10, "Listy danych", -1},
    {6, "Przekrój", -1},
    {11, "Bezpieczeństwo", -1},
    {15, "Ostrzeżenia", -1},
    {4, "Inne", -1},
}};

// The label before a control, named after it ("lb_" and the control's name) so that the
// language file translates it; none for an empty text.
void add_caption(QBoxLayout *line, const char *name, const QString &text)
{
    if (text.isEmpty())
        return;
    auto *caption = new QLabel(text);
    caption->setObjectName(QStringLiteral("lb_") + QString::fromLatin1(name));
    line->addWidget(caption);
}

void set_panel_colour(QPushButton *panel, const QColor &colour)
{
    panel->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid gray; padding: 3px; }")
                             .arg(colour.name()));
    // The colour is also kept as a property, because the click handler and the store half of the
    // binding read it from there and not from the style sheet.
    panel->setProperty("colour", colour);
}

} // namespace

// The order of the steps matters: grid_rules() works on the grid widgets, so the pages must be
// built first, and select_node() needs the finished tree and its connected signal to bring up a
// page. load() comes last, when every control it fills has been made.
Ttopcje::Ttopcje(QWidget *parent) : QDialog(parent), lines_(initial_line_grid()), bands_(initial_band_grid())
{
    setObjectName(QStringLiteral("topcje"));
    setWindowTitle(QStringLiteral("Konfiguracja"));
    tkolory = new Ttkolory(this);
    tMedia = new TtMedia(this);

    tv_Config = new QTreeWidget(this);
    tv_Config->setObjectName(QStringLiteral("tv_Config"));
    tv_Config->setHeaderHidden(true);
    tv_Config->setMinimumWidth(195);
    tv_Config->setMaximumWidth(240);
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    build_pages();
    build_tree();
    grid_rules();

    auto *middle = new QHBoxLayout;
    middle->addWidget(tv_Config);
    middle->addWidget(PageControl1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(middle, 1);
    build_buttons(layout);
    resize(900, 640);

    connect(tv_Config, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { page_changed(item); });
    // Node 2 is "Rysunek", whose page is 0.
    select_node(2);
    show_value_list(topcje.cb_listy);
    load();
}

Ttopcje::~Ttopcje() = default;

// ---- bound controls ----

QBoxLayout *Ttopcje::row(QBoxLayout *layout)
{
    auto *line = new QHBoxLayout;
    layout->addLayout(line);
    return line;
}

QWidget *Ttopcje::page(const char *name)
{
    auto *widget = new QWidget;
    widget->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(widget);
    layout->setAlignment(Qt::AlignTop);
    // The page's index is its place in the order of these calls, and tree_nodes refers to it by
    // that index, so pages can't be reordered without changing the table.
    PageControl1->addWidget(widget);
    return widget;
}

QGroupBox *Ttopcje::group(QBoxLayout *layout, const char *name, const QString &caption)
{
    auto *box = new QGroupBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    new QVBoxLayout(box);
    layout->addWidget(box);
    return box;
}

// The closures hold a reference to `member`, so it must live as long as the dialog. The same goes
// for the other builders that take a member.
QCheckBox *Ttopcje::check(QBoxLayout *layout, const char *name, const QString &text, bool &member)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    bindings_.push_back({box, [box, &member] { box->setChecked(member); }, [box, &member] { member = box->isChecked(); }});
    // load() also sets the box and so fires this signal; the test of loading_ keeps the enabled
    // states from being worked out while half the controls still hold old values.
    connect(box, &QCheckBox::toggled, this, [this] {
        if (!loading_)
            update_enabling();
    });
    return box;
}

QLineEdit *Ttopcje::edit(QBoxLayout *layout, const char *name, const QString &label, QString &member, NumberKind kind,
                         int max_length)
{
    auto *line = row(layout);
    add_caption(line, name, label);
    auto *field = new LineEdit;
    field->setObjectName(QString::fromLatin1(name));
    if (max_length > 0)
        field->setMaxLength(max_length);
    // The property marks the field for eventFilter(), which reads the kind back from it to judge
    // typed characters. Plain text fields get neither property nor filter and may take the whole
    // width of the row.
    if (kind != NumberKind::text) {
        field->setProperty("number_kind", int(kind));
        field->installEventFilter(this);
        field->setMaximumWidth(110);
    }
    line->addWidget(field, kind == NumberKind::text ? 1 : 0);
    if (kind != NumberKind::text)
        line->addStretch();
    bindings_.push_back(
        {field, [field, &member] { field->setText(member); }, [field, &member] { member = field->text(); }});
    return field;
}

QComboBox *Ttopcje::combo(QBoxLayout *layout, const char *name, const QString &label, int &member,
                          const QStringList &items)
{
    auto *line = row(layout);
    add_caption(line, name, label);
    auto *box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    line->addWidget(box);
    line->addStretch();
    // A member past the end of the list selects nothing: 5 with three items gives index -1, and
    // the next store() writes that -1 back to the member.
    bindings_.push_back({box, [box, &member] { box->setCurrentIndex(member < box->count() ? member : -1); },
                         [box, &member] { member = box->currentIndex(); }});
    return box;
}

QGroupBox *Ttopcje::radio(QBoxLayout *layout, const char *name, const QString &caption, int &member,
                          const QStringList &items, int columns)
{
    auto *box = new QGroupBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    box->setProperty("radio_group", true);
    auto *grid = new QGridLayout(box);
    QList<QRadioButton *> buttons;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], box);
        // The number suffix lets a single button be found by name, as update_enabling() does with
        // rg_NodePrefix_1, the second button of its group.
        button->setObjectName(QString::fromLatin1(name) + QStringLiteral("_%1").arg(i));
        button->setProperty("tag", 100);
        // Fills the grid row by row: with two columns, item 3 goes to row 1, column 1.
        grid->addWidget(button, i / columns, i % columns);
        buttons << button;
        connect(button, &QRadioButton::toggled, this, [this] {
            if (!loading_)
                update_enabling();
        });
    }
    layout->addWidget(box);
    bindings_.push_back({box,
                         [buttons, &member] {
                             // Qt won't let the checked button of an exclusive set be unchecked,
                             // so the exclusion is lifted around each change. Without that, a
                             // member of -1 or beyond the last button would leave the old choice
                             // showing instead of none.
                             for (int i = 0; i < buttons.size(); ++i) {
                                 buttons[i]->setAutoExclusive(false);
                                 buttons[i]->setChecked(i == member);
                                 buttons[i]->setAutoExclusive(true);
                             }
                         },
                         [buttons, &member] {
                             // Stays -1 when no button is checked, so a member of -1 survives
                             // load() and store() unchanged.
                             member = -1;
                             for (int i = 0; i < buttons.size(); ++i)
                                 if (buttons[i]->isChecked())
                                     member = i;
                         }});
    return box;
}

QSpinBox *Ttopcje::spin(QBoxLayout *layout, const char *name, const QString &label, int &member, int min, int max)
{
    auto *line = row(layout);
    add_caption(line, name, label);
    auto *box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    // The range must hold each value the member may take: setValue() clamps, so with a range of 1
    // to 10 a member of 0 shows as 1 and the next store() writes 1.
    box->setRange(min, max);
    line->addWidget(box);
    line->addStretch();
    bindings_.push_back({box, [box, &member] { box->setValue(member); }, [box, &member] { member = box->value(); }});
    return box;
}

QPushButton *Ttopcje::colour_panel(QBoxLayout *layout, const char *name, const QString &label, QColor &member)
{
    auto *line = row(layout);
    add_caption(line, name, label);
    auto *panel = new QPushButton(QStringLiteral("Kliknij by wybrać..."));
    panel->setObjectName(QString::fromLatin1(name));
    panel->setMinimumWidth(140);
    line->addWidget(panel);
    line->addStretch();
    // A chosen colour goes to the panel only; the member gets it at the next store(). A cancelled
    // choice leaves the panel as it was.
    connect(panel, &QPushButton::clicked, this, [panel] {
        if (const auto colour = platform::ui().choose_colour(panel->property("colour").value<QColor>()))
            set_panel_colour(panel, *colour);
    });
    bindings_.push_back({panel, [panel, &member] { set_panel_colour(panel, member); },
                         [panel, &member] { member = panel->property("colour").value<QColor>(); }});
    return panel;
}

QLabel *Ttopcje::value_label(QBoxLayout *layout, const char *name, const QString &caption,
                             std::function<void(QLabel *)> show)
{
    auto *line = row(layout);
    add_caption(line, name, caption);
    auto *label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setProperty("tag", 100);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(label, 1);
    // The null store half marks the label as display only: store() and bound_controls() pass over
    // it, and refresh_labels() picks out these bindings by it.
    bindings_.push_back({label, [label, show] { show(label); }, nullptr});
    return label;
}

QStringList Ttopcje::bound_controls() const
{
    QStringList names;
    for (const Binding &binding : bindings_)
        if (binding.store)
            names << binding.widget->objectName();
    return names;
}

void Ttopcje::load()
{
    loading_ = true;
    for (const Binding &binding : bindings_)
        binding.load();
    refresh_grids();
    // The copy is needed because replace() works in place and would otherwise change the line ends
    // in the state itself.
    mm->setPlainText(QString(topcje.mm).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    cb_listy->setCurrentIndex(topcje.cb_listy);
    loading_ = false;
    update_enabling();
}

void Ttopcje::store()
{
    for (const Binding &binding : bindings_)
        if (binding.store)
            binding.store();
    // The memo text goes to the state before store_value_list() runs; the FocusOut case in
    // eventFilter() keeps the same order.
    topcje.mm = mm->toPlainText();
    store_value_list();
    // Has to follow the bindings, which have just written the fields' texts. An emptied field
    // counts as "0" from here on, though the control itself stays empty until the next load().
    for (QString *number : {&topcje.e_AutoDiameter, &topcje.Edit1, &topcje.e_szer, &topcje.e_AutoAdd2Diameter,
                            &topcje.e_AutoTrenchSlope})
        if (number->isEmpty())
            *number = QStringLiteral("0");
}

void Ttopcje::refresh_grids()
{
    // lines_ and bands_ are the dialog's own cell tables, so they must be filled again before the
    // grids are drawn from them.
    refill_lines();
    RefreshSag_TableContent(bands_);
    for (OptionGrid *grid : {sag_DrawingProperties, sag_TableContent, sag_Lines, sag_Fonts, sag_CrossingsFonts,
                             sag_DataTable, sag_Layers, sag_Company, sag_Rules, sag_Workers})
        grid->refresh();
}

void Ttopcje::update_enabling()
{
    // The result is used without a test, so each name asked for below must belong to a control
    // that exists by the first load(). checked() is more lenient and takes a missing box as
    // unticked.
    auto widget = [this](const char *name) { return findChild<QWidget *>(QString::fromLatin1(name)); };
    auto checked = [this](const char *name) {
        auto *box = findChild<QCheckBox *>(QString::fromLatin1(name));
        return box && box->isChecked();
    };
    widget("e_skala_krot")->setEnabled(checked("cb_Fit2Page"));
    widget("gb_Node")->setEnabled(checked("cb_Node"));
    auto *fixed_prefix = findChild<QRadioButton *>(QStringLiteral("rg_NodePrefix_1"));
    widget("e_wez")->setEnabled(fixed_prefix && fixed_prefix->isChecked());
    widget("cb_DontCalculateNodeWithManholeObject")->setEnabled(checked("cb_CalculateInvertsAccordToMainSection"));
    widget("sb_ClearSettingsFile")->setEnabled(!topcje.l_FileSettings.Hint.isEmpty());
    sag_DrawingProperties->refresh(); // the X scale is fixed while the drawing fits the page
}

// ---- showing and closing ----

int Ttopcje::execute(int node, int value_list)
{
    if (node >= 0)
        select_node(node);
    // The list on show is stored before another takes its place, so that edits made to it are
    // kept.
    if (value_list >= 0) {
        store_value_list();
        show_value_list(value_list);
    }
    return exec();
}

void Ttopcje::select_node(int node)
{
    // The iterator visits a parent, then its children, which matches the order of tree_nodes. A
    // node number past the end changes nothing.
    QTreeWidgetItemIterator it(tv_Config);
    for (int i = 0; *it; ++it, ++i) {
        if (i == node) {
            tv_Config->setCurrentItem(*it);
            // currentItemChanged isn't sent when the node is already the current one, so the page
            // is set here as well. After a real change this second call finds the page already
            // shown and does no harm.
            page_changed(*it);
            return;
        }
    }
}

void Ttopcje::page_changed(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const int page = item->data(0, Qt::UserRole).toInt();
    // shown_page_ still holds the page being left, so the test must come before it is overwritten.
    // Going from page 7 to 3 tidies the layers; a repeated call for page 7 does not.
    if (shown_page_ == 7 && page != 7) { // leaving the layers: tidy them
        layer_leave(topcje.sag_Layers);
        sag_Layers->refresh();
    }
    shown_page_ = page;
    PageControl1->setCurrentIndex(page);
}

void Ttopcje::showEvent(QShowEvent *event)
{
    GlobalOptionLinks links;
    var2contr(QStringLiteral("opcje"), links);
    // The controls are filled again each time the dialog is shown, since Cancel closes it without
    // store() or load() and leaves its edits in them.
    load();
    QDialog::showEvent(event);
}

bool Ttopcje::numbers_ok()
{
    // Each caller runs store() first, so that the check covers what has just been typed.
    const auto bad = first_bad_number_edit();
    if (!bad)
        return true;
    QWidget *field = findChild<QWidget *>(*bad);
    // add_caption() names the label "lb_" and the field's name, so the message can quote the
    // caption the user sees. A field without a caption is told by its object name, and "&" is
    // dropped because in a label it marks the shortcut key.
    auto *label = findChild<QLabel *>(QStringLiteral("lb_") + *bad);
    QString name = label ? label->text() : *bad;
    name.remove(QLatin1Char('&'));
    platform::ui().error(
        read_lang_msg(QStringLiteral("msg_NotANumberInField"), QStringLiteral("Wartość w polu \"%s\" nie jest liczbą."))
            .replace(QLatin1String("%s"), name.trimmed()));
    // Climbs from the field to the widget that is a page of PageControl1; indexOf() gives -1 for
    // all the others. Selecting the tree node with that page index then shows the page through
    // currentItemChanged, before the field gets the focus.
    for (QWidget *w = field; w; w = w->parentWidget()) {
        if (PageControl1->indexOf(w) >= 0) {
            for (QTreeWidgetItemIterator it(tv_Config); *it; ++it)
                if ((*it)->data(0, Qt::UserRole).toInt() == PageControl1->indexOf(w))
                    tv_Config->setCurrentItem(*it);
        }
    }
    if (field)
        field->setFocus();
    return false;
}

// accept(), reject() and a successful Save all end here. A bad number returns without calling the
// base class, which keeps the dialog open on the field that numbers_ok() has shown. The options
// are applied before the dialog closes, and options_applied is sent after.
void Ttopcje::done(int result)
{
    if (result != QDialog::Accepted) {
        QDialog::done(result);
        return;
    }
    store();
    if (!numbers_ok())
        return;
    const OptionsApplied applied = apply_options();
    QDialog::done(result);
    emit options_applied(applied.font_size_changed, applied.recompute);
}

bool Ttopcje::event(QEvent *event)
{
    if (event->type() == window_translated_event())
        translate_grids();
    return QDialog::event(event);
}

void Ttopcje::translate_grids()
{
    refill_lines(); // the fixed line classes under their captions in the new language
    for (OptionGrid *grid : {sag_DrawingProperties, sag_TableContent, sag_Lines, sag_Fonts, sag_CrossingsFonts,
                             sag_DataTable, sag_Layers, sag_Company, sag_Rules, sag_Workers})
        grid->translate(objectName());
    refresh_labels();
}

// Runs just the bindings without a store half, so edits not yet stored stay in their controls; a
// full load() would overwrite them.
void Ttopcje::refresh_labels()
{
    loading_ = true;
    for (const Binding &binding : bindings_)
        if (!binding.store)
            binding.load();
    loading_ = false;
    update_enabling();
}

bool Ttopcje::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == mm && (key->modifiers() & Qt::ControlModifier) && (key->modifiers() & Qt::ShiftModifier)
            && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            // Ctrl+Shift+Up or Down moves the memo line under the cursor. move_memo_line() gets
            // the line number by pointer, and the value it leaves there places the cursor, since
            // setPlainText() puts it back at the start. Returning true keeps the editor from
            // handling the key as well.
            QTextCursor cursor = mm->textCursor();
            int line = cursor.blockNumber();
            const QString moved = move_memo_line(mm->toPlainText(), &line, key->key() == Qt::Key_Down);
            mm->setPlainText(moved);
            QTextCursor at(mm->document()->findBlockByNumber(line));
            mm->setTextCursor(at);
            return true;
        }
        auto *field = qobject_cast<QLineEdit *>(watched);
        const QString typed = key->text();
        // Only single printable characters are judged, so Backspace, the arrows and Ctrl shortcuts
        // go on to the field.
        if (field && field->property("number_kind").isValid() && typed.size() == 1 && typed[0].isPrint()) {
            const auto kind = NumberKind(field->property("number_kind").toInt());
            // An integer is judged by the character alone, a decimal also by the text already in
            // the field. A null result is refused with a beep, a different character is inserted
            // in place of the typed one, and the same character takes the usual path.
            const QChar taken = kind == NumberKind::integer ? filtr_calkowitej(typed[0]) : filtr_liczby(typed[0], field->text());
            if (taken.isNull()) {
                platform::ui().beep();
                return true;
            }
            if (taken != typed[0]) {
                field->insert(QString(taken));
                return true;
            }
        }
    }
    // Leaving the memo stores its text at once. There is no return here, as the editor still needs
    // the event itself.
    if (event->type() == QEvent::FocusOut && watched == mm) {
        topcje.mm = mm->toPlainText();
        store_value_list();
    }
    return QDialog::eventFilter(watched, event);
}

// ---- buttons ----

void Ttopcje::build_tree()
{
    std::vector<QTreeWidgetItem *> items;
    for (const TreeNode &node : tree_nodes) {
        // items grows in table order, so node.parent is an index into it: node 3 hangs under
        // items[2].
        auto *item = node.parent < 0 ? new QTreeWidgetItem(tv_Config) : new QTreeWidgetItem(items[size_t(node.parent)]);
        item->setText(0, QString::fromUtf8(node.caption));
        // page_changed() and numbers_ok() read the page index back from this role.
        item->setData(0, Qt::UserRole, node.page);
        items.push_back(item);
    }
    tv_Config->expandAll();
}

void Ttopcje::build_buttons(QBoxLayout *layout)
{
    auto *box = new QGroupBox(QStringLiteral("Konfiguracja"));
    box->setObjectName(QStringLiteral("gb_Configuration"));
    auto *buttons = new QHBoxLayout(box);
    auto button = [](const char *name, const QString &text) {
        auto *b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a dialog are auto-default unless told otherwise and would take Enter
        // while they have the focus. With this off, Enter goes to b_OK, the default set below.
        b->setAutoDefault(false);
        return b;
    };
    b_Default = button("b_Default", QStringLiteral("Przywróć pierwotną"));
    b_PreferencesOpen = button("b_PreferencesOpen", QStringLiteral("&Otwórz..."));
    b_Save = button("b_Save", QStringLiteral("&Zapisz"));
    b_PreferencesSaveAs = button("b_PreferencesSaveAs", QStringLiteral("Zapisz jako..."));
    for (QPushButton *b : {b_Default, b_PreferencesOpen, b_Save, b_PreferencesSaveAs})
        buttons->addWidget(b);
    b_OK = button("b_OK", QStringLiteral("OK"));
    b_OK->setDefault(true);
    b_Cancel = button("b_Cancel", QStringLiteral("Anuluj"));
    auto *line = new QHBoxLayout;
    line->addWidget(box, 1);
    line->addWidget(b_OK);
    line->addWidget(b_Cancel);
    layout->addLayout(line);

    connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_Default, &QPushButton::clicked, this, &Ttopcje::default_clicked);
    connect(b_PreferencesOpen, &QPushButton::clicked, this, &Ttopcje::open_clicked);
    connect(b_Save, &QPushButton::clicked, this, &Ttopcje::save_clicked);
    connect(b_PreferencesSaveAs, &QPushButton::clicked, this, &Ttopcje::save_as_clicked);
}

void Ttopcje::default_clicked()
{
    // No store() comes first, since the defaults replace what the controls hold.
    restore_default_options();
    load();
}

void Ttopcje::open_clicked()
{
    store();
    // A cancelled choice leaves the state as store() wrote it, so the controls already match.
    // After any other result they are filled again.
    if (open_options_file() != OpenedSettings::cancelled)
        load();
}

void Ttopcje::save_clicked()
{
    store();
    if (!numbers_ok())
        return;
    // A successful save closes the dialog as OK does, with the options applied in done(). After a
    // failed one it stays open and shows the state as it now is.
    if (save_options())
        done(QDialog::Accepted);
    else
        load();
}

void Ttopcje::save_as_clicked()
{
    store();
    if (!numbers_ok())
        return;
    // Unlike Save, this leaves the dialog open and doesn't apply the options.
    save_options_as();
    load();
}

void Ttopcje::clear_settings_clicked()
{
    store();
    clear_settings_file();
    // load() ends in update_enabling(), which disables sb_ClearSettingsFile if the file hint is
    // now empty.
    load();
}
