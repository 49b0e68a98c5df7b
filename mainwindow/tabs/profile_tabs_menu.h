#pragma once
#include <QString>

// The popup menu of the profile tabs (`pm_tabs`): which profiles the drawing includes
// (`rysuj`). Each item ends by rebuilding the tab texts, so the labels show the new flags.

// What the menu shows when it opens.
struct TabsMenuState {
    bool mi_Draw = false;                     // the active profile is drawn
    bool a_ProfileMarkAsMain_Enabled = false; // more than one profile
    bool a_ProfileMarkAsMain_Checked = false; // the active profile is the main one
    QString mi_OnlyTheSameType;               // "Tylko profile typu: <type of the active profile>"
};
TabsMenuState pm_tabsPopup();

// "Bieżący profil (włącz/wyłącz)": the active profile's flag toggles.
void mi_rysujClick();
// "Tylko bieżący profil".
void mi_only1Click();
// "Tylko profile typu: ...": the profiles of the active profile's network type.
void mi_OnlyTheSameTypeClick();
// "Tylko widoczne": the profiles that have a tab (none when no tab is listed).
void mi_OnlyFilteredClick();
// "Wszystkie profile oprócz bieżącego".
void mi_AllWithout1Click();
// "Wszystkie profile".
void mi_AllClick();
