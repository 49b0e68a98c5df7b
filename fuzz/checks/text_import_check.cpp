/*
 * Follows one input through the text import in three stages. The lines read must be non-blank and
 * numbered in rising order; their fields must hold the same characters as the lines, under two
 * separator settings; and the import itself must turn each row into one node. The import takes its
 * data from the shared tImport, which import_whole fills before it calls b_OKClick, and its result
 * is read from the last entry of odcinki. A second run then updates the same nodes by name.
 */
#include "fuzz/checks/fuzz_checks.h"

#include "core/helpers/text_helpers.h"
#include "core/model/project_state.h"
#include "files/text_import/text_import.h"
#include "files/text_import/text_import_reader.h"
#include "files/text_import/timport_state.h"
#include "fuzz/checks/fuzz_check_support.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

using L = LogicalColumn;

// A separator counts as dropped only while its option is on: with cb_Comma off, the comma in "1,5"
// must survive the split.
bool dropped(QChar c, const ImportSeparators &s)
{
    return c.unicode() <= 0x20 || c.isSpace() || (s.cb_Semicolon && c == u';') || (s.cb_Comma && c == u',');
}

// What a line holds once blanks, control characters and separators are gone.
QString contents(const QString &text, const ImportSeparators &s)
{
    QString out;
    for (const QChar c : text)
        if (!dropped(c, s))
            out += c;
    return out;
}

// Every field of every row is what its line holds: split, nothing lost and nothing added.
FuzzViolation rows_whole(const ImportFileLines &read, const ImportSeparators &separators)
{
    // The header count must fit the lines, since it is subtracted from their number below.
    const int skip = naglowek_count(read.lines);
    if (skip > read.lines.size())
        return QStringLiteral("%1 header rows in %2 lines").arg(skip).arg(read.lines.size());
    const ImportRows parsed = parse_import_rows(read.lines, read.line_numbers, skip, separators);
    // Past a limit the rows need not cover the input, so they are not compared.
    if (parsed.limit != ImportLimit::none)
        return std::nullopt;
    // Rows give file line numbers, not list positions, so this leads back to the text. The numbers
    // are unique because check_text_import has already required them to rise.
    QHash<int, qsizetype> index_of_line;
    for (std::size_t i = 0; i < read.line_numbers.size(); ++i)
        index_of_line.insert(read.line_numbers[i], qsizetype(i));
    if (parsed.data_lines != read.lines.size() - skip)
        return QStringLiteral("%1 data lines of %2 lines after %3 headers").arg(parsed.data_lines).arg(read.lines.size()).arg(skip);
    for (std::size_t r = 0; r < parsed.rows.size(); ++r) {
        const QStringList &fields = parsed.rows[r];
        // Every row must be as wide as field_count, so a shorter line has to be filled up with
        // something other than an empty string, as the next check requires.
        if (fields.size() != parsed.field_count)
            return QStringLiteral("row %1 has %2 fields, the first %3").arg(r).arg(fields.size()).arg(parsed.field_count);
        if (fields.contains(QString()))
            return QStringLiteral("row %1 holds an empty field").arg(r);
        const int line = parsed.row_lines[r];
        const qsizetype at = index_of_line.value(line, -1);
        if (at < 0)
            return QStringLiteral("row %1 names line %2, which was not read").arg(r).arg(line);
        // Both sides are stripped alike, so only the remaining characters and their order count.
        // With commas on, "K1, 12" split into "K1" and "12" gives "K112" on both sides.
        if (contents(fields.join(QString()), separators) != contents(read.lines[at], separators))
            return QStringLiteral("line %1 '%2' split into '%3'").arg(line).arg(shown(read.lines[at]), shown(fields.join('|')));
    }
    return std::nullopt;
}

FuzzViolation finite_nodes(const odcinek &o)
{
    for (const wezel &w : o.wezly) {
        // Paired values share a label, so a report of "ter" or "dno" does not tell s1 from s2.
        const std::pair<const char *, double> values[] = {
            {"ter", w.ter.s1},
            {"ter", w.ter.s2},
            {"dno", w.dno.s1},
            {"dno", w.dno.s2},
            {"wsplx", w.wspl.number(PlanAxis::x)},
            {"wsply", w.wspl.number(PlanAxis::y)},
            {"dlug", w.dlug},
            {"odl", w.odl},
            {"spad", w.spad},
            {"zag", w.zag.s1}};
        for (const auto &[name, v] : values)
            if (!std::isfinite(v))
                return QStringLiteral("node %1: %2 is not finite").arg(shown(w.wez), QLatin1String(name));
    }
    return std::nullopt;
}

