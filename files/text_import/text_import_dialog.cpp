/*
 * Works the text import dialog on the shared tImport state and never on a widget. Loading a file
 * fills the line list, guesses the header rows and picks a target; showing the dialog then builds
 * the assignment list and the preview. Later changes of skip or separators run the preview and the
 * line count again, while an assignment renews only the titles. Preview and count share one cache
 * of split lines, which stands only for the current file and separators.
 */
#include "files/text_import/text_import_dialog.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "files/open_save/output_folder.h"
#include "files/text_import/text_import_reader.h"
#include "files/text_import/timport_state.h"
#include "platform/ui.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Columns the assignment list does not offer: they are no data of a text file.
bool offered(LogicalColumn c)
{
    switch (c) {
    case LogicalColumn::obiekt:
    case LogicalColumn::pipe:
    case LogicalColumn::kol:
    case LogicalColumn::osl:
    case LogicalColumn::flow:
    case LogicalColumn::user1:
        return false;
    default:
        return true;
    }
}

QString column_caption(LogicalColumn c) { return nazwy_kolumn[code_of(c)]; }

void show_line_count() { tImport.sb_Panel0 = import_data_lines_text(); }

// The fields of line i of the file, split once for the separators in force.
const QStringList &shown_fields(int i)
{
    // The cache is keyed by line index alone, so it is valid only for the separators it was split
    // with; any changed switch or text empties it.
    if (!(tImport.split_with == tImport.separators)) {
        tImport.split_fields.clear();
        tImport.split_with = tImport.separators;
    }
    auto found = tImport.split_fields.find(i);
    if (found == tImport.split_fields.end())
        found = tImport.split_fields.insert(i, rozbij_linie(tImport.lines[i], tImport.separators));
    // The reference points into the hash, where a later insert may move the entries: use it before
    // asking for another line.
    return *found;
}

} // namespace

bool mi_ImportClick_prepare()
{
    // Like the other file dialogs: beside the project, or in the projects folder.
    const QString chosen = platform::ui().open_file(QString(), QString(), output_folder());
    if (chosen.isEmpty())
        return false;
    return load_import_file(chosen);
}

bool load_import_file(const QString &path)
{
    QFile file(path);
    // Takes errorString() at the moment of the call, so it serves both a failed open and a read
    // error found later.
    const auto not_read = [&] {
        platform::ui().error(read_lang_msg(QStringLiteral("msg_ImportFileNotRead"),
                                           QString::fromUtf8("Nie można odczytać pliku:"))
                             + QStringLiteral("\n") + path + QStringLiteral("\n") + file.errorString());
        return false;
    };
    if (!file.open(QIODevice::ReadOnly))
        return not_read();
    // Read in pieces: a file that is no text table is refused at its first bad line.
    ImportFileLines read = import_file_lines(file);
    // The reader stops at an empty read, which a failed read gives as well as the end of the file.
    // Only the device's error tells them apart, and half a file must not replace the lines.
    if (file.error() != QFileDevice::NoError)
        return not_read();
    if (read.problem != ImportFileProblem::none) {
        platform::ui().error(path + QStringLiteral("\n") + import_file_problem_text(read));
        return false;
    }
    tImport.lines = std::move(read.lines);
    tImport.line_numbers = std::move(read.line_numbers);
    // The separators may be the same as before, so without this shown_fields would return the
    // previous file's fields for equal indexes.
    tImport.split_fields.clear();
    tImport.se_header_count = naglowek_count(tImport.lines);
    tImport.cb_SkipHeader = tImport.se_header_count > 0;
    // An index past the end of odcinki counts as an empty profile; the size test comes first
    // because it guards the indexing.
    const bool shown_is_empty = aktywny_profil >= odcinki.size() || odcinki[aktywny_profil].wezly.empty();
    tImport.target = shown_is_empty ? ImportTarget::rb_ToCurrentProfile : ImportTarget::rb_ToNewProfile;
    tImport.sb_Panel1 = QFileInfo(path).fileName();
    return true;
}

