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
#include <map>
#include <set>
#include <unordered_map>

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
// What the counted process may take for one test, in seconds, on a machine four times
// slower than a quiet one.
constexpr int counted_process_seconds = 900;

// The run under callgrind of the tests of this run, once for all of them: its output by
// test ("Suite.Name"), whether each passed, and what went wrong with the run as a whole.
struct CountedRun {
    bool ran = false;
    QString problem; // the run could not be made or did not end
    std::map<std::string, std::string> output;
    std::set<std::string> passed;
};
// By the file that defines the tests.
std::map<std::string, CountedRun> counted_runs_of_tests;

std::string full_name(const ::testing::TestInfo &test)
{
    return std::string(test.test_suite_name()) + '.' + test.name();
}

// The tests of this run defined in the file of `current`, in order.
std::vector<std::string> tests_counted_with(const ::testing::TestInfo &current)
{
    std::vector<std::string> names;
    const ::testing::UnitTest &all = *::testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const ::testing::TestSuite &suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo &test = *suite.GetTestInfo(t);
            if (test.should_run() && std::string(test.file()) == current.file())
                names.push_back(full_name(test));
        }
    }
    return names;
}

// The output of the counted run split by test: from "[ RUN      ] name" to its end line.
void split_output(const QString &output, CountedRun &run)
{
    std::string current;
    for (const QString &line : output.split(u'\n')) {
        const std::string text = line.toStdString();
        if (text.rfind("[ RUN      ] ", 0) == 0)
            current = text.substr(13);
        if (!current.empty())
            run.output[current] += text + '\n';
        if (!current.empty() && text.rfind("[       OK ] " + current, 0) == 0) {
            run.passed.insert(current);
            current.clear();
        } else if (!current.empty() && text.rfind("[  FAILED  ] " + current, 0) == 0)
            current.clear();
    }
}

void count_tests_under_callgrind(const std::vector<std::string> &names, CountedRun &run)
{
    run.ran = true;
    const QTemporaryDir counts;
    if (!counts.isValid()) {
        run.problem = QStringLiteral("no folder for the counts");
        return;
    }
    std::string filter;
    for (const std::string &name : names)
        filter += (filter.empty() ? "" : ":") + name;
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    QProcess counted;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(counts_folder_variable), counts.path());
    // The same hashing in every run: the counts do not change from one run to the next.
    environment.insert(QStringLiteral("QT_HASH_SEED"), QStringLiteral("0"));
    // GoogleTest's report file, where one is asked for, is this process's own; the tests
    // are those named, not a part of them.
    environment.remove(QStringLiteral("GTEST_OUTPUT"));
    environment.remove(QStringLiteral("TRASOMAT_TEST_PART"));
    counted.setProcessEnvironment(environment);
    counted.setProcessChannelMode(QProcess::MergedChannels);
    counted.start(QStringLiteral("valgrind"),
                  {QStringLiteral("--quiet"), QStringLiteral("--tool=callgrind"), QStringLiteral("--instr-atstart=no"),
                   QStringLiteral("--callgrind-out-file=") + counts.filePath(QString::fromLatin1(counts_file)), program,
                   QStringLiteral("--gtest_filter=") + QString::fromStdString(filter),
                   QStringLiteral("--gtest_color=no")});
    if (!counted.waitForStarted(30000)) {
        run.problem = QStringLiteral("valgrind could not be started: ") + counted.errorString();
        return;
    }
    const int seconds = counted_process_seconds * int(names.size());
    const bool finished = counted.waitForFinished(seconds * 1000);
    if (!finished) {
        counted.kill();
        counted.waitForFinished(5000);
    }
    const QString output = QString::fromUtf8(counted.readAll());
    split_output(output, run);
    if (!finished)
        run.problem = QStringLiteral("the counted run did not finish in %1 s").arg(seconds);
    else if (counted.exitStatus() != QProcess::NormalExit)
        run.problem = QStringLiteral("the counted run crashed");
    if (!run.problem.isEmpty() || run.output.empty())
        std::cout << "--- the run under callgrind:\n" << output.toStdString() << "--- end of the run under callgrind\n";
}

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
    const ::testing::TestInfo &test = *::testing::UnitTest::GetInstance()->current_test_info();
    CountedRun &run = counted_runs_of_tests[test.file()];
    if (!run.ran)
        count_tests_under_callgrind(tests_counted_with(test), run);
    const std::string name = full_name(test);
    const auto output = run.output.find(name);
    if (output != run.output.end())
        std::cout << "--- under callgrind:\n" << output->second << "--- end\n";
    ASSERT_TRUE(run.problem.isEmpty() || run.passed.count(name) > 0) << run.problem.toStdString();
    EXPECT_TRUE(output != run.output.end()) << "the counted run did not run this test; its output is above";
    EXPECT_TRUE(run.passed.count(name) > 0) << "the counted run failed this test; its output is above";
}

