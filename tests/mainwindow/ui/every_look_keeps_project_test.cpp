// Every look of the main window leaves the project as a save wrote it, byte for byte, and
// unmodified: the pages and the profile tabs, and every command the window's action table
// marks as a look (ActionEntry::look: the preview's views and zooms, the drawing made,
// opened in a CAD program and printed to a PDF file, the exports to each kind of file the
// export offers, the statistics, the search, the copies), run in the table's order over
// generated projects of mixed sources (mixed_sources_support.h), the looks each over the
// project with lengths written straight in and not worked out again, so that a look that
// recomputes the open project shows as one that writes it. A look added to the table
// is run here without a change of this file; a dialog it opens is answered as a user who
// only looks answers it (the print settings print, any other is closed), and a file it asks
// for is given in the documents folder, once for each kind of file it offers.
#include "mixed_sources_support.h"

#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "files/project/project_writer.h"
#include "mainwindow/commands/action_table.h"
#include "mainwindow/printing/ui/tustawienia_wydruku.h"
#include "mainwindow/ui/profile_tab_bar.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"
#include "platform/printer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>
#include <vector>

class EveryLookKeepsProjectTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    std::optional<platform::ScopedFakePrinter> printer;
    QString path;
    int files = 0;
    // The segments' lengths as the opening left them; with `stale`, each look finds them
    // written straight in, longer by 0.5 m, the chainages and what follows from them not
    // worked out again: a project no command leaves. A look reads what it finds, and one
    // that recomputes the open project (not a copy of its own) shows here.
    std::vector<std::vector<double>> lengths;
    bool stale = false;

    void put_lengths()
    {
        for (std::size_t p = 0; p < odcinki.size() && p < lengths.size(); ++p)
            for (std::size_t k = 0; k < odcinki[p].wezly.size() && k < lengths[p].size(); ++k)
                odcinki[p].wezly[k].dlug = lengths[p][k] + (stale ? 0.5 : 0.0);
    }

    QByteArray saved() const { return project_file_contents(path); }


    // The kinds of file a file dialog's filter offers ("A (*.a);;B (*.b)" or
    // "A (*.a)|*.a|B (*.b)|*.b" gives 2).
    static int kinds_offered(const QString &filter)
    {
        if (filter.contains(QLatin1String(";;")))
            return int(filter.split(QLatin1String(";;")).size());
        return std::max(1, int(filter.split(u'|').size() / 2));
    }

    // Runs `look` as a user who only looks: a dialog it opens modally is answered (the
    // print settings print, any other window of the program is closed; the window of a
    // drawing being made for printing is left to end by itself).
    static void as_a_user_who_looks(const std::function<void()> &look)
    {
        QTimer answer;
        answer.setInterval(10);
        QPointer<Ttustawienia_wydruku> printed;
        connect(&answer, &QTimer::timeout, [&printed] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            if (auto *print = qobject_cast<Ttustawienia_wydruku *>(dialog)) {
                if (printed != print && print->b_Print->isEnabled()) {
                    printed = print;
                    QTest::mouseClick(print->b_Print, Qt::LeftButton);
                }
                return;
            }
            if (QString::fromLatin1(dialog->metaObject()->className()) != QLatin1String("QDialog"))
                dialog->reject();
        });
        answer.start();
        look();
        answer.stop();
    }

    // `look` run once for each kind of file it asks for (one run when it asks for none),
    // the saved project compared before and after each run.
    void keeps_the_project(const QString &name, const std::function<void()> &look)
    {
        auto &fake = program.home.ui->fake;
        int runs = 1;
        for (int kind = 0; kind < runs; ++kind) {
            fake.file_choices = {program.home.dir->filePath(QStringLiteral("docs/look%1.pdf").arg(++files))};
            fake.filter_choices = {kind};
            const qsizetype asked = fake.dialog_texts.size();
            put_lengths();
            const QByteArray before = saved();
            as_a_user_who_looks(look);
            QCoreApplication::processEvents();
            const QByteArray after = saved();
            const QString what = QStringLiteral("%1 (file kind %2)").arg(name).arg(kind);
            QVERIFY2(after == before, qPrintable(what + " changed the project:\n" + changed_lines(before, after)));
            QVERIFY2(!zmiany_niezapisane, qPrintable(what + " marked the project modified"));
            if (kind == 0 && fake.dialog_texts.size() >= asked + 2)
                runs = kinds_offered(fake.dialog_texts.last());
            fake.file_choices.clear();
            fake.filter_choices.clear();
        }
    }

private slots:
    void init()
    {
        printer.emplace();
        printer->fake.names.clear(); // no printer installed: a printout goes to a PDF file
        printer->fake.papers = platform::pdf_paper_sizes();
        QVERIFY(program.home.enter());
    }

    void cleanup()
    {
        program.leave();
        printer.reset();
    }

    void every_look_leaves_the_project_as_saved_data()
    {
        QTest::addColumn<uint>("seed");
        for (const uint seed : {1u, 2u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void every_look_leaves_the_project_as_saved()
    {
        QFETCH(uint, seed);
        path = program.home.dir->filePath("docs/mieszany.trs");
        QVERIFY(write_mixed_source_project(seed, path));
        QVERIFY(program.start({path}));
        program.form->resize(1100, 760);
        QApplication::setActiveWindow(program.form.get());
        // The opening may bring the project to the program's state once (and say so): what
        // a save writes from then on is the reference.
        zmiany_niezapisane = 0;
        lengths.clear();
        for (const odcinek &o : odcinki) {
            lengths.emplace_back();
            for (const wezel &w : o.wezly)
                lengths.back().push_back(w.dlug);
        }
        stale = true;

        QTabBar *pages = program.form->page_control()->tabBar();
        for (int page = 0; page < pages->count(); ++page)
            if (pages->isTabVisible(page))
                keeps_the_project(QStringLiteral("page %1").arg(page), [pages, page] {
                    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(page).center());
                });
        const int data = int(Form1State::Page::ts_Data);
        QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(data).center());

        int run = 0;
        for (const ActionEntry &entry : main_window_actions()) {
            if (!entry.look)
                continue;
            QAction *action = program.form->action(entry.name);
            QVERIFY2(action, qPrintable(entry.name));
            if (!action->isEnabled())
                continue;
            keeps_the_project(entry.name, [action] { action->trigger(); });
            ++run;
        }

        // The profile tabs over the lengths as the opening left them: the profile a tab shows
        // is worked out as the commands leave it, which changes nothing of a project they
        // left.
        stale = false;
        ProfileTabBar *tabs = program.form->profile_tab_bar();
        for (int tab = 0; tab < tabs->count(); ++tab)
            keeps_the_project(QStringLiteral("profile tab %1").arg(tab), [tabs, tab] {
                tabs->setCurrentIndex(tab);
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
            });
        QVERIFY(run >= 10);
    }
};

QTEST_MAIN(EveryLookKeepsProjectTest)
#include "every_look_keeps_project_test.moc"
