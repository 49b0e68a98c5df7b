/*
 * Turns a template file into a finished document on disk. The header is read first, because it
 * gives the document type, the font, the file name and the line where the body starts. The body's
 * block tags become control-character marks, the marks become a tree, and repeat blocks in that
 * tree are copied once per item of the open project or its estimates. A copy carries its item
 * number as its text, and flattening the tree turns the numbers along a path into the context with
 * which lines are filled. The rich text and the counters in tskojarzone are shared state, so they
 * are reset at the start of a run.
 */
#include "templates/open_project/document_template.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/helpers/text_helpers.h"
#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/records/kosztorysy.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "files/open_save/output_folder.h"
#include "files/open_save/recent_files.h"
#include "platform/cp1250.h"
#include "platform/shell.h"
#include "platform/text_encoding.h"
#include "platform/text_file.h"
#include "platform/ui.h"
#include "templates/document_output.h"
#include "templates/open_project/open_project_tags.h"
#include "templates/tag_families.h"
#include "templates/tskojarzone_state.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace {

// Control characters stand in for the angle brackets of block tags, so the tree code can tell a
// block from other text in brackets. as_written turns leftovers back.
constexpr QChar block_open{0x0E};
constexpr QChar block_close{0x0F};
const QString open_mark = QString(block_open) + QLatin1Char('_');
const QString close_mark = QString(block_open) + QLatin1Char('/');

// The context numbers reach this many levels of nested blocks.
constexpr int numbered_levels = 4;

// A mark "\x0E_name\x0F" or "\x0E/name\x0F" at pos: its name and the index after it.
struct Mark {
    QString name;
    // Counts from the start of the whole text, not from the mark, so callers can cut with it
    // directly.
    qsizetype end = 0;
};

// The two characters at pos go to wartosc_parametru as the prefix, and the taken count covers what
// follows them. For a mark at 0 with the name "mat", taken is 3, so end is 5, then 6 once the
// closing character is stepped over.
Mark read_mark(const QString &text, qsizetype pos)
{
    qsizetype taken = 0;
    Mark m;
    m.name = wartosc_parametru(QStringView(text).mid(pos), text.mid(pos, 2), &taken);
    m.end = pos + 2 + taken;
    // The closing character is optional: a mark without one ends right after its name and swallows
    // nothing of the text behind it.
    if (m.end < text.size() && text.at(m.end) == block_close)
        ++m.end;
    return m;
}

// Marks the block tags the line split left as written (blocks nested in a line, ends on a
// later line): "<_name>" as "\x0E_name\x0F", and "</name>" of a block opened before it as
// "\x0E/name\x0F".
QString marked_blocks(QString text)
{
    // A set and not a count: once a name has been opened, later ends of that name are marked too,
    // even surplus ones. An end whose name was not opened before it stays plain text.
    QSet<QString> opened;
    // A mark needs two characters, so the last character of the text is not tried as a start.
    for (qsizetype p = 0; p + 1 < text.size(); ++p) {
        const QChar c = text.at(p);
        if (c != QLatin1Char('<') && c != block_open)
            continue;
        const QChar kind = text.at(p + 1);
        if (kind != QLatin1Char('_') && kind != QLatin1Char('/'))
            continue;
        qsizetype taken = 0;
        const QString name = wartosc_parametru(QStringView(text).mid(p), text.mid(p, 2), &taken);
        if (name.isEmpty())
            continue;
        // Marks already present from the line split also pass here, so their names are known when
        // an end still written with brackets follows.
        if (kind == QLatin1Char('_'))
            opened.insert(name);
        else if (!opened.contains(name))
            continue;
        // One character replaces one character, so the length and the positions computed from p
        // stay valid.
        text[p] = block_open;
        const qsizetype end = p + 2 + taken;
        if (end < text.size() && text.at(end) == QLatin1Char('>'))
            text[end] = block_close;
        p = end;
    }
    return text;
}

// A block tag no block took (an end without its block, a name that ends at once) stays
// in the document as it was written.
QString as_written(QString piece)
{
    for (QChar &c : piece) {
        if (c == block_open)
            c = QLatin1Char('<');
        else if (c == block_close)
            c = QLatin1Char('>');
    }
    return piece;
}

