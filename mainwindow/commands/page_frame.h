#pragma once
#include "core/state/form1_state.h"

// What the page shown in the main window decides about the rest of the frame.
struct PageFrame {
    bool data_commands = false;       // menu "Wstaw obiekt", the node menu `a_Node`, tool bar tb_dane1
    bool preview_toolbar = false;     // tool bar tb_podglad1
    bool preview_focus = false;       // the preview page takes the keyboard focus
    bool panel_command = false;       // `a_Panel` enabled; its handler lays the panel onto the page
    bool info_table_commands = false; // menu "Metryka", tool bar tb_metryka1
    bool operator==(const PageFrame &) const = default;
};

PageFrame page_frame(Form1State::Page page);
