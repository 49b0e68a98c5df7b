#include "files/export/hydraulic_export.h"
#include "files/export/hydraulic_network.h"

#include "comma_locale_support.h"
#include "global_state_support.h"
#include "hydraulic_validators_support.h"

#include "core/model/project_state.h"
#include "files/cells/cell_text.h"
#include "core/state/option_globals.h"
#include "platform/locale.h"
#include "platform/ui.h"
#include "platform/text_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A node as the tests need it: name, terrain, inverts before and after it, diameter and
// length of the segment it starts, inflow and summed flow. A pump station is a manhole
// whose pipe leaves it higher than the pipe that enters it (pump_station()).
struct N {
    const char *wez;
    double ter = 100.0;
    double dno1 = 98.0;
    double dno2 = 98.0;
    double fi = 160.0;
    double dlug = 50.0;
    double flow = 1.0;
    double sflow = 0.0;
    const char *obiekt = "";
};

// A manhole that lifts the water by 0.5 m, at terrain `ter` over an incoming invert `dno`.
N pump_station(const char *wez, double ter, double dno, double fi = 0, double dlug = 0, double flow = 0, double sflow = 0)
{
    return {wez, ter, dno, dno + 0.5, fi, dlug, flow, sflow, "rewizyjna"};
}

odcinek &add_profile(char type, std::initializer_list<N> nodes, bool forward = true)
{
    odcinek o;
    o.idp = uint16_t(odcinki.size() + 1);
    o.networktype = QChar(type);
    o.pl2r_wart = forward ? 1 : 0;
    uint16_t id = 1;
    for (const N &n : nodes) {
        wezel w;
        w.id = id++;
        w.wez = QString::fromUtf8(n.wez);
        w.ter_ef = {n.ter, n.ter};
        w.dno = {n.dno1, n.dno2};
        w.fi = {n.fi, n.fi};
        w.dlug = n.dlug;
        w.flow = n.flow;
        w.sflow = n.sflow;
        w.obiekt = QString::fromUtf8(n.obiekt);
        w.dx = 10.0 * w.id;
        w.dy = -5.0 * o.idp;
        o.wezly.push_back(w);
    }
    odcinki.push_back(o);
    return odcinki.back();
}

class HydraulicExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        odcinki.clear();
    }
    void TearDown() override { reset_global_state(); }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QStringList lines(const char *name) const
    {
        const auto bytes = platform::read_file_bytes(path(name));
        if (!bytes)
            return {};
        EXPECT_FALSE(bytes->startsWith("\xEF\xBB\xBF")) << "no byte-order mark before the first section";
        EXPECT_TRUE(bytes->endsWith("\r\n"));
        EXPECT_EQ(bytes->count("\r\n"), bytes->count("\n")) << "every line ends with CR LF";
        return QString::fromUtf8(*bytes).split(QStringLiteral("\r\n"));
    }
    // The data lines of a section, comment lines left out.
    static QStringList section(const QStringList &all, const char *head)
    {
        QStringList out;
        qsizetype i = all.indexOf(QString::fromLatin1(head));
        if (i < 0)
            return {QStringLiteral("<no section>")};
        for (++i; i < all.size() && !all[i].isEmpty() && !all[i].startsWith(u'['); ++i)
            if (!all[i].startsWith(u';'))
                out << all[i];
        return out;
    }
    static void expect_engine_accepts(const hydraulic_test::EngineRun &run) { EXPECT_CHECKER_ACCEPTS(run); }

    QTemporaryDir dir;
};

// A water main from a tank, a branch that leaves it at B (named in both), a nameless node, a
// pump; a sewer profile that stays out.
void water_project()
{
    add_profile('w', {{"T", 120.0, 0, 0, 200, 100, 0.0, 0, "ZbiornikW"}, {"B", 110.0, 0, 0, 160, 80, 1.5}, {"C", 108.5, 0, 0, 0, 0, 2.0}});
    odcinek &branch = add_profile('w', {{"B", 110.0, 0, 0, 110, 40, 0.5}, pump_station("", 109.0, 0, 110, 30, 0.25), {"E", 107.0, 0, 0, 0, 0, 0.75}});
    branch.wezly[1].id = 17;
    add_profile('d', {{"S1"}, {"S2"}});
}

