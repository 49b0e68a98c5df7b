/*
 * Recomputes the open estimates from their components upward: positions add into elements,
 * elements into estimates, estimates into one overall total. The results are gathered in a
 * RunResult beside the records, and commit copies them over once the whole run has succeeded, so
 * an amount out of range leaves the records as they were. An open editor can take part through
 * EditorPreview, whose working copy then replaces the stored position or element multiplier.
 * Amounts are in hundredths of the currency, and money_text turns them into text at the end.
 */
#include "costs/przelicz.h"

#include "costs/computation_common.h"
#include "costs/cost_rounding.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "platform/ui.h"

#include <QCollator>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// The values one run computes, apart from the records until every amount fits.
struct EstimateResult {
    koszt_wartosc wartosc;
    std::vector<koszt_wartosc> elements;
    // Indexed by element, then position, in the order of the records; commit relies on the same
    // indices.
    std::vector<std::vector<koszt_wartosc>> positions;
};

struct RunResult {
    std::vector<EstimateResult> estimates;
    koszt_wartosc wszystkie;
    // Net first, gross second. Stays empty unless the run priced a position from the editor's copy
    // and that copy has no entered net value.
    std::optional<std::pair<int32_t, int32_t>> preview_netto_brutto;
};

void set_totals(koszt_wartosc &v)
{
    // The totals are derived from the amounts, so this has to run again after any of those change;
    // for_value_fields does not touch them.
    v.razem_r = v.wart_r + v.wart_kpR + v.wart_zR + v.wart_zkpR + v.dodatek_r;
    v.razem_m = v.wart_m + v.wart_kzM + v.wart_zM + v.wart_zkzM + v.dodatek_m;
    v.razem_s = v.wart_s + v.wart_kpS + v.wart_zS + v.wart_zkpS + v.dodatek_s;
}

// The fifteen amounts that are summed from positions into elements (and, with the three
// totals, from elements into estimates): the twelve and the extras.
template <typename F> void for_value_fields(koszt_wartosc &a, const koszt_wartosc &b, F f)
{
    for_cost_amounts(a, b, f);
    f(a.dodatek_r, b.dodatek_r);
    f(a.dodatek_m, b.dodatek_m);
    f(a.dodatek_s, b.dodatek_s);
}

// A position priced from the source data `src` (its own, or the editor's working copy).
koszt_wartosc price_position(const koszt_pozycja &p, const koszt_pozycja &src, const stawki &s,
                             const CostPlace &place)
{
    const kosztorysy &k = kosztorysy_projektu;
    koszt_wartosc v;
    // A net value entered by hand replaces the one worked out from components, unless
    // metoda_obliczen is 1. It stands for the whole position and is not multiplied by the
    // quantity: 12500 stays 12500 for a quantity of 3. The other amounts are kept from the record,
    // and tax and gross follow the entered value.
    if (src.wartosc.wart_netto != 0 && k.metoda_obliczen != 1) {
        v = p.wartosc;
        v.netto = src.wartosc.wart_netto;
        set_vat_and_gross(v, s.n_vat, place);
        return v;
    }
    v = wart_zero();
    // Carried over from the stored record because commit overwrites the whole value; without this
    // line an entered net value would be lost.
    v.wart_netto = p.wartosc.wart_netto;
    for (const koszt_material &c : src.materialy) {
        // Widened first so that the products below are computed in long double. Each component
        // passes through R2 before it is added, so the sums are sums of rounded amounts.
        const long double cena = c.cena;
        const long double naklad = c.naklad;
        switch (c.rodzaj.unicode()) {
        case u'r':
            v.wart_r += R2(cena * naklad);
            break;
        case u'm':
            v.wart_m += R2(cena * naklad * static_cast<long double>(k.wsp_m));
            break;
        case u's':
            v.wart_s += R2(cena * naklad * static_cast<long double>(k.wsp_s));
            break;
        // A component of another kind adds nothing to the price.
        default:
            break;
        }
    }
    // The extras are percentages kept in hundredths, hence the divisor: 1500 means 15 %, which on
    // an amount of 2000 gives 300.
    v.dodatek_r = R2(static_cast<long double>(src.pomR) * v.wart_r / 10000.0L);
    v.dodatek_m = R2(static_cast<long double>(src.pomM) * v.wart_m / 10000.0L);
    v.dodatek_s = R2(static_cast<long double>(src.pomS) * v.wart_s / 10000.0L);
    auto rate = [](double percent) { return static_cast<long double>(percent) / 100.0L; };
    v.wart_kpR = R2(rate(s.n_kpR) * v.wart_r);
    v.wart_kpS = R2(rate(s.n_kpS) * v.wart_s);
    v.wart_kzM = R2(rate(s.n_kzM) * v.wart_m);
    // These three are taken from the wart_kp and wart_kz amounts just computed, not from the base,
    // so they have to come after them. With a base wart_r of 1000, n_kpR 60 and n_zkpR 10,
    // wart_kpR is 600 and wart_zkpR is 60.
    v.wart_zkpR = R2(rate(s.n_zkpR) * v.wart_kpR);
    v.wart_zkpS = R2(rate(s.n_zkpS) * v.wart_kpS);
    v.wart_zkzM = R2(rate(s.n_zkzM) * v.wart_kzM);
    v.wart_zR = R2(rate(s.n_zR) * v.wart_r);
    v.wart_zS = R2(rate(s.n_zS) * v.wart_s);
    v.wart_zM = R2(rate(s.n_zM) * v.wart_m);
    // The totals have to be set before the net value reads them. A total of 1033.4 and a quantity
    // of 3 then give 1033 * 3 = 3099, where rounding at the end would give 3100.
    set_totals(v);
    // The unit price is rounded to whole hundredths before the quantity applies.
    v.netto = fit_int32(Round(Round(v.razem_r + v.razem_m + v.razem_s) * static_cast<long double>(src.ilosc)), place);
    set_vat_and_gross(v, s.n_vat, place);
    return v;
}

