/*
 * Replaces, strips and normalises texts, and splits document templates into lines at their block
 * tags. The splitting handles one line at a time: whole blocks are cut out first while their names
 * are collected, then leftover closing tags are checked against those names. Tag names are read by
 * one parser, which lower-cases them, so tags match in any letter case.
 */
#include "core/helpers/text_helpers.h"

#include "platform/text_encoding.h"

#include <QStringList>

#include <algorithm>

namespace {

// Both marks also end a name in ends_name, so a tag that is already marked still parses.
constexpr QChar block_open{0x0E};
constexpr QChar block_close{0x0F};

bool ends_name(QChar c)
{
    static const QString enders = QStringLiteral("\t\r\n\x0E\x0F \"()*+,-./;<>@[]^~")
                                  + QChar(0x84) + QChar(0x94) + QChar(0x201E) + QChar(0x201D);
    return enders.contains(c);
}

// Marks the closing tag "</name" at pos and returns the index of its last character.
qsizetype mark_closing(QString &rest, qsizetype pos, const QString &name)
{
    // For "</abc>" at 0 this is 5, the place of the ">". A tag cut off by the end of the line has
    // no such place, so the result is held to the last character.
    const qsizetype end = pos + 2 + name.size();
    rest[pos] = block_open;
    if (end < rest.size())
        rest[end] = block_close;
    return std::min(end, rest.size() - 1);
}

// Blocks opened in the line: each "<_name" with its closing tag becomes one line.
QString split_blocks(QString rest, QString &opened, QStringList &out)
{
    // "x<_a>y</a>z" puts out "x", then the marked block from "<_a>" to "</a>", and leaves "z" as
    // the rest.
    qsizetype open = rest.indexOf(QLatin1String("<_"));
    while (open >= 0) {
        const QString name = wartosc_parametru(rest.mid(open), QStringLiteral("<_"));
        opened += name + QChar(',');
        const qsizetype close = rest.toLower().indexOf(QStringLiteral("</") + name, open);
        // Each mark replaces one character by one, so the positions found before stay valid. It
        // also hides this "<_" from the next search, without which a block that has no closing tag
        // would be found forever.
        rest[open] = block_open;
        const qsizetype gt = rest.indexOf(QChar('>'), open);
        if (gt >= 0)
            rest[gt] = block_close;
        out << rest.left(open);
        if (close >= 0) {
            const qsizetype last = mark_closing(rest, close, name);
            out << rest.mid(open, last - open + 1);
            rest = rest.mid(last + 1);
        } else {
            rest = rest.mid(open);
        }
        open = rest.indexOf(QLatin1String("<_"));
    }
    return rest;
}

// Closing tags of blocks opened earlier in the line each end a line.
QString split_late_closings(QString rest, const QString &opened, QStringList &out)
{
    qsizetype from = 0;
    qsizetype pos;
    while ((pos = rest.indexOf(QLatin1String("</"), from)) >= 0) {
        const QString name = wartosc_parametru(rest.mid(pos), QStringLiteral("</"));
        // The commas on both sides make it a match of whole names: "a" is not found in ",ab,".
        if (!opened.contains(QChar(',') + name + QChar(','))) {
            from = pos + 2;
            continue;
        }
        const qsizetype last = mark_closing(rest, pos, name);
        out << rest.left(last + 1);
        rest = rest.mid(last + 1);
        from = 0;
    }
    return rest;
}

} // namespace

