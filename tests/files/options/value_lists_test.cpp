/*
 * Checks where the most-used value lists and the column captions come from and that they survive
 * saving. A reading prefers the settings file's section for the chosen language and falls back to
 * the language file; after that a list is empty, while a caption keeps the text in effect. The
 * lists exist twice, as values in use and as an edited copy: a reading fills both, and the writers
 * save the edited one.
 */
#include "files/settings/settings_test_support.h"
#include "trasomat_paths.h"

#include "core/columns/column_model.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/language/language.h"
#include "files/options/value_lists.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "platform/ini_file.h"

namespace {

// Starts each test from a reset language state with Polish chosen, which is why the sections used
// here end in "_polski". The reset comes first, so that it cannot undo the choice.
class ValueListsTest : public SettingsTest {
protected:
    ValueListsTest()
    {
        reset_language_state();
        topcje.cb_Language = 1; // polski
    }
    ~ValueListsTest() override { reset_language_state(); }

    void read(const QString &name, const char *mode = "opcje") { ASSERT_TRUE(czytaj_opcje(path(name), mode)); }
    platform::IniDocument document(const QString &name) const { return platform::read_ini_file(path(name)).document; }
    // Has to run before read(), since the reading looks up the language file through plik_jezyka.
    void use_language_file(const QString &text)
    {
        write_text("lang.lng", text);
        plik_jezyka = path("lang.lng");
    }
};

} // namespace

TEST_F(ValueListsTest, EachListTakesTheSettingsValueElseTheLanguageFilesElseNothing)
{
    // A doubled percent sign in the language file stands for one, so "100%%¤50%%" is expected as
    // "100%¤50%".
    use_language_file("[MostUsedValues]\r\nmuv_Material=PVC¤PE\r\nmuv_Comment=100%%¤50%%\r\n"
                      "muv_Medium=woda\r\n");
    write_text("trasomat.ini", "[autofilling_polski]\r\nm_media=gaz¤prąd\r\nm_opis_k=\r\n");
    read("trasomat.ini");
    EXPECT_EQ(najczestsze_wartosci[0], "PVC¤PE");
    EXPECT_EQ(najczestsze_wartosci[1], "100%¤50%");
    EXPECT_EQ(najczestsze_wartosci[2], "gaz¤prąd");
    EXPECT_EQ(najczestsze_wartosci[3], ""); // present and empty: not the language file's
    for (int i = 4; i < liczba_list_wartosci; ++i)
        EXPECT_EQ(najczestsze_wartosci[size_t(i)], "") << i;
    EXPECT_EQ(najczestsze_wartosci_edycja, najczestsze_wartosci);
}

TEST_F(ValueListsTest, TheShippedLanguageFilesFillTheListsOfANewSettingsFile)
{
    for (const char *language : {"polski", "english"}) {
        SCOPED_TRACE(language);
        topcje.cb_Language = QString(language) == "polski" ? 1 : 0;
        plik_jezyka = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/lang/" + language + ".lng";
        read("nofile.ini");
        const platform::IniDocument file = platform::read_ini_file(plik_jezyka).document;
        // The "!" is returned for a key the shipped file lacks. No list would hold that, so a
        // missing key fails the test instead of passing as an empty list.
        for (size_t i = 0; i < value_list_keys().size(); ++i)
            EXPECT_EQ(najczestsze_wartosci[i], file.value("MostUsedValues", value_list_keys()[i].language_key, "!"))
                << i;
    }
}

TEST_F(ValueListsTest, ListsRoundTripFromTheEditedCopyThroughBothWriters)
{
    for (const char *writer : {"whole file", "key by key"}) {
        SCOPED_TRACE(writer);
        // The two copies differ before saving: "old" in the file would mean that a writer took the
        // lists in use. For i = 3 the edited text is "list 3¤ą¤¤30%", with a non-ASCII letter, an
        // empty item and a lone percent sign.
        for (int i = 0; i < liczba_list_wartosci; ++i) {
            najczestsze_wartosci[size_t(i)] = "old";
            najczestsze_wartosci_edycja[size_t(i)] = QString("list %1¤ą¤¤%2%").arg(i).arg(i * 10);
        }
        const auto edited = najczestsze_wartosci_edycja;
        if (QString(writer) == "whole file")
            ASSERT_TRUE(zapisz_opcje_do_pliku(path("trasomat.ini"), "opcje"));
        else
            ASSERT_TRUE(zapisz_opcje(path("trasomat.ini"), "opcje"));
        // Both copies are emptied so that the texts compared below must come from the file.
        najczestsze_wartosci = {};
        najczestsze_wartosci_edycja = {};
        read("trasomat.ini");
        EXPECT_EQ(najczestsze_wartosci, edited);
        EXPECT_EQ(najczestsze_wartosci_edycja, edited);
    }
    QStringList keys;
    for (const ValueListKey &key : value_list_keys())
        keys << key.settings_key;
    // Comparing the whole key list also fixes the order and rules out extra keys in the section.
    EXPECT_EQ(document("trasomat.ini").keys("autofilling_polski"), keys);
}

