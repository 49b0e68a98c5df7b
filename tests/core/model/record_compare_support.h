/*
 * Compares project records two at a time and collects a line of text for each difference found. A
 * comparison of whole projects starts at project_differences, which makes one RecordDiff and hands
 * it down by reference through the profiles and the project record. On the way, compare_records
 * goes from a record to its nested records, list goes through vectors, and both end in the value
 * overloads, which alone decide whether two fields agree. Each level lengthens the path it was
 * given, so a difference names its full place. Nothing stops at the first difference, and equal
 * fields leave no trace, so an empty RecordDiff means that all compared fields agreed.
 */
#pragma once
#include "core/model/odcinek.h"
#include "core/model/projekt.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <vector>

// Field-by-field comparison of project records for tests: every field of the node,
// profile, annotation, tank, manhole and project records is compared and each difference
// is reported with its path ("odcinki[2].wezly[5].dno.s2: 101.5 != 101.25"). Numbers
// compare within an absolute tolerance (0: exactly; NaN equals NaN). A field added to a
// record must be added here too, or the comparison silently skips it.
class RecordDiff {
public:
    // The constructor is explicit, so a bare number passed by mistake does not turn into a
    // RecordDiff. The tolerance is fixed for the life of the object and holds for every record
    // compared through it.
    explicit RecordDiff(double tolerance = 0.0) : tolerance_(tolerance) {}

    // The numbers are printed with 17 significant digits, enough to tell any two different doubles
    // apart. With fewer digits, two values that differ in the last bit could be reported as a pair
    // of equal texts.
    void value(const QString &path, double a, double b)
    {
        // The plain == has to stay beside the tolerance test: two equal infinities subtract to
        // NaN, and NaN <= tolerance_ is false, so they would be reported as different. NaN against
        // a number fails all three tests and is reported. With a tolerance of 0.25, 101.5 and
        // 101.25 count as the same, because the bound itself is included.
        const bool same = a == b || (std::isnan(a) && std::isnan(b)) || std::fabs(a - b) <= tolerance_;
        if (!same)
            add(path, QString::number(a, 'g', 17), QString::number(b, 'g', 17));
    }
    // Integers take this overload instead of being converted to double, so the tolerance does not
    // apply to them: 4 and 5 differ even with a tolerance of 2. Both arguments must have the same
    // type T, as the same field of two records has. A bool counts as an integer here and is
    // printed as 0 or 1.
    template <std::integral T>
    void value(const QString &path, T a, T b)
    {
        if (a != b)
            add(path, QString::number(a), QString::number(b));
    }
    // The quotes make an empty text or a trailing space visible in the report. QString's != takes
    // a null string and an empty one as equal, so that distinction is not reported.
    void value(const QString &path, const QString &a, const QString &b)
    {
        if (a != b)
            add(path, '"' + a + '"', '"' + b + '"');
    }
    // Turning the characters into strings sends them to the QString overload, so they are printed
    // in quotes as characters and not as code numbers.
    void value(const QString &path, QChar a, QChar b) { value(path, QString(a), QString(b)); }
    // A differing list gives one difference that shows both lists whole, one entry a line, and not
    // one difference per entry. Its text can therefore spread over several lines of the report.
    void value(const QString &path, const QStringList &a, const QStringList &b)
    {
        value(path, a.join(u'\n'), b.join(u'\n'));
    }
    // The two halves are compared apart, so a pair can give no difference, one or two. The
    // tolerance holds for each half by itself: with 0.1, the pairs {100, 99} and {100.05, 99.5}
    // differ in s2 alone.
    void value(const QString &path, const dwie_wart &a, const dwie_wart &b)
    {
        value(path + ".s1", a.s1, b.s1);
        value(path + ".s2", a.s2, b.s2);
    }
    // The coordinates are whole numbers, so they go to the integer overload and must match exactly
    // whatever the tolerance is.
    void value(const QString &path, const QPoint &a, const QPoint &b)
    {
        value(path + ".x", a.x(), b.x());
        value(path + ".y", a.y(), b.y());
    }
    // Slots that segment_earthwork::used rejects are passed over, so differing contents there are
    // not reported. The index in the path is the slot's own number and not its place among the
    // used ones.
    void value(const QString &path, const segment_earthwork &a, const segment_earthwork &b)
    {
        for (std::size_t i = 0; i < earthwork_slot_count; ++i)
            if (segment_earthwork::used(i))
                value(QStringLiteral("%1[%2]").arg(path).arg(i), a[i], b[i]);
    }
    // N is part of the type, so both arrays have the same length and no size check is needed. The
    // call inside picks the overload for the element type, which lets arrays of pairs or arrays of
    // arrays work too: the path then grows to a form such as ".x[1][0]".
    template <typename T, std::size_t N>
    void value(const QString &path, const std::array<T, N> &a, const std::array<T, N> &b)
    {
        for (std::size_t i = 0; i < N; ++i)
            value(QStringLiteral("%1[%2]").arg(path).arg(i), a[i], b[i]);
    }
    // Lists compare by size, then element by element with compare_records.
    template <typename T>
    void list(const QString &path, const std::vector<T> &a, const std::vector<T> &b);

