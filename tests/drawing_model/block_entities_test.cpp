/*
 * Checks texts, attributes, blocks and inserts in two ways: by the group lines they write, code
 * and value in turn, and by the calls they make on a recording canvas. Matrix tests cover the step
 * between block and drawing coordinates, which blocks and inserts each hold in OCS_WCS. An insert
 * knows its block only by name at first, so update_block_links must run against the block list
 * before Draw can show the block's content. Expected pixels follow from the ScaleMapping of each
 * test, whose y axis runs downwards.
 */
#include "drawing_model/block_entities.h"

#include "drawing_model/drawing_error.h"
#include "drawing_model/drawing_model_support.h"
#include "drawing_model/entity_list.h"
#include "drawing_model/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// The tolerance is there for rotations: the cosine of 90 degrees comes out as a tiny number
// instead of an exact zero.
void expect_point(Point3D p, double x, double y, double z)
{
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_NEAR(p.z, z, 1e-12);
}
} // namespace

TEST(TextEntities, TextsAndAttributesWriteTheirGroups)
{
    // With alignment 0 the record ends after the width factor; no alignment point or group 72 is
    // written.
    const Text_ dn(axis_z_unit, {5, 2, 0}, {0, 0, 0}, QStringLiteral("DN200"), 0.25, 1, 3, 0, 0);
    EXPECT_EQ(written(dn), lines({"0", "TEXT", "8", "K1", "62", "3", "10", "5", "20", "2", "30", "0", "40", "0.25",
                                  "50", "0", "1", "DN200", "7", "unicode", "41", "1"}));
    // Alignment 1 makes align_pt the first point passed, (5, 2, 0), not the zero second one. That
    // point then goes out as groups 11, 21 and 31, followed by 72.
    const Text_ centred(axis_z_unit, {5, 2, 0}, {0, 0, 0}, QStringLiteral("A"), 1, 1, 3, 1, 90);
    EXPECT_TRUE(points_equal_3d(centred.align_pt, {5, 2, 0}));
    const QStringList c = written(centred);
    EXPECT_EQ(c.mid(14, 2), lines({"50", "90"}));
    EXPECT_EQ(c.mid(c.size() - 8), lines({"11", "5", "21", "2", "31", "0", "72", "1"}));

    // Flag 1 hides the attribute and is written as group 70. Colour 256 means "by layer" and
    // writes no group 62, so only six pairs stand before the rotation and the comparison starts at
    // index 12.
    const Attrib_ hidden(axis_z_unit, {1, 1, 0}, {0, 0, 0}, QStringLiteral("NR"), QStringLiteral("S1"), 1, 0, 0.5, 256);
    EXPECT_FALSE(hidden.visible);
    const QStringList a = written(hidden);
    EXPECT_EQ(a.mid(12), lines({"50", "0", "1", "S1", "7", "unicode", "41", "0", "2", "NR", "70", "1"}));
    // A definition ends with its prompt in group 3, after the flags.
    const Attdef_ def(axis_z_unit, {1, 1, 0}, {0, 0, 0}, QStringLiteral("NR"), QStringLiteral(""),
                      QStringLiteral("Numer?"), 0, 0, 0.5, 256);
    const QStringList d = written(def);
    EXPECT_EQ(d.mid(d.size() - 4), lines({"70", "0", "3", "Numer?"}));
}

