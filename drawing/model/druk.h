#pragma once
#include "drawing/model/canvas.h"
#include "drawing/model/zoom_view.h"
#include "geometry/point2d.h"
#include "geometry/point3d.h"

#include <QRect>
#include <QString>

#include <vector>

class DXF_Object;
class Entity_List;
class QPainter;

// The printer's page as the page layout reads it: resolution, the printable area's offset
// and the whole sheet in device pixels, the printable area in millimetres.
struct PageParameters {
    double dpi_x = 0;
    double dpi_y = 0;
    double offset_x = 0;
    double offset_y = 0;
    double szerokosc_px = 0; // the whole sheet
    double wysokosc_px = 0;
    double szerokosc_mm = 0; // the printable area
    double wysokosc_mm = 0;
};

// Four margins of a page, millimetres.
struct margines {
    double lewy = 0;
    double prawy = 0;
    double gorny = 0;
    double dolny = 0;
};

// The window of the drawing that one printed page shows, drawing units.
struct PrintWindow {
    double xmin = 0;
    double xmax = 0;
    double ymin = 0;
    double ymax = 0;
};

// The pages laid over the drawing: columns from the left, rows from the top.
struct PageGrid {
    int columns = 1;
    int rows = 1;
};

// The current printer's page, refreshed before every print and after the printer setup.
extern PageParameters parametry_strony;
// The mapping of the page printed last.
extern params print_mapping;

// The device's unprintable margins: the printable area's place on the sheet.
margines ofsety(const PageParameters &page);
// The page area inside the effective margins, mm. Each of `user` is raised to the device's
// margin where it is smaller, so `user` ends as the effective margins.
Point2D page_area(const PageParameters &page, margines &user);

// The pages of the given size (drawing units) that cover a drawing W wide and H high:
// the quotients rounded to six decimals first (2.0000001 pages count as 2), at least one
// page each way. A page size that is not a positive number gives one page.
PageGrid page_grid(double W, double H, Point2D page_size);

// The most page columns or rows the grid and the contours show.
inline constexpr int max_grid_pages = 255;

// The page contours of the grid, colour 9, on layer "0" of the drawing: the columns to the
// left of x0 = emax.x + 20 / 10^k and the rows up from emin.y (the drawing's extents),
// each page page_size (drawing units) large; k is the exponent of the drawing unit.
void add_page_contours(DXF_Object &drawing, Point3D emin, Point3D emax, Point2D page_size, PageGrid grid, int k);

// The mapping of the window onto a device area of width x height pixels less a border of
// xm, ym: both axes take the smaller scale; an axis of zero width maps with scale 1.
params set_print_parameters(double xm, double ym, double width, double height, const PrintWindow &window);
// The same mapping without keeping it as the page printed last.
params print_parameters(double xm, double ym, double width, double height, const PrintWindow &window);

// Drawing units onto printer pixels through a print mapping; halves round to even, and a
// coordinate beyond the 32-bit range stops at its end.
class Drukarka : public coord_convert {
public:
    explicit Drukarka(const params &mapping) : m_(mapping) {}
    QPoint real_to_screen(Point3D P, pMatrix OCS) const;
    QPoint operator()(Point3D p, pMatrix ocs) const override { return real_to_screen(p, ocs); }

private:
    params m_;
};

// What the window of one page is computed from: the drawing's (widened) extents, the
// scale in drawing units per paper mm, the user's and the device's margins, the printable
// size in mm and the page area inside the margins in mm.
struct PageWindowInput {
    Point3D emin;
    Point3D emax;
    double skala = 1;
    margines user;
    margines device;
    double szerokosc_mm = 0;
    double wysokosc_mm = 0;
    Point2D area;
};

// The window of the one page that fits the whole drawing, centred or at the top-left.
PrintWindow fitted_window(const PageWindowInput &in, bool centre);
// The window of page (column, row) of a grid; the inner areas of neighbouring pages meet
// edge to edge and that of the bottom-right page ends at (emax.x, emin.y).
PrintWindow grid_window(const PageWindowInput &in, PageGrid grid, int column, int row);

// One page as the printer paints it.
struct PrintPage {
    QSize size;        // the canvas, printer pixels
    QSize device;      // the printer's printable page, pixels: the mapping's area
    QRect gran;        // the page area inside the margins
    int arm = 0;       // half the length of a corner cross, pixels
    int borders = 0;   // 0 corner crosses, 1 a frame, other values nothing
    int pen_mode = 1;  // 1 a fixed pen width, 0 the layers' widths
    int pen_width = 1; // the fixed width, pixels
    QString font;      // the font face
    PrintWindow window;
};

// The pixel geometry of a page: mmx, mmy are mm per printer pixel across and down.
PrintPage page_pixels(const margines &user, const margines &device, Point2D area, double mmx, double mmy);

// Paints the page: its borders, then every list clipped to gran, in list order.
void draw_print_page(QPainter &painter, const PrintPage &page, const std::vector<Entity_List *> &lists);

// The bands of rows in which a raster page of `height` rows is sent to the printer: about
// 100 rows each, at least one band for any height above zero. Each pair is (first row,
// row count).
std::vector<std::pair<int, int>> raster_strips(int height);

// The drawing's extents widened on both sides by 20 / 10^k units, as printing and the
// page contours leave room for the drawing's border.
double contour_margin(int k);

void reset_print_layout_state();
