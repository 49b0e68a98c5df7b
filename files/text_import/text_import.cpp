/*
 * Carries out the import chosen in the text import dialog. b_OKClick splits the text into rows and
 * passes them either to update_by_name, which finds nodes by name across the project, or to
 * import_into_profile, which fills one profile. Both settle the columns and rows, read the numbers
 * once and ask about bad fields before they open the undo step. Only then do they write the nodes,
 * recompute the profiles, record the step and mark the project modified. The order matters: an
 * early return before the step leaves the nodes as they were.
 */
#include "files/text_import/text_import.h"

#include "core/columns/column_model.h"
#include "core/creation/node_creation.h"
#include "core/creation/profile_creation.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/queries/lookups.h"
#include "core/recompute/przelicz.h"
#include "core/state/project_modified.h"
#include "files/open_save/autosave_suspension.h"
#include "files/open_save/project_step.h"
#include "files/text_import/import_number.h"
#include "files/text_import/text_import_reader.h"
#include "files/text_import/timport_state.h"
#include "platform/rounding.h"
#include "platform/ui.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <set>

namespace {

// The name of an import's undo step in the status bar.
QString import_step_name() { return read_lang_msg(QStringLiteral("msg_ImportStep"), QStringLiteral("Import danych")); }

using L = LogicalColumn;

// The bad numeric fields listed in the message.
constexpr int listed_bad_fields = 10;

// field is the position both in a parsed row and in tImport.przypisania; column is the node column
// that receives it.
struct AssignedColumn {
    int field;
    LogicalColumn column;
};

// These columns are copied as text, so their fields are never read as numbers or listed as bad.
bool text_column(LogicalColumn c) { return c == L::wez || c == L::kom || c == L::mat; }

// Whether an import writes column c (the node name only into a profile, not by name).
bool written(LogicalColumn c, bool by_name)
{
    if (c == L::sflow || c == L::rad_h)
        return false;
    // When updating by name the field already equals the node's name, since that is how the node
    // was found.
    return !(by_name && c == L::wez);
}

// The written columns of the grid that the rows have, in grid order.
std::vector<AssignedColumn> assigned_columns(const ImportRows &parsed, bool by_name)
{
    std::vector<AssignedColumn> out;
    // There may be more assignments than fields in the file; the smaller count keeps every field
    // index inside a row.
    const std::size_t fields = std::min(tImport.przypisania.size(), std::size_t(parsed.field_count));
    for (std::size_t i = 0; i < fields; ++i)
        if (const auto c = tImport.przypisania[i]; c && written(*c, by_name))
            out.push_back({int(i), *c});
    return out;
}

// The numbers of the written rows' fields in the numeric assigned columns, each field read
// once: entry i * columns.size() + c for rows[i] and columns[c]; none for a text column,
// an empty field or a field that is no number or one beyond max_measure_magnitude.
using FieldNumbers = std::vector<std::optional<dwie_wart>>;

FieldNumbers read_numbers(const ImportRows &parsed, const std::vector<std::size_t> &rows,
                          const std::vector<AssignedColumn> &columns)
{
    FieldNumbers numbers(rows.size() * columns.size());
    // i is the position in `rows`, not the row number in the file. With three columns, rows[2] and
    // columns[1] use entry 2 * 3 + 1 = 7, and accept_bad_fields and write_row must be given the
    // same rows and columns to find it.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (const QString &field = parsed.rows[rows[i]][columns[c].field];
                !text_column(columns[c].column) && !field.isEmpty())
                numbers[i * columns.size() + c] = import_field_pair(field);
    return numbers;
}