TEST(TextEntities, DrawingATextOnTheCanvas)
{
    // Ten pixels per unit with the origin at (100, 100): the point (1, 1) lands at 110,90, since y
    // is subtracted.
    const ScaleMapping map(10, 100, 100);
    RecordingCanvas canvas;
    // The string mixes codes that are replaced with one that is not: %%d and %%P turn into signs,
    // in either letter case as used here, \U+2030 becomes the per mille sign, and %%c passes
    // through unchanged. The rotation of 90 reaches the canvas in tenths of a degree, as 900.
    Text_ text(axis_z_unit, {1, 1, 0}, {0, 0, 0}, QStringLiteral("90%%d %%P1 %%c 5\\U+2030"), 0.5, 1, 1, 2, 90);
    text.Draw(canvas, map, nullptr);
    // The height maps to 100 - 95 = 5 pixels; the font is 1.3 * 5 = 6.5, rounded half to
    // even, 6 high.
    EXPECT_EQ(canvas.calls, lines({"pen 255", "font_height 6", "font_colour 255", "align 2", "escapement 900",
                                   "text 110,90 90° ±1 %%c 5‰"}));

    // A width factor (group 41) goes to the canvas; none (0) and 1 draw the font as it is.
    canvas.calls.clear();
    Text_ narrow(axis_z_unit, {1, 1, 0}, {0, 0, 0}, QStringLiteral("K1"), 0.5, 0.7, 1, 0, 0);
    narrow.Draw(canvas, map, nullptr);
    EXPECT_EQ(canvas.of_kind(QStringLiteral("width_factor")), lines({"width_factor 0.7"}));
    canvas.calls.clear();
    // Drawn right after the 0.7 text on the same canvas, this also shows that the narrow width
    // does not carry over.
    Text_ unset(axis_z_unit, {1, 1, 0}, {0, 0, 0}, QStringLiteral("K1"), 0.5, 0, 1, 0, 0);
    unset.Draw(canvas, map, nullptr);
    EXPECT_EQ(canvas.of_kind(QStringLiteral("width_factor")), lines({"width_factor 1"}));

    canvas.calls.clear();
    // A height of 0.04 maps to 0.4 of a pixel, too small to be drawn, so no text call follows.
    Text_ small(axis_z_unit, {1, 1, 0}, {0, 0, 0}, QStringLiteral("x"), 0.04, 1, 1, 0, 0);
    small.Draw(canvas, map, nullptr);
    EXPECT_TRUE(canvas.of_kind(QStringLiteral("text")).isEmpty());

    canvas.calls.clear();
    // A hidden attribute and a definition must leave no trace on the canvas, not even a pen or
    // font setting; the same attribute with flag 0 is drawn.
    Attrib_ hidden(axis_z_unit, {1, 1, 0}, {0, 0, 0}, QStringLiteral("NR"), QStringLiteral("S1"), 1, 0, 0.5, 1);
    hidden.Draw(canvas, map, nullptr);
    Attdef_ def(axis_z_unit, {1, 1, 0}, {0, 0, 0}, QStringLiteral("NR"), QStringLiteral("S1"), QString(), 0, 0, 0.5, 1);
    def.Draw(canvas, map, nullptr);
    EXPECT_TRUE(canvas.calls.isEmpty());
    Attrib_ shown(axis_z_unit, {1, 1, 0}, {0, 0, 0}, QStringLiteral("NR"), QStringLiteral("S1"), 0, 0, 0.5, 1);
    shown.Draw(canvas, map, nullptr);
    EXPECT_EQ(canvas.of_kind(QStringLiteral("text")), lines({"text 110,90 S1"}));
}

TEST(BlockEntities, InsertionMatrixAgainstValuesWorkedOutByHand)
{
    // Rotated by 90 degrees, scaled by (2, 3, 1), put at (10, 20, 0): a block point (1, 0, 0)
    // turns to (0, 1, 0), scales to (0, 3, 0) and moves to (10, 23, 0).
    const Insert_ insert(axis_z_unit, {10, 20, 0}, {2, 3, 1}, 90, 1, {}, QStringLiteral("B"));
    ASSERT_NE(insert.OCS_WCS, nullptr);
    expect_point(transform_point(*insert.OCS_WCS, {1, 0, 0}), 10, 23, 0);
    // (0, 1, 0) turns to (-1, 0, 0), scales to (-2, 0, 0) and moves to (8, 20, 0). Rotation comes
    // before scaling: the other way round, the point above would end at (10, 22, 0) instead of
    // (10, 23, 0).
    expect_point(transform_point(*insert.OCS_WCS, {0, 1, 0}), 8, 20, 0);
    // The extrusion (0, 0, -1) mirrors x and z of the result after the move.
    const Insert_ below({0, 0, -1}, {10, 20, 0}, {1, 1, 1}, 0, 1, {}, QStringLiteral("B"));
    // The move gives (11, 20, 0) first, and the mirroring then turns x to -11. Mirroring before
    // the move would give 9.
    expect_point(transform_point(*below.OCS_WCS, {1, 0, 0}), -11, 20, 0);
    // A block with base point (1, 1, 0) moves its content by (-1, -1, 0) first.
    const Block_ block(QStringLiteral("B"), {1, 1, 0});
    ASSERT_NE(block.OCS_WCS, nullptr);
    expect_point(transform_point(*block.OCS_WCS, {1, 0, 0}), 0, -1, 0);
    // A block based at the origin has no matrix at all, so code using OCS_WCS has to allow for
    // null.
    EXPECT_EQ(Block_(QStringLiteral("C"), {0, 0, 0}).OCS_WCS, nullptr);
}

