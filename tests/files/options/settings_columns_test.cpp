/*
 * Checks how the grid's column layout is stored and read: the order in [Dane], widths in
 * [Dane_szer], decimals in [Dane_prec] and captions in a section for each language. Most tests
 * write a settings file built from custom_order, read it with czytaj_opcje and compare the global
 * arrays and the maps derived from them. The order is accepted or refused as a whole, while widths
 * and decimals are judged one by one. The last test checks that listeners hear of a new layout
 * only after the maps are rebuilt.
 */
#include "files/settings/settings_test_support.h"

#include "core/columns/column_model.h"
#include "core/model/project_notifier.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/language/option_copy_links.h"
#include "files/options/exit_state_writer.h"
#include "files/options/settings_columns.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "platform/ini_file.h"
#include "language_file_support.h"

#include <bitset>
#include <functional>

namespace {

using ColumnKeysTest = SettingsTest;

// A [Dane] section holding `order`, with entry `slot` replaced by `value` (none: left out).
QString dane_text(const column_order &order, int slot = -1, const char *value = nullptr)
{
    QString text = "[Dane]\r\n";
    // The replacement goes in as text, so an entry can be something that is no number. With the
    // default slot of -1 no entry is touched.
    for (int s = 0; s < int(column_count); ++s) {
        if (s == slot && !value)
            continue;
        text += QString("ind_%1=%2\r\n").arg(s).arg(s == slot ? QString(value) : QString::number(order.values[s]));
    }
    return text;
}

// Every logical column has its own slot.
bool every_column_has_a_slot()
{
    // Marks each slot as it is taken; an invalid slot or one already marked means the maps are
    // broken. Validity is asked first because bitset::test throws for a position beyond its size.
    std::bitset<column_count> used;
    for (LogicalColumn l : all_of<LogicalColumn>()) {
        const GridSlot s = pozycje_kolumn[l];
        if (!s.is_valid() || used.test(s.value))
            return false;
        used.set(s.value);
    }
    return true;
}

// A valid order other than the default: wez first, kom into the panel, lin into the grid.
column_order custom_order()
{
    // Slots 0 to 13 are the grid and hold plain codes; slots 14 to 26 are the panel and hold 100
    // plus the code. Code 10 therefore appears as 110 in slot 15, and code 14 stands in grid slot
    // 13.
    column_order order;
    const uint8_t values[column_count] = {11, 0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   12,  13, 14,
                                          115, 110, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126};
    for (std::size_t s = 0; s < column_count; ++s)
        order.values[s] = values[s];
    return order;
}

} // namespace

TEST_F(ColumnKeysTest, LayoutAndCaptionsSurviveTheOptionsSaveAndTheExitWriter)
{
    ASSERT_TRUE(valid_column_order(custom_order()));
    kolejnosc_kolumn = custom_order();
    for (ColumnCode c : all_of<ColumnCode>()) {
        // Each column gets its own width and caption, so values assigned to the wrong column are
        // noticed. Decimals repeat after six columns, which keeps them within 0 to 5.
        szerokosci_kolumn_biezace[c] = static_cast<uint16_t>(30 + to_index(c));
        miejsca_kolumn[c] = static_cast<uint8_t>(to_index(c) % 6);
        nazwy_kolumn[c] = QString("Kolumna ż %1").arg(to_index(c));
    }
    rebuild_column_maps();
    const auto widths = szerokosci_kolumn_biezace;
    const auto decimals = miejsca_kolumn;
    const auto captions = nazwy_kolumn;

    ASSERT_TRUE(zapisz_opcje_do_pliku(default_settings_file(), "opcje"));
    const platform::IniDocument saved = platform::read_ini_file(default_settings_file()).document;
    EXPECT_FALSE(saved.has_section("Dane_szer")); // the widths are written at exit only
    EXPECT_EQ(saved.value("Columns_polski", "Comment"), "Kolumna ż 10");
    // Both writers are needed for a full layout: the options save gives order, decimals and
    // captions, and this call adds the widths to the same file.
    ASSERT_TRUE(write_exit_settings(ExitWindowState{}));

    reset_column_layout();
    ASSERT_TRUE(czytaj_opcje(default_settings_file(), "opcje"));
    EXPECT_EQ(kolejnosc_kolumn, custom_order());
    EXPECT_EQ(szerokosci_kolumn_biezace, widths);
    EXPECT_EQ(miejsca_kolumn, decimals);
    EXPECT_EQ(nazwy_kolumn, captions);
    // The maps must follow the order that was read: wez is code 11 in slot 0 and lin is code 14 in
    // slot 13. The set of text columns is kept by slot, so it has to move with wez.
    EXPECT_EQ(pozycje_kolumn[LogicalColumn::wez], GridSlot(0));
    EXPECT_EQ(pozycje_kolumn[LogicalColumn::lin], GridSlot(13));
    EXPECT_TRUE(kolumny_tekstowe.contains(GridSlot(0)));
    EXPECT_TRUE(warnings().isEmpty());
}

