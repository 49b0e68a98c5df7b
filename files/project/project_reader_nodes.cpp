#include "files/project/project_reader_nodes.h"

#include "core/helpers/number_helpers.h"
#include "core/model/value_pair_codec.h"
#include "core/objects/object_kinds.h"
#include "files/project/project_file_format.h"
#include "files/project/project_reader_fields.h"
#include "platform/number_format.h"
#include "platform/text_encoding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

const NodeColumn *find_column(const QString &key)
{
    for (const NodeColumn &column : node_columns)
        if (key == QLatin1String(column.key))
            return &column;
    return nullptr;
}

// A cell's text as the writer wrote it. A U+FEFF at its start is a character of the text:
// QString::fromUtf8 takes it for a byte-order mark and drops it, so that a comment that
// began with one (pasted, or read from an old-format file) lost it at the next opening.
QString text_of(std::string_view cell)
{
    static constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (cell.starts_with(mark))
        return QChar(0xFEFF) + text_of(cell.substr(mark.size()));
    return QString::fromUtf8(cell.data(), qsizetype(cell.size()));
}

dwie_wart pair_cell(std::string_view cell, int line, ProjectReadLog &log)
{
    CellPair pair = read_cell_pair(cell);
    if (!pair.ok)
        log.warn(line, malformed_text(text_of(cell)));
    else if (beyond_computation(pair.value))
        hold_to_computation(pair.value, text_of(cell), line, log);
    return pair.value;
}

// An integer cell in [min, max]; nullopt (after a note) for anything else.
std::optional<long long> integer_cell(std::string_view cell, long long min, long long max, int line,
                                      ProjectReadLog &log)
{
    if (const auto v = read_plain_integer(cell); v && *v >= min && *v <= max)
        return v;
    return read_integer_in(text_of(cell), min, max, true, line, log);
}

void read_scale(wezel &w, std::string_view cell, int line, ProjectReadLog &log)
{
    const double v = zaokraglij_do(0, pair_cell(cell, line, log).s1);
    if (std::fabs(v) <= double(std::numeric_limits<int32_t>::max()))
        w.scale = int32_t(v);
    else
        log.warn(line, out_of_range_text(text_of(cell)));
}

// Steps 2 to 5 of the older comment form, after czysc_komentarz().
void convert_old_comment(wezel &w)
{
    const QString t = czysc_komentarz(w.kom);
    QStringList lines = t.split(QLatin1Char('|'));
    if (t.endsWith(QLatin1Char('|')))
        lines.removeLast();
    const QString kind = w.obiekt.toLower();
    if (kind == u"rów") {
        QString first;
        if (w.ter_ef.s1 != w.ter_ef.s2) {
            first = platform::format_f(w.ter_ef.s2);
            w.ter_ef.s2 = w.ter_ef.s1;
        }
        lines.insert(1, first);
        lines.append(QString());
    }
    if (kind == u"rynna") {
        if (lines.size() > 1) {
            if (const auto v = read_real(lines[1]))
                lines[1] = platform::format_general(*v * 1000.0);
            w.var2 = lines[1];
        }
        if (lines.size() == 3)
            w.var += QLatin1Char('|') + lines[2];
    } else {
        for (qsizetype i = 1; i < lines.size(); ++i)
            w.var += lines[i] + QLatin1Char('|');
    }
    QString comment = lines.value(0);
    comment.remove(comment.indexOf(QLatin1Char('@')), 1);
    w.kom = comment;
}

// The text of a column's cell, shared with the cell before when the two are alike (a
// material or object kind repeats down a profile): one text held instead of many.
class CellTexts {
public:
    explicit CellTexts(CellForm form) : form_(form) {}
    const QString &operator()(std::string_view cell)
    {
        if (!held_ || cell != bytes_) {
            text_ = form_ == CellForm::var2 ? popraw_separator(text_of(cell)) : text_of(cell);
            bytes_ = cell;
            held_ = true;
        }
        return text_;
    }

private:
    CellForm form_;
    bool held_ = false;
    std::string_view bytes_;
    QString text_;
};

