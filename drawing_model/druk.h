#pragma once
#include "drawing_model/canvas.h"
#include "drawing_model/zoom_view.h"
#include "geometry/point2d.h"
#include "geometry/point3d.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class DXF_Object;
class Entity_List;
class Text_;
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

// A rectangle of the drawing, drawing units.
struct DrawingBox {
    double xmin = 0;
    double xmax = 0;
    double ymin = 0;
    double ymax = 0;
};

// The window of the drawing that one printed page shows.
using PrintWindow = DrawingBox;

// How the pages of a printout cover the drawing: column c shows x from x[c] to x[c + 1]
// (from the left), row r shows y from y[r] down to y[r + 1] (from the top). A page is at
// most a page's area; neighbouring pages meet where no text is cut if a cut can be found
// there, so a page may show less than a page's area.
//
// A grid of more than max_grid_pages pages is not laid out whole: its rows from the top, and
// its columns from the left as far as the pages reach. The layout then covers only part of
// the drawing, from x.front() to x.back() and y.front() down to y.back(), and says how many
// columns and rows the whole drawing, from `whole` of its extents, would take.
struct PageLayout {
    std::vector<double> x;
    std::vector<double> y;
    // The columns and rows the whole drawing takes; 0 when as many as the layout has.
    long long whole_columns = 0;
    long long whole_rows = 0;
    // The extents the layout was made over (with the texts' room).
    DrawingBox whole;
    int columns() const { return x.size() > 1 ? int(x.size()) - 1 : 1; }
    int rows() const { return y.size() > 1 ? int(y.size()) - 1 : 1; }
    // The part of the drawing page (column, row) shows.
    DrawingBox page(int column, int row) const;
    // Whether every part of the drawing is on some page.
    bool complete() const { return columns_of_whole() == columns() && rows_of_whole() == rows(); }
    long long columns_of_whole() const { return whole_columns > 0 ? whole_columns : columns(); }
    long long rows_of_whole() const { return whole_rows > 0 ? whole_rows : rows(); }
    // The pages of the whole drawing (saturated at the largest number).
    long long pages_of_whole() const;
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

// The most pages a layout lays out (columns times rows): the grid, the contours and a
// printout hold at most as many.
inline constexpr int max_grid_pages = 20000;

// Where pages meet along one axis: bounds from `from` to `to`, each piece at most `step`
// long (a remainder of a millionth of a step or less needs no piece of its own, so
// 2.0000001 pages count as 2). A bound that would cut one of `spans` (the extents of
// texts along the axis) goes back to that span's start, as long as its piece keeps at
// least half a step. At most `most` pieces: then the last bound is where they end, short
// of `to`, and *whole (when given) says how many pieces reach `to` (counted cut by cut up
// to a million, estimated beyond). A step that is not a positive number gives one piece.
std::vector<double> page_bounds(double from, double to, double step, std::vector<std::pair<double, double>> spans,
                                int most = max_grid_pages, long long *whole = nullptr);
// The texts' boxes as the page layout looks at them: their extents along each axis
// (down the page from the top, so negated) sorted by start, without those of no number,
// and the box round them all. Made once per drawing, they serve every layout of it.
struct TextSpans {
    std::vector<std::pair<double, double>> across;
    std::vector<std::pair<double, double>> down;
    DrawingBox around{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
};
TextSpans text_spans(const std::vector<DrawingBox> &texts);
// The pages of page_size (drawing units) over the extents and the texts' boxes: columns
// from the left edge to the right, rows from the top down, the cuts clear of the texts;
// at most max_grid_pages of them, every row first (as many as the pages reach), then the
// columns from the left that the rest allows.
PageLayout page_layout(Point3D emin, Point3D emax, Point2D page_size, const std::vector<DrawingBox> &texts);
PageLayout page_layout_over_spans(Point3D emin, Point3D emax, Point2D page_size, const TextSpans &texts);

// The room a text takes on a printed page, drawing units: printing draws a text in a font
// of 1.6 times its height, without its width factor, so along its baseline it takes about
// 1.1 of its height per character, and across it from half its height below the baseline
// to 1.7 times its height above; the box turns with the text about its alignment point.
DrawingBox text_box(const Text_ &t);
// The boxes of the texts of the drawing, and the extents of each of its entities.
std::vector<DrawingBox> text_boxes(const DXF_Object &drawing);
std::vector<DrawingBox> entity_boxes(const DXF_Object &drawing);
// Whether the boxes leave the part of the drawing empty.
bool nothing_in(const DrawingBox &part, const std::vector<DrawingBox> &boxes);
// For every page of the layout, at column * rows() + row, whether some box meets it (the
// page is not nothing_in the boxes): one pass over the boxes files each to the block of
// pages it meets, so the cost grows with the boxes plus the pages, not with their product.
std::vector<bool> pages_with_something(const PageLayout &layout, const std::vector<DrawingBox> &boxes);

// pages_with_something a part of the boxes at a time: take files the next boxes, then
// marked() answers as pages_with_something does. The layout and the boxes stay as they are
// until it ends.
class PageMarking {
public:
    PageMarking(const PageLayout &layout, const std::vector<DrawingBox> &boxes);
    // Files the next `count` boxes (at least one); true while some are left.
    bool take(std::size_t count);
    // Once every box is taken.
    std::vector<bool> marked() const;

private:
    const PageLayout &layout_;
    const std::vector<DrawingBox> &boxes_;
    bool searchable_ = false;
    std::size_t next_ = 0;
    std::vector<std::int64_t> starts_; // the difference grid, (columns + 1) by (rows + 1)
};

// The entities of a drawing filed by the room each takes when drawn (an insert with its
// attributes and its block's entities through their matrices, nested inserts too; a text
// as far round its anchor as its characters can reach), with the boxes of its texts and
// the extents of its entities that the page layout works on. Made once per drawing, it
// answers which entities a page shows in time that follows what is on the page.
class PrintIndex {
public:
    explicit PrintIndex(const DXF_Object &drawing);
    // The same, asking `stop_asked` (when given) before it starts, after every
    // `stop_poll_entities` entities of its three passes over them, and before it sorts:
    // once it answers true, the making ends by throwing PrintIndex::Stopped.
    PrintIndex(const DXF_Object &drawing, const std::function<bool()> &stop_asked);
    struct Stopped {};
    static constexpr int stop_poll_entities = 256;

