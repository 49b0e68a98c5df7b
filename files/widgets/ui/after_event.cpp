#include "files/widgets/ui/after_event.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int retry_ms = 50;

bool busy(const QWidget *context)
{
    if (QApplication::activePopupWidget())
        return true;
    const QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != context->window();
}

void attempt(QWidget *context, std::function<void()> job, int delay_ms)
{
    QTimer::singleShot(delay_ms, context, [context, job = std::move(job)]() mutable {
        if (busy(context))
            attempt(context, std::move(job), retry_ms);
        else
            job();
    });
}

} // namespace

void after_event(QWidget *context, std::function<void()> job) { attempt(context, std::move(job), 0); }
