#include "platform/ui/backing_store_memory.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23; // Linux 5.14; older systems refuse it
#endif

// Faults in the pages holding `bytes` at `data` as writable, without writing them.
void fault_in(const uchar *data, std::size_t bytes)
{
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto from = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(data) + bytes + page - 1) & ~(page - 1);
    ::madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE);
}

} // namespace

BackingStoreMemory::BackingStoreMemory(QWidget &window) : QObject(&window), window_(window) {}

void BackingStoreMemory::fault_in_when_exposed(QWidget &window)
{
    QWindow *handle = window.windowHandle();
    if (!handle || handle->isExposed())
        return;
    handle->installEventFilter(new BackingStoreMemory(window));
}

bool BackingStoreMemory::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Expose || !window_.windowHandle() || !window_.windowHandle()->isExposed())
        return QObject::eventFilter(watched, event);
    watched->removeEventFilter(this);
    deleteLater();
    // The size the paint gives it (the window's own); a store of that size already is left
    // as it is.
    QBackingStore *store = window_.backingStore();
    if (store && store->size() != window_.size()) {
        store->resize(window_.size());
        if (const auto *image = dynamic_cast<const QImage *>(store->paintDevice()); image && !image->isNull())
            fault_in(image->constBits(), std::size_t(image->sizeInBytes()));
    }
    return QObject::eventFilter(watched, event);
}