    // text_boxes and entity_boxes of the drawing.
    const std::vector<DrawingBox> &texts() const { return texts_; }
    const std::vector<DrawingBox> &extents() const { return extents_; }
    // text_spans of texts().
    const TextSpans &text_spans() const { return spans_; }
    // Whether the drawing still holds the lists and entities the index was made of.
    bool made_of(const DXF_Object &drawing) const { return signature_ == signature_of(drawing); }
    // The positions in `list` of its entities whose drawn box meets `part`, in order; every
    // entity of a list the index does not know.
    std::vector<int> found(const Entity_List *list, const DrawingBox &part) const;
    // Draws what draw_primitives of each list draws within `part`: of `lists` in their order
    // the entities found there, each with the pen and text alignment that drawing every
    // entity before it would have left (pen style, the layers' widths in the pen-width mode
    // 0, the alignment an unaligned text keeps).
    void draw(Canvas &canvas, const coord_convert &map_fn, const std::vector<Entity_List *> &lists,
              const DrawingBox &part) const;
    // The widest pen a layer of the drawing asks for, pixels.
    int widest_pen() const { return widest_pen_; }

    // What drawing an entity leaves set of the state that later entities may draw with.
    struct PenState {
        std::int8_t style = -1; // a PenStyle; -1 not set
        std::int8_t align = -1; // a TextAlign; -1 not set
        int width = 0;          // pixels; 0 not set
        // This state, then `later` over it.
        PenState then(const PenState &later) const;
        bool operator==(const PenState &) const = default;
    };

    // What draw draws, drawn a part at a time: each draw_some draws the next entities, on a
    // canvas that keeps its pen between the parts. The index, the lists and their entities
    // stay as they are until the pass ends.
    class Pass {
    public:
        Pass(const PrintIndex &index, const std::vector<Entity_List *> &lists, const DrawingBox &part);
        // Draws the next entities while `budget` lasts, each taking one from it (the lists
        // the index does not know all at once, for nothing); true while some are left.
        bool draw_some(Canvas &canvas, const coord_convert &map_fn, std::size_t &budget);

