/*
 * Turns the line-based old format into nodes: the position of a line decides both its node and its
 * field. Bytes are checked for overlong lines, decoded, split, measured by layout_of and then
 * spread over clean nodes by read_value. Problems go to the shared ProjectReadLog, where a refusal
 * ends the reading and a warning lets it go on. The record of lines given, made while reading,
 * later serves slopes_from_inverts and old_format_values_differ, which need the nodes in the same
 * order.
 */
#include "files/open_save/project_open_old_format.h"

#include "core/creation/node_creation.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/recompute/stored_rounding.h"
#include "core/state/option_globals.h"
#include "files/project/project_file_format.h"
#include "files/project/project_reader_fields.h"
#include "platform/ini_document.h"
#include "platform/ini_file.h"
#include "platform/text_encoding.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr int default_lines_per_node = 10;
constexpr int invert_line = 1;
constexpr int slope_line = 4;
constexpr int read_lines_per_node = 12;

// [format] key as a whole number; `fallback` when missing or no number.
long long format_integer(const platform::IniDocument &ini, const char *key, long long fallback)
{
    const auto text = ini.value(QStringLiteral("format"), QLatin1String(key));
    const auto n = text ? read_integer(*text) : std::nullopt;
    return n.value_or(fallback);
}

struct Layout {
    int data_lines = 0;     // lines before the "$$$" line (all lines without one)
    int lines_per_node = 0; // at least 1
    long long nodes = 0;
};

Layout layout_of(const QStringList &lines)
{
    Layout layout;
    // The "$$$" line itself is not data; it and what follows are parsed as the ini part. Without
    // one the loop stops at the end and the ini part is empty, so the defaults below apply.
    while (layout.data_lines < lines.size() && !lines.at(layout.data_lines).contains(QLatin1String("$$$")))
        ++layout.data_lines;
    const platform::IniDocument ini = platform::IniDocument::parse_lines(lines.mid(layout.data_lines));
    const long long k = format_integer(ini, "kolumny", default_lines_per_node);
    // The range keeps the later division and remainder by this number away from zero, and makes
    // the cast to int lossless.
    layout.lines_per_node = k >= 1 && k <= 1000 ? int(k) : default_lines_per_node;
    // Rounds up, so an incomplete last node still counts: 25 lines at 10 per node give (25 + 9) /
    // 10 = 3 nodes.
    const long long by_count = (layout.data_lines + layout.lines_per_node - 1) / layout.lines_per_node;
    layout.nodes = std::max(0LL, format_integer(ini, "wiersze", by_count));
    return layout;
}

void read_pair(const QString &text, dwie_wart &field, int line, ProjectReadLog &log)
{
    // A blank line leaves the field as it stands, which for a fresh node is the value from
    // czysty_wezel, and gives no warning.
    if (text.trimmed().isEmpty())
        return;
    const CellPair cell = read_cell_pair(popraw_separator(text));
    if (!cell.ok)
        log.warn(line, malformed_text(text));
    // The value is taken even after a warning, so a malformed pair becomes whatever read_cell_pair
    // made of it.
    field = cell.value;
    hold_to_computation(field, text, line, log);
}

void read_number(const QString &text, double &field, int line, ProjectReadLog &log)
{
    if (text.trimmed().isEmpty())
        return;
    const auto v = read_real(text);
    if (!v)
        log.warn(line, malformed_text(text));
    // Malformed text stores 0, unlike a blank line, which stores nothing.
    field = v.value_or(0.0);
    hold_to_computation(field, text, line, log);
}

void read_value(wezel &w, int j, const QString &text, int line, ProjectReadLog &log)
{
    switch (j) {
    case 0: read_pair(text, w.ter_ef, line, log); w.ter = w.ter_ef; break;
    case 1: read_pair(text, w.dno, line, log); break;
    case 2: read_pair(text, w.zag, line, log); break;
    case 3: read_number(text, w.dlug, line, log); break;
    case 4: read_number(text, w.spad, line, log); break;
    case 5: w.mat = text; break;
    case 6: read_pair(text, w.fi, line, log); break;
    case 7: read_number(text, w.odl, line, log); break;
    case 8: w.obiekt = text == QLatin1String("studzienka") ? QStringLiteral("rewizyjna") : text; break;
    case 9: w.kom = text; break;
    case 10: w.wez.set_as_saved(text); break;
    case 11: read_pair(text, w.lin_ef, line, log); w.lin = w.lin_ef; break;
    default: break;
    }
}

