// The info table's template commands: the save question, saving (extension, replaced file,
// the outcome told), opening (the project keeps the loaded layout, a bad file keeps the
// boxes), a new layout, and the recent-templates entries.
#include "global_state_support.h"

#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "core/state/topcje_state.h"
#include "files/open_save/info_table_file.h"
#include "files/project/project_file.h"
#include "mainwindow/editing/info_table_templates.h"
#include "platform/ui.h"
#include "templates/open_project/document_template.h"
#include "trasomat_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using platform::Answer;

namespace {

class InfoTableTemplates : public testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        ASSERT_TRUE(dir.isValid());
        katalog_konfiguracji = dir.path() + QLatin1Char('/');
        QDir(dir.path()).mkpath("templates");
    }
    QString path(const QString &name) const { return templates_folder() + name; }
    static void two_boxes()
    {
        pola_metryki[1] = pole_memo(5, 5, 185, 38, {"Inwestor:", "Gmina"});
        pola_metryki[2] = pole_memo(190, 5, 120, 19, {"Skala 1:500"});
    }
    QStringList texts(const char *kind) const { return ui.fake.texts(QString::fromLatin1(kind)); }

    QTemporaryDir dir;
    platform::ScopedScriptedUi ui;
};

} // namespace

TEST_F(InfoTableTemplates, TheSaveQuestionIsAskedOnlyWithABoxNumberedOne)
{
    EXPECT_EQ(czy_zapis_metryka(), Answer::No) << "nothing to save";
    pola_metryki[2] = pole_memo(5, 5, 50, 19, {"x"});
    EXPECT_EQ(czy_zapis_metryka(), Answer::No) << "box 1 is missing";
    EXPECT_TRUE(texts("ask").isEmpty());

    pola_metryki[1] = pole_memo(5, 5, 50, 19, {"y"});
    ui.fake.answers = {Answer::Cancel};
    EXPECT_EQ(czy_zapis_metryka(), Answer::Cancel);
    ASSERT_EQ(texts("ask").size(), 1);
    EXPECT_EQ(texts("ask")[0], QString::fromUtf8("Czy zapisać bieżącą metrykę jako szablon?"));

    // Yes saves the layout as a template first.
    ui.fake.answers = {Answer::Yes};
    ui.fake.file_choices = {path("zapas.tsm")};
    EXPECT_EQ(czy_zapis_metryka(), Answer::Yes);
    EXPECT_TRUE(QFile::exists(path("zapas.tsm")));
}

