#pragma once
#include "mainwindow/editing/ui/tcols.h"
#include "mainwindow/editing/ui/tnewvalue.h"
#include "mainwindow/printing/ui/tustawienia_wydruku.h"
#include "mainwindow/ui/tform1.h"
#include "objects/ui/tarmatura.h"
#include "objects/ui/tobjectprop.h"
#include "objects/ui/tobjects.h"
#include "objects/ui/tpipesparams.h"
#include "objects/ui/tpipesystem.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>

#include <memory>
#include <vector>

// The windows the program makes when a command needs them: the annotation editors, the
// options, estimate, print, manhole list, statistics, search, profile, node picker and import
// windows (their commands, each dialog closed at once; the print dialog as its command
// makes it when the project has nothing to print) and the object and node-table windows
// (made as their commands make them, on the main window).
// The windows made here live as long as what is returned.
inline std::vector<std::unique_ptr<QWidget>> make_windows_on_demand(TForm1 &form)
{
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    closer.start(10);
    for (const char *command :
         {"a_Crossing", "a_ProtectingTubes", "a_TerrainDescription", "a_CrossSections", "a_Ordinates",
          "a_BoundaryDescription", "a_Configuration", "a_Calculation", "a_Print", "a_Sumps", "a_Statistic",
          "a_SearchNodeProfil", "a_ProfileNew", "a_NodePasteFrom", "mi_Import", "mi_ImportFromDxfFile"})
        if (QAction *a = form.action(QString::fromLatin1(command)))
            a->trigger();
    closer.stop();
    std::vector<std::unique_ptr<QWidget>> made;
    made.emplace_back(std::make_unique<TtObjects>(&form));
    made.emplace_back(std::make_unique<TtObjectProp>(&form));
    made.emplace_back(std::make_unique<TtPipeSystem>(&form));
    made.emplace_back(std::make_unique<TtPipesParams>(&form));
    made.emplace_back(std::make_unique<Ttarmatura>(&form));
    made.emplace_back(std::make_unique<TtNewValue>(&form));
    made.emplace_back(std::make_unique<Ttcols>(&form));
    // A project with nothing to draw (a new one) opens no print dialog: made as the print
    // command makes it.
    if (!form.findChild<Ttustawienia_wydruku *>())
        made.emplace_back(std::make_unique<Ttustawienia_wydruku>(&form));
    return made;
}

// The program's named windows: every top-level widget but menus and Qt's own.
inline std::vector<QWidget *> program_windows()
{
    std::vector<QWidget *> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isWindow() && !qobject_cast<QMenu *>(window) && !window->objectName().isEmpty() &&
            window->windowType() != Qt::Desktop && !window->objectName().startsWith(QLatin1String("qt_")))
            windows.push_back(window);
    return windows;
}
