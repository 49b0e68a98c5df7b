// Document templates: headers, the block tree, repeat blocks and their numbers, and the
// documents written from them.
#include "external_tools_support.h"
#include "templates/templates_test_support.h"

#include "core/model/project_state.h"
#include "core/records/kosztorysy.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "files/open_save/project_open_state.h"
#include "platform/cp1250.h"
#include "platform/shell.h"
#include "templates/document_output.h"
#include "templates/open_project/document_template.h"
#include "templates/tskojarzone_state.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

// Gives the tests three profiles of unequal length, a folder for templates, and helpers that write
// a template, make its document and read it back. A test passes header and body to make and
// compares the returned text; result_ then tells where the document went and which warnings it
// brought.
class DocumentTemplateTest : public TemplatesTest {
protected:
    // Profile p gets p + 1 nodes, so P0 has W0.0, P1 has W1.0 and W1.1, and P2 has W2.0 to W2.2.
    // The unequal counts and the indexes in the names make a node taken from the wrong profile, or
    // a number that does not restart, visible in the expected text.
    DocumentTemplateTest()
    {
        odcinki.assign(3, odcinek{});
        for (int p = 0; p < 3; ++p) {
            odcinki[p].nazwa = QStringLiteral("P%1").arg(p);
            for (int n = 0; n < p + 1; ++n) {
                wezel w;
                w.wez = QStringLiteral("W%1.%2").arg(p).arg(n);
                odcinki[p].wezly.push_back(w);
            }
        }
        // The middle profile is active, so a block that took the first or the last one instead
        // would print P0 or P2.
        aktywny_profil = 1;
        // This name tests the output formats: htm has to escape the angle brackets, the ampersand
        // and the quotes, a file name has to lose the brackets and the quotes, and the Polish
        // letters have to survive Windows-1250.
        biezacy_projekt.dane_proj.inwestor = QStringLiteral("Gmina <Łódź> & \"Syn\"");
        // QFile makes no folders, so write_template could not open its file without this.
        QDir().mkpath(templates_folder());
    }

    // Stores the text as Windows-1250 with CRLF line ends and returns the full path. The file is
    // closed when f goes out of scope, so its content is written before the caller uses the path.
    QString write_template(const QString &name, const QString &text)
    {
        const QString path = templates_folder() + name;
        QFile f(path);
        // The ASSERT macros need a function that returns void, so this helper can only record the
        // failure and go on.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        QString crlf = text;
        // CRLF becomes LF first, so text that already has CRLF does not end up with a doubled
        // carriage return.
        crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        f.write(platform::encode_cp1250(crlf));
        return path;
    }

    // The document made from the template text, decoded from Windows-1250.
    QString make(const QString &text, const QString &name = QStringLiteral("t.wzr"))
    {
        // A document made again replaces the last one, unless the test answers itself.
        const bool answered = !ui_.fake.answers.empty();
        // Without this Yes, a second make in one test would meet the question about replacing
        // out.txt with no answer ready.
        if (!answered)
            ui_.fake.answers.push_back(platform::Answer::Yes);
        result_ = wypelnij_wzorzec(write_template(name, text), false);
        // When no document was in the way, the Yes is still unused. Left there, the next make
        // would take it for an answer set by the test.
        if (!answered)
            ui_.fake.answers.clear();
        QFile f(result_.output);
        // A text that no expected document matches, so the comparison fails readably when nothing
        // was written.
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<no document>");
        return platform::decode_cp1250(f.readAll());
    }

    static QString txt_header(const QString &type = QStringLiteral("txt"))
    {
        return QStringLiteral("<HEADER>\n<TITLE>T</TITLE>\n<TYPE>%1</TYPE>\n<FILE_NAME>out</FILE_NAME>\n</HEADER>\n")
            .arg(type);
    }

    // Where documents of an untitled project go: the projects folder.
    static QString made_in() { return katalog_dokumentow + "projects/"; }

    // Outcome of the last make. The next make overwrites it, so it has to be read before that.
    DocumentResult result_;
};

