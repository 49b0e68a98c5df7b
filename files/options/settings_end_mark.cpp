/*
 * Keeps "[koniec]" the last line of settings text and tells whether a text that announces this
 * line still ends with it. mark_settings_end edits a plain list of lines: a whole document is
 * turned into lines for it and parsed again, while a key-by-key update hands it to
 * platform::update_ini_keys as a callback. The check takes the announcement from the parsed
 * document but the ending from the raw text.
 */
#include "files/options/settings_end_mark.h"

#include "files/options/settings_file_check.h"
#include "platform/ini_file.h"

#include <functional>

namespace {

const QString format_section = QStringLiteral("format");
const QString end_key = QStringLiteral("ends_with");
const QString settings_end_section = QStringLiteral("koniec");

// `section` is compared as it stands with the folded name, so the constants passed in must already
// be in folded form.
bool opens(QStringView line, const QString &section)
{
    QString name;
    return platform::ini_section_header(line, &name) && platform::ini_fold(name) == section;
}

qsizetype first_section(const QStringList &lines, qsizetype from = 0)
{
    QString name;
    for (qsizetype i = from; i < lines.size(); ++i)
        if (platform::ini_section_header(lines.at(i), &name))
            return i;
    return -1;
}

// Whether the section opened at line `header` holds an entry before the next section.
bool holds_entries(const QStringList &lines, qsizetype header)
{
    QString key, value;
    for (qsizetype i = header + 1; i < lines.size(); ++i) {
        if (platform::ini_section_header(lines.at(i), &key))
            return false;
        // Comments are no entries: an end line followed by comments alone is still removed, and
        // they then fall to the block before it.
        if (!platform::is_ini_comment(lines.at(i)) && platform::split_ini_entry(lines.at(i), &key, &value))
            return true;
    }
    return false;
}

// Moves the first [format] section, with its lines up to the next section, before the
// first section of the file.
void move_format_first(QStringList &lines)
{
    const qsizetype first = first_section(lines);
    qsizetype format = -1;
    for (qsizetype i = first; i >= 0 && i < lines.size() && format < 0; ++i)
        if (opens(lines.at(i), format_section))
            format = i;
    // Covers a file without sections, one without [format] (-1) and one that has it first already.
    // Past this point first < format, so taking the run out leaves the insertion index valid.
    if (first < 0 || format <= first)
        return;
    const qsizetype next = first_section(lines, format + 1);
    const qsizetype end = next < 0 ? lines.size() : next;
    QStringList run = lines.mid(format, end - format);
    lines.remove(format, end - format);
    if (!run.last().trimmed().isEmpty())
        run << QString();
    for (qsizetype i = 0; i < run.size(); ++i)
        lines.insert(first + i, run.at(i));
}

} // namespace

void mark_settings_end(QStringList &lines)
{
    // The end lines written before; a block of that name that holds keys (of a file
    // someone else wrote) stays, so that its keys do not fall into the block before it.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (opens(lines.at(i), settings_end_section) && !holds_entries(lines, i))
            lines.removeAt(i);
    platform::update_ini_lines(lines, {format_section, end_key, QLatin1Char('[') + settings_end_section + QLatin1Char(']')});
    move_format_first(lines);
    // Together with the blank line added below when there is none, this leaves one blank line
    // before the end line, so repeated saves do not make the file grow.
    while (lines.size() > 1 && lines.last().trimmed().isEmpty() && lines.at(lines.size() - 2).trimmed().isEmpty())
        lines.removeLast();
    if (!lines.last().trimmed().isEmpty())
        lines << QString();
    lines << QLatin1Char('[') + settings_end_section + QLatin1Char(']');
}

platform::IniDocument settings_document_with_end(const platform::IniDocument &document)
{
    QStringList lines = document.to_lines();
    mark_settings_end(lines);
    return platform::IniDocument::parse_lines(lines);
}

bool update_settings_keys(const QString &plik, const std::vector<platform::IniKeyUpdate> &updates,
                          DamagedSettingsEnd damaged, QString *error)
{
    // Judged before the update, on the file as it stands on disk. A missing file counts as
    // undamaged, so a new one gets its end line.
    const bool mark = damaged == DamagedSettingsEnd::mended || !settings_file_damage(plik);
    return platform::update_ini_keys(plik, updates, error, platform::TextEncoding::Utf8,
                                     mark ? std::function<void(QStringList &)>(mark_settings_end) : nullptr);
}

bool settings_end_announced(const platform::IniDocument &document)
{
    return document.has_key(format_section, end_key);
}

bool settings_end_missing(const platform::IniDocument &document, QStringView text)
{
    if (!settings_end_announced(document))
        return false;
    // The last line that holds anything.
    qsizetype end = text.size();
    // Walks back line by line, with \r and \n each ending a line: in "[koniec]\r\n" `end` goes 10,
    // 9, 8, the first two lines are empty and the third is the end line.
    while (end > 0) {
        qsizetype start = end;
        while (start > 0 && text[start - 1] != QLatin1Char('\n') && text[start - 1] != QLatin1Char('\r'))
            --start;
        const QStringView line = text.mid(start, end - start).trimmed();
        if (!line.isEmpty())
            return !opens(line, settings_end_section);
        end = start - 1;
    }
    return true;
}

bool settings_end_present(const platform::IniDocument &document)
{
    return document.has_section(settings_end_section);
}
