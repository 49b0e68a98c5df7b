#include "mainwindow/ui/manhole_list_wiring.h"

#include "annotations/manhole_list.h"
#include "annotations/ui/tsumps.h"
#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "core/state/form1_state.h"
#include "mainwindow/ui/tform1.h"
#include "objects/ui/tobjectprop.h"

#include <QAction>

ManholeListWiring::ManholeListWiring(TForm1 &form, QObject *parent)
    : QObject(parent), form_(form), tsumps_(new TtSumps(&form))
{
    connect(form_.action(QStringLiteral("a_Sumps")), &QAction::triggered, this, &ManholeListWiring::open);
    ManholeListServices &s = tsumps_->services;
    s.customise_templates = [this] { form_.customise_value_list(manhole_template_list); };
    s.edit_manhole = [this](int i) {
        TtObjectProp editor(tsumps_);
        editor.run_project(QStringLiteral("sump"), i);
    };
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