// The line break that belongs to the block's own tag lines is not part of its text.
QString without_tag_line_breaks(QString body)
{
    // At most one break goes from each side, so blank lines the template writer put inside the
    // block survive: a break, "A" and two breaks become "A" and one break.
    if (body.startsWith(QLatin1String("\r\n")))
        body.remove(0, 2);
    else if (body.startsWith(QLatin1Char('\n')))
        body.remove(0, 1);
    // CR LF must be tested before LF. The LF test would match it as well and leave a stray CR at
    // the end.
    if (body.endsWith(QLatin1String("\r\n")))
        body.chop(2);
    else if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    return body;
}

// Cuts the text at its outermost blocks and calls itself for what is inside them. A text node has
// an empty block name. A block node starts with its own name as text, which replicate later
// overwrites with an item number.
std::vector<TemplateNode> build_level(QString text)
{
    std::vector<TemplateNode> out;
    bool after_block = false;
    // Blank pieces make no node. Text behind a block gets "0", which context_of reads as a number;
    // text before the first block gets an empty string, so at the top level it has no context
    // numbers.
    auto add_text = [&](const QString &piece) {
        const QString t = piece.trimmed();
        if (!t.isEmpty())
            out.push_back({after_block ? QStringLiteral("0") : QString(), QString(), t, {}});
    };
    for (;;) {
        const tag_result r = wyciagnij_tag(text);
        if (!r.znaleziony) {
            add_text(text);
            break;
        }
        add_text(r.przed);
        const QString body = without_tag_line_breaks(r.tresc_bloku);
        // A block with an empty body leaves no node, yet the text after it still counts as
        // standing behind a block.
        if (!body.isEmpty()) {
            TemplateNode block{r.nazwa_bloku, r.nazwa_bloku, body, {}};
            const tag_result inner = wyciagnij_tag(body);
            if (inner.znaleziony) {
                // The block keeps just the text before its first inner block. The children are
                // built from that inner mark onwards, so no text is output twice.
                block.opis = without_tag_line_breaks(inner.przed);
                block.children = build_level(body.mid(inner.przed.size()));
            }
            out.push_back(std::move(block));
        }
        after_block = true;
        // For an unclosed block the rest is empty, which ends the loop here.
        text = r.reszta;
        if (text.trimmed().isEmpty())
            break;
    }
    return out;
}

// Tells a copied block, whose text is an item number, from one that still has its name as text.
bool begins_with_digit(const QString &t) { return !t.isEmpty() && t.at(0).isDigit(); }

// The whole number a node text begins with; 0 for none.
int32_t leading_number(const QString &t)
{
    // Reads the leading digits alone: "12a" gives 12. No digits, or a number too large for 32
    // bits, makes toInt fail and gives 0.
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isDigit())
        ++n;
    bool ok = false;
    const int32_t v = t.left(n).toInt(&ok);
    return ok ? v : 0;
}

// One level of the path down to a node, outermost first in the vector. The block name stays the
// same for all copies, while text holds the item number, or the name if the block was not
// repeated.
struct Ancestor {
    QString block;
    QString text;
};

bool estimates_open() { return !kosztorysy_projektu.otwarte_kosztorysy.empty(); }

// Item numbers start at 0: for 3 items the list is 0, 1, 2, and for none it is empty.
std::vector<int32_t> counting(std::size_t n)
{
    std::vector<int32_t> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// The number of the nearest enclosing block named `name` that was repeated.
std::optional<int32_t> enclosing(const std::vector<Ancestor> &anc, QLatin1String name)
{
    // The search runs from the innermost level outwards and stops at the first block of that name.
    // If that one has no number, an outer block of the same name is not tried.
    for (auto a = anc.rbegin(); a != anc.rend(); ++a)
        if (a->block == name)
            return begins_with_digit(a->text) ? std::optional<int32_t>(leading_number(a->text)) : std::nullopt;
    return std::nullopt;
}

// The profile of a profile block: the number of the block it stands in, else the profile
// shown in the main window.
std::optional<std::size_t> block_profile(const std::vector<Ancestor> &anc, const TagProject &project)
{
    // Looks at the direct parent alone. Inside copy 2 of "profs" the result is 2; inside a block
    // without a number it is the active profile, whatever stands further out.
    const int32_t p = !anc.empty() && begins_with_digit(anc.back().text) ? leading_number(anc.back().text)
                                                                         : int32_t(project.active_profile);
    // The parent may be a repeat block of another kind, whose number can lie beyond the profile
    // list, so the range is checked here.
    if (p < 0 || std::size_t(p) >= project.profiles.size())
        return std::nullopt;
    return std::size_t(p);
}

// Crossings of a profile by increasing chainage; equal chainages keep their order.
std::vector<int32_t> crossings_by_chainage(const odcinek &o)
{
    // Sorts item numbers, not the crossings, so the numbers still index o.kolizje. A crossing 12
    // past a node at 90 (102) comes before one 5 past a node at 100 (105).
    std::vector<int32_t> order = counting(o.kolizje.size());
    auto chainage = [&](int32_t i) { return o.kolizje[std::size_t(i)].pikieta_wezla + o.kolizje[std::size_t(i)].odleglosc; };
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return chainage(a) < chainage(b); });
    return order;
}

