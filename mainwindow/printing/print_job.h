#pragma once
#include <QString>
#include <QStringList>

#include <vector>

class DXF_Object;
class Entity_List;
class QImage;
class QPainter;
struct PrintPage;

// True when at least one printer is installed; otherwise the user is told "Błąd: Brak
// zainstalowanej drukarki." and nothing else happens.
bool drukarka_zainstalowana();

// What a print run did.
struct PrintOutcome {
    int pages = 0;      // pages printed or saved
    QStringList files;  // the files written instead of the printer
    bool failed = false; // the printer or a file refused the output (the user was told)
};

// Prints the pages marked in the print settings dialog: the drawing's lists (in their
// order) page by page, column by column from the left and top down in each column, to the
// current printer as one job of the dialog's copies, or, with "Wydruk do pliku", to one
// PDF file (vector) or one image per page (raster) in the configuration folder, named in
// one message. The drawing's x extents are widened by the contour margin first. Rejected
// scale or margin texts stop the run before anything is printed. The dialog's settings
// are written to [drukowanie] after a run that printed.
PrintOutcome drukuj_kartki(DXF_Object &drawing, const std::vector<Entity_List *> &lists, const QString &title);

// The job title of a printout: the open project's file name without its folder.
QString tytul_wydruku();

// A raster page: white, the page painted, and with `black_and_white` one bit deep with
// every pixel that is not white black.
QImage raster_page(const PrintPage &page, const std::vector<Entity_List *> &lists, bool black_and_white);
// Sends a raster page to a printer page in strips of about 100 rows, each stretched from
// the matching rows of the image; the strips after the first are clipped to the page
// area.
void printBMP(QPainter &printer_page, const QImage &bmp, const PrintPage &page);
