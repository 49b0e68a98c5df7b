#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>

namespace platform {

enum class Answer { Yes, No, Cancel, Ok, YesToAll, NoToAll };
// YesNoCancelDefaultNo: Yes, No and Cancel with No as the default button (Enter, and the
// button that has the focus, so Space too); YesNoDefaultNo: Yes and No the same way.
enum class Buttons { YesNoCancel, YesNo, OkCancel, Ok, Yes, YesNoCancelDefaultNo, YesNoDefaultNo };

// The window of a long work that the user may stop, such as a printout of many pages: a
// text, a bar and a button that stops the work. While it shows, the other windows take no
// input; it shows once the work promises to take more than a moment.
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    // Puts the bar at `done` of the maximum with `text` under the title and takes the
    // user's input meanwhile, also when `done` is the step it was told before (a long step
    // told in parts); false once the user has stopped the work.
    virtual bool advance(int done, const QString &text) = 0;
};

// Everything logic asks of the user or tells the user through a window. The program
// installs the widget implementation; tests install ScriptedUi. Message boxes carry
// the program title as caption.
class Ui {
public:
    virtual ~Ui() = default;
    // A modal question; returns the button pressed.
    virtual Answer ask(const QString &text, Buttons buttons) = 0;
    // A question of one command that asks alike about many items: its two buttons (their
    // captions given) answer it for every item, YesToAll or NoToAll; closed otherwise,
    // NoToAll. By default the Yes/No question, Yes standing for YesToAll.
    virtual Answer ask_for_all(const QString &text, const QString &yes_to_all, const QString &no_to_all);
    // One of a run of like questions about many items, asked in turn: Yes and No answer it
    // for this item, the two further buttons (their captions given) for this one and every
    // next, YesToAll or NoToAll; closed otherwise, No. By default the Yes/No question.
    virtual Answer ask_each(const QString &text, const QString &yes_to_all, const QString &no_to_all);
    // A plain message window.
    virtual void notice(const QString &text) = 0;
    // A warning box (exclamation icon).
    virtual void warning(const QString &text) = 0;
    // An error box (stop icon).
    virtual void error(const QString &text) = 0;
    // A soft hint shown for 4 seconds in the status bar.
    virtual void status_hint(const QString &text) = 0;
    // File dialogs: the chosen path, or an empty text when cancelled.
    virtual QString open_file(const QString &title, const QString &filter, const QString &folder) = 0;
    virtual QString save_file(const QString &title, const QString &filter, const QString &folder,
                              const QString &suggested_name) = 0;
    virtual QString choose_folder(const QString &title, const QString &folder) = 0;
    // An open dialog that takes several files: the chosen paths, none when cancelled. By
    // default one file through open_file.
    virtual QStringList open_files(const QString &title, const QString &filter, const QString &folder);
    // A save dialog whose file types mean different things (the export's targets): also
    // gives the entry of `filter` (";;"-separated, from 0) the user chose, -1 when unknown.
    // By default the entry is the first whose pattern matches the name's extension.
    virtual QString save_file_of_type(const QString &title, const QString &filter, const QString &folder,
                                      const QString &suggested_name, int *chosen_filter);
    virtual std::optional<QColor> choose_colour(const QColor &initial) = 0;
    // The system's default beep (a refused key in a number field).
    virtual void beep() {}
    // The window of a long work of `maximum` steps titled `title`, whose button says
    // `stop`. By default one that shows nothing and is never stopped.
    virtual std::unique_ptr<ProgressWindow> progress_window(const QString &title, const QString &stop, int maximum);
};

// The entry of a ";;"-separated Qt filter whose patterns match the extension of `path`;
// -1 when none does.
int filter_matching(const QString &filter, const QString &path);

// The user interface in force. Never null: before the program installs its own, a
// ScriptedUi that answers Cancel and records every message.
Ui &ui();
// Installs an implementation (not owned); nullptr restores the default.
void set_ui(Ui *implementation);

// Test double: answers from queues, records what was shown.
class ScriptedUi : public Ui {
public:
    struct Message {
        QString kind; // "ask", "notice", "warning", "error", "hint", "beep" (empty text)
        QString text;
    };

    std::deque<Answer> answers;        // ask() pops from the front; Cancel when empty
    // open_file/save_file/choose_folder pop; "" when empty; open_files pops one choice
    // holding its paths one a line
    std::deque<QString> file_choices;
    QStringList open_folders;          // the folder each open_file/open_files started in
    std::deque<QColor> colour_choices; // choose_colour pops; nullopt when empty
    int stop_progress_at = -1;         // a progress window reaching this step is stopped (-1: never)
    QStringList progress_titles;       // the title of every progress window, in order
    QStringList progress_texts;        // every text a progress window showed, in order
    std::deque<int> filter_choices;    // save_file_of_type pops; by the extension when empty
    QStringList save_proposals;        // save_file: the folder and the suggested name of each
    std::vector<Message> messages;
    std::vector<Buttons> asked;        // the buttons of every question, in order
    QStringList dialog_folders;        // the folder every file or folder dialog started in
    QStringList dialog_texts;          // the title and, but for a folder dialog, the filter of each

    Answer ask(const QString &text, Buttons buttons) override;
    // Recorded as an "ask"; pops the answer as ask() does (Yes counts as YesToAll).
    Answer ask_for_all(const QString &text, const QString &yes_to_all, const QString &no_to_all) override;
    // Recorded as an "ask"; pops the answer as ask() does (No when none is left).
    Answer ask_each(const QString &text, const QString &yes_to_all, const QString &no_to_all) override;
    void notice(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    void status_hint(const QString &text) override;
    QString open_file(const QString &title, const QString &filter, const QString &folder) override;
    QString save_file(const QString &title, const QString &filter, const QString &folder,
                      const QString &suggested_name) override;
    QString choose_folder(const QString &title, const QString &folder) override;
    QStringList open_files(const QString &title, const QString &filter, const QString &folder) override;
    QString save_file_of_type(const QString &title, const QString &filter, const QString &folder,
                              const QString &suggested_name, int *chosen_filter) override;
    std::optional<QColor> choose_colour(const QColor &initial) override;
    void beep() override;
    // Records its title and texts (progress_titles, progress_texts).
    std::unique_ptr<ProgressWindow> progress_window(const QString &title, const QString &stop, int maximum) override;

    // Texts of every message of one kind, in order.
    QStringList texts(const QString &kind) const;
};

// Installs a ScriptedUi for the lifetime of the object (tests).
class ScopedScriptedUi {
public:
    ScopedScriptedUi() { set_ui(&fake); }
    ~ScopedScriptedUi() { set_ui(nullptr); }
    ScriptedUi fake;
};

} // namespace platform
