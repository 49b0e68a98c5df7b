// The BLOCKS section: which library blocks the project's nodes and the view ask for, the
// library's own texts (loaded from the build folder and from an installed layout), the
// valid error block when the library or its function is missing, and the bend blocks put
// first into the section.
#include "writer_test_support.h"
#include "mainwindow/drawing/program_drawing_inputs.h"

#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "drawing/writer/block_library.h"

#include <QDir>

using namespace writer_test;

namespace {

// Tests set the nodes with profiles(), then call block_names(), which writes a whole drawing and
// reads it back. Crossings, view and options must therefore be set before block_names(), and the
// checks on bytes and lista_bledow that follow it see the result of that write.
class Blocks : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        topcje.cb_jedn = 3;
    }
    // One profile per kind list, two nodes each.
    void profiles(std::initializer_list<std::initializer_list<const char *>> kinds)
    {
        // Each call replaces the profiles of the one before, so crossings added to odcinki by a
        // test must come after it.
        odcinki.clear();
        for (const auto &list : kinds) {
            odcinek o;
            for (const char *k : list) {
                wezel w;
                w.obiekt = QString::fromUtf8(k);
                o.wezly.push_back(w);
            }
            odcinki.push_back(o);
        }
    }
    // The names of the blocks of the BLOCKS section, in order.
    QStringList block_names()
    {
        const QStringList blocks = section(write(), "BLOCKS");
        QStringList names;
        // Codes stand on the even lines and values on the odd ones. Stepping by two keeps a value
        // that reads "2" from passing for a code, and the i + 1 bound drops an unpaired last line.
        for (qsizetype i = 0; i + 1 < blocks.size(); i += 2)
            if (blocks[i].trimmed() == "2")
                names << blocks[i + 1];
        return names;
    }
};

// The text of a key as the program gets it: the library loaded from the build folder.
QString library_text(const char16_t *key)
{
    const LibraryText t = call_library_text("blokset", "obiekty2", QString::fromUtf16(key));
    // EXPECT, not ASSERT: a function that returns a value cannot use ASSERT. On failure the text
    // holds the error message, which is why it is printed.
    EXPECT_TRUE(t.ok) << t.text.toStdString();
    return t.text;
}

} // namespace

TEST_F(Blocks, LibraryKeysGiveTheirBlocksExactlyAndOthersNothing)
{
    const QStringList kol = library_text(u"kol").split("\r\n");
    EXPECT_EQ(kol, (QStringList{"  0", "BLOCK", "  8", "0", "  2", "KOLIZJA", " 70", "     0", " 10", "0.0", " 20",
                                "0.0", "  3", "KOLIZJA", "  1", "", "  0", "CIRCLE", "  8", "0", " 10", "0.0", " 20",
                                "0.0", " 40", "1.0", "  0", "ENDBLK"}));
    // With no line break at the end, the split gives ENDBLK as its last item, not an empty string;
    // the check of l.back() below needs this.
    EXPECT_FALSE(library_text(u"kol").endsWith("\n"));
    const struct {
        const char16_t *key;
        const char *name;
        int entities;
    } blocks[] = {{u"bud", "BUD", 7},         {u"slrr", "SLRR", 14}, {u"slrbou", "SLRBOU", 12},
                  {u"slrcolv", "SLRCOLV", 26}, {u"piezo", "PIEZO", 24}, {u"kol", "KOLIZJA", 1}};
    for (const auto &b : blocks) {
        const QStringList l = library_text(b.key).split("\r\n");
        SCOPED_TRACE(b.name);
        // Items 0 to 3 are the BLOCK pair and the layer pair, so the name's code and value are
        // items 4 and 5.
        EXPECT_EQ(l.mid(4, 2), (QStringList{"  2", b.name}));
        // The padded "  0" opens BLOCK, each entity and ENDBLK, hence the 2: KOLIZJA with its one
        // circle gives 3. The layer value "0" has no padding and is not counted.
        EXPECT_EQ(l.count("  0"), b.entities + 2);
        EXPECT_EQ(l.back(), "ENDBLK");
    }
    const QString piezo = library_text(u"piezo");
    EXPECT_TRUE(piezo.contains(QStringLiteral("studzienka poboru próbek do analizy %%c200 mm")));
    EXPECT_TRUE(piezo.contains(" 62\r\n     5\r\n"));
    EXPECT_TRUE(piezo.contains(" 12\r\n-199.9187\r\n 22\r\n-94.2539\r\n 32\r\n0.0\r\n 13\r\n-199.9187"));
    // Keys match by exact case, and a block's name is not its key. An unknown key is no error: ok
    // stays true and the text is empty.
    for (const char16_t *other : {u"BUD", u"Bud", u"kolizja", u""})
        EXPECT_EQ(library_text(other), QString());
}

TEST_F(Blocks, ProjectWithoutTheKindsHasAnEmptySection)
{
    profiles({{"", "rewizyjna"}});
    EXPECT_EQ(block_names(), QStringList{});
    expect_valid();
}

TEST_F(Blocks, EachBlockIsDefinedOnceWhateverTheNodesAsk)
{
    Form1.cb_DrainagePiezometer = true;
    profiles({{"Sl-RR", "sump", "sl-rbou"}, {"sl-rr", "sl-rbou", "sl-rcolv"}});
    odcinki[1].kolizje.resize(1);
    // The order is that of first request: the first profile's nodes, the piezometer, then what the
    // second profile adds. "Sl-RR" and "sl-rr" share one block, and the crossing adds no second
    // KOLIZJA beside the one "sump" asked for.
    EXPECT_EQ(block_names(), (QStringList{"SLRR", "KOLIZJA", "SLRBOU", "PIEZO", "SLRCOLV"}));
    expect_valid();
    EXPECT_TRUE(lista_bledow.empty());
}

