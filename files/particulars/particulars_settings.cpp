/*
 * Ties the section to the settings framework: reading hands the parsed document straight on, while
 * writing first produces text lines and then splits them again into calls on the context.
 */
#include "files/particulars/particulars_settings.h"

#include "core/model/project_state.h"
#include "files/particulars/tdane_actions.h"
#include "platform/ini_document.h"

namespace {

using M = SettingsMode;

void read_dane_proj(SettingsReadContext &context) { czytaj_dane_proj_projektu(context.document()); }

void write_dane_proj(SettingsWriteContext &context)
{
    QStringList lines;
    zapisz_dane_proj_projektu(lines);
    QString section, key, value;
    // "[dane_proj]" opens the section and a line such as "kod=1" becomes an entry in it; a line
    // that is neither is skipped.
    for (const QString &line : lines) {
        if (platform::ini_section_header(line, &section))
            context.begin_section(section);
        else if (platform::split_ini_entry(line, &key, &value))
            context.entry(key, value);
    }
}

} // namespace

SettingsBlock dane_proj_block()
{
    return SettingsBlock::custom(QStringLiteral("dane_proj project particulars"), read_dane_proj, write_dane_proj)
        .reads(ReadStage::project, {M::plik})
        .writes(WriteGroup::project, {M::plik});
}
