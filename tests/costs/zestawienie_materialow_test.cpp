// The bill of materials of small projects, entries worked out by hand.
#include "costs/zestawienie_materialow.h"

#include "core/model/project_state.h"
#include "core/records/earthwork_slots.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "platform/ui.h"
#include "tests/global_state_support.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

class BillTest : public testing::Test {
protected:
    BillTest()
    {
        reset_global_state();
        odcinki.clear();
    }
    ~BillTest() override { reset_global_state(); }

    static odcinek &profile(const QString &name = "P", QChar network = u'k')
    {
        odcinek o;
        o.nazwa = name;
        o.networktype = network;
        odcinki.push_back(o);
        return odcinki.back();
    }
    // A node with its name, object, material, diameter and segment length; a level pipe.
    static wezel &node(odcinek &o, const QString &wez, const QString &obiekt = "", double dlug = 0.0,
                       const QString &mat = "PVC", double fi = 200.0)
    {
        wezel w;
        w.id = uint16_t(o.wezly.size());
        w.wez = wez;
        w.obiekt = obiekt;
        w.mat = mat;
        w.fi = {fi, fi};
        w.dlug = dlug;
        w.dno = {100.0, 100.0};
        w.terp_ef = {102.0, 102.0};
        w.ter_ef = {102.0, 102.0};
        o.wezly.push_back(w);
        return o.wezly.back();
    }
    static const mat_stat *find(const std::vector<mat_stat> &list, const QString &nazwa)
    {
        for (const mat_stat &e : list)
            if (e.dane_glowne.nazwa == nazwa)
                return &e;
        return nullptr;
    }
    static int count(const std::vector<mat_stat> &list, const QString &nazwa)
    {
        int n = 0;
        for (const mat_stat &e : list)
            n += e.dane_glowne.nazwa == nazwa ? 1 : 0;
        return n;
    }
    static std::vector<mat_stat> without_bedding(const std::vector<mat_stat> &list)
    {
        std::vector<mat_stat> out;
        for (const mat_stat &e : list)
            if (e.dane_glowne.nazwa != QString::fromUtf8("Piasek - podsypka i obsypka"))
                out.push_back(e);
        return out;
    }
    // A pipe system of one size (110 mm, wall 6.6) with the given stock lengths and indexes.
    static void pipe_system(const QString &lengths, const QString &indexes)
    {
        mat_rura_typosz sys;
        sys.dane_glowne.nazwa = "System";
        sys.dane_dodatkowe.producent = "Wavin";
        sys.dane_dodatkowe.typ = "r";
        sys.srednice = QStringList{"110"};
        sys.grubosci = QStringList{"6.6"};
        sys.dlugosci = QStringList{lengths};
        sys.indeksy = QStringList{indexes};
        biezacy_projekt.typoszeregi.push_back(sys);
    }
    static void pipe_system_segment(double dlug)
    {
        odcinek &o = profile();
        wezel &a = node(o, "A", "", dlug, "PE", 110.0);
        a.typosz_idx = 0;
        a.typosz_idx2 = 0;
        node(o, "B", "", 0.0, "PE", 110.0);
    }

    platform::ScopedScriptedUi ui;
};