namespace {

// Each function's own instructions in a dump of callgrind (its "fn=" blocks: the cost
// lines of a function less those of its calls), and the count of the whole. Names and
// objects come compressed: "(id) name" the first time, "(id)" after.
struct Dump {
    std::uint64_t total = 0;
    std::map<std::string, std::uint64_t> own;
};

bool allocator(const std::string &object, const std::string &function)
{
    // The helpers of the atomics the threads of a large operation wait on: their count
    // follows the threads' meeting, not the size.
    if (function.find("memory_order") != std::string::npos)
        return true;
    // The test program's own layer over the allocator, which counts the heap.
    if (function == "(anonymous namespace)::taken(void*)" || function == "(anonymous namespace)::given_back(void*)")
        return true;
    if (object.find("/libc.so") == std::string::npos && object.find("/libc-") == std::string::npos)
        return false;
    for (const char *part : {"alloc", "free", "chunk", "tcache", "consolidate", "memalign", "trim", "morecore"})
        if (function.find(part) != std::string::npos)
            return true;
    return false;
}

std::optional<Dump> read_dump(QFile &file)
{
    std::unordered_map<std::string, std::string> objects, functions;
    const auto named = [](std::unordered_map<std::string, std::string> &names, const std::string &given) {
        if (given.empty() || given[0] != '(')
            return given;
        const auto close = given.find(')');
        const std::string id = given.substr(0, close + 1);
        if (close + 1 < given.size())
            names[id] = given.substr(close + 2);
        return names[id];
    };
    Dump dump;
    bool totals = false;
    std::string object;
    std::uint64_t *own = nullptr;
    bool call_cost = false;
    while (!file.atEnd()) {
        const std::string line = file.readLine().trimmed().toStdString();
        if (line.empty())
            continue;
        const char c = line[0];
        if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '*') {
            if (call_cost) {
                call_cost = false;
                continue;
            }
            const auto last = line.find_last_of(' ');
            if (own && last != std::string::npos)
                *own += std::stoull(line.substr(last + 1));
            continue;
        }
        if (line.rfind("ob=", 0) == 0)
            object = named(objects, line.substr(3));
        else if (line.rfind("cob=", 0) == 0)
            named(objects, line.substr(4));
        else if (line.rfind("cfn=", 0) == 0)
            named(functions, line.substr(4));
        else if (line.rfind("fn=", 0) == 0) {
            std::string function = named(functions, line.substr(3));
            // A function without a name is known by its library: its address is no name
            // that another build keeps.
            if (function.rfind("0x", 0) == 0)
                function = "(unnamed) " + object.substr(object.find_last_of('/') + 1);
            own = allocator(object, function) ? nullptr : &dump.own[function];
        } else if (line.rfind("calls=", 0) == 0)
            call_cost = true;
        else if (line.rfind("totals:", 0) == 0) {
            dump.total = std::stoull(line.substr(7));
            totals = true;
        }
    }
    if (!totals)
        return std::nullopt;
    return dump;
}

} // namespace

