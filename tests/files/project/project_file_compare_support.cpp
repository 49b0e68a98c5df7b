/*
 * Compares an expected profile or project record with an actual one and reports the differences as
 * test failures. Single fields are compared directly, while nodes, lists and pipe systems are
 * walked by the format's column and key tables into a `RecordDiff`, each value under a path such
 * as "kolizje[2]". List sizes are recorded before the entries, and only positions present on both
 * sides are compared, so a missing entry shows as a size difference and never as a read past the
 * end. The collected differences are checked once, after the last list.
 */
#include "files/project/project_file_test_support.h"

#include "files/project/project_file_format.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Every column of node_columns.
void compare_node_columns(RecordDiff &d, const QString &path, const wezel &e, const wezel &a)
{
    // The first kind that fits decides how a column is compared: a pair member, one number, a
    // text, and otherwise its whole value. A column added to the table is thus compared without a
    // change here.
    for (const NodeColumn &column : node_columns) {
        const QString at = path + QLatin1Char('.') + QLatin1String(column.key);
        if (column.pair)
            d.value(at, e.*column.pair, a.*column.pair);
        else if (column.single_number())
            d.value(at, column.number_of(e), column.number_of(a));
        else if (column.textual())
            d.value(at, column.text_of(e), column.text_of(a));
        else
            d.value(at, column.whole(e), column.whole(a));
    }
}

// Entries are matched by position. With 3 expected and 2 actual, the size is recorded as different
// and entries 0 and 1 are still compared; one entry inserted at the front can make all later ones
// differ.
template <typename R>
void compare_entries(RecordDiff &d, const QString &path, const ListLine<R> &line, const std::vector<R> &e,
                     const std::vector<R> &a)
{
    d.value(path + QStringLiteral(".size()"), e.size(), a.size());
    for (std::size_t i = 0; i < std::min(e.size(), a.size()); ++i)
        compare_stored_fields(d, QStringLiteral("%1[%2]").arg(path).arg(i), line.fields, e[i], a[i]);
}

void expect_no_differences(const RecordDiff &d) { EXPECT_TRUE(d.empty()) << d.report().toStdString(); }

// The keys of a pipe-system section, and the CAD colour derived from its colour.
void compare_pipe_system(RecordDiff &d, const QString &path, const mat_rura_typosz &e, const mat_rura_typosz &a)
{
    compare_stored_fields(d, path, pipe_section_keys, e, a);
    d.value(path + QStringLiteral(".dane_dodatkowe.kolor_cad"), e.dane_dodatkowe.kolor_cad,
            a.dane_dodatkowe.kolor_cad);
    d.value(path + QStringLiteral(".dane_dodatkowe.nr"), e.dane_dodatkowe.nr, a.dane_dodatkowe.nr);
}

} // namespace

void expect_same_profile(const odcinek &e, const odcinek &a)
{
    // `std::tie` compares by reference and with plain equality, without tolerance for numbers.
    // Both sides must list the same fields in the same order, and a new field of `odcinek` is
    // compared only once it is added to both.
    EXPECT_EQ(std::tie(e.nazwa, e.startX, e.startY, e.startAngle, e.pskalax, e.poziom_wart, e.poziom, e.pskala),
              std::tie(a.nazwa, a.startX, a.startY, a.startAngle, a.pskalax, a.poziom_wart, a.poziom, a.pskala));
    EXPECT_EQ(std::tie(e.rysuj, e.rownol, e.pl2r_wart, e.pl2r, e.przed_importem, e.zmieniony, e.stala,
                       e.stala_odleglosci, e.rzedna, e.domysl_typ_kresk, e.idp, e.main_typosz_id, e.networktype),
              std::tie(a.rysuj, a.rownol, a.pl2r_wart, a.pl2r, a.przed_importem, a.zmieniony, a.stala,
                       a.stala_odleglosci, a.rzedna, a.domysl_typ_kresk, a.idp, a.main_typosz_id, a.networktype));
    RecordDiff d;
    d.value(QStringLiteral("wezly.size()"), e.wezly.size(), a.wezly.size());
    for (std::size_t i = 0; i < std::min(e.wezly.size(), a.wezly.size()); ++i)
        compare_node_columns(d, QStringLiteral("wezly[%1]").arg(i), e.wezly[i], a.wezly[i]);
    compare_entries(d, QStringLiteral("kolizje"), crossing_line, e.kolizje, a.kolizje);
    compare_entries(d, QStringLiteral("oslonowe"), tube_line, e.oslonowe, a.oslonowe);
    compare_entries(d, QStringLiteral("przekroje"), section_line, e.przekroje, a.przekroje);
    compare_entries(d, QStringLiteral("opisy_terenu"), terrain_line, e.opisy_terenu, a.opisy_terenu);
    compare_entries(d, QStringLiteral("granice"), boundary_line, e.granice, a.granice);
    compare_entries(d, QStringLiteral("rzedne"), ordinate_line, e.rzedne, a.rzedne);
    compare_entries(d, QStringLiteral("osadniki"), tank_line, e.osadniki, a.osadniki);
    expect_no_differences(d);
}

// Only the fields named here are compared, which for `dane_proj` means four. The checks are
// EXPECTs, so a difference in the lists does not keep the single fields below from being checked.
void expect_same_project_record(const projekt &e, const projekt &a)
{
    RecordDiff d;
    compare_entries(d, QStringLiteral("studzienki"), manhole_line, e.studzienki, a.studzienki);
    d.value(QStringLiteral("typoszeregi.size()"), e.typoszeregi.size(), a.typoszeregi.size());
    for (std::size_t i = 0; i < std::min(e.typoszeregi.size(), a.typoszeregi.size()); ++i)
        compare_pipe_system(d, QStringLiteral("typoszeregi[%1]").arg(i), e.typoszeregi[i], a.typoszeregi[i]);
    expect_no_differences(d);
    EXPECT_EQ(e.glowny_profil, a.glowny_profil);
    EXPECT_EQ(e.next_typosz_id, a.next_typosz_id);
    EXPECT_EQ(e.plik_ustawien, a.plik_ustawien);
    EXPECT_EQ(e.dane_proj.inwestor, a.dane_proj.inwestor);
    EXPECT_EQ(e.dane_proj.obiekt, a.dane_proj.obiekt);
    EXPECT_EQ(e.dane_proj.wlas3, a.dane_proj.wlas3);
    EXPECT_EQ(e.dane_proj.gmina, a.dane_proj.gmina);
}
