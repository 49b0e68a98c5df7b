#pragma once
#include "platform/ui.h"

#include <functional>

class QWidget;

namespace platform {

// The Ui of the running program: Qt message boxes and file dialogs over a parent window.
// The status hint goes to a callback the main window installs.
class WidgetUi : public Ui {
public:
    explicit WidgetUi(QWidget *parent = nullptr) : parent_(parent) {}
    void set_parent(QWidget *parent) { parent_ = parent; }
    void set_hint_sink(std::function<void(const QString &)> sink) { hint_sink_ = std::move(sink); }
    // How long a progress window waits before it shows, when the work promises to take
    // longer (milliseconds; 0 shows it at the work's second step).
    void set_progress_delay(int milliseconds) { progress_delay_ = milliseconds; }

    Answer ask(const QString &text, Buttons buttons) override;
    Answer ask_for_all(const QString &text, const QString &yes_to_all, const QString &no_to_all) override;
    Answer ask_each(const QString &text, const QString &yes_to_all, const QString &no_to_all) override;
    void notice(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    void status_hint(const QString &text) override;
    QString open_file(const QString &title, const QString &filter, const QString &folder) override;
    QStringList open_files(const QString &title, const QString &filter, const QString &folder) override;
    QString save_file(const QString &title, const QString &filter, const QString &folder,
                      const QString &suggested_name) override;
    QString choose_folder(const QString &title, const QString &folder) override;
    QString save_file_of_type(const QString &title, const QString &filter, const QString &folder,
                              const QString &suggested_name, int *chosen_filter) override;
    std::optional<QColor> choose_colour(const QColor &initial) override;
    void beep() override;
    // A progress dialog with the button, modal to the whole application.
    std::unique_ptr<ProgressWindow> progress_window(const QString &title, const QString &stop, int maximum) override;

private:
    QWidget *parent_;
    int progress_delay_ = 500;
    std::function<void(const QString &)> hint_sink_;
};

} // namespace platform
