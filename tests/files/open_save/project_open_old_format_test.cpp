#include "files/open_save/open_save_test_support.h"

#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "core/state/option_globals.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_open_old_format.h"
#include "files/open_save/project_open_state.h"
#include "platform/cp1250.h"
#include "platform/locale.h"
#include "platform/text_encoding.h"

#include <QBuffer>
#include <QFile>

namespace {

// One node of ten lines: terrain, invert, depth, length, slope, material, diameter,
// chainage, object, comment.
QString node_lines(const QString &terrain, const QString &object, const QString &comment)
{
    return terrain + "\n99.8\n1.7\n40\n0.5\nPVC\n200\n0\n" + object + "\n" + comment + "\n";
}

std::vector<wezel> read_old_nodes(const QByteArray &bytes, ProjectReadLog &log)
{
    auto nodes = read_old_format_nodes(bytes, log);
    return nodes ? *nodes : std::vector<wezel>{};
}

std::vector<wezel> read_old_nodes(const QString &text)
{
    ProjectReadLog log("x.txt");
    return read_old_nodes(platform::encode_cp1250(text), log);
}

TEST(OldFormat, TenLinesANodeUntilTheEndMark)
{
    const auto nodes = read_old_nodes(node_lines("101,5", "studzienka", "Łódź") + node_lines("101.2/101.3", "sump", "")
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
        const auto nodes = read_old_nodes(c.text);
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
    const auto nodes = read_old_nodes(platform::encode_cp1250("\nabc\n\n\n\nPVC\n\n\nsump\n\n$$$\n"), log);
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

// A number beyond what the program computes with (the recomputation's sums and products
// of it run past the range of doubles) reads 0, with a note naming it.
TEST(OldFormat, NumbersBeyondComputationReadZeroAndAreNoted)
{
    ProjectReadLog log("x.txt");
    const auto nodes = read_old_nodes(
        platform::encode_cp1250("1E308/101\n-1e101\n\n1.5E200\n1e16\nPVC\n200\n1,7E308\n\n\n$$$\n"), log);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].ter, (dwie_wart{0, 101}));
    EXPECT_EQ(nodes[0].dno, (dwie_wart{0, 0}));
    EXPECT_EQ(nodes[0].dlug, 0.0);
    EXPECT_EQ(nodes[0].spad, 1e16);
    EXPECT_EQ(nodes[0].odl, 0.0);
    ASSERT_EQ(log.problem_count(), 4);
    for (const QString &problem : log.problems())
        EXPECT_TRUE(problem.contains(QString::fromUtf8("Wartość poza zakresem: "))) << problem.toStdString();
    EXPECT_TRUE(log.problems()[0].contains("1E308/101"));
}

// The format gives no design terrain: the reader leaves it unset, as in a node where it
// was never typed (the recomputation then fills it as the options say). A slope line left
// empty between two inverts the file gives is noted to be worked out from them, a slope
// the file gives between two inverts (even 0) to be checked against them, and a segment
// without an invert at either end keeps what it gives. The lines each node gave are noted.
TEST(OldFormat, NoDesignTerrainAndTheSlopesLeftEmpty)
{
    const auto node = [](const char *invert, const char *slope) {
        return QStringLiteral("110\n%1\n2\n50\n%2\nPVC\n200\n0\n\n\n").arg(invert, slope);
    };
    ProjectReadLog log("x.txt");
    OldFormatGiven given;
    const auto nodes = read_old_format_nodes(
        platform::encode_cp1250(node("108", "") + node("107,5", "0") + node("107", "") + node("", "") +
                                node("106", "") + "$$$\n"),
        log, &given);
    ASSERT_TRUE(nodes);
    using S = OldSlope;
    EXPECT_EQ(given.slopes, (std::vector<OldSlope>{S::from_inverts, S::given_with_inverts, S::as_given, S::as_given,
                                                   S::as_given}));
    // Terrain, invert, depth, length, material, diameter, chainage; the slope of the second.
    EXPECT_EQ(given.lines, (std::vector<uint16_t>{0xEF, 0xFF, 0xEF, 0xED, 0xEF}));
    for (const wezel &w : *nodes) {
        EXPECT_EQ(w.terp, (dwie_wart{double(opcja_zero), double(opcja_zero)}));
        EXPECT_EQ(w.terp_ef, (dwie_wart{double(opcja_zero), double(opcja_zero)}));
    }
}

// A slope worked out from the inverts is the one the recomputation of a profile that keeps
// its inverts gives: the fall from the outlet to the next inlet over the length, with the
// slope sign in force. A slope the file gives with both inverts is worked out so where it
// agrees with them to half a centimetre over the segment (the older program rounded it to
// four decimals: 0,6333 for 0,19 m over 30 m), and stands where it says otherwise.
TEST(OldFormat, ASlopeGivenWithBothInvertsIsWorkedOutWhereItAgreesWithThem)
{
    const struct {
        const char *name;
        double slope;
        int8_t sign;
        double expected;
    } cases[] = {
        {"rounded to four decimals", 0.6333, 1, 0.19 / 30 * 100},
        {"rounded to two decimals", 0.63, 1, 0.19 / 30 * 100},
        {"another figure", 0.5, 1, 0.5},
        {"read with the other sign", 0.6333, -1, 0.6333},
        {"the other sign agrees", -0.6333, -1, -0.19 / 30 * 100},
    };
    const int8_t sign = znak_spadku;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<wezel> nodes(2);
        nodes[0].dno = {150.79, 150.79};
        nodes[0].dlug = 30;
        nodes[0].spad = c.slope;
        nodes[1].dno = {150.60, 150.60};
        znak_spadku = c.sign;
        slopes_from_inverts(nodes, {OldSlope::given_with_inverts, OldSlope::as_given});
        EXPECT_NEAR(nodes[0].spad, c.expected, 1e-12);
    }
    znak_spadku = sign;
}

