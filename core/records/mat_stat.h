#pragma once
#include "core/records/mat_adds.h"
#include "core/records/mat_main.h"

// One entry of a material list; also the head of the catalogue-object records.
struct mat_stat {
    mat_main dane_glowne;
    mat_adds dane_dodatkowe;
};
