// The running program on the sample, by keys in both languages: the views of the preview
// on F5, F6 and F7 from any page, with the drawing made once; no two commands with one key
// on a page; Alt with a letter never typed into a field or a cell; the kept-value choices
// of the profile panel by their letters; and the box that names the profiles an opening
// recomputed fits the screen however many there are.
#include "core/columns/column_model.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/records/przekroj.h"
#include "core/state/form1_state.h"
#include "drawing_model/dxf_object.h"
#include "mainwindow/drawing/program_drawing_inputs.h"
#include "mainwindow/commands/action_table.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "mainwindow/ui/profile_panel_widget.h"
#include "mainwindow/ui/treatment_plant_page.h"
#include "platform/text_file.h"
#include "platform/ui/widget_ui.h"
#include "program_home_support.h"
#include "real_keys_support.h"
#include "window_waits_support.h"
#include "window_letters_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>

using Page = Form1State::Page;

namespace {

int drawings_made = 0;
int section_drawn = -1; // the section chosen as the drawing was made

// The drawing writer replaced by one that counts the drawings and writes a small one.
void count_drawings()
{
    drawings_made = 0;
    set_drawing_file_writer([](const QString &path, QString *) {
        ++drawings_made;
        section_drawn = Form1.cb_CrossSections;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n62\n1\n10\n0\n20\n0\n30\n0\n11\n1000\n21\n300\n31\n0\n"
                   "0\nENDSEC\n0\nEOF\n");
        return true;
    });
}

} // namespace

class KeysOfViewsAndFieldsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(program_.home.enter()); }
    void cleanup()
    {
        program_.leave();
        install_program_drawing_writer();
    }

    void languages_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("english") << 0;
        QTest::newRow("polski") << 1;
    }

    void theViewsAreOnTheirKeysFromEveryPage_data() { languages_data(); }

    // The scheme and the cross sections were reached only by the preview tool bar's
    // buttons. The Drawing menu holds the three views, on F5, F6 and F7; from another
    // page the key shows the preview with that view, made once.
    void theViewsAreOnTheirKeysFromEveryPage()
    {
        QFETCH(int, language);
        QVERIFY(start_in(language));
        TForm1 &form = *program_.form;
        QMenu *drawing = form.menu("mi_Drawing");
        QStringList in_menu;
        for (QAction *item : drawing->actions())
            in_menu << item->objectName();
        for (const char *view : {"tb_PreviewProfile", "tb_PreviewScheme", "tb_PreviewCrossSection"})
            QVERIFY2(in_menu.contains(view), view);
        // the captions are the language's
        QCOMPARE(form.action("tb_PreviewScheme")->text(),
                 language == 0 ? QString("Scheme preview") : QString::fromUtf8("Podgląd schematu"));

        // a section on the profile shown, so that its view has something to show
        przekroj section;
        section.nazwa = QStringLiteral("A-A");
        odcinki[aktywny_profil].przekroje.push_back(section);
        project_notifier().notify(&ProjectNotifier::profile_panel_changed);

        struct Step {
            Page from;
            Qt::Key key;
            Form1State::PreviewButton view;
        };
        const Step steps[] = {
            {Page::ts_Data, Qt::Key_F6, Form1State::PreviewButton::tb_PreviewScheme},
            {Page::ts_InfoTable, Qt::Key_F5, Form1State::PreviewButton::tb_PreviewProfile},
            {Page::ts_Data, Qt::Key_F7, Form1State::PreviewButton::tb_PreviewCrossSection},
            {Page::ts_DrawingPreview, Qt::Key_F6, Form1State::PreviewButton::tb_PreviewScheme},
            {Page::ts_DrawingPreview, Qt::Key_F5, Form1State::PreviewButton::tb_PreviewProfile},
        };
        count_drawings();
        for (const Step &step : steps) {
            const QString what = QString("%1 from page %2").arg(QKeySequence(step.key).toString()).arg(int(step.from));
            form.set_active_page(step.from);
            form.show_page_frame();
            activate();
            drawings_made = 0;
            // the section chosen last on another profile's list
            Form1.cb_CrossSections = step.from == Page::ts_DrawingPreview ? Form1.cb_CrossSections : 3;
            user_keys::press(step.key);
            QVERIFY2(Form1.PageControl1.ActivePage == Page::ts_DrawingPreview, qPrintable(what));
            QCOMPARE(form.page_control()->currentIndex(), int(Page::ts_DrawingPreview));
            QVERIFY2(Form1.preview_button() == step.view, qPrintable(what));
            QVERIFY2(drawings_made == 1, qPrintable(what + ": " + QString::number(drawings_made) + " drawings"));
            QCOMPARE(Form1.CR, step.view == Form1State::PreviewButton::tb_PreviewProfile  ? 1
                               : step.view == Form1State::PreviewButton::tb_PreviewScheme ? 2
                                                                                          : 3);
            if (step.view == Form1State::PreviewButton::tb_PreviewCrossSection) {
                QCOMPARE(section_drawn, 0); // the profile's first section, as its list shows
            }
            keep_picture(QString("view-keys-%1-%2").arg(language).arg(int(step.view)));
        }
    }

    // No two commands of the window answer to one key on a page, as the window sets them:
    // every command of its table, with the keys its action holds on that page.
    void noTwoCommandsShareAKeyOnAPage()
    {
        QVERIFY(start_in(1));
        TForm1 &form = *program_.form;
        int keys = 0;
        for (Page page : {Page::ts_Data, Page::ts_DrawingPreview, Page::ts_InfoTable}) {
            form.set_active_page(page);
            QHash<QKeySequence, QString> owner;
            QStringList shared;
            for (const ActionEntry &entry : main_window_actions()) {
                QAction *action = form.action(entry.name);
                QVERIFY2(action, qPrintable(entry.name));
                for (const QKeySequence &key : action->shortcuts()) {
                    ++keys;
                    if (owner.contains(key))
                        shared << key.toString() + ": " + owner.value(key) + ", " + entry.name;
                    owner.insert(key, entry.name);
                }
            }
            QVERIFY2(shared.isEmpty(), qPrintable(QString::number(int(page)) + " " + shared.join("; ")));
            QVERIFY(owner.contains(QKeySequence(Qt::Key_F6)));
        }
        QVERIFY(keys > 60);
    }

    void altWithALetterTypesNothing_data() { languages_data(); }

    // With a cell's editor open, the letter of a disabled control was typed into the cell:
    // Alt+B turned "111,45" into "b". Alt with a letter types into no field and no cell,
    // whether the letter reaches something or nothing.
    void altWithALetterTypesNothing()
    {
        QFETCH(int, language);
        QVERIFY(start_in(language));
        TForm1 &form = *program_.form;
        NodeGrid *grid = form.node_table()->grid();
        // A letter that reaches nothing, and those of the disabled buttons the page shows
        // (the key reaches no control, and Qt gave it to the field as text).
        QList<QKeyCombination> letters{QKeyCombination(Qt::AltModifier, Qt::Key_Q)};
        const auto add_letter = [&](const QString &text) {
            if (const QKeySequence letter = QKeySequence::mnemonic(text); !letter.isEmpty())
                letters << letter[0];
        };
        for (QAbstractButton *button : form.findChildren<QAbstractButton *>())
            if (button->isVisible() && !button->isEnabled())
                add_letter(button->text());
        const int terrain = pozycje_kolumn[LogicalColumn::ter].value;
        const int comment = pozycje_kolumn[LogicalColumn::kom].value;
        for (const int column : {terrain, comment}) {
            grid->setFocus();
            grid->setCurrentIndex(grid->table()->index(0, column));
            user_keys::type("111");
            QWidget *editor = user_keys::focused();
            QCOMPARE(editor->objectName(), QString("cell_editor"));
            const auto text = [editor] {
                if (auto *line = qobject_cast<QLineEdit *>(editor))
                    return line->text();
                return qobject_cast<QPlainTextEdit *>(editor)->toPlainText();
            };
            QCOMPARE(text(), QString("111"));
            for (const QKeyCombination letter : letters) {
                user_keys::press(letter.key(), letter.keyboardModifiers());
                QVERIFY2(QApplication::focusWidget() == editor, qPrintable(QKeySequence(letter).toString()));
                QVERIFY2(text() == "111", qPrintable(QKeySequence(letter).toString() + ": " + text()));
            }
            user_keys::press(Qt::Key_Escape);
            activate();
        }
        // the fields of a page: the treatment plant's lengths
        form.action("a_SewageTreatmentPlant")->trigger();
        form.set_active_page(Page::ts_SewageTreatmentPlant);
        auto *plant = form.findChild<TreatmentPlantPage *>();
        QVERIFY(plant);
        QTRY_VERIFY(plant->isVisible());
        plant->e_ElectrLength->setFocus();
        plant->e_ElectrLength->setText("12");
        user_keys::press(Qt::Key_Q, Qt::AltModifier);
        QCOMPARE(plant->e_ElectrLength->text(), QString("12"));
    }

    void theLengthsOfTheTreatmentPlantTakeTheKeysOfTheirGroups_data() { languages_data(); }

    // Alt+J ("Wentylac&ja wysoka") put the keys on the chosen wall and the digit typed next
    // was lost; the electric connection's letter the same. Each group's letter (or its
    // length's label's) puts the focus in the length, and the digit typed next is there.
    void theLengthsOfTheTreatmentPlantTakeTheKeysOfTheirGroups()
    {
        QFETCH(int, language);
        QVERIFY(start_in(language));
        TForm1 &form = *program_.form;
        if (!form.action("a_SewageTreatmentPlant")->isChecked())
            form.action("a_SewageTreatmentPlant")->trigger();
        form.set_active_page(Page::ts_SewageTreatmentPlant);
        auto *plant = form.findChild<TreatmentPlantPage *>();
        QVERIFY(plant);
        QTRY_VERIFY(plant->isVisible());
        keep_picture(QString("treatment-plant-%1").arg(language));
        int reached = 0;
        for (QLineEdit *length : {plant->e_VentLength, plant->e_ElectrLength}) {
            auto *group = qobject_cast<QGroupBox *>(length->parentWidget());
            QVERIFY(group);
            QStringList captions{group->title()};
            for (QLabel *label : group->findChildren<QLabel *>())
                if (label->buddy() == length)
                    captions << label->text();
            for (const QString &caption : captions) {
                const QKeySequence letter = QKeySequence::mnemonic(caption);
                if (letter.isEmpty())
                    continue;
                length->setText("5");
                form.page_control()->setFocus();
                user_keys::press(letter[0].key(), letter[0].keyboardModifiers());
                QVERIFY2(user_keys::focused() == length,
                         qPrintable(caption + " -> " + user_keys::focused()->objectName()));
                user_keys::press(Qt::Key_End);
                user_keys::press(Qt::Key_7);
                QCOMPARE(length->text(), QString("57"));
                ++reached;
            }
        }
        // in Polish both groups have letters: "Wentylac&ja wysoka", "Przyłącze elektr&yczne ..."
        QVERIFY(reached >= (language == 1 ? 2 : 1));
    }

    void theKeptValueChoicesHaveTheirLetters_data() { languages_data(); }

    // The kept-value choices of the profile panel had no letters. Each has one, shared with
    // nothing the data page shows, and its letter chooses it. No letter is shared on the
    // data page, and a choice or check box of the panel without one ("Długość",
    // "Odległość", the pipe ordinate's choices) finds every letter of its caption held: by
    // the menus, the page tabs, the command keys or another choice or check box. (The
    // panel's field labels and group titles leave their letters to its choices.)
    void theKeptValueChoicesHaveTheirLetters()
    {
        QFETCH(int, language);
        QVERIFY(start_in(language));
        TForm1 &form = *program_.form;
        auto *panel = form.findChild<ProfilePanelWidget *>();
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        const QStringList wanted = language == 0 ? QStringList{"Pipe o&rdinate", "De&pth", "&Slope", "A&ll"}
                                                 : QStringList{QString::fromUtf8("Rzędn&a rury"),
                                                               QString::fromUtf8("Zagłę&bienie"), "&Spadek",
                                                               "Wsz&ystkie"};
        const QList<QRadioButton *> choices = panel->rg_ManuallyValue->findChildren<QRadioButton *>();
        QCOMPARE(choices.size(), 4);
        keep_picture(QString("kept-value-letters-%1").arg(language));

        const QMultiMap<QKeySequence, QObject *> taken = window_letters::taken(form);
        const QStringList shared = window_letters::shared(taken);
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join("; ")));
        const QList<window_letters::Captioned> controls = window_letters::captioned_controls(*panel);
        QHash<const QObject *, int> rank;
        for (const window_letters::Captioned &c : controls)
            rank.insert(c.holder, c.rank);
        QStringList could;
        for (const window_letters::Captioned &c : controls)
            if (const QString letter = c.rank < 2 ? QString() : window_letters::letter_it_could_take(
                    c, [&taken](const QKeySequence &key) { return taken.values(key); }, rank);
                !letter.isEmpty())
                could << letter;
        QVERIFY2(could.isEmpty(), qPrintable(could.join(", ")));
        // Go round so that each press changes the choice.
        for (int round = 0; round < 2; ++round)
            for (int i = choices.size() - 1; i >= 0; --i) {
                QCOMPARE(choices[i]->text(), wanted[i]);
                if (choices[i]->isChecked())
                    continue;
                activate();
                form.node_table()->grid()->setFocus();
                const QKeySequence letter = QKeySequence::mnemonic(choices[i]->text());
                user_keys::press(letter[0].key(), letter[0].keyboardModifiers());
                QTRY_VERIFY2(choices[i]->isChecked(), qPrintable(choices[i]->text()));
            }
    }

    void theRecomputedBoxOfManyProfilesFitsTheScreen_data() { languages_data(); }

    // The box an opening shows when it recomputed stored values listed every profile: for
    // 240 profiles it was 2510 px tall on an 800 px screen, its OK off the bottom. It names
    // the first 20 and how many more; the box and its OK lie on the screen, and Enter
    // closes it.
    void theRecomputedBoxOfManyProfilesFitsTheScreen()
    {
        QFETCH(int, language);
        QVERIFY(start_in(language));
        QStringList profiles;
        for (int i = 1; i <= 240; ++i)
            profiles << QString("Kanal sanitarny boczny %1").arg(i);
        const QString text = recomputed_on_open_text(profiles);
        QVERIFY(text.contains("boczny 20,") || text.contains("boczny 20 "));
        QVERIFY(!text.contains("boczny 21"));
        QVERIFY2(text.contains(language == 0 ? QString::fromUtf8("… and 220 more") : QString::fromUtf8("… i jeszcze 220")),
                 qPrintable(text));
        // few profiles: every one named
        QVERIFY(recomputed_on_open_text(profiles.mid(0, 20)).contains("boczny 20"));
        QVERIFY(!recomputed_on_open_text(profiles.mid(0, 20)).contains(QString::fromUtf8("…")));

        platform::WidgetUi ui(program_.form.get());
        platform::Ui *previous = &platform::ui();
        platform::set_ui(&ui);
        QRect box_rect, ok_rect;
        bool closed_by_enter = false;
        const bool answered = window_waits::when_modal<QMessageBox>([&] { ui.notice(text); }, [&](QMessageBox &box) {
            box_rect = box.frameGeometry();
            QAbstractButton *ok = box.button(QMessageBox::Ok);
            ok_rect = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            keep_picture_of(&box, QString("recomputed-box-%1").arg(language));
            QTest::keyClick(&box, Qt::Key_Return);
            closed_by_enter = !box.isVisible();
            if (!closed_by_enter)
                box.done(QMessageBox::Ok);
        });
        platform::set_ui(previous);
        QVERIFY(answered);
        const QRect screen = program_.form->screen()->availableGeometry();
        QVERIFY2(box_rect.height() <= screen.height(), qPrintable(QString::number(box_rect.height())));
        QVERIFY2(screen.contains(ok_rect), qPrintable(QString("%1,%2").arg(ok_rect.x()).arg(ok_rect.y())));
        QVERIFY(closed_by_enter);
    }

private:
    // The program started on the sample project with the language of the options.
    bool start_in(int language)
    {
        if (!platform::write_text_file(program_.home.config("trasomat.ini"),
                                       "[inne]\r\nlang=" + QByteArray::number(language) + "\r\n",
                                       platform::TextEncoding::Utf8, true)
            || !program_.start({program_.home.project()}))
            return false;
        activate();
        return QApplication::activeWindow() == program_.form.get();
    }

    void activate()
    {
        program_.form->activateWindow();
        QTest::qWaitFor([&] { return QApplication::activeWindow() == program_.form.get(); }, window_waits::condition_ms);
    }

    // A picture for a look when TRASOMAT_SCREENSHOTS names a folder.
    void keep_picture(const QString &name) const { keep_picture_of(program_.form.get(), name); }
    static void keep_picture_of(QWidget *window, const QString &name)
    {
        const QString folder = qEnvironmentVariable("TRASOMAT_SCREENSHOTS");
        if (!folder.isEmpty())
            window->grab().save(folder + "/" + name + ".png");
    }

    RunningProgram program_;
};

QTEST_MAIN(KeysOfViewsAndFieldsTest)
#include "keys_of_views_and_fields_test.moc"
