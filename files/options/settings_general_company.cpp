#include "files/options/settings_general_company.h"

#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"

namespace {

using M = SettingsMode;

const QString field_end = QStringLiteral("¤");

// Row `row` of the design team: four fields, each ended by "¤"; a field without its "¤"
// is empty.
SettingsKey worker_key(int row)
{
    auto read = [row](SettingsKeyValue &found) {
        const QStringList pieces = found.text().value_or(QStringLiteral("¤¤¤¤")).split(field_end);
        for (int col = 1; col <= 4; ++col) {
            const int piece = col - 1;
            topcje.sag_Workers.set_cell(col, row, piece < pieces.size() - 1 ? pieces[piece] : QString());
        }
    };
    auto write = [row] {
        QString value;
        for (int col = 1; col <= 4; ++col)
            value += topcje.sag_Workers.cell(col, row) + field_end;
        return value;
    };
    return settings_key(QStringLiteral("proj%1").arg(row), read, write);
}

} // namespace

SettingsBlock firma_block()
{
    static const char *const company_keys[] = {"nazwa", "ulica", "kod",  "poczta", "telefon", "faks",
                                               "email", "www",   "wlas1", "wlas2", "wlas3"};
    std::vector<SettingsKey> keys;
    int row = 1;
    for (const char *key : company_keys)
        keys.push_back(settings_text(key, cell_access(topcje.sag_Company, 1, row++), QString()));
    for (int worker = 1; worker <= 10; ++worker)
        keys.push_back(worker_key(worker));
    return SettingsBlock::table("firma", "firma", std::move(keys))
        .reads(ReadStage::remaining, {M::opcje})
        .writes(WriteGroup::options, {M::opcje})
        .updates({M::opcje});
}

SettingsBlock program_block()
{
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
