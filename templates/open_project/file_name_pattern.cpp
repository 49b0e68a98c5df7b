#include "templates/open_project/file_name_pattern.h"

#include "core/helpers/text_helpers.h"
#include "core/state/topcje_state.h"
#include "templates/open_project/open_project_tags.h"

#include <algorithm>

namespace {

QString file_name_of(QString text)
{
    text.replace(QChar(' '), QChar('_'));
    return bezpieczna_nazwa_pliku(bez_polskich_znakow(text));
}

bool says_something(const QString &name)
{
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace

QString proposed_project_file_name()
{
    const TagProject project = open_project_for_tags();
    const QString name =
        file_name_of(wypelnij_linie(topcje.e_FileNamePattern, QStringLiteral("htm"), TagContext{.project = project}));
    if (name.isEmpty() || says_something(name))
        return name;
    // The pattern's tags all came out empty (no particulars yet) and left only what stood
    // between them, "-" of the default pattern: the first profile's name stands in.
    const QString profile = project.profiles.empty() ? QString() : file_name_of(project.profiles.front().nazwa);
    return says_something(profile) ? profile : QStringLiteral("profil");
}
