// The estimate options: the ignored-items file, the fields shown and taken back, saving
// the cost options, and the file buttons.
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "costs/cost_fixture_support.h"
#include "costs/tkosztorysoptions_state.h"
#include "platform/cp1250.h"
#include "platform/profile_file.h"
#include "platform/shell.h"
#include "platform/text_file.h"
#include "qt_gtest_printers.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Exercises the estimate options in tKosztorysOptions with the configuration folder pointed at a
// temporary one. FormShow hands out the options as a separate set of fields; b_OKClick takes such
// a set into the project and b_SaveClick also writes it to the settings file. The ignored items
// are a list in memory with its own text file, ignored.txt, read and written by separate calls.
// The file buttons go through a fake file dialog and a fake shell.
class KosztorysOptions : public CostTest {
protected:
    // The slash is needed because file names are appended directly to the folder.
    KosztorysOptions() { katalog_konfiguracji = dir.path() + "/"; }
    QString config(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(KosztorysOptions, IgnoredItemsRoundTripInWindows1250WithCrLf)
{
    tKosztorysOptions.m_IgnoredList = {QString::fromUtf8("rura żeliwna fi150"), "Studnia DN1000"};
    ASSERT_TRUE(tKosztorysOptions.zapisz_zignorowane());
    const auto bytes = platform::read_file_bytes(config("ignored.txt"));
    ASSERT_TRUE(bytes);
    // Every line ends with CR LF, the last one too, and ż takes a single byte in Windows-1250.
    EXPECT_EQ(*bytes, platform::encode_cp1250(QString::fromUtf8("rura żeliwna fi150\r\nStudnia DN1000\r\n")));

    // Cleared first, so that the lines compared below can only come from the file.
    tKosztorysOptions.m_IgnoredList.clear();
    tKosztorysOptions.wczytaj_zignorowane();
    EXPECT_EQ(tKosztorysOptions.m_IgnoredList, (QStringList{QString::fromUtf8("rura żeliwna fi150"), "Studnia DN1000"}));
    // The match ignores letter case but needs the whole line: "Studnia" alone does not match
    // "Studnia DN1000".
    EXPECT_TRUE(tKosztorysOptions.czy_zignorowana("studnia dn1000"));
    EXPECT_FALSE(tKosztorysOptions.czy_zignorowana("Studnia"));
}

TEST_F(KosztorysOptions, AMissingFileGivesAnEmptyListAndExitCreatesIt)
{
    // Reading replaces the list, so this entry has to vanish even though there is no file to read.
    tKosztorysOptions.m_IgnoredList = {"old"};
    tKosztorysOptions.wczytaj_zignorowane();
    EXPECT_TRUE(tKosztorysOptions.m_IgnoredList.isEmpty());
    tKosztorysOptions.dodaj_zignorowana("K1");
    // Differs from K1 only in letter case, so it is not added and the first spelling is the one
    // written.
    tKosztorysOptions.dodaj_zignorowana("k1");
    ASSERT_TRUE(tKosztorysOptions.zapisz_zignorowane());
    EXPECT_EQ(platform::read_file_bytes(config("ignored.txt")).value_or("?"), QByteArray("K1\r\n"));
}

TEST_F(KosztorysOptions, AFailedWriteOfTheIgnoredListIsReported)
{
    // The folder does not exist and is not created by the write, so the save fails and the error
    // names the file.
    katalog_konfiguracji = dir.path() + "/missing/folder/";
    tKosztorysOptions.m_IgnoredList = {"K1"};
    EXPECT_FALSE(tKosztorysOptions.zapisz_zignorowane());
    ASSERT_EQ(ui.fake.texts("error").size(), 1);
    EXPECT_TRUE(ui.fake.texts("error")[0].contains("ignored.txt"));
}

TEST_F(KosztorysOptions, OkTakesTheFieldsAndCancelLeavesEverything)
{
    kosztorysy &k = kosztorysy_projektu;
    k.plik_biblioteki = config("knrw.ini");
    k.numeracja_ciagla = true;
    tKosztorysOptions.m_IgnoredList = {"A"};
    // The fields are a copy of the options. Changing them has no effect until b_OKClick receives
    // them, which is why dropping them is enough for a cancel.
    KosztorysOptionsFields f = tKosztorysOptions.FormShow();
    EXPECT_TRUE(f.cb_ContinuousPosNumbering);
    EXPECT_FALSE(f.cb_OnlyActiveTab);
    EXPECT_EQ(f.e_CalcLibrary, config("knrw.ini"));
    EXPECT_EQ(f.m_IgnoredList, QStringList{"A"});

    // Cancel: the fields are dropped, nothing is taken.
    f.cb_ContinuousPosNumbering = false;
    EXPECT_EQ(tKosztorysOptions.FormShow().cb_ContinuousPosNumbering, true);

    // Loading a file that does not exist yet gives an empty profile to fill and save.
    platform::ProfileFile library = platform::ProfileFile::load(config("other.ini"));
    library.write("K1", "opis", "Wykop");
    ASSERT_TRUE(library.save(config("other.ini")));
    f.cb_OnlyActiveTab = true;
    f.cb_RoundingCorrection = true;
    f.cb_IgnoredPositionMessages = true;
    f.e_CalcTemplate = config("scheme.ini");
    f.e_CalcLibrary = config("other.ini");
    f.e_Catalog = config("c.rms");
    f.m_IgnoredList = {"A", "B"};
    tKosztorysOptions.b_OKClick(f);
    // Every field must survive the way into the options and back out again.
    EXPECT_EQ(tKosztorysOptions.FormShow(), f);
    EXPECT_TRUE(k.tylko_aktywny);
    EXPECT_FALSE(k.numeracja_ciagla);
    EXPECT_EQ(k.szablon_kosztorysu, config("scheme.ini"));
    ASSERT_EQ(biblioteka_knr.size(), 1u); // the library is read again from the new file
    EXPECT_EQ(biblioteka_knr[0].klucz, "K1");
    EXPECT_TRUE(tKosztorysOptions.czy_zignorowana("b"));
}

TEST_F(KosztorysOptions, SaveWritesTheCostOptionsIntoTheProjectsOwnSettingsFile)
{
    const QString bound = config("projekt.ini");
    // Binds the project to its own settings file, so the save must go there and leave the default
    // settings file uncreated.
    biezacy_projekt.plik_ustawien = bound;
    KosztorysOptionsFields f = tKosztorysOptions.FormShow();
    f.cb_ContinuousPosNumbering = true;
    f.e_CalcLibrary = config("moja.ini");
    // The changed fields are passed straight to the save, without pressing OK first, and still
    // have to reach the file.
    ASSERT_TRUE(tKosztorysOptions.b_SaveClick(f));
    const platform::ProfileFile saved = platform::ProfileFile::load(bound);
    EXPECT_EQ(saved.read("calc", "ContinuousPosNumbering").value_or("?"), "1");
    EXPECT_EQ(saved.read("calc", "library").value_or("?"), config("moja.ini"));
    EXPECT_FALSE(QFile::exists(default_settings_file()));
}

TEST_F(KosztorysOptions, AChosenFileIsTakenOnlyWhenItExists)
{
    ASSERT_TRUE(platform::write_file_bytes(config("knrw.ini"), "[K]\r\n"));
    // The choices are used up in order: an existing file, a missing one and a cancelled dialog.
    // Only the first gives a path, the other two an empty string.
    ui.fake.file_choices = {config("knrw.ini"), config("none.ini"), ""};
    EXPECT_EQ(TtKosztorysOptionsState::wybierz_plik(), config("knrw.ini"));
    EXPECT_EQ(TtKosztorysOptionsState::wybierz_plik(), QString());
    EXPECT_EQ(TtKosztorysOptionsState::wybierz_plik(), QString());
}

TEST_F(KosztorysOptions, TheEditButtonOpensAnExistingFileInTheTextEditor)
{
    // Must be in place before the button is used: it records the request instead of starting an
    // editor.
    platform::ScopedFakeShell shell;
    ASSERT_TRUE(platform::write_file_bytes(config("knrw.ini"), "[K]\r\n"));
    EXPECT_TRUE(TtKosztorysOptionsState::edytuj_plik(config("knrw.ini")));
    EXPECT_FALSE(TtKosztorysOptionsState::edytuj_plik(config("none.ini")));
    EXPECT_FALSE(TtKosztorysOptionsState::edytuj_plik(QString()));
    // One request for three calls: a missing file and an empty path are turned down before the
    // shell is reached.
    EXPECT_EQ(shell.fake.requests, QStringList{"edit:" + config("knrw.ini")});
}

} // namespace
