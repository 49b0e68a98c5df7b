#pragma once
#include <QObject>

class InfoTablePage;
class MainWindowCommands;
class QTabWidget;

// Lays the page "Metryka" (InfoTablePage) onto the main window and connects the commands
// of its menu and tool bar: the template files (new, open, save, the recent templates),
// inserting and deleting boxes, the title list, the move / resize mode with the four
// direction commands and "x10", and "Bez metryki", whose button greys the page's caption.
class InfoTableWiring : public QObject {
    Q_OBJECT
public:
    // `pages`: the main window's page control, whose page ts_InfoTable it fills and whose
    // tab it greys.
    InfoTableWiring(MainWindowCommands &commands, QTabWidget &pages, QObject *parent = nullptr);

    InfoTablePage &page() const { return *page_; }

private:
    void on(const char *command, void (InfoTableWiring::*handler)());
    void template_new();
    void template_open();
    void template_save();
    void recent(int index);
    void insert();
    void remove();
    void title_list();
    void set_resize_mode(bool resize);
    void change(const QString &command);
    void without_info_table(bool down);
    void show_state();

    MainWindowCommands &commands_;
    QTabWidget &pages_;
    InfoTablePage *page_; // on the page ts_InfoTable
};
