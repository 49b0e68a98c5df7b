#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

class ObjectRecordLookup;
struct odcinek;
struct projekt;

// The project's manholes (`studzienki`) as the profiles make them: a node of kind "sump"
// holds the manhole named after it (or, for a node without a name, the one listing its key
// in `inlets`); nodes of several profiles that share a name share the manhole. Whatever
// the catalogue data say, a manhole's bottom ordinate, its inlets (inverts, diameters,
// angles, node keys), its drop pipe and its height follow from the profiles.
//
// A manhole whose `rzedna_dna` is manhole_bottom_not_computed is not computed: its next
// computation rebuilds its inlet lists from the profiles. The catalogue rules (fixed
// ordinate, anchoring to the terrain, drop pipe, height, fittings count) apply at every
// computation.

// Whether the project's manhole list window is showing, and the manhole of its selected
// line (-1 for none). Set by that window. While it shows, the deletion of a manhole keeps
// the bottom ordinate the list shows, and the object browser and editor work on the list's
// manholes instead of the node of the node table's current row.
extern bool lista_studzienek_widoczna;
extern int lista_studzienek_wybrana;

// The nodes that meet at each node name, built once so that a pass over many manholes
// does not scan the project per manhole. Valid while no node is added, removed or renamed
// and no profile's drawing switch changes.
class ManholeNodeIndex {
public:
    using Place = std::pair<uint16_t, uint16_t>; // profile index, node index
    // Nodes of the profiles that have nodes and are drawn (every profile with
    // `with_hidden_profiles`), in project order.
    explicit ManholeNodeIndex(bool with_hidden_profiles);
    // The same over `profiles`.
    ManholeNodeIndex(const std::vector<odcinek> &profiles, bool with_hidden_profiles);
    // The nodes named exactly `name`, in project order.
    const std::vector<Place> &named(const QString &name) const;
    // The first node of a drawn profile whose key is held by `inlets`; (-1, -1) for none.
    std::pair<int, int> first_listed(const QString &inlets) const;

private:
    QHash<QString, std::vector<Place>> by_name_;
    QHash<QString, Place> by_key_; // first drawn node of each key
};

// The number of codes of a fittings list ("zas;wod;z;" gives 3), at most 255.
uint8_t fittings_count(const QString &fittings);

// Computes manhole idx_ (or, idx_ -1, the manhole of node wez of profile tab) and returns
// its index, -1 when there is none. Given an index, the manhole's node is node wez of
// profile tab when its `inlets` list that node, else the first node of a drawn profile
// they list. With `najpierw_zeruj` the manhole is reset first. Without a node the manhole
// is left as it is. The node's lowest bottom `dno_min` is lowered to the manhole's bottom.
// An index outside the list counts as none. Pass `index` to share one index over a pass.
int16_t odswiez_studzienke(int tab, int wez, int idx_, bool najpierw_zeruj,
                           const ManholeNodeIndex *index = nullptr);
// The same over `profiles` and `project`'s manholes (`index` made on them).
int16_t odswiez_studzienke(std::vector<odcinek> &profiles, projekt &project, int tab, int wez, int idx_,
                           bool najpierw_zeruj, const ManholeNodeIndex *index);
// Every manhole of the project, through one index: reset first with `najpierw_zeruj`.
void odswiez_studzienki(bool najpierw_zeruj);
// The manhole of each node of profile tab whose kind is exactly "sump", computed anew,
// through `index` and found through `records` (made once for the profile where none is
// given; a pass over many profiles shares them).
void odswiez_studzienki_profilu(uint16_t tab, const ManholeNodeIndex *index = nullptr,
                                ObjectRecordLookup *records = nullptr);
// The same over `profiles` and `project`'s manholes (`index` and `records` made on them).
void odswiez_studzienki_profilu(std::vector<odcinek> &profiles, projekt &project, uint16_t tab,
                                const ManholeNodeIndex *index = nullptr, ObjectRecordLookup *records = nullptr);
// The manhole of each "sump" node of profile tab found again (znajdz_obiekt): a manhole
// found by its inlet takes its node's name, as the next drawing would give it.
void odswiez_nazwy_studzienek(uint16_t tab);
void odswiez_nazwy_studzienek(std::vector<odcinek> &profiles, projekt &project, uint16_t tab);
// The profiles holding the nodes that the manholes named one of `names` list by their keys
// (`inlets`), each once, in project order.
std::vector<uint16_t> profiles_listed_by_manholes(const QStringList &names);

// Marks manhole idx_ not computed and empties its inlet lists and height; both drawing
// flags are set again. An index outside the list is ignored.
void zeruj_studzienke(int idx_);
void zeruj_studzienki();
// The same in `project`'s list.
void zeruj_studzienke(projekt &project, int idx_);
void zeruj_studzienki(projekt &project);
// Lets manhole idx_ go of its nodes (name and listed keys), then resets it.
void odlacz_studzienke(int idx_);

// Deletes a manhole of the project's list: entry idx_, or (idx_ -1) the entry of node wez
// of profile tab. Its inlets are computed first; unless `bez_potwierdzenia`, when nodes
// feed it, "msg_SumpDeleteQuestion" asks with their number and No keeps it. True when
// deleted.
bool usun_studzienke(int tab, int wez, bool bez_potwierdzenia, int idx_);