// The pointer leads into the shared list of open estimates, so it must not be kept while that list
// changes. A missing or out-of-range number gives nullptr.
const kosztorys *estimate(std::optional<int32_t> i)
{
    const auto &open = kosztorysy_projektu.otwarte_kosztorysy;
    return i && *i >= 0 && std::size_t(*i) < open.size() ? &open[std::size_t(*i)] : nullptr;
}

// Lets lookups be chained down the estimate: a missing list or number gives nullptr, and a given
// number is passed to list_entry.
template <typename T> const T *item(const std::vector<T> *list, std::optional<int32_t> i)
{
    return list && i ? list_entry(*list, *i) : nullptr;
}

// The item numbers a repeat block is copied for; nullopt for a plain block (also a block
// whose enclosing block is missing). An empty collection gives an empty list.
std::optional<std::vector<int32_t>> collection(const QString &block, const std::vector<Ancestor> &anc,
                                               const TagProject &project)
{
    // "prof" stands for the active profile alone, but its copy carries that profile's real number,
    // so blocks inside it find the same profile through block_profile.
    if (block == QLatin1String("prof")) {
        if (project.active_profile >= project.profiles.size())
            return std::vector<int32_t>{};
        return std::vector<int32_t>{int32_t(project.active_profile)};
    }
    if (block == QLatin1String("profs"))
        return counting(project.profiles.size());
    if (block == QLatin1String("sump"))
        return counting(project.project.studzienki.size());
    if (block == QLatin1String("amat"))
        return counting(project_material_list(project.project).size());
    if (block == QLatin1String("mat") || block == QLatin1String("dan") || block == QLatin1String("osl")
        || block == QLatin1String("kol")) {
        // These four lists belong to a profile, so the parent decides which one is counted. With
        // no valid profile the list is empty.
        const auto p = block_profile(anc, project);
        if (!p)
            return std::vector<int32_t>{};
        const odcinek &o = project.profiles[*p];
        if (block == QLatin1String("mat"))
            return counting(o.materialy.size());
        if (block == QLatin1String("dan"))
            return counting(o.wezly.size());
        if (block == QLatin1String("osl"))
            return counting(o.oslonowe.size());
        return crossings_by_chainage(o);
    }
    // The names below need an open estimate. Without one they count as plain blocks.
    if (!estimates_open())
        return std::nullopt;
    if (block == QLatin1String("rms_r"))
        return counting(kosztorysy_projektu.zestawienie_r.size());
    if (block == QLatin1String("rms_m"))
        return counting(kosztorysy_projektu.zestawienie_m.size());
    if (block == QLatin1String("rms_s"))
        return counting(kosztorysy_projektu.zestawienie_s.size());
    if (block == QLatin1String("calculation")) {
        // With tylko_aktywny set there is a single copy, numbered by the estimate's place in the
        // open list: if the current one is 2, the copy is "2" and not "0", because estimate()
        // looks it up by that number.
        if (kosztorysy_projektu.tylko_aktywny) {
            if (biezacy_kosztorys >= kosztorysy_projektu.otwarte_kosztorysy.size())
                return std::vector<int32_t>{};
            return std::vector<int32_t>{int32_t(biezacy_kosztorys)};
        }
        return counting(kosztorysy_projektu.otwarte_kosztorysy.size());
    }
    if (block == QLatin1String("element_all"))
        return counting(super_elementy.size());
    if (block == QLatin1String("position_all")) {
        // The "_all" pair walks super_elementy and does not depend on an enclosing "calculation",
        // unlike the blocks below.
        const auto e = enclosing(anc, QLatin1String("element_all"));
        if (!e)
            return std::nullopt;
        const koszt_element *el = item(&super_elementy, e);
        return counting(el ? el->pozycje.size() : 0);
    }
    // From here the blocks must be nested as calculation, element, position, material. A missing
    // outer block gives nullopt; an outer number that leads to no item gives an empty list.
    const auto calc = enclosing(anc, QLatin1String("calculation"));
    if (block == QLatin1String("element")) {
        if (!calc)
            return std::nullopt;
        const kosztorys *k = estimate(calc);
        return counting(k ? k->elementy.size() : 0);
    }
    const auto el_no = enclosing(anc, QLatin1String("element"));
    if (block == QLatin1String("position")) {
        if (!calc || !el_no)
            return std::nullopt;
        const kosztorys *k = estimate(calc);
        const koszt_element *el = k ? item(&k->elementy, el_no) : nullptr;
        return counting(el ? el->pozycje.size() : 0);
    }
    if (block == QLatin1String("material")) {
        const auto pos_no = enclosing(anc, QLatin1String("position"));
        if (!calc || !el_no || !pos_no)
            return std::nullopt;
        const kosztorys *k = estimate(calc);
        const koszt_element *el = k ? item(&k->elementy, el_no) : nullptr;
        const koszt_pozycja *pos = el ? item(&el->pozycje, pos_no) : nullptr;
        return counting(pos ? pos->materialy.size() : 0);
    }
    return std::nullopt;
}

