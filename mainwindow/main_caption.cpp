#include "mainwindow/main_caption.h"

#include <algorithm>

QString main_window_caption(const QString &title, const QString &project_file)
{
    const QString framed = QStringLiteral("___%1___").arg(title);
    if (project_file.isEmpty())
        return framed;
    // Both separators: a project path may come from the settings of another system.
    const qsizetype cut = std::max(project_file.lastIndexOf('/'), project_file.lastIndexOf('\\'));
    return framed + QStringLiteral(" - ") + project_file.mid(cut + 1);
}
