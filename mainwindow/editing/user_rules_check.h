#pragma once
#include <QString>

#include <optional>

// The check of the project by the user's own rules ("Sprawdzenie"): every active rule of
// the settings is evaluated at every node of every profile of a network type it names, and
// each node where its condition holds gets an entry of kind 'u' in the project's error
// list. The entries of an earlier check are removed first.

// A side of a rule's condition at node n of profile tab: the formula with its decimal
// separators made the system's and its tags filled for the node, trimmed, then computed.
// No value for a text (empty, or holding ":" or a Latin letter) or a formula that does not
// compute.
std::optional<double> rule_side_value(const QString &side, uint16_t tab, uint16_t n);

// The whole check; returns the number of entries added (the window then shows the
// warnings when it is not 0).
int a_UserWarningsExecute();
