// The profile sheet of the sample project drawn with the settings a first start gives a
// new configuration folder (the shipped "data/trasomat.ini" and title-block templates): a
// sheet a CAD user can work with and a designer can hand in, in the language in force.
#include "writer_test_support.h"
#include "polish_sheet_texts_support.h"
#include "trasomat_paths.h"

#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/info_table_state.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_open.h"
#include "files/settings/language_setup.h"
#include "mainwindow/drawing/draw_make.h"

#include <QDir>
#include <QSet>

using namespace writer_test;

namespace {

class FreshConfigurationDrawingTest : public WriterTest {
protected:
    // The item of `cb_Language` the program starts in; -1: no language file is loaded.
    int language = -1;

    void SetUp() override
    {
        WriterTest::SetUp();
        katalog_konfiguracji = dir.path() + QLatin1Char('/');
        const QString data = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/";
        ASSERT_TRUE(QFile::copy(data + "trasomat.ini", dir.filePath("trasomat.ini")));
        ASSERT_TRUE(QDir(dir.path()).mkpath("templates"));
        for (const char *t : {"metryka.tsm", "metryka_en.tsm"})
            ASSERT_TRUE(QFile::copy(data + "templates/" + t, dir.filePath(QStringLiteral("templates/") + t)));
        if (language >= 0) {
            topcje.cb_Language = language;
            ASSERT_TRUE(setup_language(LanguageSetupInput{}));
        }
        ASSERT_TRUE(czytaj_opcje(dir.filePath("trasomat.ini"), QStringLiteral("opcje")));
        const QString copy = dir.filePath("osiedle.trs");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs", copy));
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_TRUE(otworz(copy));
        Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewProfile);
    }

