#pragma once
#include <QObject>

class MainWindowCommands;
class Ttskojarzone;

// Connects the document templates: "Dokumenty skojarzone" (the templates window, made once
// here and kept until exit) and the recent-templates menu, whose items make a document
// from their template. Before the window lists its documents, and before a recent
// template makes one, the drawing is made and the open project's quantities and bill of
// materials prepared, so that the tags read current values.
class TemplatesWiring : public QObject {
    Q_OBJECT
public:
    explicit TemplatesWiring(MainWindowCommands &commands, QObject *parent = nullptr);

    Ttskojarzone &templates_window() const { return *tskojarzone_; }

private:
    void templates();
    void recent(int index);
    void prepare_documents();

    MainWindowCommands &commands_;
    Ttskojarzone *tskojarzone_; // a child of the window
};
