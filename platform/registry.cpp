/*
 * Keeps named strings under key paths, either in an INI file that is read from disk again on each
 * call or in a map in memory. An installed implementation wins; otherwise a single shared
 * IniRegistry is given a freshly looked-up path each time it is requested, so a reference kept
 * from an earlier request follows a changed folder.
 */
#include "platform/registry.h"

#include "platform/ini_file.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {
Registry *installed_registry = nullptr;

// Folding both parts makes lookups ignore case: "Software\A" with "Dir" becomes "software\a|dir".
QString fake_key(const QString &key_path, const QString &name)
{
    return key_path.toCaseFolded() + QChar('|') + name.toCaseFolded();
}
} // namespace

Registry &registry()
{
    if (installed_registry)
        return *installed_registry;
    static IniRegistry standard{QString()};
    standard = IniRegistry(user_config_folder() + QStringLiteral("/registry.ini"));
    return standard;
}

void set_registry(Registry *implementation) { installed_registry = implementation; }

std::optional<QString> IniRegistry::read_string(const QString &key_path, const QString &name)
{
    return read_ini_file(file_).document.value(key_path, name);
}

bool IniRegistry::write_string(const QString &key_path, const QString &name, const QString &value)
{
    if (!QDir().mkpath(QFileInfo(file_).absolutePath()))
        return false;
    // The whole document is loaded first because the file is rewritten whole; the other values
    // would be lost otherwise.
    IniFile ini = read_ini_file(file_);
    ini.document.set_value(key_path, name, value);
    return write_ini_file(file_, ini.document);
}

std::optional<QString> FakeRegistry::read_string(const QString &key_path, const QString &name)
{
    const auto found = values.constFind(fake_key(key_path, name));
    if (found == values.constEnd())
        return std::nullopt;
    return found.value();
}

bool FakeRegistry::write_string(const QString &key_path, const QString &name, const QString &value)
{
    if (!writable)
        return false;
    values.insert(fake_key(key_path, name), value);
    return true;
}

} // namespace platform