TEST(OldFormat, SlopesWorkedOutFromTheInverts)
{
    std::vector<wezel> nodes(3);
    nodes[0].dno = {110.2, 110.1};
    nodes[0].dlug = 40;
    nodes[1].dno = {109.7, 109.7};
    nodes[1].dlug = 0;
    nodes[2].dno = {109.5, 109.5};
    const int8_t sign = znak_spadku;
    for (const int8_t s : {int8_t(1), int8_t(-1)}) {
        znak_spadku = s;
        std::vector<wezel> worked = nodes;
        slopes_from_inverts(worked, std::vector<OldSlope>(3, OldSlope::from_inverts));
        EXPECT_NEAR(worked[0].spad, s * 1.0, 1e-12);
        EXPECT_EQ(worked[1].spad, 0.0) << "no length";
        EXPECT_EQ(worked[2].spad, 0.0) << "the last node has no segment";
    }
    znak_spadku = sign;
}

TEST(OldFormat, AUtf8FileIsToldByItsMarkOrItsUtfKey)
{
    const QString text = node_lines("101", "", "zażółć") + "$$$\n[format]\nutf=1\n";
    ProjectReadLog log("x.txt");
    EXPECT_EQ(read_old_nodes(platform::encode(text, platform::TextEncoding::Utf8), log)[0].kom, "zażółć");
    const QString marked = node_lines("101", "", "zażółć") + "$$$\n";
    EXPECT_EQ(read_old_nodes(platform::encode_with_bom(marked, platform::TextEncoding::Utf8, true), log)[0].kom, "zażółć");
}

// A file of `prefix` and then one line of `length` bytes "x" that is never held whole:
// the bytes are made as they are read, and the device tells how many were asked for.
class LongLineDevice : public QIODevice {
public:
    LongLineDevice(QByteArray prefix, qint64 length) : prefix_(std::move(prefix)), length_(length)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        const qint64 total = prefix_.size() + length_;
        const qint64 n = std::min(max, total - at_);
        for (qint64 i = 0; i < n; ++i, ++at_)
            data[i] = at_ < prefix_.size() ? prefix_[at_] : 'x';
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

public:
    qint64 at_ = 0;

private:
    QByteArray prefix_;
    qint64 length_;
};

// A 50 MB line used to be decoded, split and parsed whole (7 s, 545 MB) before the file
// was refused; it is refused while reading, having read little more than the longest line.
TEST(OldFormat, AnOverLongLineIsRefusedWhileReading)
{
    const QByteArray prefix = "101\r\n99.8\r\n";
    LongLineDevice device(prefix, 50'000'000);
    ProjectReadLog log("x.txt");
    EXPECT_FALSE(read_old_format_bytes(device, log));
    ASSERT_TRUE(log.failed());
    EXPECT_TRUE(log.failure().contains("x.txt, linia 3: ")) << log.failure().toStdString();
    EXPECT_TRUE(log.failure().contains("65536")) << log.failure().toStdString();
    EXPECT_LE(device.at_, prefix.size() + max_old_format_line + 64 * 1024) << "the rest of the line is never read";
}

