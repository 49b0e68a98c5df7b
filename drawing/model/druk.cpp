/*
 * Works out how a drawing falls on printed pages and paints one page. Margins come first:
 * page_area raises the user's margins to the device's and yields the usable area, from which
 * fitted_window (one page) or grid_window (one page of several) choose the part of the drawing to
 * show, and page_pixels the matching pixel rectangle. draw_print_page then turns the window into a
 * scale and draws the entity lists through a Drukarka. Drawing y grows upwards and device y
 * downwards, so the vertical formulas are mirrored. The last mapping set and the pen mode are
 * globals that drawing a page writes.
 */
#include "drawing/model/druk.h"

#include "drawing/model/aci_palette.h"
#include "drawing/model/dxf_object.h"
#include "drawing/model/painter_canvas.h"
#include "drawing/model/simple_entities.h"
#include "geometry/matrix.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

PageParameters parametry_strony;
params print_mapping;

namespace {
constexpr double mm_per_inch = 25.4;

// Pages of size `page` that cover `extent`: the quotient rounded to six decimals, then up.
int pages_over(double extent, double page)
{
    // The negated test also catches NaN, so an unusable size or extent gives one page.
    if (!(page > 0) || !std::isfinite(page) || !std::isfinite(extent))
        return 1;
    // Rounding absorbs floating-point noise: a quotient of 3.0000001 becomes 3 and needs 3 pages,
    // where a bare ceil would give 4.
    const double q = std::nearbyint(extent / page * 1000000.0) / 1000000.0;
    if (!(q > 1))
        return 1;
    // The cap is tested before the conversion, so a huge quotient never overflows int.
    return q >= max_grid_pages ? max_grid_pages : int(std::ceil(q));
}

int round_half_even(double v) { return round_to_int(v); }
} // namespace

// The pixel size spans the whole sheet, the millimetre size only the printable part. At 100 dpi,
// with 1000 px, an offset of 20 px and 240 mm, the left margin is 5.08 mm and the right 248.92 -
// 240 = 8.92 mm. An axis without a positive dpi is skipped to avoid dividing by zero.
margines ofsety(const PageParameters &p)
{
    margines m;
    if (p.dpi_x > 0) {
        m.lewy = p.offset_x / p.dpi_x * mm_per_inch;
        m.prawy = (p.szerokosc_px - p.offset_x) / p.dpi_x * mm_per_inch - p.szerokosc_mm;
    }
    if (p.dpi_y > 0) {
        m.gorny = p.offset_y / p.dpi_y * mm_per_inch;
        m.dolny = (p.wysokosc_px - p.offset_y) / p.dpi_y * mm_per_inch - p.wysokosc_mm;
    }
    return m;
}

// `user` is also an output: a margin of 5 mm where the device needs 8 comes back as 8. The area
// can turn out zero or negative when the margins use up the sheet.
Point2D page_area(const PageParameters &p, margines &user)
{
    const margines device = ofsety(p);
    user.lewy = std::max(user.lewy, device.lewy);
    user.prawy = std::max(user.prawy, device.prawy);
    user.gorny = std::max(user.gorny, device.gorny);
    user.dolny = std::max(user.dolny, device.dolny);
    Point2D area;
    if (p.dpi_x > 0)
        area.x = p.szerokosc_px / p.dpi_x * mm_per_inch - user.lewy - user.prawy;
    if (p.dpi_y > 0)
        area.y = p.wysokosc_px / p.dpi_y * mm_per_inch - user.gorny - user.dolny;
    return area;
}

PageGrid page_grid(double W, double H, Point2D page_size)
{
    return PageGrid{pages_over(W, page_size.x), pages_over(H, page_size.y)};
}

// Shrinks tenfold per step of k: 20, 2, 0.2 for k = 0, 1, 2.
double contour_margin(int k) { return 20.0 / std::pow(10.0, k); }