TEST_F(HydraulicExportTest, EpanetSectionsHoldTheWaterNetwork)
{
    water_project();
    ASSERT_EQ(create_epa_water(odcinki, biezacy_projekt, path("woda.inp")), HydraulicExport::written);
    const QStringList all = lines("woda.inp");
    EXPECT_EQ(all.mid(0, 3), QStringList({"[OPTIONS]", "UNITS CMH", ""}));
    EXPECT_EQ(section(all, "[RESERVOIRS]"), QStringList{"T\t150"});
    // B's demand is its inflow in both profiles; the nameless node is profile 2's id and its own.
    EXPECT_EQ(section(all, "[JUNCTIONS]"), QStringList({"B\t110.00\t2.00", "C\t108.50\t2.00", "2.17\t109.00\t0.25", "E\t107.00\t0.75"}));
    EXPECT_EQ(section(all, "[PIPES]"), QStringList({"T-B\tT\tB\t100.00\t200.00\t100", "B-C\tB\tC\t80.00\t160.00\t100",
                                                    "B-2.17\tB\t2.17\t40.00\t110.00\t100"}));
    EXPECT_EQ(section(all, "[PUMPS]"), QStringList{"2.17-E\t2.17\tE\tPOWER 100"});
    EXPECT_EQ(section(all, "[COORDINATES]"), QStringList({"T\t10.00\t-5.00", "B\t20.00\t-5.00", "C\t30.00\t-5.00",
                                                         "2.17\t20.00\t-10.00", "E\t30.00\t-10.00"}));
    EXPECT_FALSE(all.join('\n').contains("S1")) << "a sewer is no part of the water network";
    expect_engine_accepts(hydraulic_test::validate_epanet(path("woda.inp")));
}

// Against the drawing direction the links run from the last node to the first, with each
// segment's data taken at its start in profile order; a pump station at the last node
// makes the first link a pump. Without a tank the supply point (the node no link enters) stands
// for one.
TEST_F(HydraulicExportTest, EpanetLinksFollowTheFlowDirection)
{
    add_profile('w', {{"A", 100, 0, 0, 110, 30}, {"B", 101, 0, 0, 125, 40}, pump_station("C", 102, 0, 0, 0, 1, 5)}, false);
    ASSERT_EQ(create_epa_water(odcinki, biezacy_projekt, path("w.inp")), HydraulicExport::written);
    const QStringList all = lines("w.inp");
    EXPECT_EQ(section(all, "[PIPES]"), QStringList{"B-A\tB\tA\t30.00\t110.00\t100"});
    EXPECT_EQ(section(all, "[PUMPS]"), QStringList{"C-B\tC\tB\tPOWER 100"});
    EXPECT_EQ(section(all, "[RESERVOIRS]"), QStringList{"C\t132"});
    EXPECT_EQ(section(all, "[JUNCTIONS]"), QStringList({"A\t100.00\t1.00", "B\t101.00\t1.00"}));
    expect_engine_accepts(hydraulic_test::validate_epanet(path("w.inp")));
}

