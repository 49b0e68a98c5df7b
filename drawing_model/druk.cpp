/*
 * Cuts a drawing into paper pages, maps drawing units to printer pixels and paints a page. Text
 * boxes become spans, and a layout moves its cuts off them where it can. A window, fitted to the
 * drawing or taken from a layout page, then gives one scale for both axes. PrintIndex files
 * entities by the room they take, with the pen settings each one inherits, so a page can skip the
 * rest and still look as in a full drawing. draw_print_page joins these steps and switches the
 * global pen mode while it paints.
 */
#include "drawing_model/druk.h"

#include "drawing_model/aci_palette.h"
#include "drawing_model/block_entities.h"
#include "drawing_model/drawing_error.h"
#include "drawing_model/dxf_layer.h"
#include "drawing_model/dxf_object.h"
#include "drawing_model/entity_list.h"
#include "drawing_model/painter_canvas.h"
#include "drawing_model/polyline_entities.h"
#include "drawing_model/simple_entities.h"
#include "drawing_model/text_entities.h"
#include "geometry/matrix.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <numbers>

PageParameters parametry_strony;
// The mapping set last: set_print_parameters overwrites it, and so does draw_print_page for the
// page it paints.
params print_mapping;

namespace {
constexpr double mm_per_inch = 25.4;

// Whether `rest` still needs a piece of its own after a piece of `step`: the quotient
// rounded to six decimals is above one.
bool beyond_one_step(double rest, double step) { return std::nearbyint(rest / step * 1000000.0) / 1000000.0 > 1; }

int round_half_even(double v) { return round_to_int(v); }
} // namespace

// Turns the printer's pixel offsets into margins in millimetres; the far margin is what remains
// after the offset and the printable width. At 600 dpi, 5100 pixels with an offset of 150 give
// 6.35 on the left and 8.25 * 25.4 - 203.2 = 6.35 on the right. An axis without a dpi above 0 is
// left alone, which avoids a division by zero.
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

// Raises the caller's margins in place to at least the device's own, then subtracts them from the
// sheet. At 600 dpi, 5100 pixels are 215.9 mm, so margins of 10 and 10 leave 195.9. Margins wider
// than the sheet give a negative area, which page_pixels later takes as 0.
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

namespace {
// page_bounds over spans sorted by start, none without a number.
std::vector<double> bounds_over(double from, double to, double step, const std::vector<std::pair<double, double>> &spans,
                                int most, long long *whole)
{
    // The list starts with `from`, gains the end of one piece after another and closes with `to`.
    // From 0 to 250 in steps of 100 with a text over 90..110, the first cut moves from 100 back to
    // 90, the next falls at 190, and the result is 0, 90, 190, 250: three pieces.
    std::vector<double> bounds{from};
    if (whole)
        *whole = 1;
    // Without a usable step or with an end that is no finite number, the loop below might not
    // finish, so all of the stretch becomes one piece.
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(from) || !std::isfinite(to)) {
        bounds.push_back(to);
        return bounds;
    }
    most = std::max(most, 1);
    // The spans by their start: a cut looks only at the spans that start in the second
    // half of its piece, and those of one piece start after those of the piece before,
    // so the spans are looked at about once each however many pages there are.
    const auto starting_before = [&spans](double v) {
        return std::lower_bound(spans.begin(), spans.end(), v,
                                [](const std::pair<double, double> &s, double at) { return s.first < at; });
    };
    // Past this many pieces the rest is counted by the step alone.
    constexpr long long counted_cuts = 1000000;
    long long pieces = 1;
    double a = from;
    // The rounding in the test keeps a rest that exceeds the step by floating-point noise from
    // getting a sliver of a page: 100.00000001 over 100 counts as exactly one.
    while (beyond_one_step(to - a, step)) {
        if (pieces >= counted_cuts) {
            // The piece begun at `a` and those after it.
            const double rest = std::ceil(std::nearbyint((to - a) / step * 1000000.0) / 1000000.0);
            // At this point `pieces` already counts the piece begun at `a`, hence the - 1: with
            // 1000000 pieces and 2.5 steps left, the result is 999999 + 3 = 1000002. The bound is
            // checked first because converting too large a double to an integer is undefined.
            pieces = rest < double(std::numeric_limits<long long>::max() / 2) ? pieces - 1 + (long long)rest
                                                                               : std::numeric_limits<long long>::max() / 2;
            break;
        }
        double c = a + step;
        // Back over every text the cut would cross, until it crosses none (or a text
        // that starts in the first half of the piece). Walking the texts from the latest
        // start back, a text the cut crosses moves it to its start, and a text passed
        // over starts at or after the cut from then on: the cut ends where no text of
        // the second half holds it, which is where going back text by text ends too.
        const auto first = starting_before(a + step / 2);
        // A cut moves back no further than half a step after `a`, so each piece is at least half a
        // step long and the loop ends even when texts cover the whole stretch.
        for (auto it = starting_before(c); it != first;) {
            --it;
            if (it->first < c && c < it->second)
                c = it->first;
        }
        // Past `most` the cuts are no longer stored. A caller that wants the total lets the loop
        // run on to count; without one there is nothing left to learn.
        if (pieces <= most)
            bounds.push_back(c); // the end of piece `pieces`
        else if (!whole)
            break;
        ++pieces;
        a = c;
    }
    // When the limit was passed, the list ends at the last stored cut and not at `to`, so it still
    // describes `most` pieces of proper size.
    if (pieces <= most)
        bounds.push_back(to);
    if (whole)
        *whole = pieces;
    return bounds;
}