TEST_F(BillTest, PipeSystemSegmentIsCutIntoStockBarsUnlessInWholeMetres)
{
    pipe_system("3000|6000", "I3|I6");
    pipe_system_segment(13.5);
    topcje.cb_SplitPipes = true;

    zestawienie_materialow(0);
    const auto &list = odcinki[0].materialy;
    const mat_stat *six = find(list, "Rura PE, Wavin, 110x6.6 mm, l=6 m");
    const mat_stat *three = find(list, "Rura PE, Wavin, 110x6.6 mm, l=3 m");
    ASSERT_NE(six, nullptr);
    ASSERT_NE(three, nullptr);
    EXPECT_DOUBLE_EQ(six->dane_glowne.ilosc, 2.0);
    EXPECT_DOUBLE_EQ(three->dane_glowne.ilosc, 1.0);
    EXPECT_EQ(six->dane_glowne.jednostka, jedn_szt);
    EXPECT_EQ(six->dane_dodatkowe.indeks_kat, "I6");
    EXPECT_EQ(three->dane_dodatkowe.indeks_kat, "I3");
    EXPECT_EQ(find(list, "Rura PE, Wavin, 110x6.6 mm"), nullptr); // no metre item after the bars

    zestawienie_materialow(zestawienie_w_metrach);
    const mat_stat *metres = find(odcinki[0].materialy, "Rura PE 110");
    ASSERT_NE(metres, nullptr);
    EXPECT_DOUBLE_EQ(metres->dane_glowne.ilosc, 13.5);
    EXPECT_EQ(metres->dane_glowne.jednostka, jedn_m);
    EXPECT_EQ(find(odcinki[0].materialy, "Rura PE, Wavin, 110x6.6 mm, l=6 m"), nullptr);

    topcje.cb_SplitPipes = false; // the option off lists metres too
    zestawienie_materialow(0);
    EXPECT_NE(find(odcinki[0].materialy, "Rura PE 110"), nullptr);
}

// A segment's pipe runs between the walls of the manholes at its ends: a catalogue
// manhole takes its diameter and wall thickness, a chamber described by its comment its size
// and the walls of the cross sections; a segment shorter than the walls gives no pipe, and
// stock bars are cut for the length between the walls. The bill used to count every pipe
// through the manholes' inside, centre to centre.
// A segment's pipe runs through the walls into the manholes at its ends, to their inner
// faces: the segment less half the clear width of each manhole, nothing at a node without
// one, never below nothing. It stopped at the walls' outer faces (the walls counted too).
TEST_F(BillTest, PipesRunThroughTheWallsToTheManholesInnerFaces)
{
    opcja_przekroj_grubosc_scianki = 0.05; // the chambers' walls: no part of the pipe's length
    mat_studzienka dn1000; // 1.0 m inside, walls of 0.12 m
    dn1000.dane_dodatkowe.nazwa_wezla = "S1";
    dn1000.diameter = 1000;
    dn1000.thickness = 1200;
    mat_studzienka dn1000b = dn1000;
    dn1000b.dane_dodatkowe.nazwa_wezla = "S2";
    biezacy_projekt.studzienki = {dn1000, dn1000b};
    odcinek &o = profile();
    node(o, "S1", "sump", 40.0, "PVC", 200.0);
    node(o, "K1", "rewizyjna", 30.0, "PVC", 250.0).kom = "@1.0"; // 1.0 m inside
    node(o, "A", "", 20.0, "PVC", 315.0);
    node(o, "K2", "rewizyjna", 10.0, "PVC", 160.0);              // the default 0.2 m
    node(o, "K3", "wodomierzowa", 0.8, "PVC", 400.0).kom = "@0.6/98.5";
    node(o, "S2", "sump", 0.0, "PVC", 400.0);

    zestawienie_materialow(zestawienie_w_metrach);
    const struct {
        const char *pipe;
        double metres;
    } cases[] = {
        {"Rura PVC 200", 40.0 - 0.5 - 0.5}, // manhole to chamber
        {"Rura PVC 250", 30.0 - 0.5},       // chamber to a plain node
        {"Rura PVC 315", 20.0 - 0.1},       // a plain node to a chamber of the default size
        {"Rura PVC 160", 10.0 - 0.1 - 0.3}, // chamber to chamber
    };
    for (const auto &c : cases) {
        const mat_stat *pipe = find(odcinki[0].materialy, c.pipe);
        ASSERT_NE(pipe, nullptr) << c.pipe;
        EXPECT_NEAR(pipe->dane_glowne.ilosc, c.metres, 1e-9) << c.pipe;
    }
    // 0.8 m from a chamber 0.6 m wide to a manhole 1.0 m wide: no pipe, not a negative one.
    EXPECT_EQ(find(odcinki[0].materialy, "Rura PVC 400"), nullptr);
    for (const mat_stat &e : odcinki[0].materialy)
        EXPECT_GE(e.dane_glowne.ilosc, 0.0) << e.dane_glowne.nazwa.toStdString();

    // Bars of 6 m between two chambers 1.0 m wide: 11.5 m of a 12.5 m segment take two; a
    // segment shorter than the chambers it joins takes none.
    pipe_system("6000", "I6");
    topcje.cb_SplitPipes = true;
    for (const auto &[dlug, count] : {std::pair{12.5, 2.0}, std::pair{0.7, 0.0}}) {
        SCOPED_TRACE(dlug);
        odcinki.clear();
        odcinek &p = profile();
        wezel &from = node(p, "K1", "rewizyjna", dlug, "PE", 110.0);
        from.kom = "@1.0";
        from.typosz_idx = 0;
        from.typosz_idx2 = 0;
        node(p, "K2", "rewizyjna", 0.0, "PE", 110.0).kom = "@1.0";
        zestawienie_materialow(0);
        const mat_stat *bars = find(odcinki[0].materialy, "Rura PE, Wavin, 110x6.6 mm, l=6 m");
        EXPECT_EQ(bars ? bars->dane_glowne.ilosc : 0.0, count);
        for (const mat_stat &e : odcinki[0].materialy)
            EXPECT_GE(e.dane_glowne.ilosc, 0.0) << e.dane_glowne.nazwa.toStdString();
    }
}

