/*
 * Holds the one crossing clipboard; its medium text marks it empty.
 */
#include "core/state/schowek_kolizji.h"

kolizja schowek_kolizji;

void reset_schowek_kolizji()
{
    schowek_kolizji = kolizja{};
    schowek_kolizji.medium = schowek_kolizji_pusty;
}
