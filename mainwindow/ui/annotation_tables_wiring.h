#pragma once
#include <QObject>

class AnnotationDialog;
class TForm1;

// Connects the main window's editors of protective tubes, terrain descriptions, cross
// sections, extra terrain ordinates and plot boundaries: each window is made once here,
// a child of the main window, and shows its editor (annotations/table_editors.h) modally
// for the active profile.
class AnnotationTablesWiring : public QObject {
    Q_OBJECT
public:
    explicit AnnotationTablesWiring(TForm1 &form, QObject *parent = nullptr);

private:
    void connect_editor(const char *command, AnnotationDialog *dialog);

    TForm1 &form_;
};
