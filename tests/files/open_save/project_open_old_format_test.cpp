#include "files/open_save/open_save_test_support.h"

#include "core/model/project_state.h"
#include "core/state/option_globals.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_open_old_format.h"
#include "files/open_save/project_open_state.h"
#include "platform/cp1250.h"
#include "platform/text_encoding.h"

namespace {

// One node of ten lines: terrain, invert, depth, length, slope, material, diameter,
// chainage, object, comment.
QString node_lines(const QString &terrain, const QString &object, const QString &comment)
{
    return terrain + "\n99.8\n1.7\n40\n0.5\nPVC\n200\n0\n" + object + "\n" + comment + "\n";
}

std::vector<wezel> read(const QByteArray &bytes, ProjectReadLog &log)
{
    auto nodes = read_old_format_nodes(bytes, log);
    return nodes ? *nodes : std::vector<wezel>{};
}

std::vector<wezel> read(const QString &text)
{
    ProjectReadLog log("x.txt");
    return read(platform::encode_cp1250(text), log);
}

TEST(OldFormat, TenLinesANodeUntilTheEndMark)
{
    const auto nodes = read(node_lines("101,5", "studzienka", "Łódź") + node_lines("101.2/101.3", "sump", "")
                            + "$$$\n[inne]\nx=1\n");
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].id, 1);
    EXPECT_EQ(nodes[1].id, 2);
    EXPECT_DOUBLE_EQ(nodes[0].ter_ef.s1, 101.5);
    EXPECT_DOUBLE_EQ(nodes[0].ter.s1, 101.5) << "the terrain stays as entered for the recomputation";
    EXPECT_DOUBLE_EQ(nodes[1].ter.s2, 101.3);
    EXPECT_DOUBLE_EQ(nodes[0].dno.s1, 99.8);
    EXPECT_DOUBLE_EQ(nodes[0].zag.s2, 1.7);
    EXPECT_DOUBLE_EQ(nodes[0].dlug, 40.0);
    EXPECT_DOUBLE_EQ(nodes[0].spad, 0.5);
    EXPECT_EQ(nodes[0].mat, "PVC");
    EXPECT_DOUBLE_EQ(nodes[0].fi.s1, 200.0);
    EXPECT_EQ(nodes[0].obiekt, "rewizyjna");
    EXPECT_EQ(nodes[1].obiekt, "sump");
    EXPECT_EQ(nodes[0].kom, "Łódź");
}

TEST(OldFormat, LinesPerNodeAndNodeCountFromTheFormatSection)
{
    const QString twelve = node_lines("101", "", "") + "K1\n102.5\n" + node_lines("100", "", "") + "K2\n101.5\n";
    const struct {
        const char *name;
        QString text;
        QStringList names;
        double first_terrain;
    } cases[] = {
        {"twelve lines a node", twelve + "$$$\n[format]\nkolumny=12\n", {"K1", "K2"}, 101.0},
        {"fewer nodes than the data: filling starts again", twelve + "$$$\n[format]\nkolumny=12\nwiersze=1\n",
         {"K2"}, 100.0},
        {"no end mark: every line", node_lines("101", "", "") + node_lines("100", "", ""), {"", ""}, 101.0},
        {"an incomplete last node", node_lines("101", "", "") + "100\n$$$\n", {"", ""}, 101.0},
        {"more lines than read", "101\n\n\n\n\n\n\n\n\n\nK1\n1\n2\n3\n$$$\n[format]\nkolumny=14\n", {"K1"}, 101.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto nodes = read(c.text);
        QStringList names;
        for (const wezel &w : nodes)
            names << w.wez;
        EXPECT_EQ(names, c.names);
        ASSERT_FALSE(nodes.empty());
        EXPECT_DOUBLE_EQ(nodes[0].ter.s1, c.first_terrain);
    }
}

TEST(OldFormat, EmptyAndBadLines)
{
    ProjectReadLog log("x.txt");
    const auto nodes = read(platform::encode_cp1250("\nabc\n\n\n\nPVC\n\n\nsump\n\n$$$\n"), log);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_DOUBLE_EQ(nodes[0].ter.s1, double(opcja_zero)) << "an empty line leaves the number blank";
    EXPECT_DOUBLE_EQ(nodes[0].dno.s1, 0.0);
    EXPECT_EQ(log.problem_count(), 1);
    EXPECT_TRUE(log.problems().front().contains("abc"));
    EXPECT_TRUE(nodes[0].kom.isEmpty());

    ProjectReadLog huge("x.txt");
    EXPECT_FALSE(read_old_format_nodes("1\n$$$\n[format]\nwiersze=900000\n", huge));
    EXPECT_TRUE(huge.failed());
}

TEST(OldFormat, AUtf8FileIsToldByItsMarkOrItsUtfKey)
{
    const QString text = node_lines("101", "", "zażółć") + "$$$\n[format]\nutf=1\n";
    ProjectReadLog log("x.txt");
    EXPECT_EQ(read(platform::encode(text, platform::TextEncoding::Utf8), log)[0].kom, "zażółć");
    const QString marked = node_lines("101", "", "zażółć") + "$$$\n";
    EXPECT_EQ(read(platform::encode_with_bom(marked, platform::TextEncoding::Utf8, true), log)[0].kom, "zażółć");
}

class OldFormatOpenTest : public OpenSaveTest {};

TEST_F(OldFormatOpenTest, TheProfileBodyGoesIntoTheProfileShownOnly)
{
    make_small_project();
    plik_projektu = path("mine.trs");
    aktywny_profil = 1;
    write_text("body.txt", node_lines("101", "", "") + node_lines("100", "", "") + "$$$\n",
               platform::TextEncoding::Ansi, false);
    ASSERT_TRUE(otworz(path("body.txt"), true));
    EXPECT_EQ(node_names(), QStringList({"K1,K2,K3,K4", ","}));
    EXPECT_EQ(plik_projektu, path("mine.trs"));
    EXPECT_FALSE(otworz(path("mine.trs"), true)) << "the profile body is read from old-format files only";
}

} // namespace
