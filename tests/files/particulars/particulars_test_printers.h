#pragma once
// Comparison and printing of the particulars record for the particulars tests.
#include "core/records/projekt_dane.h"
#include "files/particulars/project_particulars.h"

#include <ostream>

inline bool operator==(const projekt_dane &a, const projekt_dane &b)
{
    for (int row = 1; row <= particulars_rows; ++row)
        if (particulars_text(a, row) != particulars_text(b, row))
            return false;
    return true;
}

inline void PrintTo(const projekt_dane &pd, std::ostream *os)
{
    for (int row = 1; row <= particulars_rows; ++row)
        *os << particulars_table[row - 1].file_key << "=" << particulars_text(pd, row).toStdString() << "; ";
}
