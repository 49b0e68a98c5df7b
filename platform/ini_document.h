#pragma once
#include "platform/name_hash.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

// Section names and keys as a document's indexes match them (the rules below): blanks
// around a name ignored, letter case ignored, so that neither the names kept nor the names
// asked for need folded copies. A name beyond ASCII is folded into a copy, which may throw:
// the functions are not noexcept, and so the indexes keep each name's hash rather than
// compute it again as they grow.
struct IniNameHash {
    std::size_t operator()(const QString &name) const;
};
struct IniNameEqual {
    bool operator()(const QString &a, const QString &b) const;
};

// An INI text held in memory as the program's readers see it:
// - a line "[name]" (blanks around allowed) opens a section; the name is trimmed;
// - a line "key=value" is an entry of the current section: the key is the text before the
//   first "=", trimmed; the value the text after it, left-trimmed;
// - lines before the first section, lines starting with ";", lines without "=" and lines
//   with an empty key are ignored; a leading byte-order mark is skipped;
// - section names and keys match regardless of letter case and of blanks around the name
//   asked for;
// - a section that occurs again continues the earlier one; of two equal keys the later
//   value wins (the entry keeps the place of the first);
// - a present key with an empty value is the empty text; only a missing key is nullopt.
// Sections and entries keep their order. Lookups are hashed, so large files stay fast.
class IniDocument {
public:
    struct Entry {
        QString key;
        QString value;
        bool operator==(const Entry &) const = default;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
        bool operator==(const Section &) const = default;
    };

    static IniDocument parse(const QString &text);
    static IniDocument parse_lines(const QStringList &lines);
    // Adds one line of an INI text to the document being read.
    void read_line(QStringView line);

    std::optional<QString> value(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &fallback) const;
    bool has_section(const QString &section) const;
    bool has_key(const QString &section, const QString &key) const;

    // Sets a value in place, or appends the key (and the section) at the end.
    void set_value(const QString &section, const QString &key, const QString &value);
    bool remove_key(const QString &section, const QString &key);
    bool remove_section(const QString &section);
    // Appends an empty section unless the document has it already.
    void ensure_section(const QString &section);

    const std::vector<Section> &sections() const { return sections_; }
    const Section *section(const QString &name) const;
    QStringList section_names() const;
    QStringList keys(const QString &section) const;

    // "[name]" lines followed by "key=value" lines, an empty line between sections. A line
    // break inside a value is written as a blank so that the text stays well formed.
    QStringList to_lines() const;
    // to_lines() each ended by "\r\n".
    QString to_text() const;

    bool operator==(const IniDocument &other) const { return sections_ == other.sections_; }

private:
    int section_slot(const QString &name) const;
    int add_section(const QString &name);
    void reindex_keys(int slot);

    std::vector<Section> sections_;
    using Index = std::unordered_map<QString, int, IniNameHash, IniNameEqual>;
    Index section_index_;          // name -> slot
    std::vector<Index> key_index_; // per slot: key -> entry
    int reading_ = -1;                           // the section read_line() adds to
};

// The form of a section name or key used for matching: blanks around it dropped (a name
// read from a file never has them, and the profile functions look a name up so), letter
// case ignored.
QString ini_fold(const QString &name);

// Splits an entry line into key and value by the rules above; false when it is no entry.
bool split_ini_entry(QStringView line, QString *key, QString *value);
// The value of an entry from the text after its "=": without the spaces that begin it.
QString ini_entry_value(QStringView after_equals);
// The section name of a "[name]" line; false when the line opens no section.
bool ini_section_header(QStringView line, QString *name);
// True for lines the reader skips outright (comments).
bool is_ini_comment(QStringView line);
// Whether every character of `text` is ASCII: such names match by their A-Z case alone.
bool is_ascii(QStringView text);

} // namespace platform
