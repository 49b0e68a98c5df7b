#include "files/dxf_import/dxf_plan_reader.h"

#include "drawing_model/drawing_error.h"
#include "dxf_plan_support.h"
#include "global_state_support.h"
#include "qt_gtest_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

using Points = std::vector<std::pair<double, double>>;

Points xy(const DxfChain &chain)
{
    Points out;
    for (const Point3D &p : chain)
        out.push_back({p.x, p.y});
    return out;
}

std::vector<Points> chains_of(const QByteArray &dxf, const QString &layer, int decimals = -1)
{
    std::vector<Points> out;
    for (const DxfChain &c : read_dxf_plan_chains(dxf_plan_text(dxf), layer, decimals))
        out.push_back(xy(c));
    return out;
}

// A minimal plan: a LAYER table with the given layers, then the entities.
QByteArray plan(const QByteArray &entities, const QByteArray &layers = "0\nLAYER\n2\nL\n")
{
    return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n" + layers + "0\nENDTAB\n0\nENDSEC\n" +
           "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

QByteArray line(double x1, double y1, double x2, double y2, const QByteArray &layer = "L")
{
    return "0\nLINE\n8\n" + layer + "\n10\n" + QByteArray::number(x1, 'f', 3) + "\n20\n" +
           QByteArray::number(y1, 'f', 3) + "\n11\n" + QByteArray::number(x2, 'f', 3) + "\n21\n" +
           QByteArray::number(y2, 'f', 3) + "\n";
}

const Points abc{{100, 100}, {200, 100}, {300, 100}};
const Points bd{{200, 100}, {200, 200}};

// Plans written by ezdxf read alike whatever the width of their group codes. The width
// used to be taken from the first line and codes compared as padded text, so a valid
// plan with two-character codes was reported as damaged.
TEST(DxfPlanReader, EzdxfPlansReadInEveryCodeWidth)
{
    for (const int width : {1, 2, 3}) {
        for (const QByteArray &eol : {QByteArray("\n"), QByteArray("\r\n")}) {
            SCOPED_TRACE(width);
            const QByteArray r12 = with_code_width(dxf_plan_bytes("plan_r12.dxf"), width, eol);
            EXPECT_EQ(dxf_plan_layers(dxf_plan_text(r12)),
                      (QStringList{"0", "Defpoints", QString::fromUtf8("Sieć"), "gaz", "inne"}));
            EXPECT_EQ(chains_of(r12, QString::fromUtf8("Sieć")), (std::vector<Points>{abc, bd}));
            EXPECT_EQ(chains_of(r12, "gaz"),
                      (std::vector<Points>{{{150, 50}, {150, 150}}, {{150, 180}, {250, 180}}}));

            const QByteArray r2000 = with_code_width(dxf_plan_bytes("plan_r2000.dxf"), width, eol);
            EXPECT_EQ(dxf_plan_layers(dxf_plan_text(r2000)),
                      (QStringList{"0", "Defpoints", QString::fromUtf8("Sieć wodna"), QString::fromUtf8("działki")}));
            const auto water = read_dxf_plan_chains(dxf_plan_text(r2000), QString::fromUtf8("Sieć wodna"), -1);
            ASSERT_EQ(water.size(), 2u);
            EXPECT_EQ(xy(water[0]), abc);
            EXPECT_EQ(xy(water[1]), bd);
            EXPECT_DOUBLE_EQ(water[1][0].z, 101.5);
            EXPECT_DOUBLE_EQ(water[1][1].z, 102.25);
        }
    }
}

TEST(DxfPlanReader, MixedCodeWidthsAndCommaDecimals)
{
    const QByteArray text = "  0\nSECTION\n 2\nTABLES\n0\nLAYER\n  2\nL\n0\nENDSEC\n 0\nSECTION\n2\nENTITIES\n"
                            " 0\nLINE\n  8\nL\n 10\n1,5\n20\n2.5\n 11\n3\n  21\n+4\n0\nEOF\n";
    EXPECT_EQ(dxf_plan_layers(dxf_plan_text(text)), QStringList{"L"});
    EXPECT_EQ(chains_of(text, "L"), (std::vector<Points>{{{1.5, 2.5}, {3, 4}}}));
}

TEST(DxfPlanReader, LayerMatching)
{
    const QByteArray entities = line(0, 0, 1, 1, "Sie\xc4\x87") + "0\nLWPOLYLINE\n8\nSie\xc4\x87\n90\n2\n10\n5\n20\n5\n10\n6\n20\n6\n";
    const QByteArray text = plan(entities, "0\nLAYER\n2\nSie\xc4\x87\n");
    // A LINE's layer is compared regardless of letter case, a LWPOLYLINE's exactly.
    EXPECT_EQ(chains_of(text, QString::fromUtf8("sieć")), (std::vector<Points>{{{0, 0}, {1, 1}}}));
    EXPECT_EQ(chains_of(text, QString::fromUtf8("Sieć")).size(), 2u);
    EXPECT_TRUE(chains_of(text, "inna").empty());
    // "\U+0107" names the same character in a file of another code page.
    EXPECT_EQ(dxf_plan_layers(dxf_plan_text("0\nLAYER\n2\nSie\\U+0107\n")), QStringList{QString::fromUtf8("Sieć")});
    // Windows-1250 without a mark.
    EXPECT_EQ(dxf_plan_layers(dxf_plan_text("0\nLAYER\n2\nSie\xe6\n")), QStringList{QString::fromUtf8("Sieć")});
}

TEST(DxfPlanReader, PolylineVerticesAndLayerPosition)
{
    const QByteArray vertex = "0\nVERTEX\n8\nL\n10\n1\n20\n1\n0\nVERTEX\n10\n2\n20\n2\n";
    // The layer right after the name: every vertex is taken, also one without a layer
    // (its first pair is read as a coordinate too).
    EXPECT_EQ(chains_of(plan("0\nPOLYLINE\n8\nL\n66\n1\n" + vertex + "0\nSEQEND\n"), "L"),
              (std::vector<Points>{{{1, 1}, {2, 2}}}));
    // A handle before the layer: only the vertices on the layer.
    EXPECT_EQ(chains_of(plan("0\nPOLYLINE\n5\nA1\n8\nL\n" + vertex + "0\nSEQEND\n"), "L"),
              (std::vector<Points>{{{1, 1}}}));
    // Two polylines are two chains.
    const QByteArray two = "0\nPOLYLINE\n8\nL\n" + vertex + "0\nSEQEND\n0\nPOLYLINE\n8\nL\n" + vertex + "0\nSEQEND\n";
    EXPECT_EQ(chains_of(plan(two), "L").size(), 2u);
    // A LWPOLYLINE drops a vertex repeated in place.
    EXPECT_EQ(chains_of(plan("0\nLWPOLYLINE\n8\nL\n10\n1\n20\n1\n10\n1\n20\n1\n10\n2\n20\n1\n"), "L"),
              (std::vector<Points>{{{1, 1}, {2, 1}}}));
}

TEST(DxfPlanReader, BlocksBeforeTheEntitiesAreNoPlanLines)
{
    const QByteArray text = "0\nSECTION\n2\nTABLES\n0\nLAYER\n2\nL\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n" +
                            line(5, 5, 6, 6) + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + line(0, 0, 1, 0) +
                            "0\nENDSEC\n0\nEOF\n";
    EXPECT_EQ(chains_of(text, "L"), (std::vector<Points>{{{0, 0}, {1, 0}}}));
}

TEST(DxfPlanReader, MalformedValuesNameTheirLine)
{
    try {
        read_dxf_plan_chains(dxf_plan_text(plan("0\nLINE\n8\nL\n10\n1x\n")), "L", -1);
        FAIL() << "no error";
    } catch (const DXF_read_exception &e) {
        EXPECT_TRUE(e.message().startsWith("Invalid Floating point conversion"));
        EXPECT_TRUE(e.message().endsWith("linii numer 26")) << e.message().toStdString();
    }
    EXPECT_THROW(dxf_plan_layers(dxf_plan_text("0\nLAYER\nkod\nL\n")), DXF_read_exception);
    // A coordinate of another layer is not read, so it cannot fail.
    EXPECT_TRUE(chains_of(plan("0\nLINE\n8\nM\n10\n1x\n"), "L").empty());
    // A coordinate beyond the measures of a network is no number either: the lengths and
    // chainages worked out from it would run past the range of doubles.
    for (const char *far : {"1E308", "-1e16", "1000000000000001", "1e309"}) {
        const QByteArray entity = QByteArray("0\nLINE\n8\nL\n10\n0\n20\n") + far + "\n11\n1\n21\n1\n";
        try {
            read_dxf_plan_chains(dxf_plan_text(plan(entity)), "L", -1);
            ADD_FAILURE() << far << ": no error";
        } catch (const DXF_read_exception &e) {
            EXPECT_TRUE(e.message().startsWith("Invalid Floating point conversion")) << far;
            EXPECT_TRUE(e.message().endsWith("linii numer 28")) << e.message().toStdString();
        }
    }
    EXPECT_EQ(chains_of(plan("0\nLINE\n8\nL\n10\n1e15\n20\n0\n11\n1\n21\n1\n"), "L"),
              (std::vector<Points>{{{1e15, 0}, {1, 1}}}));
}

TEST(DxfPlanReader, ChainsJoinEndToStart)
{
    const QByteArray text = plan(line(2, 0, 3, 0) + line(0, 0, 1, 0) + line(1, 0, 2, 0) + // out of order
                                 line(10, 0, 11, 0) + line(12, 0, 11, 0));                 // end to end
    std::vector<DxfChain> chains = read_dxf_plan_chains(dxf_plan_text(text), "L", -1);
    join_dxf_chains(chains);
    std::vector<Points> joined;
    for (const DxfChain &c : chains)
        if (!c.empty())
            joined.push_back(xy(c));
    EXPECT_EQ(joined, (std::vector<Points>{{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{10, 0}, {11, 0}}, {{12, 0}, {11, 0}}}));
}

TEST(DxfPlanReader, RoundingMakesEndsMeet)
{
    const QByteArray text = plan("0\nLINE\n8\nL\n10\n0\n20\n0\n11\n100.004\n21\n0\n"
                                 "0\nLINE\n8\nL\n10\n100.001\n20\n0\n11\n200\n21\n0\n");
    for (const auto &[decimals, pieces] : {std::pair{2, 1}, std::pair{-1, 2}}) {
        std::vector<DxfChain> chains = read_dxf_plan_chains(dxf_plan_text(text), "L", decimals);
        join_dxf_chains(chains);
        EXPECT_EQ(std::count_if(chains.begin(), chains.end(), [](const DxfChain &c) { return !c.empty(); }), pieces)
            << decimals;
    }
}

// Lines of one layer drawn one after another used to be joined by copying the whole chain
// at every step: 20,000 lines took 36 s and 4.7 GB. Both drawing orders now join in one
// pass; the bound is a hundred times what the linear join takes, far below the old cost.
TEST(DxfPlanReader, LongChainsJoinInOnePassInEitherDrawingOrder)
{
    constexpr int lines = 100000;
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reverse order" : "file order");
        std::vector<DxfChain> chains;
        chains.reserve(lines);
        for (int i = 0; i < lines; ++i) {
            const int at = reversed ? lines - 1 - i : i;
            chains.push_back({Point3D{double(at), 0, 0}, Point3D{double(at + 1), 0, 0}});
        }
        join_dxf_chains(chains);
        ASSERT_EQ(std::count_if(chains.begin(), chains.end(), [](const DxfChain &c) { return !c.empty(); }), 1);
        const DxfChain &joined = *std::find_if(chains.begin(), chains.end(), [](const DxfChain &c) { return !c.empty(); });
        ASSERT_EQ(joined.size(), std::size_t(lines + 1));
        for (int k = 0; k <= lines; ++k)
            ASSERT_EQ(joined[k].x, double(k)) << k;
    }
}

