// What a save writes opens as it was saved, whatever number the program let into the
// project: every road a number enters by holds it to the measures of a network, what the
// program works out from what a file gave it stays within what the file holds, and a save
// never writes a number that the opening reads otherwise.
#include "mainwindow/statistics/sample_project_support.h"

#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/model/undo_lists.h"
#include "core/model/value_pair_codec.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_open.h"
#include "files/project/project_writer.h"
#include "mainwindow/editing/column_exchange.h"
#include "mainwindow/grid/node_editing.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>

namespace {

class ProjectNumbers : public ::testing::Test {
protected:
    void TearDown() override { reset_global_state(); }

    // The sample opened as the window opens it, under the settings file `settings` (none:
    // the program's defaults) and the decimal separator given.
    void open_sample(char separator, const QByteArray &settings = {})
    {
        QFile::remove(dir.filePath("osiedle.trs"));
        QFile::remove(dir.filePath("trasomat.ini"));
        if (!settings.isEmpty())
            ASSERT_TRUE(platform::write_file_bytes(dir.filePath("trasomat.ini"), settings));
        ui.fake.messages.clear();
        ASSERT_TRUE(sample_test::open_sample(dir, mirrors, false, separator));
        po_otwarciu_projektu();
    }

    QString file() const { return dir.filePath("osiedle.trs"); }

    static QByteArray bytes_of(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The project saved, then opened as the window opens it and saved again; the bytes of
    // the second save. The messages are those of the opening.
    QByteArray saved_opened_and_saved(QByteArray *first = nullptr)
    {
        const ProjectWriteResult written = write_project_file(file());
        EXPECT_TRUE(written.ok) << written.error.toStdString();
        if (first)
            *first = bytes_of(file());
        ui.fake.messages.clear();
        EXPECT_TRUE(otworz(file()));
        odswiez_dane(aktywny_profil, aktywny_profil, true);
        po_otwarciu_projektu();
        EXPECT_TRUE(write_project_file(file()).ok);
        return bytes_of(file());
    }

    // The project saved, opened and saved again gives the same bytes, and the opening says
    // nothing of a value out of range nor of values it changed.
    void expect_saved_as_it_opens()
    {
        QByteArray first;
        const QByteArray second = saved_opened_and_saved(&first);
        EXPECT_TRUE(second == first);
        EXPECT_TRUE(ui.fake.texts("notice").isEmpty()) << ui.fake.texts("notice").join(" | ").toStdString();
        for (const QString &warning : ui.fake.texts("warning"))
            EXPECT_FALSE(warning.contains(QString::fromUtf8("poza zakresem"))) << warning.toStdString();
        EXPECT_TRUE(profiles_differing_from_opened().isEmpty());
    }

    QTemporaryDir dir;
    QObject mirrors;
    platform::ScopedScriptedUi ui;
};

// The options' default slope and diameter, given by the settings file beyond the measures
// of a network ("spadek=1e308"), filled every node appended with them: the file then held
// 1E308, and its opening read 0 with "Wartość poza zakresem" three times and said that it
// had changed the project. The settings file's number is refused as a malformed one, and
// the node appended takes the option's default.
TEST_F(ProjectNumbers, AnOptionsDefaultBeyondTheMeasuresNeverReachesANodeAppended)
{
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(testing::Message() << "separator " << separator);
        open_sample(separator, "[autouzup]\r\nspadek=1e308\r\nsrednica=1e16\r\nspadek_typ=1\r\nsrednica_typ=1\r\n");
        const QStringList warnings = ui.fake.texts("warning");
        ASSERT_FALSE(warnings.isEmpty());
        EXPECT_TRUE(warnings.join(' ').contains("autouzup/spadek, autouzup/srednica")) << warnings.join(' ').toStdString();
        ASSERT_TRUE(node_new_step(true));
        const wezel &appended = odcinki[aktywny_profil].wezly.back();
        EXPECT_EQ(appended.spad, 2.0);
        EXPECT_EQ(appended.fi.s1, 110.0);
        expect_saved_as_it_opens();
        EXPECT_FALSE(bytes_of(file()).contains("E308"));
        EXPECT_FALSE(bytes_of(file()).contains("E16"));
    }
}

// The formula column exchanged into a measure ("Zamień kolumny" of "10^300" into the
// inverts) wrote 1e300 unchecked: saved as "dno=1E300/1E300", it opened as 0 with the note.
// Such an exchange is refused with the number-format message before anything changes, the
// undo history included; within the measures it is taken, and saves as it opens.
TEST_F(ProjectNumbers, TheFormulaColumnExchangedIntoAMeasureHoldsToTheMeasures)
{
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(testing::Message() << "separator " << separator);
        open_sample(separator);
        opcja_calc_column_formula = QStringLiteral("10^300");
        odswiez_dane(aktywny_profil, aktywny_profil, true);
        ASSERT_EQ(odcinki[aktywny_profil].wezly[1].user1, 1e300);
        const QByteArray before = project_file_contents(file());
        const std::size_t steps = lista_cofnij.size();
        ASSERT_TRUE(mi_ColExchangeClick(ColumnCode::user1));
        ui.fake.messages.clear();
        EXPECT_FALSE(cols_exchange(ColumnCode::user1, ColumnCode::dno, sg1.FixedRows + 1));
        ASSERT_EQ(ui.fake.texts("error").size(), 1);
        EXPECT_TRUE(ui.fake.texts("error")[0].contains("1E300")) << ui.fake.texts("error")[0].toStdString();
        EXPECT_TRUE(project_file_contents(file()) == before);
        EXPECT_EQ(lista_cofnij.size(), steps);

        opcja_calc_column_formula = QStringLiteral("10^15");
        odswiez_dane(aktywny_profil, aktywny_profil, true);
        ASSERT_TRUE(cols_exchange(ColumnCode::user1, ColumnCode::dno, sg1.FixedRows + 1));
        EXPECT_EQ(odcinki[aktywny_profil].wezly[1].dno, (dwie_wart{1e15, 1e15}));
        expect_saved_as_it_opens();
    }
}

