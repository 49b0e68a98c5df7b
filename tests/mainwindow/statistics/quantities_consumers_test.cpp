// Every consumer of the project's quantities prepares them in the same way: the statistics
// window, the estimate (with its bill of materials), the document templates and the
// drawing give the same excavation, bedding, surround and fill.
#include "bench/project_generator.h"
#include "mainwindow/statistics/sample_project_support.h"

#include "core/objects/node_lookup.h"
#include "core/records/earthwork_slots.h"
#include "core/records/kosztorysy.h"
#include "costs/kosztorysuj.h"
#include "costs/zestawienie_materialow.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/statistics/statistics_window.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Figures {
    earthwork_values project{};
    std::vector<earthwork_values> profiles;
};

Figures figures()
{
    Figures f;
    f.project = biezacy_projekt.sumy_profili;
    for (const odcinek &o : odcinki)
        f.profiles.push_back(o.objetosci);
    return f;
}

void expect_same(const Figures &a, const Figures &b)
{
    const std::pair<std::size_t, const char *> checked[] = {
        {slot::objetosc_wykopow, "excavation"}, {slot::objetosc_podsypki, "bedding"},
        {slot::objetosc_obsypki, "surround"},   {slot::objetosc_wymiany, "fill"},
        {slot::objetosc_nasypow, "embankment"}, {slot::powierzchnia_scian, "walls"},
    };
    for (const auto &[s, name] : checked) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(a.project[s], b.project[s], 1e-9);
        ASSERT_EQ(a.profiles.size(), b.profiles.size());
        for (std::size_t p = 0; p < a.profiles.size(); ++p)
            EXPECT_NEAR(a.profiles[p][s], b.profiles[p][s], 1e-9) << "profile " << p;
    }
}

struct Consumer {
    const char *name;
    std::function<void()> run;
};

// A manhole record at every named manhole node of the generated network, attached as the
// manhole list attaches one.
void attach_manholes()
{
    for (const odcinek &o : odcinki)
        for (const wezel &w : o.wezly)
            if (w.obiekt == u"sump" && !w.wez.isEmpty()) {
                mat_studzienka m;
                m.dane_dodatkowe.nazwa_wezla = w.wez;
                m.inlets = inlet_key(o.idp, w.id) + QChar(inlet_separator);
                m.height_bottom2inlet = 100;
                m.height_all = 1500;
                biezacy_projekt.studzienki.push_back(m);
            }
}

const QString scheme = QStringLiteral(TRASOMAT_TEST_DATA) + "/costs/calculation_scheme.ini";

// Each consumer as its command runs it before it reads the quantities.
std::vector<Consumer> consumers()
{
    return {
        {"statistics", [] { statystyki_projektu(); }},
        {"estimate",
         [] {
             kosztorysy_projektu.szablon_kosztorysu = scheme;
             ASSERT_TRUE(kosztorysuj().wykonano);
         }},
        // The templates' listing makes the drawing and then the bill of materials.
        {"templates",
         [] {
             uzgodnij_projekt(false, true, nullptr);
             zestawienie_materialow(0);
         }},
        {"drawing", [] { uzgodnij_projekt(false, true, nullptr); }},
    };
}

class QuantitiesConsumers : public ::testing::Test {
protected:
    void TearDown() override { reset_global_state(); }

    // Each consumer on the project as `open` makes it afresh; every consumer's figures
    // must equal the statistics', and the statistics must show some excavation.
    void expect_every_consumer_alike(const std::function<void()> &open)
    {
        std::vector<std::pair<const char *, Figures>> results;
        for (const Consumer &c : consumers()) {
            SCOPED_TRACE(c.name);
            open();
            ASSERT_FALSE(biezacy_projekt.studzienki.empty());
            c.run();
            results.push_back({c.name, figures()});
        }
        EXPECT_GT(results.front().second.project[slot::objetosc_wykopow], 10.0);
        for (std::size_t i = 1; i < results.size(); ++i) {
            SCOPED_TRACE(results[i].first);
            expect_same(results[i].second, results.front().second);
        }
    }

    QTemporaryDir dir;
    QObject mirrors;
};

// The statistics ran `pro_stat` without first computing the manholes anew, as the drawing
// does: on the sample they gave 336.87 m³ of excavation where the estimate and the
// documents (after a drawing run) gave 360.2 m³.
TEST_F(QuantitiesConsumers, EveryConsumerGivesTheSameVolumesOnTheSample)
{
    expect_every_consumer_alike([this] { ASSERT_TRUE(sample_test::open_sample(dir, mirrors)); });
}

TEST_F(QuantitiesConsumers, EveryConsumerGivesTheSameVolumesOnAGeneratedNetworkWithManholes)
{
    expect_every_consumer_alike([this] {
        ProjectShape shape;
        shape.nodes = 300;
        generate_project(shape);
        attach_manholes();
        katalog_konfiguracji = dir.path() + QLatin1Char('/');
    });
}

} // namespace
