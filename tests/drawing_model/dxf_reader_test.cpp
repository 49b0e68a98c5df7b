/*
 * Feeds the reader DXF texts put together line by line and checks the model, the extents and the
 * messages that come out. Helpers write sections and entities as alternating group codes and
 * values; read_drawing runs the reader over the bytes, and list_of and count_of look into the
 * layers it hands over. The fixture puts a scripted user interface in place, so a reported fault
 * takes a prepared answer and leaves a message to compare. Later tests read back a written model,
 * read from disk, stop a reading midway and read files made by ezdxf.
 */
#include "drawing_model/dxf_reader.h"

#include "drawing_model/dxf_object.h"
#include "drawing_model/drawing_model_support.h"
#include "drawing_model/polyline_entities.h"
#include "external_tools_support.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
// A DXF text from its lines, each ended by `eol`.
QByteArray dxf(const QStringList &lines, const char *eol = "\r\n")
{
    // Latin-1 gives one byte per character and cannot hold anything beyond its own set, so the
    // lines passed in have to stay within it.
    QByteArray out;
    for (const QString &line : lines)
        out += line.toLatin1() + eol;
    return out;
}

// The body must hold whole pairs, a code and then its value: one line too few would make the
// closing "0" read as a value.
QStringList dxf_section(const char *name, const QStringList &body)
{
    return QStringList{"0", "SECTION", "2", QString::fromLatin1(name)} + body + QStringList{"0", "ENDSEC"};
}

// The line runs from the origin to (x2, 0, 0), so x2 identifies it. A negative colour leaves group
// 62 out, which makes the entity take its layer's colour.
QStringList line_entity(double x2, const char *layer = "K", int colour = -1)
{
    QStringList out{"0", "LINE", "8", QString::fromLatin1(layer)};
    if (colour >= 0)
        out << "62" << QString::number(colour);
    return out + QStringList{"10", "0", "20", "0", "30", "0", "11", QString::number(x2), "21", "0", "31", "0"};
}

// The line type (DASH) and the thickness (2) are fixed, so a test can tell values taken from the
// table from an entity's own, which line_entity does not write.
QStringList layer_table(const char *name, int colour)
{
    return QStringList{"0", "TABLE", "2", "LAYER", "0", "LAYER", "2", QString::fromLatin1(name), "62",
                       QString::number(colour), "6", "DASH", "39", "2", "0", "ENDTAB"};
}

// Returns null when the layer or the list is missing. The pointer belongs to the layers passed in,
// so the ReadDrawing they came from must stay alive while it is used.
const Entity_List *list_of(const Layers &layers, const QString &layer, const QString &list)
{
    for (const auto &l : layers)
        if (l->layer_name == layer)
            for (const auto &el : l->entity_lists)
                if (el->list_name == list)
                    return el.get();
    return nullptr;
}

// Sums the lists of that name over the layers. What sits inside a block is held by the Block_
// itself, not by a layer's list, and so is not counted.
int count_of(const Layers &layers, const QString &list)
{
    int n = 0;
    for (const auto &l : layers)
        for (const auto &el : l->entity_lists)
            if (el->list_name == list)
                n += el->num_entities();
    return n;
}

class DxfReading : public testing::Test {
protected:
    // Records what the reader shows and answers its questions from fake.answers in order. A
    // question with no answer prepared counts as cancelled. Messages pile up over several readings
    // in one test, hence the clear() calls between them.
    platform::ScopedScriptedUi ui;
    // Puts the messages of all kinds into one list, so that an empty result means a silent
    // reading; the failure text prints what was shown instead.
    QStringList shown() const
    {
        QStringList out;
        for (const auto &m : ui.fake.messages)
            out << m.kind + ": " + m.text;
        return out;
    }
};
} // namespace

TEST_F(DxfReading, LineEndsBlanksEmptyLinesAndLongValuesReadAlike)
{
    const QStringList text = dxf_section("ENTITIES", line_entity(5) + line_entity(7)) + QStringList{"0", "EOF"};
    // The plain CR LF text is the yardstick: the variants below must give the same dump.
    const QStringList expected = drawing_dump(read_drawing(dxf(text)).layers);
    // Guards the comparisons that follow: without it, readings that all came out empty would count
    // as equal.
    ASSERT_EQ(count_of(read_drawing(dxf(text)).layers, "Line_"), 2);
    EXPECT_EQ(drawing_dump(read_drawing(dxf(text, "\n")).layers), expected);
    QStringList indented = text;
    // Even positions hold the group codes, so the blanks go before codes and leave the values as
    // they are.
    for (int i = 0; i < indented.size(); i += 2)
        indented[i] = QStringLiteral("  ") + indented[i];
    EXPECT_EQ(drawing_dump(read_drawing(dxf(indented)).layers), expected);
    QByteArray spaced = dxf(text);
    // Puts two empty lines where a group code is due. They have to be passed over, since taking
    // them for a pair or part of one would shift codes against values.
    spaced.replace("0\r\nLINE", "\r\n\r\n0\r\nLINE");
    EXPECT_EQ(drawing_dump(read_drawing(spaced).layers), expected);
    QByteArray lone_cr = dxf(text);
    // A CR without an LF is not a line end: it drops out of the value, and "LI\rNE" still reads as
    // LINE.
    lone_cr.replace("LINE", "LI\rNE");
    EXPECT_EQ(drawing_dump(read_drawing(lone_cr).layers), expected);

    // A value of 300 characters is cut to its first 255. The rest of the line has to be consumed
    // too, or it would be taken for the next group code and the line entity after it would be
    // lost.
    QStringList long_text = dxf_section("ENTITIES", QStringList{"0", "TEXT", "8", "K", "1", QString(300, QChar('x')),
                                                            "40", "1"} + line_entity(5));
    const ReadDrawing read = read_drawing(dxf(long_text));
    const auto *texts = list_of(read.layers, "K", "Text_");
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(static_cast<const Text_ &>(*texts->entities[0]).textstr, QString(255, QChar('x')));
    EXPECT_EQ(count_of(read.layers, "Line_"), 1);
    EXPECT_TRUE(shown().isEmpty()) << shown().join("\n").toStdString();
}

