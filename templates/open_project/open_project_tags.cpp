/*
 * Gathers the program's global state into one TagProject and offers forms of the tag functions
 * that take bare numbers, wrap them in a TagContext with that project and pass them on to the
 * engine. Each call gathers the project anew and so reads the state of that moment.
 */
#include "templates/open_project/open_project_tags.h"

#include "core/model/kept_lines.h"
#include "core/model/project_state.h"
#include "core/objects/node_lookup.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/options/window_choices.h"
#include "files/styles/data_bands.h"

TagProject open_project_for_tags()
{
    // The tags read the kept lines as they stand: those let go are built and kept here.
    build_let_go_lines(odcinki);
    // The values are matched to the members of TagProject by position alone, so their order here
    // must follow the declaration there. The closing lambda passes findings on together with the
    // live lines and project.
    return TagProject{odcinki,         biezacy_projekt,  aktywny_profil,        Form1,
                      topcje,          wiersze_pod_profilem, opcja_zaglebienie, opcja_podsypka,
                      opcja_obsypka,   opcja_wys_drenaz_zwir, opcja_wys_drenaz_piasek, przelicznik_przeplywu,
                      znak_spadku,     opcja_AODDependency,  opcja_AODDistanceFrom, tkolizje.rg_PipeOrdinateMode,
                      nullptr,         nullptr,
                      [](const ObjectFindings &found) { keep_object_findings(found, odcinki, biezacy_projekt); }};
}

QString zamien(const QString &oryg, int32_t row_, int32_t l2, int32_t l3, int32_t l4)
{
    return zamien(oryg, TagContext{row_, l2, l3, l4, {}, open_project_for_tags()});
}

QString wypelnij_linie(const QString &id2, const QString &typ, int32_t l1, int32_t l2, int32_t l3, int32_t l4)
{
    return wypelnij_linie(id2, typ, TagContext{l1, l2, l3, l4, {}, open_project_for_tags()});
}

QString wypelnij_linie_dokumentu(const QString &id2, const QString &typ, int32_t l1, int32_t l2, int32_t l3,
                                 int32_t l4)
{
    return wypelnij_linie_dokumentu(id2, typ, TagContext{l1, l2, l3, l4, {}, open_project_for_tags()});
}
