/*
 * Builds sample project data and carries it through the project reader and writer, so tests can
 * compare the resulting lines. The sample builders fill profiles, nodes, sumps, tanks and pipe
 * systems with fixed values, and fill_sample_project puts them into the shared project state. The
 * fixture turns text into a LoadedProject, or writes the shared state out as lines. Since writing
 * works from that shared state, a loaded project has to be installed or swapped in first. Two free
 * helpers then pick sections and values out of the lines.
 */
#include "files/project/project_file_test_support.h"

#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "files/project/project_reader.h"
#include "files/project/project_writer.h"

namespace {

// The index i drives the differences between nodes: for i = 0, 1, 2 the offset d is 0, 1.5, 3 and
// odl is 0, 25.75, 51.5. Other records in the sample profile repeat some of these results, so a
// change to the formulas has to be carried over to them.
wezel sample_node(int i)
{
    wezel w;
    const double d = i * 1.5;
    // Ids run 1, 2, 7, so the last one differs from its position in the list, and code that
    // confuses id with position gives a visibly different result.
    w.id = uint16_t(i == 2 ? 7 : i + 1);
    w.ter = {100.25 + d, 100.25 + d};
    w.dno = {98.125 + d, 98.5 + d};
    w.zag = {2.125, 1.75 + d};
    w.dlug = 12.5 + d;
    // Ten significant digits, more than the six QString::number keeps for a double by default, so
    // a loss of precision on the way through the file shows up.
    w.spad = 1.234567891;
    w.mat = QStringLiteral("PVC żółty");
    w.fi = {160, 200};
    w.odl = 25.75 * i;
    w.flow = 0.5;
    w.sflow = -1.25e-6;
    w.scale = 500 * i;
    w.obiekt = i == 0 ? QStringLiteral("sump") : QStringLiteral("rynna");
    // The C++ literal holds a single backslash before the P; the text for i = 1 is studnia\Pnowa
    // 1.
    w.kom = QStringLiteral("studnia\\Pnowa %1").arg(i);
    w.wez = QStringLiteral("S%1").arg(i + 1);
    w.lin = {101.5, 102};
    w.lin2 = {-3.5, -3.5};
    w.kat = 45.5;
    w.wspl = PlanPoint::of(5512345.67 + i, 7412345.89);
    w.szer = {0.8, 1.2};
    w.terp = {100.5, 100.5};
    w.var = QStringLiteral("x|%1|").arg(i);
    w.var2 = QStringLiteral("abc");
    w.tidx = int16_t(i == 1 ? -1 : 3);
    w.rad = 50;
    w.rad_h = 0.25;
    return w;
}

kolizja sample_crossing()
{
    kolizja k;
    k.wezel_id = 2;
    k.odleglosc = -1.5;
    k.medium = QStringLiteral("gaz ś");
    k.opis = QStringLiteral("@_tk_medium");
    k.rzedna = 98.75;
    k.srednica = 110;
    k.pikieta_wezla = 37.25;
    k.srednica2 = 50;
    k.projektowana = 1;
    k.do_usuniecia = 0;
    k.pol_odcinek_id = 3;
    k.pol_wezel_id = 4;
    k.pol_odleglosc = 0.5;
    k.wysokosc = 0.3;
    k.automat = 1;
    k.kat = 30;
    return k;
}

przekroj sample_cross_section()
{
    przekroj p;
    p.wezel_id = 1;
    p.odleglosc = 2;
    p.nazwa = QStringLiteral("A-A");
    p.pikieta_wezla = 0;
    // The character 0x1E joins two parts into one string here and in geo3; both fields hold the
    // same number of parts.
    p.geo1 = QStringLiteral("piasek") + QChar(0x1E) + QStringLiteral("glina");
    p.geo3 = QStringLiteral("1.5") + QChar(0x1E) + QStringLiteral("2");
    p.woda = 1.2;
    return p;
}

mat_osadnik sample_tank()
{
    mat_osadnik o;
    o.dane_dodatkowe.nr = 7;
    o.dane_glowne.nazwa = QStringLiteral("Osadnik 2000");
    o.dane_dodatkowe.opis = QStringLiteral("dwukomorowy");
    o.dane_dodatkowe.producent = QStringLiteral("Ekobet");
    o.dane_dodatkowe.indeks_kat = QStringLiteral("OS-2");
    o.dane_dodatkowe.material = QStringLiteral("beton");
    o.dane_dodatkowe.data = QStringLiteral("2024-01-02");
    o.dane_dodatkowe.kolor = 0x00112233;
    o.volume = 2000;
    o.length = 2000;
    o.width = 1200;
    o.height = 1500;
    o.height_inlet_bottom = 1100;
    o.height_outlet_bottom = -50;
    o.inlet_diameter = 160;
    o.r_top_s1 = 10;
    o.r_top_s2 = 12;
    o.r_bottom = 3;
    o.partition1_left = 800;
    o.partition2_left = 1400;
    o.partition1_height = -20;
    o.partition2_height = 30;
    o.base1_distance_from_left = 1;
    o.base1_width = 2;
    o.base1_height = 3;
    o.base2_distance_from_right = 4;
    o.base2_width = 5;
    o.basement_length = 2100;
    o.basement_width = 1300;
    o.basement_height = 100;
    o.thickness = 80;
    // Adding c gives the three covers different numbers (widths 600, 601, 602), so covers stored
    // in the wrong order can be told apart.
    for (int c = 0; c < 3; ++c) {
        auto &cover = o.pokrywy[size_t(c)];
        cover.width = uint16_t(600 + c);
        cover.length = uint16_t(610 + c);
        cover.distance_from_left = uint16_t(300 + c);
        cover.extension_height = uint16_t(100 + c);
        cover.height = uint16_t(50 + c);
        cover.filter_diameter = uint16_t(90 + c);
        cover.filter_top_to_pipe_bottom_distance = uint16_t(20 + c);
        cover.max_extension_count = int8_t(2 + c);
    }
    o.distance_to_next = 0;
    return o;
}

// Only nr, the name, the catalogue index, kind and the colour depend on i; the remaining values
// are equal in both sumps.
mat_studzienka sample_sump(int i)
{
    mat_studzienka s;
    s.dane_dodatkowe.nr = uint16_t(i + 1);
    s.dane_glowne.nazwa = QStringLiteral("Studnia %1").arg(i);
    s.dane_dodatkowe.opis = QStringLiteral("rewizyjna");
    s.dane_dodatkowe.producent = QStringLiteral("Wavin");
    s.dane_dodatkowe.indeks_kat = QStringLiteral("SR-%1").arg(i);
    s.height_all = 2500;
    s.height_bottom2inlet = -10;
    // Lies below the signed 16-bit minimum of -32768, so it survives only in a wider type.
    s.height_ordinate = -120000;
    s.diameter = 1000;
    s.cover_diameter = 600;
    s.cover_distance_from_border = -5;
    s.cover_height = 120;
    s.cone_height = 600;
    s.extension_height = 250;
    s.max_extension_count = 4;
    s.fittings = QStringLiteral("drabina;stopnie");
    s.inlets = QStringLiteral("1|2");
    s.height_above_terrain = 5;
    s.kind = i == 0 ? QChar(u's') : QChar(u'r');
    s.dane_dodatkowe.nazwa_wezla = QStringLiteral("S1");
    s.thickness = 1500;
    s.anchor2ground = 1;
    s.without_bottom = 0;
    s.drop = 1;
    s.dane_dodatkowe.kolor = i == 0 ? 0x000000FF : 0x00ABCDEF;
    s.dane_dodatkowe.material = QStringLiteral("PP");
    s.dane_dodatkowe.data = QStringLiteral("2023");
    s.katy_wylotow = QStringLiteral("90/180");
    s.bottom_thickness = 2000;
    s.filter_diameter = 300;
    s.filter_top_to_pipe_bottom_distance = 40;
    s.korekta_wysokosci = -15;
    s.drop_corr_y = -7;
    s.drop_diameter = 160;
    s.drop_inside = 1;
    return s;
}

// For i = 0 and 1 the indeks is 3 and 4, and the name ends in SN4 and SN8. The four lists
// srednice, grubosci, indeksy and dlugosci have three entries each.
mat_rura_typosz sample_pipe_system(int i)
{
    mat_rura_typosz t;
    t.dane_glowne.nazwa = QStringLiteral("PVC-U SN%1").arg(4 * (i + 1));
    t.dane_glowne.indeks = 3 + i;
    t.dane_dodatkowe.typ = QStringLiteral("pipe");
    t.dane_dodatkowe.opis = QStringLiteral("kanalizacyjne");
    t.dane_dodatkowe.producent = QStringLiteral("Wavin");
    t.dane_dodatkowe.indeks_kat = QStringLiteral("K-%1").arg(i);
    t.dane_dodatkowe.kolor = 0x0000FF00;
    t.dane_dodatkowe.kolor_cad = 3;
    t.dane_dodatkowe.material = QStringLiteral("PVC");
    t.dane_dodatkowe.data = QStringLiteral("2022");
    t.srednice = {"110", "160", "200"};
    // The two values with a decimal part go through popraw_separator; "5" has no separator and is
    // stored directly.
    t.grubosci = {popraw_separator("3.2"), popraw_separator("4.7"), "5"};
    t.indeksy = {"a", "b", "c"};
    t.dlugosci = {"1", "2", "3"};
    t.klasa = QStringLiteral("S");
    t.sdr = QStringLiteral("34");
    t.sn = QStringLiteral("8");
    t.pn = QStringLiteral("");
    t.mop = QStringLiteral("10");
    t.chropowatosc = QStringLiteral("0.01");
    t.medium = QStringLiteral("ścieki");
    return t;
}

odcinek sample_profile_with_nodes()
{
    odcinek o;
    o.idp = 4;
    o.nazwa = QStringLiteral("Kanał A – ąę");
    o.rownol = 1;
    o.rysuj = 0;
    o.poziom = 1;
    o.poziom_wart = 95.25;
    o.pskala = 1;
    o.pskalax = 250;
    o.pl2r = 1;
    o.pl2r_wart = 0;
    o.rzedna = 2;
    o.stala = 3;
    o.stala_odleglosci = 1;
    o.networktype = QChar(u'k');
    // Equals the indeks of sample_pipe_system(1), which is 3 + 1, so the reference resolves within
    // the sample project.
    o.main_typosz_id = 4;
    o.startX = 1234.5;
    o.startY = -0.000001;
    o.startAngle = 90;
    o.domysl_typ_kresk = 1;
    o.przed_importem = 1;
    for (int i = 0; i < 3; ++i)
        o.wezly.push_back(sample_node(i));
    // The second crossing is default-constructed, which puts untouched default values next to a
    // filled record.
    o.kolizje = {sample_crossing(), kolizja{}};
    // Values in these braces are bound by position, as in opisy_terenu and granice below.
    // Reordering members of compatible types in those structs would move values to other fields
    // without a compile error.
    o.oslonowe = {
        {QStringLiteral("stal"), QStringLiteral("rura ochronna"), QStringLiteral("A"), 1, -4.5, 300, 12, 0.5}};
    o.przekroje = {sample_cross_section()};
    o.opisy_terenu = {{QStringLiteral("tr"), QStringLiteral("trawnik"), QStringLiteral("grunt"), 1, 20, 0, 2}};
    o.granice = {{QStringLiteral("dz. 12/3"), QStringLiteral("dz. 14"), 2, 0, 37.25, -1, 75, 1}};
    rzedne_npm r;
    r.rzedna1 = 99.5;
    r.rzedna2 = 99.75;
    r.opis = QStringLiteral("krawężnik");
    r.linia = rzedne_npm::line_1;
    // Refers to the third node by its id 7, not by its position; 51.5 below is that node's odl,
    // 25.75 * 2.
    r.wezel_id = 7;
    r.pikieta_wezla = 51.5;
    r.odleglosc = 3;
    o.rzedne = {r};
    o.osadniki = {sample_tank()};
    return o;
}

// Has a crossing but an empty node list, so the crossing's wezel_id of 2 matches no node in this
// profile. The main_typosz_id of -1 likewise matches neither sample pipe system.
odcinek sample_profile_without_nodes()
{
    odcinek o;
    o.idp = 9;
    o.nazwa = QStringLiteral("pusty");
    o.networktype = QChar(u'w');
    o.main_typosz_id = -1;
    o.przed_importem = 1;
    o.kolizje = {sample_crossing()};
    return o;
}

} // namespace

