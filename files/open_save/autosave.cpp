#include "files/open_save/autosave.h"

#include "core/helpers/lang_texts.h"
#include "core/state/folders.h"
#include "files/open_save/autosave_suspension.h"
#include "files/open_save/project_save.h"
#include "platform/owner_lock.h"
#include "platform/ui.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString autosave_suffix = QStringLiteral(".~tr");

// "autosave.~tr" of earlier versions or "autosave-<process id>.~tr".
const QRegularExpression &autosave_name()
{
    static const QRegularExpression name(QStringLiteral("^autosave(-[0-9]{1,10})?\\.~tr$"));
    return name;
}

// The lock file of an autosave file: the same name with ".lock" for ".~tr".
QString lock_of(const QString &autosave)
{
    return autosave.left(autosave.size() - autosave_suffix.size()) + QStringLiteral(".lock");
}

platform::OwnerLock &own_lock()
{
    static platform::OwnerLock lock;
    return lock;
}

// The lock of the file offered at start, held until the normal exit.
platform::OwnerLock &claimed_lock()
{
    static platform::OwnerLock lock;
    return lock;
}

QString &claimed_file()
{
    static QString file;
    return file;
}

QByteArray owner_line()
{
    return QStringLiteral("Trasomat, process %1, started %2\n")
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentDateTimeUtc().toString(Qt::ISODate))
        .toUtf8();
}

// True when `path` names a file of the configuration folder in force.
bool in_configuration_folder(const QString &path)
{
    return QDir(QFileInfo(path).absolutePath()) == QDir(katalog_konfiguracji);
}

// Takes this program's lock unless it holds it already, also when it claimed a file of
// its own name at start (a process id used again after a killed program). A lock of
// another configuration folder (chosen anew, or a test's) is given up for this one.
void hold_own_lock()
{
    const QString lock = lock_of(autosave_file());
    if (own_lock().path() != lock && claimed_lock().path() != lock)
        own_lock().take(lock, owner_line());
}

// Forgets a claim made in another configuration folder.
void drop_claim_elsewhere()
{
    if (!claimed_file().isEmpty() && !in_configuration_folder(claimed_file())) {
        claimed_lock().release(false);
        claimed_file().clear();
    }
}

void remove_lock_files_without_autosave(const QDir &folder)
{
    for (const QFileInfo &lock : folder.entryInfoList({QStringLiteral("autosave*.lock")}, QDir::Files | QDir::Hidden)) {
        const QString autosave = lock.filePath().chopped(5) + autosave_suffix;
        if (autosave_name().match(QFileInfo(autosave).fileName()).hasMatch() && !QFileInfo::exists(autosave) &&
            !platform::owner_lock_held(lock.filePath()))
            QFile::remove(lock.filePath());
    }
}

} // namespace

QString autosave_file()
{
    return katalog_konfiguracji + QStringLiteral("autosave-%1.~tr").arg(QCoreApplication::applicationPid());
}

bool is_autosave_file(const QString &path)
{
    return in_configuration_folder(path) && autosave_name().match(QFileInfo(path).fileName()).hasMatch();
}

QString claim_recoverable_autosave()
{
    drop_claim_elsewhere();
    if (!claimed_file().isEmpty())
        return QFileInfo::exists(claimed_file()) ? claimed_file() : QString();
    const QDir folder(katalog_konfiguracji);
    remove_lock_files_without_autosave(folder);
    const QFileInfoList found =
        folder.entryInfoList({QStringLiteral("autosave*.~tr")}, QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo &candidate : found) {
        if (!autosave_name().match(candidate.fileName()).hasMatch() || candidate.isSymLink())
            continue;
        const QString file = katalog_konfiguracji + candidate.fileName();
        if (!claimed_lock().take(lock_of(file), owner_line()))
            continue;
        if (!QFileInfo::exists(file)) { // removed by its owner's exit meanwhile
            claimed_lock().release(true);
            continue;
        }
        claimed_file() = file;
        return file;
    }
    return QString();
}

void delete_autosave_file()
{
    drop_claim_elsewhere();
    for (platform::OwnerLock *lock : {&own_lock(), &claimed_lock()}) {
        const QString file = lock == &own_lock() ? autosave_file() : claimed_file();
        if (!file.isEmpty() && QFileInfo::exists(file))
            QFile::remove(file);
        lock->release(true);
    }
    claimed_file().clear();
}

bool t_SaveTimer()
{
    if (AutosaveSuspension::active())
        return false;
    AutosaveSuspension quiet;
    usun_nieuzywane_osadniki_projektu();
    hold_own_lock();
    const ProjectWriteResult written = write_with_safety_copy(autosave_file());
    if (!written.ok)
        platform::ui().status_hint(read_lang_msg(QStringLiteral("msg_AutosaveFailed"),
                                                 QStringLiteral("Nie udało się zapisać kopii automatycznej:"))
                                   + QLatin1Char(' ') + written.error);
    return written.ok;
}
