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

void ProjectFileText::index_lines()
{
    SectionIndex *current = nullptr;
    QString name, key, value;
    for (int i = 0; i < int(lines_.size()); ++i) {
        Line &at = lines_[size_t(i)];
        // The first character that is no space decides the kind; only a line beginning
        // with "[" or ";", or without "=", is decoded whole.
        if (const auto k = key_part(bytes_of(i))) {
            at.kind = k->isEmpty() ? LineKind::other : LineKind::entry;
            if (current && at.kind == LineKind::entry)
                current->keys.insert_or_assign(platform::ini_fold(*k), i);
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
            if (current)
                current->keys.insert_or_assign(platform::ini_fold(key), i);
        } else {
            at.kind = text.trimmed().isEmpty() ? LineKind::blank : LineKind::other;
        }
    }
}

const ProjectFileText::SectionIndex *ProjectFileText::find(const QString &section) const
{
    const auto it = sections_.find(platform::ini_fold(section));
    return it == sections_.end() ? nullptr : &it->second;
}

bool ProjectFileText::has_section(const QString &section) const { return find(section) != nullptr; }

bool ProjectFileText::has_key(const QString &section, const QString &key) const
{
    const SectionIndex *s = find(section);
    return s && s->keys.count(platform::ini_fold(key)) > 0;
}

std::optional<ProjectFileText::Value> ProjectFileText::value(const QString &section, const QString &key) const
{
    const SectionIndex *s = find(section);
    if (!s)
        return std::nullopt;
    const auto it = s->keys.find(platform::ini_fold(key));
    if (it == s->keys.end())
        return std::nullopt;
    // The key ends at the first "=", which in UTF-8 is that byte: only the value is decoded.
    const std::string_view bytes = bytes_of(it->second);
    return Value{platform::ini_entry_value(decode_utf8(bytes.substr(bytes.find('=') + 1))), it->second + 1};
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
