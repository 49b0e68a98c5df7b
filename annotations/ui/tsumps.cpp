/*
 * Lists the project's manholes in a dialog and runs the commands on the selected one. A list item
 * carries just the index of its manhole in biezacy_projekt.studzienki, and the delegate reads the
 * live manhole at each painting, so a changed value needs a repaint while a changed order or count
 * needs tworz_liste(). Filter edits lead to tworz_liste(), then select_row(), then
 * selection_changed(), which enables the actions and publishes the selected index in
 * lista_studzienek_wybrana. Commands resolve the selection through selected_manhole() first and do
 * nothing when it gives -1. Work for other windows leaves as signals.
 */
#include "annotations/ui/tsumps.h"

#include "annotations/manhole_list.h"
#include "annotations/node_picker.h"
#include "files/widgets/ui/number_keys.h"
#include "annotations/ui/ttcopy.h"
#include "core/editing/node_operations.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/state/form1_state.h"
#include "files/language/option_copy_links.h"
#include "files/options/value_lists.h"
#include "files/widgets/ui/text_editors.h"
#include "platform/clipboard.h"
#include "platform/ui.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDropEvent>
#include <QMouseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The item data under this role is an index into the project's vector, not a row: with a filter
// on, row 0 may hold manhole 4.
constexpr int manhole_role = Qt::UserRole;

// Gives the live vector, not a copy. References to its elements do not survive a push_back that
// reallocates, so the code here passes indices around instead.
std::vector<mat_studzienka> &manholes() { return biezacy_projekt.studzienki; }

// Draws each line from the window's template: white for an attached manhole, yellow with
// the unattached mark for the others.
class ManholeDelegate : public QStyledItemDelegate {
public:
    // Keeps the box itself rather than its text, so a repaint is enough to apply a newly typed
    // template.
    ManholeDelegate(QComboBox *template_box, QObject *parent) : QStyledItemDelegate(parent), template_(template_box) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // An item can briefly outlive its manhole: remove() deletes first and rebuilds the list
        // afterwards. Such an item is left unpainted instead of indexing past the end.
        const int i = index.data(manhole_role).toInt();
        if (i < 0 || std::size_t(i) >= manholes().size())
            return;
        // A template that yields nothing for this manhole falls back to the item's plain value
        // text, so the line does not look blank for that reason.
        QString text = manhole_line(template_->currentText(), i);
        if (text.isEmpty())
            text = manhole_value_text(i);
        const bool attached = studzienka_podlaczona(manholes()[std::size_t(i)]);
        if (!attached)
            text = QStringLiteral("[") + read_lang_msg(QStringLiteral("msg_Unconnected"), QString::fromUtf8("Niepodłączona")) +
                   QStringLiteral("] ") + text;
        // The view paints its items with one shared painter; without save and restore the pen set
        // here would carry over to whatever is drawn next.
        painter->save();
        painter->fillRect(option.rect, attached ? QColor(Qt::white) : QColor(Qt::yellow));
        // The selection is a translucent blue (alpha 60 of 255) laid over the background, so the
        // yellow of an unattached manhole still shows through when its line is selected.
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, QColor(0, 0, 255, 60));
        painter->setPen(Qt::black);
        painter->drawText(option.rect.adjusted(3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        painter->restore();
    }

private:
    QComboBox *template_;
};

// A list whose own drag and drop reorders the project's manholes.
class ManholeListWidget : public QListWidget {
public:
    ManholeListWidget(TtSumps *owner) : QListWidget(owner), owner_(owner)
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::InternalMove);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The start row is noted before the base class handles the press. A press on empty space
        // gives -1, which przeciagnij() turns down.
        drag_from_ = row(itemAt(event->position().toPoint()));
        QListWidget::mousePressEvent(event);
    }
    void dropEvent(QDropEvent *event) override
    {
        // With a move action the view would delete the dragged row itself when the drag ends.
        // Ignoring the action leaves the items alone; the reorder is done on the project's vector
        // and the list is rebuilt from that.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (event->source() != this)
            return;
        // The row is -1 when the drop lands below the last line. Both rows are captured by value
        // for the queued call, and the owner is its context object, so the call is dropped if the
        // dialog is destroyed first.
        const int to = row(itemAt(event->position().toPoint()));
        // The list is rebuilt once the drag has ended, not under the drag's feet.
        QMetaObject::invokeMethod(
            owner_, [owner = owner_, from = drag_from_, to] { owner->przeciagnij(from, to); }, Qt::QueuedConnection);
    }

private:
    TtSumps *owner_;
    int drag_from_ = -1;
};

} // namespace

