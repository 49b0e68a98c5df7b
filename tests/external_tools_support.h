#pragma once
// The programs outside the build that tests hand our files to: the validators of the
// shared tools (../shared/tools, installed by scripts/setup-deps) and Debian's office and
// PDF programs. A check has three outcomes:
//  - absent: the checker, its interpreter or its engine is not installed;
//  - accepted: it ran to its end and said yes;
//  - rejected: it said no, crashed or did not finish in time.
// A rejection fails the test with the checker's own output. An absence fails it where the
// environment variable CI is set (CI always installs the tools) and is a visible skip with
// the reason elsewhere, never a pass. Header only, for GoogleTest and QtTest programs alike:
// the reporting macros at the end expand to the framework's own macros where they are used.
#include "trasomat_paths.h"

#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace external_tools {

// A script of the shared tools: TRASOMAT_SHARED_TOOLS in the environment names their
// folder where the build's own neighbour does not hold them (a separate checkout).
inline QString shared_tool(const char *name)
{
    return qEnvironmentVariable("TRASOMAT_SHARED_TOOLS", QStringLiteral(TRASOMAT_SHARED_TOOLS)) + QLatin1Char('/') +
           QLatin1String(name);
}

// Whether an absent checker fails the test rather than skipping it.
inline bool absence_fails() { return !qEnvironmentVariableIsEmpty("CI"); }

struct Checker {
    QString name;                  // as the messages name it
    QString program;               // a path, or a program name found on PATH
    QString script;                // the script `program` interprets, when it is one; absent without it
    QList<int> missing_exits;      // exit codes by which the checker says a part of it is missing
    QStringList missing_texts;     // output by which it says so (a weaker fallback ran instead, say)
    int timeout_seconds = 240;
};

enum class Outcome { absent, accepted, rejected };

struct CheckerRun {
    QString name;
    Outcome outcome = Outcome::absent;
    int exit_code = -1;
    QString output; // the checker's output (both streams), or why it is absent
    QString fault;  // set when it crashed or did not finish: a rejection without a verdict

    bool absent() const { return outcome == Outcome::absent; }
    bool accepted() const { return outcome == Outcome::accepted; }
    bool rejected() const { return outcome == Outcome::rejected; }
    // Rejected after reading the whole file, exit code and output telling why.
    bool rejected_with_verdict() const { return rejected() && fault.isEmpty(); }

    // What happened, followed by the checker's own output, for the test log.
    std::string message() const
    {
        QString head;
        switch (outcome) {
        case Outcome::absent:
            head = name + QStringLiteral(" is not installed (scripts/setup-deps installs it): ");
            break;
        case Outcome::accepted: head = name + QStringLiteral(" accepted the file:\n"); break;
        case Outcome::rejected:
            head = fault.isEmpty() ? name + QStringLiteral(" rejected the file (exit %1):\n").arg(exit_code)
                                   : name + QLatin1Char(' ') + fault + QStringLiteral(":\n");
            break;
        }
        return (head + output).toStdString();
    }
};

// A checker started on its arguments and not yet waited for: `process` is null when it
// could not start, and `run` then says why (absent).
struct StartedCheck {
    CheckerRun run;
    std::unique_ptr<QProcess> process;
};

inline StartedCheck start_check(const Checker &checker, const QStringList &arguments)
{
    StartedCheck started;
    CheckerRun &r = started.run;
    r.name = checker.name;
    const QString program = checker.program.contains(QLatin1Char('/'))
                                ? (QFileInfo(checker.program).isExecutable() ? checker.program : QString())
                                : QStandardPaths::findExecutable(checker.program);
    if (program.isEmpty()) {
        r.output = checker.program + QStringLiteral(" not found");
        return started;
    }
    if (!checker.script.isEmpty() && !QFileInfo(checker.script).isFile()) {
        r.output = checker.script + QStringLiteral(" not found");
        return started;
    }
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(program, (checker.script.isEmpty() ? QStringList() : QStringList{checker.script}) + arguments);
    if (!p->waitForStarted(30000)) {
        r.output = program + QStringLiteral(" could not be started: ") + p->errorString();
        return started;
    }
    started.process = std::move(p);
    return started;
}