TEST_F(InfoTableTemplates, SavingAddsTheExtensionReplacesTheFileAndSaysSo)
{
    QFile old(path("stary.tsm"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("[tabs7]\r\ntyp=m\r\nx0=stary\r\n[inne]\r\na=1\r\n");
    old.close();
    two_boxes();
    ui.fake.file_choices = {path("stary")};
    ASSERT_TRUE(a_it_TemplateSave());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray written = old.readAll();
    EXPECT_FALSE(written.contains("tabs7")) << "nothing of the old file is left";
    EXPECT_FALSE(written.contains("[inne]"));
    EXPECT_TRUE(written.contains("[tabs2]"));
    EXPECT_EQ(texts("notice"), QStringList{QString::fromUtf8("Szablon zapisany pomyślnie.")});

    // Cancelled: nothing written, nothing said.
    ui.fake.messages.clear();
    EXPECT_FALSE(a_it_TemplateSave());
    EXPECT_TRUE(ui.fake.messages.empty());

    // A folder that cannot be written: the user is told, with the file's name.
    ui.fake.file_choices = {dir.filePath("brak/folderu/a.tsm")};
    EXPECT_FALSE(a_it_TemplateSave());
    ASSERT_EQ(texts("error").size(), 1);
    EXPECT_TRUE(texts("error")[0].contains("brak/folderu/a.tsm"));
}

TEST_F(InfoTableTemplates, AnOpenedTemplateBecomesTheProjectsLayout)
{
    two_boxes();
    ui.fake.file_choices = {path("a.tsm")};
    ASSERT_TRUE(a_it_TemplateSave());
    pola_metryki.clear();
    pola_metryki[1] = pole_memo(50, 50, 60, 19, {"inne"});
    info_table_lines.clear();

    ui.fake.answers = {Answer::No};
    ui.fake.file_choices = {path("a.tsm")};
    ASSERT_TRUE(a_it_TemplateOpen());
    ASSERT_EQ(pola_metryki.size(), 2u);
    EXPECT_EQ(pola_metryki[1].linie, QStringList({"Inwestor:", "Gmina"}));
    EXPECT_EQ(pola_metryki[2].Left, 190);
    EXPECT_TRUE(info_table_lines.contains("x0=Skala¤1:500")) << "saved with the project next time";
    EXPECT_EQ(Form1.pm_rec_metryka.Hints[0], path("a.tsm"));

    // Cancel at the question or in the dialog keeps the boxes.
    pola_metryki[1].linie = {"zmienione"};
    ui.fake.answers = {Answer::Cancel};
    ui.fake.file_choices = {path("a.tsm")};
    EXPECT_FALSE(a_it_TemplateOpen());
    ui.fake.answers = {Answer::No};
    ui.fake.file_choices.clear();
    EXPECT_FALSE(a_it_TemplateOpen());
    EXPECT_EQ(pola_metryki[1].linie, QStringList{"zmienione"});

    // A file that cannot be read is reported and keeps the boxes.
    ui.fake.answers = {Answer::No};
    ui.fake.file_choices = {path("nie_ma.tsm")};
    EXPECT_FALSE(a_it_TemplateOpen());
    EXPECT_EQ(texts("error").size(), 1);
    EXPECT_EQ(pola_metryki[1].linie, QStringList{"zmienione"});
}

TEST_F(InfoTableTemplates, ANewLayoutRemovesEveryBoxAndTheTitleList)
{
    two_boxes();
    cre_combo(5, 5, 300, "Tytul");
    lista_tytulow = true;
    ui.fake.answers = {Answer::Cancel};
    EXPECT_FALSE(a_it_TemplateNew());
    EXPECT_EQ(pola_metryki.size(), 3u);

    ui.fake.answers = {Answer::No};
    ASSERT_TRUE(a_it_TemplateNew());
    EXPECT_TRUE(pola_metryki.empty());
    EXPECT_FALSE(lista_tytulow);
    // Saved and read again, the layout stays empty: no title list comes back.
    otworz_tabele_z_linii(info_table_lines);
    EXPECT_TRUE(pola_metryki.empty());
}

TEST_F(InfoTableTemplates, ARecentTemplateOpensOrIsReportedMissing)
{
    two_boxes();
    ui.fake.file_choices = {path("r.tsm")};
    ASSERT_TRUE(a_it_TemplateSave());
    Form1.pm_rec_metryka.Hints = {path("brak.tsm"), path("r.tsm"), "", ""};
    pola_metryki.clear();

    EXPECT_FALSE(otworz_ostatni_szablon(0));
    ASSERT_EQ(texts("notice").size(), 2);
    EXPECT_EQ(texts("notice")[1], QString::fromUtf8("Pliku nie znaleziono: \n") + path("brak.tsm"));
    EXPECT_TRUE(pola_metryki.empty());

    ASSERT_TRUE(otworz_ostatni_szablon(1));
    EXPECT_EQ(pola_metryki.size(), 2u);
    EXPECT_EQ(Form1.pm_rec_metryka.Hints[0], path("r.tsm")) << "the opened template goes first";
    EXPECT_FALSE(otworz_ostatni_szablon(2)) << "an empty entry opens nothing";
}

namespace {

QByteArray file_bytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put_bytes(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The template without its end line and its announcement, as an earlier version wrote it.
QByteArray without_end_mark(QByteArray bytes)
{
    bytes.replace("ends_with=[koniec]\r\n", "");
    bytes.replace("[format]\r\n\r\n", "");
    if (bytes.startsWith("[format]\r\n["))
        bytes.remove(0, 10);
    const qsizetype end = bytes.lastIndexOf("[koniec]\r\n");
    if (end >= 0)
        bytes.truncate(end);
    while (bytes.endsWith("\r\n\r\n"))
        bytes.chop(2);
    return bytes;
}

} // namespace

// A template read from /bin/ls or an empty file gave 0 boxes without a word, and every
// line-end cut of samples/metryka.tsm read silently, losing boxes and lines (a cut before
// [rozne] left 1 box of 15), the loaded title block gone. A template now ends with the
// end line its [format] announces, an older one is checked for [rozne] `last` and
// `tytuly`, and a file that is no whole template is refused with the program's message,
// the loaded boxes kept.
TEST_F(InfoTableTemplates, EveryCutOfATemplateAndEveryForeignFileIsRefusedAndKeepsTheBoxes)
{
    two_boxes();
    cre_combo(5, 5, 300, QString::fromUtf8("Sieć wodociągowa"));
    lista_tytulow = true;
    ASSERT_TRUE(zapisz_tabele(path("napisany.tsm")));
    pola_metryki[3] = pole_memo(5, 80, 100, 19, {QString::fromUtf8("東京")});
    ASSERT_TRUE(zapisz_tabele(path("napisany_utf.tsm")));
    const QString source = QStringLiteral(TRASOMAT_SOURCE_DIR);
    const QString templates[] = {source + "/samples/metryka.tsm", source + "/data/templates/metryka.tsm",
                                 source + "/data/templates/metryka_en.tsm", path("napisany.tsm"),
                                 path("napisany_utf.tsm")};
    const auto kept = [] {
        pola_metryki.clear();
        two_boxes();
    };
    int cuts = 0;
    for (const QString &file : templates) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray whole = file_bytes(file);
        ASSERT_TRUE(whole.endsWith("\r\n[koniec]\r\n")) << "the end line is last";
        ASSERT_TRUE(whole.startsWith("[format]\r\n"));
        ASSERT_TRUE(otworz_tabele(file));
        const std::map<int, InfoTableBox> boxes = pola_metryki;
        ASSERT_GE(boxes.size(), 3u);
        // An older template, without the end line, reads into the same boxes.
        for (const QByteArray &form : {whole, without_end_mark(whole)}) {
            put_bytes(path("ciety.tsm"), form);
            ASSERT_TRUE(otworz_tabele(path("ciety.tsm")));
            EXPECT_TRUE(pola_metryki == boxes);
            for (qsizetype at = form.indexOf('\n'); at >= 0 && at + 1 < form.size(); at = form.indexOf('\n', at + 1)) {
                ++cuts;
                kept();
                put_bytes(path("ciety.tsm"), form.left(at + 1));
                QString why;
                EXPECT_FALSE(otworz_tabele(path("ciety.tsm"), &why)) << "cut after byte " << at + 1;
                EXPECT_FALSE(why.isEmpty());
                EXPECT_EQ(pola_metryki.size(), 2u) << "cut after byte " << at + 1;
            }
            kept();
            put_bytes(path("ciety.tsm"), form.chopped(3));
            EXPECT_FALSE(otworz_tabele(path("ciety.tsm"))) << "cut inside the last line";
            EXPECT_EQ(pola_metryki.size(), 2u);
        }
    }
    EXPECT_GT(cuts, 500);

    // Foreign files, through the Open command: the program's message, the boxes kept, the
    // recent menu unchanged.
    put_bytes(path("pusty.tsm"), QByteArray());
    put_bytes(path("tekst.tsm"), "Lista zakupow\r\nchleb=1\r\n");
    const struct {
        QString file;
        const char *why;
    } foreign[] = {
        {QStringLiteral("/bin/ls"), "Plik nie jest szablonem metryki."},
        {path("pusty.tsm"), "Plik nie jest szablonem metryki."},
        {path("tekst.tsm"), "Plik nie jest szablonem metryki."},
        {source + "/data/trasomat.ini", "Plik nie jest szablonem metryki."},
        {path("ciety.tsm"), "Szablon metryki jest niekompletny"},
    };
    Form1.pm_rec_metryka.Hints = {path("napisany.tsm"), "", "", ""};
    for (const auto &f : foreign) {
        SCOPED_TRACE(f.file.toStdString());
        kept();
        const auto errors = texts("error").size();
        ui.fake.answers = {Answer::No};
        ui.fake.file_choices = {f.file};
        EXPECT_FALSE(a_it_TemplateOpen());
        ASSERT_EQ(texts("error").size(), errors + 1);
        const QString told = texts("error").back();
        EXPECT_TRUE(told.startsWith(QString::fromUtf8("Nie można odczytać szablonu metryki:\n") + f.file)) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromUtf8(f.why))) << told.toStdString();
        EXPECT_EQ(pola_metryki.size(), 2u);
        EXPECT_EQ(pola_metryki[1].linie, QStringList({"Inwestor:", "Gmina"}));
        EXPECT_EQ(Form1.pm_rec_metryka.Hints[0], path("napisany.tsm"));
    }
}

// A new project whose default template is damaged starts without boxes and says why; one
// whose default template is gone starts without boxes silently, as before.
TEST_F(InfoTableTemplates, ANewProjectsDamagedDefaultTemplateIsTold)
{
    two_boxes();
    ASSERT_TRUE(zapisz_tabele(path("domyslny.tsm")));
    const QByteArray whole = file_bytes(path("domyslny.tsm"));
    put_bytes(path("domyslny.tsm"), whole.left(whole.indexOf("[rozne]")));
    topcje.l_DefaultInfotableChoose.Hint = QStringLiteral("domyslny.tsm");
    otworz_domyslna_metryke();
    EXPECT_TRUE(pola_metryki.empty());
    ASSERT_EQ(texts("warning").size(), 1);
    EXPECT_TRUE(texts("warning")[0].contains(path("domyslny.tsm")));

    put_bytes(path("domyslny.tsm"), whole);
    otworz_domyslna_metryke();
    EXPECT_EQ(pola_metryki.size(), 2u);
    topcje.l_DefaultInfotableChoose.Hint = QStringLiteral("nie_ma.tsm");
    otworz_domyslna_metryke();
    EXPECT_TRUE(pola_metryki.empty());
    EXPECT_EQ(texts("warning").size(), 1);
}
