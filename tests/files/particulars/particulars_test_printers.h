#pragma once
// Printing of the particulars record for the particulars tests (the record compares
// itself).
#include "core/records/projekt_dane.h"
#include "files/particulars/project_particulars.h"

#include <ostream>

inline void PrintTo(const projekt_dane &pd, std::ostream *os)
{
    for (int row = 1; row <= particulars_rows; ++row)
        *os << particulars_table[row - 1].file_key << "=" << particulars_text(pd, row).toStdString() << "; ";
}
