// Cost estimates: the labour, material and equipment summaries ("rms_"), the estimates,
// elements, positions and components with their values and rates ("ko_"), and the
// estimate's copy of the project particulars ("k_"). Amounts are kept in hundredths and
// shown in złoty.
#include "templates/tag_families.h"

#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/records/kosztorysy.h"
#include "core/records/koszt_jednostki.h"
#include "core/records/pozycje_bez_ceny.h"
#include "templates/tskojarzone_state.h"
#include "platform/number_format.h"

#include <cmath>
#include <functional>

namespace {

// As `l1` this value selects the position library instead of an estimate. The component and
// extra-charge tags give an empty text for it, and some position tags do too.
constexpr int32_t library_context = 65535;

// 12345 hundredths give "123.45". The division is done in long double, before the value is
// narrowed for formatting.
QString money(long double hundredths) { return platform::format_fixed(double(hundredths / 100.0L), 2); }
QString whole(int64_t n) { return QString::number(n); }

// The summaries: each non-empty one answers its own names ("_r", "_m", "_s").
std::optional<QString> summary_tag(const QString &name, const TagContext &c)
{
    // The name must end in an underscore and one kind letter, as in "rms_material_netto_m".
    if (!name.startsWith(QLatin1String("rms_material_")) || name.size() < 3 || name.at(name.size() - 2) != QLatin1Char('_'))
        return std::nullopt;
    const QChar kind = name.back();
    const kosztorysy &k = kosztorysy_projektu;
    const std::vector<koszt_material> *list = kind == QLatin1Char('r')   ? &k.zestawienie_r
                                              : kind == QLatin1Char('m') ? &k.zestawienie_m
                                              : kind == QLatin1Char('s') ? &k.zestawienie_s
                                                                         : nullptr;
    // An empty summary leaves the name unanswered (nullopt), while a row beyond a filled summary
    // gives an empty text further down. Callers can tell the two apart.
    if (!list || list->empty())
        return std::nullopt;
    // The prefix takes 13 characters and the ending 2: "rms_material_netto_m" has 20, so 5 remain,
    // "netto".
    const QString field = name.mid(13, name.size() - 15);
    static const QStringList fields{"no", "number", "description", "unit", "quantity", "netto", "w_netto"};
    if (!fields.contains(field))
        return std::nullopt;
    const koszt_material *m = list_entry(*list, c.l1);
    if (!m)
        return QString();
    // The unit price as shown, with the correction factor of materials or equipment; the
    // value is that price times the quantity.
    const double factor = kind == QLatin1Char('m') ? k.wsp_m : kind == QLatin1Char('s') ? k.wsp_s : 1.0;
    const double price = m->cena / 100.0 * factor;
    // Rows count from 0 in the context and from 1 in the output. Widening before the addition
    // keeps the largest `l1` from overflowing.
    if (field == QLatin1String("no"))
        return whole(int64_t(c.l1) + 1);
    if (field == QLatin1String("number"))
        return whole(uint32_t(m->mat.indeks));
    if (field == QLatin1String("description"))
        return m->mat.nazwa;
    if (field == QLatin1String("unit"))
        return koszt_jedn2txt(m->mat.jednostka);
    if (field == QLatin1String("quantity"))
        return platform::format_fixed(m->mat.ilosc, 4);
    if (field == QLatin1String("netto"))
        return platform::format_fixed(price, 2);
    // The price enters unrounded: 333 hundredths with a factor of 1.05 make 3.4965, shown as
    // "3.50", yet 100 units give "349.65" and not "350.00".
    return platform::format_fixed(price * m->mat.ilosc, 2);
}

// Gives the open estimate at index `l1`, or null when there is none. The pointer is borrowed from
// the project's list, so it must not be kept across a change to that list.
const kosztorys *estimate(int32_t l1) { return list_entry(kosztorysy_projektu.otwarte_kosztorysy, l1); }

const koszt_element *element(int32_t l1, int32_t l2)
{
    // Each level is looked up only if the one above it exists, so a bad index at either level ends
    // in null rather than a read through a null pointer.
    const kosztorys *k = estimate(l1);
    return k ? list_entry(k->elementy, l2) : nullptr;
}

// Position l3: of the position library with l1 = 65535, else of element l2 of estimate l1.
const koszt_pozycja *position(const TagContext &c)
{
    // The library must be tested first, as 65535 would otherwise be used as the index of an
    // estimate.
    if (c.l1 == library_context)
        return list_entry(biblioteka_knr, c.l3);
    const koszt_element *e = element(c.l1, c.l2);
    return e ? list_entry(e->pozycje, c.l3) : nullptr;
}

// Looks in the merged elements, where the indexes sit one level higher than in position(): `l1` is
// the element and `l2` the position. A context made for one lookup therefore finds something else
// in the other.
const koszt_pozycja *merged_position(const TagContext &c)
{
    const koszt_element *e = list_entry(super_elementy, c.l1);
    return e ? list_entry(e->pozycje, c.l2) : nullptr;
}

// The amount a value suffix names, in hundredths.
std::optional<long double> amount(const koszt_wartosc &w, const QString &suffix)
{
    // The table is built once and shared by all calls. The casts give every entry the same long
    // double result, whatever the type of the field behind it.
    static const QHash<QString, std::function<long double(const koszt_wartosc &)>> amounts{
        {"netto", [](const koszt_wartosc &w) { return (long double)w.netto; }},
        {"vat", [](const koszt_wartosc &w) { return (long double)w.vat; }},
        {"brutto", [](const koszt_wartosc &w) { return (long double)w.brutto; }},
        {"nettor", [](const koszt_wartosc &w) { return w.wart_r; }},
        {"nettom", [](const koszt_wartosc &w) { return w.wart_m; }},
        {"nettos", [](const koszt_wartosc &w) { return w.wart_s; }},
        {"skpr", [](const koszt_wartosc &w) { return w.wart_kpR; }},
        {"skzm", [](const koszt_wartosc &w) { return w.wart_kzM; }},
        {"skps", [](const koszt_wartosc &w) { return w.wart_kpS; }},
        {"szkpr", [](const koszt_wartosc &w) { return w.wart_zkpR; }},
        {"szkzm", [](const koszt_wartosc &w) { return w.wart_zkzM; }},
        {"szkps", [](const koszt_wartosc &w) { return w.wart_zkpS; }},
        {"skp", [](const koszt_wartosc &w) { return w.wart_kpR + w.wart_kzM + w.wart_kpS + w.wart_zkpR + w.wart_zkpS; }},
        {"szr", [](const koszt_wartosc &w) { return w.wart_zR; }},
        {"szs", [](const koszt_wartosc &w) { return w.wart_zS; }},
        {"szm", [](const koszt_wartosc &w) { return w.wart_zM; }},
        {"sz",
         [](const koszt_wartosc &w) { return w.wart_zR + w.wart_zS + w.wart_zM + w.wart_zkpR + w.wart_zkzM + w.wart_zkpS; }},
        {"net_narzr", [](const koszt_wartosc &w) { return w.razem_r; }},
        {"net_narzm", [](const koszt_wartosc &w) { return w.razem_m; }},
        {"net_narzs", [](const koszt_wartosc &w) { return w.razem_s; }},
    };
    if (const auto a = amounts.constFind(suffix); a != amounts.constEnd())
        return (*a)(w);
    // "brutto_narz" has 11 characters, so exactly one kind letter may follow.
    if (suffix.startsWith(QLatin1String("brutto_narz")) && suffix.size() == 12) {
        // The rate is the project's, whichever estimate the amounts belong to, as this function
        // gets no context. With `n_vat` 23 the factor is 1.23, and 10000 hundredths become 12300,
        // shown as "123.00".
        const long double vat = kosztorysy_projektu.stawki.n_vat / 100.0L + 1.0L;
        const QChar k = suffix.back();
        if (k == QLatin1Char('r'))
            return vat * w.razem_r;
        if (k == QLatin1Char('m'))
            return vat * w.razem_m;
        if (k == QLatin1Char('s'))
            return vat * w.razem_s;
    }
    // A kind letter other than r, m or s ends here too, so the name counts as unknown.
    return std::nullopt;
}

std::optional<QString> value_tag(const QString &name, const TagContext &c)
{
    struct Prefix {
        const char *text;
        std::function<const koszt_wartosc *(const TagContext &)> values;
    };
    // Each prefix comes with the lookup that finds its amounts. No prefix is the beginning of
    // another, so the order of the entries does not affect the result.
    static const std::vector<Prefix> prefixes{
        {"ko_element_table_w_",
         [](const TagContext &c) { const auto *e = list_entry(super_elementy, c.l1); return e ? &e->wartosc : nullptr; }},
        {"ko_position_table_w_", [](const TagContext &c) { const auto *p = merged_position(c); return p ? &p->wartosc : nullptr; }},
        {"ko_calc_w_", [](const TagContext &c) { const auto *k = estimate(c.l1); return k ? &k->wartosc : nullptr; }},
        {"ko_element_w_", [](const TagContext &c) { const auto *e = element(c.l1, c.l2); return e ? &e->wartosc : nullptr; }},
        {"ko_position_w_",
         [](const TagContext &c) {
             // The lookup goes through element() and not position(), so it does not turn to the
             // position library when `l1` is 65535.
             const koszt_element *e = element(c.l1, c.l2);
             const koszt_pozycja *p = e ? list_entry(e->pozycje, c.l3) : nullptr;
             return p ? &p->wartosc : nullptr;
         }},
        {"ko_w_", [](const TagContext &) { return &kosztorysy_projektu.wartosc_wszystkich; }},
    };
    for (const Prefix &p : prefixes) {
        if (!name.startsWith(QLatin1String(p.text)))
            continue;
        const QString suffix = name.mid(qsizetype(qstrlen(p.text)));
        // This placeholder only serves to ask whether the suffix is known; its amounts are thrown
        // away. Asking first lets an unknown suffix stay unanswered even when the estimate or
        // element does not exist, and makes the dereference of the second amount() call valid.
        koszt_wartosc none;
        if (!amount(none, suffix))
            continue;
        const koszt_wartosc *w = p.values(c);
        return w ? money(*amount(*w, suffix)) : QString();
    }
    return std::nullopt;
}

std::optional<QString> rate_tag(const QString &name, const TagContext &c)
{
    // The job rate is an amount of money and not one of the percentages below, so it is answered
    // before the prefixes. The rate of a single estimate, "ko_calc_n_jobrate", is answered in
    // estimate_tag().
    if (name == QLatin1String("ko_n_jobrate"))
        return money(kosztorysy_projektu.stawka_rg);
    struct Prefix {
        const char *text;
        std::function<const stawki *(const TagContext &)> rates;
    };
    static const std::vector<Prefix> prefixes{
        {"ko_element_n_", [](const TagContext &c) { const auto *e = element(c.l1, c.l2); return e ? &e->stawki : nullptr; }},
        {"ko_calc_n_", [](const TagContext &c) { const auto *k = estimate(c.l1); return k ? &k->stawki : nullptr; }},
        {"ko_n_", [](const TagContext &) { return &kosztorysy_projektu.stawki; }},
    };
    // Pointers to members let one table serve the rates of the project, an estimate and an element
    // alike.
    static const QHash<QString, double stawki::*> percentages{
        {"kpr", &stawki::n_kpR}, {"kzm", &stawki::n_kzM}, {"kps", &stawki::n_kpS},
        {"zr", &stawki::n_zR},   {"zm", &stawki::n_zM},   {"zs", &stawki::n_zS},
        {"zkpr", &stawki::n_zkpR}, {"zkzm", &stawki::n_zkzM}, {"zkps", &stawki::n_zkpS},
    };
    for (const Prefix &p : prefixes) {
        if (!name.startsWith(QLatin1String(p.text)))
            continue;
        const QString suffix = name.mid(qsizetype(qstrlen(p.text)));
        const bool vat = suffix == QLatin1String("vat");
        // The suffix is checked before the rates are looked up: an unknown name stays unanswered,
        // while a known one without its estimate or element gives an empty text.
        if (!vat && !percentages.contains(suffix))
            continue;
        const stawki *s = p.rates(c);
        if (!s)
            return QString();
        // VAT is printed as a whole number, the other rates with two decimals: 23 gives "23", and
        // 65.5 gives "65.50".
        return vat ? whole(s->n_vat) : platform::format_fixed(s->*percentages.value(suffix), 2);
    }
    return std::nullopt;
}

QString unit_price(const koszt_pozycja &p)
{
    // A zero quantity gives "0.00" and keeps the division below from dividing by zero.
    if (p.ilosc == 0.0)
        return money(0);
    // The net value is in hundredths: 125000 for a quantity of 50 is 1250.00 / 50, shown as
    // "25.00".
    if (p.wartosc.wart_netto != 0)
        return platform::format_fixed(double(p.wartosc.wart_netto / 100.0L / p.ilosc), 2);
    // Without a net value the three sums stand in. They are rounded to whole hundredths before
    // formatting: 1234.6 becomes 1235, shown as "12.35".
    return money(std::rint(p.wartosc.razem_r + p.wartosc.razem_m + p.wartosc.razem_s));
}

std::optional<QString> position_tag(const QString &name, const TagContext &c)
{
    // The flag tells a position of an estimate from one of the library; the parameter value, the
    // unit price and the unpriced mark are empty for the latter. "ko_position_unit3" pads the unit
    // number with zeros to three digits, so 20 gives "020".
    static const QHash<QString, std::function<QString(const koszt_pozycja &, bool in_estimate)>> tags{
        {"ko_position_description", [](const koszt_pozycja &p, bool) { return p.opis; }},
        {"ko_position_catalog_name", [](const koszt_pozycja &p, bool) { return p.kat_nazwa; }},
        {"ko_position_catalog", [](const koszt_pozycja &p, bool) { return koszt_zwroc_knr(p); }},
        {"ko_position_specification_link", [](const koszt_pozycja &p, bool) { return p.spec; }},
        {"ko_position_quantity", [](const koszt_pozycja &p, bool) { return platform::format_f(p.ilosc); }},
        {"ko_position_unit", [](const koszt_pozycja &p, bool) { return whole(p.kat_jedn); }},
        {"ko_position_unit3", [](const koszt_pozycja &p, bool) { return QStringLiteral("%1").arg(p.kat_jedn, 3, 10, QLatin1Char('0')); }},
        {"ko_position_unit_txt", [](const koszt_pozycja &p, bool) { return koszt_jedn2txt(uint8_t(p.kat_jedn)); }},
        {"ko_position_par1", [](const koszt_pozycja &p, bool e) { return e ? platform::format_f(p.par1_wart) : QString(); }},
        {"ko_position_w_netto_1", [](const koszt_pozycja &p, bool e) { return e ? unit_price(p) : QString(); }},
        // The mark of an estimate position without a price; empty for a priced one.
        {"ko_position_unpriced",
         [](const koszt_pozycja &p, bool e) { return e && pozycja_bez_ceny(p) ? znak_pozycji_bez_ceny() : QString(); }},
    };
    const auto tag = tags.constFind(name);
    if (tag == tags.constEnd())
        return std::nullopt;
    // The name is known from here on, so a position that does not exist gives an empty text and
    // not nullopt.
    const koszt_pozycja *p = position(c);
    return p ? (*tag)(*p, c.l1 != library_context) : QString();
}

std::optional<QString> component_tag(const QString &name, const TagContext &c)
{
    // This is a quick way out for other families. The exact lookup in the table below decides, so
    // a name that merely contains the words is still refused.
    if (!name.contains(QLatin1String("ko_material")))
        return std::nullopt;
    // The limit multiplies the position's quantity by the component's `naklad`: 50 times 0.25
    // gives "12.5000". This is why each entry receives the position besides the component.
    static const QHash<QString, std::function<QString(const koszt_material &, const koszt_pozycja &, int32_t)>> tags{
        {"ko_material_no", [](const koszt_material &, const koszt_pozycja &, int32_t i) { return whole(int64_t(i) + 1); }},
        {"ko_material_number", [](const koszt_material &m, const koszt_pozycja &, int32_t) { return whole(uint32_t(m.mat.indeks)); }},
        {"ko_material_type", [](const koszt_material &m, const koszt_pozycja &, int32_t) { return QString(m.rodzaj); }},
        {"ko_material_description", [](const koszt_material &m, const koszt_pozycja &, int32_t) { return m.mat.nazwa; }},
        {"ko_material_naklad", [](const koszt_material &m, const koszt_pozycja &, int32_t) { return platform::format_fixed(m.naklad, 4); }},
        {"ko_material_unit", [](const koszt_material &m, const koszt_pozycja &, int32_t) { return koszt_jedn2txt(m.mat.jednostka); }},
        {"ko_material_quantity", [](const koszt_material &m, const koszt_pozycja &, int32_t) { return platform::format_fixed(m.mat.ilosc, 2); }},
        {"ko_material_limit",
         [](const koszt_material &m, const koszt_pozycja &p, int32_t) { return platform::format_fixed(p.ilosc * m.naklad, 4); }},
        {"ko_material_netto", [](const koszt_material &m, const koszt_pozycja &, int32_t) { return money(m.cena); }},
        {"ko_material_1_netto",
         [](const koszt_material &m, const koszt_pozycja &, int32_t) { return platform::format_fixed(m.cena / 100.0 * m.naklad, 3); }},
    };
    const auto tag = tags.constFind(name);
    if (tag == tags.constEnd())
        return std::nullopt;
    // position() would find a library position here, so the library is ruled out before the call.
    // The component is then taken by `l4`.
    const koszt_pozycja *p = c.l1 == library_context ? nullptr : position(c);
    const koszt_material *m = p ? list_entry(p->materialy, c.l4) : nullptr;
    return m ? (*tag)(*m, *p, c.l4) : QString();
}

std::optional<QString> extra_tag(const QString &name, const TagContext &c)
{
    // The two arrays run in parallel, and the same index picks the percentage and the amount
    // further down. A change of order must be made in all four places.
    static const char *kinds[] = {"ko_add_r_", "ko_add_m_", "ko_add_s_"};
    static const char *descriptions[] = {"Robocizna dodatkowa", "Materiały dodatkowe", "Sprzęt dodatkowy"};
    for (int k = 0; k < 3; ++k) {
        if (!name.startsWith(QLatin1String(kinds[k])))
            continue;
        // Each of the three prefixes has 9 characters.
        const QString field = name.mid(9);
        if (field != QLatin1String("description") && field != QLatin1String("quantity") && field != QLatin1String("unit")
            && field != QLatin1String("netto"))
            return std::nullopt;
        const koszt_pozycja *p = c.l1 == library_context ? nullptr : position(c);
        // A position without components shows no extra charge, even when its percentages are set.
        if (!p || p->materialy.empty())
            return QString();
        const uint16_t percent = k == 0 ? p->pomR : k == 1 ? p->pomM : p->pomS;
        // Zero means no extra charge, and all four fields are then empty, the description and the
        // "%" sign included.
        if (percent == 0)
            return QString();
        if (field == QLatin1String("description"))
            return QString::fromUtf8(descriptions[k]);
        // The percentage is stored in hundredths: 1250 stands for 12.5 percent.
        if (field == QLatin1String("quantity"))
            return platform::format_f(percent / 100.0);
        if (field == QLatin1String("unit"))
            return QStringLiteral("%");
        // Three decimals keep a tenth of a hundredth visible: 1234.5 gives "12.345".
        return platform::format_fixed(double((k == 0 ? p->wartosc.dodatek_r : k == 1 ? p->wartosc.dodatek_m : p->wartosc.dodatek_s) / 100.0L), 3);
    }
    return std::nullopt;
}

std::optional<QString> estimate_tag(const QString &name, const TagContext &c)
{
    // The reference is not const because the "_no_all" tags below advance the running numbers held
    // there.
    TskojarzoneState &t = tskojarzone;
    const kosztorysy &k = kosztorysy_projektu;
    if (name == QLatin1String("ko_catalogs"))
        return k.lista_katalogow;
    // The number comes straight from the context, without a check that such an element or estimate
    // exists.
    if (name == QLatin1String("ko_element_table_no") || name == QLatin1String("ko_calc_no"))
        return whole(int64_t(c.l1) + 1);
    if (name == QLatin1String("ko_element_table_description")) {
        const koszt_element *e = list_entry(super_elementy, c.l1);
        return e ? e->opis : QString();
    }
    // Every fill of a "_no_all" tag raises its counter, so filling the same tag twice gives two
    // successive numbers. Such a tag must be evaluated once for each number wanted, never as a
    // trial.
    if (name == QLatin1String("ko_calc_no_all"))
        return whole(++t.calc_no_);
    if (name == QLatin1String("ko_calc_n_jobrate")) {
        const kosztorys *e = estimate(c.l1);
        return e ? money(e->stawka_rg) : QString();
    }
    if (name == QLatin1String("ko_calc_kind"))
        return k.typ_kosztorysu;
    if (name == QLatin1String("ko_calc_unpriced")) {
        // "N pozycji bez ceny" of estimate l1; empty when every position has a price.
        const kosztorys *e = estimate(c.l1);
        return e ? tekst_pozycji_bez_ceny(liczba_pozycji_bez_ceny(*e)) : QString();
    }
    if (name == QLatin1String("ko_element_no") || name == QLatin1String("ko_position_table_no"))
        return whole(int64_t(c.l2) + 1);
    if (name == QLatin1String("ko_element_no_all"))
        return whole(++t.el_no_);
    if (name == QLatin1String("ko_element_description") || name == QLatin1String("ko_element_quantity")
        || name == QLatin1String("ko_element_specification_link")) {
        const koszt_element *e = element(c.l1, c.l2);
        if (!e)
            return QString();
        // The condition above admits three names only, so the endings are enough to tell them
        // apart, and the last branch is the specification link.
        return name.endsWith(QLatin1String("description")) ? e->opis
               : name.endsWith(QLatin1String("quantity"))  ? platform::format_f(e->ilosc)
                                                           : e->spec;
    }
    if (name == QLatin1String("ko_position_table_no_all"))
        return whole(++t.pos_tab_no_);
    if (name == QLatin1String("ko_position_no"))
        return whole(int64_t(c.l3) + 1);
    if (name == QLatin1String("ko_position_no_all"))
        return whole(++t.pos_no_);
    // The "_w_" names are left to value_tag(). Without the exception the field check below would
    // refuse them before the families are asked.
    if (name.startsWith(QLatin1String("ko_position_table_")) && !name.startsWith(QLatin1String("ko_position_table_w_"))) {
        // "ko_position_table_" has 18 characters.
        const QString field = name.mid(18);
        if (field != QLatin1String("description") && field != QLatin1String("quantity") && field != QLatin1String("unit")
            && field != QLatin1String("unit_txt"))
            return std::nullopt;
        const koszt_pozycja *p = merged_position(c);
        if (!p)
            return QString();
        if (field == QLatin1String("description"))
            return p->opis;
        if (field == QLatin1String("quantity"))
            return platform::format_f(p->ilosc);
        return field == QLatin1String("unit") ? whole(p->kat_jedn) : koszt_jedn2txt(uint8_t(p->kat_jedn));
    }
    // When only the active estimate counts the answer is 1, however many are open.
    if (name == QLatin1String("ko_plants_quantity"))
        return whole(k.tylko_aktywny ? 1 : int64_t(k.otwarte_kosztorysy.size()));
    // The first family that answers wins. An empty text is an answer too, as the optional then
    // holds a value; only nullopt passes the name on to the next family.
    for (auto family : {position_tag, component_tag, extra_tag, value_tag, rate_tag})
        if (auto v = family(name, c))
            return v;
    return std::nullopt;
}

using Field = QString projekt_dane::*;

// Maps each "k_" name to a field of the project particulars. As the entries are pointers to
// members, the same table reads an estimate's copy and the project's own record.
const QHash<QString, Field> &particulars()
{
    static const QHash<QString, Field> fields{
        {"k_investor", &projekt_dane::inwestor},
        {"k_investor_place", &projekt_dane::inor_miejscowosc},
        {"k_investor_zip_code", &projekt_dane::inor_kod},
        {"k_investor_post", &projekt_dane::inor_poczta},
        {"k_object", &projekt_dane::obiekt},
        {"k_investment", &projekt_dane::inwestycja},
        {"k_investment_place", &projekt_dane::miejscowosc},
        {"k_investment_zip_code", &projekt_dane::kod},
        {"k_investment_post", &projekt_dane::poczta},
        {"k_investment_commune", &projekt_dane::gmina},
        {"k_investment_allotment_no", &projekt_dane::dzialka},
        {"k_project_type", &projekt_dane::branza},
        {"k_project_order_no", &projekt_dane::nr_zlecenia},
        {"k_project_date", &projekt_dane::data},
        {"k_user1", &projekt_dane::wlas1},
        {"k_user2", &projekt_dane::wlas2},
        {"k_user3", &projekt_dane::wlas3},
    };
    return fields;
}

} // namespace

