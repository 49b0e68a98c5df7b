#pragma once
#include <QByteArray>
#include <QString>

#include <exception>

// An error of the drawing model that the caller reports with its text: a general error
// ("Entity list ID mismatch", "Nie znaleziono bloku: ..."), the base of the two below.
class DrawingError : public std::exception {
public:
    explicit DrawingError(const QString &message) : message_(message), utf8_(message.toUtf8()) {}
    const QString &message() const { return message_; }
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// The error of the layer operations of a drawing.
class DXF_exception : public DrawingError {
public:
    using DrawingError::DrawingError;
};

// The DXF reader's error. With a line number of 0 or more the text ends with a line
// break and "Nastąpił błąd w lub w pobliżu linii numer " and the number; a negative one
// gives the text alone.
class DXF_read_exception : public DrawingError {
public:
    DXF_read_exception(const QString &err_msg, int line);
};