// Follows the line lengths of bytes that come in pieces; line breaks CR LF, LF or CR.
class LineLengthWatch {
public:
    // False once a line has run past max_old_format_line bytes; line() is then its number.
    bool add(QByteArrayView piece)
    {
        for (const char c : piece) {
            if (c == '\n' || c == '\r') {
                // A LF right after a CR belongs to the same break and is not counted again. Since
                // after_cr_ outlives the call, this holds even when the CR ends one piece and the
                // LF starts the next.
                if (!(c == '\n' && after_cr_))
                    ++line_;
                after_cr_ = c == '\r';
                length_ = 0;
            } else {
                after_cr_ = false;
                // The length also carries over between pieces, so a long line is found wherever
                // the pieces are cut. A line of exactly max_old_format_line bytes still passes.
                if (++length_ > max_old_format_line)
                    return false;
            }
        }
        return true;
    }
    int line() const { return line_; }

private:
    int line_ = 1;
    qsizetype length_ = 0;
    bool after_cr_ = false;
};

void refuse_long_line(int line, ProjectReadLog &log)
{
    log.not_a_project(line, read_lang_msg(QStringLiteral("msg_ProjectLineTooLong"),
                                          QString::fromUtf8("wiersz dłuższy niż 65536 bajtów.")));
}

// Pieces of this many bytes are read at a time.
constexpr qint64 piece_size = 64 * 1024;

} // namespace

std::optional<QByteArray> read_old_format_bytes(QIODevice &device, ProjectReadLog &log)
{
    LineLengthWatch watch;
    QByteArray bytes;
    for (;;) {
        const QByteArray piece = device.read(piece_size);
        // An empty piece means the end or a read error alike; read_old_format_file tells them
        // apart by file.error().
        if (piece.isEmpty())
            break;
        // Checking each piece before appending it stops an endless line early, without first
        // taking the whole input into memory.
        if (!watch.add(piece)) {
            refuse_long_line(watch.line(), log);
            return std::nullopt;
        }
        bytes += piece;
    }
    return bytes;
}

std::optional<std::vector<wezel>> read_old_format_file(const QString &path, ProjectReadLog &log,
                                                       OldFormatGiven *given, QByteArray *bytes_read)
{
    QFile file(path);
    std::optional<QByteArray> bytes;
    if (file.open(QIODevice::ReadOnly)) {
        bytes = read_old_format_bytes(file, log);
        // The refusal of a long line is already logged, so this returns before the message about
        // an unreadable file could be added.
        if (log.failed())
            return std::nullopt;
    }
    if (!bytes || file.error() != QFileDevice::NoError) {
        log.fail(0, read_lang_msg(QStringLiteral("msg_ProjectFileNotReadable"), QStringLiteral("Nie można odczytać pliku:"))
                        + QLatin1Char(' ') + file.errorString());
        return std::nullopt;
    }
    // Handed over before the nodes are parsed, so the caller gets the bytes even when the content
    // is then refused.
    if (bytes_read)
        *bytes_read = *bytes;
    return read_old_format_nodes(*bytes, log, given);
}

std::optional<std::vector<wezel>> read_old_format_nodes(const QByteArray &bytes, ProjectReadLog &log,
                                                        OldFormatGiven *given)
{
    // Checked here as well, because this function can be called with bytes that did not come
    // through read_old_format_bytes.
    if (LineLengthWatch watch; !watch.add(bytes)) {
        refuse_long_line(watch.line(), log);
        return std::nullopt;
    }
    const QString text = platform::decode_ini_bytes(bytes).text;
    if (text.contains(QChar(0))) {
        log.not_a_project(0, read_lang_msg(QStringLiteral("msg_ProjectBinaryFile"), QStringLiteral("plik binarny.")));
        return std::nullopt;
    }
    const QStringList lines = platform::split_lines(text);
    const Layout layout = layout_of(lines);
    if (layout.data_lines == 0 || text.trimmed().isEmpty()) {
        log.not_a_project(0, read_lang_msg(QStringLiteral("msg_ProjectNoNodeData"), QStringLiteral("brak danych węzłów.")));
        return std::nullopt;
    }
    const QString first = lines.front().trimmed();
    // A blank first line is accepted, as a node may have no terrain value; text that is no pair
    // marks the file as something else.
    if (!first.isEmpty() && !read_cell_pair(popraw_separator(first)).ok) {
        log.not_a_project(1, read_lang_msg(QStringLiteral("msg_ProjectNoTerrainFirst"),
                                           QStringLiteral("pierwszy wiersz nie jest rzędną terenu:"))
                                 + QLatin1Char(' ') + shown_value(first));
        return std::nullopt;
    }
    // A missing "$$$" line is only noted, and the lines that are there are still read.
    if (layout.data_lines == lines.size())
        log.cut_short(int(lines.size()));
    // The count may come straight from the "wiersze" key, so it is limited before the vector is
    // allocated.
    if (layout.nodes > max_profile_nodes) {
        const QString text =
            read_lang_msg(QStringLiteral("msg_ProjectTooManyNodes"), QStringLiteral("Zbyt wiele węzłów w profilu:"));
        log.fail(0, text + QLatin1Char(' ') + QString::number(layout.nodes));
        return std::nullopt;
    }
    std::vector<wezel> nodes(size_t(layout.nodes), czysty_wezel());
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes[i].id = uint16_t(i + 1);
    std::vector<uint16_t> lines_given(nodes.size(), 0);
    for (int index = 0; index < layout.data_lines && !nodes.empty(); ++index) {
        const int j = index % layout.lines_per_node;
        // Lines past the twelfth of a node have no field. With the default of 10 lines per node, j
        // ends at 9 and the name and lin are not read at all.
        if (j >= read_lines_per_node)
            continue;
        const size_t i = size_t(index / layout.lines_per_node) % nodes.size();
        read_value(nodes[i], j, lines.at(index), index + 1, log);
        // Bit j follows the last line read for that field, so a later blank line takes the bit
        // away again.
        if (!lines.at(index).trimmed().isEmpty())
            lines_given[i] |= uint16_t(1u << j);
        else
            lines_given[i] &= uint16_t(~(1u << j));
    }
    if (given) {
        // A slope is worked out only between two inverts the file gives.
        const auto gave = [&](size_t i, int j) { return (lines_given[i] >> j & 1u) != 0; };
        given->slopes.assign(nodes.size(), OldSlope::as_given);
        // The slope of node i needs its own invert and that of node i + 1, so the last node stays
        // as_given.
        for (size_t i = 0; i + 1 < nodes.size(); ++i)
            if (gave(i, invert_line) && gave(i + 1, invert_line))
                given->slopes[i] = gave(i, slope_line) ? OldSlope::given_with_inverts : OldSlope::from_inverts;
        // The move comes last because the gave lambda above still reads lines_given.
        given->lines = std::move(lines_given);
    }
    return nodes;
}

