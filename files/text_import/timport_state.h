#pragma once
#include "core/columns/column_ids.h"
#include "core/state/string_grid_state.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The characters that part the fields of a line (group "Separator kolumn" of the import
// dialog). The other separator may be several characters long.
struct ImportSeparators {
    bool cb_Space = true;
    bool cb_Tab = true;
    bool cb_Comma = false;
    bool cb_Semicolon = true;
    bool cb_Other = false;
    QString e_OtherSeparatorValue;

    bool operator==(const ImportSeparators &) const = default;
};

// Where the import writes (the dialog's radio buttons).
enum class ImportTarget { rb_ToNewProfile, rb_ToCurrentProfile, rb_UpdateNodes };

// One entry of the assignment list `lb_Columns`: the clear entry (no column) or a column
// of the node table.
struct ImportColumnItem {
    std::optional<LogicalColumn> column;
    QString caption;
};

// The state of the text import dialog `tImport` (the window shows and edits this object;
// logic never touches the widget). It lives for the whole run, so separators, skip
// settings, targets and column assignments stay as the user left them.
struct TImportState {
    // The chosen file's non-empty lines and the number of each in the file (from 1), held
    // from the choice of the file until the dialog closes. The dialog keeps its own list:
    // nothing else (the autosave in particular) ever writes it.
    QStringList lines;
    std::vector<int> line_numbers;
    // The fields of the lines split so far (by index in `lines`) with the separators
    // `split_with`: the preview and the line count split each line once, not at every
    // click. Another file or other separators empty it.
    QHash<int, QStringList> split_fields;
    ImportSeparators split_with;

    bool cb_SkipHeader = false;
    int se_header_count = 0; // 0..1000
    ImportTarget target = ImportTarget::rb_ToNewProfile;
    bool cb_Add = true;
    bool rb_UpdateNodes_Enabled = false;
    ImportSeparators separators;

    // The preview: row 0 the captions of the assigned columns, rows 1..10 the first data
    // lines split into fields. `Col` is the selected column.
    StringGridState sag{1, 11};
    // The assignment of each preview column; none = not imported.
    std::vector<std::optional<LogicalColumn>> przypisania{std::nullopt};

    std::vector<ImportColumnItem> lb_Columns;
    int lb_Columns_ItemIndex = 0;

    // Status bar `sb`: the number of data lines (or why nothing can be imported), the
    // file's name without folder.
    QString sb_Panel0;
    QString sb_Panel1;
};

extern TImportState tImport;

// The rows of the last import: each row the fields of one data line, all rows with the same
// number of fields. Rebuilt by each import.
extern std::vector<QStringList> wiersze_importu;

// The dialog's controls and the rows back to their start.
void reset_timport_state();
