// An opened project brought to one state in parts between the window's events ends as the
// same project as one brought to one state at once: the parts cut the passes over the whole
// project (the flows with the branches' outlets placed, the recomputation in the networks'
// order, the statistics, the check against the file) at a few thousand nodes, and a pass
// cut so must leave what it leaves whole. A generated network of many profiles, whose
// options place the branches' outlets from the profiles they join, takes every one of
// those passes in several parts.
#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "core/recompute/terrain_lines.h"
#include "core/recompute/network_joins.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_open.h"
#include "files/project/project_writer.h"
#include "global_state_support.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/startup/program_state.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

struct Opened {
    QByteArray saved;     // what the project saves once settled
    QStringList said;     // what the user was told
    QStringList profiles; // settled at once: the profiles that differ from the file
};

Opened open_generated(const QString &path, const QString &config, bool in_parts)
{
    platform::ScopedScriptedUi ui;
    reset_program_state();
    katalog_konfiguracji = config;
    topcje.cb_AutoBackup = false;
    Opened opened;
    if (!otworz(path, false, in_parts))
        return opened;
    if (in_parts) {
        begin_settling_opened_project();
        int parts = 0;
        while (settle_opened_project_part() != SettlePart::none_left)
            ++parts;
        EXPECT_GT(parts, 20) << "the passes over the project in several parts each";
        EXPECT_FALSE(opened_project_settling());
    } else {
        // Each pass over the project at once, and the check as a whole.
        {
            const KeptLinesLetGo statistics_alone;
            uzgodnij_projekt(false, true, nullptr);
            odswiez_dane(aktywny_profil, aktywny_profil, true);
        }
        if (project_differs_from_opened())
            opened.profiles = profiles_differing_from_opened();
        let_go_of_opened_file();
    }
    opened.saved = project_file_contents(path);
    opened.said = ui.fake.texts("notice");
    return opened;
}

TEST(OpeningInParts, EndsAsTheProjectSettledAtOnce)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("siec.trs"));
    {
        platform::ScopedScriptedUi ui;
        ProjectShape shape;
        shape.nodes = 40000;
        generate_project(shape);
        ASSERT_TRUE(NetworkJoins::outlets_placed()) << "the branches' outlets placed in parts";
        // Values the opening's recomputation and flow summation work out anew, in every
        // profile: a part that left a profile out would leave its value as the file has it.
        for (odcinek &o : odcinki) {
            o.wezly[1].odl += 1.0;
            o.wezly[1].sflow += 5.0;
            o.wezly[1].spad += 0.1;
        }
        ASSERT_TRUE(write_project_file(path).ok);
    }
    const Opened at_once = open_generated(path, dir.path() + u'/', false);
    const Opened in_parts = open_generated(path, dir.path() + u'/', true);
    reset_global_state();
    ASSERT_FALSE(at_once.saved.isEmpty());
    EXPECT_TRUE(in_parts.saved == at_once.saved);
    ASSERT_FALSE(at_once.profiles.isEmpty());
    ASSERT_EQ(in_parts.said.size(), 1);
    EXPECT_EQ(in_parts.said[0], recomputed_on_open_text(at_once.profiles));
}

} // namespace
