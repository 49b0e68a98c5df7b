// A drawing owes nothing to what the process drew before it: each drawing of a series made
// one after another in one process (three projects in three views, with their labels and
// with every label on), the program's state
// reset between them, comes out as the same drawing made in a fresh process (this test program started again for that one
// drawing). What a writer kept from one run for the next (a file-static cache, a font
// left set) would carry one drawing's values into the next, which no reset of the
// program's state reaches.
#include "writer_test_support.h"

#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "files/open_save/project_open.h"
#include "files/options/settings_general_labels.h"
#include "files/settings/format/settings_block.h"
#include "platform/file_write_layer.h"
#include "platform/ini_document.h"

#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <vector>

using namespace writer_test;

namespace {

using PB = Form1State::PreviewButton;

// Set in the environment of the program started for one drawing: "<view>|<labels>|<project
// file>|<file of the drawing's bytes>".
constexpr const char *alone_variable = "TRASOMAT_DRAWING_ALONE";

// Every switch of the sheet's labels on (the keys of the options' labels table that hold
// "0" or "1"), so that a drawing draws what each adds.
void every_label_on()
{
    const SettingsBlock labels = inne_labels_block();
    const platform::IniDocument none = platform::IniDocument::parse(QString());
    SettingsReadContext context(none, SettingsMode::opcje, QString(), QStringLiteral("polski"));
    for (const SettingsKey &key : labels.keys) {
        if (!key.read || !key.write || (key.write() != QLatin1String("0") && key.write() != QLatin1String("1")))
            continue;
        SettingsKeyValue on(QStringLiteral("1"), context, labels.section, key.key);
        key.read(on);
    }
}

class FreshProcessRuns : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        // The drawings here are the sample's and a generated project's, held against their
        // golden bytes by the tests that draw them; these are compared between processes.
        platform::set_file_write_layer(nullptr);
    }

    // The drawing of `project` in `view`, made as the program makes it for a CAD program,
    // in the program as it starts, with the labels as the project has them or all on.
    QByteArray drawing_of(const QString &project, PB view, bool labels_on)
    {
        WriterTest::SetUp();
        platform::set_file_write_layer(nullptr);
        katalog_konfiguracji = dir.path() + QLatin1Char('/');
        EXPECT_TRUE(otworz(project));
        if (labels_on)
            every_label_on();
        return drawing_for_cad(dir, view);
    }
};

TEST_F(FreshProcessRuns, EachDrawingOfASeriesComesOutAsInAFreshProcess)
{
    if (const char *alone = std::getenv(alone_variable)) {
        // The program started for one drawing: it makes that one and nothing else.
        const QStringList fields = QString::fromLocal8Bit(alone).split(QLatin1Char('|'));
        ASSERT_EQ(fields.size(), 4);
        const QByteArray bytes = drawing_of(fields[2], PB(fields[0].toInt()), fields[1] == QLatin1String("1"));
        QFile out(fields[3]);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
        return;
    }

    const QString sample = dir.filePath(QStringLiteral("osiedle.trs"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs", sample));
    QFile::setPermissions(sample, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString generated = dir.filePath(QStringLiteral("generated.trs"));
    ASSERT_TRUE(write_generated_project(240, generated));
    const QString drainage = dir.filePath(QStringLiteral("drainage_field.trs"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRASOMAT_TEST_DATA) + "/projects/drainage_field.trs", drainage));
    QFile::setPermissions(drainage, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    struct Drawing {
        QString project;
        PB view;
        bool labels_on;
        QByteArray bytes;
    };
    std::vector<Drawing> series;
    for (const PB view : {PB::tb_PreviewProfile, PB::tb_PreviewScheme, PB::tb_PreviewCrossSection})
        for (const bool labels_on : {false, true})
            for (const QString &project : {sample, generated, drainage})
                series.push_back({project, view, labels_on, {}});
    for (Drawing &d : series)
        d.bytes = drawing_of(d.project, d.view, d.labels_on);

    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString filter = QStringLiteral("--gtest_filter=FreshProcessRuns.EachDrawingOfASeriesComesOutAsInAFreshProcess");
    for (size_t i = 0; i < series.size(); ++i) {
        const Drawing &d = series[i];
        SCOPED_TRACE(testing::Message() << "drawing " << i + 1 << " of the series: "
                                        << QFileInfo(d.project).fileName().toStdString() << ", view "
                                        << int(d.view) << (d.labels_on ? ", every label on" : ""));
        ASSERT_TRUE(d.bytes.contains("ENTITIES")) << "the drawing is made";
        const QString out = dir.filePath(QStringLiteral("alone%1.bytes").arg(i));
        qputenv(alone_variable,
                QStringLiteral("%1|%2|%3|%4").arg(int(d.view)).arg(int(d.labels_on)).arg(d.project, out).toLocal8Bit());
        const external_tools::CheckerRun run = external_tools::run_program(self, {filter}, 600);
        qunsetenv(alone_variable);
        ASSERT_TRUE(run.accepted()) << run.message();
        QFile alone(out);
        ASSERT_TRUE(alone.open(QIODevice::ReadOnly));
        EXPECT_TRUE(same_drawing(d.bytes, alone.readAll(), "in a fresh process"));
    }
}

} // namespace