// Asks whether the numeric fields of the written rows that are no number may go in as 0:
// one message with the first of them and their count. True when there are none.
bool accept_bad_fields(const ImportRows &parsed, const std::vector<std::size_t> &rows,
                       const std::vector<AssignedColumn> &columns, const FieldNumbers &numbers)
{
    QStringList listed;
    int count = 0;
    // Columns form the outer loop, so the listed fields are grouped by column and, within one,
    // follow the order of the rows.
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const AssignedColumn &a = columns[c];
        if (text_column(a.column))
            continue;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const QString &field = parsed.rows[rows[i]][a.field];
            // An empty field has no number either, but it is not bad: write_row skips it.
            if (field.isEmpty() || numbers[i * columns.size() + c])
                continue;
            // The count goes on past the listing limit: 12 bad fields give 10 listed and "2" in
            // the closing line. The column name and the field text go into one arg call, so a "%3"
            // inside the imported text is not taken for a placeholder.
            if (++count <= listed_bad_fields)
                listed << QStringLiteral("%1 %2, %3: \"%4\"")
                              .arg(read_lang_msg(QStringLiteral("msg_ProjectFileLine"), QStringLiteral("linia")))
                              .arg(parsed.row_lines[rows[i]])
                              .arg(nazwy_kolumn[code_of(a.column)], field.left(40));
        }
    }
    if (count == 0)
        return true;
    QString text = read_lang_msg(QStringLiteral("msg_ImportBadNumbers"),
                                 QString::fromUtf8("Niepoprawny format danych w %d polach:"));
    text.replace(QStringLiteral("%d"), QString::number(count));
    text += QStringLiteral("\n") + listed.join(QStringLiteral("\n"));
    if (count > listed_bad_fields) {
        QString more = read_lang_msg(QStringLiteral("msg_ImportBadNumbersMore"), QString::fromUtf8("i %d dalszych"));
        text += QStringLiteral("\n") + more.replace(QStringLiteral("%d"), QString::number(count - listed_bad_fields));
    }
    text += QStringLiteral("\n\n") + read_lang_msg(QStringLiteral("msg_ImportBadNumbersQuestion"),
                                                   QString::fromUtf8("Zaimportować je jako 0?"));
    // Any answer other than Ok refuses the import, and the callers then keep the dialog open.
    return platform::ui().ask(text, platform::Buttons::OkCancel) == platform::Answer::Ok;
}

// Writes the assigned fields of rows[i] into a node, the numbers as read_numbers read them.
void write_row(wezel &w, const ImportRows &parsed, const std::vector<std::size_t> &rows, std::size_t i,
               const std::vector<AssignedColumn> &columns, const FieldNumbers &numbers)
{
    const QStringList &fields = parsed.rows[rows[i]];
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const QString &field = fields[columns[c].field];
        // An empty field leaves the node's present value alone, so an import cannot clear a cell.
        if (field.isEmpty())
            continue;
        // A number missing at this point belongs to a bad field that the user has agreed to take
        // as 0.
        if (text_column(columns[c].column))
            write_import_field(w, columns[c].column, field);
        else
            write_import_number(w, columns[c].column, numbers[i * columns.size() + c].value_or(dwie_wart{0.0, 0.0}));
    }
}

// Lists every row in order, so that a profile import can use the same row-list functions as an
// update by name.
std::vector<std::size_t> all_rows(const ImportRows &parsed)
{
    std::vector<std::size_t> rows(parsed.rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r] = r;
    return rows;
}

void recompute(uint16_t p)
{
    // The index may point past the list when the project has no such profile; nothing is
    // recomputed then.
    if (p < odcinki.size())
        przelicz(p, false, GridSlot::all());
}

// The ids of `count` new nodes of profile p: from the largest id + 1 on, or, where that
// would run past 65535, the smallest ids no node holds.
std::vector<uint16_t> new_node_ids(uint16_t p, std::size_t count)
{
    std::vector<uint16_t> ids;
    ids.reserve(count);
    const uint16_t largest = max_id(p);
    // The sum is formed in size_t and cannot wrap at 16 bits: a largest id of 65530 and 10 new
    // nodes give 65540, which leads to the search for free ids.
    if (largest + count <= 65535) {
        for (std::size_t i = 1; i <= count; ++i)
            ids.push_back(uint16_t(largest + i));
        return ids;
    }
    std::vector<bool> used(65536, false);
    for (const wezel &w : odcinki[p].wezly)
        used[w.id] = true;
    // The counter is wider than an id because a 16-bit one would wrap after 65535 and never end
    // the loop. Id 0 is not given out, and the result is shorter than count when too few ids are
    // free.
    for (uint32_t id = 1; id <= 65535 && ids.size() < count; ++id)
        if (!used[id])
            ids.push_back(uint16_t(id));
    return ids;
}

