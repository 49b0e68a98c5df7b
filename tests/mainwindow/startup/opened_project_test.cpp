// Opening brings the project to the state the program keeps it in, so that looking at it
// (the tabs, the preview in every view, the statistics) changes nothing that is saved.
// Before, a tab switch rewrote the trench widths of its profile from the options in force
// over the widths the file held, and a preview wrote its comparison level into every
// profile, even into those whose level is worked out: a project opened, looked at and
// saved differed from the one saved at once, by which tabs the user happened to click.
#include "mainwindow/drawing/character_measure_support.h"
#include "bench/project_generator.h"
#include "mainwindow/statistics/sample_project_support.h"

#include "core/earthwork/statistics_extremes.h"
#include "core/columns/column_model.h"
#include "core/creation/node_creation.h"
#include "core/editing/cell_commit.h"
#include "core/editing/undo.h"
#include "core/model/kept_lines.h"
#include "core/model/value_pair_codec.h"
#include "core/model/undo_lists.h"
#include "core/objects/node_lookup.h"
#include "core/objects/pipe_systems.h"
#include "core/objects/object_variables.h"
#include "core/queries/lookups.h"
#include "core/queries/ordinates.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_step.h"
#include "files/open_save/project_step_settings.h"
#include "files/options_dialog/topcje_actions.h"
#include "files/settings/settings_reader.h"
#include "files/open_save/project_open.h"
#include "files/project/project_file_format.h"
#include "files/project/project_reader.h"
#include "files/project/project_writer.h"
#include "core/helpers/number_helpers.h"
#include "core/state/option_globals.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/statistics/statistics_window.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "objects/default_catalogue.h"
#include "objects/node_objects.h"
#include "objects/object_library.h"
#include "objects/tobjects_state.h"
#include "platform/locale.h"
#include "platform/number_format.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>

namespace {

// Options that work out trench widths from the diameters with sloped walls: the sample
// was made without them.
const char *other_options = "[autouzup]\r\nauto_trench_width=2\r\nbtrench_slope=1\r\n"
                            "[inne]\r\nadd2diameter=0.30\r\ntrench_slope=1.0\r\n";

class OpenedProject : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override { reset_global_state(); }

    // The sample opened as the window opens it, under the default options or (true) under
    // the other ones; with `active_first` as it opens the project of its command line.
    void open(bool other, bool active_first = false)
    {
        if (other)
            ASSERT_TRUE(platform::write_text_file(dir.filePath("trasomat.ini"), other_options,
                                                  platform::TextEncoding::Utf8, true));
        ASSERT_TRUE(sample_test::open_sample(dir, mirrors, active_first));
        po_otwarciu_projektu();
    }

    QByteArray saved() const { return project_file_contents(dir.filePath("osiedle.trs")); }

    void draw(Form1State::PreviewButton view)
    {
        Form1.press_preview_button(view);
        CharacterMeasure measure;
        DrawMakeContext context;
        context.measure = &measure;
        context.profile_view = view == Form1State::PreviewButton::tb_PreviewProfile;
        draw_make(QStringLiteral("in"), context);
    }

    QTemporaryDir dir;
    QObject mirrors;
    platform::ScopedScriptedUi ui;
};

TEST_P(OpenedProject, LookingAtItInEveryWayChangesNothingThatIsSaved)
{
    open(GetParam());
    const QByteArray at_once = saved();
    for (int t = 0; t < int(Form1.tab_profile.Profiles.size()); ++t) {
        tab_profile_select(t);
        ASSERT_EQ(saved(), at_once) << "tab " << t;
    }
    tab_profile_select(0);
    using B = Form1State::PreviewButton;
    Form1.tb_PreviewSump.Tag = 100; // the first manhole of the list
    for (B view : {B::tb_PreviewProfile, B::tb_PreviewScheme, B::tb_PreviewSump, B::tb_PreviewProfile}) {
        draw(view);
        ASSERT_EQ(saved(), at_once) << "view " << int(view);
    }
    statystyki_projektu();
    EXPECT_EQ(saved(), at_once);
    EXPECT_TRUE(lista_cofnij.empty());
}

INSTANTIATE_TEST_SUITE_P(DefaultAndOtherOptions, OpenedProject, ::testing::Bool());

// The opening lets the prepared lines go once the statistics have read them: none is held
// after it. A reader takes each as it was kept: built again as the statistics built it,
// and what the readers answer is what they answer once a pass has kept every line.
TEST_P(OpenedProject, TheLinesLetGoAfterOpeningReadAsTheLinesKept)
{
    open(GetParam());
    constexpr uint8_t modes[] = {line_mode::existing_terrain, line_mode::line_1, line_mode::line_2,
                                 line_mode::design_terrain};
    for (const odcinek &o : odcinki)
        EXPECT_TRUE(o.linia_terenu.empty() && o.linia_terenu_proj.empty() && o.linia1.empty() && o.linia2.empty())
            << o.nazwa.toStdString();
    const auto line_text = [](const std::vector<teren> &line) {
        QStringList text;
        for (const teren &v : line)
            text << QStringLiteral("%1 %2/%3 %4/%5 %6 %7 %8 %9 %10")
                        .arg(v.odl)
                        .arg(v.wart_wpis.s1)
                        .arg(v.wart_wpis.s2)
                        .arg(v.wart.s1)
                        .arg(v.wart.s2)
                        .arg(v.lewa)
                        .arg(v.prawa)
                        .arg(v.opis)
                        .arg(v.nr_wezla)
                        .arg(v.aktywny);
        return text;
    };
    // Every line, and what the readers answer of each profile.
    const auto read_all = [&] {
        QStringList read;
        for (std::size_t p = 0; p < odcinki.size(); ++p) {
            const auto tab = uint16_t(p);
            for (const uint8_t mode : modes)
                read << line_text(kept_terrain_line(tab, mode, odcinki));
            for (const wezel &w : odcinki[p].wezly)
                for (const double odl : {w.odl, w.odl + w.dlug / 3})
                    read << QString::number(rzedna_terenu(odl, tab, odcinki)) << QString::number(rzedna_terenu_proj(odl, tab, odcinki));
            for (const char *kind : {"linia", "linia2", "teren_proj"})
                read << QString::number(czy_sa_dane(tab, 0, QLatin1String(kind), odcinki));
            read << QString::number(min(pozycje_kolumn[LogicalColumn::ter], tab, odcinki))
                 << QString::number(min(pozycje_kolumn[LogicalColumn::terp], tab, odcinki));
        }
        return read;
    };
    const QStringList after_opening = read_all();
    uzgodnij_projekt(false, false, nullptr); // a pass that keeps every line, as before a drawing
    EXPECT_EQ(read_all(), after_opening);
}

// The sample was saved as the program leaves a project: opened under the options it was
// made with, nothing changes and nothing is said.
TEST_F(OpenedProject, AProjectAsTheProgramLeftItOpensUnchangedAndUnmodified)
{
    open(false);
    EXPECT_TRUE(ui.fake.texts("notice").isEmpty());
    EXPECT_EQ(zmiany_niezapisane, 0);
    EXPECT_FALSE(Form1.a_ProjectSave.Enabled);
}