TEST_F(DxfReading, ExtentsComeFromTheHeaderOrFromTheEntities)
{
    const QStringList entities = dxf_section("ENTITIES", line_entity(5) + line_entity(-7));
    // Without a header the extents are worked out from the entities: ends at 5 and -7 give x from
    // -7 to 5.
    const ReadDrawing computed = read_drawing(dxf(entities));
    EXPECT_EQ(computed.emax.x, 5);
    EXPECT_EQ(computed.emin.x, -7);
    EXPECT_EQ(computed.emax.y, 0); // the origin is always inside

    const QStringList header = dxf_section("HEADER", {"9", "$ACADVER", "1", "AC1009", "9", "$EXTMIN", "10", "-1", "20",
                                                  "-2", "30", "9", "9", "$EXTMAX", "10", "100", "20", "50", "30", "0"});
    // Header extents win over the entities: the minimum stays -1 although a line reaches -7. Of
    // the header's points only x and y count, as the z of 9 given for $EXTMIN comes out as 0.
    const ReadDrawing kept = read_drawing(dxf(header + entities));
    EXPECT_EQ(kept.emin.x, -1);
    EXPECT_EQ(kept.emin.y, -2);
    EXPECT_EQ(kept.emin.z, 0);
    EXPECT_EQ(kept.emax.x, 100);
    EXPECT_EQ(kept.emax.y, 50);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(DxfReading, LayersGiveColourLineTypeAndPenWidth)
{
    // The VPORT table comes first so that the reader has to get through it to the LAYER table. The
    // three lines then cover the layer's colour, a colour of their own and a layer that no table
    // names.
    const QStringList text = dxf_section("TABLES", QStringList{"0", "TABLE", "2", "VPORT", "0", "VPORT", "2", "*ACTIVE",
                                                           "0", "ENDTAB"} + layer_table("K", 3)) +
                             dxf_section("ENTITIES", line_entity(1) + line_entity(2, "K", 5) + line_entity(3, "new"));
    const ReadDrawing read = read_drawing(dxf(text));
    // K comes from the table, and "new" is added when the first entity naming it is read.
    ASSERT_EQ(read.layers.size(), 2u);
    EXPECT_EQ(read.layers[1]->layer_name, QStringLiteral("new"));
    const auto *lines = list_of(read.layers, "K", "Line_");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->entities[0]->colinx, 3);
    EXPECT_EQ(lines->entities[1]->colinx, 5);
    // The line carries no line type or thickness of its own, so both come from the layer's table
    // entry.
    EXPECT_EQ(lines->entities[0]->line_type_my, QStringLiteral("DASH"));
    EXPECT_EQ(lines->entities[0]->line_thickness_my, 2);
}

