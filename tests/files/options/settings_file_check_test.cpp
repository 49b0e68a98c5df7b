#include "trasomat_paths.h"
#include "files/settings/settings_test_support.h"

#include "core/state/folders.h"
#include "files/options/exit_state_writer.h"
#include "files/options/settings_file_check.h"
#include "files/settings/settings_writer.h"
#include "platform/text_file.h"

#include <QFile>

namespace {

class SettingsFileCheckTest : public SettingsTest {
protected:
    static QByteArray shipped()
    {
        return platform::read_file_bytes(QStringLiteral(TRASOMAT_SOURCE_DIR "/data/trasomat.ini")).value_or(QByteArray());
    }
    // The shipped file after a normal exit has written its keys into it.
    QByteArray after_an_exit() const
    {
        const QString file = default_settings_file();
        EXPECT_TRUE(platform::write_file_bytes(file, shipped()));
        EXPECT_TRUE(write_exit_settings(ExitWindowState{}));
        return platform::read_file_bytes(file).value_or(QByteArray());
    }
    // `bytes` with `block` put in before its end line.
    static QByteArray with_block_before_end(const QByteArray &bytes, const QByteArray &block)
    {
        const qsizetype end = bytes.lastIndexOf("[koniec]");
        return bytes.left(end) + block + bytes.mid(end);
    }
    // `bytes` cut just before `text`.
    static QByteArray cut_before(const QByteArray &bytes, const char *text)
    {
        const qsizetype at = bytes.indexOf(text);
        EXPECT_GT(at, 0) << text;
        return bytes.left(at);
    }
};

TEST_F(SettingsFileCheckTest, CompleteFilesAreSoundAndCutOrForeignOnesAreDamaged)
{
    const QByteArray full = shipped();
    ASSERT_TRUE(full.contains("[font]"));
    const QByteArray exited = after_an_exit();
    ASSERT_TRUE(exited.contains("[Dane_szer]"));
    QByteArray lf_only = full;
    lf_only.replace("\r\n", "\n");
    const QByteArray long_line = QByteArray(1 << 20, 'a') + "\r\n";

    const struct {
        const char *name;
        QByteArray bytes;
        bool damaged;
    } cases[] = {
        {"shipped", full, false},
        {"shipped, line feeds only", lf_only, false},
        {"after an exit", exited, false},
        {"old file without [format]", "[inne]\r\nfirma=Wod-Kan\r\n", false},
        {"complete with a 1 MB value", with_block_before_end(full, "[extra]\r\nkey=" + long_line), false},
        {"a block after the end line", full + "[extra]\r\nkey=1\r\n", true},
        {"cut in the middle", full.left(full.size() / 2), true},
        {"cut at a line end before [font]", cut_before(full, "[font]"), true},
        {"cut at a line end before [linie]", cut_before(full, "[linie]"), true},
        {"cut inside a number", cut_before(full, "9\r\npro_kol"), true},
        {"after an exit, cut inside its last line", exited.chopped(3), true},
        {"cut inside a section name", cut_before(full, "utouzup]"), true},
        {"empty", QByteArray(), true},
        {"binary", QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0[inne]\r\n", 20), true},
        {"one 1 MB line", long_line, true},
        {"a 1 MB line cut", full + QByteArray(1 << 20, 'b'), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(settings_bytes_damage(c.bytes).has_value(), c.damaged);
    }
}

// A settings file cut at a line end used to read silently, inside blocks too: 83 of the 119
// line ends of the shipped file and 342 of the 368 of a file the options dialog wrote gave
// no message, and the cut right after "[inne]" set 290 lines of layers, lines and fonts to
// their defaults with no box at start and no question at exit. The writers now end the
// file with "[koniec]", announced in [format], and a file that announces it and lacks it
// is damaged.
TEST_F(SettingsFileCheckTest, NoLineEndCutOfAFileTheProgramWroteReadsSilently)
{
    const QString fresh = path("fresh.ini");
    ASSERT_TRUE(zapisz_opcje_do_pliku(fresh, QStringLiteral("opcje")));
    const QString over_shipped = path("over_shipped.ini");
    ASSERT_TRUE(platform::write_file_bytes(over_shipped, shipped()));
    ASSERT_TRUE(zapisz_opcje_do_pliku(over_shipped, QStringLiteral("opcje")));
    ASSERT_TRUE(write_exit_settings(ExitWindowState{})); // into a missing file
    const QByteArray exit_only = platform::read_file_bytes(default_settings_file()).value_or(QByteArray());
    QFile::remove(default_settings_file());
    const struct {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"shipped", shipped()},
        {"written by the options dialog", platform::read_file_bytes(fresh).value_or(QByteArray())},
        {"the shipped file saved by the options dialog", platform::read_file_bytes(over_shipped).value_or(QByteArray())},
        {"the shipped file after an exit", after_an_exit()},
        {"written by the exit alone", exit_only},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(f.bytes.contains("\n[inne]")) << f.bytes.left(300).toStdString();
        EXPECT_EQ(settings_bytes_damage(f.bytes), std::nullopt);
        EXPECT_TRUE(f.bytes.endsWith("\n[koniec]\r\n"));
        EXPECT_EQ(f.bytes.count("[koniec]\r\n"), 2) << "the announcement and the end line, once each";
        int line_ends = 0;
        for (qsizetype at = f.bytes.indexOf('\n'); at >= 0 && at + 1 < f.bytes.size(); at = f.bytes.indexOf('\n', at + 1)) {
            ++line_ends;
            EXPECT_TRUE(settings_bytes_damage(f.bytes.left(at + 1)).has_value()) << "cut after byte " << at + 1;
        }
        EXPECT_GT(line_ends, 10);
    }

    // The start's box and the exit's question, as for a file cut inside a line.
    const QByteArray after_inne = cut_before(shipped(), "podsypka=");
    ASSERT_TRUE(after_inne.endsWith("[inne]\r\n"));
    ASSERT_TRUE(platform::write_file_bytes(default_settings_file(), after_inne));
    EXPECT_TRUE(warn_if_settings_damaged(default_settings_file()));
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings()[0].contains("[koniec]")) << warnings()[0].toStdString();
    ui_.fake.answers = {platform::Answer::No};
    EXPECT_FALSE(exit_settings_confirmed(default_settings_file()));
}

// The writers keep the end line last, once, however often they write; keys the exit adds
// in a block of their own go before it, and the file's other lines stay as they stood.
TEST_F(SettingsFileCheckTest, TheWritersKeepTheEndLineLast)
{
    const QByteArray once = after_an_exit();
    ASSERT_TRUE(write_exit_settings(ExitWindowState{}));
    EXPECT_EQ(platform::read_file_bytes(default_settings_file()), once) << "a second exit changes nothing";
    EXPECT_TRUE(once.startsWith(shipped().left(shipped().indexOf("[inne]"))));
    EXPECT_TRUE(once.contains("[Dane_szer]"));
    EXPECT_LT(once.indexOf("[Dane_szer]"), once.lastIndexOf("[koniec]"));

    // An older file: the announcement goes into its [format], made first when it has none.
    ASSERT_TRUE(platform::write_file_bytes(default_settings_file(), "; own\r\n[inne]\r\nfirma=Wod-Kan\r\n"));
    ASSERT_TRUE(write_exit_settings(ExitWindowState{}));
    const QByteArray older = platform::read_file_bytes(default_settings_file()).value_or(QByteArray());
    EXPECT_TRUE(older.startsWith("; own\r\n[format]\r\nends_with=[koniec]\r\n")) << older.left(80).toStdString();
    EXPECT_TRUE(older.contains("firma=Wod-Kan"));
    EXPECT_TRUE(older.endsWith("\r\n[koniec]\r\n"));
    EXPECT_EQ(settings_bytes_damage(older), std::nullopt);

    // The other windows' key updates keep it too.
    ASSERT_TRUE(zapisz_opcje(default_settings_file(), QStringLiteral("close")));
    const QByteArray updated = platform::read_file_bytes(default_settings_file()).value_or(QByteArray());
    EXPECT_TRUE(updated.endsWith("\r\n[koniec]\r\n"));
    EXPECT_EQ(updated.count("[koniec]\r\n"), 2);
}

// What the program itself writes is complete: the options dialog's whole save, and the
// exit's keys written into a missing file.
TEST_F(SettingsFileCheckTest, TheProgramsOwnSettingsFilesAreSound)
{
    ASSERT_TRUE(zapisz_opcje_do_pliku(path("saved.ini"), QStringLiteral("opcje")));
    EXPECT_EQ(settings_file_damage(path("saved.ini")), std::nullopt);
    ASSERT_TRUE(write_exit_settings(ExitWindowState{}));
    EXPECT_EQ(settings_file_damage(default_settings_file()), std::nullopt);
    EXPECT_EQ(settings_file_damage(path("missing.ini")), std::nullopt) << "a missing file reads as the defaults";
}

TEST_F(SettingsFileCheckTest, TheWarningNamesTheFileAndWhy)
{
    // An older file, without the announcement of its end line, is judged by its blocks.
    QByteArray older = shipped();
    older.replace("ends_with=[koniec]\r\n", "");
    ASSERT_TRUE(platform::write_file_bytes(path("cut.ini"), cut_before(older, "[font]")));
    EXPECT_TRUE(warn_if_settings_damaged(path("cut.ini")));
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings()[0].contains("cut.ini"));
    EXPECT_TRUE(warnings()[0].contains("Brak bloków: [font]")) << warnings()[0].toStdString();
    EXPECT_FALSE(warn_if_settings_damaged(path("missing.ini")));
    EXPECT_EQ(warnings().size(), 1);
}

