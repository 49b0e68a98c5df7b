/*
 * Translates the living windows from a caption table. A pass takes the window's object name as the
 * section, walks the tree of child objects and looks each named component up by its own object
 * name, first as a list of items, then as a single text, then for its hint. Windows are translated
 * all at once when the language changes, or one by one when shown if their stored count differs
 * from the current one. Components without an object name are passed over, but their children are
 * still visited.
 */
#include "files/language/ui/window_translator.h"

#include "platform/ini_file.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Applies to the object alone: the walk still goes on to its children.
bool untranslated(const QObject *object) { return object->property("tag").toInt() == untranslated_widget_tag; }

// Counts the translations of every window from the program's caption table; a window
// holds the count it was last translated at.
int caption_table_generation = 0;
constexpr const char *generation_property = "translated_generation";

bool translatable_window(const QWidget *widget);

// Translates a window from the program's caption table when it is shown and has not been
// translated since the table changed: the windows made on demand, after the language
// setup, show in the language in force.
class ShownWindowTranslator : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter runs before the window handles its Show event. A window never translated has
        // no property, which reads as 0; until the first translate_all_windows the count is 0 too,
        // so nothing is translated on showing before then.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            if (translatable_window(window) &&
                window->property(generation_property).toInt() != caption_table_generation)
                translate_window(window, caption_table);
        }
        // False lets the event go on to the window.
        return false;
    }
};

// One window's translation: the section and the table it reads from.
class WindowPass {
public:
    // Keeps a reference to the table, which must outlive the pass; the passes here are temporaries
    // that end with their statement.
    WindowPass(QWidget *window, const CaptionTable &table)
        : window_(window), section_(window->objectName()), table_(table)
    {
    }
    void run();
    // Only `part` and what lies in it.
    void run_part(QWidget *part);

private:
    void translate(QObject *component);
    bool translate_text(QObject *component, const QString &name);
    bool translate_items(QObject *component, const QString &name);
    void translate_tab_page(QWidget *page, const QString &name);
    void translate_radio_group(QGroupBox *group, const QString &name);
    void translate_table(QTableWidget *grid, const QString &name);
    void translate_hint(QObject *component, const QString &name);
    void walk(QObject *parent);

    QWidget *window_;
    QString section_;
    const CaptionTable &table_;
};

bool is_radio_group(const QObject *object)
{
    const auto *group = qobject_cast<const QGroupBox *>(object);
    if (!group)
        return false;
    // The property alone is enough; without it a group needs both the "rg_" name and at least one
    // radio button directly inside it.
    if (group->property("radio_group").toBool())
        return true;
    return group->objectName().startsWith(QStringLiteral("rg_"))
           && !group->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
}

// A widget that is a window of its own (a dialog parented to this window) is translated
// on its own; popup menus belong to the window that owns them.
bool other_window(const QObject *object)
{
    const auto *widget = qobject_cast<const QWidget *>(object);
    return widget && widget->isWindow() && !qobject_cast<const QMenu *>(widget);
}

// Leaves the window's title alone and sends no translated event, unlike run().
void WindowPass::run_part(QWidget *part)
{
    translate(part);
    walk(part);
}

void WindowPass::run()
{
    // The former state is put back at the end, so a window whose updates were already off stays
    // that way.
    const bool updates = window_->updatesEnabled();
    window_->setUpdatesEnabled(false);
    // The title's key is the section name itself, as the window's own object name serves for both.
    if (!untranslated(window_))
        window_->setWindowTitle(table_.caption(section_, section_, window_->windowTitle()));
    walk(window_);
    window_->setUpdatesEnabled(updates);
    QEvent translated(window_translated_event());
    // Sent directly, after the last text is set: the window has dealt with it before run() returns
    // and finds its new texts in place.
    QCoreApplication::sendEvent(window_, &translated);
}

void WindowPass::walk(QObject *parent)
{
    // Goes down through every child but leaves out other windows with all they contain, since
    // their texts belong to sections of their own.
    for (QObject *child : parent->children()) {
        if (other_window(child))
            continue;
        translate(child);
        walk(child);
    }
}

void WindowPass::translate(QObject *component)
{
    const QString name = component->objectName();
    if (name.isEmpty() || untranslated(component))
        return;
    // The buttons of a radio group are its items, not components of their own.
    if (qobject_cast<QRadioButton *>(component) && is_radio_group(component->parent()))
        return;
    // Lists and edits take their new texts without running their change handlers; actions
    // must signal, or the menus showing them would keep the old texts.
    const bool quiet = !qobject_cast<QAction *>(component) && !qobject_cast<QMenu *>(component);
    // With a null pointer the blocker does nothing, which is how actions and menus keep their
    // signals.
    const QSignalBlocker blocker(quiet ? component : nullptr);
    // A component that has items is finished here even when the table has no entry for it; its
    // single text is then not tried. This is also what keeps a radio group from being treated as a
    // plain group box.
    if (!translate_items(component, name))
        translate_text(component, name);
    translate_hint(component, name);
}