// A language text with a "%" that is not doubled used to stop the whole settings reading
// with a conversion error.
TEST_F(ValueListsTest, ASingleFormatMarkInALanguageTextIsKeptAsItStands)
{
    // Only the doubled sign shrinks; "%d", "%s" and the lone "%" at the end stay as text and are
    // not treated as formats.
    use_language_file("[MostUsedValues]\r\nmuv_Material=5%d¤%s¤100%%¤%\r\n");
    read("nofile.ini");
    EXPECT_EQ(najczestsze_wartosci[0], "5%d¤%s¤100%¤%");
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(1, 3), "PROFIL PODŁUŻNY");
}

TEST(ValueListItems, ATrailingMarkAddsNoEmptyItem)
{
    struct Case {
        const char *list;
        QStringList items;
    };
    // The mark ends an item rather than opening a new one. So "¤" alone is one empty item while an
    // empty text has none, and an empty item between two marks is kept.
    const Case cases[] = {
        {"PVC¤PE¤", {"PVC", "PE"}},
        {"PVC¤PE", {"PVC", "PE"}},
        {"PVC¤¤PE", {"PVC", "", "PE"}},
        {"", {}},
        {"¤", {""}},
        {"jeden", {"jeden"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(value_list_items(c.list), c.items);
    }
}

TEST(ValueListItems, AnIndexOutsideTheListsGivesNoItems)
{
    // This test has no fixture to clean up after it, so it saves the global lists and puts them
    // back itself. Index 13 is the last valid one.
    const auto saved = najczestsze_wartosci;
    najczestsze_wartosci[13] = "a¤b";
    EXPECT_EQ(najczestsze_wartosci_items(13), QStringList({"a", "b"}));
    EXPECT_TRUE(najczestsze_wartosci_items(14).isEmpty());
    EXPECT_TRUE(najczestsze_wartosci_items(-1).isEmpty());
    najczestsze_wartosci = saved;
}

TEST_F(ValueListsTest, ColumnCaptionsTakeTheUsersElseTheLanguageFilesElseTheCaptionInEffect)
{
    use_language_file("[Columns]\r\nDepth=Głęb. z pliku\r\nLength=\r\n");
    // Neither file names this column, so the caption set here must still be there after the
    // reading.
    nazwy_kolumn[ColumnCode::spad] = "spadek w użyciu";
    write_text("trasomat.ini", "[Columns_polski]\r\nTerOrd=Teren własny\r\n[Columns_english]\r\nPipeOrd=Pipe\r\n");
    read("trasomat.ini");
    EXPECT_EQ(nazwy_kolumn[ColumnCode::ter], "Teren własny");
    // "Pipe" stands in the section of the other language and is ignored, which leaves the default
    // caption.
    EXPECT_EQ(nazwy_kolumn[ColumnCode::dno], default_column_captions[ColumnCode::dno]);
    EXPECT_EQ(nazwy_kolumn[ColumnCode::zag], "Głęb. z pliku");
    // The language file has this key with no text, and a present but empty key counts as a
    // caption.
    EXPECT_EQ(nazwy_kolumn[ColumnCode::dlug], "");
    EXPECT_EQ(nazwy_kolumn[ColumnCode::spad], "spadek w użyciu");
}

TEST_F(ValueListsTest, ColumnCaptionsRoundTripUnderTheirLanguageKeys)
{
    // Building each caption from the column's own code makes a mix-up between two columns visible.
    for (const ColumnCode code : all_of<ColumnCode>())
        nazwy_kolumn[code] = "Kolumna " + kody_kolumn[code] + " ą";
    const auto captions = nazwy_kolumn;
    ASSERT_TRUE(zapisz_opcje_do_pliku(path("trasomat.ini"), "opcje"));
    const platform::IniDocument written = document("trasomat.ini");
    EXPECT_EQ(written.keys("Columns_polski").size(), 27);
    EXPECT_EQ(written.value("Columns_polski", "RadiusH"), "Kolumna " + kody_kolumn[ColumnCode::rad_h] + " ą");
    // Overwrites the captions, because a key that is not read back would otherwise keep the right
    // text and go unnoticed.
    for (const ColumnCode code : all_of<ColumnCode>())
        nazwy_kolumn[code] = "x";
    read("trasomat.ini");
    EXPECT_EQ(nazwy_kolumn, captions);
}