// The catalogue references of the positions, each once without regard to letter case.
class CatalogueList {
public:
    void add(const koszt_pozycja &p)
    {
        // The joining blank makes a reference with both parts empty a single space, which is why
        // it is trimmed before the test.
        const QString reference = p.kat_nazwa + QLatin1Char(' ') + p.kat_nr;
        if (reference.trimmed().isEmpty())
            return;
        if (seen_.contains(reference.toUpper()))
            return;
        // The set holds the upper-case form for comparing, while the list keeps the spelling met
        // first: after "Abc 1", "ABC 1" is skipped.
        seen_.insert(reference.toUpper());
        references_.append(reference);
    }

    // Sorted without regard to letter case in the order of the system locale, ", " between.
    QString text() const
    {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Each key carries the index of its reference, so the original spelling can be fetched
        // after sorting on the folded one.
        std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
        keys.reserve(std::size_t(references_.size()));
        for (qsizetype i = 0; i < references_.size(); ++i)
            keys.emplace_back(collator.sortKey(references_.at(i).toCaseFolded()), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
        QStringList sorted;
        sorted.reserve(references_.size());
        for (const auto &key : keys)
            sorted.append(references_.at(key.second));
        return sorted.join(QStringLiteral(", "));
    }

private:
    QSet<QString> seen_;
    QStringList references_;
};

// A position index of 0 or more means that a position is being edited; a negative one means its
// element, which previews_element tests. Both apply to the current estimate alone.
bool previews_position(const EditorPreview &preview, int e, int l, int p)
{
    return preview.shown && !preview.cancelled && e == biezacy_kosztorys && preview.position >= 0 &&
           preview.element == l && preview.position == p;
}

bool previews_element(const EditorPreview &preview, int e, int l)
{
    return preview.shown && !preview.cancelled && e == biezacy_kosztorys && preview.position < 0 &&
           preview.element == l;
}

// Prices position p of element l of estimate e and adds it into the element's values.
koszt_wartosc add_position(const koszt_element &element, int e, int l, int p, const EditorPreview &preview,
                           CatalogueList &catalogues, RunResult &run, koszt_wartosc &lv)
{
    const stawki &s = kosztorysy_projektu.stawki;
    const CostPlace place{e, l, p};
    const koszt_pozycja &poz = element.pozycje[std::size_t(p)];
    // Without a working copy the stored record is priced even though the editor is shown, so src
    // always refers to an existing position.
    const bool previewed = previews_position(preview, e, l, p) && preview.working;
    const koszt_pozycja &src = previewed ? *preview.working : poz;
    if (!previewed)
        catalogues.add(poz);
    const koszt_wartosc pv = price_position(poz, src, s, place);
    // When the user has entered a net value in the working copy, there is nothing to hand back to
    // the editor.
    if (previewed && preview.working->wartosc.wart_netto == 0)
        run.preview_netto_brutto = std::make_pair(pv.netto, pv.brutto);

    // The amounts of a position are for one unit, so each is multiplied by the quantity and
    // rounded separately. Their sum can therefore differ a little from the net value, which rounds
    // the unit price first.
    const long double q = src.ilosc;
    for_value_fields(lv, pv, [q](long double &a, long double b) { a += Round(b * q); });
    set_totals(lv);
    // While the element is edited, its net value is rebuilt from the totals so far with the
    // multiplier in the editor. Each position overwrites the previous figure, so the last one
    // leaves the full value.
    if (previews_element(preview, e, l) && preview.working) {
        const long double multiplier = preview.working->ilosc;
        lv.netto = fit_int32(Round((lv.razem_r + lv.razem_m + lv.razem_s) * multiplier), place);
    } else {
        // The element's multiplier enters its net value here, while the amounts and totals in lv
        // stay without it: a position of 3099 in an element of multiplier 2 adds 6198.
        lv.netto = fit_int32(lv.netto + Round(pv.netto * static_cast<long double>(element.ilosc)), place);
    }
    // Tax and gross are derived from the accumulated net value rather than added up, so the
    // rounding of each position's tax does not pile up.
    set_vat_and_gross(lv, s.n_vat, place);
    return pv;
}

EstimateResult compute_estimate(const kosztorys &est, int e, const EditorPreview &preview, CatalogueList &catalogues,
                                RunResult &run)
{
    EstimateResult out;
    out.elements.reserve(est.elementy.size());
    out.positions.reserve(est.elementy.size());
    for (int l = 0; l < int(est.elementy.size()); ++l) {
        const koszt_element &element = est.elementy[std::size_t(l)];
        koszt_wartosc lv = wart_zero();
        std::vector<koszt_wartosc> positions;
        positions.reserve(element.pozycje.size());
        for (int p = 0; p < int(element.pozycje.size()); ++p)
            positions.push_back(add_position(element, e, l, p, preview, catalogues, run, lv));
        for_value_fields(out.wartosc, lv, [](long double &a, long double b) { a += b; });
        // The three totals are added separately because for_value_fields leaves them out.
        out.wartosc.razem_r += lv.razem_r;
        out.wartosc.razem_m += lv.razem_m;
        out.wartosc.razem_s += lv.razem_s;
        // The -1 says that no single position is to blame, so a failure is reported for the
        // element.
        const CostPlace place{e, l, -1};
        // Widened before the addition, so that the sum is checked by fit_int32 and cannot overflow
        // as an integer first.
        out.wartosc.netto = fit_int32(static_cast<long double>(out.wartosc.netto) + lv.netto, place);
        set_vat_and_gross(out.wartosc, kosztorysy_projektu.stawki.n_vat, place);
        out.elements.push_back(lv);
        out.positions.push_back(std::move(positions));
    }
    return out;
}

// Adds an estimate's totals into the total of all estimates; every estimate adds
// positively, whatever its sign.
void add_to_all(koszt_wartosc &t, const koszt_wartosc &ev, int e)
{
    const CostPlace place{e, -1, -1};
    for_value_fields(t, ev, [](long double &a, long double b) { a += b; });
    t.razem_r += ev.razem_r;
    t.razem_m += ev.razem_m;
    // The net value has to be raised before the next statement, which derives razem_s from it:
    // 10000 with totals of 3000 and 5000 leaves 2000, and with 6000 and 5000 it gives 0.
    t.netto = fit_int32(static_cast<long double>(t.netto) + ev.netto, place);
    // The equipment total of all estimates is the remainder of the net value, never below 0.
    t.razem_s = std::max(0.0L, t.netto - t.razem_r - t.razem_m);
    set_vat_and_gross(t, kosztorysy_projektu.stawki.n_vat, place);
}

// The values of a run, with the global rates that the run gives every element.
CostValues computed_values(const RunResult &run)
{
    // The functions refer to `run` and return references into it, so the result must not be used
    // after the run is gone. They let merged_elements work on values that are not in the records
    // yet.
    return {[](int, int) -> const stawki & { return kosztorysy_projektu.stawki; },
            [&run](int e, int l) -> const koszt_wartosc & {
                return run.estimates[std::size_t(e)].elements[std::size_t(l)];
            },
            [&run](int e, int l, int p) -> const koszt_wartosc & {
                return run.estimates[std::size_t(e)].positions[std::size_t(l)][std::size_t(p)];
            }};
}

void commit(const RunResult &run, const EditorPreview &preview)
{
    kosztorysy &k = kosztorysy_projektu;
    for (std::size_t e = 0; e < k.otwarte_kosztorysy.size(); ++e) {
        kosztorys &est = k.otwarte_kosztorysy[e];
        const EstimateResult &r = run.estimates[e];
        est.wartosc = r.wartosc;
        // Estimates and elements receive the global rates the run was priced with, so the stored
        // rates match the stored amounts.
        est.stawki = k.stawki;
        est.stawka_rg = k.stawka_rg;
        for (std::size_t l = 0; l < est.elementy.size(); ++l) {
            koszt_element &element = est.elementy[l];
            element.wartosc = r.elements[l];
            element.stawki = k.stawki;
            for (std::size_t p = 0; p < element.pozycje.size(); ++p)
                element.pozycje[p].wartosc = r.positions[l][p];
        }
    }
    k.wartosc_wszystkich = run.wszystkie;
    // The const of `preview` does not reach through the pointer, so the editor's working copy gets
    // its computed net and gross here.
    if (run.preview_netto_brutto && preview.working) {
        preview.working->wartosc.netto = run.preview_netto_brutto->first;
        preview.working->wartosc.brutto = run.preview_netto_brutto->second;
    }
}

} // namespace

