// What a save writes opens as it was saved, whatever number the program let into the
// project: every road a number enters by holds it to the measures of a network, what the
// program works out from what a file gave it stays within what the file holds, and a save
// never writes a number that the opening reads otherwise.
#include "mainwindow/statistics/sample_project_support.h"

#include "annotations/crossings_editor.h"
#include "annotations/table_editors.h"
#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/helpers/number_helpers.h"
#include "core/model/undo_lists.h"
#include "core/model/value_pair_codec.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_step.h"
#include "files/open_save/project_step_settings.h"
#include "files/options_dialog/topcje_actions.h"
#include "files/project/project_file_format.h"
#include "files/project/project_list_fields.h"
#include "files/project/project_writer.h"
#include "files/project/project_writer_lists.h"
#include "mainwindow/editing/column_exchange.h"
#include "mainwindow/grid/node_editing.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/tabs/profile_panel_fields.h"
#include "mainwindow/treatment/treatment_plant.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "objects/tobjectprop_state.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <memory>
#include <set>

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

namespace {

// The values every road is tried with: the measures' limit, just beyond it, what the file
// holds at most and beyond, the largest double, a negative zero and a denormal.
const char *const extremes[] = {"1e15", "-1e15", "1.0000001e15", "-1e16", "1e100", "1e101", "1e308", "-0", "4.9e-324"};

bool beyond_the_measures(const char *text)
{
    double v = 0.0;
    return !parse_number_any_separator(QString::fromLatin1(text), &v) || beyond_measures(v);
}

// One entry of a road: a field found in the program's own tables, and how a text goes into
// it as the user puts it there. `put` returns whether the field took the text. `text_field`:
// a field of texts, where a number's text is a text like any other.
struct Entry {
    QString name;
    std::function<bool(const QString &)> put;
    bool text_field = false;
    // What the user does before (a formula typed into the options), or nothing.
    std::function<void(const QString &)> prepare = {};
};

class EveryRoad : public ProjectNumbers {
protected:
    // Each extreme value put in by each entry the road lists (`entries`, asked anew after
    // every opening, with the road's windows made ready), under either separator: a value
    // refused leaves the project and its undo history as they were, and one beyond the
    // measures in a number field is refused with a message; what was taken saves as it
    // opens.
    void try_road(const char *road, const std::function<std::vector<Entry>()> &entries)
    {
        for (const char separator : {'.', ','}) {
            open_sample(separator);
            // The entries that took no number within the measures take no number at all
            // (a computed column): they refuse the others without a word.
            std::set<QString> taking_numbers;
            for (const char *value : extremes) {
                const QString text = QString::fromLatin1(value).replace('.', QLatin1Char(separator));
                bool taken = false;
                for (const Entry &entry : entries()) {
                    SCOPED_TRACE(testing::Message() << road << " / " << entry.name.toStdString() << " = "
                                                    << text.toStdString() << ", separator " << separator);
                    if (entry.prepare)
                        entry.prepare(text);
                    const QByteArray before = project_file_contents(file());
                    const std::size_t steps = lista_cofnij.size();
                    ui.fake.messages.clear();
                    entry.put(text);
                    const bool changed = project_file_contents(file()) != before;
                    taken = taken || changed;
                    if (changed && !beyond_the_measures(value))
                        taking_numbers.insert(entry.name);
                    if (!beyond_the_measures(value) || entry.text_field)
                        continue;
                    EXPECT_FALSE(changed) << "taken";
                    EXPECT_EQ(lista_cofnij.size(), steps);
                    if (taking_numbers.contains(entry.name))
                        EXPECT_FALSE(ui.fake.texts("error").isEmpty() && ui.fake.texts("warning").isEmpty())
                            << "refused without a word";
                }
                SCOPED_TRACE(testing::Message() << road << " = " << text.toStdString() << ", separator " << separator);
                if (!beyond_the_measures(value))
                    EXPECT_TRUE(taken) << "no entry took it";
                if (taken)
                    expect_saved_as_it_opens();
            }
        }
    }

