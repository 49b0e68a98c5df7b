#pragma once
#include <QRandomGenerator>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

// A hash of a short name (a node name, a settings key), for the indexes built over many of
// them: a pass over every node of a project, the keys of a settings file. The names are a
// few letters long; this mixes them eight bytes at a time, a few nanoseconds a name where
// qHash costs tens. Seeded once a run, as qHash is, so that the names of a file cannot be
// made to collide on purpose.
inline std::size_t name_hash(const QChar *p, qsizetype left) noexcept
{
    static const std::uint64_t seed = QRandomGenerator::system()->generate64();
    const auto mix = [](std::uint64_t x) {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ull;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebull;
        return x ^ (x >> 31);
    };
    std::uint64_t h = seed ^ (std::uint64_t(left) * 0x9e3779b97f4a7c15ull);
    for (; left >= 4; left -= 4, p += 4) {
        std::uint64_t k;
        std::memcpy(&k, p, sizeof k);
        h = mix(h ^ k);
    }
    std::uint64_t k = 0;
    std::memcpy(&k, p, std::size_t(left) * sizeof(QChar));
    return std::size_t(mix(h ^ k));
}

inline std::size_t name_hash(const QString &name) noexcept { return name_hash(name.constData(), name.size()); }

struct NameHash {
    std::size_t operator()(const QString &name) const noexcept { return name_hash(name); }
};

// Whether a node bears the name `sought` (not empty), told by its length and last letter
// first: for scans over every node of a project, where most names share their length and
// differ at the end.
inline bool bears_name(const QString &name, const QString &sought) noexcept
{
    return !sought.isEmpty() && name.size() == sought.size() && name.back() == sought.back() && name == sought;
}
