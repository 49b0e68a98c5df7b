#include "mainwindow/ui/print_commands.h"

#include "mainwindow/printing/page_layout.h"
#include "mainwindow/printing/print_job.h"
#include "mainwindow/printing/print_settings_state.h"
#include "mainwindow/printing/ui/tustawienia_wydruku.h"
#include "mainwindow/ui/tform1.h"
#include "platform/printer.h"

#include <QAction>

PrintCommands::PrintCommands(TForm1 &form, QObject *parent)
    : QObject(parent), form_(form), dialog_(new Ttustawienia_wydruku(&form))
{
    pobierz_param_strony();
    connect(form_.action(QStringLiteral("mi_PrinterSetup")), &QAction::triggered, this,
            &PrintCommands::mi_PrinterSetupClick);
}

void PrintCommands::mi_PrinterSetupClick()
{
    platform::printer().setup_dialog();
    pobierz_param_strony();
}

void PrintCommands::print_drawing(DXF_Object &drawing, const std::vector<Entity_List *> &lists)
{
    if (!settings_read_) {
        wczytaj_ustawienia_wydruku();
        settings_read_ = true;
    }
    pobierz_param_strony();
    odswiez_kartki(drawing);
    if (dialog_->run(drawing))
        drukuj_kartki(drawing, lists, tytul_wydruku());
}