TEST_F(BillTest, BarsKeepTheirOwnIndexesAndSkipUnusableLengths)
{
    struct Case {
        const char *lengths;
        const char *indexes;
        double dlug;
        std::vector<std::tuple<const char *, double, const char *>> bars; // length text, count, index
    };
    const std::vector<Case> cases{
        {"6000|3000", "I6|I3", 13.5, {{"6", 2.0, "I6"}, {"3", 1.0, "I3"}}}, // written longest first
        {"3000|0|-2000|6000", "I3|I0|IM|I6", 12.0, {{"6", 2.0, "I6"}}},      // exact: no short bar
        {"3000|6000", "I3|I6", 2.5, {{"3", 1.0, "I3"}}},                     // shorter than any bar
        {"6000", "", 6.2, {{"6", 2.0, ""}}},                                 // one length, rounded up
        {"3000|6000", "I3|I6", 2000.5, {{"6", 333.0, "I6"}, {"3", 1.0, "I3"}}}, // over a kilometre
    };
    topcje.cb_SplitPipes = true;
    for (const Case &c : cases) {
        reset_global_state();
        topcje.cb_SplitPipes = true;
        odcinki.clear();
        pipe_system(c.lengths, c.indexes);
        pipe_system_segment(c.dlug);
        zestawienie_materialow(0);
        int bars = 0;
        for (const mat_stat &e : odcinki[0].materialy)
            bars += e.dane_glowne.jednostka == jedn_szt ? 1 : 0;
        EXPECT_EQ(bars, int(c.bars.size())) << c.lengths << " " << c.dlug;
        for (const auto &[len, n, idx] : c.bars) {
            const mat_stat *e = find(odcinki[0].materialy, QString("Rura PE, Wavin, 110x6.6 mm, l=%1 m").arg(len));
            ASSERT_NE(e, nullptr) << c.lengths << " " << len;
            EXPECT_DOUBLE_EQ(e->dane_glowne.ilosc, n) << c.lengths;
            EXPECT_EQ(e->dane_dodatkowe.indeks_kat, idx) << c.lengths;
        }
    }
}

