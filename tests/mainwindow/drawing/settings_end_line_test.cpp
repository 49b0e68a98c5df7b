// The end line "[koniec]" of the settings file under every writer of that file: the
// options dialog's save, the other windows' key updates, the exit, the drawing unit the
// drawing remembers and the print settings.
#include "global_state_support.h"
#include "mainwindow/drawing/character_measure_support.h"

#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/options/exit_state_writer.h"
#include "files/options/settings_file_check.h"
#include "files/settings/settings_writer.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/printing/print_settings_state.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"
#include "platform/ui.h"
#include "trasomat_paths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray shipped()
{
    return platform::read_file_bytes(QStringLiteral(TRASOMAT_SOURCE_DIR "/data/trasomat.ini")).value_or(QByteArray());
}

// The shipped file without its block [drukowanie], as a file the print settings were never
// saved into.
QByteArray shipped_without_printing()
{
    QByteArray bytes = shipped();
    const qsizetype from = bytes.indexOf("[drukowanie]");
    const qsizetype to = bytes.indexOf("\n[", from) + 1;
    EXPECT_TRUE(from > 0 && to > from);
    bytes.remove(from, to - from);
    return bytes;
}

// How many line-end cuts of `bytes` (every one but the whole file) are called sound.
int silent_cuts(const QByteArray &bytes, QStringList *where)
{
    int silent = 0;
    for (qsizetype at = bytes.indexOf('\n'); at >= 0 && at + 1 < bytes.size(); at = bytes.indexOf('\n', at + 1))
        if (!settings_bytes_damage(bytes.left(at + 1))) {
            ++silent;
            *where << QString::fromUtf8(bytes.mid(at + 1, 30));
        }
    return silent;
}

class SettingsEndLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        ASSERT_TRUE(dir.isValid());
        katalog_konfiguracji = dir.path() + u'/';
    }
    static QByteArray settings() { return platform::read_file_bytes(default_settings_file()).value_or(QByteArray()); }

    QTemporaryDir dir;
    platform::ScopedScriptedUi ui;
};

// Making a drawing added [rysunek] jednostka_last after "[koniec]" of the shipped file, and
// saving the print settings into a file without [drukowanie] added that block after it;
// a file cut right after "[koniec]" then read as whole, and the added keys were lost
// without a word. Every writer now keeps the end line last, and no line-end cut of what
// it wrote reads silently.
TEST_F(SettingsEndLineTest, EveryWriterKeepsTheEndLineLastAndEveryCutOfWhatItWroteIsDamaged)
{
    const CharacterMeasure measure;
    const struct {
        const char *name;
        QByteArray before;
        std::function<bool()> write;
        const char *written; // a line the writer put into the file
    } writers[] = {
        {"the drawing's unit", shipped(),
         [&measure] {
             topcje.cb_jedn = 2;
             DrawMakeContext context;
             context.measure = &measure;
             draw_make(QStringLiteral("in"), context);
             return true;
         },
         "jednostka_last=2"},
        {"the print settings, the block there", shipped(),
         [] {
             tustawienia_wydruku.e_jedn = QStringLiteral("250");
             zapisz_ustawienia_wydruku();
             return true;
         },
         "jedn=250"},
        {"the print settings, a new block", shipped_without_printing(),
         [] {
             tustawienia_wydruku.e_ml = QStringLiteral("12");
             zapisz_ustawienia_wydruku();
             return true;
         },
         "marg_l=12"},
        {"the options dialog's save", shipped(),
         [] { return zapisz_opcje_do_pliku(default_settings_file(), QStringLiteral("opcje")); }, "[Dane_prec]"},
        {"the key updates of the options", shipped(),
         [] { return zapisz_opcje(default_settings_file(), QStringLiteral("opcje")); }, "[Dane_prec]"},
        {"the cost options", shipped(),
         [] { return zapisz_opcje(default_settings_file(), QStringLiteral("opcje_koszt")); }, "AmericanRounding="},
        {"the band switches", shipped(),
         [] { return zapisz_opcje(default_settings_file(), QStringLiteral("close")); }, "[table_content_polski]"},
        {"the exit", shipped(), [] { return write_exit_settings(ExitWindowState{}); }, "[Dane_szer]"},
    };
    for (const auto &w : writers) {
        SCOPED_TRACE(w.name);
        reset_global_state();
        katalog_konfiguracji = dir.path() + u'/';
        ASSERT_TRUE(platform::write_file_bytes(default_settings_file(), w.before));
        ASSERT_TRUE(w.write());
        const QByteArray after = settings();
        ASSERT_TRUE(after.contains(w.written)) << after.right(300).toStdString();
        EXPECT_TRUE(after.endsWith("\n[koniec]\r\n")) << after.right(120).toStdString();
        EXPECT_EQ(after.count("[koniec]"), 2) << "the announcement and the end line, once each";
        EXPECT_EQ(settings_bytes_damage(after), std::nullopt);
        QStringList where;
        EXPECT_EQ(silent_cuts(after, &where), 0) << where.join(" | ").toStdString();
        EXPECT_TRUE(ui.fake.texts("error").isEmpty()) << ui.fake.texts("error").join(" | ").toStdString();
    }
}

