#include "mainwindow/ui/print_commands.h"

#include "core/helpers/lang_texts.h"
#include "core/state/form1_state.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/printing/page_layout.h"
#include "mainwindow/printing/print_job.h"
#include "mainwindow/printing/print_settings_state.h"
#include "mainwindow/printing/ui/tustawienia_wydruku.h"
#include "mainwindow/ui/main_window_commands.h"
#include "platform/printer.h"
#include "platform/ui.h"

#include <QAction>

PrintCommands::PrintCommands(MainWindowCommands &commands, QObject *parent)
    : QObject(parent), commands_(commands)
{
    connect(commands_.action(QStringLiteral("a_Print")), &QAction::triggered, this, &PrintCommands::sb_printClick);
    connect(commands_.action(QStringLiteral("mi_PrinterSetup")), &QAction::triggered, this,
            &PrintCommands::mi_PrinterSetupClick);
}

// The dialog and the printer's page take a good part of a start to make (Qt loads the
// system's print support for them), and most runs never print.
Ttustawienia_wydruku &PrintCommands::dialog()
{
    if (!dialog_)
        dialog_ = new Ttustawienia_wydruku(&commands_.main_window());
    return *dialog_;
}

void PrintCommands::sb_printClick()
{
    DrawMakeContext context;
    context.profile_view = Form1.tb_PreviewProfile.Down;
    context.page_width_mm = printer_sheet_width_mm();
    draw_make(QStringLiteral("print"), context);
    if (!wgraj_rysunek() || !Form1Drawing.DXF_main)
        return;
    // A drawing with nothing in it (a new project's) has no pages to choose from.
    if (!drawing_has_extents()) {
        platform::ui().notice(read_lang_msg(QStringLiteral("msg_NothingToPrint"),
                                            QStringLiteral("Rysunek jest pusty: nie ma nic do wydruku.")));
        return;
    }
    // The page layout works on the drawing's extents; those of the window are the read
    // drawing's, and the widening of printing stays in them until the next read-back.
    DXF_Object &drawing = *Form1Drawing.DXF_main;
    drawing.emin = Form1Drawing.emin;
    drawing.emax = Form1Drawing.emax;
    print_drawing(drawing, Form1Drawing.selection.entity_lists);
    Form1Drawing.emin = drawing.emin;
    Form1Drawing.emax = drawing.emax;
}

void PrintCommands::mi_PrinterSetupClick()
{
    if (platform::printer().setup_dialog())
        tustawienia_wydruku.paper_chosen = true;
    pobierz_param_strony();
}

void PrintCommands::print_drawing(DXF_Object &drawing, const std::vector<Entity_List *> &lists)
{
    if (!settings_read_) {
        wczytaj_ustawienia_wydruku();
        settings_read_ = true;
    }
    pobierz_param_strony();
    lay_out_print_pages(drawing);
    if (dialog().run(drawing, lists))
        drukuj_kartki(drawing, lists, tytul_wydruku());
}