// A [Dane] that is no permutation used to be taken as it stood, leaving columns without a
// slot and two slots showing one column.
TEST_F(ColumnKeysTest, AMalformedOrderFallsBackToTheDefaultOrderAndIsNamed)
{
    // One changed entry of the order and the slot the warning must name. The two differ for a
    // missing entry: without ind_4 slot 4 takes the default code 4, and the clash is only found at
    // slot 5, where custom_order has 4 as well.
    struct Case {
        const char *what;
        int slot;
        const char *value; // null: the entry is left out
        int named_slot;
    };
    // Changes of custom_order(): 11, 0, 1, ..., 9, 12, 13, 14 | 115, 110, 116, ..., 126.
    const Case cases[] = {
        {"repeated code", 5, "0", 5},
        {"code 27", 3, "27", 3},
        {"code 127 in the panel", 20, "127", 20},
        {"negative", 0, "-1", 0},
        {"beyond a byte", 7, "256", 7},
        {"not a number", 2, "zwei", 2},
        {"missing entry: the default's 4 repeats slot 5's", 4, nullptr, 5},
        {"grid entry after the panel", 15, "10", 15},
        {"panel entry at 200", 26, "226", 26},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        write_text("d.ini", dane_text(custom_order(), c.slot, c.value) +
                                "[Dane_szer]\r\nwidth_3=99\r\n");
        // Messages pile up in the fake, so they are cleared to make the count of one below belong
        // to this case.
        ui_.fake.messages.clear();
        ASSERT_TRUE(czytaj_opcje(path("d.ini"), "opcje"));
        EXPECT_EQ(kolejnosc_kolumn, kolejnosc_kolumn_domyslna);
        EXPECT_TRUE(every_column_has_a_slot());
        EXPECT_EQ(szerokosci_kolumn_biezace[ColumnCode::dlug], 99); // widths are by code and still read
        const QStringList shown = warnings();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(QString("Dane/ind_%1").arg(c.named_slot))) << shown[0].toStdString();
    }
}

TEST_F(ColumnKeysTest, ALayoutWithoutTheLastSlotGoesBackToTheDefaultsAsAWhole)
{
    // As written by a version with 26 columns: slots 0 to 25 only.
    QString text = dane_text(custom_order(), 26, nullptr);
    // Both values are valid in themselves, yet must be ignored: without the last slot the widths
    // and decimals of the file are dropped together with its order.
    text += "[Dane_szer]\r\nwidth_0=111\r\n[Dane_prec]\r\nprec_0=4\r\n";
    write_text("old.ini", text);
    // State that differs from the defaults, to show what is reset. The order and the width of 5 go
    // back to the defaults, while the single decimal place stays.
    kolejnosc_kolumn = custom_order();
    szerokosci_kolumn_biezace[ColumnCode::ter] = 5;
    miejsca_kolumn[ColumnCode::ter] = 1;

    ASSERT_TRUE(czytaj_opcje(path("old.ini"), "opcje"));
    EXPECT_EQ(kolejnosc_kolumn, kolejnosc_kolumn_domyslna);
    EXPECT_EQ(szerokosci_kolumn_biezace, szerokosci_kolumn);
    EXPECT_EQ(miejsca_kolumn[ColumnCode::ter], 1); // the decimals in force are the default
    // An older layout is no error, so no warning is shown, unlike for a gap in the middle of the
    // order.
    EXPECT_TRUE(warnings().isEmpty());
}

