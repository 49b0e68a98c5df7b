#pragma once
#include "files/settings/format/settings_read_context.h"
#include "platform/ini_document.h"
#include "platform/ini_file.h"

#include <QString>
#include <QStringList>

#include <optional>

// The language file in use, `plik_jezyka`, as last read from disk: read again only when
// the path or the file's time or size changed; empty (not existing) without a readable file.
const platform::IniFile &current_language_file();
const platform::IniDocument &current_language_document();

// The language file as the default of the language-bound settings sections (rules, crossing
// colours, sheet titles, column captions, value lists): the current language file
// `plik_jezyka`, read from disk in its own encoding when first needed. Without a language
// file, or when it cannot be read, every section and key is missing. The file is looked at
// on disk once in the object's life, not for every key read through it.
class LazyLanguageFile {
public:
    const platform::IniDocument &document();
    // The value of a key; nullopt when the key (or the file) is missing.
    std::optional<QString> value(const QString &section, const QString &key);
    // The short name of the file, naming it in the reading's warning.
    QString name() const;

private:
    const platform::IniDocument *document_ = nullptr;
};

// Reads a numbered list section of the settings (keys 1, 2, ... up to the first missing
// key; empty values skipped), or, when the settings file lacks the section, the language
// file's section of the same name. `parse(value, &colour_valid)` gives a row or nullopt;
// `add(row)` keeps it. Values that do not convert are named in the reading's warning
// (with the language file's name in front when they come from it).
template <typename Parse, typename Add>
void read_numbered_rows(SettingsReadContext &context, const QString &section_name, Parse parse, Add add)
{
    const QString section = context.expand(section_name);
    const bool own = context.has_section(section);
    LazyLanguageFile language;
    const platform::IniDocument &source = own ? context.document() : language.document();
    const QString source_name = own ? QString() : language.name() + QLatin1String(": ");
    for (int i = 1;; ++i) {
        const auto value = source.value(section, QString::number(i));
        if (!value)
            break;
        if (value->isEmpty())
            continue;
        bool colour_valid = true;
        const auto row = parse(*value, &colour_valid);
        if (row)
            add(*row);
        if (!row || !colour_valid)
            context.report_malformed(source_name + section, QString::number(i));
    }
}

// The text of a language-file default passed through the program's format routine with no
// arguments: "%%" stands for "%". Any other "%" sequence is kept as it stands (it would
// need an argument that none is given).
QString format_without_arguments(const QString &text);

// The pieces of a value of a "¤"-joined list. A list value that holds `count` fields, but
// whose text field may itself hold "¤", is read by split_fields(): the first `before`
// pieces, then one text made of the middle pieces, then the last `after` pieces; nullopt
// when there are fewer than before + 1 + after pieces.
QStringList split_list_value(const QString &value);
std::optional<QStringList> split_fields(const QString &value, int before, int after);

// "¤", the separator of lists inside one value of a settings file.
QString settings_list_separator();

// Letters A to Z to lower case; every other character as it stands.
QString fold_ascii_lower(const QString &text);