    // The differences stand in the order in which the fields were compared, which is the order of
    // the calls in the compare_records functions.
    const QStringList &differences() const { return differences_; }
    bool empty() const { return differences_.isEmpty(); }
    // The first `limit` differences, one a line, and how many more there are.
    QString report(int limit = 20) const
    {
        // With 25 differences and a limit of 20, the text has the first 20 and then "... and 5
        // more"; with exactly 20 it has no such ending. If there are no differences, the result is
        // an empty string.
        QStringList shown = differences_.mid(0, limit);
        if (differences_.size() > limit)
            shown << QStringLiteral("... and %1 more").arg(differences_.size() - limit);
        return shown.join(u'\n');
    }

private:
    // The value on the left of "!=" comes from the first record passed and the one on the right
    // from the second, so the order of the arguments at the top decides how the report reads.
    void add(const QString &path, const QString &a, const QString &b) { differences_ << path + ": " + a + " != " + b; }

    // Only the overload for double reads this; whole numbers, texts and characters are compared
    // exactly.
    double tolerance_;
    QStringList differences_;
};

// Uses the names d, path, a and b of the function around it, so each compare_records must keep
// these parameter names. RECORD_FIELD(idp) becomes d.value(path + ".idp", a.idp, b.idp): the path
// follows the member's name, and the member's type picks the overload. It suits fields that value
// can take; nested records and vectors of records need compare_records or list instead.
#define RECORD_FIELD(name) d.value(path + QStringLiteral("." #name), a.name, b.name)

inline void compare_records(RecordDiff &d, const QString &path, const mat_main &a, const mat_main &b)
{
    RECORD_FIELD(nazwa);
    RECORD_FIELD(indeks);
    RECORD_FIELD(jednostka);
    RECORD_FIELD(ilosc);
    RECORD_FIELD(ilosc2);
}

inline void compare_records(RecordDiff &d, const QString &path, const mat_adds &a, const mat_adds &b)
{
    RECORD_FIELD(opis);
    RECORD_FIELD(producent);
    RECORD_FIELD(typ);
    RECORD_FIELD(indeks_kat);
    RECORD_FIELD(nazwa_wezla);
    RECORD_FIELD(material);
    RECORD_FIELD(data);
    RECORD_FIELD(nr);
    RECORD_FIELD(ukryty);
    RECORD_FIELD(kolor);
    RECORD_FIELD(kolor_cad);
}

// Both members are records themselves, so their paths are lengthened by hand and the work goes to
// their own overloads. The same two calls open the other material records that hold these members.
inline void compare_records(RecordDiff &d, const QString &path, const mat_stat &a, const mat_stat &b)
{
    compare_records(d, path + ".dane_glowne", a.dane_glowne, b.dane_glowne);
    compare_records(d, path + ".dane_dodatkowe", a.dane_dodatkowe, b.dane_dodatkowe);
}

inline void compare_records(RecordDiff &d, const QString &path, const mat_osadnik_wlaz &a, const mat_osadnik_wlaz &b)
{
    RECORD_FIELD(width);
    RECORD_FIELD(length);
    RECORD_FIELD(distance_from_left);
    RECORD_FIELD(extension_height);
    RECORD_FIELD(height);
    RECORD_FIELD(filter_diameter);
    RECORD_FIELD(filter_top_to_pipe_bottom_distance);
    RECORD_FIELD(max_extension_count);
}