// A span with no number for an end holds no cut; the others by their start.
void sort_spans(std::vector<std::pair<double, double>> &spans)
{
    // NaN has to go before the sort: it compares false with everything, which breaks the ordering
    // that std::sort and the later binary searches rely on.
    std::erase_if(spans, [](const std::pair<double, double> &s) { return std::isnan(s.first) || std::isnan(s.second); });
    std::sort(spans.begin(), spans.end());
}
} // namespace

// The spans come by value, so sorting leaves the caller's list alone. `whole` receives the count
// of all pieces, even when `most` keeps some of them out of the result.
std::vector<double> page_bounds(double from, double to, double step, std::vector<std::pair<double, double>> spans,
                                int most, long long *whole)
{
    sort_spans(spans);
    return bounds_over(from, to, step, spans, most, whole);
}

// Splits the boxes into spans for the column cuts and for the row cuts, and gathers the box around
// all of them. Heights change sign so that rows can be cut in rising order: a text from y 10 to 14
// becomes -14..-10. An edge that is NaN leaves `around` unchanged, because std::min and std::max
// return their first argument when the comparison fails.
TextSpans text_spans(const std::vector<DrawingBox> &texts)
{
    TextSpans spans;
    spans.across.reserve(texts.size());
    spans.down.reserve(texts.size());
    for (const DrawingBox &b : texts) {
        spans.across.emplace_back(b.xmin, b.xmax);
        spans.down.emplace_back(-b.ymax, -b.ymin); // rows run from the top down
        spans.around.xmin = std::min(spans.around.xmin, b.xmin);
        spans.around.xmax = std::max(spans.around.xmax, b.xmax);
        spans.around.ymin = std::min(spans.around.ymin, b.ymin);
        spans.around.ymax = std::max(spans.around.ymax, b.ymax);
    }
    sort_spans(spans.across);
    sort_spans(spans.down);
    return spans;
}

PageLayout page_layout(Point3D emin, Point3D emax, Point2D page_size, const std::vector<DrawingBox> &texts)
{
    return page_layout_over_spans(emin, emax, page_size, text_spans(texts));
}

PageLayout page_layout_over_spans(Point3D emin, Point3D emax, Point2D page_size, const TextSpans &texts)
{
    // The extents hold a text's insertion point, the pages all of the text.
    emin.x = std::min(emin.x, texts.around.xmin);
    emax.x = std::max(emax.x, texts.around.xmax);
    emin.y = std::min(emin.y, texts.around.ymin);
    emax.y = std::max(emax.y, texts.around.ymax);
    PageLayout layout;
    layout.whole = DrawingBox{emin.x, emax.x, emin.y, emax.y};
    // Rows are cut first, in negated heights that are turned back when stored: a drawing from 0 to
    // 250 on pages of 100 gives y = 250, 150, 50, 0. The columns then get only the share of
    // max_grid_pages that the rows leave, so the stored grid stays within that limit. The two
    // counters keep the full numbers.
    long long rows = 1, columns = 1;
    for (double y : bounds_over(-emax.y, -emin.y, page_size.y, texts.down, max_grid_pages, &rows))
        layout.y.push_back(-y);
    layout.x = bounds_over(emin.x, emax.x, page_size.x, texts.across, std::max(1, max_grid_pages / layout.rows()),
                           &columns);
    layout.whole_rows = rows;
    layout.whole_columns = columns;
    return layout;
}

long long PageLayout::pages_of_whole() const
{
    const long long c = columns_of_whole();
    const long long r = rows_of_whole();
    constexpr long long most = std::numeric_limits<long long>::max();
    // Dividing before multiplying finds an overflow without causing one; a product too large for
    // the type is given as its greatest value.
    return c > 0 && r > most / c ? most : c * r;
}

// A page lies between two neighbouring bounds, so the index after it must exist too. As y runs
// from the top down, the row's own bound is its top. An index out of range leaves that axis at the
// defaults of DrawingBox.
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

// Estimates the room of a text without a font: 1.1 h per character along the baseline, from 0.5 h
// below it to 1.7 h above. The four corners are turned about the anchor and their extremes taken.
// With h = 2, five centred characters reach from -5.5 to 5.5 along and from -1 to 3.4 across;
// turned by 90 degrees, x runs from -3.4 to 1 and y from -5.5 to 5.5.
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
// Goes through layers, their lists and the entities in order. A block standing in a list is handed
// over as one entity; its content is not visited.
template <typename Take>
void each_entity(const DXF_Object &drawing, Take take)
{
    for (const auto &layer : drawing.layer_lists)
        for (const auto &list : layer->entity_lists)
            for (const auto &entity : list->entities)
                take(*entity);
}
} // namespace

namespace {
// text_boxes and entity_boxes, calling `tick` at every entity.
template <typename Tick>
std::vector<DrawingBox> text_boxes_ticking(const DXF_Object &drawing, Tick tick)
{
    std::vector<DrawingBox> boxes;
    each_entity(drawing, [&boxes, &tick](const DXF_Entity &e) {
        tick();
        if (const auto *t = dynamic_cast<const Text_ *>(&e))
            boxes.push_back(text_box(*t));
    });
    return boxes;
}

template <typename Tick>
std::vector<DrawingBox> entity_boxes_ticking(const DXF_Object &drawing, Tick tick)
{
    std::vector<DrawingBox> boxes;
    each_entity(drawing, [&boxes, &tick](const DXF_Entity &e) {
        tick();
        // The start values are inverted, maximum below minimum. An entity that leaves them as they
        // are, as Block_ does, fails the test below and gets no box.
        Point3D emax{-1e10, -1e10, -1e10};
        Point3D emin{1e15, 1e15, 1e15};
        e.max_min_extents(emax, emin);
        if (emin.x <= emax.x && emin.y <= emax.y)
            boxes.push_back(DrawingBox{emin.x, emax.x, emin.y, emax.y});
    });
    return boxes;
}
} // namespace

