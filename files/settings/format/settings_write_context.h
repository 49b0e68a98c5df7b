#pragma once
#include "files/settings/format/settings_mode.h"
#include "platform/ini_document.h"

#include <QString>
#include <QStringList>

#include <vector>

// Which writer is collecting: the whole-file writer (zapisz_opcje_ll and the options
// save) or the key-by-key update of an existing file (zapisz_opcje).
enum class SettingsTarget { whole_file, key_by_key };

// One run of section output: a "[name]" line and its entries.
struct SettingsChunk {
    QString section;
    std::vector<platform::IniDocument::Entry> entries;
};

// What block writers write into: sections and entries in order. The same output becomes
// the whole-file writer's lines or is applied to a file's sections in memory.
class SettingsWriteContext {
public:
    SettingsWriteContext(SettingsMode mode, SettingsTarget target, QString file, QString lang);

    SettingsMode mode() const { return mode_; }
    SettingsTarget target() const { return target_; }
    // The file written: the settings file, or the project or estimate file the caller
    // appends the lines to.
    const QString &file() const { return file_; }
    const QString &lang() const { return lang_; }
    // The name with "<lang>" replaced by the language name.
    QString expand(const QString &name) const;

    // Opens a section; its "[name]" line is written even when no entry follows.
    void begin_section(const QString &name);
    // Opens a section that holds a whole list (rows keyed by their index): the file's
    // section of that name is erased before the entries are stored, so that no row of an
    // earlier, longer list remains.
    void begin_list_section(const QString &name);
    // Erases the file's section without writing anything for it (a list section that is
    // written only when the list is not empty).
    void erase_section(const QString &name);
    // An entry of the section opened last (line breaks in the value become blanks);
    // ignored before any section is opened.
    void entry(const QString &key, const QString &value);

    const std::vector<SettingsChunk> &chunks() const { return chunks_; }
    const QStringList &erased_sections() const { return erased_; }

    // "[name]" lines each followed by its "key=value" lines.
    QStringList lines() const;
    // Erases the list sections, then sets every entry (an existing key keeps its place,
    // a new key is appended to its section, a new section to the end; a section opened
    // without entries is still added). Other sections and keys of the document stay as
    // they are.
    void apply_to(platform::IniDocument &document) const;

private:
    SettingsMode mode_;
    SettingsTarget target_;
    QString file_;
    QString lang_;
    std::vector<SettingsChunk> chunks_;
    QStringList erased_;
};
