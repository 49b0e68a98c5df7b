#pragma once
#include <QObject>

class MainWindowCommands;
class Ttskojarzone;

// Connects the document templates: "Dokumenty skojarzone" (the drawing made so that the
// tags read current values, then the templates window, made once here and kept until
// exit) and the recent-templates menu, whose items make a document from their template.
class TemplatesWiring : public QObject {
    Q_OBJECT
public:
    explicit TemplatesWiring(MainWindowCommands &commands, QObject *parent = nullptr);

    Ttskojarzone &templates_window() const { return *tskojarzone_; }

private:
    void templates();
    void recent(int index);

    MainWindowCommands &commands_;
    Ttskojarzone *tskojarzone_; // a child of the window
};