// Works from the outside in: a block is copied first and its children are handled per copy,
// because how many children there are can depend on the number of the copy around them. On return
// anc is as it was on entry.
void replicate(std::vector<TemplateNode> &nodes, std::vector<Ancestor> &anc, const TagProject &project)
{
    for (std::size_t i = 0; i < nodes.size();) {
        // An empty list is treated like a plain block: the node stays once and keeps its name as
        // text, so it gives no item number to the blocks inside it.
        const auto items = nodes[i].block.isEmpty() ? std::nullopt : collection(nodes[i].block, anc, project);
        if (items && !items->empty()) {
            // The node is moved out before the vector changes, since erase and insert invalidate
            // references into it. A "dan" block over three nodes ends up as three siblings with
            // the texts "0", "1" and "2".
            TemplateNode proto = std::move(nodes[i]);
            std::vector<TemplateNode> copies(items->size(), proto);
            for (std::size_t k = 0; k < copies.size(); ++k)
                copies[k].text = QString::number((*items)[k]);
            nodes.erase(nodes.begin() + qsizetype(i));
            nodes.insert(nodes.begin() + qsizetype(i), std::make_move_iterator(copies.begin()),
                         std::make_move_iterator(copies.end()));
            // i moves past the new copies along with k. They still have the repeat block's name,
            // so visiting them again in the outer loop would copy them without end.
            for (std::size_t k = 0; k < items->size(); ++k, ++i) {
                anc.push_back({nodes[i].block, nodes[i].text});
                replicate(nodes[i].children, anc, project);
                anc.pop_back();
            }
        } else {
            // Pushed even without a number, so that block_profile sees the real direct parent.
            anc.push_back({nodes[i].block, nodes[i].text});
            replicate(nodes[i].children, anc, project);
            anc.pop_back();
            ++i;
        }
    }
}

// An "add_r", "add_m" or "add_s" block of a position whose extra of that kind is 0.
bool extra_left_out(const QString &text, const FilledPiece &c)
{
    // The order matters: index 0 is read as pomR, 1 as pomM and 2 as pomS below.
    static const QStringList names{QStringLiteral("add_r"), QStringLiteral("add_m"), QStringLiteral("add_s")};
    const qsizetype kind = names.indexOf(text);
    if (kind < 0 || !estimates_open())
        return false;
    // l1, l2 and l3 are read as estimate, element and position. When one of them leads nowhere the
    // answer is false and the block stays in the document.
    const kosztorys *k = estimate(c.l1);
    if (!k || k->elementy.empty())
        return false;
    const koszt_element *el = item(&k->elementy, c.l2);
    if (!el || el->pozycje.empty())
        return false;
    const koszt_pozycja *pos = item(&el->pozycje, c.l3);
    if (!pos)
        return false;
    const uint16_t extra = kind == 0 ? pos->pomR : kind == 1 ? pos->pomM : pos->pomS;
    return extra == 0;
}

