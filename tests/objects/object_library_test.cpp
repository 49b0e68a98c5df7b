/*
 * Tests how object files are scanned from disk and how the object window lists, filters, searches
 * and hides them. Object files are written into a library folder, then the test either calls
 * scan_object_files on its own ObjectLibrary or opens the window through show(). The window path
 * goes through the globals tObjectsWindow and lista_obiektow, so the fixture resets global state
 * before and after a test. Expected listings come from a second walk built on QDir, or from short
 * lists written out by hand.
 */
#include "qt_gtest_printers.h"

#include "global_state_support.h"
#include "object_catalogue_support.h"
#include "objects/object_file.h"
#include "objects/object_library.h"
#include "objects/tobjects_state.h"
#include "platform/ui.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// home and ui are members, so they are constructed before SetUp runs and still exist while
// TearDown resets the globals.
class ObjectLibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        home.enter();
    }
    void TearDown() override { reset_global_state(); }

    // The title goes under the name key and is read back as dane_glowne.nazwa. The producer is
    // fixed, which is why the expected list lines below end in "[Firma]".
    QString object(const QString &name, const QString &kind, const QString &title, bool hidden = false)
    {
        return home.file(name, "[object]\r\ntype=" + kind + "\r\nname=" + title + "\r\nproducer=Firma\r\nhide=" +
                                   (hidden ? "1" : "0") + "\r\n");
    }
    // The kind filter is handed over through l_Found_Hint, so it has to be set before FormShow. An
    // empty filter opens the list without preferring a kind.
    void show(const QString &filter)
    {
        tObjectsWindow.l_Found_Hint = filter;
        tObjectsWindow.FormShow();
    }
    // Drops what stands before the first "=" of an item and keeps the text after it. An item
    // without "=" stays whole, because indexOf gives -1 and mid(0) returns the full line.
    QStringList lines() const
    {
        QStringList out;
        for (const QString &line : tObjectsWindow.lb_Objects.Items)
            out << line.mid(line.indexOf('=') + 1);
        return out;
    }

    CatalogueHome home;
    platform::ScopedScriptedUi ui;
};

// The object files below `folder` in the order the scan lists them, found through QDir.
void walk_with_qdir(const QString &folder, QStringList &out)
{
    // QDir::System also lets through broken links and FIFOs, so isFile() has to drop them; it
    // follows links, so a link to a regular file stays. Name filters ignore case by default, so
    // "a.TSO" matches too.
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList({"*.tso"}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (info.isFile())
            out << info.filePath();
    // Subfolders come after the folder's own files, each walked to its end before the next.
    for (const QFileInfo &info : dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                   QDir::Name))
        if (!info.fileName().startsWith('.') && info.fileName().toUpper() != "RECYCLED")
            walk_with_qdir(info.filePath(), out);
}

// ASSERT_EQ needs a function returning void. A failure here ends only this helper; the calling
// test goes on and is marked as failed.
void make_fifo(const QString &path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }

} // namespace

TEST_F(ObjectLibraryTest, ListsTheFilesQDirFindsInItsOrderWithTheirPaths)
{
    for (const char *name : {"b.tso", "A.tso", "a.TSO", "Ząb.tso", "ząb.tso", ".ukryty.tso", "9.tso", "10.tso",
                             "Łąka/x.tso", "łąka/y.tso", "sub/Z.tso", "sub/deeper/q.tso", "sub/notatka.txt",
                             "Recycled/r.tso", ".dot/d.tso", "sub.tso/inside.tso"})
        object(QString::fromUtf8(name), "sump", QString::fromUtf8(name));
    ASSERT_TRUE(QFile::link(home.library() + "/b.tso", home.library() + "/link.tso"));
    ASSERT_TRUE(QFile::link(home.library() + "/sub/deeper", home.library() + "/linkdir"));
    ASSERT_TRUE(QFile::link("nowhere", home.library() + "/broken.tso"));
    // Both walks get the same spelling of the folder, so the stored paths must equal those Qt
    // builds even with a trailing slash or a ".." in it.
    for (const QString folder : {home.library(), home.library() + "/", home.library() + "//", home.library() + "/sub/.."}) {
        SCOPED_TRACE(folder.toStdString());
        QStringList expected;
        walk_with_qdir(folder, expected);
        ObjectLibrary library;
        scan_object_files(folder, "*.tso", true, library, nullptr, QString());
        EXPECT_EQ(library.Strings, expected);
        // Nine files at the top (eight written, plus link.tso) and six below: one each in Łąka,
        // łąka, sub, sub/deeper, sub.tso and linkdir, which shows q.tso a second time. The text
        // file, the broken link and the Recycled and .dot folders add nothing.
        ASSERT_EQ(library.count(), 15);
        // Names sort by character code: "." precedes the digits, and "ł" follows "Ł". Folders
        // follow files, so y.tso comes last.
        EXPECT_EQ(library.Objects[0].ms.dane_glowne.nazwa, ".ukryty.tso");
        EXPECT_EQ(library.Objects[14].ms.dane_glowne.nazwa, QString::fromUtf8("łąka/y.tso"));
    }
}

