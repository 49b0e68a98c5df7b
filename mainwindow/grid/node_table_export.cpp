/*
 * Copies the grid into a plain table of title rows and cell texts, and hands that to the
 * clipboard, to an HTML text or to a file. The export command asks for a name and a type,
 * completes the suffix, then goes on to the hydraulic export or the table export. The form of a
 * table file follows from the final name, not from the chosen type. The clipboard command and the
 * table export refuse a table without columns.
 */
#include "mainwindow/grid/node_table_export.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/state/sg1_state.h"
#include "files/open_save/output_folder.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "platform/clipboard.h"
#include "platform/ui.h"

#include <QDir>
#include <QFileInfo>


namespace {

bool tab_separated_name(const QString &path)
{
    // Only the part after the last dot counts, in upper or lower case: Dane.CSV is tab-separated,
    // Dane.csv.bak is not.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("csv") || suffix == QLatin1String("tsv") || suffix == QLatin1String("txt");
}

void report_success(const QString &path)
{
    // The text holds "%s" twice: the first stands for a line break, the second for the name. The
    // first must be removed before the name is put in, as both searches start from the beginning.
    QString text = read_lang_msg(QStringLiteral("msg_FileExportSuccess"),
                                 QStringLiteral("Dane zostały wyeksportowane pomyślnie do pliku: %s%s"));
    // The status bar has one line: the line break before the name is left out.
    const qsizetype line_break = text.indexOf(QStringLiteral("%s"));
    if (line_break >= 0)
        text.remove(line_break, 2);
    const qsizetype name = text.indexOf(QStringLiteral("%s"));
    if (name >= 0)
        text.replace(name, 2, QDir::toNativeSeparators(path));
    platform::ui().status_hint(text);
}

void report_failure(const QString &path, const QString &error)
{
    platform::ui().error(read_lang_msg(QStringLiteral("msg_FileExportFailed"),
                                       QStringLiteral("Nie udało się wyeksportować danych do pliku:"))
                         + QLatin1Char('\n') + QDir::toNativeSeparators(path) + QLatin1Char('\n') + error);
}

} // namespace

ExportTable node_grid_table()
{
    // The columns the data page shows, whichever page shows now: the preview page lays
    // every column into the side panel and leaves the grid none.
    const int grid_columns = grid_slot_count(kolejnosc_kolumn);
    ExportTable table;
    table.fixed_rows = sg1.FixedRows;
    table.fixed_cols = grid_columns > 0 ? sg1.FixedCols : 0;
    std::vector<LogicalColumn> columns;
    for (int col = 0; col < grid_columns; ++col) {
        columns.push_back(logical_of(code_in_slot(kolejnosc_kolumn, GridSlot(static_cast<uint8_t>(col)))));
        // One entry for each column; an empty list is how a table without columns is recognised
        // later.
        table.alignment.push_back(wyrownanie_kolumn[code_of(columns.back())]);
    }
    // Rows 0 and 1 are the captions and the units; with 2 title rows, row 2 reads node 0. A column
    // that the last refresh did not fill still gets its text, from a set text or from the record.
    for (int row = 0; row < sg1.RowCount; ++row) {
        QStringList cells;
        for (const LogicalColumn l : columns) {
            if (row == 0)
                cells << nazwy_kolumn[code_of(l)];
            else if (row == 1)
                cells << jednostki_kolumn[code_of(l)];
            else
                cells << sg1_cell_text(row - sg1.FixedRows, l);
        }
        table.rows << cells;
    }
    return table;
}

namespace {

// A table of no column (every column moved into the side panel) is no export: the user
// is told, and nothing is written.
bool refused_without_columns(const ExportTable &table)
{
    // The rows cannot tell this: without columns they are still there, each one empty.
    if (!table.alignment.empty())
        return false;
    platform::ui().error(read_lang_msg(QStringLiteral("msg_ExportNoColumns"),
                                       QString::fromUtf8("Tabela Dane nie pokazuje żadnej kolumny: nie ma czego "
                                                         "wyeksportować. Przenieś kolumny z panelu do tabeli.")));
    return true;
}

} // namespace

QString Contents2HTML() { return table_html(node_grid_table()); }

void sb_CopyToClipboardClick()
{
    const ExportTable table = node_grid_table();
    if (!refused_without_columns(table))
        platform::clipboard().set_text(table_tsv(table));
}

bool export_node_grid(const QString &path)
{
    // Built once, so that the file and the clipboard are given the same cells.
    const ExportTable table = node_grid_table();
    if (refused_without_columns(table))
        return false;
    const bool tsv = tab_separated_name(path);
    QString error;
    if (!(tsv ? save_table_tsv(path, table, &error) : save_table_html(path, table, &error))) {
        report_failure(path, error);
        return false;
    }
    // Reached only after a successful save; after a failed one nothing is put on the clipboard
    // here.
    if (tsv)
        platform::clipboard().set_text(table_tsv(table));
    report_success(path);
    return true;
}

bool mi_ExportClick(const std::function<void()> &make_drawing)
{
    // The four entries in this order: the chosen entry is the target.
    const QString filter = lang_file_filter(QStringLiteral("d_ExportFilter"),
                                            QStringLiteral("EPANET (*.inp)|*.inp|EPA SWMM (*.inp)|*.inp|"
                                                           "Tabela Dane - strona www HTML (*.htm)|*.htm|"
                                                           "Tabela Dane - arkusz kalkulacyjny CSV (*.csv)|*.csv"));
    int target = -1;
    QString chosen = platform::ui().save_file_of_type(read_lang_msg(QStringLiteral("d_Export"), QStringLiteral("Eksportuj...")),
                                                      filter, output_folder(), QString(), &target);
    if (chosen.isEmpty())
        return false;
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    // A name such as net.txt becomes net.txt.inp, while net.INP is accepted as it stands.
    if (target == 0 || target == 1) {
        if (suffix != QLatin1String("inp"))
            chosen += QStringLiteral(".inp");
        return export_hydraulic(target == 0 ? HydraulicTarget::epanet : HydraulicTarget::swmm, chosen, make_drawing);
    }
    // A known table suffix is kept whatever type was chosen: dane.csv under the HTML entry is
    // still written tab-separated. Any other name is lengthened: dane.prj becomes dane.prj.csv
    // with entry 3, otherwise dane.prj.htm.
    if (!tab_separated_name(chosen) && suffix != QLatin1String("htm") && suffix != QLatin1String("html"))
        chosen += target == 3 ? QStringLiteral(".csv") : QStringLiteral(".htm");
    return export_node_grid(chosen);
}

bool export_hydraulic(HydraulicTarget target, const QString &path, const std::function<void()> &make_drawing)
{
    QString error;
    const HydraulicExport result = run_hydraulic_export(target, path, make_drawing, &error);
    // The grid is refreshed whatever the result was, before that result is reported.
    odswiez_dane(aktywny_profil, aktywny_profil, false);
    switch (result) {
    case HydraulicExport::written: report_success(path); return true;
    case HydraulicExport::no_network: platform::ui().status_hint(no_network_text(target)); return false;
    case HydraulicExport::failed: report_failure(path, error); return false;
    }
    return false;
}
