/*
 * Checks the thin layer between the program and the desktop: clipboard, shell, standard folders,
 * registry, file locks and copies, colour texts and the CAD palette. The services are reached
 * through functions such as clipboard() and registry(), and a scoped object swaps in a fake or
 * another folder until it is destroyed. Tests therefore keep such objects in blocks and look again
 * after the block to see the earlier state back. File tests work on real files in a temporary
 * folder.
 */
#include "qt_gtest_printers.h"

#include "platform/cad_palette.h"
#include "platform/clipboard.h"
#include "platform/colour_text.h"
#include "platform/file_access.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace platform;

TEST(Clipboard, FakeIsInstalledAndRemoved)
{
    clipboard().set_text("outside"); // no QGuiApplication here: a process-local store
    {
        ScopedFakeClipboard scoped;
        clipboard().set_text("a\tb\r\n");
        EXPECT_EQ(scoped.fake.content, "a\tb\r\n");
    }
    // What was copied inside the block went to the fake and is gone with it; the store used before
    // answers again with its own text.
    EXPECT_EQ(clipboard().text(), "outside");
}

TEST(Shell, FakeRecordsRequestsAndDesktopStartsNothingWithoutGui)
{
    {
        ScopedFakeShell scoped;
        EXPECT_TRUE(shell().open_file("/tmp/rysunek.dxf"));
        // The fake now reports failure, yet the request is still recorded: the help call returns
        // false and appears second in the list, with its topic joined to the page by "#".
        scoped.fake.result = false;
        EXPECT_FALSE(shell().open_help("/opt/help/polski.html", "opcje", {}));
        EXPECT_EQ(scoped.fake.requests,
                  QStringList({"file:/tmp/rysunek.dxf", "help:/opt/help/polski.html#opcje"}));
    }
    EXPECT_FALSE(shell().open_folder("/tmp"));
}

TEST(Paths, OverridesReplaceAndRestoreTheStandardFolders)
{
    const QString standard = user_config_folder();
    EXPECT_TRUE(standard.endsWith("/trasomat"));
    {
        // The closing slash is dropped, so "/tmp/cfg/" is given back as "/tmp/cfg" and names can
        // be joined to it with a single slash.
        ScopedFolderOverride config(Folder::UserConfig, "/tmp/cfg/");
        ScopedFolderOverride docs(Folder::Documents, "/tmp/docs");
        EXPECT_EQ(user_config_folder(), "/tmp/cfg");
        EXPECT_EQ(documents_folder(), "/tmp/docs");
    }
    EXPECT_EQ(user_config_folder(), standard);
    EXPECT_FALSE(program_folder().isEmpty());
}

// The standard configuration folder is the application's own one under the user's
// configuration root (XDG_CONFIG_HOME, here a temporary folder), never that root itself.
TEST(Paths, TheStandardConfigurationFolderIsTheApplicationsOwn)
{
    QTemporaryDir dir;
    // Unset and set to nothing are different states of a variable, and the saved bytes alone do
    // not tell them apart clearly. The environment is shared by the whole process, so the exact
    // state has to be put back for later tests.
    const bool was_set = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    const QString folder = user_config_folder();
    if (was_set)
        qputenv("XDG_CONFIG_HOME", previous);
    else
        qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(folder, dir.path() + "/trasomat");
}

