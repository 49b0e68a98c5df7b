#pragma once
#include "core/state/option_globals.h"
#include "files/settings/format/settings_block.h"

#include <QString>
#include <QStringList>

#include <array>

// The fourteen most-used value lists (najczestsze_wartosci, core/option_globals.h): their
// settings keys in section autofilling_<lang>, the keys of their defaults in the language
// file's section MostUsedValues, and the names the options dialog lists them by.
struct ValueListKey {
    QString settings_key;
    QString language_key;
    QString name;
};
const std::array<ValueListKey, liczba_list_wartosci> &value_list_keys();

// The items a drop-down list offers for a "¤"-joined list: its pieces, one item a piece,
// except that a trailing "¤" adds no empty item (and the empty list has none).
QStringList value_list_items(const QString &list);
// The items of najczestsze_wartosci[index]; none for an index outside 0 to 13.
QStringList najczestsze_wartosci_items(int index);

// The value lists behind the scheme's label patterns (the preview panel's label lists):
// node, node with a manhole, segment.
inline constexpr int preview_node_list = 5;
inline constexpr int preview_node_with_sump_list = 11;
inline constexpr int preview_section_list = 6;

// A label pattern of the scheme in force: `text`, or when it is empty the first value of
// most-used list `list`, which the panel's list then shows (an empty pattern is never
// kept: the list takes its first entry).
QString wzor_opisu_schematu(const QString &text, int list);

// The settings block of the value lists, section autofilling_<lang>.
// Read in modes "opcje" and "lang" (never from a project file), from the settings file's
// section, else the language file's section of that name; written whole in mode "opcje"
// and key by key in mode "opcje". install_settings_blocks() registers it.
SettingsBlock value_lists_block();
