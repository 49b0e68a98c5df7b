// The handle pass: which records get a handle, the hexadecimal counter, texts and layer
// names left alone, a second pass adding nothing, and the file replaced in one step.
#include "writer_test_support.h"

#include "drawing/writer/handle_pass.h"

using namespace writer_test;

namespace {

// Each string becomes one line and the last one is ended with CR LF too, so the list must hold
// group codes and values in turn.
QByteArray dxf_file_bytes(const QStringList &lines) { return (lines.join("\r\n") + "\r\n").toLatin1(); }

} // namespace

TEST(HandlePass, RecordsGetHandlesAfterTheirTypeLineOnly)
{
    // The values here imitate records: a style and a text naming LINE, a layer called ARC, and a
    // layer "0" just before a padded "  0" code. Only a reader that goes by code and value pairs
    // keeps them apart.
    const QByteArray in = dxf_file_bytes({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "STYLE", "0", "STYLE", "2", "LINE",
                               "0", "ENDTAB", "0", "TABLE", "2", "LTYPE", "0", "LTYPE", "2", "DASH", "0", "ENDTAB",
                               "0", "ENDSEC", "0", "SECTION", "2", "BLOCKS", "  0", "BLOCK", "  8", "0", "  0", "ENDBLK",
                               "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "ARC", "0", "TEXT",
                               "1", "LINE TEXT", "0", "ENDSEC", "0", "EOF"});
    const QStringList out = file_lines(dodaj_uchwyty(in));
    // STYLE, BLOCK, ENDBLK and the entities take 65 to 69 in file order, while SECTION, TABLE,
    // LTYPE and the end records take none and use up no number.
    EXPECT_EQ(out, (QStringList{"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "STYLE", "0", "STYLE", "5", "65",
                                "2", "LINE", "0", "ENDTAB", "0", "TABLE", "2", "LTYPE", "0", "LTYPE", "2", "DASH", "0",
                                "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2", "BLOCKS", "  0", "BLOCK", "5", "66",
                                "  8", "0", "  0", "ENDBLK", "5", "67", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES",
                                "0", "LINE", "5", "68", "8", "ARC", "0", "TEXT", "5", "69", "1", "LINE TEXT", "0",
                                "ENDSEC", "0", "EOF"}));
    EXPECT_EQ(dodaj_uchwyty(dodaj_uchwyty(in)), dodaj_uchwyty(in)) << "a record with a handle gets no second one";
}

TEST(HandlePass, CounterIsUpperCaseHexadecimal)
{
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << "0" << "LINE";
    const QStringList out = file_lines(dodaj_uchwyty(dxf_file_bytes(lines)));
    // A LINE grows from two lines to four, so handle i stands at 4 * i + 3. Counting from
    // hexadecimal 65 (101), record 58 gets 159, which is 9F, and record 59 gets 160, which is A0.
    EXPECT_EQ(out[3], "65");
    EXPECT_EQ(out[4 * 58 + 3], "9F");
    EXPECT_EQ(out[4 * 59 + 3], "A0");
}

TEST_F(WriterTest, HandlePassKeepsTheDrawingValidAndFailsWithoutAFile)
{
    write();
    ASSERT_TRUE(handler(path()));
    expect_valid();
    QString error;
    // A missing file must give false and a message, and must not be created by the attempt.
    EXPECT_FALSE(handler(path("brak.dxf"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("brak.dxf")));
}