inline void compare_records(RecordDiff &d, const QString &path, const mat_osadnik &a, const mat_osadnik &b)
{
    compare_records(d, path + ".dane_glowne", a.dane_glowne, b.dane_glowne);
    compare_records(d, path + ".dane_dodatkowe", a.dane_dodatkowe, b.dane_dodatkowe);
    RECORD_FIELD(r_top_s1);
    RECORD_FIELD(r_top_s2);
    RECORD_FIELD(height_outlet_bottom);
    RECORD_FIELD(volume);
    RECORD_FIELD(length);
    RECORD_FIELD(width);
    RECORD_FIELD(height);
    RECORD_FIELD(height_inlet_bottom);
    RECORD_FIELD(inlet_diameter);
    RECORD_FIELD(r_bottom);
    RECORD_FIELD(distance_to_next);
    RECORD_FIELD(partition1_left);
    RECORD_FIELD(partition2_left);
    RECORD_FIELD(base1_width);
    RECORD_FIELD(base1_height);
    RECORD_FIELD(base1_distance_from_left);
    RECORD_FIELD(base2_width);
    RECORD_FIELD(base2_distance_from_right);
    RECORD_FIELD(basement_width);
    RECORD_FIELD(basement_length);
    RECORD_FIELD(basement_height);
    RECORD_FIELD(thickness);
    RECORD_FIELD(partition1_height);
    RECORD_FIELD(partition2_height);
    RECORD_FIELD(file_next);
    RECORD_FIELD(rodzaj_osadnika);
    // The count comes from a alone and b is read at the same indexes, so both records must hold
    // the same number of entries here.
    for (std::size_t i = 0; i < a.pokrywy.size(); ++i)
        compare_records(d, QStringLiteral("%1.pokrywy[%2]").arg(path).arg(i), a.pokrywy[i], b.pokrywy[i]);
}

inline void compare_records(RecordDiff &d, const QString &path, const mat_studzienka &a, const mat_studzienka &b)
{
    compare_records(d, path + ".dane_glowne", a.dane_glowne, b.dane_glowne);
    compare_records(d, path + ".dane_dodatkowe", a.dane_dodatkowe, b.dane_dodatkowe);
    RECORD_FIELD(anchor2ground);
    RECORD_FIELD(without_bottom);
    RECORD_FIELD(drop);
    RECORD_FIELD(drop_inside);
    RECORD_FIELD(max_extension_count);
    RECORD_FIELD(wysokosc_obliczona);
    RECORD_FIELD(height_all);
    RECORD_FIELD(diameter);
    RECORD_FIELD(cover_diameter);
    RECORD_FIELD(cover_height);
    RECORD_FIELD(cone_height);
    RECORD_FIELD(thickness);
    RECORD_FIELD(bottom_thickness);
    RECORD_FIELD(filter_diameter);
    RECORD_FIELD(filter_top_to_pipe_bottom_distance);
    RECORD_FIELD(drop_diameter);
    RECORD_FIELD(kaskada);
    RECORD_FIELD(drop_corr_y);
    RECORD_FIELD(height_bottom2inlet);
    RECORD_FIELD(cover_distance_from_border);
    RECORD_FIELD(extension_height);
    RECORD_FIELD(height_above_terrain);
    RECORD_FIELD(korekta_wysokosci);
    RECORD_FIELD(liczba_armatury);
    RECORD_FIELD(height_ordinate);
    // Values that stand for "not set" get no special treatment. A fresh record holds 5000000 here,
    // so a record with the field set and one without it are reported as different, with the large
    // number in the text.
    RECORD_FIELD(rzedna_dna);
    RECORD_FIELD(inlets);
    RECORD_FIELD(katy_wylotow);
    RECORD_FIELD(wloty_wezly);
    RECORD_FIELD(wloty_katy);
    RECORD_FIELD(wloty_dna);
    RECORD_FIELD(fittings);
    RECORD_FIELD(wloty_srednice);
    RECORD_FIELD(kind);
    RECORD_FIELD(do_objetosci);
    RECORD_FIELD(do_odswiezenia2);
    RECORD_FIELD(extension_count);
}