TEST(Registry, IniRegistryInTheConfigurationFolder)
{
    QTemporaryDir dir;
    // Neither "nested" nor "config" exists yet, so the first write has to create both folders.
    ScopedFolderOverride config(Folder::UserConfig, dir.filePath("nested/config"));
    const QString key = QStringLiteral("\\Software\\Dorvel\\Trasomat");
    EXPECT_EQ(registry().read_string(key, "userdocs_dir_v2"), std::nullopt);
    ASSERT_TRUE(registry().write_string(key, "userdocs_dir_v2", QStringLiteral("/home/ją/dokumenty")));
    ASSERT_TRUE(registry().write_string(key, "userconfig_dir_v2", "/home/x/cfg"));
    // Key path and value name are both matched without regard to letter case.
    EXPECT_EQ(registry().read_string(key.toUpper(), "USERDOCS_DIR_V2"), QStringLiteral("/home/ją/dokumenty"));
    const IniFile file = read_ini_file(dir.filePath("nested/config/registry.ini"));
    EXPECT_EQ(file.encoding, TextEncoding::Utf8);
    // The whole key path, leading backslash included, serves as the section name, and the values
    // stay in the order they were written.
    EXPECT_EQ(file.document.keys(key), QStringList({"userdocs_dir_v2", "userconfig_dir_v2"}));
}

TEST(Registry, FakeStoresInMemoryAndCanRefuse)
{
    ScopedFakeRegistry scoped;
    EXPECT_TRUE(registry().write_string("k", "Name", "v"));
    EXPECT_EQ(registry().read_string("K", "name"), QStringLiteral("v"));
    scoped.fake.writable = false;
    // A refused write must leave the stored value alone, which the read after it confirms.
    EXPECT_FALSE(registry().write_string("k", "name", "w"));
    EXPECT_EQ(registry().read_string("k", "name"), QStringLiteral("v"));
}

TEST(FileAccess, LockHeldThroughAnotherDescriptionIsSeen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rysunek.dxf");
    // The temporary QFile closes at the end of this statement, leaving an empty file with no
    // descriptor open on it.
    QFile(path).open(QIODevice::WriteOnly);
    SystemFileAccess system;
    EXPECT_FALSE(system.held_by_other_application(path));
    // A flock lock belongs to the open file description, not to the process. A second open
    // therefore conflicts with it as another program's would, and one process can play both sides.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0); // as a viewer holding the drawing open would
    EXPECT_TRUE(system.held_by_other_application(path));
    ::close(fd);
    // Closing the only descriptor released the lock. A missing file counts as not held rather than
    // as an error.
    EXPECT_FALSE(system.held_by_other_application(path));
    EXPECT_FALSE(system.held_by_other_application(dir.filePath("missing")));
}