std::vector<DrawingBox> text_boxes(const DXF_Object &drawing)
{
    return text_boxes_ticking(drawing, [] {});
}

std::vector<DrawingBox> entity_boxes(const DXF_Object &drawing)
{
    return entity_boxes_ticking(drawing, [] {});
}

// Edges that only touch count as meeting, so a box that ends at 100 lies on the pages on both
// sides of a cut at 100. A box with NaN fails the comparisons and meets nothing.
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
    // The binary searches in take() need this order, and NaN would slip through is_sorted
    // unnoticed. A layout that fails the test is handled page by page in marked().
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
    PageMarking marking(layout, boxes);
    marking.take(boxes.size());
    return marking.marked();
}

PageMarking::PageMarking(const PageLayout &layout, const std::vector<DrawingBox> &boxes)
    : layout_(layout), boxes_(boxes), searchable_(searchable(layout))
{
    // One more row and column than there are pages, so that the marks set past the end of a block
    // of pages have a place and need no test.
    if (searchable_)
        starts_.assign((std::size_t(layout.columns()) + 1) * (std::size_t(layout.rows()) + 1), 0);
}

// Works through the next `count` boxes and says whether some are left, so a caller can split a
// long marking into parts.
bool PageMarking::take(std::size_t count)
{
    // A count of 0 is taken as 1, so a caller looping until false always gets on; the bound by
    // what is left keeps next_ from passing the end.
    const std::size_t end = next_ + std::min(std::max<std::size_t>(count, 1), boxes_.size() - next_);
    if (!searchable_) {
        next_ = end; // marked() looks at each page's boxes itself
        return next_ < boxes_.size();
    }
    // Each box adds one at the first page of the block of pages it meets and takes it
    // away past the block's ends; the running sums then count the boxes on each page.
    const std::vector<double> &x = layout_.x;
    const std::vector<double> &y = layout_.y;
    const std::size_t stride = std::size_t(layout_.rows()) + 1;
    for (; next_ < end; ++next_) {
        const DrawingBox &b = boxes_[next_];
        if (std::isnan(b.xmin) || std::isnan(b.xmax) || std::isnan(b.ymin) || std::isnan(b.ymax))
            continue; // meets no page
        // Column c meets the box when x[c] <= xmax and x[c + 1] >= xmin; row r when
        // y[r] >= ymin and y[r + 1] <= ymax (rows run down).
        const auto c0 = std::lower_bound(x.begin() + 1, x.end(), b.xmin) - (x.begin() + 1);
        const auto c1 = std::upper_bound(x.begin(), x.end() - 1, b.xmax) - x.begin() - 1;
        const auto r0 = std::lower_bound(y.begin() + 1, y.end(), b.ymax, std::greater<>()) - (y.begin() + 1);
        const auto r1 = std::upper_bound(y.begin(), y.end() - 1, b.ymin, std::greater<>()) - y.begin() - 1;
        // A box beside the grid ends up here: right of it c0 equals the column count, left of it
        // c1 is -1.
        if (c0 > c1 || r0 > r1)
            continue;
        const auto at = [&](std::ptrdiff_t c, std::ptrdiff_t r) -> std::int64_t & {
            return starts_[std::size_t(c) * stride + std::size_t(r)];
        };
        at(c0, r0) += 1;
        at(c1 + 1, r0) -= 1;
        at(c0, r1 + 1) -= 1;
        at(c1 + 1, r1 + 1) += 1;
    }
    return next_ < boxes_.size();
}

// Gives one flag per page, column by column: page (c, r) is at c * rows + r. For a searchable
// layout the answer covers the boxes taken so far.
std::vector<bool> PageMarking::marked() const
{
    const int columns = layout_.columns();
    const int rows = layout_.rows();
    std::vector<bool> marked(std::size_t(columns) * std::size_t(rows), false);
    // This way looks at all boxes whether or not take() has reached them.
    if (!searchable_) {
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
                marked[std::size_t(c) * std::size_t(rows) + std::size_t(r)] = !nothing_in(layout_.page(c, r), boxes_);
        return marked;
    }
    // Summed in a copy, so starts_ keeps the raw marks and take() can go on after a call of
    // marked().
    std::vector<std::int64_t> sums = starts_;
    const std::size_t stride = std::size_t(rows) + 1;
    for (std::size_t c = 0; c <= std::size_t(columns); ++c)
        for (std::size_t r = 0; r <= std::size_t(rows); ++r) {
            // Adding the sums to the left and above counts the corner they share twice, so it is
            // taken off once. The value is then the number of boxes on page (c, r); the extra row
            // and column take part in the sums but give no flag.
            std::int64_t &v = sums[c * stride + r];
            if (c > 0)
                v += sums[(c - 1) * stride + r];
            if (r > 0)
                v += sums[c * stride + r - 1];
            if (c > 0 && r > 0)
                v -= sums[(c - 1) * stride + r - 1];
            if (c < std::size_t(columns) && r < std::size_t(rows))
                marked[c * std::size_t(rows) + r] = v > 0;
        }
    return marked;
}

// ---- PrintIndex

