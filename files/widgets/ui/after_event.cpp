#include "files/widgets/ui/after_event.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

void attempt(QWidget *context, std::function<void()> job);

int holds = 0;
std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> held_jobs;

// The window that keeps a job waiting: an open menu, or a modal window other than the
// context's own.
QWidget *blocker(const QWidget *context)
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != context->window() ? modal : nullptr;
}

// Holds a job until a window that keeps it waiting closes (hides or goes), then tries it
// again on the next turn of the event loop: the job lands as the window closes, within
// the user's step that closed it, however busy the machine (a check on a clock could let
// it land in any later step). Owned by the context: nothing runs when that goes first.
class CloseWatch : public QObject {
public:
    CloseWatch(QWidget *context, QWidget *window, std::function<void()> job)
        : QObject(context), context_(context), job_(std::move(job))
    {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, &CloseWatch::closed);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            closed();
        return false;
    }

private:
    void closed()
    {
        if (!job_)
            return;
        attempt(context_, std::exchange(job_, nullptr));
        deleteLater();
    }

    QWidget *context_;
    std::function<void()> job_;
};

void attempt(QWidget *context, std::function<void()> job)
{
    QTimer::singleShot(0, context, [context, job = std::move(job)]() mutable {
        if (holds > 0) {
            held_jobs.emplace_back(context, std::move(job));
            return;
        }
        QWidget *window = blocker(context);
        // A window that is not on screen keeps nothing waiting: it would never close.
        if (window && window->isVisible())
            new CloseWatch(context, window, std::move(job));
        else
            job();
    });
}

} // namespace

void after_event(QWidget *context, std::function<void()> job) { attempt(context, std::move(job)); }

AfterEventJobsHeld::AfterEventJobsHeld() { ++holds; }

AfterEventJobsHeld::~AfterEventJobsHeld()
{
    if (--holds > 0)
        return;
    for (auto &[context, job] : std::exchange(held_jobs, {}))
        if (context)
            attempt(context, std::move(job));
}
