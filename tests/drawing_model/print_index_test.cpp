// A printed page draws only what the print index finds on it: the same pixels as the whole
// drawing clipped to the page, on random drawings with scaled, turned, mirrored and nested
// inserts, attributes, texts of every alignment and width, and pens that entities leave
// to the next (a polyline keeps the line type of the line before it); and the index keeps
// what it found for the layout until the drawing changes.
#include "drawing_model/druk.h"

#include "drawing_model/aci_palette.h"
#include "drawing_model/block_entities.h"
#include "drawing_model/dxf_layer.h"
#include "drawing_model/dxf_object.h"
#include "drawing_model/entity_list.h"
#include "drawing_model/polyline_entities.h"
#include "drawing_model/recording_canvas.h"
#include "drawing_model/text_entities.h"
#include "gui_application_support.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <random>


namespace {

double uniform(std::mt19937 &random, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }

const char *const line_types[] = {"CONTINUOUS", "DASH", "DOT", "DASHDOT", "HIDDEN"};

// Gives the entity a layer's line type and width, as the reader does.
template <typename E>
std::unique_ptr<E> with_pen(std::unique_ptr<E> e, std::mt19937 &random)
{
    e->line_type_my = QLatin1String(line_types[random() % 5]);
    e->line_thickness_my = int(random() % 5);
    return e;
}

std::unique_ptr<DXF_Entity> random_entity(std::mt19937 &random, double x0, double x1, double y0, double y1,
                                          bool inserts)
{
    const auto at = [&] { return Point3D{uniform(random, x0, x1), uniform(random, y0, y1), 0}; };
    const int colour = 1 + int(random() % 7);
    // Now and then the object system turned over.
    const Point3D axis = random() % 6 == 0 ? Point3D{0, 0, -1} : axis_z_unit;
    switch (random() % (inserts ? 9 : 8)) {
    case 0:
        return with_pen(std::make_unique<Line_>(at(), at(), colour), random);
    case 1: {
        std::vector<Point3D> points;
        for (int i = 0, n = 2 + int(random() % 5); i < n; ++i)
            points.push_back(at());
        return with_pen(std::make_unique<Polyline_>(axis, int(points.size()), points.data(), colour, random() % 3 == 0),
                        random);
    }
    case 2:
        return with_pen(std::make_unique<Circle_>(axis, at(), uniform(random, 0.5, 40), colour), random);
    case 3:
        return with_pen(std::make_unique<Arc_>(axis, at(), uniform(random, 0.5, 40), uniform(random, 0, 360),
                                               uniform(random, 0, 360), colour),
                        random);
    case 4:
        return with_pen(std::make_unique<Ellipse_>(axis, at(), Point3D{uniform(random, 1, 30), 0, 0},
                                                   uniform(random, 0.2, 1), 0, 6.28, colour),
                        random);
    case 5:
        return with_pen(std::make_unique<Point_>(axis, at(), colour), random);
    case 6:
    case 7: {
        // Left, centred, right and an alignment the text keeps from the text before.
        const QString words[] = {QStringLiteral("K12"), QStringLiteral("Rzędna terenu"), QStringLiteral("%%d45"),
                                 QStringLiteral("WWWWWWWW"), QStringLiteral("i")};
        return with_pen(std::make_unique<Text_>(axis, at(), random() % 2 ? at() : Point3D{}, words[random() % 5],
                                                uniform(random, 0.5, 12), random() % 3 ? 0.0 : uniform(random, 0.3, 3),
                                                colour, int(random() % 4), int(random() % 360)),
                        random);
    }
    default: {
        std::vector<std::unique_ptr<Attrib_>> attribs;
        for (int i = 0, n = int(random() % 3); i < n; ++i)
            attribs.push_back(std::make_unique<Attrib_>(axis_z_unit, at(), Point3D{}, QStringLiteral("NR"),
                                                        QStringLiteral("S%1").arg(i), int(random() % 4 == 0),
                                                        int(random() % 3), uniform(random, 1, 8), colour));
        const QString block = QStringLiteral("B%1").arg(random() % 3);
        const double sx = uniform(random, 0.2, 3) * (random() % 4 == 0 ? -1 : 1);
        return with_pen(std::make_unique<Insert_>(axis, at(), Point3D{sx, uniform(random, 0.2, 3), 1},
                                                  uniform(random, -180, 180), colour, std::move(attribs), block),
                        random);
    }
    }
}

// Three blocks about their own base points: B0 of anything but inserts, B1 with B0
// inserted turned and scaled, B2 of a polyline only (drawn with the pen left before it).
std::unique_ptr<DXF_Object> random_drawing(std::mt19937 &random, int entities, double width, double height)
{
    auto drawing = std::make_unique<DXF_Object>(QStringLiteral("losowy"));
    DXF_Layer *layer0 = drawing->create_or_find_layer(QStringLiteral("0"));
    for (int b = 0; b < 3; ++b) {
        auto block = std::make_unique<Block_>(QStringLiteral("B%1").arg(b), Point3D{uniform(random, -5, 5), 3, 0});
        if (b == 2) {
            const Point3D points[] = {{-10, -10, 0}, {10, -5, 0}, {0, 12, 0}};
            block->entities.push_back(std::make_unique<Polyline_>(axis_z_unit, 3, points, 256, false));
        } else {
            for (int i = 0; i < 6; ++i)
                block->entities.push_back(random_entity(random, -20, 20, -20, 20, false));
        }
        if (b == 1)
            block->entities.push_back(std::make_unique<Insert_>(axis_z_unit, Point3D{8, -4, 0}, Point3D{0.5, 1.5, 1}, 30, 3,
                                                                std::vector<std::unique_ptr<Attrib_>>{},
                                                                QStringLiteral("B0")));
        layer0->add_entity_to_layer(std::move(block));
    }
    const QString layers[] = {QStringLiteral("0"), QStringLiteral("RURA"), QStringLiteral("TEREN"), QStringLiteral("OPIS")};
    for (int i = 0; i < entities; ++i)
        drawing->create_or_find_layer(layers[random() % 4])
            ->add_entity_to_layer(random_entity(random, 0, width, 0, height, true));
    Entity_List *blocks = layer0->create_or_find_list_type(QStringLiteral("Block_"));
    for (const auto &layer : drawing->layer_lists)
        for (const auto &list : layer->entity_lists)
            for (const auto &e : list->entities)
                if (dynamic_cast<Insert_ *>(e.get()) || dynamic_cast<Block_ *>(e.get()))
                    e->update_block_links(blocks);
    drawing->emin = Point3D{0, 0, 0};
    drawing->emax = Point3D{width, height, 0};
    return drawing;
}

std::vector<Entity_List *> every_list(const DXF_Object &drawing)
{
    std::vector<Entity_List *> lists;
    for (const auto &layer : drawing.layer_lists)
        for (const auto &list : layer->entity_lists)
            lists.push_back(list.get());
    return lists;
}

QImage painted(const PrintPage &page, const std::vector<Entity_List *> &lists, const PrintIndex *index)
{
    QImage image(page.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw_print_page(painter, page, lists, index);
    return image;
}

bool inked(QRgb p) { return std::min({qRed(p), qGreen(p), qBlue(p)}) < 128; }

// Where one image has ink that the other has not within a pixel: the first such pixel of
// either, or nothing. Qt draws a text's glyphs from a cache whose state depends on what was
// drawn before, which may shade a glyph's edge pixel a little differently: the images are
// compared by their ink, each edge allowed a pixel.
QString ink_apart(const QImage &a, const QImage &b)
{
    for (const auto &[one, other, name] : {std::tuple{&a, &b, "whole"}, std::tuple{&b, &a, "page"}})
        for (int y = 0; y < one->height(); ++y)
            for (int x = 0; x < one->width(); ++x) {
                if (!inked(one->pixel(x, y)))
                    continue;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx)
                        near = other->valid(x + dx, y + dy) && inked(other->pixel(x + dx, y + dy));
                if (!near)
                    return QStringLiteral("ink of the %1 at %2, %3").arg(QLatin1String(name)).arg(x).arg(y);
            }
    return QString();
}

} // namespace