TEST_F(DxfReading, SectionsOutOfOrderLeaveTheLaterOnesUnread)
{
    const QStringList blocks = dxf_section("BLOCKS", {"0", "BLOCK", "8", "0", "2", "B", "10", "0", "20", "0", "30", "0",
                                                  "0", "ENDBLK"});
    const QStringList entities =
        dxf_section("ENTITIES", QStringList{"0", "INSERT", "8", "K", "2", "B", "10", "1", "20", "1", "30", "0"} +
                                line_entity(4));
    // One Ok is enough for the one question expected: the insert that names an unknown block is
    // dropped, and the reading goes on to the line after it.
    ui.fake.answers = {platform::Answer::Ok};
    const ReadDrawing read = read_drawing(dxf(entities + blocks));
    EXPECT_EQ(count_of(read.layers, "Insert_"), 0);
    EXPECT_EQ(count_of(read.layers, "Line_"), 1);
    ASSERT_EQ(ui.fake.texts("ask").size(), 1);
    // Only the start is compared, as the message ends with the number of the line where the
    // reading stood.
    EXPECT_TRUE(ui.fake.texts("ask")[0].startsWith("Cannot reference an undefined BLOCK\r\n\r\n"
                                                   "(File may not have been saved with BLOCKs)\r\n\r\n"
                                                   "Nastąpił błąd w lub w pobliżu linii numer "));

    ui.fake.messages.clear();
    // With the same two sections in the order DXF prescribes, the block is known by the time the
    // insert names it, and nothing is reported.
    const ReadDrawing right = read_drawing(dxf(blocks + entities));
    EXPECT_EQ(count_of(right.layers, "Insert_"), 1);
    EXPECT_EQ(count_of(right.layers, "Block_"), 1);
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(DxfReading, EntitiesAreBuiltAsTheFileSays)
{
    // Each entity carries one special case: a face whose fourth corner repeats the third, a scale
    // of 0 and one left out, a 2 x 2 mesh with a single vertex, angles in degrees and a text with
    // an alignment point. The viewport and the stray SEQEND at the end have to pass without a
    // message.
    const QStringList text = dxf_section(
        "ENTITIES",
        QStringList{"0", "3DFACE", "8", "K", "10", "0", "20", "0", "30", "0", "11", "1", "21", "0", "31", "0",
                    "12", "1", "22", "1", "32", "0", "13", "1", "23", "1", "33", "0",
                    "0", "INSERT", "8", "K", "41", "0", "42", "2", "10", "0", "20", "0", "30", "0",
                    "0", "POLYLINE", "8", "K", "66", "1", "70", "16", "71", "2", "72", "2",
                    "0", "VERTEX", "70", "64", "10", "0", "20", "0", "30", "0",
                    "0", "SEQEND",
                    "0", "ARC", "8", "K", "10", "1", "20", "2", "30", "0", "40", "3", "50", "30", "51", "120",
                    "0", "TEXT", "8", "K", "10", "1", "20", "2", "30", "0", "40", "2.5", "50", "89.5", "1", "Ala",
                    "41", "0.8", "72", "1", "11", "5", "21", "6", "31", "0",
                    "0", "VIEWPORT", "8", "K", "10", "9", "0", "SEQEND"});
    const ReadDrawing read = read_drawing(dxf(text));
    const auto *faces = list_of(read.layers, "K", "Face3D_");
    ASSERT_NE(faces, nullptr);
    // The fourth corner equals the third, (1, 1, 0), so the face counts as a triangle.
    EXPECT_EQ(static_cast<const Face3D_ &>(*faces->entities[0]).numvertices, 3);
    const auto *inserts = list_of(read.layers, "K", "Insert_");
    ASSERT_NE(inserts, nullptr);
    const auto &insert = static_cast<const Insert_ &>(*inserts->entities[0]);
    // A scale of 0 is read as 1, and so is the z scale, which the file leaves out; the y scale of
    // 2 is kept. The insert also names no block, which is not reported.
    EXPECT_EQ(insert.scale.x, 1);
    EXPECT_EQ(insert.scale.y, 2);
    EXPECT_EQ(insert.scale.z, 1);
    EXPECT_EQ(count_of(read.layers, "Polygon_mesh_"), 0); // one vertex is not 2 x 2
    const auto &arc = static_cast<const Arc_ &>(*list_of(read.layers, "K", "Arc_")->entities[0]);
    // The file gives degrees, the model keeps radians. Texts differ: their rotation stays in whole
    // degrees, as the check of obr below shows.
    EXPECT_DOUBLE_EQ(arc.angle2, 120 * M_PI / 180);
    const auto &text_read = static_cast<const Text_ &>(*list_of(read.layers, "K", "Text_")->entities[0]);
    EXPECT_EQ(text_read.obr, 90); // 89.5 to the even neighbour
    EXPECT_EQ(text_read.textstr, QStringLiteral("Ala"));
    EXPECT_EQ(text_read.hor_align, 1);
    EXPECT_EQ(text_read.szer, 0.8);
    EXPECT_TRUE(points_equal_3d(text_read.align_pt, {5, 6, 0}));
    EXPECT_TRUE(shown().isEmpty()) << shown().join("\n").toStdString();
}

TEST_F(DxfReading, PolylinesUpToTheirVertexLimit)
{
    // Builds a closed polyline (bit 1 of group 70) with its vertices along the x axis. The
    // vertices name no layer of their own.
    const auto polyline = [](int vertices) {
        QStringList out{"0", "POLYLINE", "8", "P", "66", "1", "70", "1"};
        for (int i = 0; i < vertices; ++i)
            out << "0" << "VERTEX" << "10" << QString::number(i) << "20" << "0" << "30" << "0";
        return out + QStringList{"0", "SEQEND"};
    };
    // Exactly the limit is accepted. The line after the polyline gives the reader something to go
    // on with once SEQEND is passed.
    const ReadDrawing full = read_drawing(dxf(dxf_section("ENTITIES", polyline(max_polyline_vertices) + line_entity(1))));
    const auto *polys = list_of(full.layers, "P", "Polyline_");
    ASSERT_NE(polys, nullptr);
    // The literal 8192 pins the value of max_polyline_vertices, which the message checked below
    // also spells out.
    EXPECT_EQ(static_cast<const Polyline_ &>(*polys->entities[0]).numvertices, 8192);
    EXPECT_TRUE(static_cast<const Polyline_ &>(*polys->entities[0]).closed);
    EXPECT_TRUE(shown().isEmpty());

    // One vertex too many drops the whole polyline instead of shortening it. A single answer
    // suffices, so the vertices left over up to SEQEND must not raise questions of their own, and
    // the line on layer L is still read.
    ui.fake.answers = {platform::Answer::Ok};
    const ReadDrawing over =
        read_drawing(dxf(dxf_section("ENTITIES", polyline(max_polyline_vertices + 1) + line_entity(1, "L"))));
    EXPECT_EQ(count_of(over.layers, "Polyline_"), 0);
    EXPECT_EQ(count_of(over.layers, "Line_"), 1);
    ASSERT_EQ(ui.fake.texts("ask").size(), 1);
    EXPECT_TRUE(ui.fake.texts("ask")[0].startsWith("Polyline contained more than 8192 vertices\r\n"));
}

TEST_F(DxfReading, CancelEndsTheReadingAndKeepsWhatWasRead)
{
    // The middle line breaks off at a coordinate that is no number, between two sound ones, which
    // shows where the reading ends or picks up again.
    const QStringList text = dxf_section("ENTITIES", line_entity(1) +
                                                     QStringList{"0", "LINE", "8", "K", "10", "x1"} + line_entity(3));
    // No answer is prepared, so the question is cancelled. The first line stays and the third is
    // not reached.
    const ReadDrawing read = read_drawing(dxf(text));
    EXPECT_EQ(count_of(read.layers, "Line_"), 1);
    ASSERT_EQ(ui.fake.texts("ask").size(), 1);
    // The number counts lines of the file from 1: the section's opening takes 4 and the first line
    // entity 16, and "x1" is the sixth line after those, 4 + 16 + 6 = 26.
    EXPECT_EQ(ui.fake.texts("ask")[0],
              QStringLiteral("Invalid Floating point conversion\r\nNastąpił błąd w lub w pobliżu linii numer 26"));
    EXPECT_EQ(ui.fake.texts("warning"), QStringList({"User aborted"}));

    ui.fake.messages.clear();
    // Answered with Ok, the same text loses only the broken line: the first and the third remain.
    ui.fake.answers = {platform::Answer::Ok};
    EXPECT_EQ(count_of(read_drawing(dxf(text)).layers, "Line_"), 2);
    EXPECT_TRUE(ui.fake.texts("warning").isEmpty());
}

// Degenerate and oversized entities that used to swallow their neighbours, overflow fixed
// arrays, or read a viewport table over the rest of the file.
TEST_F(DxfReading, DegenerateEntitiesSpoilNothingAroundThem)
{
    // There is no *ACTIVE entry here, so a search for one has to end at ENDTAB. Running on would
    // swallow the LAYER table that follows.
    const QStringList vport_without_active = {"0", "TABLE", "2", "VPORT", "0", "VPORT", "2", "*OTHER", "0", "ENDTAB"};
    // Group 66 announces attributes, yet a LINE comes next. The insert is kept without any, and
    // the LINE has to be read as an entity of its own.
    const QStringList insert_without_attribs = {"0", "INSERT", "8", "K", "66", "1", "10", "0", "20", "0", "30", "0"};
    // A polyline without vertices gives no entity and no message. Its SEQEND has a layer pair of
    // its own, which must not disturb the line after it.
    const QStringList polyline_without_vertex = {"0", "POLYLINE", "8", "K", "66", "1", "70", "0", "0", "SEQEND",
                                                 "8", "K"};
    const QStringList text = dxf_section("TABLES", vport_without_active + layer_table("K", 3)) +
                             dxf_section("ENTITIES", insert_without_attribs + line_entity(1) + polyline_without_vertex +
                                                     line_entity(2));
    const ReadDrawing read = read_drawing(dxf(text));
    EXPECT_EQ(count_of(read.layers, "Insert_"), 1);
    EXPECT_EQ(count_of(read.layers, "Line_"), 2);
    EXPECT_EQ(count_of(read.layers, "Polyline_"), 0);
    EXPECT_EQ(list_of(read.layers, "K", "Line_")->entities[0]->colinx, 3); // the LAYER table was read
    EXPECT_TRUE(shown().isEmpty()) << shown().join("\n").toStdString();

    // With 257 attributes the insert exceeds what the reader takes, and it is refused as a whole.
    QStringList many_attribs{"0", "INSERT", "8", "K", "66", "1", "10", "0", "20", "0", "30", "0"};
    for (int i = 0; i < 257; ++i)
        many_attribs << "0" << "ATTRIB" << "8" << "K" << "1" << QString::number(i) << "2" << "T";
    many_attribs << "0" << "SEQEND";
    // Bit 64 marks a polyface mesh. Its vertex records with 192 give positions and those with 128
    // give faces, here one more than max_polyface_faces, all pointing at the one vertex.
    QStringList many_faces{"0", "POLYLINE", "8", "K", "66", "1", "70", "64"};
    many_faces << "0" << "VERTEX" << "70" << "192" << "10" << "0" << "20" << "0" << "30" << "0";
    for (int i = 0; i < max_polyface_faces + 1; ++i)
        many_faces << "0" << "VERTEX" << "70" << "128" << "71" << "1" << "72" << "1" << "73" << "1";
    many_faces << "0" << "SEQEND";
    ui.fake.messages.clear();
    // Two faults are expected, so two answers are prepared; a third question would be cancelled
    // and the last line lost.
    ui.fake.answers = {platform::Answer::Ok, platform::Answer::Ok};
    const ReadDrawing big = read_drawing(dxf(dxf_section("ENTITIES", many_attribs + line_entity(1) + many_faces +
                                                                     line_entity(2))));
    EXPECT_EQ(count_of(big.layers, "Insert_"), 0);
    EXPECT_EQ(count_of(big.layers, "Polyface_mesh_"), 0);
    // The attributes read before the refusal go with their insert and are not left on the layer as
    // loose entities.
    EXPECT_EQ(count_of(big.layers, "Attrib_"), 0);
    EXPECT_EQ(count_of(big.layers, "Line_"), 2);
    const QStringList asked = ui.fake.texts("ask");
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].startsWith("Error reading INSERT entity\r\n"));
    EXPECT_TRUE(asked[1].startsWith("Error reading POLYLINE entity\r\n"));

    // Seventeen attributes fit the reader but not the insert: a plain message, and on.
    QStringList seventeen{"0", "INSERT", "8", "K", "66", "1", "10", "0", "20", "0", "30", "0"};
    for (int i = 0; i < 17; ++i)
        seventeen << "0" << "ATTRIB" << "8" << "K" << "1" << QString::number(i) << "2" << "T";
    seventeen << "0" << "SEQEND";
    ui.fake.messages.clear();
    const ReadDrawing over = read_drawing(dxf(dxf_section("ENTITIES", seventeen + line_entity(1))));
    // A notice asks nothing, so no answer is prepared, and the reading carries on to the line.
    EXPECT_EQ(ui.fake.texts("notice"), QStringList({"This version only handles 16 ATTRIBs"}));
    EXPECT_EQ(count_of(over.layers, "Line_"), 1);
}

