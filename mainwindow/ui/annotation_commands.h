#pragma once
#include <QObject>

class MainWindowCommands;
class TtkolizjeWindow;
class TtcopyWindow;

// Connects the main window's annotation editors and the node picker: "Edytor kolizji"
// (`a_Crossing`, handler `tb_kolizjeClick`) and "Wklej z..." (`a_NodePasteFrom`), which
// the node paste also runs while the node clipboard is empty. The windows are made when
// first asked for and kept until exit.
class AnnotationCommands : public QObject {
    Q_OBJECT
public:
    explicit AnnotationCommands(MainWindowCommands &commands, QObject *parent = nullptr);

    TtkolizjeWindow &crossings_window();
    TtcopyWindow &node_picker();

private:
    void tb_kolizjeClick();
    void a_NodePasteFromExecute();
    void shown_again();

    MainWindowCommands &commands_;
    TtkolizjeWindow *tkolizje_ = nullptr; // children of the window once made
    TtcopyWindow *tcopy_ = nullptr;
};