void read_var(wezel &w, std::string_view cell, CellTexts &texts, bool older_comments)
{
    if (!cell.empty())
        w.var = texts(cell);
    if (older_comments && w.var.isEmpty() && w.kom.contains(QLatin1Char('@'))
        && jest_obiekt2(w.obiekt, QStringLiteral("all")))
        convert_old_comment(w);
}

void read_cell(const NodeColumn &c, wezel &w, size_t i, std::string_view cell, CellTexts &texts, int line,
               ProjectReadLog &log, bool older_comments)
{
    switch (c.form) {
    case CellForm::text: c.set_text(w, texts(cell)); return;
    case CellForm::var: read_var(w, cell, texts, older_comments); return;
    case CellForm::var2:
        if (!cell.empty())
            w.var2 = texts(cell);
        return;
    case CellForm::id: {
        const auto v = cell.empty() ? std::nullopt : integer_cell(cell, 0, 65535, line, log);
        w.id = v ? uint16_t(*v) : uint16_t(i + 1);
        return;
    }
    default: break;
    }
    if (cell.empty())
        return;
    switch (c.form) {
    case CellForm::pair: w.*c.pair = pair_cell(cell, line, log); return;
    case CellForm::real:
    case CellForm::slope: c.set_number(w, pair_cell(cell, line, log).s1); return;
    case CellForm::scale: read_scale(w, cell, line, log); return;
    case CellForm::tidx:
        if (const auto v =
                integer_cell(cell, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), line, log))
            w.tidx = int16_t(*v);
        return;
    default: return;
    }
}

bool at_cell_end(const char *p, const char *end)
{
    return p == end || (p + 1 < end && p[0] == '\xC2' && p[1] == '\xA4');
}

// A cell of the writer's form for a number column, "a/b" or "a", read without cutting it
// out first: the pair and the position of the separator (or the end) after it; nullptr
// when the cell is of any other form, which then goes the general way. (The writer's form
// holds at most 2^53, well within what the program computes with.)
const char *scan_plain_pair(const char *p, const char *end, dwie_wart *out)
{
    const char *const first = p;
    p = scan_plain_decimal(p, end, &out->s1);
    if (!p)
        return nullptr;
    if (p < end && *p == '/') {
        // Both sides alike (the usual cell) are converted once.
        const size_t length = size_t(p - first);
        if (size_t(end - p - 1) >= length && std::memcmp(p + 1, first, length) == 0
            && at_cell_end(p + 1 + length, end)) {
            out->s2 = out->s1;
            return p + 1 + length;
        }
        p = scan_plain_decimal(p + 1, end, &out->s2);
        if (!p)
            return nullptr;
    } else {
        out->s2 = out->s1;
    }
    return at_cell_end(p, end) ? p : nullptr;
}

// An integer cell of the writer's form (digits, a minus before them) within [min, max]:
// its value and the position after it; nullptr for any other cell.
const char *scan_plain_integer(const char *p, const char *end, long long min, long long max, long long *out)
{
    const char *digits = p < end && *p == '-' ? p + 1 : p;
    const char *q = digits;
    while (q < end && static_cast<unsigned char>(*q - '0') < 10)
        ++q;
    if (q == digits || q - p > 18 || !at_cell_end(q, end))
        return nullptr;
    const auto [ptr, error] = std::from_chars(p, q, *out);
    return error == std::errc() && ptr == q && *out >= min && *out <= max ? q : nullptr;
}

