#pragma once
#include <QObject>

#include <functional>

class MainWindowCommands;
class TtKosztorys;
class TtWarnings;

// Connects the main window's "Ostrzeżenia i błędy" to the warnings window, made here when
// first asked for and kept until exit: the window goes to the places its entries name in
// the main window and, while it shows, in the estimate window (once that is made).
class WarningsWiring : public QObject {
    Q_OBJECT
public:
    // `show_data_page` shows the data page with the keys on the node grid (the places the
    // entries name are there).
    WarningsWiring(MainWindowCommands &commands, std::function<void()> show_data_page, QObject *parent = nullptr);

    void set_estimate_window(TtKosztorys *window);

private:
    TtWarnings &window();

    MainWindowCommands &commands_;
    std::function<void()> show_data_page_;
    TtWarnings *twarnings_ = nullptr; // a child of the window, once made
    TtKosztorys *estimate_ = nullptr;
};