// Answers a cost tag by the beginning of its name. Nullopt means the name is not one of these
// tags; an empty text means it is known but has nothing to show. The context may be changed on the
// way.
std::optional<QString> cost_tag(const ParsedTag &tag, TagContext &c)
{
    const QString &name = tag.name;
    const bool open = !kosztorysy_projektu.otwarte_kosztorysy.empty();
    if (name.startsWith(QLatin1String("rms_")))
        return summary_tag(name, c);
    if (name.startsWith(QLatin1String("k_"))) {
        // The name is looked up before the open estimates are considered, so an unknown "k_" name
        // stays unanswered in either case.
        const auto field = particulars().constFind(name);
        if (field == particulars().constEnd())
            return std::nullopt;
        if (!open)
            return QString();
        // The context is the caller's, so the index written here stays in force for whatever is
        // filled with it afterwards.
        if (kosztorysy_projektu.tylko_aktywny)
            c.l1 = biezacy_kosztorys;
        const kosztorys *k = estimate(c.l1);
        // The estimate's copy is read when only the active estimate counts or the tag does not ask
        // for the project's particulars. Otherwise the project's record is used, and a null
        // estimate does no harm.
        const bool own = kosztorysy_projektu.tylko_aktywny || !tag.particulars;
        if (own && !k)
            return QString();
        return own ? k->dane.*(*field) : tag_project(c).project.dane_proj.*(*field);
    }
    if (!name.startsWith(QLatin1String("ko_")))
        return std::nullopt;
    // Library positions can be shown with no estimate open, provided the library holds something.
    const bool library = c.l1 == library_context && !biblioteka_knr.empty();
    // The tag is evaluated before the check for open estimates, so that an unknown name can still
    // return nullopt. A "_no_all" tag therefore advances its counter even when its number is then
    // replaced by an empty text.
    const auto v = estimate_tag(name, c);
    if (v && !open && !library)
        return QString();
    return v;
}
