// The program survives random use: a seeded random user clicks, types and presses keys
// into the main window over the sample project and into every window that opens over it
// (random_user_support.h). A run fails on a window without a way out, on looking that
// changes the project and on a flood of message boxes; a crash, a hang or a sanitizer
// report ends the process.
//
// Replay a failed run, or make a long one of your own:
//   TRASOMAT_RANDOM_SEED=<seed> TRASOMAT_RANDOM_ACTIONS=<count> \
//     ./build/tests/uitest_mainwindow random_use_test
// TRASOMAT_RANDOM_STRICT=1 checks after every action that a look would change nothing
// (TRASOMAT_RANDOM_DUMP=<folder> keeps a project so changed, before and after);
// TRASOMAT_RANDOM_LOG=<file> writes every action to the file as it happens;
// scripts/random-use runs many seeds for a given time under the sanitizers.
#include "mainwindow/ui/random_user_support.h"

#include <QtTest>

namespace {

// The seeds the suite runs, each briefly, chosen among those that take the same course on
// a busy machine (where a deferred commit can land on either side of a look). Seed 106
// adds protective tubes and leaves one empty in its editor: the next look at the preview
// took the row out of the project. Seed 108 makes an estimate with "Utwórz": its labour,
// material and equipment summary was made only by the next drawing, which a look at the
// preview then added to what a save writes. Seed 30140 leaves a name cell by Tab whose
// commit asks two questions: the grid dropped the editor in their loops, and the closing
// of the editor after the key then touched the deleted editor.
const std::vector<random_use::Run> suite_runs = {{2, 300}, {6, 300}, {22, 300}, {106, 300}, {108, 300}, {30140, 120}};

// Seeds whose runs, checked after every action, each found a command that left a value for
// the next look: a node appended by Down on the last row without its flow sum (209), the
// pipe systems' window relinking node sizes without recomputing their materials (214), a
// ditch with its default bottom sinking the pipe at each recomputation (259), a new order
// of the profiles changing which namesake gives a first node's angle (263), a range paste
// renaming a node whose manhole kept the old name (306), an invert typed into a profile
// whose linked crossings kept the old pipe (327), a configuration opened in the options
// window and the window then cancelled (347), a node renamed to the first node's name of
// another profile, whose angle that name gives (352), an empty estimate opened for its
// particulars without the estimates' summary (295), the preview fitted to the page writing
// its scale into the options (461), a node inserted next to the namesake another profile's
// first node takes its angle from (486), a range paste into a profile another profile's
// crossings link to (733), an undo of the pipe systems' window (793), 330 digits typed
// into a start field of the profile panel, one message a key past the range of a number
// (1111), a tab switch comparing a node with the snapshot the grid had taken of a node of
// another profile (1056), a redo after other edits putting back a chainage of its time
// (1532), a terrain mark on one of two nodes of one manhole (1681), a redo after a cut of
// other nodes of its profile (4661).
const std::vector<random_use::Run> every_action_runs = {
    {209, 400},  {214, 400},  {259, 400},  {263, 400},  {295, 400},  {306, 400},
    {327, 400},  {347, 400},  {352, 400},  {461, 400},  {486, 400},  {733, 400},
    {793, 400},  {1056, 400}, {1111, 400}, {1532, 400}, {1681, 400}, {4661, 400}};

} // namespace

class RandomUseTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;

private slots:
    void init()
    {
        QVERIFY(program.home.enter());
        QVERIFY(program.start({program.home.project()}));
        program.form->resize(1100, 760);
    }

    void cleanup() { program.leave(); }

    void random_use_data() { add_rows(suite_runs); }

    void random_use() { run(false); }

    // The project checked after every action, not only after looking.
    void every_action_ends_as_a_look_leaves_it_data() { add_rows(every_action_runs); }

    void every_action_ends_as_a_look_leaves_it() { run(true); }

private:
    static void add_rows(const std::vector<random_use::Run> &fixed)
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("actions");
        for (const random_use::Run &run : random_use::runs_to_make(fixed))
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(run.seed))) << run.seed << run.actions;
    }

    void run(bool every_action)
    {
        QFETCH(quint64, seed);
        QFETCH(int, actions);
        random_use::ActionLog log;
        log.add(QStringLiteral("seed %1, %2 actions").arg(seed).arg(actions));
        QString failure;
        {
            random_use::RandomUser user(program, seed, log);
            if (every_action)
                user.check_every_action();
            failure = user.run(actions);
        }
        if (!failure.isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1\n\nreplay: %5TRASOMAT_RANDOM_SEED=%2 TRASOMAT_RANDOM_ACTIONS=%3 "
                                            "uitest_mainwindow random_use_test\nthe last actions:\n%4")
                                 .arg(failure)
                                 .arg(seed)
                                 .arg(actions)
                                 .arg(log.tail(60))
                                 .arg(every_action ? QStringLiteral("TRASOMAT_RANDOM_STRICT=1 ") : QString())));
    }
};

QTEST_MAIN(RandomUseTest)
#include "random_use_test.moc"