inline void compare_records(RecordDiff &d, const QString &path, const mat_rura_typosz &a, const mat_rura_typosz &b)
{
    compare_records(d, path + ".dane_glowne", a.dane_glowne, b.dane_glowne);
    compare_records(d, path + ".dane_dodatkowe", a.dane_dodatkowe, b.dane_dodatkowe);
    RECORD_FIELD(grubosci);
    RECORD_FIELD(indeksy);
    RECORD_FIELD(dlugosci);
    RECORD_FIELD(srednice);
    RECORD_FIELD(klasa);
    RECORD_FIELD(sdr);
    RECORD_FIELD(sn);
    RECORD_FIELD(pn);
    RECORD_FIELD(chropowatosc);
    RECORD_FIELD(medium);
    RECORD_FIELD(mop);
}

inline void compare_records(RecordDiff &d, const QString &path, const kolizja &a, const kolizja &b)
{
    RECORD_FIELD(medium);
    RECORD_FIELD(opis);
    RECORD_FIELD(nazwa_wezla);
    RECORD_FIELD(wezel_id);
    RECORD_FIELD(kolizja_id);
    RECORD_FIELD(pol_odcinek_id);
    RECORD_FIELD(pol_wezel_id);
    RECORD_FIELD(rzedna);
    RECORD_FIELD(srednica);
    RECORD_FIELD(srednica2);
    RECORD_FIELD(wysokosc);
    RECORD_FIELD(pikieta_wezla);
    RECORD_FIELD(odleglosc);
    RECORD_FIELD(pol_odleglosc);
    RECORD_FIELD(rzedna_rury);
    RECORD_FIELD(zaglebienie);
    RECORD_FIELD(h_pionowe);
    RECORD_FIELD(h_netto);
    RECORD_FIELD(kat);
    RECORD_FIELD(projektowana);
    RECORD_FIELD(do_usuniecia);
    RECORD_FIELD(priorytet_zaglebienia);
    RECORD_FIELD(automat);
}

inline void compare_records(RecordDiff &d, const QString &path, const oslonowa &a, const oslonowa &b)
{
    RECORD_FIELD(material);
    RECORD_FIELD(opis);
    RECORD_FIELD(typ);
    RECORD_FIELD(wezel_id);
    RECORD_FIELD(dlugosc);
    RECORD_FIELD(srednica);
    RECORD_FIELD(pikieta_wezla);
    RECORD_FIELD(odleglosc);
}

inline void compare_records(RecordDiff &d, const QString &path, const przekroj &a, const przekroj &b)
{
    RECORD_FIELD(warstwy_1);
    RECORD_FIELD(warstwy_2);
    RECORD_FIELD(warstwy_3);
    RECORD_FIELD(nazwa);
    RECORD_FIELD(geo1);
    RECORD_FIELD(geo2);
    RECORD_FIELD(geo3);
    RECORD_FIELD(wezel_id);
    RECORD_FIELD(pikieta_wezla);
    RECORD_FIELD(odleglosc);
    RECORD_FIELD(woda);
}

inline void compare_records(RecordDiff &d, const QString &path, const teren_opis &a, const teren_opis &b)
{
    RECORD_FIELD(skrot);
    RECORD_FIELD(opis);
    RECORD_FIELD(kreskowanie);
    RECORD_FIELD(wezel_id);
    RECORD_FIELD(dlugosc);
    RECORD_FIELD(pikieta_wezla);
    RECORD_FIELD(odleglosc);
}

inline void compare_records(RecordDiff &d, const QString &path, const granica_opis &a, const granica_opis &b)
{
    RECORD_FIELD(opis_lewy);
    RECORD_FIELD(opis_prawy);
    RECORD_FIELD(wezel_id);
    RECORD_FIELD(granica_id);
    RECORD_FIELD(pikieta_wezla);
    RECORD_FIELD(odleglosc);
    RECORD_FIELD(kat);
    RECORD_FIELD(automat);
}

inline void compare_records(RecordDiff &d, const QString &path, const rzedne_npm &a, const rzedne_npm &b)
{
    RECORD_FIELD(rzedna1);
    RECORD_FIELD(rzedna2);
    RECORD_FIELD(opis);
    RECORD_FIELD(linia);
    RECORD_FIELD(wezel_id);
    RECORD_FIELD(pikieta_wezla);
    RECORD_FIELD(odleglosc);
}

inline void compare_records(RecordDiff &d, const QString &path, const teren &a, const teren &b)
{
    RECORD_FIELD(odl);
    RECORD_FIELD(wart_wpis);
    RECORD_FIELD(wart);
    RECORD_FIELD(lewa);
    RECORD_FIELD(prawa);
    RECORD_FIELD(aktywny);
    RECORD_FIELD(opis);
    RECORD_FIELD(nr_wezla);
}

