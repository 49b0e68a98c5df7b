/*
 * Starts the Qt application, builds the main window and runs the event loop until it ends,
 * returning its exit code. The user interface, printer and progress bar are registered with the
 * platform layer as pointers to locals of main, so they are set after the window exists and
 * cleared before those locals die.
 */
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/startup/program_state.h"
#include "mainwindow/startup/startup.h"
#include "mainwindow/startup/startup_probe.h"
#include "mainwindow/ui/startup_wiring.h"
#include "mainwindow/ui/tform1.h"
#include "platform/heap.h"
#include "platform/locale.h"
#include "platform/progress.h"
#include "platform/ui/qt_printer.h"
#include "platform/ui/widget_ui.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    platform::prepare_heap_for_large_projects();
    QApplication app(argc, argv);
    QApplication::setApplicationName("trasomat");
    QApplication::setApplicationDisplayName("Trasomat");
    platform::use_system_decimal_separator();
    reset_program_state();
    // Drops the program's own path, leaving the user's arguments.
    const QStringList arguments = QApplication::arguments().mid(1);
    prefetch_command_line_project(arguments);

    TForm1 window;
    StartupProbe::watch_if_asked(&window, opened_project_settling);
    platform::WidgetUi widget_ui(&window);
    widget_ui.set_hint_sink([&window](const QString &text) { window.show_hint(text); });
    platform::set_ui(&widget_ui);
    platform::QtPrinter printer(&window);
    platform::set_printer(&printer);
    platform::set_progress(&window.progress_bar());
    int rc = 0;
    {
        // This scope destroys the startup object while the window and the registered pointers are
        // still valid.
        StartupWiring startup(window, arguments);
        startup.show_window();
        rc = app.exec();
    }
    platform::set_progress(nullptr);
    platform::set_printer(nullptr);
    platform::set_ui(nullptr);
    return rc;
}
