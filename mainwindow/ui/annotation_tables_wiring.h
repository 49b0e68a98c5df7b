#pragma once
#include <QObject>

#include <functional>

class AnnotationDialog;
class MainWindowCommands;

// Connects the main window's editors of protective tubes, terrain descriptions, cross
// sections, extra terrain ordinates and plot boundaries: each window is made at its first
// opening, a child of the main window kept until exit, translated into the language in
// force, and shows its editor (annotations/table_editors.h) modally for the active profile.
class AnnotationTablesWiring : public QObject {
    Q_OBJECT
public:
    explicit AnnotationTablesWiring(MainWindowCommands &commands, QObject *parent = nullptr);

private:
    void connect_editor(const char *command, std::function<AnnotationDialog *()> make);

    MainWindowCommands &commands_;
};
