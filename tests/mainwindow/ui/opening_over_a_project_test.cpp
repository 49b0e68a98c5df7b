// What the window shows after an opening comes from the project now open. A project
// opened over another (which was drawn, warned, edited and looked at) shows what a window
// that opened it alone shows: the caption, the status bar's fields, every command's
// enabled and checked state (the window's action table) and every menu's, and every
// control the window shows (the panels, the lists, the grids, the tabs). The status bar
// went on saying "Liczba ostrzeżeń: 53. Węzły narysowane bez studzienki: 53." of the
// project before, while its warnings had gone with it; and opened from the preview page
// (where every column stands in the side panel), the grid showed the segment cells of the
// last node filled, which the opening's refresh blanks.
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "mainwindow/commands/action_table.h"
#include "mainwindow/commands/menu_layout.h"
#include "mainwindow/ui/tform1.h"
#include "platform/text_file.h"
#include "program_home_support.h"
#include "real_keys_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QTabBar>
#include <QtTest>

using Page = Form1State::Page;

namespace {

// The scripted user interface whose status hints reach the window's status bar, as the
// program's own interface sends them.
class HintsShown : public platform::ScriptedUi {
public:
    explicit HintsShown(TForm1 &form) : form_(form) {}
    void status_hint(const QString &text) override
    {
        ScriptedUi::status_hint(text);
        form_.show_hint(text);
    }

private:
    TForm1 &form_;
};

// The path of a widget by its object names, for a reader of a failure.
QString path_of(const QObject *o)
{
    QStringList names;
    for (; o; o = o->parent())
        names.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName());
    return names.join('/');
}

// What a control shows, empty for a widget that shows nothing of the project.
QString shown_by(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text() + QString(" enabled %1").arg(edit->isEnabled());
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text() + QString(" checked %1 enabled %2").arg(button->isChecked()).arg(button->isEnabled());
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items.join('|') + QString(" current %1 enabled %2").arg(combo->currentIndex()).arg(combo->isEnabled());
    }
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
        return spin->text() + QString(" enabled %1").arg(spin->isEnabled());
    if (auto *tabs = qobject_cast<QTabBar *>(w)) {
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
        return texts.join('|') + QString(" current %1").arg(tabs->currentIndex());
    }
    if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->model() && !qobject_cast<QHeaderView *>(w)) {
        const QAbstractItemModel *m = view->model();
        QStringList rows;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            rows << cells.join('|');
        }
        QStringList headers;
        for (int c = 0; c < m->columnCount(); ++c)
            headers << m->headerData(c, Qt::Horizontal).toString();
        return headers.join('|') + " / " + rows.join(" / ") + QString(" current %1,%2")
                                                               .arg(view->currentIndex().row())
                                                               .arg(view->currentIndex().column());
    }
    return QString();
}

// Everything the window shows, one line a thing: the caption; the status bar's fields
// and whether it highlights a message; every command of the window's action table and
// every menu of its menu table but the recent-file menus (the program's list of files,
// not the project's); every control shown.
QStringList shown_by(TForm1 &form)
{
    QStringList out;
    out << "caption: " + form.windowTitle();
    for (const ActionEntry &e : main_window_actions())
        if (QAction *a = form.action(e.name))
            out << QString("command %1: %2 enabled %3 checked %4 visible %5")
                       .arg(e.name, a->text())
                       .arg(a->isEnabled())
                       .arg(a->isChecked())
                       .arg(a->isVisible());
    for (const MenuEntry &m : main_window_menus())
        if (QMenu *menu = form.menu(m.name); menu && m.item_prefix.isEmpty())
            out << QString("menu %1: %2 enabled %3").arg(m.name, menu->title()).arg(menu->menuAction()->isEnabled());
    out << QString("status bar highlighted: %1").arg(form.statusBar()->palette().color(QPalette::Window).name());
    for (QWidget *w : form.findChildren<QWidget *>())
        if (w->isVisible() && w->window() == &form)
            if (const QString text = shown_by(w); !text.isEmpty())
                out << path_of(w) + ": " + QString(text).replace('\n', ' ');
    return out;
}

// A long line (a grid's rows) as its start and its end, for a failure's message.
QString brief(const QString &line)
{
    return line.size() <= 400 ? line : line.left(120) + " … " + line.right(280);
}

// The lines of `actual` missing from `expected` and those of `expected` missing from it.
QStringList differences(const QStringList &actual, const QStringList &expected)
{
    QStringList out;
    for (const QString &line : actual)
        if (!expected.contains(line))
            out << "shown:  " + brief(line);
    for (const QString &line : expected)
        if (!actual.contains(line))
            out << "alone:  " + brief(line);
    return out;
}

} // namespace

class OpeningOverAProjectTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        platform::set_ui(program_.home.ui ? &program_.home.ui->fake : nullptr);
        hints_.reset();
        program_.leave();
    }

    void theWindowShowsTheProjectOpenedAsAWindowThatOpenedItAlone_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("manholes"); // of the project opened second
        QTest::newRow("english, a project without manholes") << 0 << false;
        QTest::newRow("polski, a project without manholes") << 1 << false;
        QTest::newRow("polski, a project with manholes") << 1 << true;
    }

    void theWindowShowsTheProjectOpenedAsAWindowThatOpenedItAlone()
    {
        QFETCH(int, language);
        QFETCH(bool, manholes);
        // The project opened second, in a window of its own.
        QVERIFY(enter(language));
        QVERIFY(start({second_project(manholes)}));
        const QStringList alone = shown_on_both_pages(QString("opened-alone-%1").arg(language));
        cleanup();

        // The first project: the sample without its first two manholes, whose drawing
        // warns of their nodes.
        QVERIFY(enter(language));
        const QString second = second_project(manholes);
        QVERIFY(without_manholes(program_.home.project(), 2));
        QVERIFY(start({program_.home.project()}));
        HintsShown &hints = *hints_;
        // An edit on the data page, a few nodes down (Undo enabled), the cursor left there.
        program_.form->keys_to_data_page();
        for (int i = 0; i < 6; ++i)
            user_keys::press(Qt::Key_Down);
        user_keys::type("7");
        user_keys::press(Qt::Key_Return);
        QTRY_VERIFY(program_.form->action("a_Undo")->isEnabled());
        // Drawn in the preview, which warns in the status bar; Ctrl+O from there.
        show_page(Page::ts_DrawingPreview);
        const QString warned = program_.form->findChild<QLabel *>("Bar_Panel0")->text();
        QVERIFY2(warned.contains(language == 0 ? "Nodes drawn without a manhole" : "bez studzienki"), qPrintable(warned));
        QVERIFY(program_.form->action("a_Warnings")->isEnabled());
        hints.file_choices = {second};
        hints.answers = {platform::Answer::No}; // not saved
        user_keys::press(Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(program_.wiring->opening_settled() && !odcinki.empty()
                    && odcinki.front().nazwa.text().startsWith(QString::fromUtf8("Drenaż")));
        const QStringList over = shown_on_both_pages(QString("opened-over-%1").arg(language));
        const QStringList differ = differences(over, alone);
        QVERIFY2(differ.isEmpty(), qPrintable("\n" + differ.join("\n")));
    }

private:
    // What the window shows on the data page, then on the preview page, the preview shown
// first (what it draws may warn in the status bar); and on the data
    // page the side panel shows the node at the cursor as a refresh of it shows it (the
    // cursor moved down and back).
    QStringList shown_on_both_pages(const QString &picture)
    {
        QStringList out;
        [&] {
            show_page(Page::ts_DrawingPreview);
            show_page(Page::ts_Data);
            out << shown_by(*program_.form);
            program_.keep_picture(picture + "-data");
            program_.form->keys_to_data_page();
            user_keys::press(Qt::Key_Down);
            user_keys::press(Qt::Key_Up);
            const QStringList refreshed = differences(shown_by(*program_.form), out);
            QVERIFY2(refreshed.isEmpty(), qPrintable("\nafter a move down and back:\n" + refreshed.join("\n")));
            show_page(Page::ts_DrawingPreview);
            out << shown_by(*program_.form);
            program_.keep_picture(picture + "-preview");
            show_page(Page::ts_Data);
        }();
        return out;
    }

    // The page shown by the letter of its tab.
    void show_page(Page page)
    {
        const QString tab = program_.form->page_control()->tabText(program_.form->page_control()->indexOf(
            program_.form->page(page)));
        const QKeySequence letter = QKeySequence::mnemonic(tab);
        QVERIFY2(!letter.isEmpty(), qPrintable(tab));
        user_keys::press(letter[0].key(), letter[0].keyboardModifiers());
        QTRY_VERIFY(Form1.PageControl1.ActivePage == page);
    }

    bool enter(int language)
    {
        return program_.home.enter()
               && platform::write_text_file(program_.home.config("trasomat.ini"),
                                            "[inne]\r\nlang=" + QByteArray::number(language) + "\r\n",
                                            platform::TextEncoding::Utf8, true);
    }

    // The project opened second: a drainage field, with its manholes or without.
    QString second_project(bool manholes)
    {
        const QString second = program_.home.dir->filePath("docs/drainage.trs");
        QFile::copy(QStringLiteral(TRASOMAT_TEST_DATA) + "/projects/drainage_field.trs", second);
        QFile::setPermissions(second, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return manholes || without_manholes(second, -1) ? second : QString();
    }

    // The project's first `count` manholes taken out (all with -1).
    static bool without_manholes(const QString &project, int count)
    {
        QFile file(project);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        file.close();
        lines.removeIf([&count](const QString &l) { return l.startsWith("m_st") && count-- != 0; });
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(lines.join('\n').toUtf8()) > 0;
    }

    bool start(const QStringList &arguments)
    {
        if (!program_.start(arguments))
            return false;
        hints_.emplace(*program_.form);
        platform::set_ui(&*hints_);
        program_.form->activateWindow();
        return QTest::qWaitForWindowActive(program_.form.get(), window_waits::window_ms);
    }

    RunningProgram program_;
    std::optional<HintsShown> hints_;
};

QTEST_MAIN(OpeningOverAProjectTest)
#include "opening_over_a_project_test.moc"
