/*
 * Checks how cost estimate settings travel between the global kosztorysy_projektu and the [calc]
 * sections of a file. The mode given to the reader and writers decides which keys take part:
 * "opcje_koszt" stands for the cost files and printing keys, "opcje" for the estimate parameters.
 * A flag in the project decides whether the parameters go with "plik" or with "koszt". The tests
 * set the global, write lines or a file, reset and read back. They also cover number formats,
 * rounding, defaults for malformed values, and the removal of old summary rows.
 */
#include "files/settings/settings_test_support.h"

#include "core/records/kosztorysy.h"
#include "core/state/folders.h"
#include "files/options/settings_cost.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "platform/ini_file.h"

namespace {

// The estimate settings are one global, so they are reset both before a test and after it,
// whatever the test leaves there.
class CostKeysTest : public SettingsTest {
protected:
    CostKeysTest() { reset_kosztorysy_projektu(); }
    ~CostKeysTest() override { reset_kosztorysy_projektu(); }

    // The lines of the whole-file writer in `mode`, saved as a file of that name.
    void save_lines(const QString &name, const QString &mode)
    {
        QStringList lines;
        ASSERT_TRUE(zapisz_opcje_ll(path(name), mode, lines));
        write_text(name, lines.join("\r\n") + "\r\n");
    }

    platform::IniDocument document(const QString &name) const { return platform::read_ini_file(path(name)).document; }
};

// Sets both the cost file keys and the parameters. The labour rate is a whole number of
// hundredths, so 2345 stands for 23.45. The rates begin with VAT, 23, followed by kpR, 65.5.
void fill_costs()
{
    kosztorysy &k = kosztorysy_projektu;
    k.tylko_aktywny = true;
    k.numeracja_ciagla = false;
    k.szablon_kosztorysu = "/c/schemat ą.ini";
    k.plik_biblioteki = "/c/knr.ini";
    k.plik_katalogu = "/c/ceny.rms";
    k.komunikat_ignorowanych = false;
    k.korekta_zaokraglen = false;
    k.typ_kosztorysu = "inwestorski";
    k.jednolita_stawka = false;
    k.stawka_rg = 2345;
    k.wsp_m = 1.25;
    k.wsp_s = 0.75;
    k.metoda_obliczen = 2;
    k.stawki = {23, 65.5, 0.0, 12.0, 10.25, 9.0, 8.0, 7.5, 0.0, 6.0};
}

} // namespace

TEST_F(CostKeysTest, EveryCalcKeySurvivesWritingAndReadingBack)
{
    fill_costs();
    const kosztorysy written = kosztorysy_projektu;
    QStringList lines;
    // The writer appends to the list it is given. Two calls are needed because neither mode writes
    // every key: the first gives the cost files and printing keys, the second the parameters.
    ASSERT_TRUE(zapisz_opcje_ll(path("c.ini"), "opcje_koszt", lines));
    ASSERT_TRUE(zapisz_opcje_ll(path("c.ini"), "opcje", lines));
    write_text("c.ini", lines.join("\r\n"));

    reset_kosztorysy_projektu();
    ASSERT_TRUE(czytaj_opcje(path("c.ini"), "opcje"));
    const kosztorysy &k = kosztorysy_projektu;
    EXPECT_EQ(k.tylko_aktywny, written.tylko_aktywny);
    EXPECT_EQ(k.numeracja_ciagla, written.numeracja_ciagla);
    EXPECT_EQ(k.szablon_kosztorysu, written.szablon_kosztorysu);
    EXPECT_EQ(k.plik_biblioteki, written.plik_biblioteki);
    EXPECT_EQ(k.plik_katalogu, written.plik_katalogu);
    EXPECT_EQ(k.komunikat_ignorowanych, written.komunikat_ignorowanych);
    EXPECT_EQ(k.korekta_zaokraglen, written.korekta_zaokraglen);
    EXPECT_EQ(k.typ_kosztorysu, written.typ_kosztorysu);
    EXPECT_EQ(k.jednolita_stawka, written.jednolita_stawka);
    EXPECT_EQ(k.stawka_rg, written.stawka_rg);
    EXPECT_EQ(k.wsp_m, written.wsp_m);
    EXPECT_EQ(k.wsp_s, written.wsp_s);
    EXPECT_EQ(k.metoda_obliczen, written.metoda_obliczen);
    EXPECT_EQ(k.stawki, written.stawki);
    EXPECT_TRUE(warnings().isEmpty());
}

