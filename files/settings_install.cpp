#include "files/data_bands_settings.h"
#include "files/project_file_settings.h"
#include "files/settings_general.h"
#include "files/settings_registry.h"
#include "files/settings_styles.h"

// Every settings block of the program, one line each, in the reader's order within each
// stage. The stage and group numbers of a block place it among the others; the line's
// place here orders blocks of the same stage (and of the same writer group).
void install_settings_blocks()
{
    clear_settings_blocks();

    // Stage 3: computation switches.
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

    // Stage 5: language-bound keys and lists, the column layout.
    register_settings_block(inne_language_block());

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
    register_settings_block(format_offsets_block());
    register_settings_block(dane_proj_block());
}
