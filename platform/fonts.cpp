#include "platform/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace platform {

namespace {
Fonts *installed = nullptr;
} // namespace

Fonts &fonts()
{
    static DesktopFonts desktop;
    return installed ? *installed : desktop;
}

void set_fonts(Fonts *implementation) { installed = implementation; }

QStringList DesktopFonts::installed_faces() const
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    return QFontDatabase::families();
}

QString DesktopFonts::cad_program_folder() const { return {}; }

} // namespace platform
