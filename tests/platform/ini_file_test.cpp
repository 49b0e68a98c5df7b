/*
 * Puts settings files on disk in a temporary folder and checks how they are probed, read, written
 * whole and updated key by key. Tests go through the fixture to create input, call the ini
 * functions on its path, then compare the raw bytes or the document read back. A whole write picks
 * its own form (UTF-8 with a mark, CRLF and the utf key), while a key update has to keep the
 * encoding, order and line breaks it finds.
 */
#include "qt_gtest_printers.h"

#include "platform/cp1250.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {
// gtest builds a new fixture object for each test, so each has a folder of its own and the same
// file name in two tests can't clash. The folder goes away with the object.
class IniFileTest : public testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QString write(const QString &name, const QByteArray &bytes) const
    {
        // Opened without the Text flag, so line breaks reach the disk as given. The local QFile
        // closes on return, which flushes the bytes before the caller reads the file.
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }
    // The file must be readable, because the result is dereferenced at once. Callers first assert
    // that the write or update succeeded.
    QByteArray bytes_of(const QString &file) const { return *read_file_bytes(file); }

    QTemporaryDir dir;
};
} // namespace

TEST_F(IniFileTest, EncodingProbeReadsFormatUtfFirst)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        TextEncoding encoding;
    };
    // The same text in both encodings: "ąż" is B9 BF in windows-1250 and C4 85 C5 BC in UTF-8, so
    // a wrong choice spoils the value as well as the encoding field.
    const QByteArray ansi_body = encode_cp1250(QStringLiteral("[inne]\r\nnazwa=Wąż\r\n"));
    const QByteArray utf8_body = QStringLiteral("[inne]\r\nnazwa=Wąż\r\n").toUtf8();
    // A mark decides even without the key, and the key decides without a mark. With utf=0 first
    // and utf=1 in a later [FORMAT], the later one wins, as for other repeated keys.
    const Case cases[] = {
        {"windows-1250 without the key", ansi_body, TextEncoding::Ansi},
        {"windows-1250 with utf=0", "[format]\r\nutf=0\r\n" + ansi_body, TextEncoding::Ansi},
        {"utf=1 without a mark", "[format]\r\nutf=1\r\n" + utf8_body, TextEncoding::Utf8},
        {"utf=1 in a later [FORMAT], spaced", "[format]\nutf=0\n" + utf8_body + "[FORMAT]\nUTF = 1\n",
         TextEncoding::Utf8},
        {"mark and utf=1", "\xEF\xBB\xBF[format]\r\nutf=1\r\n" + utf8_body, TextEncoding::Utf8},
        {"mark without the key", "\xEF\xBB\xBF" + utf8_body, TextEncoding::Utf8},
        {"utf-16 with a mark",
         encode_with_bom(QStringLiteral("[inne]\r\nnazwa=Wąż\r\n"), TextEncoding::Utf16Le, true),
         TextEncoding::Utf16Le},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile file = read_ini_file(write("probe.ini", c.bytes));
        EXPECT_TRUE(file.exists);
        EXPECT_EQ(file.encoding, c.encoding);
        EXPECT_EQ(file.document.value("inne", "nazwa"), QStringLiteral("Wąż"));
    }
}

TEST_F(IniFileTest, MissingFileReadsAsEmpty)
{
    const IniFile file = read_ini_file(path("nofile.ini"));
    // A missing file is told apart by this flag alone; its document can still be asked for values
    // and gives the caller's default.
    EXPECT_FALSE(file.exists);
    EXPECT_EQ(file.document.value("inne", "zero", "default"), QStringLiteral("default"));
}

TEST_F(IniFileTest, WholeWriteIsUtf8WithMarkCrLfAndUtfKey)
{
    IniDocument doc;
    doc.set_value("inne", "nazwa", QStringLiteral("Łódź ¤ ţ"));
    ASSERT_TRUE(write_ini_file(path("out.ini"), doc));
    const QByteArray bytes = bytes_of(path("out.ini"));
    // The caller's section comes first after the mark; the [format] section that the document
    // lacked is added behind it.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF[inne]\r\nnazwa="));
    EXPECT_TRUE(bytes.contains("\r\n[format]\r\nutf=1\r\n"));
    // In CRLF a blank line between sections reads \r\n\r\n, so two \n side by side would mean a
    // bare line feed was written.
    EXPECT_FALSE(bytes.contains("\n\n"));
    const IniFile back = read_ini_file(path("out.ini"));
    EXPECT_EQ(back.encoding, TextEncoding::Utf8);
    EXPECT_EQ(back.document.value("inne", "nazwa"), QStringLiteral("Łódź ¤ ţ"));
}

