#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_open.h"
#include "files/project/project_writer.h"
#include "files/settings/settings_writer.h"
#include "files/ui/ttopcje.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The interface language switched in the options dialog as a user does it, on the sample
// project.
class LanguageSwitchTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;

    // Every value of the project (its file as it would be saved, its own settings block
    // included) and every option (the whole settings text).
    static QStringList everything()
    {
        QStringList lines = project_file_lines(QStringLiteral("osiedle.trs"));
        lines << QStringLiteral("---- options");
        zapisz_opcje_ll(default_settings_file(), QStringLiteral("opcje"), lines);
        return lines;
    }

    // Opens the options dialog, picks each language of `languages` in turn with the keys of
    // its list, and ends the dialog with OK.
    void pick_languages(const QList<int> &languages)
    {
        bool ran = false;
        // The dialog is made when the command first asks for it.
        QVERIFY(window_waits::answer_modal<Ttopcje>([&] { program.form->action(QStringLiteral("a_Configuration"))->trigger(); }, [&](Ttopcje &opened) {
            Ttopcje *dialog = &opened;
            auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("cb_Language"));
            QVERIFY(combo);
            for (int language : languages) {
                combo->setFocus();
                while (combo->currentIndex() != language)
                    QTest::keyClick(combo, combo->currentIndex() < language ? Qt::Key_Down : Qt::Key_Up);
                QCOMPARE(topcje.cb_Language, language);
            }
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("b_OK")), Qt::LeftButton);
            ran = true;
        }));
        QVERIFY(ran);
    }

private slots:
    void init()
    {
        QVERIFY(program.enter({}));
        QVERIFY(otworz(program.home.project()));
        program.form->sync_from_state();
    }
    void cleanup() { program.leave(); }

    // Switching to English read the drawing settings of the settings file again, so the
    // sample's X scale 1:1000 became the default 1:200, and saving kept it. The language
    // changes texts only: there and back, no value of the project or the options moves.
    void switching_the_language_there_and_back_changes_no_value()
    {
        const QStringList before = everything();
        QVERIFY(before.contains(QStringLiteral("skalax=1000")));
        pick_languages({0});
        QCOMPARE(topcje.sag_DrawingProperties.cell(1, 1), QStringLiteral("1000"));
        pick_languages({1});
        const QStringList after = everything();
        for (qsizetype i = 0; i < std::min(before.size(), after.size()); ++i)
            QCOMPARE(after[i], before[i]);
        QCOMPARE(after.size(), before.size());
        // Both ways inside one visit of the dialog too.
        pick_languages({0, 1});
        QCOMPARE(everything(), before);
    }
};

QTEST_MAIN(LanguageSwitchTest)
#include "language_switch_test.moc"