namespace {

// Half a centimetre: half a unit of the last digit the older program wrote an ordinate with.
constexpr double old_ordinate_rounding = 0.005;

// The tolerance grows with the larger of the two magnitudes, so values that differ only by stored
// rounding count as equal.
bool same_stored(double a, double b) { return std::abs(a - b) <= stored_rounding(std::max(std::abs(a), std::abs(b))); }

bool same_stored(const dwie_wart &a, const dwie_wart &b) { return same_stored(a.s1, b.s1) && same_stored(a.s2, b.s2); }

// Whether node `now` holds what `read` held in line j of the file.
bool same_line_value(const wezel &now, const wezel &read, int j)
{
    switch (j) {
    case 0: return same_stored(now.ter, read.ter);
    case 1: return same_stored(now.dno, read.dno);
    case 2: return same_stored(now.zag, read.zag);
    case 3: return same_stored(now.dlug, read.dlug);
    case 4: return same_stored(now.spad, read.spad);
    case 5: return now.mat == read.mat;
    case 6: return same_stored(now.fi, read.fi);
    case 7: return same_stored(now.odl, read.odl);
    case 8: return now.obiekt == read.obiekt;
    case 9: return now.kom == read.kom;
    case 10: return now.wez == read.wez;
    case 11: return same_stored(now.lin, read.lin);
    default: return true;
    }
}

} // namespace

void slopes_from_inverts(std::vector<wezel> &nodes, const std::vector<OldSlope> &slopes)
{
    // Stops one short of the last node, which has no following invert to fall to.
    for (size_t i = 0; i + 1 < nodes.size() && i < slopes.size(); ++i) {
        wezel &w = nodes[i];
        // A length of 0 would make the division below meaningless, so such a node keeps its slope.
        if (slopes[i] == OldSlope::as_given || w.dlug == 0.0)
            continue;
        // The fall runs from the second invert value of this node to the first one of the next.
        const double fall = w.dno.s2 - nodes[i + 1].dno.s1;
        const double worked = znak_spadku * 100.0 * fall / w.dlug;
        // A given slope is replaced only if it agrees with the inverts. Taking znak_spadku as 1,
        // inverts 100.00 and 99.50 over a length of 25 fall 0.50: a slope of 2 gives 0.50 and is
        // reworked, while 3 gives 0.75 and is kept. Written as a negated "<=", the test also keeps
        // the slope when the comparison involves NaN.
        if (slopes[i] == OldSlope::given_with_inverts &&
            !(std::abs(znak_spadku * w.spad * w.dlug / 100.0 - fall) <= old_ordinate_rounding))
            continue;
        w.spad = worked;
    }
}

bool old_format_values_differ(const std::vector<wezel> &now, const std::vector<wezel> &read,
                              const OldFormatGiven &given)
{
    // Nodes are compared by index, so a different count already means a difference, and the check
    // keeps the indexing below within bounds.
    if (now.size() != read.size() || given.lines.size() != read.size())
        return true;
    for (size_t i = 0; i < read.size(); ++i)
        for (int j = 0; j < read_lines_per_node; ++j)
            if ((given.lines[i] >> j & 1u) && !same_line_value(now[i], read[i], j))
                return true;
    return false;
}
