#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>

// The boxes of the info table (title block) laid out on the main window's "Metryka" page:
// memo boxes "tabs1", "tabs2", ... of one or more lines, and the title list "tabs0", a
// one-line drop-down list whose items are Form1.tabs0. Geometry in pixels of the page.
struct InfoTableBox {
    bool lista = false;   // the title list "tabs0"
    int Left = 5;
    int Top = 5;
    int Width = 50;
    int Height = 19;
    QStringList linie;    // a memo box's lines
    QString tekst;        // the title list's text

    bool operator==(const InfoTableBox &) const = default;
};

// A memo box at left, top of width × height pixels holding `linie`.
InfoTableBox pole_memo(int left, int top, int width, int height, QStringList linie);

// The boxes by number; box 0 is the title list.
extern std::map<int, InfoTableBox> pola_metryki;
// The title list is on (the check of "Lista tytułów"); [rozne] `tytuly` of the layout.
extern bool lista_tytulow;
// The name of the box last entered ("tabs" + number), acted on by move, resize, delete.
extern QString aktywne_pole_tabeli;

// Box numbers are handled as 8-bit values: a layout holds at most 255 memo boxes.
inline constexpr int max_info_table_box = 255;

// Over all boxes: "last" the highest number (0 for none), "min_l" the smallest Left and
// "min_t" the smallest Top (400 when none is smaller), "max_r" the largest Left + Width,
// "max_b" the largest Top + Height (0 for none); any other text 0.
uint16_t last_busy(const QString &co, const std::map<int, InfoTableBox> &boxes);
// The width ("max_r" − "min_l") and height ("max_b" − "min_t") of the box layout in screen
// pixels, as the sheets place the title table; 0 without boxes.
int szerokosc_metryki(const std::map<int, InfoTableBox> &boxes);
int wysokosc_metryki(const std::map<int, InfoTableBox> &boxes);
// The first number N >= 1 for which no box "tabs" + N exists (co is "tabs").
int first_empty(const QString &co);

// Removes every box (czysc_tabele) and forgets the title list's items; the title list's
// check stays.
void czysc_tabele();

// No boxes, the title list off, no box entered.
void reset_info_table_state();
