// Every control of the main window and of the windows it opens that writes a value the
// project file keeps is a change of the project: changed by the user, it marks the project
// modified, "Nowy projekt" asks before dropping it, and Ctrl+Z brings the old value back.
// The controls are not listed here: each walk takes them from the windows themselves (the
// panels' and dialogs' input widgets, the options dialog's bound controls and grids with
// the colour and network windows their cells open, the band menu's switches), changes each
// as a user would, and sees in the file a save would write what it changed. The keys come from the settings writer: every key of the settings
// block the project file keeps is written by some control, or is named below with why no
// control writes it. Looking changes none of them.
// The walks (the functions named the_...) take long: the suite splits them over several
// entries, each making every parts-th walk from its own on (a walk's checks stay in one
// process, in their order), and checks the kept keys of all of them together in one more
// entry, from the walks' records.
#include "annotations/ui/dialog_test_support.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "costs/ui/tkosztorys.h"
#include "costs/ui/tkosztorysprop.h"
#include "core/state/form1_state.h"
#include "drawing_model/dxf_object.h"
#include "files/particulars/ui/ttdane.h"
#include "files/project/project_writer.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_registry.h"
#include "files/settings/settings_writer.h"
#include "files/ui/option_grid.h"
#include "files/ui/ttkolory.h"
#include "files/ui/ttmedia.h"
#include "files/ui/ttopcje.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/profile_panel_widget.h"
#include "mainwindow/ui/tform1.h"
#include "platform/text_file.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <map>
#include <set>

using Page = Form1State::Page;
using Values = QMap<QString, QString>;

namespace {

// "section/key" -> value of INI lines; a key repeated within a section is numbered.
Values parse_lines(const QStringList &lines)
{
    Values values;
    QString section;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        QString key = section + QLatin1Char('/') + line.left(eq);
        for (int n = 2; values.contains(key); ++n)
            key = section + QLatin1Char('/') + line.left(eq) + QLatin1Char('#') + QString::number(n);
        values.insert(key, line.mid(eq + 1));
    }
    return values;
}

// The settings block of the project as a save writes it.
Values kept_values()
{
    QStringList lines;
    zapisz_opcje_ll(QString(), QStringLiteral("plik"), lines);
    return parse_lines(lines);
}

// Everything a save of the project writes: its profiles, its records and its settings.
Values saved_values() { return parse_lines(project_file_lines(plik_projektu)); }

QStringList differing_keys(const Values &a, const Values &b)
{
    QStringList keys;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (b.value(it.key(), QStringLiteral("\x01")) != it.value())
            keys << it.key();
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key()))
            keys << it.key();
    return keys;
}

// Keys of the settings block that no control writes, by why not.
const std::map<QString, QString> written_by_no_control = {
    {"format/wersja", "the file's format version, written by every save"},
    {"format/utf", "the file's encoding mark, written by every save"},
    {"format/kolumny", "the number of node columns the profiles' rows hold, written by every save"},
    {"inne/main_profile", "the main profile, which the command \"Profil główny\" sets, not a control"},
    {"inne/next_typosz_id", "the counter of pipe-system ids, which adding a pipe system advances"},
    {"uklad/u_dr_dlug", "the drainage field's required length, computed: its spin edit is hidden"},
    {"format/utf#2", "the encoding mark again, which the project's own part of the section repeats"},
    {"format/ConfigFile", "the settings file the project is bound to, which opening or saving a settings file "
                          "from the options dialog's buttons sets, not a control"},
};

// Controls that write kept keys and are the program's, not the project's: the language of
// the program chooses which language's sections (the bands, the titles) the file holds;
// the base layer's name is written with the layer, but an opening keeps the options' name.
const std::map<QString, QString> controls_of_the_program = {
    {"cb_Language", "the program's language, kept in the settings file"},
    {"sag_Layers [0, 1]", "the base layer's name, which the opening of a project leaves as the options have it"},
};

// Keys without a reader of their own that the reading of another block takes: the switch
// that puts the estimate parameters into the file, read with the parameters.
const std::set<QString> read_by_another_block = {"calc/SaveCalcParamsInTRS"};

// Keys of the settings block that the opening of a project does not read: what the program
// writes there from the options at every save without taking it back (the sheet titles,
// the band titles of the lines, the text font and its placing). They are the options'
// values, not the project's: changing them changes no project, and no undo step of a
// project holds them. The keys the project reader reads itself are named above.
std::set<QString> written_not_read()
{
    ensure_settings_blocks();
    std::set<QString> keys;
    for (const SettingsBlock *block : settings_blocks_written_in(SettingsMode::plik, SettingsTarget::whole_file)) {
        SettingsWriteContext context(SettingsMode::plik, SettingsTarget::whole_file, QString(), settings_language());
        if (!block->read_in(SettingsMode::plik)) {
            write_settings_block(*block, context);
            for (const QString &key : parse_lines(context.lines()).keys())
                if (!read_by_another_block.count(key))
                    keys.insert(key);
            continue;
        }
        if (block->read)
            continue;
        for (const SettingsKey &key : block->keys) {
            const QString name = context.expand(block->section) + QLatin1Char('/') + context.expand(key.key);
            if (!key.read && key.written_by(SettingsTarget::whole_file) && !written_by_no_control.count(name) &&
                !read_by_another_block.count(name))
                keys.insert(name);
        }
    }
    return keys;
}