TtSumps::TtSumps(QWidget *parent) : QDialog(parent)
{
    // TtcopyWindow::mode_of_showing_windows() looks for a visible window of this name. Under
    // another name attach() would open the picker in a different mode.
    setObjectName(QStringLiteral("tSumps"));
    setWindowTitle(QStringLiteral("Studzienki"));

    toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tb_Sumps"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    pm_Sumps = new QMenu(this);
    pm_Sumps->setObjectName(QStringLiteral("pm_Sumps"));
    // Builds an action and also adds it to the dialog: a shortcut works only while its action
    // belongs to a widget, and this context makes it answer when the focus is anywhere inside the
    // dialog.
    const auto action = [this](const char *name, const QString &caption, const QKeySequence &keys, auto handler) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, handler);
        addAction(a);
        return a;
    };
    a_Add = action("a_Add", QStringLiteral("Dodaj"), QKeySequence(Qt::Key_Insert), [this] { add(); });
    a_Edit = action("a_Edit", QStringLiteral("Edytuj"), QKeySequence(Qt::Key_F3), [this] { edit(); });
    // Has no shortcut here because keyPressEvent() handles the Delete key, checking first that the
    // template box does not have the focus.
    a_Delete = action("a_Delete", QString::fromUtf8("Usuń"), QKeySequence(), [this] { remove(); });
    a_Duplicate = action("a_Duplicate", QStringLiteral("Duplikuj"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { duplicate(); });
    a_UnconnectFromNode = action("a_UnconnectFromNode", QString::fromUtf8("Odłącz od węzła"),
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J), [this] { detach(); });
    a_ConnectToNode = action("a_ConnectToNode", QString::fromUtf8("Podłącz do węzła"), QKeySequence(Qt::CTRL | Qt::Key_J),
                             [this] { attach(); });
    mi_Copy2Clipboard = action("mi_Copy2Clipboard", QString::fromUtf8("Kopiuj listę do schowka"),
                               QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copy_list(); });
    for (QAction *a : {a_Add, a_Edit, a_Delete, a_Duplicate})
        toolbar->addAction(a);
    toolbar->addSeparator();
    toolbar->addAction(a_UnconnectFromNode);
    toolbar->addAction(a_ConnectToNode);
    for (QAction *a : {a_Add, a_Edit, a_Delete, a_Duplicate, a_UnconnectFromNode, a_ConnectToNode, mi_Copy2Clipboard})
        pm_Sumps->addAction(a);

    cb_Template = new QComboBox(this);
    cb_Template->setObjectName(QStringLiteral("cb_Template"));
    make_editable(cb_Template);
    // Enter must not append the typed text as an item: template_chosen() recognises the customise
    // entry by its being the last one.
    cb_Template->setInsertPolicy(QComboBox::NoInsert);
    cb_Template->setEditText(default_manhole_template());
    // The activated signal comes from a choice by the user and not from filling the box in code.
    connect(cb_Template, &QComboBox::activated, this, [this](int item) { template_chosen(item); });

    const auto label = [](const char *name, const QString &text, QWidget *parent) {
        auto *l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto *search = new QGroupBox(QStringLiteral("Szukaj"), this);
    search->setObjectName(QStringLiteral("gb_Search"));
    auto *show_box = new QGroupBox(QStringLiteral("Pokaż: "), search);
    show_box->setObjectName(QStringLiteral("rg_ShowConnected"));
    auto *show = new QHBoxLayout(show_box);
    rg_ShowConnected = new QButtonGroup(this);
    // The order matters: the position becomes the button id (0, 1, 2), and filter() casts that id
    // straight to ShowConnected.
    const char *const show_items[] = {"wszystkie", "podłączone", "niepodłączone"};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(QString::fromUtf8(show_items[i]), show_box);
        rg_ShowConnected->addButton(b, i);
        show->addWidget(b);
    }
    rg_ShowConnected->button(0)->setChecked(true);
    connect(rg_ShowConnected, &QButtonGroup::idClicked, this, [this] { tworz_liste(); });

    const auto field = [this, search](const char *name, bool number) {
        auto *e = new LineEdit(search);
        e->setObjectName(QString::fromLatin1(name));
        if (number)
            number_keys_only(e);
        // The list is rebuilt at each change of the text, so a filter takes effect while it is
        // being typed.
        connect(e, &QLineEdit::textChanged, this, [this] { tworz_liste(); });
        return e;
    };
    e_ShowDiameterFrom = field("e_ShowDiameterFrom", true);
    e_ShowDiameterTo = field("e_ShowDiameterTo", true);
    e_ShowBackdropBiggerThan = field("e_ShowBackdropBiggerThan", true);
    e_SearchName = field("e_SearchName", false);
    e_SearchMaterial = field("e_SearchMaterial", false);
    e_SearchNodeName = field("e_SearchNodeName", false);
    auto *diameter = new QHBoxLayout;
    diameter->addWidget(label("l_ShowDiameter", QString::fromUtf8("Średnica wewn. [m] od"), search));
    diameter->addWidget(e_ShowDiameterFrom);
    diameter->addWidget(label("l_ShowDiameterTo", QStringLiteral("do"), search));
    diameter->addWidget(e_ShowDiameterTo);
    auto *fields = new QFormLayout;
    fields->addRow(label("l_ShowBackdropBiggerThan",
                         QString::fromUtf8("Różnica pomiędzy rzędnymi den najwyższego wlotu i studz. większa niż"), search),
                   e_ShowBackdropBiggerThan);
    fields->addRow(label("l_SearchName", QStringLiteral("Nazwa/opis"), search), e_SearchName);
    fields->addRow(label("l_SearchMaterial", QString::fromUtf8("Materiał"), search), e_SearchMaterial);
    fields->addRow(label("l_SearchNodeName", QString::fromUtf8("Nazwa węzła"), search), e_SearchNodeName);
    auto *search_layout = new QVBoxLayout(search);
    search_layout->addWidget(show_box);
    search_layout->addLayout(diameter);
    search_layout->addLayout(fields);

    lb_sumps = new ManholeListWidget(this);
    lb_sumps->setObjectName(QStringLiteral("lb_sumps"));
    // The view does not take ownership of a delegate; the list is given as its parent so that it
    // gets deleted. cb_Template has to exist by this point.
    lb_sumps->setItemDelegate(new ManholeDelegate(cb_Template, lb_sumps));
    lb_sumps->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the requested point is in viewport coordinates, so it is the viewport
    // that maps it to the screen.
    connect(lb_sumps, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pm_Sumps->popup(lb_sumps->viewport()->mapToGlobal(p)); });
    connect(lb_sumps, &QListWidget::currentRowChanged, this, [this] { selection_changed(); });
    connect(lb_sumps, &QListWidget::itemDoubleClicked, this, [this] { edit(); });

    sb = new QStatusBar(this);
    sb->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    auto *tmpl = new QHBoxLayout;
    tmpl->addWidget(label("l_Template", QStringLiteral("Szablon opisu:"), this));
    tmpl->addWidget(cb_Template, 1);
    layout->addLayout(tmpl);
    layout->addWidget(search);
    layout->addWidget(lb_sumps, 1);
    layout->addWidget(sb);
    resize(560, 520);
}

