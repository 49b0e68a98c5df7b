#include "files/settings/settings_registry.h"

#include "files/options/settings_columns.h"
#include "files/options/settings_cost.h"
#include "files/options/settings_general_company.h"
#include "files/options/settings_general_format.h"
#include "files/options/settings_general_inne.h"
#include "files/options/settings_general_labels.h"
#include "files/options/settings_project.h"
#include "files/options/settings_project_uklad.h"
#include "files/options/value_lists.h"
#include "files/particulars/particulars_settings.h"
#include "files/rules/settings_rules_columns.h"
#include "files/rules/user_rules_settings.h"
#include "files/styles/crossing_colours.h"
#include "files/styles/data_bands_settings.h"
#include "files/styles/drawing_titles.h"
#include "files/styles/settings_styles_font.h"
#include "files/styles/settings_styles_layers.h"
#include "files/styles/settings_styles_lines.h"
#include "files/styles/settings_styles_rysunek.h"

#include <algorithm>
#include <utility>

namespace {
std::vector<SettingsBlock> &registry()
{
    static std::vector<SettingsBlock> blocks;
    return blocks;
}
} // namespace

void register_settings_block(SettingsBlock block) { registry().push_back(std::move(block)); }

void clear_settings_blocks() { registry().clear(); }

const std::vector<SettingsBlock> &settings_blocks() { return registry(); }

// Every settings block of the program, one line each, in the reader's order within each
// stage. The stage and group numbers of a block place it among the others; the line's
// place here orders blocks of the same stage (and of the same writer group).
void install_settings_blocks()
{
    clear_settings_blocks();

    // Stage 0: switches that decide which blocks apply.
    register_settings_block(calc_flag_block());

    // Stages 1 and 2: cost files and printing; cost parameters and summaries.
    register_settings_block(calc_files_block());
    register_settings_block(calc_parameters_block());
    register_settings_block(calc_summaries_block());

    // Stage 3: the pipe-system counter, the computation switches.
    register_settings_block(typosz_counter_block());
    register_settings_block(inne_computation_block());

    // Stage 4: format, uklad, autouzup, inne; then the drawing styles and the bands.
    register_settings_block(format_general_block());
    register_settings_block(uklad_vent_block());
    register_settings_block(autouzup_style_block());
    register_settings_block(inne_trench_block());
    register_settings_block(warstwy_block());
    register_settings_block(linie_block());
    register_settings_block(lines_block());
    register_settings_block(font_classes_block());
    register_settings_block(band_line_titles_block());
    register_settings_block(table_content_block());

    // Stage 5: language-bound keys and lists, the column captions and layout.
    register_settings_block(inne_language_block());
    register_settings_block(user_rules_block());
    register_settings_block(value_lists_block());
    register_settings_block(sheet_titles_block());
    register_settings_block(column_captions_block());
    register_settings_block(column_layout_block());
    register_settings_block(title_list_block());
    register_settings_block(crossing_colours_block());

    // Stage 6: the remaining options.
    register_settings_block(inne_drawing_block());
    register_settings_block(autouzup_fill_block());
    register_settings_block(firma_block());
    register_settings_block(program_block());
    register_settings_block(rysunek_block());
    register_settings_block(inne_display_block());
    register_settings_block(inne_labels_block());
    register_settings_block(font_face_block());
    register_settings_block(inne_symbols_block());

    // Stage 7: project-scoped keys (mode "plik").
    register_settings_block(calc_project_flag_block());
    register_settings_block(dane_proj_block());
    register_settings_block(format_project_block());
    register_settings_block(format_offsets_block());
    register_settings_block(inne_project_block());
    register_settings_block(uklad_project_block());
}

void ensure_settings_blocks()
{
    if (registry().empty())
        install_settings_blocks();
}

std::vector<const SettingsBlock *> settings_blocks_read_in(SettingsMode mode)
{
    std::vector<const SettingsBlock *> out;
    for (const SettingsBlock &block : registry())
        if (block.read_in(mode))
            out.push_back(&block);
    std::stable_sort(out.begin(), out.end(),
                     [](const SettingsBlock *a, const SettingsBlock *b) { return a->read_stage < b->read_stage; });
    return out;
}

std::vector<const SettingsBlock *> settings_blocks_written_in(SettingsMode mode, SettingsTarget target)
{
    std::vector<const SettingsBlock *> out;
    for (const SettingsBlock &block : registry())
        if (block.written_in(mode, target))
            out.push_back(&block);
    std::stable_sort(out.begin(), out.end(),
                     [](const SettingsBlock *a, const SettingsBlock *b) { return a->write_group < b->write_group; });
    return out;
}

std::vector<const SettingsBlock *> settings_blocks_the_project_shows_unread()
{
    std::vector<const SettingsBlock *> out;
    for (const SettingsBlock *block : settings_blocks_written_in(SettingsMode::plik, SettingsTarget::whole_file))
        if (block->read_in(SettingsMode::opcje) && !block->read_in(SettingsMode::plik))
            out.push_back(block);
    return out;
}
