// The heap prepared for a large project: a large block comes from the heap itself (not a
// mapping of its own, which would be faulted in page by page and given back when freed),
// on small pages unless large ones were asked for the blocks allocated next (a project
// about to be read), and then, where the system offers large pages on request, on those.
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

// A field of an smaps entry ("AnonHugePages: 2048 kB" gives 2048), -1 when missing.
long long field_kb(const QString &entry, const QString &field)
{
    for (const QString &line : entry.split(QLatin1Char('\n')))
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed().split(QLatin1Char(' ')).front().toLongLong();
    return -1;
}

// Whether the mapping is marked for large pages (the "hg" flag of smaps).
bool asks_large_pages(const QString &entry)
{
    for (const QString &line : entry.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("VmFlags:")))
            return line.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QStringLiteral("hg"));
    return false;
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

TEST(Heap, LargePagesOnlyForTheBlocksAskedFor)
{
    platform::prepare_heap_for_large_projects(std::size_t(128) << 20);
    const std::size_t size = std::size_t(16) << 20;
    // Not asked for: small pages, as a start without a project has.
    char *plain = static_cast<char *>(std::malloc(size));
    ASSERT_NE(plain, nullptr);
    std::memset(plain, 1, size);
    const QString plain_entry = mapping_of(plain + size / 2);
    EXPECT_FALSE(asks_large_pages(plain_entry)) << plain_entry.toStdString();
    // Asked for the next blocks, as before a project is read.
    platform::use_large_pages_for_next(2 * size);
    char *asked = static_cast<char *>(std::malloc(size));
    ASSERT_NE(asked, nullptr);
    std::memset(asked, 1, size);
    const QString entry = mapping_of(asked + size / 2);
    EXPECT_TRUE(entry.section(QLatin1Char('\n'), 0, 0).endsWith(QStringLiteral("[heap]"))) << entry.toStdString();
    EXPECT_TRUE(asks_large_pages(entry)) << entry.toStdString();
    QFile thp(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    const bool offered = thp.open(QIODevice::ReadOnly) && !thp.readAll().contains("[never]");
    if (offered)
        EXPECT_GE(field_kb(entry, QStringLiteral("AnonHugePages")), 2048) << entry.toStdString();
    // The block asked before stays as it was.
    EXPECT_FALSE(asks_large_pages(mapping_of(plain + size / 2)));
    std::free(asked);
    std::free(plain);
}

} // namespace