// The global is filled first, so a default that is not applied shows as a leftover value. Only the
// estimate's kind is meant to be left over. A file that does not exist still reads successfully,
// with each key taken as missing.
TEST_F(CostKeysTest, MissingKeysTakeTheirDefaultsAndKindKeepsItsValue)
{
    fill_costs();
    // The default paths of the cost files are built on this folder.
    katalog_konfiguracji = "/cfg/";
    ASSERT_TRUE(czytaj_opcje(path("nofile.ini"), "opcje"));
    const kosztorysy &k = kosztorysy_projektu;
    EXPECT_FALSE(k.tylko_aktywny);
    EXPECT_TRUE(k.numeracja_ciagla);
    EXPECT_EQ(k.szablon_kosztorysu, "/cfg/calculation_scheme.ini");
    EXPECT_EQ(k.plik_biblioteki, "/cfg/knrw.ini");
    EXPECT_EQ(k.plik_katalogu, "/cfg/catalog.rms");
    EXPECT_TRUE(k.komunikat_ignorowanych);
    EXPECT_TRUE(k.korekta_zaokraglen);
    EXPECT_EQ(k.typ_kosztorysu, "inwestorski");
    // The estimate parameters the shipped catalogue's prices are set for: a new project
    // used to start with labour, overheads, profit and VAT at 0.
    EXPECT_TRUE(k.jednolita_stawka);
    EXPECT_EQ(k.stawka_rg, 4200);
    EXPECT_EQ(k.wsp_m, 1.0);
    EXPECT_EQ(k.wsp_s, 1.0);
    EXPECT_EQ(k.metoda_obliczen, 1);
    // The expected defaults: VAT 23, overheads of 65 and the remaining rates set here at 12.
    // Fields not named keep what stawki starts with.
    stawki shipped;
    shipped.n_vat = 23;
    shipped.n_kpR = shipped.n_kpS = 65.0;
    shipped.n_zR = shipped.n_zS = shipped.n_zkpR = shipped.n_zkpS = 12.0;
    EXPECT_EQ(k.stawki, shipped);
}

TEST_F(CostKeysTest, WrittenFormatsAreTwoDecimalsWithTheSystemSeparator)
{
    fill_costs();
    // The separator is set explicitly so that the expected texts do not depend on the system the
    // test runs on.
    platform::ScopedDecimalSeparator comma(QChar(','));
    save_lines("f.ini", "opcje");
    const platform::IniDocument ini = document("f.ini");
    // 2345 hundredths become 23,45, and 65.5 is padded to 65,50. VAT and the calculation mode are
    // whole numbers and get no decimals, and a false flag is written as 0.
    EXPECT_EQ(ini.value("calc", "JobRate"), "23,45");
    EXPECT_EQ(ini.value("calc", "CorM"), "1,25");
    EXPECT_EQ(ini.value("calc", "kpR"), "65,50");
    EXPECT_EQ(ini.value("calc", "vat"), "23");
    EXPECT_EQ(ini.value("calc", "CalculationMode"), "2");
    EXPECT_EQ(ini.value("calc", "SingleJobRate"), "0");
    // The cost files and printing keys are not written by the options' writer.
    EXPECT_FALSE(ini.has_key("calc", "template"));
    EXPECT_FALSE(ini.has_key("calc", "SaveCalcParamsInTRS"));
}

TEST_F(CostKeysTest, JobRateIsReadInHundredthsRoundedInTheModeInForce)
{
    struct Case {
        const char *text;
        bool upward;
        int32_t expected;
    };
    // 12.345 is 1234.5 hundredths, exactly the half where the modes part: upward gives 1235,
    // nearest gives the even 1234. Comma and point are both accepted as separators.
    const Case cases[] = {
        {"12.345", true, 1235}, {"12.345", false, 1234}, {"12,34", true, 1234}, {"1.10", true, 110},
        {"-3.5", true, -350},  {"0", true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.upward ? " upward" : " nearest"));
        platform::ScopedEuroRounding mode(c.upward);
        EXPECT_EQ(job_rate_from_text(c.text), c.expected);
    }
    // Text that is no number gives no value instead of 0, so the caller can tell it from a real
    // zero rate.
    EXPECT_EQ(job_rate_from_text("abc"), std::nullopt);
    EXPECT_EQ(job_rate_from_text("1e12"), std::nullopt); // beyond 32 bits
    // The sign has to survive although the whole part is 0.
    EXPECT_EQ(job_rate_text(-1), "-0.01");
}

