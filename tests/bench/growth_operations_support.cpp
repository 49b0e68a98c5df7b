#include "mainwindow/drawing/program_drawing_inputs.h"
#include "bench/growth_operations_support.h"

#include "annotations/crossing_clearance.h"
#include "annotations/crossings_editor.h"
#include "annotations/manhole_list.h"
#include "bench/plan_generator.h"
#include "bench/project_generator.h"
#include "core/columns/column_model.h"
#include "core/earthwork/pro_stat.h"
#include "core/editing/cell_commit.h"
#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "core/records/kosztorysy.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "costs/import_sekocenbud.h"
#include "costs/kosztorys_plik.h"
#include "costs/kosztorysuj.h"
#include "costs/zestawienie_materialow.h"
#include "drawing/writer/scheme.h"
#include "mainwindow/drawing/scheme_positions.h"
#include "files/dxf_import/dxf_import.h"
#include "files/dxf_import/dxf_plan_reader.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_save.h"
#include "files/project/project_writer.h"
#include "files/text_import/text_import.h"
#include "files/text_import/text_import_dialog.h"
#include "files/text_import/timport_state.h"
#include "global_state_support.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/drawing/hydraulic_export_run.h"
#include "mainwindow/editing/bulk_change.h"
#include "mainwindow/editing/column_exchange.h"
#include "mainwindow/editing/interpolation_commands.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_editing.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/grid/node_table_export.h"
#include "mainwindow/grid/side_panel.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/startup/program_state.h"
#include "mainwindow/startup/startup.h"
#include "mainwindow/startup/state_mirrors.h"
#include "mainwindow/tabs/profile_insert.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "platform/clipboard.h"
#include "platform/cp1250.h"
#include "platform/text_file.h"
#include "templates/open_project/open_project_tags.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace growth {

