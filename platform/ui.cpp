#include "platform/ui.h"

namespace platform {

namespace {
Ui *installed = nullptr;

ScriptedUi &default_ui()
{
    static ScriptedUi fallback;
    return fallback;
}

template <typename T> T pop_or(std::deque<T> &queue, T fallback)
{
    if (queue.empty())
        return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
}
} // namespace

Ui &ui() { return installed ? *installed : default_ui(); }

void set_ui(Ui *implementation) { installed = implementation; }

Answer ScriptedUi::ask(const QString &text, Buttons)
{
    messages.push_back({"ask", text});
    return pop_or(answers, Answer::Cancel);
}

void ScriptedUi::notice(const QString &text) { messages.push_back({"notice", text}); }
void ScriptedUi::warning(const QString &text) { messages.push_back({"warning", text}); }
void ScriptedUi::error(const QString &text) { messages.push_back({"error", text}); }
void ScriptedUi::status_hint(const QString &text) { messages.push_back({"hint", text}); }
void ScriptedUi::beep() { messages.push_back({"beep", QString()}); }

QString ScriptedUi::open_file(const QString &, const QString &, const QString &)
{
    return pop_or(file_choices, QString());
}

QString ScriptedUi::save_file(const QString &, const QString &, const QString &, const QString &)
{
    return pop_or(file_choices, QString());
}

QString ScriptedUi::choose_folder(const QString &, const QString &)
{
    return pop_or(file_choices, QString());
}

std::optional<QColor> ScriptedUi::choose_colour(const QColor &)
{
    if (colour_choices.empty())
        return std::nullopt;
    QColor c = colour_choices.front();
    colour_choices.pop_front();
    return c;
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
