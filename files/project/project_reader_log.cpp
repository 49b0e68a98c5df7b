#include "files/project/project_reader_log.h"

#include "core/helpers/lang_texts.h"
#include "platform/ui.h"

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
    ++problem_count_;
    if (problems_.size() < listed_problems)
        problems_.append(located(line, text));
}

void ProjectReadLog::fail(int line, const QString &text)
{
    if (!failure_)
        failure_ = located(line, text);
}

void ProjectReadLog::show() const
{
    if (failure_) {
        platform::ui().error(
            read_lang_msg(QStringLiteral("msg_ProjectNotRead"), QStringLiteral("Nie wczytano projektu."))
            + QLatin1Char('\n') + *failure_);
        return;
    }
    if (problem_count_ == 0)
        return;
    QString text = read_lang_msg(QStringLiteral("msg_ProjectInvalidValues"),
                                 QStringLiteral("Niepoprawne wartości w pliku projektu; przyjęto wartości domyślne:"))
                   + QLatin1Char('\n') + problems_.join(QLatin1Char('\n'));
    if (problem_count_ > problems_.size())
        text += QLatin1Char('\n')
                + read_lang_msg(QStringLiteral("msg_ProjectMoreInvalidValues"), QStringLiteral("Dalszych błędów:"))
                + QLatin1Char(' ') + QString::number(problem_count_ - problems_.size());
    platform::ui().warning(text);
}