TEST_F(CostKeysTest, MalformedNumbersTakeTheirDefaultsAndAreNamed)
{
    // A rate in force before the reading. The malformed JobRate must give the default 4200 and not
    // leave this 500.
    kosztorysy_projektu.stawka_rg = 500;
    // Valid and malformed values are mixed: CorM and zR are read as given although their
    // neighbours fail. An empty CorS counts as malformed, 300 is refused as VAT, and 3 is refused
    // as a calculation mode.
    write_text("bad.ini", "[calc]\r\nJobRate=x\r\nCorM=1,5\r\nCorS=\r\nkpR=abc\r\nvat=300\r\n"
                          "CalculationMode=3\r\nzR=2.5\r\n");
    ASSERT_TRUE(czytaj_opcje(path("bad.ini"), "opcje"));
    const kosztorysy &k = kosztorysy_projektu;
    EXPECT_EQ(k.stawka_rg, 4200); // the shipped parameters are the keys' defaults
    EXPECT_EQ(k.wsp_m, 1.5);
    EXPECT_EQ(k.wsp_s, 1.0);
    EXPECT_EQ(k.stawki.n_kpR, 65.0);
    EXPECT_EQ(k.stawki.n_vat, 23);
    EXPECT_EQ(k.metoda_obliczen, 1);
    EXPECT_EQ(k.stawki.n_zR, 2.5);
    const QStringList shown = warnings();
    // All the refusals share one message, which names the keys together instead of warning once
    // for each.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("calc/JobRate, calc/CorS, calc/kpR")) << shown[0].toStdString();
}

// With the flag off the parameters belong to each estimate, mode "koszt"; with it on they belong
// to the project, mode "plik". The general options carry them either way, and "lang" does not.
TEST_F(CostKeysTest, ParametersTravelWithTheProjectOrWithEachEstimateByTheFlag)
{
    struct Case {
        bool flag;
        const char *mode;
        bool read_and_written;
    };
    const Case cases[] = {
        {false, "koszt", true}, {true, "koszt", false}, {false, "plik", false}, {true, "plik", true},
        {false, "opcje", true}, {true, "opcje", true},  {false, "lang", false},
    };
    write_text("p.ini", "[calc]\r\nJobRate=40\r\nvat=8\r\nkind=k\r\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.flag ? " flag on" : " flag off"));
        // After the reset the rate and VAT are 0. A mode that does not take part must leave them
        // so, without applying even the defaults, which would give 4200 and 23. The flag is set
        // after the reset because the reset would clear it.
        reset_kosztorysy_projektu();
        kosztorysy_projektu.parametry_w_projekcie = c.flag;
        ASSERT_TRUE(czytaj_opcje(path("p.ini"), c.mode));
        EXPECT_EQ(kosztorysy_projektu.stawka_rg, c.read_and_written ? 4000 : 0);
        EXPECT_EQ(kosztorysy_projektu.stawki.n_vat, c.read_and_written ? 8 : 0);

        QStringList lines;
        // The "lang" mode is only tried for reading. Its list stays empty, so the check below
        // still holds.
        if (QString(c.mode) != "lang")
            ASSERT_TRUE(zapisz_opcje_ll(path("out.ini"), c.mode, lines));
        EXPECT_EQ(lines.contains("vat=8"), c.read_and_written) << lines.join("|").toStdString();
    }
}

// The flag is latched earlier in the same reading than the parameters are judged, so a
// project that switches it on has its own parameters read at once.
TEST_F(CostKeysTest, AProjectThatSwitchesTheFlagOnHasItsParametersReadAtOnce)
{
    write_text("p.trs", "[calc]\r\nSaveCalcParamsInTRS=1\r\nJobRate=12.5\r\nCorM=2\r\n");
    ASSERT_TRUE(czytaj_opcje(path("p.trs"), "plik"));
    EXPECT_TRUE(kosztorysy_projektu.parametry_w_projekcie);
    EXPECT_EQ(kosztorysy_projektu.stawka_rg, 1250);
    EXPECT_EQ(kosztorysy_projektu.wsp_m, 2.0);

    // The flag has to be written along with the parameters, otherwise the next reading of the
    // project would skip them. 12.5 was stored as 1250 hundredths and comes out as 12.50.
    QStringList lines;
    ASSERT_TRUE(zapisz_opcje_ll(path("p.trs"), "plik", lines));
    EXPECT_TRUE(lines.contains("SaveCalcParamsInTRS=1"));
    EXPECT_TRUE(lines.contains("JobRate=12.50"));
}

// Reading 1 switches the flag on, but reading 0 later does not switch it off. The order of the
// three readings matters: the estimate file is tried while the flag is still off, to show that it
// has no effect.
TEST_F(CostKeysTest, TheFlagOnlyEverSwitchesOnAndAnEstimateFileDoesNotTouchIt)
{
    write_text("on.ini", "[calc]\r\nSaveCalcParamsInTRS=1\r\n");
    write_text("off.ini", "[calc]\r\nSaveCalcParamsInTRS=0\r\n");

    ASSERT_TRUE(czytaj_opcje(path("on.ini"), "koszt"));
    EXPECT_FALSE(kosztorysy_projektu.parametry_w_projekcie);
    ASSERT_TRUE(czytaj_opcje(path("on.ini"), "opcje"));
    EXPECT_TRUE(kosztorysy_projektu.parametry_w_projekcie);
    ASSERT_TRUE(czytaj_opcje(path("off.ini"), "opcje"));
    EXPECT_TRUE(kosztorysy_projektu.parametry_w_projekcie);
}

