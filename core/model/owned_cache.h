#pragma once
#include <memory>

// What a computation keeps of the object that holds this (a profile) from one call to the
// next, made when first needed. It belongs to that very object: a copy of the object (an
// undo's snapshot, a profile copied aside, pasted or read in from a file) holds none, and
// an object copied over drops its own, so that no cache answers for another object than
// the one it was made of. A move takes it along, as the object stays what it was.
// T may be incomplete where the holder is declared: what deletes it is given with it.
template <class T>
class OwnedCache {
public:
    OwnedCache() = default;
    OwnedCache(const OwnedCache &) noexcept {}
    OwnedCache &operator=(const OwnedCache &other) noexcept
    {
        if (this != &other)
            held_.reset();
        return *this;
    }
    OwnedCache(OwnedCache &&) noexcept = default;
    OwnedCache &operator=(OwnedCache &&) noexcept = default;
    ~OwnedCache() = default;

    // The cache, or null where none was made (or it was dropped).
    T *get() const { return held_.get(); }
    // The cache, made empty where there is none.
    T &get_or_make()
    {
        if (!held_)
            held_ = Held(new T(), [](T *t) { delete t; });
        return *held_;
    }
    void drop() { held_.reset(); }

private:
    using Held = std::unique_ptr<T, void (*)(T *)>;
    Held held_{nullptr, nullptr};
};
