#include "files/project/project_file_text.h"

#include "platform/ini_document.h"
#include "platform/ini_file.h"
#include "platform/parallel.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// UTF-8 decoded as the whole file's text is: a U+FEFF at the start stays a character.
QString decode_utf8(std::string_view bytes)
{
    // Most lines are plain ASCII, which reads the same in Latin-1, without a decoder.
    const char *const end = bytes.data() + bytes.size();
    if (platform::skip_ascii(bytes.data(), end) == end)
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

const std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The length of the well-formed UTF-8 sequence at s[0] (1 to 4), or 0 when it is none:
// overlong forms, surrogates, values beyond U+10FFFF and cut sequences included.
int utf8_sequence_length(const unsigned char *s, const unsigned char *end)
{
    const unsigned char c = s[0];
    if (c < 0x80)
        return 1;
    const auto continuation = [&](int i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return s + i < end && s[i] >= low && s[i] <= high;
    };
    if (c >= 0xC2 && c <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned char low = c == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = c == 0xED ? 0x9F : 0xBF;
        return continuation(1, low, high) && continuation(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned char low = c == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = c == 0xF4 ? 0x8F : 0xBF;
        return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
    }
    return 0;
}

// 16 when the 16 bytes at s are whole UTF-8 characters of one or two bytes: ASCII, or a
// lead byte C2 to DF followed by a continuation byte; 0 otherwise. Blocks with anything
// else (longer sequences, a character cut at the block's end) are left to the byte-wise
// check, as all are where the processor has no SSE2.
int whole_short_utf8(const unsigned char *s)
{
#if defined(__SSE2__)
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s));
    const int high = _mm_movemask_epi8(block);
    if (high == 0)
        return 16;
    const auto masked_equal = [&](int mask, int value) {
        return _mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_and_si128(block, _mm_set1_epi8(char(mask))), _mm_set1_epi8(char(value))));
    };
    const int lead = masked_equal(0xE0, 0xC0);
    const int continuation = masked_equal(0xC0, 0x80);
    const int overlong = masked_equal(0xFE, 0xC0); // C0, C1
    // The byte after a lead is the next bit of the masks; a lead in the last byte, whose
    // continuation lies past the block, fails the comparison.
    return (lead | continuation) == high && (lead << 1) == continuation && overlong == 0 ? 16 : 0;
#else
    return 0;
#endif
}

// The first byte in [s, end) that is no part of well-formed UTF-8, or end when all are.
const unsigned char *first_invalid_utf8(const unsigned char *s, const unsigned char *end)
{
    while (s < end) {
        if (end - s >= 16) {
            if (const int whole = whole_short_utf8(s)) {
                s += whole;
                continue;
            }
        }
        if (*s < 0x80) {
            ++s;
            continue;
        }
        const int length = utf8_sequence_length(s, end);
        if (length == 0)
            return s;
        s += length;
    }
    return end;
}

// The 1-based line (counted as split_lines counts: CR LF, CR or LF end a line) of
// the first byte that is no part of well-formed UTF-8; 0 when all are.
int invalid_utf8_line(const QByteArray &bytes)
{
    const auto *begin = reinterpret_cast<const unsigned char *>(bytes.constData());
    const unsigned char *end = begin + bytes.size();
    // A large file is checked in parts on several cores. The parts end after a line feed,
    // which no character of more than one byte can span, so each is checked on its own.
    constexpr qsizetype part_size = qsizetype(1) << 22;
    std::vector<const unsigned char *> part_starts{begin};
    while (end - part_starts.back() > part_size) {
        const void *lf =
            std::memchr(part_starts.back() + part_size, '\n', size_t(end - part_starts.back() - part_size));
        if (!lf)
            break;
        part_starts.push_back(static_cast<const unsigned char *>(lf) + 1);
    }
    std::vector<const unsigned char *> invalid(part_starts.size());
    platform::for_each_index(
        part_starts.size(),
        [&](size_t i) {
            const unsigned char *part_end = i + 1 < part_starts.size() ? part_starts[i + 1] : end;
            invalid[i] = first_invalid_utf8(part_starts[i], part_end);
            if (invalid[i] == part_end)
                invalid[i] = nullptr;
        },
        platform::file_work_threads);
    const auto found = std::find_if(invalid.begin(), invalid.end(), [](const unsigned char *at) { return at; });
    if (found == invalid.end())
        return 0;
    int line = 1;
    for (const unsigned char *c = begin; c < *found; ++c)
        if (*c == '\n' || (*c == '\r' && !(c + 1 < end && c[1] == '\n')))
            ++line;
    return line;
}
} // namespace

