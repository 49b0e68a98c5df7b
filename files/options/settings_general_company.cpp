/*
 * Describes how the company data, the workers and the project folder move between the settings
 * file and the global state. Both functions only build a table of keys, each with a default or a
 * reader of its own, and values move later when the settings code runs it. The firma table is read
 * and written in mode opcje, while the program table is only read.
 */
#include "files/options/settings_general_company.h"

#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "files/particulars/designer_lines.h"

namespace {

using M = SettingsMode;

// Row `row` of the workers, laid out as the designer table (columns 1 to 4: name, office,
// rights, speciality), stored as a designer line.
SettingsKey worker_key(int row)
{
    auto read = [row](SettingsKeyValue &found) {
        // A missing key reads as the line of an empty cell list, so the row's old cells are
        // overwritten, not kept. Grid columns count from 1 and the list from 0: column 4 takes
        // cells[3], so the split must give at least designer_cols cells.
        const QStringList cells = split_designer_line(found.text().value_or(designer_line({})));
        for (int col = 1; col <= designer_cols; ++col)
            topcje.sag_Workers.set_cell(col, row, cells[col - 1]);
    };
    auto write = [row] {
        QStringList cells;
        for (int col = 1; col <= designer_cols; ++col)
            cells.append(topcje.sag_Workers.cell(col, row));
        return designer_line(cells);
    };
    return settings_key(QStringLiteral("proj%1").arg(row), read, write);
}

} // namespace

SettingsBlock firma_block()
{
    static const char *const company_keys[] = {"nazwa", "ulica", "kod",  "poczta", "telefon", "faks",
                                               "email", "www",   "wlas1", "wlas2", "wlas3"};
    std::vector<SettingsKey> keys;
    // A key's place in company_keys is its grid row: nazwa is row 1 and wlas3 row 11, so a key
    // inserted between them shifts those after it.
    int row = 1;
    for (const char *key : company_keys)
        keys.push_back(settings_text(key, cell_access(topcje.sag_Company, 1, row++), QString()));
    for (int worker = 1; worker <= designer_rows; ++worker)
        keys.push_back(worker_key(worker));
    return SettingsBlock::table("firma", "firma", std::move(keys))
        .reads(ReadStage::remaining, {M::opcje})
        .writes(WriteGroup::options, {M::opcje})
        .updates({M::opcje});
}

SettingsBlock program_block()
{
    // One stored folder sets both dialogs, while the getter asks the open dialog alone.
    SettingsAccess<QString> open_folder{[] { return Form1.OD1.InitialDir; },
                                        [](const QString &folder) {
                                            Form1.OD1.InitialDir = folder;
                                            Form1.SD1.InitialDir = folder;
                                        }};
    std::vector<SettingsKey> keys{
        settings_text("path", std::move(open_folder), [] { return katalog_programu; }).not_written(),
    };
    return SettingsBlock::table("program", "program", std::move(keys)).reads(ReadStage::remaining, {M::opcje});
}