TEST_F(IniFileTest, FailedWriteReportsAndLeavesNoFile)
{
    // A plain file stands where the path needs a folder, so the write fails whatever rights the
    // user running the test has.
    write("blocker", "a file, not a folder");
    QString error;
    EXPECT_FALSE(write_ini_file(path("blocker/settings.ini"), IniDocument(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(IniFileTest, KeyUpdateKeepsAnsiEncodingOrderCommentsAndLineBreaks)
{
    const QString file = write("ansi.ini", encode_cp1250(QStringLiteral("; settings\n"
                                                                         "[inne]\n"
                                                                         "zero=0\n"
                                                                         "nazwa=stara\n"
                                                                         "\n"
                                                                         "[linie]\n"
                                                                         "l1=x\n")));
    // Covers the places a key can go: an existing line keeps its spelling "nazwa", a new key lands
    // before the blank line that ends its section, and an unknown section goes to the end of the
    // file.
    ASSERT_TRUE(update_ini_keys(file, {{"INNE", "Nazwa", QStringLiteral("Łódź")},
                                       {"inne", "nowy", "1"},
                                       {"kolory", "tlo", "clWhite"},
                                       {"linie", "l2", QStringLiteral("€ and 中")}}));
    // In windows-1250 € is 80, while 中 has no code and becomes "?". The literal is split before
    // "d" because the \xF3 escape would otherwise take that letter as another hex digit.
    EXPECT_EQ(bytes_of(file), QByteArray("; settings\n"
                                         "[inne]\n"
                                         "zero=0\n"
                                         "nazwa=\xA3\xF3" "d\x9F\n"
                                         "nowy=1\n"
                                         "\n"
                                         "[linie]\n"
                                         "l1=x\n"
                                         "l2=\x80 and ?\n"
                                         "[kolory]\n"
                                         "tlo=clWhite\n"));
}

TEST_F(IniFileTest, KeyUpdateKeepsUtf8MarkAndUpdatesTheWinningLine)
{
    // Both [a] sections read as one and the later k wins, so the update must change the line under
    // [A]; a change to the first would not show on reading. The last line has no line break and
    // must not gain one.
    const QString file = write("utf.ini", "\xEF\xBB\xBF[format]\r\nutf=1\r\n[a]\r\nk=1\r\n[A]\r\nk=2\r\nlast=x");
    ASSERT_TRUE(update_ini_keys(file, {{"a", "k", QStringLiteral("ż")}}));
    EXPECT_EQ(bytes_of(file), QByteArray("\xEF\xBB\xBF[format]\r\nutf=1\r\n[a]\r\nk=1\r\n[A]\r\nk=\xC5\xBC\r\nlast=x"));
    EXPECT_EQ(read_ini_file(file).document.value("a", "k"), QStringLiteral("ż"));
}

TEST_F(IniFileTest, KeyUpdateCreatesMissingFiles)
{
    // Without an encoding argument a new file is windows-1250 with neither mark nor utf key. Asked
    // for UTF-8, it gets both, with [format] ahead of the new section.
    ASSERT_TRUE(update_ini_keys(path("new_ansi.tso"), {{"obiekt", "nazwa", QStringLiteral("Studnia ł")}}));
    EXPECT_EQ(bytes_of(path("new_ansi.tso")), QByteArray("[obiekt]\r\nnazwa=Studnia \xB3\r\n"));
    ASSERT_TRUE(update_ini_keys(path("new_utf.ini"), {{"x", "y", "z"}}, nullptr, TextEncoding::Utf8));
    EXPECT_EQ(bytes_of(path("new_utf.ini")), QByteArray("\xEF\xBB\xBF[format]\r\nutf=1\r\n[x]\r\ny=z\r\n"));
}

TEST_F(IniFileTest, UnreadableFileIsLeftAlone)
{
    // A folder under the file's name exists but can't be read as a file, so the update must report
    // an error and not take the path for a missing file to create.
    QDir(dir.path()).mkdir("folder.ini");
    QString error;
    EXPECT_FALSE(update_ini_keys(path("folder.ini"), {{"a", "b", "c"}}, &error));
    EXPECT_FALSE(error.isEmpty());
}