QString imported_text(const ImportRows &parsed)
{
    QString text = read_lang_msg(QStringLiteral("msg_NodesDataImported"), QString::fromUtf8("Zaimportowano dane do %d węzłów."));
    text.replace(QStringLiteral("%d"), QString::number(parsed.rows.size()));
    // The difference is the lines dropped for their field count: 20 data lines and 18 rows report
    // 2.
    const int dropped = parsed.data_lines - int(parsed.rows.size());
    if (dropped > 0) {
        QString more = read_lang_msg(QStringLiteral("msg_NodesDataImportOmmited"),
                                     QString::fromUtf8("%sPominięto import %d węzłów z powodu niezgodności ilości kolumn "
                                                       "w stosunku do pierwszego importowanego węzła "));
        text += more.replace(QStringLiteral("%s"), QStringLiteral("\r\n")).replace(QStringLiteral("%d"), QString::number(dropped));
    }
    return text;
}

// An empty result, {}, closes the dialog with nothing changed; {false, false} keeps the user in
// it.
ImportResult update_by_name(const ImportRows &parsed)
{
    // If several columns are assigned as the name, the first one is used for matching.
    const auto names = std::find(tImport.przypisania.begin(), tImport.przypisania.end(), std::optional(L::wez));
    if (names == tImport.przypisania.end()) {
        platform::ui().notice(read_lang_msg(
            QStringLiteral("msg_UpdateNodes"),
            QString::fromUtf8("Wśród importowanych danych musi znajdować się i być oznaczona kolumna zawierająca nazwy węzłów")));
        return {};
    }
    const std::size_t name_field = std::size_t(names - tImport.przypisania.begin());
    // The name can be assigned to a column that these rows do not have, and then no row can be
    // matched.
    if (name_field >= std::size_t(parsed.field_count))
        return {};
    // One name may belong to several nodes, even in different profiles, and a row updates all of
    // them. Unnamed nodes are left out, so a row with an empty name matches nothing.
    QHash<QString, std::vector<std::pair<uint16_t, uint16_t>>> nodes_by_name;
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        for (std::size_t n = 0; n < odcinki[p].wezly.size(); ++n)
            if (!odcinki[p].wezly[n].wez.isEmpty())
                nodes_by_name[odcinki[p].wezly[n].wez].push_back({uint16_t(p), uint16_t(n)});

    std::vector<std::size_t> rows;
    // Rows that match no node are removed before the numbers are read, so their bad fields raise
    // no question.
    for (std::size_t r = 0; r < parsed.rows.size(); ++r)
        if (nodes_by_name.contains(parsed.rows[r][name_field]))
            rows.push_back(r);
    const std::vector<AssignedColumn> columns = assigned_columns(parsed, true);
    if (rows.empty() || columns.empty())
        return {};
    const FieldNumbers numbers = read_numbers(parsed, rows, columns);
    if (!accept_bad_fields(parsed, rows, columns, numbers))
        return {false, false};

    // A set, so that a profile with many updated nodes is recomputed once.
    std::set<uint16_t> touched;
    for (std::size_t r : rows)
        for (const auto &[p, n] : nodes_by_name.value(parsed.rows[r][name_field]))
            touched.insert(p);
    // The step opens after the last question and before the first write, so it covers every
    // change.
    ProjectStep step(import_step_name());
    // Rows are applied in file order: where two rows carry the same name, the later one's
    // non-empty fields win.
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (const auto &[p, n] : nodes_by_name.value(parsed.rows[rows[i]][name_field]))
            write_row(odcinki[p].wezly[n], parsed, rows, i, columns, numbers);
    // The active profile is left for last and is recomputed even when none of its nodes was
    // written.
    for (const uint16_t p : touched)
        if (p != aktywny_profil)
            recompute(p);
    recompute(aktywny_profil);
    step.record();
    mark_project_modified();
    return {true, true};
}

