/*
 * Exercises the soil layers of a cross section from the pick list to the stored record. Picked
 * items become grid rows, saving the rows turns them into three parallel texts plus a list of
 * names, and reading the record back must give the same rows. Refused saves must leave the record
 * as it was. The last test reads the pick list from disk in several encodings, pointing the global
 * configuration folder at a temporary one.
 */
#include "placed_entries_support.h"

#include "annotations/soil_profile.h"
#include "core/state/folders.h"
#include "platform/locale.h"
#include "platform/text_encoding.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using SoilProfileTest = PlacedEntriesTest;

TEST_F(SoilProfileTest, BuiltInListHasItsThirtySixTypes)
{
    const QStringList &items = wbudowana_lista_gruntow();
    ASSERT_EQ(items.size(), 36);
    EXPECT_EQ(items.front(), QString::fromUtf8("grunt próchniczy|H"));
    EXPECT_EQ(items[8], QString::fromUtf8("żwir|Ż"));
    EXPECT_EQ(items.back(), QString::fromUtf8("kreda pisząca|kp"));
}

TEST_F(SoilProfileTest, ListGesturesAddJoinAndReplace)
{
    // The rows start with a single empty one, which is current. The first flag appends a row, the
    // second joins to the current row, and with both false the current row is replaced.
    SoilProfileRows rows;
    add_layer(rows, "piasek|P", false, false);
    EXPECT_EQ(rows.rows, (std::vector<SoilRow>{{"piasek", "0", "P"}}));
    // Joining puts ", " between names and between symbols alike and leaves the depth at "0".
    add_layer(rows, "glina|G", false, true);
    EXPECT_EQ(rows.rows, (std::vector<SoilRow>{{"piasek, glina", "0", "P, G"}}));
    add_layer(rows, "glina|G", true, false);
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.current, 1);
    EXPECT_EQ(rows.rows[1], (SoilRow{"glina", "0", "G"}));
    add_layer(rows, "torf", false, false);
    EXPECT_EQ(rows.rows[1], (SoilRow{"torf", "0", ""})) << "an item without a bar has no symbol";
    add_layer(rows, "|X", false, false);
    EXPECT_EQ(rows.rows[1], (SoilRow{"", "0", "X"}));

    // Joined in full this would be 60 + 2 + 10 = 72 characters; the stored name has exactly
    // max_soil_name.
    rows.rows[1].name = QString(60, QChar(u'a'));
    add_layer(rows, QString(10, QChar(u'b')), false, true);
    EXPECT_EQ(rows.rows[1].name.size(), max_soil_name);
}

TEST_F(SoilProfileTest, OkWritesLayersAndWaterAndRoundTripsThroughTheRows)
{
    platform::set_decimal_separator(',');
    przekroj p = blank_entry(przekroj{});
    SoilProfileRows rows;
    // The middle row has neither name nor depth, so its symbol alone does not make it a layer.
    rows.rows = {{"piasek", "1,5", "P"}, {"", "", "only a symbol"}, {"glina", "3", "G"}};
    ASSERT_EQ(zapisz_profil(p, rows, "2,5"), SoilSave::saved);
    EXPECT_EQ(p.geo1, QString::fromUtf8("piasek\x1Eglina\x1E"));
    // The literal is split because a hex escape takes all hex digits that follow: "\x1E3" would be
    // one character, not the separator and a 3.
    EXPECT_EQ(p.geo3, QString::fromUtf8("1,5\x1E" "3\x1E"));
    EXPECT_EQ(p.geo2, QString::fromUtf8("P\x1EG\x1E"));
    EXPECT_EQ(p.warstwy_1, (QStringList{"piasek", "glina"}));
    EXPECT_EQ(p.woda, 2.5);

    const SoilProfileRows back = rows_of(p);
    EXPECT_EQ(back.rows, (std::vector<SoilRow>{{"piasek", "1,5", "P"}, {"glina", "3", "G"}}));
    EXPECT_EQ(water_text(p), "2,5");

    // Layers read from a project file come as the stored texts only.
    przekroj stored;
    // warstwy_1 stays empty here, so the rows can only come from splitting the three texts.
    stored.geo1 = p.geo1;
    stored.geo2 = p.geo2;
    stored.geo3 = p.geo3;
    EXPECT_EQ(rows_of(stored).rows, back.rows);

    // A "¤" typed in a layer is dropped from the layer as from the soil column that keeps it,
    // so that the layers shown are those the column gives back.
    rows.rows = {{QString::fromUtf8("pia¤sek"), QString::fromUtf8("1,5¤"), QString::fromUtf8("¤")}};
    ASSERT_EQ(zapisz_profil(p, rows, ""), SoilSave::saved);
    EXPECT_EQ(p.warstwy_1, QStringList{"piasek"});
    stored.geo1 = p.geo1;
    stored.geo2 = p.geo2;
    stored.geo3 = p.geo3;
    EXPECT_EQ(rows_of(stored).rows, rows_of(p).rows);
    EXPECT_EQ(rows_of(p).rows, (std::vector<SoilRow>{{"piasek", "1,5", ""}}));
}

