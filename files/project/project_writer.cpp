#include "files/project/project_writer.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/recompute/stored_rounding.h"
#include "files/project/kept_lines.h"
#include "files/project/project_bytes.h"
#include "files/project/project_file.h"
#include "files/project/project_file_format.h"
#include "files/project/project_writer_lists.h"
#include "files/project/tank_manhole_pipe_lines.h"
#include "files/settings/settings_writer.h"
#include "platform/number_format.h"
#include "platform/parallel.h"
#include "platform/text_encoding.h"
#include "platform/text_file.h"

#include <algorithm>
#include <vector>

namespace {

QString key_line(const char *key, const QString &value) { return QLatin1String(key) + QLatin1Char('=') + value; }
QString int_text(long long value) { return QString::number(value); }
QString flag_text(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
QString end_announcement_line() { return end_announcement_key + QStringLiteral("=[") + end_section + QLatin1Char(']'); }

void write_scalars(const odcinek &o, QStringList &lines)
{
    lines << key_line("idp", int_text(o.idp)) << key_line("nazwa", value_text(o.nazwa))
          << key_line("rownol", flag_text(o.rownol)) << key_line("rysuj", flag_text(o.rysuj))
          << key_line("poziom", flag_text(o.poziom)) << key_line("poziom_wart", platform::format_f(o.poziom_wart))
          << key_line("pskala", flag_text(o.pskala)) << key_line("pskalax", int_text(o.pskalax))
          << key_line("pl2r", flag_text(o.pl2r)) << key_line("pl2r_wart", flag_text(o.pl2r_wart))
          << key_line("rzedna", int_text(o.rzedna)) << key_line("stala", int_text(o.stala))
          << key_line("stala_odleglosci", int_text(o.stala_odleglosci))
          << key_line("networktype", o.networktype.isNull() ? QStringLiteral("i") : QString(o.networktype))
          << key_line("main_typosz_id", int_text(o.main_typosz_id)) << key_line("startX", real_text(o.startX))
          << key_line("startY", real_text(o.startY)) << key_line("startAngle", real_text(o.startAngle))
          << key_line("domysl_typ_kresk", int_text(o.domysl_typ_kresk))
          << key_line("wiersze", int_text(o.wezly.empty() ? 0 : qsizetype(o.wezly.size()) + 2));
}

void append_cell(ProjectBytes &out, const NodeColumn &column, const wezel &w)
{
    switch (column.form) {
    case CellForm::pair:
        out.append_pair((w.*column.pair).s1, (w.*column.pair).s2);
        return;
    case CellForm::real: out.append_general(w.*column.real, real_digits); return;
    case CellForm::slope: out.append_general(w.*column.real, pair_digits); return;
    case CellForm::scale:
    case CellForm::id:
    case CellForm::tidx: out.append_integer(column.whole(w)); return;
    case CellForm::text:
    case CellForm::var:
    case CellForm::var2: out.append_list_text(column.text_of(w)); return;
    }
}

// The number of `column` that node `w` holds beyond the rule of the file, if any.
std::optional<double> cell_beyond_file(const NodeColumn &column, const wezel &w)
{
    const dwie_wart pair = column.pair ? w.*column.pair : column.real ? dwie_wart{w.*column.real, w.*column.real} : dwie_wart{};
    if (beyond_computation(pair.s1))
        return pair.s1;
    if (beyond_computation(pair.s2))
        return pair.s2;
    return std::nullopt;
}

// One line per node column, each cell followed by "¤". The first number beyond the rule of
// the file, looked for in a column only once the writer has met one there.
std::optional<NumberBeyondFile> write_node_columns(const std::vector<wezel> &wezly, int index, ProjectBytes &out)
{
    std::optional<NumberBeyondFile> beyond;
    if (wezly.empty())
        return beyond;
    for (const NodeColumn &column : node_columns) {
        const bool met_before = out.met_number_beyond();
        out.append(QLatin1StringView(column.key));
        out.append('=');
        for (const wezel &w : wezly) {
            append_cell(out, column, w);
            out.append_list_separator();
        }
        out.end_line();
        if (!beyond && out.met_number_beyond() && !met_before) [[unlikely]]
            for (std::size_t i = 0; i < wezly.size() && !beyond; ++i)
                if (const auto value = cell_beyond_file(column, wezly[i]))
                    beyond = NumberBeyondFile{index, int(i), QLatin1String(column.key), *value};
    }
    return beyond;
}

// The first of the profile's own numbers and of its annotation lines' numbers beyond the
// rule of the file.
std::optional<NumberBeyondFile> profile_number_beyond_file(const odcinek &o, int index)
{
    for (const ProfileNumber &number : profile_numbers)
        if (beyond_computation(o.*number.member))
            return NumberBeyondFile{index, -1, QLatin1String(number.key), o.*number.member};
    if (const auto field = profile_list_number_beyond_file(o))
        return NumberBeyondFile{index, -1, field->key, field->value};
    return std::nullopt;
}

// The settings block of mode "plik" for the project file `plik`: it carries the keys the
// project reader itself needs ([format] "wersja", "utf", "ConfigFile" and [inne]
// "main_profile", "next_typosz_id"). `list_sections` receives the list sections it owns.
void write_project_settings(const QString &plik, QStringList &lines, QStringList *list_sections)
{
    zapisz_opcje_ll(plik, QStringLiteral("plik"), lines, list_sections);
}

} // namespace

namespace {
// A profile section: its header, its scalars, its node-column lines (`with_node_columns`),
// its lists and its tanks; the first number of the profile beyond the rule of the file, if
// any (its nodes' before its own).
std::optional<NumberBeyondFile> write_profile_section(const odcinek &o, int index, ProjectBytes &out,
                                                      bool with_node_columns)
{
    QStringList lines;
    lines << QLatin1Char('[') + profile_section_name(index) + QLatin1Char(']');
    if (index == 0)
        lines << end_announcement_line();
    write_scalars(o, lines);
    out.lines(lines);
    std::optional<NumberBeyondFile> beyond;
    if (with_node_columns)
        beyond = write_node_columns(o.wezly, index, out);
    lines.clear();
    write_profile_lists(o, lines);
    write_tank_lines(o.osadniki, lines);
    out.lines(lines);
    if (!beyond)
        beyond = profile_number_beyond_file(o, index);
    return beyond;
}

// The lines after the profile sections that the writer makes itself: "[sumps]", the pipe
// systems and the settings block, whose list sections go into `list_sections` when given.
QStringList project_lines_after_profiles(const QString &plik, QStringList *list_sections = nullptr)
{
    QStringList lines;
    write_sump_lines(biezacy_projekt.studzienki, lines);
    write_pipe_sections(biezacy_projekt.typoszeregi, lines);
    write_project_settings(plik, lines, list_sections);
    return lines;
}
} // namespace

std::optional<NumberBeyondFile> zapisz_odcinek(const odcinek &o, int index, ProjectBytes &out)
{
    return write_profile_section(o, index, out, true);
}

QByteArray profile_section_without_node_columns(const odcinek &o, int index)
{
    ProjectBytes out(4096, false);
    write_profile_section(o, index, out, false);
    return out.take();
}

QByteArray node_cell_text(const NodeColumn &column, const wezel &w)
{
    ProjectBytes out(32, false);
    append_cell(out, column, w);
    return out.take();
}

QByteArray project_file_tail(const QString &plik)
{
    ProjectBytes out(64 * 1024, false);
    out.lines(project_lines_after_profiles(plik));
    out.lines(info_table_lines);
    return out.take();
}

namespace {
// The profile sections: a large project's are written on several cores, each into bytes
// of its own, and joined in order. With one core they go straight into `out`, with no
// copy. The first number beyond the rule of the file, if any.
std::optional<NumberBeyondFile> write_profiles(qsizetype nodes, ProjectBytes &out)
{
    std::optional<NumberBeyondFile> beyond;
    if (nodes < nodes_worth_a_thread || odcinki.size() < 2 || platform::usable_cores() < 2) {
        for (size_t i = 0; i < odcinki.size(); ++i)
            if (auto found = zapisz_odcinek(odcinki[i], int(i), out); found && !beyond)
                beyond = std::move(found);
        return beyond;
    }
    std::vector<QByteArray> parts(odcinki.size());
    std::vector<std::optional<NumberBeyondFile>> found(odcinki.size());
    platform::for_each_index(
        odcinki.size(),
        [&parts, &found](size_t i) {
            ProjectBytes part(qsizetype(odcinki[i].wezly.size()) * 224 + 4096, false);
            found[i] = zapisz_odcinek(odcinki[i], int(i), part);
            parts[i] = part.take();
        },
        platform::file_work_threads);
    for (size_t i = 0; i < parts.size(); ++i) {
        out.append_part(parts[i]);
        parts[i] = QByteArray();
        if (found[i] && !beyond)
            beyond = std::move(found[i]);
    }
    return beyond;
}
} // namespace

QByteArray project_file_contents(const QString &plik, std::optional<NumberBeyondFile> *beyond)
{
    qsizetype nodes = 0;
    for (const odcinek &o : odcinki)
        nodes += qsizetype(o.wezly.size());
    // Networks take about 220 bytes a node. Too little room costs a reallocation, which the
    // allocator does without a copy for a buffer this large; too much costs fresh pages
    // from the system on every save.
    ProjectBytes out(nodes * 224 + 64 * 1024);
    if (odcinki.empty())
        out.line(end_announcement_line());
    std::optional<NumberBeyondFile> found = write_profiles(nodes, out);
    if (beyond)
        *beyond = std::move(found);
    QStringList list_sections;
    out.lines(project_lines_after_profiles(plik, &list_sections));
    if (!kept_lines.empty()) {
        // The kept lines go by the sections and keys written: read back from the bytes.
        QStringList written = out.lines_since(0);
        const qsizetype count = written.size();
        append_kept_lines(kept_lines, odcinki, written, list_sections);
        for (qsizetype i = count; i < written.size(); ++i)
            out.line(written[i]);
    }
    out.lines(info_table_lines);
    out.line(QLatin1Char('[') + end_section + QLatin1Char(']'));
    return out.take();
}

QStringList project_file_lines(const QString &plik)
{
    const QByteArray bytes = project_file_contents(plik);
    return ProjectBytes::decode_lines(bytes.constData() + 3, bytes.size() - 3);
}

QByteArray project_file_bytes(const QStringList &lines)
{
    qsizetype size = 3;
    for (const QString &line : lines)
        size += line.size() + 2;
    ProjectBytes out(size + size / 4);
    out.lines(lines);
    return out.take();
}

QString number_beyond_file_text(const NumberBeyondFile &beyond)
{
    const odcinek *o = beyond.profile >= 0 && std::size_t(beyond.profile) < odcinki.size()
                           ? &odcinki[std::size_t(beyond.profile)]
                           : nullptr;
    QString node = QStringLiteral("-");
    if (o && beyond.node >= 0 && std::size_t(beyond.node) < o->wezly.size()) {
        const QString &name = o->wezly[std::size_t(beyond.node)].wez.text();
        node = QString::number(beyond.node + 1) + (name.isEmpty() ? QString() : QStringLiteral(" (") + name + u')');
    }
    QString column = beyond.key;
    for (const ColumnCode code : all_of<ColumnCode>())
        if (kody_kolumn[code] == beyond.key)
            column = nazwy_kolumn[code];
    return read_lang_msg(QStringLiteral("msg_SaveValueOutOfRange"),
                         QStringLiteral("Wartość poza zakresem: \"%1\" (profil \"%2\", węzeł %3, kolumna \"%4\")"))
        .arg(platform::format_general(beyond.value), o ? o->nazwa.text() : QString(), node, column);
}

std::optional<QByteArray> project_bytes_to_save(const QString &path, QString *refusal)
{
    std::optional<NumberBeyondFile> beyond;
    QByteArray bytes = project_file_contents(path, &beyond);
    if (!beyond)
        return bytes;
    if (refusal)
        *refusal = number_beyond_file_text(*beyond);
    return std::nullopt;
}

ProjectWriteResult write_project_file(const QString &path)
{
    ProjectWriteResult result;
    const std::optional<QByteArray> bytes = project_bytes_to_save(path, &result.error);
    result.ok = bytes && platform::write_file_bytes(path, *bytes, &result.error);
    return result;
}