ProjectFileText ProjectFileText::from_bytes(const QByteArray &bytes)
{
    bool bom = false;
    const platform::TextEncoding encoding = platform::ini_encoding(bytes, &bom);
    const int invalid_line = encoding == platform::TextEncoding::Utf8 ? invalid_utf8_line(bytes) : 0;
    ProjectFileText file;
    if (encoding == platform::TextEncoding::Utf8 && invalid_line == 0)
        file = from_utf8(bytes, bom ? qsizetype(byte_order_mark.size()) : 0);
    else
        file = from_utf8(platform::decode_with_bom(bytes, encoding).text.toUtf8(), 0);
    file.encoding_ = encoding;
    file.first_invalid_utf8_line_ = invalid_line;
    return file;
}

ProjectFileText ProjectFileText::from_text(const QString &text) { return from_utf8(text.toUtf8(), 0); }

ProjectFileText ProjectFileText::from_utf8(const QByteArray &utf8, qsizetype start)
{
    ProjectFileText file;
    file.utf8_ = utf8;
    const QByteArrayView text = QByteArrayView(utf8).sliced(start);
    file.ends_with_line_break_ = text.isEmpty() || text.endsWith('\n') || text.endsWith('\r');
    const std::vector<platform::ByteLine> lines = platform::split_byte_lines(text);
    file.lines_.reserve(lines.size());
    for (const platform::ByteLine &line : lines)
        file.lines_.push_back({start + line.start, line.size, LineKind::blank});
    // A U+FEFF that begins the text is no part of its first line.
    if (!file.lines_.empty() && file.bytes_of(0).starts_with(byte_order_mark)) {
        file.lines_.front().start += qsizetype(byte_order_mark.size());
        file.lines_.front().size -= qsizetype(byte_order_mark.size());
    }
    file.index_lines();
    return file;
}

std::string_view ProjectFileText::bytes_of(int i) const
{
    const Line &line = lines_[size_t(i)];
    return std::string_view(utf8_.constData() + line.start, size_t(line.size));
}

QString ProjectFileText::line(int i) const { return decode_utf8(bytes_of(i)); }

namespace {
// The text before the first "=" of a line, trimmed; nullopt when there is no "=" or the
// text begins with "[" or ";", where the whole line must be seen. Node-column lines are
// long: their key is found without decoding their value.
std::optional<QString> key_part(std::string_view bytes)
{
    const size_t eq = bytes.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    QString key = decode_utf8(bytes.substr(0, eq)).trimmed();
    if (!key.isEmpty() && (key.front() == QLatin1Char('[') || key.front() == QLatin1Char(';')))
        return std::nullopt;
    return key;
}
} // namespace

QString ProjectFileText::key(int i) const
{
    if (kind(i) != LineKind::entry)
        return QString();
    // An entry line whose key begins with "[" or ";" is no header or comment only when
    // the whole line says so.
    if (const auto key = key_part(bytes_of(i)))
        return *key;
    QString key, value;
    platform::split_ini_entry(line(i), &key, &value);
    return key;
}

