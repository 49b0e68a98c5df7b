/*
 * Writes the option globals out through the registered blocks. Each entry point turns the mode
 * text into a mode and lets collect gather the sections and keys in a context; zapisz_opcje_ll
 * hands these over as lines, while the two saving functions apply them to the document already in
 * the file and write it back. Those two read the existing file first, because what the blocks do
 * not write has to come from it.
 */
#include "files/settings/settings_writer.h"

#include "core/helpers/lang_texts.h"
#include "core/state/folders.h"
#include "files/options/settings_end_mark.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_registry.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QFileInfo>

#include <algorithm>

namespace {

SettingsWriteContext collect(SettingsMode mode, SettingsTarget target, const QString &plik)
{
    ensure_settings_blocks();
    SettingsWriteContext context(mode, target, plik,
                                 mode == SettingsMode::plik ? project_settings_language() : settings_language());
    // Only mode "plik" has blocks that need the project's own language considered. Both lists hold
    // pointers into the same registry, so finding a block by address below is enough.
    const std::vector<const SettingsBlock *> shown = mode == SettingsMode::plik
                                                         ? settings_blocks_the_project_shows_unread()
                                                         : std::vector<const SettingsBlock *>{};
    for (const SettingsBlock *block : settings_blocks_written_in(mode, target)) {
        if (std::find(shown.begin(), shown.end(), block) != shown.end())
            write_shown_settings_of_project(*block, context);
        else
            write_settings_block(*block, context);
    }
    return context;
}

bool report_failure(const QString &plik, const QString &reason)
{
    platform::ui().error(read_lang_msg(QStringLiteral("msg_SettingsSaveError"),
                                       QStringLiteral("Nie można zapisać pliku ustawień:"))
                         + QLatin1Char('\n') + plik + QLatin1Char('\n') + reason);
    return false;
}

// The file as it is, or nullopt (after a message) when it exists but cannot be read.
std::optional<platform::IniFile> existing_file(const QString &plik)
{
    platform::IniFile file = platform::read_ini_file(plik);
    // The file is on disk but could not be read. Going on would save over it from an empty
    // document and lose its contents, so the save stops here.
    if (!file.exists && QFileInfo::exists(plik)) {
        report_failure(plik, QString());
        return std::nullopt;
    }
    return file;
}

} // namespace

bool zapisz_opcje_ll(const QString &plik, const QString &typ, QStringList &lines, QStringList *list_sections)
{
    const auto mode = settings_mode_from_text(typ);
    if (!mode)
        return false;
    const SettingsWriteContext context = collect(*mode, SettingsTarget::whole_file, plik);
    lines << context.lines();
    // Taken from the same context as the lines, so the two always describe one writing.
    if (list_sections)
        *list_sections << context.erased_sections();
    return true;
}

bool zapisz_opcje(const QString &plik, const QString &typ)
{
    const auto mode = settings_mode_from_text(typ);
    if (!mode)
        return false;
    auto file = existing_file(plik);
    if (!file)
        return false;
    // A file that does not exist yet has no encoding to keep and starts as UTF-8.
    const platform::TextEncoding encoding = file->exists ? file->encoding : platform::TextEncoding::Utf8;
    collect(*mode, SettingsTarget::key_by_key, plik).apply_to(file->document);
    // Set after the blocks are applied, so the mark holds whatever they wrote, and left alone for
    // files in another encoding.
    if (encoding == platform::TextEncoding::Utf8)
        file->document.set_value(QStringLiteral("format"), QStringLiteral("utf"), QStringLiteral("1"));
    QString error;
    if (!platform::write_text_file(plik, settings_document_with_end(file->document).to_text(), encoding,
                                   encoding != platform::TextEncoding::Ansi, &error))
        return report_failure(plik, error);
    return true;
}

bool zapisz_opcje_do_pliku(const QString &plik, const QString &typ)
{
    const auto mode = settings_mode_from_text(typ);
    if (!mode)
        return false;
    auto file = existing_file(plik);
    if (!file)
        return false;
    // Applied over the document just read, not a new one, so keys that no block writes survive the
    // save.
    collect(*mode, SettingsTarget::whole_file, plik).apply_to(file->document);
    QString error;
    if (!platform::write_ini_file(plik, settings_document_with_end(file->document), &error))
        return report_failure(plik, error);
    // Compared as absolute paths, so a relative spelling of the default file is recognised too.
    // Reached only after a successful write, so a failed save leaves kodowanie_ustawien as it was.
    if (QFileInfo(plik).absoluteFilePath() == QFileInfo(default_settings_file()).absoluteFilePath())
        kodowanie_ustawien = platform::TextEncoding::Utf8;
    return true;
}
