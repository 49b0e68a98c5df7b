#pragma once
#include "platform/progress.h"

#include <QStatusBar>

class QLabel;
class QProgressBar;
class QTimer;

// The main window's status bar `Bar`: one panel of 440 pixels for hints and short
// results, and the progress bar that long work lays over the whole bar.
class MainStatusBar : public QStatusBar, public platform::Progress {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget *parent = nullptr);

    // Shows a result or notice in the panel, highlighted (yellow, bold) until the hint
    // timer `t_Hints` fires; meanwhile the automatic hints are off. A second message within
    // that time replaces the text; the timer keeps running from its first start.
    void show_hint(const QString &text);
    // Another project is in force: a message about the project before goes, and the
    // panel is empty and plain, as at start-up.
    void clear_hint();
    // The highlight time, 4000 ms unless changed (tests shorten it).
    void set_hint_interval(int milliseconds);
    bool hint_highlighted() const;

    // The automatic hint of the command or control under the mouse; ignored while a
    // highlighted message shows. Returns whether the text was taken.
    bool auto_hint(const QString &text);
    QString panel_text() const;

    void start(int maximum) override;
    void step(int steps = 1) override;
    void finish() override;
    QProgressBar *progress_bar() const { return progress_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void t_HintsTimer();
    void set_highlight(bool on);

    QLabel *panel_;
    QTimer *t_Hints_;
    QProgressBar *progress_;
    bool auto_hints_ = true;
};
