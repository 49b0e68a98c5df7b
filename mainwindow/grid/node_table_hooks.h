#pragma once
#include <QString>
#include <cstdint>
#include <functional>

// What the node table asks of other parts of the program and tells the windows that show
// it. Each handler may stay empty: the table then runs headless (tests, benchmarks).
struct NodeTableHooks {
    // Fills the "@_" tags of a formula with the values of node `wez` of profile `tab` (the
    // tag engine's line filling for plain text); empty: the formula stays as it is.
    std::function<QString(const QString &formula, uint16_t tab, uint16_t wez)> fill_formula_tags;
    // The texts or the size of the node grid changed.
    std::function<void()> grid_changed;
    // The grid's columns or the side panel's rows were laid out again.
    std::function<void()> layout_changed;
    // The side panel's title, node caption or values changed.
    std::function<void()> panel_changed;
    // Colours of the grid's columns changed (`koloruj_kolumny`): repaint.
    std::function<void()> colours_changed;
};

// The installed handlers, from start-up to exit.
NodeTableHooks &node_table_hooks();
// Removes every handler (tests).
void reset_node_table_hooks();
