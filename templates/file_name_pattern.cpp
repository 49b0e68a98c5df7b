/*
 * Fills the file name pattern from the options with all indexes 0, then makes the text usable as a
 * file name, with underscores for blanks.
 */
#include "templates/file_name_pattern.h"

#include "core/helpers/text_helpers.h"
#include "core/state/topcje_state.h"
#include "templates/tag_engine.h"

QString proposed_project_file_name()
{
    QString name = wypelnij_linie(topcje.e_FileNamePattern, QStringLiteral("htm"), 0, 0, 0, 0);
    name.replace(QChar(' '), QChar('_'));
    return bezpieczna_nazwa_pliku(bez_polskich_znakow(name));
}
