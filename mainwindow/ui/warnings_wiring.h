#pragma once
#include <QObject>

class TForm1;
class TtKosztorys;
class TtWarnings;

// Connects the main window's "Ostrzeżenia i błędy" to the warnings window, made here when
// first asked for and kept until exit: the window goes to the places its entries name in
// the main window and, while it shows, in the estimate window (once that is made).
class WarningsWiring : public QObject {
    Q_OBJECT
public:
    explicit WarningsWiring(TForm1 &form, QObject *parent = nullptr);

    void set_estimate_window(TtKosztorys *window);

private:
    TtWarnings &window();

    TForm1 &form_;
    TtWarnings *twarnings_ = nullptr; // a child of the window, once made
    TtKosztorys *estimate_ = nullptr;
};
