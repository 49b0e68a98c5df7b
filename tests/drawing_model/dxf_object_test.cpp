/*
 * Builds small drawings in memory, without reading a file, and checks the tree they rest on: a
 * drawing holds layers, a layer holds a list for each entity class, and a list holds its entities
 * through unique_ptr. Entities go in through the layer, which files them by class and settles
 * their colour. Merging then moves them between drawings, and selection works on borrowed pointers
 * to the lists. Raw pointers kept by the tests serve to compare identity, so the owner must
 * outlive them.
 */
#include "drawing_model/dxf_object.h"

#include "drawing_model/block_entities.h"
#include "drawing_model/drawing_error.h"
#include "drawing_model/drawing_model_support.h"

#include <gtest/gtest.h>

namespace {
// The lines share the origin as their start, so the end x alone tells them apart after a move or a
// merge.
std::unique_ptr<Line_> line_to(double x, int col = 1)
{
    return std::make_unique<Line_>(Point3D{0, 0, 0}, Point3D{x, 0, 0}, col);
}

double end_x(const std::unique_ptr<DXF_Entity> &e) { return static_cast<const Line_ &>(*e).p2.x; }
} // namespace

TEST(DxfObject, LayersByExactName)
{
    DXF_Object drawing(QString{});
    EXPECT_EQ(drawing.DXF_name, QStringLiteral("Untitled"));
    DXF_Layer *a = drawing.new_layer(QStringLiteral("A"), false);
    // The flag decides about a name already taken: false throws, true returns the existing layer.
    EXPECT_THROW(drawing.new_layer(QStringLiteral("A"), false), DXF_exception);
    EXPECT_EQ(drawing.new_layer(QStringLiteral("A"), true), a);
    // Layer names differ by case, so "a" becomes a second layer beside "A".
    EXPECT_NE(drawing.new_layer(QStringLiteral("a"), false), a);
    EXPECT_THROW(drawing.add_layer(std::make_unique<DXF_Layer>(QStringLiteral("a"))), DXF_exception);
    EXPECT_THROW(drawing.add_entity_to_layer(line_to(1), QStringLiteral("B")), DXF_exception);
    EXPECT_EQ(drawing.create_or_find_layer(QStringLiteral("a")), drawing.layer_lists[1].get());
    EXPECT_EQ(drawing.num_layers(), 2);
}

TEST(DxfObject, EntitiesAreFiledByClassAndTakeTheLayerColour)
{
    DXF_Layer layer(QStringLiteral("K"));
    layer.layer_colinx = 3;
    // Colour 256 is DXF's "by layer": it turns into the layer's 3, set beforehand, while an
    // explicit 5 stays.
    layer.add_entity_to_layer(line_to(1, 256));
    layer.add_entity_to_layer(line_to(2, 5));
    layer.add_entity_to_layer(std::make_unique<Text_>(axis_z_unit, Point3D{}, Point3D{}, QStringLiteral("t"), 1, 1,
                                                      256, 0, 0));
    ASSERT_EQ(layer.entity_names, QStringList({QStringLiteral("Line_"), QStringLiteral("Text_")}));
    const auto &lines = layer.entity_lists[0]->entities;
    EXPECT_EQ(lines[0]->colinx, 3);
    EXPECT_EQ(lines[0]->colour, 0xff00);
    EXPECT_EQ(lines[1]->colinx, 5);
    EXPECT_EQ(layer.entity_lists[0]->parent_layer, &layer);
    // List names, unlike layer names, match without regard to case, so no second list appears.
    EXPECT_EQ(layer.create_or_find_list_type(QStringLiteral("LINE_")), layer.entity_lists[0].get());
    EXPECT_THROW(layer.add_entity_list(std::make_unique<Entity_List>(QStringLiteral("Text_"))), DrawingError);

    // With false the removed lists pass to the caller, entities included; with true nothing comes
    // back. entity_names shrinks along with entity_lists.
    std::vector<std::unique_ptr<Entity_List>> kept = layer.delete_lists(QStringLiteral("Line_"), false);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->num_entities(), 2);
    EXPECT_EQ(layer.entity_names, QStringList({QStringLiteral("Text_")}));
    EXPECT_TRUE(layer.delete_lists(QStringLiteral("Text_"), true).empty());
    EXPECT_EQ(layer.num_lists(), 0);
}

