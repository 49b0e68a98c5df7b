#pragma once
#include <QString>
#include <cstdint>
#include <optional>

// Object references on the clipboard: the copy of a single object cell puts
// "kind|profile index|index" on it, so that a paste into another node's object cell gives
// that node a copy of the object's record (a manhole of the project, a tank record of the
// profile, or the object variables of a node).

// The reference for node n of profile tab, or none when its object has no record to copy:
// "sump" with the node's manhole entry; a tank-like kind with the node's tank record; a
// kind with variables with the node's index (a later rule of the three wins).
std::optional<QString> object_reference(uint16_t tab, uint16_t n);

// A pasted text read as a reference: only a text of exactly three parts separated by "|",
// the second and third whole numbers. Gives the kind, or none for any other text.
struct ObjectReference {
    QString kind;
    int tab = 0;
    int index = 0;
};
std::optional<ObjectReference> parse_object_reference(const QString &text);

// Takes the referenced object over into node n of profile tab: a copy of the manhole entry
// serving this node by its key, a copy of the tank record attached to the node's id, or the
// referenced node's object variables. A reference to an entry that does not exist takes
// nothing over. Returns whether anything was taken.
bool take_object_reference(const ObjectReference &ref, uint16_t tab, uint16_t n);