// A reservoir carries no demand in EPANET, so the inflow of the node it stood on vanished
// from the model without a word. The supply enters at a node without demand where the
// network has one; where it has none, the file and a warning name the node.
TEST_F(HydraulicExportTest, EpanetSupplyPointCarriesNoDemandOrSaysSo)
{
    platform::ScopedScriptedUi ui;
    // A main from A (inflow 3) and a branch from D (no inflow) that joins it at B.
    add_profile('w', {{"A", 100, 0, 0, 160, 50, 3.0, 8.0}, {"B", 99, 0, 0, 160, 50, 1.0}, {"C", 98, 0, 0, 0, 0, 1.0}});
    add_profile('w', {{"D", 101, 0, 0, 110, 20, 0.0, 2.0}, {"B", 99, 0, 0, 0, 0, 0.0}});
    ASSERT_EQ(create_epa_water(odcinki, biezacy_projekt, path("zasilanie.inp")), HydraulicExport::written);
    QStringList all = lines("zasilanie.inp");
    EXPECT_EQ(section(all, "[RESERVOIRS]"), QStringList{"D	131"});
    EXPECT_TRUE(section(all, "[JUNCTIONS]").contains("A	100.00	3.00")) << "A's inflow stays in the model";
    EXPECT_TRUE(ui.fake.texts("warning").isEmpty());
    expect_engine_accepts(hydraulic_test::validate_epanet(path("zasilanie.inp")));

    // Without the branch every node that could take the supply carries a demand.
    odcinki.pop_back();
    ASSERT_EQ(create_epa_water(odcinki, biezacy_projekt, path("pobor.inp")), HydraulicExport::written);
    all = lines("pobor.inp");
    EXPECT_EQ(section(all, "[RESERVOIRS]"), QStringList{"A	130"});
    EXPECT_TRUE(all.contains(";A: its demand of 3.00 is not modelled: a reservoir has none")) << all.join('\n').toStdString();
    const QStringList warnings = ui.fake.texts("warning");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(": A.")) << warnings[0].toStdString();
}

// Ids the engine could not read or would read as one: blanks, Polish letters, names
// beyond 31 characters, a tank in two profiles, two profiles between the same two nodes.
// Each id is written once, within the limit, and the changed ones carry the project's
// name in a comment.
TEST_F(HydraulicExportTest, EpanetIdsAreUniqueAndWithinTheLimit)
{
    const char *long_a = "Hydrant przy szkole podstawowej nr 3";
    const char *long_b = "Hydrant przy szkole podstawowej nr 4";
    add_profile('w', {{"Zbiornik", 130, 0, 0, 200, 60, 0, 0, "zbiornikw"}, {"Węzeł 1"}, {long_a}, {long_b}, {"X;Y"}});
    add_profile('w', {{"Zbiornik", 130, 0, 0, 200, 60, 0, 0, "zbiornikw"}, {"Węzeł 1", 100, 0, 0, 0, 0}});
    add_profile('w', {{"Węzel_1"}, {"Węzeł 1"}});
    ASSERT_EQ(create_epa_water(odcinki, biezacy_projekt, path("ids.inp")), HydraulicExport::written);
    const QStringList all = lines("ids.inp");
    EXPECT_EQ(section(all, "[RESERVOIRS]"), QStringList{"Zbiornik\t160"}) << "one reservoir for a tank in two profiles";
    const QStringList junctions = section(all, "[JUNCTIONS]");
    ASSERT_EQ(junctions.size(), 5);
    EXPECT_EQ(junctions[0], QString::fromUtf8("Wezel_1\t100.00\t3.00\t;Węzeł 1")) << "its inflows in three profiles";
    EXPECT_EQ(junctions[1], QString::fromUtf8("Hydrant_przy_szkole_podstawow~2\t100.00\t1.00\t;") + QString::fromUtf8(long_a));
    EXPECT_EQ(junctions[2], QString::fromUtf8("Hydrant_przy_szkole_podstawow~3\t100.00\t1.00\t;") + QString::fromUtf8(long_b));
    EXPECT_EQ(junctions[3], QString::fromUtf8("X_Y\t100.00\t1.00\t;X;Y"));
    EXPECT_EQ(junctions[4], QString::fromUtf8("Wezel_1~2\t100.00\t1.00\t;Węzel_1")) << "a name that cleans to a taken id";
    QSet<QString> link_ids;
    for (const QString &line : section(all, "[PIPES]")) {
        const QString link = line.section(u'\t', 0, 0);
        EXPECT_LE(link.size(), 31) << line.toStdString();
        EXPECT_FALSE(link_ids.contains(link)) << line.toStdString();
        link_ids.insert(link);
    }
    EXPECT_EQ(link_ids.size(), 6);
    EXPECT_TRUE(section(all, "[PIPES]").contains(QString::fromUtf8("Zbiornik-Wezel_1~2\tZbiornik\tWezel_1\t60.00\t200.00\t100\t;Zbiornik-Węzeł 1")))
        << section(all, "[PIPES]").join('\n').toStdString();
    expect_engine_accepts(hydraulic_test::validate_epanet(path("ids.inp")));
}