namespace {

std::unique_ptr<Scratch> current_scratch;
std::unique_ptr<platform::ScopedFakeClipboard> clipboard;


int middle() { return int(odcinki[aktywny_profil].wezly.size()) / 2; }
int last_row() { return int(odcinki[aktywny_profil].wezly.size()) + 1; }

// The drawings and the exports write into the case's folder.
void files_in_scratch() { katalog_konfiguracji = scratch().dir.path() + u'/'; }

// A whole-column change of the shown profile's terrain by `by` metres: one undo step.
void change_whole_column(const char *by)
{
    reset_tnewvalue_state();
    mi_ChangeValueClick(pozycje_kolumn[LogicalColumn::ter], QString());
    tNewValue.rg_ChangeInSelection_Column = 1;
    tNewValue.rg_NewValue = 2;
    tNewValue.e_NewValue = by;
    TtNewValue_OK(2, 2);
}

void commit_cell() { zatwierdz_komorke(pozycje_kolumn[LogicalColumn::ter], middle(), "101.5"); }
void undo() { ASSERT_GE(cofnij(), 0); }
void redo() { ASSERT_GE(ponow(), 0); }
// The undo of what the row's run did, then its redo, each counted.
std::vector<Step> undo_redo() { return {{"undo", undo}, {"redo", redo}}; }

// The shown project of the layout, then `then`.
std::function<void(Layout, int)> shown(std::function<void()> then = [] {})
{
    return [then](Layout layout, int n) {
        generated(layout, n);
        then();
    };
}

// The shown project of the layout with the given network types, its files in the case's
// folder and the view of `button` pressed.
std::function<void(Layout, int)> drawn(Form1State::PreviewButton button, const QString &letters = QStringLiteral("k"))
{
    return [button, letters](Layout layout, int n) {
        generated(layout, n, letters);
        files_in_scratch();
        Form1.press_preview_button(button);
    };
}

void draw() { draw_make(QStringLiteral("in"), DrawMakeContext{}); }

// A project of the layout written to a file of the case's folder and opened afresh.
void opened_file(Layout layout, int n)
{
    generated(layout, n, QStringLiteral("dkw"));
    Scratch &s = scratch();
    s.file = s.dir.filePath(QStringLiteral("growth.trs"));
    ASSERT_TRUE(write_project_file(s.file).ok);
}

// The project file opened as the window opens the file it is started with: read while the
// window starts, its active profile first, then brought to one state part by part between
// the window's events to the end (the nodes read apart brought in, every profile
// recomputed, the flows, the check against what the file held).
void open_as_the_window_does()
{
    const QStringList arguments{scratch().file};
    prefetch_command_line_project(arguments);
    ASSERT_TRUE(FormShow(arguments, true));
    begin_settling_opened_project();
    for (SettlePart part = settle_opened_project_part(); part != SettlePart::none_left;
         part = settle_opened_project_part())
        if (part == SettlePart::waits_for_reading)
            bring_in_opened_profiles(); // waits for the reading, where the window polls
    ASSERT_FALSE(opened_project_settling());
}

void fresh_program()
{
    scratch().mirrors.reset();
    reset_program_state();
    files_in_scratch();
    topcje.cb_AutoBackup = false;
}

// A survey of `n` points along a winding route, as a text import reads it: name, X, Y,
// terrain and comment separated by tabs, under a header row.
QByteArray survey(int n)
{
    QByteArray text = "Nr\tX\tY\tH\tUwagi\r\n";
    double x = 5000.0;
    double y = 3000.0;
    for (int i = 0; i < n; ++i) {
        x += 20.0 + 5.0 * std::sin(i * 0.1);
        y += 8.0 * std::cos(i * 0.07);
        text += "P" + QByteArray::number(i + 1) + '\t' + QByteArray::number(x, 'f', 2) + '\t' +
                QByteArray::number(y, 'f', 2) + '\t' + QByteArray::number(120.0 + 3.0 * std::sin(i * 0.01), 'f', 2) +
                "\tstudnia\r\n";
    }
    return text;
}

void write_scratch_file(const QString &name, const QByteArray &bytes)
{
    Scratch &s = scratch();
    s.file = s.dir.filePath(name);
    QFile out(s.file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

// A plan of routes across the project's plan, as many lines as the project has nodes, for
// the crossing and boundary imports.
void plan_across_project(Layout layout, int n)
{
    generated(layout, n, QStringLiteral("dkw"));
    write_scratch_file(QStringLiteral("plan.dxf"), plan_generator::crossing_routes_across_project(std::max(n, 200)));
}

void import_annotations(DxfImportMode mode)
{
    DxfPlanImport command(mode);
    ASSERT_TRUE(command.load(scratch().file));
    DxfImportChoices choices;
    choices.mode = mode;
    choices.layer = QStringLiteral("uzbrojenie");
    choices.crossing.medium = QStringLiteral("gaz");
    command.run(choices);
}

std::vector<DxfChain> chains;

// What an estimate is generated with: a calculation scheme of every group, a library that
// prices the manholes, and a catalogue of three items.
void estimate_templates()
{
    kosztorysy &k = kosztorysy_projektu;
    const QString folder = scratch().dir.path() + u'/';
    k.szablon_kosztorysu = folder + QStringLiteral("calculation_scheme.ini");
    k.plik_biblioteki = folder + QStringLiteral("knrw.ini");
    k.metoda_obliczen = 1;
    k.wsp_m = 1.0;
    k.wsp_s = 1.0;
    const auto item = [](char kind, uint32_t cena, int32_t indeks) {
        koszt_material c;
        c.rodzaj = QChar(kind);
        c.cena = cena;
        c.cena2 = int32_t(cena);
        c.mat.indeks = indeks;
        c.mat.nazwa = QStringLiteral("Składnik %1").arg(indeks);
        return c;
    };
    k.katalog_rms = {item('r', 2500, 999), item('m', 1500, 12), item('s', 9000, 77)};
    ASSERT_TRUE(platform::write_file_bytes(
        k.szablon_kosztorysu, "[Roboty przygotowawcze]\r\nel=1\r\n[Tablica]\r\nq=1\r\n[Wytyczenie]\r\nq=2*1,5\r\n"
                              "[Kanal]\r\nel=1\r\nq=1\r\n[rury]\r\n[armatura]\r\n[izolacje]\r\n[urzadzenia]\r\n"
                              "[Studnie]\r\nel=1\r\n[studzienki]\r\n[studzienki przepompowni]\r\n"));
    ASSERT_TRUE(platform::write_file_bytes(
        k.plik_biblioteki, platform::encode_cp1250(QString::fromUtf8(
                               "[studzienka fi 1000]\r\nopis=Studnia\r\nkat_jedn=20\r\n"
                               "1=r\u00a42,5\u00a4999\r\n2=m\u00a41\u00a412040\r\n3=s\u00a40,2\u00a477\r\n"
                               "[Tablica]\r\nopis=Tablica\r\n1=m\u00a41\u00a412040\r\n"))));
}

// A crossing every third node of every profile besides those the project has, some of them
// linked to the node of a neighbouring profile.
void add_crossings()
{
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        odcinek &o = odcinki[p];
        const odcinek &other = odcinki[(p + 1) % odcinki.size()];
        for (std::size_t i = 1; i + 1 < o.wezly.size(); i += 3) {
            kolizja k;
            k.wezel_id = o.wezly[i].id;
            k.odleglosc = 1.5;
            k.medium = QStringLiteral("gaz");
            k.srednica = 100.0;
            k.rzedna = o.wezly[i].dno.s2 + 1.0;
            if (i % 9 == 1 && &other != &o) {
                const wezel &to = other.wezly[std::min(i, other.wezly.size() - 1)];
                k.pol_odcinek_id = other.idp;
                k.pol_wezel_id = to.id;
                k.pol_odleglosc = 1.0;
            }
            o.kolizje.push_back(k);
        }
    }
    recompute_profiles(false);
}

// The clearance check of every profile's crossings, as the drawing runs it.
void check_crossings()
{
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        przelicz_kolizje(uint16_t(p));
}

// A manhole of the project's list for every sump node, named after it.
void manholes_of_sumps()
{
    biezacy_projekt.studzienki.clear();
    for (const odcinek &o : odcinki)
        for (const wezel &w : o.wezly)
            if (w.obiekt == u"sump" && !w.wez.isEmpty()) {
                mat_studzienka m;
                m.dane_glowne.nazwa = QStringLiteral("Studnia ") + w.wez;
                m.dane_dodatkowe.nazwa_wezla = w.wez;
                m.diameter = 1000;
                biezacy_projekt.studzienki.push_back(m);
            }
}

// The manhole list as its window shows it, unfiltered.
void manhole_list()
{
    const std::vector<int> shown = tworz_liste(ManholeFilter{});
    ASSERT_EQ(shown.size(), biezacy_projekt.studzienki.size());
    ASSERT_FALSE(manhole_list_text(default_manhole_template(), shown).isEmpty());
}

int price_list_items = 0;

// A price list of `n` materials, as its fixed columns hold them (index, unit code, name,
// price), and a catalogue holding every other of its items at another price: the import
// adds half and prices the other half anew.
void price_list_and_catalogue(int n)
{
    QByteArray text;
    // Made afresh, as an opened catalogue is: a list cleared would keep the room of the
    // larger size's run.
    std::vector<koszt_material> catalogue;
    for (int i = 0; i < n; ++i) {
        const int index = 1000000 + 7 * i;
        text += QByteArray::number(index).rightJustified(7, ' ') + "  1" +
                QByteArray("Material ").append(QByteArray::number(i)).leftJustified(42, ' ') +
                QByteArray::number(10.0 + i % 97, 'f', 2).rightJustified(10, ' ') + "\r\n";
        if (i % 2 == 0) {
            koszt_material c;
            c.rodzaj = QLatin1Char('m');
            c.cena = 100;
            c.mat.indeks = index;
            c.mat.nazwa = QStringLiteral("Material %1").arg(i);
            catalogue.push_back(c);
        }
    }
    kosztorysy_projektu.katalog_rms = std::move(catalogue);
    write_scratch_file(QStringLiteral("cennik.txt"), text);
    price_list_items = n;
}

// An open estimate of about `n` positions: elements of five positions of two components
// each, the file it is saved to in the case's folder.
void estimate_of_positions(int n)
{
    kosztorysy &k = kosztorysy_projektu;
    k.otwarte_kosztorysy.clear();
    kosztorys estimate;
    for (int e = 0; e * 5 < n; ++e) {
        koszt_element element;
        element.opis = QStringLiteral("Element %1").arg(e + 1);
        for (int p = 0; p < 5; ++p) {
            koszt_pozycja position;
            position.klucz = QStringLiteral("poz%1").arg(p);
            position.kat_nazwa = QStringLiteral("KNR 2-01");
            position.kat_nr = QStringLiteral("0%1").arg(e * 5 + p);
            position.opis = QStringLiteral("Roboty %1 elementu %2").arg(p).arg(e + 1);
            position.ilosc = 1.5 + p;
            for (const char kind : {'r', 'm'}) {
                koszt_material c;
                c.rodzaj = QLatin1Char(kind);
                c.cena = 1500;
                c.cena2 = 1500;
                c.naklad = 0.25;
                c.mat.indeks = 12 + p;
                c.mat.nazwa = QStringLiteral("Składnik %1").arg(p);
                position.materialy.push_back(c);
            }
            element.pozycje.push_back(position);
        }
        estimate.elementy.push_back(element);
    }
    k.otwarte_kosztorysy.push_back(estimate);
    biezacy_kosztorys = 0;
    scratch().file = scratch().dir.filePath(QStringLiteral("kosztorys.kst"));
}

using PB = Form1State::PreviewButton;

std::vector<OperationRow> table()
{
    const Family E = Family::editing, D = Family::drawing, X = Family::exports, C = Family::costs,
                 I = Family::imports;
    return {
        // A terrain value typed into the middle node, with the grid's refresh, then its undo
        // and redo.
        {E, "CellCommit", shown(), commit_cell, {}, 1000, 2000, 5, most_growth, undo_redo()},
        // "Zmień wartość" over the whole terrain column of the shown profile, undone, redone.
        {E, "WholeColumnChange", shown(), [] { change_whole_column("0.25"); }, {}, 1000, 2000, 5, most_growth,
         undo_redo()},
        // Find and replace: a comment replaced by another wherever it stands, in every profile.
        {E, "FindAndReplace",
         shown([] {
             for (odcinek &o : odcinki)
                 for (std::size_t i = 0; i < o.wezly.size(); i += 3)
                     o.wezly[i].kom = QStringLiteral("studnia");
         }),
         [] {
             reset_tnewvalue_state();
             mi_ChangeValueClick(pozycje_kolumn[LogicalColumn::kom], QString());
             tNewValue.rg_ChangeInSelection_Column = 1;
             tNewValue.rg_ChangeInCurrent_All = 2;
             tNewValue.e_CurrentValue = QStringLiteral("studnia");
             tNewValue.e_NewValue = QStringLiteral("komora");
             ASSERT_TRUE(TtNewValue_OK(2, 2));
         },
         {}, 1000, 4000},
        // The shown profile's nodes unnamed, named by the recomputation with incrementation.
        {E, "AutomaticNodeNames",
         shown([] {
             topcje.cb_Node = true;
             topcje.rg_NodePrefix = 0;
             topcje.cb_NodeIncrementation = true;
         }),
         [] { przelicz(aktywny_profil, false, GridSlot::all()); },
         [] {
             for (wezel &w : odcinki[aktywny_profil].wezly) {
                 w.wez.clear();
                 if (w.obiekt.isEmpty())
                     w.obiekt = QStringLiteral("zasuwa");
             }
         },
         1000, 2000},
        // The interpolations of the whole shown profile: the terrain between its ends, and
        // the one slope between its ends' inverts.
        {E, "InterpolationBetweenNodes", shown(),
         [] { ASSERT_TRUE(mi_InterpolationBetweenNodesClick(pozycje_kolumn[LogicalColumn::ter], 2, last_row())); }, {},
         1000, 2000},
        {E, "SlopeInterpolation", shown(), [] { mi_SlopeInterpolationClick(2, last_row()); }, {}, 1000, 2000},
        // A node inserted before the middle one; ten nodes of the middle deleted.
        {E, "NodeInsert", shown(), [] { ASSERT_TRUE(node_new_step(false)); },
         [] { sg1.select_cell(pozycje_kolumn[LogicalColumn::ter].value, sg1.FixedRows + middle()); }, 1000, 2000, 5,
         most_growth, undo_redo()},
        {E, "NodesDelete", shown(), [] { ASSERT_TRUE(usun_wezel(aktywny_profil, middle(), middle() + 9, true)); }, {},
         1000, 2000, 5, most_growth, undo_redo()},
        // Every row of the shown profile copied, every column.
        {E, "RowsCopy", shown(), [] { a_CellCopyExecute(); },
         [] {
             sg1.Selection = {sg1.FixedCols, sg1.FixedRows, sg1.ColCount - 1, sg1.RowCount - 1};
         },
         1000, 2000},
        // Lines of text pasted into the terrain column from the middle of the shown profile
        // down, past its end: one node a line appended there, one question, one undo step.
        {E, "PastingLines", shown(),
         [] { a_CellPasteExecute(); },
         [] {
             QStringList text;
             for (int i = 0; i < middle() + 100; ++i)
                 text << QString::number(100 + i * 0.001, 'f', 3);
             clipboard->fake.content = text.join(QStringLiteral("\r\n"));
             sg1.select_cell(pozycje_kolumn[LogicalColumn::ter].value, sg1.FixedRows + middle());
             scratch().ui.fake.answers = {platform::Answer::Yes};
         },
         1000, 2000, 5, most_growth, undo_redo()},
        // "Wymiana danych": the shown profile's terrain copied into its line 1, undone, redone.
        {E, "ColumnExchange", shown(),
         [] {
             ASSERT_TRUE(mi_ColExchangeClick(ColumnCode::ter));
             ASSERT_TRUE(cols_exchange(ColumnCode::ter, ColumnCode::lin, sg1.FixedRows + middle()));
         },
         reset_tcols_state, 1000, 2000, 5, most_growth, undo_redo()},
        // The flows of every network summed and every profile recomputed.
        {E, "RecomputationWithFlows", shown(),
         [] {
             przelicz_przeplywy();
             recompute_profiles(false);
         },
         {}, 1000, 2000},
        // The grid shown anew on a switch to the next profile's tab.
        {E, "ProfileSwitch", [](Layout layout, int n) { generated(layout, n, QStringLiteral("kd")); },
         [] { tab_profile_select(1); }, [] { tabs_odswiez(0); }, 1000, 2000},
        // The shown profile renamed through its window; the tabs' texts made anew, then the
        // tabs listed again, as the tab bar does after a rename and on a filter change.
        {E, "ProfileRename", shown(),
         [] {
             twstaw_tab.l_ProfileName_Tag = 0;
             twstaw_tab.FormShow();
             twstaw_tab.e_tab_nazwa = QStringLiteral("kanał zmieniony");
             ASSERT_TRUE(twstaw_tab.sb_okClick());
         },
         [] { tabs_odswiez(0); }, 250, 500, 5, most_growth,
         {{"tab names", tabs_odswiez_nazwy}, {"tab listing", [] { tabs_odswiez(0); }}}},

        // The node labels of every profile, each a label of five tags, as the profile sheet
        // fills them.
        {D, "NodeLabels", shown(),
         [] {
             const QString label = QStringLiteral("@_td_wezel: @_td_rzedna_terenu|2 / @_td_rzedna_dna_rury~m, "
                                                  "h=@_td_zaglebienie, DN @_td_srednica (@_td_obiekt)");
             qsizetype characters = 0;
             for (std::size_t p = 0; p < odcinki.size(); ++p)
                 for (std::size_t n = 0; n < odcinki[p].wezly.size(); ++n)
                     characters +=
                         wypelnij_linie(label, QStringLiteral("htm"), int32_t(p), int32_t(n), 0, 11111).size();
             ASSERT_GT(characters, 0);
         },
         {}, 500, 500},
        // The side panel shown for every node of the shown profile in turn, as the cursor
        // goes down the grid.
        // Held: the count of a node's crossings reads every crossing of the profile.
        {D, "SidePanel", shown([] { p_Panel.Visible = true; }),
         [] {
             for (int n = 0; n < int(odcinki[aktywny_profil].wezly.size()); ++n)
                 odcinek_2_panel(n);
         },
         {}, 500, 2000, 5, most_growth, {}, {{"zlicz_kolizje_w_wezle", 16.5}}},
        // The scheme's placement of every profile; the drawings of the profile sheet, of the
        // scheme and of a cross section in the middle of the shown profile, made as the
        // preview makes them (checks, recomputation, the drawing file).
        // Held: the scheme's placement of many profiles; the sheet's point lookups along
        // the profile from its first node, and the chainages it described, kept in a
        // growing text searched for each vertex.
        {D, "SchemeWalk", drawn(PB::tb_PreviewScheme), [] { program_scheme_layout(); }, {},
         1000, 2000, 5, most_growth, {}, {{"uloz_schemat", 9.5}}},
        {D, "ProfileSheetDxf", drawn(PB::tb_PreviewProfile), draw, {}, 250, 500, 5, most_growth, {},
         {{"findString", 5.6}, {"(unnamed) libQt6Core", 18}, {"godl_bs", 16.5}, {"is_node", 16.5},
          {"invert_from", 16.5}}},
        {D, "SchemeDxf", drawn(PB::tb_PreviewScheme), draw, {}, 500, 1000},
        {D, "CrossSectionDxf",
         [](Layout layout, int n) {
             drawn(PB::tb_PreviewCrossSection)(layout, n);
             odcinek &o = odcinki[aktywny_profil];
             for (std::size_t i = 0; i + 1 < o.wezly.size(); i += 10) {
                 przekroj p;
                 p.nazwa = QStringLiteral("P%1").arg(i);
                 p.wezel_id = o.wezly[i].id;
                 p.odleglosc = 5.0;
                 o.przekroje.push_back(p);
             }
             Form1.cb_CrossSections = int(o.przekroje.size() / 2);
         },
         draw, {}, 1000, 2000},

        // The clearance check of every profile's crossings, as the drawing makes it; the
        // crossings table of the shown profile opened ("Edytor kolizji").
        // Held: the link of a crossing finds its profile by a search of the profiles; the
        // table finds each crossing's node, pipe invert and terrain from the first node.
        {D, "Crossings", shown(add_crossings), check_crossings, {}, 1000, 2000, 5, most_growth,
         {{"table", [] { ASSERT_TRUE(tkolizje_edytor.otworz()); },
           {{"line_value_from", 16.5}, {"invert_from", 16.5}, {"find_node_index", 16.5}, {"wezel_pusty", 16.5}}}},
         {{"odswiez_polaczenie", 12.5}}},

        // The project saved over its file; the hydraulic exports of the water mains and of
        // the sewers, as the command runs them (the scheme's drawing first).
        {X, "Saving",
         [](Layout layout, int n) {
             generated(layout, n, QStringLiteral("dkw"));
             files_in_scratch();
             topcje.cb_AutoBackup = false;
             scratch().file = scratch().dir.filePath(QStringLiteral("growth.trs"));
         },
         // From a size on the profiles are written on several cores, each into a buffer
         // of its own: the buffers come in at 4n only.
         [] { ASSERT_TRUE(write_with_safety_copy(scratch().file).ok); }, {}, 1000, 2000, 5, most_growth, {},
         {{"ProjectBytes::", 2000}, {"QByteArray::re", 1000}, {"QArrayDataPointer<char>::", 2000},
          {"QUtf8::convertFromUnicode", 1700}}},
        {X, "EpanetExport", drawn(PB::tb_PreviewProfile, QStringLiteral("w")),
         [] {
             QString error;
             ASSERT_EQ(run_hydraulic_export(HydraulicTarget::epanet, scratch().dir.filePath(QStringLiteral("w.inp")),
                                            {}, &error),
                       HydraulicExport::written);
         },
         {}, 500, 1000},
        {X, "SwmmExport", drawn(PB::tb_PreviewProfile, QStringLiteral("k")),
         [] {
             QString error;
             ASSERT_EQ(run_hydraulic_export(HydraulicTarget::swmm, scratch().dir.filePath(QStringLiteral("k.inp")), {},
                                            &error),
                       HydraulicExport::written);
         },
         {}, 500, 1000},

        // The grid of the shown profile exported as an HTML table, then as tab-separated text.
        {X, "TableExport", shown([] {
             files_in_scratch();
             sg1_cells.clear();
         }),
         [] { ASSERT_TRUE(export_node_grid(scratch().dir.filePath(QStringLiteral("dane.htm")))); }, {}, 1000, 2000, 5,
         most_growth,
         // The grid keeps the texts it made up to a bound: each export makes them afresh.
         {{"text", [] { ASSERT_TRUE(export_node_grid(scratch().dir.filePath(QStringLiteral("dane.txt")))); }, {},
           [] { sg1_cells.clear(); }}}},

        // The manhole list, its lines made from the template; every manhole refreshed, as the
        // list's window does as it opens.
        {C, "ManholeList", shown(manholes_of_sumps), manhole_list, {}, 1000, 2000, 5, most_growth,
         {{"refresh", odswiez_studzienki_listy}}},
        // The statistics of the project; its bill of materials with the pipes cut into bars;
        // an estimate generated from it ("Utwórz").
        {C, "Statistics", shown(), [] { pro_stat(); }, {}, 1000, 2000},
        // Held: the bill's names kept in a text searched for each item (Qt's search of it).
        {C, "BillOfMaterials", shown([] { topcje.cb_SplitPipes = true; }), [] { zestawienie_materialow(0); }, {},
         1000, 2000, 5, most_growth, {}, {{"(unnamed) libQt6Core", 21}}},
        // A price list of materials imported into the catalogue.
        {C, "PriceListImport", [](Layout, int n) { price_list_and_catalogue(n); },
         [] {
             ASSERT_TRUE(koszt_import_sekocenbud(QLatin1Char('m'), scratch().file));
             ASSERT_EQ(kosztorysy_projektu.katalog_rms.size(), std::size_t(price_list_items));
         },
         {}, 2000, 2000, 5,
         most_growth, {}, {}, true},
        // An estimate saved to its file, then the file opened.
        {C, "EstimateFile", [](Layout, int n) { estimate_of_positions(n); },
         [] { ASSERT_TRUE(Koszt_zapisz(0, scratch().file)); }, {}, 500, 500, 5, most_growth,
         {{"open", [] { ASSERT_TRUE(Koszt_otworz(scratch().file)); }}}, {}, true},
        {C, "EstimateGeneration", shown(estimate_templates),
         [] { ASSERT_TRUE(kosztorysuj().wykonano); }, [] { kosztorysy_projektu.otwarte_kosztorysy.clear(); }, 1000,
         2000, 5, most_growth, {}, {{"(unnamed) libQt6Core", 21}}},
        // The project file opened; a survey imported as a new profile (as long as the
        // profile of the layout); a surveyed plan's network imported from its DXF file, its
        // lines joined; the crossings and the boundaries of a plan's routes imported.
        {I, "Opening", [](Layout layout, int n) { opened_file(layout, n); }, open_as_the_window_does, fresh_program,
         1000, 2500, 50},
        {I, "TextImport",
         [](Layout layout, int n) {
             generated(layout, n);
             write_scratch_file(QStringLiteral("pomiar.txt"),
                                survey(layout == Layout::one_profile ? n : scratch().profile_nodes));
         },
         [] {
             const ImportResult result = b_OKClick();
             ASSERT_TRUE(result.changed);
         },
         [] {
             ASSERT_TRUE(load_import_file(scratch().file));
             tImport_FormShow();
             tImport.target = ImportTarget::rb_ToNewProfile;
             tImport.przypisania = {LogicalColumn::wez, LogicalColumn::wsplx, LogicalColumn::wsply, LogicalColumn::ter,
                                    LogicalColumn::kom};
         },
         1000, 2000, 50},
        {I, "DxfPlanImport",
         [](Layout layout, int n) {
             reset_program_state();
             const int lines = layout == Layout::one_profile ? 1 : std::max(1, n / scratch().profile_nodes);
             const int per_line = layout == Layout::one_profile ? n : scratch().profile_nodes;
             write_scratch_file(QStringLiteral("plan.dxf"),
                                plan_generator::surveyed_plan(lines, per_line, qsizetype(n) * 200));
         },
         [] {
             DxfPlanImport command(DxfImportMode::node);
             ASSERT_TRUE(command.load(scratch().file));
             DxfImportChoices choices;
             choices.layer = QStringLiteral("siec_wod");
             choices.network_letter = QLatin1Char('w');
             choices.z_column = LogicalColumn::ter;
             ASSERT_TRUE(command.run(choices));
         },
         // Each branch cuts the line it starts from: the import takes the places of the
         // names anew after every cut, and the cut moves every later profile, a cost of
         // the lines times the nodes (a tenth of the whole at 160 lines, 5.03 times the
         // count at 40): held here, so that any more of it fails.
         {}, 1000, 2000, 50, 5.5, {}, {{"", 13}}},
        {I, "JoiningChainsOfLines",
         [](Layout layout, int n) {
             // Lines drawn one after another, last first, into one chain, or chains of a
             // profile's length side by side.
             const int per_chain = layout == Layout::one_profile ? n : scratch().profile_nodes;
             chains.clear();
             for (int c = 0; c * per_chain < n; ++c)
                 for (int i = per_chain - 1; i >= 0; --i)
                     chains.push_back({Point3D{double(i), 10.0 * c, 0}, Point3D{double(i + 1), 10.0 * c, 0}});
         },
         [] { join_dxf_chains(chains); }, {}, 5000, 5000},
        {I, "DxfCrossingImport", plan_across_project, [] { import_annotations(DxfImportMode::crossing); }, {}, 1000,
         1500, 50},
        {I, "DxfBoundaryImport", plan_across_project, [] { import_annotations(DxfImportMode::boundary); }, {}, 1000,
         1500, 50},
    };
}

} // namespace

const std::vector<OperationRow> &operations()
{
    static const std::vector<OperationRow> rows = table();
    return rows;
}

std::vector<GrowthCase> growth_cases(Family family)
{
    std::vector<GrowthCase> cases;
    for (const OperationRow &row : operations())
        if (row.family == family)
            for (const Layout layout : {Layout::one_profile, Layout::many_profiles})
                if (layout == Layout::one_profile || !row.one_profile_only)
                    cases.push_back({&row, layout});
    return cases;
}

std::string growth_case_name(const ::testing::TestParamInfo<GrowthCase> &info)
{
    return std::string(info.param.row->name) +
           (info.param.layout == Layout::one_profile ? "_OneProfile" : "_ManyProfiles");
}

void PrintTo(const GrowthCase &c, std::ostream *out)
{
    *out << growth_case_name({c, 0});
}

Scratch &scratch() { return *current_scratch; }

void GrowthTest::SetUp()
{
    current_scratch = std::make_unique<Scratch>();
    platform::set_file_write_layer(&current_scratch->files);
    clipboard = std::make_unique<platform::ScopedFakeClipboard>();
}

void GrowthTest::TearDown()
{
    current_scratch->mirrors.reset();
    clear_undo_lists();
    reset_global_state();
    clipboard.reset();
    platform::set_file_write_layer(nullptr);
    current_scratch.reset();
}

void GrowthOfOperations::expect_linear_growth()
{
    if (!counting_here())
        return count_in_a_process_of_its_own();
    const GrowthCase &c = GetParam();
    const int n = c.layout == Layout::one_profile ? c.row->one_profile_size : c.row->many_profiles_size;
    const Layout layout = c.layout;
    const OperationRow &row = *c.row;
    scratch().profile_nodes = row.profile_nodes;
    const std::function<void()> prepare = row.prepare ? row.prepare : [] {};
    EXPECT_TRUE(grows_linearly(growth_case_name({c, 0}).c_str(), n,
                               {[&row, layout](int size) { row.set_up(layout, size); }, row.run, prepare, row.then,
                                row.held},
                               row.most));
}

void generated(Layout layout, int nodes, const QString &letters)
{
    scratch().mirrors.reset();
    const int profile_nodes = scratch().profile_nodes;
    ProjectShape shape;
    shape.nodes = nodes;
    shape.network_types = letters;
    shape.profiles_per_type =
        layout == Layout::one_profile ? 1 : std::max(1, nodes / (profile_nodes * int(letters.size())));
    shape.beyond_profile_limit = true;
    generate_project(shape);
    przelicz_przeplywy();
    show_profile(uint16_t(odcinki.size() / 2));
}

void show_profile(uint16_t p)
{
    Scratch &s = scratch();
    s.mirrors.reset();
    aktywny_profil = p;
    recompute_profiles(false);
    reset_column_layout();
    przypisz_kolumny(false, false);
    s.mirrors = std::make_unique<QObject>();
    connect_state_mirrors(*s.mirrors);
    odswiez_dane_aktywnego();
    clear_undo_lists();
}

} // namespace growth