// Kept keys that a control writes but that are no change of the project: the command and
// the options' box that show or hide the treatment-plant page only choose what is shown,
// as switching to any page does, and the file keeps the choice for the next opening.
const std::set<QString> looking_keys = {"inne/oczyszczalnia"};

// The input controls under `root` that carry a name (a spin box's or a combo box's own
// line edit is its part, not a control of its own).
QList<QWidget *> input_controls(QWidget *root)
{
    QList<QWidget *> found;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (qobject_cast<QLineEdit *>(w) &&
            (qobject_cast<QAbstractSpinBox *>(w->parentWidget()) || qobject_cast<QComboBox *>(w->parentWidget())))
            continue;
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<QLineEdit *>(w) ||
            qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractSlider *>(w) ||
            qobject_cast<QComboBox *>(w) || qobject_cast<QTableWidget *>(w) || qobject_cast<QTabWidget *>(w))
            found << w;
    }
    return found;
}

// A text other than `text` that a field of its kind takes: a number one more (with the
// separator and the percent sign it was written with), else another word (typed by the
// keys, so ASCII).
QString another_text(const QString &text)
{
    if (text.trimmed().endsWith(QLatin1Char('%')) && text.trimmed().size() > 1) {
        const QString number = another_text(text.trimmed().chopped(1));
        return number == QLatin1String("inny") ? number : number + QLatin1Char('%');
    }
    QString plain = text.trimmed();
    const bool comma = plain.contains(QLatin1Char(','));
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool number = false;
    const double value = plain.toDouble(&number);
    if (text.trimmed().isEmpty())
        return QStringLiteral("1");
    if (!number)
        return text == QLatin1String("inny") ? QStringLiteral("zmieniony") : QStringLiteral("inny");
    QString next = QString::number(value + 1, 'g', 12);
    if (comma)
        next.replace(QLatin1Char('.'), QLatin1Char(','));
    return next;
}

