/*
 * Gives back a default-constructed oslonowa, whatever entry it is passed.
 */
#include "core/model/oslonowa.h"

oslonowa blank_entry(const oslonowa &)
{
    return oslonowa{};
}