TEST(BlockEntities, InsertsOfFlatSymbolsWriteZScaleOne)
{
    // The z scale of 0 is replaced by 1 on writing. The scales start after eight pairs and the
    // name, because colour 256 adds no group 62.
    const Insert_ flat(axis_z_unit, {0, 0, 0}, {0.5, 0.25, 0}, 0, 256, {}, QStringLiteral("ARC_1"));
    const QStringList s = written(flat);
    EXPECT_EQ(s.mid(16, 8), lines({"2", "ARC_1", "41", "0.5", "42", "0.25", "43", "1"}));
    // A z scale of 0 alone does not bring out the scale groups: eight pairs and the name make 18
    // lines.
    const Insert_ unscaled(axis_z_unit, {0, 0, 0}, {1, 1, 0}, 0, 256, {}, QStringLiteral("PIEZO"));
    EXPECT_EQ(written(unscaled).size(), 18) << "no scale groups when x and y are 1";
}

TEST(BlockEntities, InsertsWriteTheirGroups)
{
    const Insert_ plain(axis_z_unit, {1, 2, 0}, {1, 1, 1}, 0, 256, {}, QStringLiteral("ZASUWA"));
    EXPECT_EQ(written(plain), lines({"0", "INSERT", "8", "K1", "210", "0", "220", "0", "230", "1", "10", "1", "20",
                                     "2", "30", "0", "2", "ZASUWA"}));
    std::vector<std::unique_ptr<Attrib_>> atts;
    atts.push_back(std::make_unique<Attrib_>(axis_z_unit, Point3D{1, 1, 0}, Point3D{}, QStringLiteral("NR"),
                                             QStringLiteral("7"), 0, 0, 1, 256));
    // One scale other than 1 is enough to write all three. Colour 1 adds a pair, which moves the
    // name from index 16 to 18.
    const Insert_ scaled(axis_z_unit, {1, 2, 0}, {2, 1, 1}, 45, 1, std::move(atts), QStringLiteral("Z"));
    const QStringList s = written(scaled);
    EXPECT_EQ(s.mid(18, 10), lines({"2", "Z", "41", "2", "42", "1", "43", "1", "50", "45"}));
    // Group 66 announces that attributes follow; SEQEND must then close the sequence.
    EXPECT_EQ(s.mid(28, 4), lines({"66", "1", "0", "ATTRIB"}));
    EXPECT_EQ(s.mid(s.size() - 2), lines({"0", "SEQEND"}));

    std::vector<std::unique_ptr<Attrib_>> many;
    // 17 is one over the limit, and the constructor itself refuses the list, so no insert with too
    // many attributes comes into being.
    for (int i = 0; i < 17; ++i)
        many.push_back(std::make_unique<Attrib_>(axis_z_unit, Point3D{}, Point3D{}, QString(), QString(), 0, 0, 1, 1));
    try {
        Insert_ too_many(axis_z_unit, {}, {1, 1, 1}, 0, 1, std::move(many), QStringLiteral("Z"));
        ADD_FAILURE() << "17 attributes were taken";
    } catch (const DrawingError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("This version only handles 16 ATTRIBs"));
    }

    // The block's entities are written between its header and ENDBLK, in full and with their own
    // colours.
    Block_ block(QStringLiteral("B"), {0, 0, 0});
    block.entities.push_back(std::make_unique<Line_>(Point3D{0, 0, 0}, Point3D{1, 0, 0}, 1));
    EXPECT_EQ(written(block), lines({"0", "BLOCK", "8", "K1", "2", "B", "10", "0", "20", "0", "30", "0", "0", "LINE",
                                     "8", "K1", "62", "1", "10", "0", "20", "0", "30", "0", "11", "1", "21", "0",
                                     "31", "0", "0", "ENDBLK"}));
}