namespace {
constexpr double nowhere = std::numeric_limits<double>::infinity();

// Inverted infinities: the first point taken sets all four edges, and a box that never took a
// point stays recognisable by its minimum above its maximum.
DrawingBox empty_box() { return DrawingBox{nowhere, -nowhere, nowhere, -nowhere}; }

void take_point(DrawingBox &box, const Matrix *m, Point3D p)
{
    if (m)
        p = transform_point(*m, p);
    // A coordinate without a number draws somewhere all the same: such a box is nowhere
    // in particular, and the entity is drawn on every page.
    if (std::isnan(p.x) || std::isnan(p.y)) {
        // Later points cannot undo this: std::min and std::max return their first argument when it
        // is NaN, so the box stays without numbers.
        box = DrawingBox{std::nan(""), std::nan(""), std::nan(""), std::nan("")};
        return;
    }
    box.xmin = std::min(box.xmin, p.x);
    box.xmax = std::max(box.xmax, p.x);
    box.ymin = std::min(box.ymin, p.y);
    box.ymax = std::max(box.ymax, p.y);
}

// `own` first, then `incoming` (as combine_matrices, into a matrix of the caller's).
const Matrix *combined(const Matrix *own, const Matrix *incoming, Matrix &into)
{
    // When both matrices are there the result points into `into`, which must outlive its use.
    // Otherwise it is whichever matrix exists, or null for none.
    if (own && incoming) {
        into = multiply_matrices(*own, *incoming);
        return &into;
    }
    return own ? own : incoming;
}

// Adds the room the entity takes when drawn with the matrix `incoming` to `box`. Blocks
// being drawn are on `open`: a block that inserts itself stops there, as drawing it does.
void add_drawn_box(const DXF_Entity &e, const Matrix *incoming, DrawingBox &box, std::vector<const Block_ *> &open);

void add_block_box(const Block_ &block, const Matrix *incoming, DrawingBox &box, std::vector<const Block_ *> &open)
{
    if (std::find(open.begin(), open.end(), &block) != open.end())
        return;
    open.push_back(&block);
    Matrix local;
    const Matrix *m = combined(block.OCS_WCS.get(), incoming, local);
    for (const auto &entity : block.entities)
        add_drawn_box(*entity, m, box, open);
    open.pop_back();
}

void add_drawn_box(const DXF_Entity &e, const Matrix *incoming, DrawingBox &box, std::vector<const Block_ *> &open)
{
    Matrix local;
    const Matrix *m = combined(e.OCS_WCS.get(), incoming, local);
    // Derived classes have to be asked first. An Insert_ is also a Point_, and the Point_ branch
    // would file just its insertion point instead of the whole block.
    if (const auto *insert = dynamic_cast<const Insert_ *>(&e)) {
        // Attributes get `incoming` and not m, matching Insert_::Draw, where they do not follow
        // the insertion.
        for (const auto &attrib : insert->attribs)
            add_drawn_box(*attrib, incoming, box, open);
        if (!insert->blockname.isEmpty())
            add_block_box(*insert->block(), m, box, open);
    } else if (dynamic_cast<const Attdef_ *>(&e)) {
        // never drawn
    } else if (const auto *text = dynamic_cast<const Text_ *>(&e)) {
        // Drawn in a font of 1.3 times its height, each character at most about 1.25 of
        // the font wide, stretched by its width factor, turned any way about its anchor.
        if (!(text->h > 0))
            return;
        const auto *attrib = dynamic_cast<const Attrib_ *>(&e);
        // The longer of text and tag is counted, so the box has room for whichever of them gets
        // drawn.
        const qsizetype characters = std::max(text->textstr.size(), attrib ? attrib->tagstr.size() : 0);
        const double stretch = std::clamp(text->szer > 0 ? text->szer : 1.0, 1.0, 100.0);
        // The same reach goes out in all four directions, so the text's angle does not matter. For
        // h = 2, ten characters and a width factor of 0.7, the stretch stays 1 and the reach is
        // text_em_per_height * 2 * 14.5. A factor below 1 does not shrink it, which keeps the box
        // on the large side.
        const double reach = text_em_per_height * text->h * (2.0 + 1.25 * double(characters) * stretch);
        DrawingBox anchor = empty_box();
        take_point(anchor, m, text->align_pt);
        take_point(box, nullptr, Point3D{anchor.xmin - reach, anchor.ymin - reach, 0});
        take_point(box, nullptr, Point3D{anchor.xmax + reach, anchor.ymax + reach, 0});
    } else if (const auto *circle = dynamic_cast<const Circle_ *>(&e)) {
        const Point3D r{circle->radius, circle->radius, circle->radius};
        take_point(box, m, point_minus(circle->p1, r));
        take_point(box, m, point_plus(circle->p1, r));
    } else if (const auto *ellipse = dynamic_cast<const Ellipse_ *>(&e)) {
        const double a = ellipse->p2.x;
        const Point3D half{a, a * ellipse->min_to_maj_, a};
        take_point(box, m, point_minus(ellipse->p1, half));
        take_point(box, m, point_plus(ellipse->p1, half));
    } else if (const auto *line = dynamic_cast<const Line_ *>(&e)) {
        take_point(box, m, line->p1);
        take_point(box, m, line->p2);
    } else if (const auto *point = dynamic_cast<const Point_ *>(&e)) {
        take_point(box, m, point->p1);
    } else if (const auto *polyline = dynamic_cast<const Polyline_ *>(&e)) {
        for (int i = 0; i < polyline->numvertices; ++i)
            take_point(box, m, polyline->polypoints[i]);
    } else if (const auto *block = dynamic_cast<const Block_ *>(&e)) {
        // Passes `incoming`, since add_block_box multiplies in the block's own matrix itself; with
        // m it would act twice.
        add_block_box(*block, incoming, box, open);
    } else {
        box = DrawingBox{std::nan(""), std::nan(""), std::nan(""), std::nan("")}; // drawn on every page
    }
}

// Takes down what drawing an entity sets that a later entity may draw with, and nothing
// else; texts of any positive height count as drawn.
class PenProbe final : public Canvas {
public:
    PrintIndex::PenState state;
    // Colours, font height and width factor can be read back as on a real canvas, but they stay
    // out of `state`, so Pass does not restore them for a later entity.
    int pen_colour() const override { return pen_colour_; }
    void set_pen_colour(int colour) override { pen_colour_ = colour; }
    void set_pen_style(PenStyle style) override { state.style = std::int8_t(style); }
    void set_pen_width(int pixels) override { state.width = pixels; }
    void line(QPoint, QPoint) override {}
    void polyline(const QPoint *, int) override {}
    void polygon(const QPoint *, int) override {}
    void ellipse(QPoint, QPoint) override {}
    void arc(QPoint, QPoint, QPoint, QPoint) override {}
    void set_pixel(QPoint, int) override {}
    int font_height() const override { return font_height_; }
    void set_font_height(int pixels) override { font_height_ = pixels; }
    int font_colour() const override { return font_colour_; }
    void set_font_colour(int colour) override { font_colour_ = colour; }
    void set_text_align(TextAlign align) override { state.align = std::int8_t(align); }
    void set_font_escapement(int) override {}
    double font_width_factor() const override { return width_factor_; }
    void set_font_width_factor(double factor) override { width_factor_ = factor; }
    void text_out(QPoint, const QString &) override {}

private:
    int pen_colour_ = -1;
    int font_height_ = 0;
    int font_colour_ = -1;
    double width_factor_ = 0;
};

// Up is up by one pixel: a text of positive height is one pixel high.
class ProbeMap final : public coord_convert {
public:
    QPoint operator()(Point3D p, pMatrix) const override { return QPoint(0, p.y > 0 ? -1 : p.y < 0 ? 1 : 0); }
};

// Sets on the canvas what `wanted` has and `current` (what the canvas has) has not.
void bring_pen(Canvas &canvas, PrintIndex::PenState &current, const PrintIndex::PenState &wanted, bool widths)
{
    // A negative style or alignment and a width of 0 mean that nothing has set them yet; the
    // canvas then keeps what its caller gave it. `widths` is false in the other pen modes, where
    // the width belongs to the caller.
    if (wanted.style >= 0 && wanted.style != current.style)
        canvas.set_pen_style(PenStyle(wanted.style));
    if (widths && wanted.width > 0 && wanted.width != current.width)
        canvas.set_pen_width(wanted.width);
    if (wanted.align >= 0 && wanted.align != current.align)
        canvas.set_text_align(TextAlign(wanted.align));
    current = wanted;
}
} // namespace

