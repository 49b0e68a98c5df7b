#pragma once
#include "core/records/projekt_dane.h"

#include <QString>

// What the particulars dialog and the clipboard actions need of state kept elsewhere: the
// cost-estimate window (whose current estimate's particulars they edit while that window
// is visible), the program's folders, the main window's open dialog, the language file and
// the options dialog. The program passes an adapter; tests pass a fake.
class ParticularsLinks {
public:
    virtual ~ParticularsLinks() = default;

    // The record the dialog shows and edits: the current estimate's particulars while the
    // cost-estimate window is visible, else the project's.
    virtual projekt_dane &shown_record() = 0;
    // The record the clipboard actions copy and replace: the estimate of the estimate
    // window's selected tab while that window is visible, else the project's.
    virtual projekt_dane &clipboard_record() = 0;
    // The configuration folder (where trasomat.ini lives) and the documents folder, each
    // ending with "/".
    virtual QString katalog_konfiguracji() const = 0;
    virtual QString katalog_dokumentow() const = 0;
    // The main window's project open dialog, prepared with an empty file name and the
    // given initial folder: the chosen path, or an empty text when cancelled.
    virtual QString choose_project_file(const QString &folder) = 0;
    // A text of the language file, `fallback` when it has none.
    virtual QString language_text(const QString &section, const QString &key, const QString &fallback) const = 0;
    // Shows the options dialog modally on its personnel page.
    virtual void open_personnel_options() = 0;
    // The dialog closed: the estimate window, when visible, refreshes its tab captions.
    virtual void dialog_closed() = 0;
};

// The links of a program without a visible cost-estimate window: the project's
// particulars, the program's folders in use (katalog_konfiguracji, katalog_dokumentow),
// the open dialog of platform::ui() titled and filtered like the main window's, built-in
// language texts, and no options dialog.
class ProjectParticularsLinks : public ParticularsLinks {
public:
    projekt_dane &shown_record() override;
    projekt_dane &clipboard_record() override;
    QString katalog_konfiguracji() const override;
    QString katalog_dokumentow() const override;
    QString choose_project_file(const QString &folder) override;
    QString language_text(const QString &section, const QString &key, const QString &fallback) const override;
    void open_personnel_options() override {}
    void dialog_closed() override {}
};


// The main window's project open dialog (platform::ui()): its title and filter from the
// language in force ("d_ProjectOpen", "d_ProjectOpenFilter"), starting in `folder`. The
// chosen path, or an empty text when cancelled.
QString project_open_dialog(const QString &folder);
