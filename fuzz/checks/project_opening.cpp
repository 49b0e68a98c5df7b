/*
 * Writes a project's bytes to a scratch file, opens it through otworz and turns a failed opening
 * or an unexpected message into a violation. The state is reset first, so that messages of earlier
 * steps are not counted. Each message left afterwards must pass the filter for named settings
 * files.
 */
#include "fuzz/checks/project_opening.h"

#include "core/helpers/lang_texts.h"
#include "files/open_save/project_open.h"
#include "platform/text_file.h"

#include <QTemporaryDir>

namespace {

// A message about the settings file the project names, which is not the project's: that
// it is missing, damaged or holds bad values.
bool about_a_named_settings_file(const QString &message, const QString &project)
{
    // Drops everything up to the first ": ", so "a: b: c" is matched as "b: c".
    const QString text = message.section(QStringLiteral(": "), 1);
    auto starts = [&text](const char *key, const char *polish) {
        return text.startsWith(read_lang_msg(QLatin1String(key), QString::fromUtf8(polish)));
    };
    return starts("msg_ProjectSettingsFileMissing", "Nie znaleziono pliku ustawień projektu:") ||
           starts("msg_SettingsFileCut", "Plik ustawień jest niekompletny lub uszkodzony:") ||
           (starts("msg_SettingsInvalidValues", "Niepoprawne wartości w pliku:") && !text.contains(project));
}

} // namespace

FuzzViolation written_project_opens_quietly(const QByteArray &written, FreshProgramState &state)
{
    // One folder serves the whole process; each call overwrites the same file.
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("written.trs"));
    if (!platform::write_file_bytes(file, written))
        return QStringLiteral("the scratch file cannot be written");
    state.reset();
    if (!otworz(file))
        return QStringLiteral("the written project does not open: ") + state.messages({"error", "warning"}).join(' ');
    for (const QString &message : state.messages({"error", "warning", "notice", "ask"}))
        if (!about_a_named_settings_file(message, file))
            return QStringLiteral("the written project opens with a message: ") + message;
    return std::nullopt;
}
