#pragma once
#include "core/state/form1_state.h"

#include <QObject>

#include <functional>

class MainWindowCommands;
class Ttraport;

// Connects the main window's statistics and export commands: "&Statystyki" (the statistics
// computed as for a drawing, then the statistics window, made when first asked for and
// kept until exit; its jump to a node goes to the node grid) and "&Eksportuj..." (the node grid as an
// HTML or tab-separated table).
class StatisticsWiring : public QObject {
    Q_OBJECT
public:
    // `set_active_page` shows a page of the window as the program switches pages, without
    // the page change handler.
    StatisticsWiring(MainWindowCommands &commands, std::function<void(Form1State::Page)> set_active_page,
                     QObject *parent = nullptr);

    Ttraport &statistics_window();

private:
    void statistic();
    void go_to_node(int wiersz, int odcinek, int k);

    MainWindowCommands &commands_;
    std::function<void(Form1State::Page)> set_active_page_;
    Ttraport *traport_ = nullptr; // a child of the window once made
};