// Puts a later state on top of this one, field by field, where the later one has a value. A whole
// run of entities can thus be folded into a single state: dash followed by width 3 gives dash with
// width 3.
PrintIndex::PenState PrintIndex::PenState::then(const PenState &later) const
{
    PenState s = *this;
    if (later.style >= 0)
        s.style = later.style;
    if (later.align >= 0)
        s.align = later.align;
    if (later.width > 0)
        s.width = later.width;
    return s;
}

// A cheap fingerprint from the address and size of each list and the address of its last entity.
// It reacts to lists exchanged and entities appended or taken off the end; edits inside an entity
// do not change it.
std::uint64_t PrintIndex::signature_of(const DXF_Object &drawing)
{
    std::uint64_t h = 1469598103934665603ULL;
    const auto mix = [&h](std::uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    };
    for (const auto &layer : drawing.layer_lists)
        for (const auto &list : layer->entity_lists) {
            mix(std::uint64_t(reinterpret_cast<std::uintptr_t>(list.get())));
            mix(std::uint64_t(list->entities.size()));
            mix(list->entities.empty() ? 0 : std::uint64_t(reinterpret_cast<std::uintptr_t>(list->entities.back().get())));
        }
    return h;
}

PrintIndex::PrintIndex(const DXF_Object &drawing) : PrintIndex(drawing, nullptr) {}

