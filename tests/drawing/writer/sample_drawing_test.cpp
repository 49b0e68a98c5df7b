// The drawing of the sample project in each of the three views: a file other programs
// read, with the project's profiles laid out side by side and the crossing circle defined.
#include "writer_test_support.h"
#include "trasomat_paths.h"

#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "files/open_save/project_open.h"

using namespace writer_test;

// Opens a temporary copy of the sample, then writes and checks one drawing per preview view. A
// second writer, made under the profile view, is then asked for each profile's horizontal offset,
// which must not decrease in project order.
TEST_F(WriterTest, SampleProjectDrawsInEveryView)
{
    katalog_konfiguracji = dir.path() + QLatin1Char('/');
    const QString copy = dir.filePath("osiedle.trs");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs", copy));
    // QFile::copy carries the source's permissions over, so a read-only sample would give a
    // read-only copy.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(otworz(copy));
    ASSERT_GT(odcinki.size(), 1u);

    for (auto view : {Form1State::PreviewButton::tb_PreviewProfile, Form1State::PreviewButton::tb_PreviewScheme,
                      Form1State::PreviewButton::tb_PreviewCrossSection}) {
        SCOPED_TRACE(int(view));
        Form1.press_preview_button(view);
        const QStringList lines = write();
        const QStringList blocks = section(lines, "BLOCKS");
        EXPECT_EQ(blocks.count("KOLIZJA"), 2) << "its name and its description, once";
        expect_valid();
    }
    // The loop ends in the cross-section view, so the profile view is pressed again before the
    // layout is probed.
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewProfile);
    drawing_request.odstep_profili = 15;
    write();
    DXF_Writer layout(path(QStringLiteral("probe.dxf")), program_drawing_inputs(Form1));
    layout.write_header();
    layout.porzuc();
    // Starting at -1 lets a first offset of 0 pass; afterwards 0, 120, 120 passes but 0, 120, 90
    // fails.
    double previous = -1;
    for (const odcinek &o : odcinki)
        if (!o.wezly.empty()) {
            EXPECT_GE(layout.run.przesuniecie_x(o), previous);
            previous = layout.run.przesuniecie_x(o);
        }
}
