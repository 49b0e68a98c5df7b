#include "mainwindow/ui/manhole_list_wiring.h"

#include "annotations/ui/tsumps.h"
#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/state/form1_state.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>

ManholeListWiring::ManholeListWiring(TForm1 &form, QObject *parent)
    : QObject(parent), form_(form), tsumps_(new TtSumps(&form))
{
    connect(form_.action(QStringLiteral("a_Sumps")), &QAction::triggered, this, &ManholeListWiring::open);
    ManholeListServices &s = tsumps_->services;
    s.recompute_manholes = [] {
        przelicz_przeplywy();
        for (std::size_t p = 0; p < odcinki.size(); ++p)
            if (odcinki[p].wezly.size() > 1)
                przelicz(uint16_t(p), false, GridSlot::all());
    };
    s.detach_manhole = [](int i) { odlacz_studzienke(i); };
    s.preview_showing = [] { return Form1.PageControl1.ActivePage == Form1State::Page::ts_DrawingPreview; };
    s.closed = [this] {
        if (aktywny_profil < odcinki.size())
            przelicz(aktywny_profil, false, pozycje_kolumn[LogicalColumn::wez]);
        form_.sync_from_state();
    };
}

void ManholeListWiring::open()
{
    tsumps_->setWindowFlag(Qt::WindowStaysOnTopHint, form_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    tsumps_->exec();
}
