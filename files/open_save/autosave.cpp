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
#include <QRandomGenerator>
#include <QRegularExpression>

#include <optional>

namespace {

const QString autosave_suffix = QStringLiteral(".~tr");

// "autosave.~tr" of earlier versions, "autosave-<process id>.~tr", or
// "autosave-<process id>-<random part>.~tr" of a program whose process number another
// running program has too.
const QRegularExpression &autosave_name()
{
    static const QRegularExpression name(QStringLiteral("^autosave(-[0-9]{1,10}(-[0-9a-z]{1,13})?)?\\.~tr$"));
    return name;
}

// How many names with a random part are tried when the process number's own is held.
constexpr int name_attempts = 20;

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

// The autosave file under this program's own lock; empty before the lock is taken.
QString &own_file()
{
    static QString file;
    return file;
}

// The process that chose own_file(): a forked copy of the program has a process number of
// its own and chooses anew.
qint64 &own_file_chooser()
{
    static qint64 pid = 0;
    return pid;
}

// The name this program tries first: its process number's.
QString first_name()
{
    return katalog_konfiguracji + QStringLiteral("autosave-%1.~tr").arg(QCoreApplication::applicationPid());
}

// Whether the last tick failed and the user was told in a box: said once, until a tick
// succeeds again.
bool &failure_told()
{
    static bool told = false;
    return told;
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

// own_file() is this process's, in the configuration folder in force.
bool own_file_in_force()
{
    return !own_file().isEmpty() && own_file_chooser() == QCoreApplication::applicationPid() &&
           in_configuration_folder(own_file());
}

// A file under a lock nobody held, which is not the one claimed at start: the copy of a
// program that ended without a normal exit and that no start has recovered yet. A link
// at the name counts too, whatever it points to.
bool unrecovered_copy(const QString &file)
{
    const QFileInfo info(file);
    return info.exists() || info.isSymLink();
}

// Takes this program's lock unless it holds one in the configuration folder in force
// (a lock of another folder, chosen anew or a test's, is given up for this one). The
// process number's name comes first; when another running program holds its lock (a
// program with the same process number in a process namespace of its own, as sandboxed
// and container starts are), a name with a random part is taken instead, so that the two
// never write or delete each other's copy. A file of the process number's name claimed at
// start (a process number used again after a killed program) is written under that claim;
// any other file found under a name whose lock was free is another program's unrecovered
// copy, never written over. The reason when no lock could be taken.
std::optional<QString> hold_own_lock()
{
    if (own_lock().held() && own_file_in_force())
        return std::nullopt;
    own_file_chooser() = QCoreApplication::applicationPid();
    own_lock().release(false);
    own_file().clear();
    if (claimed_lock().held() && claimed_file() == first_name()) {
        own_file() = first_name();
        return std::nullopt;
    }
    for (int attempt = 0; attempt <= name_attempts; ++attempt) {
        const QString file = attempt == 0 ? first_name()
                                          : first_name().chopped(autosave_suffix.size()) + QLatin1Char('-') +
                                                QString::number(QRandomGenerator::global()->generate(), 36) +
                                                autosave_suffix;
        QString error;
        if (own_lock().take(lock_of(file), owner_line(), &error)) {
            if (!unrecovered_copy(file)) {
                own_file() = file;
                return std::nullopt;
            }
            // The copy of a program that ended without a normal exit: it stays for the next
            // start to offer, and this program takes another name.
            own_lock().release(false);
            continue;
        }
        if (!error.isEmpty())
            return QDir::toNativeSeparators(lock_of(file)) + QStringLiteral(": ") + error;
    }
    return read_lang_msg(QStringLiteral("msg_AutosaveNoFreeName"),
                         QStringLiteral("inne programy zajmują wszystkie wypróbowane nazwy kopii."));
}

// Tells of a failed tick in the status bar, and the first time in a box: no automatic copy
// is kept until a tick succeeds again.
void report_failure(const QString &reason)
{
    const QString text =
        read_lang_msg(QStringLiteral("msg_AutosaveFailed"), QStringLiteral("Nie udało się zapisać kopii automatycznej:"))
        + QLatin1Char(' ') + reason;
    platform::ui().status_hint(text);
    if (failure_told())
        return;
    failure_told() = true;
    platform::ui().warning(text + QLatin1Char('\n')
                           + read_lang_msg(QStringLiteral("msg_AutosaveNotKept"),
                                           QStringLiteral("Kopia automatyczna projektu nie jest zapisywana, dopóki "
                                                          "zapis się nie uda; zapisuj projekt sam.")));
}

// Forgets a claim made in another configuration folder.
void drop_claim_elsewhere()
{
    if (!claimed_file().isEmpty() && !in_configuration_folder(claimed_file())) {
        claimed_lock().release(false);
        claimed_file().clear();
    }
}

// A lock file goes only while this program holds it: one found free and then removed by
// name could meanwhile have become a running program's new lock.
void remove_lock_files_without_autosave(const QDir &folder)
{
    for (const QFileInfo &lock : folder.entryInfoList({QStringLiteral("autosave*.lock")}, QDir::Files | QDir::Hidden)) {
        const QString autosave = lock.filePath().chopped(5) + autosave_suffix;
        if (autosave_name().match(QFileInfo(autosave).fileName()).hasMatch() && !QFileInfo::exists(autosave))
            platform::remove_free_owner_lock(lock.filePath(), [&autosave] { return !QFileInfo::exists(autosave); });
    }
}

} // namespace

QString autosave_file()
{
    if (own_file_in_force())
        return own_file();
    return first_name();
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
    // Only a file whose lock this program holds is its own: another program's copy of the
    // same name stays.
    for (platform::OwnerLock *lock : {&own_lock(), &claimed_lock()}) {
        const QString file = lock != &own_lock() ? claimed_file() : own_file_in_force() ? own_file() : QString();
        const bool owned = lock->held() && !file.isEmpty() && lock->path() == lock_of(file);
        if (owned && QFileInfo::exists(file))
            QFile::remove(file);
        lock->release(owned);
    }
    own_file().clear();
    claimed_file().clear();
}

bool t_SaveTimer()
{
    if (AutosaveSuspension::active())
        return false;
    AutosaveSuspension quiet;
    usun_nieuzywane_osadniki_projektu();
    if (const std::optional<QString> no_lock = hold_own_lock()) {
        report_failure(*no_lock);
        return false;
    }
    const ProjectWriteResult written = write_with_safety_copy(autosave_file());
    if (!written.ok) {
        report_failure(written.error);
        return false;
    }
    failure_told() = false;
    return true;
}
