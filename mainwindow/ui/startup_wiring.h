#pragma once
#include "files/open_save/autosave_clock.h"
#include "files/options/exit_state_writer.h"
#include "mainwindow/startup/startup.h"
#include "mainwindow/ui/command_wiring.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

class TForm1;

// Puts the program's start-up and shutdown onto the main window: the creation step runs
// at once (folders, settings, placement, recent files), the first-show step when the
// window first shows (language, new project, autosave recovery, the project of the
// command line), the save question when it is asked to close, and the exit writing when
// it closes. It connects the project commands (new, open, save, save as, the recent
// projects), holds the wiring of the particulars, node and profile commands
// (CommandWiring), follows the notifier (the caption, the frame's state, the translation
// of every window after a language change, the busy cursor) and runs the autosave clock
// from a timer. One per main window.
class StartupWiring : public QObject {
    Q_OBJECT
public:
    StartupWiring(TForm1 &form, QStringList arguments);
    ~StartupWiring() override;

    // Shows the window at the stored placement, kept on the screens (maximized when so
    // stored).
    void show_window();
    // One poll of the autosave clock (the timer runs it every second).
    void poll_autosave();
    // Whether the project of the command line, shown as read at the first paint, has been
    // brought to one state since (po_otwarciu_projektu).
    bool opening_settled() const { return settle_pending_.isEmpty(); }
    // The wiring of the particulars, node and profile commands.
    CommandWiring &commands() { return commands_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Settles the project opened at the start at once (what remains of it).
    void settle_opened();
    // Runs the next part of that settling and asks the loop for the one after it.
    void settle_next_part();
    void start_settling_parts();
    void end_settling();
    void connect_views();
    void connect_commands();
    void connect_recent_items();
    void first_show();
    void closing();
    ExitWindowState exit_state() const;

    TForm1 &form_;
    QStringList arguments_;
    CommandWiring commands_;
    MainWindowBounds bounds_;
    QTimer autosave_timer_;
    QElapsedTimer clock_;
    AutosaveClock autosave_;
    QString settle_pending_; // the project opened at the start, until it is settled
    bool painted_ = false;      // the window's first paint came
    bool settle_asked_ = false; // its parts started after the first paint
};
