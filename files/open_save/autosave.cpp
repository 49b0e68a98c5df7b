#include "files/open_save/autosave.h"

#include "core/helpers/lang_texts.h"
#include "core/state/folders.h"
#include "files/open_save/autosave_suspension.h"
#include "files/open_save/project_save.h"
#include "platform/ui.h"

QString autosave_file() { return katalog_konfiguracji + QStringLiteral("autosave.~tr"); }

bool is_autosave_file(const QString &path) { return path == autosave_file(); }

bool t_SaveTimer()
{
    if (AutosaveSuspension::active())
        return false;
    AutosaveSuspension quiet;
    usun_nieuzywane_osadniki_projektu();
    const ProjectWriteResult written = write_with_safety_copy(autosave_file());
    if (!written.ok)
        platform::ui().status_hint(read_lang_msg(QStringLiteral("msg_AutosaveFailed"),
                                                 QStringLiteral("Nie udało się zapisać kopii automatycznej:"))
                                   + QLatin1Char(' ') + written.error);
    return written.ok;
}
