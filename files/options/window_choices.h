#pragma once
#include <QString>
#include <QStringList>

// Choices made in windows other than the main window and the options dialog, which the
// settings keep (section inne): the settings reader fills them in mode "opcje", the
// exit writer stores them. Each window shows and edits its object; setting a member runs
// nothing.

// The object browser.
struct TObjectsState {
    QString cb_Description;          // description filter; empty: the stored one stays at exit
    bool cb_InListShowDesc = false;  // descriptions listed instead of names
};
// The crossings window.
struct TkolizjeState {
    int rg_PipeOrdinateMode = 0; // 0 bottom, 1 axis of the crossing pipe
};
// The materials window.
struct TMaterialsState {
    int rg_SearchWide = 1; // 0 at the start of a name, 1 anywhere
    // The tabs "Katalog" (0) and "Kosztorys" (1), not kept by the settings. The first one
    // carries the catalogue's file name ("Katalog [catalog.rms]") and the modified mark "*"
    // while the catalogue has changes not yet saved.
    QStringList tc_CatCal{QStringLiteral("Katalog"), QStringLiteral("Kosztorys")};
};

extern TObjectsState tObjects;
extern TkolizjeState tkolizje;
extern TMaterialsState tMaterials;
// Index of the printer in use in the system printer list (key current_printer); printing
// applies it when the system has more printers than that.
extern int current_printer;

// Every choice back to its start.
void reset_window_choices();