TEST(FileAccess, CopyKeepsOrSetsTheModificationTime)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("a.trs");
    const QString target = dir.filePath("a.trs.bak");
    {
        // The block closes the file before its time is set below; buffered bytes written out later
        // would move the time to now.
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("project");
    }
    // Ten days back, so a copy stamped with the current time cannot pass for one that kept the
    // time of its source.
    const QDateTime old_time = QDateTime::currentDateTime().addDays(-10);
    ASSERT_TRUE(set_file_modification_time(source, old_time));
    ASSERT_TRUE(copy_file_over(source, target));
    // Whole seconds are compared, so it does not matter how finely the file system stores times.
    EXPECT_EQ(file_modification_time(target).toSecsSinceEpoch(), old_time.toSecsSinceEpoch());
    EXPECT_EQ(file_size(target), 7);
    EXPECT_EQ(file_size(dir.filePath("missing")), std::nullopt);
    QString error;
    EXPECT_FALSE(copy_file_over(dir.filePath("missing"), target, true, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(file_size(target), 7); // the earlier copy stays
}

TEST(ColourText, NamesAndBgrHexInBothDirections)
{
    struct Case {
        const char *text;
        ColourCode code;
    };
    // Codes hold blue in the high byte and red in the low one, so clRed is 0x0000FF. A code with a
    // name is written as that name, any other as "$" and eight hex digits. Each row is checked
    // both ways, so its text must be exactly what the writer gives.
    const Case cases[] = {
        {"clBlack", 0x000000},   {"clWhite", 0xFFFFFF},     {"clRed", 0x0000FF},
        {"clBlue", 0xFF0000},    {"clGray", 0x808080},      {"clMoneyGreen", 0xC0DCC0},
        {"clBtnFace", 0xFF00000F}, {"clNone", 0x1FFFFFFF},  {"clDefault", 0x20000000},
        {"$00123456", 0x123456}, {"$00C0C0C1", 0xC0C0C1},   {"$FF000040", 0xFF000040},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(colour_to_text(c.code), QString(c.text));
        EXPECT_EQ(colour_from_text(c.text), c.code);
    }
    // Reading accepts more than writing produces: blanks around the text, any letter case, fewer
    // digits, a 0x prefix and plain decimal numbers.
    EXPECT_EQ(colour_from_text(" CLWHITE "), 0xFFFFFFu);
    EXPECT_EQ(colour_from_text("$ff"), 0xFFu);
    EXPECT_EQ(colour_from_text("0x00FF00"), 0x00FF00u);
    EXPECT_EQ(colour_from_text("255"), 0xFFu);
    // 4294967296 - 16777201 = 4278190095, which is 0xFF00000F.
    EXPECT_EQ(colour_from_text("-16777201"), 0xFF00000Fu); // clBtnFace read as a signed number
    // Among these, "$" has no digits and "$123456789" has nine, more than 32 bits can hold.
    for (const char *bad : {"", "clNoSuchColour", "$", "$12G", "12.5", "$123456789", "--1"})
        EXPECT_EQ(colour_from_text(bad), std::nullopt) << bad;
}

TEST(ColourText, ScreenColours)
{
    // Blue is 0x12, green 0x34 and red 0x56, the reverse of the order QColor takes them in.
    EXPECT_EQ(colour_to_qcolor(0x123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(qcolor_to_colour(QColor(0x56, 0x34, 0x12)), 0x123456u);
    EXPECT_EQ(colour_to_qcolor(*colour_from_text("clWindow")), QColor(255, 255, 255));
    // No colour is a valid but fully transparent QColor, while the default colour is an invalid
    // one, so callers can tell the two apart.
    EXPECT_EQ(colour_to_qcolor(colour_none).alpha(), 0);
    EXPECT_FALSE(colour_to_qcolor(colour_default).isValid());
}

TEST(CadPalette, StandardColourIndexValues)
{
    struct Case {
        int index, r, g, b;
    };
    // The tens step round the colour circle: 10 is red, 50 yellow, 90 green, 130 cyan, 170 blue
    // and 210 magenta. The indices after a ten are paler or darker shades of it, as 11 to 19 show
    // for red.
    const Case cases[] = {
        {1, 255, 0, 0},     {2, 255, 255, 0},   {3, 0, 255, 0},     {4, 0, 255, 255},
        {5, 0, 0, 255},     {6, 255, 0, 255},   {7, 1, 1, 1},       {8, 127, 127, 127},
        {9, 191, 191, 191}, {10, 255, 0, 0},    {11, 255, 127, 127}, {12, 207, 0, 0},
        {13, 207, 96, 96},  {18, 79, 0, 0},     {19, 79, 32, 32},   {20, 255, 63, 0},
        {21, 255, 159, 127}, {30, 255, 127, 0}, {40, 255, 191, 0},  {50, 255, 255, 0},
        {60, 191, 255, 0},  {90, 0, 255, 0},    {130, 0, 255, 255}, {140, 0, 191, 255},
        {170, 0, 0, 255},   {210, 255, 0, 255}, {240, 255, 0, 63},  {249, 79, 32, 47},
        {250, 47, 47, 47},  {251, 80, 80, 80},  {254, 208, 208, 208}, {255, 255, 255, 255},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(paleta_cad_r[size_t(c.index)], c.r);
        EXPECT_EQ(paleta_cad_g[size_t(c.index)], c.g);
        EXPECT_EQ(paleta_cad_b[size_t(c.index)], c.b);
        EXPECT_EQ(cad_colour(c.index), QColor(c.r, c.g, c.b));
    }
    EXPECT_EQ(cad_colour(256), QColor(255, 255, 255)); // by layer
    // A negative index must not be used on the tables; it gives white, as 256 does.
    EXPECT_EQ(cad_colour(-3), QColor(255, 255, 255));
}
