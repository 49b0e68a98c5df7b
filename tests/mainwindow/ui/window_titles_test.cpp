// Every window of the program keeps its own title whatever its commands do, in either
// language: the catalogue window showed the index of its current row ("0", then "22" after
// a search), the estimate window a status of its estimates ("___Trasomat___ - [1/1]")
// after "Utwórz", and "Profil → Zmień nazwę" came up titled "Wstaw profil" at its first use,
// the translation of the window on its first showing putting its insert title over it.
#include "core/records/kosztorysy.h"
#include "costs/ui/tkosztorys.h"
#include "costs/ui/tmaterials.h"
#include "drawing/writer/block_library.h"
#include "files/language/caption_table.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/program_windows_support.h"
#include "mainwindow/ui/ttwstaw_tab.h"
#include "platform/text_file.h"

#include <QAction>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

class WindowTitlesTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;

    // Starts the program in the language of `cb_Language` index `lang` (0 English, 1 Polish)
    // on the sample project.
    bool start(int lang)
    {
        // The symbol library beside the program, as installed: without it the first
        // drawing of the preview (whenever its timer comes) lists a missing library among
        // the errors, and "Utwórz" is then refused like the statistics.
        const QString library = library_file_name(QStringLiteral("blokset"));
        if (!QFile::copy(QStringLiteral(TRASOMAT_BINARY_DIR "/") + library,
                         program.home.dir->filePath("program/" + library)))
            return false;
        const QByteArray ini = "[inne]\r\nlang=" + QByteArray::number(lang) + "\r\n";
        if (!platform::write_text_file(program.home.config("trasomat.ini"), QString::fromLatin1(ini),
                                       platform::TextEncoding::Utf8, true))
            return false;
        return program.start({program.home.project()});
    }

    // The title of the profile window as `command` shows it, the window then cancelled.
    QString profile_window_title(const char *command)
    {
        QString title;
        const bool seen = on_modal_dialog<Ttwstaw_tab>([this, command] { program.form->action(command)->trigger(); },
                                                       [&title](Ttwstaw_tab &d) { title = d.windowTitle(); }, false);
        return seen ? title : QStringLiteral("(not shown)");
    }

    // A window's title as it first shows (the translation of the language in force done).
    static QString shown_title(QWidget *window)
    {
        const bool shown = window->isVisible();
        window->show();
        QCoreApplication::processEvents();
        const QString title = window->windowTitle();
        if (!shown)
            window->hide();
        return title;
    }

    // What the program told the user, one message a line.
    static QString told(const platform::ScriptedUi &ui)
    {
        QStringList lines;
        for (const auto &m : ui.messages)
            lines << m.kind + ": " + m.text;
        return lines.join('\n');
    }

    // Clicks the centre of a cell of a table.
    static void click_cell(QTableWidget *grid, int row, int column)
    {
        grid->scrollToItem(grid->item(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(row, column)).center());
    }

private slots:
    void init() { QVERIFY(program.home.enter()); }
    void cleanup() { program.leave(); }

    void every_window_keeps_its_title_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("rename");
        QTest::addColumn<QString>("insert");
        QTest::newRow("English") << 0 << "Rename" << "Insert profile";
        QTest::newRow("Polish") << 1 << QString::fromUtf8("Zmień nazwę") << "Wstaw profil";
    }

    void every_window_keeps_its_title()
    {
        QFETCH(int, lang);
        QFETCH(QString, rename);
        QFETCH(QString, insert);
        QVERIFY(start(lang));

        // The profile window at its first use, and after: the title of its use each time.
        QCOMPARE(profile_window_title("a_ProfileRename"), rename);
        QCOMPARE(profile_window_title("a_ProfileNew"), insert);
        QCOMPARE(profile_window_title("a_ProfileRename"), rename);

        const auto made = make_windows_on_demand(*program.form);
        QHash<QWidget *, QString> titles;
        for (QWidget *window : program_windows())
            titles.insert(window, shown_title(window));
        auto *estimate = program.form->findChild<TtKosztorys *>();
        QVERIFY(estimate);
        QVERIFY(!titles.value(estimate).isEmpty());
        QVERIFY(!titles.value(estimate->tMaterials).isEmpty());

        // "Utwórz" twice (Ctrl+D in the estimate window), a click on a library entry, the
        // first tab again. Questions and windows that come up on the way are closed.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        closer.start(10);
        program.form->action("a_Calculation")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(estimate));
        estimate->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(estimate));
        int made_by_key = 0;
        connect(estimate->a_CalcMake, &QAction::triggered, this, [&made_by_key] { ++made_by_key; });
        for (std::size_t made_estimates = 1; made_estimates <= 2; ++made_estimates) {
            // The key goes to the estimate window once it is the application's active
            // window again, whatever the closing of a question did to the activation
            // meanwhile: the window's own word for it (what qWaitForWindowActive waits for)
            // can say active while the application has no active window, and a key then
            // reaches no command.
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QVERIFY(QTest::qWaitFor(
                [estimate] {
                    if (QApplication::activeWindow() != estimate)
                        estimate->activateWindow();
                    return QApplication::activeWindow() == estimate;
                },
                window_waits::window_ms));
            QTest::keyClick(estimate->tv_koszt, Qt::Key_D, Qt::ControlModifier);
            QCOMPARE(made_by_key, int(made_estimates));
            QTRY_VERIFY2(kosztorysy_projektu.otwarte_kosztorysy.size() == made_estimates,
                         qPrintable(told(program.home.ui->fake)));
            QCOMPARE(estimate->windowTitle(), titles.value(estimate));
        }
        QVERIFY(estimate->lb_knrs->count() > 0);
        QTest::mouseClick(estimate->lb_knrs->viewport(), Qt::LeftButton, {},
                          estimate->lb_knrs->visualItemRect(estimate->lb_knrs->item(0)).center());
        QCOMPARE(estimate->windowTitle(), titles.value(estimate));
        QTest::mouseClick(estimate->tab_koss, Qt::LeftButton, {}, estimate->tab_koss->tabRect(0).center());
        QCOMPARE(estimate->tab_koss->currentIndex(), 0);
        closer.stop();

        // The catalogue window: a search typed into its box, a row clicked.
        TtMaterials *catalogue = estimate->tMaterials;
        QStringList seen;
        const bool shown = on_modal_dialog<TtMaterials>(
            [estimate] { estimate->a_CalcRms->trigger(); },
            [&](TtMaterials &w) {
                seen << w.windowTitle();
                QTest::keyClicks(w.e_search, "2");
                seen << w.windowTitle();
                QVERIFY(w.sag_mats->rowCount() > 2);
                click_cell(w.sag_mats, 2, 1);
                seen << w.windowTitle();
                if (const QString folder = qEnvironmentVariable("TRASOMAT_SCREENSHOTS"); !folder.isEmpty())
                    w.grab().save(folder + "/catalogue-window-title.png");
            },
            false);
        QVERIFY(shown);
        const QString own = titles.value(catalogue);
        QCOMPARE(seen, QStringList({own, own, own}));

        QStringList changed;
        for (QWidget *window : program_windows())
            if (titles.contains(window) && window->windowTitle() != titles.value(window))
                changed << window->objectName() + ": \"" + titles.value(window) + "\" became \"" +
                               window->windowTitle() + "\"";
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join("\n")));
    }
};

QTEST_MAIN(WindowTitlesTest)
#include "window_titles_test.moc"
