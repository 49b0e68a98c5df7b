// The saved form an opening takes tells whether the project now saves otherwise exactly as
// comparing with the whole file's bytes as read did, whatever the file holds later: a value
// changed below the digits written saves alike, one changed within them (or a sign of zero,
// a text, a node more, a list entry, a manhole, a kept line, the order of the profiles)
// saves otherwise, and each profile is told by its own saved form, found by its `idp`.
#include "global_state_support.h"

#include "core/model/project_state.h"
#include "files/open_save/saved_form_snapshot.h"
#include "files/project/kept_lines.h"
#include "files/open_save/project_step.h"
#include "files/project/project_writer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <limits>
#include <map>

namespace {

wezel node(uint16_t id, double ter)
{
    wezel w;
    w.id = id;
    w.wez = QStringLiteral("K%1").arg(id);
    w.ter = {ter, ter};
    w.dno = {ter - 2.0, ter - 2.0};
    w.dlug = 30.0;
    w.spad = 0.5;
    w.kom = QStringLiteral("uwaga");
    return w;
}

odcinek profile(uint16_t idp, const QString &name)
{
    odcinek o;
    o.idp = idp;
    o.nazwa = name;
    o.wezly = {node(1, 100.0), node(2, 99.5), node(3, 99.0)};
    o.wezly[2].kom = QStringLiteral("a\\Pb"); // a line break as the file keeps it
    return o;
}

struct Change {
    const char *name;
    std::function<void()> apply;
};

void PrintTo(const Change &change, std::ostream *out) { *out << change.name; }

class SavedFormSnapshotTest : public ::testing::TestWithParam<Change> {
protected:
    void SetUp() override
    {
        reset_global_state();
        odcinki = {profile(1, "S1"), profile(2, "S2")};
        mat_studzienka m;
        m.dane_glowne.nazwa = QStringLiteral("DN1000");
        biezacy_projekt.studzienki = {m};
    }
    void TearDown() override { reset_global_state(); }

    // The project written to its file, as an opening finds it.
    void write_file()
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_GT(out.write(project_file_contents(file)), 0);
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("projekt.trs"));

    static std::map<uint16_t, QByteArray> profile_forms()
    {
        std::map<uint16_t, QByteArray> forms;
        for (const odcinek &o : odcinki)
            forms[o.idp] = profile_saved_form(o);
        return forms;
    }
};

TEST_P(SavedFormSnapshotTest, TellsAChangeAsTheWholeFileDoes)
{
    write_file();
    SavedFormSnapshot snapshot;
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    snapshot.take(file, read.readAll());
    read.close();
    const QByteArray before = project_file_contents(file);
    // What the file holds after its reading does not count: the bytes read do.
    ASSERT_TRUE(read.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_GT(read.write("[p0]\r\nnazwa=S1\r\nwiersze=1\r\nter=1/1\r\n[p1]\r\nnazwa=S2\r\n"), 0);
    read.close();
    const std::map<uint16_t, QByteArray> forms = profile_forms();

    GetParam().apply();

    EXPECT_EQ(snapshot.project_differs(file), project_file_contents(file) != before);
    for (const odcinek &o : odcinki) {
        const auto was = forms.find(o.idp);
        EXPECT_EQ(snapshot.profile_differs(o), was == forms.end() || was->second != profile_saved_form(o))
            << o.nazwa.toStdString();
    }
}

const Change changes[] = {
    {"nothing", [] {}},
    {"terrain_below_the_digits_written", [] { odcinki[0].wezly[1].ter.s1 += 1e-12; }},
    {"terrain_within_them", [] { odcinki[0].wezly[1].ter.s1 += 1e-3; }},
    {"length_below_the_digits_written", [] { odcinki[1].wezly[0].dlug *= 1.0 + 1e-17 + 1e-16; }},
    {"length_within_them", [] { odcinki[1].wezly[0].dlug += 0.01; }},
    {"slope_below_its_ten_digits", [] { odcinki[1].wezly[2].spad += 1e-13; }},
    {"zero_made_negative", [] { odcinki[0].wezly[0].flow = -0.0; }},
    {"not_a_number_written_as_zero", [] { odcinki[0].wezly[0].flow = std::numeric_limits<double>::quiet_NaN(); }},
    {"comment_with_the_line_break_it_is_kept_as", [] { odcinki[0].wezly[2].kom = QStringLiteral("a\nb"); }},
    {"comment_with_a_list_separator_dropped", [] { odcinki[0].wezly[1].kom += QChar(0x00A4); }},
    {"comment_changed", [] { odcinki[0].wezly[2].kom = QStringLiteral("inna"); }},
    {"node_name", [] { odcinki[1].wezly[1].wez = QStringLiteral("X"); }},
    {"scale", [] { odcinki[1].wezly[1].scale = 500; }},
    {"pipe_system_id", [] { odcinki[0].wezly[0].tidx = 3; }},
    {"computed_field_only", [] { odcinki[0].wezly[0].ter_ef = {5.0, 5.0}; }},
    {"node_added", [] { odcinki[1].wezly.push_back(node(4, 98.0)); }},
    {"profile_renamed", [] { odcinki[1].nazwa = QStringLiteral("S2a"); }},
    {"crossing_added", [] { odcinki[0].kolizje.push_back(kolizja{}); }},
    {"manhole_renamed", [] { biezacy_projekt.studzienki[0].dane_glowne.nazwa = QStringLiteral("DN1200"); }},
    {"kept_line_added", [] { kept_lines.sections.push_back({QStringLiteral("nowa"), {QStringLiteral("k=1")}}); }},
    {"profiles_swapped", [] { std::swap(odcinki[0], odcinki[1]); }},
    {"profile_added", [] { odcinki.push_back(profile(3, "S3")); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, SavedFormSnapshotTest, ::testing::ValuesIn(changes),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
