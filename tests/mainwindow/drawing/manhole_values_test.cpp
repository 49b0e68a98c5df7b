// The fittings lift and the additional inflow of a manhole: typed in the object editor,
// saved with the project and opened again, they reach the written drawing. The editor
// and the file used to share one pair of fields and the drawing to read another, which
// nothing set, so the values never showed.
#include "mainwindow/drawing/character_measure_support.h"
#include "mainwindow/drawing/program_drawing_inputs.h"
#include "mainwindow/statistics/sample_project_support.h"

#include "core/objects/node_lookup.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/dxf_writer.h"
#include "files/open_save/project_save.h"
#include "mainwindow/drawing/draw_make.h"
#include "objects/tobjectprop_state.h"
#include "platform/number_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// One entity of the drawing file: its type and group codes.
struct Entity {
    QString type;
    std::multimap<int, QString> groups;
    double at(int code) const
    {
        const auto it = groups.find(code);
        return it == groups.end() ? std::nan("") : it->second.trimmed().toDouble();
    }
    QString text(int code) const
    {
        const auto it = groups.find(code);
        return it == groups.end() ? QString() : it->second.trimmed();
    }
};

// The entities of the ENTITIES section of a drawing file.
std::vector<Entity> entities_of(const QByteArray &file)
{
    const QStringList lines = QString::fromLatin1(file).split(QStringLiteral("\r\n"));
    std::vector<Entity> out;
    bool inside = false;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        const int code = lines[i].trimmed().toInt();
        const QString value = lines[i + 1].trimmed();
        if (code == 2 && value == QLatin1String("ENTITIES"))
            inside = true;
        if (!inside)
            continue;
        if (code == 0 && value == QLatin1String("ENDSEC"))
            break;
        if (code == 0)
            out.push_back({value, {}});
        else if (!out.empty())
            out.back().groups.emplace(code, value);
    }
    return out;
}

std::vector<const Entity *> of_type(const std::vector<Entity> &all, const char *type)
{
    std::vector<const Entity *> out;
    for (const Entity &e : all)
        if (e.type == QLatin1String(type))
            out.push_back(&e);
    return out;
}

// The drawing of the profile view of the open project, as the file holds it.
std::vector<Entity> profile_drawing()
{
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewProfile);
    const CharacterMeasure measure;
    DrawMakeContext context;
    context.measure = &measure;
    draw_make(QStringLiteral("in"), context);
    QFile file(katalog_konfiguracji + QStringLiteral("rysunek.dxf"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return entities_of(file.readAll());
}

// The vertical factor of the profile view, as a drawing run sets it (write_header).
double vertical_factor()
{
    DXF_Writer probe(QString(), program_drawing_inputs(Form1));
    probe.write_header();
    probe.porzuc();
    return probe.run.wsp_pionowy;
}

std::vector<std::pair<double, double>> circle_centres(const std::vector<Entity> &drawing)
{
    std::vector<std::pair<double, double>> out;
    for (const auto *c : of_type(drawing, "CIRCLE"))
        out.emplace_back(c->at(10), c->at(20));
    std::sort(out.begin(), out.end());
    return out;
}

long wall_passages(const std::vector<Entity> &drawing)
{
    const auto inserts = of_type(drawing, "INSERT");
    return std::count_if(inserts.begin(), inserts.end(),
                         [](const Entity *e) { return e->text(2) == QLatin1String("KOLIZJA"); });
}

int row_titled(const QString &title) { return int(tObjectProp.mat_titles.indexOf(title)) + 1; }

TEST(ManholeValues, LiftAndInflowTypedInTheEditorAreSavedAndDrawn)
{
    QTemporaryDir dir;
    QObject mirrors;
    ASSERT_TRUE(sample_test::open_sample(dir, mirrors));
    uzgodnij_projekt(false, true, nullptr); // as the opening brings it to one state
    platform::ScopedScriptedUi ui;
    topcje.cb_MarkInlets = true;

    aktywny_profil = 0;
    int node = -1;
    int16_t manhole = -1;
    for (std::size_t i = 0; i < odcinki[0].wezly.size() && node < 0; ++i)
        if ((manhole = znajdz_obiekt(0, uint16_t(i), odcinki, biezacy_projekt)) >= 0)
            node = int(i);
    ASSERT_GE(node, 0);
    const double invert = odcinki[0].wezly[std::size_t(node)].dno.s1;

    // The manhole with a valve and no lift, drawn as the reference.
    sg1.Row = sg1.FixedRows + node;
    tObjectProp.Tag = 1;
    tObjectProp.l_ObjectKind = QStringLiteral("sump");
    tObjectProp.l_ObjectKind_Tag = manhole;
    tObjectProp.FormShow();
    const int fittings = row_titled(QStringLiteral("Armatura [szt.]"));
    const int lift = row_titled(QStringLiteral("Podniesienie armatury [m]"));
    const int inflow = row_titled(QString::fromUtf8("Dopływ dodatkowy [m n.p.m./mm]"));
    ASSERT_GT(fittings, 0);
    ASSERT_GT(lift, 0);
    ASSERT_GT(inflow, 0);
    tObjectProp.set_fittings(fittings, QStringLiteral("z;"), 1);
    tObjectProp.b_OKClick();
    uzgodnij_projekt(false, false, nullptr); // as the main window's command leaves the project
    const auto reference = profile_drawing();
    const auto flat = circle_centres(reference);
    ASSERT_FALSE(flat.empty());

    // Typed in the editor: a lift of 0.5 m and an inflow 0.25 m above the invert.
    tObjectProp.FormShow();
    ASSERT_TRUE(tObjectProp.take_cell(lift, QStringLiteral("0.5")));
    const QString typed = platform::format_fixed(invert + 0.25, 2) + QStringLiteral("/200/90");
    ASSERT_TRUE(tObjectProp.take_cell(inflow, typed));
    tObjectProp.b_OKClick();
    ASSERT_EQ(a_ProjectSaveExecute(QString()), SaveResult::saved);

    ASSERT_TRUE(sample_test::open_sample(dir, mirrors));
    uzgodnij_projekt(false, true, nullptr);
    topcje.cb_MarkInlets = true;
    ASSERT_LT(std::size_t(manhole), biezacy_projekt.studzienki.size());
    EXPECT_EQ(biezacy_projekt.studzienki[std::size_t(manhole)].korekta_wysokosci, 500);
    const auto drawing = profile_drawing();

    // The valve's circle stands 0.5 m higher (at the drawing's vertical factor).
    const auto raised = circle_centres(drawing);
    std::vector<std::pair<double, double>> gone, added;
    std::set_difference(flat.begin(), flat.end(), raised.begin(), raised.end(), std::back_inserter(gone));
    std::set_difference(raised.begin(), raised.end(), flat.begin(), flat.end(), std::back_inserter(added));
    ASSERT_EQ(gone.size(), 1u);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_NEAR(added[0].first, gone[0].first, 1e-6);
    EXPECT_NEAR(added[0].second - gone[0].second, 0.5 * vertical_factor(), 1e-6);

    // The inflow passes the manhole's wall: one passage more than before.
    EXPECT_EQ(wall_passages(drawing), wall_passages(reference) + 1);
    EXPECT_TRUE(ui.fake.texts("error").isEmpty()) << ui.fake.texts("error").join("|").toStdString();
}

} // namespace
