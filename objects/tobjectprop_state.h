#pragma once
#include "core/model/wezel.h"
#include "core/records/mat_adds.h"
#include "core/records/mat_main.h"
#include "core/records/mat_osadnik.h"
#include "core/records/mat_rura_typosz.h"
#include "core/records/mat_studzienka.h"
#include "objects/object_file.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

// The object editor `TtObjectProp` ("Parametry obiektu") as logic reads and changes it: a
// two-column grid `sag_ObjectProps` of parameters and values, eight common rows and the
// rows of the object's kind. Values are edited in the working records below, which the
// object windows fill (the browser's choice, the project's object the editor shows) and
// the editor's OK applies to the project; the rows of variable-list kinds keep their values
// in the grid only. Grid row r (from 1; row 0 holds the column titles) is entry r - 1 of
// the row arrays.
struct TtObjectPropState {
    // The object being edited: its main data and additions, and the record of its kind.
    // Window state, no part of the project: nothing drawn or saved reads them.
    mat_main robocze_dane_glowne;
    mat_adds robocze_dane_dodatkowe;
    mat_studzienka robocza_studzienka;
    mat_rura_typosz robocza_typosz;
    mat_osadnik robocza_osadnik;

    int Tag = 0;             // 0 a library object (a file), 1 an object of the project
    QString l_ObjectKind;    // the kind being edited (the label's hint)
    int l_ObjectKind_Tag = -1; // index of the project's tank or manhole, negative for none
    bool Visible = false;
    QString file;            // the library file shown, when opened from the browser
    QString damaged_read;    // the file last read into the editor when it was read damaged

    QStringList mat_titles;  // row titles
    QString mat_types;       // a letter a row: s text, f number, d whole number, c choice, b box, k colour
    QStringList mat_defaults; // "" or "muv..|muv.." (pick list) or "butt_diam"/"butt_fittings"
    QStringList Cells;       // the value column, by grid row; Cells[0] the column title

    int RowCount() const { return int(Cells.size()); }

    // Builds the rows of the kind, with the titles of the language file where it has them.
    void build_rows();
    // FormShow: the rows, then the object (project object or library file `file`).
    void FormShow();
    // Fills the value column from the working records (after reading `path` into them when
    // given); variable-list kinds take `path`'s variables, or the node's `var` and `var2`.
    void odswiez_dane_obiektu(int node, const QString &path);
    void odswiez_dane_obiektu_adds(const mat_adds &adds);

    // Whether a cell takes typing; rows 1, "~" cells, boxes and colour rows do not.
    bool editable(int row) const;
    // The text an edit of the row starts with ("auto" -> "0", "brak" -> "-1", manhole
    // kind words -> their letters).
    QString edit_start_text(int row) const;
    // Whether a key typed into the cell (holding `text`) is taken; "." and "," come back
    // as the decimal separator. QChar(0) for a refused key.
    QChar filter_key(int row, QChar key, const QString &text) const;
    // The end of an edit: the text goes into the working records and the value column is
    // filled again. False, after the program's message, when a number is not taken
    // (not a number, or outside the field's range; a variable that reads as a number
    // beyond the measures of a network): the field keeps its value.
    bool take_cell(int row, const QString &text);
    // A click or Space on a box row.
    void toggle(int row);
    // The colour dialog's choice for row 8.
    void set_colour(uint32_t colour);
    // The pick list of a row whose marker begins with "muv": its keys and texts.
    QStringList pick_list(int row) const;
    // A line of the pick list chosen.
    void choose(int row, const QString &key);
    // Delete outside editing: empties a number cell, the record untouched.
    void clear_cell(int row);
    // The fittings chooser ended with OK: `codes` each followed by ";" (kind "sump": the
    // working manhole's fittings and their count shown in `row`; kind "grupa": the text).
    void set_fittings(int row, const QString &codes, int count);

    // The value cells of rows first..last joined as a variable text (auto -> empty, boxes
    // -> "1"/"0"); empty when every value is empty or "0".
    QString make_vars(int first, int last) const;
    // The value cells of the variable rows (from row 9).
    QStringList variable_cells() const;
    // The section of the user guide on the kind (its anchor), in the language of the options.
    QString help_page() const;
    // The user guide in the language of the options.
    QString help_file() const;

    // Cancel: the node of the node table's current row gets back what it held when the
    // editor showed. Reading an object from a file writes the node's comment (and a
    // variable-list object its kind and variables), and the fittings of a group go to the
    // node at once; none of it outlives a cancelled editor.
    void cancel();

    // OK: applies the object of the working records to the project: to the selected or a
    // new pipe system while the pipe-system window shows, else to the node of the node
    // table's current row (its tank, its manhole, or its variables).
    void b_OKClick();
    // The object as the working records and the variable rows hold it.
    ObjectToWrite object_to_write() const;
    // "Zapisz": writes the object into the browser's selected file, whose library item then
    // shows the working name and additions. "Zapisz jako...": into `path`, with the
    // message of success. Writing over a file that was read damaged (its missing values
    // now defaults) asks first. False when nothing was written.
    bool tb_SaveClick();
    bool save_as(const QString &path);

    // The node the editor showed on, as it was then (FormShow), for cancel().
    struct ShownNode {
        std::size_t profile = 0;
        std::size_t index = 0;
        wezel before;
    };
    std::optional<ShownNode> shown_node;
};

extern TtObjectPropState tObjectProp;
void reset_tobjectprop_state();

// Whether the kind's values are a variable list.
bool is_variable_kind(const QString &kind);

// A number typed into the editor, times 10^power, to the nearest whole number with halves
// going up; an empty text gives 0. False for a text that is no number.
bool zaokr_2int(const QString &text, int power, long long *out);

// Box cells: ticked and unticked.
inline constexpr QChar box_ticked = QChar(0x0163);
inline constexpr QChar box_unticked = QChar(0x00A8);
// A cell that does not apply to the kind.
inline const QString not_applicable = QStringLiteral("~");
