#include "platform/ui/backing_store_memory.h"

#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>
#include <QWidget>
#include <QtTest>

#include <cstdio>

#include <cstdint>
#include <sys/mman.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace {

// The share of the pages holding `image` that are in memory.
double resident_share(const QImage &image)
{
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<std::uintptr_t>(image.constBits()) & ~(page - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(image.constBits()) + std::uintptr_t(image.sizeInBytes()) + page - 1) &
                    ~(page - 1);
    std::vector<unsigned char> in((to - from) / page);
    if (in.empty() || ::mincore(reinterpret_cast<void *>(from), to - from, in.data()) != 0)
        return -1.0;
    std::size_t resident = 0;
    for (const unsigned char flags : in)
        resident += flags & 1;
    return double(resident) / double(in.size());
}

// A window that paints its whole area itself and notes, as its first paint begins, how much
// of its backing store is in memory.
class PaintProbe : public QWidget {
public:
    PaintProbe() { setAttribute(Qt::WA_OpaquePaintEvent); }
    double share_at_first_paint = -1.0;
    bool painted = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!painted)
            if (const auto *image = dynamic_cast<const QImage *>(backingStore()->paintDevice()))
                share_at_first_paint = resident_share(*image);
        painted = true;
    }
};

bool kernel_faults_in_at_once()
{
    utsname name{};
    int major = 0, minor = 0;
    return ::uname(&name) == 0 && std::sscanf(name.release, "%d.%d", &major, &minor) == 2 &&
           (major > 5 || (major == 5 && minor >= 14));
}

} // namespace

class BackingStoreMemoryTest : public QObject {
    Q_OBJECT

private slots:
    // A large window's backing store is in memory before its first paint writes a pixel,
    // and the paint goes to that same store, at the window's size.
    void the_first_paint_finds_the_store_in_memory()
    {
        if (!kernel_faults_in_at_once())
            QSKIP("the system offers no faulting-in at once (Linux 5.14)");
        PaintProbe window;
        window.resize(1600, 1200);
        window.show();
        BackingStoreMemory::fault_in_when_exposed(window);
        QTRY_VERIFY(window.painted);
        QCOMPARE(window.backingStore()->size(), window.size());
        QVERIFY2(window.share_at_first_paint > 0.99, qPrintable(QString::number(window.share_at_first_paint)));
    }

    // A window already exposed is left alone: its store has been painted at its size.
    void an_exposed_window_is_left_alone()
    {
        PaintProbe window;
        window.resize(300, 200);
        window.show();
        QTRY_VERIFY(window.painted);
        BackingStoreMemory::fault_in_when_exposed(window);
        QVERIFY(window.findChildren<BackingStoreMemory *>().isEmpty());
    }
};

QTEST_MAIN(BackingStoreMemoryTest)
#include "backing_store_memory_test.moc"
