/*
 * Turns the bytes of a delimited file into a list of kept lines, guesses how many of them are
 * header rows and splits the rest into fields. import_file_lines settles the encoding and feeds
 * decoded pieces to a LineGatherer, which joins lines across piece borders and records a problem
 * in the result. The header guess and the splitting work on those lines alone and keep nothing
 * between calls. Skip and line count are checked before anything is split, the field limit on the
 * first data line.
 */
#include "files/text_import/text_import_reader.h"

#include "core/helpers/lang_texts.h"
#include "platform/text_encoding.h"

#include <QBuffer>

#include <algorithm>
#include <cstdint>

namespace {

// The first test takes the control characters and the space, the second also spaces outside ASCII,
// such as the no-break space.
bool blank_or_control(QChar c) { return c.unicode() <= 0x20 || c.isSpace(); }

QString trimmed_of_controls(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank_or_control(text[from]))
        ++from;
    while (to > from && blank_or_control(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

// An empty line passes too, since all_of holds when there are no elements.
bool holds_nothing(const QString &line) { return std::all_of(line.begin(), line.end(), blank_or_control); }

// The tab is let through because it may be a column separator.
bool control(QChar c) { return (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7f; }

// Pieces of this many bytes are read at a time.
constexpr qint64 import_piece_size = 64 * 1024;

// Gathers the kept lines of a text that comes in pieces, line breaks CR LF, LF or CR.
class LineGatherer {
public:
    explicit LineGatherer(ImportFileLines &out) : out_(out) {}
    // False once a problem stopped the reading.
    bool add(const QString &text);
    void finish();

private:
    bool end_line();
    bool stop(ImportFileProblem problem)
    {
        out_.problem = problem;
        out_.problem_line = number_;
        return false;
    }

    // The caller's result, written as lines come in: those kept before a problem are still in it.
    ImportFileLines &out_;
    QString line_;
    int number_ = 1; // the file's line number of line_
    // Remembers a CR across calls, so that an LF opening the next piece is taken as part of the
    // same line break.
    bool after_cr_ = false;
};

bool LineGatherer::add(const QString &text)
{
    qsizetype from = 0;
    const qsizetype n = text.size();
    while (from < n) {
        // The CR has already ended the line. Counting this LF too would add an empty line after
        // each CR LF and put every later line number wrong.
        if (after_cr_ && text[from] == u'\n') {
            ++from;
            after_cr_ = false;
            continue;
        }
        after_cr_ = false;
        qsizetype at = from;
        while (at < n && text[at] != u'\r' && text[at] != u'\n')
            ++at;
        // Checked before appending, and with what earlier pieces left in line_, so the buffer
        // never passes the limit: 65536 characters are accepted, one more stops the reading.
        if (line_.size() + (at - from) > max_import_line_length)
            return stop(ImportFileProblem::long_line);
        line_ += QStringView(text).mid(from, at - from);
        // No break was found up to the end of this piece; the rest waits in line_ for the next
        // call or for finish().
        if (at == n)
            break;
        after_cr_ = text[at] == u'\r';
        from = at + 1;
        if (!end_line())
            return false;
    }
    return true;
}

bool LineGatherer::end_line()
{
    if (!holds_nothing(line_)) {
        // Only the check uses the trimmed text. The line itself is kept with its ends, which
        // rozbij_linie trims after splitting.
        const QString kept = trimmed_of_controls(line_);
        if (std::any_of(kept.begin(), kept.end(), control))
            return stop(ImportFileProblem::control_characters);
        out_.lines << line_;
        out_.line_numbers.push_back(number_);
    }
    line_.clear();
    // Empty lines are counted though not kept, so "a", "" and "b" get the numbers 1 and 3. The
    // count stays at INT32_MAX because a signed overflow is undefined.
    number_ = number_ < INT32_MAX ? number_ + 1 : number_;
    return true;
}

void LineGatherer::finish()
{
    // Takes a last line that has no break after it. The result of end_line() can be dropped, as
    // stop() has already recorded any problem.
    if (!line_.isEmpty())
        end_line();
}

// Reads the lines in one encoding, `first` being the piece already read and `skip` the
// length of its byte-order mark. False when the text is not valid in that encoding.
bool gather_lines(QIODevice &device, const QByteArray &first, qsizetype skip, platform::TextEncoding encoding,
                  ImportFileLines &out)
{
    // One decoder serves all pieces, because a piece border may cut through a character of several
    // bytes.
    platform::TextDecoder decoder(encoding);
    LineGatherer lines(out);
    QByteArray piece = first.mid(skip);
    while (!piece.isEmpty()) {
        // A recorded problem is a final answer: true keeps the caller from reading the file again
        // in another encoding.
        if (!lines.add(decoder.decode(piece)))
            return true;
        if (decoder.has_error())
            return false;
        piece = device.read(import_piece_size);
    }
    lines.finish();
    return true;
}

} // namespace

ImportFileLines import_file_lines(QIODevice &device)
{
    using platform::TextEncoding;
    ImportFileLines out;
    // A second pass must start where the caller had left the device, which need not be its
    // beginning.
    const qint64 origin = device.pos();
    const QByteArray first = device.read(import_piece_size);
    if (const auto sniffed = platform::sniff_start(first.left(platform::sniffed_start_length))) {
        gather_lines(device, first, sniffed->length, sniffed->encoding, out);
        return out;
    }
    if (gather_lines(device, first, 0, TextEncoding::Utf8, out))
        return out;
    // The failed UTF-8 pass may already have kept lines; without a fresh result they would stand
    // before those of the second pass.
    out = ImportFileLines{};
    if (!device.seek(origin))
        return out;
    gather_lines(device, device.read(import_piece_size), 0, TextEncoding::Ansi, out);
    return out;
}

ImportFileLines import_file_lines(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return import_file_lines(buffer);
}

QString import_file_problem_text(const ImportFileLines &read)
{
    QString text;
    switch (read.problem) {
    case ImportFileProblem::none:
        return {};
    case ImportFileProblem::long_line:
        text = read_lang_msg(QStringLiteral("msg_ImportLineTooLong"),
                             QString::fromUtf8("Wiersz %d pliku ma ponad 65536 znaków; tak długich wierszy nie można "
                                               "importować."));
        break;
    case ImportFileProblem::control_characters:
        text = read_lang_msg(QStringLiteral("msg_ImportControlCharacters"),
                             QString::fromUtf8("Wiersz %d pliku zawiera znaki sterujące (np. bajt zerowy): to nie "
                                               "jest plik tekstowy, który można importować."));
        break;
    }
    // The number goes in after the translation is fetched, so a translated text must hold %d to
    // name the line.
    return text.replace(QStringLiteral("%d"), QString::number(read.problem_line));
}

int naglowek_count(const QStringList &lines)
{
    const auto counts = [](const QString &line) {
        int letters = 0;
        int digits = 0;
        for (const QChar c : line) {
            const char16_t u = c.unicode();
            if (u >= u'0' && u <= u'9')
                ++digits;
            else if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
                ++letters;
        }
        return std::pair(letters, digits);
    };
    const auto leading = [&lines](auto header) {
        int count = 0;
        // The count may reach 256, one past the limit, so that too many header rows can be told
        // from exactly 255.
        while (count < lines.size() && count <= max_import_header_rows && header(lines[count]))
            ++count;
        return count;
    };
    const auto wordy = [&counts](const QString &line) {
        const auto [letters, digits] = counts(line);
        // A line with neither letters nor digits, such as "-----", counts as a header, 0 against
        // 0. "P12;3.5" has one letter against three digits and is data.
        return letters >= digits;
    };
    const auto without_digits = [&counts](const QString &line) { return counts(line).second == 0; };
    // A count equal to the number of lines would leave no data, so that rule is passed over. For
    // "Nazwa", "Punkt 1", "Punkt 2" the first rule takes all 3 lines and is rejected; the second
    // stops at the first digit and gives 1.
    for (const int count : {leading(wordy), leading(without_digits)})
        if (count < lines.size() && count <= max_import_header_rows)
            return count;
    return 0;
}

QStringList rozbij_linie(const QString &oryg, const ImportSeparators &separators)
{
    static const QString line_break = QStringLiteral("\r\n");
    QString text = oryg;
    if (separators.cb_Space)
        text.replace(QLatin1Char(' '), line_break);
    if (separators.cb_Tab)
        text.replace(QLatin1Char('\t'), line_break);
    if (separators.cb_Comma)
        text.replace(QLatin1Char(','), line_break);
    if (separators.cb_Semicolon)
        text.replace(QLatin1Char(';'), line_break);
    // Replacing an empty text would put a break between all characters. This runs last, so another
    // text containing a comma finds no match once cb_Comma has turned the commas into breaks.
    if (separators.cb_Other && !separators.e_OtherSeparatorValue.isEmpty())
        text.replace(separators.e_OtherSeparatorValue, line_break, Qt::CaseInsensitive);
    QStringList fields = platform::split_lines(trimmed_of_controls(text));
    // "1;;3" therefore has two fields, and parse_import_rows leaves it out when the first data
    // line has three.
    fields.removeAll(QString());
    return fields;
}

int import_skip_count(const TImportState &state)
{
    return state.cb_SkipHeader ? std::max(state.se_header_count, 0) : 0;
}

ImportLimit import_line_limit(int line_count, int skip, int *value)
{
    // The value is written only when a limit is broken, so callers set it beforehand. The skip is
    // tested first: 300 skipped rows are reported even when the file is also too long.
    if (skip > max_import_header_rows) {
        *value = skip;
        return ImportLimit::header_rows;
    }
    const int data_lines = std::max(line_count - skip, 0);
    if (data_lines > max_import_data_lines) {
        *value = data_lines;
        return ImportLimit::data_lines;
    }
    return ImportLimit::none;
}

ImportRows parse_import_rows(const QStringList &lines, const std::vector<int> &line_numbers, int skip,
                             const ImportSeparators &separators)
{
    ImportRows out;
    out.limit = import_line_limit(int(lines.size()), skip, &out.limit_value);
    if (out.limit != ImportLimit::none)
        return out;
    out.data_lines = std::max(int(lines.size()) - skip, 0);
    out.rows.reserve(std::size_t(out.data_lines));
    out.row_lines.reserve(std::size_t(out.data_lines));
    // The skip is used as the first index and must not be negative; import_skip_count sees to
    // that.
    for (qsizetype i = skip; i < lines.size(); ++i) {
        QStringList fields = rozbij_linie(lines[i], separators);
        if (i == skip) {
            if (fields.size() > max_import_fields) {
                out.limit = ImportLimit::fields;
                out.limit_value = int(fields.size());
                out.rows.clear();
                return out;
            }
            // A first data line of nothing but separators has 0 fields but sets the width to 1,
            // and is then itself left out by the comparison below.
            out.field_count = std::max(int(fields.size()), 1);
        }
        // Lines of another width are passed over in silence, so rows can hold fewer entries than
        // data_lines says.
        if (fields.size() != out.field_count)
            continue;
        out.rows.push_back(std::move(fields));
        // Without a matching number the position in the list stands in, counted from 1.
        out.row_lines.push_back(std::size_t(i) < line_numbers.size() ? line_numbers[std::size_t(i)] : int(i + 1));
    }
    return out;
}

QString import_limit_text(ImportLimit limit, int value)
{
    QString text;
    switch (limit) {
    case ImportLimit::none:
        return {};
    case ImportLimit::header_rows:
        text = read_lang_msg(QStringLiteral("msg_ImportTooManyHeaderRows"),
                             QString::fromUtf8("Można pominąć najwyżej 255 wierszy nagłówkowych (wybrano %d)."));
        break;
    case ImportLimit::fields:
        text = read_lang_msg(QStringLiteral("msg_ImportTooManyFields"),
                             QString::fromUtf8("Pierwszy wiersz danych ma %d kolumn; można importować najwyżej 255."));
        break;
    case ImportLimit::data_lines:
        text = read_lang_msg(QStringLiteral("msg_ImportTooManyLines"),
                             QString::fromUtf8("Plik ma %d wierszy danych; można importować najwyżej 65535."));
        break;
    }
    return text.replace(QStringLiteral("%d"), QString::number(value));
}
