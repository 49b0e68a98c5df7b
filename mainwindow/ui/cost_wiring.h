#pragma once
#include "mainwindow/ui/particulars_window_links.h"

#include <QObject>

#include <functional>
#include <memory>

class ParticularsLinks;
class TForm1;
class TtKosztorys;
class Ttdane;
class Ttopcje;
class WarningsWiring;

// Connects the main window's "Kosztorys" command: the estimate window, made here when first
// asked for and kept until exit, shown beside the main window. While it is shown the project particulars
// dialog edits the current estimate's particulars, and its "Dane" shows that dialog; its
// "Podgląd" shows the document templates window.
class CostWiring : public QObject {
    Q_OBJECT
public:
    // `particulars` gives the particulars dialog, which it may make.
    CostWiring(TForm1 &form, std::function<Ttdane &()> particulars, OptionsWindow options, QObject *parent = nullptr);
    ~CostWiring() override;

    TtKosztorys &estimate_window();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TForm1 &form_;
    std::function<Ttdane &()> particulars_;
    TtKosztorys *tkosztorys_ = nullptr; // a child of the window
    std::unique_ptr<ParticularsLinks> links_;
    WarningsWiring *warnings_;
};
