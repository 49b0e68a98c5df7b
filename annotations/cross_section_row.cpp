/*
 * Builds the text cells of one cross section's row from the nodes of its profile. The section's
 * node is found by id, its chainage plus the section's offset gives the place, and terrain and
 * invert are looked up there. The segment index that comes back with the invert then selects the
 * rule for the trench bottom. Cells whose value cannot be found stay empty, except the terrain,
 * which shows an error word.
 */
#include "annotations/cross_section_row.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/text_helpers.h"
#include "core/model/project_state.h"
#include "core/objects/object_kinds.h"
#include "core/queries/lookups.h"
#include "core/queries/ordinates.h"
#include "core/records/sentinels.h"
#include "core/state/option_globals.h"
#include "platform/number_format.h"

namespace {

// Only the node's kind is lowered, so a block name holding capitals would never match.
bool holds_block(const QString &obiekt, const QString &code)
{
    return obiekt.toLower().contains(blok_obiektu(code));
}

} // namespace

bool dno_wykopu(uint16_t tab, int32_t s, double dno, double *out)
{
    // Node s + 1 must exist because the rules below read both ends of the segment; a negative s is
    // refused before the cast to an unsigned index.
    if (tab >= odcinki.size() || s < 0 || std::size_t(s) + 1 >= odcinki[tab].wezly.size())
        return false;
    const wezel &a = odcinki[tab].wezly[std::size_t(s)];
    const wezel &b = odcinki[tab].wezly[std::size_t(s) + 1];
    if (!holds_block(a.obiekt, QStringLiteral("rozdz"))) {
        *out = dno - opcja_podsypka;
        return true;
    }
    bool found = false;
    if (holds_block(b.obiekt, QStringLiteral("zamyk"))) {
        *out = a.fi.s1 / 1000.0 + dno - (opcja_wys_drenaz_piasek + opcja_wys_drenaz_zwir);
        found = true;
    }
    // Not an else: a following kind that holds both block names ends with this value.
    if (holds_block(b.obiekt, QStringLiteral("zbier"))) {
        *out = dno - 1.0;
        found = true;
    }
    return found;
}

CrossSectionRow wypelnij_przekroj(uint16_t tab, przekroj &r)
{
    CrossSectionRow row;
    row.geo = r.geo1.isEmpty() ? QStringLiteral("+") : QStringLiteral("...");
    if (r.wezel_id == 0)
        return row;
    const int32_t idx = node_id2idx(tab, r.wezel_id, odcinki);
    if (idx < 0)
        return row;
    row.node_found = true;
    const wezel &node = odcinki[tab].wezly[std::size_t(idx)];
    row.wezel = (node.wez.isEmpty() || node.wez == QStringLiteral("*")) ? QStringLiteral("nr ") + QString::number(idx + 1)
                                                                        : usun_tekst(node.wez, QStringLiteral("*"), 1);
    // Refreshes the cached chainage before x is summed, so the place follows a moved node.
    r.pikieta_wezla = node.odl;
    const double x = r.pikieta_wezla + r.odleglosc;

    const double t = rzedna_terenu(x, tab, odcinki);
    row.teren = t == no_ordinate ? read_lang_msg(QStringLiteral("msg_Error"), QString::fromUtf8("błąd")) : platform::format_fixed(t, opcja_zaokrag);

    const Point3D p = rzedna_dna(x, tab, odcinki, znak_spadku);
    if (p.x == no_ordinate)
        return row;
    row.dno_rury = platform::format_f(p.x);
    double bottom = 0.0;
    if (dno_wykopu(tab, int32_t(p.y), p.x, &bottom))
        row.dno_wykopu = platform::format_f(bottom);
    return row;
}
