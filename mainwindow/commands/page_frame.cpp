/*
 * Turns the active page into the flag set the frame reads; a page that none of the comparisons
 * names leaves every flag false.
 */
#include "mainwindow/commands/page_frame.h"

PageFrame page_frame(Form1State::Page page)
{
    using P = Form1State::Page;
    const bool data = page == P::ts_Data;
    const bool preview = page == P::ts_DrawingPreview;
    PageFrame frame;
    frame.data_commands = data;
    frame.preview_toolbar = preview;
    frame.preview_focus = preview;
    frame.panel_command = data || preview;
    frame.info_table_commands = page == P::ts_InfoTable;
    return frame;
}
