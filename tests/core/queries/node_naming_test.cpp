#include "core/creation/creation_fixture_support.h"

#include "core/queries/node_naming.h"

namespace {

using Naming = CreationTest;

odcinek named(uint16_t idp, const QStringList &names)
{
    odcinek o;
    o.idp = idp;
    for (const QString &n : names) {
        wezel w;
        w.wez = n;
        o.wezly.push_back(w);
    }
    return o;
}

TEST_F(Naming, InkremCountsOnFromTheLargestNumberAfterThePrefix)
{
    struct Case {
        QStringList names;
        QString prefix;
        QString expected;
    };
    const Case cases[] = {
        {{"S1", "S12", "Sx", ""}, "S", "S13"},
        {{}, "S", "S1"},
        {{"S", "S-4", "S7"}, "S", "S8"}, // a bare prefix and a negative number do not count
        {{"AS7"}, "S", "S1"},              // the prefix is cut from the start, leaving "S7"
        {{"s5"}, "S", "S1"},               // letter case matters
        {{"S99999999999", "S3"}, "S", "S4"}, // past the 32-bit range: not a number
        {{"ABCDEFGH9"}, "ABCDEFGH", "ABCDEFGH1"}, // cut to 9 characters
        {{"K99999999"}, "K", "K10000000"},
        // An empty prefix matched no name and so repeated "1"; numeric names now count.
        {{"1", "2", "x"}, "", "3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.names.join(",").toStdString() + " / " + c.prefix.toStdString());
        odcinki = {named(1, c.names)};
        EXPECT_EQ(inkrem(c.prefix, 0), c.expected);
    }
}

// The names scanned are those of the profile being named, whichever profile is shown.
TEST_F(Naming, InkremScansItsOwnProfileOrTheWholeProject)
{
    odcinki = {named(1, {"S3"}), named(2, {"S40", "S2"})};
    aktywny_profil = 0;
    EXPECT_EQ(inkrem("S", 0), "S4");
    EXPECT_EQ(inkrem("S", 1), "S41");
    aktywny_profil = 1;
    EXPECT_EQ(inkrem("S", 0), "S4");
    topcje.cb_WholeProjectNodeIncrementation = true;
    EXPECT_EQ(inkrem("S", 0), "S41");
    topcje.cb_WholeProjectNodeIncrementation = false;
    EXPECT_EQ(inkrem("S", 9), "S1"); // no such profile
}

// Names told to a numbering count like the names it scanned, for every prefix asked so
// far, by the same rule (the rest after the prefix's length, cut to 9 characters).
TEST_F(Naming, NumberingCountsOnFromTheNamesItIsTold)
{
    odcinki = {named(1, {"S3", "AB7"})};
    NodeNumbering numbering(0);
    EXPECT_EQ(numbering.next("S"), "S4");
    EXPECT_EQ(numbering.next("AB"), "AB8");
    numbering.note("S4");
    numbering.note("ABS12"); // holds "S" but its rest "BS12" is no number for "S"
    EXPECT_EQ(numbering.next("S"), "S5");
    EXPECT_EQ(numbering.next("AB"), "AB8");
    numbering.note("AB9");
    EXPECT_EQ(numbering.next("AB"), "AB10");
    numbering.note("S99999999999"); // past the 32-bit range
    EXPECT_EQ(numbering.next("S"), "S5");
}

TEST_F(Naming, NodeCaptions)
{
    odcinek o = named(7, {"S1", "", "", "W"});
    o.wezly[0].kom = "studnia";
    o.wezly[1].kom = "zasuwa";
    o.wezly[2].odl = 12.5;
    o.wezly[2].id = 3;
    o.wezly[3].odl = 40.0;
    odcinki = {o};

    EXPECT_EQ(tworz_nazwe_wezla(0, 0), "S1 - studnia");
    EXPECT_EQ(tworz_nazwe_wezla(0, 1), " - zasuwa");
    EXPECT_EQ(tworz_nazwe_wezla(0, 2), QString::fromUtf8("Odległość: 12.50 m"));
    EXPECT_EQ(tworz_nazwe_wezla(0, 3), "W - ");
    EXPECT_EQ(tworz_nazwe_wezla(0, 4), "");
    EXPECT_EQ(tworz_nazwe_wezla(1, 0), "");

    EXPECT_EQ(tworz_nazwe_wezla_short(0, 0), "S1");
    EXPECT_EQ(tworz_nazwe_wezla_short(0, 2), "7.3");
    EXPECT_EQ(tworz_nazwe_wezla_short_new(0, 2), "12.50");
    EXPECT_EQ(tworz_nazwe_wezla_short_new(0, 3), "W");
    EXPECT_EQ(tworz_nazwe_wezla_short(0, 9), "");

    // The system separator, and the distance column's current (translated) caption.
    platform::set_decimal_separator(',');
    nazwy_kolumn[ColumnCode::odl] = "Distance";
    EXPECT_EQ(tworz_nazwe_wezla(0, 2), "Distance: 12,50 m");
    EXPECT_EQ(tworz_nazwe_wezla_short_new(0, 2), "12,50");
    EXPECT_EQ(tworz_nazwe_wezla_short(0, 2), "7.3");
}

TEST_F(Naming, NodeAndProfileLists)
{
    odcinek a = named(1, {"A", "B"});
    odcinek b = named(2, {});
    a.nazwa = "profil1";
    b.nazwa = "profil2";
    odcinki = {a, b};
    EXPECT_EQ(tworz_liste_wezlow(0), "A - \r\nB - \r\n");
    EXPECT_EQ(tworz_liste_wezlow(1), "");
    EXPECT_EQ(tworz_liste_wezlow(2), "");

    EXPECT_EQ(tworz_liste_profili(false), "profil1\r\nprofil2\r\n");
    EXPECT_EQ(tworz_liste_profili(true), "profil1\r\nprofil2\r\nwszystkie zaznaczone profile\r\n");
    load_teksty_jezyka({{"msg_AllMarkedProfiles", "all marked profiles"}});
    EXPECT_EQ(tworz_liste_profili(true), "profil1\r\nprofil2\r\nall marked profiles\r\n");

    odcinki = {a};
    EXPECT_EQ(tworz_liste_profili(true), "profil1\r\n"); // one profile: no "all" line
}

} // namespace