PrintIndex::PrintIndex(const DXF_Object &drawing, const std::function<bool()> &stop_asked)
{
    int to_poll = stop_poll_entities;
    // Asks at every stop_poll_entities-th call, or at once with `now`; an empty function is never
    // called. Stopped leaves the constructor, so a half-made index cannot reach a caller.
    const auto poll = [&stop_asked, &to_poll](bool now) {
        if (!stop_asked || (--to_poll > 0 && !now))
            return;
        to_poll = stop_poll_entities;
        if (stop_asked())
            throw Stopped{};
    };
    poll(true);
    texts_ = text_boxes_ticking(drawing, [&poll] { poll(false); });
    extents_ = entity_boxes_ticking(drawing, [&poll] { poll(false); });
    spans_ = ::text_spans(texts_);
    poll(true);
    signature_ = signature_of(drawing);
    // The layers' widths are taken down too; the mode is put back however the making ends.
    struct PenModeKept {
        int before = tryb_grubosci_piora;
        ~PenModeKept() { tryb_grubosci_piora = before; }
    } const pen_mode_kept;
    // Mode 0 makes lines and arcs set the width of their layer, which the probe can then record.
    tryb_grubosci_piora = 0;
    const ProbeMap probe_map;
    std::map<int, WidthClass> by_width;
    std::vector<const Block_ *> open;
    for (const auto &layer : drawing.layer_lists)
        for (const auto &list : layer->entity_lists) {
            const int number = int(lists_.size());
            list_numbers_.emplace(list.get(), number);
            ListEntry entry;
            entry.list = list.get();
            entry.before.reserve(list->entities.size() + 1);
            entry.own.reserve(list->entities.size());
            // before[i] holds what entities 0..i-1 of this list have set, starting from nothing.
            // With one more entry than there are entities, the last one is the state the whole
            // list leaves behind.
            PenState so_far;
            for (std::size_t i = 0; i < list->entities.size(); ++i) {
                poll(false);
                DXF_Entity &e = *list->entities[i];
                widest_pen_ = std::max(widest_pen_, e.line_thickness_my);
                DrawingBox box = empty_box();
                PenProbe probe;
                try {
                    add_drawn_box(e, nullptr, box, open);
                    // Drawn on the probe just to learn which settings the entity changes; the box
                    // comes from add_drawn_box.
                    e.Draw(probe, probe_map, nullptr);
                } catch (const DrawingError &) {
                    // An insert whose block is missing lands here. Without numbers in its box it
                    // is filed for every page, so drawing a page meets the error instead of losing
                    // the entity silently.
                    box = DrawingBox{std::nan(""), std::nan(""), std::nan(""), std::nan("")};
                }
                // An exception skips the pop_back of the blocks then open. Left on the list, they
                // would look like blocks being drawn and be passed over for the next entity.
                open.clear();
                entry.before.push_back(so_far);
                entry.own.push_back(probe.state);
                so_far = so_far.then(probe.state);
                const Filed filed{box, number, int(i)};
                // This test comes after the states are stored: an entity that shows nothing may
                // still set a style that later ones draw with. NaN compares false here and goes on
                // to the next test.
                if (box.xmin > box.xmax || box.ymin > box.ymax)
                    continue; // draws nothing
                const double width = box.xmax - box.xmin;
                if (!std::isfinite(width) || !std::isfinite(box.ymax - box.ymin)) {
                    everywhere_.push_back(filed);
                    continue;
                }
                int exponent = 0;
                // Boxes are grouped by powers of two of their width: 5 gives exponent 3 and a
                // class width of 8, and a width of 0 falls into the class of width 1. One very
                // wide box then does not lengthen the search among the narrow ones.
                std::frexp(width, &exponent); // width < 2^exponent
                WidthClass &c = by_width[exponent];
                c.width = std::ldexp(1.0, exponent);
                c.filed.push_back(filed);
            }
            entry.before.push_back(so_far);
            lists_.push_back(std::move(entry));
        }
    poll(true);
    for (auto &[exponent, c] : by_width) {
        // found_in searches each class by the left edge, so the order has to be in place before
        // the class is stored.
        std::sort(c.filed.begin(), c.filed.end(), [](const Filed &a, const Filed &b) { return a.box.xmin < b.box.xmin; });
        classes_.push_back(std::move(c));
    }
}

void PrintIndex::found_in(const DrawingBox &part, std::vector<std::pair<int, int>> &out) const
{
    for (const Filed &f : everywhere_)
        out.emplace_back(f.list, f.position);
    // A part that is inverted or has no numbers meets just the entities filed for every page.
    if (!(part.xmin <= part.xmax) || !(part.ymin <= part.ymax))
        return;
    for (const WidthClass &c : classes_) {
        // A box meets the part when it starts at most its width before the part's left.
        auto it = std::lower_bound(c.filed.begin(), c.filed.end(), part.xmin - c.width,
                                   [](const Filed &f, double at) { return f.box.xmin < at; });
        for (; it != c.filed.end() && it->box.xmin <= part.xmax; ++it)
            if (it->box.xmax >= part.xmin && it->box.ymin <= part.ymax && it->box.ymax >= part.ymin)
                out.emplace_back(it->list, it->position);
    }
}

void PrintIndex::in_order(std::vector<std::pair<int, int>> &hits) const
{
    // By list first, counted; then each list's positions: marked in a list where they are
    // many (a page showing much of the drawing goes through it in one pass), else sorted.
    std::vector<std::size_t> starts(lists_.size() + 1, 0);
    for (const auto &[list, position] : hits)
        ++starts[std::size_t(list) + 1];
    for (std::size_t l = 0; l < lists_.size(); ++l)
        starts[l + 1] += starts[l];
    std::vector<std::pair<int, int>> ordered(hits.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const auto &hit : hits)
        ordered[next[std::size_t(hit.first)]++] = hit;
    std::vector<char> marked;
    for (std::size_t l = 0; l < lists_.size(); ++l) {
        const auto from = ordered.begin() + std::ptrdiff_t(starts[l]);
        const auto to = ordered.begin() + std::ptrdiff_t(starts[l + 1]);
        const std::size_t count = starts[l + 1] - starts[l];
        const std::size_t size = lists_[l].own.size();
        if (count < 2)
            continue;
        // Marking costs a pass over the whole list, so it is used only when at least one entity in
        // eight was hit.
        if (count * 8 < size) {
            std::sort(from, to);
            continue;
        }
        marked.assign(size, 0);
        bool outside = false; // a position the list does not have: sorted then
        for (auto it = from; it != to; ++it) {
            // A position seen twice also leads to sorting: marking would merge the two, write
            // fewer hits than the range holds and leave old entries at its end.
            if (it->second < 0 || std::size_t(it->second) >= size || marked[std::size_t(it->second)]) {
                outside = true;
                break;
            }
            marked[std::size_t(it->second)] = 1;
        }
        if (outside) {
            std::sort(from, to);
            continue;
        }
        // Each position is marked once and lies in the list, so exactly `count` pairs are written
        // and the range fills up.
        auto out = from;
        for (std::size_t p = 0; p < size; ++p)
            if (marked[p])
                *out++ = std::pair{int(l), int(p)};
    }
    hits = std::move(ordered);
}

