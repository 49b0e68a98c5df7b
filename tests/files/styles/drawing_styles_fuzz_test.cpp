// Mutated style and band sections through the reader and both writers: whatever the file
// holds, the lists stay within their bounds and every index names an item.
#include "files/settings/settings_test_support.h"

#include "core/state/topcje_state.h"
#include "files/language/language.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "files/styles/drawing_styles_fonts.h"

#include <QFile>

#include <random>

namespace {

// The readings fill the global lists of line classes and bands, so both are reset on each side of
// the test, and the language state before it.
class StylesFuzzTest : public SettingsTest {
protected:
    StylesFuzzTest()
    {
        reset_definicje_linii();
        reset_wiersze_pod_profilem();
        reset_language_state();
    }
    ~StylesFuzzTest() override
    {
        reset_definicje_linii();
        reset_wiersze_pod_profilem();
    }
};

// The starting text touches each style section and the band section, with full rows next to short
// ones, such as w2 with two fields and tab_2 with two. A few changed bytes are then enough to
// reach the parsers' edge cases.
QByteArray styles_seed_file()
{
    const QString on(TopcjeState::check_on);
    const QString off(TopcjeState::check_off);
    QStringList lines{"[format]", "utf=1", "[warstwy]",
                      "w0=L" + rs + "1" + rs + "0" + rs + "1" + rs + off,
                      "w1=Rury" + rs + "5" + rs + "2" + rs + "0.5" + rs + on,
                      "w2=Opisy" + rs + "7",
                      "[linie]",
                      "kolory=5" + rs + "7" + rs + "40" + rs + "12" + rs,
                      "rysuj=" + on + off + on + on + off,
                      "warstwy=0" + rs + "Rury" + rs,
                      "jak_rura=" + off + on + on,
                      "media=a" + rs + "w,k," + rs + rs,
                      "[lines]",
                      "line_0=1¤dno_wykopu¤Dno¤3¤a¤0¤1",
                      "line_1=0¤user¤U¤256¤d,¤Rury",
                      "[font]",
                      "dir=/nowhere",
                      "nazwa=romans.shx",
                      "pro_wys=19",
                      "kol_kol=84",
                      "sch_sze=70%",
                      "opisy=1",
                      "[rysunek]",
                      "distance=0",
                      "draw_axis_from=400",
                      "[table_content_polski]",
                      "tab_0=1¤1¤1¤0¤Węzeł¤¤¤Węzeł¤wez¤100¤0",
                      "tab_1=1¤1¤0¤8¤D¤m¤¤D [m]¤dlugosc¤60¤1",
                      "tab_2=0¤1"};
    return lines.join("\r\n").toUtf8();
}

// Fragments that matter to the parsers: separators, section heads, and numbers beyond a range,
// such as 99999999999, which doesn't fit in 32 bits. The seed ends its lists at tab_2, w2 and
// line_1, so "tab_3=", "w3=" and "line_2=" are the keys that would continue them.
const char *const styles_pieces[] = {"\x1E", "\xC2\xA4", "\xC5\xA3", "\xC2\xA8", "-", "9", "256", "99999999999", "0x",
                              "%", ",", ".", "=", "[", "]", "\r\n", "tab_3=", "w3=", "line_2=", "[lines]\r\n",
                              "[warstwy]\r\n", "\xFF", " "};

// Takes the bytes by value, so the seed stays whole for the next round, and the generator by
// reference, so each round draws new numbers. One to six edits are made, each on the result of the
// one before.
QByteArray mutate_styles(QByteArray bytes, std::mt19937 &random)
{
    std::uniform_int_distribution<int> kind(0, 3);
    const int steps = std::uniform_int_distribution<int>(1, 6)(random);
    for (int step = 0; step < steps; ++step) {
        // A removal may have emptied the text. A distribution from 0 to -1 isn't allowed, so
        // position 0 is used then.
        const int at = bytes.isEmpty() ? 0 : std::uniform_int_distribution<int>(0, bytes.size() - 1)(random);
        switch (kind(random)) {
        case 0: bytes.remove(at, std::uniform_int_distribution<int>(1, 12)(random)); break;
        case 1: bytes.insert(at, styles_pieces[std::uniform_int_distribution<int>(0, std::size(styles_pieces) - 1)(random)]); break;
        case 2:
            if (!bytes.isEmpty())
                bytes[at] = char(std::uniform_int_distribution<int>(0, 255)(random));
            break;
        // Copies up to 80 bytes and inserts them in front of themselves, which can repeat a key, a
        // row or a section head.
        default: bytes.insert(at, bytes.mid(at, std::uniform_int_distribution<int>(1, 80)(random))); break;
        }
    }
    return bytes;
}

// The input files need no safe save (which waits for the disk each time).
bool write_quickly(const QString &name, const QByteArray &bytes)
{
    // The file is closed when this object is destroyed on return, so the reader that runs next
    // sees the whole content.
    QFile file(name);
    // Without Truncate a shorter text would keep the tail of the longer one from the round before.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The conditions that must hold after any reading. The ASSERT macros need a function returning
// void and leave just this function, not the test that called it.
void expect_sound_styles()
{
    // The fixed classes must survive every input, because other code addresses them by index; user
    // classes come after them.
    ASSERT_GE(definicje_linii.size(), fixed_line_class_count);
    for (const linia_def &line : definicje_linii)
        ASSERT_LE(line.kolor, 256);
    const StringGridState &layers = topcje.sag_Layers;
    // The title row and the base layer are the least a layer grid may have.
    ASSERT_GE(layers.row_count(), 2);
    for (int row = 1; row < layers.row_count(); ++row) {
        // Column 3 must name a line type of the list, since the writer stores its index. Column 5
        // must hold one of the two check marks.
        ASSERT_TRUE(TopcjeState::cb_LineType_items().contains(layers.cell(3, row)));
        ASSERT_TRUE(layers.cell(5, row) == QString(TopcjeState::check_on)
                    || layers.cell(5, row) == QString(TopcjeState::check_off));
    }
    // Row 0 holds titles, so the text classes run from 1 to text_class_count inclusive.
    for (int row = 1; row <= text_class_count; ++row)
        for (int col = 1; col <= 5; ++col)
            ASSERT_TRUE(valid_text_class_cell(col, topcje.sag_Fonts.cell(col, row)));
    ASSERT_LE(wiersze_pod_profilem.size(), max_bands);
    for (const dane_pod_profil &band : wiersze_pod_profilem)
        ASSERT_LE(band.precyzja, max_band_precision);
    // Nothing is compared here: filling both grids runs the display code over the lists just read,
    // where a bad index would make itself felt.
    StringGridState grid = initial_band_grid();
    RefreshSag_TableContent(grid);
    StringGridState line_grid = initial_line_grid();
    RefreshSag_Lines(line_grid);
}

} // namespace

// No reset happens between rounds, so each mutated file is read over the lists the previous one
// left.
TEST_F(StylesFuzzTest, MutatedStyleSectionsNeverBreakTheReaderOrTheWriters)
{
    const QByteArray seed = styles_seed_file();
    const char *const modes[] = {"opcje", "plik", "lang"};
    // A fixed seed repeats the same run with the same library, so the round number shown by
    // SCOPED_TRACE is enough to find a failing input again.
    std::mt19937 random(20260914);
    for (int i = 0; i < 1000; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(write_quickly(path("fuzz.ini"), mutate_styles(seed, random)));
        // Emptied each round, so the limit of one warning applies to this file alone.
        ui_.fake.messages.clear();
        // The three modes take turns: round 0 reads as "opcje", 1 as "plik", 2 as "lang", 3 as
        // "opcje" again.
        ASSERT_TRUE(czytaj_opcje(path("fuzz.ini"), modes[i % std::size(modes)]));
        expect_sound_styles();
        ASSERT_LE(warnings().size(), 1); // one warning for a file at most
        // Every tenth round also saves over the mutated file, which makes 100 save and read cycles
        // while keeping the slower writing rare.
        if (i % 10 == 0) {
            ASSERT_TRUE(zapisz_opcje(path("fuzz.ini"), "opcje"));
            // Moving leaves the global list empty, so the sizes can agree below only if the
            // reading fills it again.
            const auto lines = std::move(definicje_linii);
            ASSERT_TRUE(czytaj_opcje(path("fuzz.ini"), "opcje"));
            EXPECT_EQ(definicje_linii.size(), lines.size());
            expect_sound_styles();
        }
    }
}
