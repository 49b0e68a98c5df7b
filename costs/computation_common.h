#pragma once
#include "core/records/kosztorysy.h"

#include <QString>

#include <cstdint>
#include <functional>

// What the estimate computation and the merging of estimates share: the place of an amount,
// the checked 32-bit fields, VAT and gross, the lists of amounts that are summed, and the
// merging itself on values given from outside the records.

// Where in the open estimates an amount was computed: indices from 0, -1 for "none".
struct CostPlace {
    int estimate = -1;
    int element = -1;
    int position = -1;
};

// Thrown by the cost computations when an amount does not fit its 32-bit field; caught
// by their entry points, which then keep every value as it was.
struct AmountOutOfRange {
    CostPlace place;
};

// Applies f(a.field, b.field) to the twelve amounts of labour, material and equipment and
// their overheads and profits.
template <typename F> void for_cost_amounts(koszt_wartosc &a, const koszt_wartosc &b, F f)
{
    f(a.wart_r, b.wart_r);
    f(a.wart_m, b.wart_m);
    f(a.wart_s, b.wart_s);
    f(a.wart_kpR, b.wart_kpR);
    f(a.wart_kzM, b.wart_kzM);
    f(a.wart_kpS, b.wart_kpS);
    f(a.wart_zkpR, b.wart_zkpR);
    f(a.wart_zkzM, b.wart_zkzM);
    f(a.wart_zkpS, b.wart_zkpS);
    f(a.wart_zR, b.wart_zR);
    f(a.wart_zS, b.wart_zS);
    f(a.wart_zM, b.wart_zM);
}

// The whole amount x as a signed 32-bit field; throws AmountOutOfRange at `place`.
int32_t fit_int32(long double x, const CostPlace &place);

// VAT and gross of `v` from its net value at the VAT rate (whole percent).
void set_vat_and_gross(koszt_wartosc &v, uint8_t n_vat, const CostPlace &place);

// The message of an amount out of range, naming the estimate (its tab number and
// investor), the element and the position of `estimates` at `place`.
QString amount_out_of_range_text(const std::vector<kosztorys> &estimates, const CostPlace &place);

// The values the merging reads: the rates and values of element l and of its position p
// of estimate e.
struct CostValues {
    std::function<const stawki &(int e, int l)> rates;
    std::function<const koszt_wartosc &(int e, int l)> element;
    std::function<const koszt_wartosc &(int e, int l, int p)> position;
};
// The values stored in the estimates.
CostValues stored_values(const std::vector<kosztorys> &estimates);

// The merged elements of the estimates with the given values (see przelicz_super_eles);
// throws AmountOutOfRange.
std::vector<koszt_element> merged_elements(const std::vector<kosztorys> &estimates, const CostValues &values);
