#include "mainwindow/ui/annotation_commands.h"

#include "annotations/crossings_editor.h"
#include "annotations/node_picker.h"
#include "annotations/ui/ttcopy.h"
#include "annotations/ui/ttkolizje.h"
#include "core/model/project_state.h"
#include "core/state/project_modified.h"
#include "mainwindow/grid/node_table.h"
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
    tkolizje_->open_editor();
    form_.set_action_enabled(QStringLiteral("a_ProjectSave"), true);
    shown_again();
}

void AnnotationCommands::a_NodePasteFromExecute()
{
    tcopy_->setResult(QDialog::Rejected);
    tcopy_->pick(aktywny_profil);
    if (tcopy_->result() == QDialog::Accepted) {
        mark_project_modified();
        shown_again();
    }
}

void AnnotationCommands::shown_again()
{
    if (aktywny_profil < odcinki.size())
        odswiez_dane(aktywny_profil, aktywny_profil, true);
    form_.sync_from_state();
}
