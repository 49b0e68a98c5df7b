// The profile sheet of the sample project drawn with the settings a first start gives a
// new configuration folder (the shipped "data/trasomat.ini"): a sheet a CAD user can work
// with and a designer can hand in.
#include "writer_test_support.h"
#include "trasomat_paths.h"

#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_open.h"
#include "mainwindow/drawing/draw_make.h"

#include <QSet>

using namespace writer_test;

namespace {

class FreshConfigurationDrawingTest : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        katalog_konfiguracji = dir.path() + QLatin1Char('/');
        const QString data = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/";
        ASSERT_TRUE(QFile::copy(data + "trasomat.ini", dir.filePath("trasomat.ini")));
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