// The id is compared along with the contents, so two nodes alike in all but their id count as
// different. Entered and derived values such as ter and ter_ef are compared apart, so a difference
// in just one of them still shows. The scheme's values for a node are not part of this record: the
// profile compares them separately, by node id.
inline void compare_records(RecordDiff &d, const QString &path, const wezel &a, const wezel &b)
{
    RECORD_FIELD(id);
    RECORD_FIELD(liczba_nadbudow);
    RECORD_FIELD(lin);
    RECORD_FIELD(lin2);
    RECORD_FIELD(ter);
    RECORD_FIELD(ter_ef);
    RECORD_FIELD(terp);
    RECORD_FIELD(terp_ef);
    RECORD_FIELD(dno);
    RECORD_FIELD(zag);
    RECORD_FIELD(zag_ter);
    RECORD_FIELD(zag_terp);
    RECORD_FIELD(fi);
    RECORD_FIELD(lin_ef);
    RECORD_FIELD(lin2_ef);
    RECORD_FIELD(szer);
    RECORD_FIELD(flow);
    RECORD_FIELD(flow_przylaczy);
    RECORD_FIELD(dlug);
    RECORD_FIELD(dlug2);
    RECORD_FIELD(spad);
    RECORD_FIELD(odl);
    RECORD_FIELD(kat);
    RECORD_FIELD(sflow);
    RECORD_FIELD(user1);
    RECORD_FIELD(rad);
    RECORD_FIELD(rad_h);
    RECORD_FIELD(mat);
    RECORD_FIELD(obiekt);
    RECORD_FIELD(kom);
    RECORD_FIELD(wez);
    RECORD_FIELD(var);
    RECORD_FIELD(var2);
    RECORD_FIELD(dx);
    RECORD_FIELD(dy);
    RECORD_FIELD(kierunek);
    RECORD_FIELD(dno_min);
    RECORD_FIELD(wsplx);
    RECORD_FIELD(wsply);
    RECORD_FIELD(luk_dx);
    RECORD_FIELD(luk_dy);
    RECORD_FIELD(objetosci_odcinka);
    RECORD_FIELD(pompa);
    RECORD_FIELD(trojnik_policzony);
    RECORD_FIELD(tidx);
    RECORD_FIELD(obiekt_idx);
    RECORD_FIELD(typosz_idx);
    RECORD_FIELD(typosz_idx2);
    RECORD_FIELD(scale);
    RECORD_FIELD(linia_a);
    RECORD_FIELD(linia_b);
}

inline void compare_records(RecordDiff &d, const QString &path, const opis_wezla_schematu &a,
                            const opis_wezla_schematu &b)
{
    RECORD_FIELD(rzedna_terenu_maks);
    RECORD_FIELD(rzedna_dna_wezla);
    RECORD_FIELD(skrocenie);
    RECORD_FIELD(rzedne_dna);
    RECORD_FIELD(w_schemacie_wezel);
}

// The scheme's values of two profiles' nodes, node id by node id.
inline void compare_records(RecordDiff &d, const QString &path, const opisy_wezlow_schematu &a,
                            const opisy_wezlow_schematu &b)
{
    // Every entry of a is compared with what b gives for the same id, whether or not b holds that
    // id. An entry held by one side alone is therefore reported only where its fields differ from
    // what of returns for an id it does not hold.
    for (const auto &[id, entry] : a)
        compare_records(d, QStringLiteral("%1[id %2]").arg(path).arg(id), entry, b.of(id));
    // This loop adds the ids that b alone holds. With ids 1 and 2 in a, and 2 and 3 in b, the
    // first loop handles 1 and 2 and this one only 3; without the find test, the differences of 2
    // would be reported twice. The arguments keep a on the left here as well.
    for (const auto &[id, entry] : b)
        if (!a.find(id))
            compare_records(d, QStringLiteral("%1[id %2]").arg(path).arg(id), a.of(id), entry);
}

