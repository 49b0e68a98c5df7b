/*
 * Routes what logic asks of the user to the installed implementation, or to a scripted fallback
 * when none is installed. The Ui defaults reduce the richer questions and dialogs to the plain
 * ones, so an implementation need only override the pure methods. The scripted versions answer
 * from queues, with a fixed answer once a queue is empty, so a test fills them before the code it
 * runs asks. The file and folder dialogs share one queue, whose order must therefore follow the
 * order in which they open.
 */
#include "platform/ui.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {

namespace {
Ui *installed_ui = nullptr;

// Built at the first call and kept until exit, so its recorded messages pile up over every stretch
// without an installed implementation.
ScriptedUi &default_ui()
{
    static ScriptedUi fallback;
    return fallback;
}

class SilentProgressWindow : public ProgressWindow {
public:
    bool advance(int, const QString &) override { return true; }
};

class ScriptedProgressWindow : public ProgressWindow {
public:
    explicit ScriptedProgressWindow(ScriptedUi &ui) : ui_(ui) {}
    bool advance(int done, const QString &text) override
    {
        ui_.progress_texts << text;
        // With stop_progress_at 3, steps 0 to 2 go on and step 3 stops; the text of the stopping
        // step is recorded too.
        return ui_.stop_progress_at < 0 || done < ui_.stop_progress_at;
    }

private:
    // Not owned: the ScriptedUi must outlive each window it hands out.
    ScriptedUi &ui_;
};

template <typename T> T pop_or(std::deque<T> &queue, T fallback)
{
    if (queue.empty())
        return fallback;
    // Copied before pop_front(), which destroys the element that front() refers to.
    T value = queue.front();
    queue.pop_front();
    return value;
}
} // namespace

// The first matching entry wins, so a catch-all placed early hides those after it. For "Text
// (*.txt);;Web (*.htm *.html)" and "/a/b.HTML" the result is 1: the case is ignored and only the
// file name is compared.
int filter_matching(const QString &filter, const QString &path)
{
    const QStringList entries = filter.split(QStringLiteral(";;"));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString &entry = entries[i];
        const qsizetype open = entry.lastIndexOf(QChar('('));
        const qsizetype close = entry.lastIndexOf(QChar(')'));
        // An entry without a pattern list is skipped but still counts in the index.
        if (open < 0 || close < open)
            continue;
        for (const QString &pattern : entry.mid(open + 1, close - open - 1).split(QChar(' '), Qt::SkipEmptyParts))
            if (QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive).match(QFileInfo(path).fileName()).hasMatch())
                return int(i);
    }
    return -1;
}

Answer Ui::ask_for_all(const QString &text, const QString &, const QString &)
{
    return ask(text, Buttons::YesNo) == Answer::Yes ? Answer::YesToAll : Answer::NoToAll;
}

// Never gives an answer for all, so the caller goes on asking for each item.
Answer Ui::ask_each(const QString &text, const QString &, const QString &)
{
    return ask(text, Buttons::YesNo) == Answer::Yes ? Answer::Yes : Answer::No;
}

QStringList Ui::open_files(const QString &title, const QString &filter, const QString &folder)
{
    const QString chosen = open_file(title, filter, folder);
    return chosen.isEmpty() ? QStringList() : QStringList{chosen};
}

QString Ui::save_file_of_type(const QString &title, const QString &filter, const QString &folder,
                              const QString &suggested_name, int *chosen_filter)
{
    const QString chosen = save_file(title, filter, folder, suggested_name);
    if (chosen_filter)
        *chosen_filter = filter_matching(filter, chosen);
    return chosen;
}

std::unique_ptr<ProgressWindow> Ui::progress_window(const QString &, const QString &, int)
{
    return std::make_unique<SilentProgressWindow>();
}

// Looked up at each call; a reference kept across set_ui() still means the earlier implementation.
Ui &ui() { return installed_ui ? *installed_ui : default_ui(); }