// The context numbers of a node from the texts of its ancestors and its own, the top
// level first. Deeper nodes than the numbers reach take those of their fourth level. A
// node on a lower level whose text is no number counts as 0, so text between nested
// blocks belongs to the blocks around it.
FilledPiece context_of(const QStringList &path, int32_t top_position)
{
    FilledPiece c;
    // Outside a numbered top-level node the piece keeps the numbers FilledPiece starts with.
    if (path.isEmpty() || !begins_with_digit(path.first()))
        return c;
    // A top-level node has no inner numbers, so l3 carries its place among the top-level nodes
    // after copying: the copy "2" at index 5 gives l1 = 2 and l3 = 5.
    if (path.size() == 1) {
        c.l1 = leading_number(path.first());
        c.l3 = top_position;
        return c;
    }
    int32_t *l[numbered_levels] = {&c.l1, &c.l2, &c.l3, &c.l4};
    // The path "1", "0", "3", "add_r" gives 1, 0, 3, 0, since a name has no leading digits. A
    // fifth entry is ignored.
    for (qsizetype k = 0; k < std::min<qsizetype>(path.size(), numbered_levels); ++k)
        *l[k] = leading_number(path.at(k));
    return c;
}

// Goes depth first and puts a block's own text ahead of its children's, which keeps the order of
// the template. path is shared by the recursion, so each push is undone before the next sibling.
void collect(const std::vector<TemplateNode> &nodes, QStringList &path, std::vector<FilledPiece> &out)
{
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const TemplateNode &n = nodes[i];
        path << n.text;
        FilledPiece c = context_of(path, int32_t(i));
        c.opis = n.opis;
        // Not tried above the fourth level, because the three numbers that lead to the position
        // are complete only when a block stands inside it. Leaving the block out drops its
        // children too.
        const bool left_out = path.size() >= numbered_levels && extra_left_out(n.text, c);
        if (!left_out) {
            // A block that starts directly with an inner block has no text of its own and makes no
            // piece, but its children are still visited.
            if (!n.opis.isEmpty())
                out.push_back(c);
            collect(n.children, path, out);
        }
        path.removeLast();
    }
}

