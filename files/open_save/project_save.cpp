/*
 * Saves the open project into its own file or under a name taken from the dialog. A save settles
 * the target path first, then builds and writes the bytes through a safety copy, and only a
 * successful write makes that path the project's own and clears the modified state. Save As is the
 * same save run with plik_projektu emptied, so that shared path decides how the target is found.
 */
#include "files/open_save/project_save.h"

#include "core/helpers/lang_texts.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/objects/node_tanks.h"
#include "core/objects/object_kinds.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "files/open_save/autosave_suspension.h"
#include "files/open_save/output_folder.h"
#include "files/open_save/project_open_state.h"
#include "platform/file_access.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// Only the ending counts: "x.txt.trs" is no old-format name, so a project saved that way goes on
// being saved to the same file.
bool is_old_text_name(const QString &plik)
{
    return plik.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

// The name dialog `SD1`; nullopt when cancelled. A name typed without an extension gets
// ".trs"; when the chosen file exists, its folder becomes the projects folder.
std::optional<QString> ask_project_file_name(const QString &proposed)
{
    const QString title = read_lang_msg(QStringLiteral("d_ProjectSave"), QStringLiteral("Zapisz projekt"));
    const QString filter =
        lang_file_filter(QStringLiteral("d_ProjectSaveFilter"), QStringLiteral("projekt trasomat (.trs)|*.trs"));
    Form1.SD1.InitialDir = projects_folder();
    Form1.SD1.FileName = proposed;
    QString chosen = platform::ui().save_file(title, filter, Form1.SD1.InitialDir, proposed);
    if (chosen.isEmpty())
        return std::nullopt;
    // "plan" has no suffix and becomes "plan.trs"; "plan.v2" counts as having one and stays as
    // typed.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".trs");
    if (QFileInfo::exists(chosen))
        katalog_projektow = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
    Form1.SD1.FileName = chosen;
    return chosen;
}

// Where the save writes: the project's file (".trs" appended to an old-format one), or a
// name from the dialog when the project is untitled or the ".trs" of an old-format file
// already exists.
std::optional<QString> save_target(const QString &proposed_name)
{
    // An empty name has to be caught here, since project_save_target would hand it back unchanged
    // as the path to write.
    if (plik_projektu.isEmpty())
        return ask_project_file_name(proposed_name);
    const QString target = project_save_target(plik_projektu);
    // The two differ only for a ".txt" project; one with another ending is written over its own
    // file without a question.
    if (target != plik_projektu && QFileInfo::exists(target))
        return ask_project_file_name(QFileInfo(target).fileName());
    return target;
}

void report_save_failure(const QString &path, const QString &reason)
{
    platform::ui().error(read_lang_msg(QStringLiteral("msg_ProjectSaveFailed"),
                                       QStringLiteral("Nie udało się zapisać projektu:"))
                         + QLatin1Char('\n') + QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason);
}

void mark_saved(const QString &path)
{
    plik_projektu = path;
    zmiany_niezapisane = 0;
    Form1.a_ProjectSave.Enabled = false;
    project_notifier().notify(&ProjectNotifier::caption_changed);
    project_notifier().notify(&ProjectNotifier::controls_changed);
}

} // namespace

QString project_save_target(const QString &plik)
{
    return is_old_text_name(plik) ? plik + QStringLiteral(".trs") : plik;
}

void usun_nieuzywane_osadniki_projektu()
{
    // The index is passed on as 16 bits: 65536 would wrap to 0 and go through the first profile
    // again.
    for (std::size_t i = 0; i < odcinki.size() && i <= 0xFFFF; ++i)
        usun_nieuzywane_osadniki(uint16_t(i));
}

ProjectWriteResult write_with_safety_copy(const QString &path)
{
    ProjectWriteResult result;
    // A project holding a number the file may not hold leaves the file untouched.
    const std::optional<QByteArray> bytes = project_bytes_to_save(path, &result.error);
    if (!bytes)
        return result;
    const bool file_existed = QFileInfo::exists(path);
    const QString copy = path + QStringLiteral(".err");
    if (file_existed && !platform::copy_file_over(path, copy, false, &result.error)) {
        // The message shown names the project's file, so the copy's path is added to the reason
        // here.
        result.error = QDir::toNativeSeparators(copy) + QStringLiteral(": ") + result.error;
        return result;
    }
    result.ok = platform::write_file_bytes(path, *bytes, &result.error);
    // Without an earlier file no copy was made here, and a ".err" already lying there is left
    // alone.
    if (result.ok && file_existed)
        QFile::remove(copy);
    return result;
}

SaveResult a_ProjectSaveExecute(const QString &proposed_name)
{
    AutosaveSuspension quiet;
    usun_nieuzywane_osadniki_projektu();
    const std::optional<QString> target = save_target(proposed_name);
    if (!target)
        return SaveResult::cancelled;
    const ProjectWriteResult written = write_with_safety_copy(*target);
    if (!written.ok) {
        report_save_failure(*target, written.error);
        return SaveResult::failed;
    }
    mark_saved(*target);
    return SaveResult::saved;
}

SaveResult mi_SaveAsClick(const QString &proposed_name)
{
    const QString remembered = plik_projektu;
    // The empty name sends save_target to the dialog. A successful save has set the new name by
    // the time it returns.
    plik_projektu.clear();
    const SaveResult result = a_ProjectSaveExecute(proposed_name);
    if (result != SaveResult::saved)
        plik_projektu = remembered;
    // mark_saved gives this notice only on success; here it also covers a caption redrawn while
    // the name was empty.
    project_notifier().notify(&ProjectNotifier::caption_changed);
    return result;
}