TEST_F(BillTest, ManholesStayApartWaterMeterAndPumpSumpsMergeByClass)
{
    odcinek &o = profile();
    node(o, "S1", "rewizyjna", 10.0).kom = "@1.0";
    node(o, "S2", "rewizyjna", 10.0).kom = "@1.0";
    node(o, "W1", "wodomierzowa", 10.0).kom = "@1.0";
    node(o, "W2", "wodomierzowa", 10.0).kom = "@1.0";
    wezel &pump = node(o, "P1", "rewizyjna", 10.0);
    pump.kom = "@1.0";
    pump.dno = {99.0, 100.5}; // the outflow lies above the inflow: a pump sump
    node(o, "S3", "rewizyjna").kom = "@1.0";

    zestawienie_materialow(0);
    const auto &list = odcinki[0].materialy;
    // Height: terrain 102 minus invert 100 (the pump sump: minus 99).
    const QString manhole = QString::fromUtf8("Studzienka śred. 1 m, wys. 2.00 m");
    EXPECT_EQ(count(list, manhole), 3); // S1, S2, S3 each its own entry
    const mat_stat *wm = find(list, QString::fromUtf8("Studzienka wodomierzowa śred. 1 m, wys. 2.00 m"));
    ASSERT_NE(wm, nullptr);
    EXPECT_DOUBLE_EQ(wm->dane_glowne.ilosc, 2.0);
    EXPECT_DOUBLE_EQ(wm->dane_glowne.ilosc2, 4.0);
    EXPECT_EQ(wm->dane_dodatkowe.nazwa_wezla, " W1 W2");
    EXPECT_EQ(wm->dane_dodatkowe.typ, "w");
    EXPECT_EQ(wm->dane_glowne.indeks, 1000);

    const mat_stat *ps = find(list, QString::fromUtf8("Studzienka śred. 1 m, wys. 3.00 m"));
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->dane_dodatkowe.typ, "p");
    EXPECT_EQ(o.wezly[4].pompa, 1);
    EXPECT_EQ(o.wezly[0].pompa, 0);
    EXPECT_EQ(biezacy_projekt.ilosc_pompowni, 1);
    ASSERT_EQ(biezacy_projekt.studzienki_przepompowni.size(), 1u);
    EXPECT_EQ(biezacy_projekt.studzienki_przepompowni[0], std::make_pair(uint16_t(0), uint16_t(4)));
}

TEST_F(BillTest, PumpSumpDoesNotJoinAnEqualManholeEntry)
{
    odcinek &o = profile();
    node(o, "S1", "rewizyjna", 10.0).kom = "@1.0";
    wezel &pump = node(o, "P1", "rewizyjna", 10.0);
    pump.kom = "@1.0";
    pump.dno = {100.0, 100.5}; // same height as S1 (terrain 102, smaller invert 100)
    node(o, "E", "", 0.0);

    zestawienie_materialow(0);
    const QString text = QString::fromUtf8("Studzienka śred. 1 m, wys. 2.00 m");
    ASSERT_EQ(count(odcinki[0].materialy, text), 2);
    int pumps = 0;
    for (const mat_stat &e : odcinki[0].materialy)
        if (e.dane_glowne.nazwa == text)
            pumps += e.dane_dodatkowe.typ == "p" ? 1 : 0;
    EXPECT_EQ(pumps, 1);
}

TEST_F(BillTest, ProjectListCountsASharedNodeOnceAndComparesWholeNames)
{
    odcinek &a = profile("A");
    node(a, "K10", "wodomierzowa", 10.0).kom = "@1.0";
    node(a, "X", "");
    odcinek &b = profile("B");
    node(b, "K1", "wodomierzowa", 10.0).kom = "@1.0"; // another node, whose name is part of "K10"
    node(b, "Y", "");
    odcinek &c = profile("C", u'w');
    node(c, "K10", "wodomierzowa", 10.0).kom = "@1.0"; // the same node as A's first
    node(c, "Z", "");
    odcinek &hidden = profile("H");
    hidden.rysuj = 0;
    node(hidden, "K5", "wodomierzowa").kom = "@1.0";

    zestawienie_materialow(0);
    const QString text = QString::fromUtf8("Studzienka wodomierzowa śred. 1 m, wys. 2.00 m");
    const mat_stat *p = find(biezacy_projekt.zestawienie, text);
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->dane_glowne.ilosc, 2.0); // K10 and K1; K10 of C is counted once
    EXPECT_DOUBLE_EQ(p->dane_glowne.ilosc2, 4.0);
    EXPECT_EQ(p->dane_dodatkowe.nazwa_wezla, " K10 K1 K10");
    // Network lists: A and B are storm water, C water supply; H is not drawn.
    const mat_stat *storm = find(biezacy_projekt.zestawienia_sieci[1], text);
    const mat_stat *water = find(biezacy_projekt.zestawienia_sieci[0], text);
    ASSERT_NE(storm, nullptr);
    ASSERT_NE(water, nullptr);
    EXPECT_DOUBLE_EQ(storm->dane_glowne.ilosc, 2.0);
    EXPECT_DOUBLE_EQ(water->dane_glowne.ilosc, 1.0);
    EXPECT_EQ(count(odcinki[3].materialy, text), 1); // a hidden profile has its own list all the same
}