std::optional<Count> instructions(const std::function<void()> &run)
{
#ifdef TRASOMAT_CALLGRIND_REQUESTS
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
    run();
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT("measured call");
    const QDir folder(qEnvironmentVariable(counts_folder_variable));
    const QStringList dumps = folder.entryList({QString::fromLatin1(counts_file) + QStringLiteral(".*")}, QDir::Files);
    std::optional<Count> count;
    for (const QString &name : dumps) {
        QFile file(folder.filePath(name));
        if (dumps.size() == 1 && file.open(QIODevice::ReadOnly)) {
            if (std::optional<Dump> dump = read_dump(file))
                count = Count{dump->total, std::move(dump->own)};
            file.close();
        }
        file.remove();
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

// The counts of the operation and of each of its steps at `size`.
std::vector<std::optional<Count>> counted_runs(const Operation &op, int size)
{
    op.set_up(size);
    op.prepare();
    std::vector<std::optional<Count>> counts{instructions(op.run)};
    for (const Step &step : op.then) {
        step.prepare();
        counts.push_back(instructions(step.run));
    }
    return counts;
}

// The holds of the count named `what`.
std::vector<Held> holds_of(const std::string &what, const std::vector<Held> &held)
{
    std::vector<Held> of;
    for (const Held &h : held)
        if (what == h.count)
            of.push_back(h);
    return of;
}

bool is_held(const std::string &function, const std::vector<Held> &held)
{
    return std::any_of(held.begin(), held.end(), [&](const Held &h) { return function == h.function; });
}

std::uint64_t own_of(const Count &c, const std::string &function)
{
    const auto found = c.own.find(function);
    return found == c.own.end() ? 0 : found->second;
}

// Whether each held function of a count stays within what it is held at, printing its
// counts beside that.
bool within_holds(const Count &small, const Count &large, const std::vector<Held> &held)
{
    bool within = true;
    for (const Held &h : held) {
        const std::uint64_t at_n = own_of(small, h.function);
        const std::uint64_t at_4n = own_of(large, h.function);
        const auto over = [](std::uint64_t own, std::uint64_t landed) {
            return double(own) > double(landed) * (1.0 + held_slack);
        };
        const bool holds_nothing = at_n == 0 && at_4n == 0;
        const bool passes = over(at_n, h.at_n) || over(at_4n, h.at_4n);
        std::cout << "    held " << h.function << ": " << at_n << " -> " << at_4n << " (held at " << h.at_n << " -> "
                  << h.at_4n << ")" << (holds_nothing ? ": counted nowhere, the hold holds nothing" : "")
                  << (passes ? ": beyond what it is held at" : "") << std::endl;
        within = within && !holds_nothing && !passes;
    }
    return within;
}

// Whether one count grows within the bounds, printing what it finds.
bool within_bounds(const std::string &what, int n, const Count &small, const Count &large, double most,
                   const std::vector<Held> &held)
{
    // The whole's ratio leaves the held functions out.
    const auto unheld = [&held](const Count &c) {
        std::uint64_t total = c.total;
        for (const Held &h : held)
            total -= std::min(total, own_of(c, h.function));
        return total;
    };
    const double ratio = double(unheld(large)) / double(std::max<std::uint64_t>(unheld(small), 1));
    struct Beyond {
        std::uint64_t excess, at_n, at_4n;
        std::string function;
    };
    std::vector<Beyond> beyond;
    std::uint64_t excess = 0;
    for (const auto &[function, at_4n] : large.own) {
        if (is_held(function, held))
            continue;
        const std::uint64_t at_n = own_of(small, function);
        const double allowed = most * double(at_n);
        if (double(at_4n) > allowed)
            beyond.push_back({std::uint64_t(double(at_4n) - allowed), at_n, at_4n, function});
    }
    const std::uint64_t most_excess =
        std::max(least_excess, std::uint64_t(most_excess_share * double(large.total)));
    // What many small functions add beyond the bound (code run only at the larger size, a
    // table grown once more) is no growth of one part: a function counts from a hundredth
    // of the excess allowed.
    for (const Beyond &b : beyond)
        if (b.excess * 100 >= most_excess)
            excess += b.excess;
    std::cout << "  " << what << ": " << n << ": " << small.total << " instructions, " << 4 * n << ": "
              << large.total << ", ratio " << ratio << (held.empty() ? "" : " less the held parts") << " (at most " << most
              << "); excess " << excess << ", "
              << 100.0 * double(excess) / double(std::max<std::uint64_t>(large.total, 1)) << " % (at most "
              << most_excess << ")" << std::endl;
    std::sort(beyond.begin(), beyond.end(), [](const Beyond &a, const Beyond &b) { return a.excess > b.excess; });
    for (std::size_t i = 0; i < beyond.size() && i < 5 && beyond[i].excess * 100 >= most_excess; ++i)
        std::cout << "    " << beyond[i].function << ": " << beyond[i].at_n << " -> " << beyond[i].at_4n << std::endl;
    const bool holds = within_holds(small, large, held);
    return ratio <= most && excess <= most_excess && holds;
}

} // namespace

bool grows_linearly(const char *what, int n, const Operation &op, double most)
{
    // The first run only warms the code up: a quarter of the size runs the same paths.
    op.set_up(std::max(n / 4, 1));
    op.prepare();
    op.run();
    for (const Step &step : op.then) {
        step.prepare();
        step.run();
    }
    const std::vector<std::optional<Count>> small = counted_runs(op, n);
    const std::vector<std::optional<Count>> large = counted_runs(op, 4 * n);
    bool within = true;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < small.size(); ++i) {
        names.push_back(i == 0 ? std::string(what) : std::string(what) + ' ' + op.then[i - 1].name);
        if (!small[i] || !large[i])
            within = false;
        else
            within = within_bounds(names.back(), n, *small[i], *large[i], most, holds_of(names.back(), op.held)) &&
                     within;
    }
    for (const Held &h : op.held)
        if (std::find(names.begin(), names.end(), h.count) == names.end()) {
            std::cout << "  a hold of " << h.function << " in \"" << h.count << "\", a count this operation does not make"
                      << std::endl;
            within = false;
        }
    return within;
}

} // namespace growth