TEST_F(Blocks, CrossingsOrTheCrossSectionViewAskForTheCrossingCircle)
{
    profiles({{"", ""}, {"", ""}});
    odcinki[0].kolizje.resize(2);
    odcinki[1].kolizje.resize(1);
    EXPECT_EQ(block_names(), QStringList{"KOLIZJA"});
    // Without crossings, and with nodes of no kind, the view alone is left to ask for the circle.
    odcinki[0].kolizje.clear();
    odcinki[1].kolizje.clear();
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewCrossSection);
    EXPECT_EQ(block_names(), QStringList{"KOLIZJA"});
    expect_valid();
}

TEST_F(Blocks, MissingLibraryGivesAValidErrorBlockAndAnErrorEntry)
{
    QTemporaryDir empty;
    // Declared after the temporary folder, so it is destroyed first, and it stays in force for
    // every write in the test.
    platform::ScopedFolderOverride nowhere(platform::Folder::Program, empty.path());
    profiles({{"sump", "sl-rr"}});
    // The error blocks keep the names that were asked for, in the same order.
    EXPECT_EQ(block_names(), (QStringList{"KOLIZJA", "SLRR"}));
    const QString message = "Error: Library " + library_file_name("blokset") + " not found!";
    EXPECT_TRUE(file_lines(bytes).contains(message));
    ASSERT_EQ(lista_bledow.size(), 2u);
    EXPECT_EQ(lista_bledow[0].tekst, message);
    EXPECT_EQ(lista_bledow[1].klucz, "SLRR");
    expect_valid();
    // The second write fails on the same two blocks; entries that piled up would make 4.
    write();
    EXPECT_EQ(lista_bledow.size(), 2u) << "a new drawing replaces the entries";
}

TEST_F(Blocks, LibraryWithoutTheFunctionGivesTheFunctionMessage)
{
    QTemporaryDir folder;
    // A shared library that is not ours stands in for a library without the export.
    const QString zlib = QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1");
    if (!QFileInfo::exists(zlib))
        GTEST_SKIP() << "no stand-in library";
    // Under the expected file name the library is found and loads, so the call gets as far as
    // looking up the function and gives the other message.
    ASSERT_TRUE(QFile::copy(zlib, folder.filePath(library_file_name("blokset"))));
    platform::ScopedFolderOverride stand_in(platform::Folder::Program, folder.path());
    const LibraryText t = call_library_text("blokset", "obiekty2", "kol");
    EXPECT_FALSE(t.ok);
    EXPECT_EQ(t.text, "Error: Function in library " + library_file_name("blokset") + " not found!");
    profiles({{"sump"}});
    EXPECT_EQ(block_names(), QStringList{"KOLIZJA"});
    expect_valid();
}

TEST_F(Blocks, LibraryLoadsFromAnInstalledLayout)
{
    QTemporaryDir root;
    // The program folder "bin" holds no library itself; the call has to find it in lib/trasomat
    // beside that folder.
    ASSERT_TRUE(QDir(root.path()).mkpath("bin"));
    ASSERT_TRUE(QDir(root.path()).mkpath("lib/trasomat"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRASOMAT_BLOKSET_DIR) + "/" + library_file_name("blokset"),
                            root.filePath("lib/trasomat/" + library_file_name("blokset"))));
    platform::ScopedFolderOverride installed(platform::Folder::Program, root.filePath("bin"));
    const LibraryText t = call_library_text("blokset", "obiekty2", "kol");
    EXPECT_TRUE(t.ok);
    EXPECT_TRUE(t.text.startsWith("  0\r\nBLOCK"));
    EXPECT_EQ(call_library_text("blokset", "obiekty2", "nic").text, QString());
}

TEST_F(Blocks, BendBlocksGoFirstIntoTheBlocksSectionEvenBesideALayerOfThatName)
{
    topcje.sag_Layers.set_row_count(3);
    // This layer puts the text BLOCKS into the layer table, ahead of the section of that name. A
    // search for the bare word would stop there and insert the bends into TABLES, which the ARC_1
    // check below rules out.
    topcje.sag_Layers.set_row(2, {"2", "BLOCKS", "3", "", "1", QString(TopcjeState::check_off)});
    profiles({{"sump"}});
    DXF_Writer writer(path(), program_drawing_inputs(Form1));
    writer.write_file();
    // The bend list is filled between write_file() and finish(), so the test drives the writer
    // itself instead of calling write(). The item is a complete block, from BLOCK to ENDBLK, with
    // its own closing line break.
    writer.run.lista_blokow_dxf << "  0\r\nBLOCK\r\n  8\r\n0\r\n  2\r\nARC_1\r\n 70\r\n     0\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n"
                               "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 11\r\n1.0\r\n 21\r\n1.0\r\n  0\r\nENDBLK\r\n";
    ASSERT_TRUE(writer.finish());
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = file_lines(f.readAll());
    const QStringList blocks = section(lines, "BLOCKS");
    ASSERT_GE(blocks.size(), 2);
    EXPECT_EQ(blocks.mid(0, 6), (QStringList{"0", "BLOCK", "  8", "0", "  2", "ARC_1"}));
    EXPECT_TRUE(blocks.contains("KOLIZJA"));
    EXPECT_EQ(section(lines, "TABLES").filter("ARC_1"), QStringList{});
    expect_valid();
}
