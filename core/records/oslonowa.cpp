#include "core/records/oslonowa.h"

oslonowa blank_entry(const oslonowa &)
{
    return oslonowa{};
}
