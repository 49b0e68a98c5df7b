#include "templates/tag_engine.h"

#include "core/helpers/number_helpers.h"
#include "core/helpers/text_helpers.h"
#include "core/model/value_pair_codec.h"
#include "platform/number_format.h"
#include "templates/kwota_slownie.h"
#include "templates/tag_families.h"
#include "templates/tskojarzone_state.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <deque>
#include <vector>

namespace {

const QString tag_prefix = QStringLiteral("@_");

bool is_yes_no_name(const QString &t)
{
    return t.contains(QLatin1String("_czy_")) || t.contains(QLatin1String("_is_"));
}

// The node tags whose value becomes one side of its pair when l4 chooses a side.
bool takes_side(const QString &t)
{
    static const std::array<QLatin1String, 10> names{
        QLatin1String("td_rzedna_terenu"), QLatin1String("td_ground_level"), QLatin1String("td_rzedna_rury"),
        QLatin1String("td_pipe_level"),    QLatin1String("td_zaglebienie"),  QLatin1String("td_depth"),
        QLatin1String("td_linia1"),        QLatin1String("td_line1"),        QLatin1String("td_linia2"),
        QLatin1String("td_line2")};
    for (QLatin1String n : names)
        if (t == n)
            return true;
    return false;
}

QString with_precision(const QString &v, int decimals)
{
    double x = 0.0;
    return platform::parse_number(v, &x) ? tekst_wyswietlany(x, decimals) : v;
}

QString in_words(const QString &v)
{
    double x = 0.0;
    if (!platform::parse_number(v, &x))
        return v;
    return kwota_slownie(x).value_or(v);
}

QString post_processed(QString v, const ParsedTag &tag, const TagContext &c)
{
    if (tag.precision_given)
        v = with_precision(v, tag.precision);
    if (tag.strip && !v.trimmed().isEmpty())
        v = bez_polskich_znakow(v);
    if (tag.words && !v.trimmed().isEmpty())
        v = in_words(v);
    if ((c.l4 == 1 || c.l4 == 2) && !v.isEmpty() && takes_side(tag.name))
        v = platform::format_general(wyciag(v, c.l4 == 1 ? PairSide::s1 : PairSide::s2));
    return v;
}

} // namespace

ParsedTag parse_tag(const QString &oryg)
{
    ParsedTag tag;
    QString t = oryg;
    if (t.endsWith(QLatin1Char('$'))) {
        tag.strip = true;
        t.chop(1);
    }
    if (t.endsWith(QLatin1Char('#'))) {
        tag.words = true;
        t.chop(1);
    }
    const bool yes_no = is_yes_no_name(t);
    if (!yes_no && t.endsWith(QLatin1Char('\''))) {
        tag.particulars = true;
        t.chop(1);
    }
    const qsizetype bar = t.indexOf(QLatin1Char('|'));
    if (bar >= 0) {
        if (yes_no) {
            t.remove(QLatin1Char('\''));
            const QStringList parts = t.split(QLatin1Char('|'));
            if (parts.size() == 3) {
                tag.yes = parts.at(1);
                tag.no = parts.at(2);
            }
            t = parts.at(0);
        } else {
            // A precision that is no whole number of 0 to 127 leaves the value as it is.
            bool ok = false;
            const int n = t.mid(bar + 1).toInt(&ok);
            if (ok && n >= 0 && n <= 127) {
                tag.precision = n;
                tag.precision_given = true;
            }
            t = t.left(bar);
        }
    }
    tag.name = t;
    return tag;
}

QString zamien(const QString &oryg, const TagContext &context)
{
    ParsedTag tag = parse_tag(oryg);
    TagContext c = context;
    QString v;
    if (tag.name.isEmpty())
        return v;
    if (auto found = project_tag(tag.name, c))
        v = *found;
    if (auto found = statistics_tag(tag, c))
        v = *found;
    if (auto found = treatment_tag(tag, c))
        v = *found;
    if (auto found = material_tag(tag.name, c))
        v = *found;
    if (auto found = object_variable_tag(tag.name, c))
        v = *found;
    if (auto found = manhole_tag(tag, c))
        v = *found;
    if (auto found = node_tag(tag.name, c, tag))
        v = *found;
    if (auto found = crossing_tag(tag.name, c, tag))
        v = *found;
    if (auto found = object_tag(tag.name, c))
        v = *found;
    if (auto found = drawing_tag(tag.name, c))
        v = *found;
    if (auto found = cost_tag(tag, c))
        v = *found;
    return post_processed(v, tag, c);
}