// Waits for a started checker and sorts out the outcome.
inline CheckerRun finish_check(const Checker &checker, StartedCheck &started)
{
    CheckerRun r = started.run;
    if (!started.process)
        return r;
    QProcess &p = *started.process;
    const bool finished = p.waitForFinished(checker.timeout_seconds * 1000);
    if (!finished) {
        p.kill();
        p.waitForFinished(5000);
    }
    r.output = QString::fromUtf8(p.readAll());
    r.exit_code = p.exitCode();
    if (!finished) {
        r.outcome = Outcome::rejected;
        r.fault = QStringLiteral("did not finish in %1 s").arg(checker.timeout_seconds);
        return r;
    }
    if (p.exitStatus() != QProcess::NormalExit) {
        r.outcome = Outcome::rejected;
        r.fault = QStringLiteral("crashed");
        return r;
    }
    // 127 and 126: the interpreter of a script (env node, say) is not there or not runnable.
    bool missing = checker.missing_exits.contains(r.exit_code) || r.exit_code == 127 || r.exit_code == 126;
    for (const QString &text : checker.missing_texts)
        missing = missing || r.output.contains(text);
    if (missing)
        r.outcome = Outcome::absent;
    else
        r.outcome = r.exit_code == 0 ? Outcome::accepted : Outcome::rejected;
    return r;
}

// Runs `checker` with `arguments` (the checked file among them) and sorts out the outcome.
inline CheckerRun check(const Checker &checker, const QStringList &arguments)
{
    StartedCheck started = start_check(checker, arguments);
    return finish_check(checker, started);
}

// Runs `checker` on each file, all at once: a checker that starts a virtual machine (the
// HTML checker's Java) spends most of its time starting, which runs beside the others.
inline QList<CheckerRun> check_each(const Checker &checker, const QStringList &files)
{
    std::vector<StartedCheck> started;
    for (const QString &file : files)
        started.push_back(start_check(checker, {file}));
    QList<CheckerRun> runs;
    for (StartedCheck &s : started)
        runs << finish_check(checker, s);
    return runs;
}

// The shared tools' checkers (their README says what each reads and how it exits).

// ezdxf's reading and audit, and the layer table; Debian's python3 holds ezdxf.
inline CheckerRun validate_dxf(const QString &file)
{
    return check({QStringLiteral("validate-dxf"), QStringLiteral("/usr/bin/python3"), shared_tool("validate-dxf"), {},
                  {QStringLiteral("ezdxf missing")}, 120},
                 {file});
}

// The EPANET engine's loading and solving; exit 3 without epanet-js.
inline CheckerRun validate_epanet(const QString &file)
{
    return check({QStringLiteral("validate-epanet"), shared_tool("validate-epanet"), {}, {3}, {}, 600}, {file});
}

// A structural check and a run of the EPA SWMM engine; exit 4 without the engine.
inline CheckerRun validate_swmm(const QString &file)
{
    return check({QStringLiteral("validate-swmm"), shared_tool("validate-swmm"), {}, {4}, {}, 600}, {file});
}

// The Nu Html Checker; the script's fallback to tidy (or to nothing) means it is missing.
inline Checker html_checker()
{
    return {QStringLiteral("validate-html (Nu Html Checker)"), shared_tool("validate-html"), {}, {},
            {QStringLiteral("checker: HTML Tidy"), QStringLiteral("neither vnu.jar")}, 240};
}

inline CheckerRun validate_html(const QString &file) { return check(html_checker(), {file}); }

// The same for several files at once, a run for each in their order.
inline QList<CheckerRun> validate_html_each(const QStringList &files) { return check_each(html_checker(), files); }

// Poppler's reading of a PDF file: its page count and sizes.
inline CheckerRun pdfinfo(const QString &file)
{
    return check({QStringLiteral("pdfinfo"), QStringLiteral("pdfinfo"), {}, {}, {}, 60}, {file});
}