TEST_F(BillTest, TeeAcrossProfilesIsEnteredOnceWithBothDiameters)
{
    odcinek &a = profile("A");
    node(a, "T", "", 10.0, "PVC", 300.0);
    node(a, "T1", QString::fromUtf8("trójnik"), 0.0, "PVC", 300.0);
    odcinek &b = profile("B");
    node(b, "T1", QString::fromUtf8("trójnik"), 8.0, "PVC", 160.0);
    node(b, "Z", "", 0.0, "PVC", 160.0);

    zestawienie_materialow(0);
    // A's last node: its own diameter s1 is the last segment's (300), B's first node gives 160.
    const mat_stat *tee = find(odcinki[0].materialy, QString::fromUtf8("Trójnik 300 mm / 160 mm"));
    ASSERT_NE(tee, nullptr);
    EXPECT_EQ(tee->dane_dodatkowe.nazwa_wezla, " T1");
    EXPECT_EQ(odcinki[1].wezly[0].trojnik_policzony, 1);
    for (const mat_stat &e : odcinki[1].materialy)
        EXPECT_FALSE(e.dane_glowne.nazwa.startsWith(QString::fromUtf8("Trójnik"))) << e.dane_glowne.nazwa.toStdString();
}

TEST_F(BillTest, FittingsTransitionsAndGroups)
{
    odcinek &o = profile();
    node(o, "A", "", 5.0, "PVC", 200.0);
    node(o, "B", "", 5.0, "PVC", 160.0);                          // reducer
    node(o, "C", "", 5.0, "PE", 160.0);                           // material transition
    node(o, "D", "przejscie", 5.0, "PE", 160.0);                  // explicit transition
    node(o, "E", "grupa", 5.0, "PE", 160.0).var = "wod;zas";      // group: meter now, damper at the end
    wezel &elbow = node(o, "F", "kolano", 5.0, "PE", 160.0);
    elbow.kat = -30.0;
    node(o, "G", "zawor", 0.0, "PE", 160.0);

    zestawienie_materialow(0);
    const auto &list = odcinki[0].materialy;
    const std::vector<std::pair<QString, uint8_t>> expected{
        {"Redukcja PVC 200/160 mm", jedn_kpl},
        {QString::fromUtf8("Przejście PVC/PE 160 mm"), jedn_kpl},
        {QString::fromUtf8("Przejście PE 160 mm"), jedn_kpl},
        {"Wodomierz 160 mm", jedn_szt},
        {"Zasuwa dn 160 mm", jedn_kpl},
        {QString::fromUtf8("Kolano 160 mm, kąt 30°"), jedn_kpl},
        {QString::fromUtf8("Zawór dn 160 mm"), jedn_kpl},
    };
    for (const auto &[text, unit] : expected) {
        const mat_stat *e = find(list, text);
        ASSERT_NE(e, nullptr) << text.toStdString();
        EXPECT_EQ(e->dane_glowne.jednostka, unit) << text.toStdString();
        EXPECT_EQ(e->dane_dodatkowe.typ, "a");
        EXPECT_DOUBLE_EQ(e->dane_glowne.ilosc, 1.0);
    }
    const mat_stat *pipe = find(list, "Rura PVC 200");
    ASSERT_NE(pipe, nullptr);
    EXPECT_DOUBLE_EQ(pipe->dane_glowne.ilosc, 5.0);
    const mat_stat *pe = find(list, "Rura PE 160");
    ASSERT_NE(pe, nullptr);
    EXPECT_DOUBLE_EQ(pe->dane_glowne.ilosc, 20.0);
    EXPECT_EQ(pe->dane_dodatkowe.typ, "r");
}

