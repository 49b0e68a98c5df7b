/*
 * Checks the file helpers against real files in a temporary directory: reading and writing ini
 * keys, shortening paths for display, file sizes, backup copies and the test whether a file can be
 * used. Tests write exact bytes, call a helper, then compare its return value and often the bytes
 * left on disk. File age is set through the modification time instead of waiting. Where a helper
 * talks to the user or asks whether a file is held, scoped fakes record the messages and supply
 * the answer.
 */
#include "qt_gtest_printers.h"

#include "core/helpers/file_helpers.h"
#include "platform/cp1250.h"
#include "platform/file_access.h"
#include "platform/ui.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// GoogleTest builds a new fixture for each test, so each one starts with its own empty directory,
// deleted with the fixture.
class FileHelpers : public testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The file is closed when f goes out of scope on return, so the caller finds all bytes on
        // disk.
        return path(name);
    }
    QByteArray bytes_of(const QString &file) const
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    void age(const QString &file, int days) const
    {
        // ASSERT_TRUE needs a function returning void; the helpers that return a value use
        // EXPECT_TRUE.
        ASSERT_TRUE(platform::set_file_modification_time(file, QDateTime::currentDateTime().addDays(-days)));
    }

    QTemporaryDir dir;
};
} // namespace

TEST_F(FileHelpers, CzytajZapiszIniHonoursTheFilesEncoding)
{
    const QString ansi = write("polski.lng", platform::encode_cp1250(QStringLiteral(
                                                 "[msg]\r\nmsg_zapis=Czy zapisać bieżące dane?\r\npusty=\r\n")));
    // Section and key are found regardless of case.
    EXPECT_EQ(czytaj_zapisz_ini(ansi, "MSG", "Msg_Zapis", "r", "x"), QStringLiteral("Czy zapisać bieżące dane?"));
    // A key present with an empty value gives the empty string; the default is for a missing key
    // or file.
    EXPECT_EQ(czytaj_zapisz_ini(ansi, "msg", "pusty", "r", "domyślny"), QString(""));
    EXPECT_EQ(czytaj_zapisz_ini(ansi, "msg", "brak", "r", "domyślny"), QStringLiteral("domyślny"));
    EXPECT_EQ(czytaj_zapisz_ini(path("missing.lng"), "msg", "brak", "r", "d"), QStringLiteral("d"));

    // The utf=1 entry under [format] marks the file as UTF-8; the file above lacks it and is read
    // as CP1250.
    const QString utf = write("english.lng", QStringLiteral("[format]\nutf=1\n[msg]\nmsg_zapis=Zażółć\n").toUtf8());
    EXPECT_EQ(czytaj_zapisz_ini(utf, "msg", "msg_zapis", "r", ""), QStringLiteral("Zażółć"));

    // Writing one key keeps the ANSI file ANSI, and the next read sees the new value.
    EXPECT_EQ(czytaj_zapisz_ini(ansi, "msg", "nowy", "w", QStringLiteral("łąka")), QStringLiteral("łąka"));
    // B3 B9 are "ł" and "ą" in CP1250; UTF-8 would need two bytes for each. The new line also
    // keeps the CRLF ending.
    EXPECT_TRUE(bytes_of(ansi).endsWith("nowy=\xB3\xB9ka\r\n"));
    EXPECT_EQ(czytaj_zapisz_ini(ansi, "msg", "nowy", "r", ""), QStringLiteral("łąka"));
}

TEST_F(FileHelpers, CzytajZapiszIniSeesAFileChangedBetweenReads)
{
    const QString file = write("a.ini", "[s]\nk=1\n");
    EXPECT_EQ(czytaj_zapisz_ini(file, "s", "k", "r", ""), QStringLiteral("1"));
    write("a.ini", "[s]\nk=2\n"); // same size, most likely the same time stamp
    // A cache checked by size and time stamp alone could still answer "1" here.
    EXPECT_EQ(czytaj_zapisz_ini(file, "s", "k", "r", ""), QStringLiteral("2"));
}

TEST_F(FileHelpers, PathDisplay)
{
    EXPECT_EQ(pokaz_nazwe_pliku("/home/ja/Projekty/Sieć.trs").text, QStringLiteral("Sieć.trs"));
    EXPECT_EQ(pokaz_nazwe_pliku("/home/ja/Projekty/Sieć.trs").hint, QStringLiteral("/home/ja/Projekty/Sieć.trs"));
    EXPECT_EQ(pokaz_nazwe_pliku("").text, "");

    EXPECT_EQ(pokaz_krotka_sciezke(""), std::nullopt);
    struct Case {
        const char *path, *shown;
    };
    // The text up to the first slash and the last name stay, and the middle becomes " ... ". A
    // closing slash is dropped, and a path without a slash is shown whole.
    const Case cases[] = {
        {"/home/ja/.config/trasomat/Trasomat.ini", "/ ... /Trasomat.ini"},
        {"home/ja/plik.ini", "home/ ... /plik.ini"},
        {"/home/ja/folder/", "/ ... /folder"},
        {"plik.ini", "plik.ini"},
    };
    for (const auto &c : cases) {
        const auto shown = pokaz_krotka_sciezke(c.path);
        ASSERT_TRUE(shown.has_value()) << c.path;
        EXPECT_EQ(shown->text, QString(c.shown));
        EXPECT_EQ(shown->hint, QString(c.path));
    }
}

