#include "bench/growth_count_support.h"
#include "external_tools_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>

#if defined(__SANITIZE_ADDRESS__)
#define TRASOMAT_GROWTH_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRASOMAT_GROWTH_SANITIZED 1
#endif
#endif

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TRASOMAT_CALLGRIND_REQUESTS 1
#endif

namespace growth {

namespace {

// Set in the process that runs under callgrind: the folder its counts are written to.
constexpr const char counts_folder_variable[] = "TRASOMAT_INSTRUCTION_COUNTS";
// The dumps of callgrind in that folder: counts.1, counts.2, ..., one per measured call.
constexpr const char counts_file[] = "counts";
// What the counted process of one test may take, in seconds, on a machine four times
// slower than a quiet one.
constexpr int counted_process_seconds = 900;

} // namespace

bool counting_here()
{
#ifdef TRASOMAT_CALLGRIND_REQUESTS
    return !qEnvironmentVariableIsEmpty(counts_folder_variable) && RUNNING_ON_VALGRIND;
#else
    return false;
#endif
}

void count_in_a_process_of_its_own()
{
#ifdef TRASOMAT_GROWTH_SANITIZED
    GTEST_SKIP() << "valgrind does not run a program built with AddressSanitizer";
#endif
    if (!qEnvironmentVariableIsEmpty(counts_folder_variable)) {
        ADD_FAILURE() << counts_folder_variable << " is set, but this process does not run under valgrind";
        return;
    }
    external_tools::CheckerRun valgrind = external_tools::programs({QStringLiteral("valgrind")});
#ifndef TRASOMAT_CALLGRIND_REQUESTS
    if (valgrind.accepted()) {
        valgrind.name = QStringLiteral("valgrind/callgrind.h");
        valgrind.outcome = external_tools::Outcome::absent;
        valgrind.output = QStringLiteral("this program was built before valgrind was installed; build it again");
    }
#endif
    SKIP_OR_FAIL_IF_CHECKER_ABSENT(valgrind);
    const QTemporaryDir counts;
    ASSERT_TRUE(counts.isValid());
    const ::testing::TestInfo &test = *::testing::UnitTest::GetInstance()->current_test_info();
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    QProcess counted;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(counts_folder_variable), counts.path());
    // The same hashing in every run: the counts do not change from one run to the next.
    environment.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
    // GoogleTest's report file, where one is asked for, is this process's own.
    environment.remove(QStringLiteral("GTEST_OUTPUT"));
    counted.setProcessEnvironment(environment);
    counted.setProcessChannelMode(QProcess::MergedChannels);
    counted.start(QStringLiteral("valgrind"),
                  {QStringLiteral("--quiet"), QStringLiteral("--tool=callgrind"), QStringLiteral("--instr-atstart=no"),
                   QStringLiteral("--callgrind-out-file=") + counts.filePath(QString::fromLatin1(counts_file)), program,
                   QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(test.test_suite_name()),
                                                               QLatin1String(test.name())),
                   QStringLiteral("--gtest_color=no")});
    ASSERT_TRUE(counted.waitForStarted(30000)) << "valgrind could not be started: " << counted.errorString().toStdString();
    const bool finished = counted.waitForFinished(counted_process_seconds * 1000);
    if (!finished) {
        counted.kill();
        counted.waitForFinished(5000);
    }
    std::cout << "--- the run under callgrind:\n"
              << QString::fromUtf8(counted.readAll()).toStdString() << "--- end of the run under callgrind\n";
    ASSERT_TRUE(finished) << "the counted run did not finish in " << counted_process_seconds << " s";
    EXPECT_TRUE(counted.exitStatus() == QProcess::NormalExit && counted.exitCode() == 0)
        << "the counted run failed (exit " << counted.exitCode() << "); its output is above";
}

std::optional<std::uint64_t> instructions(const std::function<void()> &run)
{
#ifdef TRASOMAT_CALLGRIND_REQUESTS
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
    run();
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT("measured call");
    const QDir folder(qEnvironmentVariable(counts_folder_variable));
    const QStringList dumps = folder.entryList({QString::fromLatin1(counts_file) + QStringLiteral(".*")}, QDir::Files);
    std::optional<std::uint64_t> count;
    for (const QString &name : dumps) {
        QFile dump(folder.filePath(name));
        if (dumps.size() == 1 && dump.open(QIODevice::ReadOnly)) {
            while (!dump.atEnd()) {
                const QByteArray line = dump.readLine().trimmed();
                bool number = false;
                const qulonglong total = line.startsWith("totals:") ? line.mid(7).trimmed().toULongLong(&number) : 0;
                if (number)
                    count = total;
            }
            dump.close();
        }
        dump.remove();
    }
    if (!count)
        ADD_FAILURE() << "callgrind wrote no count of the call (dumps: " << dumps.join(u' ').toStdString() << ")";
    return count;
#else
    run();
    return std::nullopt;
#endif
}

namespace {

std::optional<std::uint64_t> counted_run(const Operation &op, int size)
{
    op.set_up(size);
    op.prepare();
    return instructions(op.run);
}

} // namespace

bool grows_linearly(const char *what, int n, const Operation &op, double most)
{
    op.set_up(n);
    op.prepare();
    op.run();
    const std::optional<std::uint64_t> small = counted_run(op, n);
    const std::optional<std::uint64_t> large = counted_run(op, 4 * n);
    if (!small || !large)
        return false;
    const double ratio = double(*large) / double(std::max<std::uint64_t>(*small, 1));
    std::cout << "  " << what << ": " << n << ": " << *small << " instructions, " << 4 * n << ": " << *large
              << ", ratio " << ratio << " (at most " << most << ")" << std::endl;
    return ratio <= most;
}

} // namespace growth