TEST(BlockEntities, InsertsFindTheirBlocksAndDrawThem)
{
    Entity_List blocks(QStringLiteral("Block_"));
    auto first = std::make_unique<Block_>(QStringLiteral("B"), Point3D{1, 0, 0});
    first->entities.push_back(std::make_unique<Line_>(Point3D{1, 0, 0}, Point3D{2, 0, 0}, 1));
    // A nested insert of "C", whose block holds a point.
    first->entities.push_back(std::make_unique<Insert_>(axis_z_unit, Point3D{1, 1, 0}, Point3D{1, 1, 1}, 0, 1,
                                                        std::vector<std::unique_ptr<Attrib_>>{}, QStringLiteral("C")));
    // Kept before ownership moves to the list, so that the linked block can be compared by
    // address.
    Block_ *b = first.get();
    blocks.add_entity_to_list(std::move(first));
    // This namesake is empty and has another base point; picking it would lose the line and the
    // nested insert.
    blocks.add_entity_to_list(std::make_unique<Block_>(QStringLiteral("B"), Point3D{}));
    auto c = std::make_unique<Block_>(QStringLiteral("C"), Point3D{});
    c->entities.push_back(std::make_unique<Point_>(axis_z_unit, Point3D{0, 0, 0}, 1));
    blocks.add_entity_to_list(std::move(c));

    Insert_ insert(axis_z_unit, {10, 0, 0}, {2, 2, 1}, 0, 1, {}, QStringLiteral("B"));
    // One call on the outer insert also serves the nested one, whose point is drawn below without
    // a link call of its own.
    insert.update_block_links(&blocks);
    EXPECT_EQ(insert.block(), b); // the first of two blocks of one name

    // One pixel per unit, with y counted down from 100.
    const ScaleMapping map(1, 0, 100);
    RecordingCanvas canvas;
    insert.Draw(canvas, map, nullptr);
    // The line (1..2, 0) moves to (0..1, 0) by the base point, doubles, lands at x 10..12;
    // the nested point (1, 1) of the block becomes (0, 1), then (0, 2) and (10, 2).
    EXPECT_EQ(canvas.of_kind(QStringLiteral("line")),
              lines({"line 10,100 12,100", "line 8,96 13,101", "line 8,100 13,95"}));

    // Attributes stand where the file puts them: the insertion does not move them again.
    std::vector<std::unique_ptr<Attrib_>> atts;
    // (12, 3) must come out at 12,97. Passed through the insertion it would be doubled and moved
    // to (34, 6), at pixel 34,94.
    atts.push_back(std::make_unique<Attrib_>(axis_z_unit, Point3D{12, 3, 0}, Point3D{}, QStringLiteral("NR"),
                                             QStringLiteral("S7"), 0, 0, 2, 1));
    Insert_ labelled(axis_z_unit, {10, 0, 0}, {2, 2, 1}, 0, 1, std::move(atts), QStringLiteral("C"));
    labelled.update_block_links(&blocks);
    canvas.calls.clear();
    labelled.Draw(canvas, map, nullptr);
    EXPECT_EQ(canvas.of_kind(QStringLiteral("text")), lines({"text 12,97 S7"}));

    // A missing block is reported while linking, before any drawing, with the name in the message.
    Insert_ lost(axis_z_unit, {}, {1, 1, 1}, 0, 1, {}, QStringLiteral("missing"));
    try {
        lost.update_block_links(&blocks);
        ADD_FAILURE() << "a missing block was found";
    } catch (const DrawingError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nie znaleziono bloku: missing"));
    }
}

TEST(BlockEntities, ABlockThatInsertsItselfStopsInsteadOfRecursing)
{
    Entity_List blocks(QStringLiteral("Block_"));
    auto loop = std::make_unique<Block_>(QStringLiteral("L"), Point3D{});
    // The self-insert stands before the line, so recursion without an end would never reach the
    // line.
    loop->entities.push_back(std::make_unique<Insert_>(axis_z_unit, Point3D{1, 0, 0}, Point3D{1, 1, 1}, 0, 1,
                                                       std::vector<std::unique_ptr<Attrib_>>{}, QStringLiteral("L")));
    loop->entities.push_back(std::make_unique<Line_>(Point3D{0, 0, 0}, Point3D{1, 0, 0}, 1));
    blocks.add_entity_to_list(std::move(loop));
    Insert_ insert(axis_z_unit, {}, {1, 1, 1}, 0, 1, {}, QStringLiteral("L"));
    // Linking has to end on the cycle too, and so does details() below.
    insert.update_block_links(&blocks);
    RecordingCanvas canvas;
    insert.Draw(canvas, ScaleMapping(1, 0, 0), nullptr);
    // Exactly one line: the block's content is drawn once and not repeated at the inner insert's
    // offset.
    EXPECT_EQ(canvas.of_kind(QStringLiteral("line")).size(), 1);
    EXPECT_TRUE(insert.details().contains(QStringLiteral("----BLOCK-----")));
}
