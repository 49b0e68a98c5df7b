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
    : QObject(parent), form_(form)
{
    connect(form_.action(QStringLiteral("a_Crossing")), &QAction::triggered, this, &AnnotationCommands::tb_kolizjeClick);
    connect(form_.action(QStringLiteral("a_NodePasteFrom")), &QAction::triggered, this,
            &AnnotationCommands::a_NodePasteFromExecute);
}

// The windows are made when first asked for: a start shows neither.
TtkolizjeWindow &AnnotationCommands::crossings_window()
{
    if (!tkolizje_) {
        tkolizje_ = new TtkolizjeWindow(tkolizje_edytor, &form_);
        connect(tkolizje_, &TtkolizjeWindow::link_requested, this, [this] { node_picker().pick(aktywny_profil); });
    }
    return *tkolizje_;
}

TtcopyWindow &AnnotationCommands::node_picker()
{
    if (!tcopy_)
        tcopy_ = new TtcopyWindow(tcopy, &form_);
    return *tcopy_;
}

void AnnotationCommands::tb_kolizjeClick()
{
    TtkolizjeWindow &window = crossings_window();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, form_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    run_as_step(form_, QStringLiteral("a_Crossing"), [&window] { window.open_editor(); });
    shown_again();
}

void AnnotationCommands::a_NodePasteFromExecute()
{
    TtcopyWindow &picker = node_picker();
    picker.setResult(QDialog::Rejected);
    if (run_as_step(form_, QStringLiteral("a_NodePasteFrom"), [&picker] { picker.pick(aktywny_profil); }))
        shown_again();
}

void AnnotationCommands::shown_again()
{
    if (aktywny_profil < odcinki.size())
        odswiez_dane(aktywny_profil, aktywny_profil, true);
    form_.sync_from_state();
}
