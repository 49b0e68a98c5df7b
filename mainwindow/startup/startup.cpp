/*
 * Brings the program's state up in two steps and opens the first project. FormCreate sets folders,
 * settings and an empty project state; FormShow, which needs katalog_programu from it, sets the
 * language, starts a new project and then tries recovery before the command line.
 * prefetch_command_line_project picks its file through the same command_line_file as FormShow, so
 * both mean the same project.
 */
#include "mainwindow/startup/startup.h"

#include "core/creation/node_creation.h"
#include "core/helpers/file_helpers.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/project_modified.h"
#include "core/state/sg1_state.h"
#include "costs/tkosztorysoptions_state.h"
#include "files/open_save/autosave.h"
#include "files/open_save/new_project.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_open_state.h"
#include "files/open_save/recent_files.h"
#include "files/project/project_reader.h"
#include "files/options/exit_state_reader.h"
#include "files/options/settings_file_check.h"
#include "files/settings/format/settings_values.h"
#include "files/settings/language_setup.h"
#include "files/settings/settings_registry.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/startup/startup_folders.h"
#include "platform/ini_file.h"
#include "platform/ui.h"

#include <QFileInfo>

namespace {

// [inne] lang of trasomat.ini; -1 when missing or no number.
int stored_language()
{
    const auto text = platform::read_ini_file(default_settings_file()).document.value("inne", "lang");
    const auto value = text ? parse_settings_integer(*text) : std::nullopt;
    // The text "12" gives 12; "100", "-2" and text that is no number give -1, as a missing key
    // does.
    return value && *value >= -1 && *value < 100 ? int(*value) : -1;
}

bool ask_to_recover()
{
    const QString question = with_line_breaks(
        read_lang_msg(QStringLiteral("msg_RestoreFormBackupFileQuestion"),
                      QStringLiteral("Istnieje niezapisany plik. %sRozpocząć próbę odzyskania go?")));
    return platform::ui().ask(question, platform::Buttons::YesNo) == platform::Answer::Yes;
}

// The file of the command line FormShow opens; empty when it names none.
QString command_line_file(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return QString();
    const QString file = dluga_sciezka(arguments.front());
    return QFileInfo(file).isFile() ? file : QString();
}

// True when a project was opened and, with `settle_later`, still waits to be brought to
// one state (po_otwarciu_projektu).
bool open_from_command_line(const QStringList &arguments, bool settle_later)
{
    const QString file = command_line_file(arguments);
    if (file.isEmpty())
        return false;
    // The file is listed before it is opened, so the listing does not depend on otworz succeeding.
    recent2(file, Form1.PM_rec);
    project_notifier().notify(&ProjectNotifier::controls_changed);
    if (!otworz(file, false, settle_later))
        return false;
    if (settle_later)
        return true;
    po_otwarciu_projektu();
    // False here means that nothing is left to settle, not that opening failed.
    return false;
}

} // namespace

MainWindowBounds FormCreate(QSize screen)
{
    resolve_folders();
    // This has to come before prepare_configuration_folder, which installs a shipped trasomat.ini
    // where none exists; the migration copies nothing once that file is there.
    migrate_program_folder_settings();
    kodowanie_plikow = platform::TextEncoding::Utf8;
    install_settings_blocks();
    prepare_configuration_folder();
    reset_project_state();
    reset_project_open_state();
    drugi_separator_dozwolony = 1;
    return read_start_window_settings(screen);
}

bool recover_autosave(const QString &file)
{
    if (!otworz(file))
        return false;
    po_otwarciu_projektu();
    // otworz was given the autosave path; clearing the name makes the project untitled, and the
    // caption change is announced only after that.
    plik_projektu.clear();
    mark_project_modified();
    project_notifier().notify(&ProjectNotifier::caption_changed);
    project_notifier().notify(&ProjectNotifier::controls_changed);
    return true;
}

bool FormShow(const QStringList &arguments, bool settle_later)
{
    LanguageSetupInput language;
    language.stored_lang = stored_language();
    language.program_folder = katalog_programu;
    setup_language(language);
    warn_if_settings_damaged(default_settings_file());
    tKosztorysOptions.wczytaj_zignorowane();
    nowy_projekt();
    const QString offered = claim_recoverable_autosave();
    // Each step runs only if the one before succeeded: no file means no question, and a No or a
    // failed recovery leaves the command line its turn.
    const bool recovered = !offered.isEmpty() && ask_to_recover() && recover_autosave(offered);
    const bool pending = !recovered && open_from_command_line(arguments, settle_later);
    // Dropped only after the command line had its chance to use it, and also when a recovery made
    // it needless.
    drop_prefetched_project_file();
    schowek_wezla = czysty_wezel();
    return pending;
}

void prefetch_command_line_project(const QStringList &arguments)
{
    const QString file = command_line_file(arguments);
    if (!file.isEmpty() && project_file_kind(file) == ProjectFileKind::project)
        prefetch_project_file(file);
}