CostComputation przelicz(const EditorPreview &preview)
{
    kosztorysy &k = kosztorysy_projektu;
    RunResult run;
    CatalogueList catalogues;
    std::vector<koszt_element> merged;
    // Everything that can report an amount out of range stays inside this block, merging included;
    // the records are changed after it.
    try {
        run.estimates.reserve(k.otwarte_kosztorysy.size());
        for (int e = 0; e < int(k.otwarte_kosztorysy.size()); ++e) {
            const kosztorys &estimate = k.otwarte_kosztorysy[std::size_t(e)];
            run.estimates.push_back(compute_estimate(estimate, e, preview, catalogues, run));
            add_to_all(run.wszystkie, run.estimates.back().wartosc, e);
        }
        merged = merged_elements(k.otwarte_kosztorysy, computed_values(run));
    } catch (const AmountOutOfRange &failure) {
        const QString text = amount_out_of_range_text(k.otwarte_kosztorysy, failure.place);
        platform::ui().error(text);
        return {false, QString(), text};
    }
    commit(run, preview);
    super_elementy = std::move(merged);
    k.lista_katalogow = catalogues.text();
    CostComputation result;
    if (!k.otwarte_kosztorysy.empty())
        result.l_SumAll = sum_values_text(k.wartosc_wszystkich.netto, k.wartosc_wszystkich.brutto);
    return result;
}