// Clears the stored lines before each test, and the destructor does so again, so lines left by one
// test do not turn up in the output of another. The profiles and biezacy_projekt are not reset
// here.
ProjectFileTest::ProjectFileTest()
{
    info_table_lines.clear();
    kept_lines = {};
}

ProjectFileTest::~ProjectFileTest()
{
    info_table_lines.clear();
    kept_lines = {};
}

std::optional<LoadedProject> ProjectFileTest::read_text(const QString &text)
{
    // A fresh log replaces the old one, so after the call log_ describes this reading alone.
    log_ = ProjectReadLog(QStringLiteral("test.trs"));
    return read_project_text(ProjectFileText::from_text(text), log_);
}

// Completes a fragment into a file: [p0] goes first and [format] last, each only if no line equals
// it exactly. For example, the single line a=1 becomes [p0], a=1, [format], with CRLF after every
// line including the last.
std::optional<LoadedProject> ProjectFileTest::read_lines(const QStringList &lines)
{
    QStringList file = lines;
    if (!file.contains(QStringLiteral("[p0]")))
        file.prepend(QStringLiteral("[p0]"));
    if (!file.contains(QStringLiteral("[format]")))
        file << QStringLiteral("[format]");
    return read_text(file.join("\r\n") + "\r\n");
}