ManholeFilter TtSumps::filter() const
{
    ManholeFilter f;
    // checkedId() is -1 when no button is checked; that is raised to 0, the first choice. The
    // field texts go on as typed, without being parsed here.
    f.show = ShowConnected(std::max(rg_ShowConnected->checkedId(), 0));
    f.diameter_from = e_ShowDiameterFrom->text();
    f.diameter_to = e_ShowDiameterTo->text();
    f.backdrop = e_ShowBackdropBiggerThan->text();
    f.name = e_SearchName->text();
    f.material = e_SearchMaterial->text();
    f.node_name = e_SearchNodeName->text();
    return f;
}

void TtSumps::append_item(int manhole)
{
    // Passing the list as parent appends the item at once. Its stored text is the plain value
    // text, while what the user sees comes from the delegate and the template.
    auto *item = new QListWidgetItem(manhole_value_text(manhole), lb_sumps);
    item->setData(manhole_role, manhole);
}

// Remembers the row number, not the manhole. With row 7 selected, a filter that leaves 3 lines
// puts the selection on row 0; row 2 would stay row 2, whichever manhole is there now.
void TtSumps::tworz_liste()
{
    const int row = lb_sumps->currentRow();
    {
        // Clearing moves the current row, and without the blocker selection_changed() would run on
        // a half-emptied list.
        const QSignalBlocker block(lb_sumps);
        lb_sumps->clear();
    }
    // With no manholes there is nothing to filter, but selection_changed() must still run to
    // disable the actions and publish -1.
    if (manholes().empty()) {
        selection_changed();
        return;
    }
    // The leading :: picks the free function that applies the filter; the bare name would find
    // this method.
    const std::vector<int> shown = ::tworz_liste(filter());
    {
        const QSignalBlocker block(lb_sumps);
        for (int i : shown)
            append_item(i);
    }
    select_row(row >= 0 && row < lb_sumps->count() ? row : 0);
    // Has to come after select_row(): selection_changed() writes the line position into the same
    // status bar and would replace this count.
    sb->showMessage(manhole_count_text(int(shown.size()), int(manholes().size())));
}