// The whole import into a new profile: one row, one node, named by its first field.
FuzzViolation import_whole(FreshProgramState &state, const ImportFileLines &read, platform::ScriptedUi &ui)
{
    tImport.lines = read.lines;
    tImport.line_numbers = read.line_numbers;
    // The same header count goes to the import and to parse_import_rows below, so that row r and
    // node r come from the same line.
    tImport.se_header_count = naglowek_count(read.lines);
    tImport.cb_SkipHeader = true;
    tImport.target = ImportTarget::rb_ToNewProfile;
    // The node name takes the first column, which is why the names are compared with field 0 of
    // each row.
    tImport.przypisania = {L::wez, L::ter, L::dno, L::wsplx, L::wsply, L::kom, L::scale};
    // Answers for the questions the import may ask, set before the click.
    ui.answers.assign(4, platform::Answer::Ok);
    const ImportRows parsed = parse_import_rows(read.lines, read.line_numbers, tImport.se_header_count, tImport.separators);
    // Counted before the click, to prove afterwards that exactly one profile was added.
    const std::size_t profiles = odcinki.size();
    const ImportResult result = b_OKClick();
    // An import over the limits must be refused whole; a partial one is a violation.
    if (parsed.limit != ImportLimit::none)
        return result.changed ? std::optional(QStringLiteral("an import beyond the limits changed the project")) : std::nullopt;
    if (!result.changed || odcinki.size() != profiles + 1)
        return QStringLiteral("the import made no new profile");
    const odcinek &o = odcinki.back();
    if (o.wezly.size() != parsed.rows.size())
        return QStringLiteral("%1 rows gave %2 nodes").arg(parsed.rows.size()).arg(o.wezly.size());
    // A name comes in by the rule of every entered name (no "*", no "¤").
    for (std::size_t r = 0; r < parsed.rows.size(); ++r)
        if (o.wezly[r].wez != entered_node_name(parsed.rows[r][0]))
            return QStringLiteral("node %1 is named '%2', its row '%3'").arg(r).arg(shown(o.wezly[r].wez), shown(parsed.rows[r][0]));
    if (const QStringList shown_messages = state.messages({"error", "warning", "notice"}); !shown_messages.isEmpty())
        return QStringLiteral("the import showed: ") + shown_messages.first();
    if (auto violation = finite_nodes(o))
        return violation;

    // The same rows by name change the nodes they name and add none.
    tImport.target = ImportTarget::rb_UpdateNodes;
    // Lines, column assignments and separators stay from the first run, only the target differs.
    // The answers are set anew, as the first run may have used some.
    ui.answers.assign(4, platform::Answer::Ok);
    b_OKClick();
    // Each name already exists in the new profile, so a changed count means a row was added as a
    // new node or a node was lost.
    if (odcinki.back().wezly.size() != parsed.rows.size())
        return QStringLiteral("the update by name changed the node count");
    return finite_nodes(odcinki.back());
}

} // namespace

// The text import: the lines of any bytes, their fields, and the import of the rows.
FuzzViolation check_text_import(const QByteArray &input)
{
    FreshProgramState state;
    const ImportFileLines read = import_file_lines(input);
    if (read.lines.size() != qsizetype(read.line_numbers.size()))
        return QStringLiteral("%1 lines with %2 line numbers").arg(read.lines.size()).arg(read.line_numbers.size());
    for (qsizetype i = 0; i < read.lines.size(); ++i) {
        // The same blank test as in dropped, without the separators: a line of ";" alone is
        // allowed here.
        if (std::all_of(read.lines[i].begin(), read.lines[i].end(), [](QChar c) { return c.unicode() <= 0x20 || c.isSpace(); }))
            return QStringLiteral("line %1 is empty").arg(read.line_numbers[std::size_t(i)]);
        // Gaps are fine, repeats are not: 3, 5 passes and 3, 3 fails.
        if (i > 0 && read.line_numbers[std::size_t(i)] <= read.line_numbers[std::size_t(i - 1)])
            return QStringLiteral("line numbers out of order at %1").arg(i);
    }
    if (read.problem != ImportFileProblem::none) // refused before the dialog opens
        return std::nullopt;
    // The comma run repeats the split checks with cb_Comma on; import_whole uses the separators
    // held in tImport instead.
    ImportSeparators commas;
    commas.cb_Comma = true;
    for (const ImportSeparators &separators : {ImportSeparators{}, commas})
        if (auto violation = rows_whole(read, separators))
            return violation;
    return import_whole(state, read, state.ui());
}
