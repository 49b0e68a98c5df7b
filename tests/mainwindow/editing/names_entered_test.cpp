// Every road into a node's or a profile's name keeps what a saved project gives back: a
// name with "*" (the older mark that has the opening clear the node's terrain) or "¤" (the
// file's list separator; a name of it alone opened empty and took an automatic name) came
// back otherwise after a save and an opening. And a "*" of a saved file keeps its meaning
// on every road that brings the file's nodes into the project.
#include "mainwindow/statistics/sample_project_support.h"

#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/model/undo_lists.h"
#include "core/recompute/przelicz.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_open_state.h"
#include "files/open_save/project_save.h"
#include "files/settings/settings_writer.h"
#include "files/text_import/text_import.h"
#include "mainwindow/editing/bulk_change.h"
#include "mainwindow/tabs/profile_insert.h"
#include "platform/cp1250.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using L = LogicalColumn;

// What a save and an opening must give back: each profile's name, and each node's name
// and entered terrain.
QStringList project_names()
{
    QStringList out;
    for (const odcinek &o : odcinki) {
        out << "[" + o.nazwa + "]";
        for (const wezel &w : o.wezly)
            out << QStringLiteral("%1 %2/%3").arg(w.wez.text()).arg(w.ter.s1, 0, 'f', 3).arg(w.ter.s2, 0, 'f', 3);
    }
    return out;
}

bool holds_a_mark(const QString &name) { return name.contains(QChar(u'*')) || name.contains(QChar(0x00A4)); }

class NamesEnteredTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        clear_undo_lists();
        reset_global_state();
    }
    bool open(char separator) { return sample_test::open_sample(dir, mirrors, false, separator); }
    // Opens `path` afresh, as a new start of the program would.
    bool reopen(const QString &path, char separator)
    {
        reset_global_state();
        platform::set_decimal_separator(separator);
        katalog_konfiguracji = dir.path() + QLatin1Char('/');
        connect_state_mirrors(mirrors);
        return otworz(path);
    }
    // Saves the project over its file and opens it again; what it held before.
    QStringList save_and_reopen(char separator)
    {
        const QStringList before = project_names();
        EXPECT_EQ(a_ProjectSaveExecute(QString()), SaveResult::saved);
        EXPECT_TRUE(open(separator));
        return before;
    }

    QTemporaryDir dir;
    QObject mirrors;
    platform::ScopedScriptedUi ui;
};

struct Road {
    const char *what;
    std::function<void(int node, const QString &text)> write;
};

// Node 1 of the first profile (K2, entered terrain 111.93) takes "X*9", node 2 (K3) "¤",
// on each road a name takes into a node; then the project is saved and opened again.
TEST_F(NamesEnteredTest, EveryRoadIntoANodeNameKeepsWhatTheSavedProjectGivesBack)
{
    const Road roads[] = {
        {"typed into the grid",
         [](int n, const QString &text) { zatwierdz_komorke(pozycje_kolumn[L::wez], n, text); }},
        {"\"Zmień wartość\" on the selected rows",
         [](int n, const QString &text) {
             mi_ChangeValueClick(pozycje_kolumn[L::wez], QString());
             tNewValue.e_NewValue = text;
             tNewValue.rg_NewValue = 0;
             tNewValue.rg_ChangeInSelection_Column = 0;
             TtNewValue_FormShow();
             ASSERT_TRUE(TtNewValue_OK(n + 2, n + 2));
         }},
        {"a field of the text import",
         [](int n, const QString &text) {
             write_import_field(odcinki[0].wezly[std::size_t(n)], L::wez, text);
             przelicz(0, false, GridSlot::all());
         }},
        // The options saved, as the options dialog saves them: the opening names a node
        // left unnamed (by a prefix of marks only, which is no prefix) under the options of
        // the settings file.
        {"the automatic name of the option's prefix",
         [](int n, const QString &text) {
             topcje.cb_Node = true;
             topcje.rg_NodePrefix = 1;
             topcje.e_wez = text;
             ASSERT_TRUE(zapisz_opcje_do_pliku(default_settings_file(), QStringLiteral("opcje")));
             odcinki[0].wezly[std::size_t(n)].wez.clear();
             przelicz(0, false, GridSlot::all());
         }},
    };
    for (const char separator : {'.', ','}) {
        for (const Road &road : roads) {
            SCOPED_TRACE(testing::Message() << road.what << ", decimal separator " << separator);
            ASSERT_TRUE(open(separator));
            const std::vector<wezel> &nodes = odcinki[0].wezly;
            ASSERT_EQ(nodes[1].wez, "K2");
            const dwie_wart terrain = nodes[1].ter;
            ASSERT_NEAR(terrain.s1, 111.93, 1e-9);
            road.write(1, QStringLiteral("X*9"));
            road.write(2, QString::fromUtf8("¤"));
            EXPECT_FALSE(holds_a_mark(nodes[1].wez)) << nodes[1].wez.toStdString();
            EXPECT_FALSE(holds_a_mark(nodes[2].wez)) << nodes[2].wez.toStdString();
            EXPECT_EQ(nodes[1].ter, terrain);
            const QStringList held = save_and_reopen(separator);
            EXPECT_EQ(project_names(), held);
            EXPECT_EQ(odcinki[0].wezly[1].ter, terrain);
            ASSERT_TRUE(QFile::remove(dir.filePath("osiedle.trs")));
            QFile::remove(default_settings_file());
        }
    }
}