// A large folder's files are read on several cores at once: each item must still be its
// own file's, in the order of the listing.
TEST_F(ObjectLibraryTest, AFolderOfManyFilesGivesEachFileItsOwnItemInListingOrder)
{
    const QStringList kinds = {"sump", "zasuwa", "hydrant"};
    for (int i = 0; i < 300; ++i)
        object(QString("o%1.tso").arg(i), kinds[i % 3], QString("obiekt %1").arg(i));
    QStringList expected;
    walk_with_qdir(home.library(), expected);
    ObjectLibrary library;
    scan_object_files(home.library(), "*.tso", true, library, nullptr, QString());
    EXPECT_EQ(library.Strings, expected);
    ASSERT_EQ(library.count(), 300);
    for (int i = 0; i < library.count(); ++i) {
        // Names sort as text, so the position is not the file's number: o0, o1, o10, o100.
        // Position 2 holds o10.tso, which gives n = 10, title "obiekt 10" and kind 10 % 3 = 1,
        // "zasuwa".
        const int n = QFileInfo(library.Strings[i]).baseName().mid(1).toInt();
        EXPECT_EQ(library.Objects[size_t(i)].ms.dane_glowne.nazwa, QString("obiekt %1").arg(n));
        EXPECT_EQ(library.Objects[size_t(i)].ms.dane_dodatkowe.typ, kinds[n % 3]);
    }
}