// A profile shown without nodes used to give no file but the success text; a project
// without a water network used to give a file of empty sections. Now the network decides.
TEST_F(HydraulicExportTest, NothingIsWrittenWithoutTheNetwork)
{
    add_profile('d', {{"S1", 100, 98, 98, 300, 40, 1, 3}, {"S2", 100, 97.8, 97.8}});
    add_profile('w', {});
    aktywny_profil = 1;
    EXPECT_EQ(create_epa_water(odcinki, biezacy_projekt, path("woda.inp")), HydraulicExport::no_network);
    EXPECT_FALSE(QFileInfo::exists(path("woda.inp")));
    EXPECT_EQ(create_epa_swmm(odcinki, biezacy_projekt, path("scieki.inp")), HydraulicExport::written) << "the shown profile is not the network";

    odcinki[0].rysuj = 0; // a profile left out of the drawing is no part of the network
    EXPECT_EQ(create_epa_swmm(odcinki, biezacy_projekt, path("puste.inp")), HydraulicExport::no_network);
    EXPECT_FALSE(QFileInfo::exists(path("puste.inp")));
}

// A network of one-node profiles (or of neighbours sharing one name) has nodes but no
// pipe: it used to give a file the engines refuse (EPANET error 223, SWMM finds no outlet)
// and the success text. Nothing is written now.
TEST_F(HydraulicExportTest, NoFileForANetworkWithoutAPipe)
{
    add_profile('w', {{"H1"}});
    add_profile('w', {{"H2"}});
    add_profile('d', {{"S1"}});
    add_profile('k', {{"K1"}, {"K1"}});
    EXPECT_EQ(create_epa_water(odcinki, biezacy_projekt, path("woda.inp")), HydraulicExport::no_network);
    EXPECT_EQ(create_epa_swmm(odcinki, biezacy_projekt, path("kanal.inp")), HydraulicExport::no_network);
    EXPECT_FALSE(QFileInfo::exists(path("woda.inp")));
    EXPECT_FALSE(QFileInfo::exists(path("kanal.inp")));
}

// A name starting with "[" was written as it stands: the engines read the line as a
// section head (EPANET error 299, SWMM error 205) while the export reported success.
// Whatever opens a section, a comment or a quoted name in either format is cleaned like a
// blank, and the line names the node as the project does.
TEST_F(HydraulicExportTest, NamesThatOpenASectionOrACommentAreCleaned)
{
    add_profile('w', {{"Zb", 120, 0, 0, 200, 50, 0, 0, "zbiornikw"}, {"[H1]", 110, 0, 0, 160, 40, 1}, {"\"H2", 109, 0, 0, 0, 0, 1}});
    add_profile('d', {{"[S1]", 103, 101, 101, 300, 40, 1, 1}, {";S2", 103, 100.8, 100.8, 300, 40, 1, 2}, {"\"O", 102, 100.5, 100.5}});
    ASSERT_EQ(create_epa_water(odcinki, biezacy_projekt, path("woda.inp")), HydraulicExport::written);
    ASSERT_EQ(create_epa_swmm(odcinki, biezacy_projekt, path("kanal.inp")), HydraulicExport::written);
    const QStringList water = lines("woda.inp");
    EXPECT_EQ(section(water, "[JUNCTIONS]"), QStringList({"_H1]\t110.00\t1.00\t;[H1]", "_H2\t109.00\t1.00\t;\"H2"}));
    EXPECT_TRUE(section(water, "[PIPES]").contains("Zb-_H1]\tZb\t_H1]\t50.00\t200.00\t100\t;Zb-[H1]"));
    const QStringList sewer = lines("kanal.inp");
    EXPECT_EQ(section(sewer, "[JUNCTIONS]"), QStringList({"_S1]\t101.00\t2.00\t;[S1]", "_S2\t100.80\t2.20\t;;S2"}));
    EXPECT_EQ(section(sewer, "[OUTFALLS]"), QStringList{"_O\t100.50\tFREE\t;\"O"});
    for (const QString &line : water + sewer)
        EXPECT_FALSE(line.startsWith(u'[') && !line.endsWith(u']')) << line.toStdString();
    expect_engine_accepts(hydraulic_test::validate_epanet(path("woda.inp")));
    expect_engine_accepts(hydraulic_test::validate_swmm(path("kanal.inp")));
}

