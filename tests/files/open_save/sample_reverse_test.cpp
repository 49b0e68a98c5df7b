// Reversing each profile of the sample project twice gives back the project. The storm
// sewer "Kanał deszczowy D1" ends in a settling tank "OS1" on its second-to-last node,
// which a second reversal used to leave on the last node.
#include "files/open_save/open_save_test_support.h"
#include "trasomat_paths.h"

#include "core/model/project_state.h"
#include "core/model/record_compare_support.h"
#include "core/profile_ops/profile_reverse.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lengths.h"
#include "files/open_save/project_open.h"

#include <QFile>

namespace {

const QString sample_project = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs";

// The recomputation sets the deflection angle of the first and inner nodes only, so the
// last node keeps whatever angle it brought along.
ProjectSnapshot without_end_angles()
{
    ProjectSnapshot s{odcinki, biezacy_projekt};
    for (odcinek &o : s.odcinki)
        if (!o.wezly.empty())
            o.wezly.back().kat = 0.0;
    return s;
}

class SampleReverseTest : public OpenSaveTest {};

TEST_F(SampleReverseTest, ReversingEveryProfileTwiceGivesBackTheSample)
{
    QFile::copy(sample_project, path("osiedle.trs"));
    QFile::setPermissions(path("osiedle.trs"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(otworz(path("osiedle.trs")));
    bool has_tank = false;
    for (const odcinek &o : odcinki)
        for (const wezel &w : o.wezly)
            has_tank = has_tank || w.obiekt == u"osadnik";
    ASSERT_TRUE(has_tank);
    // Opening recomputes the shown profile only; a reversal recomputes the one reversed.
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        przelicz(uint16_t(p), false, GridSlot::all());
        odswiez_odl(uint16_t(p), u'a');
    }
    const ProjectSnapshot before = without_end_angles();
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        SCOPED_TRACE(odcinki[p].nazwa.toStdString());
        odwroc_kolejnosc(uint16_t(p));
        odwroc_kolejnosc(uint16_t(p));
        const RecordDiff diff = project_differences(before, without_end_angles(), 1e-6);
        EXPECT_TRUE(diff.empty()) << diff.report().toStdString();
    }
}

} // namespace
