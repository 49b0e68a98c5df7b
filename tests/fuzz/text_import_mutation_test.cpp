// The text import's check over a bounded number of mutated seeds, with a fixed seed of the
// generator: the cases a short fuzzing run would try first, in every ordinary test run.
#include "fuzz/checks/fuzz_checks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <random>

namespace {

const char *const fragments[] = {" ", "\t", ";", ",", "/", ".", "\r\n", "\n", "\r", "\xEF\xBB\xBF", "\xFF\xFE",
                                 "\xFE\xFF", "\0", "\xB9", "\xC5\x82", "1e308", "-", "S1", "Nr X Y H", "101,0"};

QByteArray mutated(const QByteArray &seed, std::mt19937 &rng)
{
    QByteArray bytes = seed;
    const int steps = 1 + int(rng() % 8);
    for (int i = 0; i < steps; ++i) {
        const qsizetype at = bytes.isEmpty() ? 0 : qsizetype(rng() % bytes.size());
        switch (rng() % 4) {
        case 0: bytes.remove(at, 1 + rng() % 16); break;
        case 1: {
            const char *fragment = fragments[rng() % std::size(fragments)];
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

TEST(TextImportMutation, MutatedSeedsKeepTheProperties)
{
    const FuzzTarget *target = find_fuzz_target(QStringLiteral("text_import"));
    ASSERT_NE(target, nullptr);
    QList<QByteArray> seeds;
    const QDir corpus(QStringLiteral(TRASOMAT_FUZZ_DIR) + QStringLiteral("/text_import/corpus"));
    for (const QString &name : corpus.entryList(QDir::Files, QDir::Name)) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        seeds << file.readAll();
    }
    ASSERT_FALSE(seeds.isEmpty());
    std::mt19937 rng(20261212);
    for (int round = 0; round < 400; ++round) {
        const QByteArray input = mutated(seeds[qsizetype(rng() % seeds.size())], rng);
        const FuzzViolation violation = target->check(input);
        ASSERT_FALSE(violation.has_value()) << "round " << round << ": " << violation->toStdString() << "\ninput: "
                                            << input.toHex().toStdString();
    }
}

} // namespace