TEST_F(ColumnKeysTest, BadWidthsAndDecimalsTakeTheirDefaults)
{
    // 70000 does not fit the 16-bit width, so it takes the default as abc does. 0 is accepted as
    // it stands, and 0x40 is read as hexadecimal 64. Of the decimals, 99 and -1 are refused and 3
    // is taken.
    write_text("w.ini", dane_text(custom_order()) +
                            "[Dane_szer]\r\nwidth_0=abc\r\nwidth_1=70000\r\nwidth_2=0\r\nwidth_3=0x40\r\n"
                            "[Dane_prec]\r\nprec_0=99\r\nprec_1=-1\r\nprec_2=3\r\n");
    // Makes the value in force differ from the built-in one, showing that the refused prec_0=99
    // leaves the 1 in place.
    miejsca_kolumn[ColumnCode::ter] = 1;
    ASSERT_TRUE(czytaj_opcje(path("w.ini"), "opcje"));
    EXPECT_EQ(kolejnosc_kolumn, custom_order());
    EXPECT_EQ(szerokosci_kolumn_biezace[ColumnCode::ter], szerokosci_kolumn[ColumnCode::ter]);
    EXPECT_EQ(szerokosci_kolumn_biezace[ColumnCode::dno], szerokosci_kolumn[ColumnCode::dno]);
    EXPECT_EQ(szerokosci_kolumn_biezace[ColumnCode::zag], 0); // not set: the next layout stores the default
    EXPECT_EQ(szerokosci_kolumn_biezace[ColumnCode::dlug], 64);
    EXPECT_EQ(miejsca_kolumn[ColumnCode::ter], 1);
    EXPECT_EQ(miejsca_kolumn[ColumnCode::dno], default_column_decimals[ColumnCode::dno]);
    EXPECT_EQ(miejsca_kolumn[ColumnCode::zag], 3);
    EXPECT_EQ(miejsca_dziesietne_kolumn[LogicalColumn::zag], 3);
}

// Each caption is looked up in the section of the chosen language, then in the language file, and
// otherwise keeps the text in force. A key that is present but empty counts as found and gives an
// empty caption.
TEST_F(ColumnKeysTest, CaptionsComeFromTheLanguageSectionElseTheLanguageFile)
{
    const ScopedLanguageFile language("[Columns]\r\nDepth=Depth (lng)\r\n");
    nazwy_kolumn[ColumnCode::dlug] = "Length in force";
    write_text("c.ini", "[Columns_english]\r\nTerOrd=Ground\r\nPipeOrd=\r\n[Columns_polski]\r\nTerOrd=Teren\r\n");
    topcje.cb_Language = TopcjeState::cb_Language_items().indexOf("english");

    ASSERT_TRUE(czytaj_opcje(path("c.ini"), "lang"));
    EXPECT_EQ(nazwy_kolumn[ColumnCode::ter], "Ground");
    EXPECT_EQ(nazwy_kolumn[ColumnCode::dno], ""); // present but empty
    EXPECT_EQ(nazwy_kolumn[ColumnCode::zag], "Depth (lng)");
    EXPECT_EQ(nazwy_kolumn[ColumnCode::dlug], "Length in force");

    QStringList lines;
    // Only the chosen language's captions are written, though the file read also held Polish ones.
    ASSERT_TRUE(zapisz_opcje_ll(path("c.ini"), "opcje", lines));
    EXPECT_TRUE(lines.contains("[Columns_english]"));
    EXPECT_TRUE(lines.contains("TerOrd=Ground"));
    EXPECT_FALSE(lines.contains("[Columns_polski]"));
}

TEST_F(ColumnKeysTest, TheMainWindowLaysOutItsColumnsOnceTheMapsAreRebuilt)
{
    GridSlot seen;
    int calls = 0;
    // Serves as the context of the connection. It is declared after the captured variables and so
    // destroyed before them, which ends the connection while they still exist.
    QObject main_window;
    QObject::connect(&project_notifier(), &ProjectNotifier::column_layout_changed, &main_window, [&] {
        // Reads the map at the moment of the signal. If the signal came before the rebuild, wez
        // would not yet be in slot 0.
        seen = pozycje_kolumn[LogicalColumn::wez];
        ++calls;
    });
    write_text("l.ini", dane_text(custom_order()));
    ASSERT_TRUE(czytaj_opcje(path("l.ini"), "opcje"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, GridSlot(0));
    ASSERT_TRUE(czytaj_opcje(path("l.ini"), "plik")); // the layout is not project-scoped
    EXPECT_EQ(calls, 1);
}
