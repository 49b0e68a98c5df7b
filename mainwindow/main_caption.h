#pragma once
#include <QString>

// The main window's caption: "___title___" for an untitled project, else
// "___title___ - name" with the project file's name without its folder.
QString main_window_caption(const QString &title, const QString &project_file);