void type_into(QLineEdit *edit, const QString &text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// A click on the box itself, left of its caption.
void tick(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Changes `w` as a user does, by the mouse and the keys; false when it takes no input.
bool user_change(QWidget *w, platform::ScriptedUi &ui)
{
    if (!w->isVisible() || !w->isEnabled())
        return false;
    if (auto *radio = qobject_cast<QRadioButton *>(w)) {
        if (radio->isChecked())
            return false;
        tick(radio);
        return true;
    }
    if (auto *box = qobject_cast<QCheckBox *>(w)) {
        tick(box);
        return true;
    }
    if (auto *spin = qobject_cast<QSpinBox *>(w)) {
        spin->setFocus();
        QTest::keyClick(spin, spin->value() >= spin->maximum() ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(spin, Qt::Key_Tab);
        return true;
    }
    if (auto *slider = qobject_cast<QAbstractSlider *>(w)) {
        slider->setFocus();
        QTest::keyClick(slider, slider->value() >= slider->maximum() ? Qt::Key_PageDown : Qt::Key_PageUp);
        return true;
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // Another item of its list, chosen by the keys; a list of fewer takes typing.
        combo->setFocus();
        if (combo->count() < 2) {
            if (!combo->isEditable())
                return false;
            type_into(combo->lineEdit(), another_text(combo->currentText()));
            return true;
        }
        const int other = combo->findText(combo->currentText()) + 1 < combo->count() ? 1 : -1;
        QTest::keyClick(combo, other > 0 ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(combo, Qt::Key_Tab);
        return true;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        if (edit->isReadOnly())
            return false;
        type_into(edit, another_text(edit->text()));
        return true;
    }
    if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        if (tabs->count() < 2)
            return false;
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect((tabs->currentIndex() + 1) % tabs->count()).center());
        return true;
    }
    if (auto *group = qobject_cast<QGroupBox *>(w)) {
        for (QRadioButton *radio : group->findChildren<QRadioButton *>())
            if (!radio->isChecked() && radio->isEnabled()) {
                tick(radio);
                return true;
            }
        return false;
    }
    if (auto *panel = qobject_cast<QPushButton *>(w)) {
        ui.colour_choices.push_back(QColor(12, 34, 56));
        QTest::mouseClick(panel, Qt::LeftButton);
        return true;
    }
    return false;
}

// The cells of a grid a walk changes: every one the user may edit (a row may be a key of
// its own in the file, and so may a cell).
std::vector<std::pair<int, int>> cells_to_change(QTableWidget *grid, const std::function<bool(int, int)> &editable)
{
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int col = 0; col < grid->columnCount(); ++col)
            if (editable(row, col))
                cells.push_back({row, col});
    return cells;
}

// Each grid of a walk by its name, with the cells to change.
using GridCells = std::vector<std::pair<QString, std::vector<std::pair<int, int>>>>;

// The input controls of a dialog: its grids with their editable cells, and the names of
// the other controls.
void dialog_inputs(QWidget *dialog, QStringList &names, GridCells &grids)
{
    for (QWidget *w : input_controls(dialog))
        if (auto *grid = qobject_cast<QTableWidget *>(w))
            grids.push_back({grid->objectName(), cells_to_change(grid, [grid](int row, int col) {
                                 const QTableWidgetItem *item = grid->item(row, col);
                                 return item && (item->flags() & Qt::ItemIsEditable);
                             })});
        else
            names << w->objectName();
}

bool option_cell_editable(OptionGrid *grid, int row, int col)
{
    OptionGrid::Rules &rules = grid->rules();
    const QTableWidgetItem *item = grid->item(row, col);
    if (!item || !(item->flags() & Qt::ItemIsEnabled) || rules.read_only_columns.contains(col))
        return false;
    if (rules.cell_read_only && rules.cell_read_only(col, row + 1))
        return false;
    return true;
}

// A cell whose value is chosen in a window of its own: a colour or a network filter.
bool option_cell_in_window(OptionGrid *grid, int col)
{
    return grid->rules().colour_columns.contains(col) || grid->rules().network_columns.contains(col);
}

// The visible editor a grid opened: a line or a drop-down list.
QWidget *open_editor(QTableWidget *grid)
{
    for (QWidget *e : grid->viewport()->findChildren<QWidget *>())
        if (e->isVisible() && (qobject_cast<QLineEdit *>(e) || qobject_cast<QComboBox *>(e)) &&
            !qobject_cast<QComboBox *>(e->parentWidget()))
            return e;
    return nullptr;
}

// In the colour window: a main colour other than the one shown, clicked, and OK.
void choose_another_colour(Ttkolory &window)
{
    QTableWidget *colours = window.sag_MainColors;
    for (int col = 0; col < colours->columnCount(); ++col) {
        QTableWidgetItem *colour = colours->item(0, col);
        if (colour->text().toInt() == window.se_kolor->value())
            continue;
        QTest::mouseClick(colours->viewport(), Qt::LeftButton, {}, colours->visualItemRect(colour).center());
        break;
    }
    QTest::mouseClick(window.sb_ok, Qt::LeftButton);
}

// In the network window: the first network's box turned over by the keys, and OK.
void choose_other_networks(TtMedia &window)
{
    QListWidget *networks = window.clb_Media;
    if (networks->count() > 0) {
        QTest::mouseClick(networks->viewport(), Qt::LeftButton, {}, networks->visualItemRect(networks->item(0)).center());
        QTest::keyClick(networks, Qt::Key_Space);
    }
    QTest::mouseClick(window.b_OK, Qt::LeftButton);
}

// A click on the cell at (row, col), once the cell shows in the viewport where the click
// lands. On a loaded machine the dialog's layout can still settle after it shows, so the
// place is taken anew until it holds the cell. A cell of no size (a hidden column) takes
// no click. Whether the cell was clicked or has no size.
bool click_cell(QTableWidget *grid, int row, int col)
{
    const bool clicked = QTest::qWaitFor(
        [grid, row, col] {
            QTableWidgetItem *item = grid->item(row, col);
            if (!item)
                return false;
            grid->scrollToItem(item);
            const QRect cell = grid->visualItemRect(item);
            if (cell.isEmpty())
                return true;
            const QPoint at = cell.intersected(grid->viewport()->rect()).center();
            const QModelIndex there = grid->indexAt(at);
            if (!cell.contains(at) || !grid->viewport()->rect().contains(at) || there.row() != row || there.column() != col)
                return false;
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            return true;
        },
        window_waits::condition_ms);
    if (!clicked)
        qWarning("the cell [%d, %d] of %s never showed where a click lands", row, col, qPrintable(grid->objectName()));
    return clicked;
}

// Changes a cell as a user does: a check box cell by a click, a colour or a network filter
// in its window, opened by Enter, any other by its editor.
bool change_cell(QTableWidget *grid, int row, int col)
{
    QTableWidgetItem *item = grid->item(row, col);
    if (!item)
        return false;
    grid->setFocus();
    if (!click_cell(grid, row, col))
        return false;
    if (auto *option = qobject_cast<OptionGrid *>(grid); option && option->rules().check_columns.contains(col)) {
        QTest::keyClick(grid, Qt::Key_Space);
        return true;
    }
    if (auto *option = qobject_cast<OptionGrid *>(grid); option && option_cell_in_window(option, col)) {
        const auto open = [grid] { QTest::keyClick(grid, Qt::Key_Return); };
        if (option->rules().colour_columns.contains(col))
            return window_waits::when_modal<Ttkolory>(open, choose_another_colour);
        return window_waits::when_modal<TtMedia>(open, choose_other_networks);
    }
    grid->setCurrentCell(row, col);
    grid->editItem(item);
    QWidget *editor = open_editor(grid);
    if (!editor)
        return false;
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        if (list->count() < 2)
            return false;
        // The editor opens with its list shown: the keys go to the list, as a user's do,
        // and Return takes the entry and closes it (keys sent to the box before the list
        // showed left it open over a closed dialog, holding the keys).
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, window_waits::window_ms))
            return false;
        QWidget *shown = QApplication::activePopupWidget();
        QWidget *keys = shown->focusWidget() ? shown->focusWidget() : shown;
        QTest::keyClick(keys, list->currentIndex() + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(keys, Qt::Key_Return);
    } else {
        auto *line = static_cast<QLineEdit *>(editor);
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(line, another_text(item->text()));
        QTest::keyClick(line, Qt::Key_Return);
    }
    QCoreApplication::processEvents();
    return true;
}

// Shows every page of a tab widget or page stack that holds `w`, from the outside in.
void reveal(QWidget *w)
{
    QList<QWidget *> chain;
    for (QWidget *p = w; p; p = p->parentWidget())
        chain.prepend(p);
    for (QWidget *p : chain) {
        QWidget *parent = p->parentWidget();
        if (auto *stack = qobject_cast<QStackedWidget *>(parent)) {
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget())) {
                QTabBar *bar = tabs->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(p)).center());
                if (tabs->currentWidget() != p)
                    tabs->setCurrentWidget(p);
            } else {
                stack->setCurrentWidget(p);
            }
        }
    }
}

