#include "drawing_model/druk.h"

#include "drawing_model/aci_palette.h"
#include "drawing_model/dxf_layer.h"
#include "drawing_model/dxf_object.h"
#include "drawing_model/entity_list.h"
#include "drawing_model/painter_canvas.h"
#include "drawing_model/simple_entities.h"
#include "drawing_model/text_entities.h"
#include "geometry/matrix.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>

PageParameters parametry_strony;
params print_mapping;

namespace {
constexpr double mm_per_inch = 25.4;

// Whether `rest` still needs a piece of its own after a piece of `step`: the quotient
// rounded to six decimals is above one.
bool beyond_one_step(double rest, double step) { return std::nearbyint(rest / step * 1000000.0) / 1000000.0 > 1; }

int round_half_even(double v) { return round_to_int(v); }
} // namespace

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

std::vector<double> page_bounds(double from, double to, double step, std::vector<std::pair<double, double>> spans)
{
    std::vector<double> bounds{from};
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(from) || !std::isfinite(to)) {
        bounds.push_back(to);
        return bounds;
    }
    // A span with no number for an end holds no cut. The others by their start: a cut
    // looks only at the spans that start in the second half of its piece, and those of
    // one piece start after those of the piece before, so the spans are looked at about
    // once each however many pages there are.
    std::erase_if(spans, [](const std::pair<double, double> &s) { return std::isnan(s.first) || std::isnan(s.second); });
    std::sort(spans.begin(), spans.end());
    const auto starting_before = [&spans](double v) {
        return std::lower_bound(spans.begin(), spans.end(), v,
                                [](const std::pair<double, double> &s, double at) { return s.first < at; });
    };
    double a = from;
    while (beyond_one_step(to - a, step) && int(bounds.size()) < max_grid_pages) {
        double c = a + step;
        // Back over every text the cut would cross, until it crosses none (or a text
        // that starts in the first half of the piece). Walking the texts from the latest
        // start back, a text the cut crosses moves it to its start, and a text passed
        // over starts at or after the cut from then on: the cut ends where no text of
        // the second half holds it, which is where going back text by text ends too.
        const auto first = starting_before(a + step / 2);
        for (auto it = starting_before(c); it != first;) {
            --it;
            if (it->first < c && c < it->second)
                c = it->first;
        }
        bounds.push_back(c);
        a = c;
    }
    bounds.push_back(to);
    return bounds;
}

PageLayout page_layout(Point3D emin, Point3D emax, Point2D page_size, const std::vector<DrawingBox> &texts)
{
    std::vector<std::pair<double, double>> across, down;
    across.reserve(texts.size());
    down.reserve(texts.size());
    for (const DrawingBox &b : texts) {
        across.emplace_back(b.xmin, b.xmax);
        down.emplace_back(-b.ymax, -b.ymin); // rows run from the top down
        // The extents hold a text's insertion point, the pages all of the text.
        emin.x = std::min(emin.x, b.xmin);
        emax.x = std::max(emax.x, b.xmax);
        emin.y = std::min(emin.y, b.ymin);
        emax.y = std::max(emax.y, b.ymax);
    }
    PageLayout layout;
    layout.x = page_bounds(emin.x, emax.x, page_size.x, std::move(across));
    for (double y : page_bounds(-emax.y, -emin.y, page_size.y, std::move(down)))
        layout.y.push_back(-y);
    return layout;
}

DrawingBox PageLayout::page(int column, int row) const
{
    DrawingBox b;
    if (column >= 0 && column + 1 < int(x.size())) {
        b.xmin = x[size_t(column)];
        b.xmax = x[size_t(column) + 1];
    }
    if (row >= 0 && row + 1 < int(y.size())) {
        b.ymax = y[size_t(row)];
        b.ymin = y[size_t(row) + 1];
    }
    return b;
}

DrawingBox text_box(const Text_ &t)
{
    const double h = std::abs(t.h);
    const double length = 1.1 * h * double(t.textstr.size());
    const double start = t.hor_align == 1 ? -length / 2 : t.hor_align == 2 ? -length : 0.0;
    const double a = t.obr * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    DrawingBox b{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const double u : {start, start + length})
        for (const double v : {-0.5 * h, 1.7 * h}) {
            const double x = t.align_pt.x + u * c - v * s;
            const double y = t.align_pt.y + u * s + v * c;
            b.xmin = std::min(b.xmin, x);
            b.xmax = std::max(b.xmax, x);
            b.ymin = std::min(b.ymin, y);
            b.ymax = std::max(b.ymax, y);
        }
    return b;
}

namespace {
template <typename Take>
void each_entity(const DXF_Object &drawing, Take take)
{
    for (const auto &layer : drawing.layer_lists)
        for (const auto &list : layer->entity_lists)
            for (const auto &entity : list->entities)
                take(*entity);
}
} // namespace

