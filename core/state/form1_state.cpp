/*
 * Holds the main window's control state in one global, with its start texts set by the
 * constructor, and maps the four preview buttons to a single choice and back.
 */
#include "core/state/form1_state.h"

#include "platform/number_format.h"

// Constructed before main() starts, so the number formatting in the constructor cannot rely on
// anything set up there.
Form1State Form1;

void reset_form1_state() { Form1 = Form1State(); }

Form1State::Form1State()
{
    // Edits that show a decimal number hold it with the system separator.
    e_CompareLevel = platform::format_fixed(0.0, 2);
    e_DistanceBetweenPipes = platform::format_fixed(1.5, 2);
    e_SandLayerHeight = platform::format_fixed(0.4, 2);
    e_GravelLayerHeight = platform::format_fixed(0.3, 2);
}

void Form1State::press_preview_button(PreviewButton button)
{
    // All four flags are written on each call, which releases the button pressed before.
    tb_PreviewProfile.Down = button == PreviewButton::tb_PreviewProfile;
    tb_PreviewScheme.Down = button == PreviewButton::tb_PreviewScheme;
    tb_PreviewCrossSection.Down = button == PreviewButton::tb_PreviewCrossSection;
    tb_PreviewSump.Down = button == PreviewButton::tb_PreviewSump;
}

Form1State::PreviewButton Form1State::preview_button() const
{
    if (tb_PreviewScheme.Down)
        return PreviewButton::tb_PreviewScheme;
    if (tb_PreviewCrossSection.Down)
        return PreviewButton::tb_PreviewCrossSection;
    if (tb_PreviewSump.Down)
        return PreviewButton::tb_PreviewSump;
    // Also the answer when no button is down. If several were down, the order of the tests above
    // would decide, with the profile last.
    return PreviewButton::tb_PreviewProfile;
}