// Rows to write and no column assigned to a field they have: the user has chosen a preview
// column but not yet what it holds (a list entry picked without a double click or Enter).
QString no_column_text()
{
    return with_line_breaks(read_lang_msg(
        QStringLiteral("msg_ImportNoColumnAssigned"),
        QString::fromUtf8("Żadnej kolumnie danych nie przypisano kolumny tabeli węzłów, nic nie zaimportowano.%s"
                          "Zaznacz kolumnę w podglądzie i kliknij dwukrotnie (lub naciśnij Enter) kolumnę tabeli "
                          "na liście „Importuj wybraną kolumnę jako:”.")));
}

ImportResult import_into_profile(const ImportRows &parsed)
{
    const bool into_new = tImport.target == ImportTarget::rb_ToNewProfile;
    // Without a profile shown there is nothing to write into unless a new one is made.
    if (!into_new && aktywny_profil >= odcinki.size())
        return {};
    const std::size_t rows = parsed.rows.size();
    const std::vector<AssignedColumn> columns = assigned_columns(parsed, false);
    if (rows > 0 && columns.empty()) {
        platform::ui().notice(no_column_text());
        return {false, false};
    }
    // With 5 nodes and 3 rows, adding starts at node 5 and ends with 8 nodes; overwriting starts
    // at node 0 and keeps 5. With 7 rows, overwriting extends the profile to 7.
    const std::size_t m = into_new ? 0 : odcinki[aktywny_profil].wezly.size();
    const std::size_t first = tImport.cb_Add ? m : 0;
    const std::size_t node_count = tImport.cb_Add ? m + rows : std::max(m, rows);
    if (node_count > max_nodes_per_profile) {
        platform::ui().warning(
            read_lang_msg(QStringLiteral("msg_ProjectTooManyNodes"), QString::fromUtf8("Zbyt wiele węzłów w profilu:"))
            + QStringLiteral(" %1 > %2").arg(node_count).arg(max_nodes_per_profile));
        return {false, false};
    }
    // The limit is checked before the step opens, as prof_kreator would otherwise run on a full
    // list.
    if (into_new && odcinki.size() >= std::size_t(max_profiles)) {
        platform::ui().notice(with_line_breaks(read_lang_msg(
            QStringLiteral("msg_ProfileAddBlock"),
            QString::fromUtf8("Nie można dodać nowego profilu.%sMaksymalna ilość profili została osiągnięta [250]."))));
        return {false, false};
    }
    // The question comes up only when existing nodes would be written over; a refusal closes the
    // dialog.
    if (!into_new && !tImport.cb_Add && m > 0 && rows > 0) {
        const QString question = with_line_breaks(read_lang_msg(
            QStringLiteral("msg_ImportRewriteExistingDataQuestion"),
            QString::fromUtf8("Istniejące dane zostaną nadpisane importowanymi. %sKontynuować?")));
        if (platform::ui().ask(question, platform::Buttons::OkCancel) != platform::Answer::Ok)
            return {};
    }
    const std::vector<std::size_t> written_rows = all_rows(parsed);
    const FieldNumbers numbers = read_numbers(parsed, written_rows, columns);
    if (!accept_bad_fields(parsed, written_rows, columns, numbers))
        return {false, false};

    ProjectStep step(import_step_name());
    if (into_new) {
        const QString prefix = QStringLiteral("profil");
        aktywny_profil = prof_kreator(-1, prefix + QString::number(new_profil_number(prefix)), true, true);
    }
    // The reference is taken after a new profile may have been created, since aktywny_profil
    // changes there and the list may grow.
    odcinek &target = odcinki[aktywny_profil];
    // Counted from the nodes the profile holds now; an overwrite with fewer rows than nodes gives
    // 0.
    const std::size_t added = node_count - target.wezly.size();
    // All ids are settled before the first node is appended, so they are unique among the old
    // nodes and each other.
    const std::vector<uint16_t> ids = new_node_ids(aktywny_profil, added);
    target.wezly.reserve(node_count);
    for (std::size_t i = 0; i < added; ++i) {
        wezel w = czysty_wezel();
        w.id = ids[i];
        target.opisy_schematu.forget(w.id); // nothing of a node that once had this id
        error_forget_node(target.idp, w.id);
        target.wezly.push_back(std::move(w));
    }
    // The nodes for all rows exist by now: first + rows is at most node_count in both modes.
    for (std::size_t r = 0; r < rows; ++r)
        write_row(target.wezly[first + r], parsed, written_rows, r, columns, numbers);
    recompute(aktywny_profil);
    step.record();
    mark_project_modified();
    platform::ui().status_hint(imported_text(parsed));
    return {true, true};
}

} // namespace