// Takes the profile's own values without its lists, so that a caller can compare these alone. The
// path is used as given, so the fields are reported directly under the profile. A new
// single-valued field of odcinek belongs here, and a new list belongs in compare_records below.
inline void compare_profile_values(RecordDiff &d, const QString &path, const odcinek &a, const odcinek &b)
{
    RECORD_FIELD(nazwa);
    RECORD_FIELD(lista_schematu);
    RECORD_FIELD(lista_robocza);
    RECORD_FIELD(startX);
    RECORD_FIELD(startY);
    RECORD_FIELD(startAngle);
    RECORD_FIELD(pskalax);
    RECORD_FIELD(wsp_x_rysunku);
    RECORD_FIELD(poziom_wart);
    RECORD_FIELD(dlugosc);
    RECORD_FIELD(dlugosc_skala);
    RECORD_FIELD(przesuniecie_x);
    RECORD_FIELD(objetosc_osadnikow);
    RECORD_FIELD(objetosc_wykopu_osadnikow);
    RECORD_FIELD(poziom);
    RECORD_FIELD(pskala);
    RECORD_FIELD(rysuj);
    RECORD_FIELD(rownol);
    RECORD_FIELD(pl2r_wart);
    RECORD_FIELD(pl2r);
    RECORD_FIELD(przeplywy_gotowe);
    RECORD_FIELD(kierunek_sumowania);
    RECORD_FIELD(przed_importem);
    RECORD_FIELD(zmieniony);
    RECORD_FIELD(stala);
    RECORD_FIELD(stala_odleglosci);
    RECORD_FIELD(rzedna);
    RECORD_FIELD(w_schemacie);
    RECORD_FIELD(kierunek_schematu);
    RECORD_FIELD(zaglebienie_maks);
    RECORD_FIELD(zaglebienie_min);
    RECORD_FIELD(spadek_maks);
    RECORD_FIELD(spadek_min);
    RECORD_FIELD(dlugosc_pikietazu);
    RECORD_FIELD(ilosc_odcinkow);
    RECORD_FIELD(odcinek_maks);
    RECORD_FIELD(nr_zaglebienia_maks);
    RECORD_FIELD(nr_zaglebienia_min);
    RECORD_FIELD(nr_spadku_maks);
    RECORD_FIELD(nr_spadku_min);
    RECORD_FIELD(nr_odcinka_maks);
    RECORD_FIELD(domysl_typ_kresk);
    RECORD_FIELD(idp);
    RECORD_FIELD(wezel_schematu);
    RECORD_FIELD(main_typosz_id);
    RECORD_FIELD(objetosci);
    RECORD_FIELD(networktype);
}

// The order of the calls matters for reading: report shows the first differences only, so the
// profile's own values come ahead of those of its nodes and annotations, which can be many.
inline void compare_records(RecordDiff &d, const QString &path, const odcinek &a, const odcinek &b)
{
    compare_profile_values(d, path, a, b);
    d.list(path + ".rzedne", a.rzedne, b.rzedne);
    d.list(path + ".wezly", a.wezly, b.wezly);
    compare_records(d, path + ".opisy_schematu", a.opisy_schematu, b.opisy_schematu);
    d.list(path + ".oslonowe", a.oslonowe, b.oslonowe);
    d.list(path + ".kolizje", a.kolizje, b.kolizje);
    d.list(path + ".przekroje", a.przekroje, b.przekroje);
    d.list(path + ".materialy", a.materialy, b.materialy);
    d.list(path + ".materialy2", a.materialy2, b.materialy2);
    d.list(path + ".osadniki", a.osadniki, b.osadniki);
    d.list(path + ".opisy_terenu", a.opisy_terenu, b.opisy_terenu);
    d.list(path + ".granice", a.granice, b.granice);
    d.list(path + ".linia_terenu", a.linia_terenu, b.linia_terenu);
    d.list(path + ".linia_terenu_proj", a.linia_terenu_proj, b.linia_terenu_proj);
    d.list(path + ".linia1", a.linia1, b.linia1);
    d.list(path + ".linia2", a.linia2, b.linia2);
}

inline void compare_records(RecordDiff &d, const QString &path, const projekt_dane &a, const projekt_dane &b)
{
    RECORD_FIELD(inwestor);
    RECORD_FIELD(inor_miejscowosc);
    RECORD_FIELD(inor_kod);
    RECORD_FIELD(inor_poczta);
    RECORD_FIELD(obiekt);
    RECORD_FIELD(inwestycja);
    RECORD_FIELD(miejscowosc);
    RECORD_FIELD(kod);
    RECORD_FIELD(poczta);
    RECORD_FIELD(gmina);
    RECORD_FIELD(dzialka);
    RECORD_FIELD(branza);
    RECORD_FIELD(nr_zlecenia);
    RECORD_FIELD(data);
    RECORD_FIELD(wlas1);
    RECORD_FIELD(wlas2);
    RECORD_FIELD(wlas3);
}