// Items absent from the header fall back: the title to the template's file name, the type to rtf,
// the document's name to document and the version to empty text.
TEST_F(DocumentTemplateTest, HeadersAreReadItemByItem)
{
    struct Case {
        const char *text;
        const char *title, *type, *file, *version;
        // Header lines, counted with both HEADER tags and with lines that are left out: in the
        // case with a//b the two tags, the title and the type give 4. Text without a header gives
        // 0.
        int lines;
    };
    // In the file name, angle brackets, quotes, the slash and the colon each turn into an
    // underscore while the ampersand stays. A title spread over three lines joins what follows its
    // start tag with what precedes its end tag and drops the line between.
    const Case cases[] = {
        {"body only\n", "x.wzr", "rtf", "document", "", 0},
        {"<HEADER>\n<TITLE>Zestawienie</TITLE>\n<VER>2</VER>\n<TYPE>htm</TYPE>\n</HEADER>\nbody\n", "Zestawienie", "htm",
         "document", "2", 5},
        // a line holding "//" is left out, also when it is an item
        {"<HEADER>\n<TITLE>a//b</TITLE>\n<TYPE>HTML</TYPE>\n</HEADER>\n", "x.wzr", "htm", "document", "", 4},
        // an item whose end stands on a later line
        {"<HEADER>\n<TITLE>Wykaz\nignored\nwęzłów</TITLE>\n</HEADER>\n", "Wykazwęzłów", "rtf", "document", "", 5},
        // the file name is filled and made safe
        {"<HEADER>\n<FILE_NAME>Inw @_inwestor / a:b</FILE_NAME>\n</HEADER>\n", "x.wzr", "rtf",
         "Inw Gmina _Łódź_ & _Syn_ _ a_b", "", 3},
        {"<HEADER>\n<FILE_NAME>@_abc</FILE_NAME>\n</HEADER>\n", "x.wzr", "rtf", "document", "", 3},
        {"<HEADER>\n<FILE_NAME>a\tb</FILE_NAME>\n</HEADER>\n", "x.wzr", "rtf", "a_b", "", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const head_info h = info_tekst(QString::fromUtf8(c.text), QStringLiteral("/t/x.wzr"));
        EXPECT_EQ(h.tytul, QString::fromUtf8(c.title));
        EXPECT_EQ(h.typ_dokumentu, QString::fromUtf8(c.type));
        EXPECT_EQ(h.nazwa_dokumentu, QString::fromUtf8(c.file));
        EXPECT_EQ(h.wersja, QString::fromUtf8(c.version));
        EXPECT_EQ(h.linie_naglowka, c.lines);
    }
    // Here nothing follows the closing tag, not even a line break, and the header must still be
    // read.
    const head_info font = info_tekst("<HEADER>\n<FONT_SIZE>12</FONT_SIZE>\n<FONT_NAME>Courier</FONT_NAME>\n</HEADER>",
                                      "/t/x.wzr");
    EXPECT_EQ(font.rozmiar_czcionki, 12);
    EXPECT_EQ(font.nazwa_czcionki, "Courier");
    // Text that is not a number is kept in blad_czcionki, so that the error shown to the user can
    // quote it.
    EXPECT_EQ(info_tekst("<HEADER>\n<FONT_SIZE>1x</FONT_SIZE>\n</HEADER>", "/t/x.wzr").blad_czcionki, "1x");
}

// wyciagnij_tag cuts out the first block and gives the text before it, the name without its
// underscore, the content and the rest. Nested blocks of the same name must be paired with their
// own ends on the way.
TEST_F(DocumentTemplateTest, BlocksSplitAtTheirMatchingEnd)
{
    // Tags stand here between the characters 0x0E and 0x0F instead of angle brackets, which is the
    // form wyciagnij_tag reads.
    const QChar o(0x0E), c(0x0F);
    // The first end tag closes the inner dan, so the outer one ends at /DAN, which also shows that
    // letter case does not matter. Stopping at the first end tag would lose the z from the content
    // and leave it in the rest.
    const QString text = QString("a%1_dan%2x%1_dan%2y%1/dan%2z%1/DAN%2b").arg(o, c);
    const tag_result r = wyciagnij_tag(text);
    EXPECT_TRUE(r.znaleziony);
    EXPECT_TRUE(r.zamkniety);
    EXPECT_EQ(r.przed, "a");
    EXPECT_EQ(r.nazwa_bloku, "dan");
    EXPECT_EQ(r.tresc_bloku, QString("x%1_dan%2y%1/dan%2z").arg(o, c));
    EXPECT_EQ(r.reszta, "b");

    // With no end tag the block runs to the end of the text, and zamkniety is what tells this
    // apart from a block that is closed there.
    const tag_result open = wyciagnij_tag(QString("a%1_profs%2rest").arg(o, c));
    EXPECT_FALSE(open.zamkniety);
    EXPECT_EQ(open.tresc_bloku, "rest");
    EXPECT_FALSE(wyciagnij_tag("plain").znaleziony);
}

// A node keeps its own text up to its first inner block. The inner blocks and the pieces of text
// after them follow as children, in the order of the template.
TEST_F(DocumentTemplateTest, TreeHoldsTextBlocksAndRests)
{
    const QChar o(0x0E), c(0x0F);
    const QString text = QString("head\r\n%1_profs%2P\r\n%1_dan%2N%1/dan%2\r\nmid\r\n%1_osl%2O%1/osl%2\r\nend%1/profs%2 tail")
                             .arg(o, c);
    const std::vector<TemplateNode> tree = drzewo_kreator(text);
    // Text before the first block has two empty names, while text after a block has 0 as its first
    // name. Line breaks and the space next to a tag are gone: mid had a CRLF on both sides and
    // tail a space before it.
    const std::vector<TemplateNode> expected{
        {"", "", "head", {}},
        {"profs",
         "profs",
         "P",
         {{"dan", "dan", "N", {}}, {"0", "", "mid", {}}, {"osl", "osl", "O", {}}, {"0", "", "end", {}}}},
        {"0", "", "tail", {}},
    };
    EXPECT_EQ(tree, expected);
}

TEST_F(DocumentTemplateTest, TxtWithoutBlocksIsOnePiece)
{
    // The line starting with // is dropped, while the empty line and the two leading spaces are
    // kept. Outside a repeat block @_t2_lp gives 1.
    const QString doc = make(txt_header() + "// a comment\nInwestor: @_inwestor\n\n  Koniec @_t2_lp\n");
    EXPECT_EQ(doc, "Inwestor: Gmina <Łódź> & \"Syn\"\r\n\r\n  Koniec 1\r\n");
    // The project has no file yet, so the document goes to the projects folder, named by FILE_NAME
    // and TYPE.
    EXPECT_EQ(result_.output, made_in() + "out.txt");
    EXPECT_TRUE(result_.warnings.isEmpty());
}

TEST_F(DocumentTemplateTest, RepeatBlocksAreNumbered)
{
    struct Case {
        const char *body;
        const char *expected;
    };
    // @_t1_lp gives the profile's index from 0, while @_t2_lp counts nodes from 1 and starts again
    // in each profile: W2.2 is the third node of P2 and prints 3. A filled piece ends with its own
    // CRLF, so a, no tubes and b come out on three lines although the template has them on one.
    const Case cases[] = {
        // every profile in order, l1 the profile and l3 the place among the top-level nodes
        {"<_profs>@_nazwa_profilu @_t1_lp</profs>\n", "P0 0\r\nP1 1\r\nP2 2\r\n"},
        // the profile shown only
        {"<_prof>@_nazwa_profilu</prof>\n", "P1\r\n"},
        // nodes inside profiles: l1 the profile, l2 the node
        {"<_profs>\n== @_nazwa_profilu\n<_dan>@_td_wezel (@_t2_lp)</dan>\n</profs>\n",
         "== P0\r\nW0.0 (1)\r\n== P1\r\nW1.0 (1)\r\nW1.1 (2)\r\n== P2\r\nW2.0 (1)\r\nW2.1 (2)\r\nW2.2 (3)\r\n"},
        // text between and after nested blocks belongs to the profile it stands in; a
        // profile without tubes fills its tube block once
        {"<_profs><_dan>@_td_wezel</dan>; @_nazwa_profilu<_osl>x</osl>; end @_nazwa_profilu</profs>\n",
         "W0.0\r\n; P0\r\nx\r\n; end P0\r\nW1.0\r\nW1.1\r\n; P1\r\nx\r\n; end P1\r\nW2.0\r\nW2.1\r\nW2.2\r\n; P2\r\nx\r\n"
         "; end P2\r\n"},
        // a block of an empty collection and a plain block are filled once
        {"a<_osl>no tubes</osl>b<_xyz>plain</xyz>c\n", "a\r\nno tubes\r\nb\r\nplain\r\nc\r\n"},
        // the last node of the template is a repeat block
        {"Lista:\n<_profs>@_nazwa_profilu</profs>", "Lista:\r\nP0\r\nP1\r\nP2\r\n"},
        // an empty block gives nothing
        {"a<_profs></profs>b\n", "a\r\nb\r\n"},
        // an end tag no block takes stays as written
        {"<_profs>x</profs></profs>\n", "x\r\nx\r\nx\r\n</profs>\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        // The cases write the same out.txt one after another; the Yes that make provides lets each
        // one replace the last.
        EXPECT_EQ(make(txt_header() + QString::fromUtf8(c.body)), QString::fromUtf8(c.expected));
    }
}

// A _kol block outside a profile block takes the crossings of the active profile and sorts them by
// odleglosc.
TEST_F(DocumentTemplateTest, CrossingsFollowTheirChainageAsNumbers)
{
    // Stored out of order on purpose. Sorted as text, 100000.00 would come before 5.00; the two
    // equal values check that neither is lost.
    const double chainages[] = {5.0, -3.5, 100000.0, -20.0, 99999.5, 5.0};
    for (double ch : chainages) {
        kolizja k;
        k.odleglosc = ch;
        k.opis = QString::number(ch);
        odcinki[1].kolizje.push_back(k);
    }
    // Belongs to P2, which is not active. If the block gathered crossings from other profiles too,
    // 1.00 would appear between -3.50 and 5.00.
    kolizja other;
    other.odleglosc = 1.0;
    odcinki[2].kolizje.push_back(other);
    const QString doc = make(txt_header() + "<_kol>@_tk_odleglosc_od_pocz</kol>\n");
    EXPECT_EQ(doc, "-20.00\r\n-3.50\r\n5.00\r\n5.00\r\n99999.50\r\n100000.00\r\n");
}

TEST_F(DocumentTemplateTest, CostBlocksFollowTheOpenEstimates)
{
    // The letters K, E and p and the +R show in the output which block was filled and how often.
    // @_t3_lp counts the positions of an element from 1.
    const QString body = "<_calculation>K@_ko_calc_no\n<_element>E<_position>p@_t3_lp<_add_r>+R</add_r></position></element>"
                         "</calculation>\n";
    // without an estimate the cost blocks are plain blocks
    EXPECT_EQ(make(txt_header() + body), "K\r\nE\r\np1\r\n+R\r\n");

    // pomR is set for this position alone, so +R has to follow p2 and not p1.
    koszt_pozycja with_extra;
    with_extra.pomR = 1050;
    koszt_element el;
    el.pozycje = {koszt_pozycja{}, with_extra};
    kosztorys k;
    k.elementy = {el};
    // The same estimate is opened twice, so K1 and K2 differ by their number alone.
    kosztorysy_projektu.otwarte_kosztorysy = {k, k};
    // An index from 0, so 1 selects the estimate numbered K2. It makes no difference while both
    // estimates are written and decides the result once tylko_aktywny is set.
    biezacy_kosztorys = 1;
    EXPECT_EQ(make(txt_header() + body), "K1\r\nE\r\np1\r\np2\r\n+R\r\nK2\r\nE\r\np1\r\np2\r\n+R\r\n");
    kosztorysy_projektu.tylko_aktywny = true;
    EXPECT_EQ(make(txt_header() + body), "K2\r\nE\r\np1\r\np2\r\n+R\r\n");
}

// A fault in the blocks does not stop the document: it is still written, and a warning tells where
// the fault is.
TEST_F(DocumentTemplateTest, FaultyBlocksKeepTheirTextAndAreReported)
{
    // The block has no end tag, so it takes everything up to the end of the template, b included,
    // and repeats that for the three profiles.
    const QString unclosed = make(txt_header() + "a\n<_profs>@_nazwa_profilu\nb\n");
    EXPECT_EQ(unclosed, "a\r\nP0\r\nb\r\nP1\r\nb\r\nP2\r\nb\r\n");
    // ASSERT stops the test when the list is empty, before its first entry is read.
    ASSERT_EQ(result_.warnings.size(), 1);
    EXPECT_TRUE(result_.warnings[0].contains("t.wzr")) << result_.warnings[0].toStdString();
    EXPECT_TRUE(result_.warnings[0].contains("wiersz 7")) << result_.warnings[0].toStdString();
    // The user sees the warning too, and once, not once for each profile the block repeats over.
    EXPECT_EQ(shown("warning").size(), 1);

    // five levels: the fifth is copied with its block and numbered as the fourth
    const QString deep =
        make(txt_header() + "<_profs><_a><_b><_c><_d>@_nazwa_profilu @_t4_lp</d></c></b></a></profs>\n");
    // _profs is level 1 and _d level 5. The blocks _a to _d name no collection and are filled
    // once, so each profile gives one line with the number 1.
    EXPECT_EQ(deep, "P0 1\r\nP1 1\r\nP2 1\r\n");
    ASSERT_EQ(result_.warnings.size(), 1);
    EXPECT_TRUE(result_.warnings[0].contains("„d”")) << result_.warnings[0].toStdString();
}

TEST_F(DocumentTemplateTest, HtmValuesAreEscaped)
{
    // Tags written in the template pass through unchanged and just the inserted value is escaped.
    // The empty line is dropped, unlike in a txt document.
    const QString doc = make(txt_header("htm") + "<p>@_inwestor</p>\n\n<b>x</b>\n");
    EXPECT_EQ(doc, "<p>Gmina &lt;Łódź&gt; &amp; &quot;Syn&quot;</p>\r\n<b>x</b>\r\n");
    EXPECT_EQ(result_.output, made_in() + "out.htm");
}

TEST_F(DocumentTemplateTest, RtfHoldsTheFilledTreeOnce)
{
    // The header gives neither TYPE nor FILE_NAME, so the fallbacks lead to document.rtf.
    const QString doc = make("<HEADER>\n<FONT_SIZE>14</FONT_SIZE>\n<FONT_NAME>Courier New</FONT_NAME>\n</HEADER>\n"
                             "Lista @_inwestor\n<_profs>@_nazwa_profilu</profs>\n");
    EXPECT_EQ(result_.output, made_in() + "document.rtf");
    EXPECT_TRUE(doc.startsWith("{\\rtf1")) << doc.toStdString();
    // RTF counts font sizes in half points, so 14 points become fs28.
    EXPECT_TRUE(doc.contains("\\fs28 "));
    EXPECT_TRUE(doc.contains("Courier New"));
    // One hit for a word inside the block and one for a word outside it show that the filled text
    // was written a single time.
    EXPECT_EQ(doc.count("P1"), 1);
    EXPECT_EQ(doc.count("Lista"), 1);
    EXPECT_FALSE(doc.contains(QChar(0x0E)));
    // Compared as plain text, since in the file itself the words stand among RTF codes.
    EXPECT_EQ(tskojarzone.re.plain_text(), "Lista Gmina <Łódź> & \"Syn\"\r\nP0\r\nP1\r\nP2\r\n");
}

TEST_F(DocumentTemplateTest, FailuresSaveNothingAndSaySo)
{
    // a missing template makes nothing, silently
    const DocumentResult missing = wypelnij_wzorzec(templates_folder() + "none.wzr", false);
    EXPECT_FALSE(missing.made);
    EXPECT_TRUE(shown("error").isEmpty());

    // The size is not a number. The error has to quote the faulty text, and no f.rtf may be left
    // behind.
    make("<HEADER>\n<FONT_SIZE>big</FONT_SIZE>\n<FILE_NAME>f</FILE_NAME>\n</HEADER>\nx\n");
    EXPECT_FALSE(result_.made);
    EXPECT_FALSE(QFile::exists(made_in() + "f.rtf"));
    ASSERT_EQ(shown("error").size(), 1);
    EXPECT_TRUE(shown("error")[0].contains("big"));

    // a document that cannot replace the file in its place keeps the old file
    QDir().mkpath(made_in() + "out.txt");
    // A folder now stands where out.txt should go. make has a Yes ready, so the failure does not
    // come from a No to the question about replacing.
    make(txt_header() + "x\n");
    EXPECT_FALSE(result_.made);
    // Messages add up over the test: the first error is the one about the font size, the second
    // belongs to this document.
    EXPECT_EQ(shown("error").size(), 2);
    EXPECT_TRUE(QFileInfo(made_in() + "out.txt").isDir());
}

TEST_F(DocumentTemplateTest, GenerujOpensTheDocumentAndRemembersTheTemplate)
{
    // Records the requests to open files for as long as it lives, so the test starts no program.
    platform::ScopedFakeShell shell;
    const QString path = write_template("a.wzr", txt_header() + "x\n");
    Form1.pm_rec_skojarzone.Hints = {"b", "c", "", ""};
    // generuj fills the template, asks the shell to open the document and puts the template's path
    // into the first hint.
    const DocumentResult r = generuj(path);
    EXPECT_TRUE(r.made);
    EXPECT_EQ(shell.fake.requests, QStringList{"file:" + made_in() + "out.txt"});
    EXPECT_EQ(Form1.pm_rec_skojarzone.Hints[0], path);

    generuj(templates_folder() + "gone.wzr");
    // A template that is gone changes nothing: the first hint still names a.wzr, and no second
    // request went out.
    EXPECT_EQ(Form1.pm_rec_skojarzone.Hints[0], path);
    EXPECT_EQ(shell.fake.requests.size(), 1);
}

// "Utwórz" wrote into the hidden configuration folder and, when no program opened the
// document, nothing said where it went.
TEST_F(DocumentTemplateTest, DocumentsGoBesideTheProjectAndTheUserIsToldWhere)
{
    platform::ScopedFakeShell shell;
    const QString path = write_template("a.wzr", txt_header() + "x\n");
    struct Case {
        const char *what;
        QString project; // plik_projektu
        QString folder;  // where the document is written
        bool opens;
    };
    const QString projects = katalog_dokumentow + "projects/";
    // The folder of the project has to exist before a document can go beside it. The projects
    // folder is left for generuj to make.
    QDir().mkpath(dir_.path() + "/work");
    const Case cases[] = {
        {"untitled: the projects folder, made when missing", QString(), projects, true},
        {"beside the project file", dir_.path() + "/work/a.trs", dir_.path() + "/work/", true},
        {"no program opens it", dir_.path() + "/work/a.trs", dir_.path() + "/work/", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Hints and notices are counted per case, so those of the case before are dropped.
        ui_.fake.messages.clear();
        plik_projektu = c.project;
        // Sets whether the shell reports that a program opened the document.
        shell.fake.result = c.opens;
        // The last two cases write to the same path. generuj is called directly, without the Yes
        // that make provides, so the old file goes first to keep the question from coming up.
        QFile::remove(c.folder + "out.txt");
        const DocumentResult r = generuj(path);
        ASSERT_TRUE(r.made);
        EXPECT_EQ(r.output, c.folder + "out.txt");
        EXPECT_TRUE(QFile::exists(c.folder + "out.txt"));
        EXPECT_FALSE(QFile::exists(katalog_konfiguracji + "out.txt"));
        // The hint names the path whether or not the document was opened; the notice comes in
        // addition when no program opened it.
        EXPECT_EQ(shown("hint"), QStringList{"Zapisano dokument: " + QDir::toNativeSeparators(r.output)});
        const QStringList notices = shown("notice");
        if (c.opens) {
            EXPECT_TRUE(notices.isEmpty());
        } else {
            ASSERT_EQ(notices.size(), 1);
            EXPECT_TRUE(notices[0].endsWith("\n" + QDir::toNativeSeparators(r.output))) << notices[0].toStdString();
        }
    }
}

} // namespace

namespace {

// A "dan" block over 10,000 nodes, measured in processor time so that a busy machine
// does not fail it.
TEST_F(DocumentTemplateTest, NodeBlockOverTenThousandNodesTakesUnderASecond)
{
    odcinki.assign(1, odcinek{});
    for (int n = 0; n < 10000; ++n) {
        wezel w;
        w.wez = QStringLiteral("W%1").arg(n);
        w.odl = n * 2.5;
        odcinki[0].wezly.push_back(w);
    }
    // The fixture's index 1 no longer exists after the list was cut to one profile, and the _prof
    // block works on the active one.
    aktywny_profil = 0;
    const QString path = write_template("big.wzr", txt_header() + "<_prof><_dan>@_td_wezel;@_td_odleglosc;@_t2_lp</dan></prof>\n");
    const std::clock_t start = std::clock();
    // Called directly instead of through make, so that writing the template and reading the
    // document back stay outside the measured time.
    const DocumentResult r = wypelnij_wzorzec(path, false);
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    ASSERT_TRUE(r.made);
    QFile f(r.output);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // Each of the 10,000 lines ends in a line feed, so the split gives one more, empty piece after
    // the last: 10,001.
    EXPECT_EQ(lines.size(), 10001);
    EXPECT_TRUE(lines[9999].startsWith("W9999;")) << lines[9999].toStdString();
    // Index 9999 is the last node, and @_t2_lp counts from 1, so it prints 10000. The carriage
    // return remains because the split cuts at the line feed.
    EXPECT_TRUE(lines[9999].endsWith(";10000\r")) << lines[9999].toStdString();
    // Printed before the limit is checked, so the figure is there also when the test fails.
    std::printf("[ figure ] dan block over 10000 nodes: %.3f s processor time\n", seconds);
    EXPECT_LT(seconds, 1.0);
}

} // namespace

namespace {

using external_tools::run;

// The HTML checker rejects legacy encodings: the Windows-1250 document is checked as a UTF-8
// copy with its charset changed.
TEST_F(DocumentTemplateTest, HtmDocumentIsValidHtml)
{
    // The investor's name goes into a paragraph and into the table rows. Unescaped, its angle
    // brackets would read as a tag and spoil the markup.
    const QString doc = make(txt_header("htm")
                             + "<!DOCTYPE html>\n<html lang=\"pl\"><head><meta charset=\"windows-1250\">"
                               "<title>Profile</title></head><body>\n<p>@_inwestor</p>\n<table>\n"
                               "<_profs><tr><td>@_nazwa_profilu</td><td>@_inwestor</td></tr></profs>\n</table>\n"
                               "</body></html>\n");
    ASSERT_TRUE(result_.made);
    EXPECT_EQ(doc.count("<tr>"), 3);
    const QString copy = dir_.filePath("copy.html");
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // replace changes the string it is called on, so it works on a copy of doc. The charset named
    // in the page has to match the UTF-8 bytes written here.
    f.write(QString(doc).replace("windows-1250", "utf-8").toUtf8());
    // The checker reads the file from disk, so the buffered bytes have to be written out first.
    f.close();
    const external_tools::CheckerRun checked = external_tools::validate_html(copy);
    EXPECT_CHECKER_ACCEPTS(checked);
    // The report is searched as well, so an error listed in it fails the test even if the run
    // itself was accepted.
    EXPECT_FALSE(checked.output.contains(": error:")) << checked.message();
}

// The rich-text document read by LibreOffice: a page that is not blank and shows the values.
TEST_F(DocumentTemplateTest, RtfDocumentOpensInAWordProcessor)
{
    make("<HEADER>\n<FONT_SIZE>12</FONT_SIZE>\n<FONT_NAME>DejaVu Sans</FONT_NAME>\n</HEADER>\n"
         "Inwestor: @_inwestor\n<_profs>Profil @_nazwa_profilu, węzłów @_td_wezel</profs>\n");
    ASSERT_TRUE(result_.made);
    // Placed after the document is made, so a machine without these programs still tests the
    // making.
    SKIP_OR_FAIL_IF_CHECKER_ABSENT(external_tools::programs({"soffice", "pdftotext", "pdftoppm"}));
    const QString office = QStandardPaths::findExecutable("soffice");
    const QString out = dir_.filePath("pdf");
    // LibreOffice gets a profile folder of its own, so a copy already running under the user's
    // profile cannot take over the request.
    EXPECT_CHECKER_ACCEPTS(external_tools::run_program(office,
                                                       {"-env:UserInstallation=file://" + dir_.filePath("lo-profile"),
                                                        "--headless", "--convert-to", "pdf", "--outdir", out,
                                                        result_.output},
                                                       external_tools::office_seconds));
    // The header names no file, so the document is document.rtf, and the conversion keeps that
    // base name.
    const QString pdf = out + "/document.pdf";
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = run("pdftotext", {pdf, "-"});
    EXPECT_TRUE(text.contains(QString::fromUtf8("Inwestor: Gmina <Łódź> & \"Syn\""))) << text.toStdString();
    EXPECT_TRUE(text.contains("Profil P2")) << text.toStdString();
    EXPECT_EQ(text.count("Inwestor"), 1) << text.toStdString();
    // A coarse 40 dots per inch is enough to tell ink from paper. With -singlefile the picture is
    // called page.png, without a page number.
    EXPECT_CHECKER_ACCEPTS(external_tools::run_program(
        "pdftoppm", {"-png", "-r", "40", "-singlefile", pdf, dir_.filePath("page")}, external_tools::poppler_seconds));
    const QImage page(dir_.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    // Counts the pixels darker than middle grey. A blank page has none, so more than 50 means that
    // something was drawn.
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 50);
}

} // namespace

namespace {

// A template may come from anyone, and its header named the document's file freely: "trasomat"
// of type "ini" replaced the settings file, "autosave" / "~tr" the autosave, "knrw" / "ini"
// the position library, and an existing document was replaced without a word.
TEST_F(DocumentTemplateTest, DocumentsNeverReplaceTheProgramsFiles)
{
    QDir().mkpath(dir_.path() + "/work");
    QDir().mkpath(katalog_konfiguracji + "objects");
    struct Case {
        const char *what;
        QString name, type;
        QString project; // plik_projektu
        const char *message;
    };
    const QString work = dir_.path() + "/work/a.trs";
    // The messages form three groups: a name or type the program keeps for itself, a name that
    // could lead to another folder or be hidden, and a project whose own folder belongs to the
    // program. INI shows that letter case does not matter, and type .x is refused because joining
    // it with a dot gives out..x.
    const Case cases[] = {
        {"the settings file", "trasomat", "ini", QString(), "należą do programu"},
        {"the autosave", "autosave", "~tr", QString(), "należą do programu"},
        {"the position library", "knrw", "INI", work, "należą do programu"},
        {"the project's backup", "a", "bak", work, "należą do programu"},
        {"a project", "a", "trs", work, "należą do programu"},
        {"a type with a folder", "out", "/..", work, "nie może zawierać folderu"},
        {"a name of two dots", "..", "txt", work, "nie może zawierać folderu"},
        {"a hidden name", ".out", "txt", work, "nie może zawierać folderu"},
        {"a type that makes two dots", "out", ".x", work, "nie może zawierać folderu"},
        {"a project in the configuration folder", "out", "txt", katalog_konfiguracji + "a.trs", "należy do programu"},
        {"a project in the object catalogue", "out", "txt", katalog_konfiguracji + "objects/a.trs",
         "należy do programu"},
    };
    // These three files get known content, so a change to one of them shows at the end of the
    // test.
    const QStringList kept = {"trasomat.ini", "autosave.~tr", "knrw.ini"};
    for (const QString &name : kept) {
        QFile f(katalog_konfiguracji + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // One error is expected per case, so the messages of the case before are removed.
        ui_.fake.messages.clear();
        plik_projektu = c.project;
        const QString header = QStringLiteral("<HEADER>\n<TYPE>%1</TYPE>\n<FILE_NAME>%2</FILE_NAME>\n</HEADER>\n")
                                   .arg(c.type, c.name);
        // make has a Yes ready, so the question about replacing would not hold the document back;
        // the refusal has to do it.
        make(header + "x\n");
        EXPECT_FALSE(result_.made);
        ASSERT_EQ(shown("error").size(), 1);
        EXPECT_TRUE(shown("error")[0].contains(c.message)) << shown("error")[0].toStdString();
        // The refusal comes before the question, so the user is not asked about a file that will
        // not be written.
        EXPECT_TRUE(shown("ask").isEmpty());
    }
    for (const QString &name : kept) {
        QFile f(katalog_konfiguracji + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "kept") << name.toStdString();
    }
    // The test names a.trs as the project without making it, so either file could come only from a
    // document.
    EXPECT_FALSE(QFile::exists(dir_.path() + "/work/a.bak"));
    EXPECT_FALSE(QFile::exists(dir_.path() + "/work/a.trs"));
}

TEST_F(DocumentTemplateTest, AnExistingDocumentIsReplacedOnlyWhenTheUserAgrees)
{
    QDir().mkpath(made_in());
    const QString out = made_in() + "out.txt";
    // Gives empty content when the file cannot be opened, which differs from both contents
    // expected below.
    const auto content = [&] {
        QFile f(out);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        // The inner scope closes this file before a document is written over it.
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Set by the test, so make adds no Yes of its own and this No reaches the question.
    ui_.fake.answers = {platform::Answer::No};
    make(txt_header() + "new\n");
    EXPECT_FALSE(result_.made);
    // A No from the user is not a failure: no document is made, but the error text stays empty.
    EXPECT_TRUE(result_.error.isEmpty());
    ASSERT_EQ(shown("ask").size(), 1);
    EXPECT_TRUE(shown("ask")[0].contains(QDir::toNativeSeparators(out)));
    EXPECT_EQ(content(), "old");

    ui_.fake.answers = {platform::Answer::Yes};
    make(txt_header() + "new\n");
    EXPECT_TRUE(result_.made);
    EXPECT_EQ(content(), "new\r\n");
    // The first question is still in the list, so 2 means that the second make asked once.
    EXPECT_EQ(shown("ask").size(), 2);
}

// The file name is judged as the header fills it, link targets included.
TEST(DocumentOutputTest, RefusesNamesAndFoldersOfTheProgram)
{
    // There is no fixture here, so the test sets the configuration folder itself. It passes
    // folders and names straight to document_output_refusal and fills no template.
    QTemporaryDir dir;
    katalog_konfiguracji = dir.path() + "/config/";
    QDir().mkpath(katalog_konfiguracji + "templates/sub");
    QDir().mkpath(dir.path() + "/docs");
    const QString docs = dir.path() + "/docs/";
    // QFile::link takes the target first and the name of the link second.
    QFile::link(katalog_konfiguracji + "trasomat.ini", docs + "link.txt");
    // Chains of links used to be judged by their first step only, while the write follows
    // them to the end: a document written as "zestawienie.txt" replaced trasomat.ini.
    QDir().mkpath(dir.path() + "/other");
    QFile::link(katalog_konfiguracji + "trasomat.ini", docs + ".hop.txt");
    QFile::link(docs + ".hop.txt", docs + "zestawienie.txt");
    // Relative targets count from the folder of the link, here docs, and not from the working
    // directory. raport.rtf leads over .r1.rtf and .r2.rtf to trasomat.ini.
    ASSERT_EQ(::symlink("../config/trasomat.ini", QFile::encodeName(docs + ".r2.rtf").constData()), 0);
    ASSERT_EQ(::symlink(".r2.rtf", QFile::encodeName(docs + ".r1.rtf").constData()), 0);
    ASSERT_EQ(::symlink(".r1.rtf", QFile::encodeName(docs + "raport.rtf").constData()), 0);
    // This chain is refused for the place where it ends, inside the configuration folder.
    ASSERT_EQ(::symlink("../config/notes.txt", QFile::encodeName(docs + ".n1.txt").constData()), 0);
    ASSERT_EQ(::symlink(".n1.txt", QFile::encodeName(docs + "notes.txt").constData()), 0);
    // The counterpart: a chain just as long that ends in a folder outside the configuration is
    // allowed.
    ASSERT_EQ(::symlink("../other/plain.txt", QFile::encodeName(docs + ".p1.txt").constData()), 0);
    ASSERT_EQ(::symlink(".p1.txt", QFile::encodeName(docs + "plain.txt").constData()), 0);
    // Opening for writing creates the three targets, so the chains end at files that exist.
    QFile settings(katalog_konfiguracji + "trasomat.ini"), notes(katalog_konfiguracji + "notes.txt"),
        plain(dir.path() + "/other/plain.txt");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly) && notes.open(QIODevice::WriteOnly) &&
                plain.open(QIODevice::WriteOnly));
    struct Case {
        QString folder, name;
        bool refused;
    };
    // Refused are separators of both kinds, two dots in a row, a line break, the program's endings
    // in capitals or with a space after them, and folders inside the configuration folder, also
    // when the path takes a detour over config/.. to get there. Separate dots, as in Raport
    // 1.2.htm, are allowed.
    const Case cases[] = {
        {docs, "out.txt", false},
        {docs, "Raport 1.2.htm", false},
        {docs, "a/b.txt", true},
        {docs, "a\\b.txt", true},
        {docs, "a..b.txt", true},
        {docs, "a\nb.txt", true},
        {docs, "out.TSO", true},
        {docs, "out.rms ", true},
        {docs, "link.txt", true},
        {docs, "zestawienie.txt", true},
        {docs, "raport.rtf", true},
        {docs, "notes.txt", true},
        {docs, "plain.txt", false},
        {katalog_konfiguracji + "templates/sub/", "out.txt", true},
        {katalog_konfiguracji, "out.txt", true},
        {dir.path() + "/config/../config/", "out.txt", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.folder + c.name).toStdString());
        // An empty text means that the document may be written.
        EXPECT_EQ(!document_output_refusal(c.folder, c.name, "t.wzr").isEmpty(), c.refused);
    }
    // The variable is global and would go on naming the temporary folder, which is removed
    // together with dir.
    katalog_konfiguracji.clear();
}

// Through a link the write replaces the file at the end of the chain: the question used to
// name only the document, so the user could not see which file "Tak" would replace.
TEST_F(DocumentTemplateTest, TheQuestionNamesTheFileALinkWouldReplace)
{
    QTemporaryDir dir;
    const QString docs = dir.path() + "/";
    QFile plain(docs + "plain.txt");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QFile::link(docs + "plain.txt", docs + ".hop.txt");
    QFile::link(docs + ".hop.txt", docs + "chain.txt");
    QFile::link(docs + "plain.txt", docs + "link.txt");
    // names_the_end tells whether the question must also name plain.txt as the target of a link.
    // For plain.txt itself that sentence must be absent.
    const struct {
        const char *name;
        bool names_the_end;
    } cases[] = {{"plain.txt", false}, {"link.txt", true}, {"chain.txt", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A No leaves the files as they are, so the next case starts from the same links.
        ui_.fake.answers = {platform::Answer::No};
        EXPECT_FALSE(document_may_replace(docs + c.name));
        // Questions of earlier cases stay in the list; the last one is the one just asked.
        const QString asked = shown("ask").back();
        EXPECT_TRUE(asked.contains(QDir::toNativeSeparators(docs + c.name))) << asked.toStdString();
        // For chain.txt the question has to name plain.txt at the end of the chain, not .hop.txt,
        // the first step.
        EXPECT_EQ(asked.contains("dowiązaniem do pliku " + QDir::toNativeSeparators(docs + "plain.txt")), c.names_the_end)
            << asked.toStdString();
    }
}

} // namespace