std::vector<DrawingBox> text_boxes(const DXF_Object &drawing)
{
    std::vector<DrawingBox> boxes;
    each_entity(drawing, [&boxes](const DXF_Entity &e) {
        if (const auto *t = dynamic_cast<const Text_ *>(&e))
            boxes.push_back(text_box(*t));
    });
    return boxes;
}

std::vector<DrawingBox> entity_boxes(const DXF_Object &drawing)
{
    std::vector<DrawingBox> boxes;
    each_entity(drawing, [&boxes](const DXF_Entity &e) {
        Point3D emax{-1e10, -1e10, -1e10};
        Point3D emin{1e15, 1e15, 1e15};
        e.max_min_extents(emax, emin);
        if (emin.x <= emax.x && emin.y <= emax.y)
            boxes.push_back(DrawingBox{emin.x, emax.x, emin.y, emax.y});
    });
    return boxes;
}

bool nothing_in(const DrawingBox &part, const std::vector<DrawingBox> &boxes)
{
    return std::none_of(boxes.begin(), boxes.end(), [&part](const DrawingBox &b) {
        return b.xmin <= part.xmax && b.xmax >= part.xmin && b.ymin <= part.ymax && b.ymax >= part.ymin;
    });
}

namespace {
// Whether the bounds run as a layout makes them, left to right and top down, with a number
// each: a box then meets a run of columns and a run of rows that a search finds.
bool searchable(const PageLayout &layout)
{
    const auto numbers = [](const std::vector<double> &v) {
        return std::none_of(v.begin(), v.end(), [](double d) { return std::isnan(d); });
    };
    return layout.x.size() > 1 && layout.y.size() > 1 && numbers(layout.x) && numbers(layout.y) &&
           std::is_sorted(layout.x.begin(), layout.x.end()) &&
           std::is_sorted(layout.y.begin(), layout.y.end(), std::greater<>());
}
} // namespace

std::vector<bool> pages_with_something(const PageLayout &layout, const std::vector<DrawingBox> &boxes)
{
    const int columns = layout.columns();
    const int rows = layout.rows();
    std::vector<bool> marked(std::size_t(columns) * std::size_t(rows), false);
    if (!searchable(layout)) {
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
                marked[std::size_t(c) * std::size_t(rows) + std::size_t(r)] = !nothing_in(layout.page(c, r), boxes);
        return marked;
    }
    // Each box adds one at the first page of the block of pages it meets and takes it
    // away past the block's ends; the running sums then count the boxes on each page.
    const std::vector<double> &x = layout.x;
    const std::vector<double> &y = layout.y;
    const std::size_t stride = std::size_t(rows) + 1;
    std::vector<std::int64_t> starts((std::size_t(columns) + 1) * stride, 0);
    for (const DrawingBox &b : boxes) {
        if (std::isnan(b.xmin) || std::isnan(b.xmax) || std::isnan(b.ymin) || std::isnan(b.ymax))
            continue; // meets no page
        // Column c meets the box when x[c] <= xmax and x[c + 1] >= xmin; row r when
        // y[r] >= ymin and y[r + 1] <= ymax (rows run down).
        const auto c0 = std::lower_bound(x.begin() + 1, x.end(), b.xmin) - (x.begin() + 1);
        const auto c1 = std::upper_bound(x.begin(), x.end() - 1, b.xmax) - x.begin() - 1;
        const auto r0 = std::lower_bound(y.begin() + 1, y.end(), b.ymax, std::greater<>()) - (y.begin() + 1);
        const auto r1 = std::upper_bound(y.begin(), y.end() - 1, b.ymin, std::greater<>()) - y.begin() - 1;
        if (c0 > c1 || r0 > r1)
            continue;
        const auto at = [&](std::ptrdiff_t c, std::ptrdiff_t r) -> std::int64_t & {
            return starts[std::size_t(c) * stride + std::size_t(r)];
        };
        at(c0, r0) += 1;
        at(c1 + 1, r0) -= 1;
        at(c0, r1 + 1) -= 1;
        at(c1 + 1, r1 + 1) += 1;
    }
    for (std::size_t c = 0; c <= std::size_t(columns); ++c)
        for (std::size_t r = 0; r <= std::size_t(rows); ++r) {
            std::int64_t &v = starts[c * stride + r];
            if (c > 0)
                v += starts[(c - 1) * stride + r];
            if (r > 0)
                v += starts[c * stride + r - 1];
            if (c > 0 && r > 0)
                v -= starts[(c - 1) * stride + r - 1];
            if (c < std::size_t(columns) && r < std::size_t(rows))
                marked[c * std::size_t(rows) + r] = v > 0;
        }
    return marked;
}

double contour_margin(int k) { return 20.0 / std::pow(10.0, k); }

