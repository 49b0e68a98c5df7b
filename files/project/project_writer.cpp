#include "files/project/project_writer.h"

#include "core/model/project_state.h"
#include "files/project/project_file.h"
#include "files/project/project_file_format.h"
#include "files/project/project_writer_lists.h"
#include "files/project/tank_manhole_pipe_lines.h"
#include "files/settings/settings_writer.h"
#include "platform/number_format.h"
#include "platform/text_encoding.h"
#include "platform/text_file.h"

#include <algorithm>

namespace {

QString key_line(const char *key, const QString &value) { return QLatin1String(key) + QLatin1Char('=') + value; }
QString int_text(long long value) { return QString::number(value); }
QString flag_text(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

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

void append_cell(QString &line, const NodeColumn &column, const wezel &w)
{
    switch (column.form) {
    case CellForm::pair: append_pair_text(line, w.*column.pair); return;
    case CellForm::real: append_real_text(line, w.*column.real); return;
    case CellForm::slope: append_g10_text(line, w.*column.real); return;
    case CellForm::scale:
    case CellForm::id:
    case CellForm::tidx: append_integer_text(line, column.whole(w)); return;
    case CellForm::text:
    case CellForm::var:
    case CellForm::var2: line += list_text(w.*column.text); return;
    }
}

// One line per node column, each cell followed by "¤".
void write_node_columns(const std::vector<wezel> &wezly, QStringList &lines)
{
    if (wezly.empty())
        return;
    for (const NodeColumn &column : node_columns) {
        QString line = QLatin1String(column.key) + QLatin1Char('=');
        line.reserve(line.size() + qsizetype(wezly.size()) * 12);
        for (const wezel &w : wezly) {
            append_cell(line, column, w);
            line += list_separator;
        }
        lines << line;
    }
}

// The settings block of mode "plik" for the project file `plik`: it carries the keys the
// project reader itself needs ([format] "wersja", "utf", "ConfigFile" and [inne]
// "main_profile", "next_typosz_id").
void write_project_settings(const QString &plik, QStringList &lines)
{
    zapisz_opcje_ll(plik, QStringLiteral("plik"), lines);
}

} // namespace

void zapisz_odcinek(const odcinek &o, int index, QStringList &lines)
{
    lines << QLatin1Char('[') + profile_section_name(index) + QLatin1Char(']');
    write_scalars(o, lines);
    write_node_columns(o.wezly, lines);
    write_profile_lists(o, lines);
    write_tank_lines(o.osadniki, lines);
}

QStringList project_file_lines(const QString &plik)
{
    QStringList lines;
    for (size_t i = 0; i < odcinki.size(); ++i)
        zapisz_odcinek(odcinki[i], int(i), lines);
    lines.insert(1, end_announcement_key + QStringLiteral("=[") + end_section + QLatin1Char(']'));
    write_sump_lines(biezacy_projekt.studzienki, lines);
    write_pipe_sections(biezacy_projekt.typoszeregi, lines);
    write_project_settings(plik, lines);
    append_kept_lines(kept_lines, odcinki, lines);
    lines << info_table_lines;
    lines << QLatin1Char('[') + end_section + QLatin1Char(']');
    return lines;
}

namespace {
// What line.toUtf8() gives, appended to `bytes` without a copy of its own (the node
// columns are long); a text with surrogates goes the general way.
void append_utf8(QByteArray &bytes, const QString &line)
{
    const qsizetype start = bytes.size();
    const qsizetype most = start + line.size() * 3;
    if (bytes.capacity() < most)
        bytes.reserve(std::max(most, bytes.capacity() + bytes.capacity() / 2));
    bytes.resize(most);
    char *out = bytes.data() + start;
    for (const QChar ch : line) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            bytes.resize(start);
            bytes += line.toUtf8();
            return;
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    bytes.resize(out - bytes.constData());
}
} // namespace

QByteArray project_file_bytes(const QStringList &lines)
{
    qsizetype size = 3;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size + size / 4);
    bytes += platform::bom_bytes(platform::TextEncoding::Utf8);
    for (const QString &line : lines) {
        append_utf8(bytes, line);
        bytes += "\r\n";
    }
    return bytes;
}

ProjectWriteResult write_project_file(const QString &path)
{
    ProjectWriteResult result;
    result.ok = platform::write_file_bytes(path, project_file_bytes(project_file_lines(path)), &result.error);
    return result;
}
