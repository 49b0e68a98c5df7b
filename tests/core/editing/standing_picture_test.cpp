#include "core/editing/editing_fixture_support.h"

#include "core/editing/node_changes.h"
#include "core/editing/undo.h"
#include "core/model/undo_lists.h"
#include "core/queries/lookups.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

namespace {

using L = LogicalColumn;

std::uint64_t bits(double d)
{
    std::uint64_t v = 0;
    std::memcpy(&v, &d, sizeof v);
    return v;
}

// What a run leaves to compare, step by step: each undo entry made (every field change it
// holds, to the bit, and its fingerprint) and every profile after each step.
struct Trace {
    std::vector<std::string> lines;
    void add(std::string line) { lines.push_back(std::move(line)); }

    void add_entry()
    {
        if (lista_cofnij.empty()) {
            add("no entry");
            return;
        }
        const tundo &e = lista_cofnij.front().entry;
        std::string line = "entry " + std::to_string(e.odc_id_) + "/" + std::to_string(e.wez_id_) + " col " +
                           std::to_string(int(e.kolumna)) + " value " + std::to_string(bits(e.numb_.s1)) + "," +
                           std::to_string(bits(e.numb_.s2)) + "," + e.text_.toStdString() + " print " +
                           (e.odcisk ? std::to_string(*e.odcisk) : "none");
        for (const tundo::NodeChange &c : e.zmiany) {
            line += " | " + std::to_string(c.idp) + "/" + std::to_string(c.id);
            for (const tundo::FieldChange &f : c.pola)
                line += " " + std::to_string(f.pole) + ":" + std::to_string(bits(f.przed.s1)) + "," +
                        std::to_string(bits(f.przed.s2)) + "," + f.tekst_przed().toStdString() + ">" +
                        std::to_string(bits(f.po.s1)) + "," + std::to_string(bits(f.po.s2)) + "," +
                        f.tekst_po().toStdString();
        }
        add(line);
    }