// Clamps the row into the list, so row 5 of a 3-line list becomes row 2. The empty list is handled
// first because clamping to an upper bound of -1 is undefined.
void TtSumps::select_row(int row)
{
    if (lb_sumps->count() == 0) {
        selection_changed();
        return;
    }
    lb_sumps->setCurrentRow(std::clamp(row, 0, lb_sumps->count() - 1));
    // Called explicitly because setCurrentRow() emits nothing when the row stays the same, even if
    // the item on it is a new one. After a real change it runs twice, with the same result.
    selection_changed();
}

// Turns the current line into an index that is checked against the vector's present size, so
// callers may index with any result other than -1.
int TtSumps::selected_manhole() const
{
    const QListWidgetItem *item = lb_sumps->currentItem();
    if (!item)
        return -1;
    const int i = item->data(manhole_role).toInt();
    return i >= 0 && std::size_t(i) < manholes().size() ? i : -1;
}

void TtSumps::selection_changed()
{
    // This asks about the project, not the visible lines. When a filter hides every manhole the
    // actions stay enabled, and the commands stop at their own check for -1.
    const bool any = !manholes().empty();
    for (QAction *a : {a_Edit, a_Delete, a_Duplicate, a_ConnectToNode})
        a->setEnabled(any);
    const int i = selected_manhole();
    // Shared state telling other code which manhole is selected here; hideEvent() puts it back to
    // -1.
    lista_studzienek_wybrana = i;
    a_UnconnectFromNode->setEnabled(any && i >= 0 && studzienka_przypieta(manholes()[std::size_t(i)]));
    // The position counts visible lines from 1 and the total counts the whole project: the third
    // visible line in a project of 12 gives 3/12.
    if (any && lb_sumps->currentRow() >= 0)
        sb->showMessage(QString::number(lb_sumps->currentRow() + 1) + QChar(u'/') + QString::number(manholes().size()));
}

// Clearing the box would lose a template typed by hand, so the text is saved first and put back
// last. The customise entry has to be added after the templates, since its position is what
// identifies it.
void TtSumps::fill_template_items()
{
    const QString text = cb_Template->currentText();
    const QSignalBlocker block(cb_Template);
    cb_Template->clear();
    cb_Template->addItems(najczestsze_wartosci_items(manhole_template_list));
    cb_Template->addItem(language_file_text(QStringLiteral("MostUsedValues"), QStringLiteral("muv_CustomizeList"),
                                            QString::fromUtf8("            dostosuj listę...")));
    cb_Template->setEditText(text);
}

void TtSumps::template_chosen(int item)
{
    // With 5 templates the box has 6 items, and item 5 is the customise entry, which is a command
    // and not a template.
    if (item == cb_Template->count() - 1) {
        emit customise_templates_requested();
        return;
    }
    tworz_liste();
}

// The refresh of the manholes comes before the list is built, since the list reads what the
// refresh leaves behind.
void TtSumps::przygotuj()
{
    odswiez_studzienki_listy();
    tworz_liste();
    fill_template_items();
}

void TtSumps::showEvent(QShowEvent *event)
{
    // The visibility flag is raised before the preparation, so code called from przygotuj()
    // already sees the list as open.
    lista_studzienek_widoczna = true;
    przygotuj();
    QDialog::showEvent(event);
}

void TtSumps::hideEvent(QHideEvent *event)
{
    lista_studzienek_widoczna = false;
    lista_studzienek_wybrana = -1;
    QDialog::hideEvent(event);
}

// Closing by accept() or reject() comes through here. The base call hides the window first, so
// hideEvent() has reset the shared state by the time receivers of closed() run.
void TtSumps::done(int result)
{
    QDialog::done(result);
    emit closed();
}

void TtSumps::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Enter is not passed to QDialog, which would look for a default button to press.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        lb_sumps->viewport()->update(); // a template typed into the box takes effect
        return;
    case Qt::Key_Delete:
        // With the focus in the template box, Delete belongs to the text there and must not remove
        // a manhole.
        if (!cb_Template->hasFocus())
            remove();
        return;
    default: QDialog::keyPressEvent(event);
    }
}

void TtSumps::add()
{
    // The count before and after the signal shows whether something was picked. This relies on the
    // receiver appending before the emit returns, as a direct connection does; an unchanged count
    // means nothing was chosen.
    const std::size_t before = manholes().size();
    emit catalogue_requested();
    if (manholes().size() <= before)
        return;
    const int last = int(manholes().size()) - 1;
    odlacz_studzienke(last);
    // The new line is appended without going through the filters, so it is in sight whatever they
    // say, until the next rebuild. An existing selection is kept; only a list without a current
    // line moves to the new one.
    append_item(last);
    if (!lb_sumps->currentItem())
        select_row(lb_sumps->count() - 1);
    selection_changed();
}

