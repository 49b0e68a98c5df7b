#include "files/settings/settings_reader.h"

#include "core/helpers/lang_texts.h"
#include "core/state/folders.h"
#include "core/state/option_controls.h"
#include "core/state/topcje_state.h"
#include "files/language/option_copy_links.h"
#include "files/settings/settings_registry.h"
#include "platform/ini_file.h"
#include "platform/ui.h"

namespace {

void warn_about_malformed(const SettingsReadContext &context)
{
    if (context.malformed().isEmpty())
        return;
    const QString text = read_lang_msg(QStringLiteral("msg_SettingsInvalidValues"),
                                       QStringLiteral("Niepoprawne wartości w pliku:"))
                         + QLatin1Char('\n') + context.file() + QLatin1Char('\n')
                         + context.malformed().join(QStringLiteral(", ")) + QLatin1Char('\n')
                         + read_lang_msg(QStringLiteral("msg_SettingsDefaultsTaken"),
                                         QStringLiteral("Przyjęto wartości domyślne."));
    platform::ui().warning(text);
}

} // namespace

QString settings_language()
{
    const QStringList &items = TopcjeState::cb_Language_items();
    const int index = topcje.cb_Language;
    return index >= 0 && index < items.size() ? items[index].toLower() : QStringLiteral("polski");
}

namespace {

// One reading; the malformed keys are given back instead of shown.
std::optional<QStringList> read_settings(const QString &plik, const QString &typ, bool warn)
{
    if (!settings_mode_from_text(typ))
        return std::nullopt;
    return czytaj_opcje_z_pliku(platform::read_ini_file(plik), plik, typ, warn);
}

} // namespace

std::optional<QStringList> czytaj_opcje_z_pliku(const platform::IniFile &file, const QString &plik, const QString &typ,
                                                bool warn)
{
    const auto mode = settings_mode_from_text(typ);
    if (!mode)
        return std::nullopt;
    ensure_settings_blocks();
    kodowanie_plikow = file.encoding;
    SettingsReadContext context(file.document, *mode, plik, settings_language());
    for (const SettingsBlock *block : settings_blocks_read_in(*mode))
        read_settings_block(*block, context);
    if (warn)
        warn_about_malformed(context);
    GlobalOptionLinks links;
    var2contr(QString(), links);
    return context.malformed();
}

void take_new_project_settings()
{
    ensure_settings_blocks();
    const platform::IniDocument none;
    SettingsReadContext context(none, SettingsMode::plik, QString(), settings_language());
    for (const SettingsBlock *block : settings_blocks_read_in(SettingsMode::plik))
        if (!block->read_in(SettingsMode::opcje))
            read_settings_block(*block, context);
    GlobalOptionLinks links;
    var2contr(QString(), links);
}

bool czytaj_opcje(const QString &plik, const QString &typ) { return read_settings(plik, typ, true).has_value(); }

std::optional<QStringList> czytaj_opcje_bez_ostrzezen(const QString &plik, const QString &typ)
{
    return read_settings(plik, typ, false);
}

SettingsShownByTheProject::SettingsShownByTheProject() : lang_(settings_language())
{
    ensure_settings_blocks();
    SettingsWriteContext out(SettingsMode::plik, SettingsTarget::whole_file, QString(), lang_);
    for (const SettingsBlock *block : settings_blocks_the_project_shows_unread())
        write_settings_block(*block, out);
    // Into the document as written, not through its text: a value keeps its blanks.
    out.apply_to(values_);
}

void SettingsShownByTheProject::put_back() const
{
    SettingsReadContext in(values_, SettingsMode::opcje, QString(), lang_);
    for (const SettingsBlock *block : settings_blocks_the_project_shows_unread())
        read_settings_block(*block, in);
    GlobalOptionLinks links;
    var2contr(QString(), links);
}
