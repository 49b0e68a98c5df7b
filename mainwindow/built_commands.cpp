#include "mainwindow/built_commands.h"

const QStringList &built_commands()
{
    static const QStringList names{
        "a_AdjustColWidths",
        "a_Exit",
        "a_Node", // the node menu itself: it opens on the data page
        "a_Panel",
        "a_Upgrades",
        "mi_StayOnTop",
    };
    return names;
}

bool command_built(const QString &name) { return built_commands().contains(name); }
