#include "files/project/kept_lines.h"

#include "files/project/project_file.h"
#include "files/project/project_file_format.h"
#include "platform/ini_document.h"
#include "platform/parallel.h"

#include <QSet>

#include <algorithm>

KeptLines kept_lines;

namespace {

// The folded key of an entry line; the whole trimmed line for a line without "=".
QString folded_key(const QString &line)
{
    QString key, value;
    if (!platform::split_ini_entry(line, &key, &value))
        key = line.trimmed();
    return platform::ini_fold(key);
}

// The number of a section name made of `stem` and a number written as the writer writes
// it ("p12" gives 12; "p012", "p" and "p1a" give -1, as do numbers past 999999).
int section_number(const QString &name, const QString &stem)
{
    const qsizetype digits = name.size() - stem.size();
    if (!name.startsWith(stem, Qt::CaseInsensitive) || digits < 1 || digits > 6)
        return -1;
    if (digits > 1 && name.at(stem.size()) == QLatin1Char('0'))
        return -1;
    for (qsizetype i = stem.size(); i < name.size(); ++i)
        if (name.at(i) < QLatin1Char('0') || name.at(i) > QLatin1Char('9'))
            return -1;
    return name.mid(stem.size()).toInt();
}

// The index of a profile section name ("p12" gives 12); -1 for another name.
int profile_index(const QString &name) { return section_number(name, QStringLiteral("p")); }

bool is_node_column_key(const QString &folded)
{
    static const QSet<QString> keys = [] {
        QSet<QString> folded_keys;
        for (const NodeColumn &column : node_columns)
            folded_keys.insert(platform::ini_fold(QLatin1String(column.key)));
        return folded_keys;
    }();
    return keys.contains(folded);
}

bool kept_line(const QString &line)
{
    return !line.trimmed().isEmpty() && !platform::is_ini_comment(line);
}

bool ends_in_digit(const QString &folded) { return !folded.isEmpty() && folded.back().isDigit(); }

// Below this many profiles their lines are gone through in less time than a thread takes
// to start.
constexpr size_t profiles_worth_a_thread = 64;

// folded_key() of a line of the file read, without decoding a node-column line's value.
QString folded_key_of(const ProjectFileText &file, int i)
{
    return platform::ini_fold(file.kind(i) == ProjectFileText::LineKind::entry ? file.key(i) : file.line(i).trimmed());
}

// Of a profile's lines, the node columns and the end line are read, and keys ending in a
// digit are the entries of its lists, which the writer writes in full: none of them would
// ever be written back.
void add_lines(QStringList &to, const ProjectFileText &file, int from, int end, const QString &section, bool profile)
{
    using Kind = ProjectFileText::LineKind;
    static const QString end_key = platform::ini_fold(end_announcement_key);
    // A key the reader reads and the writer writes elsewhere: kept, it would come back
    // beside the written one, and a bad value of it would be reported again at every opening.
    static const QString moved_key = platform::ini_fold(main_pipe_system_key);
    const bool moved_key_section = platform::ini_fold(section) == platform::ini_fold(old_main_pipe_system_section);
    for (int i = from; i < end; ++i) {
        if (file.kind(i) == Kind::blank || file.kind(i) == Kind::comment)
            continue;
        const QString key = folded_key_of(file, i);
        if (profile && (ends_in_digit(key) || is_node_column_key(key) || key == end_key))
            continue;
        if (moved_key_section && key == moved_key)
            continue;
        to << file.line(i);
    }
}

// What the writer wrote: folded section name -> folded keys it wrote there, and the
// section names in the order of their first header.
struct WrittenSections {
    QHash<QString, QSet<QString>> keys;
    QStringList order; // as the writer spells them
};

WrittenSections written_sections(const QStringList &lines)
{
    WrittenSections written;
    QSet<QString> *current = nullptr;
    QString name;
    for (const QString &line : lines) {
        if (platform::ini_section_header(line, &name)) {
            const QString folded = platform::ini_fold(name);
            if (!written.keys.contains(folded))
                written.order << name;
            current = &written.keys[folded];
            continue;
        }
        if (current && kept_line(line))
            current->insert(folded_key(line));
    }
    return written;
}

// `owned`: a list section of the writer's, whose numbered entries are its own even when
// it wrote none.
void append_section(const QString &name, const QStringList &kept, const QHash<QString, QSet<QString>> &written,
                    QStringList &out, bool owned = false)
{
    const auto it = written.constFind(platform::ini_fold(name));
    const bool is_written = it != written.constEnd();
    if (!is_written && section_number(name, QStringLiteral("pipe")) > 0)
        return;
    QStringList lines;
    for (const QString &line : kept) {
        const QString key = folded_key(line);
        const bool key_written = is_written && it->contains(key);
        if ((!is_written && !owned) || (!key_written && !ends_in_digit(key)))
            lines << line;
    }
    if (lines.isEmpty())
        return;
    out << QLatin1Char('[') + name + QLatin1Char(']');
    out << lines;
}

} // namespace

