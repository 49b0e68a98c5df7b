#include "core/records/kosztorysy.h"

kosztorysy kosztorysy_projektu;

void reset_kosztorysy_projektu() { kosztorysy_projektu = kosztorysy{}; }
