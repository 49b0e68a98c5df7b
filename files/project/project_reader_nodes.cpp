#include "files/project/project_reader_nodes.h"

#include "core/helpers/number_helpers.h"
#include "core/objects/object_kinds.h"
#include "files/project/project_file_format.h"
#include "files/project/project_reader_fields.h"
#include "platform/number_format.h"

#include <QStringTokenizer>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

const NodeColumn *find_column(const QString &key)
{
    for (const NodeColumn &column : node_columns)
        if (key == QLatin1String(column.key))
            return &column;
    return nullptr;
}

dwie_wart pair_cell(QStringView cell, int line, ProjectReadLog &log)
{
    const CellPair pair = read_cell_pair(cell);
    if (!pair.ok)
        log.warn(line, malformed_text(cell.toString()));
    return pair.value;
}

// Digits with an optional leading minus (the writer's form), converted without building
// texts; false for anything else, which then goes the general way.
bool plain_integer(QStringView cell, long long *out)
{
    char buffer[24];
    if (cell.isEmpty() || cell.size() > qsizetype(sizeof buffer))
        return false;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        const char16_t c = cell[i].unicode();
        if (!((c >= u'0' && c <= u'9') || (c == u'-' && i == 0)))
            return false;
        buffer[i] = char(c);
    }
    const auto [ptr, error] = std::from_chars(buffer, buffer + cell.size(), *out);
    return error == std::errc() && ptr == buffer + cell.size();
}

// An integer cell in [min, max]; nullopt (after a note) for anything else.
std::optional<long long> integer_cell(QStringView cell, long long min, long long max, int line, ProjectReadLog &log)
{
    long long v = 0;
    if (plain_integer(cell, &v) && v >= min && v <= max)
        return v;
    return read_integer_in(cell.toString(), min, max, true, line, log);
}

void read_scale(wezel &w, QStringView cell, int line, ProjectReadLog &log)
{
    const double v = zaokraglij_do(0, pair_cell(cell, line, log).s1);
    if (std::fabs(v) <= double(std::numeric_limits<int32_t>::max()))
        w.scale = int32_t(v);
    else
        log.warn(line, out_of_range_text(cell.toString()));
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

void read_var(wezel &w, QStringView cell, bool older_comments)
{
    if (!cell.isEmpty())
        w.var = cell.toString();
    if (older_comments && w.var.isEmpty() && w.kom.contains(QLatin1Char('@'))
        && jest_obiekt2(w.obiekt, QStringLiteral("all")))
        convert_old_comment(w);
}

void read_cell(const NodeColumn &c, wezel &w, size_t i, QStringView cell, int line, ProjectReadLog &log,
               bool older_comments)
{
    switch (c.form) {
    case CellForm::text: w.*c.text = cell.toString(); return;
    case CellForm::var: read_var(w, cell, older_comments); return;
    case CellForm::var2:
        if (!cell.isEmpty())
            w.var2 = popraw_separator(cell.toString());
        return;
    case CellForm::id: {
        const auto v = cell.isEmpty() ? std::nullopt : integer_cell(cell, 0, 65535, line, log);
        w.id = v ? uint16_t(*v) : uint16_t(i + 1);
        return;
    }
    default: break;
    }
    if (cell.isEmpty())
        return;
    switch (c.form) {
    case CellForm::pair: w.*c.pair = pair_cell(cell, line, log); return;
    case CellForm::real:
    case CellForm::slope: w.*c.real = pair_cell(cell, line, log).s1; return;
    case CellForm::scale: read_scale(w, cell, line, log); return;
    case CellForm::tidx:
        if (const auto v =
                integer_cell(cell, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(), line, log))
            w.tidx = int16_t(*v);
        return;
    default: return;
    }
}

bool is_number_run_char(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') || c == QLatin1Char('-')
           || c == QLatin1Char('.') || c == QLatin1Char('/');
}

} // namespace

void odczytaj_kolumne(const QString &column, odcinek &odc, QStringView teksty, int line, ProjectReadLog &log,
                      bool older_comments)
{
    const NodeColumn *c = find_column(column);
    if (!c || teksty.isEmpty())
        return;
    size_t i = 0;
    for (QStringView cell : teksty.tokenize(list_separator)) {
        if (i >= odc.wezly.size())
            break;
        read_cell(*c, odc.wezly[i], i, cell, line, log, older_comments);
        ++i;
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