// Opened under other options, the stored trench widths give way to those of the options in
// force at once, in every profile; the user is told once, naming the profiles, and may save.
// The same where the active profile is shown before the others are brought in: their saved
// form is taken before the options change them.
TEST_P(OpenedProject, StoredValuesThatTheOptionsChangeAreChangedAtOnceAndTold)
{
    open(true, GetParam());
    const QStringList notices = ui.fake.texts("notice");
    ASSERT_EQ(notices.size(), 1);
    for (const odcinek &o : odcinki) {
        EXPECT_TRUE(notices.front().contains(o.nazwa)) << o.nazwa.toStdString();
        // 0.30 m beside the larger diameter, rounded up to whole centimetres, at the bottom.
        const wezel &w = o.wezly.front();
        EXPECT_NEAR(w.szer.s2, std::ceil((0.30 + std::max(w.fi.s1, w.fi.s2) / 1000.0) * 100.0 - 1e-9) / 100.0, 1e-9);
    }
    EXPECT_EQ(zmiany_niezapisane, 1);
    EXPECT_TRUE(Form1.a_ProjectSave.Enabled);
}

// The preview works the comparison level of a profile without one of its own out for the
// drawing and the panel shows it; the profile keeps the value it holds.
TEST_F(OpenedProject, APreviewWritesNoComparisonLevelIntoTheProfiles)
{
    open(false);
    std::vector<double> held;
    for (const odcinek &o : odcinki) {
        ASSERT_EQ(o.poziom, 0);
        held.push_back(o.poziom_wart);
    }
    draw(Form1State::PreviewButton::tb_PreviewProfile);
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        EXPECT_EQ(odcinki[p].poziom_wart, held[p]);
        EXPECT_GT(poziom_porownawczy_profilu(uint16_t(p), odcinki, opcja_AODDependency, opcja_AODDistanceFrom), 90.0);
    }
    EXPECT_EQ(Form1.e_CompareLevel, platform::format_f(poziom_porownawczy_profilu(aktywny_profil, odcinki, opcja_AODDependency, opcja_AODDistanceFrom)));
}

// A change of the options that changes the project recomputes every profile with them at
// once (a tab switch afterwards changes nothing more). With options the project file does
// not keep among them (here the autosave interval), the steps of the undo history, made
// under the old options, are dropped and the user is told.
TEST_F(OpenedProject, OptionsThatChangeTheProjectRecomputeItWholeAndEndTheUndoHistory)
{
    open(false);
    lista_cofnij.push_front({QStringLiteral("x"), tundo{}});
    ProjectStep before(QStringLiteral("options"));
    const QStringList outside = options_outside_project();
    topcje.rg_AutoTrenchWidth = 2;
    topcje.e_AutoAdd2Diameter = QStringLiteral("0.30");
    topcje.se_AutoSave += 5;
    uzgodnij_projekt(false, false, nullptr);
    po_zmianie_opcji(before, outside);
    EXPECT_TRUE(lista_cofnij.empty());
    EXPECT_EQ(ui.fake.texts("notice").size(), 1);
    EXPECT_EQ(zmiany_niezapisane, 1);
    const QByteArray recomputed = saved();
    for (int t = 0; t < int(Form1.tab_profile.Profiles.size()); ++t)
        tab_profile_select(t);
    EXPECT_EQ(saved(), recomputed);
}

// Options that change only settings the project file keeps (the sheet fitted to the page)
// changed the saved project without marking it: "Nowy projekt" dropped them unasked. They
// mark it now and are one undo step, the earlier steps kept.
TEST_F(OpenedProject, OptionsThatChangeOnlyKeptSettingsAreOneUndoStep)
{
    open(false);
    lista_cofnij.push_front({QStringLiteral("x"), tundo{}});
    zmiany_niezapisane = 0;
    const QByteArray before = saved();
    ProjectStep step(QStringLiteral("Konfiguracja"));
    const QStringList outside = options_outside_project();
    topcje.cb_Fit2Page = !topcje.cb_Fit2Page;
    uzgodnij_projekt(false, false, nullptr);
    po_zmianie_opcji(step, outside);
    const QByteArray after = saved();
    ASSERT_NE(after, before);
    EXPECT_EQ(zmiany_niezapisane, 1);
    EXPECT_TRUE(ui.fake.texts("notice").isEmpty());
    ASSERT_EQ(lista_cofnij.size(), 2u);
    ASSERT_GE(cofnij(), 0);
    EXPECT_EQ(saved(), before);
    ASSERT_GE(ponow(), 0);
    EXPECT_EQ(saved(), after);
}

// Options the project file keeps that recompute the project (the sign of the slopes)
// were no undo step: the undo history was dropped and Ctrl+Z could not bring them back.
// They are one undo step now, of the options and of the profiles they recomputed, and the
// earlier steps stay.
TEST_F(OpenedProject, KeptOptionsThatRecomputeTheProjectAreOneUndoStep)
{
    open(false);
    lista_cofnij.push_front({QStringLiteral("x"), tundo{}});
    zmiany_niezapisane = 0;
    const QByteArray before = saved();
    ProjectStep step(QStringLiteral("Konfiguracja"));
    const QStringList outside = options_outside_project();
    const bool rising = topcje.cb_DropUp;
    topcje.cb_DropUp = !rising;
    apply_options();
    uzgodnij_projekt(false, false, nullptr);
    ASSERT_TRUE(step.project_changed());
    po_zmianie_opcji(step, outside);
    const QByteArray after = saved();
    ASSERT_NE(after, before);
    EXPECT_EQ(zmiany_niezapisane, 1);
    EXPECT_TRUE(ui.fake.texts("notice").isEmpty());
    ASSERT_EQ(lista_cofnij.size(), 2u);
    ASSERT_GE(cofnij(), 0);
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(topcje.cb_DropUp, rising);
    ASSERT_GE(ponow(), 0);
    EXPECT_EQ(saved(), after);
}

// An opening reads the settings file again: options put in force in this run and not saved
// ("Przywróć pierwotną", kept even when the dialog is then cancelled) give way to the
// file's, and the project is recomputed under them. A node left unnamed under the default
// naming (a prefix from the node's object, none for a node without one) takes the file's
// fixed prefix, and the user is told so. With the options saved ("Zapisz"), the same
// project opens as it was saved.
TEST_F(OpenedProject, OptionsPutInForceUnsavedGiveWayToTheSettingsFileAtAnOpening)
{
    ASSERT_TRUE(platform::write_text_file(dir.filePath("trasomat.ini"),
                                          "[autouzup]\r\nbwezel=1\r\nwezel_przed=1\r\nwezel_text=W\r\n",
                                          platform::TextEncoding::Utf8, true));
    open(false);
    ASSERT_EQ(topcje.e_wez, QStringLiteral("W"));
    const std::size_t main = 4; // the water main W1: its H2 has no object and no namesake
    const int row = 1;
    const auto h2 = [&] { return odcinki[main].wezly[size_t(row)]; };
    ASSERT_EQ(h2().wez, QStringLiteral("H2"));
    ASSERT_EQ(h2().obiekt, QString());
    const QString file = dir.filePath("unnamed.trs");
    // "Przywróć pierwotną", H2's name emptied, the project saved and opened again.
    const auto reopened_unnamed = [&](bool options_saved) {
        restore_default_options();
        tab_profile_select(int(main));
        ASSERT_TRUE(zatwierdz_komorke(pozycje_kolumn[LogicalColumn::wez], row, QString()));
        ASSERT_EQ(h2().wez, QString());
        if (options_saved)
            ASSERT_TRUE(save_options());
        ASSERT_TRUE(write_project_file(file).ok);
        ui.fake.messages.clear();
        ASSERT_TRUE(otworz(file));
        po_otwarciu_projektu();
    };
    reopened_unnamed(false);
    EXPECT_TRUE(h2().wez.startsWith(QLatin1Char('W'))) << h2().wez.toStdString();
    EXPECT_EQ(ui.fake.texts("notice").size(), 1);
    EXPECT_EQ(zmiany_niezapisane, 1);

    reopened_unnamed(true);
    EXPECT_EQ(h2().wez, QString());
    EXPECT_TRUE(ui.fake.texts("notice").isEmpty());
    EXPECT_EQ(zmiany_niezapisane, 0);
}

