#pragma once
#include "core/records/dane_pod_profil.h"
#include "core/records/dwie_wart.h"
#include "templates/tag_engine.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The values of one band of the table under the longitudinal profile, node by node, as the
// drawing writer draws them: a number pair per node (before and after the node), or a text
// per node for a user band that turns out textual. The built-in bands take node fields and
// options; a user band fills its template's tags for each node and computes the result as
// a formula unless it is text. Each fill has its own buffer.
struct BandValues {
    bool textual = false;        // the texts are to be drawn, not the numbers
    std::vector<dwie_wart> temp; // one pair per node (zero where nothing was filled)
    QStringList temp_txt;        // one text per node (empty where nothing was filled)
};

// Band `band` with key `klucz` for profile p (`copy2temp`). An invalid profile or one
// without nodes gives an empty buffer. Keys: "user" (the band's template), "obj_wykopu",
// "przeplyw_odc", "przeplyw", "skala", "dlugosc", "teren", "teren_proj", "linia",
// "linia2", "dno", "dno_wykopu", "wierzch_obsypki", "zaglebienie", "zaglebienie_terp",
// "odleglosc", "objetosc"; any other key fills nothing.
//
// A user band with values at the nodes (`flaga2` 1) visits every node and fills both
// halves from the template filled before and after the node; one with values per segment
// visits every node but the last and copies the left half into the right. A text that is
// empty or holds ":" or a Latin letter makes the band textual for the rest of the pass;
// every visited node keeps its filled text, so that a band that turns textual part way
// shows the texts of the nodes before too. A pair written "a/b" gives a and b (except for
// the depth tag "@_td_zaglebienie_dna_do_proj", which is divided); a formula that fails
// leaves its half 0. An empty text after a node ends the pass. The profile is one of
// `project`'s, whose tags a user band fills.
BandValues copy2temp(const QString &klucz, uint16_t p, const dane_pod_profil &band,
                     const TagProject &project);
