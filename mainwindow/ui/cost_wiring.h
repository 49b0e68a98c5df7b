#pragma once
#include "mainwindow/ui/particulars_window_links.h"

#include <QObject>

#include <functional>
#include <memory>

class ParticularsLinks;
class MainWindowCommands;
class TtKosztorys;
class Ttdane;
class Ttopcje;

// Connects the main window's "Kosztorys" command: the estimate window, made here when first
// asked for and kept until exit, shown beside the main window. While it is shown the project particulars
// dialog edits the current estimate's particulars, and its "Dane" shows that dialog; its
// "Podgląd" shows the document templates window.
class CostWiring : public QObject {
    Q_OBJECT
public:
    // `particulars` gives the particulars dialog, which it may make; `customise_value_list`
    // shows the options dialog on its page of value lists, with the list given chosen.
    CostWiring(MainWindowCommands &commands, std::function<Ttdane &()> particulars, OptionsWindow options,
               std::function<void(int value_list)> customise_value_list, QObject *parent = nullptr);
    ~CostWiring() override;

    TtKosztorys &estimate_window();

signals:
    // The estimate window was made (the warnings window goes to its entries too).
    void estimate_window_made(TtKosztorys *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainWindowCommands &commands_;
    std::function<Ttdane &()> particulars_;
    std::function<void(int value_list)> customise_value_list_;
    TtKosztorys *tkosztorys_ = nullptr; // a child of the window
    std::unique_ptr<ParticularsLinks> links_;
};