    // The drawing made for a CAD program, as "Otwórz rysunek w aplikacji CAD" makes it:
    // its lines.
    QStringList make()
    {
        const CharacterMeasure measure;
        DrawMakeContext context;
        context.measure = &measure;
        draw_make(QStringLiteral("out"), context);
        QFile f(dir.filePath("rysunek.dxf"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
        return file_lines(bytes);
    }

    // The entities of the view's drawing, made as above.
    std::vector<Entity> draw(Form1State::PreviewButton view)
    {
        Form1.press_preview_button(view);
        return entities_of(section(make(), "ENTITIES"));
    }

    static QStringList texts(const std::vector<Entity> &all)
    {
        QStringList out;
        for (const Entity &e : all)
            if (e.type == QLatin1String("TEXT") || e.type == QLatin1String("MTEXT"))
                out << e.text(1);
        return out;
    }
};

// The program started in English, a new project read from the settings, and the sample,
// begun in Polish with the Polish default title block, opened.
class EnglishSheetTest : public FreshConfigurationDrawingTest {
protected:
    EnglishSheetTest() { language = 0; }
};

} // namespace

// Every entity stands on a layer of its own kind (terrain, pipes, manholes, bands,
// texts, crossings, frame, title block): none on layer "0", at least eight in use.
TEST_F(FreshConfigurationDrawingTest, TheSheetIsLaidOnLayersNotOnLayerZero)
{
    const std::vector<Entity> all = entities_of(section(make(), "ENTITIES"));
    ASSERT_FALSE(all.empty());
    QSet<QString> used;
    QStringList on_zero;
    for (const Entity &e : all) {
        used.insert(e.text(8));
        if (e.text(8) == QLatin1String("0") && on_zero.size() < 5)
            on_zero << e.type;
    }
    EXPECT_TRUE(on_zero.isEmpty()) << on_zero.join(' ').toStdString();
    EXPECT_GE(used.size(), 8) << QStringList(used.values()).join(' ').toStdString();
    for (const char *layer : {"TEREN", "RURY", "STUDNIE", "TABELA", "TABELA_TEKST", "KOLIZJE", "RAMKA", "METRYKA"})
        EXPECT_TRUE(used.contains(QLatin1String(layer))) << layer;
    expect_valid();
}

// The sheet carries the profile names, the drawing's title from the options and the
// title block of the "Metryka" page, framed; no TEXT entity is empty.
TEST_F(FreshConfigurationDrawingTest, TheSheetHasItsTitleItsNamesAndItsTitleBlock)
{
    const std::vector<Entity> all = entities_of(section(make(), "ENTITIES"));
    QStringList texts;
    int empty = 0;
    for (const Entity *e : of_type(all, "TEXT")) {
        texts << e->text(1);
        empty += e->text(1).trimmed().isEmpty() ? 1 : 0;
    }
    EXPECT_EQ(empty, 0);
    EXPECT_TRUE(texts.contains(QString::fromUtf8("PROFIL PODŁUŻNY"))) << "the drawing title of the options";
    for (const odcinek &o : odcinki) {
        if (o.rysuj && !o.wezly.empty()) {
            EXPECT_TRUE(texts.contains(o.nazwa)) << o.nazwa.toStdString();
        }
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Rysunek:")));
    int frame = 0;
    for (const Entity *e : of_type(all, "LINE"))
        frame += e->text(8) == QLatin1String("METRYKA") ? 1 : 0;
    EXPECT_GE(frame, 4 * 14) << "every box of the title block framed";
}

// The new-project values of the shipped settings: scales 1:1000 / 1:100, bedding 0.1 m,
// surround 0.3 m, the trench width from the diameter and a new profile of the current
// profile's network type.
TEST_F(WriterTest, TheShippedSettingsHoldTheNewProjectValues)
{
    ASSERT_TRUE(czytaj_opcje(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/trasomat.ini", QStringLiteral("opcje")));
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(1, 1), "1000");
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(1, 2), "100");
    EXPECT_DOUBLE_EQ(opcja_podsypka, 0.1);
    EXPECT_DOUBLE_EQ(opcja_obsypka, 0.3);
    EXPECT_EQ(topcje.rg_AutoTrenchWidth, 2);
    EXPECT_TRUE(topcje.cb_NetworkTypeLikeCurrent);
    EXPECT_TRUE(topcje.cb_ProfilesNames);
}

// The band titles read "Pipe góry ordinate" and "Depth góry [m]" (the pipe-ordinate word
// came from a fixed Polish list), the chainage row was titled "Hektometr", and the title
// block of the project begun in Polish kept "Inwestor", "Obiekt", "Projektant", "Skala"
// and "Nr rysunku" beside the English title.
TEST_F(EnglishSheetTest, TheSampleDrawnInEnglishHoldsNoneOfTheProgramsPolishTexts)
{
    ASSERT_TRUE(polish_sheet::texts().contains(QString::fromUtf8("Rzędna @r rury [m n.p.m.]").replace("@r", "dna")));
    for (auto view : {Form1State::PreviewButton::tb_PreviewProfile, Form1State::PreviewButton::tb_PreviewScheme,
                      Form1State::PreviewButton::tb_PreviewCrossSection}) {
        SCOPED_TRACE(int(view));
        const std::vector<Entity> all = draw(view);
        const QStringList shown = texts(all);
        ASSERT_FALSE(shown.isEmpty());
        const QStringList found = polish_sheet::found_in(shown);
        EXPECT_TRUE(found.isEmpty()) << found.join(" | ").toStdString();
        for (const char *english : {"Investor:", "Designer:", "Scale:", "Drawing no.:"})
            EXPECT_TRUE(shown.contains(QLatin1String(english))) << english;
        // The project's own data stay as typed.
        EXPECT_TRUE(shown.contains(QString::fromUtf8("Gmina Zielona Dolina")));
        // Every entity lies on a layer of the drawing's layer table, none on layer "0".
        QSet<QString> on;
        for (const Entity &e : all)
            on.insert(e.text(8));
        EXPECT_FALSE(on.contains(QStringLiteral("0")));
        const QStringList tables = section(file_lines(bytes), "TABLES");
        for (const QString &layer : on)
            EXPECT_TRUE(tables.contains(layer)) << layer.toStdString();
        expect_valid();
    }
    const QStringList profile = texts(draw(Form1State::PreviewButton::tb_PreviewProfile));
    for (const char *english : {"Pipe invert ordinate [m a.s.l.]", "Depth invert [m]", "Hectometre",
                                "LONGITUDINAL PROFILE"})
        EXPECT_TRUE(profile.contains(QLatin1String(english))) << english;
    EXPECT_TRUE(profile.contains(QString::fromUtf8("Kanał sanitarny S1 - ul. Lipowa")));
}

// A title block that is not the default template of another language (the user edited a
// box) is drawn as it is: it is the project's own.
TEST_F(EnglishSheetTest, AnEditedTitleBlockStaysAsTyped)
{
    ASSERT_FALSE(pola_metryki.empty());
    pola_metryki.rbegin()->second.linie.append(QStringLiteral("Rys. 7"));
    const QStringList shown = texts(draw(Form1State::PreviewButton::tb_PreviewProfile));
    EXPECT_TRUE(shown.contains(QStringLiteral("Inwestor:")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Rys. 7")));
}
