// The floor of start-up: a bare Qt Widgets main window with a menu bar, shown as the
// program shows its own, that tells its first paint as the program does (StartupProbe) and
// ends. bench/startup_process_bench starts it beside the program, in the same run.
#include "mainwindow/startup/startup_probe.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char *title : {"Plik", "Edycja", "Widok", "Pomoc"})
        window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("…"));
    window.setCentralWidget(new QLabel(QStringLiteral("Trasomat")));
    StartupProbe::watch_if_asked(&window);
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
