/*
 * Reads settings into the option globals by running the registered blocks, in stage order, over an
 * ini document held in memory. Readings by path go through read_settings to czytaj_opcje_z_pliku,
 * which settles the section language, runs the blocks, warns if asked and finally copies the
 * globals into the controls. A reading in mode "plik" also leaves in biezacy_projekt the language
 * of the sections found and, when that is not the language in force, a copy of the document; later
 * writing of the project depends on this pair.
 */
#include "files/settings/settings_reader.h"

#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/option_controls.h"
#include "core/state/topcje_state.h"
#include "files/language/option_copy_links.h"
#include "files/settings/settings_registry.h"
#include "platform/ini_file.h"
#include "platform/ui.h"

#include <algorithm>
#include <memory>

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

// The section names of mode "plik" that hold the language name `lang`: those that a
// writing under a name no section holds otherwise spells with that name.
QStringList language_sections(const QString &lang)
{
    // The blocks are written with a marker in place of the language, so a section name containing
    // it is language-bound. For example, a line "[a_@lang@]" gives "a_polski" when lang is
    // "polski". The values written along the way are discarded.
    const QString marker = QStringLiteral("@lang@");
    SettingsWriteContext out(SettingsMode::plik, SettingsTarget::whole_file, QString(), marker);
    for (const SettingsBlock *block : settings_blocks_written_in(SettingsMode::plik, SettingsTarget::whole_file))
        write_settings_block(*block, out);
    QStringList names;
    for (const QString &line : out.lines())
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')) && line.contains(marker))
            names << line.mid(1, line.size() - 2).replace(marker, lang);
    names.removeDuplicates();
    return names;
}

bool holds_sections_of(const platform::IniDocument &document, const QString &lang)
{
    const QStringList names = language_sections(lang);
    return std::any_of(names.begin(), names.end(), [&](const QString &name) { return document.has_section(name); });
}

} // namespace

QString project_settings_language()
{
    const QString &language = biezacy_projekt.settings_sections_language;
    return language.isEmpty() ? settings_language() : language;
}

QString project_sections_language(const platform::IniDocument &document)
{
    // language_sections goes through the registry; while that is empty no section name would be
    // found, and every document would seem to hold none.
    ensure_settings_blocks();
    const QString in_force = settings_language();
    if (holds_sections_of(document, in_force))
        return in_force;
    for (const QString &item : TopcjeState::cb_Language_items())
        if (holds_sections_of(document, item.toLower()))
            return item.toLower();
    return in_force;
}

void reset_project_settings_language()
{
    // Both fields are cleared together, because write_shown_settings_of_project uses the kept
    // document only along with the language it was read under.
    biezacy_projekt.settings_sections_language.clear();
    biezacy_projekt.foreign_settings.reset();
}

void write_shown_settings_of_project(const SettingsBlock &block, SettingsWriteContext &out)
{
    const QString &language = biezacy_projekt.settings_sections_language;
    const platform::IniDocument *foreign = biezacy_projekt.foreign_settings.get();
    // The held values matter only when a document was kept, this writing uses its language, and
    // that language is still not the one in force. Otherwise the globals are already the right
    // source.
    if (!foreign || out.lang() != language || language == settings_language()) {
        write_settings_block(block, out);
        return;
    }
    // The scratch context supplies the sections and keys to write; each value then comes from the
    // kept document, and from the globals only where that document lacks the key.
    SettingsWriteContext in_force(out.mode(), out.target(), out.file(), out.lang());
    write_settings_block(block, in_force);
    for (const SettingsChunk &chunk : in_force.chunks()) {
        out.begin_section(chunk.section);
        for (const platform::IniDocument::Entry &e : chunk.entries)
            out.entry(e.key, foreign->value(chunk.section, e.key).value_or(e.value));
    }
}

namespace {

// One reading; the malformed keys are given back instead of shown.
std::optional<QStringList> read_settings(const QString &plik, const QString &typ, bool warn)
{
    // Checked before the file is opened, so an unknown mode reads nothing from disk.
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
    if (*mode == SettingsMode::plik) {
        QString &language = biezacy_projekt.settings_sections_language;
        // Must be settled before the context below is built, since project_settings_language()
        // returns this field. A project read earlier may have left its document behind, so that is
        // dropped even when the languages match.
        language = project_sections_language(file.document);
        biezacy_projekt.foreign_settings.reset();
        if (language != settings_language())
            biezacy_projekt.foreign_settings = std::make_shared<const platform::IniDocument>(file.document);
    }
    SettingsReadContext context(file.document, *mode, plik,
                                *mode == SettingsMode::plik ? project_settings_language() : settings_language());
    for (const SettingsBlock *block : settings_blocks_read_in(*mode))
        read_settings_block(*block, context);
    if (warn)
        warn_about_malformed(context);
    // Runs after all the blocks, so the controls are filled from the final globals.
    GlobalOptionLinks links;
    var2contr(QString(), links);
    return context.malformed();
}

void take_new_project_settings()
{
    ensure_settings_blocks();
    // An empty document makes each block that is read take its defaults. Blocks also read in mode
    // "opcje" are skipped below, which keeps what the settings file gave them.
    const platform::IniDocument none;
    reset_project_settings_language();
    SettingsReadContext context(none, SettingsMode::plik, QString(), settings_language());
    for (const SettingsBlock *block : settings_blocks_read_in(SettingsMode::plik))
        if (!block->read_in(SettingsMode::opcje))
            read_settings_block(*block, context);
    GlobalOptionLinks links;
    var2contr(QString(), links);
}

// Malformed values still count as a successful reading; only an unknown mode gives false.
bool czytaj_opcje(const QString &plik, const QString &typ) { return read_settings(plik, typ, true).has_value(); }

std::optional<QStringList> czytaj_opcje_bez_ostrzezen(const QString &plik, const QString &typ)
{
    return read_settings(plik, typ, false);
}

// Snapshots the globals by writing the blocks into a private document. The language is stored with
// it, so put_back looks for the same section names even if another language has been chosen since.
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
    // Mode "opcje" is needed here: these blocks are by definition not read in mode "plik".
    SettingsReadContext in(values_, SettingsMode::opcje, QString(), lang_);
    for (const SettingsBlock *block : settings_blocks_the_project_shows_unread())
        read_settings_block(*block, in);
    GlobalOptionLinks links;
    var2contr(QString(), links);
}
