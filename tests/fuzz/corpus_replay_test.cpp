// Every file of the fuzz corpora (fuzz/<target>/corpus/) through its target's check, in the
// ordinary build: each seed, and each input a fuzzing run found and kept, is a regression
// case, so no sanitizer build is needed to keep what the fuzzing found.
#include "fuzz/checks/fuzz_checks.h"
#include "trasomat_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

void PrintTo(const FuzzTarget &target, std::ostream *out) { *out << target.name; }

namespace {
const QDir fuzz_dir(QStringLiteral(TRASOMAT_FUZZ_DIR));

// Seeds stay small, so that a fuzzing run makes many executions.
constexpr qint64 largest_seed = 8 * 1024;

QFileInfoList corpus_files(const char *target)
{
    return QDir(fuzz_dir.filePath(QLatin1String(target) + QStringLiteral("/corpus")))
        .entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
}

class CorpusReplay : public testing::TestWithParam<FuzzTarget> {};

TEST_P(CorpusReplay, every_corpus_file_keeps_the_properties)
{
    const FuzzTarget &target = GetParam();
    const QFileInfoList files = corpus_files(target.name);
    ASSERT_FALSE(files.isEmpty()) << "no corpus for " << target.name;
    EXPECT_TRUE(QFileInfo::exists(fuzz_dir.filePath(QStringLiteral("%1/%1.dict").arg(QLatin1String(target.name)))))
        << "no dictionary for " << target.name;
    for (const QFileInfo &info : files) {
        SCOPED_TRACE(info.filePath().toStdString());
        EXPECT_LE(info.size(), largest_seed);
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const FuzzViolation violation = target.check(file.readAll());
        EXPECT_FALSE(violation.has_value()) << violation.value_or(QString()).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, testing::ValuesIn(fuzz_targets().begin(), fuzz_targets().end()),
                         [](const testing::TestParamInfo<FuzzTarget> &info) { return std::string(info.param.name); });

// A folder with a corpus and no check would build a target that fuzzes nothing.
TEST(FuzzCorpora, every_corpus_folder_has_a_check)
{
    const QStringList folders = fuzz_dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders) {
        if (QFileInfo::exists(fuzz_dir.filePath(folder + QStringLiteral("/corpus")))) {
            EXPECT_NE(find_fuzz_target(folder), nullptr) << folder.toStdString();
        }
    }
}

} // namespace