TEST_F(FileHelpers, LongPathAndSize)
{
    const QString file = write("x.trs", "12345");
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // Leaves the directory and enters it again by name: for a directory "t1" this is
    // "../t1/./x.trs", which must come back absolute and without the dots.
    const QString relative = "../" + QFileInfo(dir.path()).fileName() + "/./x.trs";
    EXPECT_EQ(dluga_sciezka(relative), QFileInfo(file).absoluteFilePath());
    // The current directory belongs to the whole process, and this one is deleted when the test
    // ends.
    QDir::setCurrent(before);
    // A path that does not exist comes back unchanged, even with its "..".
    EXPECT_EQ(dluga_sciezka("missing/../y.trs"), "missing/../y.trs");
    EXPECT_EQ(rozmiar_pliku(file), 5);
    // -1 tells a missing file from an empty one, whose size is 0.
    EXPECT_EQ(rozmiar_pliku(path("missing")), -1);
}

// The copy takes the bytes the program read, not what the file holds by then: a file
// replaced after its reading never goes into it.
TEST_F(FileHelpers, KopiaZapasowaRefreshesOldOrMissingCopiesWithTheBytesRead)
{
    const QByteArray read = "new content, longer";
    const QString project = write("a.trs", read);
    const QString bak = path("a.trs.bak");
    const QString err = path("a.trs.err");

    EXPECT_TRUE(kopia_zapasowa(project, read, "bak", 2)); // no copy yet
    EXPECT_EQ(bytes_of(bak), read);
    // The copy carries the time of copying, from which its age is then counted.
    EXPECT_LE(QFileInfo(bak).lastModified().secsTo(QDateTime::currentDateTime()), 5);

    write("a.trs.bak", "old");
    // Must follow the write, which sets the modification time to now.
    age(bak, 1);
    EXPECT_FALSE(kopia_zapasowa(project, read, "bak", 2)); // young; a smaller "bak" copy stays
    EXPECT_EQ(bytes_of(bak), "old");
    // Exactly 2 days already reaches the limit of 2, so the copy is refreshed. The extension may
    // come with or without its dot.
    age(bak, 2);
    write("a.trs", "replaced after the reading");
    EXPECT_TRUE(kopia_zapasowa(project, read, ".bak", 2));
    EXPECT_EQ(bytes_of(bak), read);

    write("a.trs.err", "old");
    // For "err" the size counts as well: 3 bytes against 19 forces a refresh on the first day. The
    // next call finds equal sizes and a young copy, and does nothing.
    EXPECT_TRUE(kopia_zapasowa(project, read, "err", 4)); // young but smaller than the bytes
    EXPECT_EQ(bytes_of(err), read);
    EXPECT_FALSE(kopia_zapasowa(project, read, "err", 4));

    // The bytes alone are not enough: without the project file no copy is made.
    EXPECT_FALSE(kopia_zapasowa(path("missing.trs"), read, "bak", 2));
    EXPECT_FALSE(QFileInfo::exists(path("missing.trs.bak")));
}

TEST_F(FileHelpers, PlikDostepnyCreatesMissingFilesAndWarnsWhenHeld)
{
    platform::ScopedScriptedUi ui;
    platform::ScopedFakeFileAccess access;
    const QString drawing = path("rysunek.dxf");

    // With true as the second argument a missing file is created empty and counts as available.
    EXPECT_TRUE(plik_dostepny(drawing, true));
    EXPECT_TRUE(QFileInfo::exists(drawing));
    EXPECT_EQ(QFileInfo(drawing).size(), 0);

    access.fake.held.insert(drawing);
    // A held file is refused either way; the second argument decides whether the user is warned.
    EXPECT_FALSE(plik_dostepny(drawing, false));
    EXPECT_TRUE(ui.fake.messages.empty());
    EXPECT_FALSE(plik_dostepny(drawing, true));
    // Stops the test here if there is no message, since the next check reads element 0.
    ASSERT_EQ(ui.fake.texts("warning").size(), 1);
    EXPECT_EQ(ui.fake.texts("warning")[0],
              QStringLiteral("Plik: ") + drawing + "\njest używany przez inną aplikację.\n"
                  "Zalecane jest jej zamknięcie lub zapisanie w niej w/w pliku pod inną nazwą.");
}

TEST_F(FileHelpers, PlikDostepnyReportsAFileItCannotCreate)
{
    platform::ScopedScriptedUi ui;
    // The parent folders do not exist, so creating the file fails; this is shown as an error, not
    // as the warning used for a held file.
    EXPECT_FALSE(plik_dostepny(path("no/such/folder/rysunek.dxf"), true));
    ASSERT_EQ(ui.fake.texts("error").size(), 1);
    EXPECT_TRUE(ui.fake.texts("error")[0].startsWith("Nie można utworzyć pliku: "));
}
