// The preview page of the running program shows the project as it now is: after another
// project was put in force, after an estimate was made and closed, and after a start value
// of the scheme was typed in its panel; printing prints the project put in force.
#include "core/model/project_state.h"
#include "core/records/kosztorysy.h"
#include "core/state/form1_state.h"
#include "costs/ui/tkosztorys.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/printing/print_settings_state.h"
#include "mainwindow/printing/ui/tustawienia_wydruku.h"
#include "mainwindow/ui/profile_panel_widget.h"
#include "mainwindow/ui/profile_tab_bar.h"
#include "mainwindow/ui/tform1.h"
#include "platform/printer.h"
#include "program_home_support.h"
#include "real_keys_support.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using Page = Form1State::Page;

namespace {

// What the preview shows: the extents of the drawing it read last.
struct Shown {
    Point3D emin;
    Point3D emax;
    bool operator==(const Shown &o) const
    {
        return emin.x == o.emin.x && emin.y == o.emin.y && emax.x == o.emax.x && emax.y == o.emax.y;
    }
};

Shown shown() { return {Form1Drawing.emin, Form1Drawing.emax}; }

QString text(const Shown &s)
{
    return QString("(%1 %2)-(%3 %4)").arg(s.emin.x).arg(s.emin.y).arg(s.emax.x).arg(s.emax.y);
}

} // namespace

class PreviewFollowsProjectTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(program_.home.enter());
        QVERIFY(program_.start({program_.home.project()}));
        program_.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(program_.form.get(), window_waits::window_ms));
    }
    void cleanup() { program_.leave(); }

    // After "Nowy" the preview went on showing the sheet of the project before, with its
    // profiles and title block, while its panel showed the new project. The preview that
    // shows follows every project put in force: New by its key, a recent file, Open.
    void thePreviewShowsTheProjectPutInForce()
    {
        show_preview();
        const Shown sample = shown();
        QVERIFY2(!(sample == Shown{}), qPrintable(text(sample)));

        user_keys::press(Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(odcinki.size() == 1 && odcinki.front().wezly.empty());
        QTRY_VERIFY(!(shown() == sample));
        const Shown after_new = shown();
        keep_picture("preview-after-new");
        QVERIFY2(!(after_new == sample), qPrintable(text(after_new)));
        QCOMPARE(text(after_new), text(remade()));

        program_.form->menu("PM_rec")->actions().value(0)->trigger();
        QTRY_VERIFY(odcinki.size() > 1);
        QTRY_COMPARE_WITH_TIMEOUT(text(shown()), text(sample), window_waits::condition_ms);

        user_keys::press(Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(odcinki.size() == 1 && odcinki.front().wezly.empty());
        QTRY_COMPARE_WITH_TIMEOUT(text(shown()), text(after_new), window_waits::condition_ms);
        program_.home.ui->fake.file_choices = {program_.home.project()};
        program_.form->action("a_ProjectOpen")->trigger();
        QTRY_VERIFY(odcinki.size() > 1);
        QTRY_COMPARE_WITH_TIMEOUT(text(shown()), text(sample), window_waits::condition_ms);
    }

    // Ctrl+P after "Nowy" opened the page picker on the new project's drawing, which
    // holds nothing: one blank page, not marked, to choose from. The program now says
    // there is nothing to print; on the project opened again the picker lists its pages,
    // every one marked.
    void printingANewProjectSaysThereIsNothingToPrint()
    {
        platform::ScopedFakePrinter printer;
        show_preview();
        user_keys::press(Qt::Key_N, Qt::ControlModifier);
        QTRY_VERIFY(odcinki.size() == 1 && odcinki.front().wezly.empty());
        // a picker opened is recorded and closed, so that the key comes back
        QStringList pickers;
        QTimer close_picker;
        connect(&close_picker, &QTimer::timeout, this, [&pickers] {
            if (auto *picker = qobject_cast<Ttustawienia_wydruku *>(QApplication::activeModalWidget())) {
                pickers << QString("%1 pages, %2 marked")
                               .arg(picker->sg_kartki->columnCount() * picker->sg_kartki->rowCount())
                               .arg(tustawienia_wydruku.marked_pages().size());
                picker->reject();
            }
        });
        close_picker.start(20);
        user_keys::press(Qt::Key_P, Qt::ControlModifier);
        close_picker.stop();
        QVERIFY2(pickers.isEmpty(), qPrintable(pickers.join("; ")));
        QCOMPARE(program_.home.ui->fake.texts("notice"), QStringList{"Rysunek jest pusty: nie ma nic do wydruku."});
        QVERIFY(printer.fake.jobs.empty());

        program_.form->menu("PM_rec")->actions().value(0)->trigger();
        QTRY_VERIFY(odcinki.size() > 1);
        int pages = 0;
        QVERIFY(window_waits::answer_modal<Ttustawienia_wydruku>(
            [] { user_keys::press(Qt::Key_P, Qt::ControlModifier); }, [&pages](Ttustawienia_wydruku &opened) {
            Ttustawienia_wydruku *picker = &opened;
            pages = picker->sg_kartki->columnCount() * picker->sg_kartki->rowCount();
            QCOMPARE(int(tustawienia_wydruku.marked_pages().size()), pages);
            picker->reject();
        }));
        QVERIFY(pages >= 1);
        QCOMPARE(program_.home.ui->fake.texts("notice").size(), 1);
    }

    void thePreviewFollowsTheProjectAfterAnEstimate_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("profile") << "tb_PreviewProfile";
        QTest::newRow("scheme") << "tb_PreviewScheme";
    }

    // The estimate window makes the drawing of the project it estimates (its own key,
    // Ctrl+D) behind the preview; once the estimate is closed and its window with it, the
    // preview shows what the view's button makes anew of the project.
    void thePreviewFollowsTheProjectAfterAnEstimate()
    {
        QFETCH(QString, view);
        show_preview();
        program_.form->action(view)->trigger();
        QTRY_VERIFY(program_.form->action(view)->isChecked());
        user_keys::press(Qt::Key_K, Qt::AltModifier);
        auto *estimate = program_.form->findChild<TtKosztorys *>();
        QVERIFY(estimate && QTest::qWaitForWindowActive(estimate, window_waits::window_ms));
        QTest::keyClick(estimate, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(kosztorysy_projektu.otwarte_kosztorysy.size(), std::size_t(1));
        program_.home.ui->fake.answers = {platform::Answer::No}; // not saved
        QTest::keyClick(estimate, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(kosztorysy_projektu.otwarte_kosztorysy.empty());
        QTest::keyClick(estimate, Qt::Key_Escape);
        QTRY_VERIFY(!estimate->isVisible());
        const Shown after = shown();
        keep_picture("preview-after-estimate-" + view);
        program_.form->action(view)->trigger();
        QCOMPARE(text(after), text(shown()));
    }

    void aTypedAngleDrawsTheSchemeAtOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }

    // A branch's angle typed in the scheme view's panel and confirmed moved nothing: only
    // the scheme button drew it at the new angle. Now Return or Tab draws it at once, as
    // the scheme button would; the angle 0 puts it back along the main line.
    void aTypedAngleDrawsTheSchemeAtOnce()
    {
        QFETCH(int, key);
        show_preview();
        program_.form->action("tb_PreviewScheme")->trigger();
        QTRY_VERIFY(Form1.tb_PreviewScheme.Down);
        // a branch: a profile after the first
        QVERIFY(odcinki.size() > 1);
        tab_select(1);
        QTRY_COMPARE(aktywny_profil, uint16_t(1));
        QLineEdit *angle = program_.form->profile_panel()->e_StartAngle;
        QTRY_VERIFY(angle->isVisible() && angle->isEnabled());
        Shown before = remade_scheme();
        QCOMPARE(odcinki[aktywny_profil].startAngle, 90.0);

        for (const QString typed : {QString("45"), QString("0")}) {
            angle->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(angle->hasFocus());
            angle->selectAll();
            user_keys::type(typed);
            user_keys::press(Qt::Key(key));
            QTRY_COMPARE(odcinki[aktywny_profil].startAngle, typed.toDouble());
            QTRY_VERIFY2(!(shown() == before), qPrintable(typed + " " + text(shown())));
            const Shown drawn = shown();
            keep_picture("scheme-angle-" + typed);
            QCOMPARE(text(drawn), text(remade_scheme()));
            before = drawn;
        }
    }

private:
    // The tab at position `tab` clicked.
    void tab_select(int tab)
    {
        ProfileTabBar *bar = program_.form->findChild<ProfileTabBar *>();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }

    // What the preview shows when the scheme is made anew by its button.
    Shown remade_scheme()
    {
        program_.form->action("tb_PreviewScheme")->trigger();
        return shown();
    }

    void show_preview()
    {
        program_.form->set_active_page(Page::ts_DrawingPreview);
        QTRY_VERIFY(program_.form->page(Page::ts_DrawingPreview)->isVisible());
        QTRY_VERIFY(!Form1Drawing.Files_listbox.empty());
    }

    // What the preview shows when its page is shown again (which makes it anew).
    Shown remade()
    {
        program_.form->set_active_page(Page::ts_Data);
        program_.form->set_active_page(Page::ts_DrawingPreview);
        return shown();
    }

    // A picture of the window for a look when TRASOMAT_SCREENSHOTS names a folder.
    void keep_picture(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("TRASOMAT_SCREENSHOTS");
        if (!folder.isEmpty())
            program_.form->grab().save(folder + "/" + name + ".png");
    }

    RunningProgram program_;
};

QTEST_MAIN(PreviewFollowsProjectTest)
#include "preview_follows_project_test.moc"