    int node_row() const { return 1; }
};

// The node table: every column of the program's column table, typed into a node.
TEST_F(EveryRoad, TheNodeTable)
{
    try_road("node table", [] {
        std::vector<Entry> entries;
        for (const ColumnCode code : all_of<ColumnCode>()) {
            const GridSlot slot = pozycje_kolumn[logical_of(code)];
            entries.push_back({kody_kolumn[code], [slot](const QString &text) { return zatwierdz_komorke(slot, 1, text); },
                               kolumny_tekstowe.contains(slot)});
        }
        return entries;
    });
}

// The formula column into every column the exchange offers it.
TEST_F(EveryRoad, TheFormulaColumnExchanged)
{
    try_road("exchange", [] {
        std::vector<Entry> entries;
        mi_ColExchangeClick(ColumnCode::user1);
        for (int line = 0; line < tcols.lb_ColumnList.size(); ++line) {
            const ColumnCode target = *cols_target(line);
            // The formula's result; where no formula gives it, the column holds it as one
            // would.
            const auto formula = [](const QString &text) {
                double value = 0.0;
                parse_number_any_separator(text, &value);
                opcja_calc_column_formula = QString(text).replace(u',', u'.');
                odswiez_dane(aktywny_profil, aktywny_profil, true);
                if (odcinki[aktywny_profil].wezly[1].user1 != value) {
                    opcja_calc_column_formula.clear();
                    for (wezel &w : odcinki[aktywny_profil].wezly)
                        w.user1 = value;
                }
            };
            entries.push_back({kody_kolumn[target],
                               [target](const QString &) {
                                   mi_ColExchangeClick(ColumnCode::user1);
                                   return cols_exchange(ColumnCode::user1, target, sg1.FixedRows + 1);
                               },
                               false, formula});
        }
        return entries;
    });
}

// The number fields of the options dialog, taken as its OK takes them (the options saved,
// so that the opening reads them again), then a node appended.
TEST_F(EveryRoad, TheOptionsDialog)
{
    try_road("options", [] {
        std::vector<Entry> entries;
        for (const OptionNumberEdit &edit : option_number_edits())
            entries.push_back({edit.name, [&edit](const QString &text) {
                                   const QString kept = topcje.*edit.text;
                                   topcje.*edit.text = text;
                                   if (first_bad_number_edit()) {
                                       platform::ui().error(QStringLiteral("the dialog refuses %1").arg(edit.name));
                                       topcje.*edit.text = kept;
                                       return false;
                                   }
                                   ProjectStep step(QStringLiteral("Konfiguracja"));
                                   const QStringList outside = options_outside_project();
                                   apply_options();
                                   save_options();
                                   uzgodnij_projekt(false, false, nullptr);
                                   po_zmianie_opcji(step, outside);
                                   return node_new_step(true);
                               }});
        return entries;
    });
}

// The number fields of the profile panel and the preview's start fields.
TEST_F(EveryRoad, TheProfilePanel)
{
    try_road("profile panel", [] {
        std::vector<Entry> entries;
        for (int f = int(PanelField::e_CompareLevel); f <= int(PanelField::e_StartAngle); ++f)
            entries.push_back({QString::number(f), [f](const QString &text) {
                                   const PanelField field = PanelField(f);
                                   const QString kept = field_text(field);
                                   const auto before = project_file_contents(QString());
                                   field_text(field) = text;
                                   e_CompareLevelChange(field);
                                   panel_field_left();
                                   return project_file_contents(QString()) != before;
                               }});
        return entries;
    });
}

// Every column of the annotation tables (crossings, protective tubes, terrain descriptions,
// cross sections, plot boundaries, extra ordinates) that the user types into, on the
// first row of the active profile's table.
TEST_F(EveryRoad, TheAnnotationTables)
{
    const std::vector<AnnotationFrame *> editors{&tkolizje_edytor, &toslonowe(),     &tTerrainDesc(),
                                                 &tprzekroje(),     &tBoundaryDesc(), &tOrdinates()};
    try_road("annotation tables", [&editors] {
        std::vector<Entry> entries;
        for (AnnotationFrame *editor : editors) {
            for (int col = 0; col < editor->column_count(); ++col) {
                const AnnotationColumn::Kind kind = editor->column(col).kind;
                if (kind != AnnotationColumn::Kind::number && kind != AnnotationColumn::Kind::text)
                    continue;
                entries.push_back({editor->config().window + QLatin1Char(' ') + editor->column(col).caption,
                                   [editor, col](const QString &text) {
                                       if (!editor->otworz())
                                           return false;
                                       editor->sag.Row = 2;
                                       editor->sag.Col = col;
                                       editor->sagAfterEdit(col, 2, text);
                                       editor->odswiez(aktywny_profil);
                                       return true;
                                   },
                                   !editor->holds_measures(col)});
            }
        }
        return entries;
    });
}

// The variables of a node's object in the object editor, applied to the node by its OK.
TEST_F(EveryRoad, TheObjectEditor)
{
    try_road("object editor", [] {
        std::vector<Entry> entries;
        zatwierdz_komorke(pozycje_kolumn[LogicalColumn::obiekt], 1, QStringLiteral("pion"));
        sg1.Row = sg1.FixedRows + 1;
        tObjectProp.Tag = 1;
        tObjectProp.l_ObjectKind = QStringLiteral("pion");
        tObjectProp.l_ObjectKind_Tag = -1;
        tObjectProp.FormShow();
        for (int row = 9; row < tObjectProp.RowCount(); ++row)
            entries.push_back({QString::number(row), [row](const QString &text) {
                                   tObjectProp.FormShow();
                                   if (!tObjectProp.take_cell(row, text))
                                       return false;
                                   tObjectProp.b_OKClick();
                                   return true;
                               }});
        return entries;
    });
}

// The number fields of the treatment-plant page, taken back as the page takes them.
TEST_F(EveryRoad, TheTreatmentPlantPage)
{
    try_road("treatment plant", [] {
        std::vector<Entry> entries;
        for (const PlantNumberField &field : plant_number_fields())
            entries.push_back({field.name, [&field](const QString &text) {
                                   take_plant_controls([&] { Form1.*field.text = text; });
                                   drainage_edit_exit();
                                   return true;
                               }});
        return entries;
    });
}

// A project file holding an extreme value at every number place of the file (the node
// columns, the annotation lines' fields, the profiles' own numbers), as an older version or
// a hand wrote it: the opening notes what lies beyond the file's rule and reads it as 0,
// and what it reads and works out from the rest saves as it opens.
TEST_F(EveryRoad, AFileHoldingThemAtEveryNumberPlace)
{
    const auto set_every_place = [](double v) {
        odcinek &o = odcinki[0];
        for (const NodeColumn &column : node_columns) {
            if (column.pair)
                o.wezly[1].*column.pair = {v, v};
            else if (column.real)
                o.wezly[1].*column.real = v;
        }
        for_every_list(o, [v](const auto &line, auto &entries) {
            for (const auto &field : line.fields)
                if (field.form == ListFieldForm::real && field.set && !entries.empty())
                    field.set(entries[0], v);
        });
        for (const ProfileNumber &number : profile_numbers)
            o.*number.member = v;
    };
    for (const char separator : {'.', ','}) {
        for (const char *value : {"1e15", "-1e16", "1e100", "-1e100", "1e101", "1e308", "-0", "4.9e-324"}) {
            SCOPED_TRACE(testing::Message() << value << ", separator " << separator);
            open_sample(separator);
            ASSERT_FALSE(odcinki[0].kolizje.empty());
            double v = 0.0;
            ASSERT_TRUE(parse_number_any_separator(QString::fromLatin1(value), &v));
            set_every_place(v);
            ASSERT_TRUE(platform::write_file_bytes(file(), project_file_contents(file())));
            ui.fake.messages.clear();
            ASSERT_TRUE(otworz(file()));
            po_otwarciu_projektu();
            const bool noted = ui.fake.texts("warning").join(' ').contains(QString::fromUtf8("Wartość poza zakresem"));
            EXPECT_EQ(noted, beyond_computation(v));
            expect_saved_as_it_opens();
        }
    }
}

// A version 1.x file holding an extreme value in every number line of a node.
TEST_F(EveryRoad, AVersion1FileHoldingThem)
{
    const auto node = [](const QString &n, const char *chainage) {
        return QStringLiteral("%1\n%1\n%1\n%1\n%1\nPVC\n%1\n%2\n\n\n").arg(n, QString::fromLatin1(chainage));
    };
    for (const char separator : {'.', ','}) {
        for (const char *value : {"1e15", "-1e16", "1e100", "1e101", "1e308", "-0", "4.9e-324"}) {
            SCOPED_TRACE(testing::Message() << value << ", separator " << separator);
            open_sample(separator);
            const QString old = dir.filePath("old.txt");
            const QString text = QString::fromLatin1(value).replace('.', QLatin1Char(separator));
            ASSERT_TRUE(platform::write_file_bytes(
                old, (QStringLiteral("153\n150\n\n30\n\nPVC\n200\n0\n\n\n") + node(text, "30") +
                      QStringLiteral("152\n149\n\n\n\nPVC\n200\n60\n\n\n$$$\n"))
                         .toLatin1()));
            ui.fake.messages.clear();
            ASSERT_TRUE(otworz(old));
            po_otwarciu_projektu();
            ASSERT_EQ(odcinki.size(), 1u);
            ASSERT_EQ(odcinki[0].wezly.size(), 3u);
            const QString converted = dir.filePath("old.trs");
            ASSERT_TRUE(write_project_file(converted).ok);
            const QByteArray first = bytes_of(converted);
            ui.fake.messages.clear();
            ASSERT_TRUE(otworz(converted));
            odswiez_dane(aktywny_profil, aktywny_profil, true);
            po_otwarciu_projektu();
            ASSERT_TRUE(write_project_file(converted).ok);
            EXPECT_TRUE(bytes_of(converted) == first);
            EXPECT_TRUE(ui.fake.texts("notice").isEmpty()) << ui.fake.texts("notice").join(" | ").toStdString();
            EXPECT_TRUE(ui.fake.texts("warning").isEmpty()) << ui.fake.texts("warning").join(" | ").toStdString();
        }
    }
}

} // namespace
