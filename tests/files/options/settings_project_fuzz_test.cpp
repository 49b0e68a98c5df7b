/*
 * Feeds damaged settings files to the reader and checks that the shared global state stays within
 * its limits. One seed file is built from the writers' own output, and each round mutates a copy,
 * saves it, reads it in one of four modes, checks the globals and runs the writer on the result.
 * The loop resets nothing between rounds, so a case reads on top of whatever the previous one
 * left.
 */
#include "files/settings/settings_test_support.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/records/kosztorysy.h"
#include "core/state/form1_state.h"
#include "files/options/exit_state_writer.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "platform/text_file.h"

#include <bitset>
#include <cmath>
#include <random>

namespace {

// A file with every cost, column-layout and project key, as the writers write them.
QByteArray project_settings_seed_file()
{
    // Set before the writers run and undone by the reset below, once the lines are collected.
    kosztorysy_projektu.parametry_w_projekcie = true;
    kosztorysy_projektu.zestawienie_r.push_back({});
    QStringList lines;
    zapisz_opcje_ll("seed.ini", "opcje_koszt", lines);
    zapisz_opcje_ll("seed.ini", "opcje", lines);
    zapisz_opcje_ll("seed.ini", "plik", lines);
    for (const auto &update : exit_settings_updates(ExitWindowState{}))
        if (update.section == "Dane_szer")
            lines << "[Dane_szer]" << update.key + "=" + update.value;
    reset_kosztorysy_projektu();
    return lines.join("\r\n").toUtf8();
}

const char *const project_settings_pieces[] = {"-", "+", ".", ",", "0x", "$", "e308", "nan", "inf", "99999999999", "255", "126",
                              "100", "27", "=", "[", "]", "\r\n", ";", "\xC2\xA4", "\x80", "\xEF\xBB\xBF",
                              "[Dane]\r\n", "ind_", "[uklad]\r\n", "u_active=", "[calc]\r\n", "SaveCalcParamsInTRS=1"};

// Takes the bytes by value, so the seed stays intact for the next round. Between 1 and 8 edits are
// stacked, each working on the result of the one before.
QByteArray mutate_project_settings(QByteArray bytes, std::mt19937 &random)
{
    const int steps = std::uniform_int_distribution<int>(1, 8)(random);
    for (int step = 0; step < steps; ++step) {
        // Earlier removals can empty the array, and a distribution from 0 to -1 is not allowed, so
        // position 0 stands in.
        const int at = bytes.isEmpty() ? 0 : std::uniform_int_distribution<int>(0, bytes.size() - 1)(random);
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0: bytes.remove(at, std::uniform_int_distribution<int>(1, 30)(random)); break;
        case 1: bytes.insert(at, project_settings_pieces[std::uniform_int_distribution<int>(0, std::size(project_settings_pieces) - 1)(random)]); break;
        case 2:
            if (!bytes.isEmpty())
                bytes[at] = char(std::uniform_int_distribution<int>(0, 255)(random));
            break;
        // Copies up to 120 bytes in front of themselves, which can repeat keys or whole sections;
        // mid() stops at the end of the array.
        default: bytes.insert(at, bytes.mid(at, std::uniform_int_distribution<int>(1, 120)(random))); break;
        }
    }
    return bytes;
}

// A failed assertion leaves only this function, not the loop that calls it.
void expect_sound_project_settings()
{
    ASSERT_TRUE(valid_column_order(kolejnosc_kolumn));
    std::bitset<column_count> used;
    for (LogicalColumn l : all_of<LogicalColumn>()) {
        // Validity comes first because the value then indexes the bitset; the bitset finds two
        // columns sharing one position.
        ASSERT_TRUE(pozycje_kolumn[l].is_valid());
        ASSERT_FALSE(used.test(pozycje_kolumn[l].value));
        used.set(pozycje_kolumn[l].value);
    }
    for (ColumnCode c : all_of<ColumnCode>())
        ASSERT_LT(miejsca_kolumn[c], 9);
    const kosztorysy &k = kosztorysy_projektu;
    for (double value : {k.wsp_m, k.wsp_s, k.stawki.n_kpR, k.stawki.n_kpS, k.stawki.n_zR, k.stawki.n_zM,
                         k.stawki.n_zS, k.stawki.n_zkpR, k.stawki.n_zkpS})
        ASSERT_TRUE(std::isfinite(value));
    ASSERT_LE(k.metoda_obliczen, 2);
    const Form1State &f = Form1;
    ASSERT_TRUE(f.PageControl2.ActivePageIndex == 0 || f.PageControl2.ActivePageIndex == 1);
    // A value equals its own clamp only when it already lies within the range.
    ASSERT_EQ(f.tb_DrainageTrenchAmount, Form1State::tb_DrainageTrenchAmount_range.clamp(f.tb_DrainageTrenchAmount));
    ASSERT_EQ(f.tb_SandFilterLength, Form1State::tb_SandFilterLength_range.clamp(f.tb_SandFilterLength));
}

} // namespace

TEST_F(SettingsTest, MutatedFilesLeaveTheColumnLayoutCostsAndPlantPageSound)
{
    const QByteArray seed = project_settings_seed_file();
    const char *const modes[] = {"opcje", "plik", "lang", "koszt"};
    // The fixed seed repeats the same cases with the same standard library, so the number in the
    // trace is enough to find a failing one.
    std::mt19937 random(20260813);
    for (int i = 0; i < 500; ++i) {
        const QByteArray bytes = mutate_project_settings(seed, random);
        ASSERT_TRUE(platform::write_file_bytes(path("m.ini"), bytes));
        // The modes take turns: case 5 gives 5 % 4 = 1, "plik".
        const char *mode = modes[i % std::size(modes)];
        SCOPED_TRACE(std::string(mode) + " case " + std::to_string(i));
        ASSERT_TRUE(czytaj_opcje(path("m.ini"), mode));
        expect_sound_project_settings();
        QStringList lines;
        ASSERT_TRUE(zapisz_opcje_ll(path("m.ini"), "plik", lines));
    }
    reset_kosztorysy_projektu();
}
