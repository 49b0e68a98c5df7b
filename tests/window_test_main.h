// Precompiled into every window test program (or forced in where there are no precompiled
// headers). A folder's window test files link into one program, so their QTEST_MAIN may
// not each define main: here it defines the file's own test function instead and enters
// it under the file's name, which the program's main (window_test_driver.cpp) looks up.
#pragma once

#include "window_waits_support.h"

#include <QtTest>

#include <vector>

// QtTest gives a QTRY_ condition 5 s; a window test gives it a minute, so that it holds on a
// loaded machine (a condition that already holds is not waited for).
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#undef QTRY_COMPARE_EQ
#undef QTRY_COMPARE_NE
#undef QTRY_COMPARE_LT
#undef QTRY_COMPARE_LE
#undef QTRY_COMPARE_GT
#undef QTRY_COMPARE_GE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, window_waits::condition_ms)
#define QTRY_VERIFY2(expr, messageExpression) \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, window_waits::condition_ms)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, window_waits::condition_ms)
#define QTRY_COMPARE_EQ(left, right) QTRY_COMPARE_EQ_WITH_TIMEOUT(left, right, window_waits::condition_ms)
#define QTRY_COMPARE_NE(left, right) QTRY_COMPARE_NE_WITH_TIMEOUT(left, right, window_waits::condition_ms)
#define QTRY_COMPARE_LT(left, right) QTRY_COMPARE_LT_WITH_TIMEOUT(left, right, window_waits::condition_ms)
#define QTRY_COMPARE_LE(left, right) QTRY_COMPARE_LE_WITH_TIMEOUT(left, right, window_waits::condition_ms)
#define QTRY_COMPARE_GT(left, right) QTRY_COMPARE_GT_WITH_TIMEOUT(left, right, window_waits::condition_ms)
#define QTRY_COMPARE_GE(left, right) QTRY_COMPARE_GE_WITH_TIMEOUT(left, right, window_waits::condition_ms)

namespace window_tests {

using Run = int (*)(int argc, char *argv[]);

struct Entry {
    const char *source_file;
    Run run;
};

inline std::vector<Entry> &entries()
{
    static std::vector<Entry> list;
    return list;
}

inline bool enter(const char *source_file, Run run)
{
    entries().push_back({source_file, run});
    return true;
}

// A long file is split over several entries of the suite: the entry of TRASOMAT_TEST_PART=
// <k>/<parts> makes its k-th share of the file's work. A file whose parts' findings are
// checked together has one more entry, of TRASOMAT_TEST_PARTS_TOGETHER=<parts>, that runs
// after them and reads what each wrote to the folder TRASOMAT_TEST_RECORDS.
struct Part {
    int k = 1;
    int parts = 1; // 1: the whole file in this entry
};

inline Part test_part()
{
    const QStringList fields = qEnvironmentVariable("TRASOMAT_TEST_PART").split(QLatin1Char('/'));
    bool ok = fields.size() == 2;
    const int k = ok ? fields[0].toInt(&ok) : 1;
    const int parts = ok ? fields[1].toInt(&ok) : 1;
    if (!ok || parts < 1 || k < 1 || k > parts)
        return {};
    return {k, parts};
}

// The parts checked together by this entry, or 0 when it is no such entry.
inline int parts_together() { return qEnvironmentVariableIntValue("TRASOMAT_TEST_PARTS_TOGETHER"); }

// The file of part k's findings in the folder of the records.
inline QString part_record(int k)
{
    return qEnvironmentVariable("TRASOMAT_TEST_RECORDS") + QStringLiteral("/part%1.txt").arg(k);
}

} // namespace window_tests

// QtTest's own main, made a function of the file (the same body as Qt's). Its names are
// numbered, so several test files may also be compiled as one (a unity build).
#define WINDOW_TEST_JOIN2(a, b) a##b
#define WINDOW_TEST_JOIN(a, b) WINDOW_TEST_JOIN2(a, b)
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...) \
    [[maybe_unused]] static const bool WINDOW_TEST_JOIN(window_test_entered_, __COUNTER__) = \
        window_tests::enter(__FILE__, [](int argc, char *argv[]) -> int { \
            TESTLIB_SELFCOVERAGE_START(#TestObject) \
            QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
            __VA_ARGS__ \
            TestObject tc; \
            QTEST_SET_MAIN_SOURCE_PATH \
            return QTest::qExec(&tc, argc, argv); \
        });
