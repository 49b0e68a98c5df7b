#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "drawing_model/dxf_object.h"
#include "files/open_save/project_open.h"
#include "files/ui/ttopcje.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/profile_panel_widget.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using Page = Form1State::Page;

// The side panel of the preview page (the label lists of the scheme, the label patterns
// of crossings and protective tubes), the manhole view button, and the options dialog's
// OK while the preview shows; over the sample project, with the mouse as a user has it.
class PreviewPanelTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    std::unique_ptr<TForm1> &form = program.form;
    static inline int makes = 0;

    // The drawing writer replaced by one that counts the drawings made and writes a line.
    static void count_drawings()
    {
        makes = 0;
        set_drawing_file_writer([](const QString &path, QString *) {
            ++makes;
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n62\n1\n10\n0\n20\n0\n30\n0\n11\n1000\n21\n300\n31\n0\n"
                       "0\nENDSEC\n0\nEOF\n");
            return true;
        });
    }

    ProfilePanelWidget *panel() const { return form->profile_panel(); }

    void show_preview()
    {
        QTabBar *tabs = form->page_control()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(Page::ts_DrawingPreview)).center());
        QCOMPARE(Form1.PageControl1.ActivePage, Page::ts_DrawingPreview);
        if (!form->action("a_Panel")->isChecked())
            form->action("a_Panel")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(panel()->gb_PreviewPanel, window_waits::window_ms));
    }

    QToolButton *button(const QString &command) const { return preview_tool_button(*form, command); }

private slots:
    void init()
    {
        QVERIFY(program.enter({}));
        QVERIFY(otworz(program.home.project()));
        form->sync_from_state();
        form->resize(1000, 700);
        QCoreApplication::processEvents(); // what the opening put off after its command
        count_drawings();
    }

    void cleanup() { program.leave(); }

    void the_label_lists_hold_their_value_lists_and_follow_the_scheme_view()
    {
        najczestsze_wartosci[5] = QString::fromUtf8("@_nazwa¤@_wezel @_rzedna¤");
        show_preview();
        QComboBox *nodes = panel()->cb_NodeDescription;
        QVERIFY(nodes->isVisible());
        QCOMPARE(nodes->count(), 3);
        QCOMPARE(nodes->itemText(0), QStringLiteral("@_nazwa"));
        QVERIFY(nodes->itemText(2).trimmed().startsWith(QString::fromUtf8("dostosuj listę")));
        QVERIFY2(!nodes->isEnabled(), "profile view");
        QVERIFY(!panel()->cb_SectionDescription->isEnabled());
        QTest::mouseClick(button("tb_PreviewScheme"), Qt::LeftButton);
        QVERIFY(nodes->isEnabled());
        QVERIFY(panel()->cb_NodeWithSumpDescription->isEnabled());
        QVERIFY(panel()->e_StartAngle->isEnabled());
        // With TRASOMAT_SCREENSHOTS naming a folder: the preview page with its side panel.
        if (const QString folder = qEnvironmentVariable("TRASOMAT_SCREENSHOTS"); !folder.isEmpty()) {
            QCoreApplication::processEvents(); // the layouts it posted, before the picture
            form->grab().save(folder + "/preview_side_panel.png");
        }

        // Choosing a label is used at the next make, not at once.
        const int before = makes;
        nodes->setCurrentIndex(1);
        emit nodes->activated(1);
        QCOMPARE(Form1.cb_NodeDescription, QStringLiteral("@_wezel @_rzedna"));
        QCOMPARE(makes, before);
    }

    void customising_a_label_list_opens_the_options_on_that_list()
    {
        show_preview();
        QTest::mouseClick(button("tb_PreviewScheme"), Qt::LeftButton);
        QComboBox *sections = panel()->cb_SectionDescription;
        const int last = sections->count() - 1;
        QString page;
        int list = -1;
        QVERIFY(on_modal_dialog<Ttopcje>(
            [&] {
                sections->setCurrentIndex(last);
                emit sections->activated(last);
            },
            [&](Ttopcje &options) {
                page = options.tv_Config->currentItem()->text(0);
                list = options.cb_listy->currentIndex();
            },
            false));
        QCOMPARE(page, QStringLiteral("Listy danych"));
        QCOMPARE(list, 6);
        QCOMPARE(sections->currentIndex(), 0);
        QCOMPARE(Form1.cb_SectionDescription, sections->itemText(0));
    }

    void the_like_in_editor_boxes_free_the_patterns_and_remake_the_preview()
    {
        show_preview();
        QCheckBox *crossings = panel()->cb_CrossingDescLikeInEditor;
        QCheckBox *tubes = panel()->cb_ProtectingPipeDescLikeInEditor;
        QVERIFY(crossings->isChecked());
        QVERIFY(!panel()->e_CrossingDescription->isEnabled());
        QCOMPARE(panel()->e_ProtectingPipeDescription->text(), Form1.e_ProtectingPipeDescription);
        form->action("a_Zin")->trigger();
        const int before = makes;
        QTest::mouseClick(crossings, Qt::LeftButton);
        QVERIFY(!Form1.cb_CrossingDescLikeInEditor);
        QVERIFY(panel()->e_CrossingDescription->isEnabled());
        QCOMPARE(makes, before + 1);
        QTest::mouseClick(tubes, Qt::LeftButton);
        QVERIFY(!Form1.cb_ProtectingPipeDescLikeInEditor);
        QCOMPARE(makes, before + 2);
        panel()->e_CrossingDescription->clear();
        QTest::keyClicks(panel()->e_CrossingDescription, "@_tk_medium");
        QCOMPARE(Form1.e_CrossingDescription, QStringLiteral("@_tk_medium"));
    }

    // The manhole view button opens the project's manhole list; the list's preview shows
    // the manhole. Without manholes in the project the button is off.
    void the_manhole_button_opens_the_manhole_list()
    {
        show_preview();
        QVERIFY(!biezacy_projekt.studzienki.empty());
        QVERIFY(form->action("tb_PreviewSump")->isEnabled());
        QVERIFY(on_modal_dialog<QDialog>([&] { QTest::mouseClick(button("tb_PreviewSump"), Qt::LeftButton); },
                                  [](QDialog &list) { QCOMPARE(list.objectName(), QStringLiteral("tSumps")); },
                                  false));
        QVERIFY2(Form1.tb_PreviewProfile.Down, "the view made last stays");

        biezacy_projekt.studzienki.clear();
        form->set_active_page(Page::ts_Data);
        show_preview();
        QVERIFY(!form->action("tb_PreviewSump")->isEnabled());
    }

    // OK in the options dialog makes the preview anew while the preview page shows, so
    // that changed layers, colours and fonts show at once.
    void options_ok_remakes_the_preview_that_shows()
    {
        show_preview();
        const int before = makes;
        QVERIFY(on_modal_dialog<Ttopcje>([&] { form->action("a_Configuration")->trigger(); }, [](Ttopcje &) {}, true));
        QCOMPARE(makes, before + 1);

        form->set_active_page(Page::ts_Data);
        const int on_data = makes;
        QVERIFY(on_modal_dialog<Ttopcje>([&] { form->action("a_Configuration")->trigger(); }, [](Ttopcje &) {}, true));
        QCOMPARE(makes, on_data);
    }
};

QTEST_MAIN(PreviewPanelTest)
#include "preview_panel_test.moc"
