#pragma once
#include "core/records/kosztorysy.h"
#include "costs/przelicz.h"

#include "platform/profile_file.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

// The position editor `TtKosztorysPoz` ("Pozycja - edycja danych") as logic: it edits one
// position or one element of the current estimate, or one entry of the position library,
// on the working copy `edytowana_pozycja`, and applies the copy on OK. While it is open the
// estimate computation prices the edited item from the working copy (the preview), so the
// value rows show every change at once; Cancel leaves the stored data as they were.

enum class PozEditorMode { Position, Element, Library };

// The ten rows of the main grid: captions and values.
inline constexpr int poz_rows = 10;

// One row of the component grid.
struct PozComponentRow {
    QString typ, indeks, nazwa, jedn, naklad, limit, wartosc;
    QColor naklad_colour = Qt::black;
};

class TtKosztorysPozState {
public:
    PozEditorMode mode = PozEditorMode::Position;
    bool shown = false;
    bool cancelled = false;
    int element = -1;  // estimate modes: the element edited, or the position's element
    int position = -1; // position mode: the position edited
    int library_entry = -1; // library mode: the entry of `biblioteka_knr` (-1 for a new one)
    bool nowa_pozycja = false; // the library entry is new, duplicated, or its key changed
    bool tryb_wstawiania = false; // the catalogue window inserts (true) or replaces
    uint32_t kolor = 0xFFFFFF;
    int component_row = 0;     // the current row of the component grid
    std::array<QString, poz_rows> rows; // column 1 of the main grid
    QString e_rp, e_mp, e_sp;  // the extra percents as shown
    QString l_PercentCalcValue, l_PercentElementValue;
    int g_c = 0, g_e = 0;

    bool calc_show() const { return mode != PozEditorMode::Library; }
    bool poz_show() const { return mode != PozEditorMode::Element; }
    // The row captions (from the language file).
    static QStringList row_captions();
    // Whether a row of column 1 can be edited in the current mode.
    bool row_editable(int row) const;

    // Opening on a position or element of the current estimate (`position` -1: the element).
    void open_estimate(int element, int position);
    // Opening on the library entry `entry` (its components read from the library file), or
    // on a new entry (entry -1); `key` hands over the key of the new entry. While
    // `duplicate` is set the entry is stored under the next free key.
    void open_library(int entry, bool duplicate = false, const QString &key = QString());

    // The computation's view of the editor.
    EditorPreview preview() const;
    // Recomputes and refills the rows.
    void PozRefresh();
    std::vector<PozComponentRow> MatRefresh() const;

    // A cell of column 1 edited: the whole grid is taken again. False after an error
    // message when the text does not parse; the working copy then keeps what it had.
    bool take_row(int row, const QString &text);
    // The extra percents and the reference edits.
    bool take_percent(QChar which, const QString &text);
    bool take_reference(const QString &name, const QString &nr, const QString &tab, const QString &kol,
                        const QString &wer);
    void take_extra_parameter(const QString &text);

    // Components.
    void MatInsert(const koszt_material &mat_, bool na_koncu, bool wstaw);
    void mat_delete(int mat_idx);
    void mat_move(int from, int to);
    // The item editor's change of the current component.
    void replace_component(const koszt_material &mat_);

    // OK: applies the working copy. False when the editor stays open (Cancel in the
    // overwrite question, a key the library cannot hold, a file that cannot be written).
    bool b_OKClick();
    void b_CancelClick();

private:
    void reset_working();
    koszt_pozycja *stored();
    bool write_library();
};

extern TtKosztorysPozState tKosztorysPoz;

// The key of a library entry that the file can hold: no "[", "]", "=" or line break, not
// empty, no blanks around it.
bool library_key_valid(const QString &key);

// A library component as written: kind, norm (or formula) and index (with the unit for
// material), joined by "¤".
QString library_component_text(const koszt_material &m);
// The components of the library section `klucz` (keys "1", "2", ... up to the first one
// missing; empty values skipped), priced from the catalogue.
std::vector<koszt_material> read_library_components(const QString &plik, const QString &klucz);
// Writes the library file whole; false after an error message when it cannot.
bool save_library_file(const platform::ProfileFile &file, const QString &plik);
// Writes the library entry `poz` into the section `poz.klucz` of the file, key by key,
// removing the keys of components it no longer has and an emptied "knr_nr". False after
// an error message when the file cannot be written.
bool write_library_position(const QString &plik, const koszt_pozycja &poz);