// A flow typed into a branch reaches the collector at once. It used to be summed into its
// own profile only, so that the collector's sums changed when its tab was next looked at.
// Undo and redo leave the network summed as well.
TEST_F(OpenedProject, AFlowTypedIntoABranchIsSummedDownstreamBeforeAnyLook)
{
    open(false);
    const QByteArray before = saved();
    const int branch = 1; // S2 joins S1
    tab_profile_select(branch);
    zatwierdz_komorke(pozycje_kolumn[LogicalColumn::flow], 1, QStringLiteral("3.5"));
    const QByteArray edited = saved();
    ASSERT_NE(edited, before);
    for (int t = 0; t < int(Form1.tab_profile.Profiles.size()); ++t)
        tab_profile_select(t);
    draw(Form1State::PreviewButton::tb_PreviewProfile);
    EXPECT_EQ(saved(), edited);
    ASSERT_GE(cofnij(), 0);
    EXPECT_EQ(saved(), before);
    ASSERT_GE(ponow(), 0);
    EXPECT_EQ(saved(), edited);
}

// A profile of one node, a manhole, whose manhole (found by its inlet) still bore another
// name: the one-state pass left profiles of one node out, and the statistics, which find
// every node's manhole, named it after the node. The pass names it as the views find it.
TEST_F(OpenedProject, TheManholeOfAOneNodeProfileIsNamedAsTheViewsFindIt)
{
    open(false);
    odcinek lone;
    lone.idp = 99;
    lone.nazwa = QStringLiteral("lone");
    wezel w;
    w.id = 2;
    w.wez = QStringLiteral("Z9");
    w.obiekt = QStringLiteral("sump");
    lone.wezly = {w};
    odcinki.push_back(lone);
    mat_studzienka m;
    m.dane_dodatkowe.nazwa_wezla = QStringLiteral("s1*");
    m.inlets = inlet_key(99, 2) + QChar(inlet_separator);
    biezacy_projekt.studzienki.push_back(m);

    uzgodnij_projekt(false, false, nullptr);
    EXPECT_EQ(biezacy_projekt.studzienki.back().dane_dodatkowe.nazwa_wezla, QStringLiteral("Z9"));
    const QByteArray settled = saved();
    statystyki_projektu();
    EXPECT_EQ(saved(), settled);
}

// A project the program saved opens to the values it was saved with: opened and saved at
// once it gives its file back byte for byte, and nothing is said. The file keeps value
// pairs and slopes to ten digits; opening used to recompute from the rounded values and
// move what was computed from them (an invert under a steep kept slope, a depth below an
// invert that had more digits than the file keeps, a slope between two such inverts, the
// copies of the pipe's ordinate in crossings linked to it), told the user that the file
// had changed and saved something else each time. It also dropped the nodes left empty,
// the empty lines of the info table and, with the treatment-plant page off, its page.
class SavedProject : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { reset_global_state(); }

    // A fresh program whose settings file is the folder's "trasomat.ini" and whose decimal
    // separator is the comma, as the files were saved with.
    void start()
    {
        reset_global_state();
        platform::set_decimal_separator(QChar(u','));
        katalog_konfiguracji = dir.path() + QLatin1Char('/');
        mirrors = std::make_unique<QObject>();
        connect_state_mirrors(*mirrors);
    }

    static QByteArray bytes_of(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A file of tests/data/projects/saved and the settings it was saved under (those of
    // `settings` when given), copied in.
    QString copy_saved(const QString &name, const QString &settings = QString())
    {
        const QString folder = QStringLiteral(TRASOMAT_TEST_DATA) + "/projects/saved/";
        const QString file = dir.filePath(name + ".trs");
        QFile::remove(file);
        QFile::remove(dir.filePath("trasomat.ini"));
        EXPECT_TRUE(QFile::copy(folder + (settings.isEmpty() ? name : settings) + ".ini", dir.filePath("trasomat.ini")));
        EXPECT_TRUE(QFile::copy(folder + name + ".trs", file));
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return file;
    }

    // `file` opened as the window opens a project and saved at once; the file's bytes then.
    // `changed` takes the profiles the opening changed. `active_first`: as the window
    // opens the project of its command line, the active profile shown before the others
    // are brought in.
    QByteArray open_and_save(const QString &file, QStringList *changed = nullptr, bool active_first = false)
    {
        ui.fake.messages.clear();
        EXPECT_TRUE(otworz(file, false, active_first));
        odswiez_dane(aktywny_profil, aktywny_profil, true);
        po_otwarciu_projektu();
        if (changed)
            *changed = profiles_differing_from_opened();
        EXPECT_TRUE(write_project_file(file).ok);
        return bytes_of(file);
    }

    QStringList notices() const { return ui.fake.texts("notice"); }

    QTemporaryDir dir;
    std::unique_ptr<QObject> mirrors;
    platform::ScopedScriptedUi ui;
};

// The lines of each section of a file, by its name.
std::map<QString, QList<QByteArray>> sections_of(const QByteArray &bytes)
{
    std::map<QString, QList<QByteArray>> out;
    QString name;
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.startsWith('[') || line.startsWith("\xEF\xBB\xBF["))
            name = QString::fromUtf8(line.mid(line.indexOf('[') + 1, line.indexOf(']') - line.indexOf('[') - 1));
        out[name] << line;
    }
    return out;
}

// Each case opened at once and with the active profile first.
template <typename Case, std::size_t N>
std::vector<std::pair<Case, bool>> every_case_both_ways(const Case (&cases)[N])
{
    std::vector<std::pair<Case, bool>> out;
    for (const bool active_first : {false, true})
        for (const Case &c : cases)
            out.emplace_back(c, active_first);
    return out;
}

// A file of an older version opens with the fixes of such files, which follow the saved
// form: opened as the command line opens it, first profile first, under either decimal
// separator, it must come to what an opening of it whole comes to, the fixes of its later
// profiles included.
TEST_F(SavedProject, AnOlderFileOpensFirstProfileFirstAsItOpensWhole)
{
    for (const QChar separator : {QChar(u','), QChar(u'.')}) {
        SCOPED_TRACE(testing::Message() << "separator " << QString(separator).toStdString());
        QByteArray results[2];
        QStringList changed[2], said[2];
        for (const bool active_first : {false, true}) {
            start();
            platform::set_decimal_separator(separator);
            const QString file = copy_saved(QStringLiteral("linked_crossings"));
            QByteArray bytes = bytes_of(file);
            bytes.replace("wersja=2026.08", "wersja=1.5");
            // A hydrant of a later profile with "@" in its comment, which the fixes of
            // such files make "@/1".
            const qsizetype p1 = bytes.indexOf("[p1]");
            bytes.replace(bytes.indexOf("obiekt=sump", p1), 11, "obiekt=hydrant");
            bytes.replace(bytes.indexOf("kom=", p1), 4, "kom=co 50 m@2");
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes);
            out.close();
            results[active_first] = open_and_save(file, &changed[active_first], active_first);
            said[active_first] = notices();
        }
        EXPECT_EQ(results[1], results[0]);
        EXPECT_TRUE(changed[0].contains(QString::fromUtf8("Kanał sanitarny S2 - ul. Klonowa")))
            << changed[0].join(", ").toStdString();
        EXPECT_EQ(changed[1], changed[0]);
        EXPECT_EQ(said[1], said[0]);
    }
}

