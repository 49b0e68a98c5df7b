/*
 * Opens the templates window or makes a document straight from a recent template, and afterwards
 * brings the main window's controls in line with Form1.
 */
#include "mainwindow/ui/templates_wiring.h"

#include "costs/zestawienie_materialow.h"

#include "core/state/form1_state.h"
#include "mainwindow/ui/main_window_commands.h"
#include "templates/open_project/document_template.h"
#include "templates/open_project/ui/ttskojarzone.h"

#include <QAction>
#include <QMenu>

TemplatesWiring::TemplatesWiring(MainWindowCommands &commands, QObject *parent)
    : QObject(parent), commands_(commands), tskojarzone_(new Ttskojarzone(&commands.main_window()))
{
    // The drawing command is triggered first and its directly connected slots finish before
    // trigger returns, so the bill of materials is worked out after them.
    connect(tskojarzone_, &Ttskojarzone::listing_about_to_start, this, [this] {
        if (QAction *make = commands_.action(QStringLiteral("a_DrawMake")))
            make->trigger();
        zestawienie_materialow(0);
    });
    connect(tskojarzone_, &Ttskojarzone::document_made, this, [this] { commands_.sync_from_state(); });
    connect(commands_.action(QStringLiteral("a_Templates")), &QAction::triggered, this, &TemplatesWiring::templates);
    const QList<QAction *> items = commands_.menu(QStringLiteral("pm_rec_skojarzone"))->actions();
    // An item's position in the menu is also its index in Hints: the third item captures i = 2 and
    // reads Hints[2].
    for (int i = 0; i < items.size(); ++i)
        connect(items[i], &QAction::triggered, this, [this, i] { recent(i); });
}

void TemplatesWiring::templates() { tskojarzone_->exec(); }

void TemplatesWiring::recent(int index)
{
    const QString path = Form1.pm_rec_skojarzone.Hints[std::size_t(index)];
    // An empty slot makes no document and leaves the window as it is.
    if (path.isEmpty())
        return;
    generuj(path);
    commands_.sync_from_state();
}