void add_page_contours(DXF_Object &drawing, Point3D emin, Point3D emax, Point2D page_size, PageGrid grid, int k)
{
    const int nx = std::clamp(grid.columns, 1, max_grid_pages);
    const int ny = std::clamp(grid.rows, 1, max_grid_pages);
    // The grid hangs on its bottom right corner and grows left and up. Neighbouring pages share an
    // edge, so 2 columns by 1 row take 3 vertical and 2 horizontal lines.
    const double x0 = emax.x + contour_margin(k);
    const double y0 = emin.y;
    const double w = page_size.x;
    const double h = page_size.y;
    DXF_Layer *layer = drawing.create_or_find_layer(QStringLiteral("0"));
    const auto add = [&](Point3D a, Point3D b) { layer->add_entity_to_layer(std::make_unique<Line_>(a, b, 9)); };
    for (int i = 0; i <= nx; ++i)
        add(Point3D{x0 - i * w, y0 + ny * h, 0}, Point3D{x0 - i * w, y0, 0});
    for (int j = 0; j <= ny; ++j)
        add(Point3D{x0 - nx * w, y0 + j * h, 0}, Point3D{x0, y0 + j * h, 0});
}

params set_print_parameters(double xm, double ym, double width, double height, const PrintWindow &w)
{
    print_mapping = print_parameters(xm, ym, width, height, w);
    return print_mapping;
}

params print_parameters(double xm, double ym, double width, double height, const PrintWindow &w)
{
    params p;
    // A window without width or height gets scale 1 instead of a division by zero.
    p.xscale = w.xmax == w.xmin ? 1.0 : (width - 2 * xm) / (w.xmax - w.xmin);
    p.yscale = w.ymax == w.ymin ? 1.0 : (height - 2 * ym) / (w.ymax - w.ymin);
    // The smaller scale serves both axes, so the whole window fits undistorted: 1000 by 500 pixels
    // for a 100 by 100 window gives 10 and 5, hence 5.
    p.xscale = p.yscale = std::min(p.xscale, p.yscale);
    p.xmin = w.xmin;
    p.xmax = w.xmax;
    p.ymin = w.ymin;
    p.ymax = w.ymax;
    p.xmid = (w.xmin + w.xmax) / 2;
    p.ymid = (w.ymin + w.ymax) / 2;
    return p;
}

QPoint Drukarka::real_to_screen(Point3D P, pMatrix OCS) const
{
    if (OCS)
        P = transform_point(*OCS, P);
    // Subtracting from ymax flips the axis: with ymax 100 and scale 5, y = 90 lands on pixel row
    // 50.
    return QPoint(round_half_even((P.x - m_.xmin) * m_.xscale), round_half_even((m_.ymax - P.y) * m_.yscale));
}

PrintWindow fitted_window(const PageWindowInput &in, bool centre)
{
    const double k = in.skala;
    PrintWindow w{in.emin.x - k * in.user.lewy, in.emax.x + k * in.user.prawy, in.emin.y - k * in.user.dolny,
                  in.emax.y + k * in.user.gorny};
    const double W = in.emax.x - in.emin.x;
    const double H = in.emax.y - in.emin.y;
    if (!(in.area.x > 0) || !(W > 0))
        return w;
    // Compares the height-to-width ratios of page and drawing. For a 100 by 50 drawing on a square
    // area, a = 1 exceeds D = 0.5, so the height grows to 100: by 25 above and below when centred,
    // otherwise only upwards from emin.y. A drawing taller than the page's shape widens instead,
    // to the left only when not centred.
    const double a = in.area.y / in.area.x;
    const double D = H / W;
    if (centre) {
        if (a > D) {
            w.ymax = in.emax.y + (W * a - H) / 2;
            w.ymin = in.emin.y - (W * a - H) / 2;
        } else {
            w.xmax = in.emax.x + (H / a - W) / 2;
            w.xmin = in.emin.x - (H / a - W) / 2;
        }
    } else if (a > D) {
        w.ymax = in.emin.y + W * a;
    } else {
        w.xmin = in.emax.x - H / a;
    }
    return w;
}

