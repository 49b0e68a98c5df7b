#include "core/records/teren_opis.h"

teren_opis blank_entry(const teren_opis &)
{
    return teren_opis{};
}
