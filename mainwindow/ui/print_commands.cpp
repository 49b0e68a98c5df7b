#include "mainwindow/ui/print_commands.h"

#include "core/helpers/lang_texts.h"
#include "core/state/form1_state.h"
#include "files/widgets/ui/after_event.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/drawing/drawing_apart.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/printing/page_layout.h"
#include "mainwindow/printing/print_job.h"
#include "mainwindow/printing/print_settings_state.h"
#include "mainwindow/printing/ui/tustawienia_wydruku.h"
#include "mainwindow/ui/drawing_run_window.h"
#include "mainwindow/ui/main_window_commands.h"
#include "platform/printer.h"
#include "platform/ui.h"

#include <QAction>

#include <optional>

PrintCommands::PrintCommands(MainWindowCommands &commands, std::function<void()> end_open_edits, QObject *parent)
    : QObject(parent), commands_(commands), end_open_edits_(std::move(end_open_edits))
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

PrintCommands::PrintDrawing PrintCommands::make_drawing_for_printing()
{
    DrawMakeContext context;
    context.profile_view = Form1.tb_PreviewProfile.Down;
    context.page_width_mm = printer_sheet_width_mm();
    DrawingApart run(QStringLiteral("print"), context, drawing_run_nodes_per_part);
    PrintDrawing outcome = PrintDrawing::none;
    bool laid_out = false;
    const DrawingRunTexts texts{
        read_lang_msg(QStringLiteral("d_Printing"), QStringLiteral("Drukowanie")),
        read_lang_msg(QStringLiteral("msg_PrintDrawingMade"), QString::fromUtf8("Przygotowanie rysunku do wydruku…"))};
    // The drawing made, the pages are laid out in parts in the same window: the paper
    // choice one paper at a time, then the page grid.
    const bool whole = run_drawing_apart(commands_.main_window(), run, texts, [&]() -> std::optional<platform::WorkSteps> {
        if (!run.made() || !Form1Drawing.DXF_main)
            return std::nullopt;
        // A drawing with nothing in it (a new project's) has no pages to lay out.
        if (!drawing_has_extents()) {
            outcome = PrintDrawing::empty;
            return std::nullopt;
        }
        if (!settings_read_) {
            wczytaj_ustawienia_wydruku();
            settings_read_ = true;
        }
        pobierz_param_strony();
        // The page layout works on the drawing's extents; those of the window are the
        // read drawing's, and the widening of printing stays in them until the next
        // read-back.
        Form1Drawing.DXF_main->emin = Form1Drawing.emin;
        Form1Drawing.DXF_main->emax = Form1Drawing.emax;
        laid_out = true;
        return lay_out_print_pages_steps(*Form1Drawing.DXF_main);
    });
    if (whole && laid_out)
        outcome = PrintDrawing::laid_out;
    return outcome;
}

void PrintCommands::sb_printClick()
{
    // Ctrl+P again while a drawing is made for printing starts no second one.
    if (making_drawing_)
        return;
    // The value typed into a cell is drawn and kept: its editor would commit it once the
    // drawing's window takes the focus, into the project the drawing then puts its copy
    // back over.
    if (end_open_edits_)
        end_open_edits_();
    making_drawing_ = true;
    const MainDrawingHeld drawing_held;
    const AfterEventJobsHeld jobs_held;
    const PrintDrawing made = make_drawing_for_printing();
    making_drawing_ = false;
    if (made == PrintDrawing::laid_out) {
        DXF_Object &drawing = *Form1Drawing.DXF_main;
        const std::vector<Entity_List *> &lists = Form1Drawing.selection.entity_lists;
        if (dialog().run(drawing, lists))
            drukuj_kartki(drawing, lists, tytul_wydruku());
        Form1Drawing.emin = drawing.emin;
        Form1Drawing.emax = drawing.emax;
        return;
    }
    // A drawing with nothing in it (a new project's) has no pages to choose from.
    if (made == PrintDrawing::empty)
        platform::ui().notice(read_lang_msg(QStringLiteral("msg_NothingToPrint"),
                                            QStringLiteral("Rysunek jest pusty: nie ma nic do wydruku.")));
}

void PrintCommands::mi_PrinterSetupClick()
{
    if (platform::printer().setup_dialog())
        tustawienia_wydruku.paper_chosen = true;
    pobierz_param_strony();
}