QStringList texts_of(const QTabBar *bar)
{
    QStringList items;
    for (int i = 0; i < bar->count(); ++i)
        items << bar->tabText(i);
    return items;
}

bool is_check_list(const QListWidget *list)
{
    if (list->count() == 0)
        return false;
    // Each item must carry a check state; a single one without it makes the list an ordinary one,
    // with the item list rule instead of the all-or-nothing rule.
    for (int i = 0; i < list->count(); ++i) {
        if (!list->item(i)->data(Qt::CheckStateRole).isValid())
            return false;
    }
    return true;
}

void collect_nodes(QTreeWidgetItem *item, std::vector<QTreeWidgetItem *> &nodes)
{
    // A node comes before its children, which fixes the order of the pieces: a node A with
    // children A1 and A2, followed by B, takes pieces 0, 1, 2 and 3.
    nodes.push_back(item);
    for (int i = 0; i < item->childCount(); ++i)
        collect_nodes(item->child(i), nodes);
}

void translate_tree(QTreeWidget *tree, const CaptionTable &table, const QString &section, const QString &name)
{
    std::vector<QTreeWidgetItem *> nodes;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        collect_nodes(tree->topLevelItem(i), nodes);
    QStringList texts;
    for (const auto *node : nodes)
        texts << node->text(0);
    texts = table.items(section, name, texts);
    // Pairs texts with nodes by position, so the list must come back with the length it was given.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->setText(0, texts[static_cast<qsizetype>(i)]);
}

bool WindowPass::translate_items(QObject *component, const QString &name)
{
    if (auto *box = qobject_cast<QComboBox *>(component)) {
        const int index = box->currentIndex();
        // A text typed into an editable box is the user's, not the item's: it stays.
        const QString shown = box->currentText();
        // Worked out before the items change, because a new text for the current item also
        // replaces what the edit field shows.
        const bool typed = box->isEditable() && (index < 0 || shown != box->itemText(index));
        const QStringList texts = table_.items(section_, name, texts_of(box));
        for (int i = 0; i < texts.size(); ++i)
            box->setItemText(i, texts[i]);
        // An index of -1 passes the test below and keeps the box without a selection.
        if (typed)
            box->setEditText(shown);
        else
            box->setCurrentIndex(index < box->count() ? index : 0);
    } else if (auto *list = qobject_cast<QListWidget *>(component)) {
        const int row = list->currentRow();
        const QStringList texts = is_check_list(list) ? table_.check_list_items(section_, name, texts_of(list))
                                                      : table_.items(section_, name, texts_of(list));
        for (int i = 0; i < texts.size(); ++i)
            list->item(i)->setText(texts[i]);
        // The row is set again while the list's signals are blocked; -1, no current row, is kept
        // as well.
        list->setCurrentRow(row < list->count() ? row : 0);
    } else if (auto *bar = qobject_cast<QTabBar *>(component)) {
        if (qobject_cast<QTabWidget *>(bar->parent()))
            return true; // the tabs of a page control are translated by their pages
        const int index = bar->currentIndex();
        const QStringList texts = table_.items(section_, name, texts_of(bar));
        for (int i = 0; i < texts.size(); ++i)
            bar->setTabText(i, texts[i]);
        bar->setCurrentIndex(index < bar->count() ? index : 0);
    } else if (auto *tree = qobject_cast<QTreeWidget *>(component)) {
        translate_tree(tree, table_, section_, name);
    } else if (auto *grid = qobject_cast<QTableWidget *>(component)) {
        translate_table(grid, name);
    } else if (is_radio_group(component)) {
        // The cast holds because is_radio_group is true for group boxes only.
        translate_radio_group(static_cast<QGroupBox *>(component), name);
    } else {
        return false;
    }
    return true;
}

bool WindowPass::translate_text(QObject *component, const QString &name)
{
    // The order of the tests matters: a tool button is also an abstract button, and buttons,
    // labels, edits, groups and menus are all widgets, so the narrower types come first and the
    // plain widget last.
    if (auto *tool = qobject_cast<QToolButton *>(component)) {
        // A tool button with a default action shows the action's text and is left to it.
        if (!tool->defaultAction())
            tool->setText(table_.caption(section_, name, tool->text()));
    } else if (auto *button = qobject_cast<QAbstractButton *>(component)) {
        button->setText(table_.caption(section_, name, button->text()));
    } else if (auto *label = qobject_cast<QLabel *>(component)) {
        label->setText(table_.caption(section_, name, label->text()));
    } else if (auto *edit = qobject_cast<QLineEdit *>(component)) {
        edit->setText(table_.caption(section_, name, edit->text()));
    } else if (auto *group = qobject_cast<QGroupBox *>(component)) {
        group->setTitle(table_.caption(section_, name, group->title()));
    } else if (auto *menu = qobject_cast<QMenu *>(component)) {
        menu->setTitle(table_.caption(section_, name, menu->title()));
    } else if (auto *action = qobject_cast<QAction *>(component)) {
        if (!action->isSeparator())
            action->setText(table_.caption(section_, name, action->text()));
    } else if (auto *page = qobject_cast<QWidget *>(component)) {
        // Reached by any other named widget; it has an effect only on the page of a tab widget.
        translate_tab_page(page, name);
    } else {
        return false;
    }
    return true;
}