// The project of the command line is shown with its first profile read; the others are
// read after the first paint. What the reading has to say about them is said then, once,
// in one warning with the first profile's problems, and the file is copied aside as its
// last good copy only once all of it was read cleanly.
TEST_F(SavedProject, AProfileReadAfterTheFirstPaintIsReportedAndBackedUpThen)
{
    topcje.cb_AutoBackup = true;
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "a later profile damaged" : "clean");
        const QString file = copy_saved(QStringLiteral("linked_crossings"));
        QFile::remove(file + ".bak");
        if (damaged) {
            QByteArray bytes = bytes_of(file);
            const qsizetype p3 = bytes.indexOf("[p3]");
            bytes.replace(bytes.indexOf("poziom_wart=0,00", p3), 16, "poziom_wart=zle");
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes);
        }
        ui.fake.messages.clear();
        ASSERT_TRUE(otworz(file, false, true));
        EXPECT_TRUE(ui.fake.texts("warning").isEmpty());
        EXPECT_FALSE(QFile::exists(file + ".bak"));
        po_otwarciu_projektu();
        po_otwarciu_projektu();
        const QStringList warnings = ui.fake.texts("warning");
        if (damaged) {
            ASSERT_EQ(warnings.size(), 1);
            EXPECT_TRUE(warnings[0].contains(QString::fromUtf8("linia 167: ")) && warnings[0].contains("zle"))
                << warnings[0].toStdString();
        } else {
            EXPECT_TRUE(warnings.isEmpty());
        }
        EXPECT_EQ(QFile::exists(file + ".bak"), !damaged);
        start();
    }
}

// The project of the command line is read once, from the bytes read for its first paint:
// a file replaced by another before its later profiles are read (a copy damaged in a later
// profile, half of it, another project, a program) is neither shown nor copied aside, and
// the opening's check compares the project with what was read. The backup takes the bytes
// shown; nothing is said, and the project is the one the file held when it was read.
TEST_F(SavedProject, AFileReplacedAfterTheFirstPaintIsNeitherShownNorBackedUp)
{
    const QString file = copy_saved(QStringLiteral("linked_crossings"));
    const QByteArray good = bytes_of(file);
    ASSERT_TRUE(otworz(file));
    po_otwarciu_projektu();
    const QByteArray shown_whole = project_file_contents(file);
    const struct {
        const char *name;
        std::function<QByteArray()> bytes;
    } replacements[] = {
        {"a copy damaged in a later profile",
         [&good] {
             QByteArray bytes = good;
             const qsizetype p3 = bytes.indexOf("[p3]");
             return bytes.replace(bytes.indexOf("poziom_wart=0,00", p3), 16, "poziom_wart=zle");
         }},
        {"half the file", [&good] { return good.left(good.size() / 2); }},
        {"another project",
         [] { return bytes_of(QStringLiteral(TRASOMAT_TEST_DATA) + "/projects/saved/slope_kept.trs"); }},
        {"a program", [] { return bytes_of(QStringLiteral("/proc/self/exe")).left(256 * 1024); }},
    };
    for (const auto &replacement : replacements) {
        SCOPED_TRACE(replacement.name);
        start();
        copy_saved(QStringLiteral("linked_crossings"));
        QFile::remove(file + ".bak");
        topcje.cb_AutoBackup = true;
        ui.fake.messages.clear();
        ASSERT_TRUE(otworz(file, false, true));
        const QByteArray other = replacement.bytes();
        ASSERT_FALSE(other.isEmpty());
        ASSERT_NE(other, good);
        ASSERT_TRUE(platform::write_file_bytes(file, other));
        po_otwarciu_projektu();
        EXPECT_TRUE(bytes_of(file + ".bak") == good);
        const QStringList said = ui.fake.texts("notice") + ui.fake.texts("warning") + ui.fake.texts("error");
        EXPECT_TRUE(said.isEmpty()) << said.join(" | ").toStdString();
        EXPECT_EQ(zmiany_niezapisane, 0);
        EXPECT_TRUE(profiles_differing_from_opened().isEmpty());
        EXPECT_TRUE(project_file_contents(file) == shown_whole);
    }
}

// A file rewritten in place after its prefetch with its size and time kept (as a copy that
// keeps the time makes it) is read as it now stands, and that is what goes into the backup:
// the prefetch's older text was shown with the new bytes copied aside.
TEST_F(SavedProject, AFileRewrittenWithItsSizeAndTimeAfterThePrefetchIsReadAsItNowStands)
{
    const QString file = copy_saved(QStringLiteral("linked_crossings"));
    QByteArray rewritten = bytes_of(file);
    rewritten.replace("ul. Lipowa\r\n", "ul. Lipowy\r\n");
    ASSERT_EQ(rewritten.size(), QFileInfo(file).size());
    ASSERT_NE(rewritten, bytes_of(file));
    QFile::remove(file + ".bak");
    topcje.cb_AutoBackup = true;
    prefetch_project_file(file);
    wait_for_prefetched_project_file();
    const QDateTime time = QFileInfo(file).lastModified();
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::ReadWrite));
        ASSERT_EQ(out.write(rewritten), rewritten.size());
        ASSERT_TRUE(out.flush());
        ASSERT_TRUE(out.setFileTime(time, QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(QFileInfo(file).lastModified(), time);
    ui.fake.messages.clear();
    ASSERT_TRUE(otworz(file, false, true));
    EXPECT_EQ(odcinki[0].nazwa, QString::fromUtf8("Kanał sanitarny S1 - ul. Lipowy"));
    po_otwarciu_projektu();
    EXPECT_TRUE(bytes_of(file + ".bak") == rewritten);
    EXPECT_TRUE(ui.fake.texts("notice").isEmpty()) << ui.fake.texts("notice").join(" | ").toStdString();
    EXPECT_EQ(zmiany_niezapisane, 0);
}

// Three files the program saved in random use, each with the settings it was saved under.
// "slope_kept" holds a node name with the interpolation mark "*" in its profile p1
// ("Wodociąg W2 - ul. Brzozowa"), which opening resolves on purpose: that profile alone
// changes and is named. Opened again, each file stays as it is; the same where the active
// profile is shown before the others are brought in.
TEST_F(SavedProject, FilesTheProgramSavedOpenAsTheyWereSaved)
{
    const struct {
        const char *name;
        const char *marked_section; // the profile section the mark changes, "" none
        const char *marked_profile;
    } cases[] = {
        {"slope_kept", "p1", "Wodociąg W2 - ul. Brzozowa"},
        {"linked_crossings", "", ""},
        {"empty_nodes", "", ""},
    };
    for (const auto &[c, active_first] : every_case_both_ways(cases)) {
        SCOPED_TRACE(testing::Message() << c.name << (active_first ? ", the active profile first" : ""));
        const QString file = copy_saved(QString::fromLatin1(c.name));
        const QByteArray saved = bytes_of(file);
        QStringList changed;
        const QByteArray first = open_and_save(file, &changed, active_first);
        const auto before = sections_of(saved);
        const auto after = sections_of(first);
        ASSERT_EQ(before.size(), after.size());
        for (const auto &[name, lines] : before)
            if (name != QLatin1String(c.marked_section))
                EXPECT_EQ(after.at(name), lines) << "section " << name.toStdString();
        const QStringList marked = *c.marked_profile ? QStringList{QString::fromUtf8(c.marked_profile)} : QStringList{};
        EXPECT_EQ(changed, marked);
        EXPECT_EQ(notices().size(), marked.size());
        if (!*c.marked_section)
            EXPECT_TRUE(first == saved);

        EXPECT_TRUE(open_and_save(file, nullptr, active_first) == first);
        EXPECT_TRUE(notices().isEmpty()) << notices().join(" | ").toStdString();
    }
}

// A profile whose every cell had "1e308" pasted into it, before such numbers were refused,
// was saved so; the recomputation of the opening worked with their sums and products,
// which run past the range of doubles (written as 0), and spread 1E308 over every invert
// and a -1E308 into the first length. Such a number opens as 0 with the note of a value
// out of range, and the file saved then opens as it was saved, under either separator.
TEST_F(SavedProject, NumbersBeyondComputationOpenAsZeroWithAWarning)
{
    for (const QChar separator : {QChar(u','), QChar(u'.')}) {
        SCOPED_TRACE(testing::Message() << "separator " << char(separator.unicode()));
        start();
        platform::set_decimal_separator(separator);
        const QString file = copy_saved("beyond_measures", "empty_nodes");
        ui.fake.messages.clear();
        ASSERT_TRUE(otworz(file)) << ui.fake.texts("error").join(" | ").toStdString();
        po_otwarciu_projektu();
        const QStringList warnings = ui.fake.texts("warning");
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].contains(QString::fromUtf8("Wartość poza zakresem: \"1E308/1E308\"")))
            << warnings[0].toStdString();
        ASSERT_EQ(odcinki.size(), 1u);
        for (const wezel &w : odcinki[0].wezly) {
            SCOPED_TRACE(w.id);
            for (const dwie_wart &pair : {w.ter, w.ter_ef, w.dno, w.zag, w.fi, w.terp})
                EXPECT_FALSE(beyond_computation(pair));
            for (const double v : {w.dlug, w.spad, w.odl, w.kat})
                EXPECT_FALSE(beyond_computation(v));
        }
        EXPECT_EQ(odcinki[0].wezly[1].dno, (dwie_wart{0, 0}));
        EXPECT_EQ(odcinki[0].wezly[3].dlug, 0.0);
        ASSERT_TRUE(write_project_file(file).ok);
        const QByteArray saved = bytes_of(file);
        EXPECT_FALSE(saved.contains("E308"));

        start();
        platform::set_decimal_separator(separator);
        EXPECT_TRUE(open_and_save(file) == saved);
        EXPECT_TRUE(ui.fake.messages.empty()) << ui.fake.messages.size();
    }
}