TEST(PrintIndex, APageDrawsThePixelsOfTheWholeDrawingClippedToIt)
{
    ensure_gui_application();
    std::mt19937 random(118);
    int pages = 0, differing = 0;
    for (int round = 0; round < 8; ++round) {
        const double width = uniform(random, 300, 3000), height = uniform(random, 100, 600);
        const std::unique_ptr<DXF_Object> drawing = random_drawing(random, 150 + int(random() % 250), width, height);
        // Some lists left out, the others in another order, as a selection may have them.
        std::vector<Entity_List *> lists = every_list(*drawing);
        std::shuffle(lists.begin(), lists.end(), random);
        lists.resize(lists.size() - random() % 3);
        const PrintIndex &index = print_index(*drawing);
        for (int w = 0; w < 12; ++w) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", window " << w);
            PrintPage page;
            page.size = QSize(240, 170);
            page.device = page.size;
            page.gran = QRect(12, 8, 210, 150);
            page.borders = 2;
            page.pen_mode = int(random() % 2);
            page.pen_width = 1 + int(random() % 4);
            page.font = QStringLiteral("Arial");
            // From a window of a few units (texts far larger than the page) to the whole.
            const double span = std::exp(uniform(random, std::log(5.0), std::log(width)));
            const double x = uniform(random, -span / 2, width), y = uniform(random, -span / 2, height);
            page.window = PrintWindow{x, x + span, y, y + span * 170 / 240};
            const QImage whole = painted(page, lists, nullptr);
            const QImage part = painted(page, lists, &index);
            ++pages;
            if (const QString missing = ink_apart(whole, part); !missing.isEmpty()) {
                ++differing;
                ADD_FAILURE() << "the page differs from the whole drawing clipped to it: " << missing.toStdString();
            }
        }
    }
    EXPECT_EQ(differing, 0) << "of " << pages << " pages";
}