namespace {
bool is_ascii_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The bytes without the ASCII white space around them.
std::string_view trimmed_ascii(std::string_view bytes)
{
    while (!bytes.empty() && is_ascii_space(bytes.front()))
        bytes.remove_prefix(1);
    while (!bytes.empty() && is_ascii_space(bytes.back()))
        bytes.remove_suffix(1);
    return bytes;
}

bool all_ascii(std::string_view bytes)
{
    return platform::skip_ascii(bytes.data(), bytes.data() + bytes.size()) == bytes.data() + bytes.size();
}

bool has_upper_ascii(std::string_view bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A key as the index holds it: folded as platform::ini_fold folds, in UTF-8; an ASCII key
// without a decoder.
std::string folded_utf8(const QString &key)
{
    if (!std::all_of(key.begin(), key.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return platform::ini_fold(key).toStdString();
    const std::string ascii = key.toStdString();
    std::string folded(trimmed_ascii(ascii));
    for (char &c : folded)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return folded;
}
} // namespace

std::string_view ProjectFileText::bytes_of(const Key &key) const
{
    const char *base = key.owned ? folded_keys_.data() : utf8_.constData();
    return std::string_view(base + key.start, key.size);
}

ProjectFileText::Key ProjectFileText::own_key(const QString &folded, int line)
{
    const std::string bytes = folded.toStdString();
    Key key{uint32_t(folded_keys_.size()), uint32_t(bytes.size()), line, true};
    folded_keys_ += bytes;
    return key;
}

void ProjectFileText::index_lines()
{
    SectionIndex *current = nullptr;
    QString name, key, value;
    const auto add_key = [&](Key k) {
        if (current)
            current->keys.push_back(k);
    };
    for (int i = 0; i < int(lines_.size()); ++i) {
        Line &at = lines_[size_t(i)];
        // The first character that is no space decides the kind; only a line beginning
        // with "[" or ";", or without "=", is decoded whole. A plain key (ASCII, as nearly
        // all are) is indexed by its bytes in place.
        const std::string_view bytes = bytes_of(i);
        if (const size_t eq = bytes.find('='); eq != std::string_view::npos && all_ascii(bytes.substr(0, eq))) {
            const std::string_view k = trimmed_ascii(bytes.substr(0, eq));
            if (k.empty() || (k.front() != '[' && k.front() != ';')) {
                at.kind = k.empty() ? LineKind::other : LineKind::entry;
                if (k.empty())
                    continue;
                const auto start = std::size_t(k.data() - utf8_.constData());
                if (has_upper_ascii(k) || start > UINT32_MAX)
                    add_key(own_key(platform::ini_fold(QString::fromLatin1(k.data(), qsizetype(k.size()))), i));
                else
                    add_key(Key{uint32_t(start), uint32_t(k.size()), i, false});
                continue;
            }
        } else if (const auto k = key_part(bytes)) {
            at.kind = k->isEmpty() ? LineKind::other : LineKind::entry;
            if (at.kind == LineKind::entry)
                add_key(own_key(platform::ini_fold(*k), i));
            continue;
        }
        const QString text = line(i);
        if (platform::is_ini_comment(text)) {
            at.kind = LineKind::comment;
        } else if (platform::ini_section_header(text, &name)) {
            at.kind = LineKind::header;
            if (!runs_.empty())
                runs_.back().end = i;
            runs_.push_back({name, i, int(lines_.size())});
            current = &sections_[platform::ini_fold(name)];
            if (current->header < 0)
                current->header = i;
        } else if (platform::split_ini_entry(text, &key, &value)) {
            at.kind = LineKind::entry;
            add_key(own_key(platform::ini_fold(key), i));
        } else {
            at.kind = text.trimmed().isEmpty() ? LineKind::blank : LineKind::other;
        }
    }
    // Each key once, with the line of its last entry: of two equal keys the later wins.
    for (auto &[folded_name, section] : sections_) {
        std::vector<Key> &keys = section.keys;
        std::stable_sort(keys.begin(), keys.end(),
                         [this](const Key &a, const Key &b) { return bytes_of(a) < bytes_of(b); });
        std::size_t kept = 0;
        for (std::size_t j = 0; j < keys.size(); ++j) {
            if (kept > 0 && bytes_of(keys[kept - 1]) == bytes_of(keys[j]))
                keys[kept - 1] = keys[j];
            else
                keys[kept++] = keys[j];
        }
        keys.resize(kept);
        keys.shrink_to_fit();
    }
}

const ProjectFileText::SectionIndex *ProjectFileText::find(const QString &section) const
{
    const auto it = sections_.find(platform::ini_fold(section));
    return it == sections_.end() ? nullptr : &it->second;
}

const ProjectFileText::Key *ProjectFileText::find_key(const SectionIndex &s, const QString &key) const
{
    const std::string folded = folded_utf8(key);
    const auto it = std::lower_bound(s.keys.begin(), s.keys.end(), std::string_view(folded),
                                     [this](const Key &k, std::string_view wanted) { return bytes_of(k) < wanted; });
    return it != s.keys.end() && bytes_of(*it) == folded ? &*it : nullptr;
}

bool ProjectFileText::has_section(const QString &section) const { return find(section) != nullptr; }

bool ProjectFileText::has_key(const QString &section, const QString &key) const
{
    const SectionIndex *s = find(section);
    return s && find_key(*s, key);
}

std::optional<ProjectFileText::Value> ProjectFileText::value(const QString &section, const QString &key) const
{
    const SectionIndex *s = find(section);
    if (!s)
        return std::nullopt;
    const Key *found = find_key(*s, key);
    if (!found)
        return std::nullopt;
    // The key ends at the first "=", which in UTF-8 is that byte: only the value is decoded.
    const std::string_view bytes = bytes_of(found->line);
    return Value{platform::ini_entry_value(decode_utf8(bytes.substr(bytes.find('=') + 1))), found->line + 1};
}

int ProjectFileText::key_count(const QString &section) const
{
    const SectionIndex *s = find(section);
    return s ? int(s->keys.size()) : 0;
}

std::optional<ProjectFileText::Value> ProjectFileText::column_line(const QString &section, const QString &key,
                                                                   int window) const
{
    const auto found = column_bytes(section, key, window);
    if (!found)
        return std::nullopt;
    return Value{decode_utf8(found->utf8), found->line};
}

std::optional<ProjectFileText::ValueBytes> ProjectFileText::column_bytes(const QString &section, const QString &key,
                                                                         int window) const
{
    const SectionIndex *s = find(section);
    if (!s)
        return std::nullopt;
    const QByteArray prefix = key.toUtf8() + '=';
    const std::string_view wanted(prefix.constData(), size_t(prefix.size()));
    const int last = std::min<int>(s->header + window, int(lines_.size()) - 1);
    for (int i = s->header; i <= last; ++i) {
        if (i > s->header && kind(i) == LineKind::header)
            break;
        const std::string_view bytes = bytes_of(i);
        if (bytes.starts_with(wanted))
            return ValueBytes{bytes.substr(wanted.size()), i + 1};
    }
    return std::nullopt;
}
