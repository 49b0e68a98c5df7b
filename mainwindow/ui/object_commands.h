#pragma once
#include <QObject>

class TForm1;

// The main window's object catalogue commands: "Obiekty" (the library browser in browse
// mode), "Typoszereg rur" (the project's pipe systems) and "Edytuj obiekt" (the object
// editor on the object of the current node). After each the grid shows the project as it
// now is.
class ObjectCommands : public QObject {
    Q_OBJECT
public:
    ObjectCommands(TForm1 &form, QObject *parent);

    void a_ObjectsExecute();
    void a_PipeSystemExecute();
    void a_ObjectEditExecute();

private:
    void shown_again();
    TForm1 &form_;
};
