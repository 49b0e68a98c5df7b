/*
 * Supplies the blank project and moves a finished reading into the globals of the open project,
 * where profile 0 becomes active.
 */
#include "files/project/project_file.h"

#include "core/model/project_state.h"
#include "core/state/folders.h"

QStringList info_table_lines;

LoadedProject empty_loaded_project()
{
    LoadedProject project;
    odcinek first;
    first.idp = 1;
    first.nazwa = QStringLiteral("profil1");
    first.przed_importem = 1;
    project.odcinki.push_back(std::move(first));
    return project;
}

void install_project(LoadedProject &&project)
{
    // Index 0 set below must name an existing profile, so an empty list gets the blank one.
    if (project.odcinki.empty())
        project.odcinki = empty_loaded_project().odcinki;
    // Members not taken here, such as settings_block and bodies_left, stay in the caller's object.
    odcinki = std::move(project.odcinki);
    biezacy_projekt = std::move(project.biezacy_projekt);
    info_table_lines = std::move(project.info_table_lines);
    kept_lines = std::move(project.kept_lines);
    kodowanie_plikow = project.encoding;
    aktywny_profil = 0;
}

bool is_info_table_section(const QString &name)
{
    if (name.compare(QLatin1String("rozne"), Qt::CaseInsensitive) == 0)
        return true;
    // Bare "tabs" has no number and is refused; "Tabs12" passes.
    if (!name.startsWith(QLatin1String("tabs"), Qt::CaseInsensitive) || name.size() == 4)
        return false;
    for (qsizetype i = 4; i < name.size(); ++i)
        if (name.at(i) < QLatin1Char('0') || name.at(i) > QLatin1Char('9'))
            return false;
    return true;
}
