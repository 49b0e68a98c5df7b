#pragma once
#include <QObject>

class QWidget;

// The first frame of a large window, as fast as the system lets it be written: a window's
// backing store (the image its widgets paint into, shared with the X server) is fresh
// memory, and its first paint faults it in page by page, some 2,000 faults for a full-HD
// window, each of them dear where faults are (a virtual machine). When the window is
// first exposed, its backing store is sized as its paint would size it and its pages are
// faulted in by one call to the system (writable, their content left as it is), which
// takes about half as long. Where the system does not offer that call, or the window is
// painted at another size, the paint faults the pages in itself, as without it.
class BackingStoreMemory : public QObject {
    Q_OBJECT
public:
    // Watches `window`'s first exposure; a child of `window`, ended after it.
    static void fault_in_when_exposed(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit BackingStoreMemory(QWidget &window);
    QWidget &window_;
};