// Survey coordinates typed into a profile of local ones put its nodes millions of metres
// apart; "extended_terrain" (reduced from four random uses) holds four such profiles
// whose last nodes, or first, have no terrain and take the line through the two terrains
// nearest to them, extended over thousands of times the distance between those. A
// terrain typed there with more digits than the file keeps gave those nodes depths that
// the file's rounding of it, carried along the line, moved at the opening (1195207.611
// came back as 1195207.613), which told the user that the file had changed. In the
// fourth the depths are kept: a length typed with more digits than the file keeps puts its
// last node, at the chainage of the last terrain, a few hundredths of a micrometre off the
// file's chainage there, and the line extended over that gave its invert 1.500000009,
// where the opening gave 1.5. Under either decimal separator the file
// saved after such edits opens as it was saved.
TEST_F(SavedProject, DepthsBelowATerrainExtendedFarBeyondItsValuesOpenAsSaved)
{
    const struct {
        uint16_t profile;
        int node;
        LogicalColumn column;
        const char *text;
    } typed[] = {{0, 1, LogicalColumn::ter, "122.61161854321"},
                 {1, 1, LogicalColumn::ter, "116.75655172431"},
                 {2, 2, LogicalColumn::ter, "126.23843721917"},
                 {3, 0, LogicalColumn::dlug, "26162626.2365321234"}};
    for (const QChar separator : {QChar(u','), QChar(u'.')}) {
        SCOPED_TRACE(testing::Message() << "separator " << char(separator.unicode()));
        start();
        platform::set_decimal_separator(separator);
        const QString file = copy_saved("extended_terrain", "empty_nodes");
        ui.fake.messages.clear();
        ASSERT_TRUE(otworz(file));
        po_otwarciu_projektu();
        ASSERT_EQ(odcinki.size(), 4u);
        EXPECT_TRUE(notices().isEmpty()) << notices().join(" | ").toStdString();
        for (const auto &t : typed)
            ASSERT_TRUE(zatwierdz_komorke(t.profile, pozycje_kolumn[t.column], t.node,
                                          QString::fromLatin1(t.text).replace(u'.', separator)));
        ASSERT_TRUE(write_project_file(file).ok);
        const QByteArray saved = bytes_of(file);

        start();
        platform::set_decimal_separator(separator);
        QStringList changed;
        EXPECT_TRUE(open_and_save(file, &changed) == saved);
        EXPECT_EQ(changed, QStringList{});
        EXPECT_TRUE(notices().isEmpty()) << notices().join(" | ").toStdString();
    }
}

// A file holds the same values whichever decimal separator wrote it: opened under the
// other one it is not modified and nothing is said, and saved it gives the same values in
// that separator's text. The check of the opened form compared the text the writer would
// write now with the file's, so that the shipped sample (written with the point) told every
// Polish desktop that two of its profiles had changed, and asked to be saved at exit.
TEST_F(SavedProject, AFileOfTheOtherDecimalSeparatorOpensAsItWasSaved)
{
    const QString file = dir.filePath("osiedle.trs");
    for (const QChar written : {QChar(u'.'), QChar(u',')}) {
        const QChar other = written == u'.' ? QChar(u',') : QChar(u'.');
        SCOPED_TRACE(testing::Message() << "written with " << char(written.unicode()));
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(sample_test::sample_file(), file));
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (written == u',') { // the sample as a Polish desktop saves it
            platform::set_decimal_separator(written);
            open_and_save(file);
            ASSERT_TRUE(notices().isEmpty());
            ASSERT_TRUE(bytes_of(file).contains("dno=110,2/110,2"));
        }
        const QByteArray saved = bytes_of(file);
        start();
        platform::set_decimal_separator(other);
        ui.fake.messages.clear();
        ASSERT_TRUE(otworz(file));
        po_otwarciu_projektu();
        EXPECT_TRUE(notices().isEmpty()) << notices().join(" | ").toStdString();
        EXPECT_EQ(zmiany_niezapisane, 0);
        EXPECT_EQ(profiles_differing_from_opened(), QStringList{});
        ASSERT_TRUE(write_project_file(file).ok);
        EXPECT_NE(bytes_of(file), saved);
        // The values saved under the other separator are those of the file: written again
        // under its own separator, they give it back.
        start();
        platform::set_decimal_separator(written);
        EXPECT_TRUE(open_and_save(file) == saved);
        EXPECT_TRUE(notices().isEmpty()) << notices().join(" | ").toStdString();
    }
}

// The kept value, the kept distance and the ordinate reference of each profile as the
// profile panel shows them for the active profile, which the recomputation reads.
void panel_from_active_profile()
{
    const odcinek &o = odcinki[aktywny_profil];
    Form1.rg_ManuallyValueDistance = o.stala_odleglosci;
    Form1.rg_ManuallyValue = o.stala;
    Form1.rg_PipeOrdinateMode = o.rzedna;
}

// What a random project holds beyond its random profiles.
struct Shapes {
    // Branches join any earlier profile at its outlet (branches of branches, in every
    // network's summation direction) and the first profile is the main one.
    bool nested = false;
    // The branches keep their inverts, their depths and their slopes in turn (a branch
    // keeping nothing among them), so that the outlets the main profile places are placed
    // in every kind of branch; and every node belongs to a pipe system, whose material the
    // nodes take.
    bool every_kind_of_branch = false;
    // A rainwater tank of the shipped catalogue inserted into a node of the longest
    // profile, as the object menu and the browser's OK insert it.
    bool catalogue_node = false;
    // Some profiles end in a node without terrain between two nodes at its chainage,
    // whatever value the profile keeps.
    bool bare_end = false;
};

