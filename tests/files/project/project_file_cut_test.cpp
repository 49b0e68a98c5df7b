// Project files cut short, as a full disk, a killed copy or a broken download leaves them.
#include "files/project/project_file_test_support.h"
#include "trasomat_paths.h"

#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "files/project/project_file_format.h"
#include "files/project/project_reader.h"
#include "files/project/project_writer.h"
#include "platform/text_file.h"

#include "platform/ini_file.h"

#include <QFile>
#include <QRegularExpression>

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
    void write_bytes(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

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

// A 50 MB one-line file opened as a project used to be read whole, decoded and split before
// it was refused, at a peak memory of 325 MB, while a ".txt" of the same bytes is refused
// after its first 64 KiB. A project file begins with the header of its first section: a
// first line past 65,536 bytes is refused from the first piece of the file.
TEST_F(CutFileTest, AFileWhoseFirstLineRunsPast64KiBIsRefusedFromItsFirstPiece)
{
    const QByteArray project = (written_lines().join("\r\n") + "\r\n").toUtf8();
    const struct {
        const char *what;
        QByteArray head;
        qsizetype size; // the file's size: the rest, after the head, is a hole of zeros
        bool refused_for_its_first_line;
    } cases[] = {
        {"a 64 MB line", QByteArray(65537, 'a'), 64 << 20, true},
        {"a first line one byte too long", QByteArray(65537, ';') + "\r\n" + project, 0, true},
        {"a byte-order mark and a long line", "\xEF\xBB\xBF" + QByteArray(65537, '7'), 0, true},
        {"a first line of 65,536 bytes", QByteArray(65536, ';') + "\r\n" + project, 0, false},
        {"a project", project, 0, false},
    };
    const QString message = "wiersz dłuższy niż 65536 bajtów";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(path("long.trs"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.head), c.head.size());
        if (c.size > 0)
            ASSERT_TRUE(file.resize(c.size));
        file.close();
        ui_.fake.messages.clear();
        ReadOutcome outcome = ReadOutcome::clean;
        const auto read = read_project_file(path("long.trs"), &outcome);
        const QStringList errors = ui_.fake.texts("error");
        EXPECT_EQ(!errors.isEmpty() && errors.front().contains(message), c.refused_for_its_first_line)
            << errors.join('\n').left(300).toStdString();
        if (c.refused_for_its_first_line) {
            EXPECT_FALSE(read.has_value());
            EXPECT_EQ(outcome, ReadOutcome::refused);
            EXPECT_FALSE(read_project_bytes(c.head, "long.trs").has_value());
        } else {
            EXPECT_TRUE(read.has_value());
        }
    }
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

// A file cut before its settings block begins as a project ("[p0]", often after a
// byte-order mark) and used to be refused as "no project file" ("brak sekcji [format]"),
// which sent the user the wrong way. It is refused as cut short, naming the backup copy
// when there is one.
TEST_F(CutFileTest, AFileCutBeforeItsSettingsIsSaidToBeCutShort)
{
    ProjectShape shape;
    shape.nodes = 200;
    generate_project(shape);
    const QByteArray bytes = project_file_bytes(written_lines());
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF[p0]"));
    const qsizetype format_at = bytes.indexOf("\r\n[format]\r\n");
    ASSERT_GT(format_at, 0);
    write_bytes("cut.trs.bak", bytes);
    int cuts = 0;
    for (const qsizetype at : cut_points(bytes.left(format_at + 2), 20)) {
        if (at < 8) // no whole "[p0]" line yet: no project
            continue;
        SCOPED_TRACE(testing::Message() << "cut at byte " << at);
        write_bytes("cut.trs", bytes.left(at));
        ui_.fake.messages.clear();
        ReadOutcome outcome = ReadOutcome::clean;
        EXPECT_FALSE(read_project_file(path("cut.trs"), &outcome).has_value());
        EXPECT_EQ(outcome, ReadOutcome::refused);
        const QStringList errors = ui_.fake.texts("error");
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains("urywa się przed ustawieniami projektu")) << errors[0].toStdString();
        EXPECT_FALSE(errors[0].contains("To nie jest plik projektu"));
        EXPECT_TRUE(errors[0].contains("cut.trs.bak"));
        ++cuts;
    }
    EXPECT_GT(cuts, 50);
    // Without a backup copy the message names none.
    QFile::remove(path("cut.trs.bak"));
    write_bytes("cut.trs", bytes.left(format_at + 2));
    ui_.fake.messages.clear();
    EXPECT_FALSE(read_project_file(path("cut.trs")).has_value());
    ASSERT_EQ(ui_.fake.texts("error").size(), 1);
    EXPECT_TRUE(ui_.fake.texts("error")[0].contains("urywa się przed ustawieniami projektu"));
    EXPECT_FALSE(ui_.fake.texts("error")[0].contains(".bak"));
}