// Gives the positions in the list, in drawing order, that may touch the part. A list the index
// does not know gives all its positions, so nothing is lost. The sort is needed because the hits
// come class by class.
std::vector<int> PrintIndex::found(const Entity_List *list, const DrawingBox &part) const
{
    std::vector<int> positions;
    const auto number = list_numbers_.find(list);
    if (number == list_numbers_.end()) {
        for (int i = 0; i < list->num_entities(); ++i)
            positions.push_back(i);
        return positions;
    }
    std::vector<std::pair<int, int>> hits;
    found_in(part, hits);
    for (const auto &[l, p] : hits)
        if (l == number->second)
            positions.push_back(p);
    std::sort(positions.begin(), positions.end());
    return positions;
}

void PrintIndex::draw(Canvas &canvas, const coord_convert &map_fn, const std::vector<Entity_List *> &lists,
                      const DrawingBox &part) const
{
    Pass pass(*this, lists, part);
    std::size_t budget = std::numeric_limits<std::size_t>::max();
    pass.draw_some(canvas, map_fn, budget);
}

PrintIndex::Pass::Pass(const PrintIndex &index, const std::vector<Entity_List *> &lists, const DrawingBox &part)
    : index_(index), lists_(lists), part_(part)
{
}

// Draws until `budget` entities are done and returns true when there are more; the caller then
// calls again with a new budget and the same canvas, whose pen state current_ follows. The first
// call does the search, later ones carry on from next_list_ and next_hit_.
bool PrintIndex::Pass::draw_some(Canvas &canvas, const coord_convert &map_fn, std::size_t &budget)
{
    if (!started_) {
        started_ = true;
        const bool known = std::all_of(lists_.begin(), lists_.end(),
                                       [this](const Entity_List *l) { return index_.list_numbers_.count(l) > 0; });
        // With even one unknown list everything is drawn in full, at once and without regard to
        // the budget, since the inherited pen states cannot be worked out across it.
        if (!known) {
            for (Entity_List *list : lists_)
                list->draw_primitives(canvas, map_fn, nullptr);
            next_list_ = lists_.size();
            return false;
        }
        index_.found_in(part_, hits_);
        index_.in_order(hits_);
        // Read once, at the first part, so the pen mode has to be set before that call.
        widths_ = tryb_grubosci_piora == 0;
    }
    while (next_list_ < lists_.size()) {
        Entity_List *list = lists_[next_list_];
        const int number = index_.list_numbers_.at(list);
        const ListEntry &entry = index_.lists_[std::size_t(number)];
        // After a break inside a list the hit before belongs to it, and the place is kept.
        // Otherwise the list's first hit is searched for, which also lets `lists` come in another
        // order than the index has.
        if (next_hit_ == 0 || hits_[next_hit_ - 1].first != number)
            next_hit_ = std::size_t(std::lower_bound(hits_.begin(), hits_.end(), std::pair{number, 0}) - hits_.begin());
        for (; next_hit_ < hits_.size() && hits_[next_hit_].first == number; ++next_hit_) {
            const auto at = std::size_t(hits_[next_hit_].second);
            // A list that has become shorter than when it was indexed ends here, before an entity
            // that is no longer there is reached.
            if (at >= list->entities.size()) {
                next_hit_ = hits_.size();
                break;
            }
            if (budget == 0)
                return true;
            // The state a full drawing would have had just before this entity, including what
            // skipped entities would have set. If entity 0 sets dashes and entity 1 sets no style,
            // a page showing entity 1 alone still needs the dashes.
            const PenState wanted = whole_.then(entry.before[at]);
            bring_pen(canvas, current_, wanted, widths_);
            list->entities[at]->Draw(canvas, map_fn, nullptr);
            current_ = wanted.then(entry.own[at]);
            --budget;
        }
        // Done even for a list without a hit on this page, because the lists after it inherit its
        // settings.
        whole_ = whole_.then(entry.before.back());
        ++next_list_;
        next_hit_ = 0;
    }
    return false;
}

// Makes the index on first use and keeps it with the drawing, replacing it when made_of says it no
// longer fits. The reference is good until the kept index is replaced or dropped.
const PrintIndex &print_index(const DXF_Object &drawing)
{
    if (!drawing.print_index || !drawing.print_index->made_of(drawing))
        drawing.print_index = std::make_shared<const PrintIndex>(drawing);
    return *drawing.print_index;
}

// Makes a new index even when one is kept. If asked to stop it drops the kept one too and returns
// false, so the next print_index call starts afresh.
bool make_print_index(const DXF_Object &drawing, const std::function<bool()> &stop_asked)
{
    try {
        drawing.print_index = std::make_shared<const PrintIndex>(drawing, stop_asked);
        return true;
    } catch (const PrintIndex::Stopped &) {
        drawing.print_index.reset();
        return false;
    }
}

// Each step of k divides the margin by ten: 20, 2, 0.2 for k = 0, 1, 2.
double contour_margin(int k) { return 20.0 / std::pow(10.0, k); }

// Adds one line per bound over the full extent of the grid, so three columns and two rows give
// four upright and three level lines. Neighbouring pages share a line. A layout without bounds
// adds nothing.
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

// Both axes get the smaller scale, so the drawing keeps its proportions and fits both ways: a
// window of 100 by 100 on 2000 by 3000 pixels gives 20 and 30, and 20 is used. A window without
// width or height counts as scale 1 on that axis, which avoids dividing by zero.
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