void TtSumps::edit()
{
    const int i = selected_manhole();
    if (manholes().empty() || i < 0)
        return;
    // With the drawing preview as the active page, editing means showing the manhole there, which
    // needs an attached one. On the other pages the object editor is asked for.
    if (Form1.PageControl1.ActivePage == Form1State::Page::ts_DrawingPreview) {
        if (!studzienka_podlaczona(manholes()[std::size_t(i)])) {
            platform::ui().notice(read_lang_msg(QStringLiteral("msg_NotAvailableForUnpluggedManhole"),
                                                QString::fromUtf8("Opcja niedostępna dla niepodłączonych studzienek.")));
            return;
        }
        // Emitted before accept(), which hides the window and so resets lista_studzienek_wybrana
        // to -1; the receiver gets the index as an argument in any case.
        emit preview_requested(i);
        accept();
        return;
    }
    emit edit_requested(i);
    // A repaint picks up the edited values. The filters are not applied again here, so the edited
    // line stays in the list even if it no longer matches.
    lb_sumps->viewport()->update();
}

void TtSumps::remove()
{
    const int i = selected_manhole();
    if (manholes().empty() || i < 0)
        return;
    // Read before the deletion, because the selection is dropped below. When usun_studzienke()
    // returns false the list stays as it was.
    const int row = lb_sumps->currentRow();
    if (!usun_studzienke(-1, -1, false, i))
        return;
    // The items still hold indices from before the deletion, so the selection is dropped until
    // they are rebuilt. After that the line above is selected: removing row 4 selects row 3,
    // removing row 0 selects row 0.
    lb_sumps->setCurrentRow(-1);
    tworz_liste();
    if (lb_sumps->count() > 0)
        select_row(std::max(row - 1, 0));
}

void TtSumps::duplicate()
{
    if (manholes().empty())
        return;
    // Without a current line the last visible one is taken as the source.
    if (!lb_sumps->currentItem() && lb_sumps->count() > 0)
        select_row(lb_sumps->count() - 1);
    const int i = selected_manhole();
    if (i < 0)
        return;
    // The standard allows push_back of an element of the same vector, even when it reallocates.
    // The copy goes to the end, so the indices held by the other items stay valid and no rebuild
    // is needed.
    manholes().push_back(manholes()[std::size_t(i)]);
    const int copy = int(manholes().size()) - 1;
    // The copy is detached so that it does not share the source's node; the source itself is not
    // touched.
    odlacz_studzienke(copy);
    append_item(copy);
    selection_changed();
}

void TtSumps::detach()
{
    const int i = selected_manhole();
    if (manholes().empty() || i < 0)
        return;
    odlacz_studzienke(i);
    // Attachment decides both whether the detach action is enabled and the colour of the line,
    // hence the update of the actions and the repaint.
    selection_changed();
    lb_sumps->viewport()->update();
}

void TtSumps::attach()
{
    const int i = selected_manhole();
    if (manholes().empty() || i < 0)
        return;
    // The picker works on the shared tcopy state. pick() returns only after its window has closed,
    // so the lines below already see the outcome, whether a node was taken or not.
    TtcopyWindow picker(tcopy, this);
    picker.pick(aktywny_profil, i);
    selection_changed();
    lb_sumps->viewport()->update();
}

void TtSumps::copy_list()
{
    // Collects the indices line by line, so the copied text follows the visible order and leaves
    // out what the filters hide.
    std::vector<int> shown;
    for (int r = 0; r < lb_sumps->count(); ++r)
        shown.push_back(lb_sumps->item(r)->data(manhole_role).toInt());
    platform::clipboard().set_text(manhole_list_text(cb_Template->currentText(), shown));
}

// Rows are translated to project indices before the move: under a filter rows 0 and 1 may be
// manholes 2 and 7, and it is 2 and 7 that are passed on. Rows outside the list, including the -1
// of a drop on empty space, are ignored.
void TtSumps::przeciagnij(int from, int to)
{
    if (from < 0 || to < 0 || from >= lb_sumps->count() || to >= lb_sumps->count())
        return;
    const int s = lb_sumps->item(from)->data(manhole_role).toInt();
    const int t = lb_sumps->item(to)->data(manhole_role).toInt();
    if (s == t)
        return;
    przesun_studzienke(s, t);
    // Moving an element shifts the indices of others, so the items have to be built anew.
    tworz_liste();
}
