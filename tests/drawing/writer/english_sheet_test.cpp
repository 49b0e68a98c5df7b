// The sample project drawn with the interface in English, from a new configuration (the
// shipped settings and title-block templates): every text the program puts on the sheets
// is English, the project's own data stay as typed.
#include "writer_test_support.h"
#include "polish_sheet_texts_support.h"
#include "trasomat_paths.h"

#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/info_table_state.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_open.h"
#include "files/settings/language_setup.h"
#include "mainwindow/drawing/draw_make.h"

#include <QDir>
#include <QSet>

using namespace writer_test;

namespace {

class EnglishSheetTest : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        katalog_konfiguracji = dir.path() + QLatin1Char('/');
        const QString data = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/";
        ASSERT_TRUE(QFile::copy(data + "trasomat.ini", dir.filePath("trasomat.ini")));
        ASSERT_TRUE(QDir(dir.path()).mkpath("templates"));
        for (const char *t : {"metryka.tsm", "metryka_en.tsm"})
            ASSERT_TRUE(QFile::copy(data + "templates/" + t, dir.filePath(QStringLiteral("templates/") + t)));
        // The program starts in English, a new project reads the settings, and the sample,
        // begun in Polish with the Polish default title block, is opened.
        topcje.cb_Language = 0;
        ASSERT_TRUE(setup_language(LanguageSetupInput{}));
        ASSERT_TRUE(czytaj_opcje(dir.filePath("trasomat.ini"), QStringLiteral("opcje")));
        const QString copy = dir.filePath("osiedle.trs");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs", copy));
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_TRUE(otworz(copy));
    }

    // The entities of the view's drawing as "Otwórz rysunek w aplikacji CAD" makes it.
    std::vector<Entity> draw(Form1State::PreviewButton view)
    {
        Form1.press_preview_button(view);
        const CharacterMeasure measure;
        DrawMakeContext context;
        context.measure = &measure;
        draw_make(QStringLiteral("out"), context);
        QFile f(dir.filePath("rysunek.dxf"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
        return entities_of(section(file_lines(bytes), "ENTITIES"));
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

} // namespace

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