// A control shown disabled until a box of its group is ticked (a pattern field under "Jak
// w edytorze"): the first box of its group or the group around it that enables it is
// clicked, and stays so.
void enable(QWidget *w)
{
    QWidget *scope = w->parentWidget();
    for (int depth = 0; scope && depth < 2 && !w->isEnabled(); ++depth, scope = scope->parentWidget())
        for (QCheckBox *box : scope->findChildren<QCheckBox *>()) {
            if (!box->isVisible() || !box->isEnabled())
                continue;
            tick(box);
            if (w->isEnabled())
                return;
            tick(box);
        }
}

// What each walk found, for the check of the whole block after them.
struct Walked {
    std::set<QString> covered;  // the kept keys its controls wrote
    int changing_controls = 0; // the controls that wrote what a save writes
};

std::map<QString, Walked> &walked()
{
    static std::map<QString, Walked> walks;
    return walks;
}

// A part's walks in its record, a line a walk and a line a key it covered.
void write_record(const QString &walk_name, const Walked &found)
{
    QFile file(window_tests::part_record(window_tests::test_part().k));
    if (!file.open(QIODevice::Append | QIODevice::Text))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    QTextStream out(&file);
    out << "walk\t" << walk_name << '\t' << found.changing_controls << '\n';
    for (const QString &key : found.covered)
        out << "key\t" << walk_name << '\t' << key << '\n';
}

// The walks of every part, read back from their records.
bool read_records(int parts)
{
    for (int k = 1; k <= parts; ++k) {
        QFile file(window_tests::part_record(k));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        while (!file.atEnd()) {
            const QStringList fields = QString::fromUtf8(file.readLine()).chopped(1).split(QLatin1Char('\t'));
            if (fields.size() != 3)
                return false;
            Walked &found = walked()[fields[1]];
            if (fields[0] == QLatin1String("walk"))
                found.changing_controls += fields[2].toInt();
            else
                found.covered.insert(fields[2]);
        }
    }
    return true;
}

} // namespace

class ProjectSettingsStepsTest : public QObject {
    Q_OBJECT

private:
    // The editable cells of the options dialog's grids, those typed into or (`in_window`)
    // those chosen in a window of their own, walked as `name`.
    void walk_option_grids(bool in_window, const char *name)
    {
        Walk walk;
        GridCells grids;
        QVERIFY(in_dialog<Ttopcje>([this] { open_options(); }, [&] {
            Ttopcje *d = options_dialog();
            if (!d)
                return false;
            for (OptionGrid *grid : d->findChildren<OptionGrid *>())
                grids.push_back({grid->objectName(), cells_to_change(grid, [grid, in_window](int row, int col) {
                                     return option_cell_editable(grid, row, col) &&
                                            option_cell_in_window(grid, col) == in_window;
                                 })});
            d->reject();
            return true;
        }));
        walk_option_cells(walk, grids);
        finish(name, walk);
    }

    RunningProgram program;
    std::unique_ptr<TForm1> &form = program.form;