TEST_F(DxfReading, MalformedFilesAreReportedNotSkipped)
{
    // A group code that is no number ends the entity before it as failed; the code line and
    // its value line are each reported, then the reading goes on.
    ui.fake.answers = {platform::Answer::Ok, platform::Answer::Ok};
    const ReadDrawing bad_code =
        read_drawing(dxf(dxf_section("ENTITIES", line_entity(1) + QStringList{"zero", "LINE"} + line_entity(2))));
    // The line counted is the second one: the first was still open when the bad code came, and it
    // fell with it.
    EXPECT_EQ(count_of(bad_code.layers, "Line_"), 1);
    const QStringList asked = ui.fake.texts("ask");
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].startsWith("Error reading LINE entity\r\n"));
    EXPECT_TRUE(asked[1].startsWith("Invalid Integer conversion\r\n"));

    // A file cut off inside the entities: what was read stays, and the user learns it.
    ui.fake.messages.clear();
    const QByteArray whole = dxf(dxf_section("ENTITIES", line_entity(1) + line_entity(2)));
    // The cut falls right after the second line's last value. An entity is complete only when the
    // next group code 0 arrives, so the second line is dropped although its coordinates are all
    // there.
    const ReadDrawing cut = read_drawing(whole.left(whole.indexOf("0\r\nENDSEC")));
    EXPECT_EQ(count_of(cut.layers, "Line_"), 1);
    ASSERT_EQ(ui.fake.texts("warning").size(), 1);
    EXPECT_TRUE(ui.fake.texts("warning")[0].startsWith("Error reading LINE entity\r\n"));
    ui.fake.messages.clear();
    // Here no entity is open at the cut, so the warning names the section instead of an entity.
    const QByteArray marker_only = dxf(dxf_section("ENTITIES", {}));
    read_drawing(marker_only.left(marker_only.indexOf("0\r\nENDSEC")));
    ASSERT_EQ(ui.fake.texts("warning").size(), 1);
    EXPECT_TRUE(ui.fake.texts("warning")[0].startsWith("Unexpected end of file in the ENTITIES section"));

    // Not a drawing at all.
    ui.fake.messages.clear();
    // The bytes are the signature that opens a PNG file. Such input gives one warning, not a
    // question for each line, and no layers.
    const ReadDrawing garbage = read_drawing(QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_TRUE(garbage.layers.empty());
    EXPECT_EQ(ui.fake.texts("warning").size(), 1);

    // A binary DXF is named as such: it used to give a bare "Invalid Integer conversion".
    ui.fake.messages.clear();
    // The length is passed because the bytes contain zeros, at which a plain C string would end.
    // Counting 18 for the name, 2 for CR LF, 1 for \x1a, 3 zeros and 7 for SECTION gives 31.
    const ReadDrawing binary = read_drawing(QByteArray("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0", 31));
    EXPECT_TRUE(binary.layers.empty());
    ASSERT_EQ(ui.fake.texts("warning").size(), 1);
    EXPECT_TRUE(ui.fake.texts("warning")[0].contains("text (ASCII) DXF")) << ui.fake.texts("warning")[0].toStdString();
}

