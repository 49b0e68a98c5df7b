#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct Ttcopy;

// The node picker's window "Wybierz węzeł". It takes its mode from the window showing when
// it opens: the crossings editor ("tkolizje"), the project manhole list ("tSumps"), or
// else the copy of a node. OK is a double click in the node list, the OK button or Enter;
// Cancel the cancel button or Esc.
class TtcopyWindow : public QDialog {
    Q_OBJECT
public:
    TtcopyWindow(Ttcopy &state, QWidget *parent = nullptr);

    // Shows the picker modally for the profile shown in the main window (`shown_profile`);
    // the manhole mode acts on manhole `manhole` of the project's list.
    void pick(int shown_profile, int manhole = -1);
    // The mode the showing windows give.
    static int mode_of_showing_windows();
    void lb_NodeListDblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sync();
    Ttcopy &state_;
    QComboBox *lb_ProfileList;
    QListWidget *lb_NodeList;
    QCheckBox *cb_Copy2NewNode;
    QLabel *l_DistanceToCrossing;
    QLineEdit *e_DistanceToCrossing;
    QPushButton *sb_Ok;
    QPushButton *sb_Cancel;
    bool syncing_ = false;
};
