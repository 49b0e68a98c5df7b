#pragma once
#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

struct odcinek;

// Default names of new nodes and the captions by which nodes and profiles are listed in
// pickers and exports. Indices outside the project give an empty text.

// The next node name for the prefix `suger` in profile `profil`: the prefix followed by
// b + 1, b being the largest whole number that follows the prefix's length in a node name
// holding the prefix (0 when none); cut to 9 characters. The names scanned are those of
// profile `profil`, or of all profiles when `cb_WholeProjectNodeIncrementation` is on. An
// empty prefix counts every name that is a whole number.
QString inkrem(const QString &suger, uint16_t profil);

// inkrem for many names in a row: the names in scope are scanned once per prefix, and
// the names given since are told through `note`, so naming n nodes costs O(n) rather
// than a scan per node. The scope (profile `profil`, or every profile) is fixed when the
// object is made; it is valid while node names change only through `note`.
class NodeNumbering {
public:
    explicit NodeNumbering(uint16_t profil);
    // What inkrem(suger, profil) gives now.
    QString next(const QString &suger);
    // A node in scope is now named `name`.
    void note(const QString &name);

private:
    uint16_t profil_;
    bool whole_project_;
    QHash<QString, long long> largest_; // per prefix asked for: the largest number in use
};

// Caption of a node in pickers: name " - " comment when either is non-empty, else the
// distance column's caption, ": " and the chainage with two decimals and " m".
QString tworz_nazwe_wezla(uint16_t profil_nr, uint16_t wezel_nr);
// The node's name; when empty, the profile's `idp`, "." and the node's `id` (the node
// identifier of the hydraulic exports).
QString tworz_nazwe_wezla_short(uint16_t profil_nr, uint16_t wezel_nr);
// The same in `profiles`.
QString tworz_nazwe_wezla_short(uint16_t profil_nr, uint16_t wezel_nr, const std::vector<odcinek> &profiles);
// The node's name; when empty, its chainage with two decimals.
QString tworz_nazwe_wezla_short_new(uint16_t profil_nr, uint16_t wezel_nr);

// The captions of tworz_nazwe_wezla for every node of the profile, each followed by a
// carriage return and line feed; empty for a profile without nodes.
QString tworz_liste_wezlow(uint16_t profil_nr);

// Every profile name followed by a carriage return and line feed; with `AddAllProfile` and
// more than one profile, one more line "wszystkie zaznaczone profile" (language key
// "msg_AllMarkedProfiles").
QString tworz_liste_profili(bool AddAllProfile);