// A cell of a number column in the writer's form, stored in node w: the position after
// it, or nullptr (nothing stored) when it goes the general way.
const char *scan_plain_cell(const NodeColumn &c, wezel &w, const char *p, const char *end)
{
    switch (c.form) {
    case CellForm::pair:
    case CellForm::real:
    case CellForm::slope: {
        dwie_wart pair;
        const char *after = scan_plain_pair(p, end, &pair);
        if (after && c.form == CellForm::pair)
            w.*c.pair = pair;
        else if (after)
            c.set_number(w, pair.s1);
        return after;
    }
    case CellForm::scale: {
        // A whole number needs no rounding.
        dwie_wart pair;
        const char *after = scan_plain_pair(p, end, &pair);
        if (!after || pair.s1 != std::trunc(pair.s1)
            || std::fabs(pair.s1) > double(std::numeric_limits<int32_t>::max()))
            return nullptr;
        w.scale = int32_t(pair.s1);
        return after;
    }
    case CellForm::tidx: {
        long long v = 0;
        const char *after =
            scan_plain_integer(p, end, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), &v);
        if (after)
            w.tidx = int16_t(v);
        return after;
    }
    case CellForm::id: {
        long long v = 0;
        const char *after = scan_plain_integer(p, end, 0, 65535, &v);
        if (after)
            w.id = uint16_t(v);
        return after;
    }
    default: return nullptr;
    }
}

// The next list separator (its UTF-8 bytes C2 A4) at or after p, or end.
const char *next_separator(const char *p, const char *end)
{
    for (;;) {
        p = static_cast<const char *>(std::memchr(p, '\xC2', size_t(end - p)));
        if (!p)
            return end;
        if (p + 1 < end && p[1] == '\xA4')
            return p;
        ++p;
    }
}

bool is_number_run_char(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') || c == QLatin1Char('-')
           || c == QLatin1Char('.') || c == QLatin1Char('/');
}

} // namespace

void odczytaj_kolumne(const QString &column, odcinek &odc, std::string_view teksty, int line, ProjectReadLog &log,
                      bool older_comments)
{
    const NodeColumn *c = find_column(column);
    if (!c || teksty.empty())
        return;
    // The cells lie between the separators' UTF-8 bytes (C2 A4, which in valid UTF-8 are
    // always that character); a separator at the end gives one more, empty cell.
    static_assert(list_separator == QChar(0x00A4));
    const char *p = teksty.data();
    const char *const end = p + teksty.size();
    const bool numbers = c->form != CellForm::text && c->form != CellForm::var && c->form != CellForm::var2;
    CellTexts texts(c->form);
    for (size_t i = 0; i < odc.wezly.size(); ++i) {
        // Cells in the writer's form are converted as they are found.
        const char *cell_end = numbers ? scan_plain_cell(*c, odc.wezly[i], p, end) : nullptr;
        if (!cell_end) {
            cell_end = next_separator(p, end);
            read_cell(*c, odc.wezly[i], i, std::string_view(p, size_t(cell_end - p)), texts, line, log, older_comments);
        }
        if (cell_end == end)
            break;
        p = cell_end + 2;
    }
}

QString czysc_komentarz(const QString &oryg)
{
    const qsizetype at = oryg.indexOf(QLatin1Char('@'));
    if (at < 0 || (at + 1 < oryg.size() && oryg.at(at + 1) == QLatin1Char('_')))
        return oryg;
    const qsizetype k = at + 1; // position of the "@" counted from 1
    qsizetype end = k;
    while (end < oryg.size() && is_number_run_char(oryg.at(end)))
        ++end;
    QString c = oryg.mid(k, end - k);
    const int h = c.contains(QLatin1Char('/')) ? 1 : 0;
    if (h == 0)
        c += QStringLiteral("/ ");
    QStringList parts = c.split(QLatin1Char('/'));
    if (c.endsWith(QLatin1Char('/')))
        parts.removeLast();
    QString p1, p2;
    if (parts.size() == 2) {
        p1 = popraw_separator(parts[0]);
        p2 = popraw_separator(parts[1].trimmed());
    }
    return oryg.left(k + p1.size()) + oryg.mid(k + p1.size() + p2.size() + h) + QLatin1Char('|') + p1 + QLatin1Char('|')
           + p2 + QLatin1Char('|');
}
