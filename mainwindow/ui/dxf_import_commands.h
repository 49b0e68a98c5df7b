#pragma once
#include <QObject>

class MainWindowCommands;
class TtDXFImport;

// The main window's DXF plan commands: the three imports ("Import współrzędnych z pliku
// DXF...", "Import kolizji z pliku DXF...", "Import granic działek z pliku DXF..."), the
// search for linked crossings and the four removals of automatic crossings and plot
// boundaries. Each is one undo step; after each the grid and the tabs show the project as
// it now is.
class DxfImportCommands : public QObject {
    Q_OBJECT
public:
    DxfImportCommands(MainWindowCommands &commands, QObject *parent);

    void mi_ImportFromDxfFileClick(const QString &sender);
    void mi_SearchAndAddCrossingsClick();

private:
    // The search itself, within the command's undo step.
    void search_and_add_crossings();
    void shown_again();

    MainWindowCommands &commands_;
    TtDXFImport *dialog_ = nullptr; // a child of the window once made
};
