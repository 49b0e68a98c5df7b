// The built-in tank models.
#include "core/objects/osadniki_katalog.h"

#include <gtest/gtest.h>

#include <QString>

namespace {
TEST(OsadnikiKatalog, ModelFoundByItsLowerCaseName)
{
    mat_osadnik r;
    // The lookup takes the lower-case name, while the record receives the name in its stored
    // upper-case form.
    osadniki_sotra_dane(QStringLiteral("sl-epurbloc 3000 cyl."), r);
    EXPECT_EQ(r.dane_glowne.nazwa, QStringLiteral("SL-EPURBLOC 3000 CYL."));
    EXPECT_EQ(r.length, 1890);
    EXPECT_EQ(r.width, 1650);
    EXPECT_EQ(r.height, 1650);
    EXPECT_EQ(r.height_inlet_bottom, 1400);
    EXPECT_EQ(r.height_outlet_bottom, 1360);
    EXPECT_EQ(r.volume, 3000);
    EXPECT_EQ(r.r_top_s1, 300);
    EXPECT_EQ(r.r_top_s2, 300);
    EXPECT_EQ(r.thickness, 60);
    EXPECT_EQ(r.dane_dodatkowe.ukryty, 0);
    EXPECT_EQ(r.pokrywy[0].distance_from_left, 300);
    // The second lid is placed from the tank's far end but stored as a distance from the left:
    // 1890 - 300 - 380 = 1210.
    EXPECT_EQ(r.pokrywy[1].distance_from_left, 1890 - 300 - 380);
    EXPECT_EQ(r.pokrywy[1].height, 10);
}

TEST(OsadnikiKatalog, SpecialRows)
{
    // One record takes three models in turn, so a field that a lookup left unwritten would still
    // show the model before.
    mat_osadnik r;
    osadniki_sotra_dane(QStringLiteral("sl-sg 340"), r);
    // The volume is a value of its own and does not follow the number in the name.
    EXPECT_EQ(r.volume, 220);
    osadniki_sotra_dane(QStringLiteral("epurbloc 2000"), r);
    EXPECT_EQ(r.dane_dodatkowe.ukryty, 1);
    EXPECT_EQ(r.pokrywy[0].length, 690);
    EXPECT_EQ(r.pokrywy[0].extension_height, 240);
    osadniki_sotra_dane(QStringLiteral("sl-fe 1600"), r);
    EXPECT_EQ(r.pokrywy[1].width, 0);
    EXPECT_EQ(r.height_outlet_bottom, 0);
    EXPECT_EQ(r.r_bottom, 1);
}

TEST(OsadnikiKatalog, FamilyOfEachModel)
{
    const std::pair<const char *, char> cases[] = {
        {"epurbloc 5000", 'e'}, {"sl-epurbloc 10000 sp-rkt", 'e'}, {"sl-fe 2400", 'z'}, {"sl-sg 1000", 's'}};
    for (const auto &[name, family] : cases) {
        // A fresh record for each name keeps the family of the previous model from passing the
        // check.
        mat_osadnik r;
        osadniki_sotra_dane(QString::fromLatin1(name), r);
        EXPECT_EQ(r.rodzaj_osadnika, family) << name;
    }
}

TEST(OsadnikiKatalog, UnknownNameOnlyRenamesTheRecord)
{
    mat_osadnik r;
    // These two marks show what a lookup touches: a failed one changes the name to "nil" and
    // leaves the length, a successful one replaces the length but not distance_to_next.
    r.length = 1234;
    r.distance_to_next = 77;
    osadniki_sotra_dane(QStringLiteral("SL-SG 500"), r); // stored case: not found
    EXPECT_EQ(r.dane_glowne.nazwa, QStringLiteral("nil"));
    EXPECT_EQ(r.length, 1234);
    osadniki_sotra_dane(QStringLiteral("sl-sg 500"), r);
    EXPECT_EQ(r.length, 1700);
    EXPECT_EQ(r.distance_to_next, 77); // not a field of the models
}
} // namespace