void WindowPass::translate_tab_page(QWidget *page, const QString &name)
{
    // A tab widget keeps its pages in a stacked widget, so the page's grandparent is the tab
    // widget. The tab's text is looked up under the page's object name.
    auto *stack = qobject_cast<QStackedWidget *>(page->parent());
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parent()) : nullptr;
    if (!tabs)
        return;
    const int index = tabs->indexOf(page);
    if (index >= 0)
        tabs->setTabText(index, table_.caption(section_, name, tabs->tabText(index)));
}

void WindowPass::translate_radio_group(QGroupBox *group, const QString &name)
{
    // The buttons come in the order of the group's children, so piece i belongs to the i-th
    // button, wherever the layout shows it.
    const auto buttons = group->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
    RadioGroupTexts current{group->title(), {}};
    for (const auto *button : buttons)
        current.items << button->text();
    const RadioGroupTexts translated = table_.radio_group(section_, name, current);
    group->setTitle(translated.caption);
    for (qsizetype i = 0; i < buttons.size(); ++i)
        buttons[i]->setText(translated.items[i]);
}

void WindowPass::translate_table(QTableWidget *grid, const QString &name)
{
    const auto value = table_.entry(section_, name);
    if (!value)
        return;
    const bool titles = grid->property("editable_grid").toBool();
    // Pieces arrive by column and then row, while the grid's own calls take the row first.
    for_each_table_piece(*value, grid->columnCount(), grid->rowCount(),
                         [grid, titles](int col, int row, const QString &text) {
                             // A cell may have no item yet; the grid owns the one made for it.
                             if (auto *item = grid->item(row, col))
                                 item->setText(text);
                             else
                                 grid->setItem(row, col, new QTableWidgetItem(text));
                             // The header needs an item of its own, since one item cannot stand in
                             // two places of a grid. Row 0 holds the column titles of such a grid.
                             if (titles && row == 0)
                                 grid->setHorizontalHeaderItem(col, new QTableWidgetItem(text));
                         });
}

void WindowPass::translate_hint(QObject *component, const QString &name)
{
    // Hints of all windows share the section "h" and are found by component name alone, so
    // components of the same name in different windows get the same hint.
    const auto hint = table_.entry(QStringLiteral("h"), name);
    if (!hint)
        return;
    if (auto *widget = qobject_cast<QWidget *>(component))
        widget->setToolTip(*hint);
    else if (auto *action = qobject_cast<QAction *>(component)) {
        action->setToolTip(*hint);
        action->setStatusTip(*hint);
    }
}

bool translatable_window(const QWidget *widget)
{
    // An unnamed window is left out because it has no section to read from.
    return widget->isWindow() && !qobject_cast<const QMenu *>(widget) && widget->windowType() != Qt::Desktop
           && !widget->objectName().isEmpty();
}

} // namespace

QStringList texts_of(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QStringList texts_of(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

QEvent::Type window_translated_event()
{
    // Each registration gives a new number, so it is done once; otherwise a sent event would never
    // match the type a receiver compares it with.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void translate_window(QWidget *window, const CaptionTable &table)
{
    if (!window)
        return;
    // Only the program's own table counts, recognised by its address. A pass from another table
    // leaves the window's count as it was.
    if (&table == &caption_table)
        window->setProperty(generation_property, caption_table_generation);
    WindowPass(window, table).run();
}

void translate_part(QWidget *part, const CaptionTable &table)
{
    // The section is that of the window the part lies in, so the part must already have its place
    // there. The window's count is not touched.
    if (part && !other_window(part))
        WindowPass(part->window(), table).run_part(part);
}

void translate_all_windows(const CaptionTable &table)
{
    // Raised before the loop, so the windows translated now take the new count. After a second
    // change the count is 2, and a window still at 1 is translated when next shown.
    if (&table == &caption_table)
        ++caption_table_generation;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (translatable_window(widget))
            translate_window(widget, table);
    }
}

void translate_windows_when_shown()
{
    static ShownWindowTranslator *translator = nullptr;
    // Further calls do nothing, so only one filter is installed; a call made before the
    // application object exists leaves the way open for a later one.
    if (translator || !qApp)
        return;
    translator = new ShownWindowTranslator(qApp);
    qApp->installEventFilter(translator);
}

void tlumacz_formularze(const QString &plik)
{
    // The table must be filled before the windows read it. Unlike apply_language_file, this leaves
    // the messages and the column texts as they are.
    caption_table.load(platform::read_ini_file(plik).document);
    translate_all_windows(caption_table);
}
