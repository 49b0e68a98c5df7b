/*
 * Serves the particulars code where no cost-estimate window takes part: both record accessors hand
 * out the same project record by reference, so a write through either lands in `biezacy_projekt`.
 * The file dialog itself is a free function, and the method wraps it to keep `Form1.OD1` in step
 * with the folder and the path.
 */
#include "files/particulars/particulars_links.h"

#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "platform/ui.h"

#include <QStringList>

projekt_dane &ProjectParticularsLinks::shown_record() { return biezacy_projekt.dane_proj; }

projekt_dane &ProjectParticularsLinks::clipboard_record() { return biezacy_projekt.dane_proj; }

// The leading "::" reaches the global folder; the bare name would find this method itself.
QString ProjectParticularsLinks::katalog_konfiguracji() const { return ::katalog_konfiguracji; }

QString ProjectParticularsLinks::katalog_dokumentow() const { return ::katalog_dokumentow; }

QString ProjectParticularsLinks::choose_project_file(const QString &folder)
{
    Form1.OD1.FileName.clear();
    Form1.OD1.InitialDir = folder;
    const QString chosen = project_open_dialog(folder);
    // A cancelled dialog gives an empty text, so OD1 then holds an empty name too.
    Form1.OD1.FileName = chosen;
    return chosen;
}

QString ProjectParticularsLinks::language_text(const QString &, const QString &, const QString &fallback) const
{
    return fallback;
}

QString project_open_dialog(const QString &folder)
{
    const QString title = read_lang_msg(QStringLiteral("d_ProjectOpen"), QStringLiteral("Otwórz projekt"));
    const QString filter = lang_file_filter(QStringLiteral("d_ProjectOpenFilter"),
                                            QStringLiteral("projekt trasomat (.trs)|*.trs|projekt trasomat 1.x (.txt)|*.txt"));
    return platform::ui().open_file(title, filter, folder);
}
