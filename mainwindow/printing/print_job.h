#pragma once
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class DXF_Object;
class Entity_List;
class PrintIndex;
class QImage;
class QPainter;
struct PrintPage;

// The printout goes to a file: "Wydruk do pliku" is checked, or no printer is installed.
bool wydruk_do_pliku();

// What a print run did.
struct PrintOutcome {
    int pages = 0;      // pages printed or saved
    QStringList files;  // the files written instead of the printer
    bool failed = false; // the printer or a file refused the output (the user was told)
    bool cancelled = false; // the user stopped it: the printer's job cancelled, no file written
};

// A printout of more pages than this asks first, naming the count.
inline constexpr int many_print_pages = 50;

// Prints the pages marked in the print settings dialog: the drawing's lists (in their
// order) page by page, column by column from the left and top down in each column, to the
// current printer as one job of the dialog's copies, or, printing to a file, to one PDF
// file (vector) or one image per page (raster) whose name and folder the user chooses
// (the projects folder first; cancelling prints nothing); the status bar names the files.
// The drawing's x extents are widened by the contour margin first. Rejected scale or
// margin texts stop the run before anything is printed; more than many_print_pages pages
// print only when the user agrees. A progress window says "page n of N" and can stop the
// run: the printer's job is then cancelled and no file is written (the files take their
// names only when every page is done, so files of the same names stay as they were). The
// dialog's settings are written to [drukowanie] after a run that printed.
PrintOutcome drukuj_kartki(DXF_Object &drawing, const std::vector<Entity_List *> &lists, const QString &title);

// What page (column, row) of the page grid shows of the drawing's lists: an image of the
// page `height` pixels high, transparent where nothing is drawn; null before a page has
// been read.
QImage page_preview(const DXF_Object &drawing, const std::vector<Entity_List *> &lists, int column, int row,
                    int height);

// The entities a page's picture draws in one part, between two events of the window.
inline constexpr std::size_t page_preview_part = 4000;

// The same picture drawn a part at a time, so that a page showing much of a large drawing
// leaves the window answering between the parts. The drawing and its lists stay as they
// are until the picture is done.
class PagePreview {
public:
    PagePreview(const DXF_Object &drawing, const std::vector<Entity_List *> &lists, int column, int row, int height);
    ~PagePreview();
    PagePreview(const PagePreview &) = delete;
    PagePreview &operator=(const PagePreview &) = delete;

    // The picture's size; empty before a page has been read.
    QSize size() const;
    // Draws the next entities while `budget` lasts, each taking one from it; true while
    // some are left.
    bool draw_some(std::size_t &budget);
    // The picture as drawn so far (page_preview's once draw_some is done).
    QImage image() const;

private:
    struct Drawing;
    std::unique_ptr<Drawing> drawing_;
};

// The job title of a printout: the open project's file name without its folder.
QString tytul_wydruku();

// A raster page: white, the page painted, and with `black_and_white` one bit deep with
// every pixel that is not white black. With an index, only what it finds on the page is
// drawn (the same pixels), with `between` a part at a time as draw_print_page draws it: a
// page it stops is a null image.
QImage raster_page(const PrintPage &page, const std::vector<Entity_List *> &lists, bool black_and_white,
                   const PrintIndex *index = nullptr, const std::function<bool()> &between = {});
// Sends a raster page to a printer page in strips of about 100 rows, each stretched from
// the matching rows of the image; the strips after the first are clipped to the page
// area.
void printBMP(QPainter &printer_page, const QImage &bmp, const PrintPage &page);
