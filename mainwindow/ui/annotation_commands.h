#pragma once
#include <QObject>

class TForm1;
class TtkolizjeWindow;
class TtcopyWindow;

// Connects the main window's annotation editors and the node picker: "Edytor kolizji"
// (`a_Crossing`, handler `tb_kolizjeClick`) and "Wklej z..." (`a_NodePasteFrom`), which
// the node paste also runs while the node clipboard is empty. The windows are made when
// first asked for and kept until exit.
class AnnotationCommands : public QObject {
    Q_OBJECT
public:
    explicit AnnotationCommands(TForm1 &form, QObject *parent = nullptr);

    TtkolizjeWindow &crossings_window();
    TtcopyWindow &node_picker();

private:
    void tb_kolizjeClick();
    void a_NodePasteFromExecute();
    void shown_again();

    TForm1 &form_;
    TtkolizjeWindow *tkolizje_ = nullptr; // children of the window once made
    TtcopyWindow *tcopy_ = nullptr;
};
