#pragma once
#include <QGuiApplication>

#include <optional>

// Fonts and painting need the application object; a GoogleTest program without one gets
// one for the rest of its run (the tests run on the offscreen platform).
inline void ensure_gui_application()
{
    static int argc = 1;
    static char name[] = "trasomat_test";
    static char *argv[] = {name, nullptr};
    static std::optional<QGuiApplication> app;
    if (!QCoreApplication::instance())
        app.emplace(argc, argv);
}
