// The estimate file's and the position library's checks over a bounded number of mutated
// seeds, with a fixed seed of the generator: the cases a short fuzzing run would try first.
#include "fuzz/checks/fuzz_checks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <random>

namespace {

const char *const fragments[] = {"\r\n", "\n", "=", "[", "]", "\xC2\xA4", "\xA4", "[e1]\r\n", "[p1]\r\n", "el_idx=1\r\n",
                                 "m1=", "1=", "alias=", "\xEF\xBB\xBF", "[format]\r\nutf=1\r\n", ",", ".", "-", "99999999999",
                                 "@_", "\0"};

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

class CostFilesMutation : public testing::TestWithParam<const char *> {};

TEST_P(CostFilesMutation, MutatedSeedsKeepTheProperties)
{
    const FuzzTarget *target = find_fuzz_target(QString::fromLatin1(GetParam()));
    ASSERT_NE(target, nullptr);
    QList<QByteArray> seeds;
    const QDir corpus(QStringLiteral(TRASOMAT_FUZZ_DIR) + QLatin1Char('/') + QString::fromLatin1(GetParam()) +
                      QStringLiteral("/corpus"));
    for (const QString &name : corpus.entryList(QDir::Files, QDir::Name)) {
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        seeds << file.readAll();
    }
    ASSERT_FALSE(seeds.isEmpty());
    std::mt19937 rng(20261213);
    for (int round = 0; round < 400; ++round) {
        const QByteArray input = mutated(seeds[qsizetype(rng() % seeds.size())], rng);
        const FuzzViolation violation = target->check(input);
        ASSERT_FALSE(violation.has_value()) << "round " << round << ": " << violation->toStdString() << "\ninput: "
                                            << input.toHex().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, CostFilesMutation, testing::Values("kosztorys", "biblioteka"));

} // namespace
