/*
 * Answers lookups in one document held by reference, replacing "<lang>" in section and key names
 * before each call, and gathers the names of values that failed to convert. The document must
 * outlive the context.
 */
#include "files/settings/format/settings_read_context.h"

#include <utility>

SettingsReadContext::SettingsReadContext(const platform::IniDocument &document, SettingsMode mode, QString file,
                                         QString lang)
    : document_(document), mode_(mode), file_(std::move(file)), lang_(std::move(lang))
{
}

QString SettingsReadContext::expand(const QString &name) const
{
    // replace() changes the string in place, hence the copy.
    QString out = name;
    return out.replace(QLatin1String("<lang>"), lang_);
}

std::optional<QString> SettingsReadContext::value(const QString &section, const QString &key) const
{
    return document_.value(expand(section), expand(key));
}

bool SettingsReadContext::has_section(const QString &section) const { return document_.has_section(expand(section)); }

bool SettingsReadContext::has_key(const QString &section, const QString &key) const
{
    return document_.has_key(expand(section), expand(key));
}

void SettingsReadContext::report_malformed(const QString &section, const QString &key)
{
    const QString name = expand(section) + QLatin1Char('/') + expand(key);
    // Compares expanded names, so a key reported twice is listed once, at its first place.
    if (!malformed_.contains(name))
        malformed_ << name;
}