TEST_F(DxfReading, AModelWrittenAndReadBackIsEqual)
{
    // The model holds the entity kinds the reader builds, each with its own colour or with details
    // a careless writer would lose. Adding a kind to the reader or writer calls for adding it
    // here.
    Layers layers;
    layers.push_back(std::make_unique<DXF_Layer>(QStringLiteral("0")));
    // The letters beyond ASCII, here and in the texts below, check that the writer and the reader
    // agree on the encoding.
    layers.push_back(std::make_unique<DXF_Layer>(QStringLiteral("Rury żółte")));
    layers[1]->layer_colinx = 5;
    layers[1]->line_type = QStringLiteral("DASHDOT");
    layers[1]->line_thickness = 2;
    auto block = std::make_unique<Block_>(QStringLiteral("ZASUWA"), Point3D{1, 1, 0});
    block->entities.push_back(std::make_unique<Circle_>(axis_z_unit, Point3D{1, 1, 0}, 0.5, 0));
    block->entities.push_back(std::make_unique<Line_>(Point3D{0.5, 1, 0}, Point3D{1.5, 1, 0}, 0));
    // Filing through the layer puts the block into the list "Block_", where write_drawing looks
    // for the BLOCKS section. The insert further down refers to it by the name ZASUWA.
    layers[0]->add_entity_to_layer(std::move(block));
    DXF_Layer &k = *layers[1];
    // The z of 1e-7 has to survive being written as text, and must not be rounded away to 0.
    k.add_entity_to_layer(std::make_unique<Line_>(Point3D{0, 0, 0}, Point3D{10, 5.25, 1e-7}, 1));
    // An axis pointing down is not the default, so it has to be written out and read back.
    k.add_entity_to_layer(std::make_unique<Circle_>(Point3D{0, 0, -1}, Point3D{3, 4, 0}, 2, 2));
    // The arc runs from 200 to 10 degrees, through 0, so its end angle is smaller than its start;
    // the two must not be swapped or reordered.
    k.add_entity_to_layer(std::make_unique<Arc_>(axis_z_unit, Point3D{3, 4, 0}, 2, 200, 10, 3));
    k.add_entity_to_layer(std::make_unique<Point_>(axis_z_unit, Point3D{-1, -2, 0}, 4));
    k.add_entity_to_layer(std::make_unique<Ellipse_>(axis_z_unit, Point3D{1, 1, 0}, Point3D{3, 0, 0}, 0.5, 0, 3, 6));
    // This text has no alignment of its own, while the next one is aligned and has a second point.
    // Both forms have to come back as they were.
    k.add_entity_to_layer(std::make_unique<Text_>(axis_z_unit, Point3D{5, 2, 0}, Point3D{}, QStringLiteral("DN200 ±5%%d"),
                                                  0.25, 1, 3, 0, 0));
    k.add_entity_to_layer(std::make_unique<Text_>(axis_z_unit, Point3D{5, 2, 0}, Point3D{6, 2, 0},
                                                  QStringLiteral("środek"), 0.25, 0.8, 3, 1, 90));
    const Point3D ring[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
    k.add_entity_to_layer(std::make_unique<Polyline_>(axis_z_unit, 3, ring, 7, true));
    k.add_entity_to_layer(std::make_unique<Polyline_>(axis_z_unit, 3, ring, 7, false));
    k.add_entity_to_layer(std::make_unique<Face3D_>(3, ring, 8, true));
    k.add_entity_to_layer(std::make_unique<Solid_>(axis_z_unit, 3, ring, 9, 1.5));
    const Point3D grid[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
    k.add_entity_to_layer(std::make_unique<Polygon_mesh_>(4, 2, 2, grid, 33, 10));
    // Corners are indices from 0 into grid, and -1 stands for a missing fourth corner, so the
    // first face is a triangle and the second has four corners.
    const polyface faces[] = {{{0, 1, 2, -1}}, {{0, 2, 3, 1}}};
    k.add_entity_to_layer(std::make_unique<Polyface_mesh_>(4, 2, grid, faces, 11));
    std::vector<std::unique_ptr<Attrib_>> atts;
    atts.push_back(std::make_unique<Attrib_>(axis_z_unit, Point3D{2, 2, 0}, Point3D{}, QStringLiteral("NR"),
                                             QStringLiteral("S1"), 0, 0, 0.5, 12));
    k.add_entity_to_layer(std::make_unique<Insert_>(axis_z_unit, Point3D{10, 10, 0}, Point3D{2, 2, 1}, 30, 13,
                                                    std::move(atts), QStringLiteral("ZASUWA")));
    k.add_entity_to_layer(std::make_unique<Attdef_>(axis_z_unit, Point3D{2, 2, 0}, Point3D{}, QStringLiteral("NR"),
                                                    QStringLiteral("1"), QStringLiteral("Numer?"), 1, 0, 0.5, 14));

    const QByteArray text = write_drawing(layers, {-5, -5, 0}, {20, 20, 0});
    const ReadDrawing read = read_drawing(text);
    EXPECT_TRUE(shown().isEmpty()) << shown().join("\n").toStdString();
    // The dump is made from the DXF pairs of both models, so a difference in a list, an order or a
    // written value shows as differing lines. A value that the writer itself leaves out would not
    // be noticed.
    EXPECT_EQ(drawing_dump(read.layers), drawing_dump(layers));
    EXPECT_EQ(read.emin.x, -5);
    EXPECT_EQ(read.emax.y, 20);
}

TEST_F(DxfReading, ADrawingIsReadFromItsFileIntoTheDrawingObject)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rysunek.dxf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(dxf(dxf_section("ENTITIES", line_entity(5))));
    // Closing flushes the bytes to disk; the drawing below opens the same path for itself.
    file.close();
    const auto drawing = DXF_Object::create_from_file(path);
    EXPECT_EQ(drawing->DXF_name, QStringLiteral("rysunek.dxf"));
    EXPECT_EQ(drawing->num_layers(), 1);
    EXPECT_EQ(drawing->get_max_extent().x, 5);

    // A file that is not there still gives a drawing object, empty and named by the full path,
    // whereas one that was read is named by the file name alone. Callers cannot tell a missing
    // file by a null pointer.
    const auto missing = DXF_Object::create_from_file(dir.filePath(QStringLiteral("none.dxf")));
    EXPECT_EQ(missing->DXF_name, dir.filePath(QStringLiteral("none.dxf")));
    EXPECT_EQ(missing->num_layers(), 0);
}

// A reading asked to stop ends at the ask that answers yes, in the blocks or among the
// entities, and keeps nothing: no layers, and no drawing from the file.
TEST_F(DxfReading, AReadingAskedToStopEndsAtThatAskAndKeepsNothing)
{
    // The counts are tied to the reader's polling interval. The first ask has to fall within the
    // 301 records of the block and three asks must fit into all 1003, which holds for intervals
    // from 251 to 301.
    constexpr int block_lines = 300, entity_lines = 700;
    QStringList block{"0", "BLOCK", "8", "0", "2", "B", "10", "0", "20", "0", "30", "0"};
    for (int i = 0; i < block_lines; ++i)
        block += line_entity(1 + i, "0");
    block += QStringList{"0", "ENDBLK"};
    QStringList entities{"0", "INSERT", "8", "K", "2", "B", "10", "1", "20", "1", "30", "0"};
    for (int i = 0; i < entity_lines; ++i)
        entities += line_entity(1 + i);
    const QByteArray text = dxf(dxf_section("BLOCKS", block) + dxf_section("ENTITIES", entities));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rysunek.dxf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    // Every entity, the block's own included, counts: 1 + 300 + 1 + 700 + 1 records ask
    // three times.
    constexpr int asks_in_all = (block_lines + entity_lines + 3) / DXF_Reader::stop_poll_entities;
    // Stops the build when a new interval changes the number of asks, as the cases below would
    // then name the wrong ones.
    static_assert(asks_in_all == 3);
    struct Case {
        int stop_at_ask; // 0: never
        bool in_blocks;  // the ask falls within the block
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{3, false}, Case{0, false}}) {
        SCOPED_TRACE(c.stop_at_ask);
        int asked = 0;
        // Says yes at one ask only. With stop_at_ask 0 it stays at no, since the counter is
        // already 1 at the first comparison. The counter is captured by reference so that it can
        // be read and reset outside.
        const auto stop_asked = [&asked, c] { return ++asked == c.stop_at_ask; };
        QByteArray copy = text;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        DXF_Reader reader(&buffer);
        reader.stop_when(stop_asked);
        // A stopped reading still returns true, so stopped() is what tells it from a finished one.
        EXPECT_TRUE(reader.read_file());
        EXPECT_EQ(reader.stopped(), c.stop_at_ask != 0);
        // After a yes the reader must not ask again, so the count ends exactly at the ask that
        // stopped it.
        EXPECT_EQ(asked, c.stop_at_ask != 0 ? c.stop_at_ask : asks_in_all);
        // Checks the table of cases itself: the record at which the ask falls, compared with the
        // block and its 300 lines.
        EXPECT_EQ(c.in_blocks, c.stop_at_ask != 0 && c.stop_at_ask * DXF_Reader::stop_poll_entities <= block_lines + 1);
        const Layers layers = reader.release_control_of_layers();
        if (c.stop_at_ask != 0) {
            EXPECT_TRUE(layers.empty());
        } else {
            // 700 and not 1000: the block's own 300 lines stay inside the block.
            EXPECT_EQ(count_of(layers, "Line_"), entity_lines);
            EXPECT_EQ(count_of(layers, "Insert_"), 1);
        }

        // The same callback serves the second reading, so its count has to start again from 0.
        asked = 0;
        const std::unique_ptr<DXF_Object> drawing = DXF_Object::create_from_file(path, stop_asked);
        // A stop gives a null pointer, unlike a missing file, which gives an empty drawing;
        // callers that pass a stop function have to check for it.
        EXPECT_EQ(drawing == nullptr, c.stop_at_ask != 0);
        if (drawing)
            EXPECT_EQ(drawing->num_layers(), 2);
    }
    EXPECT_TRUE(shown().isEmpty()); // a stop is no fault of the file
}