// The pump flag of a node is left by the bill of materials, so the files used to differ
// before and after the statistics window. The export judges the nodes itself: a manhole
// that lifts the water gives a pump whatever its flag says, and a flag left on a node that
// no longer lifts gives none.
TEST_F(HydraulicExportTest, PumpsAreJudgedByTheExportNotByTheBillsFlag)
{
    odcinek &water = add_profile('w', {{"Zb", 120, 0, 0, 200, 50, 0, 0, "zbiornikw"}, pump_station("W1", 110, 0, 160, 40, 1),
                                       {"W2", 109, 0, 0, 160, 40, 1, 0, "rewizyjna"}, {"W3", 108, 0, 0, 0, 0, 1}});
    odcinek &sewer = add_profile('d', {{"S1", 103, 101, 101, 300, 40, 1, 1}, pump_station("S2", 103, 100.3, 300, 40, 1, 2),
                                       {"S3", 103, 100.4, 100.4, 300, 40, 1, 3, "rewizyjna"}, {"O", 102, 100.0, 100.0}});
    water.wezly[2].pompa = 1; // flags of an earlier bill, when these nodes lifted
    sewer.wezly[2].pompa = 1;
    ASSERT_EQ(create_epa_water(odcinki, biezacy_projekt, path("woda.inp")), HydraulicExport::written);
    ASSERT_EQ(create_epa_swmm(odcinki, biezacy_projekt, path("kanal.inp")), HydraulicExport::written);
    EXPECT_EQ(section(lines("woda.inp"), "[PUMPS]"), QStringList{"W1-W2\tW1\tW2\tPOWER 100"});
    EXPECT_EQ(section(lines("kanal.inp"), "[PUMPS]"), QStringList{"S2-S3\tS2\tS3\t*\tON\t0\t0"});
    // A water-meter chamber never pumps.
    water.wezly[1].obiekt = QStringLiteral("wodomierzowa");
    ASSERT_EQ(create_epa_water(odcinki, biezacy_projekt, path("woda2.inp")), HydraulicExport::written);
    EXPECT_EQ(section(lines("woda2.inp"), "[PUMPS]"), QStringList());
    // With "positive slope = rising pipe" the inverts read the other way round.
    znak_spadku = -1;
    sewer.wezly[2].dno = {100.4, 100.3};
    ASSERT_EQ(create_epa_swmm(odcinki, biezacy_projekt, path("kanal2.inp")), HydraulicExport::written);
    EXPECT_EQ(section(lines("kanal2.inp"), "[PUMPS]"), QStringList{"S3-O\tS3\tO\t*\tON\t0\t0"});
}

// Junctions without a maximum depth let SWMM count any surcharge as flooding; the depth
// reaches from the node's invert to its highest known terrain in the profiles that hold
// it, and is left out where no terrain is known or it lies below the invert.
TEST_F(HydraulicExportTest, SwmmManholesReachUpToTheTerrain)
{
    add_profile('d', {{"A", 0, 101, 101, 300, 40, 1, 1}, {"B", 103, 100.8, 100.8, 300, 40, 1, 2},
                      {"C", 99, 100.6, 100.6, 300, 40, 1, 3}, {"O", 101, 100.4, 100.4}});
    odcinek &branch = add_profile('k', {{"K", 104, 101.5, 101.5, 200, 30, 1, 1}, {"B", 0, 100.9, 100.9}});
    branch.wezly[0].ter_ef = {0, 104.2}; // known on one side only
    ASSERT_EQ(create_epa_swmm(odcinki, biezacy_projekt, path("kanal.inp")), HydraulicExport::written);
    EXPECT_EQ(section(lines("kanal.inp"), "[JUNCTIONS]"),
              QStringList({"A\t101.00", "B\t100.80\t2.20", "C\t100.60", "K\t101.50\t2.70"}));
    expect_engine_accepts(hydraulic_test::validate_swmm(path("kanal.inp")));
}

