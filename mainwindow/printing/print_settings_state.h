#pragma once
#include "core/state/string_grid_state.h"

#include <QString>

#include <vector>

// The controls of the print settings dialog "Drukowanie" that printing reads (the window
// `Ttustawienia_wydruku` shows and edits this object). Members are named like the
// controls; each starts at the control's form default. Setting a member runs nothing: the
// handlers below do what the dialog's events do.
struct TustawieniaWydrukuState {
    // Page "&Skala".
    bool cb_CenterOnPage = false;
    bool cb_CenterOnPage_enabled = false;
    bool cb_Fit = false;
    bool cb_Auto = false;
    bool cb_Auto_enabled = true;
    QString e_mm = QStringLiteral("1");   // paper millimetres ...
    QString e_jedn = QStringLiteral("100"); // ... = drawing units
    bool scale_enabled = true;             // e_mm and e_jedn
    // One cell per page, column 0 at the left, row 0 at the top; "+" marks a page to print.
    StringGridState sg_kartki{6, 3, 0};
    int PageControl1 = 0;

    // Page "&Marginesy": mm.
    QString e_ml = QStringLiteral("10");
    QString e_mr = QStringLiteral("10");
    QString e_mt = QStringLiteral("5");
    QString e_md = QStringLiteral("15");
    int rg_Borders = 0; // 0 corner crosses, 1 a frame, 2 none

    // Page "&Inne".
    int cb_PrintMode = 0; // 0 "Wektorowa (zalecana)", 1 "Rastrowa"
    int rg_PenWidth = 1;  // 0 "jak warstwy", 1 "stała [piksel]:"
    int se_PenWidth = 3;
    bool se_PenWidth_enabled = true;
    bool cb_BlacknWhite = false;
    bool cb_BlacknWhite_enabled = false;
    bool cb_PrintToFile = false;
    bool cb_PrintToFile_enabled = true; // off without a printer: the printout goes to a file

    // The scale on paper of the printout as laid out and, when it is not the sheet's own,
    // the warning that the scales the sheet states do not hold (empty otherwise).
    QString l_PaperScale;
    QString l_ScaleWarning;
    // What a page grid too large to lay out whole leaves out of the drawing (empty when
    // every part of it is on a page).
    QString l_PagesLeftOut;

    // Group "Bieżąca drukarka ".
    QString l_CurrentPrinter;
    // The user chose the paper in the printer setup: the default page set-up keeps it.
    bool paper_chosen = false;
    bool b_PrinterSetup_enabled = false;
    QString se_Copies = QStringLiteral("1");

    // The last scale and margin texts that held valid numbers: a rejected text goes back
    // to these.
    QString valid_mm = QStringLiteral("1");
    QString valid_jedn = QStringLiteral("100");
    QString valid_margins[4] = {QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("5"),
                                QStringLiteral("15")};

    // Pages marked "+", column by column from the left and, within a column, from the top.
    struct Page {
        int column;
        int row;
    };
    std::vector<Page> marked_pages() const;
    // Toggles the mark of a page (a click or Space on the grid's current cell).
    void toggle_page(int column, int row);
    // The pages are numbered from 1 in the order they print: column by column from the
    // left and, within a column, from the top.
    // Marks every page, or none.
    void mark_all_pages(bool marked);
    // The marked pages as a range text, each run of pages as "a-b": "1-3, 7"; empty when
    // none is marked.
    QString page_range() const;
    // Marks exactly the pages a range text names ("1-3, 7": page numbers and ranges "a-b",
    // apart by commas, semicolons or blanks). A text that is no range or names a page the
    // grid does not have changes nothing: false, and `message` (when given) says what a
    // range holds.
    bool mark_page_range(const QString &text, QString *message);
    // The number of copies: at least 1.
    int copies() const;
};

extern TustawieniaWydrukuState tustawienia_wydruku;

// The dialog's settings from [drukowanie] of the configuration folder's "trasomat.ini"
// (form creation), then the print-method change handler.
void wczytaj_ustawienia_wydruku();
// The dialog's settings into [drukowanie], key by key, after printing.
void zapisz_ustawienia_wydruku();

// "Wydruk czarno-biały" only for raster printing.
void cb_PrintModeChange();
// The fixed pen width only with "stała [piksel]:".
void rg_PenWidthClick();
// An empty, non-numeric or smaller than 1 copy count becomes 1.
void se_CopiesExit();

// The print scale in drawing units per paper millimetre: e_jedn / e_mm.
double skala_druku();
// Checks the scale and margin texts: a text that is no number, a zero or negative scale
// and a negative margin are rejected with a message and go back to the last valid text;
// valid texts become the last valid ones. False when something was rejected.
bool sprawdz_pola_wydruku();

void reset_print_settings_state();
