// The values the project file keeps beside its profiles (its settings block): every one
// that a control of the main window or of a window it opens changes is a change of the
// project. Changed by the user, it marks the project modified, "Nowy projekt" asks before
// dropping it, and Ctrl+Z brings the old value back; looking changes none of them.
#include "annotations/ui/dialog_test_support.h"
#include "core/model/project_state.h"
#include "costs/ui/tkosztorys.h"
#include "costs/ui/tkosztorysprop.h"
#include "core/state/form1_state.h"
#include "drawing_model/dxf_object.h"
#include "files/particulars/ui/ttdane.h"
#include "files/settings/settings_writer.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/profile_panel_widget.h"
#include "mainwindow/ui/tform1.h"
#include "platform/text_file.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <set>

using Page = Form1State::Page;

namespace {

// The settings block of the project as a save writes it: "section/key" -> value.
QMap<QString, QString> kept_values()
{
    QStringList lines;
    zapisz_opcje_ll(QString(), QStringLiteral("plik"), lines);
    QMap<QString, QString> values;
    QString section;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(section + QLatin1Char('/') + line.left(eq), line.mid(eq + 1));
    }
    return values;
}

// Keys of the block that no control of the main window changes, by why not.
const std::set<QString> written_by_the_program = {
    // The file's own marks and what the reader needs of the project record.
    "format/wersja", "format/utf", "format/kolumny", "inne/main_profile", "inne/next_typosz_id",
    // The drainage field's required length: its spin edit is hidden.
    "uklad/u_dr_dlug",
    // Shows or hides the treatment-plant page: looking, as showing any page is.
    "inne/oczyszczalnia",
};
// Sections the options dialog and the project particulars change, each as one command of
// its own (the particulars by one case below).
const QStringList dialog_sections = {"autouzup", "warstwy", "linie", "font", "dane_proj"};

} // namespace

class ProjectSettingsStepsTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    std::unique_ptr<TForm1> &form = program.form;

    template <class W>
    W *child(const char *name) const
    {
        W *w = form->findChild<W *>(QString::fromLatin1(name));
        if (!w)
            qWarning("no %s", name);
        return w;
    }

    void show_page(Page page) const
    {
        QTabBar *tabs = form->page_control()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(page)).center());
    }

    void show_preview_panel() const
    {
        show_page(Page::ts_DrawingPreview);
        if (!form->action("a_Panel")->isChecked())
            form->action("a_Panel")->trigger();
        QToolButton *scheme = preview_tool_button(*form, "tb_PreviewScheme");
        QTest::mouseClick(scheme, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(form->profile_panel()->gb_PreviewPanel));
    }

    static void type_into(QLineEdit *edit, const QString &text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    static void press(QWidget *w, Qt::Key key, int times = 1)
    {
        w->setFocus();
        for (int i = 0; i < times; ++i)
            QTest::keyClick(w, key);
    }

    // A click on the box itself, left of its caption.
    static void tick(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    static void click_row(QTableWidget *grid, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
    }

    static void show_tab(QTabWidget *pages, QWidget *page)
    {
        QTabBar *bar = pages->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(pages->indexOf(page)).center());
        QCOMPARE(pages->currentWidget(), page);
    }

    // Types `text` into the open line editor, all it held replaced, and leaves it by Tab.
    static void type_into_editor(QTableWidget *grid, const QString &text)
    {
        QTRY_VERIFY(open_cell_editor(grid));
        QLineEdit *editor = open_cell_editor(grid);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
    }

    TtKosztorys *estimate_window() const { return form->findChild<TtKosztorys *>(); }

    // The estimate window, opened from the main window.
    void open_estimate_window() const
    {
        form->action("a_Calculation")->trigger();
        QVERIFY(estimate_window());
        QVERIFY(QTest::qWaitForWindowExposed(estimate_window()));
    }

    // The window's keys go to the main window again.
    void back_to_the_main_window() const
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // The parameters dialog from the estimate window's tool bar: `fill` changes it, OK
    // takes it, and the estimate window is closed.
    std::function<void()> in_parameters(std::function<void(TtKosztorysProp &)> fill) const
    {
        return [this, fill] {
            TtKosztorys *window = estimate_window();
            TtKosztorysProp *dialog = window->tKosztorysProp;
            bool filled = false;
            when_shown([dialog, fill, &filled] {
                fill(*dialog);
                filled = true;
                QTest::mouseClick(dialog->b_OK, Qt::LeftButton);
                QVERIFY(!dialog->isVisible());
            });
            QTest::mouseClick(window->tools->widgetForAction(window->a_CalcParams), Qt::LeftButton);
            QVERIFY(filled);
            window->close();
            QTRY_VERIFY(!window->isVisible());
            back_to_the_main_window();
        };
    }

    // A row of the rates grid of the parameters dialog typed anew.
    static std::function<void(TtKosztorysProp &)> rate(int row, const char *text)
    {
        return [row, text](TtKosztorysProp &d) {
            show_tab(d.pg_Calc, d.ts_CalcPropParams);
            QTableWidget *grid = d.sag_Params;
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 1)).center());
            type_into_editor(grid, QString::fromLatin1(text));
        };
    }

    struct Case {
        QString key;                          // "section/key" of the settings block
        std::function<void()> prepare;        // brings the control within reach
        std::function<void()> change;         // the user's input
    };

    std::vector<Case> cases()
    {
        const auto plant = [this] { show_page(Page::ts_SewageTreatmentPlant); };
        const auto filter = [this] {
            show_page(Page::ts_SewageTreatmentPlant);
            QTabBar *tabs = child<QTabWidget>("PageControl2")->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        };
        const auto labels = [this] { show_preview_panel(); };
        // The pattern field takes typing once "Jak w edytorze" is off.
        const auto pattern = [this](const char *box) {
            return [this, box] {
                show_preview_panel();
                auto *like = child<QCheckBox>(box);
                if (like->isChecked())
                    tick(like);
            };
        };
        const auto list = [this](const char *name) {
            return [this, name] {
                QLineEdit *edit = child<QComboBox>(name)->lineEdit();
                type_into(edit, QStringLiteral("@_wez_nazwa H=@_wez_rzedna_terenu"));
            };
        };
        const auto estimate = [this] { open_estimate_window(); };
        using Prop = TtKosztorysProp;
        return {
            // The estimate's parameters, which the sample keeps in the project file.
            {"calc/SaveCalcParamsInTRS", estimate, in_parameters([](Prop &d) {
                 show_tab(d.pg_Calc, d.ts_CalcPropMain);
                 tick(d.cb_SaveCalcParamsInTRS);
             })},
            {"calc/kind", estimate, in_parameters([](Prop &d) {
                 show_tab(d.pg_Calc, d.ts_CalcPropMain);
                 type_into(d.cb_CalcKind->lineEdit(), "ofertowy");
             })},
            {"calc/SingleJobRate", estimate, in_parameters([](Prop &d) {
                 show_tab(d.pg_Calc, d.ts_CalcPropPrices);
                 tick(d.cb_SingleJobRate);
             })},
            {"calc/JobRate", estimate, in_parameters([](Prop &d) {
                 show_tab(d.pg_Calc, d.ts_CalcPropPrices);
                 type_into(d.e_JobRate, "35");
             })},
            {"calc/CorM", estimate, in_parameters([](Prop &d) {
                 show_tab(d.pg_Calc, d.ts_CalcPropPrices);
                 type_into(d.e_CorM, "2");
             })},
            {"calc/CorS", estimate, in_parameters([](Prop &d) {
                 show_tab(d.pg_Calc, d.ts_CalcPropPrices);
                 type_into(d.e_CorS, "3");
             })},
            {"calc/CalculationMode", estimate, in_parameters([](Prop &d) {
                 show_tab(d.pg_Calc, d.ts_CalcPropPrices);
                 tick(d.rb_CalculationMode[0]);
             })},
            {"calc/vat", estimate, in_parameters(rate(0, "8"))},
            {"calc/kpR", estimate, in_parameters(rate(1, "60"))},
            {"calc/kpS", estimate, in_parameters(rate(2, "61"))},
            {"calc/zR", estimate, in_parameters(rate(3, "10"))},
            {"calc/zM", estimate, in_parameters(rate(4, "5"))},
            {"calc/zS", estimate, in_parameters(rate(5, "11"))},
            {"calc/zkpR", estimate, in_parameters(rate(6, "13"))},
            {"calc/zkpS", estimate, in_parameters(rate(7, "14"))},
            // The particulars, from the main window's command.
            {"dane_proj/obiekt", {},
             [this] {
                 when_shown([] {
                     auto *dialog = qobject_cast<Ttdane *>(QApplication::activeModalWidget());
                     QVERIFY(dialog);
                     QVERIFY(QTest::qWaitForWindowExposed(dialog));
                     QTableWidget *grid = dialog->sag_MainData;
                     show_tab(dialog->PageControl1, dialog->PageControl1->widget(0));
                     // The object's row, the fifth, by the keys; F2 opens it.
                     QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                       grid->visualItemRect(grid->item(0, 0)).center());
                     for (int i = 0; i < 4; ++i)
                         QTest::keyClick(grid, Qt::Key_Down);
                     QCOMPARE(grid->currentRow(), 4);
                     QTest::keyClick(grid, Qt::Key_F2);
                     type_into_editor(grid, "Siec wodna");
                     QTest::mouseClick(dialog->b_OK, Qt::LeftButton);
                 });
                 form->action("a_ProjectData")->trigger();
                 back_to_the_main_window();
             }},
            {"uklad/u_went", plant, [this] { type_into(child<QLineEdit>("e_VentLength"), "12"); }},
            {"uklad/u_przyl_elektr", plant, [this] { type_into(child<QLineEdit>("e_ElectrLength"), "35.5"); }},
            {"uklad/u_active", plant,
             [this] {
                 QTabBar *tabs = child<QTabWidget>("PageControl2")->tabBar();
                 QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
             }},
            {"uklad/u_dr_nitd", plant, [this] { press(child<QSlider>("tb_DrainageTrenchLength"), Qt::Key_Right, 2); }},
            {"uklad/u_dr_niti", plant, [this] { press(child<QSlider>("tb_DrainageTrenchAmount"), Qt::Key_Down); }},
            {"uklad/u_dr_ilpol", plant, [this] { press(child<QSpinBox>("se_DrainageBedsAmount"), Qt::Key_Up); }},
            {"uklad/u_dr_piez", plant,
             [this] { tick(child<QCheckBox>("cb_DrainagePiezometer")); }},
            {"uklad/u_dr_endbar", plant, [this] { tick(child<QCheckBox>("cb_IsEndBar")); }},
            {"uklad/u_dr_poprz_dren", plant,
             [this] { tick(child<QCheckBox>("cb_DrainageEndBar")); }},
            {"uklad/u_dr_st_roz", plant, [this] { click_row(child<QTableWidget>("sg_FirstSump"), 1); }},
            {"uklad/u_dr_st_zam", plant, [this] { click_row(child<QTableWidget>("sg_LastSump"), 2); }},
            {"inne/rozstaw_drenow", plant, [this] { type_into(child<QLineEdit>("e_DistanceBetweenPipes"), "2.5"); }},
            {"inne/wys_drenaz_piasek", plant, [this] { type_into(child<QLineEdit>("e_SandLayerHeight"), "0.55"); }},
            {"inne/wys_drenaz_zwir", plant, [this] { type_into(child<QLineEdit>("e_GravelLayerHeight"), "0.45"); }},
            {"inne/zaznacz_warstwy_na_profilu", plant,
             [this] { tick(child<QCheckBox>("cb_MarkDrainageLayersOnDrawing")); }},
            {"uklad/u_went_sciana_wewn", plant,
             [this] { tick(child<QRadioButton>("rb_VentWallOutside")); }},
            {"uklad/u_went_sciana_zewn", plant,
             [this] { tick(child<QRadioButton>("rb_VentWallOutside")); }},
            {"uklad/u_went_maszt", plant, [this] { tick(child<QCheckBox>("cb_VentMast")); }},
            {"uklad/u_fi_powi", filter, [this] { type_into(child<QSpinBox>("se_SandFilterMinArea")->findChild<QLineEdit *>(), "40"); }},
            {"uklad/u_fi_szer", filter, [this] { press(child<QSlider>("tb_SandFilterWidth"), Qt::Key_Down); }},
            {"uklad/u_fi_dlug", filter, [this] { press(child<QSlider>("tb_SandFilterLength"), Qt::Key_Left, 3); }},
            {"uklad/u_fi_kore", filter,
             [this] { tick(child<QCheckBox>("cb_SandFilterAutoCorrect")); }},
            {"inne/metryka", [this] { show_page(Page::ts_InfoTable); },
             [this] {
                 QTest::mouseClick(form->toolbar("tb_metryka1")->widgetForAction(form->action("a_it_WithoutInfoTable")),
                                   Qt::LeftButton);
             }},
            {"format/NodeDescription", labels, list("cb_NodeDescription")},
            {"format/NodeWithSumpDescription", labels, list("cb_NodeWithSumpDescription")},
            {"format/SectionDescription", labels, list("cb_SectionDescription")},
            {"format/CrossingDescription", pattern("cb_CrossingDescLikeInEditor"),
             [this] { type_into(child<QLineEdit>("e_CrossingDescription"), "@_tk_medium"); }},
            {"format/ProtectingPipeDescription", pattern("cb_ProtectingPipeDescLikeInEditor"),
             [this] { type_into(child<QLineEdit>("e_ProtectingPipeDescription"), "@_to_typ"); }},
            {"format/CrossingDescriptionLikeInEditor", labels,
             [this] { tick(child<QCheckBox>("cb_CrossingDescLikeInEditor")); }},
            {"format/ProtectingPipeDescriptionLikeInEditor", labels,
             [this] { tick(child<QCheckBox>("cb_ProtectingPipeDescLikeInEditor")); }},
            {"table_content_polski/tab_7", labels,
             [this] {
                 // The band menu of the profile view: the trench bottom band switched on.
                 QTest::mouseClick(preview_tool_button(*form, "tb_PreviewProfile"), Qt::LeftButton);
                 QMenu *bands = form->menu("pm_TableContent");
                 bands->popup(form->mapToGlobal(QPoint(20, 20)));
                 QVERIFY(QTest::qWaitForWindowExposed(bands));
                 QAction *band = bands->actions().value(7);
                 QVERIFY(band);
                 QTest::mouseClick(bands, Qt::LeftButton, {}, bands->actionGeometry(band).center());
             }},
        };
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
    void init()
    {
        QVERIFY(program.home.enter());
        // The sample with its treatment-plant page shown.
        const QString project = program.home.project();
        auto text = platform::read_text_file(project, platform::TextEncoding::Utf8);
        QVERIFY(text);
        QString changed = text->text;
        QVERIFY(changed.contains("oczyszczalnia=0"));
        changed.replace("oczyszczalnia=0", "oczyszczalnia=1");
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

    // Every key of the block is a control's below or named above with the reason.
    void every_kept_key_is_accounted_for()
    {
        std::set<QString> covered = written_by_the_program;
        for (const Case &c : cases())
            covered.insert(c.key);
        QStringList unknown;
        for (const QString &key : kept_values().keys()) {
            const QString section = key.section('/', 0, 0);
            if (covered.count(key) || dialog_sections.contains(section) || section.startsWith("drawing_titles_"))
                continue;
            // The options dialog's keys of [inne], [format] and the bands.
            if (section == "inne" || section == "format" || section.startsWith("table_content_"))
                continue;
            unknown << key;
        }
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(", ")));
        // Every key of the main window's controls is one the file keeps.
        for (const Case &c : cases())
            QVERIFY2(kept_values().contains(c.key), qPrintable(c.key));
    }

    void a_change_marks_the_project_asks_and_is_undone()
    {
        QFETCH(int, index);
        const Case c = cases()[std::size_t(index)];
        if (c.prepare)
            c.prepare();
        // What the preparation did is not this case's change.
        zmiany_niezapisane = 0;
        Form1.a_ProjectSave.Enabled = false;
        form->sync_from_state();
        const QMap<QString, QString> before = kept_values();
        QVERIFY(before.contains(c.key));

        c.change();
        QVERIFY2(kept_values().value(c.key) != before.value(c.key), "the control changed nothing kept");
        QCOMPARE(zmiany_niezapisane, uint8_t(1));
        QVERIFY(form->action("a_ProjectSave")->isEnabled());

        // "Nowy projekt" asks first; Cancel keeps the project.
        program.home.ui->fake.messages.clear();
        program.home.ui->fake.answers = {platform::Answer::Cancel};
        show_page(Page::ts_Data);
        form->page_control()->tabBar()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        QStringList asked;
        for (const auto &m : program.home.ui->fake.messages)
            if (m.kind == "ask")
                asked << m.text;
        QCOMPARE(asked, QStringList{"Czy zapisać bieżące dane?"});
        QVERIFY(kept_values().value(c.key) != before.value(c.key));

        // Ctrl+Z: every kept value as it was.
        QVERIFY(form->action("a_Undo")->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        const QMap<QString, QString> after = kept_values();
        QCOMPARE(after.value(c.key), before.value(c.key));
        QCOMPARE(after, before);
        // And the control shows it again.
        QVERIFY(form->action("a_Redo")->isEnabled());
    }
    void a_change_marks_the_project_asks_and_is_undone_data()
    {
        QTest::addColumn<int>("index");
        const std::vector<Case> all = cases();
        for (std::size_t i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all[i].key)) << int(i);
    }

    // Looking at the pages, the preview's views, the treatment plant's sub-pages' figures and
    // the estimate's parameters marks nothing.
    void looking_marks_nothing()
    {
        const QMap<QString, QString> before = kept_values();
        show_page(Page::ts_SewageTreatmentPlant);
        show_preview_panel();
        QTest::mouseClick(preview_tool_button(*form, "tb_PreviewProfile"), Qt::LeftButton);
        show_page(Page::ts_InfoTable);
        show_page(Page::ts_Data);
        // The estimate's parameters shown and taken as they stand.
        open_estimate_window();
        in_parameters([](TtKosztorysProp &d) { show_tab(d.pg_Calc, d.ts_CalcPropPrices); })();
        QCOMPARE(kept_values(), before);
        QCOMPARE(zmiany_niezapisane, uint8_t(0));
        QVERIFY(!form->action("a_Undo")->isEnabled());
    }
};

QTEST_MAIN(ProjectSettingsStepsTest)
#include "project_settings_steps_test.moc"
