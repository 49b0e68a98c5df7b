#include "mainwindow/ui/command_step.h"

#include "annotations/crossing_clearance.h"
#include "core/model/project_state.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "files/project/project_step.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>
#include <QRegularExpression>

QString command_caption(const TForm1 &form, const QString &name)
{
    const QAction *a = form.action(name);
    QString caption = a ? a->text() : name;
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return caption.trimmed();
}

bool run_as_step(const TForm1 &form, const QString &name, const std::function<void()> &command)
{
    ProjectStep step(command_caption(form, name));
    command();
    przelicz_przeplywy();
    if (aktywny_profil < odcinki.size())
        przelicz(aktywny_profil, true, GridSlot::all());
    odswiez_polaczenia_kolizji();
    return step.record();
}
