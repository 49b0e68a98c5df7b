#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// Texts of the cost readers' messages.

// "niepoprawna liczba (what): "text"" of a field that is no number of its range; a text
// longer than 60 characters is cut.
QString bad_number_text(const QString &what, const QString &text);
// The heading, then on the next line the file, ", linia", the line number and the problem.
QString file_line_text(const QString &heading, const QString &plik, int line, const QString &problem);
// The heading, then the file and the system's reason on lines of their own.
QString file_reason_text(const QString &heading, const QString &plik, const QString &reason);

// The bytes of a file; nullopt after an error (the heading, the file and the system's
// reason) when it cannot be read.
std::optional<QByteArray> read_cost_file(const QString &plik, const QString &heading);