void write_import_field(wezel &w, LogicalColumn column, const QString &field)
{
    switch (column) {
    case L::wez: w.wez = field; return;
    case L::kom: w.kom = field; return;
    case L::mat: w.mat = field; return;
    default: break;
    }
    // A numeric column comes here without a question to the user, so a bad or empty field is
    // written as 0.
    write_import_number(w, column, import_field_pair(field).value_or(dwie_wart{0.0, 0.0}));
}

void write_import_number(wezel &w, LogicalColumn column, const dwie_wart &pair)
{
    // Columns without a case are ignored, so a summed flow or bend radius given here changes
    // nothing.
    switch (column) {
    case L::ter: w.ter = w.ter_ef = pair; break;
    case L::terp: w.terp = w.terp_ef = pair; break;
    case L::dno: w.dno = pair; break;
    case L::zag: w.zag = pair; break;
    case L::fi: w.fi = pair; break;
    case L::lin: w.lin = w.lin_ef = pair; break;
    case L::lin2: w.lin2 = w.lin2_ef = pair; break;
    case L::szer: w.szer = pair; break;
    case L::dlug: w.dlug = pair.s1; break;
    case L::odl: w.odl = pair.s1; break;
    case L::spad: w.spad = pair.s1; break;
    case L::kat: w.kat = pair.s1; break;
    case L::rad: w.rad = pair.s1; break;
    case L::wsplx: w.wspl = w.wspl.with(PlanAxis::x, pair.s1); break;
    case L::wsply: w.wspl = w.wspl.with(PlanAxis::y, pair.s1); break;
    // The clamp works on the double before the cast, because converting a value outside the
    // int32_t range is undefined; 3e9 becomes 2147483647.
    case L::scale: w.scale = int32_t(std::clamp(platform::round_in_mode(pair.s1), -2147483648.0, 2147483647.0)); break;
    default: break;
    }
}

ImportResult b_OKClick()
{
    // Lives until the function returns, so the autosave also waits while a question is open.
    const AutosaveSuspension autosave_waits;
    ImportRows parsed = parse_import_rows(tImport.lines, tImport.line_numbers, import_skip_count(tImport),
                                          tImport.separators);
    // Checked before wiersze_importu is replaced, so an oversized text leaves the earlier rows
    // there.
    if (parsed.limit != ImportLimit::none) {
        platform::ui().warning(import_limit_text(parsed.limit, parsed.limit_value));
        return {false, false};
    }
    // Copied, because the import below still works from `parsed`.
    wiersze_importu = parsed.rows;
    if (tImport.target == ImportTarget::rb_UpdateNodes)
        return update_by_name(parsed);
    return import_into_profile(parsed);
}
