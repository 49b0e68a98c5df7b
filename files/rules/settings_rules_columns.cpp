#include "files/rules/settings_rules_columns.h"

#include "core/columns/column_model.h"
#include "files/language/settings_rules_language.h"

namespace {

using M = SettingsMode;

const QString captions_section = QStringLiteral("Columns_<lang>");

// Each caption: the user's caption, else the language file's, else the caption in effect.
// The column layout read after this lays the node table out with them.
void read_column_captions(SettingsReadContext &context)
{
    LazyLanguageFile language;
    for (const ColumnCode code : all_of<ColumnCode>()) {
        const QString &key = klucze_jezyka_kolumn[code];
        auto caption = context.value(captions_section, key);
        if (!caption)
            caption = language.value(QStringLiteral("Columns"), key);
        if (caption)
            nazwy_kolumn[code] = *caption;
    }
}

void write_column_captions(SettingsWriteContext &context)
{
    context.begin_section(captions_section);
    for (const ColumnCode code : all_of<ColumnCode>())
        context.entry(klucze_jezyka_kolumn[code], nazwy_kolumn[code]);
}

} // namespace

SettingsBlock column_captions_block()
{
    return SettingsBlock::custom("column captions", read_column_captions, write_column_captions)
        .reads(ReadStage::language_lists, {M::opcje, M::lang})
        .writes(WriteGroup::options, {M::opcje})
        .updates({M::opcje});
}
