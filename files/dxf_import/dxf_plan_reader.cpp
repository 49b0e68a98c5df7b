/*
 * Turns the bytes of a DXF file into plan lines: text normalisation first, then a cursor over code
 * and value pairs, then the entity readers, then an optional joining step. The text made by
 * dxf_plan_text serves both the layer listing and the chain reading, each of which walks it from
 * the start with a cursor of its own. Malformed codes and numbers leave as DXF_read_exception with
 * the line number, so a caller gets either the whole result or none. Joining works on chains
 * already read and compares points exactly, so the rounding done while reading decides which ends
 * meet.
 */
#include "files/dxf_import/dxf_plan_reader.h"

#include "core/helpers/number_helpers.h"
#include "core/model/value_pair_codec.h"
#include "drawing_model/drawing_error.h"
#include "drawing_model/dxf_group_source.h"
#include "platform/cp1250.h"
#include "platform/text_encoding.h"

#include <QBuffer>

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace {

// Tells whether the encoding matters at all: bytes below 0x80 read the same as Latin-1, UTF-8 and
// CP1250.
bool has_high_byte(const QByteArray &bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// "\U+0105" and the like, as DXF writers put characters their code page lacks.
QString resolve_unicode_escapes(const QString &text)
{
    if (!text.contains(QLatin1String("\\U+"), Qt::CaseInsensitive))
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape takes seven characters, so i + 6 must still be inside the text. "\U+0105"
        // gives the one character U+0105; i moves on by 6 here and by 1 in the loop. An escape
        // whose digits are not hexadecimal stays in the text as written.
        if (text[i] == u'\\' && i + 6 < text.size() && text[i + 1].toUpper() == u'U' && text[i + 2] == u'+') {
            bool ok = false;
            const uint code = text.mid(i + 3, 4).toUInt(&ok, 16);
            if (ok && text.mid(i + 3, 4).size() == 4) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// A cursor over the code and value pairs of one text. The value methods look at the line the
// source holds at the moment, so they belong to the latest next().
class PlanPairs {
public:
    // The text is referenced, not copied, and must outlive this object. The const_cast only
    // satisfies QBuffer's constructor: the buffer is opened read-only, so the bytes stay as they
    // are.
    explicit PlanPairs(const DxfPlanText &text) : text_(text), buffer_(const_cast<QByteArray *>(&text.bytes))
    {
        buffer_.open(QIODevice::ReadOnly);
        source_.emplace(&buffer_);
    }

    // The next pair's code; false at the end of the file.
    bool next()
    {
        code_ = source_->read_code();
        if (code_ != DxfGroupSource::no_code)
            return true;
        // No code at the end of the data is the normal finish; no code before it means that the
        // line was not an integer.
        if (source_->at_end())
            return false;
        throw DXF_read_exception(QStringLiteral("Invalid Integer conversion"), source_->line_number());
    }
    void push_back() { source_->push_back(code_); }
    int code() const { return code_; }
    // The pair "0/EOF": what follows it is no part of the drawing.
    bool at_eof() const { return code_ == 0 && value_is_word("EOF"); }

    // The value names `word` regardless of letter case (ASCII).
    bool value_is_word(const char *word) const
    {
        // `word` must be given in upper case, since only the letters of the line are raised before
        // comparing.
        const std::size_t n = std::strlen(word);
        if (std::size_t(source_->line_length()) != n)
            return false;
        const char *line = source_->line_data();
        for (std::size_t i = 0; i < n; ++i) {
            char c = line[i];
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
            if (c != word[i])
                return false;
        }
        return true;
    }

    QString value_text() const
    {
        // The raw array borrows the source's line without a copy; the decoded QString owns its
        // text, so it stays valid after the next pair is read.
        const QByteArray raw = QByteArray::fromRawData(source_->line_data(), source_->line_length());
        if (!has_high_byte(raw))
            return resolve_unicode_escapes(QString::fromLatin1(raw));
        return resolve_unicode_escapes(text_.utf8 ? QString::fromUtf8(raw) : platform::decode_cp1250(raw));
    }

    // The value as a number, "." or "," as the decimal separator, rounded to `decimals`.
    // A line as long as the source keeps may have lost digits: no number; nor is one beyond
    // the measures of a network.
    double value_number(int decimals) const
    {
        if (source_->line_length() >= DxfGroupSource::max_line)
            throw DXF_read_exception(QStringLiteral("Invalid Floating point conversion"), source_->line_number());
        char digits[DxfGroupSource::max_line + 1];
        int n = 0;
        const char *line = source_->line_data();
        for (int i = 0; i < source_->line_length(); ++i) {
            const char c = line[i];
            if (c == ' ' || c == '\t')
                continue;
            // Blanks are dropped wherever they stand and a comma becomes a point: "1 234,5" is
            // read as 1234.5. The length check above keeps n within the array.
            digits[n++] = c == ',' ? '.' : c;
        }
        const char *first = digits;
        // std::from_chars takes no leading plus sign, so it is stepped over here.
        if (n > 0 && *first == '+')
            ++first;
        double value = 0.0;
        const auto [end, error] = std::from_chars(first, digits + n, value);
        // The whole line must be used up: "1,234.5" has become "1.234.5", where parsing stops at
        // the second point, and is refused rather than read as 1.234.
        if (error != std::errc() || end != digits + n || first == digits + n || beyond_measures(value))
            throw DXF_read_exception(QStringLiteral("Invalid Floating point conversion"), source_->line_number());
        // Negative `decimals` leaves the value unrounded.
        return decimals >= 0 ? zaokraglij_do(decimals, value) : value;
    }

private:
    const DxfPlanText &text_;
    QBuffer buffer_;
    // Optional so that it can be built in the constructor's body, once the buffer is open.
    std::optional<DxfGroupSource> source_;
    int code_ = 0;
};

// Collects the lines of one layer as chains in file order. Each entity reader stops at the next
// code 0 and pushes it back, so that read_all sees the entity that follows.
class ChainReader {
public:
    ChainReader(PlanPairs &pairs, const QString &layer, int decimals)
        : pairs(pairs), layer(layer), layer_lower(layer.toLower()), decimals(decimals)
    {
    }

    std::vector<DxfChain> chains;

    void read_all()
    {
        while (pairs.next()) {
            if (pairs.at_eof())
                break;
            // Only the first such pair discards what was read; a later name "ENTITIES" must not
            // throw away the plan lines collected since.
            if (pairs.code() == 2 && pairs.value_is_word("ENTITIES") && !entities_seen) {
                // What stood before the entities (blocks) is no plan line.
                entities_seen = true;
                chains.clear();
                new_chain = true;
                polyline_mode = false;
                continue;
            }
            if (pairs.code() != 0)
                continue;
            if (pairs.value_is_word("LINE"))
                read_line();
            else if (pairs.value_is_word("SEQEND")) {
                new_chain = true;
                polyline_mode = false;
            } else if (pairs.value_is_word("POLYLINE"))
                read_polyline();
            else if (pairs.value_is_word("VERTEX"))
                read_vertex();
            else if (pairs.value_is_word("LWPOLYLINE"))
                read_lwpolyline();
        }
    }

private:
    PlanPairs &pairs;
    // A reference: the layer name passed in must outlive the reader.
    const QString &layer;
    const QString layer_lower;
    int decimals;
    // Set when the next accepted vertex must open a chain instead of extending the last one. LINE
    // and LWPOLYLINE set it too, whatever their layer, so that a vertex is never added to their
    // points.
    bool new_chain = true;
    // While set, vertices are accepted without a look at their own layer; SEQEND ends it.
    bool polyline_mode = false;
    bool entities_seen = false;

    // Reads the next pair of the entity; false at the next entity (pushed back) or the end.
    bool next_in_entity()
    {
        if (!pairs.next())
            return false;
        if (pairs.code() == 0) {
            pairs.push_back();
            return false;
        }
        return true;
    }

    void read_line()
    {
        new_chain = true;
        bool taken = false;
        Point3D a, b;
        while (next_in_entity()) {
            const int c = pairs.code();
            // Pairs before the matching layer are passed over, coordinates included. The layer is
            // compared here without regard to letter case, while the polyline and vertex readers
            // compare it exactly.
            if (!taken) {
                taken = c == 8 && pairs.value_text().toLower() == layer_lower;
                continue;
            }
            switch (c) {
            case 10: a.x = pairs.value_number(decimals); break;
            case 20: a.y = pairs.value_number(decimals); break;
            case 30: a.z = pairs.value_number(decimals); break;
            case 11: b.x = pairs.value_number(decimals); break;
            case 21: b.y = pairs.value_number(decimals); break;
            case 31: b.z = pairs.value_number(decimals); break;
            default: break;
            }
        }
        if (taken)
            chains.push_back({a, b});
    }

    void read_polyline()
    {
        // Only the first pair after POLYLINE is looked at. If it is not the chosen layer, it is
        // pushed back and each vertex is judged by its own layer.
        if (next_in_entity()) {
            if (pairs.code() == 8 && pairs.value_text() == layer)
                polyline_mode = true;
            else
                pairs.push_back();
        }
    }

    void read_coordinate(Point3D &p)
    {
        switch (pairs.code()) {
        case 10: p.x = pairs.value_number(decimals); break;
        case 20: p.y = pairs.value_number(decimals); break;
        case 30: p.z = pairs.value_number(decimals); break;
        default: break;
        }
    }

    void read_vertex()
    {
        bool taken = false;
        Point3D p;
        while (next_in_entity()) {
            if (!taken) {
                if (pairs.code() == 8 && pairs.value_text() == layer)
                    taken = true;
                else if (polyline_mode)
                    taken = true;
                else
                    continue;
            }
            // The pair that made the vertex accepted is examined as well: in polyline mode that
            // may already be a coordinate.
            read_coordinate(p);
        }
        if (!taken)
            return;
        if (new_chain || chains.empty()) {
            chains.emplace_back();
            new_chain = false;
        }
        chains.back().push_back(p);
    }

    void read_lwpolyline()
    {
        new_chain = true;
        bool taken = false;
        while (next_in_entity()) {
            if (!taken) {
                // The chain is opened as soon as the layer matches, so an entity without points
                // leaves an empty chain, which join_dxf_chains passes over.
                if (pairs.code() == 8 && pairs.value_text() == layer) {
                    taken = true;
                    chains.emplace_back();
                }
                continue;
            }
            if (pairs.code() != 10)
                continue;
            Point3D p;
            p.x = pairs.value_number(decimals);
            // Y counts only when it directly follows X. Another pair is pushed back, so that a
            // following code 10 starts a point of its own.
            if (next_in_entity()) {
                if (pairs.code() == 20)
                    p.y = pairs.value_number(decimals);
                else
                    pairs.push_back();
            }
            DxfChain &chain = chains.back();
            // Consecutive points equal in x and y after rounding are kept once: (1, 2), (1, 2),
            // (3, 4) gives two points. This avoids segments of zero length.
            if (chain.empty() || chain.back().x != p.x || chain.back().y != p.y)
                chain.push_back(p);
        }
    }
};

// A point as a key of exact equality in x and y (0.0 and -0.0 alike).
using PointKey = std::pair<double, double>;
// Z takes no part, so ends at different heights still meet. With two decimals 1.001 and 1.004 have
// both been read as 1.00 and match; unrounded they do not.
PointKey key_of(const Point3D &p) { return {p.x + 0.0, p.y + 0.0}; }

} // namespace

DxfPlanText dxf_plan_text(QByteArray file_bytes)
{
    DxfPlanText out;
    if (const auto bom = platform::sniff_bom(file_bytes)) {
        if (bom->encoding == platform::TextEncoding::Utf8) {
            out.bytes = file_bytes.mid(bom->length);
        } else {
            // Other encodings are rewritten as UTF-8, because the pair reader works on single
            // bytes.
            out.bytes = platform::decode(file_bytes.mid(bom->length), bom->encoding).toUtf8();
        }
        out.utf8 = true;
        return out;
    }
    // Must be worked out before the bytes are moved away below. Without a byte order mark, text
    // with high bytes that is not valid UTF-8 is later decoded as CP1250.
    out.utf8 = has_high_byte(file_bytes) && QUtf8StringView(file_bytes).isValidUtf8();
    out.bytes = std::move(file_bytes);
    return out;
}

QStringList dxf_plan_layers(const DxfPlanText &text)
{
    QStringList layers;
    PlanPairs pairs(text);
    bool in_layer = false;
    while (pairs.next()) {
        if (pairs.at_eof())
            break;
        if (pairs.code() == 0) {
            // A layer record is opened by the pair 0/LAYER. The table's own heading carries the
            // word LAYER under code 2 and so does not count.
            in_layer = pairs.value_is_word("LAYER");
        } else if (in_layer && pairs.code() == 2) {
            layers << pairs.value_text();
            // Only the first code 2 of a record is its name. Names are listed as they come,
            // repeated ones included.
            in_layer = false;
        }
    }
    return layers;
}

std::vector<DxfChain> read_dxf_plan_chains(const DxfPlanText &text, const QString &layer, int decimals)
{
    PlanPairs pairs(text);
    ChainReader reader(pairs, layer, decimals);
    reader.read_all();
    // A member is not moved implicitly on return; std::move spares a copy of all the points.
    return std::move(reader.chains);
}

// Joins chains where the first point of one is the last point of another; none is turned round.
// The vector keeps its size, and a chain taken into another leaves an empty one at its index. For
// 0: A-B, 1: C-D, 2: B-C, chain 2 is linked behind 0, whose end becomes C, then chain 1 behind
// that: chain 0 ends as A-B-C-D, and 1 and 2 are empty.
void join_dxf_chains(std::vector<DxfChain> &chains)
{
    // A join only links the appended chain behind the one it continues; the points are
    // gathered once at the end, so that a long chain is never copied at every step.
    const std::size_t n = chains.size();
    // n, which is no valid index, stands for "no chain".
    std::vector<std::size_t> next(n, n); // the chain linked behind each one
    std::vector<std::size_t> tail(n);    // the last chain linked behind each head
    std::vector<bool> absorbed(n, false);
    // The chains by their last point (the last point of their last linked chain), each set
    // in chain order.
    std::map<PointKey, std::set<std::size_t>> by_end;
    for (std::size_t i = 0; i < n; ++i) {
        tail[i] = i;
        if (!chains[i].empty())
            by_end[key_of(chains[i].back())].insert(i);
    }
    // The key comes from the current tail, so this must run before tail is changed; otherwise the
    // entry would be sought under the wrong point.
    const auto drop_end = [&](std::size_t chain) {
        const auto at = by_end.find(key_of(chains[tail[chain]].back()));
        at->second.erase(chain);
        if (at->second.empty())
            by_end.erase(at);
    };

    // by_end holds only heads, that is chains not yet absorbed, and so a link can never close a
    // ring.
    for (std::size_t j = n; j-- > 0;) {
        if (chains[j].empty() || absorbed[j])
            continue;
        const auto found = by_end.find(key_of(chains[j].front()));
        if (found == by_end.end())
            continue;
        std::size_t k = n;
        // The lowest index wins where several chains end at the point. A closed chain finds itself
        // here and must be skipped.
        for (const std::size_t candidate : found->second)
            if (candidate != j) {
                k = candidate;
                break;
            }
        if (k == n)
            continue;
        drop_end(k);
        drop_end(j);
        next[tail[k]] = j;
        // Chain j may already have others linked behind it, so its tail is taken over, not j
        // itself.
        tail[k] = tail[j];
        absorbed[j] = true;
        by_end[key_of(chains[tail[k]].back())].insert(k);
    }

    std::vector<DxfChain> joined(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (absorbed[i] || next[i] == n) {
            if (!absorbed[i])
                joined[i] = std::move(chains[i]);
            continue;
        }
        std::size_t size = chains[i].size();
        // The shared point is counted once: three chains of two points each give 2 + 1 + 1 = 4.
        for (std::size_t c = next[i]; c != n; c = next[c])
            size += chains[c].size() - 1;
        DxfChain &out = joined[i];
        out.reserve(size);
        out.insert(out.end(), chains[i].begin(), chains[i].end());
        // The first point of each linked chain is left out, so the joint keeps the z of the chain
        // before it.
        for (std::size_t c = next[i]; c != n; c = next[c])
            out.insert(out.end(), chains[c].begin() + 1, chains[c].end());
    }
    chains = std::move(joined);
}
