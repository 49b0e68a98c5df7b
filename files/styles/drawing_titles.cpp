/*
 * Moves sheet titles, sheet numbers and scale titles into the drawing properties grid, and writes
 * the sheet texts and the title list to the settings. Two constant tables tie each key to its grid
 * cell and built-in text, and reading and writing both walk the sheet table, so a new entry there
 * takes part in both. The block functions at the end bind these readers and writers to stages and
 * modes.
 */
#include "files/styles/drawing_titles.h"

#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "files/language/settings_rules_language.h"

#include <optional>

namespace {

using M = SettingsMode;

const QString titles_section = QStringLiteral("drawing_titles_<lang>");

void read_sheet_titles(SettingsReadContext &context)
{
    LazyLanguageFile language;
    for (const SheetTitleKey &title : sheet_title_keys()) {
        // A stored text is used as it stands. Only the fallback, the language file's text or else
        // the built-in one, goes through format_without_arguments.
        auto text = context.value(titles_section, title.key);
        if (!text) {
            const auto found = language.value(QStringLiteral("TitlesBelowProfile"), title.key);
            text = format_without_arguments(found.value_or(title.default_text));
        }
        topcje.sag_DrawingProperties.set_cell(title.col, title.row, *text);
    }
    // The titles of the scales come from the language file alone.
    for (const ScaleTitleKey &title : scale_title_keys()) {
        // The settings are not asked here, so each reading overwrites these cells. They lie in
        // column 0, apart from the sheet texts in columns 1 to 3.
        const auto found = language.value(QStringLiteral("TitlesBelowProfile"), title.key);
        topcje.sag_DrawingProperties.set_cell(0, title.row, format_without_arguments(found.value_or(title.default_text)));
    }
}

void write_sheet_titles(SettingsWriteContext &context)
{
    context.begin_section(titles_section);
    for (const SheetTitleKey &title : sheet_title_keys())
        context.entry(title.key, topcje.sag_DrawingProperties.cell(title.col, title.row));
}

void write_title_list(SettingsWriteContext &context)
{
    const std::optional<QStringList> &items = Form1.tabs0;
    // Without a list not even the section is begun; an existing but empty list still writes
    // nazcount as 0.
    if (!items)
        return;
    context.begin_section(QStringLiteral("nazwa_rys"));
    // Keys count from 1: the item at index 0 is stored as naz1, and nazcount equals the number of
    // the last key.
    for (qsizetype i = 0; i < items->size(); ++i)
        context.entry(QStringLiteral("naz") + QString::number(i + 1), items->at(i));
    context.entry(QStringLiteral("nazcount"), QString::number(items->size()));
}

} // namespace

const std::array<SheetTitleKey, 6> &sheet_title_keys()
{
    // Column before row: the cross-section number is column 2, row 4.
    static const std::array<SheetTitleKey, 6> keys{{
        {QStringLiteral("profile_title"), 1, 3, QStringLiteral("PROFIL PODŁUŻNY")},
        {QStringLiteral("crosssection_title"), 2, 3, QStringLiteral("PRZEKRÓJ POPRZECZNY")},
        {QStringLiteral("scheme_title"), 3, 3, QStringLiteral("SCHEMAT")},
        {QStringLiteral("profile_number"), 1, 4, QStringLiteral("3")},
        {QStringLiteral("crosssection_number"), 2, 4, QStringLiteral("2")},
        {QStringLiteral("scheme_number"), 3, 4, QStringLiteral("1")},
    }};
    return keys;
}

const std::array<ScaleTitleKey, 2> &scale_title_keys()
{
    static const std::array<ScaleTitleKey, 2> keys{{
        {QStringLiteral("HorizontalScale"), 1, QStringLiteral("Skala pozioma")},
        {QStringLiteral("VerticalScale"), 2, QStringLiteral("Skala pionowa")},
    }};
    return keys;
}

SettingsBlock sheet_titles_block()
{
    // Mode lang is among the reads so that titles are fetched again after a change of language; it
    // is not among the writes.
    return SettingsBlock::custom("sheet titles", read_sheet_titles, write_sheet_titles)
        .reads(ReadStage::language_lists, {M::opcje, M::lang})
        .writes(WriteGroup::general_style, {M::opcje, M::plik})
        .updates({M::opcje});
}

SettingsBlock title_list_block()
{
    // There is no reader, so the list in Form1 is not changed by this block.
    return SettingsBlock::custom("title list", nullptr, write_title_list)
        .writes(WriteGroup::options, {M::opcje})
        .updates({M::opcje});
}
