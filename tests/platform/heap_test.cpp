// The heap prepared for a large project: a large block comes from the heap itself (not a
// mapping of its own, which would be faulted in page by page and given back when freed).
#include "platform/heap.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The smaps entry of the mapping holding `address`: its header line and its fields.
QString mapping_of(const void *address)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    QString entry;
    bool inside = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        bool from_ok = false, to_ok = false;
        const auto from = dash > 0 ? line.left(dash).toULongLong(&from_ok, 16) : 0;
        const auto to = dash > 0 && space > dash ? line.mid(dash + 1, space - dash - 1).toULongLong(&to_ok, 16) : 0;
        if (from_ok && to_ok) { // a mapping's header
            if (inside)
                break;
            inside = from <= at && at < to;
        }
        if (inside)
            entry += QString::fromLatin1(line) + QLatin1Char('\n');
    }
    return entry;
}

TEST(Heap, ALargeBlockComesFromTheHeap)
{
    platform::prepare_heap_for_large_projects(std::size_t(64) << 20);
    const std::size_t size = std::size_t(24) << 20; // above glibc's default mapping threshold
    char *block = static_cast<char *>(std::malloc(size));
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, size);
    const QString entry = mapping_of(block + size / 2);
    EXPECT_TRUE(entry.section(QLatin1Char('\n'), 0, 0).endsWith(QStringLiteral("[heap]"))) << entry.toStdString();
    std::free(block);
}

} // namespace