// A page drawn a part at a time (a page's picture between the window's events) makes the
// calls of the page drawn at once, the pens the entities leave carried over each part's
// end, whatever the parts: one entity, a few, more than the page holds.
TEST(PrintIndex, APageDrawnInPartsDrawsWhatItDrawsAtOnce)
{
    std::mt19937 random(1180);
    for (int round = 0; round < 6; ++round) {
        const double width = uniform(random, 300, 3000), height = uniform(random, 100, 600);
        const std::unique_ptr<DXF_Object> drawing = random_drawing(random, 150 + int(random() % 250), width, height);
        std::vector<Entity_List *> lists = every_list(*drawing);
        std::shuffle(lists.begin(), lists.end(), random);
        lists.resize(lists.size() - random() % 3);
        // The same list twice, as a selection may hold it.
        lists.push_back(lists.front());
        const PrintIndex &index = print_index(*drawing);
        const double span = std::exp(uniform(random, std::log(50.0), std::log(width)));
        const double x = uniform(random, -span / 2, width), y = uniform(random, -span / 2, height);
        const PrintWindow window{x, x + span, y, y + span * 170 / 240};
        const Drukarka mapping(print_parameters(0, 0, 240, 170, window));
        const DrawingBox part{window.xmin, window.xmax, window.ymin, window.ymax};
        RecordingCanvas at_once;
        index.draw(at_once, mapping, lists, part);
        ASSERT_GT(at_once.calls.size(), 3) << "round " << round;
        for (const std::size_t each : {std::size_t(1), std::size_t(7), std::size_t(100000)}) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", parts of " << each);
            RecordingCanvas in_parts;
            PrintIndex::Pass pass(index, lists, part);
            int parts = 0;
            for (bool more = true; more; ++parts) {
                std::size_t budget = each;
                more = pass.draw_some(in_parts, mapping, budget);
                ASSERT_TRUE(!more || budget == 0); // a part ends early only at the page's end
                ASSERT_LT(parts, 100000);
            }
            EXPECT_EQ(in_parts.calls, at_once.calls);
            if (each == 1)
                EXPECT_GT(parts, 3);
        }
    }
}

TEST(PrintIndex, APageOfAWideDrawingFindsWhatIsOnItAndTheIndexIsKeptUntilTheDrawingChanges)
{
    // A hundred groups of entities side by side, 1000 units apart, under one long line.
    std::mt19937 random(7);
    auto drawing = std::make_unique<DXF_Object>(QStringLiteral("szeroki"));
    DXF_Layer *layer = drawing->create_or_find_layer(QStringLiteral("RURA"));
    layer->add_entity_to_layer(std::make_unique<Line_>(Point3D{0, 0, 0}, Point3D{100000, 0, 0}, 1));
    for (int g = 0; g < 100; ++g)
        for (int i = 0; i < 20; ++i)
            layer->add_entity_to_layer(
                random_entity(random, g * 1000.0 + 100, g * 1000.0 + 900, 10, 500, false));
    const PrintIndex &index = print_index(*drawing);
    for (const auto &list : layer->entity_lists) {
        // A page over group 42 finds the long line and group 42's entities only.
        for (const int position : index.found(list.get(), DrawingBox{42000, 43000, -10, 600})) {
            const DXF_Entity &e = *list->entities[std::size_t(position)];
            Point3D emax{-1e300, -1e300, 0}, emin{1e300, 1e300, 0};
            e.max_min_extents(emax, emin);
            EXPECT_TRUE(position == 0 || (emin.x > 41000 && emax.x < 44000)) << position;
        }
    }
    EXPECT_EQ(&print_index(*drawing), &index); // kept
    layer->add_entity_to_layer(std::make_unique<Line_>(Point3D{42500, 50, 0}, Point3D{42600, 50, 0}, 1));
    const PrintIndex &again = print_index(*drawing);
    EXPECT_EQ(again.found(layer->entity_lists.front().get(), DrawingBox{42550, 42560, 49, 51}).back(),
              layer->entity_lists.front()->num_entities() - 1); // the new line is found
}