TEST(OldFormat, LineLengthLimitTable)
{
    const QByteArray longest(max_old_format_line, 'x');
    const struct {
        const char *name;
        QByteArray bytes;
        int refused_line; // 0: not refused for its length
    } cases[] = {
        {"a comment of the longest length", "101\n\n\n\n\n\n\n\n\n" + longest + "\n$$$\n", 0},
        {"one byte more", "101\n\n\n\n\n\n\n\n\n" + longest + "x\n$$$\n", 10},
        {"line breaks CR LF count once", "101\r\n\r\n\r\n" + longest + "x", 4},
        {"line breaks CR alone", "101\r\r\r" + longest + "x", 4},
        {"a first line of 1 MB", QByteArray(1 << 20, '7'), 1},
        {"a binary file of 1 MB without line breaks", QByteArray(1 << 20, '\0'), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool from_device : {false, true}) {
            ProjectReadLog log("x.txt");
            QBuffer buffer;
            buffer.setData(c.bytes);
            buffer.open(QIODevice::ReadOnly);
            const auto read = from_device ? read_old_format_bytes(buffer, log) : std::optional(c.bytes);
            const auto nodes = read ? read_old_format_nodes(*read, log) : std::nullopt;
            if (c.refused_line == 0) {
                ASSERT_TRUE(nodes);
                EXPECT_EQ(nodes->front().kom.size(), longest.size());
                continue;
            }
            EXPECT_FALSE(nodes);
            EXPECT_TRUE(log.failure().contains(QStringLiteral("linia %1: ").arg(c.refused_line)))
                << log.failure().toStdString();
        }
    }
}

class OldFormatOpenTest : public OpenSaveTest {};

