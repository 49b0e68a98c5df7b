#include "files/settings/format/settings_write_context.h"

#include <utility>

SettingsWriteContext::SettingsWriteContext(SettingsMode mode, SettingsTarget target, QString file, QString lang)
    : mode_(mode), target_(target), file_(std::move(file)), lang_(std::move(lang))
{
}

QString SettingsWriteContext::expand(const QString &name) const
{
    QString out = name;
    return out.replace(QLatin1String("<lang>"), lang_);
}

void SettingsWriteContext::begin_section(const QString &name) { chunks_.push_back({expand(name), {}}); }

void SettingsWriteContext::begin_list_section(const QString &name)
{
    erase_section(name);
    begin_section(name);
}

void SettingsWriteContext::erase_section(const QString &name)
{
    const QString section = expand(name);
    if (!erased_.contains(section, Qt::CaseInsensitive))
        erased_ << section;
}

void SettingsWriteContext::entry(const QString &key, const QString &value)
{
    if (chunks_.empty())
        return;
    // A line break would end the entry early and turn the rest into lines of their own.
    QString one_line = value;
    one_line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    chunks_.back().entries.push_back({expand(key), one_line});
}

QStringList SettingsWriteContext::lines() const
{
    QStringList out;
    for (const SettingsChunk &chunk : chunks_) {
        out << QLatin1Char('[') + chunk.section + QLatin1Char(']');
        for (const auto &entry : chunk.entries)
            out << entry.key + QLatin1Char('=') + entry.value;
    }
    return out;
}

void SettingsWriteContext::apply_to(platform::IniDocument &document) const
{
    for (const QString &section : erased_)
        document.remove_section(section);
    for (const SettingsChunk &chunk : chunks_) {
        // An opened section is written even when empty: an empty list section says
        // "no rows", which differs from a missing one.
        document.ensure_section(chunk.section);
        for (const auto &entry : chunk.entries)
            document.set_value(chunk.section, entry.key, entry.value);
    }
}
