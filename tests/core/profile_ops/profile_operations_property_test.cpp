#include "bench/project_generator.h"

#include "core/profile_ops/profile_ops_support.h"

#include "core/model/project_id_index.h"
#include "core/objects/node_lookup.h"
#include "core/profile_ops/profile_operations.h"
#include "core/profile_ops/profile_reverse.h"
#include "core/profile_ops/profile_split_join.h"
#include "core/profile_ops/profile_split_join_append.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lengths.h"

namespace {

// Reversal, split and duplication each have an inverse (reversal, join, deletion); on a
// generated network carrying every kind of annotation, tanks, links between profiles and
// manholes, each pair must give back the project field by field.
class ProfileOpsPropertyTest : public ProfileOpsTest {
protected:
    void SetUp() override
    {
        ProfileOpsTest::SetUp();
        ProjectShape shape;
        shape.nodes = 900;
        shape.profiles_per_type = 3;
        shape.network_types = "dw";
        generate_project(shape);
        for (std::size_t p = 0; p < odcinki.size(); ++p)
            annotate(p);
        link_profiles();
        settle();
        for (std::size_t p = 0; p < odcinki.size(); ++p)
            for (std::size_t i = 0; i < odcinki[p].wezly.size(); ++i)
                znajdz_obiekt(uint16_t(p), uint16_t(i), odcinki, biezacy_projekt);
    }

    // Recomputes the network until another pass changes nothing: a branch takes the
    // inverts and terrain of the profile it joins, which may itself be recomputed later
    // in the pass.
    static void settle()
    {
        for (int pass = 0; pass < 5; ++pass) {
            const ProjectSnapshot before = snapshot();
            for (std::size_t p = 0; p < odcinki.size(); ++p)
                odswiez_odl(uint16_t(p), u'a');
            recompute_profiles(true);
            if (project_differences(before, snapshot(), 1e-9).empty())
                return;
        }
        FAIL() << "the generated network does not settle";
    }

    // Tubes, sections, terrain descriptions and boundaries along the profile, and a tank.
    static void annotate(std::size_t p)
    {
        odcinek &o = odcinki[p];
        for (std::size_t i = 1; i + 1 < o.wezly.size(); ++i) {
            const wezel &w = o.wezly[i];
            if (i % 7 == 2) {
                oslonowa tube;
                tube.wezel_id = w.id;
                tube.odleglosc = 1.0;
                tube.dlugosc = i % 2 ? 6.0 : -4.0;
                tube.srednica = 400.0;
                o.oslonowe.push_back(tube);
            }
            if (i % 11 == 5) {
                przekroj section;
                section.wezel_id = w.id;
                section.odleglosc = 2.5;
                section.nazwa = QString("A-%1").arg(i);
                o.przekroje.push_back(section);
            }
            if (i % 13 == 3) {
                teren_opis stretch;
                stretch.wezel_id = w.id;
                stretch.odleglosc = 0.5;
                stretch.dlugosc = 8.0;
                stretch.skrot = "ł";
                o.opisy_terenu.push_back(stretch);
            }
            if (i % 9 == 4) {
                granica_opis boundary;
                boundary.wezel_id = w.id;
                boundary.odleglosc = 4.0;
                boundary.opis_lewy = QString("%1/1").arg(i);
                boundary.opis_prawy = QString("%1/2").arg(i);
                o.granice.push_back(boundary);
            }
        }
        wezel &tank_node = o.wezly[5];
        tank_node.obiekt = "osadnik";
        mat_osadnik tank;
        tank.dane_dodatkowe.nr = tank_node.id;
        tank.volume = 4000;
        o.osadniki.push_back(tank);
    }

    // A crossing of every profile links a node of the first profile of the project, and
    // the first profile's manholes list their nodes.
    static void link_profiles()
    {
        const odcinek &first = odcinki[0];
        for (std::size_t p = 1; p < odcinki.size(); ++p) {
            kolizja k;
            k.wezel_id = odcinki[p].wezly[1].id;
            k.odleglosc = 2.0;
            const wezel &linked = first.wezly[(p * 37) % first.wezly.size()];
            k.pol_odcinek_id = first.idp;
            k.pol_wezel_id = linked.id;
            // Kept in chainage order, as the crossings editor lists them.
            odcinki[p].kolizje.insert(odcinki[p].kolizje.begin(), k);
        }
        for (const wezel &w : first.wezly) {
            if (w.obiekt != u"sump")
                continue;
            mat_studzienka m;
            m.dane_dodatkowe.nazwa_wezla = w.wez;
            m.inlets = inlet_key(first.idp, w.id) + QChar(inlet_separator);
            biezacy_projekt.studzienki.push_back(m);
        }
    }

