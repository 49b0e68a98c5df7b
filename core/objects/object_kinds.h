#pragma once
#include <QString>

// Object kinds of nodes. A node's object is named by a kind text in its `obiekt` field
// ("osadnik", "sump", "budynek", "hydrant nadz.", ...). The kinds fall into groups on
// which most of the program branches; the user sees display names, which come from the
// captions of the menu items that insert the kinds (core/object_kind_captions.h).

// Whether the kind, lower-cased, belongs to the group of the key:
//   "osadnikopodobne" tank-like, "studzienki" manholes, "budynkopodobne" building-like,
//   "inne" building-like and other kinds, "armatura" fittings, "vars" the kinds with
//   object variables (building-like, other and fittings), "all" every node kind.
// Any other key gives false. The pipe-system object "pipe" is in no group.
bool jest_obiekt2(const QString &oryg, const QString &typ);

// The display name of a kind (the kind is compared exactly, letter case included),
// lower-cased and without "&". With lista_kategorii set, a fitting and a kind of the
// group "inne", and the texts "armatura" and "inne" themselves, give the category name
// (the captions of "mi_Fittings" and "mi_Other"); without it they give their own names
// and "armatura" and "inne" give an empty text. A kind without a display name gives its
// own text, lower-cased.
QString obiekt2nazwa(const QString &oryg, bool lista_kategorii);

// The kind text of a display name: the name, lower-cased, is compared with every display
// name (lower-cased, without "&"), the alternative tank caption "Zbiornik" and the two
// category names included; the first match gives its kind. The pipe-system object is no
// node kind and is not recognised. Otherwise `oryg` unchanged.
QString nazwa2obiekt(const QString &oryg);

// The drawing block name of a tank part code: "osadn" "epurbloc", "separ" "sl-sg",
// "zloze" "sl-fe", "rozdz" "sl-rr", "zamyk" "sl-rbou", "zbier" "sl-rcolv", "napow"
// "sl-rap". Any other code gives an empty text.
QString blok_obiektu(const QString &kod);

// A tank-like node object: one of the settling-tank, separator or filter-bed blocks, or an
// object of the tank group.
bool jest_zbiornikowy(const QString &obiekt);
