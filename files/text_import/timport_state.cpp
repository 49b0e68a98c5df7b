/*
 * Owns the import dialog's shared state and the imported rows, and resets both.
 */
#include "files/text_import/timport_state.h"

TImportState tImport;
std::vector<QStringList> wiersze_importu;

void reset_timport_state()
{
    tImport = TImportState{};
    wiersze_importu.clear();
}
