// The program survives random use: a seeded random user clicks, types and presses keys
// into the main window over the sample project and into every window that opens over it
// (random_user_support.h). A run fails on a window without a way out, on looking that
// changes the project, on a flood of message boxes and on a project that, saved at the
// end, does not open as it was saved; a crash, a hang or a sanitizer report ends the
// process.
//
// Replay a failed run, or make a long one of your own:
//   TRASOMAT_RANDOM_SEED=<seed> TRASOMAT_RANDOM_ACTIONS=<count> ./build/tests/uitest_mainwindow random_use_test
// A seed so given takes the roads of a designer (random_user_support.h); with
// TRASOMAT_RANDOM_ROADS=0 it takes the course a seed of the suite without them takes.
// TRASOMAT_RANDOM_STRICT=1 checks after every action that a look would change nothing
// (TRASOMAT_RANDOM_DUMP=<folder> keeps a project so changed, before and after);
// TRASOMAT_RANDOM_LOG=<file> writes every action to the file as it happens;
// scripts/random-use runs many seeds for a given time under the sanitizers.
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_step_settings.h"
#include "files/project/project_writer.h"
#include "files/settings/settings_writer.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/ui/random_user_support.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <QtTest>

#include <algorithm>
#include <tuple>

namespace {

// The seeds the suite runs, each briefly, chosen among those that take the same course on
// a busy machine (where a deferred commit can land on either side of a look). Seed 106
// adds protective tubes and leaves one empty in its editor: the next look at the preview
// took the row out of the project. Seed 108 makes an estimate with "Utwórz": its labour,
// material and equipment summary was made only by the next drawing, which a look at the
// preview then added to what a save writes. Seed 30140 leaves a name cell by Tab whose
// commit asks two questions: the grid dropped the editor in their loops, and the closing
// of the editor after the key then touched the deleted editor.
// At the end of every run the project is saved and opened again. Seeds 22 and 108 (and
// 214, 263, 306, 347, 733, 1056 and 1532 below) interpolated a node's terrain with Ctrl+I,
// which marked its name with a "*" for the next opening to clear the terrain and the mark;
// seed 1532 moved a column to the side panel, which an opening that read the settings file
// again put back, so that the file's column count moved. Seed 33078 redoes an edit of a
// profile that the tab filter hides: the panel kept the kept choices of the profile shown
// before (lengths kept), which the hidden profile's recomputation read, and the opening
// gave it the lengths its coordinates give. Seed 35083 leaves a ditch with its default
// bottom in a pipe parallel to the terrain: the opening measured its depth from the invert
// the file had rounded, instead of keeping the depth saved within that rounding.
// Seed 1012 takes the roads of a designer (random_user_support.h): a branch typed without
// coordinates beside the sample's, its first node joined by name to a node of the water
// main and taking its data, automatic names "W…" numbered over the project, names with
// marks, survey and local coordinates, nodes without terrain.
const std::vector<random_use::Run> suite_runs = {{2, 300},     {6, 300},     {22, 300},
                                                 {106, 300},   {108, 300},   {30140, 120},
                                                 {33078, 600}, {35083, 450}, {1012, 300, true}};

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
// other nodes of its profile (4661), a redo of a rename, undone before another rename named
// a manhole, putting back the manholes of its time over that one (30178), a click on
// another cell while an editor without the keys was open, whose commit put the view back
// on the cell left while the grid's cursor took the one clicked, so that the next typing
// went into the cell left and the next refresh committed it (35129). Seed 1014 takes the
// roads of a designer: automatic names "K…" beside the sample's K1 … K10, a branch whose
// last node takes a sample node's name without its data. Seed 20201, on the roads too,
// types a survey point into a branch node named after the water main's H7, which H7 takes:
// the profile whose first node joins the main at H6 turns with it (its 30 actions suffice).
const std::vector<random_use::Run> every_action_runs = {
    {209, 400},  {214, 400},  {259, 400},  {263, 400},  {295, 400},  {306, 400},
    {327, 400},  {347, 400},  {352, 400},  {461, 400},  {486, 400},  {733, 400},
    {793, 400},  {1056, 400}, {1111, 400}, {1532, 400}, {1681, 400}, {4661, 400},
    {30178, 450}, {35129, 510}, {1014, 400, true}, {20201, 30, true}};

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
        QTest::addColumn<bool>("roads");
        for (const random_use::Run &run : random_use::runs_to_make(fixed))
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(run.seed))) << run.seed << run.actions << run.roads;
    }

    void run(bool every_action)
    {
        QFETCH(quint64, seed);
        QFETCH(int, actions);
        QFETCH(bool, roads);
        random_use::ActionLog log;
        log.add(QStringLiteral("seed %1, %2 actions%3").arg(seed).arg(actions).arg(roads ? QStringLiteral(", on the roads")
                                                                                          : QString()));
        QString failure;
        {
            random_use::RandomUser user(program, seed, log);
            if (every_action)
                user.check_every_action();
            if (roads)
                user.take_roads();
            failure = user.run(actions);
        }
        if (failure.isEmpty())
            failure = reopened(log);
        if (!failure.isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1\n\nreplay: %5%6TRASOMAT_RANDOM_SEED=%2 TRASOMAT_RANDOM_ACTIONS=%3 "
                                            "uitest_mainwindow random_use_test\nthe last actions:\n%4")
                                 .arg(failure)
                                 .arg(seed)
                                 .arg(actions)
                                 .arg(log.tail(60))
                                 .arg(every_action ? QStringLiteral("TRASOMAT_RANDOM_STRICT=1 ") : QString())
                                 .arg(roads ? QString() : QStringLiteral("TRASOMAT_RANDOM_ROADS=0 "))));
    }

    static QByteArray file_bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The project the run left, saved, opens as it was saved (reopened_under_either_separator).
    // An opening reads the settings file again: the options outside the project that the run
    // put in force without saving them ("Przywróć pierwotną", even cancelled; a configuration
    // opened; OK without "Zapisz") give way to the file's, and the project recomputed under
    // those may differ, as the opening then tells the user ("Projekt przeliczono według
    // bieżących ustawień programu"): unnamed nodes named by the file's prefix, say. That
    // opening is not held against the run: the run's options are saved to the settings file
    // as "Zapisz" saves them, and the same file must then open as it was saved. A change
    // that comes with no option replaced, or with the column layout replaced (which an
    // opening keeps), still fails.
    static QString reopened(random_use::ActionLog &log)
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("random.trs"));
        if (!write_project_file(file).ok)
            return QStringLiteral("the project the run left could not be saved");
        const QString settings = current_settings_file();
        const QString saved_settings = dir.filePath(QStringLiteral("saved-settings.ini"));
        if (QFileInfo::exists(settings) && !QFile::copy(settings, saved_settings))
            return QStringLiteral("the settings file could not be copied");
        if (!zapisz_opcje_do_pliku(saved_settings, QStringLiteral("opcje")))
            return QStringLiteral("the options in force could not be written");
        const QStringList in_force = options_outside_project();
        const QString failure = reopened_under_either_separator(file);
        const QStringList replaced = keys_replaced(in_force, options_outside_project());
        if (failure.isEmpty() || replaced.isEmpty() || lays_out_columns(replaced))
            return failure;
        log.add(QStringLiteral("reopening: the settings file's options (%1) replaced those the run left unsaved; "
                               "saved as \"Zapisz\" saves them, the project is opened again")
                    .arg(replaced.join(QStringLiteral(", "))));
        if (!QFile::remove(settings) || !QFile::copy(saved_settings, settings))
            return QStringLiteral("the options in force could not be saved to the settings file");
        const QString again = reopened_under_either_separator(file);
        return again.isEmpty() ? again : again + QStringLiteral("\n(the options in force saved to the settings file)");
    }

    // The keys ("section/key") of the options of `before` ("section/key=value") that
    // `after` holds otherwise. A number counts by its text: one written with the other
    // decimal separator counts as replaced.
    static QStringList keys_replaced(const QStringList &before, const QStringList &after)
    {
        QStringList keys;
        for (const QString &line : before)
            if (!after.contains(line))
                keys << line.section(QLatin1Char('='), 0, 0);
        keys.removeDuplicates();
        return keys;
    }

    // Whether a key among `keys` arranges the columns of the node grid: an opening keeps
    // the arrangement in force, whatever the settings file holds.
    static bool lays_out_columns(const QStringList &keys)
    {
        return std::any_of(keys.begin(), keys.end(), [](const QString &key) {
            return key.startsWith(QLatin1String("Dane/")) || key.startsWith(QLatin1String("Dane_szer/")) ||
                   key.startsWith(QLatin1String("Dane_prec/"));
        });
    }

    // The project saved in `file` opens as it was saved under the other decimal separator
    // and under its own: no profile recomputed into other values, nothing modified, no
    // notice; and saved under the other one and opened again under its own, it gives back
    // the file byte for byte. An empty text when it does; else what differs (with
    // TRASOMAT_RANDOM_DUMP=<folder>, the files are kept there).
    static QString reopened_under_either_separator(const QString &file)
    {
        platform::ScopedScriptedUi ui;
        const QChar own = platform::decimal_separator();
        const QChar other = own == QLatin1Char('.') ? QChar(u',') : QChar(u'.');
        QTemporaryDir dir;
        const QString again = dir.filePath(QStringLiteral("random-again.trs"));
        const QString changed_file = dir.filePath(QStringLiteral("random-changed.trs"));
        const QByteArray saved = file_bytes(file);
        QString failure;
        for (const auto &[separator, from, to] : {std::tuple{other, file, again}, std::tuple{own, again, again}}) {
            platform::set_decimal_separator(separator);
            const QString where = QStringLiteral(" (opened under \"%1\")").arg(separator);
            const QByteArray opened = file_bytes(from);
            if (!otworz(from)) {
                failure = QStringLiteral("the saved project did not open") + where;
                break;
            }
            po_otwarciu_projektu();
            const QStringList changed = profiles_differing_from_opened();
            const QStringList notices = ui.fake.texts(QStringLiteral("notice"));
            if (!changed.isEmpty() || zmiany_niezapisane != 0 || !notices.isEmpty()) {
                failure = QStringLiteral("the saved project changed on opening") + where + QStringLiteral(": ") +
                          changed.join(QStringLiteral(", ")) + QLatin1Char(' ') + notices.join(QStringLiteral(" | "));
                // Written under the separator of the file opened, to show the values that moved.
                platform::set_decimal_separator(separator == own ? other : own);
                if (write_project_file(changed_file).ok) {
                    const QByteArray after = file_bytes(changed_file);
                    failure += QLatin1Char('\n') + random_use::RandomUser::difference(opened, after);
                    keep_if_asked(opened, after);
                }
                break;
            }
            if (!write_project_file(to).ok) {
                failure = QStringLiteral("the opened project could not be saved") + where;
                break;
            }
        }
        platform::set_decimal_separator(own);
        if (failure.isEmpty() && file_bytes(again) != saved) {
            failure = QStringLiteral("saved under the other decimal separator and opened again, the project "
                                     "does not give back its file:\n") +
                      random_use::RandomUser::difference(saved, file_bytes(again));
            keep_if_asked(saved, file_bytes(again));
        }
        return failure;
    }

    static void keep_if_asked(const QByteArray &before, const QByteArray &after)
    {
        const QString folder = qEnvironmentVariable("TRASOMAT_RANDOM_DUMP");
        if (folder.isEmpty())
            return;
        for (const auto &[name, bytes] : {std::pair{"saved.trs", before}, std::pair{"reopened.trs", after}}) {
            QFile f(folder + QLatin1Char('/') + QLatin1String(name));
            if (f.open(QIODevice::WriteOnly))
                f.write(bytes);
        }
    }
};

QTEST_MAIN(RandomUseTest)
#include "random_use_test.moc"
