#pragma once
#include "platform/ini_document.h"

#include <QString>
#include <QStringList>

#include <optional>

// The language file in use, `plik_jezyka`, as last read from disk: read again only when
// the path or the file's time or size changed; empty without a readable file.
const platform::IniDocument &current_language_document();

// The language file as the default of the language-bound settings sections (rules, crossing
// colours, sheet titles, column captions, value lists): the current language file
// `plik_jezyka`, read from disk in its own encoding when first needed. Without a language
// file, or when it cannot be read, every section and key is missing.
class LazyLanguageFile {
public:
    const platform::IniDocument &document();
    // The value of a key; nullopt when the key (or the file) is missing.
    std::optional<QString> value(const QString &section, const QString &key);
    // The short name of the file, naming it in the reading's warning.
    QString name() const;
};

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

// "¤", the separator of lists inside one value.
QString list_separator();

// Letters A to Z to lower case; every other character as it stands.
QString fold_ascii_lower(const QString &text);