// A settings file cut in half used to be read silently, its values taking their defaults,
// and the exit wrote them back: the user's company name and automatic options were gone
// for good. The exit now writes into a damaged file only after the user's Yes.
TEST_F(SettingsFileCheckTest, TheExitWritesIntoADamagedFileOnlyAfterAYes)
{
    const QByteArray cut = shipped().left(shipped().size() / 2);
    for (const platform::Answer answer : {platform::Answer::No, platform::Answer::Yes}) {
        SCOPED_TRACE(int(answer));
        ASSERT_TRUE(platform::write_file_bytes(default_settings_file(), cut));
        ui_.fake.answers = {answer};
        const bool confirmed = exit_settings_confirmed(default_settings_file());
        EXPECT_EQ(confirmed, answer == platform::Answer::Yes);
        EXPECT_TRUE(ui_.fake.texts("ask").back().contains("trasomat.ini"));
        EXPECT_EQ(platform::read_file_bytes(default_settings_file()), cut) << "asking writes nothing";
    }
    ASSERT_TRUE(platform::write_file_bytes(default_settings_file(), shipped()));
    const auto asked = ui_.fake.texts("ask").size();
    EXPECT_TRUE(exit_settings_confirmed(default_settings_file()));
    EXPECT_EQ(ui_.fake.texts("ask").size(), asked) << "a sound file is not asked about";
}

} // namespace