// A file of an earlier version, with blocks after "[koniec]", read as whole whatever was
// cut of them: 75 of 122 line-end cuts of such a file read silently. It is now damaged as
// it stands, and says why; the next writer puts the end line back last and keeps the keys.
TEST_F(SettingsEndLineTest, BlocksAfterTheEndLineAreDamagedAndTheNextWriterMendsTheFile)
{
    const QByteArray older = shipped_without_printing() +
                             "[drukowanie]\r\nmm=1\r\njedn=250\r\nmarg_l=12\r\n[rysunek]\r\njednostka_last=3\r\n";
    const auto damage = settings_bytes_damage(older);
    ASSERT_TRUE(damage.has_value());
    EXPECT_TRUE(damage->contains("[koniec]")) << damage->toStdString();
    // Of its cuts, only the one right after its end line reads as whole: it is then the
    // same as a file of this version.
    QStringList where;
    EXPECT_EQ(silent_cuts(older, &where), 1);
    EXPECT_TRUE(where.value(0).startsWith("[drukowanie]")) << where.join(" | ").toStdString();

    ASSERT_TRUE(platform::write_file_bytes(default_settings_file(), older));
    ASSERT_TRUE(write_exit_settings(ExitWindowState{}));
    const QByteArray mended = settings();
    EXPECT_EQ(settings_bytes_damage(mended), std::nullopt);
    EXPECT_TRUE(mended.endsWith("\n[koniec]\r\n"));
    const platform::IniDocument read = platform::parse_ini_bytes(mended).document;
    EXPECT_EQ(read.value("rysunek", "jednostka_last", ""), "3");
    EXPECT_EQ(read.value("drukowanie", "marg_l", ""), "12");
}

// The writers that ask nothing used to leave a cut file as cut; putting the end line
// last they would make it look whole, so that neither the next start nor the exit told of
// what was lost. They leave a damaged file damaged; the exit, after the user's Yes, mends
// it.
TEST_F(SettingsEndLineTest, TheWritersThatAskNothingLeaveADamagedFileDamaged)
{
    const QByteArray whole = shipped();
    const QByteArray cut = whole.left(whole.indexOf("[font]"));
    const CharacterMeasure measure;
    ASSERT_TRUE(platform::write_file_bytes(default_settings_file(), cut));
    DrawMakeContext context;
    context.measure = &measure;
    draw_make(QStringLiteral("in"), context);
    zapisz_ustawienia_wydruku();
    const QByteArray after = settings();
    EXPECT_TRUE(after.contains("jednostka_last=") && after.contains("printtofile="));
    EXPECT_TRUE(settings_bytes_damage(after).has_value());
    ui.fake.answers = {platform::Answer::Yes};
    ASSERT_TRUE(exit_settings_confirmed(default_settings_file()));
    ASSERT_TRUE(write_exit_settings(ExitWindowState{}));
    EXPECT_TRUE(settings().endsWith("\n[koniec]\r\n"));
    EXPECT_TRUE(settings_bytes_damage(settings()).has_value()) << "still without [font]";
}

// A block named like the end line that holds keys (a file someone else wrote) keeps them
// when a writer moves the end line last: they used to fall into the block before it.
TEST_F(SettingsEndLineTest, AnEndLineBlockWithKeysKeepsThem)
{
    ASSERT_TRUE(platform::write_file_bytes(default_settings_file(),
                                           "[inne]\r\nfirma=Wod-Kan\r\n[koniec]\r\nnotatka=moja\r\n[font]\r\ndir=x\r\n"));
    ASSERT_TRUE(write_exit_settings(ExitWindowState{}));
    const QByteArray after = settings();
    EXPECT_TRUE(after.endsWith("\n[koniec]\r\n"));
    const platform::IniDocument read = platform::parse_ini_bytes(after).document;
    EXPECT_EQ(read.value("koniec", "notatka", ""), "moja");
    EXPECT_FALSE(read.has_key("inne", "notatka"));
    EXPECT_EQ(read.value("inne", "firma", ""), "Wod-Kan");
}

// The end line counts only as the file's last line: blank lines may follow it, and an
// announcement with the end line elsewhere, or none, is no whole file.
TEST_F(SettingsEndLineTest, OnlyAnEndLineAtTheEndMakesAnAnnouncingFileWhole)
{
    const QByteArray head = "[format]\r\nends_with=[koniec]\r\n[inne]\r\nfirma=Wod-Kan\r\n";
    const struct {
        const char *name;
        QByteArray bytes;
        bool damaged;
    } cases[] = {
        {"end line last", head + "[koniec]\r\n", false},
        {"blank lines after it", head + "[koniec]\r\n\r\n  \r\n", false},
        {"with blanks around", head + "  [Koniec] \r\n", false},
        {"no end line", head, true},
        {"a key after it", head + "[koniec]\r\nfirma=X\r\n", true},
        {"a block after it", head + "[koniec]\r\n[rysunek]\r\n", true},
        {"a comment after it", head + "[koniec]\r\n; later\r\n", true},
        {"not announced, no end line", "[inne]\r\nfirma=Wod-Kan\r\n", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(settings_bytes_damage(c.bytes).has_value(), c.damaged);
    }
}

} // namespace