QString money_text(long double hundredths)
{
    // The prices of the catalogues are złoty, so an amount carries "zł" whatever currency
    // the desktop uses; its digits, separators and minus are the desktop's.
    const QLocale locale;
    const double value = double(hundredths / 100.0L);
    const QString amount = locale.toString(std::fabs(value), 'f', 2) + QChar(0x00A0) + QString::fromUtf8("zł");
    // The limit is half a hundredth, so an amount that prints as 0,00 gets no minus: -0.4
    // hundredths is shown as zero and -1 as negative.
    if (!(value <= -0.005))
        return amount;
    // Some desktops put a negative amount in brackets instead of giving it a minus.
    const QString negative = locale.toCurrencyString(-1.0, QStringLiteral("X"));
    if (negative.startsWith(u'(') && negative.endsWith(u')'))
        return u'(' + amount + u')';
    return locale.negativeSign() + amount;
}

// Both amounts are in hundredths. They fill the placeholders by position, so a translated text has
// to name net before gross.
QString sum_values_text(long double netto, long double brutto)
{
    return fill_placeholders(read_lang_msg(QStringLiteral("msg_CalcSumValues"),
                                           QString::fromUtf8("Wartość netto z narz.: %s, brutto: %s")),
                             {money_text(netto), money_text(brutto)});
}