TEST_F(BillTest, RiserItemsAndABadNumberFinishTheRebuildWithAWarning)
{
    odcinek &o = profile("R");
    node(o, "A", "pion", 5.0).var = "110|6|0|1|1|0|0"; // roof passage, cowl, first node: 90° elbow
    node(o, "B", "pion", 0.0).var = "abc|x";            // not numbers
    odcinek &next = profile("Q");
    node(next, "Z", "zasuwa", 0.0);

    const QStringList warnings = zestawienie_materialow(0);
    const auto &list = odcinki[0].materialy;
    EXPECT_NE(find(list, "Wywiewka 110 mm"), nullptr);
    EXPECT_NE(find(list, "Przejście dachowe dla pionu 110 mm"), nullptr);
    EXPECT_NE(find(list, QString::fromUtf8("Kolano 110 mm, kąt 90°")), nullptr);
    const mat_stat *stack = find(list, "Pion 110 mm");
    ASSERT_NE(stack, nullptr);
    EXPECT_DOUBLE_EQ(stack->dane_glowne.ilosc, 6.0);
    EXPECT_EQ(stack->dane_glowne.jednostka, jedn_m);
    const mat_stat *bad = find(list, "Pion 0 mm");
    ASSERT_NE(bad, nullptr);
    EXPECT_DOUBLE_EQ(bad->dane_glowne.ilosc, 0.0);
    // The rebuild went on to the next profile; the warning names the profile and node.
    EXPECT_NE(find(odcinki[1].materialy, "Zasuwa dn 200 mm"), nullptr);
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[0].contains("R") && warnings[0].contains("B") && warnings[0].contains("abc"));
    EXPECT_EQ(ui.fake.texts("warning").size(), 1);
}

TEST_F(BillTest, DrainageMaterialsAreEnteredOnceForTheProject)
{
    Form1.tb_DrainageTrenchAmount = 3;
    Form1.tb_DrainageTrenchLength = 10;
    Form1.cb_IsEndBar = false;
    Form1.e_VentLength = "2";
    opcja_rozstaw_drenow = 1.5;
    opcja_wys_drenaz_piasek = 0.4;
    opcja_wys_drenaz_zwir = 0.2;
    biezacy_projekt.sumy_profili[slot::dlugosc_drenazu] = 100.0;
    for (int p = 0; p < 2; ++p) {
        odcinek &o = profile(QString("D%1").arg(p));
        node(o, "R", "sl-rr", 4.0, "PVC", 110.0);
        node(o, "Z", "sl-rbou", 0.0, "PVC", 110.0);
    }
    zestawienie_materialow(0);
    const auto &project = biezacy_projekt.zestawienie;
    const mat_stat *sand = find(project, "Podsypka drenazu - piasek");
    ASSERT_NE(sand, nullptr);
    EXPECT_DOUBLE_EQ(sand->dane_glowne.ilosc, 20.0);
    const mat_stat *gravel = find(project, QString::fromUtf8("Podsypka drenazu - żwir"));
    ASSERT_NE(gravel, nullptr);
    EXPECT_DOUBLE_EQ(gravel->dane_glowne.ilosc, 10.0);
    // Vent: 2 m + Q × 1.5 with r = 2 (no first sump marked): Q = 1 + 1 = 2.
    const mat_stat *pipe = find(project, "Rura PVC 110");
    ASSERT_NE(pipe, nullptr);
    // Each segment: 4 m + (3 - 1) × 10 m; the vent pipe of the same text joins them.
    EXPECT_DOUBLE_EQ(pipe->dane_glowne.ilosc, 2 * 24.0 + 5.0);
    // Sumps: a distribution sump and a closing sump per profile.
    const mat_stat *closing = find(odcinki[0].materialy, QString::fromUtf8("Studzienka zamykająca śred. 0 m"));
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->dane_glowne.indeks, 9009202);
}

