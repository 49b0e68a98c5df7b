/*
 * Answers font questions from Qt's font database and from the output of fc-list, through one
 * replaceable object that fonts() hands out.
 */
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>

#include <algorithm>

namespace platform {

namespace {
Fonts *installed_fonts = nullptr;
} // namespace

Fonts &fonts()
{
    static DesktopFonts desktop;
    return installed_fonts ? *installed_fonts : desktop;
}

void set_fonts(Fonts *implementation) { installed_fonts = implementation; }

QStringList DesktopFonts::installed_faces() const
{
    // A plain QCoreApplication, or no application at all, fails this cast.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    return QFontDatabase::families();
}

QString DesktopFonts::cad_program_folder() const { return {}; }

QList<QPair<QString, QString>> DesktopFonts::font_files() const
{
    QProcess process;
    process.start(QStringLiteral("fc-list"), {QStringLiteral("--format"), QStringLiteral("%{fullname[0]}\t%{file}\n")});
    // Blocks the caller for up to five seconds; a program that cannot be started ends here as
    // well.
    if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        return {};
    }
    QList<QPair<QString, QString>> files;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Drops faces without a name and the empty piece after the last line break.
        if (tab > 0)
            files.append({line.left(tab), QFileInfo(line.mid(tab + 1)).fileName()});
    }
    // Pairs compare by face name first, then by file name.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace platform