bool KeptLines::empty() const
{
    return sections.empty()
           && std::all_of(profiles.begin(), profiles.end(), [](const auto &profile) { return profile.second.isEmpty(); });
}

KeptLines kept_lines_of(const ProjectFileText &file, const std::vector<odcinek> &profiles)
{
    KeptLines kept;
    for (const odcinek &o : profiles)
        kept.profiles.emplace_back(o.idp, QStringList());
    // The runs of each profile read, in file order (a section that occurs again continues
    // the earlier one): a large project's are gone through on several cores at once.
    std::vector<std::vector<const ProjectFileText::SectionRun *>> profile_runs(profiles.size());
    QHash<QString, size_t> section_at; // folded name -> index in kept.sections
    for (const ProjectFileText::SectionRun &run : file.runs()) {
        if (is_info_table_section(run.name) || platform::ini_fold(run.name) == platform::ini_fold(end_section))
            continue;
        const int index = profile_index(run.name);
        if (index >= 0) {
            if (size_t(index) < profiles.size())
                profile_runs[size_t(index)].push_back(&run);
            continue;
        }
        const QString folded = platform::ini_fold(run.name);
        if (!section_at.contains(folded)) {
            section_at.insert(folded, kept.sections.size());
            kept.sections.emplace_back(run.name, QStringList());
        }
        add_lines(kept.sections[section_at.value(folded)].second, file, run.header + 1, run.end, run.name, false);
    }
    platform::for_each_index(
        profiles.size(),
        [&](size_t i) {
            for (const ProjectFileText::SectionRun *run : profile_runs[i])
                add_lines(kept.profiles[i].second, file, run->header + 1, run->end, run->name, true);
        },
        profiles.size() >= profiles_worth_a_thread ? platform::file_work_threads : 1);
    std::erase_if(kept.sections, [](const auto &section) { return section.second.isEmpty(); });
    return kept;
}

void append_kept_lines(const KeptLines &kept, const std::vector<odcinek> &profiles, QStringList &lines,
                       const QStringList &list_sections)
{
    if (kept.empty())
        return;
    const WrittenSections written = written_sections(lines);
    QStringList out;
    std::vector<bool> used(kept.profiles.size(), false);
    for (size_t i = 0; i < profiles.size(); ++i) {
        for (size_t k = 0; k < kept.profiles.size(); ++k) {
            if (used[k] || kept.profiles[k].first != profiles[i].idp)
                continue;
            used[k] = true;
            append_section(profile_section_name(int(i)), kept.profiles[k].second, written.keys, out);
            break;
        }
    }
    // The kept lines of the sections the writer wrote follow in the writer's order, the
    // other sections after them in the order of the file read: a file read again gives its
    // sections in the order they were written, so writing it again gives the same file.
    QHash<QString, size_t> kept_at; // folded name -> index in kept.sections
    for (size_t i = 0; i < kept.sections.size(); ++i)
        kept_at.insert(platform::ini_fold(kept.sections[i].first), i);
    for (const QString &name : written.order) {
        const auto it = kept_at.constFind(platform::ini_fold(name));
        if (it != kept_at.constEnd())
            append_section(name, kept.sections[*it].second, written.keys, out);
    }
    for (const auto &[name, section_lines] : kept.sections)
        if (!written.keys.contains(platform::ini_fold(name)))
            append_section(name, section_lines, written.keys, out,
                           list_sections.contains(name, Qt::CaseInsensitive));
    lines << out;
}
