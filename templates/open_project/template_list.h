#pragma once
#include "templates/open_project/document_template.h"

#include <QList>
#include <QString>

#include <vector>

// The templates the templates dialog lists: their headers, searching them, and hiding and
// restoring a template by its extension (".wzr" visible, ".~zr" hidden).

// The headers of the templates found by the last listing.
extern std::vector<head_info> naglowki_szablonow;

// Appends the headers of the files under Path (subfolders included, hidden files too) whose
// names match Maska ("*.wzr"), without regard to letter case, sorted by path. Folders are
// never read as templates, and a folder reached twice (through a link) is read once.
void ZnajdzPliki(const QString &Path, const QString &Maska);

// The indices of the headers whose title holds the text, without regard to letter case;
// all of them for an empty text.
QList<int> szukaj_szablonow(const QString &text);

// Whether the path names a hidden template (it holds "~").
bool szablon_ukryty(const QString &path);

// Hides a visible template or restores a hidden one by renaming it. A file already standing
// under the new name is never replaced nor deleted: the move is refused. Returns the new
// path, or nullopt after telling the user why the template stays where it is.
std::optional<QString> ukryj_przywroc_szablon(const QString &path);
