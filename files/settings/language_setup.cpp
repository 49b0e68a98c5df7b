#include "files/settings/language_setup.h"

#include "core/helpers/lang_texts.h"
#include "core/model/project_notifier.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/language/language.h"
#include "files/language/language_file.h"
#include "files/language/qt_translation.h"
#include "files/language/settings_rules_language.h"
#include "files/settings/settings_reader.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/ui.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace {

// Fills the "%s" placeholders of a message text in order; placeholders beyond the
// arguments, and any other "%" sequence, stay as they are.
QString fill_string_placeholders(QString text, const QStringList &arguments)
{
    qsizetype from = 0;
    for (const QString &argument : arguments) {
        const qsizetype at = text.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        text.replace(at, 2, argument);
        from = at + argument.size();
    }
    return text;
}

void select_language(const LanguageSetupInput &input)
{
    const int items = static_cast<int>(TopcjeState::cb_Language_items().size());
    if (input.stored_lang)
        topcje.cb_Language = (*input.stored_lang >= 0 && *input.stored_lang < items) ? *input.stored_lang : -1;
    if (topcje.cb_Language < 0 || topcje.cb_Language >= items)
        topcje.cb_Language = language_index(-1, input.system);
}

void report_missing_file(const QString &path)
{
    const QString text = read_lang_msg(QStringLiteral("msg_LangFileMissing"),
                                       QStringLiteral("Brak pliku z wybraną wersją językową: %s%s"));
    platform::ui().notice(fill_string_placeholders(text, {QStringLiteral("\n\r"), path}));
}

} // namespace

bool setup_language(const LanguageSetupInput &input)
{
    select_language(input);
    const QString language = TopcjeState::cb_Language_items().at(topcje.cb_Language);
    nazwa_programu = program_title(language);
    QGuiApplication::setApplicationDisplayName(nazwa_programu);
    const QString program_folder =
        input.program_folder.isEmpty() ? platform::program_folder() : input.program_folder;
    plik_jezyka = language_file_path(program_folder, language);
    // A file that cannot be read counts as missing. The file is read once for the captions
    // and for the language-bound settings that the options read next.
    const platform::IniFile &file = current_language_file();
    if (!file.exists || !QFileInfo(plik_jezyka).isFile()) {
        report_missing_file(plik_jezyka);
        return false;
    }

    ProjectNotifier &notifier = project_notifier();
    notifier.notify(&ProjectNotifier::busy_changed, true);
    help_file = help_file_path(program_folder, plik_jezyka);
    kodowanie_jezyka = file.encoding;
    kodowanie_plikow = file.encoding;
    apply_language_file(file.document);
    // Missing, Qt's own texts stay English; the program's texts are all there.
    load_qt_translation(language, {QFileInfo(plik_jezyka).absolutePath()});
    czytaj_opcje(current_settings_file(), QStringLiteral("lang"));
    // The bands and titles are now those of this language, and so is the project's file.
    reset_project_settings_language();
    notifier.notify(&ProjectNotifier::language_changed);
    notifier.notify(&ProjectNotifier::busy_changed, false);
    notifier.notify(&ProjectNotifier::caption_changed);
    return true;
}
