/*
 * Collects what goes wrong while a project file is read and turns it into one outcome and one
 * message box. Value problems are counted and the first of them listed, while a failure and a cut
 * are each held once. Texts get their file and line when they are noted, so a log can be merged
 * into another or shown later without further context.
 */
#include "files/project/project_reader_log.h"

#include "core/helpers/lang_texts.h"
#include "platform/ui.h"

namespace {
QString cut_to(QStringView text, int length)
{
    if (text.size() <= length)
        return text.toString();
    // The ellipsis counts towards the length: a 61-character value cut to 60 keeps 59 characters
    // and "…".
    return text.left(length - 1).toString() + QChar(0x2026);
}
} // namespace

QString shown_value(QStringView value) { return cut_to(value, ProjectReadLog::quoted_length); }

QString ProjectReadLog::located(int line, const QString &text) const
{
    QString where = file_;
    if (line > 0)
        where += QStringLiteral(", ") + read_lang_msg(QStringLiteral("msg_ProjectFileLine"), QStringLiteral("linia"))
                 + QLatin1Char(' ') + QString::number(line);
    return where + QStringLiteral(": ") + text;
}

void ProjectReadLog::warn(int line, const QString &text)
{
    // Counted even when the list is full, since outcome() and the count of further problems in
    // show() rest on the total.
    ++problem_count_;
    // Only the text is cut; the file and line put before it come on top of problem_length.
    if (problems_.size() < listed_problems)
        problems_.append(located(line, cut_to(text, problem_length)));
}

void ProjectReadLog::fail(int line, const QString &text)
{
    // Only records the failure, nothing is thrown; a later one, often a consequence of the first,
    // is dropped.
    if (!failure_)
        failure_ = located(line, cut_to(text, problem_length));
}

void ProjectReadLog::not_a_project(int line, const QString &reason)
{
    fail(line, read_lang_msg(QStringLiteral("msg_ProjectNotAProject"), QStringLiteral("To nie jest plik projektu:"))
                   + QLatin1Char(' ') + reason);
}

void ProjectReadLog::cut_short(int line)
{
    if (!cut_short_)
        cut_short_ = located(line, read_lang_msg(QStringLiteral("msg_ProjectFileCutShort"),
                                                 QStringLiteral("plik urywa się w środku danych; wczytano to, "
                                                                "co zawiera, a kopii zapasowej nie odświeżono.")));
}

void ProjectReadLog::append(const ProjectReadLog &later)
{
    // The full count is added although the list stops at its limit: 15 problems here and 10 later
    // give a count of 25 with 20 listed.
    problem_count_ += later.problem_count_;
    for (const QString &problem : later.problems_) {
        if (problems_.size() >= listed_problems)
            break;
        // Already located by the later log, so it is copied without a second file and line.
        problems_.append(problem);
    }
    if (!failure_)
        failure_ = later.failure_;
    if (!cut_short_)
        cut_short_ = later.cut_short_;
}

ReadOutcome ProjectReadLog::outcome() const
{
    // Tested from the gravest down: a failure outranks a cut, and a cut outranks value problems.
    if (failure_)
        return ReadOutcome::refused;
    if (cut_short_)
        return ReadOutcome::cut_short;
    return problem_count_ > 0 ? ReadOutcome::with_problems : ReadOutcome::clean;
}

void ProjectReadLog::show() const
{
    if (failure_) {
        platform::ui().error(
            read_lang_msg(QStringLiteral("msg_ProjectNotRead"), QStringLiteral("Nie wczytano projektu."))
            + QLatin1Char('\n') + *failure_);
        // After a failure nothing of the file is used, so its cut and value problems are not
        // shown.
        return;
    }
    QStringList parts;
    if (cut_short_)
        parts << read_lang_msg(QStringLiteral("msg_ProjectIncomplete"), QStringLiteral("Projekt jest niekompletny:"))
                     + QLatin1Char('\n') + *cut_short_;
    if (problem_count_ > 0) {
        QString text =
            read_lang_msg(QStringLiteral("msg_ProjectInvalidValues"),
                          QStringLiteral("Niepoprawne wartości w pliku projektu; przyjęto wartości domyślne:"))
            + QLatin1Char('\n') + problems_.join(QLatin1Char('\n'));
        // With 25 problems noted and 20 listed, the closing line gives 5.
        if (problem_count_ > problems_.size())
            text += QLatin1Char('\n')
                    + read_lang_msg(QStringLiteral("msg_ProjectMoreInvalidValues"), QStringLiteral("Dalszych błędów:"))
                    + QLatin1Char(' ') + QString::number(problem_count_ - problems_.size());
        parts << text;
    }
    if (!parts.isEmpty())
        platform::ui().warning(parts.join(QStringLiteral("\n\n")));
}
