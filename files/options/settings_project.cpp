/*
 * Describes the keys that belong to a project file rather than to the general options: version,
 * start point, descriptions, bound settings file, compare level and pipe-system counter. The
 * tables work in mode plik alone, so the options dialog's mode neither reads nor writes them. Some
 * keys are split between a reader and a writer in different places, so a null reader or a
 * not_written mark here does not mean that the key is unused.
 */
#include "files/options/settings_project.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/options/value_lists.h"

uint16_t wersja_pliku = 0;

// Goes back to 0, the value that a file without a version key also gives.
void reset_wersja_pliku() { wersja_pliku = 0; }

namespace {

using M = SettingsMode;

SettingsKey version_key()
{
    auto read = [](SettingsKeyValue &found) { wersja_pliku = project_file_version(found.text().value_or("0")); };
    // Reading and writing use different sources: the file's version goes to wersja_pliku, but a
    // save puts down the program's own, so an older file takes the present version when saved.
    return settings_key("wersja", read, [] { return program_file_version; });
}

// A scheme description whose default is the first item of most-used list `list`.
SettingsKey description_key(const QString &key, QString &member, int list)
{
    // The list is looked up when the default is asked for, so the most-used lists must be loaded
    // before a project is read.
    return settings_text(key, access(member), [list] { return first_list_item(najczestsze_wartosci[list]); });
}

// The bound settings file: the options dialog's label shows it, and the project keeps
// the binding, so that the next save of the project writes it again.
SettingsKey config_file_key()
{
    auto read = [](SettingsKeyValue &found) {
        // A file without the key clears the binding, so the previous project's settings file is
        // not carried over.
        const QString file = found.text().value_or(QString());
        topcje.l_FileSettings.Hint = file;
        biezacy_projekt.plik_ustawien = file;
    };
    return settings_key("ConfigFile", read, [] { return biezacy_projekt.plik_ustawien; });
}

} // namespace

uint16_t project_file_version(const QString &text)
{
    uint32_t value = 0;
    // Digits are joined and other characters skipped, so "1.25" gives 125 and text without digits
    // gives 0. The remainder is taken at each step, which keeps the product within 32 bits:
    // "70000" reaches 7000, then 70000 % 65536 = 4464.
    for (QChar ch : text)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            value = (value * 10 + static_cast<uint32_t>(ch.unicode() - '0')) % 65536;
    return static_cast<uint16_t>(value);
}

QString first_list_item(const QString &list)
{
    // The items are separated by U+00A4. A list without it is a single item and comes back whole;
    // one that starts with it gives an empty string.
    const qsizetype end = list.indexOf(QChar(0x00A4));
    return end < 0 ? list : list.left(end);
}

SettingsBlock typosz_counter_block()
{
    // Read with the project only: a settings file carries no counter, and taking 0 from
    // it would hand out the ids of the open project's pipe systems again.
    std::vector<SettingsKey> keys{
        settings_integer("next_typosz_id", biezacy_projekt.next_typosz_id, 0).not_written(),
    };
    // This table has no write group: inne_project_block() writes the same key from the same field.
    return SettingsBlock::table("inne pipe-system counter", "inne", std::move(keys))
        .reads(ReadStage::computation, {M::plik});
}

SettingsBlock format_project_block()
{
    Form1State &f = Form1;
    // Key kolumny is write-only here: the slots are counted when the project is saved, and a null
    // reader ignores the number on reading.
    std::vector<SettingsKey> keys{
        settings_key("kolumny", nullptr, [] { return QString::number(grid_slot_count(kolejnosc_kolumn)); }),
        version_key(),
        settings_key("utf", nullptr, [] { return QStringLiteral("1"); }),
        settings_decimal_text("startX", f.e_StartX, "0").not_written(),
        settings_decimal_text("startY", f.e_StartY, "0").not_written(),
        settings_decimal_text("startAngle", f.e_StartAngle, "0").not_written(),
        description_key("NodeDescription", f.cb_NodeDescription, preview_node_list),
        description_key("NodeWithSumpDescription", f.cb_NodeWithSumpDescription, preview_node_with_sump_list),
        description_key("SectionDescription", f.cb_SectionDescription, preview_section_list),
        settings_text("CrossingDescription", f.e_CrossingDescription,
                      "@_tk_czy_projektowana|'[proj]'|' ' @_tk_medium @_tk_zaglebienie m"),
        settings_text("ProtectingPipeDescription", f.e_ProtectingPipeDescription,
                      "@_to_typ @_to_srednica mm, L=@_to_dlugosc m"),
        settings_switch("CrossingDescriptionLikeInEditor", f.cb_CrossingDescLikeInEditor, true),
        settings_switch("ProtectingPipeDescriptionLikeInEditor", f.cb_ProtectingPipeDescLikeInEditor, true),
        config_file_key(),
    };
    return SettingsBlock::table("format project", "format", std::move(keys))
        .reads(ReadStage::project, {M::plik})
        .writes(WriteGroup::project, {M::plik});
}

SettingsBlock inne_project_block()
{
    Form1State &f = Form1;
    // The null reader of next_typosz_id leaves the reading to typosz_counter_block(), which takes
    // the counter at the computation stage.
    std::vector<SettingsKey> keys{
        settings_switch("poziom", f.cb_CompareLevel, false).not_written(),
        settings_decimal_text("poziom_wart", f.e_CompareLevel, "0").not_written(),
        settings_switch("pskala", f.cb_CustomXScale, false).not_written(),
        settings_text("pskalax", f.e_ProfileXScale, "0").not_written(),
        // Read by the project reader, once the profiles are known.
        settings_key("main_profile", nullptr, [] { return QString::number(biezacy_projekt.glowny_profil); }),
        settings_key("next_typosz_id", nullptr, [] { return QString::number(biezacy_projekt.next_typosz_id); }),
    };
    return SettingsBlock::table("inne project", "inne", std::move(keys))
        .reads(ReadStage::project, {M::plik})
        .writes(WriteGroup::project, {M::plik});
}
