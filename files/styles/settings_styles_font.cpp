/*
 * Describes the keys of section font once and shares them between two settings blocks. The first
 * writes every key but reads only the text classes; the second reads the remaining keys and writes
 * none. Together they read each key in one place and write it in one place, so a key added to one
 * block needs its counterpart in the other. Values live in topcje, and text-class defaults come
 * from a freshly constructed state.
 */
#include "files/styles/settings_styles_font.h"

#include "core/state/topcje_state.h"
#include "files/styles/drawing_styles_fonts.h"

namespace {

using M = SettingsMode;

const QString font_section = QStringLiteral("font");

// The text-class cells of a control state as it starts: the defaults of the keys.
const StringGridState &default_fonts()
{
    // A separate copy, so settings already loaded into topcje do not alter the defaults.
    static const StringGridState grid = TopcjeState().sag_Fonts;
    return grid;
}

// One cell of the text-class grid: taken when the drawing writer can convert it, else the
// default, named in the reading's warning.
SettingsKey text_class_key(int row, int col)
{
    // Row and column count from 1 as in the grid, the tables from 0: row 1, column 1 gives
    // "pro_wys".
    const QString key = QString::fromLatin1(text_classes()[row - 1].prefix)
                        + QString::fromLatin1(text_class_suffixes()[col - 1]);
    // Row and column are captured by value because the functions are called after this one has
    // returned.
    auto read = [row, col](SettingsKeyValue &found) {
        const std::optional<QString> &text = found.text();
        const bool usable = text && valid_text_class_cell(col, *text);
        // A missing key takes the default silently; only a text that is present and unusable is
        // reported.
        if (text && !usable)
            found.malformed();
        topcje.sag_Fonts.set_cell(col, row, usable ? *text : default_fonts().cell(col, row));
    };
    auto write = [row, col] { return topcje.sag_Fonts.cell(col, row); };
    return settings_key(key, read, write);
}

// The folder of the font files; the face list is rebuilt from it.
SettingsKey folder_key()
{
    // The rebuild follows the folder's reading because the list is made from topcje.lab_kat.
    return settings_text("dir", access(topcje.lab_kat), default_cad_fonts_folder).then(laduj_czcionki);
}

SettingsKey face_key()
{
    // A missing key selects "arial", while an empty text is passed on and clears the selection.
    auto read = [](SettingsKeyValue &found) { select_font_face(found.text().value_or(QStringLiteral("arial"))); };
    return settings_key("nazwa", read, [] { return topcje.cb_fonts.text(); });
}

std::vector<SettingsKey> description_keys()
{
    std::vector<SettingsKey> keys;
    keys.push_back(settings_switch("opisy", topcje.cb_DescriptionOnLeft, false));
    keys.push_back(settings_switch("opisy_jak_typ", topcje.cb_TextHeightInTableLikeForType, true));
    keys.push_back(settings_switch("kolor_jak_typ", topcje.cb_TextColorInTableLikeForType, true));
    return keys;
}

} // namespace

SettingsBlock font_classes_block()
{
    std::vector<SettingsKey> keys;
    keys.push_back(folder_key().not_read());
    // Written here though not read, so that the section is stored whole by one block.
    keys.push_back(face_key().not_read());
    for (int row = 1; row <= text_class_count; ++row)
        for (int col = 1; col <= 5; ++col)
            keys.push_back(text_class_key(row, col));
    // The returned vector lives until the loop ends, so its keys can be moved out.
    for (SettingsKey &key : description_keys())
        keys.push_back(std::move(key).not_read());
    return SettingsBlock::table(QStringLiteral("font text classes"), font_section, std::move(keys))
        .reads(ReadStage::general_style, {M::opcje, M::plik})
        .writes(WriteGroup::general_style, {M::opcje, M::plik})
        .updates({M::opcje});
}

SettingsBlock font_face_block()
{
    std::vector<SettingsKey> keys;
    // The folder must stay before the face: its rebuild replaces the list and selects "arial",
    // which would undo a face chosen earlier.
    keys.push_back(folder_key().not_written());
    keys.push_back(face_key().not_written());
    for (SettingsKey &key : description_keys())
        keys.push_back(std::move(key).not_written());
    return SettingsBlock::table(QStringLiteral("font face"), font_section, std::move(keys))
        .reads(ReadStage::remaining, {M::opcje});
}
