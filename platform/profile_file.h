#pragma once
#include "platform/text_encoding.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

// Key-by-key access to an INI file as the system's private-profile functions give it (the
// object files and the cost library files are read and written so):
// - section and key names match regardless of letter case; the first section of a name and
//   the first key of a name in it count, later ones are kept but never read;
// - a value is the text after the first "=", blanks around it removed, cut at
//   profile_value_limit characters;
// - a write replaces the value on the key's own line, or adds "key=value" after the last
//   entry of the section, or appends the section at the end; every other line (comments,
//   blank lines, unknown keys and sections) stays as it was, byte for byte;
// - the text is Windows-1250 unless a byte-order mark says otherwise; a file keeps its
//   encoding, its mark and its line breaks when written back; a new file is Windows-1250
//   with CR LF. Characters Windows-1250 lacks are written as "?".
class ProfileFile {
public:
    // A missing or unreadable file gives an empty one (exists() false): every key reads
    // its default, and the first write creates it.
    static ProfileFile load(const QString &path);
    static ProfileFile from_bytes(const QByteArray &bytes);

    bool exists() const { return exists_; }
    std::optional<QString> read(const QString &section, const QString &key) const;
    QString read(const QString &section, const QString &key, const QString &fallback) const;
    bool has_section(const QString &section) const;
    // The names of the sections in file order, each once (at its first header), as the
    // system lists them.
    QStringList section_names() const;

    void write(const QString &section, const QString &key, const QString &value);
    // Removes the key's line from the section (as writing no value does): the first key of
    // the name, the one a read gives. Nothing when the key is missing.
    void remove_key(const QString &section, const QString &key);
    // Removes the first section of the name: its header and every line up to the next one.
    void erase_section(const QString &section);

    QByteArray to_bytes() const;
    // Writes the whole file at once (platform/text_file.h); false with *error on failure,
    // the file on disk then unchanged.
    bool save(const QString &path, QString *error = nullptr) const;

private:
    struct Place {
        int header = -1;      // line of the section's first "[name]"
        int key_line = -1;    // line of the key in that section
        int last_entry = -1;  // last entry (or the header) of that section
    };
    Place find(const QString &section, const QString &key) const;
    // Where each section's header, last entry and keys stand (folded names), made at the
    // first look-up after a change, so that reading k keys costs one pass, not k passes.
    struct SectionPlaces {
        int header = -1;
        int last_entry = -1;
        QHash<QString, int> keys; // the first line of each key name
    };
    const std::unordered_map<QString, SectionPlaces> &places() const;

    QStringList lines_;
    mutable std::optional<std::unordered_map<QString, SectionPlaces>> places_;
    TextEncoding encoding_ = TextEncoding::Ansi;
    bool bom_ = false;
    bool exists_ = false;
    QString line_break_ = QStringLiteral("\r\n");
    bool ends_with_break_ = true;
};

// One section of a profile file read as ProfileFile reads it (the first section of the
// name, the first key of each name, values trimmed and cut at profile_value_limit), taken in
// one pass that keeps only that section's entries: for a scan that looks at a few keys of
// many files and writes none.
class ProfileSection {
public:
    // A missing or unreadable file gives an empty section (exists() false).
    static ProfileSection load(const QString &path, const QString &section);
    static ProfileSection from_bytes(const QByteArray &bytes, const QString &section);

    bool exists() const { return exists_; }
    std::optional<QString> read(const QString &key) const;
    QString read(const QString &key, const QString &fallback) const;

private:
    struct Entry {
        qsizetype key_start = 0, key_length = 0;
        qsizetype value_start = 0, value_length = 0;
        bool ascii_key = true;
    };
    QString text_;
    std::vector<Entry> entries_; // in file order
    bool exists_ = false;
};

// The longest value a read gives (the system's buffer of 2048 characters).
inline constexpr int profile_value_limit = 2047;

} // namespace platform