// The rainwater tank of the shipped catalogue put before node `row` of the active profile:
// "Wstaw obiekt", "Obiekty", "Zbiornik na deszczówkę 5 m3", Enter.
void insert_rainwater_tank(int row)
{
    sg1.Row = sg1.FixedRows + row;
    const QString file = object_library_folder() + "/osadniki/zbiornik_deszczowka_5m3.tso";
    ObjectRoutineWindows windows;
    windows.browse = [&file](const QString &filter) {
        tObjectsWindow.Tag = 0;
        tObjectsWindow.l_Found_Hint = filter;
        tObjectsWindow.FormShow();
        for (int i = 0; i < tObjectsWindow.lb_Objects.Items.size(); ++i) {
            tObjectsWindow.lb_Objects.ItemIndex = i;
            tObjectsWindow.lb_ObjectsClick();
            if (QFileInfo(tObjectsWindow.selected_file()) == QFileInfo(file)) {
                tObjectsWindow.b_OKClick();
                tObjectsWindow.close();
                return true;
            }
        }
        ADD_FAILURE() << "not in the browser: " << file.toStdString();
        return false;
    };
    mi_InspectionChamberClick(QStringLiteral("mi_RainwaterTank"), windows);
}

// A branch's outlet and the node of another profile it joins, found by name, where exactly
// one node of the other profiles bears the outlet's name.
struct Join {
    std::size_t branch, outlet, joined, node;
};
std::vector<Join> unique_joins()
{
    std::vector<Join> out;
    for (std::size_t b = 1; b < odcinki.size(); ++b) {
        przelicz_przeplywy_ustalenie_kierunku_sumowania(uint16_t(b));
        const std::vector<wezel> &nodes = odcinki[b].wezly;
        const std::size_t o = odcinki[b].kierunek_sumowania == 1 ? nodes.size() - 1 : 0;
        const QString name = nodes[o].wez;
        if (name.isEmpty())
            continue;
        std::vector<Join> found;
        for (std::size_t a = 0; a < odcinki.size(); ++a)
            for (std::size_t j = 0; j < odcinki[a].wezly.size(); ++j)
                if (odcinki[a].wezly[j].wez == name && a != b)
                    found.push_back({b, o, a, j});
        if (found.size() == 1 && odcinki[found[0].joined].networktype == odcinki[b].networktype)
            out.push_back(found[0]);
    }
    return out;
}

// Each branch outlet meets the pipe of the node it joins: the invert the summation of the
// flows gives it, whatever the branch keeps.
void expect_outlets_meet_the_joined_pipes()
{
    for (const Join &j : unique_joins()) {
        const wezel &joined = odcinki[j.joined].wezly[j.node];
        const wezel &outlet = odcinki[j.branch].wezly[j.outlet];
        const QString s1 = QStringLiteral("s1");
        const double c = fi(uint16_t(j.joined), int32_t(j.node), s1, odcinki) * odcinki[j.joined].rzedna / 2000.0 +
                         joined.dno.s2 - fi(uint16_t(j.branch), int32_t(j.outlet), s1, odcinki) * odcinki[j.branch].rzedna / 2000.0;
        const double placed = j.outlet == 0 ? outlet.dno.s1 : outlet.dno.s2;
        EXPECT_NEAR(placed, c, 1e-6) << "the outlet of " << odcinki[j.branch].nazwa.toStdString() << ", keeping "
                                     << int(odcinki[j.branch].stala);
    }
}