QStringList ProjectFileTest::written_lines() const { return project_file_lines(path("p.trs")); }

// An empty result means the reading failed, and the shared state is then left as it was. On
// success the project is moved into the shared state and stays there after the call.
QStringList ProjectFileTest::written_after_reading(const QStringList &lines)
{
    auto project = read_lines(lines);
    if (!project)
        return {};
    install_project(std::move(*project));
    return written_lines();
}

// Writes a project without installing it for good. The parameter is not const because its contents
// are exchanged with the shared state while the lines are made.
QStringList ProjectFileTest::written_lines_of(LoadedProject &project) const
{
    const auto swap_in = [&project] {
        std::swap(project.odcinki, odcinki);
        std::swap(project.biezacy_projekt, biezacy_projekt);
        std::swap(project.info_table_lines, info_table_lines);
        std::swap(project.kept_lines, kept_lines);
    };
    // The same exchange runs twice: the first call puts the project in place for written_lines,
    // the second gives both sides their own data back. The lines must be taken between the two.
    swap_in();
    const QStringList lines = written_lines();
    swap_in();
    return lines;
}

// Overwrites only the members assigned below; other members of biezacy_projekt, and kept_lines,
// keep their earlier contents. The next_typosz_id of 5 is one above the highest indeks in the
// sample, 4.
void fill_sample_project()
{
    odcinki = {sample_profile_with_nodes(), sample_profile_without_nodes()};
    projekt &p = biezacy_projekt;
    p.studzienki = {sample_sump(0), sample_sump(1)};
    p.typoszeregi = {sample_pipe_system(0), sample_pipe_system(1)};
    p.glowny_profil = 1;
    p.next_typosz_id = 5;
    p.plik_ustawien = QStringLiteral("/nie/ma/własne.ini");
    p.dane_proj.inwestor = QStringLiteral("Gmina Łąka");
    p.dane_proj.obiekt = QStringLiteral("Kanalizacja\\Pul. Polna");
    p.dane_proj.wlas3 = QStringLiteral("Jan");
    // As the info-table writer makes them: an empty line after each section but the last.
    info_table_lines = {"[tabs1]", "typ=m", "l=10", "t=20", "", "[rozne]", "last=1", "tytuly=1"};
}

// Takes the section name without brackets and leaves header lines out of the result. Blank lines
// are kept, and sections repeating the name are joined in file order. A missing section and an
// empty one both give an empty list.
QStringList section_lines(const QStringList &file, const QString &section)
{
    QStringList out;
    bool inside = false;
    for (const QString &line : file) {
        // Any line starting with a bracket counts as a header, so it ends the current section
        // unless it names the wanted one.
        if (line.startsWith(QLatin1Char('[')))
            inside = line == QLatin1Char('[') + section + QLatin1Char(']');
        else if (inside)
            out << line;
    }
    return out;
}

// Returns the value from the first matching line. Including the equals sign in the match keeps key
// l from matching last=1; for l=10 the text after position 2 is 10. A line such as l= gives an
// empty string, while a missing key gives nullopt.
std::optional<QString> line_value(const QStringList &lines, const QString &key)
{
    for (const QString &line : lines)
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    return std::nullopt;
}
