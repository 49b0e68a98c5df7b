#include "fuzz/checks/fuzz_checks.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "files/language/caption_table.h"
#include "files/language/language_file.h"
#include "files/language/language_rules.h"
#include "fuzz/checks/fuzz_check_support.h"
#include "platform/ini_file.h"

namespace {
const QString absent = QStringLiteral("\x01(absent)");

// Every entry of the file is found where the program looks for it: the window entries in
// the caption table, the message texts by key, the column captions and units.
FuzzViolation entries_reachable(const platform::IniDocument &file)
{
    // No window has an empty name, so a section "[]" names none.
    for (const auto &section : file.sections())
        for (const auto &entry : section.entries)
            if (!section.name.isEmpty() && caption_table.entry(section.name, entry.key) != file.value(section.name, entry.key))
                return QStringLiteral("entry [%1] %2 is not in the caption table").arg(shown(section.name),
                                                                                     shown(entry.key));
    for (const auto &[key, text] : language_texts(file))
        if (read_lang_msg(key, absent) == absent)
            return QStringLiteral("message %1 is not found by its key").arg(shown(key));
    for (std::size_t c = 0; c < column_count; ++c) {
        const auto code = static_cast<ColumnCode>(c);
        const auto caption = file.value(QStringLiteral("Columns"), klucze_jezyka_kolumn[code]);
        if (caption && *caption != nazwy_kolumn[code])
            return QStringLiteral("the caption of column %1 is not the file's").arg(klucze_jezyka_kolumn[code]);
        const auto unit = file.value(QStringLiteral("Columns_units"), klucze_jezyka_kolumn[code]);
        if (unit && *unit != jednostki_kolumn[code])
            return QStringLiteral("the unit of column %1 is not the file's").arg(klucze_jezyka_kolumn[code]);
    }
    return std::nullopt;
}

// The rules that cut window entries into items, radio-group texts and grid cells, on
// every entry: items are never added or removed, cells stay inside the grid.
FuzzViolation rules_hold(const platform::IniDocument &file)
{
    const QStringList items{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    for (const auto &section : file.sections())
        for (const auto &entry : section.entries) {
            if (apply_item_list(items, entry.value).size() != items.size()
                || apply_check_list(items, entry.value).size() != items.size()
                || apply_radio_group({QStringLiteral("r"), items}, entry.value).items.size() != items.size())
                return QStringLiteral("entry %1 changes the number of items").arg(shown(entry.key));
            bool outside = false;
            for_each_table_piece(entry.value, 3, 4, [&](int col, int row, const QString &) {
                outside = outside || col < 0 || col >= 3 || row < 0 || row >= 4;
            });
            if (outside)
                return QStringLiteral("entry %1 sets a cell outside the grid").arg(shown(entry.key));
        }
    return std::nullopt;
}
} // namespace

// The language file, read as the program reads it and put into effect.
FuzzViolation check_language(const QByteArray &input)
{
    FreshProgramState state;
    const platform::IniFile file = platform::parse_ini_bytes(input);
    apply_language_file(file.document);
    if (auto violation = entries_reachable(file.document))
        return violation;
    return rules_hold(file.document);
}
