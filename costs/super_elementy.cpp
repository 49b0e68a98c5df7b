#include "costs/amount_range.h"
#include "costs/przelicz.h"
#include "platform/ui.h"

namespace {

// The fifteen amounts the merging sums: the twelve and the totals; the extras are not
// among them.
template <typename F> void for_merged_fields(koszt_wartosc &a, const koszt_wartosc &b, F f)
{
    for_cost_amounts(a, b, f);
    f(a.razem_r, b.razem_r);
    f(a.razem_m, b.razem_m);
    f(a.razem_s, b.razem_s);
}

koszt_element *find_element(std::vector<koszt_element> &merged, const QString &opis)
{
    for (koszt_element &m : merged)
        if (m.opis == opis)
            return &m;
    return nullptr;
}

koszt_pozycja *find_position(koszt_element &m, const koszt_pozycja &p)
{
    for (koszt_pozycja &q : m.pozycje)
        if (q.opis == p.opis && q.kat_jedn == p.kat_jedn)
            return &q;
    return nullptr;
}

// Adds element values into a merged element with the estimate's sign, as its positions
// are added, so that a merged element's total stays the sum of its merged positions.
void add_element(koszt_element &m, const koszt_wartosc &lv, int s, const CostPlace &place)
{
    for_merged_fields(m.wartosc, lv, [s](long double &a, long double b) { a += s * b; });
    m.wartosc.netto = fit_int32(static_cast<long double>(m.wartosc.netto) + s * static_cast<long double>(lv.netto),
                                place);
    set_vat_and_gross(m.wartosc, m.stawki.n_vat, place);
}

void add_position(koszt_element &m, const koszt_pozycja &p, const koszt_wartosc &pv, int s, const CostPlace &place)
{
    if (koszt_pozycja *q = find_position(m, p)) {
        q->ilosc += s * p.ilosc;
        for_merged_fields(q->wartosc, pv, [s](long double &a, long double b) { a += s * b; });
        q->wartosc.netto =
            fit_int32(static_cast<long double>(q->wartosc.netto) + s * static_cast<long double>(pv.netto), place);
        return;
    }
    koszt_pozycja q = p;
    q.wartosc = pv;
    q.ilosc = s * p.ilosc;
    for_merged_fields(q.wartosc, pv, [s](long double &a, long double b) { a = s * b; });
    q.wartosc.netto = fit_int32(s * static_cast<long double>(pv.netto), place);
    m.pozycje.push_back(std::move(q));
}

} // namespace

CostValues stored_values(const std::vector<kosztorys> &estimates)
{
    return {[&estimates](int e, int l) -> const stawki & {
                return estimates[std::size_t(e)].elementy[std::size_t(l)].stawki;
            },
            [&estimates](int e, int l) -> const koszt_wartosc & {
                return estimates[std::size_t(e)].elementy[std::size_t(l)].wartosc;
            },
            [&estimates](int e, int l, int p) -> const koszt_wartosc & {
                return estimates[std::size_t(e)].elementy[std::size_t(l)].pozycje[std::size_t(p)].wartosc;
            }};
}

std::vector<koszt_element> merged_elements(const std::vector<kosztorys> &estimates, const CostValues &values)
{
    std::vector<koszt_element> merged;
    for (int e = 0; e < int(estimates.size()); ++e) {
        const kosztorys &est = estimates[std::size_t(e)];
        const int s = est.znak;
        for (int l = 0; l < int(est.elementy.size()); ++l) {
            const koszt_element &element = est.elementy[std::size_t(l)];
            const koszt_wartosc &lv = values.element(e, l);
            koszt_element *m = find_element(merged, element.opis);
            if (m) {
                add_element(*m, lv, s, CostPlace{e, l, -1});
            } else {
                koszt_element fresh;
                fresh.opis = element.opis;
                fresh.ilosc = 1.0;
                fresh.stawki = values.rates(e, l);
                fresh.wartosc = lv;
                fresh.wartosc.netto = 0;
                for_merged_fields(fresh.wartosc, lv, [](long double &a, long double) { a = 0; });
                add_element(fresh, lv, s, CostPlace{e, l, -1});
                merged.push_back(std::move(fresh));
                m = &merged.back();
            }
            for (int p = 0; p < int(element.pozycje.size()); ++p)
                add_position(*m, element.pozycje[std::size_t(p)], values.position(e, l, p), s, CostPlace{e, l, p});
        }
    }
    return merged;
}

bool przelicz_super_eles()
{
    const std::vector<kosztorys> &estimates = kosztorysy_projektu.otwarte_kosztorysy;
    try {
        super_elementy = merged_elements(estimates, stored_values(estimates));
        return true;
    } catch (const AmountOutOfRange &failure) {
        platform::ui().error(amount_out_of_range_text(estimates, failure.place));
        return false;
    }
}
