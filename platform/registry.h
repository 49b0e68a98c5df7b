#pragma once
#include <QMap>
#include <QString>

#include <optional>

namespace platform {

// The few per-user values the program keeps outside its settings file (the documents and
// configuration folders), as string values named under a key path such as
// "Software\Dorvel\Trasomat".
class Registry {
public:
    virtual ~Registry() = default;
    virtual std::optional<QString> read_string(const QString &key_path, const QString &name) = 0;
    // False when the value could not be stored.
    virtual bool write_string(const QString &key_path, const QString &name, const QString &value) = 0;
};

// The registry in force: the installed one, else an IniRegistry on "registry.ini" in the
// user's configuration folder (platform::user_config_folder(), looked up at each call).
Registry &registry();
// Installs an implementation (not owned); nullptr restores the default.
void set_registry(Registry *implementation);

// A small INI file: one section per key path (matched regardless of case), one key per
// value. Written whole as UTF-8 through write_file_bytes; the folder is created when missing.
class IniRegistry : public Registry {
public:
    explicit IniRegistry(QString file) : file_(std::move(file)) {}
    std::optional<QString> read_string(const QString &key_path, const QString &name) override;
    bool write_string(const QString &key_path, const QString &name, const QString &value) override;
    const QString &file() const { return file_; }

private:
    QString file_;
};

// Test double: values in memory; `writable` false makes every write fail.
class FakeRegistry : public Registry {
public:
    QMap<QString, QString> values; // case-folded "key path|name" -> value
    bool writable = true;
    std::optional<QString> read_string(const QString &key_path, const QString &name) override;
    bool write_string(const QString &key_path, const QString &name, const QString &value) override;
};

class ScopedFakeRegistry {
public:
    ScopedFakeRegistry() { set_registry(&fake); }
    ~ScopedFakeRegistry() { set_registry(nullptr); }
    FakeRegistry fake;
};

} // namespace platform
