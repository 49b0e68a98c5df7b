#pragma once

class QObject;

// The main window's logic state that follows the project: the node grid's texts
// (`sg1_cells`, odswiez_dane and czysc_dane), the profile tabs and the panels of `Form1`
// (tabs_odswiez, tabs_odswiez_nazwy) and the column layout (przypisz_kolumny_strony, also
// with the captions of a new language).
// Connects them to project_notifier() for as long as `context` lives: the main window does
// it once, as does a test that runs the main window's logic without the window.
void connect_state_mirrors(QObject &context);
