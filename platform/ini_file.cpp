/*
 * Reads INI files in the encoding their bytes declare, and writes them in two ways. Reading
 * settles the encoding first, from a byte-order mark or else from the utf key of [format], then
 * decodes and parses the text. write_ini_file() builds the whole text from a document, so comments
 * are lost and the result is UTF-8. update_ini_keys() edits the lines of the existing file
 * instead, which keeps its comments, order and encoding.
 */
#include "platform/ini_file.h"

#include "platform/text_file.h"

#include <QFileInfo>

#include <array>

namespace platform {

namespace {
const QString format_section = QStringLiteral("format");
const QString utf_key = QStringLiteral("utf");

// The effective value of [format] utf in the bytes decoded as ANSI, by the reader's
// rules, decoding no more than the lines that count: the section headers and the lines
// of [format]. ANSI is one character per byte, so a line's first non-space character is
// its first byte that decodes to no space.
QString ansi_utf_flag(const QByteArray &bytes)
{
    // Built once, on the first call: for each byte value, whether it decodes to a single space
    // character.
    static const std::array<bool, 256> space = [] {
        std::array<bool, 256> table{};
        for (int b = 0; b < 256; ++b) {
            const QString c = decode(QByteArray(1, char(b)), TextEncoding::Ansi);
            table[size_t(b)] = c.size() == 1 && c.front().isSpace();
        }
        return table;
    }();
    const QString want_section = ini_fold(format_section);
    bool in_format = false;
    QString flag, name, key, value;
    const char *s = bytes.constData();
    for (const ByteLine &at : split_byte_lines(bytes)) {
        qsizetype first = at.start;
        const qsizetype end = at.start + at.size;
        while (first < end && space[static_cast<unsigned char>(s[first])])
            ++first;
        // Outside [format] only lines that begin with "[" are worth decoding, as they alone can
        // change the section; inside it, entries count too.
        if (first == end || s[first] == ';' || (s[first] != '[' && !in_format))
            continue;
        const QString line = decode(QByteArray(s + at.start, at.size), TextEncoding::Ansi);
        if (ini_section_header(line, &name))
            in_format = ini_fold(name) == want_section;
        else if (in_format && split_ini_entry(line, &key, &value) && ini_fold(key) == utf_key)
            flag = value;
    }
    // Each match overwrote the one before, so the last entry wins as in IniDocument. Trimming lets
    // "1 " count as "1".
    return flag.trimmed();
}

// A line break inside a value would split its entry in two and could even start a new section.
QString one_line(QString value)
{
    value.replace(QChar('\r'), QChar(' '));
    value.replace(QChar('\n'), QChar(' '));
    return value;
}

// Tells update_ini_lines() where to write: at key_line if the key exists, behind last_content if
// only the section does, and at the end of the file if both are -1.
struct SectionScan {
    int key_line = -1;     // last line holding the key
    int last_content = -1; // last header or entry line of the section
};

// Goes through all lines, since a section may occur again further down. Of equal keys the last is
// taken, because that is the one whose value a reader sees.
SectionScan scan_for(const QStringList &lines, const IniKeyUpdate &update)
{
    const QString want_section = ini_fold(update.section);
    const QString want_key = ini_fold(update.key);
    SectionScan scan;
    bool inside = false;
    QString name, key, value;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (is_ini_comment(line))
            continue;
        if (ini_section_header(line, &name)) {
            inside = ini_fold(name) == want_section;
            if (inside)
                scan.last_content = i;
        } else if (inside && split_ini_entry(line, &key, &value)) {
            scan.last_content = i;
            if (ini_fold(key) == want_key)
                scan.key_line = i;
        }
    }
    return scan;
}
} // namespace

