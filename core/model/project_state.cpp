/*
 * Defines the globals of the open project and sets them back to their start values. Both start-up
 * and reset_project_state() take the profile from first_profile(), so the two begin alike.
 */
#include "core/model/project_state.h"

#include "core/model/undo_lists.h"

namespace {
odcinek first_profile()
{
    odcinek o;
    o.idp = 1;
    o.nazwa = QStringLiteral("profil1");
    o.przed_importem = 1;
    return o;
}
} // namespace

std::vector<odcinek> odcinki{first_profile()};
projekt biezacy_projekt;
uint16_t aktywny_profil = 0;
wezel schowek_wezla;
std::optional<opis_wezla_schematu> schowek_opisu_schematu;
wezel poprzedni_wezel;
int poprzedni_wezel_profil = -1;
uint8_t zmiany_niezapisane = 0;

void reset_project_state()
{
    odcinki.assign(1, first_profile());
    biezacy_projekt = projekt{};
    aktywny_profil = 0;
    schowek_wezla = wezel{};
    schowek_opisu_schematu.reset();
    poprzedni_wezel = wezel{};
    poprzedni_wezel_profil = -1;
    zmiany_niezapisane = 0;
    // Undo entries find profiles by `idp`, and the new profile has `idp` 1 again, so a kept entry
    // could resolve to it.
    clear_undo_lists();
}

void zapamietaj_wezel(uint16_t tab, const wezel &w)
{
    assign_aside(poprzedni_wezel, w);
    poprzedni_wezel_profil = tab;
}
