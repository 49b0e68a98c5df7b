#pragma once
#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <cstring>

// The bytes of a project file as the writer makes them: UTF-8 after a byte-order mark,
// each line ended by CR LF. Texts and numbers go straight into one growing buffer, without
// a UTF-16 line of their own.
class ProjectBytes {
public:
    // Starts with the byte-order mark, unless it makes a part of a file (`whole_file`
    // false); `expected_size` (bytes) is reserved.
    explicit ProjectBytes(qsizetype expected_size = 0, bool whole_file = true);

    // The UTF-8 of `text` (what QString::toUtf8 gives).
    void append(const QString &text);
    // ASCII text.
    void append(QLatin1StringView ascii)
    {
        char *out = room(ascii.size());
        for (const char c : ascii)
            *out++ = c;
        used_ += ascii.size();
    }
    void append(char ascii)
    {
        *room(1) = ascii;
        ++used_;
    }
    // A node-column cell's text: list_text(text) without a copy where nothing in it changes.
    void append_list_text(const QString &text);
    // A number in the general format of `digits` significant digits with the system's
    // decimal separator (what real_text() and g10_text() give). A number beyond the rule of
    // the file (beyond_computation) is noted (met_number_beyond) and written as it stands,
    // one that is not finite as 0.
    void append_general(double value, int digits);
    // A value pair "%.10g/%.10g" (what pair_text() gives).
    void append_pair(double first, double second);
    void append_integer(long long value);
    // "¤", the separator of list fields.
    void append_list_separator() { append_two('\xC2', '\xA4'); }
    void end_line() { append_two('\r', '\n'); }
    // Bytes made by another ProjectBytes as a part of this file.
    void append_part(QByteArrayView part)
    {
        std::memcpy(room(part.size()), part.data(), size_t(part.size()));
        used_ += part.size();
    }
    void line(const QString &text);
    void lines(const QStringList &lines);

    // The lines appended since the byte offset `from` (a line start), decoded.
    QStringList lines_since(qsizetype from) const;
    qsizetype size() const { return used_; }
    // Whether a number beyond the rule of the file has been appended.
    bool met_number_beyond() const { return met_beyond_; }
    // The lines of `size` bytes of UTF-8 text whose every line ends with CR LF.
    static QStringList decode_lines(const char *text, qsizetype size);
    QByteArray take();

private:
    // Room for `more` bytes after the used ones; returns where they go.
    char *room(qsizetype more)
    {
        if (bytes_.size() - used_ < more)
            grow(more);
        return bytes_.data() + used_;
    }
    void grow(qsizetype more);
    void append_two(char first, char second)
    {
        char *out = room(2);
        out[0] = first;
        out[1] = second;
        used_ += 2;
    }

    QByteArray bytes_; // its size is the capacity; the first used_ bytes are written
    qsizetype used_ = 0;
    QByteArray separator_; // UTF-8 of the decimal separator
    bool point_ = true;    // the separator is "."
    bool met_beyond_ = false;
};
