#include "placed_entries_support.h"

#include "annotations/manhole_list.h"
#include "core/model/project_state.h"
#include "core/records/sentinels.h"

namespace {

std::vector<QString> names(const std::vector<int> &shown)
{
    std::vector<QString> out;
    for (int i : shown)
        out.push_back(biezacy_projekt.studzienki[std::size_t(i)].dane_glowne.nazwa);
    return out;
}

} // namespace

using ManholeListTest = PlacedEntriesTest;

TEST_F(ManholeListTest, FiltersByAttachmentDiameterBackdropAndTexts)
{
    mat_studzienka attached = listed_manhole("AB-1000", 1000, 100.0);
    attached.wloty_dna = QStringLiteral("100.4000\x1E" "100.7000\x1E");
    attached.dane_dodatkowe.nazwa_wezla = "S1";
    attached.dane_dodatkowe.material = "Beton";
    mat_studzienka low = listed_manhole("CD-1100", 1100, 100.0);
    low.wloty_dna = QStringLiteral("100.4000\x1E");
    biezacy_projekt.studzienki = {attached, low, listed_manhole("EF-1200", 1200)};

    struct Case {
        const char *what;
        ManholeFilter filter;
        std::vector<QString> shown;
    } cases[] = {
        {"all", {}, {"AB-1000", "CD-1100", "EF-1200"}},
        {"attached", {ShowConnected::connected}, {"AB-1000", "CD-1100"}},
        {"unattached", {ShowConnected::unconnected}, {"EF-1200"}},
        {"diameter between, exclusive", {ShowConnected::all, "1", "1,2"}, {"CD-1100"}},
        {"backdrop above 0.5", {ShowConnected::all, {}, {}, "0.5"}, {"AB-1000"}},
        {"name in any case", {ShowConnected::all, {}, {}, {}, "ab"}, {"AB-1000"}},
        {"material in any case", {ShowConnected::all, {}, {}, {}, {}, "beton"}, {"AB-1000"}},
        {"node name keeps its case", {ShowConnected::all, {}, {}, {}, {}, {}, "s1"}, {}},
        {"node name", {ShowConnected::all, {}, {}, {}, {}, {}, "S1"}, {"AB-1000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(names(tworz_liste(c.filter)), c.shown);
    }
}

// A number filter being typed ("-", ",") used to stop the rebuild with a conversion error,
// leaving the list with only the items before it: such a text filters nothing.
TEST_F(ManholeListTest, UnfinishedNumberFiltersFilterNothing)
{
    biezacy_projekt.studzienki = {listed_manhole("A", 1000, 100.0), listed_manhole("B", 1200)};
    for (const char *typed : {"-", ",", ".", "-,"}) {
        SCOPED_TRACE(typed);
        ManholeFilter f;
        f.diameter_from = typed;
        f.diameter_to = typed;
        f.backdrop = typed;
        EXPECT_EQ(tworz_liste(f).size(), 2u);
    }
    EXPECT_TRUE(ui->fake.messages.empty());
}

TEST_F(ManholeListTest, DragAndDropMovesOneManhole)
{
    const auto order = [] {
        QString out;
        for (const mat_studzienka &s : biezacy_projekt.studzienki)
            out += s.dane_glowne.nazwa;
        return out;
    };
    const auto five = [] {
        biezacy_projekt.studzienki = {listed_manhole("1", 1000), listed_manhole("2", 1000), listed_manhole("3", 1000), listed_manhole("4", 1000),
                                      listed_manhole("5", 1000)};
    };
    five();
    przesun_studzienke(0, 3);
    EXPECT_EQ(order(), "23415");
    five();
    przesun_studzienke(3, 0);
    EXPECT_EQ(order(), "41235");
    przesun_studzienke(2, 2);
    przesun_studzienke(2, 7);
    EXPECT_EQ(order(), "41235");
}

TEST_F(ManholeListTest, LinesComeFromTheTemplate)
{
    mat_studzienka s = listed_manhole("DN1000", 1000, 100.0);
    s.dane_dodatkowe.nazwa_wezla = "S1";
    biezacy_projekt.studzienki = {s, listed_manhole("DN1200", 1200)};
    EXPECT_EQ(manhole_line(default_manhole_template(), 0), "[S1] fi 1 m, DN1000 ");
    EXPECT_EQ(manhole_line("@_ts_lp. @_ts_srednica_wlazu", 1), "2. 1.200");
    EXPECT_EQ(manhole_value_text(1), "Studz. fi 1.2 m");
    EXPECT_EQ(manhole_list_text("@_ts_nazwa", {1, 0}), "\r\nDN1200\r\nDN1000");
    EXPECT_EQ(manhole_list_text("", {0, 1}), "\r\n\r\n");
    EXPECT_EQ(manhole_count_text(1, 3), "1/3");
}
