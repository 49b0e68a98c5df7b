#pragma once
#include "files/settings/format/settings_mode.h"
#include "platform/ini_document.h"

#include <QString>
#include <QStringList>

#include <optional>

// What a block reader sees of one reading of a settings, project or estimate file: the
// file's sections in memory, the mode, the file's path and the language of the
// language-bound sections. Section and key names may hold "<lang>", which stands for
// the lower-case language name ("polski", "english").
class SettingsReadContext {
public:
    SettingsReadContext(const platform::IniDocument &document, SettingsMode mode, QString file, QString lang);

    const platform::IniDocument &document() const { return document_; }
    SettingsMode mode() const { return mode_; }
    const QString &file() const { return file_; }
    const QString &lang() const { return lang_; }

    // The name with "<lang>" replaced by the language name.
    QString expand(const QString &name) const;
    // The value of a key (empty when present without a value); nullopt when missing.
    std::optional<QString> value(const QString &section, const QString &key) const;
    bool has_section(const QString &section) const;
    bool has_key(const QString &section, const QString &key) const;

    // A value that does not convert: the key took its default. The reader names every
    // such key in one warning at the end of the reading.
    void report_malformed(const QString &section, const QString &key);
    // "section/key" of every malformed value, in reading order.
    const QStringList &malformed() const { return malformed_; }

private:
    const platform::IniDocument &document_;
    SettingsMode mode_;
    QString file_;
    QString lang_;
    QStringList malformed_;
};
