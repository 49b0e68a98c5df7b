/*
 * Damages a settings file at random, reads it in each of five modes in turn and checks that the
 * option state stays usable. The undamaged seed comes from the whole-file writer, and each round
 * edits a fresh copy of it, so damage does not build up in the file. The option state does carry
 * over from round to round, because the fixture resets it only before and after the test. Every
 * tenth round also saves over the damaged file and reads the result back.
 */
#include "files/settings/settings_test_support.h"

#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "platform/text_file.h"

#include <cmath>
#include <random>

namespace {

// A settings file with every general key, as the options dialog saves it, plus a few
// sections of other kinds.
QByteArray settings_seed_file()
{
    QStringList lines;
    // The writer appends to `lines`, so the project mode's lines follow those of the options mode.
    zapisz_opcje_ll("seed.ini", "opcje", lines);
    zapisz_opcje_ll("seed.ini", "plik", lines);
    lines << "[warstwy]" << QString("w0=Linie%1%2").arg(QChar(0x1E)).arg("1") << "[pliki]" << "plik1=/x/ą.trs";
    return lines.join("\r\n").toUtf8();
}

// Pieces that reach the converters' edges: signs, separators, hex prefixes, huge numbers,
// list marks, section brackets and bytes that are not UTF-8.
const char *const settings_pieces[] = {"-", "+", ".", ",", "$", "0x", "e308", "1e-400", "nan", "inf", "99999999999",
                              "-2147483649", "=", "[", "]", "\r\n", "\n", ";", "\xC2\xA4", "\xFF\xFE", "\x80",
                              "\xEF\xBB\xBF", " ", "cl", "$00", "[format]\r\nutf=0\r\n", "[inne]\r\n"};

QByteArray mutate_settings(QByteArray bytes, std::mt19937 &random)
{
    // The bounds are inclusive: 0 to 3 have their own cases and 4 falls to `default`.
    std::uniform_int_distribution<int> kind(0, 4);
    const int steps = std::uniform_int_distribution<int>(1, 8)(random);
    for (int step = 0; step < steps; ++step) {
        // An earlier step can leave no bytes at all; the distribution would then get the range 0
        // to -1, which is not allowed.
        const int at = bytes.isEmpty() ? 0 : std::uniform_int_distribution<int>(0, bytes.size() - 1)(random);
        switch (kind(random)) {
        case 0: bytes.remove(at, std::uniform_int_distribution<int>(1, 40)(random)); break;
        case 1: bytes.insert(at, settings_pieces[std::uniform_int_distribution<int>(0, std::size(settings_pieces) - 1)(random)]); break;
        case 2:
            if (!bytes.isEmpty())
                bytes[at] = char(std::uniform_int_distribution<int>(0, 255)(random));
            break;
        // Repeats a stretch in place, which can double keys or whole sections: at 2 with length 3,
        // "abcdef" becomes "abcdecdef". `mid` returns fewer bytes near the end.
        case 3: bytes.insert(at, bytes.mid(at, std::uniform_int_distribution<int>(1, 200)(random))); break;
        default: bytes.truncate(at); break;
        }
    }
    return bytes;
}

// A failed ASSERT leaves only this function; the calling loop goes on to its next statement.
void expect_sound_options()
{
    // `isfinite` rejects both NaN and the infinities, which pieces such as "nan", "inf" and "e308"
    // try to bring in.
    for (double value : {opcja_TrimLength, opcja_AODDistanceFrom, opcja_podsypka, opcja_obsypka,
                         opcja_nachylenie_skarpy, opcja_dodatek_do_szer_skarpy, opcja_wys_drenaz_piasek,
                         opcja_wys_drenaz_zwir, opcja_rozstaw_drenow, opcja_przekroj_grubosc_scianki,
                         opcja_przekroj_szerokosc_rozkopu, przelicznik_przeplywu, wspolczynnik_symboli,
                         biezacy_projekt.offx_profil, biezacy_projekt.offy_przekroj})
        ASSERT_TRUE(std::isfinite(value));
    ASSERT_LE(opcja_zaokrag, 5);
    ASSERT_GE(opcja_SymbolSizeRatio, 50);
    ASSERT_LE(opcja_SymbolSizeRatio, 150);
    ASSERT_GE(Form1.t_Save.Interval, 0);
    ASSERT_LE(Form1.t_Save.Interval, 120 * 60000);
    for (int index : {topcje.cb_jedn, topcje.cb_Distance, topcje.cb_FlowUnitV, topcje.cb_FlowUnitT,
                      Form1.rg_PipeOrdinateMode, Form1.rg_ManuallyValue})
        ASSERT_GE(index, 0);
    ASSERT_LT(topcje.cb_jedn, TopcjeState::cb_jedn_items().size());
    ASSERT_LT(Form1.rg_ManuallyValue, 4);
}

} // namespace

TEST_F(SettingsTest, MutatedSettingsFilesNeverBreakTheReaderOrTheWriters)
{
    const QByteArray seed = settings_seed_file();
    const char *const modes[] = {"opcje", "plik", "lang", "koszt", "koszt_opcje"};
    // The fixed seed repeats the same damage on every run with the same standard library, so the
    // traced round number is enough to find a failing file again.
    std::mt19937 random(20260812);
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE(i);
        const QByteArray bytes = mutate_settings(seed, random);
        ASSERT_TRUE(platform::write_file_bytes(path("fuzz.ini"), bytes));
        ASSERT_TRUE(czytaj_opcje(path("fuzz.ini"), modes[i % std::size(modes)]));
        expect_sound_options();
        // Multiples of 10 are also multiples of 5, so these 200 rounds have always just read in
        // mode "opcje", the mode they then write.
        if (i % 10 == 0) {
            ASSERT_TRUE(zapisz_opcje(path("fuzz.ini"), "opcje"));
            ASSERT_TRUE(czytaj_opcje(path("fuzz.ini"), "opcje"));
            expect_sound_options();
        }
    }
}