// An index asked to stop while it is made leaves the drawing without one; let run, it is the
// one print_index keeps.
TEST(PrintIndex, AnIndexAskedToStopIsNotKept)
{
    std::mt19937 random(11);
    auto drawing = std::make_unique<DXF_Object>(QStringLiteral("przerwany"));
    DXF_Layer *layer = drawing->create_or_find_layer(QStringLiteral("RURA"));
    constexpr int entities = 1000;
    for (int i = 0; i < entities; ++i)
        layer->add_entity_to_layer(random_entity(random, 0, 10000, 0, 500, false));
    // Asked once before the entities, every stop_poll_entities entities of three passes over
    // them (the texts' boxes, the entities' extents, the boxes drawn), and before sorting.
    constexpr int asks_in_all = 1 + 3 * entities / PrintIndex::stop_poll_entities + 1;
    const int pen_mode = tryb_grubosci_piora;
    for (const int stop_at_ask : {1, 2, 6, asks_in_all, 0}) {
        SCOPED_TRACE(stop_at_ask);
        int asked = 0;
        tryb_grubosci_piora = 2;
        const bool made = make_print_index(*drawing, [&asked, stop_at_ask] { return ++asked == stop_at_ask; });
        EXPECT_EQ(made, stop_at_ask == 0);
        EXPECT_EQ(asked, stop_at_ask != 0 ? stop_at_ask : asks_in_all);
        EXPECT_EQ(drawing->print_index != nullptr, made);
        EXPECT_EQ(tryb_grubosci_piora, 2); // the pen mode the index takes down under is put back
        if (made)
            EXPECT_EQ(&print_index(*drawing), drawing->print_index.get());
    }
    tryb_grubosci_piora = pen_mode;
}

// A page of a large drawing is drawn a part at a time, the caller's work between the
// parts run with the pen mode it had before the page: the same pixels as the page drawn at
// once; a caller that stops it ends the page there.
TEST(PrintIndex, APagePrintedInPartsIsThePagePrintedAtOnceAndStopsWhenTold)
{
    ensure_gui_application();
    std::mt19937 random(11807);
    const std::unique_ptr<DXF_Object> drawing = random_drawing(random, int(3 * print_page_part_entities), 3000, 600);
    const std::vector<Entity_List *> lists = every_list(*drawing);
    const PrintIndex &index = print_index(*drawing);
    PrintPage page;
    page.size = QSize(480, 120);
    page.device = page.size;
    page.gran = QRect(4, 4, 470, 110);
    page.borders = 1;
    page.font = QStringLiteral("Arial");
    page.window = PrintWindow{-100, 3100, -100, 700};
    const int kept_mode = tryb_grubosci_piora;
    for (const int pen_mode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "pen mode " << pen_mode);
        page.pen_mode = pen_mode;
        const int mode_before = tryb_grubosci_piora = 1 - pen_mode;
        const QImage at_once = painted(page, lists, &index);
        QImage in_parts(page.size, QImage::Format_RGB32);
        in_parts.fill(Qt::white);
        int parts = 0;
        {
            QPainter painter(&in_parts);
            EXPECT_TRUE(draw_print_page(painter, page, lists, &index, [&] {
                EXPECT_EQ(tryb_grubosci_piora, mode_before);
                ++parts;
                return true;
            }));
        }
        EXPECT_GE(parts, 2);
        EXPECT_EQ(tryb_grubosci_piora, mode_before);
        EXPECT_EQ(ink_apart(at_once, in_parts), QString());

        QImage stopped(page.size, QImage::Format_RGB32);
        stopped.fill(Qt::white);
        int asked = 0;
        {
            QPainter painter(&stopped);
            EXPECT_FALSE(draw_print_page(painter, page, lists, &index, [&] { return ++asked < 2; }));
        }
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(tryb_grubosci_piora, mode_before);
        EXPECT_NE(stopped, at_once);
    }
    tryb_grubosci_piora = kept_mode;
}
