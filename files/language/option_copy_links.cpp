/*
 * Connects the option copies to the program's global state: the column arrays, the current
 * project's settings path, the language file and the folders. Callers pass plain integers, so each
 * column method checks the index before it builds the typed one; a bad index reads as an empty
 * text, 0 or -1 and is ignored when written.
 */
#include "files/language/option_copy_links.h"

#include "core/columns/column_model.h"
#include "core/helpers/file_helpers.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "files/language/settings_rules_language.h"

#include <algorithm>
#include <utility>

namespace {

// One bound serves column codes, grid slots and logical columns, which all run from 0 to
// column_count - 1.
bool valid(int index) { return index >= 0 && index < static_cast<int>(column_count); }

ColumnCode code(int index) { return ColumnCode(static_cast<uint8_t>(index)); }

} // namespace

std::optional<QString> language_file_value(const QString &section, const QString &key)
{
    // Each call compares the file on disk with the cached copy, so a changed file is noticed at
    // the next lookup.
    return current_language_document().value(section, key);
}

QString language_file_text(const QString &section, const QString &key, const QString &fallback)
{
    return language_file_value(section, key).value_or(fallback);
}

QString GlobalOptionLinks::column_caption(int c) const { return valid(c) ? nazwy_kolumn[code(c)] : QString(); }

void GlobalOptionLinks::set_column_caption(int c, const QString &caption)
{
    if (valid(c))
        nazwy_kolumn[code(c)] = caption;
}

QString GlobalOptionLinks::column_unit(int c) const { return valid(c) ? jednostki_kolumn[code(c)] : QString(); }

void GlobalOptionLinks::set_column_unit(int c, const QString &unit)
{
    if (valid(c))
        jednostki_kolumn[code(c)] = unit;
}

int GlobalOptionLinks::column_decimals(int c) const { return valid(c) ? miejsca_kolumn[code(c)] : 0; }

void GlobalOptionLinks::set_column_decimals(int c, int decimals)
{
    // Held to the range of the stored byte: 300 becomes 255, where the bare cast would give 44.
    if (valid(c))
        miejsca_kolumn[code(c)] = static_cast<uint8_t>(std::clamp(decimals, 0, 255));
}

int GlobalOptionLinks::column_width(int c) const { return valid(c) ? szerokosci_kolumn_biezace[code(c)] : 0; }

void GlobalOptionLinks::set_column_width(int c, int width)
{
    // Held to 16 bits: 70000 becomes 65535, where the bare cast would give 4464.
    if (valid(c))
        szerokosci_kolumn_biezace[code(c)] = static_cast<uint16_t>(std::clamp(width, 0, 65535));
}

int GlobalOptionLinks::column_order(int slot) const
{
    // -1 marks a bad slot, since 0 is a column of its own.
    return valid(slot) ? kolejnosc_kolumn[GridSlot(static_cast<uint8_t>(slot))] : -1;
}

int GlobalOptionLinks::column_slot(int logical) const
{
    return valid(logical) ? pozycje_kolumn[LogicalColumn(static_cast<uint8_t>(logical))].value : -1;
}

QString GlobalOptionLinks::column_language_caption(int c) const
{
    if (!valid(c))
        return QString();
    // Reads the file instead of the caption in effect, which is only the fallback when the key is
    // missing.
    return language_file_text(QStringLiteral("Columns"), klucze_jezyka_kolumn[code(c)], nazwy_kolumn[code(c)]);
}

QString GlobalOptionLinks::plik_ustawien() const { return biezacy_projekt.plik_ustawien; }

void GlobalOptionLinks::set_plik_ustawien(const QString &path) { biezacy_projekt.plik_ustawien = path; }

QString GlobalOptionLinks::language_text(const QString &section, const QString &key, const QString &fallback) const
{
    return language_file_text(section, key, fallback);
}

QString GlobalOptionLinks::short_path(const QString &path) const
{
    const auto shown = pokaz_krotka_sciezke(path);
    return shown ? shown->text : QString();
}

// The leading :: reaches the global variable; without it the name would mean this method.
QString GlobalOptionLinks::katalog_dokumentow() const { return ::katalog_dokumentow; }

QString GlobalOptionLinks::katalog_konfiguracji() const { return ::katalog_konfiguracji; }