// Programs a test runs itself (LibreOffice, poppler's tools), looked up on PATH: absent,
// naming the missing ones, or "accepted" when all are there.
inline CheckerRun programs(const QStringList &names)
{
    CheckerRun r;
    r.name = names.join(QStringLiteral(", "));
    QStringList missing;
    for (const QString &name : names)
        if (QStandardPaths::findExecutable(name).isEmpty())
            missing << name;
    r.outcome = missing.isEmpty() ? Outcome::accepted : Outcome::absent;
    r.output = missing.join(QStringLiteral(", ")) + QStringLiteral(" not found");
    return r;
}

// A program a test runs itself (LibreOffice, poppler's tools), found on PATH or by its
// path, given `timeout_seconds` to finish: accepted when it ends with exit 0, with its output
// (both streams); absent when it is not installed; rejected otherwise, saying why (its exit
// code, a crash, or that it did not finish in time and was ended).
inline CheckerRun run_program(const QString &program, const QStringList &arguments, int timeout_seconds)
{
    return check({QFileInfo(program).fileName(), program, {}, {}, {}, timeout_seconds}, arguments);
}

// The seconds a test gives each outside program: enough on a machine four times slower than
// a quiet one (LibreOffice converting a batch of documents took 209 s on a loaded one).
constexpr int office_seconds = 600;
constexpr int poppler_seconds = 240;

// Runs a program to its end: its output (both streams), or, when it did not end well, why
// (run_program's message), which the test then shows when the output lacks what it wants.
inline QString run(const QString &program, const QStringList &arguments, int *exit_code = nullptr)
{
    const CheckerRun r = run_program(program, arguments, poppler_seconds);
    if (exit_code)
        *exit_code = r.exit_code;
    return r.accepted() || r.rejected_with_verdict() ? r.output : QString::fromStdString(r.message());
}

} // namespace external_tools

// GoogleTest: an absent checker fails the test under CI and skips it elsewhere; either way
// the calling function returns.
#define SKIP_OR_FAIL_IF_CHECKER_ABSENT(run_)                                                                           \
    do {                                                                                                                 \
        const external_tools::CheckerRun &looked_for_ = (run_);                                                          \
        if (looked_for_.absent()) {                                                                                      \
            if (external_tools::absence_fails()) {                                                                       \
                ADD_FAILURE() << looked_for_.message();                                                                  \
                return;                                                                                                  \
            }                                                                                                            \
            GTEST_SKIP() << looked_for_.message();                                                                       \
        }                                                                                                                \
    } while (false)

// GoogleTest: the checker accepted the file; as above when it is absent.
#define EXPECT_CHECKER_ACCEPTS(run_)                                                                                     \
    do {                                                                                                                 \
        const external_tools::CheckerRun &checked_ = (run_);                                                             \
        SKIP_OR_FAIL_IF_CHECKER_ABSENT(checked_);                                                                        \
        EXPECT_TRUE(checked_.accepted()) << checked_.message();                                                          \
    } while (false)

// QtTest: the same two.
#define QSKIP_OR_FAIL_IF_CHECKER_ABSENT(run_)                                                                            \
    do {                                                                                                                 \
        const external_tools::CheckerRun &looked_for_ = (run_);                                                          \
        if (looked_for_.absent()) {                                                                                      \
            if (external_tools::absence_fails())                                                                         \
                QFAIL(looked_for_.message().c_str());                                                                    \
            QSKIP(looked_for_.message().c_str());                                                                        \
        }                                                                                                                \
    } while (false)

#define QVERIFY_CHECKER_ACCEPTS(run_)                                                                                    \
    do {                                                                                                                 \
        const external_tools::CheckerRun &checked_ = (run_);                                                             \
        QSKIP_OR_FAIL_IF_CHECKER_ABSENT(checked_);                                                                       \
        QVERIFY2(checked_.accepted(), checked_.message().c_str());                                                       \
    } while (false)