// The file name a "<FILE_NAME>" value fills to, safe as a file name.
QString document_name(const QString &value, const QString &typ)
{
    // The engine's "rtf" fill writes into the rich edit; a file name must not.
    const QString t = typ == QLatin1String("rtf") ? QStringLiteral("txt") : typ;
    // Filled before the characters are replaced, because the values put in for tags can hold
    // forbidden characters too. A result "A/B:1" becomes "A_B_1".
    QString name = wypelnij_linie(value, t, 0, 0, 0, 0);
    static const QString forbidden = QStringLiteral("*:<>?/\\\"|");
    for (QChar &ch : name)
        if (forbidden.contains(ch) || ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            ch = QLatin1Char('_');
    name = name.trimmed();
    // A name that is blank after filling would leave a file with nothing but an extension.
    return name.isEmpty() ? QStringLiteral("document") : name;
}

// The lines of a template file, read in the system code page unless a mark says otherwise.
std::optional<QStringList> template_lines(const QString &plik)
{
    const auto read = platform::read_text_file(plik, platform::TextEncoding::Ansi);
    if (!read)
        return std::nullopt;
    QStringList lines = platform::split_lines(read->text);
    // An empty last entry is what a final line break leaves behind, not a line of the template.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Reads the settings between the header tags. The file name serves as the title until a title tag
// replaces it; without a header, path and title are all that is set.
head_info header_of(const QStringList &lines, const QString &plik)
{
    head_info h;
    h.plik_szablonu = plik;
    h.tytul = QFileInfo(plik).fileName();
    const bool has_header = std::any_of(lines.begin(), lines.end(),
                                        [](const QString &l) { return l.contains(QLatin1String("<HEADER>")); });
    if (!has_header)
        return h;
    // If the header's end tag is missing, the whole file counts as header and the body is empty.
    qsizetype end = lines.size() - 1;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).contains(QLatin1String("</HEADER>"))) {
            end = i;
            break;
        }
    // A count that is also the index of the first body line: with the end tag at index 4 it is 5,
    // and body_of starts at index 5.
    h.linie_naglowka = int32_t(end + 1);
    QString pending_tag;
    QString pending_start;
    QString file_name_value;
    bool file_name_given = false;
    // Stores one header value; a repeated tag overwrites the earlier one. The type keeps three
    // lower-case characters, so "HTML" becomes "htm".
    auto assign = [&](const QString &tag, const QString &raw) {
        const QString value = raw.trimmed();
        const QString t = tag.toUpper();
        if (t == QLatin1String("<TITLE>"))
            h.tytul = value;
        else if (t == QLatin1String("<VER>"))
            h.wersja = value;
        else if (t == QLatin1String("<FONT_SIZE>")) {
            bool ok = false;
            const int size = value.toInt(&ok);
            // A value such as "12pt" or "300" is kept as the error text, which later makes
            // wypelnij_wzorzec refuse the template. A valid size further down clears it.
            if (ok && size >= 0 && size <= 255) {
                h.rozmiar_czcionki = size;
                h.blad_czcionki.clear();
            } else {
                h.blad_czcionki = value;
            }
        } else if (t == QLatin1String("<FONT_NAME>"))
            h.nazwa_czcionki = value;
        else if (t == QLatin1String("<TYPE>"))
            h.typ_dokumentu = value.left(3).toLower();
        else if (t == QLatin1String("<FILE_NAME>")) {
            // Filled with the type in force on this line.
            file_name_value = document_name(value, h.typ_dokumentu);
            file_name_given = true;
        }
    };
    for (qsizetype i = 0; i <= end; ++i) {
        const QString &line = lines.at(i);
        // In the header two slashes anywhere drop the line; in the body they count only at its
        // start.
        if (line.contains(QLatin1String("//")))
            continue;
        if (!pending_tag.isEmpty()) {
            const QString closing = QStringLiteral("</") + pending_tag.mid(1);
            const qsizetype at = line.indexOf(closing, 0, Qt::CaseInsensitive);
            if (at >= 0) {
                assign(pending_tag, pending_start + line.left(at));
                pending_tag.clear();
            }
            continue;
        }
        // Only the first tag of a line is looked at, so each setting needs its own line.
        const qsizetype lt = line.indexOf(QLatin1Char('<'));
        const qsizetype gt = lt < 0 ? -1 : line.indexOf(QLatin1Char('>'), lt);
        if (gt < 0)
            continue;
        const QString tag = line.mid(lt, gt - lt + 1);
        if (tag.startsWith(QLatin1String("</")) || tag.compare(QLatin1String("<HEADER>"), Qt::CaseInsensitive) == 0)
            continue;
        const QString closing = QStringLiteral("</") + tag.mid(1);
        const qsizetype at = line.indexOf(closing, gt + 1, Qt::CaseInsensitive);
        if (at >= 0) {
            assign(tag, line.mid(gt + 1, at - gt - 1));
        } else {
            // The value does not end on this line: its start is kept until a later line brings the
            // closing tag.
            pending_tag = tag;
            pending_start = line.mid(gt + 1);
        }
    }
    if (file_name_given)
        h.nazwa_dokumentu = file_name_value;
    return h;
}

struct Body {
    QString text;         // the body lines joined by CR LF, "//" lines left out
    QStringList problems; // unclosed and too deeply nested blocks
};

// Joins the body and checks its block nesting. The problems found are warnings and do not stop the
// document. h must come from the same lines, since it says where the body begins.
Body body_of(const QStringList &lines, const head_info &h)
{
    Body b;
    QStringList kept;
    QStringList numbered;
    QList<int> line_numbers;
    for (qsizetype i = h.linie_naglowka; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(QLatin1String("//")))
            continue;
        kept << lines.at(i);
        // Runs parallel to kept and holds line numbers counted from 1 in the file, so that dropped
        // lines do not shift the numbers in messages.
        line_numbers << int(i + 1);
    }
    b.text = kept.join(QStringLiteral("\r\n"));
    // The block check reads the lines as written, to name them.
    struct Open {
        QString name;
        int line;
    };
    // The blocks open at this point, innermost last. It lives across lines, as a block may span
    // many of them.
    std::vector<Open> stack;
    const QString file = QFileInfo(h.plik_szablonu).fileName();
    auto unclosed = [&](const Open &o) {
        b.problems << document_message("msg_TemplateUnclosedBlock",
                                       "Szablon %s, wiersz %s: blok „%s” nie jest zamknięty; jego treść sięga do końca szablonu.",
                                       {file, QString::number(o.line), o.name});
    };
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const QString &line = kept.at(i);
        for (qsizetype p = line.indexOf(QLatin1Char('<')); p >= 0; p = line.indexOf(QLatin1Char('<'), p + 1)) {
            const QStringView at = QStringView(line).mid(p);
            if (at.startsWith(QLatin1String("<_"))) {
                const QString name = wartosc_parametru(at, QStringLiteral("<_"));
                stack.push_back({name, line_numbers.at(i)});
                // Tested for equality, so the step onto the fifth level is reported and still
                // deeper blocks inside it are not.
                if (stack.size() == numbered_levels + 1)
                    b.problems << document_message("msg_TemplateDeepBlock",
                                                   "Szablon %s, wiersz %s: blok „%s” leży głębiej niż na czterech poziomach; "
                                                   "jego znaczniki dostają numery czwartego poziomu.",
                                                   {file, QString::number(line_numbers.at(i)), name});
            } else if (at.startsWith(QLatin1String("</"))) {
                const QString name = wartosc_parametru(at, QStringLiteral("</"));
                // The innermost block of that name is the one closed. An end without an open block
                // is passed over.
                auto open = std::find_if(stack.rbegin(), stack.rend(), [&](const Open &o) { return o.name == name; });
                if (open == stack.rend())
                    continue;
                // Index of the block being closed. With a, b, c open and the end of a read, keep
                // is 0: c and b are reported as unclosed, and the resize then removes all three.
                const std::size_t keep = std::size_t(stack.rend() - open) - 1;
                for (std::size_t k = stack.size() - 1; k > keep; --k)
                    unclosed(stack[k]);
                stack.resize(keep);
            }
        }
    }
    for (auto o = stack.rbegin(); o != stack.rend(); ++o)
        unclosed(*o);
    return b;
}

} // namespace

