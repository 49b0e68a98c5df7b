#pragma once
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

struct TopcjeState;

// What the options dialog `topcje` does beside showing its controls: taking its values
// back, the settings-file buttons, the folder buttons, the value lists, and the lookups
// the drawing writer asks of it. Everything works on the state object `topcje` and the
// option globals; questions, file and folder choices go through platform::ui().

// The file of a font face for the drawing's text styles. A face holding ".shx" is a shape
// font and comes back as it is. Otherwise the installed font files are searched in the
// order of their face names: the first whose name contains `face` (letter case counts)
// gives its file name; "txt" when none does; `face` itself when no font file is known.
QString font_plik(const QString &face);

// The program the desktop opens drawing files (".dxf") with: its full path with
// `full_path`, else its folder (without a trailing separator); empty when none is known.
QString path_to_dxfopener(bool full_path);

// znak_spadku := -1 when "positive slope = rising pipe" is ticked, else +1. True when it
// changed.
bool kier_spad();

// A number field of the dialog: the control's name, its text in `topcje`, and whether it
// takes a whole number.
struct OptionNumberEdit {
    const char *name;
    QString TopcjeState::*text;
    bool integer;
};
// The dialog's number fields, in the order they are checked.
std::span<const OptionNumberEdit> option_number_edits();

// The first number field of the dialog whose text is no number, or a number beyond the
// measures of a network (beyond_measures): the defaults of the nodes appended and the
// trench figures come from these. Empty edits take their fallbacks; a text that is there
// and does not convert is refused. The control's name ("e_Slope"), or nullopt when every
// edit holds a number.
std::optional<QString> first_bad_number_edit();

// What OK leaves to the main window, in its order: the grid font size, the column layout,
// the recomputation of the active profile.
struct OptionsApplied {
    bool font_size_changed = false;
    bool recompute = false;
};

// OK: takes the values back (contr2var), sets the rounding mode, the slope sign and the
// computed column's unit. The caller then lays out the columns and recomputes.
OptionsApplied apply_options();

// "&Zapisz": takes the values back and writes the whole settings into the project's
// settings file, or trasomat.ini when none is bound. False when the file could not be
// written (the user has been told); the dialog then stays open.
bool save_options();
// "Przywróć pierwotną": every option back to its default (reads a file that does not exist).
void restore_default_options();

enum class OpenedSettings { cancelled, damaged, loaded, bound };
// "&Otwórz...": asks for a settings file and reads it; Yes to the question binds it to the
// project. A file that cannot be read, is no settings file or holds values that do not
// convert is damaged: it changes nothing and the user is told.
OpenedSettings open_options_file();
// Reads `plik` as a settings file the user chose; false (with the message) when damaged.
bool read_chosen_settings(const QString &plik);
// "Zapisz jako...": takes the values back and writes them into a file the user names; the
// binding stays. False when cancelled or not written.
bool save_options_as();
// "X": unbinds the project's settings file and reads trasomat.ini.
void clear_settings_file();

// "...": the documents (`documents` true) or configuration folder from the folder chooser,
// remembered in the registry for the next start. False when cancelled.
bool change_folder(bool documents);
// The default info-table template from a file chooser. False when cancelled.
bool choose_default_infotable();

// The value lists: the memo shows list `index`, one entry a line.
void show_value_list(int index);
// The memo's text back into the chosen list.
void store_value_list();
// Exchanges line `line` of the text with the next one (`down`) or the previous one; the
// text unchanged when there is none. *line follows the moved line.
QString move_memo_line(const QString &text, int *line, bool down);

// The text of the label of the project's settings file with `name` in it.
QString settings_file_caption(const QString &name);