// Pixels grow downwards, so heights are measured from the window's top: with ymax = 100 and a
// scale of 20, y = 90 falls at pixel 200. A matrix is applied before the mapping.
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
        // The window starts at the first printable point, not at the sheet's edge, so only the
        // part of the user's margin beyond the device's is added. With n = 0.5, margins of 10 and
        // 5, an area 200 wide and a drawing centred at 50, xmin is 50 - 50 - 2.5 = -2.5 and the
        // area inside the margins covers 0..100.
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
    // Both widths are divisors below. Written as negated tests, this also stops on NaN.
    if (!(in.area.x > 0) || !(W > 0))
        return w;
    const double a = in.area.y / in.area.x;
    const double D = H / W;
    if (centre) {
        // The page is taller in proportion than the drawing, so the width decides and the height
        // is filled up. For 100 by 50 on an area of 200 by 300, a is 1.5, the height needed is
        // 150, and 50 is added above and below.
        if (a > D) {
            w.ymax = in.emax.y + (W * a - H) / 2;
            w.ymin = in.emin.y - (W * a - H) / 2;
        } else {
            w.xmax = in.emax.x + (H / a - W) / 2;
            w.xmin = in.emin.x - (H / a - W) / 2;
        }
    } else if (a > D) {
        // Without centring the spare room goes to one side: above the drawing here, to its left in
        // the other case.
        w.ymax = in.emin.y + W * a;
    } else {
        w.xmin = in.emax.x - H / a;
    }
    return w;
}

// A nominal of 0 or less means there is no own scale to try. An exact fit counts: with a nominal
// of 0.5 and an area 200 wide, a drawing 100 wide fits.
bool fits_at_own_scale(const PageWindowInput &in)
{
    return in.nominal > 0 && in.emax.x - in.emin.x <= in.nominal * in.area.x &&
           in.emax.y - in.emin.y <= in.nominal * in.area.y;
}

// Puts the page's top-left corner at the user's margin and sizes the window by the sheet, not by
// the page's box. A page made shorter by a moved cut, or the last one of a row, therefore prints
// at the same scale as the others.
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

// Drawing units per millimetre. The larger value is the true one, because print_parameters takes
// the smaller scale in pixels: 100 by 100 on 200 by 250 mm gives 0.5 and 0.4, so 0.5. A side
// without length counts as 0.
double window_scale(const PrintWindow &w, double szerokosc_mm, double wysokosc_mm)
{
    const double across = szerokosc_mm > 0 ? (w.xmax - w.xmin) / szerokosc_mm : 0.0;
    const double down = wysokosc_mm > 0 ? (w.ymax - w.ymin) / wysokosc_mm : 0.0;
    return std::max(across, down);
}

// mmx and mmy are millimetres per pixel. At 0.05, margins of 10 and 5 put the left edge at pixel
// 100, an area 200 wide ends at 4100, and the size becomes 4200, with the same margin again on the
// right.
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

// Paints borders and entities of one page and returns false when `between` asked to stop. The
// painter and the global pen mode are put back in that case too.
bool draw_print_page(QPainter &painter, const PrintPage &page, const std::vector<Entity_List *> &lists,
                     const PrintIndex *index, const std::function<bool()> &between)
{
    painter.save();
    QFont font(page.font);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);

    const QRect g = page.gran;
    // r and b are one past the last pixel; QRect's own right() and bottom() would be one less.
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
    // In this mode all lines share one width: it is set here once, and the entities leave it alone
    // while the mode is not 0.
    if (page.pen_mode == 1)
        canvas.set_pen_width(std::max(1, page.pen_width));
    const int pen_mode_before = tryb_grubosci_piora;
    tryb_grubosci_piora = page.pen_mode;
    // Clipping starts after the borders, because the corner crosses reach outside the page area.
    painter.setClipRect(g);

    // The margins passed are 0, as the window already contains them.
    const params mapping = set_print_parameters(0, 0, page.device.width(), page.device.height(), page.window);
    const Drukarka drukarka(mapping);
    const double scale = mapping.xscale;
    bool drawn = true;
    if (index && scale > 0 && std::isfinite(scale)) {
        // The page area inside the margins as far as a pen, a point's cross or the
        // rounding to pixels reaches past it.
        const double reach = 16.0 + std::max(page.pen_width, index->widest_pen());
        // The reach is in pixels, so it is divided by the scale: at 20 pixels per unit, 20 pixels
        // widen the part by one unit on each side. Too small a part would drop entities whose
        // strokes still show at the edge.
        const DrawingBox part{mapping.xmin + (g.left() - reach) / scale, mapping.xmin + (g.right() + 1 + reach) / scale,
                              mapping.ymax - (g.bottom() + 1 + reach) / scale, mapping.ymax - (g.top() - reach) / scale};
        PrintIndex::Pass pass(*index, lists, part);
        for (;;) {
            // Without `between` the budget has no practical end, so draw_some finishes in one call
            // and the empty function is not called, which would throw.
            std::size_t budget = between ? print_page_part_entities : std::numeric_limits<std::size_t>::max();
            if (!pass.draw_some(canvas, drukarka, budget))
                break;
            // What runs between the parts draws with its own pen mode.
            tryb_grubosci_piora = pen_mode_before;
            const bool go_on = between();
            tryb_grubosci_piora = page.pen_mode;
            if (!go_on) {
                drawn = false;
                break;
            }
        }
    } else {
        // Without an index or a usable scale all entities are drawn and the clip cuts them;
        // `between` is not asked here.
        for (Entity_List *list : lists)
            list->draw_primitives(canvas, drukarka, nullptr);
    }

    tryb_grubosci_piora = pen_mode_before;
    painter.restore();
    return drawn;
}

// Splits a height into strips of at least 100 rows as far as the height allows, returned as start
// and length. 250 gives two strips of 125; 299 gives two of 149 and a last one of 1, since the
// division drops the remainder. A height below 100 makes one strip, and 0 or less none.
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