// A project of random profiles as a designer leaves it: terrain and inverts typed, slopes
// and lengths typed or worked out to every digit (from coordinates, from two inverts),
// the kept value changed after the values were worked out (so that the values kept hold
// more digits than the file does), nodes left empty and crossings linked to other profiles;
// with what `shapes` asks for besides.
void make_random_project(std::mt19937 &rng, const Shapes &shapes)
{
    const bool nested = shapes.nested;
    const auto real = [&rng](double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); };
    const auto whole = [&rng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    const auto typed = [&](double from, double to, int decimals) {
        return std::round(real(from, to) * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    };
    const double diameters[] = {110, 160, 200, 250, 315, 400};
    odcinki.assign(std::size_t(whole(2, 4)), odcinek{});
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        odcinek &o = odcinki[p];
        o.idp = uint16_t(p + 1);
        o.nazwa = QStringLiteral("R%1").arg(p + 1);
        o.networktype = QChar(u"wkdgcmi"[whole(0, 6)]);
        o.przed_importem = 1;
        o.stala = uint8_t(whole(0, 3));
        o.stala_odleglosci = uint8_t(whole(0, 1));
        o.rzedna = uint8_t(whole(0, 2));
        const int nodes = whole(2, 9);
        double terrain = typed(100, 130, 2);
        // Plan coordinates (the lengths then come from them) on half the profiles, some
        // with more digits than the file keeps.
        const bool plan = whole(0, 1);
        double x = real(5.5e6, 5.6e6);
        double y = typed(6.4e6, 6.5e6, 2);
        for (int i = 0; i < nodes; ++i) {
            wezel w = czysty_wezel();
            w.id = uint16_t(i + 1);
            if (i > 0 && i + 1 < nodes && whole(0, 5) == 0) { // inserted and left empty
                o.wezly.push_back(w);
                continue;
            }
            w.wez = QStringLiteral("N%1.%2").arg(p + 1).arg(i + 1);
            terrain += typed(-1.5, 1.5, 2);
            w.ter = {terrain, terrain};
            const double invert = whole(0, 1) ? typed(terrain - 4, terrain - 1, 3) : terrain - real(1, 4);
            w.dno = {invert, invert};
            w.zag = {terrain - invert, terrain - invert};
            w.dlug = whole(0, 1) ? typed(5, 120, 2) : real(5, 120);
            w.odl = i == 0 ? 0.0 : o.wezly.back().odl + o.wezly.back().dlug;
            w.spad = whole(0, 2) ? typed(-3, 3, 2) : real(-200, 200);
            if (plan) {
                x += real(-60, 60);
                y += typed(-60, 60, 2);
                w.wspl = PlanPoint::of(x, y);
            }
            const double fi = diameters[whole(0, 5)];
            w.fi = {fi, fi};
            o.wezly.push_back(w);
        }
        if (shapes.bare_end && whole(0, 1)) {
            // Two more nodes at the last one's chainage, the first of them without terrain:
            // nothing is interpolated over no distance, so that it keeps the terrain in
            // effect it had before (here the last node's), as a node does whose neighbours
            // were moved onto its chainage.
            wezel &last = o.wezly.back();
            last.dlug = 0.0;
            wezel bare = last;
            bare.id = uint16_t(o.wezly.size() + 1);
            bare.wez = last.wez.text() + QLatin1Char('b');
            bare.ter = {0.0, 0.0};
            bare.ter_ef = last.ter;
            wezel after = last;
            after.id = uint16_t(o.wezly.size() + 2);
            after.wez = last.wez.text() + QLatin1Char('c');
            o.wezly.push_back(bare);
            o.wezly.push_back(after);
        }
    }
    // Branches joined to the first profile: the same network, their last node named as
    // one of its nodes.
    for (std::size_t p = 1; p < odcinki.size() && !nested; ++p) {
        const odcinek &main = odcinki[0];
        const QString &name = main.wezly[std::size_t(whole(0, int(main.wezly.size()) - 1))].wez;
        if (whole(0, 1) && !name.isEmpty()) {
            odcinki[p].networktype = main.networktype;
            odcinki[p].wezly.back().wez = name;
        }
    }
    for (std::size_t p = 1; p < odcinki.size() && nested; ++p) {
        const odcinek &joined = odcinki[std::size_t(whole(0, int(p) - 1))];
        const QString &name = joined.wezly[std::size_t(whole(0, int(joined.wezly.size()) - 1))].wez;
        if (whole(0, 3) && !name.isEmpty()) {
            odcinki[p].networktype = joined.networktype;
            odcinki[p].pl2r_wart = uint8_t(whole(0, 1));
            przelicz_przeplywy_ustalenie_kierunku_sumowania(uint16_t(p));
            std::vector<wezel> &nodes = odcinki[p].wezly;
            (odcinki[p].kierunek_sumowania == 1 ? nodes.back() : nodes.front()).wez = name;
        }
    }
    if (nested)
        biezacy_projekt.glowny_profil = 0;
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        odcinek &o = odcinki[p];
        for (int c = whole(0, 3); c > 0; --c) {
            const odcinek &other = odcinki[(p + std::size_t(whole(1, int(odcinki.size()) - 1))) % odcinki.size()];
            kolizja k;
            k.wezel_id = o.wezly[std::size_t(whole(0, int(o.wezly.size()) - 1))].id;
            k.odleglosc = typed(0, 20, 2);
            k.kolizja_id = uint16_t(c);
            k.pol_odcinek_id = other.idp;
            k.pol_wezel_id = other.wezly[std::size_t(whole(0, int(other.wezly.size()) - 1))].id;
            k.pol_odleglosc = whole(0, 1) ? typed(0, 30, 2) : real(0, 30);
            o.kolizje.push_back(k);
        }
    }
    if (shapes.every_kind_of_branch) {
        mat_rura_typosz system;
        system.dane_glowne.indeks = 3;
        system.dane_glowne.nazwa = QStringLiteral("Kanalizacja PVC-U");
        system.dane_dodatkowe.typ = QStringLiteral("pipe");
        system.dane_dodatkowe.material = QStringLiteral("PVC-U");
        system.srednice = {"110", "160", "200", "250", "315", "400"};
        biezacy_projekt.typoszeregi = {system};
        biezacy_projekt.next_typosz_id = 4;
        for (odcinek &o : odcinki)
            o.main_typosz_id = 3;
        tPipeSystem.odswiez();
        tPipeSystem.odswiez_idx_w_odc(-1, -1); // as an opening links them
    }
    aktywny_profil = 0;
    panel_from_active_profile();
    uzgodnij_projekt(false, false, nullptr);
    for (odcinek &o : odcinki)
        if (whole(0, 1)) {
            o.stala = uint8_t(whole(0, 3));
            o.stala_odleglosci = uint8_t(whole(0, 1));
        }
    if (shapes.every_kind_of_branch) {
        const int first_kind = whole(0, 3);
        for (const Join &j : unique_joins())
            odcinki[j.branch].stala = uint8_t((first_kind + int(j.branch)) % 4);
    }
    panel_from_active_profile();
    uzgodnij_projekt(false, false, nullptr);
    if (nested) {
        // An invert typed into the main profile's first node, recomputed as the cell is,
        // then the project settled as after every command: the inverts the main profile's
        // kept slopes move, and the branches' that follow them, settle in that one pass.
        wezel &first = odcinki[0].wezly.front();
        const double typed_invert = first.dno.s2 + typed(-0.5, 0.5, 2);
        first.dno = {typed_invert, typed_invert};
        przelicz(0, false, pozycje_kolumn[LogicalColumn::dno]);
        uzgodnij_projekt(false, false, nullptr);
    }
    if (shapes.catalogue_node) {
        std::size_t longest = 0;
        for (std::size_t p = 1; p < odcinki.size(); ++p)
            if (odcinki[p].wezly.size() > odcinki[longest].wezly.size())
                longest = p;
        // An inner node: the tank takes the name of the node it goes before, and a branch
        // outlet left without its name would no longer join.
        if (odcinki[longest].wezly.size() >= 3) {
            aktywny_profil = uint16_t(longest);
            panel_from_active_profile();
            insert_rainwater_tank(whole(1, int(odcinki[longest].wezly.size()) - 2));
            uzgodnij_projekt(false, false, nullptr);
            aktywny_profil = 0;
            panel_from_active_profile();
        }
    }
}

// The first profile of the open project as a version 1.x file: ten lines a node (terrain,
// invert, depth, length, slope, material, diameter, chainage, object, comment) in the
// system's decimal separator, the nodes left empty left out, every length at least 1 m and,
// `with_slopes`, the slope of each segment from its inverts, as the program wrote them;
// without, the slope lines empty. The inverts written, by node.
std::vector<dwie_wart> write_version1_file(const QString &file, bool with_slopes)
{
    std::vector<const wezel *> nodes;
    for (const wezel &w : odcinki[0].wezly)
        if (w.dno.s1 != 0.0 || w.dno.s2 != 0.0)
            nodes.push_back(w.wez.isEmpty() ? nullptr : &w);
    std::erase(nodes, nullptr);
    QString text;
    std::vector<dwie_wart> inverts;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const wezel &w = *nodes[i];
        const double length = std::max(std::abs(w.dlug), 1.0);
        QString slope;
        if (with_slopes && i + 1 < nodes.size())
            slope = g10_text(znak_spadku * 100.0 * (w.dno.s2 - nodes[i + 1]->dno.s1) / length);
        const QStringList lines{pair_text(w.ter), pair_text(w.dno), pair_text(w.zag), real_text(length), slope,
                                w.mat, pair_text(w.fi), real_text(w.odl), w.obiekt, w.wez.text()};
        text += lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        bool ok = false;
        const double s1 = popraw_separator(g10_text(w.dno.s1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        const double s2 = popraw_separator(g10_text(w.dno.s2)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        inverts.push_back({s1, s2});
    }
    text += "$$$\n[format]\nutf=1\n";
    EXPECT_TRUE(platform::write_file_bytes(file, text.toUtf8()));
    return inverts;
}

TEST_F(SavedProject, RandomProjectsSavedOpenAsTheyWereSaved)
{
    const QByteArray settings = bytes_of(QStringLiteral(TRASOMAT_TEST_DATA) + "/projects/saved/linked_crossings.ini");
    const QString file = dir.filePath("random.trs");
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        // Every other project under settings that work the trench widths out from the
        // diameters and the depths, measure the depths from the design terrain and give the
        // branches the terrain of the profile they join.
        QByteArray more = seed % 2 ? QByteArray()
                                   : QByteArray("\r\n[autouzup]\r\nauto_trench_width=2\r\nbtrench_slope=1\r\n"
                                                "[inne]\r\nadd2diameter=0.30\r\ntrench_slope=1.25\r\n"
                                                "zaglebienie_do_ter_proj=1\r\ncalculate_terrain=1\r\n");
        // Every third one, and all from 81 on, with branches of branches that take the
        // inverts of the profiles they join: a branch used to take them from before that
        // profile was recomputed in the same pass, so that opening moved them (seeds 118
        // and 120 among these).
        Shapes shapes;
        shapes.nested = (seed % 3 == 0 || seed > 80) && seed <= 160;
        // From 121 to 160, branches of every kind placed by the main profile (those keeping
        // their depths or slopes used to stay where they were) and a node inserted from
        // the object catalogue (saved unlinked from its pipe system, it opened with the
        // system's material).
        shapes.every_kind_of_branch = seed > 120 && seed <= 160;
        shapes.catalogue_node = seed > 120 && seed <= 160;
        // From 161 on, nodes without terrain at the ends of the profiles: a profile that
        // keeps its depths used to open with their inverts placed below a terrain of 0.
        shapes.bare_end = seed > 160;
        if (shapes.nested)
            more += "\r\n[inne]\r\ncalculate_inverts=1\r\n";
        ASSERT_TRUE(platform::write_file_bytes(dir.filePath("trasomat.ini"), settings + more));
        // Every fourth project written under the decimal point and opened under the comma.
        const bool point = seed % 4 == 1;
        start();
        platform::set_decimal_separator(point ? QChar(u'.') : QChar(u','));
        czytaj_opcje(dir.filePath("trasomat.ini"), QStringLiteral("opcje"));
        ASSERT_EQ(topcje.cb_CalculateInvertsAccordToMainSection, shapes.nested);
        if (shapes.catalogue_node) {
            ASSERT_TRUE(install_default_catalogue(shipped_catalogue_folder(QStringLiteral("/nonexistent")),
                                                  object_library_folder()));
        }
        std::mt19937 rng(seed);
        make_random_project(rng, shapes);
        if (shapes.every_kind_of_branch)
            expect_outlets_meet_the_joined_pipes();
        ASSERT_TRUE(write_project_file(file).ok);
        const QByteArray saved = bytes_of(file);
        // Every other pair of projects as the window opens the project of its command line.
        const bool active_first = seed % 4 >= 2;
        QStringList changed;
        if (point)
            start();
        const QByteArray opened = open_and_save(file, &changed, active_first);
        EXPECT_EQ(opened == saved, !point);
        EXPECT_EQ(changed, QStringList{});
        EXPECT_EQ(zmiany_niezapisane, 0);
        EXPECT_TRUE(notices().isEmpty()) << notices().join(" | ").toStdString();
        if (point) {
            start();
            platform::set_decimal_separator(QChar(u'.'));
        }
        EXPECT_TRUE(open_and_save(file) == saved);
        if (shapes.every_kind_of_branch)
            expect_outlets_meet_the_joined_pipes();
        EXPECT_TRUE(notices().isEmpty()) << notices().join(" | ").toStdString();

        // Every third project's first profile as a version 1.x file, with its slopes and
        // without: it opens with the inverts it gives, and once saved the project opens as
        // it was saved.
        if (seed % 3 != 1)
            continue;
        for (const bool with_slopes : {true, false}) {
            SCOPED_TRACE(with_slopes ? "1.x with slopes" : "1.x without slopes");
            start();
            ASSERT_TRUE(otworz(file));
            const QString old = dir.filePath("random.txt");
            const std::vector<dwie_wart> inverts = write_version1_file(old, with_slopes);
            start();
            ASSERT_TRUE(otworz(old));
            po_otwarciu_projektu();
            const std::vector<wezel> &nodes = odcinki[0].wezly;
            ASSERT_EQ(nodes.size(), inverts.size());
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                EXPECT_NEAR(nodes[i].dno.s1, inverts[i].s1, 1e-6) << "node " << i;
                EXPECT_NEAR(nodes[i].dno.s2, inverts[i].s2, 1e-6) << "node " << i;
            }
            const QString converted = old + ".trs";
            ASSERT_TRUE(write_project_file(converted).ok);
            const QByteArray first = bytes_of(converted);
            start();
            EXPECT_TRUE(open_and_save(converted) == first);
            EXPECT_TRUE(notices().isEmpty()) << notices().join(" | ").toStdString();
        }
    }
}

} // namespace