void add_page_contours(DXF_Object &drawing, const PageLayout &layout)
{
    if (layout.x.empty() || layout.y.empty())
        return;
    DXF_Layer *layer = drawing.create_or_find_layer(QStringLiteral("0"));
    const auto add = [&](Point3D a, Point3D b) { layer->add_entity_to_layer(std::make_unique<Line_>(a, b, 9)); };
    for (double x : layout.x)
        add(Point3D{x, layout.y.front(), 0}, Point3D{x, layout.y.back(), 0});
    for (double y : layout.y)
        add(Point3D{layout.x.front(), y, 0}, Point3D{layout.x.back(), y, 0});
}

params set_print_parameters(double xm, double ym, double width, double height, const PrintWindow &w)
{
    print_mapping = print_parameters(xm, ym, width, height, w);
    return print_mapping;
}

params print_parameters(double xm, double ym, double width, double height, const PrintWindow &w)
{
    params p;
    p.xscale = w.xmax == w.xmin ? 1.0 : (width - 2 * xm) / (w.xmax - w.xmin);
    p.yscale = w.ymax == w.ymin ? 1.0 : (height - 2 * ym) / (w.ymax - w.ymin);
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
    return QPoint(round_half_even((P.x - m_.xmin) * m_.xscale), round_half_even((m_.ymax - P.y) * m_.yscale));
}

PrintWindow fitted_window(const PageWindowInput &in, bool centre)
{
    if (fits_at_own_scale(in)) {
        // The page's area inside the margins at the drawing's own scale, about the
        // drawing's centre or from its top-left corner.
        const double n = in.nominal;
        const double left = n * (in.user.lewy - in.device.lewy);
        const double top = n * (in.user.gorny - in.device.gorny);
        PrintWindow w;
        w.xmin = centre ? (in.emin.x + in.emax.x) / 2 - n * in.area.x / 2 - left : in.emin.x - left;
        w.ymax = centre ? (in.emin.y + in.emax.y) / 2 + n * in.area.y / 2 + top : in.emax.y + top;
        w.xmax = w.xmin + n * in.szerokosc_mm;
        w.ymin = w.ymax - n * in.wysokosc_mm;
        return w;
    }
    const double k = in.skala;
    PrintWindow w{in.emin.x - k * in.user.lewy, in.emax.x + k * in.user.prawy, in.emin.y - k * in.user.dolny,
                  in.emax.y + k * in.user.gorny};
    const double W = in.emax.x - in.emin.x;
    const double H = in.emax.y - in.emin.y;
    if (!(in.area.x > 0) || !(W > 0))
        return w;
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

bool fits_at_own_scale(const PageWindowInput &in)
{
    return in.nominal > 0 && in.emax.x - in.emin.x <= in.nominal * in.area.x &&
           in.emax.y - in.emin.y <= in.nominal * in.area.y;
}

PrintWindow layout_window(const PageWindowInput &in, const PageLayout &layout, int column, int row)
{
    const double k = in.skala;
    const DrawingBox part = layout.page(column, row);
    PrintWindow w;
    w.xmin = part.xmin - k * (in.user.lewy - in.device.lewy);
    w.xmax = w.xmin + k * in.szerokosc_mm;
    w.ymax = part.ymax + k * (in.user.gorny - in.device.gorny);
    w.ymin = w.ymax - k * in.wysokosc_mm;
    return w;
}

double window_scale(const PrintWindow &w, double szerokosc_mm, double wysokosc_mm)
{
    const double across = szerokosc_mm > 0 ? (w.xmax - w.xmin) / szerokosc_mm : 0.0;
    const double down = wysokosc_mm > 0 ? (w.ymax - w.ymin) / wysokosc_mm : 0.0;
    return std::max(across, down);
}

PrintPage page_pixels(const margines &user, const margines &device, Point2D area, double mmx, double mmy)
{
    // Lengths in printer pixels, kept where their sums stay whole numbers: margins or an
    // area no printer has (a drawing without extent gives a negative one) make no page
    // geometry that overflows.
    static constexpr int farthest = 1 << 24;
    const auto pixels = [](double mm, double per_pixel) {
        return std::clamp(round_half_even(mm / per_pixel), -farthest, farthest);
    };
    PrintPage page;
    page.arm = pixels(3, mmx);
    const int left = pixels(user.lewy - device.lewy, mmx);
    const int top = pixels(user.gorny - device.gorny, mmy);
    // A page area is never less than nothing.
    const int right = left + std::max(0, pixels(area.x, mmx));
    const int bottom = top + std::max(0, pixels(area.y, mmy));
    page.gran = QRect(left, top, right - left, bottom - top);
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
    const int pen_mode_before = tryb_grubosci_piora;
    tryb_grubosci_piora = page.pen_mode;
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
    for (int y = 0; y < height; y += strip)
        strips.emplace_back(y, std::min(strip, height - y));
    return strips;
}

void reset_print_layout_state()
{
    parametry_strony = PageParameters{};
    print_mapping = params{};
}