void tImport_FormShow()
{
    tImport.lb_Columns.clear();
    QString clear = QStringLiteral("---- %s ----");
    clear.replace(QStringLiteral("%s"), read_lang_msg(QStringLiteral("msg_Clear"), QString::fromUtf8("Wyczyść")));
    // This entry is at index 0 and holds no column, so assigning it stores nullopt.
    tImport.lb_Columns.push_back({std::nullopt, clear});
    for (const GridSlot slot : all_of<GridSlot>()) {
        const LogicalColumn c = logical_of(code_in_slot(kolejnosc_kolumn, slot));
        if (offered(c))
            tImport.lb_Columns.push_back({c, column_caption(c)});
    }
    // The clear entry keeps the list from being empty, so the upper bound is at least 0. A
    // remembered -1, or an index past a shorter list, comes back into range.
    tImport.lb_Columns_ItemIndex = std::clamp(tImport.lb_Columns_ItemIndex, 0, int(tImport.lb_Columns.size()) - 1);
    tImport_refresh();
    show_line_count();
}

void tImport_refresh()
{
    StringGridState &sag = tImport.sag;
    sag.set_row_count(11);
    sag.clear_rows(1);
    const int skip = import_skip_count(tImport);
    int value = 0;
    // When a limit is broken the rows stay blank, and the column count and assignments remain as
    // they were.
    if (import_line_limit(int(tImport.lines.size()), skip, &value) == ImportLimit::none) {
        for (int i = 0; i < 10 && skip + i < tImport.lines.size(); ++i) {
            const QStringList &fields = shown_fields(skip + i);
            if (i == 0) {
                if (fields.size() > max_import_fields)
                    break;
                sag.set_col_count(std::max(int(fields.size()), 1));
            }
            // With a width of 5, a line of 7 fields shows its first 5 and a line of 3 leaves two
            // cells blank; parse_import_rows drops both lines.
            for (int col = 0; col < std::min(int(fields.size()), sag.col_count()); ++col)
                sag.set_cell(col, i + 1, fields[col]);
        }
    }
    // New columns start unassigned, and shrinking forgets the rest: going from 5 columns to 3 and
    // back returns the last two empty.
    tImport.przypisania.resize(std::size_t(sag.col_count()));
    sag.Col = std::clamp(sag.Col, 0, sag.col_count() - 1);
    tImport_refresh_titles();
}

void tImport_refresh_titles()
{
    bool names = false;
    for (int col = 0; col < tImport.sag.col_count(); ++col) {
        QString title;
        if (std::size_t(col) < tImport.przypisania.size() && tImport.przypisania[std::size_t(col)].has_value()) {
            const LogicalColumn c = *tImport.przypisania[std::size_t(col)];
            title = column_caption(c);
            names = names || c == LogicalColumn::wez;
        }
        tImport.sag.set_cell(col, 0, title);
    }
    tImport.rb_UpdateNodes_Enabled = names;
}

void cb_SkipHeaderClick()
{
    tImport_refresh();
    show_line_count();
}

void cb_SpaceClick(bool other_text_changed)
{
    // An emptied text leaves the box alone; rozbij_linie ignores the other separator while its
    // text is empty.
    if (other_text_changed && !tImport.separators.e_OtherSeparatorValue.isEmpty())
        tImport.separators.cb_Other = true;
    tImport_refresh();
    show_line_count();
}

void lb_ColumnsDblClick()
{
    const int item = tImport.lb_Columns_ItemIndex;
    const int col = tImport.sag.Col;
    // Either index can be -1 when nothing is selected, so the signs are tested before the casts to
    // size_t.
    if (item < 0 || std::size_t(item) >= tImport.lb_Columns.size() || col < 0
        || std::size_t(col) >= tImport.przypisania.size())
        return;
    tImport.przypisania[std::size_t(col)] = tImport.lb_Columns[std::size_t(item)].column;
    tImport_refresh_titles();
}

QString import_data_lines_text()
{
    const int skip = import_skip_count(tImport);
    int value = 0;
    const ImportLimit limit = import_line_limit(int(tImport.lines.size()), skip, &value);
    if (limit != ImportLimit::none)
        return import_limit_text(limit, value);
    // The field limit needs a split line, so it comes after the limits that need only counts.
    if (skip < tImport.lines.size()) {
        const qsizetype fields = shown_fields(skip).size();
        if (fields > max_import_fields)
            return import_limit_text(ImportLimit::fields, int(fields));
    }
    // Skipping 20 of 12 lines gives 0, not -8.
    return QString::number(std::max(int(tImport.lines.size()) - skip, 0));
}
