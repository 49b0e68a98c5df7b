#pragma once
#include "fuzz/checks/fuzz_checks.h"
#include "trasomat_paths.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <random>
#include <span>

// A short fuzzing run inside the ordinary tests: the seeds of a target's corpus mutated
// a bounded number of times with a fixed seed of the generator, each mutation checked.

// The seed mutated by one to eight steps: a cut, an inserted fragment, a changed byte or a
// repeated run.
inline QByteArray mutated(const QByteArray &seed, std::mt19937 &rng, std::span<const char *const> fragments)
{
    QByteArray bytes = seed;
    const int steps = 1 + int(rng() % 8);
    for (int i = 0; i < steps; ++i) {
        const qsizetype at = bytes.isEmpty() ? 0 : qsizetype(rng() % bytes.size());
        switch (rng() % 4) {
        case 0: bytes.remove(at, 1 + rng() % 16); break;
        case 1: {
            const char *fragment = fragments[rng() % fragments.size()];
            bytes.insert(at, *fragment ? QByteArray(fragment) : QByteArray(1, '\0'));
            break;
        }
        case 2:
            if (!bytes.isEmpty())
                bytes[at] = char(rng() % 256);
            break;
        default: bytes.insert(at, bytes.mid(at, 1 + rng() % 120)); break;
        }
    }
    return bytes;
}

// Runs `rounds` mutations of the corpus of target `name` through its check; fails on the
// first violation with its round and input.
inline void check_mutated_corpus(const char *name, std::span<const char *const> fragments, uint32_t seed,
                                 int rounds = 400)
{
    const FuzzTarget *target = find_fuzz_target(QString::fromLatin1(name));
    ASSERT_NE(target, nullptr);
    QList<QByteArray> seeds;
    const QDir corpus(QStringLiteral(TRASOMAT_FUZZ_DIR) + QLatin1Char('/') + QString::fromLatin1(name) +
                      QStringLiteral("/corpus"));
    for (const QString &file_name : corpus.entryList(QDir::Files, QDir::Name)) {
        QFile file(corpus.filePath(file_name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        seeds << file.readAll();
    }
    ASSERT_FALSE(seeds.isEmpty());
    std::mt19937 rng(seed);
    for (int round = 0; round < rounds; ++round) {
        const QByteArray input = mutated(seeds[qsizetype(rng() % seeds.size())], rng, fragments);
        const FuzzViolation violation = target->check(input);
        ASSERT_FALSE(violation.has_value()) << "round " << round << ": " << violation->toStdString() << "\ninput: "
                                            << input.toHex().toStdString();
    }
}