    private:
        const PrintIndex &index_;
        std::vector<Entity_List *> lists_;
        DrawingBox part_;
        bool started_ = false;
        bool widths_ = false;
        std::vector<std::pair<int, int>> hits_; // (list, position), in order
        std::size_t next_list_ = 0;             // in lists_
        std::size_t next_hit_ = 0;              // in hits_, within the list next_list_
        PenState whole_;                        // what every entity of the lists before has left
        PenState current_;                      // what the canvas has
    };

private:
    struct Filed {
        DrawingBox box;
        int list;
        int position;
    };
    // Boxes no wider than `width`, by their left edge.
    struct WidthClass {
        double width = 0;
        std::vector<Filed> filed;
    };
    struct ListEntry {
        const Entity_List *list = nullptr;
        // The state the entities before each position leave (one more than the entities:
        // the last is the whole list's).
        std::vector<PenState> before;
        std::vector<PenState> own; // what each entity leaves
    };
    static std::uint64_t signature_of(const DXF_Object &drawing);
    void found_in(const DrawingBox &part, std::vector<std::pair<int, int>> &out) const;
    // Puts what found_in found in order, by list, then by position, in time that follows
    // the hits (and the lists they fill much).
    void in_order(std::vector<std::pair<int, int>> &hits) const;

    std::vector<DrawingBox> texts_;
    std::vector<DrawingBox> extents_;
    TextSpans spans_;
    std::vector<ListEntry> lists_;
    std::unordered_map<const Entity_List *, int> list_numbers_;
    std::vector<WidthClass> classes_;
    std::vector<Filed> everywhere_; // boxes without numbers: drawn on every page
    int widest_pen_ = 1;
    std::uint64_t signature_ = 0;
};

// The print index of the drawing: made on first use and kept with the drawing (released
// with it) until its lists or entities change.
const PrintIndex &print_index(const DXF_Object &drawing);
// The print index made and kept with the drawing as print_index makes it, asking
// `stop_asked` every few entities: once that answers true, the drawing is left without an
// index and the answer is false.
bool make_print_index(const DXF_Object &drawing, const std::function<bool()> &stop_asked);

// The page contours of the layout, colour 9, on layer "0" of the drawing: the bounds of
// its columns and rows.
void add_page_contours(DXF_Object &drawing, const PageLayout &layout);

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
// size in mm and the page area inside the margins in mm; the drawing's own scale in
// drawing units per paper mm (0: none), which a fitted page that holds the drawing keeps.
struct PageWindowInput {
    Point3D emin;
    Point3D emax;
    double skala = 1;
    margines user;
    margines device;
    double szerokosc_mm = 0;
    double wysokosc_mm = 0;
    Point2D area;
    double nominal = 0;
};

// Whether the page's area inside the margins holds the drawing at its own scale.
bool fits_at_own_scale(const PageWindowInput &in);
// The window of the one page that fits the whole drawing, centred or at the top-left. A
// drawing that fits the page at its own scale (in.nominal) is printed at that scale.
PrintWindow fitted_window(const PageWindowInput &in, bool centre);
// The window of page (column, row) of a layout: the part the page shows starts at the
// top-left corner of the page's area inside the margins.
PrintWindow layout_window(const PageWindowInput &in, const PageLayout &layout, int column, int row);
// Drawing units per paper millimetre of a page's window as the page's mapping prints it.
double window_scale(const PrintWindow &w, double szerokosc_mm, double wysokosc_mm);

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

// Paints the page: its borders, then every list clipped to gran, in list order; with an
// index, only the entities it finds on the page (the same pixels). With `between`, the
// index's entities are drawn print_page_part_entities at a time and `between` is called
// after each part while some are left (the pen mode as it was before the page); once it
// answers false the page ends there and false is returned.
inline constexpr std::size_t print_page_part_entities = 10000;
bool draw_print_page(QPainter &painter, const PrintPage &page, const std::vector<Entity_List *> &lists,
                     const PrintIndex *index = nullptr, const std::function<bool()> &between = {});

// The bands of rows in which a raster page of `height` rows is sent to the printer: about
// 100 rows each, at least one band for any height above zero. Each pair is (first row,
// row count).
std::vector<std::pair<int, int>> raster_strips(int height);

// The drawing's extents widened on both sides by 20 / 10^k units, as printing and the
// page contours leave room for the drawing's border.
double contour_margin(int k);

void reset_print_layout_state();