    void add_profiles()
    {
        std::string line = "profiles";
        for (std::size_t p = 0; p < odcinki.size(); ++p)
            line += " " + std::to_string(odcinki[p].wezly.size()) + ":" + std::to_string(profile_fingerprint(uint16_t(p)));
        add(line);
    }
};

class StandingPictureTest : public EditingTest {
protected:
    static Trace run_edits(unsigned seed);
};

// A series of random cell edits of random profiles, with undos, redos and nodes written
// behind the edits' back in between (a negative zero too, equal to a zero but not the
// same bits); `seed` makes the series.
Trace StandingPictureTest::run_edits(unsigned seed)
{
    Trace trace;
    std::mt19937 random(seed);
    const auto uniform = [&random](double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    };
    const auto chance = [&random](int in) { return random() % unsigned(in) == 0; };
    const auto number = [](double v) { return QString::number(v, 'f', 2); };
    const L columns[] = {L::ter, L::ter, L::terp, L::dno, L::dno, L::zag, L::fi, L::lin, L::lin2, L::szer,
                         L::dlug, L::spad, L::flow, L::kom, L::mat, L::wez, L::odl, L::rad, L::wsplx, L::kat};
    for (int round = 0; round < 100; ++round) {
        clear_undo_lists();
        odcinki.clear();
        const int profiles = 1 + int(random() % 2);
        for (int p = 0; p < profiles; ++p) {
            odcinek o = EditingTest::profile(uint16_t(p + 1), p == 0 ? "K" : "S", 2 + int(random() % 30));
            o.stala = uint8_t(random() % 3);
            for (std::size_t i = 0; i < o.wezly.size(); ++i) {
                wezel &w = o.wezly[i];
                w.ter = w.ter_ef = {w.ter.s1 + uniform(-1.0, 1.0), w.ter.s1};
                w.dno.s1 += uniform(-0.3, 0.3);
                w.flow = chance(3) ? uniform(0.0, 4.0) : 0.0;
                w.wsplx = 100.0 + 40.0 * double(i);
                w.wsply = 50.0 + uniform(-10.0, 10.0);
                // Some names shared between the profiles.
                w.wez = chance(3) ? QStringLiteral("S%1").arg(random() % 4) : QStringLiteral("%1.%2").arg(p).arg(i);
            }
            odcinki.push_back(o);
        }
        for (uint16_t p = 0; p < odcinki.size(); ++p)
            przelicz(p, false, GridSlot::all());
        aktywny_profil = uint16_t(random() % odcinki.size());
        trace.add("round " + std::to_string(round));
        for (int step = 0; step < 14; ++step) {
            std::vector<wezel> &nodes = odcinki[aktywny_profil].wezly;
            std::optional<int> flipped; // a node whose flow took a zero of the other sign
            if (chance(5)) { // a node written behind the edits' back
                const int k = int(random() % nodes.size());
                wezel &w = nodes[std::size_t(k)];
                if (chance(8)) {
                    w.rad_h = std::nan(""); // alike to nothing, itself neither
                } else if (chance(2)) {
                    w.ter.s1 += 0.5;
                } else {
                    w.flow = w.flow == 0.0 && !std::signbit(w.flow) ? -0.0 : 0.0;
                    flipped = k;
                }
            }
            if (chance(6)) {
                trace.add("undo " + std::to_string(cofnij()));
                trace.add_profiles();
                continue;
            }
            if (chance(8)) {
                trace.add("redo " + std::to_string(ponow()));
                trace.add_profiles();
                continue;
            }
            // Now and then the flow just written is edited: its undo puts back the zero as it was.
            const bool at_flipped = flipped && chance(2);
            if (chance(12) && !at_flipped)
                aktywny_profil = uint16_t(random() % odcinki.size());
            const L c = at_flipped ? L::flow : columns[random() % std::size(columns)];
            const int n = at_flipped ? *flipped : int(random() % odcinki[aktywny_profil].wezly.size());
            QString text;
            switch (c) {
            case L::ter:
            case L::terp:
            case L::lin:
            case L::lin2: text = number(100.0 + uniform(-2.0, 2.0)); break;
            case L::dno: text = number(98.0 + uniform(-2.0, 2.0)); break;
            case L::zag: text = number(uniform(1.0, 3.0)); break;
            case L::fi: text = chance(2) ? "250" : "400"; break;
            case L::szer: text = number(uniform(0.5, 2.0)); break;
            case L::dlug: text = number(uniform(20.0, 60.0)); break;
            case L::spad: text = number(uniform(-2.0, 2.0)); break;
            case L::flow: text = number(uniform(0.0, 5.0)); break;
            case L::kom: text = QStringLiteral("k%1").arg(random() % 5); break;
            case L::mat: text = chance(2) ? "PE" : "PVC"; break;
            case L::wez: text = QStringLiteral("S%1").arg(random() % 6); break;
            case L::odl: text = number(uniform(0.0, 500.0)); break;
            case L::rad: text = chance(2) ? "" : number(uniform(10.0, 50.0)); break;
            case L::wsplx: text = number(uniform(0.0, 1000.0)); break;
            default: text = number(uniform(0.0, 90.0)); break;
            }
            if (chance(7))
                text.clear();
            const bool made = zatwierdz_komorke(pozycje_kolumn[c], n, text);
            trace.add("commit " + std::to_string(int(c)) + " at " + std::to_string(n) + " " + text.toStdString() +
                      (made ? " made" : " none"));
            trace.add_entry();
            trace.add_profiles();
            if (made && !lista_cofnij.empty()) {
                const tundo &e = lista_cofnij.front().entry;
                const int32_t tab = profil_id2idx(e.odc_id_, odcinki);
                trace.add(std::string("print stands ") +
                          (e.odcisk && tab >= 0 && *e.odcisk == profile_fingerprint(uint16_t(tab)) ? "yes" : "no"));
            }
        }
    }
    return trace;
}

// The cell edits that take their pictures from the picture kept since the edit before make
// the same undo entries, to the bit, as those that picture the whole profile at each edit,
// and leave the same profiles after every edit, undo and redo, over random profiles and
// edits; what changed the profile between the edits (an undo, a redo, a node written
// elsewhere, a zero of the other sign) is pictured anew.
TEST_F(StandingPictureTest, EditsRecordTheUndoStepsOfTheWholeProfilesPicture)
{
    for (const unsigned seed : {17u, 4711u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        use_standing_picture(false);
        const Trace whole = run_edits(seed);
        use_standing_picture(true);
        const Trace kept = run_edits(seed);
        int entries = 0;
        for (std::size_t i = 0; i < std::min(kept.lines.size(), whole.lines.size()); ++i) {
            ASSERT_EQ(kept.lines[i], whole.lines[i]) << "line " << i;
            entries += whole.lines[i].rfind("print stands yes", 0) == 0;
            // The fingerprint kept with each entry is the profile's own.
            EXPECT_NE(whole.lines[i], "print stands no") << "line " << i;
        }
        EXPECT_EQ(kept.lines.size(), whole.lines.size());
        EXPECT_GT(entries, 500);
    }
}

} // namespace