TEST_F(BillTest, DrainageExtraOfASegmentCutIntoBarsIsAMetreItem)
{
    pipe_system("3000|6000", "I3|I6");
    topcje.cb_SplitPipes = true;
    Form1.tb_DrainageTrenchAmount = 2;
    Form1.tb_DrainageTrenchLength = 16;
    Form1.cb_IsEndBar = false;
    odcinek &o = profile();
    wezel &a = node(o, "R", "sl-rr", 13.5, "PE", 110.0);
    a.typosz_idx = 0;
    a.typosz_idx2 = 0;
    node(o, "Z", "sl-rbou", 0.0, "PE", 110.0);

    zestawienie_materialow(0);
    const mat_stat *extra = find(odcinki[0].materialy, "Rura PE, Wavin, 110x6.6 mm");
    ASSERT_NE(extra, nullptr);
    EXPECT_DOUBLE_EQ(extra->dane_glowne.ilosc, 16.0); // (2 - 1) trenches of 16 m
    EXPECT_EQ(extra->dane_glowne.jednostka, jedn_m);
    EXPECT_NE(find(odcinki[0].materialy, "Rura PE, Wavin, 110x6.6 mm, l=6 m"), nullptr);
}

TEST_F(BillTest, TanksTubesBeddingExtrasAndTwoRebuildsEqual)
{
    odcinek &o = profile("T", u'x'); // a letter outside the network types: no network list
    wezel &tank = node(o, "O1", "osadnik", 5.0);
    tank.liczba_nadbudow = 2;
    node(o, "O2", "osadnik", 5.0); // no record: nothing
    node(o, "O3", "osadnik", 5.0); // hidden record: nothing
    node(o, "B", "epurbloc 3000", 5.0);
    node(o, "E", "");
    mat_osadnik rec;
    rec.dane_glowne.nazwa = "Osadnik 2 m3";
    rec.dane_dodatkowe.nr = 0;
    rec.dane_dodatkowe.producent = "Firma";
    o.osadniki.push_back(rec);
    mat_osadnik hidden = rec;
    hidden.dane_glowne.nazwa = "Ukryty";
    hidden.dane_dodatkowe.nr = 2;
    hidden.dane_dodatkowe.ukryty = 1;
    o.osadniki.push_back(hidden);
    oslonowa tube;
    tube.typ = "Stal";
    tube.material = "st";
    tube.srednica = 300;
    tube.dlugosc = -6.0;
    o.oslonowe.push_back(tube);
    mat_stat extra;
    extra.dane_glowne.nazwa = "Beton";
    extra.dane_glowne.ilosc = 2.5;
    extra.dane_glowne.jednostka = jedn_m3;
    extra.dane_dodatkowe.nazwa_wezla = "E";
    o.materialy2.push_back(extra);
    mat_stat zero = extra;
    zero.dane_glowne.nazwa = "Zero";
    zero.dane_glowne.ilosc = 0.0;
    o.materialy2.push_back(zero);
    o.objetosci[slot::objetosc_podsypki] = 3.0;
    o.objetosci[slot::objetosc_obsypki] = 4.5;

    zestawienie_materialow(0);
    const auto list = odcinki[0].materialy;
    const mat_stat *t = find(list, "Osadnik 2 m3");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->dane_dodatkowe.typ, "u");
    EXPECT_EQ(t->dane_dodatkowe.producent, "Firma");
    EXPECT_EQ(t->dane_dodatkowe.nazwa_wezla, "O1");
    EXPECT_DOUBLE_EQ(t->dane_glowne.ilosc2, 2.0);
    EXPECT_EQ(find(list, "Ukryty"), nullptr);
    EXPECT_NE(find(list, "epurbloc 3000"), nullptr);
    // Pipes only from E's predecessor... the tank nodes start no pipe.
    EXPECT_EQ(find(list, "Rura PVC 200"), nullptr);
    const mat_stat *s = find(list, "Stal st 300");
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->dane_glowne.ilosc, 6.0);
    EXPECT_EQ(s->dane_dodatkowe.typ, "s");
    const mat_stat *beton = find(list, "Beton");
    ASSERT_NE(beton, nullptr);
    EXPECT_EQ(beton->dane_dodatkowe.typ, "d");
    EXPECT_EQ(beton->dane_dodatkowe.nazwa_wezla, " E");
    EXPECT_EQ(find(list, "Zero"), nullptr);
    const mat_stat *sand = find(list, "Piasek - podsypka i obsypka");
    ASSERT_NE(sand, nullptr);
    EXPECT_DOUBLE_EQ(sand->dane_glowne.ilosc, 7.5);
    for (const auto &net : biezacy_projekt.zestawienia_sieci)
        EXPECT_TRUE(net.empty());
    EXPECT_EQ(biezacy_projekt.zestawienie.size(), list.size());

    const auto project = biezacy_projekt.zestawienie;
    const uint16_t wcinki = biezacy_projekt.ilosc_wcinek;
    zestawienie_materialow(0);
    ASSERT_EQ(odcinki[0].materialy.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(odcinki[0].materialy[i].dane_glowne.nazwa, list[i].dane_glowne.nazwa);
        EXPECT_DOUBLE_EQ(odcinki[0].materialy[i].dane_glowne.ilosc, list[i].dane_glowne.ilosc);
    }
    EXPECT_EQ(biezacy_projekt.zestawienie.size(), project.size());
    EXPECT_EQ(biezacy_projekt.ilosc_wcinek, wcinki);
    EXPECT_EQ(wcinki, 1);
}

