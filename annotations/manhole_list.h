#pragma once
#include "core/records/mat_studzienka.h"

#include <QString>
#include <cstdint>
#include <vector>

// The project's manhole list as its window shows it: which manholes pass the filters, the
// text of each line, the reordering by drag and drop and the copy of the list.

// Attached: its bottom ordinate was computed from a node it serves.
bool studzienka_podlaczona(const mat_studzienka &s);
// Attached in any sense: a node name, an inlet, or a computed bottom.
bool studzienka_przypieta(const mat_studzienka &s);

// The attachment filter "Pokaż: " in the order of its items.
enum class ShowConnected : uint8_t { all, connected, unconnected };

// The filter fields as typed; an empty field does not filter.
struct ManholeFilter {
    ShowConnected show = ShowConnected::all;
    QString diameter_from; // m, exclusive
    QString diameter_to;   // m, exclusive
    QString backdrop;      // m: highest inlet invert above the bottom, exclusive
    QString name;          // in the name or description, any letter case
    QString material;      // in the material, any letter case
    QString node_name;     // in the node name, letter case kept
};

// The indexes of the project's manholes that pass every filter, in list order. A number
// field whose text is no number (a lone "-" or separator while typing) filters nothing.
std::vector<int> tworz_liste(const ManholeFilter &filter);

// The highest inlet invert of a manhole (its `wloty_dna`); -1000 without inlets.
double highest_inlet(const mat_studzienka &s);

// The line's own text, shown when the template gives nothing: "Studz. fi " and the
// diameter in metres.
QString manhole_value_text(int index);
// The line of manhole `index` made from the template through the tag engine.
QString manhole_line(const QString &template_text, int index);
// The list as one text: each shown line after a CR LF, so the text begins with one.
QString manhole_list_text(const QString &template_text, const std::vector<int> &shown);
// The status text: shown / total.
QString manhole_count_text(int shown, int total);

// Drag and drop: manhole s takes the place of manhole t, the others keep their order.
// Nothing for an index outside the list or s == t.
void przesun_studzienke(int s, int t);

// The template the list starts with.
QString default_manhole_template();

// The most-used value list of the list's line templates ("m_opis_studzienki").
constexpr int manhole_template_list = 10;

// What opening the list does first: every manhole back to unattached, the flows summed,
// each profile with more than one node recomputed and the manhole of each of its "sump"
// nodes computed anew, so that the list shows which manholes are attached.
void odswiez_studzienki_listy();
