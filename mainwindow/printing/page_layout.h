#pragma once
#include "drawing_model/druk.h"
#include "platform/work_steps.h"

#include <optional>

class DXF_Object;
namespace platform {
class ProgressRun;
}

// The page layout of the drawing made for printing, between the printer, the print
// settings dialog's state (tustawienia_wydruku) and the drawing.

// Reads the current printer's page into parametry_strony and names the printer in
// l_CurrentPrinter; without a printer the page is the PDF file's, the label says so and
// printing goes to a file.
void pobierz_param_strony();
// The user's margins, mm: the margin fields (a field that holds no number counts as its
// last valid text).
margines marginesy();
// The page area inside the effective margins, mm; the margin fields show the effective
// margins. Nothing before a page has been read.
std::optional<Point2D> wymiary_strony();
// Lays the page grid over the drawing anew: with fitting one page (e_jedn then shows the
// drawing units per paper mm, or the drawing's own scale when the page holds it so), else
// the pages of the print scale's layout (uklad_stron); every page that prints something
// is marked; a layout that leaves part of the drawing out says so in l_PagesLeftOut. The
// dialog's scale on paper and, when the printout is not at the sheet's own
// scale, its warning follow. False before a page has been read. `bar`, when given, is
// stepped as the grid is laid out.
bool odswiez_kartki(const DXF_Object &drawing, platform::ProgressRun *bar = nullptr);
// What the page windows of the drawing are computed from: its extents as printing widens
// them, the print scale, the margins, the page and the drawing's own scale; nothing
// before a page has been read.
std::optional<PageWindowInput> dane_okien_stron(const DXF_Object &drawing);
// The pages of the print scale over the drawing: columns from its left edge, rows from
// its top, each at most the page's area inside the margins, cut where no text is cut.
std::optional<PageLayout> uklad_stron(const DXF_Object &drawing);
// What a layout leaves out of the drawing at `skala` drawing units per paper mm: the pages
// the whole would take, the paper it and the pages cover, and what to do; empty when the
// layout is complete.
QString left_out_text(const PageLayout &layout, double skala);
// Adds the contours of the pages of the layout over the extents to the drawing (for the
// preview). Nothing before a page has been read.
void nanies_kontury(DXF_Object &drawing, Point3D emin, Point3D emax);
// The default page set-up: of the papers the printer (or a PDF file) takes, turned either
// way, the one that holds the drawing at the print scale in the fewest pages that print
// something; of as many, the smaller paper, turned as the drawing is. `bar`, when given,
// is stepped for each paper tried.
void dobierz_strone(const DXF_Object &drawing, platform::ProgressRun *bar = nullptr);
// What the print command lays out before its dialog shows, under the status bar's progress
// (each paper tried and the grid step it on): the default page set-up until the user
// chose a paper (and unless the drawing is fitted to the page), then the page grid.
void lay_out_print_pages(const DXF_Object &drawing);
// The same in parts (platform/work_steps.h), without the bar: the paper choice one paper
// at a time, then the page grid, each short at a large drawing. `drawing` stays meanwhile.
platform::WorkSteps lay_out_print_pages_steps(const DXF_Object &drawing);
// The width of the current page's sheet (the printer's or the PDF file's), mm; nothing
// when the page has no resolution.
std::optional<double> printer_sheet_width_mm();
// The exponent n of the last drawing's unit, 10^n mm ([rysunek] jednostka_last of the
// configuration folder's "trasomat.ini", 0 by default).
int jednostka_rysunku_wykladnik();
// The size of the last drawing's unit, mm.
double jednostka_rysunku();

// The dialog's handlers that lay the page grid out again. Turning fitting on also
// centres the drawing and turns the page landscape for a drawing wider than high
// (portrait otherwise).
void cb_FitClick(const DXF_Object &drawing);
void cb_AutoClick(const DXF_Object &drawing);
// A scale text that is not empty and not zero lays the grid out again.
void e_mmChange(const DXF_Object &drawing);
void PageControl1Change(const DXF_Object &drawing);
// The printer setup dialog (a paper it sets is the user's choice, which the default page
// set-up leaves alone), then the page and the grid again.
void b_PrinterSetupClick(const DXF_Object &drawing);