inline void compare_records(RecordDiff &d, const QString &path, const projekt &a, const projekt &b)
{
    compare_records(d, path + ".dane_proj", a.dane_proj, b.dane_proj);
    d.list(path + ".zestawienie", a.zestawienie, b.zestawienie);
    // Each entry is a vector of its own, so list is called once for each and the paths carry two
    // indexes, the outer one for the entry and the inner one for its element. As above, a's count
    // bounds the loop and b must have as many entries.
    for (std::size_t i = 0; i < a.zestawienia_sieci.size(); ++i)
        d.list(QStringLiteral("%1.zestawienia_sieci[%2]").arg(path).arg(i), a.zestawienia_sieci[i],
               b.zestawienia_sieci[i]);
    RECORD_FIELD(stat_projektu);
    RECORD_FIELD(stat_projektu_wezly);
    RECORD_FIELD(stat_projektu_profile);
    d.list(path + ".studzienki", a.studzienki, b.studzienki);
    d.list(path + ".typoszeregi", a.typoszeregi, b.typoszeregi);
    RECORD_FIELD(next_typosz_id);
    RECORD_FIELD(suma_objetosci_osadnikow);
    RECORD_FIELD(suma_wykopow_osadnikow);
    RECORD_FIELD(ilosc_przejsc);
    RECORD_FIELD(ilosc_wcinek);
    RECORD_FIELD(ilosc_pompowni);
    RECORD_FIELD(ilosc_kolizji);
    d.list(path + ".pozycje_kosztorysu", a.pozycje_kosztorysu, b.pozycje_kosztorysu);
    RECORD_FIELD(offx_profil);
    RECORD_FIELD(offy_profil);
    RECORD_FIELD(offx_przekroj);
    RECORD_FIELD(offy_przekroj);
    RECORD_FIELD(glowny_profil);
    RECORD_FIELD(sumy_profili);
    RECORD_FIELD(rozne_skale);
    RECORD_FIELD(plik_ustawien);
}

// list always calls compare_records for its elements, so a vector of points needs this overload
// even though value already knows QPoint. It adds nothing to the path but the .x or .y that value
// appends.
inline void compare_records(RecordDiff &d, const QString &path, const QPoint &a, const QPoint &b)
{
    d.value(path, a, b);
}

#undef RECORD_FIELD

// The element type decides which compare_records is called, so a vector of a new record type needs
// an overload of its own before it can be compared.
template <typename T>
void RecordDiff::list(const QString &path, const std::vector<T> &a, const std::vector<T> &b)
{
    // A difference in length is reported once, and then only the part that both vectors have is
    // compared. For 3 and 5 elements, that gives ".size(): 3 != 5" and the differences of elements
    // 0 to 2. Elements are paired by position, so one inserted at the front shifts all that follow
    // and can make each later pair differ.
    value(path + ".size()", a.size(), b.size());
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        compare_records(*this, QStringLiteral("%1[%2]").arg(path).arg(i), a[i], b[i]);
}

// A whole project: the profiles and the project record.
struct ProjectSnapshot {
    // Held by value, so a snapshot filled by copying the project's vector keeps its own elements
    // when that vector is later resized or cleared.
    std::vector<odcinek> odcinki;
    projekt biezacy_projekt;
};

// The differences between two projects, within `tolerance` for numbers.
inline RecordDiff project_differences(const ProjectSnapshot &a, const ProjectSnapshot &b, double tolerance = 0.0)
{
    // One RecordDiff collects from both calls and is returned by value with its list of
    // differences, so the result does not depend on the snapshots still being there.
    RecordDiff d(tolerance);
    // The two root names match the program's variables, so a path in the report reads like the
    // expression that reaches the field. The profiles go first and their differences lead the
    // report.
    d.list(QStringLiteral("odcinki"), a.odcinki, b.odcinki);
    compare_records(d, QStringLiteral("biezacy_projekt"), a.biezacy_projekt, b.biezacy_projekt);
    return d;
}