// The folder and the name are joined as they stand, so katalog_konfiguracji must end with a
// separator.
QString templates_folder() { return katalog_konfiguracji + QStringLiteral("templates/"); }

// Reads the header from text already in memory; plik supplies the path and the default title and
// is not opened.
head_info info_tekst(const QString &text, const QString &plik)
{
    QStringList lines = platform::split_lines(text);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return header_of(lines, plik);
}

// An unreadable file raises no error here and gives a header with just the path and the file name
// as title.
head_info info_plik(const QString &plik)
{
    const auto lines = template_lines(plik);
    return header_of(lines ? *lines : QStringList(), plik);
}

// Splits the text at its first block into the part before, the content and the rest. It sees
// marks, not bracket tags, so marked_blocks must have run first.
tag_result wyciagnij_tag(const QString &id2)
{
    tag_result r;
    const qsizetype open = id2.indexOf(open_mark);
    if (open < 0)
        return r;
    r.znaleziony = true;
    r.przed = id2.left(open);
    const Mark m = read_mark(id2, open);
    r.nazwa_bloku = m.name;
    // The matching end: blocks of the same name inside are skipped with their ends.
    int depth = 0;
    // Only marks with the block's own name count. Where a block a holds another a, the inner start
    // raises depth to 1, the inner end lowers it to 0, and the next end closes the outer one.
    for (qsizetype p = id2.indexOf(block_open, m.end); p >= 0; p = id2.indexOf(block_open, p + 1)) {
        if (p + 1 >= id2.size())
            break;
        const QChar kind = id2.at(p + 1);
        if (kind != QLatin1Char('_') && kind != QLatin1Char('/'))
            continue;
        const Mark inner = read_mark(id2, p);
        if (inner.name != m.name)
            continue;
        if (kind == QLatin1Char('_')) {
            ++depth;
        } else if (depth > 0) {
            --depth;
        } else {
            r.tresc_bloku = id2.mid(m.end, p - m.end);
            r.reszta = id2.mid(inner.end);
            return r;
        }
    }
    // No matching end: the content runs to the end of the text and the rest stays empty.
    r.zamkniety = false;
    r.tresc_bloku = id2.mid(m.end);
    return r;
}

std::vector<TemplateNode> drzewo_kreator(const QString &id2) { return build_level(id2); }

void drzewo_replikator(std::vector<TemplateNode> &tree, const TagProject &project)
{
    std::vector<Ancestor> anc;
    replicate(tree, anc, project);
}

std::vector<FilledPiece> kawalki_drzewa(const std::vector<TemplateNode> &tree)
{
    std::vector<FilledPiece> out;
    QStringList path;
    collect(tree, path, out);
    return out;
}

