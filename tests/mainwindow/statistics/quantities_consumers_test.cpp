// Every consumer of the project's quantities prepares them in the same way: the statistics
// window, the estimate (with its bill of materials), the document templates and the
// drawing give the same excavation, bedding, surround and fill (the looks among them in
// copies of their own: the project stays as the commands left it).
#include "bench/project_generator.h"
#include "mainwindow/statistics/sample_project_support.h"

#include "core/earthwork/project_look.h"
#include "core/earthwork/przygotuj_ilosci.h"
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

// The project's sums of the volumes and areas checked, and each profile's where the
// consumer shows them (none for the estimate, which reads the sums through its scheme).
struct Figures {
    earthwork_values project{};
    std::vector<earthwork_values> profiles;
};

const std::pair<std::size_t, const char *> checked[] = {
    {slot::objetosc_wykopow, "wykopow"}, {slot::objetosc_podsypki, "podsypki"}, {slot::objetosc_obsypki, "obsypki"},
    {slot::objetosc_wymiany, "wymiany"}, {slot::objetosc_nasypow, "nasypow"},  {slot::powierzchnia_scian, "scian"},
};

Figures figures_of(const std::vector<odcinek> &profiles, const projekt &project)
{
    Figures f;
    f.project = project.sumy_profili;
    for (const odcinek &o : profiles)
        f.profiles.push_back(o.objetosci);
    return f;
}

void expect_same(const Figures &a, const Figures &b)
{
    for (const auto &[s, name] : checked) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(a.project[s], b.project[s], 1e-6);
        if (a.profiles.empty() || b.profiles.empty())
            continue;
        ASSERT_EQ(a.profiles.size(), b.profiles.size());
        for (std::size_t p = 0; p < a.profiles.size(); ++p)
            EXPECT_NEAR(a.profiles[p][s], b.profiles[p][s], 1e-9) << "profile " << p;
    }
}

struct Consumer {
    const char *name;
    std::function<Figures()> run;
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

// A calculation scheme of one element per figure checked, its quantity the project's sum
// as the tags give it (six decimals).
QString sums_scheme(const QTemporaryDir &dir)
{
    const QString path = dir.filePath("sumy.ini");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    for (const auto &[s, name] : checked)
        file.write(QStringLiteral("[%1]\r\nel=1\r\nq=@_stat_a%2|6\r\n")
                       .arg(QString::fromLatin1(name),
                            s == slot::powierzchnia_scian ? QStringLiteral("powierzchnia_scian")
                                                          : QStringLiteral("objetosc_") + QString::fromLatin1(name))
                       .toUtf8());
    return path;
}

// Each consumer as its command runs it, and the figures it reads: the statistics window
// its look, the estimate the sums its scheme's tags read (its new elements' quantities), the
// documents the open project as their listing prepares it, the drawing its look
// (project_look, which draw_make makes).
std::vector<Consumer> consumers(const QTemporaryDir &dir)
{
    return {
        {"statistics",
         [] {
             statystyki_projektu();
             return figures_of(traport_look.profiles, traport_look.project);
         }},
        {"estimate",
         [&dir] {
             kosztorysy_projektu.szablon_kosztorysu = sums_scheme(dir);
             const wynik_kosztorysowania wynik = kosztorysuj();
             EXPECT_TRUE(wynik.wykonano);
             Figures f;
             if (!wynik.wykonano)
                 return f;
             for (const koszt_element &e : kosztorysy_projektu.otwarte_kosztorysy[std::size_t(wynik.kosztorys)].elementy)
                 for (const auto &[s, name] : checked)
                     if (e.opis == QString::fromLatin1(name))
                         f.project[s] = e.ilosc;
             return f;
         }},
        {"templates",
         [] {
             przygotuj_ilosci(true);
             zestawienie_materialow(0);
             return figures_of(odcinki, biezacy_projekt);
         }},
        {"drawing",
         [] {
             const ProjectLook look = project_look(odcinki, biezacy_projekt);
             return figures_of(look.profiles, look.project);
         }},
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
        for (const Consumer &c : consumers(dir)) {
            SCOPED_TRACE(c.name);
            open();
            uzgodnij_projekt(false, true, nullptr); // as the opening brings it to one state
            ASSERT_FALSE(biezacy_projekt.studzienki.empty());
            results.push_back({c.name, c.run()});
        }
        for (std::size_t i = 0; i < results.size(); ++i) {
            SCOPED_TRACE(results[i].first);
            EXPECT_GT(results[i].second.project[slot::objetosc_wykopow], 10.0);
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
