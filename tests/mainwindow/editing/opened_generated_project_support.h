#pragma once
#include <QObject>
#include <QString>

// A generated network of `nodes` nodes in `profiles_per_type` profiles of each network
// type of `types` (generate_project) saved into `folder` and opened from there as the
// user opens a project, its first profile shown in the grid with the grid following the
// records (`mirrors`), no undo steps: most of its values then differ from those computed
// from the others by the rounding of the file, which the recomputation keeps. False where
// the project could not be written or opened.
bool open_generated_project(int nodes, int profiles_per_type, const QString &types, const QString &folder,
                            QObject &mirrors);
