/*
 * Merges the elements of the open estimates into one list: elements with equal descriptions become
 * one, and inside it positions with equal description and unit become one. Each estimate's amounts
 * enter times its sign, so that -1 subtracts them and 0 leaves nothing of them. The values come
 * through accessor functions, which lets the same merge run on values kept elsewhere than in the
 * estimates. A net sum that does not fit ends the merge with an exception carrying its place.
 */
#include "costs/przelicz.h"

#include "costs/computation_common.h"
#include "platform/ui.h"

#include <QHash>

#include <utility>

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

// The merged elements with tables of their names and of their positions' descriptions
// and units, so that each lookup takes constant time.
class MergedElements {
public:
    std::vector<koszt_element> elements;

    // The pointer holds until the next append_element, which may move the whole vector.
    koszt_element *find_element(const QString &opis)
    {
        const auto found = element_index_.constFind(opis);
        return found == element_index_.cend() ? nullptr : &elements[*found];
    }
    // Both tables grow in step with `elements`: position_index_[i] belongs to elements[i]. The new
    // table starts empty, so `m` must come without positions. Its description is read before the
    // move empties it.
    koszt_element &append_element(koszt_element m)
    {
        element_index_.insert(m.opis, elements.size());
        position_index_.emplace_back();
        elements.push_back(std::move(m));
        return elements.back();
    }
    koszt_pozycja *find_position(koszt_element &m, const koszt_pozycja &p)
    {
        const QHash<PositionKey, std::size_t> &index = position_index_[index_of(m)];
        const auto found = index.constFind(PositionKey(p.opis, p.kat_jedn));
        return found == index.cend() ? nullptr : &m.pozycje[*found];
    }
    void append_position(koszt_element &m, koszt_pozycja q)
    {
        position_index_[index_of(m)].insert(PositionKey(q.opis, q.kat_jedn), m.pozycje.size());
        m.pozycje.push_back(std::move(q));
    }

private:
    using PositionKey = std::pair<QString, uint16_t>;
    // Works by address, so `m` must be the item inside `elements`, not a copy of it.
    std::size_t index_of(const koszt_element &m) const { return std::size_t(&m - elements.data()); }
    QHash<QString, std::size_t> element_index_;
    std::vector<QHash<PositionKey, std::size_t>> position_index_;
};

// Adds element values into a merged element with the estimate's sign, as its positions
// are added, so that a merged element's total stays the sum of its merged positions.
void add_element(koszt_element &m, const koszt_wartosc &lv, int s, const CostPlace &place)
{
    for_merged_fields(m.wartosc, lv, [s](long double &a, long double b) { a += s * b; });
    // Added as long double and checked before narrowing: 2,000,000,000 + 500,000,000 would
    // overflow a 32-bit sum.
    m.wartosc.netto = fit_int32(static_cast<long double>(m.wartosc.netto) + s * static_cast<long double>(lv.netto),
                                place);
    // VAT and gross follow from the merged net at the rate of the first element of that name;
    // later elements do not change the rate.
    set_vat_and_gross(m.wartosc, m.stawki.n_vat, place);
}

void add_merged_position(MergedElements &merged, koszt_element &m, const koszt_pozycja &p, const koszt_wartosc &pv,
                         int s, const CostPlace &place)
{
    // A position already merged keeps its own description and components and takes on quantity and
    // amounts: 10 under sign 1 and 4 under sign -1 leave 6.
    if (koszt_pozycja *q = merged.find_position(m, p)) {
        q->ilosc += s * p.ilosc;
        for_merged_fields(q->wartosc, pv, [s](long double &a, long double b) { a += s * b; });
        q->wartosc.netto =
            fit_int32(static_cast<long double>(q->wartosc.netto) + s * static_cast<long double>(pv.netto), place);
        return;
    }
    koszt_pozycja q = p;
    // The whole record is copied for the fields outside the merge; the summed amounts and the net
    // are then overwritten with their signed values.
    q.wartosc = pv;
    q.ilosc = s * p.ilosc;
    for_merged_fields(q.wartosc, pv, [s](long double &a, long double b) { a = s * b; });
    q.wartosc.netto = fit_int32(s * static_cast<long double>(pv.netto), place);
    merged.append_position(m, std::move(q));
}

} // namespace

// The accessors keep a reference to `estimates`, which must therefore outlive the returned value.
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
    MergedElements merged;
    for (int e = 0; e < int(estimates.size()); ++e) {
        const kosztorys &est = estimates[std::size_t(e)];
        const int s = est.znak;
        for (int l = 0; l < int(est.elementy.size()); ++l) {
            const koszt_element &element = est.elementy[std::size_t(l)];
            const koszt_wartosc &lv = values.element(e, l);
            koszt_element *m = merged.find_element(element.opis);
            if (m) {
                add_element(*m, lv, s, CostPlace{e, l, -1});
            } else {
                koszt_element fresh;
                fresh.opis = element.opis;
                fresh.ilosc = 1.0;
                fresh.stawki = values.rates(e, l);
                fresh.wartosc = lv;
                // The amounts start at zero so that a first element gets its sign and range check
                // in add_element like later ones: 500 under sign -1 gives 0 - 500 = -500.
                fresh.wartosc.netto = 0;
                for_merged_fields(fresh.wartosc, lv, [](long double &a, long double) { a = 0; });
                add_element(fresh, lv, s, CostPlace{e, l, -1});
                m = &merged.append_element(std::move(fresh));
            }
            for (int p = 0; p < int(element.pozycje.size()); ++p)
                add_merged_position(merged, *m, element.pozycje[std::size_t(p)], values.position(e, l, p), s,
                                    CostPlace{e, l, p});
        }
    }
    // A member of a local object is not moved on return by itself; without std::move the list
    // would be copied.
    return std::move(merged.elements);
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
