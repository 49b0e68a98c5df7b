#pragma once
#include <QObject>

// Watches every modal window of the program (its dialogs, message boxes and file dialogs)
// from the moment it is shown until the window system first puts it on screen. One that
// is still not on screen after a moment is shown again; one that stays off the screen is
// closed as cancelled. A modal window nobody can see would otherwise block every other
// window, so that neither its keys nor the window manager's close could end it. A modal
// window that closes with the keys gives them back to the window that had them when it
// showed, as a window manager does (without one they went nowhere).
class ModalWatch : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application, which then owns nothing: the watch lives as long
    // as `parent`.
    explicit ModalWatch(QObject *parent);
    ~ModalWatch() override;

    static constexpr int show_again_ms = 1500; // from the show to the one new show
    static constexpr int give_up_ms = 6000;    // from the show to the close as cancelled

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