TEST_F(SoilProfileTest, ClearedRowsRemoveTheLayersAndEmptyWaterIsNotGiven)
{
    przekroj p;
    p.geo1 = "piasek\x1E";
    p.warstwy_1 = {"piasek"};
    p.woda = 1.0;
    SoilProfileRows rows; // one empty row
    ASSERT_EQ(zapisz_profil(p, rows, ""), SoilSave::saved);
    EXPECT_TRUE(p.geo1.isEmpty());
    EXPECT_TRUE(p.warstwy_1.isEmpty());
    EXPECT_EQ(p.woda, groundwater_not_given);
    EXPECT_TRUE(water_text(p).isEmpty());

    rows.rows = {{"piasek", "", "P"}};
    ASSERT_EQ(zapisz_profil(p, rows, ""), SoilSave::saved);
    EXPECT_TRUE(p.geo1.isEmpty()) << "a single layer without a depth is not saved";
    rows.rows = {{"piasek", "", "P"}, {"glina", "2", "G"}};
    ASSERT_EQ(zapisz_profil(p, rows, ""), SoilSave::saved);
    EXPECT_EQ(p.warstwy_1.size(), 2) << "with other rows it stays";
}

// OK used to write the layers before it converted the groundwater text, so a text such as
// a lone "-" closed the dialog with the layers written and the water depth not.
TEST_F(SoilProfileTest, BadWaterTextWritesNothing)
{
    przekroj p;
    p.geo1 = "torf\x1E";
    p.warstwy_1 = {"torf"};
    p.woda = 1.0;
    const przekroj before = p;
    SoilProfileRows rows;
    rows.rows = {{"piasek", "1", "P"}};
    // A depth beyond the measures of a network is no depth either.
    for (const char *bad : {"-", ",", "1,2,3", "1e308", "-1E16"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(zapisz_profil(p, rows, bad), SoilSave::bad_water);
        EXPECT_EQ(p.geo1, before.geo1);
        EXPECT_EQ(p.warstwy_1, before.warstwy_1);
        EXPECT_EQ(p.woda, 1.0);
    }
    // The messages are not cleared between passes, so five refused texts make five errors.
    EXPECT_EQ(ui->fake.texts("error").size(), 5);
}

// A section holds at most 255 layers, but the grid takes any number of rows.
TEST_F(SoilProfileTest, MoreThan255LayerRowsAreRefused)
{
    przekroj p;
    SoilProfileRows rows;
    // One row over the limit refuses the whole save: even the valid water depth "1" is not
    // written.
    rows.rows.assign(256, SoilRow{"piasek", "1", "P"});
    EXPECT_EQ(zapisz_profil(p, rows, "1"), SoilSave::too_many_rows);
    EXPECT_TRUE(p.geo1.isEmpty());
    EXPECT_EQ(p.woda, groundwater_not_given);
    rows.rows.resize(255);
    EXPECT_EQ(zapisz_profil(p, rows, "1"), SoilSave::saved);
    EXPECT_EQ(p.warstwy_1.size(), 255);
}

TEST_F(SoilProfileTest, ListFileIsReadInItsEncoding)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    katalog_konfiguracji = dir.path() + "/";
    const QString path = plik_listy_gruntow("polski");
    EXPECT_EQ(path, dir.path() + "/lang/geo_polski.txt");
    // Tried before the folder exists; QFile makes no directories, so lang has to be created before
    // the writing below.
    EXPECT_FALSE(czytaj_liste_gruntow(path)) << "a missing file";
    ASSERT_TRUE(QDir(dir.path()).mkdir("lang"));

    // The blank line between the first two items must vanish, while an item without a bar is kept
    // as it is.
    const QString text = QString::fromUtf8("żwir|Ż\r\n\r\nił|I\r\nbez symbolu\r\n");
    const QStringList expected{QString::fromUtf8("żwir|Ż"), QString::fromUtf8("ił|I"), "bez symbolu"};
    struct Case {
        const char *what;
        platform::TextEncoding encoding;
        bool bom;
    } cases[] = {{"UTF-8 with a mark", platform::TextEncoding::Utf8, true},
                 {"UTF-16 with a mark", platform::TextEncoding::Utf16Le, true},
                 {"the system code page", platform::TextEncoding::Ansi, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile f(path);
        // Each case writes the same path, so the bytes of the case before have to be cut off, and
        // the file closed before it is read.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(platform::encode_with_bom(text, c.encoding, c.bom));
        f.close();
        EXPECT_EQ(czytaj_liste_gruntow(path), expected);
    }
}
