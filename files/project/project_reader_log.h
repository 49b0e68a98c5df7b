#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// What a reading of a project file (or an old-format file) came to, and what went wrong.
// The outcome says plainly how much of the input was taken:
// - refused: nothing of the file is used (it cannot be read, it is no project, or it
//   declares more profiles, nodes or pipe systems than the program holds);
// - cut_short: the file ends in the middle of its data; what it holds was read;
// - with_problems: the whole file was read, some values took their defaults;
// - clean: the whole file was read as it stands.
// Every line of a project file is read or kept for writing back, apart from blank and
// comment lines; so a reading that is not refused has taken the whole input or reported
// what it could not use.
enum class ReadOutcome { clean, with_problems, cut_short, refused };

class ProjectReadLog {
public:
    explicit ProjectReadLog(QString file) : file_(std::move(file)) {}

    const QString &file() const { return file_; }

    // A value problem at a 1-based line of the file (0: no line).
    void warn(int line, const QString &text);
    // Ends the reading; only the first failure is kept.
    void fail(int line, const QString &text);
    // Ends the reading: the file is no project, for the reason given.
    void not_a_project(int line, const QString &reason);
    // The file ends in the middle of its data, at a 1-based line (0: no line).
    void cut_short(int line);

    // Takes over what a log of a later part of the same file noted, as if it had been
    // noted here in that order.
    void append(const ProjectReadLog &later);

    bool failed() const { return failure_.has_value(); }
    const QString &failure() const { return *failure_; }
    bool is_cut_short() const { return cut_short_.has_value(); }
    int problem_count() const { return problem_count_; }
    // The first problems, each with its file and line.
    const QStringList &problems() const { return problems_; }
    ReadOutcome outcome() const;

    // The failure as an error box, else the cut and the problems (when any) in one
    // warning box.
    void show() const;

    // "file, line n: text".
    QString located(int line, const QString &text) const;

    // Problems listed by name in the warning; the rest are only counted.
    static constexpr int listed_problems = 20;
    // Most characters of one listed problem, and of a value quoted in it.
    static constexpr int problem_length = 200;
    static constexpr int quoted_length = 60;

private:
    QString file_;
    std::optional<QString> failure_;
    std::optional<QString> cut_short_;
    QStringList problems_;
    int problem_count_ = 0;
};

// A value as a message shows it: cut to ProjectReadLog::quoted_length characters, with
// "…" after a cut.
QString shown_value(QStringView value);
