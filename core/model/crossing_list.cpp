/*
 * Keeps a sorted copy of the chainages beside the crossings, built on the first count and
 * published through an atomic pointer, so that counts become binary searches. Assignments drop it
 * through changed(), which frees the vector and so must not run while another thread counts.
 */
#include "core/model/crossing_list.h"

#include <algorithm>
#include <cmath>

CrossingList &CrossingList::operator=(const CrossingList &other)
{
    if (this != &other) {
        changed();
        items_ = other.items_;
    }
    return *this;
}

CrossingList &CrossingList::operator=(CrossingList &&other) noexcept
{
    if (this != &other) {
        changed();
        items_ = std::move(other.items_);
        other.changed();
    }
    return *this;
}

CrossingList &CrossingList::operator=(std::vector<kolizja> items)
{
    changed();
    items_ = std::move(items);
    return *this;
}

void CrossingList::changed() { delete chainages_.exchange(nullptr, std::memory_order_acq_rel); }

const std::vector<double> &CrossingList::chainages() const
{
    if (const std::vector<double> *kept = chainages_.load(std::memory_order_acquire))
        return *kept;
    auto *sorted = new std::vector<double>;
    sorted->reserve(items_.size());
    for (const kolizja &k : items_) {
        const double x = k.pikieta_wezla + k.odleglosc;
        // NaN has no place in an ordering and would break the sort and both searches.
        if (k.wezel_id != 0 && !std::isnan(x))
            sorted->push_back(x);
    }
    std::sort(sorted->begin(), sorted->end());
    // Another thread may have sorted them meanwhile: its copy stays, this one goes.
    const std::vector<double> *expected = nullptr;
    // The strong form matters: a spurious failure would leave expected null, and it is
    // dereferenced below.
    if (chainages_.compare_exchange_strong(expected, sorted, std::memory_order_acq_rel))
        return *sorted;
    delete sorted;
    return *expected;
}

std::size_t CrossingList::placed_between(double from, double to) const
{
    if (!(from <= to))
        return 0;
    const std::vector<double> &x = chainages();
    // For chainages 5, 10, 10, 20 and the range 10 to 20 this is 4 - 1 = 3.
    return std::size_t(std::upper_bound(x.begin(), x.end(), to) - std::lower_bound(x.begin(), x.end(), from));
}

std::size_t CrossingList::placed_from(double from) const
{
    // NaN compares false with everything, so lower_bound would stop at the start and count every
    // chainage.
    if (std::isnan(from))
        return 0;
    const std::vector<double> &x = chainages();
    return std::size_t(x.end() - std::lower_bound(x.begin(), x.end(), from));
}
