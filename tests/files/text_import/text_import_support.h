#pragma once
// The text import's dialog driven as a user drives it. Header only: the logic tests of the
// import and of the commands that use it both include it.
#include "core/columns/column_ids.h"
#include "files/text_import/text_import_dialog.h"
#include "files/text_import/timport_state.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace text_import_test {

// Writes `text` into the file `path`, loads it into the dialog and shows it, as the command
// does; false where the file could not be written or loaded.
inline bool load(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return false;
    file.close();
    if (!load_import_file(path))
        return false;
    tImport_FormShow();
    return true;
}

// Assigns the columns to the preview columns 0, 1, ... through the assignment list; false
// where the list offers one of them not.
inline bool assign(std::initializer_list<std::optional<LogicalColumn>> columns)
{
    int col = 0;
    for (const std::optional<LogicalColumn> &c : columns) {
        tImport.sag.Col = col++;
        const auto item = std::find_if(tImport.lb_Columns.begin(), tImport.lb_Columns.end(),
                                       [&](const ImportColumnItem &i) { return i.column == c; });
        if (item == tImport.lb_Columns.end())
            return false;
        tImport.lb_Columns_ItemIndex = int(item - tImport.lb_Columns.begin());
        lb_ColumnsDblClick();
    }
    return true;
}

} // namespace text_import_test
