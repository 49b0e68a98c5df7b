#pragma once
#include "core/state/form1_state.h"

#include <QKeySequence>
#include <QString>
#include <vector>

// The keyboard shortcuts of the main window's commands.

// Pages on which a shortcut acts. Ctrl+Z belongs to both "Widok poprzedni" and "Cofnij":
// the previous view takes it while the preview page shows, the undo everywhere else, so
// the key never has two owners at once.
enum class ShortcutScope { AllPages, PreviewPageOnly, OutsidePreviewPage };

struct ShortcutEntry {
    QString name; // the command (or menu) it triggers
    QKeySequence key;
    ShortcutScope scope = ShortcutScope::AllPages;
    bool assigned_in_code = false; // set by the window's creation rather than its design
};

// Every shortcut of the main window: first those its design gives, then those its
// creation assigns.
const std::vector<ShortcutEntry> &main_window_shortcuts();

// The shortcut a command has while `page` is the active page; empty when none.
QKeySequence shortcut_on_page(const QString &name, Form1State::Page page);