// Files written by another program: ezdxf writes R12 and R2000 drawings with every entity
// kind the plans of surveyors bring.
class EzdxfFiles : public DxfReading, public testing::WithParamInterface<const char *> {};

TEST_P(EzdxfFiles, AreReadWithTheirEntitiesLayersAndCoordinates)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    // A trial import tells whether the module is there. A Python that cannot be run properly fails
    // the test, while an import that ends in an error only skips it.
    const external_tools::CheckerRun ezdxf =
        external_tools::run_program(python, {QStringLiteral("-c"), QStringLiteral("import ezdxf")},
                                    external_tools::poppler_seconds);
    ASSERT_TRUE(ezdxf.fault.isEmpty()) << ezdxf.message();
    if (!ezdxf.accepted())
        GTEST_SKIP() << "ezdxf is not installed (../shared/tools/install installs it)";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.dxf"));
    // Takes the DXF version as its first argument and the path to write as its second. The
    // coordinates and names in it are the ones checked below, so both have to change together.
    const QString script = QStringLiteral(R"(
import sys, ezdxf
doc = ezdxf.new(sys.argv[1], setup=True)
doc.layers.add("RURY", color=5, linetype="DASHED")
doc.layers.add("OPISY", color=3)
blk = doc.blocks.new(name="STUDNIA", base_point=(1, 1))
blk.add_circle((1, 1), radius=0.6, dxfattribs={"layer": "0"})
blk.add_attdef("NR", (1, 2), dxfattribs={"height": 0.3})
msp = doc.modelspace()
msp.add_line((0, 0), (100.5, 20.25), dxfattribs={"layer": "RURY"})
msp.add_arc((10, 10), radius=5, start_angle=30, end_angle=300, dxfattribs={"layer": "RURY", "color": 1})
msp.add_circle((50, 50), radius=2.5, dxfattribs={"layer": "RURY"})
msp.add_text("S1 rz. 101.25", dxfattribs={"layer": "OPISY", "height": 0.5, "insert": (3, 4), "rotation": 90})
msp.add_polyline2d([(0, 0), (10, 0), (10, 10)], close=True, dxfattribs={"layer": "RURY"})
msp.add_polyline3d([(0, 0, 1), (5, 5, 2)], dxfattribs={"layer": "RURY"})
ref = msp.add_blockref("STUDNIA", (20, 30), dxfattribs={"layer": "OPISY", "xscale": 2, "yscale": 2})
ref.add_auto_attribs({"NR": "S7"})
doc.saveas(sys.argv[2])
)");
    const external_tools::CheckerRun made = external_tools::run_program(
        python, {QStringLiteral("-c"), script, QString::fromLatin1(GetParam()), path}, external_tools::poppler_seconds);
    // Stops here when the script failed, as the code after it dereferences lists that would not
    // exist.
    ASSERT_TRUE(made.accepted()) << made.message();
    const auto drawing = DXF_Object::create_from_file(path);
    EXPECT_TRUE(shown().isEmpty()) << shown().join("\n").toStdString();
    const Layers &layers = drawing->layer_lists;

    const auto *lines = list_of(layers, "RURY", "Line_");
    ASSERT_NE(lines, nullptr);
    const auto &line = static_cast<const Line_ &>(*lines->entities[0]);
    EXPECT_EQ(line.p2.x, 100.5);
    EXPECT_EQ(line.p2.y, 20.25);
    EXPECT_EQ(line.colinx, 5); // by layer
    EXPECT_EQ(line.line_type_my, QStringLiteral("DASHED"));
    const auto &arc = static_cast<const Arc_ &>(*list_of(layers, "RURY", "Arc_")->entities[0]);
    EXPECT_EQ(arc.colinx, 1);
    // The file's 300 degrees come back as radians. The arc's own colour 1 wins over the layer's 5.
    EXPECT_DOUBLE_EQ(arc.angle2, 300 * M_PI / 180);
    EXPECT_EQ(static_cast<const Circle_ &>(*list_of(layers, "RURY", "Circle_")->entities[0]).radius, 2.5);
    const auto &text = static_cast<const Text_ &>(*list_of(layers, "OPISY", "Text_")->entities[0]);
    EXPECT_EQ(text.textstr, QStringLiteral("S1 rz. 101.25"));
    EXPECT_EQ(text.obr, 90);
    EXPECT_EQ(text.p1.y, 4);
    // 2D and 3D polylines share one list in the order of the file: the closed ring first, then the
    // open one, whose second point keeps its height of 2.
    const auto *polylines = list_of(layers, "RURY", "Polyline_");
    ASSERT_NE(polylines, nullptr);
    ASSERT_EQ(polylines->num_entities(), 2);
    const auto &ring = static_cast<const Polyline_ &>(*polylines->entities[0]);
    EXPECT_TRUE(ring.closed);
    EXPECT_EQ(ring.numvertices, 3);
    EXPECT_EQ(static_cast<const Polyline_ &>(*polylines->entities[1]).polypoints[1].z, 2);

    const auto &insert = static_cast<const Insert_ &>(*list_of(layers, "OPISY", "Insert_")->entities[0]);
    EXPECT_EQ(insert.blockname, QStringLiteral("STUDNIA"));
    EXPECT_EQ(insert.scale.x, 2);
    ASSERT_EQ(insert.num_attribs(), 1);
    // The names of the fields mislead: tagstr holds the attribute's value, S7, and textstr holds
    // its tag, NR.
    EXPECT_EQ(insert.attribs[0]->tagstr, QStringLiteral("S7"));
    EXPECT_EQ(insert.attribs[0]->textstr, QStringLiteral("NR"));
    // The insert is already linked to its block after reading. The block belongs to the drawing's
    // layers, so the pointer is good only while the drawing lives.
    const Block_ *block = insert.block();
    EXPECT_TRUE(points_equal_3d(block->basepoint, {1, 1, 0}));
    // At least two, because the two entities indexed below must exist; they stand in the order in
    // which the script added them.
    ASSERT_GE(block->entities.size(), 2u);
    EXPECT_EQ(block->entities[0]->class_name(), QStringLiteral("Circle_"));
    EXPECT_EQ(block->entities[1]->class_name(), QStringLiteral("Attdef_"));
}

// Runs the test once for each version name, which goes unchanged to ezdxf.new, so a further
// version must be one that ezdxf accepts.
INSTANTIATE_TEST_SUITE_P(Versions, EzdxfFiles, testing::Values("R12", "R2000"));
