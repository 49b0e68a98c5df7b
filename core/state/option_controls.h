#pragma once
#include <QString>

// Copies between the option globals (core/option_globals.h) and the controls of the
// options dialog `topcje` and the main window `Form1`, and the unit of the computed
// node-table column user1.

// What the copies need of state kept elsewhere: the node-table column tables, the
// settings file bound to the project, the language file and the program's folders. The
// program passes an adapter over its globals; tests pass a fake. Columns are named by
// their code index c (0 to 26, the tables' index), by display slot, or by logical id L.
class OptionCopyLinks {
public:
    virtual ~OptionCopyLinks() = default;

    // nazwy_kolumn[c], jednostki_kolumn[c], miejsca_kolumn[c], szerokosci_kolumn_biezace[c].
    virtual QString column_caption(int code) const = 0;
    virtual void set_column_caption(int code, const QString &caption) = 0;
    virtual QString column_unit(int code) const = 0;
    virtual void set_column_unit(int code, const QString &unit) = 0;
    virtual int column_decimals(int code) const = 0;
    virtual void set_column_decimals(int code, int decimals) = 0;
    virtual int column_width(int code) const = 0;
    virtual void set_column_width(int code, int width) = 0;
    // kolejnosc_kolumn[slot] (code + 100 when shown in the side panel) and pozycje_kolumn[L].
    virtual int column_order(int slot) const = 0;
    virtual int column_slot(int logical) const = 0;
    // The language file's caption of the column (key klucze_jezyka_kolumn[c] of section
    // "Columns"), nazwy_kolumn[c] when the file has none.
    virtual QString column_language_caption(int code) const = 0;

    // plik_ustawien of biezacy_projekt: the settings file bound to the project, or empty.
    virtual QString plik_ustawien() const = 0;
    virtual void set_plik_ustawien(const QString &path) = 0;

    // A text of the language file, or `fallback` when it has none.
    virtual QString language_text(const QString &section, const QString &key, const QString &fallback) const = 0;
    // A path shortened for a label (pokaz_krotka_sciezke).
    virtual QString short_path(const QString &path) const = 0;
    virtual QString katalog_dokumentow() const = 0;
    virtual QString katalog_konfiguracji() const = 0;
};

// Copies the option globals into the controls. `typ` "" does every step, "opcje" all but
// the main window's three drainage edits, "drenaz" only those edits and the steps done in
// every mode (unit lists, settings-file label, folders, colour panels).
void var2contr(const QString &typ, OptionCopyLinks &links);

// Takes the controls back into the option globals and the values derived from them. A
// number text that does not convert stores the option's fallback, without a message.
// Returns true when the depth rule or the decimals of a node-table column changed, so
// the caller must recompute the profile.
bool contr2var(OptionCopyLinks &links);

// Sets the unit of the computed column user1 from the placeholders of
// opcja_calc_column_formula: "-" for none, the unit of the one kind of value it uses,
// "?" when it mixes kinds.
void set_calc_column_unit(OptionCopyLinks &links);