    // The place of the test function `name` among the walks, in the order they run; -1 for
    // a function that is no walk.
    int walk_index(const char *name) const
    {
        int walks = 0;
        const QMetaObject *meta = metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Slot || !method.name().startsWith("the_"))
                continue;
            if (method.name() == name)
                return walks;
            ++walks;
        }
        return -1;
    }

    // What a walk found: the kept keys its controls wrote, and the faults.
    struct Walk {
        std::set<QString> covered;
        QStringList faults;
        int controls = 0;          // the controls given input
        int changing_controls = 0; // of them, those that wrote what a save writes
    };

    platform::ScriptedUi &ui() { return program.home.ui->fake; }

    void show_page(Page page) const
    {
        QTabBar *tabs = form->page_control()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(page)).center());
    }

    void show_preview(const char *view) const
    {
        show_page(Page::ts_DrawingPreview);
        if (!form->action("a_Panel")->isChecked())
            form->action("a_Panel")->trigger();
        QTest::mouseClick(preview_tool_button(*form, view), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(form->profile_panel()->gb_PreviewPanel, window_waits::window_ms));
    }

    // The window's keys go to the main window again.
    void back_to_the_main_window() const
    {
        // A list a grid's cell left open would take the keys.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), window_waits::window_ms));
        // The offscreen platform leaves the application's active window on a closed dialog.
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == form.get(); },
                                window_waits::window_ms));
    }

    TtKosztorys *estimate_window() const { return form->findChild<TtKosztorys *>(); }

    void open_estimate_window() const
    {
        form->action("a_Calculation")->trigger();
        QVERIFY(estimate_window());
        QVERIFY(QTest::qWaitForWindowExposed(estimate_window(), window_waits::window_ms));
    }

    // One control's change, `change`, made after the project was marked saved: when it
    // wrote anything a save writes, the project is marked modified, "Nowy projekt" asks
    // first, and Ctrl+Z puts every saved value back. What is wrong is added to the walk's
    // faults under `name`; the kept keys it wrote are added to the walk's.
    void check(Walk &walk, const QString &name, const std::function<bool()> &change,
               const std::function<bool()> &prepare = {})
    {
        ui().answers.clear();
        if (prepare && !prepare())
            return;
        zmiany_niezapisane = 0;
        Form1.a_ProjectSave.Enabled = false;
        form->sync_from_state();
        const Values kept_before = kept_values();
        const Values before = saved_values();
        ui().messages.clear();
        ui().answers.clear();
        if (!change())
            return;
        ++walk.controls;
        back_to_the_main_window();
        Values after = saved_values();
        QStringList written = differing_keys(before, after);
        const std::set<QString> options_own = written_not_read();
        const auto not_the_projects = [&options_own](const QString &key) {
            return looking_keys.count(key) > 0 || options_own.count(key) > 0;
        };
        written.removeIf(not_the_projects);
        if (written.isEmpty())
            return;
        ++walk.changing_controls;
        const Values kept_after = kept_values();
        for (const QString &key : differing_keys(kept_before, kept_after))
            if (!not_the_projects(key))
                walk.covered.insert(key);
        const QString what = name + " (" + written.mid(0, 4).join(", ") + (written.size() > 4 ? ", ..." : "") + ")";
        if (zmiany_niezapisane != 1)
            walk.faults << what + ": the project is not marked modified";
        if (!form->action("a_ProjectSave")->isEnabled())
            walk.faults << what + ": \"Zapisz\" is not enabled";

        // "Nowy projekt" asks first; Cancel keeps the project.
        ui().messages.clear();
        ui().answers = {platform::Answer::Cancel};
        show_page(Page::ts_Data);
        form->page_control()->tabBar()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        QStringList asked;
        for (const auto &m : ui().messages)
            if (m.kind == "ask")
                asked << m.text;
        if (asked != QStringList{"Czy zapisać bieżące dane?"})
            walk.faults << what + ": \"Nowy projekt\" asks " + asked.join(" / ");

        // Ctrl+Z: every saved value as it was.
        if (!form->action("a_Undo")->isEnabled()) {
            walk.faults << what + ": Ctrl+Z has nothing to undo";
            return;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QStringList left = differing_keys(before, saved_values());
        left.removeIf(not_the_projects);
        if (!left.isEmpty())
            walk.faults << what + ": Ctrl+Z leaves " + left.mid(0, 4).join(", ");
        else if (!form->action("a_Redo")->isEnabled())
            walk.faults << what + ": Ctrl+Y has nothing to redo";
    }

    // Every input control under `root`, shown by `reach` first.
    void walk_controls(Walk &walk, const QString &prefix, const std::function<QWidget *()> &root,
                       const std::function<void()> &reach)
    {
        reach();
        QStringList names;
        for (QWidget *w : input_controls(root()))
            if (!qobject_cast<QTableWidget *>(w))
                names << w->objectName();
        for (const QString &name : names)
            check(
                walk, prefix + name,
                [&] {
                    QWidget *w = root()->findChild<QWidget *>(name);
                    if (!w)
                        return false;
                    // A window the control opens (a list's "dostosuj listę...") is cancelled.
                    bool changed = false;
                    window_waits::when_ready([&] { changed = user_change(w, ui()); },
                                             [] { return QApplication::activeModalWidget() != nullptr; },
                                             [] {
                                                 while (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                                                     d->reject();
                                             });
                    return changed;
                },
                [&] {
                    reach();
                    QWidget *w = root()->findChild<QWidget *>(name);
                    if (!w)
                        return false;
                    reveal(w);
                    enable(w);
                    return true;
                });
        // The grids under the root, cell by cell.
        reach();
        GridCells grids;
        for (QWidget *w : input_controls(root()))
            if (auto *grid = qobject_cast<QTableWidget *>(w))
                grids.push_back({grid->objectName(), cells_to_change(grid, [grid](int row, int col) {
                                     const QTableWidgetItem *item = grid->item(row, col);
                                     return item && (item->flags() & Qt::ItemIsEnabled);
                                 })});
        // The checks take copies of the loops' bindings: clang before 16 lets no lambda capture a
        // structured binding.
        for (const auto &[name, cells] : grids)
            for (const auto &[row, col] : cells)
                check(walk, QStringLiteral("%1%2 [%3, %4]").arg(prefix, name).arg(row).arg(col), [&, name = name, row = row, col = col] {
                    reach();
                    auto *grid = root()->findChild<QTableWidget *>(name);
                    if (!grid || !grid->isVisible())
                        return false;
                    // A grid without editors is a list to choose from: its row is chosen.
                    QTableWidgetItem *item = grid->item(row, col);
                    if (!item)
                        return false;
                    if (grid->editTriggers() == QAbstractItemView::NoEditTriggers || !(item->flags() & Qt::ItemIsEditable)) {
                        if (grid->currentRow() == row)
                            return false;
                        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
                        return true;
                    }
                    return change_cell(grid, row, col);
                });
    }

    // A modal `Dialog` opened by `open`: `inside` changes it and accepts it.
    template <typename Dialog>
    bool in_dialog(const std::function<void()> &open, const std::function<bool()> &inside)
    {
        bool changed = false;
        const bool shown = window_waits::answer_modal<Dialog>(open, [&](Dialog &) { changed = inside(); });
        return shown && changed;
    }

    void finish(const QString &walk_name, const Walk &walk)
    {
        walked()[walk_name] = {walk.covered, walk.changing_controls};
        if (window_tests::test_part().parts > 1)
            write_record(walk_name, walked()[walk_name]);
        qInfo("%s: %d controls changed, %d of them wrote what a save writes, %d kept keys", qPrintable(walk_name),
              walk.controls, walk.changing_controls, int(walk.covered.size()));
        QVERIFY2(walk.changing_controls > 0, qPrintable(walk_name + ": no control wrote anything"));
        for (const QString &fault : walk.faults)
            qWarning("%s", qPrintable(fault));
        QVERIFY2(walk.faults.isEmpty(), qPrintable(QString::number(walk.faults.size()) + " faults, named above"));
    }

    // The options dialog, opened from the main window.
    static Ttopcje *options_dialog() { return qobject_cast<Ttopcje *>(QApplication::activeModalWidget()); }
    void open_options() { form->action("a_Configuration")->trigger(); }

    // Each cell of `grids` of the options dialog changed, in a showing of its own.
    void walk_option_cells(Walk &walk, const GridCells &grids)
    {
        for (const auto &[name, cells] : grids)
            for (const auto &[row, col] : cells) {
                if (controls_of_the_program.count(QStringLiteral("%1 [%2, %3]").arg(name).arg(row).arg(col)))
                    continue;
                check(walk, QStringLiteral("options: %1 [%2, %3]").arg(name).arg(row).arg(col), [&, name = name, row = row, col = col] {
                    return in_dialog<Ttopcje>([this] { open_options(); }, [&] {
                        Ttopcje *d = options_dialog();
                        auto *grid = d ? d->findChild<OptionGrid *>(name) : nullptr;
                        if (!grid)
                            return false;
                        reveal(grid);
                        const bool changed = change_cell(grid, row, col);
                        d->b_OK->click();
                        return changed;
                    });
                });
            }
    }

    static void drawings_counted()
    {
        // A line is drawing enough for the preview.
        set_drawing_file_writer([](const QString &path, QString *) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\n0\n20\n0\n11\n1000\n21\n300\n0\nENDSEC\n0\nEOF\n");
            return true;
        });
    }

private slots:
    void initTestCase()
    {
        // A part starts its record anew.
        if (window_tests::test_part().parts > 1) {
            QFile record(window_tests::part_record(window_tests::test_part().k));
            QVERIFY(QDir().mkpath(QFileInfo(record).absolutePath()));
            QVERIFY(record.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
    }

    void init()
    {
        // The parts make the walks, each every parts-th of them; the entry of the parts
        // together makes the rest.
        const int walk = walk_index(QTest::currentTestFunction());
        const window_tests::Part part = window_tests::test_part();
        if (window_tests::parts_together() > 0 && walk >= 0)
            QSKIP("walked by the parts' entries");
        if (part.parts > 1 && walk < 0)
            QSKIP("made by the entry of the parts together");
        if (walk >= 0 && walk % part.parts != part.k - 1)
            QSKIP("walked by another part's entry");
        QVERIFY(program.home.enter());
        // The sample with its treatment-plant page shown.
        const QString project = program.home.project();
        auto text = platform::read_text_file(project, platform::TextEncoding::Utf8);
        QVERIFY(text);
        QString changed = text->text;
        QVERIFY(changed.contains("oczyszczalnia=0"));
        changed.replace("oczyszczalnia=0", "oczyszczalnia=1");
        // A cross section 5 m past the second node (at 50 m) of the first profile, which the
        // preview's cross-section view (and its drawing offsets) needs.
        const QString first_crossing = QStringLiteral("\nko0=2¤12¤gaz");
        QVERIFY(changed.contains(first_crossing));
        changed.replace(changed.indexOf(first_crossing), first_crossing.size(),
                        QStringLiteral("\npr0=2¤5¤A-A¤50¤¤¤¤0¤") + first_crossing);
        QVERIFY(platform::write_text_file(project, changed, platform::TextEncoding::Utf8, true));
        drawings_counted();
        QVERIFY(program.start({project}));
        form->resize(1300, 760);
        QCOMPARE(zmiany_niezapisane, uint8_t(0));
    }

    void cleanup()
    {
        set_drawing_file_writer(nullptr);
        program.leave();
    }

    // The treatment-plant page, the profile panel beside the node grid and the preview's
    // panel in each of its views.
    void the_main_windows_panels()
    {
        Walk walk;
        const auto plant = [this] { return form->page(Page::ts_SewageTreatmentPlant); };
        walk_controls(walk, "treatment page: ", plant, [this] { show_page(Page::ts_SewageTreatmentPlant); });
        walk_controls(walk, "profile panel: ", [this]() -> QWidget * { return form->profile_panel()->gb_DataPanel; },
                      [this] { show_page(Page::ts_Data); });
        for (const char *view : {"tb_PreviewProfile", "tb_PreviewScheme", "tb_PreviewCrossSection"})
            walk_controls(walk, QStringLiteral("preview panel, %1: ").arg(view),
                          [this]() -> QWidget * { return form->profile_panel()->gb_PreviewPanel; },
                          [this, view] { show_preview(view); });
        finish("panels", walk);
    }

    // The switches of the profile sheet's bands (the preview's band menu) and of the title
    // block (the title-block page's tool bar).
    void the_main_windows_switches()
    {
        Walk walk;
        // The band menu makes its items as it opens.
        QMenu *bands = form->menu("pm_TableContent");
        const auto open_bands = [&] {
            show_preview("tb_PreviewProfile");
            bands->popup(form->mapToGlobal(QPoint(20, 20)));
            return QTest::qWaitForWindowExposed(bands, window_waits::window_ms);
        };
        QVERIFY(open_bands());
        const qsizetype items = bands->actions().size();
        bands->close();
        QVERIFY(items > 0);
        for (int i = 0; i < items; ++i)
            check(walk, QStringLiteral("band menu: item %1").arg(i), [&] {
                if (!open_bands())
                    return false;
                QAction *item = bands->actions().value(i);
                if (!item || !item->isCheckable() || !item->isVisible() || !item->isEnabled()) {
                    bands->close();
                    return false;
                }
                QTest::mouseClick(bands, Qt::LeftButton, {}, bands->actionGeometry(item).center());
                return true;
            });
        show_page(Page::ts_InfoTable);
        QToolBar *title_block = form->toolbar("tb_metryka1");
        for (QAction *item : title_block->actions()) {
            if (!item->isCheckable())
                continue;
            check(walk, "title block tool bar: " + item->objectName(), [&] {
                show_page(Page::ts_InfoTable);
                QWidget *button = title_block->widgetForAction(item);
                if (!button || !button->isVisible() || !button->isEnabled())
                    return false;
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            });
        }
        finish("switches", walk);
    }

    // Every control the options dialog binds to a setting.
    void the_options_dialogs_controls()
    {
        Walk walk;
        QStringList names;
        QVERIFY(in_dialog<Ttopcje>([this] { open_options(); }, [&] {
            Ttopcje *d = options_dialog();
            if (!d)
                return false;
            names = d->bound_controls();
            d->reject();
            return true;
        }));
        QVERIFY(names.size() > 100);
        for (const QString &name : names)
            if (!controls_of_the_program.count(name))
                check(walk, "options: " + name, [&] {
                return in_dialog<Ttopcje>([this] { open_options(); }, [&] {
                    Ttopcje *d = options_dialog();
                    QWidget *w = d ? d->findChild<QWidget *>(name) : nullptr;
                    if (!w)
                        return false;
                    reveal(w);
                    enable(w);
                    const bool changed = user_change(w, ui());
                    d->b_OK->click();
                    return changed;
                });
            });
        finish("options controls", walk);
    }

    // The grids of the options dialog, cell by cell.
    void the_options_dialogs_grids() { walk_option_grids(false, "options grids"); }

    // The colours and network filters of the options dialog's grids, cell by cell, each
    // chosen in its window (the colour chooser, the network filter) and confirmed.
    void the_options_dialogs_colour_and_network_windows() { walk_option_grids(true, "options windows"); }

    // The estimate's parameters, which the sample keeps in the project file, from the
    // estimate window's tool bar.
    void the_estimate_parameters()
    {
        Walk walk;
        const auto open = [this] {
            open_estimate_window();
            TtKosztorys *window = estimate_window();
            QTest::mouseClick(window->tools->widgetForAction(window->a_CalcParams), Qt::LeftButton);
        };
        const auto dialog = [] { return qobject_cast<TtKosztorysProp *>(QApplication::activeModalWidget()); };
        QStringList names;
        GridCells grids;
        QVERIFY(in_dialog<TtKosztorysProp>(open, [&] {
            TtKosztorysProp *d = dialog();
            if (!d)
                return false;
            dialog_inputs(d, names, grids);
            d->reject();
            return true;
        }));
        const auto close_window = [this] {
            if (TtKosztorys *window = estimate_window())
                window->close();
        };
        for (const QString &name : names)
            check(walk, "estimate parameters: " + name, [&] {
                const bool changed = in_dialog<TtKosztorysProp>(open, [&] {
                    TtKosztorysProp *d = dialog();
                    QWidget *w = d ? d->findChild<QWidget *>(name) : nullptr;
                    if (!w)
                        return false;
                    reveal(w);
                    enable(w);
                    const bool done = user_change(w, ui());
                    QTest::mouseClick(d->b_OK, Qt::LeftButton);
                    return done;
                });
                close_window();
                return changed;
            });
        for (const auto &[name, cells] : grids)
            for (const auto &[row, col] : cells)
                check(walk, QStringLiteral("estimate parameters: %1 [%2, %3]").arg(name).arg(row).arg(col), [&, name = name, row = row, col = col] {
                    const bool changed = in_dialog<TtKosztorysProp>(open, [&] {
                        TtKosztorysProp *d = dialog();
                        auto *grid = d ? d->findChild<QTableWidget *>(name) : nullptr;
                        if (!grid)
                            return false;
                        reveal(grid);
                        if (!click_cell(grid, row, col))
                            return false;
                        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                                           grid->visualItemRect(grid->item(row, col)).center());
                        if (!QTest::qWaitFor([grid] { return open_cell_editor(grid) != nullptr; },
                                             window_waits::condition_ms))
                            return false;
                        QLineEdit *editor = open_cell_editor(grid);
                        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                        QTest::keyClicks(editor, another_text(grid->item(row, col)->text()));
                        QTest::keyClick(editor, Qt::Key_Tab);
                        QTest::mouseClick(d->b_OK, Qt::LeftButton);
                        return true;
                    });
                    close_window();
                    return changed;
                });
        finish("estimate parameters", walk);
    }

    // The particulars, from the main window's command.
    void the_particulars()
    {
        Walk walk;
        const auto open = [this] { form->action("a_ProjectData")->trigger(); };
        const auto dialog = [] { return qobject_cast<Ttdane *>(QApplication::activeModalWidget()); };
        GridCells grids;
        QStringList names;
        QVERIFY(in_dialog<Ttdane>(open, [&] {
            Ttdane *d = dialog();
            if (!d)
                return false;
            dialog_inputs(d, names, grids);
            d->reject();
            return true;
        }));
        for (const QString &name : names)
            check(walk, "particulars: " + name, [&] {
                return in_dialog<Ttdane>(open, [&] {
                    Ttdane *d = dialog();
                    QWidget *w = d ? d->findChild<QWidget *>(name) : nullptr;
                    if (!w)
                        return false;
                    reveal(w);
                    const bool done = user_change(w, ui());
                    QTest::mouseClick(d->b_OK, Qt::LeftButton);
                    return done;
                });
            });
        for (const auto &[name, cells] : grids)
            for (const auto &[row, col] : cells)
                check(walk, QStringLiteral("particulars: %1 [%2, %3]").arg(name).arg(row).arg(col), [&, name = name, row = row, col = col] {
                    return in_dialog<Ttdane>(open, [&] {
                        Ttdane *d = dialog();
                        auto *grid = d ? d->findChild<QTableWidget *>(name) : nullptr;
                        if (!grid)
                            return false;
                        reveal(grid);
                        QTableWidgetItem *item = grid->item(row, col);
                        if (!click_cell(grid, row, col))
                            return false;
                        QTest::keyClick(grid, Qt::Key_F2);
                        QLineEdit *editor = open_cell_editor(grid);
                        if (!editor)
                            return false;
                        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                        QTest::keyClicks(editor, another_text(item->text()));
                        QTest::keyClick(editor, Qt::Key_Tab);
                        QTest::mouseClick(d->b_OK, Qt::LeftButton);
                        return true;
                    });
                });
        finish("particulars", walk);
    }

    // After the walks: every key of the settings block is written by a control they found,
    // or is named above with the reason; and a key named there is one no control writes.
    void every_kept_key_is_written_by_a_control()
    {
        const QStringList walks{"panels",          "switches",           "options controls", "options grids",
                                "options windows", "estimate parameters", "particulars"};
        if (const int parts = window_tests::parts_together())
            QVERIFY2(read_records(parts), "the records of the parts cannot be read");
        std::set<QString> covered;
        for (const QString &name : walks) {
            QVERIFY2(walked().count(name), qPrintable("the walk of the " + name + " has not run before"));
            QVERIFY2(walked()[name].changing_controls > 0, qPrintable(name + ": no control wrote anything"));
            covered.insert(walked()[name].covered.begin(), walked()[name].covered.end());
        }
        QStringList unwritten;
        QStringList wrongly_named;
        const std::set<QString> options_own = written_not_read();
        for (const QString &key : kept_values().keys()) {
            const bool named = written_by_no_control.count(key) || looking_keys.count(key) || options_own.count(key);
            if (!named && !covered.count(key))
                unwritten << key;
            if (written_by_no_control.count(key) && covered.count(key))
                wrongly_named << key;
        }
        int not_read_count = 0;
        QStringList not_read_keys;
        for (const QString &key : kept_values().keys()) {
            if (options_own.count(key)) {
                ++not_read_count;
                not_read_keys << key;
            }
        }
        qInfo("%d kept keys: %d written by the controls walked, %d named as written by no control, %d looking, "
              "%d not read by an opening (%s)",
              int(kept_values().size()), int(covered.size()), int(written_by_no_control.size()), int(looking_keys.size()),
              not_read_count, qPrintable(not_read_keys.join(", ")));
        QVERIFY2(unwritten.isEmpty(), qPrintable("no control writes " + unwritten.join(", ")));
        QVERIFY2(wrongly_named.isEmpty(), qPrintable("a control writes " + wrongly_named.join(", ")));
        for (const auto &[key, why] : written_by_no_control)
            QVERIFY2(kept_values().contains(key), qPrintable(key + " is kept no more"));
    }

    // Looking at the pages, the preview's views, the treatment plant's sub-pages' figures and
    // the estimate's parameters marks nothing.
    void looking_marks_nothing()
    {
        const Values before = saved_values();
        show_page(Page::ts_SewageTreatmentPlant);
        show_preview("tb_PreviewScheme");
        QTest::mouseClick(preview_tool_button(*form, "tb_PreviewProfile"), Qt::LeftButton);
        show_page(Page::ts_InfoTable);
        show_page(Page::ts_Data);
        // The estimate's parameters shown and taken as they stand.
        open_estimate_window();
        TtKosztorys *window = estimate_window();
        QVERIFY(window_waits::answer_modal<TtKosztorysProp>(
            [&] { QTest::mouseClick(window->tools->widgetForAction(window->a_CalcParams), Qt::LeftButton); },
            [](TtKosztorysProp &opened) {
                TtKosztorysProp *d = &opened;
                d->pg_Calc->setCurrentWidget(d->ts_CalcPropPrices);
                QTest::mouseClick(d->b_OK, Qt::LeftButton);
            }));
        window->close();
        back_to_the_main_window();
        QCOMPARE(differing_keys(before, saved_values()), QStringList());
        QCOMPARE(zmiany_niezapisane, uint8_t(0));
        QVERIFY(!form->action("a_Undo")->isEnabled());
    }
};

QTEST_MAIN(ProjectSettingsStepsTest)
#include "project_settings_steps_test.moc"
