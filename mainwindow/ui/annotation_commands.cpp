#include "mainwindow/ui/annotation_commands.h"

#include "annotations/crossings_editor.h"
#include "annotations/node_picker.h"
#include "annotations/ui/ttcopy.h"
#include "annotations/ui/ttkolizje.h"
#include "core/model/project_state.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/ui/command_step.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>

AnnotationCommands::AnnotationCommands(TForm1 &form, QObject *parent)
    : QObject(parent), form_(form), tkolizje_(new TtkolizjeWindow(tkolizje_edytor, &form)),
      tcopy_(new TtcopyWindow(tcopy, &form))
{
    connect(form_.action(QStringLiteral("a_Crossing")), &QAction::triggered, this, &AnnotationCommands::tb_kolizjeClick);
    connect(form_.action(QStringLiteral("a_NodePasteFrom")), &QAction::triggered, this,
            &AnnotationCommands::a_NodePasteFromExecute);
    connect(tkolizje_, &TtkolizjeWindow::link_requested, this, [this] { tcopy_->pick(aktywny_profil); });
}

void AnnotationCommands::tb_kolizjeClick()
{
    tkolizje_->setWindowFlag(Qt::WindowStaysOnTopHint, form_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    run_as_step(form_, QStringLiteral("a_Crossing"), [this] { tkolizje_->open_editor(); });
    shown_again();
}

void AnnotationCommands::a_NodePasteFromExecute()
{
    tcopy_->setResult(QDialog::Rejected);
    if (run_as_step(form_, QStringLiteral("a_NodePasteFrom"), [this] { tcopy_->pick(aktywny_profil); }))
        shown_again();
}

void AnnotationCommands::shown_again()
{
    if (aktywny_profil < odcinki.size())
        odswiez_dane(aktywny_profil, aktywny_profil, true);
    form_.sync_from_state();
}