    // The name of the node each crossing link and each manhole key names, in project
    // order; "?" for a link to no node.
    static QStringList linked_names()
    {
        const ProjectIdIndex index(odcinki);
        const auto name_of = [&index](uint16_t idp, uint16_t id) {
            const auto place = index.find(idp, id);
            return place ? odcinki[place->profile].wezly[place->node].wez.text() : QString("?");
        };
        QStringList names;
        for (const odcinek &o : odcinki)
            for (const kolizja &k : o.kolizje)
                if (k.pol_odcinek_id != 0)
                    names << name_of(k.pol_odcinek_id, k.pol_wezel_id);
        for (const mat_studzienka &m : biezacy_projekt.studzienki)
            for (const QString &key : m.inlets.split(QChar(inlet_separator), Qt::SkipEmptyParts))
                names << name_of(uint16_t(key.section('|', 0, 0).toUInt()), uint16_t(key.section('|', 1).toUInt()));
        return names;
    }

    // Inner nodes with entered terrain (a split fills the terrain of its node when none
    // was entered, which a join cannot know to undo).
    static std::vector<uint16_t> split_nodes(std::size_t p)
    {
        std::vector<uint16_t> nodes;
        const auto &w = odcinki[p].wezly;
        for (std::size_t i = 3; i + 1 < w.size(); i += 11)
            if (w[i].ter.s1 != double(opcja_zero))
                nodes.push_back(uint16_t(i));
        return nodes;
    }

    static void expect_same(const ProjectSnapshot &before, const ProjectSnapshot &after = snapshot())
    {
        const RecordDiff diff = project_differences(before, after, 1e-6);
        EXPECT_TRUE(diff.empty()) << diff.report().toStdString();
    }

    // The recomputation sets the deflection angle of a profile's first and inner nodes and
    // leaves the last node's as it finds it: after a reversal the old first node keeps,
    // at the end, the angle it had at the start. That angle means nothing at the end.
    static ProjectSnapshot without_end_angles(ProjectSnapshot s)
    {
        for (odcinek &o : s.odcinki)
            if (!o.wezly.empty())
                o.wezly.back().kat = 0.0;
        return s;
    }
};

TEST_F(ProfileOpsPropertyTest, ReversingTwiceGivesBackTheProject)
{
    const ProjectSnapshot before = snapshot();
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        SCOPED_TRACE(odcinki[p].nazwa.toStdString());
        odwroc_kolejnosc(uint16_t(p));
        odwroc_kolejnosc(uint16_t(p));
        expect_same(without_end_angles(before), without_end_angles(snapshot()));
    }
}

TEST_F(ProfileOpsPropertyTest, SplitThenJoinGivesBackTheProject)
{
    const ProjectSnapshot before = snapshot();
    const QStringList links = linked_names();
    ASSERT_FALSE(links.contains("?"));
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        for (uint16_t w : split_nodes(p)) {
            SCOPED_TRACE(QString("%1 at %2").arg(odcinki[p].nazwa).arg(w).toStdString());
            ASSERT_TRUE(profil_podziel(uint16_t(p), w, true, true));
            EXPECT_EQ(linked_names(), links);
            profil_polacz(uint16_t(p), uint16_t(p + 1), true, true);
            expect_same(before);
        }
}

TEST_F(ProfileOpsPropertyTest, DuplicateThenDeleteGivesBackTheProject)
{
    const ProjectSnapshot before = snapshot();
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        SCOPED_TRACE(odcinki[p].nazwa.toStdString());
        ASSERT_EQ(profil_duplikuj(uint16_t(p), true), int32_t(p + 1));
        ASSERT_TRUE(profile_delete(uint16_t(p + 1), true, true));
        expect_same(before);
    }
}

} // namespace
