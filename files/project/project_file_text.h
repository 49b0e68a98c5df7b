#pragma once
#include "platform/name_hash.h"
#include "platform/text_encoding.h"

#include <QByteArray>
#include <QString>
#include <unordered_map>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// A project file's text held as its UTF-8 bytes cut into lines, with the INI lookups the
// project reader needs and the line number of every value (for messages). Sections and
// keys match regardless of letter case; a section that occurs again continues the earlier
// one; of two equal keys the later wins; lines before the first section and comment lines
// are ignored.
//
// The bytes are held once: a file in valid UTF-8 (the writer's form) as it was read, any
// other (ANSI, UTF-16, or UTF-8 with bytes that are no UTF-8) decoded and held as the
// UTF-8 of its decoded text. A line is decoded only where it is asked for, so the long
// node-column lines are read as bytes, cell by cell.
class ProjectFileText {
public:
    struct Value {
        QString text;
        int line = 0; // 1-based line of the file
    };
    // A run of lines from a section header up to the next one.
    struct SectionRun {
        QString name;   // as written
        int header = 0; // index of the header line
        int end = 0;    // index one past the run's last line
    };
    enum class LineKind : uint8_t {
        blank,   // nothing but white space
        comment, // ";" first
        header,  // "[name]"
        entry,   // "key=value" with a key
        other,   // anything else ("=value" or text without "=")
    };

    // Decodes the bytes by the [format] utf probe (a byte-order mark is skipped).
    static ProjectFileText from_bytes(const QByteArray &bytes);
    static ProjectFileText from_text(const QString &text);

    platform::TextEncoding encoding() const { return encoding_; }
    // False when the text's last line has no line break after it (a cut inside a line);
    // true for an empty text.
    bool ends_with_line_break() const { return ends_with_line_break_; }
    int line_count() const { return int(lines_.size()); }
    // Line i (0-based), decoded.
    QString line(int i) const;
    LineKind kind(int i) const { return lines_[size_t(i)].kind; }
    // The key of an entry line, as written (trimmed); empty for a line of another kind.
    QString key(int i) const;
    // The 1-based line of the first byte sequence that is no UTF-8 in a text decoded as
    // UTF-8 (each such byte reads as U+FFFD); 0 when there is none or the text is ANSI.
    int first_invalid_utf8_line() const { return first_invalid_utf8_line_; }
    const std::vector<SectionRun> &runs() const { return runs_; }

    bool has_section(const QString &section) const;
    bool has_key(const QString &section, const QString &key) const;
    // The value (left-trimmed) of a key; nullopt when the key is missing.
    std::optional<Value> value(const QString &section, const QString &key) const;
    // The number of distinct keys of a section.
    int key_count(const QString &section) const;

    // A node-column line: among the section's first header line and the `window` lines
    // after it, the first line that begins exactly with `key` and "=" (letter case
    // counts); its value is the rest of the line, untrimmed. The search stops at the end
    // of the file and at the next section header, so that a line of another section is
    // never taken. nullopt when there is none.
    std::optional<Value> column_line(const QString &section, const QString &key, int window) const;
    // The same as the value's UTF-8 bytes (valid while this object lives), for the long
    // node-column lines.
    struct ValueBytes {
        std::string_view utf8;
        int line = 0;
    };
    std::optional<ValueBytes> column_bytes(const QString &section, const QString &key, int window) const;

private:
    struct Line {
        qsizetype start = 0;
        qsizetype size = 0;
        LineKind kind = LineKind::blank;
    };
    // A folded key: its UTF-8 bytes in the file's own (a plain key: ASCII lower case
    // without spaces around it, as most are) or in `folded_keys_` (any other, folded).
    struct Key {
        uint32_t start = 0;
        uint32_t size = 0;
        int line = 0;       // the line of its last entry
        bool owned = false; // in `folded_keys_`
    };
    struct SectionIndex {
        int header = -1;       // first header line of the section
        std::vector<Key> keys; // sorted by their bytes, each key once (once indexed)
    };
    static ProjectFileText from_utf8(const QByteArray &utf8, qsizetype start);
    std::string_view bytes_of(int i) const;
    std::string_view bytes_of(const Key &key) const;
    void index_lines();
    Key own_key(const QString &folded, int line);
    const SectionIndex *find(const QString &section) const;
    const Key *find_key(const SectionIndex &s, const QString &key) const;

    QByteArray utf8_;
    std::string folded_keys_;
    std::vector<Line> lines_;
    platform::TextEncoding encoding_ = platform::TextEncoding::Ansi;
    bool ends_with_line_break_ = true;
    int first_invalid_utf8_line_ = 0;
    std::vector<SectionRun> runs_;
    std::unordered_map<QString, SectionIndex, NameHash> sections_; // folded name -> index
};
