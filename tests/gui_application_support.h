#pragma once
#include <QGuiApplication>

// Fonts and painting need the application object; a GoogleTest program without one gets
// one for the rest of its run (the tests run on the offscreen platform). It is never
// destroyed: tearing the GUI down among the exit handlers, after statics that hold fonts
// or the font database, crashes the program after its tests have passed.
inline void ensure_gui_application()
{
    static int argc = 1;
    static char name[] = "trasomat_test";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv);
}
