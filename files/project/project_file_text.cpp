#include "files/project/project_file_text.h"

#include "platform/ini_document.h"
#include "platform/ini_file.h"

#include <cstdint>
#include <cstring>

namespace {
// The key of an entry line, as platform::split_ini_entry() finds it, without copying the
// value (node-column lines are long).
bool entry_key(QStringView line, QString *key)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    const QStringView k = line.left(eq).trimmed();
    if (k.isEmpty())
        return false;
    *key = k.toString();
    return true;
}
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

// The 1-based line (counted as split_lines counts: CR LF, CR or LF end a line) of
// the first byte that is no part of well-formed UTF-8; 0 when all are.
int invalid_utf8_line(const QByteArray &bytes)
{
    const auto *begin = reinterpret_cast<const unsigned char *>(bytes.constData());
    const unsigned char *end = begin + bytes.size();
    const unsigned char *s = begin;
    while (s < end) {
        // Runs of ASCII, eight bytes at a time.
        while (end - s >= 8) {
            std::uint64_t word;
            std::memcpy(&word, s, 8);
            if (word & 0x8080808080808080ULL)
                break;
            s += 8;
        }
        if (s == end)
            break;
        if (*s < 0x80) {
            ++s;
            continue;
        }
        const int length = utf8_sequence_length(s, end);
        if (length == 0)
            break;
        s += length;
    }
    if (s >= end)
        return 0;
    int line = 1;
    for (const unsigned char *c = begin; c < s; ++c)
        if (*c == '\n' || (*c == '\r' && !(c + 1 < end && c[1] == '\n')))
            ++line;
    return line;
}
} // namespace

ProjectFileText ProjectFileText::from_bytes(const QByteArray &bytes)
{
    const platform::DecodedText decoded = platform::decode_ini_bytes(bytes);
    ProjectFileText file = from_text(decoded.text);
    file.encoding_ = decoded.encoding;
    if (decoded.encoding == platform::TextEncoding::Utf8)
        file.first_invalid_utf8_line_ = invalid_utf8_line(bytes);
    return file;
}

ProjectFileText ProjectFileText::from_text(const QString &text)
{
    ProjectFileText file;
    file.ends_with_line_break_ = text.isEmpty() || text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'));
    file.lines_ = platform::split_lines(text);
    if (!file.lines_.isEmpty() && file.lines_.front().startsWith(QChar(0xFEFF)))
        file.lines_.front().remove(0, 1);
    file.index_lines();
    return file;
}

void ProjectFileText::index_lines()
{
    SectionIndex *current = nullptr;
    QString name, key;
    for (int i = 0; i < lines_.size(); ++i) {
        const QStringView line(lines_.at(i));
        if (platform::is_ini_comment(line))
            continue;
        if (platform::ini_section_header(line, &name)) {
            if (!runs_.empty())
                runs_.back().end = i;
            runs_.push_back({name, i, int(lines_.size())});
            current = &sections_[platform::ini_fold(name)];
            if (current->header < 0)
                current->header = i;
            continue;
        }
        if (current && entry_key(line, &key))
            current->keys.insert(platform::ini_fold(key), i);
    }
}

const ProjectFileText::SectionIndex *ProjectFileText::find(const QString &section) const
{
    const auto it = sections_.constFind(platform::ini_fold(section));
    return it == sections_.constEnd() ? nullptr : &it.value();
}

bool ProjectFileText::has_section(const QString &section) const { return find(section) != nullptr; }

bool ProjectFileText::has_key(const QString &section, const QString &key) const
{
    const SectionIndex *s = find(section);
    return s && s->keys.contains(platform::ini_fold(key));
}

std::optional<ProjectFileText::Value> ProjectFileText::value(const QString &section, const QString &key) const
{
    const SectionIndex *s = find(section);
    if (!s)
        return std::nullopt;
    const auto it = s->keys.constFind(platform::ini_fold(key));
    if (it == s->keys.constEnd())
        return std::nullopt;
    QString found_key, found_value;
    platform::split_ini_entry(lines_.at(it.value()), &found_key, &found_value);
    return Value{found_value, it.value() + 1};
}

int ProjectFileText::key_count(const QString &section) const
{
    const SectionIndex *s = find(section);
    return s ? int(s->keys.size()) : 0;
}

std::optional<ProjectFileText::Value> ProjectFileText::column_line(const QString &section, const QString &key,
                                                                   int window) const
{
    const auto view = column_view(section, key, window);
    if (!view)
        return std::nullopt;
    return Value{view->text.toString(), view->line};
}

std::optional<ProjectFileText::ValueView> ProjectFileText::column_view(const QString &section, const QString &key,
                                                                       int window) const
{
    const SectionIndex *s = find(section);
    if (!s)
        return std::nullopt;
    const QString prefix = key + QLatin1Char('=');
    const int last = std::min<int>(s->header + window, int(lines_.size()) - 1);
    QString name;
    for (int i = s->header; i <= last; ++i) {
        const QString &line = lines_.at(i);
        if (i > s->header && platform::ini_section_header(line, &name))
            break;
        if (line.startsWith(prefix))
            return ValueView{QStringView(line).mid(prefix.size()), i + 1};
    }
    return std::nullopt;
}
