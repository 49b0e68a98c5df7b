/*
 * Runs install_shipped_data against temporary configuration folders and compares the results byte
 * for byte with the shipped folder. The first test starts from a folder that does not exist yet,
 * the second from folders that already hold some files. Together they pin down two rules: cost and
 * settings files are decided one by one, while templates are decided for the folder as a whole.
 */
#include "mainwindow/startup/shipped_data.h"

#include "qt_gtest_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString shipped() { return shipped_data_folder(QStringLiteral("/nonexistent")); }

// Gives an empty array both for an empty file and for one that cannot be opened, so equality alone
// does not prove that a file exists.
QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QFile does not create parent folders, hence the mkpath. A failed ASSERT_TRUE leaves only this
// helper, not the calling test. The data is flushed and the file closed when `f` goes out of
// scope.
void write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QStringList shipped_templates()
{
    return QDir(shipped() + "/templates").entryList({"*.wzr"}, QDir::Files, QDir::Name);
}

} // namespace

TEST(ShippedDataTest, AFreshConfigurationFolderGetsTheCostFilesAndTemplates)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("cfg");
    ASSERT_TRUE(install_shipped_data(shipped(), config));
    QStringList files = shipped_cost_files();
    files << shipped_settings_file();
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        // Without this check, the comparison below would also pass if both files were missing.
        EXPECT_FALSE(bytes(config + "/" + name).isEmpty());
        EXPECT_EQ(bytes(config + "/" + name), bytes(shipped() + "/" + name));
        EXPECT_TRUE(QFileInfo(config + "/" + name).isWritable());
    }
    // Two empty lists would compare equal, so the shipped side must hold something first.
    ASSERT_FALSE(shipped_templates().isEmpty());
    EXPECT_EQ(QDir(config + "/templates").entryList({"*.wzr"}, QDir::Files, QDir::Name), shipped_templates());
    // Checked separately because the "*.wzr" filter does not match this name.
    EXPECT_EQ(bytes(config + "/templates/metryka.tsm"), bytes(shipped() + "/templates/metryka.tsm"));
    EXPECT_FALSE(bytes(config + "/templates/metryka.tsm").isEmpty());
}

// The copy never replaces what the user has: a changed library, a catalogue of their own,
// a templates folder with their own templates, a template they hid.
TEST(ShippedDataTest, TheUsersFilesAreNeverReplaced)
{
    QTemporaryDir dir;
    const QString config = dir.filePath("cfg");
    write(config + "/knrw.ini", "[moja pozycja]\r\nopis=własna\r\n");
    write(config + "/catalog.rms", "[rms]\r\n");
    write(config + "/trasomat.ini", "[inne]\r\nlang=1\r\n");
    write(config + "/templates/moj.wzr", "own");
    ASSERT_TRUE(install_shipped_data(shipped(), config));
    EXPECT_EQ(bytes(config + "/knrw.ini"), QByteArray("[moja pozycja]\r\nopis=własna\r\n"));
    EXPECT_EQ(bytes(config + "/catalog.rms"), QByteArray("[rms]\r\n"));
    EXPECT_EQ(bytes(config + "/trasomat.ini"), QByteArray("[inne]\r\nlang=1\r\n"));
    EXPECT_EQ(bytes(config + "/calculation_scheme.ini"), bytes(shipped() + "/calculation_scheme.ini"));
    // No name filter here: any extra file beside moj.wzr, whatever its extension, fails the test.
    EXPECT_EQ(QDir(config + "/templates").entryList(QDir::Files), QStringList{"moj.wzr"});

    // A file the user deleted is missing and comes back; the others stay as they are.
    QFile::remove(config + "/calculation_scheme.ini");
    ASSERT_TRUE(install_shipped_data(shipped(), config));
    EXPECT_EQ(bytes(config + "/calculation_scheme.ini"), bytes(shipped() + "/calculation_scheme.ini"));
    EXPECT_EQ(bytes(config + "/knrw.ini"), QByteArray("[moja pozycja]\r\nopis=własna\r\n"));

    // A folder holding only a template the user hid is left as it is.
    QTemporaryDir other;
    // Swaps the four-character ".wzr" ending, so "a.wzr" becomes "a.~zr", which the "*.wzr" filter
    // below no longer matches.
    const QString hidden = shipped_templates().first().chopped(4) + ".~zr";
    write(other.filePath("templates/" + hidden), "hidden");
    ASSERT_TRUE(install_shipped_data(shipped(), other.path()));
    EXPECT_TRUE(QDir(other.filePath("templates")).entryList({"*.wzr"}, QDir::Files).isEmpty());

    // An empty templates folder counts as none.
    QTemporaryDir empty;
    QDir(empty.path()).mkpath("templates");
    ASSERT_TRUE(install_shipped_data(shipped(), empty.path()));
    EXPECT_EQ(QDir(empty.filePath("templates")).entryList({"*.wzr"}, QDir::Files, QDir::Name), shipped_templates());
}
