/*
 * Puts one parsed language file into effect: the message and dialog texts, then the captions and
 * units of the node-table columns, then the caption table the windows are translated from. The
 * functions keep no state of their own; the results go to the program's globals.
 */
#include "files/language/language_file.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "files/language/caption_table.h"

namespace {
void append_section(const platform::IniDocument &file, const QString &name,
                    std::vector<std::pair<QString, QString>> &texts)
{
    // A section the file lacks adds nothing.
    if (const auto *section = file.section(name)) {
        for (const auto &entry : section->entries)
            texts.emplace_back(entry.key, entry.value);
    }
}
} // namespace

std::vector<std::pair<QString, QString>> language_texts(const platform::IniDocument &file)
{
    std::vector<std::pair<QString, QString>> texts;
    append_section(file, QStringLiteral("messages"), texts);
    append_section(file, QStringLiteral("dialogs"), texts);
    return texts;
}

void apply_column_texts(const platform::IniDocument &file)
{
    const QString captions = QStringLiteral("Columns");
    const QString units = QStringLiteral("Columns_units");
    for (std::size_t c = 0; c < column_count; ++c) {
        const auto code = static_cast<ColumnCode>(c);
        const QString &key = klucze_jezyka_kolumn[code];
        // The caption in effect is the fallback, so after a change of language a key missing from
        // the new file leaves the previous language's caption.
        nazwy_kolumn[code] = file.value(captions, key, nazwy_kolumn[code]);
        jednostki_kolumn[code] = file.value(units, key, jednostki_kolumn[code]);
    }
}

void apply_language_file(const platform::IniDocument &file)
{
    load_teksty_jezyka(language_texts(file));
    apply_column_texts(file);
    caption_table.load(file);
}