TEST_F(CostKeysTest, KeyByKeyCostSaveWritesTheFileKeysOnlyAndKeepsTheRest)
{
    // JobRate differs from the 23.45 that fill_costs sets, so an unwanted write of the parameters
    // would be seen.
    write_text("s.ini", "[calc]\r\ncatalog=/old.rms\r\nJobRate=99\r\n[inne]\r\nwindow_pos_x=5\r\n");
    fill_costs();
    ASSERT_TRUE(zapisz_opcje(path("s.ini"), "opcje_koszt"));
    const platform::IniDocument ini = document("s.ini");
    EXPECT_EQ(ini.value("calc", "catalog"), "/c/ceny.rms");
    EXPECT_EQ(ini.value("calc", "template"), "/c/schemat ą.ini");
    EXPECT_EQ(ini.value("calc", "print_OnlyActiveTab"), "1");
    EXPECT_EQ(ini.value("calc", "JobRate"), "99");
    EXPECT_EQ(ini.value("inne", "window_pos_x"), "5");
}

TEST_F(CostKeysTest, SummariesAreWrittenWithRunningNumbersAndOnlyWhenNotEmpty)
{
    // Makes one summary row. The two lists filled below treat the quantity differently, so it is
    // given for each item.
    auto item = [](int indeks, int unit, const char *name, uint32_t price, double quantity) {
        koszt_material m;
        m.mat.indeks = indeks;
        m.mat.jednostka = static_cast<uint8_t>(unit);
        m.mat.nazwa = name;
        m.mat.ilosc = quantity;
        m.cena = price;
        return m;
    };
    kosztorysy &k = kosztorysy_projektu;
    // Labour rows are written whatever their quantity, so both appear, numbered 0 and 1. In the
    // material list the pipe with quantity 0 is skipped, and the elbow becomes row 0, since
    // numbers are given to written rows only.
    k.zestawienie_r = {item(4, 1, "robocizna", 2500, 0.0), item(7, 2, "brygada", 100, 3.0)};
    k.lista_m = {item(1, 3, "rura", 990, 0.0), item(2, 3, "kolano", 45, 2.0)};

    QStringList lines;
    ASSERT_TRUE(zapisz_opcje_ll(path("s.ini"), "opcje", lines));
    const QString sep = QString(QChar(0x00A4));
    const qsizetype r = lines.indexOf("[calc_r]");
    // Without this check a missing section would give -1, and the next line would look at the
    // first line of the list instead.
    ASSERT_GE(r, 0);
    // A row is index, unit, name and price, joined by the character U+00A4; the quantity is not
    // stored.
    EXPECT_EQ(lines[r + 1], "0=4" + sep + "1" + sep + "robocizna" + sep + "2500");
    EXPECT_EQ(lines[r + 2], "1=7" + sep + "2" + sep + "brygada" + sep + "100");
    const qsizetype m = lines.indexOf("[calc_m]");
    ASSERT_GE(m, 0);
    EXPECT_EQ(lines[m + 1], "0=2" + sep + "3" + sep + "kolano" + sep + "45");
    EXPECT_FALSE(lines.contains("[calc_s]"));

    // An update leaves no row of an earlier, longer summary behind.
    write_text("u.ini", "[calc_r]\r\n0=a\r\n1=b\r\n2=c\r\n[calc_s]\r\n0=old\r\n");
    // One row is left, so the update must delete rows 1 and 2 of the file, and the whole [calc_s]
    // section because that summary is empty.
    k.zestawienie_r.pop_back();
    ASSERT_TRUE(zapisz_opcje(path("u.ini"), "opcje"));
    const platform::IniDocument ini = document("u.ini");
    EXPECT_EQ(ini.keys("calc_r"), QStringList({"0"}));
    EXPECT_FALSE(ini.has_section("calc_s"));

    // Nor does the options window's save, which writes the settings whole: an empty
    // summary left the rows of the file's earlier one.
    write_text("w.ini", "[calc_r]\r\n0=a\r\n1=b\r\n[inne]\r\nwindow_pos_x=5\r\n");
    k.zestawienie_r.clear();
    ASSERT_TRUE(zapisz_opcje_do_pliku(path("w.ini"), "opcje"));
    const platform::IniDocument whole = document("w.ini");
    EXPECT_FALSE(whole.has_section("calc_r"));
    EXPECT_EQ(whole.value("inne", "window_pos_x"), "5");
}