PrintWindow grid_window(const PageWindowInput &in, PageGrid grid, int column, int row)
{
    const double k = in.skala;
    // Columns count from the left and rows from the top, but the drawing is anchored at its bottom
    // right, so both are turned round; the last column and row get 0.
    const int jc = grid.columns - 1 - column;
    const int jr = grid.rows - 1 - row;
    // The step between pages is the printable size less what the user's margins add to the
    // device's. With 200 mm printable, 5 mm extra per side and k = 1, the step is 190: the last
    // column shows emax.x - 195 to emax.x + 5, the one before it emax.x - 385 to emax.x - 185. The
    // 10 mm overlap lies in the margins.
    const double Wx = in.szerokosc_mm - (in.user.lewy - in.device.lewy) - (in.user.prawy - in.device.prawy);
    const double Wy = in.wysokosc_mm - (in.user.gorny - in.device.gorny) - (in.user.dolny - in.device.dolny);
    PrintWindow w;
    w.xmax = in.emax.x - k * (jc * Wx - (in.user.prawy - in.device.prawy));
    w.xmin = w.xmax - k * in.szerokosc_mm;
    w.ymin = in.emin.y + k * (jr * Wy - (in.user.dolny - in.device.dolny));
    w.ymax = w.ymin + k * in.wysokosc_mm;
    return w;
}

PrintPage page_pixels(const margines &user, const margines &device, Point2D area, double mmx, double mmy)
{
    PrintPage page;
    page.arm = round_half_even(3 / mmx);
    // Pixels count from the printable corner, hence the device margin is taken off. At 0.1 mm per
    // pixel, 5 mm extra gives left = 50, and an area of 190 mm puts right at 1950.
    const int left = round_half_even((user.lewy - device.lewy) / mmx);
    const int top = round_half_even((user.gorny - device.gorny) / mmy);
    const int right = left + round_half_even(area.x / mmx);
    const int bottom = top + round_half_even(area.y / mmy);
    page.gran = QRect(left, top, right - left, bottom - top);
    // Repeats the left and top margins on the opposite sides: 50 + 1950 = 2000 pixels wide.
    page.size = QSize(left + right, top + bottom);
    return page;
}

void draw_print_page(QPainter &painter, const PrintPage &page, const std::vector<Entity_List *> &lists)
{
    painter.save();
    QFont font(page.font);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);

    const QRect g = page.gran;
    // Computed from the width because QRect::right() lies one pixel short of left + width.
    const int l = g.left(), t = g.top(), r = g.left() + g.width(), b = g.top() + g.height();
    if (page.borders == 0) {
        const QPoint corners[] = {{l, t}, {r, t}, {r, b}, {l, b}};
        for (QPoint c : corners) {
            painter.drawLine(c - QPoint(page.arm, 0), c + QPoint(page.arm, 0));
            painter.drawLine(c - QPoint(0, page.arm), c + QPoint(0, page.arm));
        }
    } else if (page.borders == 1) {
        painter.drawRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    }

    QPainterCanvas canvas(painter);
    canvas.set_on_white(true); // paper
    if (page.pen_mode == 1)
        canvas.set_pen_width(std::max(1, page.pen_width));
    // The pen mode is a global that painter.restore() does not cover, so it is put back by hand
    // after drawing.
    const int pen_mode_before = tryb_grubosci_piora;
    tryb_grubosci_piora = page.pen_mode;
    // Set only after the corner marks, whose arms reach outside this rectangle and would be cut.
    painter.setClipRect(g);

    const params mapping = set_print_parameters(0, 0, page.device.width(), page.device.height(), page.window);
    const Drukarka drukarka(mapping);
    for (Entity_List *list : lists)
        list->draw_primitives(canvas, drukarka, nullptr);

    tryb_grubosci_piora = pen_mode_before;
    painter.restore();
}

std::vector<std::pair<int, int>> raster_strips(int height)
{
    std::vector<std::pair<int, int>> strips;
    if (height <= 0)
        return strips;
    const int count = std::max(1, height / 100);
    const int strip = height / count;
    // The division may leave a remainder that needs a further, shorter strip: height 301 gives
    // strips of 100, 100, 100 and 1.
    for (int y = 0; y < height; y += strip)
        strips.emplace_back(y, std::min(strip, height - y));
    return strips;
}

void reset_print_layout_state()
{
    parametry_strony = PageParameters{};
    print_mapping = params{};
}
