/*
 * Builds one table of key bindings and answers which binding a name has on a given page. The table
 * is filled on the first request and shared from then on. A lookup walks it in order and keeps an
 * entry only if both its name and its scope fit. The code here only hands out data; connecting a
 * key to a command is up to the caller.
 */
#include "mainwindow/commands/shortcuts.h"

namespace {

using S = ShortcutScope;

ShortcutEntry design(const QString &name, QKeyCombination key, S scope = S::AllPages)
{
    // The values are matched to the fields of ShortcutEntry by position, so reordering that struct
    // means reordering this line and the one in in_code.
    return {name, QKeySequence(key), scope, false};
}

ShortcutEntry in_code(const QString &name, QKeyCombination key)
{
    return {name, QKeySequence(key), S::AllPages, true};
}

// A key may stand in two entries only if their scopes never overlap: Ctrl+Z is given to
// a_Zprevious on the preview page and to a_Undo outside it.
std::vector<ShortcutEntry> build_shortcuts()
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift_ctrl = Qt::ShiftModifier | Qt::ControlModifier;
    return {
        design("a_ProjectNew", ctrl | Qt::Key_N),
        design("a_ProjectOpen", ctrl | Qt::Key_O),
        design("a_ProjectSave", ctrl | Qt::Key_S),
        design("a_Print", ctrl | Qt::Key_P),
        design("a_Help", QKeyCombination(Qt::Key_F1)),
        design("a_NodeInsert", QKeyCombination(Qt::Key_Insert)),
        design("a_Panel", QKeyCombination(Qt::Key_F4)),
        design("a_Crossing", ctrl | Qt::Key_K),
        design("a_ProtectingTubes", ctrl | Qt::Key_R),
        design("a_Zprevious", ctrl | Qt::Key_Z, S::PreviewPageOnly),
        design("a_Templates", ctrl | Qt::Key_D),
        design("a_NodeInterpolation", ctrl | Qt::Key_I),
        design("a_CrossSections", ctrl | Qt::Key_T),
        design("a_ObjectEdit", QKeyCombination(Qt::Key_F3)),
        design("a_SearchNodeProfil", ctrl | Qt::Key_F),
        design("a_Undo", ctrl | Qt::Key_Z, S::OutsidePreviewPage),
        design("a_Redo", ctrl | Qt::Key_Y),
        design("mi_Project", shift_ctrl | Qt::Key_S),
        // The minus of the numeric keypad zooms out only while the preview shows, so that
        // it can still be typed into the grid.
        design("a_Zout", Qt::KeypadModifier | Qt::Key_Minus, S::PreviewPageOnly),
        // The views of the preview, from every page (the Drawing menu holds them too).
        design("tb_PreviewProfile", QKeyCombination(Qt::Key_F5)),
        design("tb_PreviewScheme", QKeyCombination(Qt::Key_F6)),
        design("tb_PreviewCrossSection", QKeyCombination(Qt::Key_F7)),
        in_code("a_NodeCopy", shift_ctrl | Qt::Key_C),
        in_code("a_NodePaste", shift_ctrl | Qt::Key_V),
        in_code("a_DrawOpenCad", shift_ctrl | Qt::Key_O),
        in_code("a_DrawMake", Qt::AltModifier | Qt::Key_U),
        in_code("a_Calculation", Qt::AltModifier | Qt::Key_K),
        in_code("a_Exit", Qt::AltModifier | Qt::Key_F4),
        in_code("a_Zin", Qt::KeypadModifier | Qt::Key_Plus),
        in_code("mi_Building", ctrl | Qt::Key_2),
        in_code("mi_Sump", ctrl | Qt::Key_3),
        in_code("mi_Pipe", ctrl | Qt::Key_4),
        in_code("mi_TrenchSlope", ctrl | Qt::Key_5),
        in_code("mi_GasBox", ctrl | Qt::Key_6),
        in_code("mi_GateValve", ctrl | Qt::Key_7),
        in_code("mi_GroundHydrant", ctrl | Qt::Key_8),
        in_code("mi_UndergroundHydrant", ctrl | Qt::Key_9),
    };
}

bool acts_on(ShortcutScope scope, Form1State::Page page)
{
    const bool preview = page == Form1State::Page::ts_DrawingPreview;
    switch (scope) {
    case S::AllPages: return true;
    case S::PreviewPageOnly: return preview;
    case S::OutsidePreviewPage: return !preview;
    }
    // Reached only by a value outside the enumerators, which then counts as acting on all pages.
    return true;
}

} // namespace

const std::vector<ShortcutEntry> &main_window_shortcuts()
{
    // Built once, on the first call; later calls return the same object, so references to its
    // entries stay valid.
    static const std::vector<ShortcutEntry> table = build_shortcuts();
    return table;
}

QKeySequence shortcut_on_page(const QString &name, Form1State::Page page)
{
    // The first fitting entry wins. For "a_Undo" on ts_DrawingPreview the name matches but the
    // scope does not, so the loop runs out and the result is empty; on ts_Data it gives Ctrl+Z.
    for (const ShortcutEntry &item : main_window_shortcuts())
        if (item.name == name && acts_on(item.scope, page))
            return item.key;
    return {};
}
