// The treatment-plant page by its letters, in both languages. The window's menus, page
// tabs and command keys hold most of the alphabet, and the page shows more captioned
// controls than there are letters left: the layers, the lengths, the piezometer, the walls
// and the mast had none. No two things the window shows at once share a letter (Qt would
// go round the two, one press each, instead of reaching the one named); the letters left
// go first to the labels of fields, then to the groups' titles (which take the keys into
// the group), then to check boxes and choices; and Alt with a letter takes the keys to its
// control, again at a second press.
#include "core/state/form1_state.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/treatment_plant_page.h"
#include "platform/text_file.h"
#include "program_home_support.h"
#include "real_keys_support.h"
#include "window_letters_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>

using Page = Form1State::Page;

using window_letters::Captioned;
using window_letters::captioned_controls;
using window_letters::name_of;

class TreatmentPlantLettersTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(program_.home.enter()); }
    void cleanup() { program_.leave(); }

    void theLettersGoWhereTheyReachMost_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("english") << 0;
        QTest::newRow("polski") << 1;
    }

    void theLettersGoWhereTheyReachMost()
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
        // What the window answers to with each sub-page shown; the groups under the
        // sub-pages show with either, so their letters are to be free on both.
        const int sub_pages = plant->PageControl2->count();
        QList<QMultiMap<QKeySequence, QObject *>> taken;
        QHash<const QObject *, int> rank;
        for (int sub_page = 0; sub_page < sub_pages; ++sub_page) {
            show_sub_page(sub_page);
            taken << window_letters::taken(form);
            const QStringList shared = window_letters::shared(taken.back());
            QVERIFY2(shared.isEmpty(), qPrintable(plant->PageControl2->tabText(sub_page) + ": " + shared.join("; ")));
            for (const Captioned &c : captioned_controls(*plant))
                rank.insert(c.holder, c.rank);
        }

        int reached = 0;
        for (int sub_page = 0; sub_page < sub_pages; ++sub_page) {
            show_sub_page(sub_page);
            const QString where = plant->PageControl2->tabText(sub_page) + ": ";
            const QList<Captioned> controls = captioned_controls(*plant);
            QVERIFY(controls.size() >= 9);
            // A control without a letter finds every letter of its caption held by what
            // shows beside the page or by a control of the page ranked as high or higher
            // (on either sub-page for a control shown with both).
            QStringList could;
            for (const Captioned &c : controls) {
                const bool on_both = !plant->PageControl2->isAncestorOf(c.holder);
                const auto holders = [&](const QKeySequence &key) {
                    QList<QObject *> out;
                    for (int other = 0; other < sub_pages; ++other)
                        if (other == sub_page || on_both)
                            out << taken[other].values(key);
                    return out;
                };
                if (const QString letter = window_letters::letter_it_could_take(c, holders, rank); !letter.isEmpty())
                    could << letter;
            }
            QVERIFY2(could.isEmpty(), qPrintable(where + could.join(", ")));

            program_.keep_picture(QString("treatment-plant-letters-%1-%2").arg(language).arg(sub_page));
            for (const Captioned &c : controls) {
                const QKeySequence key = window_letters::alt_letter(c.caption);
                if (key.isEmpty() || !c.target->isEnabled()) // a letter takes the keys once enabled
                    continue;
                for (int press = 0; press < 2; ++press) {
                    form.page_control()->tabBar()->setFocus();
                    user_keys::press(Qt::Key(key[0].key()), key[0].keyboardModifiers());
                    QVERIFY2(user_keys::within(user_keys::focused(), c.target),
                             qPrintable(where + key.toString() + " " + name_of(c.holder) + " -> "
                                        + name_of(user_keys::focused())));
                    // a button's letter clicks it after a moment: two presses leave a check
                    // box as it was
                    if (auto *button = qobject_cast<QAbstractButton *>(c.target))
                        QTRY_VERIFY(!button->isDown());
                }
                ++reached;
            }
        }
        QVERIFY(reached >= 8);
    }

private:
    void show_sub_page(int sub_page)
    {
        auto *plant = program_.form->findChild<TreatmentPlantPage *>();
        plant->PageControl2->setCurrentIndex(sub_page);
        QVERIFY(QTest::qWaitFor([plant, sub_page] { return plant->PageControl2->widget(sub_page)->isVisible(); }));
    }

    // The program started on the sample project with the language of the options.
    bool start_in(int language)
    {
        if (!platform::write_text_file(program_.home.config("trasomat.ini"),
                                       "[inne]\r\nlang=" + QByteArray::number(language) + "\r\n",
                                       platform::TextEncoding::Utf8, true)
            || !program_.start({program_.home.project()}))
            return false;
        program_.form->activateWindow();
        return QTest::qWaitForWindowActive(program_.form.get(), window_waits::window_ms);
    }

    RunningProgram program_;
};

QTEST_MAIN(TreatmentPlantLettersTest)
#include "treatment_plant_letters_test.moc"
