#pragma once
#include "core/records/kolizja.h"

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

// The crossings of a profile (`odcinek::kolizje`): a list of `kolizja` read as a vector,
// which keeps beside it the chainages of the crossings placed at a node, sorted, so that
// the crossings of a stretch of the profile are counted by a search, not a scan of them
// all (the node grid's count column, the side panel). The chainages are sorted when they
// are first asked after a change; every access that may change a crossing (a non-const
// element, iterator or the vector to edit, an insertion, an erasure, an assignment) lets
// them go. A reference or iterator taken for writing is written through before the next
// count. Copying the list copies the crossings, not the chainages. Counts may be asked from
// several threads at once, as any other const reading of the list.
class CrossingList {
public:
    using value_type = kolizja;
    using size_type = std::size_t;
    using iterator = std::vector<kolizja>::iterator;
    using const_iterator = std::vector<kolizja>::const_iterator;

    CrossingList() = default;
    CrossingList(std::vector<kolizja> items) : items_(std::move(items)) {}
    CrossingList(std::initializer_list<kolizja> items) : items_(items) {}
    CrossingList(const CrossingList &other) : items_(other.items_) {}
    CrossingList(CrossingList &&other) noexcept : items_(std::move(other.items_)) { other.changed(); }
    CrossingList &operator=(const CrossingList &other);
    CrossingList &operator=(CrossingList &&other) noexcept;
    CrossingList &operator=(std::vector<kolizja> items);
    CrossingList &operator=(std::initializer_list<kolizja> items) { return *this = std::vector<kolizja>(items); }
    ~CrossingList() { changed(); }

    // ---- reading ----
    const std::vector<kolizja> &items() const { return items_; }
    operator const std::vector<kolizja> &() const { return items_; }
    size_type size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const_iterator cbegin() const { return items_.cbegin(); }
    const_iterator cend() const { return items_.cend(); }
    const kolizja &operator[](size_type i) const { return items_[i]; }
    const kolizja &at(size_type i) const { return items_.at(i); }
    const kolizja &front() const { return items_.front(); }
    const kolizja &back() const { return items_.back(); }

    // ---- writing: each lets the sorted chainages go ----
    std::vector<kolizja> &edit()
    {
        changed();
        return items_;
    }
    iterator begin() { return edit().begin(); }
    iterator end() { return edit().end(); }
    kolizja &operator[](size_type i) { return edit()[i]; }
    kolizja &at(size_type i) { return edit().at(i); }
    kolizja &front() { return edit().front(); }
    kolizja &back() { return edit().back(); }
    void push_back(const kolizja &k) { edit().push_back(k); }
    template <typename... Args> kolizja &emplace_back(Args &&...args)
    {
        return edit().emplace_back(std::forward<Args>(args)...);
    }
    iterator insert(const_iterator at, const kolizja &k) { return edit().insert(at, k); }
    iterator insert(const_iterator at, size_type count, const kolizja &k) { return edit().insert(at, count, k); }
    template <typename It> iterator insert(const_iterator at, It first, It last)
    {
        return edit().insert(at, first, last);
    }
    iterator erase(const_iterator at) { return edit().erase(at); }
    iterator erase(const_iterator first, const_iterator last) { return edit().erase(first, last); }
    void clear() { edit().clear(); }
    void resize(size_type count) { edit().resize(count); }
    void reserve(size_type count) { items_.reserve(count); }

    // ---- counting ----
    // The crossings placed at a node (`wezel_id` != 0) whose chainage, `pikieta_wezla` +
    // `odleglosc`, lies from `from` to `to` (m), both included; none where `to` is below
    // `from` or either is no number. A chainage that is no number lies nowhere.
    std::size_t placed_between(double from, double to) const;
    // Those whose chainage is `from` or beyond.
    std::size_t placed_from(double from) const;

private:
    // The sorted chainages of the crossings placed at a node, sorted now where they went.
    const std::vector<double> &chainages() const;
    void changed();

    std::vector<kolizja> items_;
    mutable std::atomic<const std::vector<double> *> chainages_{nullptr};
};
