/*
 * Shows hints in one panel and lays a progress bar over the whole status bar during long work. The
 * hint timer decides who may write: while it runs, show_hint() owns the panel and auto_hint() is
 * refused; its timeout takes the highlight off and lets automatic hints in again. Progress goes
 * start(), step(), finish(), and steps outside that span do nothing.
 */
#include "mainwindow/ui/main_status_bar.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

MainStatusBar::MainStatusBar(QWidget *parent)
    : QStatusBar(parent), panel_(new QLabel(this)), t_Hints_(new QTimer(this)),
      progress_(new QProgressBar(this))
{
    setObjectName("Bar");
    setSizeGripEnabled(true);
    setAutoFillBackground(true);
    panel_->setObjectName("Bar_Panel0");
    panel_->setMinimumWidth(440);
    panel_->setContentsMargins(4, 0, 4, 0);
    addWidget(panel_, 0);

    t_Hints_->setObjectName("t_Hints");
    t_Hints_->setInterval(4000);
    t_Hints_->setSingleShot(true);
    connect(t_Hints_, &QTimer::timeout, this, &MainStatusBar::t_HintsTimer);

    progress_->setObjectName("pb_Progress");
    progress_->setTextVisible(true);
    progress_->hide();
    set_highlight(false);
}

void MainStatusBar::show_hint(const QString &text)
{
    set_highlight(true);
    auto_hints_ = false;
    panel_->setText(text);
    // A running timer is not restarted: at 4000 ms, a message that comes 3000 ms after the first
    // is highlighted for 1000 ms.
    if (!t_Hints_->isActive())
        t_Hints_->start();
}

void MainStatusBar::clear_hint()
{
    // Stopping a timer emits no timeout, so its handler is called by hand to drop the highlight
    // and allow automatic hints.
    t_Hints_->stop();
    t_HintsTimer();
    panel_->clear();
}

void MainStatusBar::set_hint_interval(int milliseconds) { t_Hints_->setInterval(milliseconds); }

bool MainStatusBar::hint_highlighted() const { return t_Hints_->isActive(); }

bool MainStatusBar::auto_hint(const QString &text)
{
    if (!auto_hints_)
        return false;
    panel_->setText(text);
    return true;
}

QString MainStatusBar::panel_text() const { return panel_->text(); }

void MainStatusBar::t_HintsTimer()
{
    set_highlight(false);
    auto_hints_ = true;
}

void MainStatusBar::set_highlight(bool on)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, on ? QColor(Qt::yellow) : pal.color(QPalette::Button));
    setPalette(pal);
    QFont font = panel_->font();
    font.setBold(on);
    panel_->setFont(font);
}

void MainStatusBar::start(int maximum)
{
    // A negative maximum becomes 0, and Qt draws the range 0 to 0 as a busy indicator.
    progress_->setRange(0, std::max(maximum, 0));
    progress_->setValue(0);
    progress_->setGeometry(rect());
    progress_->show();
    progress_->raise();
    // Paints at once, since the work that follows may not return to the event loop.
    progress_->repaint();
}

void MainStatusBar::step(int steps)
{
    if (progress_->isHidden())
        return;
    // Stops at the maximum: value 8 of 10 with 5 steps gives 10.
    progress_->setValue(std::min(progress_->value() + steps, progress_->maximum()));
}

void MainStatusBar::finish()
{
    progress_->hide();
    progress_->reset();
}

void MainStatusBar::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    // The progress bar is in no layout, so it has to be fitted to the bar by hand.
    progress_->setGeometry(rect());
}