namespace {

// The first save of a generated project is a fixed point: opened and saved once, it opens
// again without a word and saves the same bytes, under either decimal separator, opened
// whole and active profile first. A branch's outlet took the terrain of the node it joins
// to every digit, and the terrain of the branch's nodes between was interpolated from it;
// the file keeps it to ten digits, so that the next opening interpolated a terrain a few
// units of the eighth decimal away and moved the depths (and, in a profile that keeps its
// depths, the inverts and the slopes beside them: 96,07751344 to 96,07751342 in a project
// of 100,000 nodes) by more than the rounding of the values they are worked out from.
// This project of 6000 nodes opened so.
TEST_F(SavedProject, AGeneratedProjectSavedOnceOpensAsItWasSaved)
{
    const QString file = dir.filePath("generated.trs");
    for (const QChar separator : {QChar(u','), QChar(u'.')}) {
        for (const bool active_first : {false, true}) {
            SCOPED_TRACE(testing::Message() << "separator " << char(separator.unicode())
                                            << (active_first ? ", active profile first" : ""));
            ProjectShape shape;
            shape.nodes = 6000;
            generate_project(shape);
            platform::set_decimal_separator(separator);
            ASSERT_TRUE(write_project_file(file).ok);
            start();
            platform::set_decimal_separator(separator);
            open_and_save(file, nullptr, active_first);
            const QByteArray saved = bytes_of(file);
            start();
            platform::set_decimal_separator(separator);
            QStringList changed;
            EXPECT_TRUE(open_and_save(file, &changed, active_first) == saved);
            EXPECT_EQ(changed, QStringList{});
            EXPECT_EQ(zmiany_niezapisane, 0);
            EXPECT_TRUE(notices().isEmpty()) << notices().join(" | ").toStdString();
        }
    }
}

} // namespace

namespace {

// A version 1.x file keeps its inverts and says nothing of what it never held. Its slopes,
// rounded by the older program to four decimals (0,6333 for 0,19 m over 30 m), placed the
// inverts again in a profile that keeps its slopes (150,60 became 150,60001), and the
// depths the format leaves empty, filled by the opening, counted as stored values changed:
// either opened with the box that says so. A slope that says otherwise than the inverts
// still places them, and the box then says so.
TEST_F(SavedProject, AVersion1FileKeepsItsInvertsAndIsQuietAboutWhatItNeverHeld)
{
    const auto node = [](const char *terrain, const char *invert, const char *length, const char *slope,
                         const char *chainage) {
        return QStringLiteral("%1\n%2\n\n%3\n%4\nPVC\n200\n%5\n\n\n").arg(terrain, invert, length, slope, chainage);
    };
    const struct {
        const char *name;
        const char *first_slope;
        const char *second_slope;
        double second_invert;
        bool told;
    } cases[] = {
        {"slopes rounded by the older program", "0,6333", "0,6", 150.60, false},
        {"slope and depth lines empty", "", "", 150.60, false},
        {"a slope that says otherwise", "0,5", "0,6", 150.64, true},
    };
    const QString file = dir.filePath("old.txt");
    for (const QChar separator : {QChar(u','), QChar(u'.')}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", separator " << char(separator.unicode()));
            ASSERT_TRUE(platform::write_file_bytes(
                file, (node("153,2", "150,79", "30", c.first_slope, "0") +
                       node("153", "150,60", "30", c.second_slope, "30") + node("152,9", "150,42", "", "", "60") +
                       "$$$\n")
                          .toLatin1()));
            start();
            platform::set_decimal_separator(separator);
            ui.fake.messages.clear();
            ASSERT_TRUE(otworz(file));
            po_otwarciu_projektu();
            const std::vector<wezel> &nodes = odcinki[0].wezly;
            ASSERT_EQ(nodes.size(), 3u);
            EXPECT_NEAR(nodes[0].dno.s1, 150.79, 1e-9);
            EXPECT_NEAR(nodes[1].dno.s1, c.second_invert, 1e-9);
            EXPECT_NEAR(nodes[2].dno.s1, c.second_invert - 0.18, 1e-9);
            EXPECT_NEAR(nodes[1].zag.s1, 153.0 - c.second_invert, 1e-9) << "the depth filled in";
            EXPECT_EQ(!notices().isEmpty(), c.told) << notices().join(" | ").toStdString();
            EXPECT_EQ(zmiany_niezapisane != 0, c.told);
        }
    }
}

} // namespace