TEST_F(BillTest, EntryFunctionsMatchTextIndexAndClass)
{
    profile();
    EXPECT_EQ(czy_juz_jest_w_zestawieniu_materialow(0, "X", jedn_kpl, u'a', 1.0, 0.5, " N1", 0), 0);
    EXPECT_EQ(czy_juz_jest_w_zestawieniu_materialow(0, "X", jedn_kpl, u'a', 2.0, 0.5, " N2", 0), 0);
    EXPECT_EQ(czy_juz_jest_w_zestawieniu_materialow(0, "X", jedn_kpl, u'p', 1.0, 0.0, " N3", 0), 1);
    EXPECT_EQ(czy_juz_jest_w_zestawieniu_materialow(0, "X", jedn_kpl, u'a', 1.0, 0.0, " N4", 7), 2);
    EXPECT_EQ(czy_juz_jest_w_zestawieniu_materialow(0, "X", jedn_kpl, u's', 1.0, 0.0, " N5", 0), 3);
    EXPECT_EQ(czy_juz_jest_w_zestawieniu_materialow(0, "X", jedn_kpl, u's', 1.0, 0.0, " N6", 0), 4);
    const mat_stat &e = odcinki[0].materialy[0];
    EXPECT_DOUBLE_EQ(e.dane_glowne.ilosc, 3.0);
    EXPECT_DOUBLE_EQ(e.dane_glowne.ilosc2, 1.0);
    EXPECT_EQ(e.dane_dodatkowe.nazwa_wezla, " N1 N2");

    mat_main m;
    m.nazwa = "X";
    m.ilosc = 5.0;
    mat_adds a;
    a.typ = "a";
    a.nazwa_wezla = " N9";
    EXPECT_EQ(czy_juz_jest_w_zestawieniu_materialow2(m, a, 0), 0);
    EXPECT_DOUBLE_EQ(odcinki[0].materialy[0].dane_glowne.ilosc, 8.0);
    EXPECT_EQ(odcinki[0].materialy[0].dane_dodatkowe.nazwa_wezla, " N1 N2"); // names not appended
    EXPECT_EQ(czy_juz_jest_w_zestawieniu_materialow(5, "X", jedn_kpl, u'a', 1.0, 0.0, "", 0), 0); // no such profile
}

} // namespace