// Bytes that are no UTF-8 in a file that says it is UTF-8 became U+FFFD without a word,
// and the next save wrote the replacement characters over the original bytes. The reading
// warns and names the line of the first such byte.
TEST_F(CutFileTest, InvalidUtf8InAUtf8FileIsReportedWithItsLine)
{
    const QByteArray head = "\xEF\xBB\xBF[p0]\r\nnazwa=Łąka\r\nwiersze=4\r\n";
    const QByteArray tail = "[format]\r\nutf=1\r\n";
    const struct {
        const char *what;
        QByteArray bytes;
        int line; // 0: no warning
    } cases[] = {
        {"Polish letters", head + "wez=Ść¤Ź¤\r\n" + tail, 0},
        {"a stray byte", head + "wez=A\xB3¤B¤\r\n" + tail, 4},
        {"a cut sequence", head + "wez=A\xC5¤B¤\r\n" + tail, 4},
        {"an overlong form", head + "wez=A¤B\xC0\xAF¤\r\n" + tail, 4},
        {"a surrogate", head + "wez=A¤B¤\r\n[sumps]\r\nx=\xED\xA0\x80\r\n" + tail, 6},
        {"LF line ends", QByteArray("[p0]\nwiersze=4\nwez=A¤B¤\n\n\xFF\n[format]\nutf=1\n"), 5},
        {"no mark, utf=1", QByteArray("[p0]\r\nwiersze=4\r\nwez=A\x80¤B¤\r\n[format]\r\nutf=1\r\n"), 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ProjectReadLog log(QStringLiteral("bad.trs"));
        const auto project = read_project_text(ProjectFileText::from_bytes(c.bytes), log);
        ASSERT_TRUE(project.has_value());
        if (c.line == 0) {
            EXPECT_EQ(log.outcome(), ReadOutcome::clean) << log.problems().join('\n').toStdString();
            continue;
        }
        EXPECT_EQ(log.outcome(), ReadOutcome::with_problems);
        ASSERT_EQ(log.problems().size(), 1);
        EXPECT_TRUE(log.problems()[0].contains(QStringLiteral("linia %1: ").arg(c.line))) << log.problems()[0].toStdString();
        EXPECT_TRUE(log.problems()[0].contains("UTF-8"));
    }
    // An ANSI file holds any byte.
    ProjectReadLog ansi_log(QStringLiteral("ansi.trs"));
    ASSERT_TRUE(read_project_text(ProjectFileText::from_bytes("[p0]\r\nnazwa=\xA3\xB9ka\r\n[format]\r\n"), ansi_log));
    EXPECT_EQ(ansi_log.outcome(), ReadOutcome::clean);
}

// The opening takes the project's own settings from the text it has read instead of
// reading and parsing the whole file a second time: the block holds every section of the
// file but the profiles', as the settings reader parses them.
TEST_F(CutFileTest, TheSettingsBlockIsTheFileWithoutItsProfiles)
{
    ProjectShape shape;
    shape.nodes = 300;
    generate_project(shape);
    const QByteArray bytes = project_file_bytes(written_lines());
    ProjectReadLog log(QStringLiteral("whole.trs"));
    const auto project = read_project_text(ProjectFileText::from_bytes(bytes), log);
    ASSERT_TRUE(project.has_value());
    const platform::IniFile whole = platform::parse_ini_bytes(bytes);
    const platform::IniFile &block = project->settings_block;
    EXPECT_TRUE(block.exists);
    EXPECT_EQ(block.encoding, whole.encoding);
    std::vector<platform::IniDocument::Section> expected;
    for (const auto &section : whole.document.sections())
        if (!QRegularExpression("^p\\d+$").match(section.name).hasMatch())
            expected.push_back(section);
    EXPECT_EQ(block.document.sections(), expected);
    EXPECT_TRUE(block.document.has_section("format"));
    EXPECT_TRUE(block.document.has_section("inne"));
    EXPECT_FALSE(block.document.has_section("p0"));
}
