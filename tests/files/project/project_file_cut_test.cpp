// Project files cut short, as a full disk, a killed copy or a broken download leaves them.
#include "files/project/project_file_test_support.h"
#include "trasomat_paths.h"

#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "files/project/project_file_format.h"
#include "files/project/project_reader.h"
#include "files/project/project_writer.h"
#include "platform/text_file.h"

#include <QFile>

namespace {

QByteArray sample_bytes()
{
    const QString path = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs";
    return platform::read_file_bytes(path).value_or(QByteArray());
}

// Every line end, and `inside` points spread over the file that are not line ends.
std::vector<qsizetype> cut_points(const QByteArray &bytes, int inside)
{
    std::vector<qsizetype> points;
    std::vector<qsizetype> within;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i > 0 && bytes.at(i - 1) == '\n')
            points.push_back(i);
        else
            within.push_back(i);
    }
    for (int k = 0; k < inside; ++k)
        points.push_back(within[size_t(k) * within.size() / size_t(inside)]);
    return points;
}

class CutFileTest : public ProjectFileTest {
protected:
    // Each cut of `bytes` is refused, read with the warning that it is cut short, or
    // read back as the very project of the whole file.
    void expect_every_cut_reported_or_whole(const QByteArray &bytes)
    {
        ProjectReadLog whole_log(QStringLiteral("whole.trs"));
        auto whole = read_project_text(ProjectFileText::from_bytes(bytes), whole_log);
        ASSERT_TRUE(whole.has_value());
        ASSERT_EQ(whole_log.outcome(), ReadOutcome::clean) << whole_log.problems().join('\n').toStdString();
        const QStringList expected = written_lines_of(*whole);
        int reported = 0;
        for (const qsizetype at : cut_points(bytes, 50)) {
            SCOPED_TRACE(testing::Message() << "cut at byte " << at << " of " << bytes.size());
            ProjectReadLog log(QStringLiteral("cut.trs"));
            auto project = read_project_text(ProjectFileText::from_bytes(bytes.left(at)), log);
            if (log.outcome() == ReadOutcome::refused || log.outcome() == ReadOutcome::cut_short) {
                ASSERT_EQ(project.has_value(), log.outcome() == ReadOutcome::cut_short);
                ++reported;
                continue;
            }
            ASSERT_TRUE(project.has_value());
            ASSERT_EQ(written_lines_of(*project), expected);
        }
        EXPECT_GT(reported, 50);
    }
};

} // namespace

// A cut project used to read "OK" as whatever its first part held ("osiedle.trs" cut at
// byte 336 of 13,479 gave 10 of 39 nodes, without a word), and an empty file or any
// other file opened as an empty project.
TEST_F(CutFileTest, EveryCutOfTheSampleIsReportedOrReadsAsTheWholeProject)
{
    const QByteArray bytes = sample_bytes();
    ASSERT_FALSE(bytes.isEmpty());
    expect_every_cut_reported_or_whole(bytes);
}

TEST_F(CutFileTest, EveryCutOfAGeneratedProjectIsReportedOrReadsAsTheWholeProject)
{
    ProjectShape shape;
    shape.nodes = 300;
    generate_project(shape);
    expect_every_cut_reported_or_whole(project_file_bytes(written_lines()));
}

// A file that ends in the middle of a line, or that announces its end line and lacks it,
// is read as far as it goes and said to be cut short; one that is no project is refused.
TEST_F(CutFileTest, TheShapeOfAFileTellsAProjectFromOtherFiles)
{
    const QString rows = "[p0]\r\nwiersze=4\r\n";
    const QString nodes = "wez=A¤B¤\r\n";
    const struct {
        const char *what;
        QString text;
        ReadOutcome outcome;
    } cases[] = {
        {"empty", "", ReadOutcome::refused},
        {"another text", "Lorem ipsum\r\ndolor sit amet\r\n", ReadOutcome::refused},
        {"no [format]", rows + nodes, ReadOutcome::refused},
        {"no profile", "[sumps]\r\n[format]\r\nutf=1\r\n", ReadOutcome::refused},
        {"nodes declared without their lines", rows + "[format]\r\nutf=1\r\n", ReadOutcome::refused},
        {"older file, whole", rows + nodes + "[format]\r\nutf=1\r\n", ReadOutcome::clean},
        {"ends inside a line", rows + nodes + "[format]\r\nutf=1", ReadOutcome::cut_short},
        {"end line announced and missing", "[p0]\r\nends_with=[end_of_file]\r\n" + nodes + "[format]\r\n",
         ReadOutcome::cut_short},
        {"end line announced and there", "[p0]\r\nends_with=[end_of_file]\r\n[format]\r\n[end_of_file]\r\n",
         ReadOutcome::clean},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto project = read_text(c.text);
        EXPECT_EQ(log_.outcome(), c.outcome);
        EXPECT_EQ(project.has_value(), c.outcome != ReadOutcome::refused);
    }
    ASSERT_TRUE(read_text(written_lines().join("\r\n") + "\r\n").has_value());
    EXPECT_EQ(log_.outcome(), ReadOutcome::clean);
}

// One bad value went whole into the warning: a 50 MB line of digits gave a 52-million
// character message. The warning lists the first problems, each cut short, and counts
// the rest.
TEST_F(CutFileTest, TheWarningOfManyOrLongBadValuesStaysShort)
{
    QStringList lines = {"[p0]", "wiersze=202", "ter=" + QString(1000000, QChar('7')) + QChar(0x00A4)};
    QString cells;
    for (int i = 0; i < 200; ++i)
        cells += QString(500, QChar('x')) + QChar(0x00A4);
    lines << "dno=" + cells << "[format]";
    write_text("long.trs", lines.join("\r\n") + "\r\n");
    ASSERT_TRUE(read_project_file(path("long.trs")).has_value());
    const QStringList warnings = ui_.fake.texts("warning");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_LT(warnings[0].size(), 8000);
    EXPECT_TRUE(warnings[0].contains("Dalszych błędów: 181"));
    EXPECT_TRUE(warnings[0].contains(QString(20, QChar('7')) + QChar(0x2026)));
}