// A byte-order mark outranks the flag, which is looked at only in files without one. Any flag
// value but "1" means ANSI.
TextEncoding ini_encoding(const QByteArray &bytes, bool *bom)
{
    const auto mark = sniff_bom(bytes);
    if (bom)
        *bom = mark.has_value();
    if (mark)
        return mark->encoding;
    return ansi_utf_flag(bytes) == QLatin1String("1") ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

DecodedText decode_ini_bytes(const QByteArray &bytes) { return decode_with_bom(bytes, ini_encoding(bytes)); }

IniFile parse_ini_bytes(const QByteArray &bytes)
{
    const DecodedText decoded = decode_ini_bytes(bytes);
    IniFile file;
    file.exists = true;
    file.encoding = decoded.encoding;
    file.bom = decoded.bom;
    file.document = IniDocument::parse(decoded.text);
    return file;
}

IniFile read_ini_file(const QString &path)
{
    const auto bytes = read_file_bytes(path);
    return bytes ? parse_ini_bytes(*bytes) : IniFile{};
}

bool write_ini_file(const QString &path, const IniDocument &document, QString *error)
{
    // The flag is set in a copy, so the caller's document does not gain a [format] section by
    // being written.
    IniDocument out = document;
    if (out.value(format_section, utf_key) != QStringLiteral("1"))
        out.set_value(format_section, utf_key, QStringLiteral("1"));
    return write_text_file(path, out.to_text(), TextEncoding::Utf8, true, error);
}

void update_ini_lines(QStringList &lines, const IniKeyUpdate &update)
{
    const QString value = one_line(update.value);
    const SectionScan scan = scan_for(lines, update);
    if (scan.key_line >= 0) {
        QString &line = lines[scan.key_line];
        // The key keeps its spelling and the blanks before "=", but those after it go: "Key = old"
        // becomes "Key =new". The scan accepted this line as an entry, so it does contain "=".
        line = line.left(line.indexOf(QChar('='))) + QChar('=') + value;
    } else if (scan.last_content >= 0) {
        // Goes right behind the last header or entry, so that blank lines and comments that follow
        // stay between this section and the next.
        lines.insert(scan.last_content + 1, update.key + QChar('=') + value);
    } else {
        lines << QChar('[') + update.section + QChar(']') << update.key + QChar('=') + value;
    }
}

bool update_ini_keys(const QString &path, const std::vector<IniKeyUpdate> &updates, QString *error,
                     TextEncoding new_file_encoding, const std::function<void(QStringList &)> &last_step)
{
    QStringList lines;
    QString line_break = QStringLiteral("\r\n");
    bool ends_with_break = true;
    TextEncoding encoding = new_file_encoding;
    bool bom = new_file_encoding != TextEncoding::Ansi;
    if (QFileInfo::exists(path)) {
        // An existing file that cannot be read ends the update before anything is written; going
        // on would replace its content with the new keys alone.
        const auto bytes = read_file_bytes(path, error);
        if (!bytes)
            return false;
        const DecodedText decoded = decode_ini_bytes(*bytes);
        encoding = decoded.encoding;
        bom = decoded.bom;
        const QString &text = decoded.text;
        lines = split_lines(text);
        line_break = first_line_break(text);
        // A file whose last line has no break keeps it that way; an empty one gets a break after
        // what is added.
        ends_with_break = text.isEmpty() || text.endsWith(QChar('\n')) || text.endsWith(QChar('\r'));
    } else if (encoding == TextEncoding::Utf8) {
        // With the flag in place, ini_encoding() still finds UTF-8 if the file later loses its
        // mark.
        lines << QStringLiteral("[format]") << QStringLiteral("utf=1");
    }
    // Each update scans the lines as the earlier ones left them, so two keys of a new section end
    // up under one header.
    for (const auto &update : updates)
        update_ini_lines(lines, update);
    if (last_step)
        last_step(lines);
    // The first break found in the file now joins all lines, so mixed line ends become uniform.
    QString text = lines.join(line_break);
    if (ends_with_break && !lines.isEmpty())
        text += line_break;
    return write_text_file(path, text, encoding, bom, error);
}

} // namespace platform
