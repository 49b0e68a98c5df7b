// The three sheets of the sample project (profiles, scheme, cross sections; the sample
// holds no cross section, so that sheet is its title block, and the manhole sheet of its
// first manhole stands beside it), made as "Otwórz rysunek w aplikacji CAD" makes them,
// under the shipped settings and under a fresh configuration (no settings file: every
// key's default), are byte for byte the golden drawings kept in
// tests/data/golden_drawings/. The drawing may change only on purpose: after a deliberate
// change, TRASOMAT_GOLDEN_DRAWINGS=update rewrites these files (see
// tests/golden_drawings_support.h), and their diff shows what changed.
#include "golden_drawings_support.h"
#include "writer_test_support.h"
#include "trasomat_paths.h"

#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "files/open_save/project_open.h"
#include "mainwindow/drawing/draw_make.h"

#include <QDir>

using namespace writer_test;

enum class GoldenSettings { shipped, fresh };

struct GoldenSheet {
    GoldenSettings settings;
    Form1State::PreviewButton view;
    const char *file; // in tests/data/golden_drawings/
};

namespace {

const GoldenSheet golden_sheets[] = {
    {GoldenSettings::shipped, Form1State::PreviewButton::tb_PreviewProfile, "osiedle_shipped_profiles.dxf"},
    {GoldenSettings::shipped, Form1State::PreviewButton::tb_PreviewScheme, "osiedle_shipped_scheme.dxf"},
    {GoldenSettings::shipped, Form1State::PreviewButton::tb_PreviewCrossSection, "osiedle_shipped_sections.dxf"},
    {GoldenSettings::shipped, Form1State::PreviewButton::tb_PreviewSump, "osiedle_shipped_manhole.dxf"},
    {GoldenSettings::fresh, Form1State::PreviewButton::tb_PreviewProfile, "osiedle_fresh_profiles.dxf"},
    {GoldenSettings::fresh, Form1State::PreviewButton::tb_PreviewScheme, "osiedle_fresh_scheme.dxf"},
    {GoldenSettings::fresh, Form1State::PreviewButton::tb_PreviewCrossSection, "osiedle_fresh_sections.dxf"},
    {GoldenSettings::fresh, Form1State::PreviewButton::tb_PreviewSump, "osiedle_fresh_manhole.dxf"},
};

} // namespace

class SampleGoldenTest : public WriterTest, public testing::WithParamInterface<GoldenSheet> {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        katalog_konfiguracji = dir.path() + QLatin1Char('/');
        if (GetParam().settings == GoldenSettings::shipped) {
            const QString data = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/";
            ASSERT_TRUE(QFile::copy(data + "trasomat.ini", dir.filePath("trasomat.ini")));
            ASSERT_TRUE(QDir(dir.path()).mkpath("templates"));
            for (const char *t : {"metryka.tsm", "metryka_en.tsm"})
                ASSERT_TRUE(QFile::copy(data + "templates/" + t, dir.filePath(QStringLiteral("templates/") + t)));
            ASSERT_TRUE(czytaj_opcje(dir.filePath("trasomat.ini"), QStringLiteral("opcje")));
        }
        const QString copy = dir.filePath("osiedle.trs");
        ASSERT_TRUE(QFile::copy(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs", copy));
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_TRUE(otworz(copy));
        uzgodnij_projekt(false, true, nullptr); // as the opening brings it to one state
    }
};

namespace {

// The first line that differs, with a few lines of each around it.
std::string first_difference(const QByteArray &actual, const QByteArray &golden)
{
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> g = golden.split('\n');
    qsizetype i = 0;
    while (i < a.size() && i < g.size() && a[i] == g[i])
        ++i;
    std::string out = "first difference at line " + std::to_string(i + 1) + " of " + std::to_string(g.size()) + ":";
    for (qsizetype j = std::max<qsizetype>(0, i - 3); j < i + 3; ++j)
        out += "\n  " + std::to_string(j + 1) + ": now \"" +
               (j < a.size() ? a[j].trimmed().toStdString() : std::string("<end>")) + "\", golden \"" +
               (j < g.size() ? g[j].trimmed().toStdString() : std::string("<end>")) + "\"";
    return out;
}

} // namespace

TEST_P(SampleGoldenTest, TheSheetIsTheGoldenDrawing)
{
    Form1.press_preview_button(GetParam().view);
    Form1.tb_PreviewSump.Tag = 100; // the first of the project's manholes
    const CharacterMeasure measure;
    DrawMakeContext context;
    context.measure = &measure;
    draw_make(QStringLiteral("out"), context);
    QFile made(dir.filePath("rysunek.dxf"));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    const QByteArray now = made.readAll();
    ASSERT_FALSE(now.isEmpty());

    const QString golden_path = QStringLiteral(TRASOMAT_TEST_DATA) + "/golden_drawings/" + GetParam().file;
    if (golden_drawings::updating()) {
        QFile out(golden_path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(now), now.size());
        return;
    }
    QFile golden(golden_path);
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden_path.toStdString();
    const QByteArray expected = golden.readAll();
    EXPECT_TRUE(now == expected) << GetParam().file << " (" << now.size() << " bytes, golden " << expected.size()
                                 << "): " << first_difference(now, expected);
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleGoldenTest, testing::ValuesIn(golden_sheets),
                         [](const testing::TestParamInfo<GoldenSheet> &info) {
                             QString name = QString::fromLatin1(info.param.file);
                             name.chop(4);
                             return name.mid(8).toStdString();
                         });
