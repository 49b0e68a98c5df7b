#pragma once
#include <QObject>

class MainWindowCommands;
struct ObjectRoutineWindows;

// The main window's object commands: "Obiekty" (the library browser in browse mode),
// "Typoszereg rur" (the project's pipe systems), "Edytuj obiekt" (the object editor on the
// object of the current node) and the items of the object menu "Wstaw &obiekt", which put
// an object into the current node (objects/node_objects.h). After each the grid shows the
// project as it now is.
class ObjectCommands : public QObject {
    Q_OBJECT
public:
    ObjectCommands(MainWindowCommands &commands, QObject *parent);

    void a_ObjectsExecute();
    void a_PipeSystemExecute();
    void a_ObjectEditExecute();
    void mi_InspectionChamberClick(const QString &item_name);
    // What the object routine (objects/node_objects.h) asks of the windows: the browser in
    // pick mode and the node paste; for the object list of the node table too.
    ObjectRoutineWindows routine_windows();

private:
    void shown_again();
    MainWindowCommands &commands_;
};
