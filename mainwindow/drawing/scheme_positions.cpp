#include "mainwindow/drawing/program_drawing_inputs.h"
#include "mainwindow/drawing/scheme_positions.h"

#include "core/model/project_state.h"
#include "core/queries/scheme_frame.h"
#include "core/recompute/recompute_lengths.h"
#include "core/state/form1_state.h"
#include "drawing/writer/scheme.h"
#include "mainwindow/drawing/draw_make.h"

void make_scheme_positions(const std::function<void()> &make_drawing)
{
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewScheme);
    const uint64_t kept_before = scheme_layouts_kept();
    if (make_drawing) {
        make_drawing();
    } else {
        DrawMakeContext context;
        context.profile_view = false;
        draw_make(QStringLiteral("in"), context);
    }
    // A drawing that could not be written (its file held by another program) leaves the
    // nodes as the recomputation left them: the positions are then placed here, as that
    // drawing would have placed them. A drawing that was written placed them already.
    if (scheme_layouts_kept() == kept_before)
        keep_scheme_layout(program_scheme_layout());
}

SchemeLayout program_scheme_layout()
{
    // The profiles' lengths (`dlugosc`, which tell the profiles placed) are what a drawing
    // works out in its look: worked out here in a copy of the profiles, the project read.
    std::vector<odcinek> profiles = odcinki;
    oblicz_dlugosci_profili(profiles);
    DrawingInputs in = drawing_inputs_over(Form1, profiles, biezacy_projekt);
    in.request.scheme_frame = scheme_frame_of(profiles);
    return oblicz_pozycje_schematu(in);
}