// Checks come before output: a refusal returns with made unset and nothing written. Errors are
// shown to the user and also returned in the result.
DocumentResult wypelnij_wzorzec(const QString &zmienna, bool run_it)
{
    DocumentResult result;
    // Clears what an earlier run left behind, before the first early return.
    tskojarzone.calc_no_ = tskojarzone.el_no_ = tskojarzone.pos_no_ = tskojarzone.pos_tab_no_ = 0;
    RichText &re = tskojarzone.re;
    re = RichText{};
    // A path that is not a file ends the run without a message; a file that exists but cannot be
    // read is reported below.
    if (!QFileInfo(zmienna).isFile())
        return result;
    const auto lines = template_lines(zmienna);
    if (!lines) {
        result.error = file_missing_text(zmienna);
        platform::ui().error(result.error);
        return result;
    }
    const head_info h = header_of(*lines, zmienna);
    if (!h.blad_czcionki.isEmpty()) {
        result.error = document_message("msg_TemplateFontSize",
                                        "Szablon %s: rozmiar czcionki „%s” nie jest liczbą całkowitą od 0 do 255.",
                                        {QFileInfo(zmienna).fileName(), h.blad_czcionki});
        platform::ui().error(result.error);
        return result;
    }
    const QString folder = output_folder();
    const QString file_name = h.nazwa_dokumentu + QLatin1Char('.') + h.typ_dokumentu;
    // The template path goes along with the target, and a non-empty answer is the reason for
    // refusing.
    result.error = document_output_refusal(folder, file_name, zmienna);
    if (!result.error.isEmpty()) {
        platform::ui().error(result.error);
        return result;
    }
    result.output = folder + file_name;
    // Returns with output set but made and error unset, so a caller can tell this from a failure.
    if (!document_may_replace(result.output))
        return result;
    // The font must be set before the lines are filled, as the fill for "rtf" writes into this
    // same rich text.
    if (!h.nazwa_czcionki.isEmpty())
        CurrText(re).font_name = h.nazwa_czcionki;
    if (h.rozmiar_czcionki)
        re.font_size = *h.rozmiar_czcionki;

    const Body body = body_of(*lines, h);
    result.warnings = body.problems;
    const QString typ = h.typ_dokumentu;
    // The split comes first, since marked_blocks handles the block tags it left in the text.
    const QString text = marked_blocks(podziel_znaczniki(body.text, typ));

    // Fetched once, so the copying of blocks and the filling of lines work on the same project and
    // their item numbers agree.
    const TagProject project = open_project_for_tags();
    std::vector<TemplateNode> tree = drzewo_kreator(text);
    drzewo_replikator(tree, project);
    const bool rtf = typ == QLatin1String("rtf");
    QStringList out;
    for (const FilledPiece &p : kawalki_drzewa(tree))
        for (const QString &line : platform::split_lines(as_written(p.opis)))
            out << wypelnij_linie_dokumentu(line, typ, TagContext{p.l1, p.l2, p.l3, p.l4, {}, project});

    QByteArray bytes;
    // For "rtf" the document comes from the rich text built up during the loop; out is used for
    // the other types.
    if (rtf) {
        bytes = platform::encode_cp1250(re.rtf());
    } else {
        QString doc = out.join(QStringLiteral("\r\n"));
        // The last line gets its break too, while a document without lines stays an empty file.
        if (!out.isEmpty())
            doc += QStringLiteral("\r\n");
        bytes = platform::encode_cp1250(doc);
    }
    QString why;
    if (!platform::write_file_bytes(result.output, bytes, &why)) {
        result.error = document_message("msg_DocumentWriteFailed", "Nie można zapisać dokumentu %s: %s",
                                        {result.output, why});
        platform::ui().error(result.error);
        return result;
    }
    result.made = true;
    const QString path = QDir::toNativeSeparators(result.output);
    platform::ui().status_hint(document_message("msg_DocumentWritten", "Zapisano dokument: %s", {path}));
    if (!result.warnings.isEmpty())
        platform::ui().warning(result.warnings.join(QLatin1Char('\n')));
    // Failing to open the document is just a notice: it is already written, so made stays true.
    if (run_it && !platform::shell().open_file(result.output))
        platform::ui().notice(document_message("msg_DocumentNotOpened",
                                               "Żaden program nie otworzył dokumentu. Jest zapisany w pliku: %s%s",
                                               {QStringLiteral("\n"), path}));
    return result;
}

DocumentResult generuj(const QString &plik)
{
    DocumentResult result = wypelnij_wzorzec(plik, true);
    // A template enters the recent list only after its document was written, so a refused or
    // failed run leaves the list alone.
    if (result.made)
        recent2(plik, Form1.pm_rec_skojarzone);
    return result;
}
