/*
 * Opens the manhole list from the command a_Sumps and answers what the list asks for: templates,
 * catalogue, editing and preview. One list object is kept and reused, so its signals are connected
 * a single time, when it is made.
 */
#include "mainwindow/ui/manhole_list_wiring.h"

#include "annotations/manhole_list.h"
#include "annotations/ui/tsumps.h"
#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "core/state/form1_state.h"
#include "mainwindow/ui/command_step.h"
#include "mainwindow/ui/main_window_commands.h"
#include "objects/ui/tobjectprop.h"
#include "objects/ui/tobjects.h"

#include <QAction>

ManholeListWiring::ManholeListWiring(MainWindowCommands &commands,
                                     std::function<void(int value_list)> customise_value_list, QObject *parent)
    : QObject(parent), commands_(commands), customise_value_list_(std::move(customise_value_list))
{
    connect(commands_.action(QStringLiteral("a_Sumps")), &QAction::triggered, this, &ManholeListWiring::open);
}

// Made when first opened: a start does not show it.
TtSumps &ManholeListWiring::manhole_list()
{
    // Connecting again at each opening would run every handler several times for one request.
    if (tsumps_)
        return *tsumps_;
    tsumps_ = new TtSumps(&commands_.main_window());
    connect(tsumps_, &TtSumps::customise_templates_requested, this,
            [this] { customise_value_list_(manhole_template_list); });
    connect(tsumps_, &TtSumps::catalogue_requested, this,
            [this] { run_object_browser(tsumps_, 0, QStringLiteral("sump")); });
    connect(tsumps_, &TtSumps::edit_requested, this, [this](int i) {
        TtObjectProp editor(tsumps_);
        editor.run_project(QStringLiteral("sump"), i);
    });
    // The manhole view of the preview draws the manhole whose index is the button's tag
    // less 100.
    connect(tsumps_, &TtSumps::preview_requested, this, [this](int i) {
        // The tag is set before the signal, so that whoever draws the view finds the chosen
        // manhole there: index 3 gives 103.
        Form1.tb_PreviewSump.Tag = i + 100;
        emit manhole_view_requested();
    });
    connect(tsumps_, &TtSumps::closed, this, [this] {
        // The profile is recomputed only when its index is in range; with no profiles, 0 is not
        // below 0 and the step is left out.
        if (aktywny_profil < odcinki.size())
            przelicz(aktywny_profil, false, pozycje_kolumn[LogicalColumn::wez]);
        commands_.sync_from_state();
    });
    return *tsumps_;
}

void ManholeListWiring::open()
{
    TtSumps &list = manhole_list();
    // Set at each opening, because the kept list would otherwise hold the setting from an earlier
    // one.
    list.setWindowFlag(Qt::WindowStaysOnTopHint, commands_.stays_on_top());
    run_as_step(commands_, QStringLiteral("a_Sumps"), [&list] { list.exec(); });
    // exec() returns when the list is closed, so the window is brought up to date with what was
    // changed in it.
    commands_.sync_from_state();
}
