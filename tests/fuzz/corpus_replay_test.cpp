// Every file of the fuzz corpora (fuzz/<target>/corpus/) through its target's check, in the
// ordinary build: each seed, and each input a fuzzing run found and kept, is a regression
// case, so no sanitizer build is needed to keep what the fuzzing found.
#include "fuzz/checks/fuzz_checks.h"
#include "trasomat_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <optional>
#include <string>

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

// A dictionary line as libFuzzer reads it: blank, a "#" comment, or an optional name and a
// quoted value whose only escapes are \\, \" and \xHH. libFuzzer stops at a line it does
// not know ("\r\n" once stopped the info-table target at once); the message names it.
std::optional<std::string> dictionary_line_fault(const std::string &line)
{
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] == '#')
        return std::nullopt;
    const std::size_t open = line.find('"', at);
    if (open == std::string::npos || line.back() != '"' || open + 1 >= line.size())
        return "no quoted value";
    for (std::size_t i = at; i < open; ++i)
        if (!(std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '_' || line[i] == '@' ||
              (line[i] == '=' && i + 1 == open)))
            return "a name that is no word";
    for (std::size_t i = open + 1; i + 1 < line.size(); ++i) {
        if (line[i] == '"')
            return "an unescaped quote inside the value";
        if (line[i] != '\\')
            continue;
        const char next = i + 2 < line.size() ? line[i + 1] : '\0';
        if (next == '\\' || next == '"') {
            ++i;
        } else if (next == 'x' && i + 3 < line.size() - 1 && std::isxdigit(static_cast<unsigned char>(line[i + 2])) &&
                   std::isxdigit(static_cast<unsigned char>(line[i + 3]))) {
            i += 3;
        } else {
            return std::string("an escape libFuzzer does not know: \\") + next;
        }
    }
    return std::nullopt;
}

TEST(FuzzCorpora, every_dictionary_line_is_one_libfuzzer_reads)
{
    EXPECT_EQ(dictionary_line_fault("\"\\r\\n\""), "an escape libFuzzer does not know: \\r");
    EXPECT_FALSE(dictionary_line_fault("kw1=\"\\x0d\\x0a\""));
    for (const FuzzTarget &target : fuzz_targets()) {
        QFile file(fuzz_dir.filePath(QStringLiteral("%1/%1.dict").arg(QLatin1String(target.name))));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << target.name;
        int number = 0;
        for (QByteArray line : file.readAll().split('\n')) {
            ++number;
            if (line.endsWith('\r'))
                line.chop(1);
            if (const auto fault = dictionary_line_fault(line.toStdString()))
                ADD_FAILURE() << target.name << ".dict line " << number << ": " << *fault << ": " << line.toStdString();
        }
    }
}

} // namespace