namespace {

// A fill inside a fill (a node comment filled for its tag) is made once per outermost fill.
// The project does not change while a line is filled, so the same text filled in the same
// context at the same depth gives the same line: a line of N comment tags, each filling
// the same comment of N tags, costs N + N lookups, not N × N.
struct NestedFill {
    const QChar *text; // the text's characters, kept alive by the entry's copy of the text
    qsizetype size;
    int depth;
    int32_t l1, l2, l3, l4;
    std::optional<bool> scales_differ;
    const TagProject *project;
    bool escape_html;
    QString typ;
    bool operator==(const NestedFill &) const = default;
};

size_t qHash(const NestedFill &f, size_t seed = 0)
{
    return qHashMulti(seed, quintptr(f.text), f.size, f.depth, f.l1, f.l2, f.l3, f.l4,
                      f.scales_differ ? int(*f.scales_differ) : -1, quintptr(f.project), f.escape_html, f.typ);
}

struct NestedFills {
    int depth = 0; // fills in progress
    QHash<NestedFill, std::pair<QString, QString>> made; // the text and its filled line
};

NestedFills nested_fills;

QString fill_line_once(const QString &id2, const QString &typ, const TagContext &c, bool escape_html);

QString fill_line(const QString &id2, const QString &typ, const TagContext &c, bool escape_html)
{
    // An "rtf" fill also writes into the rich edit, so it is always made.
    const bool nested = nested_fills.depth > 0 && typ != QLatin1String("rtf");
    const NestedFill key{id2.constData(), id2.size(), nested_fills.depth, c.l1, c.l2, c.l3, c.l4, c.scales_differ,
                         &c.project, escape_html, typ};
    if (nested)
        if (const auto found = nested_fills.made.constFind(key); found != nested_fills.made.cend())
            return found->second;
    ++nested_fills.depth;
    QString filled = fill_line_once(id2, typ, c, escape_html);
    if (--nested_fills.depth == 0)
        nested_fills.made.clear();
    else if (nested)
        nested_fills.made.insert(key, {id2, filled});
    return filled;
}

// The pieces of a filled line: the text between the tags (views into the line) and the
// tags' values (shared, not copied), joined once at the end. A line whose values are long
// (a comment of many tags, filled for each of many tags) is then written into one block of
// its final size, "~" left out on the way, instead of growing block by block and being
// searched for "~" once more.
class FilledPieces {
public:
    void add(QStringView text)
    {
        if (!text.isEmpty())
            views_.push_back(text);
    }
    void add(QString value)
    {
        if (value.isEmpty())
            return;
        values_.push_back(std::move(value)); // keeps the view's characters alive
        views_.push_back(values_.back());
    }
    QString joined() const
    {
        qsizetype size = 0;
        for (const QStringView piece : views_)
            size += piece.size();
        QString out(size, Qt::Uninitialized);
        QChar *to = out.data();
        for (const QStringView piece : views_)
            for (const QChar c : piece)
                if (c != QLatin1Char('~'))
                    *to++ = c;
        out.truncate(to - out.constData());
        return out;
    }

private:
    std::vector<QStringView> views_;
    std::deque<QString> values_;
};

QString fill_line_once(const QString &id2, const QString &typ, const TagContext &c, bool escape_html)
{
    const bool rtf = typ == QLatin1String("rtf");
    RichText &re = tskojarzone.re;
    FilledPieces result;
    QStringView rest(id2);
    for (qsizetype p = rest.indexOf(tag_prefix); p >= 0; p = rest.indexOf(tag_prefix)) {
        qsizetype taken = 0;
        const QString t = wartosc_parametru(rest.mid(p), tag_prefix, &taken);
        QString v = t.isEmpty() ? QString() : zamien(t, c);
        if (escape_html)
            v = v.toHtmlEscaped();
        const QStringView before = rest.left(p);
        if (rtf) {
            re.insert(before.toString().remove(QLatin1Char('~')));
            Attrib(re, re.SelAttributes.font_name, QString(v).remove(QLatin1Char('~')), re.DefAttributes);
        }
        result.add(before);
        result.add(std::move(v));
        rest = rest.mid(p + tag_prefix.size() + taken);
    }
    if (rtf)
        re.insert(rest.toString().remove(QLatin1Char('~')) + QStringLiteral("\r\n"));
    result.add(rest);
    return result.joined();
}

} // namespace

QString wypelnij_linie(const QString &id2, const QString &typ, const TagContext &context)
{
    return fill_line(id2, typ, context, false);
}

QString wypelnij_linie_dokumentu(const QString &id2, const QString &typ, const TagContext &context)
{
    return fill_line(id2, typ, context, typ == QLatin1String("htm"));
}
