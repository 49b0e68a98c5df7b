#include "files/open_save/project_step_settings.h"

#include "core/editing/undo.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/option_controls.h"
#include "core/state/project_modified.h"
#include "core/records/kosztorysy.h"
#include "files/language/option_copy_links.h"
#include "files/open_save/info_table_file.h"
#include "files/project/project_file.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_registry.h"
#include "files/settings/settings_writer.h"
#include "platform/ini_document.h"

#include <map>
#include <utility>

namespace {

// Two values the file keeps that no settings block reads back as it is written: the title
// block's sections (written after the settings block, as the boxes hold them), and the
// switch that puts the estimate parameters into the file, which a reading only ever
// switches on. An undo puts both back as they stood.
const QString title_block = QStringLiteral("info table");
const QString parameters_switch = QStringLiteral("calc project flag");
const QString parameters_switch_key = QStringLiteral("SaveCalcParamsInTRS");

SettingsValue switch_value()
{
    const QString state = kosztorysy_projektu.parametry_w_projekcie ? QStringLiteral("1") : QStringLiteral("0");
    return {parameters_switch, parameters_switch_key, {state}};
}

// Kept in the file, yet no change of the project: whether the treatment-plant page is
// shown, which the options keep as well.
bool a_view(const SettingsBlock &block, const SettingsKey &key)
{
    return block.section == QLatin1String("inne") && key.key == QLatin1String("oczyszczalnia");
}

// The blocks the project file keeps that its reading takes back.
std::vector<const SettingsBlock *> kept_blocks()
{
    ensure_settings_blocks();
    std::vector<const SettingsBlock *> blocks;
    for (const SettingsBlock *block : settings_blocks_written_in(SettingsMode::plik, SettingsTarget::whole_file))
        if (block->read_in(SettingsMode::plik))
            blocks.push_back(block);
    return blocks;
}

SettingsWriteContext write_context()
{
    return SettingsWriteContext(SettingsMode::plik, SettingsTarget::whole_file, QString(), project_settings_language());
}

const SettingsBlock *block_named(const QString &name)
{
    for (const SettingsBlock &block : settings_blocks())
        if (block.name == name)
            return &block;
    return nullptr;
}

const SettingsKey *key_named(const SettingsBlock &block, const QString &name)
{
    for (const SettingsKey &key : block.keys)
        if (key.key == name)
            return &key;
    return nullptr;
}

// The value as the settings hold it now: the same block and key, its lines written anew.
std::optional<SettingsValue> value_now(const SettingsValue &value)
{
    if (value.blok == title_block)
        return SettingsValue{title_block, QString(), info_table_lines};
    if (value.blok == parameters_switch)
        return switch_value();
    const SettingsBlock *block = block_named(value.blok);
    if (!block)
        return std::nullopt;
    SettingsWriteContext out = write_context();
    if (value.klucz.isEmpty()) {
        write_settings_block(*block, out);
    } else {
        const SettingsKey *key = key_named(*block, value.klucz);
        if (!key || !key->write)
            return std::nullopt;
        out.begin_section(block->section);
        out.entry(key->key, key->write());
    }
    return SettingsValue{value.blok, value.klucz, out.lines()};
}

void read_back(const SettingsValue &value)
{
    if (value.blok == title_block) {
        // The sections as they were, not as the boxes would be written anew: a project
        // whose file had none has none again.
        otworz_tabele_z_linii(value.linie);
        info_table_lines = value.linie;
        return;
    }
    if (value.blok == parameters_switch) {
        kosztorysy_projektu.parametry_w_projekcie = value.linie == QStringList{QStringLiteral("1")};
        return;
    }
    const SettingsBlock *block = block_named(value.blok);
    if (!block)
        return;
    const platform::IniDocument document = platform::IniDocument::parse_lines(value.linie);
    SettingsReadContext in(document, SettingsMode::plik, QString(), project_settings_language());
    if (value.klucz.isEmpty()) {
        read_settings_block(*block, in);
        return;
    }
    const SettingsKey *key = key_named(*block, value.klucz);
    if (!key || !key->read)
        return;
    SettingsKeyValue found(in.value(block->section, key->key), in, block->section, key->key);
    key->read(found);
}

} // namespace