// A file may hold plan places of 1e100 (the reader's own limit); the chainages worked out
// from them (2E100) and the inverts (-1E198) were saved, and that file opened with
// "Wartość poza zakresem" every time. What the program works out from what a file gave it
// is held within what the file holds: the file saved then opens as it was saved.
TEST_F(ProjectNumbers, WhatThePlanPlacesOfAFileWorkOutSavesAsItOpens)
{
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(testing::Message() << "separator " << separator);
        open_sample(separator);
        std::vector<wezel> &nodes = odcinki[0].wezly;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            nodes[i].wsplx = i % 2 ? max_computed_magnitude : -max_computed_magnitude;
            nodes[i].wsply = 1;
        }
        // As a file would give them: written, opened once (it says what it changed).
        ASSERT_TRUE(platform::write_file_bytes(file(), project_file_contents(file())));
        ASSERT_TRUE(otworz(file()));
        po_otwarciu_projektu();
        for (const wezel &w : odcinki[0].wezly)
            EXPECT_FALSE(beyond_computation(w.odl) || beyond_computation(w.dno) || beyond_computation(w.dlug));
        EXPECT_EQ(odcinki[0].wezly.back().odl, max_computed_magnitude);
        expect_saved_as_it_opens();
    }
}

// A node appended was saved with the summed flow of the profile it ends, which the opening
// summed again (sflow 0 became 5.5 on the sample), saying that the project had changed:
// the first save of an appended node opens as it was saved.
TEST_F(ProjectNumbers, ANodeAppendedSavesAsItOpens)
{
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(testing::Message() << "separator " << separator);
        open_sample(separator);
        for (int t = 0; t < int(odcinki.size()); ++t) {
            SCOPED_TRACE(t);
            tab_profile_select(t);
            ASSERT_TRUE(node_new_step(true));
            ASSERT_TRUE(node_new_step(false));
        }
        expect_saved_as_it_opens();
    }
}

} // namespace