QString case_insensitive_key(const QString &text)
{
    QString key;
    key.reserve(text.size());
    const auto put = [&key](char32_t c) {
        if (QChar::requiresSurrogates(c)) {
            key += QChar(QChar::highSurrogate(c));
            key += QChar(QChar::lowSurrogate(c));
        } else {
            key += QChar(char16_t(c));
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // The inner ++i takes the low surrogate along, so a pair is folded as one code point.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            put(QChar::toCaseFolded(QChar::surrogateToUcs4(unit, text[++i].unicode())));
        else
            put(QChar::isSurrogate(unit) ? char32_t(unit) : QChar::toCaseFolded(char32_t(unit)));
    }
    return key;
}

QString zamien_wszystko(const QString &pattern, const QString &replacement, const QString &text)
{
    if (text.isEmpty() || pattern.isEmpty())
        return text;
    QString out = text;
    if (replacement.contains(pattern))
        return out.replace(pattern, replacement);
    // Text before the last hit less the pattern's length cannot hold a new occurrence, so
    // the search may resume there instead of at the start.
    qsizetype from = 0;
    qsizetype pos;
    while ((pos = out.indexOf(pattern, from)) >= 0) {
        out.replace(pos, pattern.size(), replacement);
        // Deleting "ab" from "aabb" hits at 1 and leaves "ab"; the search resumes at 1 - 2 + 1 = 0
        // and finds the newly formed pair.
        from = std::max<qsizetype>(0, pos - pattern.size() + 1);
    }
    return out;
}

QString zamien_tekst(const QString &pattern, const QString &replacement, const QString &text,
                     bool ignore_case)
{
    // QString::replace with an empty pattern would insert the replacement around every character.
    if (pattern.isEmpty())
        return text;
    QString out = text;
    return out.replace(pattern, replacement, ignore_case ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

QString usun_tekst(const QString &text, const QString &pattern, int count)
{
    if (count <= 0)
        return zamien_wszystko(pattern, QString(), text);
    QString out = text;
    for (int i = 0; i < count && !pattern.isEmpty(); ++i) {
        // Searches from the start each round, so an occurrence formed by the previous deletion
        // counts too: "aabb" without "ab" twice is empty.
        const qsizetype pos = out.indexOf(pattern);
        if (pos < 0)
            break;
        out.remove(pos, pattern.size());
    }
    return out;
}

QString bez_polskich_znakow(const QString &text)
{
    // The two strings are matched by index and must keep the same length and order: "ł" at 3 gives
    // "l" at 3.
    static const QString polish = QStringLiteral("ąćęłńóśżźĄĆĘŁŃÓŚŻŹ");
    static const QString plain = QStringLiteral("acelnoszzACELNOSZZ");
    QString out = text;
    for (QChar &c : out) {
        const qsizetype at = polish.indexOf(c);
        if (at >= 0)
            c = plain.at(at);
    }
    return out;
}

QString kod_dxf_na_znak(const QString &text, const QString &code)
{
    if (code.isEmpty())
        return text;
    const bool plus_minus = code.compare(QLatin1String("%%p"), Qt::CaseInsensitive) == 0;
    QString out = text;
    return out.replace(code, plus_minus ? QString(QChar(0x00B1)) : QString(QChar(0x00B0)),
                       Qt::CaseInsensitive);
}

QString znak_jesli(bool flag, QChar a, QChar b) { return QString(flag ? a : b); }

QString bezpieczna_nazwa_pliku(const QString &text)
{
    // The point is dropped as well, so "a.txt" becomes "atxt"; an extension has to be added
    // afterwards. A text of only these characters gives an empty name.
    static const QString forbidden = QStringLiteral("\\/?:*\"><|.");
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!forbidden.contains(c))
            out += c;
    return out;
}

QString wartosc_parametru(QStringView text, const QString &prefix, qsizetype *taken)
{
    if (taken)
        *taken = 0;
    const qsizetype at = text.indexOf(prefix);
    if (at < 0 || prefix.isEmpty())
        return QString();
    QString name;
    bool bar_taken = false;
    bool quoted = false;
    // The 2 is the fixed length of a prefix. In "<_a|'b c'>" the bar lets the apostrophe open a
    // quote, the blank is taken, the second apostrophe closes it and ">" ends the name "a|'b c'".
    for (qsizetype i = at + 2; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted ? c == QChar('|') : ends_name(c))
            break;
        if (c == QChar('|'))
            bar_taken = true;
        else if (c == QChar('\'') && bar_taken)
            quoted = !quoted;
        name += c;
    }
    if (taken)
        *taken = name.size();
    return name.toLower();
}

QString podziel_znaczniki(const QString &text, const QString &extension)
{
    const bool htm = extension.compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0
                     || extension.compare(QLatin1String(".htm"), Qt::CaseInsensitive) == 0;
    QStringList out;
    for (const QString &line : platform::split_lines(text)) {
        // Starts anew for each line, so a closing tag whose block was opened in an earlier line is
        // left as it is. The leading comma lets the first name match like the others.
        QString opened = QStringLiteral(",");
        QString rest = split_blocks(line, opened, out);
        rest = split_late_closings(rest, opened, out);
        if (!(htm && rest.trimmed().isEmpty()))
            out << rest;
    }
    return out.join(QStringLiteral("\r\n"));
}

QString tab_separated_text(const QList<QStringList> &rows)
{
    QString out;
    for (const QStringList &row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                out += QLatin1Char('\t');
            QString cell = row[c];
            // Works character by character, so a CR LF inside a cell becomes two blanks.
            for (QChar &ch : cell)
                if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
                    ch = QLatin1Char(' ');
            out += cell;
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

QString bez_separatora_listy(const QString &text)
{
    if (!text.contains(QChar(0x00A4)))
        return text;
    return QString(text).remove(QChar(0x00A4));
}

QString entered_node_name(const QString &text)
{
    // Blanks around the name are kept, unlike in a profile's name.
    if (!text.contains(QChar(u'*')) && !text.contains(QChar(0x00A4)))
        return text;
    return QString(text).remove(QChar(u'*')).remove(QChar(0x00A4));
}

QString entered_profile_name(const QString &text) { return bez_separatora_listy(text.trimmed()); }
