#pragma once
#include <QObject>

class TForm1;
class Ttraport;

// Connects the main window's statistics and export commands: "&Statystyki" (the statistics
// computed as for a drawing, then the statistics window, made when first asked for and
// kept until exit; its jump to a node goes to the node grid) and "&Eksportuj..." (the node grid as an
// HTML or tab-separated table).
class StatisticsWiring : public QObject {
    Q_OBJECT
public:
    explicit StatisticsWiring(TForm1 &form, QObject *parent = nullptr);

    Ttraport &statistics_window();

private:
    void statistic();
    void go_to_node(int wiersz, int odcinek, int k);

    TForm1 &form_;
    Ttraport *traport_ = nullptr; // a child of the window once made
};
