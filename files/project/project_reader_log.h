#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// What went wrong while a project file was read. A problem with a value (a number that is
// not one, a value out of range) is noted and the value takes its default; the reading
// goes on. A failure (a file that cannot be read, more profiles, nodes or pipe systems
// than the program holds) ends the reading: nothing of the file is then used.
class ProjectReadLog {
public:
    explicit ProjectReadLog(QString file) : file_(std::move(file)) {}

    const QString &file() const { return file_; }

    // A value problem at a 1-based line of the file (0: no line).
    void warn(int line, const QString &text);
    // Ends the reading; only the first failure is kept.
    void fail(int line, const QString &text);

    bool failed() const { return failure_.has_value(); }
    const QString &failure() const { return *failure_; }
    int problem_count() const { return problem_count_; }
    // The first problems, each with its file and line.
    const QStringList &problems() const { return problems_; }

    // The failure as an error box, else the problems (when any) in one warning box.
    void show() const;

    // "file, line n: text".
    QString located(int line, const QString &text) const;

    // Problems listed by name in the warning; the rest are only counted.
    static constexpr int listed_problems = 20;

private:
    QString file_;
    std::optional<QString> failure_;
    QStringList problems_;
    int problem_count_ = 0;
};
