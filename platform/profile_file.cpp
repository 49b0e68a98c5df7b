/*
 * Reads and edits INI files in two ways. ProfileFile keeps all lines, finds keys through an index
 * of line numbers built when first needed, and writes the text back in its own encoding.
 * ProfileSection scans the text once and keeps offsets to one section's entries, for reading only.
 * Both must tell headers, comments and entries alike, so a change of rule in one belongs in the
 * other too. Every edit of lines_ must clear places_, since the line numbers in it go stale.
 */
#include "platform/profile_file.h"

#include "platform/ini_document.h"
#include "platform/text_file.h"

#include <QSet>

#include <algorithm>

namespace platform {

ProfileFile ProfileFile::from_bytes(const QByteArray &bytes)
{
    ProfileFile file;
    const DecodedText decoded = decode_with_bom(bytes, TextEncoding::Ansi);
    file.exists_ = true;
    file.encoding_ = decoded.encoding;
    file.bom_ = decoded.bom;
    file.lines_ = split_lines(decoded.text);
    file.line_break_ = first_line_break(decoded.text);
    // Lines are held without their breaks, so a break after the last one is remembered apart.
    // Empty text counts as having one, so the first entry written to it ends its line.
    file.ends_with_break_ = decoded.text.isEmpty() || decoded.text.endsWith(QChar('\n')) ||
                            decoded.text.endsWith(QChar('\r'));
    return file;
}

namespace {

// Whether two section or key names match as their ini_fold forms do, without folding the
// common all-ASCII names (an ASCII letter folds to its small letter, nothing else to it
// but a few other letters, which take the folding path).
bool same_name(QStringView a, bool a_ascii, QStringView b, bool b_ascii)
{
    // 'S' (0x53) and 's' (0x73) both give 0x73. Equal sizes and first characters are only a quick
    // filter; compare() decides.
    if (a_ascii && b_ascii) {
        // ASCII characters alike but for case have the same value with bit 5 set: a first
        // character that differs so rules the pair out without the comparison.
        return a.size() == b.size() && (a.isEmpty() || (a.front().unicode() | 0x20) == (b.front().unicode() | 0x20))
               && a.compare(b, Qt::CaseInsensitive) == 0;
    }
    return ini_fold(a.toString()) == ini_fold(b.toString());
}

} // namespace

ProfileFile ProfileFile::load(const QString &path)
{
    const auto bytes = read_file_bytes(path);
    return bytes ? from_bytes(*bytes) : ProfileFile{};
}

const std::unordered_map<QString, ProfileFile::SectionPlaces> &ProfileFile::places() const
{
    if (places_)
        return *places_;
    std::unordered_map<QString, SectionPlaces> &out = places_.emplace();
    SectionPlaces *current = nullptr; // null inside a later section of a name already seen
    QString name;
    for (int i = 0; i < lines_.size(); ++i) {
        const QString &line = lines_.at(i);
        if (ini_section_header(line, &name)) {
            const QString folded = ini_fold(name);
            // A repeated section leaves current null, so its entries are passed over until the
            // next new name.
            current = out.count(folded) ? nullptr : &out[folded];
            if (current)
                current->header = current->last_entry = i;
            continue;
        }
        // An entry as split_ini_entry takes it: a name before "=" that is not blank.
        const qsizetype eq = current && !is_ini_comment(line) ? line.indexOf(QChar('=')) : -1;
        const QStringView key = eq < 0 ? QStringView() : QStringView(line).left(eq).trimmed();
        if (key.isEmpty())
            continue;
        // Repeated keys move this too, while comments and blank lines do not: a new key goes below
        // all entries but above the blank lines that end the section.
        current->last_entry = i;
        QString folded = ini_fold(key.toString());
        if (!current->keys.contains(folded))
            current->keys.insert(std::move(folded), i);
    }
    return out;
}

// Fields stay -1 for what is not found. An empty key asks for the section alone.
ProfileFile::Place ProfileFile::find(const QString &section, const QString &key) const
{
    Place place;
    const std::unordered_map<QString, SectionPlaces> &all = places();
    const auto found = all.find(ini_fold(section));
    if (found == all.end())
        return place;
    place.header = found->second.header;
    place.last_entry = found->second.last_entry;
    if (!key.isEmpty())
        place.key_line = found->second.keys.value(ini_fold(key), -1);
    return place;
}

std::optional<QString> ProfileFile::read(const QString &section, const QString &key) const
{
    const Place place = find(section, key);
    if (place.key_line < 0)
        return std::nullopt;
    QString entry_key, value;
    split_ini_entry(lines_.at(place.key_line), &entry_key, &value);
    value = value.trimmed();
    if (value.size() > profile_value_limit)
        value.truncate(profile_value_limit);
    return value;
}

QString ProfileFile::read(const QString &section, const QString &key, const QString &fallback) const
{
    return read(section, key).value_or(fallback);
}

bool ProfileFile::has_section(const QString &section) const { return find(section, QString()).header >= 0; }

QStringList ProfileFile::section_names() const
{
    QStringList names;
    QSet<QString> seen;
    QString name;
    for (const QString &line : lines_)
        if (ini_section_header(line, &name) && !seen.contains(ini_fold(name))) {
            seen.insert(ini_fold(name));
            names << name;
        }
    return names;
}

void ProfileFile::write(const QString &section, const QString &key, const QString &value)
{
    QString one_line = value;
    // A line break in the value would start a new line in the file, perhaps read as another entry
    // or header. CR LF becomes two spaces.
    one_line.replace(QChar('\r'), QChar(' '));
    one_line.replace(QChar('\n'), QChar(' '));
    const Place place = find(section, key);
    // Place holds plain line numbers, so it outlives the index cleared here.
    places_.reset();
    if (place.key_line >= 0) {
        QString &line = lines_[place.key_line];
        // Everything left of the first "=" keeps its spelling and blanks: writing 7 over "Size =
        // 5" gives "Size =7".
        line = line.left(line.indexOf(QChar('='))) + QChar('=') + one_line;
    } else if (place.header >= 0) {
        lines_.insert(place.last_entry + 1, key + QChar('=') + one_line);
    } else {
        lines_ << QChar('[') + section + QChar(']') << key + QChar('=') + one_line;
    }
}

void ProfileFile::remove_key(const QString &section, const QString &key)
{
    const Place place = find(section, key);
    places_.reset();
    if (place.key_line >= 0)
        lines_.removeAt(place.key_line);
}

void ProfileFile::erase_section(const QString &section)
{
    const Place place = find(section, QString());
    places_.reset();
    if (place.header < 0)
        return;
    // end is one past the section: the header goes, with comments and blank lines, up to the next
    // header of whatever name or the end of the file.
    int end = place.header + 1;
    QString name;
    while (end < lines_.size() && !ini_section_header(lines_.at(end), &name))
        ++end;
    lines_.erase(lines_.begin() + place.header, lines_.begin() + end);
}

QByteArray ProfileFile::to_bytes() const
{
    QString text = lines_.join(line_break_);
    // join() puts breaks between lines only. When no lines are left none is added, so an emptied
    // file gains no blank line.
    if (ends_with_break_ && !lines_.isEmpty())
        text += line_break_;
    return encode_with_bom(text, encoding_, bom_);
}

bool ProfileFile::save(const QString &path, QString *error) const
{
    return write_file_bytes(path, to_bytes(), error);
}

ProfileSection ProfileSection::from_bytes(const QByteArray &bytes, const QString &section)
{
    ProfileSection out;
    out.exists_ = true;
    // Kept whole, since the entries are offsets into it; offsets, unlike views, stay right when
    // the object is copied or moved.
    out.text_ = decode_with_bom(bytes, TextEncoding::Ansi).text;
    out.entries_.reserve(64);
    const QStringView text(out.text_);
    const QString wanted = section.trimmed();
    const bool section_ascii = is_ascii(wanted);
    bool inside = false; // in the first section of the name
    const qsizetype n = text.size();
    const char16_t *chars = text.utf16();
    qsizetype start = 0;
    while (start < n) {
        // The lines as split_lines cuts them: at CR, LF or CR LF; with the line's first "=".
        qsizetype end = start, eq = -1;
        for (; end < n; ++end) {
            const char16_t c = chars[end];
            // CR, LF and "=" all lie at or below "=", so one test passes over the letters.
            if (c > u'=')
                continue;
            if (c == u'\r' || c == u'\n')
                break;
            if (c == u'=' && eq < 0)
                eq = end - start;
        }
        const QStringView line = text.mid(start, end - start);
        const qsizetype line_start = start;
        // For a=1 CR LF b=2 the first line ends at 3 and the next starts at 5. After a last line
        // without a break, start passes n, which ends the loop.
        start = end + (end + 1 < n && text[end] == QChar('\r') && text[end + 1] == QChar('\n') ? 2 : 1);
        // A header, a comment or an entry, as ini_section_header, is_ini_comment and
        // split_ini_entry tell them, with the line trimmed once.
        const QStringView trimmed = line.trimmed();
        if (trimmed.size() >= 2 && trimmed.front() == QChar('[') && trimmed.back() == QChar(']')) {
            // Later sections never count: the first of the name has ended.
            if (inside)
                break;
            const QStringView name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            inside = same_name(name, is_ascii(name), wanted, section_ascii);
            continue;
        }
        if (!inside || (!trimmed.isEmpty() && trimmed.front() == QChar(';')))
            continue;
        // eq counts from the start of the untrimmed line, so the key is cut from line and not from
        // trimmed.
        const QStringView key = eq < 0 ? QStringView() : line.left(eq).trimmed();
        if (key.isEmpty())
            continue;
        // The value as read() gives it: blanks around it removed.
        qsizetype from = eq + 1, to = line.size();
        // A value of blanks alone ends with from equal to to: an empty value, which is read as
        // present.
        while (from < to && line[from].isSpace())
            ++from;
        while (to > from && line[to - 1].isSpace())
            --to;
        // A line "  Size = 5" starting at 20 gives key start 22, length 4, and value start 29,
        // length 1.
        out.entries_.push_back({line_start + (key.data() - line.data()), key.size(), line_start + from,
                                std::min<qsizetype>(to - from, profile_value_limit), is_ascii(key)});
    }
    return out;
}

ProfileSection ProfileSection::load(const QString &path, const QString &section)
{
    const auto bytes = read_file_bytes(path);
    return bytes ? from_bytes(*bytes, section) : ProfileSection{};
}

std::optional<QString> ProfileSection::read(const QString &key) const
{
    const QStringView text(text_);
    const bool ascii = is_ascii(key);
    // Entries are in file order, so the first match is the one that counts and repeated keys need
    // no filter.
    for (const Entry &entry : entries_)
        if (same_name(text.mid(entry.key_start, entry.key_length), entry.ascii_key, key, ascii))
            return text.mid(entry.value_start, entry.value_length).toString();
    return std::nullopt;
}

QString ProfileSection::read(const QString &key, const QString &fallback) const
{
    return read(key).value_or(fallback);
}

} // namespace platform