TEST(DxfObject, MergingMovesEntitiesInReverseAndLinksInserts)
{
    DXF_Object target(QStringLiteral("main"));
    auto block = std::make_unique<Block_>(QStringLiteral("B"), Point3D{});
    Block_ *b = block.get();
    // The block is filed in the target before the merge, so that the insert coming from the source
    // finds it by name.
    target.create_or_find_layer(QStringLiteral("0"))
        ->create_or_find_list_type(QStringLiteral("Block_"))
        ->add_entity_to_list(std::move(block));

    DXF_Object source(QStringLiteral("new"));
    DXF_Layer *k = source.new_layer(QStringLiteral("K"), false);
    k->layer_colinx = 4;
    for (double x : {1.0, 2.0, 3.0})
        k->add_entity_to_layer(line_to(x));
    k->add_entity_to_layer(std::make_unique<Insert_>(axis_z_unit, Point3D{}, Point3D{1, 1, 1}, 0, 1,
                                                     std::vector<std::unique_ptr<Attrib_>>{}, QStringLiteral("B")));
    target.merge_files(source);

    DXF_Layer *merged = target.layer(QStringLiteral("K"));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->layer_colinx, 0); // only the name is taken
    const auto &lines = merged->entity_lists[0]->entities;
    ASSERT_EQ(lines.size(), 3u);
    // Filed as 1, 2, 3, the lines arrive as 3, 2, 1.
    EXPECT_EQ(end_x(lines[0]), 3);
    EXPECT_EQ(end_x(lines[2]), 1);
    EXPECT_EQ(static_cast<Insert_ &>(*merged->entity_lists[1]->entities[0]).block(), b);
    // The merge takes the entities but leaves the source's emptied lists and layers standing,
    // until remove_empty_layers_and_lists clears them.
    EXPECT_EQ(source.layer_lists[0]->entity_lists[0]->num_entities(), 0);

    source.remove_empty_layers_and_lists();
    EXPECT_EQ(source.num_layers(), 0);
}

TEST(DxfObject, TreeTextAndExtents)
{
    DXF_Object drawing(QStringLiteral("rysunek.dxf"));
    DXF_Layer *zero = drawing.new_layer(QStringLiteral("0"), false);
    zero->add_entity_to_layer(line_to(4));
    zero->add_entity_to_layer(std::make_unique<Text_>(axis_z_unit, Point3D{-1, 7, 0}, Point3D{}, QStringLiteral("t"),
                                                      1, 1, 1, 0, 0));
    drawing.new_layer(QStringLiteral("empty"), false)->create_or_find_list_type(QStringLiteral("Arc_"));
    std::vector<DrawingTreeLine> tree;
    drawing.copy_to_strings(tree);
    QStringList texts;
    for (const auto &line : tree)
        texts << line.text;
    EXPECT_EQ(texts, QStringList({"rysunek.dxf", "  0", "    Line_", "    Text_", "  empty", "    Arc_"}));
    EXPECT_EQ(tree[1].layer, zero);
    EXPECT_EQ(tree[3].list, zero->entity_lists[1].get());

    // The bounds start inside out, the maximum far below the minimum, so that the entities' own
    // points replace them.
    Point3D emax{-1e10, -1e10, -1e10}, emin{1e15, 1e15, 1e15};
    drawing.max_min_extents(emax, emin);
    EXPECT_EQ(emax.x, 4);
    EXPECT_EQ(emax.y, 7);
    EXPECT_EQ(emin.x, -1);

    drawing.remove_empty_layers_and_lists();
    EXPECT_EQ(drawing.num_layers(), 1);
}

TEST(DxfObject, SelectionFindsTheNearestVertexAndTheObjectUnderThePoint)
{
    DXF_Layer layer(QStringLiteral("0"));
    layer.add_entity_to_layer(line_to(10));
    const Point3D square[] = {{20, 0, 0}, {30, 0, 0}, {30, 10, 0}, {20, 10, 0}};
    layer.add_entity_to_layer(std::make_unique<Polyline_>(axis_z_unit, 4, square, 1, true));
    selection_lists selection;
    DXF_Entity *ent = nullptr;
    const Point3D fallback{-5, -5, -5};
    EXPECT_TRUE(points_equal_3d(selection.find_closest_2D_point({1, 1, 0}, ent, fallback), fallback));
    EXPECT_EQ(ent, nullptr);
    for (const auto &list : layer.entity_lists)
        selection.entity_lists.push_back(list.get());
    // The square's corner (20, 0) is about 2.2 from the point, the line's end (10, 0) about 8.1.
    EXPECT_TRUE(points_equal_3d(selection.find_closest_2D_point({18, 1, 0}, ent, fallback), {20, 0, 0}));
    EXPECT_EQ(ent, layer.entity_lists[1]->entities[0].get());
    ent = nullptr;
    // The point lies inside the square and the answer is its nearest corner, about 1.4 away. ent
    // was cleared so that this call has to set it.
    EXPECT_TRUE(points_equal_3d(selection.is_inside_object({29, 9, 0}, ent), {30, 10, 0}));
    EXPECT_EQ(ent, layer.entity_lists[1]->entities[0].get());
}