// A profile's name, renamed or given to a profile inserted, with "¤" and blanks around it.
TEST_F(NamesEnteredTest, EveryRoadIntoAProfileNameKeepsWhatTheSavedProjectGivesBack)
{
    const Road roads[] = {
        {"a rename",
         [](int, const QString &text) {
             twstaw_tab.l_ProfileName_Tag = 0;
             twstaw_tab.FormShow();
             twstaw_tab.e_tab_nazwa = text;
             ASSERT_TRUE(twstaw_tab.sb_okClick());
         }},
        {"a new profile inserted",
         [](int, const QString &text) {
             twstaw_tab.l_ProfileName_Tag = 1;
             twstaw_tab.FormShow();
             twstaw_tab.e_tab_nazwa = text;
             ASSERT_TRUE(twstaw_tab.sb_okClick());
         }},
        {"a copy of a profile of the project",
         [](int, const QString &text) {
             twstaw_tab.l_ProfileName_Tag = 1;
             twstaw_tab.FormShow();
             twstaw_tab.rb_InsertFromCurrentFileClick();
             twstaw_tab.selected[0] = true;
             twstaw_tab.e_tab_nazwa = text;
             ASSERT_TRUE(twstaw_tab.sb_okClick());
         }},
    };
    for (const char separator : {'.', ','}) {
        for (const Road &road : roads) {
            SCOPED_TRACE(testing::Message() << road.what << ", decimal separator " << separator);
            ASSERT_TRUE(open(separator));
            reset_twstaw_tab_state();
            road.write(0, QString::fromUtf8(" P¤1 "));
            for (const odcinek &o : odcinki)
                EXPECT_FALSE(o.nazwa.contains(QChar(0x00A4))) << o.nazwa.toStdString();
            const QStringList held = save_and_reopen(separator);
            EXPECT_TRUE(held.contains("[P1]")) << held.join(' ').toStdString();
            EXPECT_EQ(project_names(), held);
            ASSERT_TRUE(QFile::remove(dir.filePath("osiedle.trs")));
        }
    }
}

// A saved file's "*" marks the node for the opening: its entered terrain is cleared and
// the mark dropped. So it is on each road that brings a saved file's nodes in: the opening
// of a project and of a 1.x file, a 1.x file's nodes read into the profile shown, and a
// profile inserted from a project file or a 1.x file. The project then saved opens as it
// was held.
TEST_F(NamesEnteredTest, ASavedMarkDoesWhatTheOpeningDoesOnEveryRoadFromAFile)
{
    const QString old_file = dir.filePath("stary.txt");
    {
        QFile f(old_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(platform::encode_cp1250("112,4\n110,2\n2,2\n50\n0,5\nPVC\n200\n0\n\n\nK1\n111\n"
                                        "111,93\n109,7\n2,2\n40\n0,5\nPVC\n200\n50\n\n\nX*9\n111\n"
                                        "$$$\n[format]\nkolumny=12\n"));
    }
    const QString marked_file = dir.filePath("oznaczony.trs");
    const Road roads[] = {
        {"the opening of a project", [&](int, const QString &) { ASSERT_TRUE(otworz(marked_file)); }},
        {"the opening of a 1.x file", [&](int, const QString &) { ASSERT_TRUE(otworz(old_file)); }},
        {"a 1.x file read into the profile shown",
         [&](int, const QString &) {
             ASSERT_TRUE(otworz(old_file, true));
             przelicz(aktywny_profil, false, GridSlot::all());
         }},
        {"a profile inserted from a project file",
         [&](int, const QString &) {
             twstaw_tab.l_ProfileName_Tag = 1;
             twstaw_tab.FormShow();
             twstaw_tab.choose_file(marked_file);
             twstaw_tab.selected[0] = true;
             ASSERT_TRUE(twstaw_tab.sb_okClick());
         }},
        {"a profile inserted from a 1.x file",
         [&](int, const QString &) {
             twstaw_tab.l_ProfileName_Tag = 1;
             twstaw_tab.FormShow();
             twstaw_tab.choose_file(old_file);
             twstaw_tab.selected[0] = true;
             ASSERT_TRUE(twstaw_tab.sb_okClick());
         }},
    };
    for (const char separator : {'.', ','}) {
        for (const Road &road : roads) {
            SCOPED_TRACE(testing::Message() << road.what << ", decimal separator " << separator);
            // The sample with the older mark on K2, as a file of an older version holds it.
            ASSERT_TRUE(open(separator));
            odcinki[0].wezly[1].wez = NodeName::as_saved("X*9");
            ASSERT_TRUE(write_with_safety_copy(marked_file).ok);
            ASSERT_TRUE(open(separator));
            topcje.cb_InterpolationGroundExists = true;
            reset_twstaw_tab_state();
            road.write(0, QString());
            bool found = false;
            for (const odcinek &o : odcinki)
                for (const wezel &w : o.wezly) {
                    EXPECT_FALSE(holds_a_mark(w.wez)) << w.wez.toStdString();
                    if (w.wez == "X9") {
                        found = true;
                        EXPECT_EQ(w.ter, dwie_wart{}) << "the entered terrain the mark clears";
                    }
                }
            EXPECT_TRUE(found);
            aktywny_profil = 0;
            const QStringList held = project_names();
            ASSERT_EQ(a_ProjectSaveExecute(QString()), SaveResult::saved);
            const QString saved = plik_projektu;
            ASSERT_TRUE(reopen(saved, separator));
            EXPECT_EQ(project_names(), held);
            for (const QString &written : {saved, dir.filePath("osiedle.trs"), marked_file})
                QFile::remove(written);
        }
    }
}

} // namespace