// Joins that pass along a chain already joined to another keep every point once, in order.
TEST(DxfPlanReader, JoinedChainsJoinOnward)
{
    std::vector<DxfChain> chains{{{2, 0, 0}, {3, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}, {{3, 0, 0}, {4, 0, 0}, {5, 0, 0}},
                                 {}, {{1, 0, 0}, {2, 0, 0}}, {{5, 0, 0}, {6, 0, 0}}};
    join_dxf_chains(chains);
    std::vector<Points> joined;
    for (const DxfChain &c : chains)
        if (!c.empty())
            joined.push_back(xy(c));
    EXPECT_EQ(joined, (std::vector<Points>{{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}}));
    EXPECT_EQ(chains.size(), 6u);
}

// Whatever follows "0/EOF" is no part of the drawing: a stray line after it used to refuse
// the whole file as "Invalid Integer conversion".
TEST(DxfPlanReader, TextAfterTheEndOfFileIsIgnored)
{
    for (const QByteArray &tail : {QByteArray("\n"), QByteArray("stray text\n"), QByteArray("\x1a"),
                                   QByteArray("0\nLINE\n8\nL\n10\nbad\n")}) {
        SCOPED_TRACE(tail.toStdString());
        const QByteArray text = plan(line(0, 0, 1, 0)) + tail;
        EXPECT_EQ(dxf_plan_layers(dxf_plan_text(text)), QStringList{"L"});
        EXPECT_EQ(chains_of(text, "L"), (std::vector<Points>{{{0, 0}, {1, 0}}}));
    }
}

} // namespace