TEST_F(HydraulicExportTest, AFailedWriteSaysWhy)
{
    water_project();
    QString error;
    EXPECT_EQ(create_epa_water(odcinki, biezacy_projekt, path("brak/woda.inp"), &error), HydraulicExport::failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(create_epa_swmm(odcinki, biezacy_projekt, path("brak/scieki.inp"), &error), HydraulicExport::failed);
}

// A sewer of a sump, a plain node whose pipes meet at different inverts, a pump station
// and the outlet; a storm-water branch joins at the plain node.
void sewer_project()
{
    mat_studzienka sump;
    sump.rzedna_dna = 100.50;
    biezacy_projekt.studzienki = {sump};
    mat_rura_typosz manning;
    manning.chropowatosc = QStringLiteral("0,011");
    mat_rura_typosz absolute;
    absolute.chropowatosc = QStringLiteral("0.4");
    biezacy_projekt.typoszeregi = {manning, absolute};
    odcinek &s = add_profile('d', {{"S1", 103, 100.80, 100.80, 300, 60, 1.8, 3.6, "Sump"},
                                   {"S2", 103, 101.20, 100.90, 250, 40, 0.9, 5.4},
                                   pump_station("P", 102, 100.50, 160, 20, 0.0, 5.4),
                                   {"O", 101, 99.90, 99.90, 0, 0, 0.0, 0}});
    s.wezly[0].obiekt_idx = 0;
    s.wezly[0].typosz_idx = 0;
    s.wezly[1].typosz_idx = 1;
    add_profile('k', {{"K1", 104, 101.60, 101.60, 200, 30, 3.6, 3.6}, {"S2", 103, 101.40, 101.40, 0, 0, 0.0}});
    add_profile('w', {{"H1"}, {"H2"}});
}

TEST_F(HydraulicExportTest, SwmmSectionsHoldTheGravityNetworks)
{
    sewer_project();
    ASSERT_EQ(create_epa_swmm(odcinki, biezacy_projekt, path("kanal.inp")), HydraulicExport::written);
    const QStringList all = lines("kanal.inp");
    EXPECT_EQ(all.mid(0, 5), QStringList({"[OPTIONS]", "FLOW_UNITS CMS", "START_TIME 10:00:00", "END_TIME 15:00:00", ""}));
    // The sump's manhole bottom; the lower invert of a plain node; the outlet is an outfall.
    // Each manhole reaches up to the terrain.
    EXPECT_EQ(section(all, "[JUNCTIONS]"),
              QStringList({"S1\t100.50\t2.50", "S2\t100.90\t2.10", "P\t100.50\t1.50", "K1\t101.60\t2.40"}));
    EXPECT_EQ(section(all, "[OUTFALLS]"), QStringList{"O\t99.90\tFREE"});
    // n from the pipe system when it is a Manning value, else 0.013; offsets above the
    // node's invert (the storm pipe enters S2 0.50 above it); Q0 in m³/s.
    EXPECT_EQ(section(all, "[CONDUITS]"), QStringList({"S1-S2\tS1\tS2\t60.00\t0.011\t0.30\t0.30\t0.001000",
                                                      "S2-P\tS2\tP\t40.00\t0.013\t0.00\t0.00\t0.001500",
                                                      "K1-S2\tK1\tS2\t30.00\t0.013\t0.00\t0.50\t0.001000"}));
    EXPECT_EQ(section(all, "[PUMPS]"), QStringList{"P-O\tP\tO\t*\tON\t0\t0"});
    EXPECT_EQ(section(all, "[XSECTIONS]"), QStringList({"S1-S2\tCIRCULAR\t0.300\t0\t0\t0", "S2-P\tCIRCULAR\t0.250\t0\t0\t0",
                                                       "K1-S2\tCIRCULAR\t0.200\t0\t0\t0"}));
    EXPECT_EQ(section(all, "[DWF]"), QStringList({"S1\tFLOW\t0.000500", "S2\tFLOW\t0.000250", "K1\tFLOW\t0.001000"}));
    EXPECT_EQ(section(all, "[COORDINATES]").size(), 5);
    EXPECT_FALSE(all.join('\n').contains("H1")) << "water mains stay out of the sewer file";
    expect_engine_accepts(hydraulic_test::validate_swmm(path("kanal.inp")));
}

// A manhole whose bottom was never computed gives the node's lower invert, not 5000000.
TEST_F(HydraulicExportTest, SwmmSumpWithoutComputedBottom)
{
    biezacy_projekt.studzienki = {mat_studzienka{}};
    odcinek &s = add_profile('d', {{"S1", 103, 100.8, 100.8, 300, 60, 1, 1, "sump"}, {"S2", 103, 100.5, 100.5}});
    s.wezly[0].obiekt_idx = 0;
    ASSERT_EQ(create_epa_swmm(odcinki, biezacy_projekt, path("s.inp")), HydraulicExport::written);
    EXPECT_EQ(section(lines("s.inp"), "[JUNCTIONS]"), QStringList{"S1\t100.80\t2.20"});
}

// A value the grid shows as 150,89 is 150.89 in the input files too: 150.885 lies just
// below itself as a double, and the files wrote its exact binary value rounded, 150.88.
TEST_F(HydraulicExportTest, NumbersAreRoundedAsTheGridShowsThem)
{
    const struct {
        double invert;
        const char *shown;
    } cases[] = {{150.885, "150.89"}, {100.005, "100.01"}, {99.995, "100.00"}, {100.0049999, "100.00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        odcinki.clear();
        add_profile('d', {{"S1", 0, c.invert, c.invert, 300, 40, 1, 1}, {"O", 0, 90.0, 90.0}});
        EXPECT_EQ(tekst_komorki(0, 0, LogicalColumn::dno), c.shown);
        ASSERT_EQ(create_epa_swmm(odcinki, biezacy_projekt, path("kanal.inp")), HydraulicExport::written);
        EXPECT_EQ(section(lines("kanal.inp"), "[JUNCTIONS]"), QStringList{QStringLiteral("S1\t") + c.shown});
    }
}

TEST_F(HydraulicExportTest, NumbersUseAPointUnderACommaLocale)
{
    ScopedCommaLocale comma;
    platform::set_decimal_separator(',');
    water_project();
    sewer_project();
    ASSERT_EQ(create_epa_water(odcinki, biezacy_projekt, path("w.inp")), HydraulicExport::written);
    ASSERT_EQ(create_epa_swmm(odcinki, biezacy_projekt, path("s.inp")), HydraulicExport::written);
    for (const char *name : {"w.inp", "s.inp"})
        for (const QString &line : lines(name))
            EXPECT_FALSE(line.section(u';', 0, 0).contains(u',')) << name << ": " << line.toStdString();
}

TEST(ExportIds, CleanCutAndNumber)
{
    ExportIds ids(8);
    EXPECT_EQ(ids.add("A 1"), "A_1");
    EXPECT_EQ(ids.add("A 1"), "A_1~2");
    EXPECT_EQ(ids.add("A\t1"), "A_1~3");
    EXPECT_EQ(ids.add("Łąka\"ż"), "Laka_z");
    EXPECT_EQ(ids.add("123456789"), "123456~2");
    EXPECT_EQ(ids.add("123456789"), "123456~3");
    EXPECT_EQ(ids.add(""), "_");
    ExportIds unlimited(0);
    EXPECT_EQ(unlimited.add(QString(40, u'x')), QString(40, u'x'));
}

} // namespace