namespace {

// "section/key" of an INI line under `section`; empty for a section line or no key.
QString key_of(const QString &section, const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq > 0 ? section + QLatin1Char('/') + line.left(eq) : QString();
}

bool is_section(const QString &line)
{
    return line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

} // namespace

QStringList options_outside_project()
{
    QSet<QString> kept;
    for (const SettingsValue &value : project_settings_values()) {
        QString section;
        for (const QString &line : value.linie) {
            if (is_section(line))
                section = line.mid(1, line.size() - 2);
            else if (const QString key = key_of(section, line); !key.isEmpty())
                kept.insert(key);
        }
    }
    QStringList options;
    zapisz_opcje_ll(QString(), QStringLiteral("opcje"), options);
    QStringList outside;
    QString section;
    for (const QString &line : options) {
        if (is_section(line)) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const QString key = key_of(section, line);
        if (!key.isEmpty() && !kept.contains(key))
            outside << section + QLatin1Char('/') + line;
    }
    return outside;
}

std::vector<SettingsValue> project_settings_values()
{
    // The switch first: put back, it decides whether the parameters' block is read.
    std::vector<SettingsValue> values{switch_value()};
    for (const SettingsBlock *block : kept_blocks()) {
        if (block->write) {
            SettingsWriteContext out = write_context();
            write_settings_block(*block, out);
            values.push_back({block->name, QString(), out.lines()});
            continue;
        }
        for (const SettingsKey &key : block->keys) {
            // A key no reading takes back (the version, the column count) is no value the
            // project keeps.
            if (!key.read || !key.written_by(SettingsTarget::whole_file) || a_view(*block, key))
                continue;
            SettingsWriteContext out = write_context();
            out.begin_section(block->section);
            out.entry(key.key, key.write());
            values.push_back({block->name, key.key, out.lines()});
        }
    }
    // The sections the boxes had when last edited: an edit of the boxes pictures its step
    // before it writes them anew.
    values.push_back({title_block, QString(), info_table_lines});
    return values;
}

std::vector<SettingsValue> changed_settings(const std::vector<SettingsValue> &before)
{
    const std::vector<SettingsValue> now = project_settings_values();
    std::map<std::pair<QString, QString>, const QStringList *> lines_now;
    for (const SettingsValue &v : now)
        lines_now[{v.blok, v.klucz}] = &v.linie;
    std::vector<SettingsValue> changed;
    for (const SettingsValue &v : before) {
        const auto at = lines_now.find({v.blok, v.klucz});
        // A value no longer written (a block written only while a switch is on) is left
        // to that switch.
        if (at != lines_now.end() && *at->second != v.linie)
            changed.push_back(v);
    }
    return changed;
}

std::vector<SettingsValue> put_back_project_settings(const std::vector<SettingsValue> &values)
{
    std::vector<SettingsValue> replaced;
    for (const SettingsValue &value : values)
        if (std::optional<SettingsValue> now = value_now(value))
            replaced.push_back(std::move(*now));
    for (const SettingsValue &value : values)
        read_back(value);
    // As a reading ends: the controls show the options read.
    GlobalOptionLinks links;
    var2contr(QString(), links);
    ProjectNotifier &notifier = project_notifier();
    notifier.notify(&ProjectNotifier::controls_changed);
    notifier.notify(&ProjectNotifier::profile_panel_changed);
    notifier.notify(&ProjectNotifier::treatment_plant_page_read, Form1.PageControl2.ActivePageIndex);
    return replaced;
}

SettingsStep::SettingsStep(QString opis) : opis_(std::move(opis))
{
    set_settings_put_back(put_back_project_settings);
    before_ = project_settings_values();
}

bool SettingsStep::record(const QString &scalanie)
{
    std::vector<SettingsValue> changed = changed_settings(before_);
    if (changed.empty())
        return false;
    tundo e;
    e.opis = opis_;
    e.scalanie = scalanie;
    if (aktywny_profil < odcinki.size())
        e.odc_id_ = odcinki[aktywny_profil].idp;
    e.ustawienia = std::move(changed);
    undo_push_project(std::move(e));
    // The picture is the new state: a later record of the same step finds no change.
    before_ = project_settings_values();
    mark_project_modified();
    return true;
}

bool run_settings_step(const QString &opis, const std::function<void()> &change, const QString &scalanie)
{
    SettingsStep step(opis);
    change();
    if (!step.record(scalanie))
        return false;
    project_notifier().notify(&ProjectNotifier::controls_changed);
    return true;
}