// A FIFO named like an object file held the scan for good (its open waits for a writer).
// The scan reads regular files only, so the FIFO, a link to nothing and the items they
// gave are left out.
TEST_F(ObjectLibraryTest, AFifoOrABrokenLinkInTheLibraryIsPassedOver)
{
    object("a.tso", "sump", "A");
    object("sub/b.tso", "sump", "B");
    make_fifo(home.library() + "/fifo.tso");
    make_fifo(home.library() + "/sub/fifo2.tso");
    ASSERT_TRUE(QFile::link("nowhere", home.library() + "/broken.tso"));
    ObjectLibrary library;
    // The scan runs on its own thread so that the test can give up waiting. library is declared
    // before the future, whose destructor waits for the task, so it outlives the scan that writes
    // to it.
    auto scan = std::async(std::launch::async, [&library, this] {
        scan_object_files(home.library(), "*.tso", true, library, nullptr, QString());
    });
    // The future's destructor would block on a stuck scan, so the scan has to be released before
    // FAIL returns. The loop repeats because the scan may reach the second FIFO only after leaving
    // the first.
    if (scan.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        // Let each blocked open go on before failing.
        while (scan.wait_for(std::chrono::milliseconds(20)) == std::future_status::timeout)
            for (const QString fifo : {"/fifo.tso", "/sub/fifo2.tso"}) {
                // With O_NONBLOCK, opening a FIFO for writing fails at once unless a reader has it
                // open. When it succeeds, the blocked reader wakes, and the close gives it end of
                // file.
                const int fd = ::open(QFile::encodeName(home.library() + fifo).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        FAIL() << "the scan waited on a FIFO";
    }
    EXPECT_EQ(library.Strings, QStringList({home.library() + "/a.tso", home.library() + "/sub/b.tso"}));
}

TEST_F(ObjectLibraryTest, ScansSubfoldersButNotRecycledOrDotFolders)
{
    object("a.tso", "sump", "A");
    object("sub/b.tso", "sump", "B");
    // The folder name is compared whole and without regard to case: "RecycleD" is skipped,
    // "RECYCLED2" is scanned.
    object("RecycleD/c.tso", "sump", "C");
    object(".hidden/d.tso", "sump", "D");
    object("RECYCLED2/e.tso", "sump", "E");
    object("sub/not_an_object.txt", "sump", "F");
    home.file("sub/empty.tso", "[other]\r\nx=1\r\n");
    show(QString());
    QStringList names;
    for (const Tlob &lob : lista_obiektow.Objects)
        names << lob.ms.dane_glowne.nazwa;
    for (const char *listed : {"A", "B", "E"})
        EXPECT_TRUE(names.contains(listed)) << listed;
    for (const char *left_out : {"C", "D", "F"})
        EXPECT_FALSE(names.contains(left_out)) << left_out;
    EXPECT_EQ(lista_obiektow.count(), 4); // the file of no kind still holds an item
    EXPECT_EQ(tObjectsWindow.lb_Kinds.Items, QStringList({"sump"}));
    // Scan order, not title order: the top file first, then RECYCLED2 before sub, since capitals
    // sort before small letters.
    EXPECT_EQ(lines(), QStringList({"A  [Firma]", "E  [Firma]", "B  [Firma]"}));
}

TEST_F(ObjectLibraryTest, KindFilterAndGroups)
{
    object("o.tso", "osadnik", "Osadnik");
    object("f.tso", "filtr", "Filtr");
    object("s.tso", "sump", "Studnia");
    object("h.tso", "hydrant nadz.", "Hydrant");
    object("z.tso", "zasuwa", "Zasuwa");
    object("b.tso", "budynek", "Dom");
    // Asking for "osadnik" also offers "filtr", but the selection starts on the kind asked for.
    show("osadnik");
    EXPECT_EQ(tObjectsWindow.lb_Kinds.Items, QStringList({"filtr", "osadnik"}));
    EXPECT_EQ(tObjectsWindow.selected_kind(), "osadnik");
    tObjectsWindow.close();

    show(QString());
    EXPECT_TRUE(tObjectsWindow.lb_Kinds.Items.contains("armatura"));
    EXPECT_TRUE(tObjectsWindow.lb_Kinds.Items.contains("inne"));
    // With no filter, fittings are gathered under "armatura" instead of appearing under their own
    // kinds.
    EXPECT_FALSE(tObjectsWindow.lb_Kinds.Items.contains("hydrant nadz."));
    tObjectsWindow.lb_Kinds.ItemIndex = int(tObjectsWindow.lb_Kinds.Items.indexOf("armatura"));
    tObjectsWindow.lb_KindsClick();
    QStringList fittings = lines();
    // Sorted so that the check is about which objects are in the group, not their order.
    fittings.sort();
    EXPECT_EQ(fittings, QStringList({"Hydrant  [Firma]", "Zasuwa  [Firma]"}));
}

TEST_F(ObjectLibraryTest, SearchHiddenObjectsAndTheResultLine)
{
    object("a.tso", "sump", "Studnia betonowa");
    object("b.tso", "sump", "Studnia BETONOWA ukryta", true);
    object("c.tso", "sump", "Studzienka PP");
    show("sump");
    tObjectsWindow.e_Search = "BETON";
    tObjectsWindow.odswiez_obiekty();
    EXPECT_EQ(lines(), QStringList({"Studnia betonowa  [Firma]"}));
    // The search ignores case and matches both concrete manholes; the hidden one is only counted.
    // c.tso does not match, so it is in neither number.
    EXPECT_EQ(tObjectsWindow.l_Found, "Znaleziono: 1 oraz ukrytych: 1");
    tObjectsWindow.tb_ShowAllItems = true;
    tObjectsWindow.odswiez_obiekty();
    EXPECT_EQ(tObjectsWindow.lb_Objects.Items.size(), 2);

    // Hiding writes the flag into the file and lists the object no more.
    tObjectsWindow.tb_ShowAllItems = false;
    tObjectsWindow.e_Search.clear();
    tObjectsWindow.odswiez_obiekty();
    tObjectsWindow.lb_Objects.ItemIndex = 0;
    tObjectsWindow.lb_ObjectsClick();
    // Taken before the hide click, because the object then leaves the list and the selection no
    // longer leads to its file.
    const QString file = tObjectsWindow.selected_file();
    tObjectsWindow.tb_HideShowItemClick();
    EXPECT_EQ(platform::ProfileFile::load(file).read("object", "hide"), QStringLiteral("1"));
    // With the search cleared, a.tso and c.tso were listed and b.tso hidden; hiding one of the two
    // leaves 1 and 2.
    EXPECT_EQ(tObjectsWindow.l_Found, "Znaleziono: 1 oraz ukrytych: 2");
}

TEST_F(ObjectLibraryTest, SearchBoxKeysMoveAndWrap)
{
    for (int i = 0; i < 3; ++i)
        object(QString("s%1.tso").arg(i), "sump", QString("S%1").arg(i));
    show("sump");
    using K = TtObjectsState::SearchKey;
    // Ctrl jumps to an end of the list: Ctrl+Down goes from 0 to 2, where a plain step would stop
    // at 1. Plain Up from 0 and plain Down from 2 wrap round.
    const struct {
        K key;
        bool ctrl;
        int from;
        int to;
    } cases[] = {{K::Up, true, 1, 0},  {K::Down, true, 0, 2}, {K::Up, false, 0, 2},
                 {K::Down, false, 2, 0}, {K::Home, false, 2, 0}, {K::End, false, 0, 2}};
    for (const auto &c : cases) {
        tObjectsWindow.lb_Objects.ItemIndex = c.from;
        tObjectsWindow.search_key(c.key, c.ctrl);
        EXPECT_EQ(tObjectsWindow.lb_Objects.ItemIndex, c.to);
    }
    // Relies on the last case, End, having left row 2 selected.
    EXPECT_EQ(tObjectsWindow.sb, "s2.tso");
}

TEST_F(ObjectLibraryTest, AMissingLibraryListsNothing)
{
    // The folder is removed after SetUp, so the window opens on a path that does not exist and
    // must show empty lists without a message.
    QDir(home.library()).removeRecursively();
    show("sump");
    EXPECT_TRUE(tObjectsWindow.lb_Kinds.Items.isEmpty());
    EXPECT_TRUE(tObjectsWindow.lb_Objects.Items.isEmpty());
    EXPECT_EQ(tObjectsWindow.l_Found, "Znaleziono: 0 oraz ukrytych: 0");
    tObjectsWindow.b_OKClick(); // nothing chosen: nothing happens
    EXPECT_TRUE(ui.fake.messages.empty());
}

TEST_F(ObjectLibraryTest, TheShippedCatalogueIsInstalledOnceAndReadsCleanly)
{
    ASSERT_TRUE(home.install());
    show(QString());
    for (const QString kind : {"sump", "pipe", "osadnik", "separatoro", "deszcz", "inne", "armatura"})
        EXPECT_TRUE(tObjectsWindow.lb_Kinds.Items.contains(kind)) << kind.toStdString();
    for (int i = 0; i < lista_obiektow.count(); ++i) {
        SCOPED_TRACE(lista_obiektow.Strings.at(i).toStdString());
        const mat_stat &ms = lista_obiektow.Objects[size_t(i)].ms;
        EXPECT_FALSE(ms.dane_glowne.nazwa.isEmpty());
        // A producer is required of each item except those of type "budynek".
        EXPECT_FALSE(ms.dane_dodatkowe.producent.isEmpty() && ms.dane_dodatkowe.typ != "budynek");
        // Fresh for each file, so a problem is reported under the right path. Both readers run on
        // the file whatever its kind.
        ObjectFileProblems problems;
        const QString path = lista_obiektow.Strings.at(i);
        czytaj_dane_studzienka(path, &problems);
        czytaj_dane_osadnik(path, &problems);
        EXPECT_TRUE(problems.empty()) << problems.out_of_range.join(", ").toStdString();
    }
    // A library that holds anything is left alone.
    const QString own = home.file("own.tso", "[object]\r\ntype=sump\r\nname=Moja\r\n");
    // Counted after own.tso is added, so only the second install could change the number.
    const int before = int(QDir(home.library()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
    EXPECT_TRUE(install_default_catalogue(shipped_catalogue_folder("/nonexistent"), home.library()));
    EXPECT_EQ(QDir(home.library()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), before);
    EXPECT_TRUE(QFileInfo::exists(own));
}