TEST_F(OldFormatOpenTest, AFileWithAnOverLongLineIsRefusedAndChangesNothing)
{
    make_small_project();
    QFile file(path("long.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("101\n" + QByteArray(3 << 20, '5') + "\n$$$\n");
    file.close();
    EXPECT_FALSE(otworz(path("long.txt"), true));
    EXPECT_EQ(node_names(), QStringList({"K1,K2,K3,K4", "B1,B2,K2"}));
    ASSERT_EQ(shown("error").size(), 1);
    EXPECT_TRUE(shown("error").front().contains("linia 2: ")) << shown("error").front().toStdString();
}

// A 1.x file that gives the inverts and leaves the slopes empty opens with its inverts, under
// either slope sign, the slopes worked out from them; a slope it gives stays. The profile
// keeps its slopes, and with every slope 0 its inverts used to be flattened to the first
// node's level. The same for the profile body read into the profile shown.
TEST_F(OldFormatOpenTest, InvertsWithoutSlopesOpenAsTheFileGivesThem)
{
    write_text("inverts.txt",
               "112,4\n110,2\n2,2\n50\n\nPVC\n200\n0\n\n\n"
               "111,9\n109,7\n2,2\n40\n0,5\nPVC\n200\n50\n\n\n"
               "111,5\n109,5\n2\n\n\nPVC\n200\n90\n\n\n$$$\n",
               platform::TextEncoding::Ansi, false);
    for (const bool rising : {false, true}) {
        for (const bool body : {false, true}) {
            SCOPED_TRACE(testing::Message() << (rising ? "rising slopes" : "falling slopes")
                                            << (body ? ", the profile body" : ""));
            write_text("trasomat.ini", rising ? "[format]\r\nspad_inter=1\r\n" : "[format]\r\nspad_inter=0\r\n");
            if (body) {
                make_small_project();
                ASSERT_TRUE(otworz(path("inverts.txt")));
                aktywny_profil = 0;
                ASSERT_TRUE(otworz(path("inverts.txt"), true));
                przelicz(0, false, GridSlot::all()); // as the insertion of a profile does
            } else {
                ASSERT_TRUE(otworz(path("inverts.txt")));
            }
            const std::vector<wezel> &nodes = odcinki[0].wezly;
            ASSERT_EQ(nodes.size(), 3u);
            EXPECT_EQ(odcinki[0].stala, 2);
            EXPECT_NEAR(nodes[1].dno.s1, 109.7, 1e-9);
            EXPECT_NEAR(nodes[0].spad, rising ? -1.0 : 1.0, 1e-9);
            // The slope the file gives is read with the slope sign in force: where the inverts
            // agree with it, it is theirs; where they do not, it stands and places the next.
            EXPECT_NEAR(nodes[1].spad, 0.5, 1e-9);
            EXPECT_NEAR(nodes[2].dno.s1, rising ? 109.9 : 109.5, 1e-9);
        }
    }
}

// A comment that begins with U+FEFF (here read from a 1.x file, where the mark stands at
// the start of a line) keeps it through a save and an opening: the project file's reader
// took the mark at the start of a cell for a byte-order mark and dropped it, so that a
// 1.x file saved, opened and saved again gave another file.
TEST_F(OldFormatOpenTest, ACommentThatBeginsWithAByteOrderMarkKeepsIt)
{
    const QString mark(QChar(0xFEFF));
    write_text("mark.txt", "112,4\n110,2\n2,2\n50\n1\nPVC\n200\n0\n\n" + mark + "uwaga\n"
                           "111,9\n109,7\n2,2\n\n\nPVC\n200\n50\n\nx" + mark + "y\n$$$\n[format]\nutf=1\n",
               platform::TextEncoding::Utf8, false);
    ASSERT_TRUE(otworz(path("mark.txt")));
    const QStringList comments{mark + "uwaga", "x" + mark + "y"};
    EXPECT_EQ((QStringList{odcinki[0].wezly[0].kom, odcinki[0].wezly[1].kom}), comments);
    const QString file = save_as_file("mark.trs");
    const QByteArray saved = bytes("mark.trs");
    ASSERT_TRUE(otworz(file));
    EXPECT_EQ((QStringList{odcinki[0].wezly[0].kom, odcinki[0].wezly[1].kom}), comments);
    save_as_file("mark.trs");
    EXPECT_EQ(bytes("mark.trs"), saved);
}

// A 1.x file holds no coordinates: its nodes stand nowhere in plan and keep their typed
// lengths, the project file writes their points as 0 and 0, and a save, an opening and a
// save again give the same file, under either decimal separator.
TEST_F(OldFormatOpenTest, ItsNodesStandNowhereInPlanThroughASaveAndAnOpening)
{
    for (const QChar separator : {QChar(u','), QChar(u'.')}) {
        SCOPED_TRACE(separator.toLatin1());
        const platform::ScopedDecimalSeparator scoped(separator);
        write_text("plan.txt", node_lines("101,5", "", "") + node_lines("101,2", "", "") + node_lines("101", "", "") +
                                   "$$$\n",
                   platform::TextEncoding::Ansi, false);
        ASSERT_TRUE(otworz(path("plan.txt")));
        ASSERT_EQ(odcinki[0].wezly.size(), 3u);
        for (const wezel &w : odcinki[0].wezly)
            EXPECT_TRUE(w.wspl.none());
        EXPECT_DOUBLE_EQ(odcinki[0].wezly[1].dlug, 40.0);
        const QString file = save_as_file("plan.trs");
        const QByteArray saved = bytes("plan.trs");
        EXPECT_TRUE(saved.contains("\r\nwsplx=0\xC2\xA4" "0\xC2\xA4" "0\xC2\xA4\r\nwsply=0\xC2\xA4" "0\xC2\xA4" "0\xC2\xA4\r\n"));
        ASSERT_TRUE(otworz(file));
        for (const wezel &w : odcinki[0].wezly)
            EXPECT_TRUE(w.wspl.none());
        save_as_file("plan.trs");
        EXPECT_EQ(bytes("plan.trs"), saved);
    }
}

// The nodes read replace the profile's: the scheme's values of its former nodes, kept by
// node id, would otherwise be taken for those of the new nodes with the same ids.
TEST_F(OldFormatOpenTest, TheProfileBodyGoesIntoTheProfileShownOnly)
{
    make_small_project();
    plik_projektu = path("mine.trs");
    aktywny_profil = 1;
    for (uint16_t id : {1, 2})
        odcinki[1].opisy_schematu.for_write(id).rzedna_terenu_maks = 105.0;
    write_text("body.txt", node_lines("101", "", "") + node_lines("100", "", "") + "$$$\n",
               platform::TextEncoding::Ansi, false);
    ASSERT_TRUE(otworz(path("body.txt"), true));
    EXPECT_EQ(node_names(), QStringList({"K1,K2,K3,K4", ","}));
    EXPECT_TRUE(odcinki[1].opisy_schematu.empty());
    EXPECT_EQ(plik_projektu, path("mine.trs"));
    EXPECT_FALSE(otworz(path("mine.trs"), true)) << "the profile body is read from old-format files only";
}

} // namespace