void set_ui(Ui *implementation) { installed_ui = implementation; }

Answer ScriptedUi::ask(const QString &text, Buttons buttons)
{
    messages.push_back({"ask", text});
    asked.push_back(buttons);
    return pop_or(answers, Answer::Cancel);
}

Answer ScriptedUi::ask_for_all(const QString &text, const QString &, const QString &)
{
    // Leaves `asked` alone, so its indices need not line up with the "ask" messages.
    messages.push_back({"ask", text});
    const Answer a = pop_or(answers, Answer::NoToAll);
    return a == Answer::Yes || a == Answer::YesToAll ? Answer::YesToAll : Answer::NoToAll;
}

Answer ScriptedUi::ask_each(const QString &text, const QString &, const QString &)
{
    messages.push_back({"ask", text});
    const Answer a = pop_or(answers, Answer::No);
    // Only Cancel is mapped; YesToAll and NoToAll reach the caller as queued.
    return a == Answer::Cancel ? Answer::No : a;
}

void ScriptedUi::notice(const QString &text) { messages.push_back({"notice", text}); }
void ScriptedUi::warning(const QString &text) { messages.push_back({"warning", text}); }
void ScriptedUi::error(const QString &text) { messages.push_back({"error", text}); }
void ScriptedUi::status_hint(const QString &text) { messages.push_back({"hint", text}); }
void ScriptedUi::beep() { messages.push_back({"beep", QString()}); }

QString ScriptedUi::open_file(const QString &title, const QString &filter, const QString &folder)
{
    dialog_texts << title << filter;
    open_folders << folder;
    dialog_folders << folder;
    return pop_or(file_choices, QString());
}

QStringList ScriptedUi::open_files(const QString &title, const QString &filter, const QString &folder)
{
    dialog_texts << title << filter;
    open_folders << folder;
    dialog_folders << folder;
    // One queued "a\nb" gives two paths; an empty choice must give no path, where split() would
    // give one empty path.
    const QString chosen = pop_or(file_choices, QString());
    return chosen.isEmpty() ? QStringList() : chosen.split(QLatin1Char('\n'));
}

QString ScriptedUi::save_file(const QString &title, const QString &filter, const QString &folder,
                              const QString &suggested_name)
{
    dialog_texts << title << filter;
    save_proposals << QDir(folder).filePath(suggested_name);
    dialog_folders << folder;
    return pop_or(file_choices, QString());
}

QString ScriptedUi::save_file_of_type(const QString &title, const QString &filter, const QString &folder,
                                      const QString &, int *chosen_filter)
{
    dialog_texts << title << filter;
    dialog_folders << folder;
    const QString chosen = pop_or(file_choices, QString());
    // A queued entry is used up even when the dialog is cancelled or chosen_filter is null.
    const int entry = filter_choices.empty() ? filter_matching(filter, chosen) : pop_or(filter_choices, -1);
    if (chosen_filter)
        *chosen_filter = entry;
    return chosen;
}

QString ScriptedUi::choose_folder(const QString &title, const QString &folder)
{
    dialog_texts << title;
    dialog_folders << folder;
    return pop_or(file_choices, QString());
}

std::optional<QColor> ScriptedUi::choose_colour(const QColor &)
{
    // pop_or() does not fit: its fallback has the queue's type, and nullopt is no QColor.
    if (colour_choices.empty())
        return std::nullopt;
    QColor c = colour_choices.front();
    colour_choices.pop_front();
    return c;
}

std::unique_ptr<ProgressWindow> ScriptedUi::progress_window(const QString &title, const QString &, int)
{
    progress_titles << title;
    return std::make_unique<ScriptedProgressWindow>(*this);
}

QStringList ScriptedUi::texts(const QString &kind) const
{
    QStringList out;
    for (const auto &m : messages)
        if (m.kind == kind)
            out << m.text;
    return out;
}

} // namespace platform
